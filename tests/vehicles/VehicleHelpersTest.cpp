#include "vehicles/VehicleComponentsTestSupport.h"

#include "platform/engine/Log.h"
#include "platform/ui/Slider.h"
#include "vehicles/CollisionDetection.h"
#include "vehicles/steerReset.h"

#include <algorithm>

namespace vyr::test {
namespace {

class VehicleHelpers : public VehicleComponentsTest {};

TEST_F(VehicleHelpers, LettingGoOfTheSteeringSliderCentresIt) {
    GameObject& hud = world.createObject("Steering");
    auto* slider = hud.addComponent<Slider>();
    slider->setMinValue(-1);
    slider->setValue(0.7f);
    auto* reset = hud.addComponent<steerReset>();
    reset->Slider = slider;
    reset->resetSteer();
    EXPECT_EQ(slider->value, 0);

    reset->Slider.reset();
    reset->resetSteer();
    EXPECT_TRUE(captured.problems().empty()) << captured.problems().front();
}

TEST_F(VehicleHelpers, AnArcadeMachineLogsThePlayerWalkingIn) {
    // What `--log-level debug` opens.
    const log::Level before = log::level();
    log::setLevel(log::Level::Debug);
    log::setDebugGate(true);
    GameObject& machine = trigger("Arcade Machine", "Untagged", {0, 0, 0});
    machine.addComponent<CollisionDetection>()->playerTag = "Player";
    GameObject& walker = mover("Walker", "Human", {0, 0, 0.5f});
    frames(3);
    EXPECT_EQ(captured.countExact("ArcadeMachine", log::Level::Debug), 0);
    GameObject& player = mover("Player", "Player", {0, 0, -0.5f});
    frames(3);
    EXPECT_EQ(captured.countExact("ArcadeMachine", log::Level::Debug), 1) << "once, on entering";
    (void)walker;
    (void)player;
    log::setLevel(before);
}

} // namespace
} // namespace vyr::test
