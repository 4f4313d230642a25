#include "physics/JointTestSupport.h"
#include "physics/PhysicsTestSupport.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/render/RenderTypes.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace vyr::test {
namespace {

// The dead body that replaces a character, dropped and thrown the ways a fight leaves it.
class RagdollTest : public PhysicsTest {
protected:
    void SetUp() override {
        registerPhysicsTypesOnce();
        static const bool renderers = [] {
            registerRenderTypes(TypeRegistry::global());
            return true;
        }();
        (void)renderers;
        useProjectAssets();
    }

    GameObject& spawn(Vector3 at) {
        std::string error;
        const Template* t = world.scenes().templates().get("Ragdoll", error);
        EXPECT_NE(t, nullptr) << error;
        GameObject* body = world.instantiate(*t, at, Quaternion::identity());
        EXPECT_NE(body, nullptr);
        return *body;
    }
};

constexpr int groundLayer = 8, buildingLayer = 12, ragdollLayer = 18;

TEST_F(RagdollTest, IsAHumanOfElevenPartsHeldByTenJointsOnItsOwnLayer) {
    GameObject& doll = spawn(Vector3::zero());
    std::vector<RigidBody*> parts;
    doll.getComponentsInChildren(parts);
    ASSERT_EQ(parts.size(), 11u);
    float mass = 0, top = 0;
    for (RigidBody* p : parts) {
        mass += p->mass;
        EXPECT_EQ(p->gameObject().layer(), ragdollLayer) << p->gameObject().path();
        std::vector<Collider*> shapes;
        p->gameObject().getComponentsInChildren(shapes);
        ASSERT_EQ(shapes.size(), 1u) << p->gameObject().path();
        top = std::max(top, shapes[0]->bounds().max().y);
    }
    EXPECT_GE(mass, 70);
    EXPECT_LE(mass, 80);
    EXPECT_NEAR(top, 1.8f, 0.05f);
    std::vector<Joint*> joints;
    doll.getComponentsInChildren(joints);
    int hinges = 0, cones = 0;
    for (Joint* j : joints) {
        hinges += dynamic_cast<HingeJoint*>(j) != nullptr;
        cones += dynamic_cast<ConeTwistJoint*>(j) != nullptr;
        EXPECT_NE(j->connectedBody.get(), nullptr) << j->gameObject().path() << " holds a part";
    }
    EXPECT_EQ(hinges, 4) << "elbows and knees";
    EXPECT_EQ(cones, 6) << "neck, spine, shoulders and hips";
    EXPECT_FALSE(physics.layersCollide(ragdollLayer, ragdollLayer)) << "its parts pass each other";
    EXPECT_TRUE(physics.layersCollide(ragdollLayer, groundLayer));
    EXPECT_TRUE(physics.layersCollide(ragdollLayer, buildingLayer));
}

struct ThrowCase {
    const char* name;
    const char* part; // where the blow lands; none: only dropped
    Vector3 impulse;  // N·s
    bool wall;        // a building stands 1.2 m ahead
    float restWithin; // s
};

class RagdollThrowTest : public RagdollTest, public testing::WithParamInterface<ThrowCase> {};

struct Tracked {
    RigidBody* body;
    Collider* shape;
    Vector3 start;
};

// Kinetic energy of a body, translation and rotation, J.
float kinetic(const RigidBody& b) {
    const Vector3 v = b.velocity();
    const Vector3 w = Quaternion::inverse(b.rotation()) * b.angularVelocity();
    const Vector3 I = b.inertiaTensor();
    return 0.5f * b.mass * v.sqrMagnitude() +
           0.5f * (I.x * w.x * w.x + I.y * w.y * w.y + I.z * w.z * w.z);
}

// Dropped from 1 m (feet at 1 m) and struck, it falls, folds and lies still on the ground: no
// part rests in the ground or a wall or passes further into it than one step of its fall (the
// step that meets the ground sees the contact only then), the body never has more energy than
// the fall and the blow gave it (a joint that explodes makes some), every joint holds within its
// limits.
TEST_P(RagdollThrowTest, FallsFoldsAndComesToRestOnTheGroundWithItsJointsHeld) {
    const ThrowCase& c = GetParam();
    ground().setLayer(groundLayer);
    const float wallFace = 1.2f;
    if (c.wall)
        staticBox("Wall", {0, 2, wallFace + 0.5f}, {6, 4, 1}).setLayer(buildingLayer);
    GameObject& doll = spawn({0, 1, 0});
    std::vector<Tracked> parts;
    std::vector<RigidBody*> bodies;
    doll.getComponentsInChildren(bodies);
    float totalMass = 0;
    for (RigidBody* b : bodies) {
        std::vector<Collider*> shapes;
        b->gameObject().getComponentsInChildren(shapes);
        parts.push_back({b, shapes.at(0), b->transform().position()});
        totalMass += b->mass;
    }
    std::vector<Joint*> joints;
    doll.getComponentsInChildren(joints);
    auto startOf = [&](const RigidBody* b) {
        for (const Tracked& t : parts)
            if (t.body == b)
                return t.start;
        return Vector3::zero();
    };
    const float g = 9.81f;
    auto potential = [&] {
        float e = 0;
        for (const Tracked& t : parts)
            e += t.body->mass * g * t.body->worldCenterOfMass().y;
        return e;
    };
    const float startEnergy = potential();
    float blowEnergy = 0;
    if (c.part) {
        Transform* struck = doll.transform().find(c.part);
        ASSERT_NE(struck, nullptr) << c.part;
        auto* b = struck->gameObject().getComponent<RigidBody>();
        b->addForce(c.impulse, ForceMode::Impulse);
        // What the blow gives a free part; joined to the rest it can only give less.
        blowEnergy = c.impulse.sqrMagnitude() / (2 * b->mass);
    }

    float deepest = 0, wallDepth = 0, surplus = -1e9f, fastest = 0, restedAt = -1;
    const int runSteps = int(c.restWithin / fixedStep() + 0.5f);
    for (int i = 1; i <= runSteps; ++i) {
        steps(1);
        float energy = potential() - startEnergy, topSpeed = 0;
        for (const Tracked& t : parts) {
            const Bounds box = t.shape->bounds();
            deepest = std::max(deepest, -box.min().y);
            if (c.wall)
                wallDepth = std::max(wallDepth, box.max().z - wallFace);
            energy += kinetic(*t.body);
            topSpeed = std::max(topSpeed, t.body->velocity().magnitude());
        }
        surplus = std::max(surplus, energy - blowEnergy);
        fastest = std::max(fastest, topSpeed);
        if (topSpeed > 0.05f)
            restedAt = -1;
        else if (restedAt < 0)
            restedAt = float(i) * fixedStep();
    }

    float worstLimit = -1e9f, worstGap = 0;
    for (Joint* j : joints) {
        EXPECT_TRUE(j->isHeld()) << j->gameObject().path();
        EXPECT_FALSE(j->broken) << j->gameObject().path();
        const Vector3 own = startOf(j->gameObject().getComponent<RigidBody>());
        worstGap =
            std::max(worstGap, pivotGap(*j, own + j->anchor, own, startOf(j->connectedBody.get())));
        const Quaternion turn = jointTurn(*j);
        if (auto* h = dynamic_cast<HingeJoint*>(j)) {
            const float a = twistDegrees(turn);
            worstLimit =
                std::max({worstLimit, h->lowerAngle - a, a - h->upperAngle, swingDegrees(turn)});
        } else if (auto* k = dynamic_cast<ConeTwistJoint*>(j)) {
            worstLimit = std::max(
                {worstLimit, std::fabs(twistDegrees(turn)) - k->twistSpan,
                 swingDegrees(turn) - coneEdgeDegrees(turn, k->swing1Span, k->swing2Span)});
        }
    }
    float chestHeight = 0, lowest = 1e9f, restingDepth = 0;
    for (const Tracked& t : parts) {
        const Bounds box = t.shape->bounds();
        lowest = std::min(lowest, box.min().y);
        restingDepth = std::max(restingDepth, -box.min().y);
        if (c.wall)
            restingDepth = std::max(restingDepth, box.max().z - wallFace);
        if (t.body->gameObject().name() == "Chest")
            chestHeight = t.body->transform().position().y;
    }
    std::printf("%s: at rest after %.2f s, fastest part %.2f m/s, energy surplus %.1f J, deepest "
                "%.3f m into the ground and %.3f m into the wall, %.3f m at rest, worst limit "
                "excess %.2f deg, widest joint gap %.4f m\n",
                c.name, restedAt, fastest, surplus, deepest, wallDepth, restingDepth, worstLimit,
                worstGap);

    EXPECT_GT(restedAt, 0) << "lies still within " << c.restWithin << " s";
    const float oneStepOfFall = fastest * fixedStep() + 0.02f;
    EXPECT_LT(deepest, oneStepOfFall) << "no deeper into the ground than one step's fall";
    EXPECT_LT(wallDepth, oneStepOfFall) << "no deeper into the wall than one step's flight";
    EXPECT_LT(restingDepth, 0.02f) << "rests on the ground and against the wall, not in them";
    EXPECT_LT(lowest, 0.05f) << "lies on the ground, not above it";
    EXPECT_LT(chestHeight, 0.5f) << "fell and folded rather than standing";
    EXPECT_LT(surplus, 0.02f * totalMass * g) << "no more energy than the fall and the blow give";
    // A limit is met a step after it is crossed, and a part lying under the chest's weight is
    // held a few degrees past it.
    EXPECT_LT(worstLimit, 7.0f) << "every joint within its limits";
    EXPECT_LT(worstGap, 0.03f) << "every joint held together";
}

INSTANTIATE_TEST_SUITE_P(
    Ragdoll, RagdollThrowTest,
    testing::Values(ThrowCase{"Dropped", nullptr, {}, false, 5},
                    ThrowCase{"PunchedInTheChest", "Chest", {0, 20, 45.8f}, false, 5},
                    ThrowCase{"KickedInTheHead", "Head", {50, 0, 0}, false, 5},
                    // Slumped against a wall it slides down before it topples: slower.
                    ThrowCase{"ThrownAtAWall", "Pelvis", {0, 0, 50}, true, 10}),
    [](const testing::TestParamInfo<ThrowCase>& i) { return std::string(i.param.name); });

} // namespace
} // namespace vyr::test
