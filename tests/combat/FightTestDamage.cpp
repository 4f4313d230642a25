// Blows and damage volumes hurt the player, and only the player: once per swing however many of
// the player's colliders the fist meets, both volumes when two are entered at once, again only
// on coming back in.

#include "combat/FightTestWorld.h"

#include "combat/ApplyDamage.h"
#include "platform/anim/Animator.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

#include <string>

namespace vyr::test {
namespace {

constexpr float blowDamage = 10; // the fighter's ApplyDamage on each fist and foot

long liveCopies(World& world, const std::string& name) {
    long n = 0;
    world.forEachObject([&](GameObject& o) { n += o.name() == name; }, true);
    return n;
}

// Counts the hit colliders that reach a collider of the player's.
class TouchProbe : public Component, public CollisionListener {
public:
    int touches = 0;
    void onTriggerEnter(Collider& other) override {
        touches += other.getComponent<ApplyDamage>() != nullptr;
    }
};

struct SwingCase {
    const char* name;
    bool secondCollider; // the player also carries a chest collider tagged "Player"
};

const SwingCase swingCases[] = {
    {"OneColliderOnThePlayer", false},
    {"TwoCollidersOnThePlayer", true},
};

class EachSwing : public FightTest, public testing::WithParamInterface<SwingCase> {};

TEST_P(EachSwing, HurtsThePlayerOnce) {
    GameObject& player = playerInFront(0.9f);
    TouchProbe* chestTouches = nullptr;
    if (GetParam().secondCollider) {
        GameObject& chest = world.createObject("Chest", &player.transform());
        chest.setTag("Player");
        chest.transform().setLocalPosition({0, 1.0f, 0});
        chest.addComponent<RigidBody>()->isKinematic = true;
        SphereCollider* c = chest.addComponent<SphereCollider>();
        c->radius = 0.45f;
        c->isTrigger = true;
        chestTouches = chest.addComponent<TouchProbe>();
    }
    const CharacterHealth& health = *player.getComponent<CharacterHealth>();
    fighter();

    // Left, right and kick in turn, then the next left: every attack once at least.
    ASSERT_TRUE(runUntil([&] { return swingsEnded() >= 4; }, 10));
    EXPECT_EQ(swingsStarted(), 4);
    EXPECT_EQ(captured.countExact("Player Detected", log::Level::Info), 4);
    EXPECT_FLOAT_EQ(health.maxHealth - health.currentHealth(), 4 * blowDamage);
    if (chestTouches) {
        EXPECT_EQ(chestTouches->touches, 4) << "the fixture's second collider missed the blows";
    }
}

INSTANTIATE_TEST_SUITE_P(Fight, EachSwing, testing::ValuesIn(swingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FightTest, APedestrianInReachOfABlowIsNotHurt) {
    GameObject& pedestrian = place("Pedestrian", {0, 0.02f, 0.9f}, 180);
    const CharacterHealth& health = *pedestrian.addComponent<CharacterHealth>();
    GameObject& f = fighter();
    frames(1);
    Animator& animator = *f.getComponent<Animator>();
    for (int attack = 0; attack < 3; ++attack) {
        animator.setInteger("AttackType", attack);
        animator.setTrigger("Attack");
        seconds(1.3);
    }
    EXPECT_EQ(swingsEnded(), 3) << "the test's swings did not all play";
    EXPECT_FLOAT_EQ(health.currentHealth(), health.maxHealth);
    EXPECT_FALSE(captured.contains("Player Detected"));
}

TEST_F(FightTest, TwoVolumesEnteredTogetherBothHurtAndEachHurtsAgainOnlyOnComingBack) {
    std::string error;
    const Template* blood = world.scenes().templates().get("HitSpark", error);
    ASSERT_NE(blood, nullptr) << error;
    const Vector3 spot{10, 1, 0};
    for (float damage : {10.0f, 15.0f}) {
        GameObject& volume = world.createObject("Fire");
        volume.transform().setPosition(spot);
        SphereCollider* c = volume.addComponent<SphereCollider>();
        c->radius = 1;
        c->isTrigger = true;
        ApplyDamage* hurt = volume.addComponent<ApplyDamage>();
        hurt->damageAmount = damage;
        hurt->bloodeffect.target = blood;
        hurt->bloodeffect.name = "HitSpark";
    }
    GameObject& player = place("ShooterPlayer", {10, 0.02f, 0});
    const CharacterHealth& health = *player.getComponent<CharacterHealth>();

    seconds(0.1);
    EXPECT_FLOAT_EQ(health.currentHealth(), 75);
    EXPECT_EQ(liveCopies(world, blood->root.name), 2);
    seconds(2);
    EXPECT_FLOAT_EQ(health.currentHealth(), 75) << "standing inside hurts again";
    EXPECT_EQ(liveCopies(world, blood->root.name), 0) << "the blood stays";

    player.transform().setPosition({20, 0.02f, 0});
    seconds(0.2);
    player.transform().setPosition({10, 0.02f, 0});
    seconds(0.2);
    EXPECT_FLOAT_EQ(health.currentHealth(), 50);
}

} // namespace
} // namespace vyr::test
