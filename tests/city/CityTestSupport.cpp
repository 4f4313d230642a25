#include "city/CityTestSupport.h"

#include "city/CityLayoutReader.h"
#include "game/GameTypes.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>

namespace vyr::test {

const CityPlan& shippedPlan() {
    static const CityPlan plan = [] {
        CityPlan p;
        std::string error;
        EXPECT_TRUE(CityLayoutReader::readFile(std::string(VYR_TEST_ASSETS) + "/city/vyr_city.json",
                                               p, error))
            << error;
        return p;
    }();
    return plan;
}

CityWorld::CityWorld(const std::string& assetRoot) {
    registerGameTypes();
    useProjectAssets(assetRoot);
}

GameObject& CityWorld::placeCity() {
    std::string error;
    const Template* t = world.scenes().templates().get("VyrCity", error);
    EXPECT_NE(t, nullptr) << error;
    GameObject* city = world.instantiate(*t);
    EXPECT_NE(city, nullptr);
    city->setName("City");
    return *city;
}

void CityWorld::collect(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children())
        collect(c->gameObject(), out);
}

Bounds CityWorld::boundsOf(GameObject& o) {
    if (auto* r = o.getComponent<MeshRenderer>())
        return r->worldBounds();
    return Bounds(o.transform().position(), o.transform().lossyScale());
}

int nodeCount(const CityPlan::Route& route) {
    int n = 0;
    for (size_t c = 0; c < route.corners.size(); ++c)
        n += route.nodesFrom(c);
    return n;
}

bool overlapOnMap(const Bounds& a, const Bounds& b, float margin) {
    return a.min().x < b.max().x - margin && b.min().x < a.max().x - margin &&
           a.min().z < b.max().z - margin && b.min().z < a.max().z - margin;
}

} // namespace vyr::test
