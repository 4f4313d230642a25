#include "tools/drivelab/DriveManoeuvre.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/kits/traffic/BikeController.h"
#include "platform/kits/traffic/VehicleController.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace vyr {

namespace {

constexpr float kmhPerMs = 3.6f;
constexpr float gravity = 9.81f;
constexpr float restKmh = 0.5f;     // slower than this the vehicle counts as stopped
constexpr float launchSlipTime = 3; // s of the launch whose slip counts
constexpr float spotTurnTime = 3;   // s of full steering standing still
constexpr float onTheLine = 1.5f;   // m from the skidpad's circle that still count
constexpr float inATurn = 1.5f;     // m/s² of sideways pull that make a turn
constexpr float stallTime = 3;      // s without climbing that end the climb

float horizontalDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The slalom's line: straight up to z = 0, then weaving through the gates.
float slalomLine(float z) {
    if (z < 0)
        return 0;
    using M = DriveManoeuvre;
    return M::slalomOffset *
           std::sin(mathf::PI * (z - M::slalomStart) / M::slalomSpacing + mathf::PI / 2);
}

} // namespace

Vector3 DriveManoeuvre::startPoint(DriveTest test) {
    switch (test) {
    case DriveTest::slalom: return {0, 0, -40};
    case DriveTest::climb: return {0, 0, -15};
    default: return {0, 0, 0};
    }
}

DriveManoeuvre::DriveManoeuvre(DriveTest test, VehicleController& vehicle, RigidBody& body)
    : test_(test)
    , vehicle_(vehicle)
    , body_(body)
    , bike_(dynamic_cast<BikeController*>(&vehicle)) {
    const Transform& t = body_.transform();
    float front = 0;
    float back = 0;
    for (const Ref<WheelCollider>& w : vehicle_.frontWheels)
        if (const WheelCollider* wheel = w.get())
            front = std::max(front, t.inverseTransformPoint(wheel->transform().position()).z);
    for (const Ref<WheelCollider>& w : vehicle_.backWheels)
        if (const WheelCollider* wheel = w.get())
            back = std::min(back, t.inverseTransformPoint(wheel->transform().position()).z);
    if (front - back > 0.5f)
        wheelBase_ = front - back;
}

void DriveManoeuvre::begin() {
    home_ = position();
    phaseStart_ = 0;
    switch (test_) {
    case DriveTest::brake: restart(105); break;
    case DriveTest::slalom:
        summary_.gates = 0;
        summary_.gatesTotal = slalomGates;
        break;
    case DriveTest::climb: summary_.slope = 0; break;
    default: break;
    }
}

void DriveManoeuvre::restart(float kmh) {
    body_.transform().setPositionAndRotation(home_, Quaternion::identity());
    body_.setVelocity(Vector3::forward() * (kmh / kmhPerMs));
    body_.setAngularVelocity(Vector3::zero());
    vehicle_.accelerator = 0;
    vehicle_.steering = 0;
    vehicle_.brake = false;
    vehicle_.currentGear = 1;
    stillFor_ = 0;
}

float DriveManoeuvre::forwardSpeed() const {
    return Vector3::dot(body_.velocity(), body_.transform().forward());
}

Vector3 DriveManoeuvre::position() const {
    return body_.transform().position();
}

void DriveManoeuvre::holdSpeed(float kmh) {
    vehicle_.accelerator = mathf::clamp((kmh - forwardSpeed() * kmhPerMs) * 0.2f, -1.0f, 1.0f);
    vehicle_.brake = false;
}

void DriveManoeuvre::steerToward(Vector3 point) {
    const Vector3 local = body_.transform().inverseTransformPoint(point);
    const float heading = std::atan2(local.x, local.z);
    if (vehicle_.skidSteer) {
        vehicle_.steering = mathf::clamp(2.5f * heading, -1.0f, 1.0f);
        return;
    }
    // Pure pursuit: the wheel angle whose arc runs through the point.
    const float distance = std::max(std::hypot(local.x, local.z), 1.0f);
    const float wheelAngle =
        std::atan(2 * wheelBase_ * std::sin(heading) / distance) * mathf::Rad2Deg;
    const float full = std::max(vehicle_.maxSteerAngle * vehicle_.steerScale(), 1.0f);
    vehicle_.steering = mathf::clamp(wheelAngle / full, -1.0f, 1.0f);
}

void DriveManoeuvre::measure(float dt) {
    const Transform& t = body_.transform();
    const float speed = forwardSpeed();
    const float yaw = Vector3::dot(body_.angularVelocity(), Vector3::up());
    yawRate_ = yaw * mathf::Rad2Deg;
    lateral_ = speed * yaw;
    if (bike_) {
        lean_ = -bike_->lean();
    } else {
        Vector3 ahead = t.forward();
        ahead.y = 0;
        const Vector3 right = Vector3::cross(Vector3::up(), ahead.normalized());
        lean_ = std::asin(mathf::clamp(Vector3::dot(t.up(), right), -1.0f, 1.0f)) * mathf::Rad2Deg;
    }
    drivenSlip_ = 0;
    float surface = 0;
    int driven = 0;
    const auto read = [&](const std::vector<Ref<WheelCollider>>& wheels) {
        for (const Ref<WheelCollider>& w : wheels)
            if (const WheelCollider* wheel = w.get()) {
                WheelHit hit;
                if (wheel->getGroundHit(hit))
                    drivenSlip_ = std::max(drivenSlip_, hit.forwardSlip);
                surface += wheel->rpm() * 2 * mathf::PI / 60 * wheel->radius;
                ++driven;
            }
    };
    if (vehicle_.frontWheelDrive)
        read(vehicle_.frontWheels);
    if (vehicle_.backWheelDrive)
        read(vehicle_.backWheels);
    drivenSurfaceSpeed_ = driven > 0 ? surface / float(driven) : 0;
    stillFor_ = std::fabs(speed * kmhPerMs) < restKmh ? stillFor_ + dt : 0;
}

void DriveManoeuvre::step(float time, float dt) {
    measure(dt);
    if (done_)
        return;
    switch (test_) {
    case DriveTest::launch: launch(time); break;
    case DriveTest::brake: brakeTests(time); break;
    case DriveTest::skidpad: skidpad(time, dt); break;
    case DriveTest::slalom: slalom(); break;
    case DriveTest::climb: climb(time); break;
    }
}

void DriveManoeuvre::launch(float time) {
    vehicle_.accelerator = 1;
    const float kmh = forwardSpeed() * kmhPerMs;
    summary_.topSpeed = std::isfinite(summary_.topSpeed) ? std::max(summary_.topSpeed, kmh) : kmh;
    if (!std::isfinite(summary_.zeroTo100) && kmh >= 100)
        summary_.zeroTo100 = time;
    if (time <= launchSlipTime)
        summary_.launchSlip = std::isfinite(summary_.launchSlip)
                                  ? std::max(summary_.launchSlip, drivenSlip_)
                                  : drivenSlip_;
    if (!std::isfinite(summary_.spinAtOneSecond) && time >= 1 && forwardSpeed() > 0.1f)
        summary_.spinAtOneSecond = drivenSurfaceSpeed_ / forwardSpeed();
}

void DriveManoeuvre::brakeTests(float time) {
    const float kmh = forwardSpeed() * kmhPerMs;
    const bool stopped = std::fabs(kmh) < restKmh;
    // Even phases coast down to the measuring speed, odd ones stop from it.
    const float from = phase_ == 0 ? 100 : 40;
    if (phase_ % 2 == 0) {
        if (kmh > from)
            return;
        mark_ = position();
        markTime_ = time;
        ++phase_;
        if (phase_ == 1)
            vehicle_.accelerator = -1;
        else if (phase_ == 3)
            vehicle_.brake = true;
        return;
    }
    if (!stopped)
        return;
    const float distance = horizontalDistance(position(), mark_);
    const float took = time - markTime_;
    if (phase_ == 1) {
        summary_.brakeDistance = distance;
    } else if (phase_ == 3) {
        summary_.handBrakeDistance = distance;
        summary_.handBrakeTime = took;
    } else {
        summary_.coastDistance = distance;
        summary_.coastTime = took;
        done_ = true;
        return;
    }
    ++phase_;
    restart(45);
}

void DriveManoeuvre::skidpad(float time, float dt) {
    if (phase_ == 0) {
        vehicle_.accelerator = 0;
        vehicle_.steering = 1;
        yawTurned_ += yawRate_ * dt;
        if (time < spotTurnTime)
            return;
        summary_.spotTurnRate = std::fabs(yawTurned_) / spotTurnTime;
        summary_.spotTurnDrift = horizontalDistance(position(), home_);
        phase_ = 1;
        phaseStart_ = time;
        restart(0);
        return;
    }
    const Vector3 centre = home_ + Vector3::right() * skidpadRadius;
    const Vector3 p = position();
    const float angle = std::atan2(p.z - centre.z, p.x - centre.x);
    const float ahead = std::max(5.0f, 0.5f * forwardSpeed()) / skidpadRadius;
    const float target = angle - ahead; // clockwise seen from above: a right turn
    steerToward(centre + Vector3(std::cos(target), 0, std::sin(target)) * skidpadRadius);
    holdSpeed(20 + 2.5f * (time - phaseStart_));

    const float offLine = std::fabs(horizontalDistance(p, centre) - skidpadRadius);
    if (offLine > onTheLine) {
        windowFill_ = 0;
        return;
    }
    window_[size_t(windowNext_)] = std::fabs(lateral_);
    windowNext_ = (windowNext_ + 1) % int(window_.size());
    windowFill_ = std::min(windowFill_ + 1, int(window_.size()));
    if (windowFill_ < int(window_.size()))
        return;
    float sum = 0;
    for (float a : window_)
        sum += a;
    const float g = sum / float(window_.size()) / gravity;
    summary_.lateralG = std::isfinite(summary_.lateralG) ? std::max(summary_.lateralG, g) : g;
}

void DriveManoeuvre::slalom() {
    const Vector3 p = position();
    const float speed = std::max(forwardSpeed(), 0.0f);
    const float ahead = p.z + std::max(5.0f, 0.5f * speed);
    steerToward({slalomLine(ahead), p.y, ahead});
    holdSpeed(std::min(40.0f, 0.7f * vehicle_.maxSpeed));

    const float z0 = lastZ_;
    lastZ_ = p.z;
    for (int k = 0; k < slalomGates; ++k) {
        const float gz = slalomStart + float(k) * slalomSpacing;
        if (z0 < gz && p.z >= gz && std::fabs(p.x - slalomLine(gz)) < 1.2f)
            ++summary_.gates;
    }
    if ((bike_ && bike_->crashed) || std::fabs(rollAngle()) > 45)
        summary_.upright = false;
    summary_.maxLean = std::isfinite(summary_.maxLean)
                           ? std::max(summary_.maxLean, std::fabs(lean_))
                           : std::fabs(lean_);
    if (std::fabs(lateral_) > inATurn) {
        ++inTurn_;
        if (lean_ * lateral_ > 0)
            ++leaningIn_;
        summary_.leanIn = float(leaningIn_) / float(inTurn_);
    }
    if (p.z > slalomStart + float(slalomGates) * slalomSpacing)
        done_ = true;
}

float DriveManoeuvre::rollAngle() const {
    // Rolled to the right, the body's right side dips below the horizon.
    const float dip = Vector3::dot(Vector3::up(), body_.transform().right());
    return -std::asin(mathf::clamp(dip, -1.0f, 1.0f)) * mathf::Rad2Deg;
}

void DriveManoeuvre::climb(float time) {
    const Vector3 p = position();
    steerToward({0, p.y, p.z + 8});
    holdSpeed(10);
    const int passed = std::min(int(std::floor(p.z / rampStretch)), rampStretches);
    if (passed >= 1)
        summary_.slope = std::max(summary_.slope, float(passed) * rampStep);
    if ((time > stallTime && stillFor_ > stallTime) || passed >= rampStretches)
        done_ = true;
}

} // namespace vyr
