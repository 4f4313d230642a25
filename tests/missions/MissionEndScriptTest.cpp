#include "missions/MissionTestSupport.h"

#include "missions/MissionEndScript.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateLibrary.h"

#include <functional>
#include <memory>

namespace vyr::test {
namespace {

constexpr Vector3 endAt{0, 0, 0};
constexpr Vector3 awayFromIt{0, 0, -20};
constexpr Vector3 dropAt{4, 0.4f, 1};

class MissionEndScriptTest : public MissionObjectsTest {
protected:
    // The manager comes first so that the mission is known when the trigger starts. The last frame
    // lets the script start before a car arrives.
    void useMission(int mission) {
        manager(mission);
        end = &sphereTrigger("Mission End", endAt);
        script = end->addComponent<MissionEndScript>();
        dropPoint = &world.createObject("Drop Point", &end->transform());
        dropPoint->setTag("Drop");
        dropPoint->transform().setPosition(dropAt);
        // Turned on purpose: passengers placed with no rotation can then be told from passengers
        // that copied the drop point's.
        dropPoint->transform().setEulerAngles({0, 90, 0});
        frames(1);
    }
    // The car with the cargo riding on its carry point, as the start trigger left it.
    GameObject& loadedCar() {
        GameObject& car = vehicle(awayFromIt);
        // Relies on the carry point being the vehicle's first child.
        cargo = &world.createObject("Cargo", car.transform().child(0));
        cargo->setTag("FirstAid");
        cargo->transform().setLocalPosition({0, 0.5f, 0});
        return car;
    }
    // Stops at the first frame that shows the panel, so the waits in the tests count from the
    // arrival. It gives up after 60 frames and fails. A failed ASSERT leaves only this function,
    // not the test that called it.
    void driveIn(GameObject& car) {
        car.transform().setPosition(endAt);
        for (int i = 0; i < 60 && !showHidePanel->activeSelf(); ++i)
            frames(1);
        ASSERT_TRUE(showHidePanel->activeSelf());
    }

    GameObject* end = nullptr;
    GameObject* dropPoint = nullptr;
    GameObject* cargo = nullptr;
    MissionEndScript* script = nullptr;
};

TEST_F(MissionEndScriptTest, APedestrianWalkingInChangesNothing) {
    useMission(0);
    loadedCar();
    GameObject& walker = mover("Walker", "Human", awayFromIt);
    place(walker, endAt);
    seconds(5);
    EXPECT_FALSE(showHidePanel->activeSelf());
    EXPECT_FALSE(congratulationScreen->activeSelf());
    EXPECT_FALSE(near(cargo->transform().position(), dropAt));
}

TEST_F(MissionEndScriptTest, TheCargoIsDroppedAndTheMissionCompletesFourSecondsLater) {
    useMission(0);
    GameObject& car = loadedCar();
    driveIn(car);
    EXPECT_TRUE(near(cargo->transform().position(), dropAt));
    seconds(3.9f);
    EXPECT_FALSE(congratulationScreen->activeSelf()) << "2 s to the wait, 2 s of waiting";
    EXPECT_EQ(gameKey("N_Level"), 0);
    seconds(0.2f);
    EXPECT_TRUE(congratulationScreen->activeSelf());
    EXPECT_EQ(gameKey("N_Level"), 1);
    EXPECT_EQ(gameKey("cash"), 100);
}

TEST_F(MissionEndScriptTest, TheDroppedCargoStaysWhenTheCarDrivesOn) {
    useMission(0);
    GameObject& car = loadedCar();
    driveIn(car);
    car.transform().setPosition({50, 0, 0});
    frames(2);
    EXPECT_TRUE(near(cargo->transform().position(), dropAt));
}

TEST_F(MissionEndScriptTest, MissionThreeLeavesThePassengersAtTheDropPointUnturned) {
    useMission(3);
    auto passengers = std::make_unique<Template>();
    passengers->name = "Passengers";
    passengers->root.name = "Passengers";
    script->girls.target = world.scenes().templates().add(std::move(passengers));
    GameObject& car = loadedCar();
    driveIn(car);
    GameObject* placed = world.find("Passengers");
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(near(placed->transform().position(), dropAt));
    EXPECT_EQ(placed->transform().rotation(), Quaternion::identity());
    EXPECT_FALSE(near(cargo->transform().position(), dropAt)) << "the cargo stays where it is";
}

TEST_F(MissionEndScriptTest, WithoutADropPointTheMissionStillCompletes) {
    useMission(0);
    // Removed after the trigger has had its first frame and before the car comes in, so the script
    // has to cope with the point being missing at the moment of the drop.
    world.destroyImmediate(*dropPoint);
    GameObject& car = loadedCar();
    driveIn(car);
    seconds(4.1f);
    EXPECT_TRUE(congratulationScreen->activeSelf());
}

} // namespace
} // namespace vyr::test
