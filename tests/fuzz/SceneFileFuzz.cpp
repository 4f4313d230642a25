// A scene file, parsed and then built into a world, woken and run.
#include "platform/engine/SceneFile.h"
#include "support/FuzzSupport.h"
#include "support/SceneRun.h"

using namespace vyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    fuzz::FuzzWorld w;
    SceneDesc scene;
    std::string error;
    if (parseSceneText(fuzz::textOf(data, size), "scenes/Fuzzed.json", w.templates,
                       w.world.settings(), scene, error))
        fuzz::buildAndRun(w, scene.roots);
    else if (error.empty())
        fuzz::violated("a scene was refused without a message");
    return 0;
}
