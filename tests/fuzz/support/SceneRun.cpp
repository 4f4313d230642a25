#include "support/SceneRun.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/ObjectBuilder.h"
#include "platform/engine/SceneManager.h"
#include "support/FuzzProbe.h"
#include "support/FuzzSupport.h"

#include <cmath>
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

bool finite(float v) {
    return std::isfinite(v);
}
bool finite(const Vector3& v) {
    return finite(v.x) && finite(v.y) && finite(v.z);
}

void checkProbe(const FuzzProbe& p) {
    bool ok = finite(p.speed) && finite(p.size.x) && finite(p.size.y) && finite(p.offset) &&
              finite(p.bounds.x) && finite(p.bounds.y) && finite(p.bounds.z) &&
              finite(p.bounds.w) && finite(p.tint.r) && finite(p.tint.g) && finite(p.tint.b) &&
              finite(p.tint.a) && finite(p.step.wait);
    for (const Vector3& point : p.step.path)
        ok = ok && finite(point);
    for (const ProbeStep& s : p.steps)
        ok = ok && finite(s.wait);
    if (!ok)
        violated("a loaded field holds a number that is not finite");
}

} // namespace

void checkLoaded(GameObject& root) {
    std::vector<FuzzProbe*> probes;
    root.getComponentsInChildren(probes, true);
    for (const FuzzProbe* probe : probes)
        checkProbe(*probe);
}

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
        checkLoaded(*root);
    for (GameObject* root : built)
        if (root->alive())
            w.world.release(*root);
    w.world.frame(1.0 / 60);
    w.world.frame(1.0 / 60);
}

} // namespace vyr::fuzz
