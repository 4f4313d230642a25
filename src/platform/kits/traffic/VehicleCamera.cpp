/*
 * Places the camera after the frame's updates, either on a fixed view or on an eased pose behind
 * the target. The flag placed_ links the two: whatever clears it, be it enabling, a snap or a
 * frame spent on a fixed view, makes the next follow frame jump into place instead of gliding
 * there.
 */
#include "platform/kits/traffic/VehicleCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace vyr {

void VehicleCamera::reflect(TypeBuilder<VehicleCamera>& t) {
    t.field("target", &VehicleCamera::target)
        .field("cameraType", &VehicleCamera::cameraType)
        .field("cameraViews", &VehicleCamera::cameraViews)
        .field("viewIndex", &VehicleCamera::viewIndex)
        .field("distance", &VehicleCamera::distance)
        .field("height", &VehicleCamera::height)
        .field("Angle", &VehicleCamera::Angle)
        .field("positionDamping", &VehicleCamera::positionDamping)
        .field("rotationDamping", &VehicleCamera::rotationDamping)
        .op("SwitchView", &VehicleCamera::SwitchView)
        .op("SnapToTarget", &VehicleCamera::SnapToTarget);
}

void VehicleCamera::SwitchView() {
    ++viewIndex;
    // With two views the index runs 0, 1, 2, 0; with none it stays at 0.
    if (viewIndex > int(cameraViews.size()) || viewIndex < 0)
        viewIndex = 0;
}

void VehicleCamera::SnapToTarget() {
    placed_ = false;
}

void VehicleCamera::onEnable() {
    placed_ = false;
    showCamera(true);
}

void VehicleCamera::onDisable() {
    showCamera(false);
}

void VehicleCamera::showCamera(bool on) {
    if (Camera* camera = gameObject().getComponent<Camera>())
        camera->setEnabled(on);
}

void VehicleCamera::followPose(float yaw, Vector3& position, Quaternion& rotation) const {
    const Transform& t = *target;
    rotation = Quaternion::euler(Angle, yaw, 0);
    // With distance 5, height 1 and an angle of 20 degrees, the camera sits about 4.7 m behind the
    // target and 2.7 m above it.
    position = t.position() + Vector3::up() * height - rotation * Vector3::forward() * distance;
}

void VehicleCamera::lateUpdate() {
    Transform* t = target.get();
    if (!t)
        return;
    if (viewIndex >= 1 && viewIndex <= int(cameraViews.size())) {
        // An empty view reference falls through to the follow pose.
        if (Transform* view = cameraViews[size_t(viewIndex - 1)].get()) {
            transform().setPositionAndRotation(view->position(), view->rotation());
            placed_ = false;
            return;
        }
    }
    const float targetYaw = t->eulerAngles().y;
    Vector3 wanted;
    Quaternion rotation;
    if (!placed_) {
        yaw_ = targetYaw;
        followPose(yaw_, wanted, rotation);
        transform().setPositionAndRotation(wanted, rotation);
        placed_ = true;
        return;
    }
    // Ease after the target at rates that do not depend on the frame length.
    const float dt = time().deltaTime();
    // At a damping of 4 and a 0.05 s frame this is about 0.18 of the remaining angle; two frames
    // of half that length cover the same share.
    const float turn = 1 - std::exp(-rotationDamping * dt);
    const float move = 1 - std::exp(-positionDamping * dt);
    // Interpolating as an angle takes the short way round, so going from 350 to 10 degrees turns
    // by 20, not 340.
    yaw_ = mathf::lerpAngle(yaw_, targetYaw, turn);
    followPose(yaw_, wanted, rotation);
    transform().setPositionAndRotation(Vector3::lerp(transform().position(), wanted, move),
                                       rotation);
}

} // namespace vyr
