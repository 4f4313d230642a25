#include "core/TargetPointer.h"

#include "platform/engine/World.h"

namespace vyr {

TargetPointer* TargetPointer::find(const World& world) {
    if (TargetPointer* pointer = current.get())
        return pointer;
    return world.findObjectOfType<TargetPointer>();
}

} // namespace vyr
