// Putting an aircraft somewhere: a position and angles, or another object's pose, optionally at a
// speed along its forward axis and with a throttle. The step after a placement is a drop step.
#include "flight/GAircraft.h"

#include "platform/engine/Transform.h"
#include "platform/physics/RigidBody.h"

#include <cmath>

namespace vyr {

namespace {

// The short forms apply a speed only when it is more than a crawl.
bool meaningfulSpeed(float newSpeed) {
    // The sign is ignored, so -20 counts as a speed and moves the aircraft backwards, while 0.01
    // itself does not count.
    return std::abs(newSpeed) > 0.01f;
}

// Both ends are included, and NaN fails both comparisons, so it counts as no throttle.
bool validThrottle(float startThrottle) {
    return startThrottle >= 0 && startThrottle <= 1;
}

} // namespace

bool GAircraft::placeAt(Vector3 position, Vector3 eulerAngles, bool applySpeed, float newSpeed,
                        bool applyThrottle, float startThrottle) {
    Transform& t = transform();
    t.setPositionAndRotation(position, Quaternion::euler(eulerAngles));
    GAircraftDropPointVelocity = true;
    gaugesVario_lastValueKnown = false; // the jump is no climb
    RigidBody* body = rigidbody.get();
    if (!body)
        body = getComponent<RigidBody>();
    if (applySpeed && body) {
        if (body->isKinematic)
            body->isKinematic = false;
        body->setVelocity(t.forward() * newSpeed);
        body->setAngularVelocity(Vector3::zero());
    }
    if (applyThrottle) {
        inputThrottle_internal2 = startThrottle;
        inputThrottle().internal = startThrottle;
        SetDrives(startThrottle);
    }
    return true;
}

bool GAircraft::placeAt(Vector3 position, Vector3 eulerAngles, bool applySpeed, float newSpeed) {
    return placeAt(position, eulerAngles, applySpeed, newSpeed, false, 0);
}

// With applyThrottle true and no value given, the throttle is set to 0, not kept.
bool GAircraft::placeAt(Vector3 position, Vector3 eulerAngles, bool applySpeed, float newSpeed,
                        bool applyThrottle) {
    return placeAt(position, eulerAngles, applySpeed, newSpeed, applyThrottle, 0);
}

// With applySpeed true this stops the aircraft, as the speed passed on is 0. Only the argument
// types tell it from the form ending in float, bool, so pass real bools and floats.
bool GAircraft::placeAt(Vector3 position, Vector3 eulerAngles, bool applySpeed, bool applyThrottle,
                        float startThrottle) {
    return placeAt(position, eulerAngles, applySpeed, 0, applyThrottle, startThrottle);
}

bool GAircraft::placeAt(Vector3 position, Vector3 eulerAngles, float newSpeed,
                        float startThrottle) {
    const bool throttle = validThrottle(startThrottle);
    // A throttle outside 0 to 1 means "leave it alone": (30, -1) sets a speed of 30 and keeps the
    // throttle, while (0, 0.5) keeps the velocity and sets half throttle.
    return placeAt(position, eulerAngles, meaningfulSpeed(newSpeed), newSpeed, throttle,
                   throttle ? startThrottle : 0);
}

bool GAircraft::placeAt(Vector3 position, Vector3 eulerAngles, float newSpeed) {
    return placeAt(position, eulerAngles, meaningfulSpeed(newSpeed), newSpeed, false, 0);
}

// Moves and turns only; the body keeps its velocity, which may no longer point along the nose.
bool GAircraft::placeAt(Vector3 position, Vector3 eulerAngles) {
    return placeAt(position, eulerAngles, false, 0, false, 0);
}

GAircraft::Pose GAircraft::poseOf(const GameObject& reference) {
    const Transform& r = reference.transform();
    return {r.position(), r.eulerAngles()};
}

} // namespace vyr
