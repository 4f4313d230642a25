/*
 * Start queues the registered operation by its name with the delay, and that operation asks the
 * scene manager for the scene.
 */
#include "platform/app/LoadSceneAfterDelay.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

namespace vyr {

void LoadSceneAfterDelay::reflect(TypeBuilder<LoadSceneAfterDelay>& t) {
    t.field("delay", &LoadSceneAfterDelay::delay)
        .field("scene", &LoadSceneAfterDelay::scene)
        .op("Load", &LoadSceneAfterDelay::load);
}

void LoadSceneAfterDelay::start() {
    // The name has to match the operation added in reflect.
    invoke("Load", delay);
}

void LoadSceneAfterDelay::load() {
    if (scene.empty()) {
        log::warnOnce("LoadSceneAfterDelay:empty", "{}: no scene to load", gameObject().path());
        return;
    }
    world().scenes().loadScene(scene);
}

} // namespace vyr
