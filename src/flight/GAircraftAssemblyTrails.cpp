// After the first pass: the camera positions put in name order, and the second pass, which lists
// the trails (they name surfaces the first pass found) and sets up their lines.
#include "flight/GAircraftPartReader.h"

#include "flight/GTrail.h"
#include "platform/render/Material.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace vyr {
namespace {

constexpr int maxDepth = 9; // as deep as the first pass

// Case-insensitive "a sorts after b".
bool after(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

// A fresh ring buffer: every point at the origin and not drawn.
void resetLinePoints(TrailParams& trail) {
    trail.linePoints.assign(TrailParams::linePointsCount, Vector3::zero());
    trail.linePointsEnabled.assign(TrailParams::linePointsCount, false);
    trail.linePoint = 0;
}

// The trail's material, colours and widths on its line. There is no library of material assets
// to load by name, so a name that is no shader keeps the line's own material.
void setUpLine(const GAircraft& aircraft, TrailParams& trail) {
    LineRenderer* line = trail.lineRenderer.get();
    if (!line)
        return;
    if (Material::shaderExists(trail.materialName))
        line->setMaterial(std::make_shared<Material>(trail.materialName));
    if (const auto material = line->material())
        material->mainTextureScale = {float(TrailParams::linePointsCount), 1};
    line->startColor = trail.startColor;
    line->endColor = trail.endColor;
    line->startWidth = aircraft.globalSimulationScale * trail.startWidth;
    line->endWidth = aircraft.globalSimulationScale * trail.endWidth;
}

void readTrail(PartReader& r, TrailParams& t) {
    r.number("width", t.startWidth, t.endWidth);
    r.number("startWidth", t.startWidth);
    r.number("endWidth", t.endWidth);
    std::string mode(fromTTrailMode(t.mode));
    if (r.text("mode", mode))
        t.mode = toTTrailMode(mode);
    r.text("material", t.materialName);
    r.text("materialName", t.materialName);
    r.text("surfaceId", t.surfaceId);
}

} // namespace

void GAircraft::SortCameras() {
    int cameras[labeled_surfacemisc_maxcount];
    int count = 0;
    for (int i = 0; i < labeled_surfacemisc_count; ++i)
        if (labeled_surfacemisc[i].cameraPosition)
            cameras[count++] = i;
    for (int pass = 0; pass < count; ++pass) {
        for (int k = 0; k + 1 < count; ++k) {
            LabeledSurfaceMiscDesc& a = labeled_surfacemisc[cameras[k]];
            LabeledSurfaceMiscDesc& b = labeled_surfacemisc[cameras[k + 1]];
            if (after(a.gameObject->name(), b.gameObject->name()))
                std::swap(a, b);
        }
    }
}

void GAircraft::FindNodes2ndPass(GameObject& object, int depth) {
    if (depth == 0) {
        surfacetrails_count = 0;
        labeled_surfacetrails_count = 0;
    }
    Transform& parent = object.transform();
    for (size_t i = 0; i < parent.childCount(); ++i) {
        GameObject& child = parent.child(i)->gameObject();
        if (!child.activeSelf())
            continue;
        PartReader reader(*this, child);
        if (auto* trail = child.getComponent<GTrail>()) {
            if (surfacetrails_count < surfacetrails_maxcount) {
                surfacetrails[surfacetrails_count++] = trail;
                trail->lineRenderer = ensureLineRenderer(child);
                resetLinePoints(*trail);
                setUpLine(*this, *trail);
                reader.logLine("{} has GTrail", child.name());
            }
        } else if (child.name().find("_trail_") != std::string::npos &&
                   labeled_surfacetrails_count < labeled_surfacetrails_maxcount) {
            LabeledSurfaceTrailDesc& record = labeled_surfacetrails[labeled_surfacetrails_count];
            record = LabeledSurfaceTrailDesc{};
            record.gameObject = &child;
            readTrail(reader, record);
            record.lineRenderer = ensureLineRenderer(child);
            resetLinePoints(record);
            setUpLine(*this, record);
            ++labeled_surfacetrails_count;
        }
        if (depth <= maxDepth)
            FindNodes2ndPass(child, depth + 1);
    }
}

} // namespace vyr
