// The first discovery pass: the aircraft walks its children once when it starts and lists its
// surfaces, pivots, sound markers, camera positions and drives (part components, or records read
// from object names), widens the body bounds and moves the centre of mass. The name keys of each
// part kind are read in a fixed order, so a later key for the same field wins.
#include "flight/GAircraft.h"

#include "flight/GAircraftPartReader.h"
#include "flight/GCenter.h"
#include "flight/GDrive.h"
#include "flight/GPivot.h"
#include "flight/GSurface.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>

namespace vyr {
namespace {

// The test is depth <= 9 and the aircraft itself is scanned at depth 0. The deepest call therefore
// has depth 10, and it looks at objects on level 11.
constexpr int maxDepth = 9; // children are searched down to eleven levels below the aircraft

// Takes in the child's origin in the aircraft's own coordinates, not its size, so a wing's tips
// can lie outside the bounds. It relies on the start sequence having set the inverted start
// values. Surfaces at x = 2 and then x = -3 give the range -3 to 2.
void extendBounds(GAircraft& aircraft, const GameObject& child) {
    const Vector3 p = aircraft.transform().inverseTransformPoint(child.transform().position());
    aircraft.body_min_x = std::min(aircraft.body_min_x, p.x);
    aircraft.body_max_x = std::max(aircraft.body_max_x, p.x);
    aircraft.body_min_y = std::min(aircraft.body_min_y, p.y);
    aircraft.body_max_y = std::max(aircraft.body_max_y, p.y);
    aircraft.body_min_z = std::min(aircraft.body_min_z, p.z);
    aircraft.body_max_z = std::max(aircraft.body_max_z, p.z);
}

// Position, probe sizes and face areas of a surface as it stands at the start.
void measureSurface(const GAircraft& aircraft, const GameObject& child, SurfaceParams& surface) {
    // A world position, unlike the bounds, which are in aircraft space.
    surface.lastPosition = child.transform().position();
    surface.cachedXScale = aircraft.calcXScale(child);
    surface.cachedYScale = aircraft.calcYScale(child);
    surface.cachedZScale = aircraft.calcZScale(child);
    // Each area belongs to the face that looks along the named axis, so it is the product of the
    // other two sizes. A flat wing measuring 4 by 0.1 by 1 gets 0.1 for X, 4 for Y and 0.4 for Z.
    // The three sizes above must be set first.
    surface.cachedXSurface = surface.cachedYScale * surface.cachedZScale;
    surface.cachedYSurface = surface.cachedXScale * surface.cachedZScale;
    surface.cachedZSurface = surface.cachedXScale * surface.cachedYScale;
}

void readMisc(PartReader& r, GAircraft::LabeledSurfaceMiscDesc& m) {
    r.text("pivotId", m.pivotId);
    r.number("rpmThreshold", m.rpmThreshold);
}

bool isLabeledPivot(std::string_view name) {
    // Each spelling needs its own entry because the closing underscore is part of the token:
    // "_pivotup_" does not contain "_pivot_".
    for (std::string_view token :
         {"_pivot_", "_pivotforward_", "_pivotfwd_", "_pivotup_", "_pivotright_", "_pivot:forward_",
          "_pivot:fwd_", "_pivot:up_", "_pivot:right_"})
        if (contains(name, token))
            return true;
    return false;
}

// Engine sound markers and camera positions: at most one kind per object, tested in this order.
void findMisc(GAircraft& aircraft, PartReader& reader) {
    struct Kind {
        std::string_view token;
        std::string_view label;
        bool lospeed;
        bool hispeed;
        bool camera;
        bool canRotate;
    };
    // The label is used for the log line alone, and canRotate is read just for the camera kinds,
    // so its value in the engine rows has no effect. "_fixedcamera_" does not contain "_camera_",
    // so the earlier row can't claim a fixed camera; a name carrying both tokens becomes a camera
    // that can rotate.
    static constexpr Kind kinds[] = {
        {"_enginelospeed_", "LoSpeed", true, false, false, true},
        {"_enginehispeed_", "HiSpeed", false, true, false, true},
        {"_camera_", "CameraPosition", false, false, true, true},
        {"_fixedcamera_", "CameraPosition", false, false, true, false},
    };
    const std::string_view name = reader.name();
    for (const Kind& kind : kinds) {
        if (!contains(name, kind.token))
            continue;
        // A full list ends the search before anything is logged, while surfaces, pivots and drives
        // are logged even when their list is full.
        if (aircraft.labeled_surfacemisc_count >= aircraft.labeled_surfacemisc_maxcount)
            return;
        reader.logLine("{} has <Labeled>{}", name, kind.label);
        GAircraft::LabeledSurfaceMiscDesc& record =
            aircraft.labeled_surfacemisc[aircraft.labeled_surfacemisc_count];
        // The counters are reset at a new discovery but the slots are not, so an old record is
        // wiped before it is filled.
        record = GAircraft::LabeledSurfaceMiscDesc{};
        record.gameObject = &reader.object();
        record.lospeed = kind.lospeed;
        record.hispeed = kind.hispeed;
        if (kind.camera) {
            record.cameraPosition = true;
            record.cameraCanRotate = kind.canRotate;
        }
        readMisc(reader, record);
        // Counted after the record is complete. The return that follows is what holds an object to
        // one kind.
        ++aircraft.labeled_surfacemisc_count;
        return;
    }
}

// Hides a part object's own look (its mesh or sprite), not the debug lines the flight model
// gave it.
void hideRenderer(GameObject& child) {
    std::vector<Renderer*> renderers;
    child.getComponents(renderers);
    for (Renderer* renderer : renderers) {
        // Line renderers are passed over because the discovery may have given this object one just
        // before the call. The first renderer of another type is switched off and the search ends
        // there.
        if (!dynamic_cast<LineRenderer*>(renderer)) {
            renderer->setEnabled(false);
            return;
        }
    }
}

} // namespace

// Measures the distance between two probe points after the object's transform has moved them into
// the world, so the scales of its parents count too. With probes at x = 0.5 and x = -0.5, a total
// scale of 4 and a globalSimulationScale of 2, the result is 4 / 2 = 2. The divisor must not be 0.
float GAircraft::calcXScale(const GameObject& object) const {
    const Transform& t = object.transform();
    return (t.transformPoint(calcXScale_xp) - t.transformPoint(calcXScale_xn)).magnitude() /
           globalSimulationScale;
}

float GAircraft::calcYScale(const GameObject& object) const {
    const Transform& t = object.transform();
    return (t.transformPoint(calcYScale_yp) - t.transformPoint(calcYScale_yn)).magnitude() /
           globalSimulationScale;
}

float GAircraft::calcZScale(const GameObject& object) const {
    const Transform& t = object.transform();
    return (t.transformPoint(calcZScale_zp) - t.transformPoint(calcZScale_zn)).magnitude() /
           globalSimulationScale;
}

void GAircraft::FindNodes(GameObject& object, int depth) {
    RigidBody* body = getComponent<RigidBody>();
    if (depth == 0) {
        surfaces_count = 0;
        labeled_surfaces_count = 0;
        surfacepivots_count = 0;
        labeled_surfacepivots_count = 0;
        labeled_surfacemisc_count = 0;
        surfacedrives_count = 0;
        labeled_surfacedrives_count = 0;
        if (body)
            center = body->centerOfMass();
    }
    Transform& parent = object.transform();
    for (size_t i = 0; i < parent.childCount(); ++i) {
        GameObject& child = parent.child(i)->gameObject();
        if (!child.activeSelf())
            continue;
        const std::string& name = child.name();
        PartReader reader(*this, child);

        if (auto* surface = child.getComponent<GSurface>()) {
            extendBounds(*this, child);
            if (surfaces_count < surfaces_maxcount) {
                surfaces[surfaces_count++] = surface;
                measureSurface(*this, child, *surface);
                surface->lineRenderer = ensureLineRenderer(child);
            }
            reader.logLine("{} has GSurface", name);
            if (!globalRenderPhysicSurfaces)
                hideRenderer(child);
        } else if (contains(name, "_surface_")) {
            extendBounds(*this, child);
            reader.logLine("{} has <Labeled>Surface", name);
            if (labeled_surfaces_count < labeled_surfaces_maxcount) {
                LabeledSurfaceDesc& record = labeled_surfaces[labeled_surfaces_count];
                record = LabeledSurfaceDesc{};
                record.gameObject = &child;
                measureSurface(*this, child, record);
                readSurface(reader, record);
                ++labeled_surfaces_count;
            }
            if (contains(name, "_hide_") || !globalRenderPhysicSurfaces)
                hideRenderer(child);
        } else if (contains(name, "_hide_")) {
            hideRenderer(child);
        }

        if (auto* pivot = child.getComponent<GPivot>()) {
            if (surfacepivots_count < surfacepivots_maxcount)
                surfacepivots[surfacepivots_count++] = pivot;
            reader.logLine("{} has GPivot", name);
        } else if (isLabeledPivot(name)) {
            reader.logLine("{} has <Labeled>Pivot", name);
            if (labeled_surfacepivots_count < labeled_surfacepivots_maxcount) {
                LabeledSurfacePivotDesc& record =
                    labeled_surfacepivots[labeled_surfacepivots_count];
                record = LabeledSurfacePivotDesc{};
                record.gameObject = &child;
                readPivot(reader, record);
                ++labeled_surfacepivots_count;
            }
        }

        findMisc(*this, reader);

        if (auto* drive = child.getComponent<GDrive>()) {
            if (surfacedrives_count < surfacedrives_maxcount) {
                surfacedrives[surfacedrives_count++] = drive;
                drive->lineRenderer = ensureLineRenderer(child);
            }
            reader.logLine("{} has GDrive", name);
        } else if (contains(name, "_drive_") || contains(name, "_engine_")) {
            reader.logLine("{} has <Labeled>Drive", name);
            if (labeled_surfacedrives_count < labeled_surfacedrives_maxcount) {
                LabeledSurfaceDriveDesc& record =
                    labeled_surfacedrives[labeled_surfacedrives_count];
                record = LabeledSurfaceDriveDesc{};
                record.gameObject = &child;
                readDrive(reader, record);
                record.lineRenderer = ensureLineRenderer(child);
                ++labeled_surfacedrives_count;
            }
            if (!globalRenderPhysicSurfaces)
                hideRenderer(child);
        }

        const bool centreComponent = child.getComponent<GCenter>() != nullptr;
        if (centreComponent || contains(name, "_center_")) {
            if (body) {
                center = transform().inverseTransformPoint(child.transform().position());
                body->setCenterOfMass(center);
            }
            if (centreComponent)
                reader.logLine("{} has GCenter", name);
        }

        if (depth <= maxDepth)
            FindNodes(child, depth + 1);
    }
    // The centre of mass is known now; the parts' masses shape the inertia about it.
    if (depth == 0 && body)
        distributeMass(*this, *body);
}

// The lists themselves are pointers and records the registry has no codec for; their counts
// tell the dump what was found.
void GAircraft::reflectPartLists(TypeBuilder<GAircraft>& t) {
    // The probe points and globalSimulationScale are used when surfaces are measured during the
    // discovery. The sizes are cached there, so a later change to these settings does not reach an
    // already measured surface by itself. The bounds shown are the ones left after the start
    // sequence has widened flat axes.
    t.field("globalDebugNodes", &GAircraft::globalDebugNodes)
        .field("globalRenderPhysicSurfaces", &GAircraft::globalRenderPhysicSurfaces)
        .field("calcXScale_xp", &GAircraft::calcXScale_xp)
        .field("calcXScale_xn", &GAircraft::calcXScale_xn)
        .field("calcYScale_yp", &GAircraft::calcYScale_yp)
        .field("calcYScale_yn", &GAircraft::calcYScale_yn)
        .field("calcZScale_zp", &GAircraft::calcZScale_zp)
        .field("calcZScale_zn", &GAircraft::calcZScale_zn)
        .field("globalSimulationScale", &GAircraft::globalSimulationScale)
        .state("surfaces_count", &GAircraft::surfaces_count)
        .state("labeled_surfaces_count", &GAircraft::labeled_surfaces_count)
        .state("surfacepivots_count", &GAircraft::surfacepivots_count)
        .state("labeled_surfacepivots_count", &GAircraft::labeled_surfacepivots_count)
        .state("labeled_surfacemisc_count", &GAircraft::labeled_surfacemisc_count)
        .state("surfacedrives_count", &GAircraft::surfacedrives_count)
        .state("labeled_surfacedrives_count", &GAircraft::labeled_surfacedrives_count)
        .state("surfacetrails_count", &GAircraft::surfacetrails_count)
        .state("labeled_surfacetrails_count", &GAircraft::labeled_surfacetrails_count)
        .state("center", &GAircraft::center)
        .state("body_min_x", &GAircraft::body_min_x)
        .state("body_max_x", &GAircraft::body_max_x)
        .state("body_min_y", &GAircraft::body_min_y)
        .state("body_max_y", &GAircraft::body_max_y)
        .state("body_min_z", &GAircraft::body_min_z)
        .state("body_max_z", &GAircraft::body_max_z);
}

} // namespace vyr
