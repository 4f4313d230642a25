#include "city/CityGeometry.h"
#include "city/CityLayout.h"
#include "city/CityTestSupport.h"
#include "platform/engine/SceneManager.h"
#include "platform/kits/traffic/Despawner.h"
#include "platform/kits/traffic/RoadNode.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/physics/BoxCollider.h"
#include "support/ScratchDir.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace vyr::test {
namespace {

// One city built from the shipped template and layout, its navigation mesh baked, shared by the
// tests that only look at it.
class CityExpansion : public testing::Test {
protected:
    static void SetUpTestSuite() {
        shared = new CityWorld();
        shared->placeCity();
        ASSERT_TRUE(shared->nav.bake()) << shared->nav.lastError();
    }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }

    static GameObject& at(const std::string& path) {
        GameObject* o = shared->find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    static std::vector<GameObject*> childrenOf(const std::string& path) {
        std::vector<GameObject*> out;
        for (Transform* t : at(path).transform().children())
            out.push_back(&t->gameObject());
        return out;
    }
    static int layer(const char* name) { return shared->world.settings().nameToLayer(name); }
    // Roads and pavements: every object of the streets whose name says so.
    static std::vector<GameObject*> streetSurfaces() {
        std::vector<GameObject*> out;
        for (GameObject* street : childrenOf("City/Streets"))
            for (Transform* part : street->transform().children()) {
                const std::string& n = part->gameObject().name();
                if (n.rfind("Road", 0) == 0 || n.rfind("Sidewalk", 0) == 0)
                    out.push_back(&part->gameObject());
            }
        return out;
    }

    static CityWorld* shared;
};

CityWorld* CityExpansion::shared = nullptr;

TEST_F(CityExpansion, EveryRouteIsAClosedLoopOfLinkedNodesOnTheRoadNodeLayer) {
    const CityPlan& plan = shippedPlan();
    ASSERT_EQ(childrenOf("City/Routes").size(), plan.routes.size());
    for (const CityPlan::Route& route : plan.routes) {
        const std::vector<GameObject*> nodes = childrenOf("City/Routes/" + route.name);
        ASSERT_EQ(int(nodes.size()), nodeCount(route)) << route.name;
        // Following the next links from the first node visits every node once and comes back.
        std::set<Transform*> seen;
        Transform* here = &nodes[0]->transform();
        for (size_t k = 0; k < nodes.size(); ++k) {
            const RoadNode* node = here->gameObject().getComponent<RoadNode>();
            ASSERT_NE(node, nullptr) << here->gameObject().path();
            EXPECT_EQ(here->gameObject().layer(), layer("RoadNode"));
            EXPECT_EQ(node->isTwoWay(), route.twoWay) << here->gameObject().path();
            ASSERT_NE(node->nextNode.get(), nullptr);
            EXPECT_EQ(node->nextNode->gameObject().getComponent<RoadNode>()->previousNode.get(),
                      here);
            seen.insert(here);
            here = node->nextNode.get();
        }
        EXPECT_EQ(here, &nodes[0]->transform()) << route.name << " closes on its first node";
        EXPECT_EQ(seen.size(), nodes.size());
    }
}

TEST_F(CityExpansion, TwoWayRoutesRunOnTwoWayStreetsWithTheirLaneOffset) {
    const CityPlan& plan = shippedPlan();
    const CityGeometry geo(plan);
    for (const CityPlan::Route& route : plan.routes)
        for (GameObject* o : childrenOf("City/Routes/" + route.name)) {
            const RoadNode* node = o->getComponent<RoadNode>();
            const Vector3 p = o->transform().position();
            const Vector3 q = node->nextNode->position();
            const CityGeometry::Segment* g = geo.segmentAlong({p.x, p.z}, {q.x, q.z});
            ASSERT_NE(g, nullptr) << o->path() << " lies on a street";
            const CityPlan::Street& street = plan.streets[size_t(g->street)];
            EXPECT_EQ(node->isTwoWay(), street.twoWay) << o->path();
            EXPECT_FLOAT_EQ(node->widthDistance, street.lane) << o->path();
            EXPECT_TRUE(street.traffic) << o->path();
        }
}

TEST_F(CityExpansion, MainAvenueHasAnOpenTwoWayChainWithTheEastboundLaneSouthOfTheCentre) {
    std::vector<GameObject*> nodes;
    for (GameObject* o : childrenOf("City/Streets/Main Avenue"))
        if (o->getComponent<RoadNode>())
            nodes.push_back(o);
    ASSERT_EQ(nodes.size(), 17u);
    EXPECT_FLOAT_EQ(nodes.front()->transform().position().x, -196);
    EXPECT_FLOAT_EQ(nodes.back()->transform().position().x, 196);
    EXPECT_EQ(nodes.front()->getComponent<RoadNode>()->previousNode.get(), nullptr);
    EXPECT_EQ(nodes.back()->getComponent<RoadNode>()->nextNode.get(), nullptr);
    for (GameObject* o : nodes) {
        const RoadNode* node = o->getComponent<RoadNode>();
        EXPECT_TRUE(node->isTwoWay());
        EXPECT_EQ(o->layer(), layer("MissionNode")) << "kept apart from the traffic's nodes";
        EXPECT_FLOAT_EQ(o->transform().position().z, 0);
        // Eastbound traffic keeps right: south of the centre line.
        EXPECT_NEAR(node->lanePoint(node->widthDistance).z, -3.5f, 1e-4f);
    }
}

TEST_F(CityExpansion, NoTrafficCrossesMainAvenueWhereTheFirstMissionDrives) {
    for (GameObject* route : childrenOf("City/Routes"))
        for (Transform* t : route->transform().children()) {
            const Vector3 a = t->position();
            const Vector3 b = t->gameObject().getComponent<RoadNode>()->nextNode->position();
            const bool crosses =
                (a.z > -11) != (b.z > -11) || (a.z < 11) != (b.z < 11) || std::fabs(a.z) < 11;
            if (crosses) {
                EXPECT_TRUE(std::fmax(a.x, b.x) < -150 || std::fmin(a.x, b.x) > 70)
                    << t->gameObject().path() << " crosses the avenue at x " << a.x;
            }
        }
}

TEST_F(CityExpansion, BuildingsAndLandmarksStandClearOfEveryRoadAndPavement) {
    std::vector<GameObject*> buildings = childrenOf("City/Blocks");
    ASSERT_GT(buildings.size(), 150u);
    for (GameObject* m : childrenOf("City/Landmarks"))
        buildings.push_back(m);
    const std::vector<GameObject*> surfaces = streetSurfaces();
    ASSERT_GT(surfaces.size(), 100u);
    for (GameObject* b : buildings) {
        EXPECT_EQ(b->layer(), layer("Building")) << b->path();
        const auto* box = b->getComponent<BoxCollider>();
        ASSERT_NE(box, nullptr) << b->path();
        EXPECT_FALSE(box->isTrigger);
        const Bounds foot = CityWorld::boundsOf(*b);
        for (GameObject* s : surfaces)
            ASSERT_FALSE(overlapOnMap(foot, CityWorld::boundsOf(*s)))
                << b->path() << " stands on " << s->path();
    }
}

TEST_F(CityExpansion, TheRunwayStripIsFlatAndClearOfBuildings) {
    const CityPlan::Runway& r = shippedPlan().runway;
    const Bounds strip({(r.min.x + r.max.x) / 2, 0, (r.min.y + r.max.y) / 2},
                       {r.max.x - r.min.x, 0, r.max.y - r.min.y});
    EXPECT_FLOAT_EQ(r.max.x - r.min.x, 300);
    EXPECT_FLOAT_EQ(r.max.y - r.min.y, 40);
    std::vector<GameObject*> all;
    CityWorld::collect(at("City"), all);
    for (GameObject* o : all) {
        const auto* box = o->getComponent<BoxCollider>();
        if (box && !box->isTrigger && o->name() != "Ground") {
            EXPECT_FALSE(overlapOnMap(box->bounds(), strip)) << o->path() << " is on the runway";
        }
    }
    // Reached by a road: the link runs from Airport Road to the strip's edge.
    const CityPlan::Street* link = shippedPlan().findStreet("Runway Link");
    ASSERT_NE(link, nullptr);
    EXPECT_FLOAT_EQ(link->points.back().y, r.min.y);
}

TEST_F(CityExpansion, OneWaterTriggerCoversTheWholeLandAndEveryRoadNode) {
    std::vector<GameObject*> water;
    shared->world.findAllWithTag("water", water);
    ASSERT_EQ(water.size(), 1u);
    const auto* trigger = water[0]->getComponent<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    const Bounds b = trigger->bounds();
    EXPECT_GE(b.max().y, 30.0f);
    EXPECT_LT(b.min().y, 0.0f) << "someone standing on the ground is inside";
    const Bounds ground = at("City/Land/Ground").getComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.min().x, ground.min().x, 1e-3f);
    EXPECT_NEAR(b.max().z, ground.max().z, 1e-3f);
    std::vector<RoadNode*> nodes;
    at("City").getComponentsInChildren(nodes);
    ASSERT_GT(nodes.size(), 90u);
    for (RoadNode* n : nodes) {
        const Vector3 p = n->transform().position();
        EXPECT_TRUE(p.x > b.min().x && p.x < b.max().x && p.z > b.min().z && p.z < b.max().z &&
                    p.y > b.min().y && p.y < b.max().y)
            << n->gameObject().path();
    }
}

TEST_F(CityExpansion, TheGroundIsASolidBoxOnTheGroundLayerWithItsTopAtZero) {
    GameObject& ground = at("City/Land/Ground");
    EXPECT_EQ(ground.layer(), layer("Ground"));
    const auto* box = ground.getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_NEAR(box->bounds().max().y, 0, 1e-4f);
    EXPECT_NEAR(box->bounds().size().x, 400, 1e-3f);
    EXPECT_NEAR(box->bounds().size().z, 400, 1e-3f);
    // A ray straight down anywhere on the island finds it (the aircraft's ground probe).
    RaycastHit hit;
    ASSERT_TRUE(shared->physics.raycast({0, 50, 170}, {0, -1, 0}, 100, hit,
                                        LayerMask::layer(layer("Ground"))));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
}

TEST_F(CityExpansion, PavementsAndPlazasAreOnTheMeshAndCarriagewaysAreNot) {
    struct Probe {
        const char* where;
        Vector3 point;
        bool walkable;
    };
    const Probe probes[] = {
        {"Main Avenue's north pavement", {-100, 0.15f, 9}, true},
        {"Main Avenue's south pavement", {40, 0.15f, -9}, true},
        {"Central Plaza", {35, 0.15f, 26}, true},
        {"Harbour Park", {-85, 0.15f, -150}, true},
        {"Main Avenue's eastbound lane", {-100, 0, -3.5f}, false},
        {"Main Avenue's centre line", {20, 0, 0}, false},
        {"Elm Street", {-115, 0, -85}, false},
        {"Harbour Road", {-30, 0, -175}, false},
        {"the runway", {0, 0, 172}, false},
    };
    for (const Probe& p : probes) {
        NavMeshHit hit;
        const bool found = shared->nav.samplePosition(p.point, hit, 1.0f, -1);
        EXPECT_EQ(found, p.walkable) << p.where << " (nearest mesh point " << hit.position.x << ", "
                                     << hit.position.z << ")";
    }
}

TEST_F(CityExpansion, PedestriansCrossAtJunctionsFromBlockToBlock) {
    struct Walk {
        const char* what;
        Vector3 from, to;
    };
    const Walk walks[] = {
        {"over Main Avenue", {-100, 0.15f, 9}, {-100, 0.15f, -9}},
        {"over Elm Street, beside the avenue", {-125, 0.15f, 9}, {-100, 0.15f, 9}},
        {"from the harbour to the airport road", {-85, 0.15f, -169}, {60, 0.15f, 128}},
    };
    for (const Walk& w : walks) {
        NavMeshPath path;
        ASSERT_TRUE(shared->nav.calculatePath(w.from, w.to, -1, path)) << w.what;
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete) << w.what;
    }
}

TEST_F(CityExpansion, TheCityParksCarsOffTheLanesAndDrivesNone) {
    std::vector<GameObject*> parked;
    for (const CityPlan::ParkedCar& c : shippedPlan().parked)
        parked.push_back(&at(c.name));
    // The traffic is the spawner's: nothing the city builds drives.
    std::vector<TrafficDriver*> drivers;
    for (GameObject* o : shared->world.roots())
        o->getComponentsInChildren(drivers, true);
    EXPECT_EQ(drivers.size(), parked.size());
    EXPECT_GE(parked.size(), 3u);
    EXPECT_LE(parked.size(), 4u);
    for (GameObject* car : parked) {
        EXPECT_EQ(car->getComponent<TrafficDriver>()->vehicleStatus, VehicleStatus::EmptyOff);
        EXPECT_FALSE(car->getComponent<Despawner>()->enabled());
        const Vector3 p = car->transform().position();
        EXPECT_FALSE(p.x > -150 && p.x < 70 && std::fabs(p.z) < 11) << car->path();
        // Off every traffic lane, so no loop's car stops behind it for ever.
        for (GameObject* route : childrenOf("City/Routes"))
            for (Transform* t : route->transform().children()) {
                const Vector3 a = t->position();
                const Vector3 b = t->gameObject().getComponent<RoadNode>()->nextNode->position();
                const Vector3 ab = b - a;
                const float s = std::clamp(Vector3::dot(p - a, ab) / ab.sqrMagnitude(), 0.f, 1.f);
                const Vector3 near = a + ab * s;
                EXPECT_GT(std::hypot(p.x - near.x, p.z - near.z), 6.0f)
                    << car->path() << " by " << t->gameObject().path();
            }
    }
}

TEST_F(CityExpansion, TheCityKeepsItsObjectCountSensible) {
    std::vector<GameObject*> all;
    CityWorld::collect(at("City"), all);
    EXPECT_GT(all.size(), 300u);
    EXPECT_LT(all.size(), 2000u) << "hundreds of objects, not thousands";
}

// The preview scene goes the way the game's scenes go: loaded by the scene manager, the city
// built when it wakes, the mesh baked when the load is done.
TEST(CityPreviewScene, LoadsAndBakesItsPavementsWhenTheSceneLoads) {
    ScratchDir dir;
    const std::string scene = std::string(VYR_TEST_SCENES) + "/CityPreview.json";
    dir.write("build.json", R"({"scenes": [{"name": "CityPreview", "file": ")" + scene + R"("}]})");
    CityWorld city;
    std::string error;
    ASSERT_TRUE(city.world.scenes().loadBuildList(dir.file("build.json"), error)) << error;
    ASSERT_TRUE(city.world.scenes().loadSceneNow("CityPreview", error)) << error;
    GameObject* layout = city.find("City");
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->getComponent<CityLayout>()->built());
    NavMeshHit hit;
    EXPECT_TRUE(city.nav.samplePosition({-150, 0.15f, -9}, hit, 0.5f, -1))
        << "the first mission's spawn pavement";
}

// The same layout builds the same city: names, places, sizes and layers, object for object.
TEST(CityDeterminism, TwoBuildsOfTheLayoutAreTheSame) {
    auto snapshot = [](CityWorld& w) {
        std::vector<GameObject*> all;
        CityWorld::collect(w.placeCity(), all);
        for (const CityPlan::ParkedCar& c : shippedPlan().parked)
            all.push_back(w.find(c.name));
        std::vector<std::string> lines;
        for (GameObject* o : all) {
            const Vector3 p = o->transform().position(), s = o->transform().lossyScale();
            lines.push_back(fmt::format("{} {} {:.4f} {:.4f} {:.4f} {:.4f} {:.4f} {:.4f}",
                                        o->path(), o->layer(), p.x, p.y, p.z, s.x, s.y, s.z));
        }
        return lines;
    };
    CityWorld first, second;
    const std::vector<std::string> a = snapshot(first), b = snapshot(second);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]);
}

} // namespace
} // namespace vyr::test
