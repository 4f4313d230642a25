// The air's forces on the aircraft's surfaces. Each surface is a box with six faces: every step
// the face the flow hits gives the drag, the faces the flow runs along give lift along the
// surface's up vector, and a laminar analysis weakens a face as the flow turns away from it.

#include "flight/AircraftAirflow.h"
#include "flight/GAircraft.h"
#include "flight/GSurface.h"
#include "flight/SurfaceShapes.h"
#include "flight/accessories/GWindBasic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/LineRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace vyr {
namespace {

// Computes drag and lift for each surface, then pushes the body with their sum. ProcessLiftnDrag
// prepares wind, air density, ground distance and wash sources, then runs processSurface on each
// surface and adds up the stored forces in a second loop. The per-surface settings pass through
// shared working fields of the aircraft, so surfaces must be handled one at a time. The two
// element methods do the same passes for a single surface and rely on the wind and density left by
// ProcessLiftnDrag.
constexpr float groundProbeLength = 1e9f; // metres: the ground probe looks all the way down
constexpr float noGround = 1e9f;          // distanceToGround when the probe hits nothing
constexpr float stallSpeed = 5;           // m/s along an axis below which a face never stalls

using namespace surface_faces;

// |v|^e, with the usual exponents spared a pow call (the step runs this up to 18 times a
// surface).
float powAbs(float v, float e) {
    const float a = std::fabs(v);
    // An exponent of 2 in the settings lands here for lift and in the e == 1 case for drag, which
    // asks for e - 1.
    if (e == 2)
        return a * a;
    if (e == 1)
        return a;
    return std::pow(a, e);
}

// One lift term: while the face (axis, side) is on and the flow component along flowAxis has the
// same sign, the coefficient lifts with the speed along flowAxis over that axis's face area. The
// coefficient is that of the face's axis lifting from the flow of the other sign.
struct LiftTerm {
    Axis face;
    bool positive;
    Axis flowAxis;
    LiftCoefficientAt coefficient;
};

constexpr LiftTerm liftTerm(Axis face, bool positive, Axis flowAxis) {
    return {face, positive, flowAxis, liftCoefficientAt(face, flowAxis, positive ? 1 : 0)};
}

constexpr std::array<LiftTerm, 12> liftTerms{{
    liftTerm(X, true, Y),
    liftTerm(X, false, Y),
    liftTerm(X, true, Z),
    liftTerm(X, false, Z),
    liftTerm(Y, true, X),
    liftTerm(Y, false, X),
    liftTerm(Y, true, Z),
    liftTerm(Y, false, Z),
    liftTerm(Z, true, X),
    liftTerm(Z, false, X),
    liftTerm(Z, true, Y),
    liftTerm(Z, false, Y),
}};

// One lift coefficient of a face resolved through its shape. Lift across a face (the up axis
// lifting) comes from no shape; a wing in forward flight lifts by default.
template <int f, int slot>
float resolvedLift(const SurfaceFace& in, TSurfaceShapeType ps, const std::string& pt) {
    const float stored = in.liftCoefficient[slot];
    if constexpr (liftAxis(axisOf(f), slot) == Y)
        return liftFromTSurfaceShapeTypeV(in.shape, in.shapeParameter, ps, pt, stored,
                                          f == index(Z, 1) ? wingLiftCoefficient : 0);
    else
        return liftFromTSurfaceShapeTypeH(in.shape, in.shapeParameter, ps, pt, stored, 0);
}

// One face of copySurfaceSettings, the face known when compiling so that the six copies run as
// straight code.
template <int f>
void copyFace(const SurfaceFace& in, FaceCoefficients& out, TSurfaceBehaviourType parentBehaviour,
              TSurfaceShapeType ps, const std::string& pt) {
    out.surfaceEnable = in.surfaceEnable;
    out.behaviour = behaviourFromTSurfaceBehaviourType(in.behaviour, parentBehaviour,
                                                       TSurfaceBehaviourType::default_behaviour);
    out.dragCoefficient =
        dragFromTSurfaceShapeTypeV(in.shape, in.shapeParameter, ps, pt, in.dragCoefficient, 1);
    out.liftCoefficient[0] = resolvedLift<f, 0>(in, ps, pt);
    out.liftCoefficient[1] = resolvedLift<f, 1>(in, ps, pt);
}

// Copies one surface's settings into the aircraft's working fields, resolving behaviours through
// the aircraft's default and coefficients through the face shapes.
void copySurfaceSettings(GAircraft& a, const SurfaceParams& s) {
    const TSurfaceBehaviourType parentBehaviour = a.globalDefaultBehaviour;
    const TSurfaceShapeType ps = a.globalShapeDefaultSurface;
    const std::string& pt = a.globalShapeDefaultSurfaceParameter;
    a.surfaceEnableThin = s.surfaceEnableThin;
    [&]<size_t... f>(std::index_sequence<f...>) {
        (copyFace<int(f)>(s.faces[f], a.surfaceFaces[f], parentBehaviour, ps, pt), ...);
    }
    (std::make_index_sequence<surface_faces::count>{});
    a.cachedXScale = s.cachedXScale;
    a.cachedYScale = s.cachedYScale;
    a.cachedZScale = s.cachedZScale;
    a.cachedXSurface = s.cachedXSurface;
    a.cachedYSurface = s.cachedYSurface;
    a.cachedZSurface = s.cachedZSurface;
    a.tmp_coefficientExponent = s.coefficientExponent;
    a.tmp_propWashFactor = s.propWashFactor;
    a.tmp_lineRenderer = s.lineRenderer;
}

// The labeled drives that blow wash, with their frames, once per step. A drive whose wash speed
// is 0 (thrusters, rotors, animation drivers) would add nothing and is left out.
void collectWashSources(GAircraft& a) {
    // The list is rebuilt from zero, so a drive that was switched off or lost its object drops out
    // at the next call.
    a.washSources_count = 0;
    for (int i = 0; i < a.labeled_surfacedrives_count; ++i) {
        const auto& drive = a.labeled_surfacedrives[size_t(i)];
        if (!drive.bladeWashEnabled || drive.bladeWashSpeed == 0 || !drive.gameObject)
            continue;
        const Transform& t = drive.gameObject->transform();
        const auto axes = axesOf(t.rotation());
        // Position and axes are stored here so that the surface loop need not work out each
        // drive's rotation again for each surface.
        a.washSources[size_t(a.washSources_count++)] = {t.position(), axes[0], axes[1], axes[2],
                                                        drive.bladeWashSpeed};
    }
}

// The wash the drives blow over a surface at this position (m/s).
float propellerWashAt(const GAircraft& a, Vector3 position) {
    const float scale = a.globalSimulationScale;
    // The limit grows with the scale and is divided out again below, so a drive at full strength
    // adds scale * kineticsPropwashMultiplier * bladeWashSpeed * 0.18 whatever the limit is.
    const float limit = a.kineticsPropwashLimit * scale;
    float wash = 0;
    for (int i = 0; i < a.washSources_count; ++i) {
        const auto& source = a.washSources[size_t(i)];
        const Vector3 offset = (position - source.position) * scale;
        // The offset is expressed in the drive's own frame, so x is sideways, y is up and z is
        // along its forward axis.
        const Vector3 d{Vector3::dot(offset, source.right), Vector3::dot(offset, source.up),
                        Vector3::dot(offset, source.forward)};
        const float x2 = d.x * d.x, z2 = d.z * d.z;
        // The wash reaches far behind a drive and hardly at all in front of it.
        const float along = d.z > 0 ? z2 * z2 * z2 : 0.1f * z2;
        // Two units from the drive on its axis, w is 1 / 0.4 = 2.5 behind it but only 1 / 64,
        // about 0.016, in front. Exactly at the drive the division gives infinity, which the min
        // below cuts to the limit.
        const float w = std::fabs(1 / (d.y * d.y + x2 * x2 + along));
        wash += scale * (a.kineticsPropwashMultiplier / limit) * std::min(limit, w) *
                source.bladeWashSpeed * 0.18f;
    }
    return wash * scale;
}

// The laminar factor of one axis: 1 along the axis, falling to 0 as the flow turns past the
// turbulent limit. Only faces set to laminar analysis are analysed.
struct AxisFlow {
    // At 1 the forces pass unchanged, which is also the result for an axis that is not analysed.
    float k = 1;
    bool analysed = false;
    bool stalled = false;
};

// The three limit angles of the laminar analysis, with their tangents so that a flow inside the
// laminar limit or past the turbulent one (most surfaces, most of the time) needs no arc tangent.
struct LaminarLimits {
    float laminar, turbulent;                 // radians
    float tanLaminar, tanStall, tanTurbulent; // of the limits; +inf at 90° and beyond
    float exponent, multiplier;

    static float tangent(float angle) {
        if (angle < 0)
            return -1; // every flow is beyond it
        return angle < mathf::PI / 2 ? std::tan(angle) : std::numeric_limits<float>::infinity();
    }
    explicit LaminarLimits(const GAircraft& a)
        : laminar(a.globalDefaultLaminarLimitAngle * mathf::Deg2Rad)
        , turbulent(a.globalDefaultTurbulentLimitAngle * mathf::Deg2Rad)
        , tanLaminar(tangent(laminar))
        , tanStall(tangent(a.globalDefaultStallLimitAngle * mathf::Deg2Rad))
        , tanTurbulent(tangent(turbulent))
        , exponent(a.globalAnalysisLaminarStallExponent)
        , multiplier(a.globalAnalysisLaminarStallMultiplier) {}
};

AxisFlow analyseAxis(const LaminarLimits& l, float along, float across1, float across2,
                     TSurfaceBehaviourType positive, TSurfaceBehaviourType negative) {
    AxisFlow f;
    if (!((along > 0 && laminarFromTSurfaceBehaviourType(positive)) ||
          (along < 0 && laminarFromTSurfaceBehaviourType(negative))))
        return f;
    // The tangent of the flow's angle off the axis.
    const float off = std::fabs(std::sqrt(across1 * across1 + across2 * across2) / along);
    const float t = off < l.tanLaminar ? 0.0f
                    : off > l.tanTurbulent
                        ? 1.0f
                        : (std::atan(off) - l.laminar) / (l.turbulent - l.laminar);
    const float weakening = t <= 0 ? 0.0f : (t >= 1 ? 1.0f : std::pow(t, l.exponent));
    f.k = mathf::clamp(1 - weakening * l.multiplier, 0.0f, 1.0f);
    f.analysed = true;
    f.stalled = off > l.tanStall && std::fabs(along) > stallSpeed;
    return f;
}

// How hard the surfaces' drag resists a change of the spin about each of the body's axes
// (N·m·s): how fast their moment grows with the spin, summed over the surfaces. Air damps
// rotation hard, the drag of a wing tip growing with the square of its speed; an explicit step
// lets a damping moment overshoot, turning the spin round so that the next step meets a faster
// spin the other way and pushes back harder still, until a light airplane's roll flips and grows
// every step into a spin. The moment is therefore applied as an implicit step would: divided by
// 1 + damping × step / inertia on each axis, which changes nothing in a steady state and can
// never reverse the spin it damps.
struct RotationDamping {
    Vector3 centre; // metres, the body's centre of mass in the world
    // The world-frame damping matrix, symmetric: xx, yy, zz, then xy, xz, yz (N·m·s).
    Vector3 diagonal, offDiagonal;
    // A drag face pushing along normal at position, its force growing by rate N per m/s of flow.
    void add(Vector3 position, Vector3 normal, float rate) {
        const Vector3 arm = Vector3::cross(position - centre, normal);
        diagonal += Vector3::scale(arm, arm) * rate;
        offDiagonal += Vector3{arm.x * arm.y, arm.x * arm.z, arm.y * arm.z} * rate;
    }
    // The damping about one body axis (a unit vector in the world).
    float about(Vector3 axis) const {
        return Vector3::dot(Vector3::scale(axis, axis), diagonal) +
               2 * (axis.x * axis.y * offDiagonal.x + axis.x * axis.z * offDiagonal.y +
                    axis.y * axis.z * offDiagonal.z);
    }
};

// What every surface of one pass shares.
struct SurfacePass {
    AirflowStep airflow;
    LaminarLimits limits;
    RotationDamping damping;
};

void formatVector(fmt::memory_buffer& out, Vector3 v) {
    fmt::format_to(std::back_inserter(out), "({}, {}, {})", v.x, v.y, v.z);
}

// Everything of one surface's step except the force application.
void processSurface(GAircraft& a, RigidBody& body, SurfacePass& pass, SurfaceParams& s,
                    GameObject& object) {
    Vector3 drag, lift;
    const Transform& t = object.transform();
    const Vector3 position = t.position();
    const std::array<Vector3, 3> axes = axesOf(t.rotation());
    if (GAircraft::GAircraftDropPointVelocity)
        s.lastPosition = position;
    copySurfaceSettings(a, s);

    a.kineticsPropwash_internal = propellerWashAt(a, position);

    float elementLiftFactor = 1;
    const Vector3 v =
        aircraftAirflow(a, body, pass.airflow, position, s.lastPosition, elementLiftFactor);
    const std::array<float, 3> vl{Vector3::dot(v, axes[X]), Vector3::dot(v, axes[Y]),
                                  Vector3::dot(v, axes[Z])};

    std::array<AxisFlow, 3> flow;
    const auto& faces = a.surfaceFaces;
    const auto face = [&](int axis, int side) -> const FaceCoefficients& {
        return faces[size_t(index(axis, side))];
    };
    if (a.globalAnalysisLaminarEnabled) {
        flow[X] = analyseAxis(pass.limits, vl[X], vl[Y], vl[Z], face(X, 0).behaviour,
                              face(X, 1).behaviour);
        flow[Y] = analyseAxis(pass.limits, vl[Y], vl[X], vl[Z], face(Y, 0).behaviour,
                              face(Y, 1).behaviour);
        flow[Z] = analyseAxis(pass.limits, vl[Z], vl[X], vl[Y], face(Z, 0).behaviour,
                              face(Z, 1).behaviour);
    }

    // Faces: [axis][0 positive, 1 negative].
    bool on[3][2];
    for (int axis = X; axis <= Z; ++axis)
        for (int side = 0; side < 2; ++side)
            on[axis][side] = face(axis, side).surfaceEnable;
    const float sx = a.cachedXScale, sy = a.cachedYScale, sz = a.cachedZScale;
    Ref<LineRenderer>& line = a.tmp_lineRenderer;
    LineRenderer* lineRenderer = a.globalRenderForceVectors ? line.get() : nullptr;
    if (a.surfaceEnableThin) {
        int thin = -1;
        if (sx < sy && sx < sz)
            thin = X;
        else if (sx > sy && sy < sz)
            thin = Y;
        else if (sx > sz && sy > sz)
            thin = Z;
        if (thin >= 0) {
            on[thin][0] = on[thin][0] || s.surfaceEnablePositive;
            on[thin][1] = on[thin][1] || s.surfaceEnableNegative;
            if (lineRenderer) {
                static constexpr Color AircraftAeroState::*axisColours[3] = {
                    &AircraftAeroState::kColorRed, &AircraftAeroState::kColorGreen,
                    &AircraftAeroState::kColorBlue};
                const Color c = flow[size_t(thin)].k < 0.9f ? a.kColorStall : a.*axisColours[thin];
                lineRenderer->startColor = c;
                lineRenderer->endColor = c;
            }
        }
    } else {
        for (auto& face : on) {
            face[0] = face[0] || s.surfaceEnablePositive;
            face[1] = face[1] || s.surfaceEnableNegative;
        }
    }

    const float e = a.tmp_coefficientExponent;
    const std::array<float, 3> area{a.cachedXSurface, a.cachedYSurface, a.cachedZSurface};
    const auto count = [&](int axis) {
        const float faceArea = area[size_t(axis)];
        const AxisFlow& f = flow[size_t(axis)];
        a.total_surfaces += faceArea;
        if (f.stalled)
            a.stalled_surfaces += faceArea;
        if (f.analysed) {
            a.laminar_surfaces += faceArea * f.k;
            a.analysis_surfaces += faceArea;
        }
    };

    // Drag: the last face the flow hits decides.
    bool dragApplied[3][2] = {};
    int dragAxis = -1;
    float dragRate = 0; // N per m/s of flow along dragAxis
    for (int axis = X; axis <= Z; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const float va = vl[size_t(axis)];
            if (!on[axis][side] || !(side == 0 ? va > 0 : va < 0))
                continue;
            dragApplied[axis][side] = true;
            const float k = face(axis, side).dragCoefficient * area[size_t(axis)] * a.kdrag *
                            flow[size_t(axis)].k;
            const float grows = powAbs(va, e - 1);
            drag = -axes[size_t(axis)] * (va * grows * k);
            dragAxis = axis;
            dragRate = e * grows * k;
            count(axis);
        }
    }

    // Lift: every term adds along the surface's up vector.
    bool liftApplied[12] = {};
    for (size_t i = 0; i < liftTerms.size(); ++i) {
        const LiftTerm& term = liftTerms[i];
        const float vb = vl[size_t(term.flowAxis)];
        if (!on[term.face][term.positive ? 0 : 1] || !(term.positive ? vb > 0 : vb < 0))
            continue;
        liftApplied[i] = true;
        const float coefficient =
            faces[size_t(term.coefficient.face)].liftCoefficient[size_t(term.coefficient.slot)];
        lift += axes[Y] * (powAbs(vb, e) * area[size_t(term.flowAxis)] * coefficient * a.klift *
                           elementLiftFactor * flow[size_t(term.flowAxis)].k);
        count(term.flowAxis);
    }

    if (a.simulationForcesActive && a.globalApplyForceVectors && a.kineticsFiltersEnabled) {
        const float scale = a.globalSimulationScale;
        drag =
            Vector3::clampMagnitude(drag, body.mass * a.kineticsDragForceByMassUnitLimit / scale);
        lift =
            Vector3::clampMagnitude(lift, body.mass * a.kineticsLiftForceByMassUnitLimit / scale);
    }
    a.maxForceMagnitudeSeen =
        std::max({a.maxForceMagnitudeSeen, drag.magnitude(), lift.magnitude()});

    if (lineRenderer) {
        auto& materials = lineRenderer->materials;
        if (a.tmp_lineRenderer_material &&
            (materials.empty() || materials.front() != a.tmp_lineRenderer_material))
            lineRenderer->setMaterial(a.tmp_lineRenderer_material);
        if (lineRenderer->positionCount() != 2)
            lineRenderer->setPositionCount(2);
        lineRenderer->startWidth = 0.1f * a.globalSimulationScale;
        lineRenderer->endWidth = 0;
        lineRenderer->setPosition(0, position);
        lineRenderer->setPosition(1, position + (drag + lift) / a.max_magnitude * 3);
    }

    s.lastPosition = position;
    // The share of the new force grows with the simulation scale; above 1 the blend would
    // overshoot (and at 2 or more flip between double and nothing), so it stops at the new force.
    const float dragShare = mathf::clamp01(a.kineticsDragFilter * a.globalSimulationScale);
    const float liftShare = mathf::clamp01(a.kineticsLiftFilter * a.globalSimulationScale);
    s.drag = s.drag * (1 - dragShare) + drag * dragShare;
    if (dragAxis >= 0)
        pass.damping.add(position, axes[size_t(dragAxis)], dragRate * dragShare);
    s.lift = s.lift * (1 - liftShare) + lift * liftShare;

    if (s.surfaceDebug && a.globalDebugMore && a.logging()) {
        fmt::memory_buffer m;
        fmt::format_to(std::back_inserter(m), "surf name({}) flags(", object.name());
        for (const auto& face : dragApplied)
            for (bool applied : face)
                m.push_back(applied ? '1' : '0');
        m.push_back('-');
        for (bool applied : liftApplied)
            m.push_back(applied ? '1' : '0');
        fmt::format_to(std::back_inserter(m),
                       ") speed({}, {}, {}) turbulence({}, {}, {}) drag-n-lift", vl[X], vl[Y],
                       vl[Z], flow[X].k, flow[Y].k, flow[Z].k);
        formatVector(m, drag);
        fmt::format_to(std::back_inserter(m), " shape-lift");
        formatVector(m, lift);
        a.log(fmt::to_string(m));
    }
}

SurfacePass surfacePass(const GAircraft& a, Vector3 centre) {
    return {{a.neg_windspeed, a.transform().forward(), a.time().fixedDeltaTime()},
            LaminarLimits(a),
            {centre, {}, {}}};
}

bool surfaceKeyHeld(const GAircraft& a) {
    const Input* input = a.world().services().get<Input>();
    // Without an input service the key counts as not held and the forces stay on.
    return input && input->getKey(Key::Z);
}

// Surface forces summed into one force and one torque about the centre of mass: the same push
// as one force per surface at its position, with one call into the body.
struct ForceSum {
    Vector3 centre; // metres, the body's centre of mass in the world
    Vector3 force;  // N
    Vector3 torque; // N·m
    // The torque about each of the body's axes (its rotation's) is damped implicitly.
    void applyTo(RigidBody& body, Quaternion rotation, const RotationDamping& damping,
                 float dt) const {
        body.addForce(force);
        const Vector3 inertia = body.inertiaTensor();
        const std::array<Vector3, 3> axes = axesOf(rotation);
        Vector3 damped;
        for (int i = 0; i < 3; ++i) {
            const Vector3 axis = axes[size_t(i)];
            damped += axis * (Vector3::dot(torque, axis) * inertia[i] /
                              (inertia[i] + damping.about(axis) * dt));
        }
        body.addTorque(damped);
    }
};

bool surfaceForcesApply(const GAircraft& a, bool keyHeld) {
    return a.simulationForcesActive && a.globalApplyForceVectors && !keyHeld;
}

void addSurfaceForce(const GAircraft& a, const SurfaceParams& s, const GameObject& object,
                     ForceSum& sum) {
    // Uses the smoothed forces stored in the surface, so processSurface must have run for it
    // first.
    const Vector3 f = (s.drag + s.lift) * a.globalSimulationScale;
    sum.force += f;
    // The lever arm runs from the centre of mass to the surface: 10 N at right angles to a 2 m arm
    // gives 20 N·m.
    sum.torque += Vector3::cross(object.transform().position() - sum.centre, f);
}

} // namespace

void GAircraft::ProcessLiftnDrag() {
    RigidBody* body = rigidbody.get();
    if (!body)
        return;
    const Vector3 position = transform().position();
    neg_windspeed = -GWindBasic::windAt(position, time()) - vibrationGet();

    airdensity = 1.196f * std::pow(0.00055f, (position.y + height) / 60000);
    kdrag = globalDragMultiplier * airdensity * 0.5f;
    klift = globalLiftMultiplier * airdensity * 0.5f;

    distanceToGround = noGround;
    if (PhysicsWorld* physics = world().services().get<PhysicsWorld>()) {
        const Vector3 probe = transform().transformPoint(center) +
                              Vector3::down() * kineticsGroundEffectProbeMinDistance;
        RaycastHit hit;
        if (physics->raycast(probe, Vector3::down(), groundProbeLength, hit,
                             kineticsGroundEffectLayermask)) {
            distanceToGround = hit.distance;
            yPositionOfGround = hit.point.y;
        }
    }

    if (GAircraftDropPointVelocity)
        speed_lastPosition = position;

    stalled_surfaces = laminar_surfaces = analysis_surfaces = total_surfaces = 0;
    collectWashSources(*this);
    SurfacePass pass = surfacePass(*this, body->worldCenterOfMass());
    for (int i = 0; i < surfaces_count; ++i)
        if (GSurface* surface = surfaces[size_t(i)])
            processSurface(*this, *body, pass, *surface, surface->gameObject());
    for (int i = 0; i < labeled_surfaces_count; ++i)
        if (LabeledSurfaceDesc& labeled = labeled_surfaces[size_t(i)]; labeled.gameObject)
            processSurface(*this, *body, pass, labeled, *labeled.gameObject);
    // Holding Z suspends every surface force while the rest of the step goes on.
    if (surfaceForcesApply(*this, surfaceKeyHeld(*this))) {
        ForceSum sum{pass.damping.centre, {}, {}};
        for (int i = 0; i < surfaces_count; ++i)
            if (GSurface* surface = surfaces[size_t(i)])
                addSurfaceForce(*this, *surface, surface->gameObject(), sum);
        for (int i = 0; i < labeled_surfaces_count; ++i)
            if (LabeledSurfaceDesc& labeled = labeled_surfaces[size_t(i)]; labeled.gameObject)
                addSurfaceForce(*this, labeled, *labeled.gameObject, sum);
        sum.applyTo(*body, transform().rotation(), pass.damping, time().fixedDeltaTime());
    }

    stall = analysis_surfaces > 0 ? stalled_surfaces / analysis_surfaces : 0;
    max_magnitude = std::max(0.1f, 0.999f * max_magnitude + 0.001f * maxForceMagnitudeSeen);
}

void GAircraft::ProcessLiftnDragOfElement(GSurface* surface, LabeledSurfaceDesc* labeled) {
    RigidBody* body = rigidbody.get();
    if (!body)
        return;
    collectWashSources(*this);
    SurfacePass pass = surfacePass(*this, body->worldCenterOfMass());
    if (surface)
        processSurface(*this, *body, pass, *surface, surface->gameObject());
    else if (labeled && labeled->gameObject)
        processSurface(*this, *body, pass, *labeled, *labeled->gameObject);
}

void GAircraft::ProcessLiftnDragOfElement2ndPass(GSurface* surface, LabeledSurfaceDesc* labeled) {
    RigidBody* body = rigidbody.get();
    if (!body || !surfaceForcesApply(*this, surfaceKeyHeld(*this)))
        return;
    ForceSum sum{body->worldCenterOfMass(), {}, {}};
    if (surface)
        addSurfaceForce(*this, *surface, surface->gameObject(), sum);
    else if (labeled && labeled->gameObject)
        addSurfaceForce(*this, *labeled, *labeled->gameObject, sum);
    // One surface on its own: its moment is applied as it stands.
    sum.applyTo(*body, transform().rotation(), RotationDamping{sum.centre, {}, {}},
                time().fixedDeltaTime());
}

} // namespace vyr
