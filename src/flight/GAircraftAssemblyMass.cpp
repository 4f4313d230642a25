// How the aircraft's mass is spread, found when it starts. The body's colliders are the fuselage;
// wings, tail and engine are mostly outside them, yet they decide how the aircraft turns: an
// airplane whose whole mass sat in its fuselage box would roll like a stick. A child whose name
// carries "_mass_" and a mass in kilograms ("wingL_surface_mass_kg:55_") is a box of that mass
// with the child's size, at the child's place; the colliders carry what remains of the body's
// mass, and the body's inertia becomes the sum of both.
#include "flight/GAircraftPartReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/RigidBody.h"

namespace vyr {
namespace {

constexpr int maxDepth = 9; // the same depth as the part discovery

struct MassSum {
    float mass = 0;  // kg stated by the parts
    Vector3 inertia; // kg·m² of the parts about the centre of mass, along the aircraft's axes
    int parts = 0;
};

// The size of the child along its own axes, metres.
Vector3 boxSize(const Transform& t) {
    const auto along = [&](Vector3 axis) {
        return (t.transformPoint(axis * 0.5f) - t.transformPoint(axis * -0.5f)).magnitude();
    };
    return {along(Vector3::right()), along(Vector3::up()), along(Vector3::forward())};
}

// A solid box of mass m: its own moments turned into the aircraft's axes, plus the moments of
// its mass at its distance from the centre of mass.
Vector3 boxInertia(const GAircraft& aircraft, const Transform& t, float m) {
    const Vector3 s = boxSize(t);
    const Vector3 own =
        Vector3{s.y * s.y + s.z * s.z, s.x * s.x + s.z * s.z, s.x * s.x + s.y * s.y} * (m / 12);
    const Quaternion toAircraft =
        Quaternion::inverse(aircraft.transform().rotation()) * t.rotation();
    const Vector3 axes[3] = {toAircraft * Vector3::right(), toAircraft * Vector3::up(),
                             toAircraft * Vector3::forward()};
    Vector3 inertia;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            inertia[i] += axes[k][i] * axes[k][i] * own[k];
    const Vector3 d = aircraft.transform().inverseTransformPoint(t.position()) - aircraft.center;
    return inertia +
           Vector3{d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y} * m;
}

void findMasses(const GAircraft& aircraft, GameObject& object, int depth, MassSum& sum) {
    Transform& parent = object.transform();
    for (size_t i = 0; i < parent.childCount(); ++i) {
        GameObject& child = parent.child(i)->gameObject();
        if (!child.activeSelf())
            continue;
        if (contains(child.name(), "_mass_")) {
            PartReader reader(aircraft, child);
            reader.logLine("{} has <Labeled>Mass", child.name());
            float kg = 0;
            reader.number("kg", kg);
            if (std::isfinite(kg) && kg > 0) {
                sum.mass += kg;
                sum.inertia += boxInertia(aircraft, child.transform(), kg);
                ++sum.parts;
            } else {
                log::error("{}: a mass part needs a mass above 0 kg (\"_kg:55_\"); it is left out",
                           child.name());
            }
        }
        if (depth <= maxDepth)
            findMasses(aircraft, child, depth + 1, sum);
    }
}

} // namespace

void distributeMass(GAircraft& aircraft, RigidBody& body) {
    MassSum sum;
    findMasses(aircraft, aircraft.gameObject(), 0, sum);
    if (sum.parts == 0)
        return;
    const float total = body.mass;
    if (!(sum.mass < total)) {
        log::error("{}: its mass parts weigh {} kg, not less than the body's {} kg; they are "
                   "ignored and the colliders keep the whole mass",
                   aircraft.gameObject().name(), sum.mass, total);
        return;
    }
    // The colliders' own tensor for the whole mass, as if nothing had been distributed before
    // (the passes may run again), carrying only what the parts leave.
    body.resetInertiaTensor();
    const Vector3 colliders = body.inertiaTensor() * ((total - sum.mass) / total);
    body.setInertiaTensor(colliders + sum.inertia);
    if (aircraft.logging())
        aircraft.log(fmt::format("GAircraft: {} mass parts carry {} of {} kg; inertia ({}, {}, {})",
                                 sum.parts, sum.mass, total, body.inertiaTensor().x,
                                 body.inertiaTensor().y, body.inertiaTensor().z));
}

} // namespace vyr
