#include "missions/MissionTestSupport.h"

#include "missions/MissionStartScript.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

#include <functional>
#include <memory>

namespace vyr::test {
namespace {

constexpr Vector3 startAt{0, 0, 0};
constexpr Vector3 awayFromIt{0, 0, -20};

class MissionStartScriptTest : public MissionObjectsTest {
protected:
    // The manager is made before the trigger, and one frame lets the script start before anything
    // drives in.
    void useMission(int mission) {
        manager(mission);
        start = &sphereTrigger("Mission Start", startAt);
        script = start->addComponent<MissionStartScript>();
        frames(1);
    }
    SphereCollider& sphere() { return *start->getComponent<SphereCollider>(); }
    // Attached means being a direct child of the carry point, so the object moves with the car
    // without further work.
    bool attachedTo(const GameObject& carry) const {
        return start->transform().parent() == &carry.transform();
    }
    // Drives the car in and runs frames until the trigger has heard it (at most a second).
    void driveIn(GameObject& car, const std::function<bool()>& heard) {
        car.transform().setPosition(startAt);
        for (int i = 0; i < 60 && !heard(); ++i)
            frames(1);
        ASSERT_TRUE(heard());
    }
    // Holds for cars made by vehicle(), whose carry point is the first child. Cars built by hand
    // in a test must keep their own reference.
    static GameObject& carryPoint(GameObject& car) {
        return car.transform().child(0)->gameObject();
    }

    GameObject* start = nullptr;
    MissionStartScript* script = nullptr;
};

TEST_F(MissionStartScriptTest, APedestrianWalkingInChangesNothing) {
    useMission(0);
    // The walker differs from a car in its tag, so the trigger has to look at who came in and not
    // just that somebody did.
    GameObject& walker = mover("Walker", "Human", awayFromIt);
    place(walker, startAt);
    frames(3);
    EXPECT_FALSE(showHidePanel->activeSelf());
    EXPECT_EQ(start->transform().parent(), nullptr);
    EXPECT_TRUE(sphere().enabled());
    EXPECT_FALSE(ends[0]->activeSelf());
}

TEST_F(MissionStartScriptTest, MissionZeroRidesOnTheVehicleAndWakesTheEndTriggerAFrameLater) {
    useMission(0);
    GameObject& car = vehicle(awayFromIt);
    GameObject& carry = carryPoint(car);
    driveIn(car, [&] { return attachedTo(carry); });
    EXPECT_TRUE(showHidePanel->activeSelf());
    EXPECT_TRUE(near(start->transform().position(), carry.transform().position()));
    EXPECT_FALSE(sphere().enabled());
    EXPECT_FALSE(ends[0]->activeSelf()) << "the end trigger waits one frame";
    frames(1);
    EXPECT_TRUE(ends[0]->activeSelf());
    car.transform().setPosition({30, 0, 0});
    frames(1);
    EXPECT_TRUE(near(start->transform().position(), carry.transform().position()))
        << "it rides along";
}

// Mission 2 takes the same ride but leaves the panel alone. The log line comes with the end
// trigger, one frame after the pickup, so it must still be missing right after driveIn().
TEST_F(MissionStartScriptTest, MissionTwoLogsAndWakesTheEndTriggerWithoutThePanel) {
    useMission(2);
    GameObject& car = vehicle(awayFromIt);
    GameObject& carry = carryPoint(car);
    driveIn(car, [&] { return attachedTo(carry); });
    EXPECT_FALSE(sphere().enabled());
    EXPECT_FALSE(logged("THIS MISSION IS EXECUTING"));
    frames(1);
    EXPECT_TRUE(logged("THIS MISSION IS EXECUTING"));
    EXPECT_TRUE(ends[2]->activeSelf());
    EXPECT_FALSE(showHidePanel->activeSelf());
}

// The hull has the collider, but the tag and the body are on its parent. The trigger must
// therefore work out the car from the collider that touched it. The carry point is the second
// child here, so taking the first one would fail.
TEST_F(MissionStartScriptTest, AChildColliderOfTheCarCountsForTheCar) {
    useMission(0);
    GameObject& car = world.createObject("Car", nullptr, false);
    car.setTag("Vehicle");
    car.transform().setPosition(awayFromIt);
    car.addComponent<RigidBody>()->isKinematic = true;
    GameObject& hull = world.createObject("Hull", &car.transform());
    hull.addComponent<BoxCollider>();
    GameObject& carry = world.createObject("Carry Point", &car.transform());
    carry.setTag("Parent");
    world.release(car);
    driveIn(car, [&] { return attachedTo(carry); });
}

// The car has no solid collider, just the handle's trigger. If that counted, the mission would
// start as soon as a door handle came near.
TEST_F(MissionStartScriptTest, ATriggerOnTheCarSuchAsItsDoorHandleDoesNotCount) {
    useMission(0);
    GameObject& car = world.createObject("Car", nullptr, false);
    car.setTag("Vehicle");
    car.transform().setPosition(awayFromIt);
    car.addComponent<RigidBody>()->isKinematic = true;
    GameObject& handle = world.createObject("Door Handle", &car.transform());
    handle.setTag("HandleTrigger");
    handle.addComponent<BoxCollider>()->isTrigger = true;
    world.release(car);
    // Uses place() and not driveIn(), because driveIn() fails when there is no reaction, and no
    // reaction is what is expected.
    place(car, startAt);
    frames(3);
    EXPECT_EQ(start->transform().parent(), nullptr);
    EXPECT_TRUE(sphere().enabled());
}

// Missions in which reaching the trigger changes nothing in the scene; they differ in whether the
// log line is written.
struct IdleMissionCase {
    const char* name;
    int mission;
    bool saysDoNoting;
};

const IdleMissionCase idleMissionCases[] = {
    {.name = "Mission1", .mission = 1, .saysDoNoting = true},
    {.name = "Mission4", .mission = 4, .saysDoNoting = true},
    {.name = "Mission5", .mission = 5, .saysDoNoting = true},
    {.name = "Mission6", .mission = 6, .saysDoNoting = true},
    {.name = "Mission7", .mission = 7, .saysDoNoting = true},
    {.name = "Mission8SaysNothing", .mission = 8, .saysDoNoting = false},
};

class IdleMissionTest : public MissionStartScriptTest,
                        public testing::WithParamInterface<IdleMissionCase> {};

TEST_P(IdleMissionTest, TheTriggerOnlyLogsAndStaysActive) {
    const IdleMissionCase& c = GetParam();
    useMission(c.mission);
    GameObject& car = vehicle(awayFromIt);
    place(car, startAt);
    // Three seconds leave room for a delayed reaction, such as the end trigger that other missions
    // wake a frame later.
    seconds(3);
    // Compared as a value, so mission 8 fails if the line does appear.
    EXPECT_EQ(logged("Do Noting"), c.saysDoNoting);
    EXPECT_EQ(start->transform().parent(), nullptr);
    EXPECT_TRUE(sphere().enabled());
    EXPECT_TRUE(start->activeSelf());
    EXPECT_FALSE(showHidePanel->activeSelf());
    for (GameObject* end : ends)
        EXPECT_FALSE(end->activeSelf()) << end->name();
}

INSTANTIATE_TEST_SUITE_P(Missions, IdleMissionTest, testing::ValuesIn(idleMissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Mission 3: the passengers walk over while the end trigger is already on, then ride along.
class PassengerMissionTest : public MissionStartScriptTest {
protected:
    void SetUp() override {
        // The animation system has to exist before the controller can go into its library, and the
        // controller has to be there before the animators ask for it by name. The world belongs to
        // the base fixture, so it outlives this member.
        animation = std::make_unique<AnimationSystem>(world);
        auto controller = std::make_shared<AnimatorController>();
        std::string error;
        // Two looping states without a transition between them, so an animator can reach Walk only
        // when the script asks for it.
        ASSERT_TRUE(parseAnimatorController(
            R"({"layers": [{"name": "Base", "entry": "Idle", "states": [
                {"name": "Idle", "length": 1, "loop": true},
                {"name": "Walk", "length": 1, "loop": true}]}]})",
            "Passenger.json", *controller, error))
            << error;
        controller->name = "Passenger";
        animation->library().add(controller);

        useMission(3);
        girls = &world.createObject("Girls");
        // Ten metres from the trigger, so the passengers have a way to go and their walk can be
        // measured.
        girls->transform().setPosition({10, 0, 0});
        for (int i = 0; i < 3; ++i) {
            GameObject& girl = world.createObject("Girl " + std::to_string(i), &girls->transform());
            auto* animator = girl.addComponent<Animator>();
            animator->controller = "Passenger";
            animators.push_back(animator);
        }
        // Linked after useMission() has run a frame, so the script can't rely on having the
        // passengers at its start.
        script->Girls = girls;
        frames(2);
    }

    std::unique_ptr<AnimationSystem> animation;
    GameObject* girls = nullptr;
    std::vector<Animator*> animators;
};

TEST_F(PassengerMissionTest, PassengersWalkATenthAFrameThenTheTriggerRidesAlongHidden) {
    GameObject& car = vehicle(awayFromIt);
    GameObject& carry = carryPoint(car);
    driveIn(car, [&] { return script->SitGirls; });
    EXPECT_TRUE(ends[3]->activeSelf()) << "the end trigger is on while they walk";
    for (Animator* a : animators)
        EXPECT_EQ(a->currentStateName(), "Walk");
    const Vector3 before = girls->transform().position();
    frames(10);
    EXPECT_NEAR(Vector3::distance(before, girls->transform().position()), 1.0f, 1e-4f);
    EXPECT_FALSE(showHidePanel->activeSelf());
    EXPECT_EQ(start->transform().parent(), nullptr);

    seconds(2);
    EXPECT_TRUE(showHidePanel->activeSelf());
    EXPECT_TRUE(attachedTo(carry));
    EXPECT_FALSE(start->activeSelf());
    EXPECT_FALSE(sphere().enabled());
    EXPECT_TRUE(logged("Mission 3 is Executing"));
    const Vector3 stopped = girls->transform().position();
    frames(5);
    EXPECT_TRUE(near(girls->transform().position(), stopped)) << "a hidden trigger moves nobody";
}

// Builds the trigger by hand, because useMission() would create the manager that must be absent
// here.
TEST_F(MissionStartScriptTest, WithoutAManagerTheVehicleStillPicksTheObjectUp) {
    start = &sphereTrigger("Mission Start", startAt);
    script = start->addComponent<MissionStartScript>();
    // The mission number is static and could still hold another test's value, so it is set
    // explicitly.
    CustomGameManager::currentMissionNumber = 0;
    GameObject& car = vehicle(awayFromIt);
    GameObject& carry = carryPoint(car);
    driveIn(car, [&] { return attachedTo(carry); });
    // Runs past the frame in which the end trigger would be woken, so that step is also taken
    // without a manager.
    frames(2);
    EXPECT_FALSE(sphere().enabled());
}

} // namespace
} // namespace vyr::test
