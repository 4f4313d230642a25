#include "flight/GAircraft.h"
#include "flight/GTrail.h"
#include "flight/accessories/GWindBasic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"

#include <array>
#include <cmath>
#include <span>

namespace vyr {

namespace {

// A labeled drive blowing wash over the trails this step.
struct WashSource {
    Vector3 position; // world, m
    float reach;      // m, the wash radius times the simulation scale: points nearer feel it
    float radius;     // m, the unscaled wash radius the push falls off over
    float speed;      // m/s of wash, times the simulation scale
};

// What every trail of one step shares.
struct TrailStep {
    bool advance;     // this step records a new point
    Vector3 drift;    // m, the wind's drift of this step
    Vector3 offset;   // m, addTrails' offset for every point but the newest
    Vector3 backward; // the aircraft's -forward, the way the wash blows
    float height;     // m, the aircraft's world height plus its altitude offset
    float dt;         // s, the fixed step
    std::array<WashSource, GAircraft::labeled_surfacedrives_maxcount> wash;
    int washCount; // sources in use
};

int previousSlot(int slot, int n) {
    return slot == 0 ? n - 1 : slot - 1;
}

// Moves a recorded point back with the wash of every source it is near.
void applyWash(GAircraft& a, const TrailStep& s, Vector3& point) {
    for (int i = 0; i < s.washCount; ++i) {
        const WashSource& w = s.wash[size_t(i)];
        const float r2 = (point - w.position).sqrMagnitude();
        if (r2 < w.reach * w.reach) {
            const float left = w.radius - std::sqrt(r2);
            a.kineticsPropwash_internal = w.speed;
            point += s.backward * (w.speed * s.dt * left * left / (w.radius * w.radius));
        }
    }
}

// One trail: advance, write the head, move the run, draw it. `vertices` is scratch space for a
// whole ring.
void processTrail(GAircraft& a, const TrailStep& s, TrailParams& t, GameObject& object,
                  bool enabled, Vector3* vertices) {
    constexpr int n = GAircraft::surfacetrails_points;
    if (int(t.linePoints.size()) != n || int(t.linePointsEnabled.size()) != n)
        return; // not set up by the assembly
    if (s.advance)
        t.linePoint = t.linePoint >= n - 1 ? 0 : t.linePoint + 1;
    const int head = t.linePoint;
    const float control =
        t.mode == TTrailMode::throttle ? a.inputThrottle().output : a.inputTrails().output;
    const bool on = enabled && control > 0.1f && s.height < t.heightThreshold;
    t.linePoints[size_t(head)] = on ? object.transform().position() : Vector3::zero();
    t.linePointsEnabled[size_t(head)] = on;

    // The run: from the newest flagged slot back to the first gap. Its points are collected in
    // walk order, newest first, for the line.
    const Vector3 drift = s.drift;
    const Vector3 offset = s.offset;
    int flagged = 0;
    for (int k = 0, slot = head; k < n; ++k, slot = previousSlot(slot, n)) {
        if (!t.linePointsEnabled[size_t(slot)]) {
            if (flagged > 0)
                break;
            continue;
        }
        Vector3& p = t.linePoints[size_t(slot)];
        p += drift;
        if (slot != head) {
            p += offset;
            if (s.washCount > 0)
                applyWash(a, s, p);
        }
        vertices[flagged++] = p;
    }

    LineRenderer* line = t.lineRenderer.get();
    if (!line)
        return;
    if (flagged <= 1) {
        line->setPositionCount(0);
        return;
    }
    // j points draw j - 1 vertices: behind the head when the head is on, else from the newest.
    const size_t first = on ? 1 : 0;
    line->setPositions(std::span<const Vector3>(vertices + first, size_t(flagged - 1)));
}

} // namespace

void GAircraft::ProcessTrails() {
    bool advance = false;
    if (surfacetrails_interval_count >= 2) {
        --surfacetrails_interval_count;
    } else {
        surfacetrails_interval_count = surfacetrails_interval_maxcount;
        advance = true;
    }
    const float dt = time().fixedDeltaTime();
    const Vector3 position = transform().position();
    TrailStep step{.advance = advance,
                   .drift = GWindBasic::windAt(position, time()) * dt,
                   .offset = addTrails_value,
                   .backward = -transform().forward(),
                   .height = position.y + height,
                   .dt = dt,
                   .wash = {},
                   .washCount = 0};
    for (int i = 0; i < labeled_surfacedrives_count; ++i) {
        const LabeledSurfaceDriveDesc& d = labeled_surfacedrives[size_t(i)];
        if (d.bladeWashEnabled && d.gameObject)
            step.wash[size_t(step.washCount++)] = {
                .position = d.gameObject->transform().position(),
                .reach = d.bladeWashRadiusTangent * globalSimulationScale,
                .radius = d.bladeWashRadiusTangent,
                .speed = globalSimulationScale * d.bladeWashSpeed};
    }
    trailVertexScratch.resize(surfacetrails_points);
    Vector3* vertices = trailVertexScratch.data();
    for (int i = 0; i < surfacetrails_count; ++i)
        if (GTrail* t = surfacetrails[size_t(i)])
            processTrail(*this, step, *t, t->gameObject(), t->trailEnabled, vertices);
    for (int i = 0; i < labeled_surfacetrails_count; ++i) {
        LabeledSurfaceTrailDesc& t = labeled_surfacetrails[size_t(i)];
        if (t.gameObject)
            processTrail(*this, step, t, *t.gameObject, true, vertices);
    }
    addTrails_value = Vector3::zero();
}

bool GAircraft::addTrails(Vector3 delta) {
    addTrails_value += delta;
    return true;
}

} // namespace vyr
