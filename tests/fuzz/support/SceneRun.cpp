#include "support/SceneRun.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/ObjectBuilder.h"
#include "platform/engine/SceneManager.h"
#include "support/FuzzProbe.h"
#include "support/FuzzSupport.h"

#include <string>

namespace vyr::fuzz {
namespace {

// Read once: parsing the project file again for every input would only slow the search down.
const std::string& projectText() {
    static const std::string text = [] {
        std::string out, error;
        if (!readTextFile(VYR_FUZZ_ASSETS "/project.json", out, error))
            violated(error);
        return out;
    }();
    return text;
}

} // namespace

FuzzWorld::FuzzWorld()
    : templates(world.scenes().templates()) {
    registerFuzzTypes();
    std::string error;
    if (!world.settings().loadFromText(projectText(), "project.json", error))
        violated(error);
    world.scenes().setAssetRoot(VYR_FUZZ_SCENE_ASSETS);
    spawnBudget = 8;
}

void buildAndRun(FuzzWorld& w, const std::vector<ObjectDesc>& roots) {
    ObjectBuilder builder(w.world, w.templates);
    for (const ObjectDesc& root : roots) {
        if (!builder.build(root, nullptr)) {
            builder.discard();
            return;
        }
    }
    if (!builder.resolve(ObjectBuilder::Scope::BuiltOnly)) {
        builder.discard();
        return;
    }
    const std::vector<GameObject*> built = builder.built();
    for (GameObject* root : built)
        if (root->alive())
            w.world.release(*root);
    w.world.frame(1.0 / 60);
    w.world.frame(1.0 / 60);
}

} // namespace vyr::fuzz
