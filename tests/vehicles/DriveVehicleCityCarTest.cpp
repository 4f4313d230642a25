// The shipped player boards the shipped city car on real physics: the door handle's trigger
// reports the player, F takes it in, the traffic driver goes, the car is the player's, and F
// once seated brings the player back out.

#include "vehicles/BoardingTestSupport.h"

#include "platform/anim/Animator.h"
#include "platform/kits/shooter/ThirdPersonInput.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/kits/traffic/VehicleCamera.h"
#include "platform/physics/CharacterController.h"
#include "vehicles/CarComponents.h"
#include "vehicles/DriveVehicle.h"

namespace vyr::test {
namespace {

class CityCarTest : public BoardingTest {};

TEST_F(CityCarTest, ThePlayerBoardsAndLeavesTheCityCar) {
    ground();
    population();
    control(1);
    GameObject& car = place("CityCar", {0, 0.9f, 10}, 20);
    seconds(2); // settles on its wheels
    Transform* handle = car.transform().find("Door Handle");
    Transform* seat = car.transform().find("Sit Point");
    Transform* driver = car.transform().find("Driver Point/Driver");
    ASSERT_TRUE(handle && seat && driver);
    const Vector3 h = handle->position();
    player({h.x, 0.02f, h.z});
    seconds(0.5f);
    EXPECT_TRUE(getInButton->activeSelf()) << "the handle's trigger reports the player";

    holdF(true);
    seconds(0.2f);
    holdF(false);
    ASSERT_TRUE(boarding->gettingOnCar);
    ASSERT_TRUE(runUntil([&] { return boarding->playerCarStatus == PlayerCarStatus::Sit; }));
    frames(1);
    EXPECT_EQ(boarding->transform().parent(), seat);
    EXPECT_LT(Vector3::distance(boarding->transform().position(), seat->position()), 1e-3f);
    EXPECT_TRUE(vehicleCamera->enabled());
    EXPECT_EQ(vehicleCamera->target.get(), &car.transform());
    auto* traffic = car.getComponent<TrafficDriver>();
    EXPECT_EQ(traffic->vehicleStatus, VehicleStatus::Player);
    EXPECT_FALSE(car.getComponent<CarComponents>()->driving);
    EXPECT_FALSE(driver->isChildOf(car.transform())) << "the traffic driver is thrown out";

    ASSERT_TRUE(runUntil([&] { return boarding->m_Animator->normalizedTime(0) >= 1; }));
    holdF(true);
    frames(2);
    holdF(false);
    EXPECT_EQ(boarding->playerCarStatus, PlayerCarStatus::OutCar);
    ASSERT_TRUE(runUntil([&] { return !boarding->gettingOnCar; }));
    EXPECT_EQ(boarding->transform().parent(), nullptr);
    EXPECT_TRUE(boarding->getComponent<CharacterController>()->enabled());
    EXPECT_FALSE(boarding->getComponent<ThirdPersonInput>()->lockInput);
    EXPECT_EQ(traffic->vehicleStatus, VehicleStatus::EmptyOn);
    EXPECT_FALSE(vehicleCamera->enabled());
}

} // namespace
} // namespace vyr::test
