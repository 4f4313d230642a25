// What stands between the streets: plazas and parks, landmarks, the buildings laid out along
// every street's frontage by the layout's rules, and the runway.

#include "city/CityBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace vyr {
namespace {

// Paved areas stand at kerb height on a closed solid reaching below the ground. Metres.
constexpr float areaFoot = 0.35f;
constexpr float areaTop = 0.15f;
// Trees: trunk and crown sizes, metres; the trunk is solid (pedestrians walk round it).
constexpr float trunkHeight = 3.0f;
constexpr float trunkWidth = 0.5f;
constexpr float crownSize = 4.0f;
constexpr float treeMargin = 3.0f;
// The runway's paint: metres.
constexpr float runwayPaint = 0.012f;
constexpr float runwayDash = 12.0f;
constexpr float runwayDashGap = 18.0f;

const Color trunkColor{0.42f, 0.3f, 0.2f, 1};
const Color crownColor{0.22f, 0.45f, 0.2f, 1};
const Color runwayColor{0.17f, 0.17f, 0.18f, 1};
const Color paintColor{0.96f, 0.96f, 0.94f, 1};
const Color defaultBuildingColor{0.75f, 0.72f, 0.68f, 1};

} // namespace

void CityBuilder::buildAreas() {
    GameObject& areas = group("Areas");
    Random trees(plan_.buildings.seed + 1);
    for (const CityPlan::Area& a : plan_.areas) {
        const Vector2 size = a.max - a.min;
        block(areas.transform(), a.name, (a.min + a.max) * 0.5f, {0, 1}, -areaFoot,
              {size.x, areaFoot + areaTop, size.y}, a.park ? plan_.parkColor : plan_.plazaColor,
              sidewalk_, true);
        if (!a.park)
            continue;
        // Trees go in a holder of their own: the area's object is scaled to its size.
        GameObject& holder = world_.createObject(a.name + " Trees", &areas.transform());
        for (int k = 0; k < a.trees; ++k) {
            const Vector2 at{trees.range(a.min.x + treeMargin, a.max.x - treeMargin),
                             trees.range(a.min.y + treeMargin, a.max.y - treeMargin)};
            GameObject& trunk = block(holder.transform(), numbered("Tree", k), at, {0, 1}, areaTop,
                                      {trunkWidth, trunkHeight, trunkWidth}, trunkColor, building_,
                                      true, "Cylinder");
            GameObject& crown = world_.createObject("Crown", &trunk.transform());
            // The trunk is scaled (its cylinder reaches local y 1 at the top); the crown undoes
            // that to stay round.
            const Vector3 s = trunk.transform().localScale();
            crown.transform().setLocalPosition({0, 1 + crownSize * 0.35f / s.y, 0});
            crown.transform().setLocalScale({crownSize / s.x, crownSize / s.y, crownSize / s.z});
            auto* r = crown.addComponent<MeshRenderer>();
            r->setMeshName("Sphere");
            r->setColor(crownColor);
        }
    }
}

void CityBuilder::buildLandmarks() {
    GameObject& landmarks = group("Landmarks");
    for (const CityPlan::Landmark& m : plan_.landmarks)
        block(landmarks.transform(), m.name, m.at, {0, 1}, 0, m.size, m.color, building_, true,
              m.shape.c_str());
}

void CityBuilder::buildBlocks() {
    GameObject& blocks = group("Blocks");
    const CityPlan::Buildings& rules = plan_.buildings;
    const float inland = plan_.islandSize * 0.5f - plan_.quay;
    const MapRect land = MapRect::fromBounds({-inland, -inland}, {inland, inland});
    int count = 0;
    std::vector<Span> frontages;
    std::vector<float> widths;
    for (const CityGeometry::Segment& g : geo_.segments()) {
        if (!plan_.streets[size_t(g.street)].buildings)
            continue;
        for (int side : {1, -1}) {
            frontages.clear();
            g.frontages(side, frontages);
            for (const Span& f : frontages) {
                // The stretch is cut into lots of the rules' widths, stretched to fill it.
                const float length = f.second - f.first;
                if (length < rules.lotMin)
                    continue;
                const int lots =
                    std::max(1, int(length / ((rules.lotMin + rules.lotMax) * 0.5f) + 0.5f));
                widths.clear();
                float sum = 0;
                for (int k = 0; k < lots; ++k)
                    sum += widths.emplace_back(random_.range(rules.lotMin, rules.lotMax));
                float t = f.first;
                for (float w : widths) {
                    const float width = w * length / sum;
                    const MapRect r = lot(g, side, t, width);
                    t += width;
                    if (!inside(land, r) || reserved(r) ||
                        geo_.onStreet(r, -(rules.setback - 0.05f)))
                        continue;
                    bool free = true;
                    for (const MapRect& other : placed_)
                        free = free && !other.overlaps(r, -rules.setback);
                    if (!free)
                        continue;
                    placed_.push_back(r);
                    const float height = std::max(3.0f, std::round(heightAt(r.center)));
                    const int colour =
                        random_.range(0, std::max<int>(1, int(rules.palette.size())));
                    const Color c = rules.palette.empty() ? defaultBuildingColor
                                                          : rules.palette[size_t(colour)];
                    block(blocks.transform(), numbered("Building", count++), r.center, g.dir, 0,
                          {r.halfWidth * 2, height, r.halfLength * 2}, c, building_, true);
                }
            }
        }
    }
}

MapRect CityBuilder::lot(const CityGeometry::Segment& g, int side, float start, float width) {
    const CityPlan::Buildings& rules = plan_.buildings;
    const float depth = random_.range(rules.depthMin, rules.depthMax);
    const float across = std::max(depth - rules.setback, 0.5f);
    return g.rect({start + rules.setback,
                   std::max(start + width - rules.setback, start + rules.setback + 0.5f)},
                  across * 0.5f, float(side) * (g.halfWidth + rules.setback + across * 0.5f));
}

float CityBuilder::heightAt(Vector2 p) {
    const CityPlan::Buildings& rules = plan_.buildings;
    float lo = rules.heightMin, hi = rules.heightMax;
    for (const CityPlan::District& d : rules.districts)
        if (p.x >= d.min.x && p.x <= d.max.x && p.y >= d.min.y && p.y <= d.max.y) {
            lo = d.heightMin;
            hi = d.heightMax;
            break;
        }
    return random_.range(lo, hi);
}

bool CityBuilder::inside(const MapRect& land, const MapRect& r) {
    const Vector2 side{r.axis.y, -r.axis.x};
    for (float a : {r.halfLength, -r.halfLength})
        for (float w : {r.halfWidth, -r.halfWidth})
            if (!land.contains(r.center + r.axis * a + side * w))
                return false;
    return true;
}

void CityBuilder::buildRunway() {
    if (!plan_.runway.present)
        return;
    GameObject& runway = group("Runway");
    const Vector2 min = plan_.runway.min, max = plan_.runway.max;
    const Vector2 size = max - min;
    const bool eastWest = size.x >= size.y;
    const Vector2 axis = eastWest ? Vector2{1, 0} : Vector2{0, 1};
    const Vector2 across = eastWest ? Vector2{0, 1} : Vector2{1, 0};
    const float length = eastWest ? size.x : size.y;
    const float width = eastWest ? size.y : size.x;
    const Vector2 centre = (min + max) * 0.5f;
    block(runway.transform(), "Surface", centre, axis, 0, {width, 0.01f, length}, runwayColor,
          ground_, false);
    for (int side : {1, -1})
        block(runway.transform(), side > 0 ? "Edge Line Left" : "Edge Line Right",
              centre + across * (float(side) * (width * 0.5f - 1.5f)), axis, runwayPaint,
              {0.9f, 0.01f, length - 4}, paintColor, ground_, false);
    // Threshold bars at both ends, then centre dashes between them.
    const float bar = 30, barWidth = 1.8f;
    int bars = 0;
    for (int end : {-1, 1}) {
        const Vector2 at = centre + axis * (float(end) * (length * 0.5f - 4 - bar * 0.5f));
        for (int k = 0; k < 8; ++k) {
            const float offset = (float(k) - 3.5f) * (width - 8) / 8.0f;
            block(runway.transform(), numbered("Threshold Bar", bars++), at + across * offset, axis,
                  runwayPaint, {barWidth, 0.01f, bar}, paintColor, ground_, false);
        }
    }
    const float start = -length * 0.5f + 4 + bar + runwayDashGap;
    int dash = 0;
    for (float t = start; t + runwayDash < length * 0.5f - 4 - bar - runwayDashGap * 0.5f;
         t += runwayDash + runwayDashGap)
        block(runway.transform(), numbered("Centre Dash", dash++),
              centre + axis * (t + runwayDash * 0.5f), axis, runwayPaint, {0.9f, 0.01f, runwayDash},
              paintColor, ground_, false);
}

} // namespace vyr
