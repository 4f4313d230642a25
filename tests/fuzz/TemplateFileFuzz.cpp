// A template file, parsed and then copied into a world twice (a copy must not share state with
// the template or the other copy), woken and run.
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFile.h"
#include "support/FuzzSupport.h"
#include "support/SceneRun.h"

#include <memory>

using namespace vyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    fuzz::FuzzWorld w;
    auto fuzzed = std::make_unique<Template>();
    fuzzed->name = "Fuzzed";
    std::string error;
    if (!parseTemplateText(fuzz::textOf(data, size), "templates/Fuzzed.json", w.templates,
                           w.world.settings(), *fuzzed, error)) {
        if (error.empty())
            fuzz::violated("a template was refused without a message");
        return 0;
    }
    const Template* t = w.templates.add(std::move(fuzzed));
    for (GameObject* copy :
         {w.world.instantiate(*t),
          w.world.instantiate(*t, Vector3{1, 2, 3}, Quaternion::euler(0, 90, 0))})
        if (copy)
            fuzz::checkLoaded(*copy);
    w.world.frame(1.0 / 60);
    w.world.frame(1.0 / 60);
    return 0;
}
