// A pedestrian's death, by each way of dying: what it leaves behind (money and a dead body for
// blows and cars, nothing for bullets), that it dies once and gives its population place back
// once, and when it is gone; and the dead body itself, placed and pushed.

#include "combat/AICharacterControl.h"
#include "combat/AIContoller.h"
#include "combat/PeopleTestSupport.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/kits/shooter/MeleeHitBox.h"
#include "platform/kits/traffic/Despawner.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace vyr::test {
namespace {

enum class Killer { Fist, Bullet, Car };

struct DeathCase {
    std::string name;
    Killer killer;
    bool leavesMoney;
    bool leavesBody;
};

class Death : public PeopleTest, public testing::WithParamInterface<DeathCase> {
protected:
    void kill(GameObject& body) {
        switch (GetParam().killer) {
        case Killer::Fist: blow(fist(150), body); break;
        case Killer::Bullet:
            body.getComponent<AICharacterControl>()->OnBulletEffect(150, {0, 0, 1});
            frames(1);
            break;
        case Killer::Car:
            car({-4, 1, 0}, {10, 0, 0});
            seconds(0.5);
            break;
        }
    }
};

TEST_P(Death, ItDiesOnceLeavesWhatItsDeathLeavesAndGoesFiveSecondsLater) {
    GameObject& body = standingPedestrian({0, 0, 0}).gameObject();
    kill(body);
    const double diedBy = world.time().time();

    EXPECT_EQ(body.getComponent<AICharacterControl>(), nullptr) << "the brain goes at death";
    EXPECT_EQ(body.getComponent<NavMeshAgent>(), nullptr) << "and the agent with it";
    EXPECT_TRUE(body.getComponent<Collider>()->isTrigger) << "nobody trips over the dying";
    EXPECT_EQ(population->currentHumans, humansAtStart - 1);

    const std::vector<GameObject*> money = named("MoneyPickup");
    const std::vector<GameObject*> dead = named("Ragdoll");
    ASSERT_EQ(money.size(), GetParam().leavesMoney ? 1u : 0u);
    if (!money.empty()) {
        EXPECT_TRUE(near(money[0]->transform().position(), {-3, 0, 0}, 0.2f))
            << "three metres along -x of where it died";
    }
    ASSERT_EQ(dead.size(), GetParam().leavesBody ? 1u : 0u);
    std::vector<Renderer*> skin;
    body.getComponentsInChildren(skin, true);
    for (const Renderer* r : skin)
        EXPECT_NE(r->enabled(), GetParam().leavesBody) << r->gameObject().name();

    // Hit again and again after death: nothing more happens.
    blow(fist(150), body);
    car({-4, 1, 0}, {10, 0, 0});
    seconds(0.5);
    EXPECT_EQ(population->currentHumans, humansAtStart - 1);
    EXPECT_EQ(named("MoneyPickup").size(), money.size());

    // Far from the player and unseen: its despawner must not give the place back a second time.
    GameObject& farAway = world.createObject("Far Player");
    farAway.transform().setPosition({1000, 0, 0});
    population->player = Ref<Transform>(&farAway.transform());
    const std::string path = body.path();
    seconds(4.2 - (world.time().time() - diedBy));
    EXPECT_NE(world.find(path), nullptr) << "gone before five seconds";
    EXPECT_EQ(population->currentHumans, humansAtStart - 1);
    seconds(1);
    EXPECT_EQ(world.find(path), nullptr) << "still there after five seconds";
    EXPECT_TRUE(named("Ragdoll").empty()) << "the dead body goes with it";
    EXPECT_EQ(population->currentHumans, humansAtStart - 1);
}

INSTANTIATE_TEST_SUITE_P(AICharacterControl, Death,
                         testing::Values(DeathCase{"ByFists", Killer::Fist, true, true},
                                         DeathCase{"ByBullets", Killer::Bullet, false, false},
                                         DeathCase{"ByACar", Killer::Car, false, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PeopleTest, TwoKillingBlowsInOneStepKillOnce) {
    GameObject& body = standingPedestrian({0, 0, 0}).gameObject();
    MeleeHitBox& left = fist(150);
    MeleeHitBox& right = fist(150);
    for (MeleeHitBox* box : {&left, &right}) {
        box->transform().setPosition(body.transform().position() + Vector3{0, 1.2f, 0.2f});
        box->setActive(true);
    }
    steps(2);
    EXPECT_EQ(population->currentHumans, humansAtStart - 1);
    EXPECT_EQ(named("MoneyPickup").size(), 1u);
    EXPECT_EQ(named("Ragdoll").size(), 1u);
}

TEST_F(PeopleTest, WithoutAGameManagerMoneyItDiesAndSaysSoOnce) {
    manager->fallMoney = {};
    for (float x : {0.0f, 5.0f}) {
        GameObject& body = standingPedestrian({x, 0, 0}).gameObject();
        blow(fist(150), body);
    }
    EXPECT_EQ(population->currentHumans, humansAtStart - 2);
    EXPECT_TRUE(named("MoneyPickup").empty());
    EXPECT_EQ(captured.count("fallMoney", log::Level::Warning), 1);
}

// A dead body of two limbs apart, 10 kg each, to see every body of it pushed.
class DeadBodyTest : public PeopleTest {
protected:
    DeadBodyTest() {
        limbs.name = "Limbs";
        limbs.root.name = "Limbs";
        for (float x : {-0.8f, 0.8f}) {
            ObjectDesc limb;
            limb.name = "Limb";
            limb.position = {x, 1, 0};
            ComponentDesc body;
            body.type = TypeRegistry::global().find("Rigidbody");
            body.fields = FieldValues(nlohmann::json{{"mass", 10}, {"useGravity", false}});
            ComponentDesc box;
            box.type = TypeRegistry::global().find("BoxCollider");
            limb.components = {body, box};
            limbs.root.children.push_back(limb);
        }
        limbs.objectCount = 3;
        limbs.height = 2;
    }
    Template limbs;
};

TEST_F(DeadBodyTest, TheBodyTakesTheCharactersPlaceAndEveryPartIsPushedAlongTheBlow) {
    AICharacterControl& walker = standingPedestrian({2, 0, 3}, 90);
    // As at a death, the character's capsule no longer shoves what overlaps it.
    walker.gameObject().getComponent<Collider>()->isTrigger = true;
    walker.DeadBody.target = &limbs;
    walker.ragdollForce = 20;
    walker.DeadRagdoll({0, 0, -3});
    const std::vector<GameObject*> placed = named("Limbs");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(near(placed[0]->transform().position(), {2, 0, 3}));
    EXPECT_TRUE(sameRotation(placed[0]->transform().rotation(), Quaternion::euler(0, 90, 0)));
    steps(1);
    std::vector<RigidBody*> parts;
    placed[0]->getComponentsInChildren(parts);
    ASSERT_EQ(parts.size(), 2u);
    for (const RigidBody* part : parts)
        EXPECT_TRUE(near(part->velocity(), {0, 0, -2}, 0.05f))
            << "20 N s on 10 kg along the unit push";
    seconds(5);
    EXPECT_TRUE(named("Limbs").empty()) << "the body is cleared away after five seconds";
}

TEST_F(PeopleTest, TheShippedDeadBodyFallsAndRestsOnTheGround) {
    AICharacterControl& walker = standingPedestrian({0, 0, 0});
    walker.DeadRagdoll({1, 0, 0});
    ASSERT_EQ(named("Ragdoll").size(), 1u);
    seconds(4);
    const std::vector<GameObject*> dead = named("Ragdoll");
    ASSERT_EQ(dead.size(), 1u);
    // The jointed body: every part has come to rest and none lies in the ground.
    std::vector<RigidBody*> parts;
    dead[0]->getComponentsInChildren(parts);
    ASSERT_GE(parts.size(), 11u);
    for (const RigidBody* part : parts) {
        EXPECT_LT(part->velocity().magnitude(), 0.1f) << part->gameObject().name() << " at rest";
        EXPECT_GT(part->transform().position().y, 0.0f)
            << part->gameObject().name() << " above the ground";
    }
}

} // namespace
} // namespace vyr::test
