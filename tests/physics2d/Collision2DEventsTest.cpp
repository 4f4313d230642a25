/*
 * Checks which contact events a listener hears, how often, and what they carry, as bodies land,
 * leave, overlap, change or vanish. Each test builds a small scene, attaches a ContactLog to one
 * or both sides, runs fixed steps and compares the logged strings in exact order, so a repeated or
 * missing event fails it. The log stores a copy of each event before it runs the onEnter hook,
 * which lets a test alter or destroy objects from inside the callback and still examine what was
 * heard.
 */
#include "physics2d/Physics2DTestSupport.h"

#include <gmock/gmock.h>

namespace vyr::test {
namespace {

using ContactEvents = Physics2DTest;
using testing::ElementsAre;

TEST_F(ContactEvents, LandingIsOneEnterOnEachSideWithTheOtherCollider) {
    GameObject& ground = platform("Obstacle", {0, -1});
    auto* groundLog = ground.addComponent<ContactLog>();
    RigidBody2D& rb = body("Player", {0, 2});
    auto* log = rb.gameObject().addComponent<ContactLog>();
    steps(200); // falls, lands, settles and sleeps: still one touch
    EXPECT_THAT(log->heard, ElementsAre("enter:Obstacle"));
    EXPECT_THAT(groundLog->heard, ElementsAre("enter:Player"));

    // Both objects are still alive here, so the pointers inside the copied event can be compared.
    // In the later tests that destroy one side, the exit carries null pointers instead.
    const Collision2D& hit = log->collisions[0];
    EXPECT_EQ(hit.collider, ground.getComponent<BoxCollider2D>());
    EXPECT_EQ(hit.gameObject, &ground);
    EXPECT_EQ(hit.rigidbody, nullptr) << "the ground is scenery";
    EXPECT_EQ(hit.ownCollider, rb.gameObject().getComponent<BoxCollider2D>());
    EXPECT_TRUE(hit.compareTag("Obstacle"));
    // It fell 2 m: about 6 m/s, the ground rising towards it as seen from the block.
    EXPECT_NEAR(hit.relativeVelocity.y, 6.3f, 0.4f);
    // ASSERT stops the test on a wrong count, before the loop and the ground's contacts[0] are
    // read. Two points are expected because a flat box face rests on the platform by its two lower
    // corners.
    ASSERT_EQ(hit.contactCount, 2);
    for (const ContactPoint2D& p : hit.contacts) {
        EXPECT_NEAR(p.point.y, -0.5f, 0.05f);
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f) << "points from the ground towards the block";
    }
    EXPECT_EQ(groundLog->collisions[0].rigidbody, &rb);
    EXPECT_NEAR(groundLog->collisions[0].contacts[0].normal.y, -1.0f, 1e-4f);
}

TEST_F(ContactEvents, LeavingThePlatformIsOneExit) {
    platform("Obstacle", {0, -1});
    RigidBody2D& rb = body("Player", {0, 0.1f});
    auto* log = rb.gameObject().addComponent<ContactLog>();
    steps(30);
    rb.addForce({0, 8}, ForceMode2D::Impulse);
    steps(5);
    EXPECT_THAT(log->heard, ElementsAre("enter:Obstacle", "exit:Obstacle"));
    // An exit has no touching points left to report, so a listener must not index contacts in it.
    EXPECT_EQ(log->collisions[1].contactCount, 0);
}

TEST_F(ContactEvents, AListenerOnTheBodyHearsItsChildColliders) {
    platform("Obstacle", {0, -1});
    RigidBody2D& rb = body("Player", {0, 2});
    GameObject& foot = world.createObject("Foot", &rb.transform());
    // The foot reaches from 0.5 to 1 below the body's centre, while the body's own box ends at
    // 0.5. The foot therefore lands first and keeps that box 0.5 above the platform, so the body's
    // single enter can come only from its child.
    foot.transform().setLocalPosition({0, -0.75f, 0});
    foot.addComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    auto* bodyLog = rb.gameObject().addComponent<ContactLog>();
    auto* footLog = foot.addComponent<ContactLog>();
    steps(100);
    EXPECT_THAT(footLog->heard, ElementsAre("enter:Obstacle"));
    EXPECT_THAT(bodyLog->heard, ElementsAre("enter:Obstacle"))
        << "the foot lands first and holds it";
}

TEST_F(ContactEvents, DestroyingABodyMidContactGivesTheOtherSideAnExit) {
    GameObject& ground = platform("Obstacle", {0, -1});
    auto* groundLog = ground.addComponent<ContactLog>();
    RigidBody2D& rb = body("Player", {0, 0.2f});
    auto* log = rb.gameObject().addComponent<ContactLog>();
    steps(30);
    ASSERT_THAT(groundLog->heard, ElementsAre("enter:Player"));
    world.destroy(rb.gameObject());
    steps(3);
    // The exit still reads "Player" although its collider and gameObject are null: the tag has to
    // survive the object it came from.
    EXPECT_THAT(groundLog->heard, ElementsAre("enter:Player", "exit:Player"));
    EXPECT_EQ(groundLog->collisions[1].collider, nullptr) << "the other side is gone";
    EXPECT_EQ(groundLog->collisions[1].gameObject, nullptr);
    (void)log; // destroyed with its object: it must hear nothing more, and nothing may crash
}

TEST_F(ContactEvents, DestroyingTheOtherFromInsideTheEnterCallbackIsSafe) {
    platform("Obstacle", {0, -1});
    RigidBody2D& rb = body("Player", {0, 2});
    auto* log = rb.gameObject().addComponent<ContactLog>();
    // The platform is destroyed at once, while its own enter event is being delivered, so delivery
    // must not rely on either side still existing after a callback returns.
    log->onEnter = [&](const Collision2D& c) { world.destroyImmediate(*c.gameObject); };
    steps(100);
    EXPECT_THAT(log->heard, ElementsAre("enter:Obstacle", "exit:Obstacle"));
    EXPECT_EQ(log->collisions[1].collider, nullptr);
    EXPECT_LT(xy(rb.gameObject()).y, -2.0f) << "nothing holds it up any more";
}

TEST_F(ContactEvents, TriggersReportOverlapsAndStopNothing) {
    GameObject& zone = platform("Zone", {0, 0}, {4, 1});
    zone.getComponent<BoxCollider2D>()->isTrigger = true;
    auto* zoneLog = zone.addComponent<ContactLog>();
    RigidBody2D& rb = body("Player", {0, 2});
    auto* log = rb.gameObject().addComponent<ContactLog>();
    // After 40 steps the block has dropped 9.81 · 0.0004 · 40 · 41 / 2 = 3.22 m. Its top is then
    // at -0.72, below the zone's bottom at -0.5, so the exit is due as well.
    steps(40);
    EXPECT_THAT(log->heard, ElementsAre("trigger-enter:Zone", "trigger-exit:Zone"));
    EXPECT_THAT(zoneLog->heard, ElementsAre("trigger-enter:Player", "trigger-exit:Player"));
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.02f * 40, 1e-3f) << "fell through unslowed";
}

TEST_F(ContactEvents, ALandedPlatformTurningDynamicIsNoNewTouch) {
    // The minigame: the platform the block lands on starts to fall straight down with it.
    RigidBody2D& platformBody = body("Obstacle", {0, -1}, {2, 1}, RigidbodyType2D::Kinematic);
    RigidBody2D& block = body("Player", {0, 1});
    block.gravityScale = 3;
    auto* log = block.gameObject().addComponent<ContactLog>();
    // The body type changes in the middle of event delivery. With both gravity scales at 3 the
    // pair falls together, so the touch goes on and neither an exit nor a second enter may be
    // logged.
    log->onEnter = [&](const Collision2D&) {
        platformBody.bodyType = RigidbodyType2D::Dynamic;
        platformBody.gravityScale = 3;
        platformBody.freezePositionX = true;
        platformBody.freezeRotation = true;
    };
    steps(100);
    EXPECT_THAT(log->heard, ElementsAre("enter:Obstacle"));
    EXPECT_LT(xy(platformBody.gameObject()).y, -5.0f);
    EXPECT_FLOAT_EQ(xy(platformBody.gameObject()).x, 0.0f);
}

TEST_F(ContactEvents, ReshapingATouchingColliderIsNoNewTouch) {
    platform("Obstacle", {0, -1});
    RigidBody2D& rb = body("Player", {0, 0});
    auto* log = rb.gameObject().addComponent<ContactLog>();
    steps(30);
    // The box grows in width alone, so its bottom stays on the platform. Replacing the shape must
    // not show up as an exit followed by an enter.
    rb.gameObject().getComponent<BoxCollider2D>()->size = {1.5f, 1};
    steps(30);
    EXPECT_THAT(log->heard, ElementsAre("enter:Obstacle"));
}

TEST_F(ContactEvents, DeactivatingTheListenerObjectSilencesIt) {
    GameObject& ground = platform("Obstacle", {0, -1});
    auto* groundLog = ground.addComponent<ContactLog>();
    RigidBody2D& rb = body("Player", {0, 0.2f});
    // The log is on the ground, which stays active. Switching the player off must end the touch
    // for the ground, and switching it on again in the same place must begin a new one.
    steps(30);
    rb.gameObject().setActive(false);
    steps(2);
    EXPECT_THAT(groundLog->heard, ElementsAre("enter:Player", "exit:Player"));
    rb.gameObject().setActive(true);
    steps(2);
    EXPECT_THAT(groundLog->heard, ElementsAre("enter:Player", "exit:Player", "enter:Player"));
}

} // namespace
} // namespace vyr::test
