#include "vehicles/VehicleComponentsTestSupport.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/kits/shooter/ProjectileControl.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/CarComponents.h"

namespace vyr::test {
namespace {

class CarDriver : public VehicleComponentsTest {
protected:
    void SetUp() override {
        c = buildCar({10, 0, 0});
        line = clip(0.5f);
        shout = clip(0.25f);
        wake(*c.root);
        frames(1);
    }
    // Looks the animator up through the driver on each call, so it must not be used once the
    // driver is destroyed.
    Animator& anim() const { return *c.driver->getComponent<Animator>(); }
    // A Ref that was never set also reads as gone, so a test has to assign driverRef before it
    // throws the driver out.
    bool driverGone() const { return !driverRef; }

    ComponentCar c;
    AudioClipPtr line;
    AudioClipPtr shout;
    Ref<GameObject> driverRef;
};

TEST_F(CarDriver, AWokenCarIsARootWithItsDriverAtTheWheel) {
    EXPECT_EQ(c.root->transform().parent(), nullptr);
    EXPECT_TRUE(near(c.root->transform().position(), {10, 0, 0}));
    EXPECT_TRUE(c.car->driving);
    EXPECT_EQ(c.car->Anim.get(), &anim());
    EXPECT_TRUE(anim().getBool("Driving"));
    // Held in the seat, turned as the seat is.
    EXPECT_TRUE(near(c.driver->transform().position(), c.seat->position()));
    EXPECT_LT(Quaternion::angle(c.driver->transform().rotation(), c.seat->rotation()), 0.01f);
}

TEST_F(CarDriver, ThrownOutTheDriverStandsAtTheHandleOnHisOwn) {
    anim().setBool("Police", true);
    c.car->getOff_Die();
    EXPECT_FALSE(c.car->driving);
    EXPECT_EQ(c.driver->transform().parent(), nullptr);
    EXPECT_TRUE(near(c.driver->transform().position(), c.handle->position()));
    EXPECT_FALSE(anim().getBool("Driving"));
    EXPECT_FALSE(anim().getBool("Police"));
    // No longer held in the seat when the car moves on.
    c.root->transform().setPosition({20, 0, 0});
    frames(2);
    EXPECT_TRUE(near(c.driver->transform().position(), {8, 0, 0.5f}));
}

TEST_F(CarDriver, TheDriverSpeaksALineThenShoutsAndIsRemovedTenSecondsLater) {
    c.car->dialogue = {line};
    c.car->deathSoundClips = {shout};
    driverRef = c.driver;
    c.car->getOff_Die();
    EXPECT_TRUE(c.voice->isPlaying());
    EXPECT_EQ(c.voice->clip, line);
    seconds(0.55f);
    EXPECT_TRUE(c.voice->isPlaying());
    EXPECT_EQ(c.voice->clip, shout);
    seconds(0.3f);
    EXPECT_FALSE(c.voice->isPlaying());
    seconds(9.0f);
    EXPECT_FALSE(driverGone());
    seconds(0.25f);
    EXPECT_TRUE(driverGone());
    EXPECT_TRUE(captured.problems().empty()) << captured.problems().front();
}

TEST_F(CarDriver, WithoutDialogueTheDriverLeavesSilently) {
    c.car->deathSoundClips = {shout};
    driverRef = c.driver;
    c.car->getOff_Die();
    frames(3);
    EXPECT_FALSE(c.voice->isPlaying());
    // The shout only follows a spoken line: without dialogue the clip is not even assigned, though
    // a shout is there. The removal does not depend on either.
    EXPECT_EQ(c.voice->clip, nullptr);
    seconds(10);
    EXPECT_TRUE(driverGone());
}

TEST_F(CarDriver, CallsWhileHeSpeaksLetHimFinishAndCallsAfterwardsStartHimAgain) {
    c.car->dialogue = {line};
    c.car->deathSoundClips = {shout};
    driverRef = c.driver;
    // Boarding calls it every frame while the player climbs in.
    for (int f = 0; f < 20; ++f) {
        c.car->getOff_Die();
        frames(1);
    }
    EXPECT_EQ(c.voice->clip, line);
    // Twenty frames are a third of a second. Had each call restarted the clip, its time would stay
    // near zero.
    EXPECT_NEAR(c.voice->time(), 20.0f / 60, 1.5f / 60) << "the line was not started over";
    seconds(0.5f);
    EXPECT_FALSE(c.voice->isPlaying());
    c.car->getOff_Die();
    EXPECT_TRUE(c.voice->isPlaying());
    EXPECT_EQ(c.voice->clip, line) << "silent again, so he speaks again";
}

TEST_F(CarDriver, ADriverWhoStepsOutToAimShoutsWalksToTheHandleAndOpensTheDoor) {
    c.car->deathSoundClips = {shout};
    driverRef = c.driver;
    c.car->getOff_Aim();
    EXPECT_FALSE(c.car->driving);
    EXPECT_FALSE(anim().getBool("Driving"));
    EXPECT_TRUE(anim().getBool("Police"));
    EXPECT_TRUE(c.voice->isPlaying());
    EXPECT_EQ(c.voice->clip, shout);
    seconds(1);
    EXPECT_TRUE(near(c.driver->transform().position(), c.handle->position(), 1e-3f));
    EXPECT_LT(Quaternion::angle(c.door->localRotation(), Quaternion::euler(0, 45, 0)), 0.01f);
    seconds(9.1f);
    EXPECT_TRUE(driverGone());
}

TEST_F(CarDriver, TheDoorSwingsAtTwoHundredFiftyDegreesASecondWhileHeAims) {
    c.car->getOff_Aim();
    frames(6);
    // Six frames are 0.1 s, and 0.1 × 250 = 25 degrees, still short of the 45 at which the door
    // stops.
    EXPECT_NEAR(Quaternion::angle(c.door->localRotation(), Quaternion::identity()), 25, 0.5f);
}

TEST_F(CarDriver, ResetAICarPutsTheDriverBackAtTheWheel) {
    c.car->getOff_Aim();
    c.car->ResetAICar();
    EXPECT_TRUE(c.car->driving);
    EXPECT_TRUE(anim().getBool("Driving"));
    frames(1);
    EXPECT_TRUE(near(c.driver->transform().position(), c.seat->position()));
}

TEST_F(CarDriver, ACarWithoutADriverSkipsTheDriverSteps) {
    world.destroyImmediate(*c.driver);
    c.car->getOff_Die();
    c.car->getOff_Aim();
    frames(3);
    EXPECT_FALSE(c.car->driving);
    EXPECT_TRUE(captured.problems().empty()) << captured.problems().front();
}

TEST_F(CarDriver, AShellInFlightIsStillPushedWhenTheDriverIsThrownOut) {
    std::string error;
    c.car->Missile.target = world.scenes().templates().get("TankShell", error);
    ASSERT_NE(c.car->Missile.target, nullptr) << error;
    c.car->MissileFirePoint = c.seat;
    c.car->LaunchMissile();
    // The shell's push is still waiting at this point, so the speed below shows that throwing the
    // driver out does not cancel it.
    c.car->getOff_Die();
    frames(3);
    std::vector<ProjectileControl*> shells;
    world.findObjectsOfType(shells);
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_NEAR(shells[0]->getComponent<RigidBody>()->velocity().magnitude(), 30, 1e-3f);
}

} // namespace
} // namespace vyr::test
