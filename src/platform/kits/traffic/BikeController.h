#pragma once
// The controller of a motorbike: drives its two wheels like a car (see VehicleController) and
// holds the bike upright while it rides, leaning the visible body into turns by as much as the
// turn pulls sideways. A hard knock or too steep a tilt throws it over: it is then crashed, lies
// where it fell and its rider's keyboard controls read as nothing until Recover() stands it up.

#include "platform/kits/traffic/VehicleController.h"
#include "platform/physics/CollisionListener.h"

namespace vyr {

class BikeController : public VehicleController, public CollisionListener {
public:
    static void reflect(TypeBuilder<BikeController>& t);

    bool crashed = false;
    float crashSpeed = 9;         // m/s of impact speed that throws the bike over
    float crashAngle = 60;        // degrees of tilt beyond which it falls
    float uprightStiffness = 400; // 1/s²: roll acceleration per radian of tilt
    float uprightDamping = 40;    // 1/s: roll acceleration per rad/s of roll rate
    float fastSteerShare = 0.3f;  // share of the steering left at fullLeanSpeed and above
    float maxLeanAngle = 30;      // degrees the visible body leans at most into a turn
    float fullLeanSpeed = 40;     // km/h from which the steering is down to fastSteerShare
    Ref<Transform> bikeBody;      // the visible frame and rider that lean

    // Stands the bike up where it lies, facing the way it faced.
    void Recover();
    // Degrees the visible body leans now; negative leans right.
    float lean() const;

    void onCollisionEnter(const Collision& collision) override;
    float steerScale() const override;

protected:
    void fixedUpdate() override;
    void lateUpdate() override;
    bool controlsLost() const override { return crashed; }

private:
    float tilt() const; // degrees of roll from upright, signed
};

} // namespace vyr
