#include "platform/kits/traffic/VehicleCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vyr::test {
namespace {

class VehicleCameraTest : public testing::Test, public TestWorld {
protected:
    VehicleCameraTest() {
        vehicle = &world.createObject("Vehicle");
        for (int i = 0; i < 3; ++i) {
            GameObject& v = world.createObject("View " + std::to_string(i), &vehicle->transform());
            v.transform().setLocalPosition({0, 1.2f, float(i)});
            v.transform().setLocalRotation(Quaternion::euler(float(5 * i), 0, 0));
            views.push_back(&v.transform());
        }
        GameObject& c = world.createObject("Vehicle Camera", nullptr, false);
        lens = c.addComponent<Camera>();
        cam = c.addComponent<VehicleCamera>();
        cam->target = &vehicle->transform();
        for (Transform* v : views)
            cam->cameraViews.push_back(v);
        world.release(c);
    }
    // Where the follow view rests behind the target at yaw degrees.
    Vector3 followPosition(float yaw) const {
        const Quaternion r = Quaternion::euler(cam->Angle, yaw, 0);
        return vehicle->transform().position() + Vector3::up() * cam->height -
               r * Vector3::forward() * cam->distance;
    }

    GameObject* vehicle = nullptr;
    std::vector<Transform*> views;
    Camera* lens = nullptr;
    VehicleCamera* cam = nullptr;
};

TEST_F(VehicleCameraTest, SwitchingRunsThroughTheFollowViewAndEverySwitchableView) {
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        // The index is read before each switch, so the list begins with the starting view. Three
        // views plus the follow view make four indices, and the fifth reading is back at 0.
        seen.push_back(cam->viewIndex);
        cam->SwitchView();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(VehicleCameraTest, WithoutSwitchableViewsItStaysOnTheFollowView) {
    cam->cameraViews.clear();
    cam->SwitchView();
    EXPECT_EQ(cam->viewIndex, 0);
}

TEST_F(VehicleCameraTest, EachIndexSitsAtItsViewAndIndexZeroFollowsBehind) {
    vehicle->transform().setPosition({10, 0, 5});
    frames(1);
    // The target has moved but not turned, so the first frame must already be at rest, with no
    // easing to wait for.
    EXPECT_TRUE(near(cam->transform().position(), followPosition(0), 1e-3f));
    for (int k = 1; k <= 3; ++k) {
        cam->SwitchView();
        frames(1);
        // Index 0 is the follow view, so index k stands for views[k - 1].
        EXPECT_TRUE(near(cam->transform().position(), views[size_t(k - 1)]->position(), 1e-4f));
        EXPECT_TRUE(sameRotation(cam->transform().rotation(), views[size_t(k - 1)]->rotation()));
    }
    cam->SwitchView();
    frames(1);
    EXPECT_TRUE(near(cam->transform().position(), followPosition(0), 1e-3f));
}

TEST_F(VehicleCameraTest, TheFollowViewEasesRoundAfterTheTargetsTurn) {
    frames(1);
    vehicle->transform().setRotation(Quaternion::euler(0, 90, 0));
    // A single frame must cover part of the 90 degree turn, more than 1 degree but less than half
    // of it.
    frames(1);
    const float firstYaw = cam->transform().eulerAngles().y;
    EXPECT_GT(firstYaw, 1);
    EXPECT_LT(firstYaw, 45) << "not at once";
    // Three seconds let the easing run out; the remaining error is small but need not be zero,
    // hence the looser tolerances.
    frames(180);
    EXPECT_NEAR(cam->transform().eulerAngles().y, 90, 0.5f);
    EXPECT_TRUE(near(cam->transform().position(), followPosition(90), 0.05f));
}

TEST_F(VehicleCameraTest, EnablingAndDisablingSwitchesItsCamera) {
    EXPECT_TRUE(lens->enabled());
    // The Camera sits on the same object and must follow the component's enabled state at once,
    // without a frame in between.
    cam->setEnabled(false);
    EXPECT_FALSE(lens->enabled());
    cam->setEnabled(true);
    EXPECT_TRUE(lens->enabled());
}

} // namespace
} // namespace vyr::test
