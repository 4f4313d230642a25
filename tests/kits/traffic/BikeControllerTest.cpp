/*
 * Rides a bike by writing its pedal and steering directly and checks when it counts as crashed.
 * SetUp lays the ground, builds the bike and lets it settle for half a second; each test then sets
 * controller fields and advances the fixed-step clock.
 */
#include "kits/traffic/TrafficTestSupport.h"

#include "platform/physics/BoxCollider.h"

namespace vyr::test {
namespace {

class BikeTest : public TrafficTest {
protected:
    void SetUp() override {
        ground();
        b = bike({0, 0, 0});
        b.driver->vehicleStatus = VehicleStatus::EmptyOff; // the controls stay as set
        seconds(0.5f);
    }
    // The cast holds because bike() stores a BikeController behind the base pointer.
    BikeController& controller() const { return *static_cast<BikeController*>(b.controller); }
    TestCar b;
};

TEST_F(BikeTest, ItRidesAndTurnsWithoutFallingOver) {
    controller().accelerator = 0.5f;
    seconds(3);
    EXPECT_GT(b.transform().position().z, 8);
    controller().steering = 0.5f;
    seconds(3);
    EXPECT_GT(b.transform().position().x, 2) << "turned right";
    EXPECT_FALSE(controller().crashed);
    EXPECT_GT(b.transform().up().y, 0.9f);
}

TEST_F(BikeTest, AHardKnockThrowsItOverUntilItIsStoodUpAgain) {
    GameObject& wall = world.createObject("Wall");
    wall.transform().setPosition({0, 1, 40});
    wall.addComponent<BoxCollider>()->size = {10, 2, 1};
    controller().accelerator = 1;
    seconds(8);
    ASSERT_TRUE(controller().crashed) << "hit the wall at speed";
    controller().accelerator = 0;
    seconds(3);
    EXPECT_LT(b.transform().up().y, 0.9f) << "no longer held upright";

    controller().Recover();
    EXPECT_FALSE(controller().crashed);
    seconds(2);
    EXPECT_FALSE(controller().crashed);
    EXPECT_GT(b.transform().up().y, 0.95f);
}

TEST_F(BikeTest, AGentleBumpDoesNotCrashIt) {
    GameObject& wall = world.createObject("Wall");
    wall.transform().setPosition({0, 1, 6});
    wall.addComponent<BoxCollider>()->size = {10, 2, 1};
    // The box front starts near z = 0.9 and the wall face is at 5.5, so this light pedal has about
    // 4.6 m to build speed, against 38.6 m at full pedal in the test above.
    controller().accelerator = 0.15f;
    seconds(4);
    EXPECT_FALSE(controller().crashed);
}

} // namespace
} // namespace vyr::test
