/*
 * Checks how a projectile loses damage with distance, what it strikes or flies through, whom it
 * reports to and when it goes away. The damage curve is tested alone, by calling damageAt()
 * without any flight. The flight tests share a fixture whose fire() launches a shell at two walls
 * in a row, and recorders on both walls show which one was struck. After the launch a test runs
 * the virtual clock, usually for a second, which is long enough to reach both walls, and then
 * reads the recorders. The last test replaces fire() with a real gun and checks that its settings
 * reach the bullet.
 */
#include "kits/shooter/ShooterTestSupport.h"

#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/kits/shooter/ProjectileControl.h"
#include "platform/kits/shooter/ShooterWeapon.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace vyr::test {
namespace {

// One point on the damage curve. Between start and end the expected value is 200 - 150 * (distance
// - start) / (end - start); outside them it stays at 200 or 50.
struct FallOffCase {
    const char* name;
    float start, end; // drop-off, metres
    float distance;   // flown, metres
    int damage;       // with 50 minimum and 200 maximum
};

class DamageFallOffTest : public ShooterTest, public testing::WithParamInterface<FallOffCase> {};

// With a drop-off from 8 to 10 m, 8.4 m is 0.4 / 2, a fifth of the way, so 200 - 0.2 * 150 = 170.
// In the last two rows the end lies before the start and the start alone decides: 7 m is already
// past the end of 5 but short of the start of 10 and keeps 200, while 10.5 m drops straight to 50.
const FallOffCase fallOffCases[] = {
    {.name = "PointBlankIsTheMaximum", .start = 8, .end = 10, .distance = 0, .damage = 200},
    {.name = "AtTheDropOffStartStillTheMaximum",
     .start = 8,
     .end = 10,
     .distance = 8,
     .damage = 200},
    {.name = "HalfWayIsHalfWay", .start = 8, .end = 10, .distance = 9, .damage = 125},
    {.name = "AFifthOfTheWay", .start = 8, .end = 10, .distance = 8.4f, .damage = 170},
    {.name = "AtTheDropOffEndTheMinimum", .start = 8, .end = 10, .distance = 10, .damage = 50},
    {.name = "BeyondTheEndStillTheMinimum", .start = 8, .end = 10, .distance = 300, .damage = 50},
    {.name = "AnEndBeforeTheStartIsAStepAtTheStart",
     .start = 10,
     .end = 5,
     .distance = 7,
     .damage = 200},
    {.name = "AnEndBeforeTheStartPastTheStart",
     .start = 10,
     .end = 5,
     .distance = 10.5f,
     .damage = 50},
};

// The result depends on the four fields and the distance passed in, so the shell is not launched
// and no frame has to run.
TEST_P(DamageFallOffTest, DamageFallsInAStraightLineFromTheStartToTheEnd) {
    const FallOffCase& c = GetParam();
    auto* p = world.createObject("Shell").addComponent<ProjectileControl>();
    p->dropOffStart = c.start;
    p->dropOffEnd = c.end;
    p->minDamage = 50;
    p->maxDamage = 200;
    EXPECT_EQ(p->damageAt(c.distance), c.damage);
}

INSTANTIATE_TEST_SUITE_P(Distances, DamageFallOffTest, testing::ValuesIn(fallOffCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A shooter at the origin fires along +z at a 2 m thick target 20 m away, with a back wall
// behind it.
class ProjectileTest : public ShooterTest {
protected:
    // The target is 2 m thick and centred on z = 20, so its near face is at 19 m; the back wall's
    // is at 39.5 m. At 100 m/s a shell needs about 0.19 s and 0.4 s to reach them.
    void SetUp() override {
        shooter = &world.createObject("Shooter");
        // The shell starts at height 1, right on the top face of this box, so the shooter's own
        // collider is in touch with the shot from the start and has to be left out of the hits.
        shooter->addComponent<BoxCollider>()->size = {1, 2, 1};
        target = &wall("Target", {0, 1, 20}, {2, 2, 2});
        recorder = target->addComponent<ShotRecorder>();
        backWall = &wall("Back Wall", {0, 1, 40}, {10, 4, 1});
        backRecorder = backWall->addComponent<ShotRecorder>();
        // With this tag the back wall records any bullet that reaches it, so an empty back
        // recorder proves that the shell stopped earlier.
        backWall->setTag("Human");
    }
    // A projectile leaving the shooter at 100 m/s, without a body or with one.
    ProjectileControl& fire(bool withBody = false) {
        // The shell is created held back and released once its fields are set; only then is it
        // launched. The returned reference is good only until the projectile is removed, so a test
        // that runs the clock past the hit must keep a Ref instead.
        GameObject& shell = world.createObject("Shell", nullptr, false);
        shell.transform().setPosition({0, 1, 0});
        // Without gravity the body flies level, on the same line as a shell that has no body.
        if (withBody)
            shell.addComponent<RigidBody>()->useGravity = false;
        auto* p = shell.addComponent<ProjectileControl>();
        p->shooterTransform = &shooter->transform();
        p->damageSender = &shooter->transform();
        p->dropOffStart = 8;
        p->dropOffEnd = 30;
        p->minDamage = 50;
        p->maxDamage = 200;
        world.release(shell);
        p->launch({0, 0, 100});
        return *p;
    }

    GameObject* shooter = nullptr;
    GameObject* target = nullptr;
    GameObject* backWall = nullptr;
    ShotRecorder* recorder = nullptr;
    ShotRecorder* backRecorder = nullptr;
};

// The two reactions exclude each other: a tag leads to one of these calls or to neither.
struct TagCase {
    const char* name;
    const char* tag;
    int bases;   // destroyEnemyBase calls
    int bullets; // OnBulletEffect calls
};

class ReportByTagTest : public ProjectileTest, public testing::WithParamInterface<TagCase> {};

const TagCase tagCases[] = {
    {.name = "AnEnemyBaseIsDestroyed", .tag = "EnemyBase", .bases = 1, .bullets = 0},
    {.name = "AHumanFeelsTheBullet", .tag = "Human", .bases = 0, .bullets = 1},
    {.name = "AnythingElseHearsNothing", .tag = "Untagged", .bases = 0, .bullets = 0},
};

TEST_P(ReportByTagTest, TheStruckColliderHearsTheReactionItsTagNames) {
    target->setTag(GetParam().tag);
    ProjectileControl& p = fire();
    // The Ref is taken while the projectile still exists. It turns false when the object is
    // removed, whereas p must not be touched after the hit.
    Ref<GameObject> shell = &p.gameObject();
    seconds(1);
    EXPECT_EQ(recorder->basesDestroyed, GetParam().bases);
    // This has to stop the test on a mismatch, because element 0 is read below.
    ASSERT_EQ(int(recorder->bulletDamage.size()), GetParam().bullets);
    if (GetParam().bullets) {
        // The near face is 19 m away: 19 m along 8..30 m.
        EXPECT_EQ(recorder->bulletDamage[0], 125);
        EXPECT_NEAR(recorder->bulletDirections[0].z, 1, 1e-5f);
    }
    EXPECT_FALSE(shell) << "a projectile that hit is removed";
    EXPECT_TRUE(backRecorder->bulletDamage.empty()) << "it stops at the first thing it hits";
}

INSTANTIATE_TEST_SUITE_P(Tags, ReportByTagTest, testing::ValuesIn(tagCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each case switches on one reason to fly through, so a failure points at that reason alone.
struct PassCase {
    const char* name;
    bool ignoreTag;   // the target's tag is among the ignored ones
    bool offLayer;    // the target is on a layer the projectile cannot hit
    bool ownCollider; // the target belongs to the shooter
};

class FlyThroughTest : public ProjectileTest, public testing::WithParamInterface<PassCase> {};

const PassCase passCases[] = {
    {.name = "AnIgnoredTag", .ignoreTag = true, .offLayer = false, .ownCollider = false},
    {.name = "ALayerOffTheHitMask", .ignoreTag = false, .offLayer = true, .ownCollider = false},
    {.name = "TheShootersOwnCollider", .ignoreTag = false, .offLayer = false, .ownCollider = true},
};

TEST_P(FlyThroughTest, FliesOnToTheNextColliderPast) {
    const PassCase& c = GetParam();
    // The target would record a bullet with this tag, and it sits on layer 11 in each case. Only
    // the setting under test keeps the shell from hitting it.
    target->setTag("Human");
    target->setLayer(11);
    // The shooter stands unrotated at the origin, so the new parent leaves the target where it
    // was, in the line of fire.
    if (c.ownCollider)
        target->transform().setParent(&shooter->transform());
    ProjectileControl& p = fire();
    // Changing the projectile after fire() is early enough, since no frame has run yet and it has
    // not moved.
    if (c.ignoreTag)
        p.ignoreTags = {"Enemy", "Human"};
    // The mask has every bit set except bit 11, so the back wall, which was not put on that layer,
    // can still be hit.
    if (c.offLayer)
        p.hitLayer = LayerMask(~(1 << 11));
    // The back wall shares the ignored tag "Human" and would be flown through as well. Untagged it
    // can be hit but records nothing, which is why the check on the back recorder is skipped for
    // this case.
    if (c.ignoreTag)
        backWall->setTag("Untagged");
    seconds(1);
    EXPECT_TRUE(recorder->bulletDamage.empty());
    if (!c.ignoreTag) {
        EXPECT_EQ(backRecorder->bulletDamage.size(), 1u) << "the wall behind is hit instead";
    }
}

INSTANTIATE_TEST_SUITE_P(Passes, FlyThroughTest, testing::ValuesIn(passCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The count must be exactly one: a body that carries the shell into the target may not cause a
// second report of the same hit.
TEST_F(ProjectileTest, AProjectileOnARigidBodyHitsWhatItsBodyCarriesItInto) {
    target->setTag("Human");
    fire(true);
    seconds(1);
    EXPECT_EQ(recorder->bulletDamage.size(), 1u);
}

// At 100 m/s a fixed step flies 2 m, so a shell reaches 18 m exactly at the end of a step: a
// target whose near face stands there must still be hit, whether the shell flies by itself or on
// a body.
TEST_F(ProjectileTest, AShellWhoseStepEndsExactlyOnATargetsFaceStillHitsIt) {
    for (bool withBody : {false, true}) {
        SCOPED_TRACE(withBody ? "on a body" : "by itself");
        target->transform().setPosition({0, 1, 20});
        // Doubling the scale makes the 2 m box 4 m thick, which brings the near face to 20 - 2 =
        // 18 m, the end of the ninth step.
        target->transform().setLocalScale({2, 2, 2});
        target->setTag("Human");
        // Both passes use the same walls, so the hits of the first must be cleared before the
        // second is counted.
        recorder->bulletDamage.clear();
        backRecorder->bulletDamage.clear();
        fire(withBody);
        seconds(1);
        EXPECT_EQ(recorder->bulletDamage.size(), 1u);
        EXPECT_TRUE(backRecorder->bulletDamage.empty()) << "the shell flew through the target";
    }
}

// The target has no tag set here, so the health component loses its points without the tag
// reactions. Health is not held at zero: 100 - 125 leaves -25.
TEST_F(ProjectileTest, AKitCharacterLosesTheDamage) {
    CharacterHealth* health = target->addComponent<CharacterHealth>();
    fire();
    seconds(1);
    EXPECT_FLOAT_EQ(health->currentHealth(), 100 - 125);
    EXPECT_TRUE(health->isDead());
}

TEST_F(ProjectileTest, AProjectileThatHitsNothingIsRemovedAfterItsLifeTime) {
    ProjectileControl& p = fire();
    // The second launch turns the shell straight up, away from both walls, so that only its life
    // time can end it.
    p.launch({0, 100, 0});
    Ref<GameObject> shell = &p.gameObject();
    // The check brackets the life time: 0.1 s before it the shell must exist, and 0.2 s later, 0.1
    // s past it, it must be gone.
    seconds(p.lifeTime - 0.1f);
    EXPECT_TRUE(shell);
    seconds(0.2f);
    EXPECT_FALSE(shell);
}

TEST_F(ProjectileTest, AGunConfiguresItsProjectileFromItsOwnSettings) {
    // The template sets no values of its own, so whatever the test finds on the bullet below came
    // from the gun.
    const Template* bullet = makeTemplate("Bullet", R"({"name": "Bullet", "components": [
        {"type": "ProjectileControl"}]})");
    GameObject& gunObject = world.createObject("Gun", &shooter->transform());
    gunObject.transform().setLocalPosition({0, 1, 0.6f});
    auto* gun = gunObject.addComponent<ShooterWeapon>();
    gun->projectile.target = bullet;
    gun->projectileSpeed = 50;
    gun->minDamage = 3;
    gun->maxDamage = 30;
    gun->dropOffStart = 5;
    gun->dropOffEnd = 15;
    gun->ignoreTags = {"Enemy"};
    // The trigger is held for a single frame so that one bullet is in the world, as the count of
    // shots below demands.
    gun->setTriggerHeld(true);
    frames(1);
    gun->setTriggerHeld(false);
    std::vector<ProjectileControl*> shots;
    world.findObjectsOfType(shots);
    ASSERT_EQ(shots.size(), 1u);
    const ProjectileControl& p = *shots[0];
    // The gun is a child of the shooter, and the bullet names the shooter, not the gun, as its
    // source.
    EXPECT_EQ(p.shooterTransform.get(), &shooter->transform());
    EXPECT_EQ(p.damageSender.get(), &shooter->transform());
    EXPECT_EQ(p.ignoreTags, std::vector<std::string>{"Enemy"});
    EXPECT_EQ(p.minDamage, 3);
    EXPECT_EQ(p.maxDamage, 30);
    EXPECT_FLOAT_EQ(p.dropOffStart, 5);
    EXPECT_FLOAT_EQ(p.dropOffEnd, 15);
    EXPECT_NEAR(Vector3::distance(p.startPosition, {0, 1, 0.6f}), 0, 1e-5f);

    target->setTag("Human");
    // The bullet leaves from z = 0.6 and meets the near face at 19 m after 18.4 m. That is beyond
    // 15 m, so it does the minimum of 3. It is removed on the way, so p is not used after this.
    seconds(1);
    ASSERT_EQ(recorder->bulletDamage.size(), 1u);
    EXPECT_EQ(recorder->bulletDamage[0], 3) << "18.4 m is past the drop-off end";
}

} // namespace
} // namespace vyr::test
