/*
 * Turns look input into yaw and pitch, then eases a pivot after the target and hangs the camera
 * off it. addLook() changes only the angles; the transform moves in place(), which start() runs
 * with a full step and lateUpdate() with a partial one. aimPoint() and place() both refill hits_,
 * so its contents last only until the next cast.
 */
#include "platform/kits/shooter/ThirdPersonCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

namespace vyr {

void ThirdPersonCamera::reflect(TypeBuilder<ThirdPersonCamera>& t) {
    t.field("target", &ThirdPersonCamera::target)
        .field("distance", &ThirdPersonCamera::distance)
        .field("height", &ThirdPersonCamera::height)
        .field("sideOffset", &ThirdPersonCamera::sideOffset)
        .field("lookSensitivity", &ThirdPersonCamera::lookSensitivity)
        .field("minPitch", &ThirdPersonCamera::minPitch)
        .field("maxPitch", &ThirdPersonCamera::maxPitch)
        .field("followSharpness", &ThirdPersonCamera::followSharpness)
        .field("collisionLayers", &ThirdPersonCamera::collisionLayers)
        .field("wallMargin", &ThirdPersonCamera::wallMargin)
        .field("aimRange", &ThirdPersonCamera::aimRange)
        .state("yaw", &ThirdPersonCamera::yaw_)
        .state("pitch", &ThirdPersonCamera::pitch_);
}

void ThirdPersonCamera::addLook(float x, float y) {
    yaw_ = mathf::repeat(yaw_ + x * lookSensitivity, 360.0f);
    // Subtracted because positive pitch looks down: at sensitivity 2, pitch 10 and y 3 give 4.
    pitch_ = mathf::clamp(pitch_ - y * lookSensitivity, minPitch, maxPitch);
}

Vector3 ThirdPersonCamera::viewDirection() const {
    return Quaternion::euler(pitch_, yaw_, 0) * Vector3::forward();
}

Vector3 ThirdPersonCamera::aimPoint() {
    const Vector3 origin = transform().position();
    const Vector3 direction = viewDirection();
    PhysicsWorld* physics = world().services().get<PhysicsWorld>();
    const Transform* t = target.get();
    if (physics) {
        physics->raycastAll(origin, direction, aimRange, hits_, collisionLayers);
        // The target's own colliders can stand in the line of view, so they are skipped. The first
        // other hit wins, which relies on hits_ running from near to far.
        for (const RaycastHit& hit : hits_)
            if (hit.collider && !(t && hit.collider->transform().isChildOf(*t)))
                return hit.point;
    }
    return origin + direction * aimRange;
}

void ThirdPersonCamera::start() {
    if (const Transform* t = target.get()) {
        yaw_ = t->eulerAngles().y;
        pivot_ = t->position() + Vector3::up() * height;
    }
    place(1);
}

void ThirdPersonCamera::lateUpdate() {
    // The exponential makes the easing independent of frame rate: at sharpness 15, one step of
    // 1/60 s closes 22% of the gap, and two of 1/120 s close the same.
    place(1 - std::exp(-followSharpness * time().deltaTime()));
}

void ThirdPersonCamera::place(float sharpnessStep) {
    const Transform* t = target.get();
    if (!t)
        return;
    pivot_ = Vector3::lerp(pivot_, t->position() + Vector3::up() * height, sharpnessStep);
    const Quaternion rotation = Quaternion::euler(pitch_, yaw_, 0);
    Vector3 offset = rotation * Vector3{sideOffset, 0, -distance};
    const float length = offset.magnitude();
    if (PhysicsWorld* physics = world().services().get<PhysicsWorld>(); physics && length > 0) {
        const Vector3 direction = offset / length;
        // Cast past the camera by wallMargin, so a wall just behind it already pulls it in and the
        // offset does not jump when the wall comes nearer.
        physics->raycastAll(pivot_, direction, length + wallMargin, hits_, collisionLayers);
        for (const RaycastHit& hit : hits_) {
            if (hit.collider && !hit.collider->transform().isChildOf(*t)) {
                // With the default offset (length 4.03), a wall at 3 m puts the camera at 2.8 m;
                // one nearer than the margin puts it on the pivot, not in front of it.
                offset = direction * std::max(0.0f, hit.distance - wallMargin);
                break;
            }
        }
    }
    transform().setPositionAndRotation(pivot_ + offset, rotation);
}

} // namespace vyr
