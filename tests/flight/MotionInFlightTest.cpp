// Pivots and trails named on an aircraft's children, moved by the aircraft's own physics step
// after it has assembled itself: the chain from the control channels to a turned part and a
// drawn trail.
#include "flight/MotionTestSupport.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/LineRenderer.h"

namespace vyr::test {
namespace {

class MotionInFlightTest : public MotionTest {
protected:
    PhysicsWorld physics{world};
};

TEST_F(MotionInFlightTest, NamedPivotsAndTrailsFollowTheChannelsInTheAircraftsStep) {
    GameObject& plane = world.createObject("Plane", nullptr, false);
    auto* body = plane.addComponent<RigidBody>();
    body->useGravity = false;
    plane.addComponent<BoxCollider>()->size = {2, 1, 4};
    auto* a = plane.addComponent<GAircraft>();
    a->inputElevator().source = AircraftInputState::TAxisSource::user;
    a->inputTrails().source = AircraftInputState::TAxisSource::user;
    GameObject& elevator = world.createObject(
        "elevator_pivot_axis1:elevator_axis1min:-20_axis1max:20_", &plane.transform());
    elevator.transform().setLocalPosition({0, 0, -3});
    GameObject& tip = world.createObject("tip_trail_", &plane.transform());
    tip.transform().setLocalPosition({4, 0, 0});
    world.release(plane);

    frames(2);
    ASSERT_EQ(a->labeled_surfacepivots_count, 1);
    ASSERT_EQ(a->labeled_surfacetrails_count, 1);
    a->inputElevator().output = 1;
    a->inputTrails().output = 1;
    body->setVelocity({0, 0, 30});
    frames(30);
    EXPECT_NEAR(elevator.transform().localEulerAngles().x, 20, 1e-3f);
    EXPECT_FLOAT_EQ(getAnyPivot(""), 20) << "published under its (empty) id";
    auto* line = tip.getComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_GE(line->positionCount(), 8) << "about one point every third step of 30";
    EXPECT_LT(line->getPosition(0).z, tip.transform().position().z) << "left behind";
}

} // namespace
} // namespace vyr::test
