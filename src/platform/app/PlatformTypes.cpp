#include "platform/app/PlatformTypes.h"

#include "platform/app/LoadSceneAfterDelay.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

void registerPlatformTypes() {
    static const bool done = [] {
        TypeRegistry& r = TypeRegistry::global();
        r.add<LoadSceneAfterDelay>("LoadSceneAfterDelay");
        return true;
    }();
    (void)done;
}

} // namespace vyr
