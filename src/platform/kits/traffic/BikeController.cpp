#include "platform/kits/traffic/BikeController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/math/Mathf.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

#include <cmath>

namespace vyr {
namespace {

constexpr float recoverLift = 0.3f; // metres the bike is lifted as it stands up
constexpr float gravity = 9.81f;    // m/s²

} // namespace

void BikeController::reflect(TypeBuilder<BikeController>& t) {
    reflectBase(t);
    t.field("crashSpeed", &BikeController::crashSpeed)
        .field("crashAngle", &BikeController::crashAngle)
        .field("uprightStiffness", &BikeController::uprightStiffness)
        .field("uprightDamping", &BikeController::uprightDamping)
        .field("fastSteerShare", &BikeController::fastSteerShare)
        .field("maxLeanAngle", &BikeController::maxLeanAngle)
        .field("fullLeanSpeed", &BikeController::fullLeanSpeed)
        .field("bikeBody", &BikeController::bikeBody)
        .state("crashed", &BikeController::crashed)
        .op("Recover", &BikeController::Recover);
}

float BikeController::tilt() const {
    const Vector3 f = transform().forward();
    // The sine of the roll, positive when the bike tips to its right; pure pitch gives 0. The
    // clamp below keeps rounding from pushing asin out of its domain.
    const float s = Vector3::dot(Vector3::cross(transform().up(), Vector3::up()), f);
    return std::asin(mathf::clamp(s, -1.0f, 1.0f)) * mathf::Rad2Deg;
}

float BikeController::steerScale() const {
    // Steering narrows with speed: with a share of 0.4, half of fullLeanSpeed gives 0.7. The floor
    // of 1 avoids dividing by zero.
    return mathf::lerp(1.0f, fastSteerShare, speed / std::fmax(fullLeanSpeed, 1.0f));
}

void BikeController::fixedUpdate() {
    VehicleController::fixedUpdate();
    RigidBody* b = body();
    if (crashed || !b)
        return;
    // asin folds back past 90 degrees, so a roll of 170 reads as 10; the up vector catches a bike
    // lying on its back.
    if (std::fabs(tilt()) > crashAngle || transform().up().y < 0) {
        crashed = true;
        return;
    }
    // Hold the roll upright; pitch is left to the wheels and the road.
    const Vector3 f = transform().forward();
    const float roll = tilt() * mathf::Deg2Rad;
    const float rollRate = Vector3::dot(b->angularVelocity(), f);
    // A damped spring: a positive torque about forward turns a right-hand tilt back, and the rate
    // term stops it from swinging over. As an acceleration it works the same for a light or a
    // heavy bike.
    b->addTorque(f * (uprightStiffness * roll - uprightDamping * rollRate),
                 ForceMode::Acceleration);
}

void BikeController::lateUpdate() {
    VehicleController::lateUpdate();
    Transform* frame = bikeBody.get();
    const RigidBody* b = body();
    if (!frame || !b)
        return;
    // A rider leans by the angle whose tangent is the turn's sideways pull over gravity; a
    // right turn (positive yaw rate) leans the top to the right, a negative roll about z.
    float lean = 0;
    if (!crashed) {
        const float forwardSpeed = Vector3::dot(b->velocity(), transform().forward());
        const float yawRate = Vector3::dot(b->angularVelocity(), Vector3::up());
        lean = mathf::clamp(-std::atan(forwardSpeed * yawRate / gravity) * mathf::Rad2Deg,
                            -maxLeanAngle, maxLeanAngle);
    }
    frame->setLocalRotation(Quaternion::euler(0, 0, lean));
}

float BikeController::lean() const {
    const Transform* frame = bikeBody.get();
    if (!frame)
        return 0;
    const float z = frame->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

void BikeController::onCollisionEnter(const Collision& collision) {
    // The whole relative speed counts, whatever its direction, so a hard landing can crash the
    // bike as well as a wall.
    if (collision.relativeVelocity.magnitude() > crashSpeed)
        crashed = true;
}

void BikeController::Recover() {
    crashed = false;
    // Only the heading is kept. With the old roll left in, the next fixedUpdate() could find the
    // tilt too great and crash the bike again.
    const float yaw = transform().eulerAngles().y;
    transform().setPositionAndRotation(transform().position() + Vector3::up() * recoverLift,
                                       Quaternion::euler(0, yaw, 0));
    if (RigidBody* b = body()) {
        // Leftover speed or spin from the crash would throw the bike over again as it stands up.
        b->setVelocity(Vector3::zero());
        b->setAngularVelocity(Vector3::zero());
    }
}

} // namespace vyr
