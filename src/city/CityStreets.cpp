// The streets: carriageway surfaces, raised pavements cut at crossings, markings and the open
// node chain of a street that carries no traffic.

#include "city/CityBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/kits/traffic/RoadNode.h"
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace vyr {
namespace {

// Surfaces lie just above the ground (visual only: the ground's collider carries the cars);
// markings just above the surface. Metres.
constexpr float roadThickness = 0.01f;
constexpr float markingBase = 0.011f;
constexpr float markingThickness = 0.01f;
// Pavement boxes reach this far below the ground's top so they are closed solids for the bake.
constexpr float pavementFoot = 0.35f;
constexpr float lineWidth = 0.15f; // metres
// Arrows on one-way streets: metres of shaft, head bars and the shortest stretch given one.
constexpr float arrowShaft = 3.0f;
constexpr float arrowHead = 1.4f;
constexpr float arrowStretch = 12.0f;
// Metres from one zebra stripe to the next.
constexpr float zebraPitch = 1.5f;

const Color centreLineColor{0.95f, 0.8f, 0.25f, 1};
const Color laneLineColor{0.95f, 0.95f, 0.92f, 1};

} // namespace

void CityBuilder::buildStreets() {
    GameObject& streets = group("Streets");
    const auto& segments = geo_.segments();
    for (size_t s = 0; s < plan_.streets.size(); ++s) {
        const CityPlan::Street& street = plan_.streets[s];
        GameObject& holder = world_.createObject(street.name, &streets.transform());
        int index = 0;
        const int count = int(street.points.size()) - 1;
        for (const CityGeometry::Segment& g : segments)
            if (g.street == int(s))
                buildStreet(holder.transform(), g, index++, count);
        if (!street.traffic)
            buildMissionNodes(holder.transform(), street);
    }
}

void CityBuilder::buildStreet(Transform& parent, const CityGeometry::Segment& g, int index,
                              int count) {
    const CityPlan::Street& street = plan_.streets[size_t(g.street)];
    // A street of one segment names its parts plainly; a bent one numbers them by segment.
    const std::string tag = count > 1 ? " " + std::to_string(index) : "";
    const MapRect road = g.rect(g.road, g.halfRoad);
    block(parent, "Road" + tag, road.center, g.dir, 0,
          {street.carriageway, roadThickness, road.halfLength * 2}, plan_.roadColor, ground_,
          false);

    const float height = street.kerb + pavementFoot;
    std::vector<Span> spans;
    for (int side : {1, -1}) {
        int piece = 0;
        spans.clear();
        g.pavements(side, spans);
        for (const Span& span : spans) {
            const MapRect r = g.rect(span, street.sidewalk * 0.5f,
                                     float(side) * (g.halfRoad + street.sidewalk * 0.5f));
            block(parent, numbered(side > 0 ? "Sidewalk Right" : "Sidewalk Left", piece++) + tag,
                  r.center, g.dir, -pavementFoot, {street.sidewalk, height, r.halfLength * 2},
                  plan_.sidewalkColor, sidewalk_, true);
        }
    }
    buildMarkings(parent, g, tag);
    buildCrossings(parent, g, tag);
}

void CityBuilder::buildCrossings(Transform& parent, const CityGeometry::Segment& g,
                                 const std::string& tag) {
    const CityPlan::Street& street = plan_.streets[size_t(g.street)];
    int k = 0;
    for (const CityGeometry::Junction& j : g.junctions) {
        // Where the other street's pavements meet this carriageway, on both sides of it.
        const float walk = j.otherHalfWidth - j.otherHalfRoad;
        for (int side : {-1, 1}) {
            const float mid = j.at + float(side) * (j.otherHalfRoad + walk * 0.5f);
            if (mid - walk * 0.5f < 0 || mid + walk * 0.5f > g.length)
                continue;
            const Vector2 at = g.at(mid, 0);
            // Walkable and flush with the road, so pedestrians cross and wheels feel nothing.
            GameObject& crossing = world_.createObject(numbered("Crossing", k) + tag, &parent);
            crossing.setLayer(sidewalk_);
            crossing.transform().setLocalPosition({at.x, -pavementFoot * 0.5f, at.y});
            crossing.transform().setLocalRotation(
                Quaternion::euler(0, std::atan2(g.dir.x, g.dir.y) * mathf::Rad2Deg, 0));
            crossing.addComponent<BoxCollider>()->size = {street.carriageway, pavementFoot, walk};
            if (street.zebras) {
                const int stripes = int(street.carriageway / zebraPitch);
                for (int s = 0; s < stripes; ++s) {
                    const float across = (float(s) - float(stripes - 1) * 0.5f) * zebraPitch;
                    block(parent, numbered("Zebra", k) + tag + " Stripe " + std::to_string(s),
                          g.at(mid, across), g.dir, markingBase,
                          {zebraPitch * 0.5f, markingThickness, walk - 1}, laneLineColor, ground_,
                          false);
                }
            }
            ++k;
        }
    }
}

void CityBuilder::buildMarkings(Transform& parent, const CityGeometry::Segment& g,
                                const std::string& tag) {
    const CityPlan::Street& street = plan_.streets[size_t(g.street)];
    std::vector<Span> stretches;
    g.markingStretches(stretches);
    int k = 0;
    for (const Span& s : stretches) {
        const MapRect line = g.rect(s, lineWidth * 0.5f);
        const float length = s.second - s.first;
        if (street.twoWay) {
            block(parent, numbered("Centre Line", k) + tag, line.center, g.dir, markingBase,
                  {lineWidth, markingThickness, length}, centreLineColor, ground_, false);
        } else {
            block(parent, numbered("Lane Line", k) + tag, line.center, g.dir, markingBase,
                  {lineWidth, markingThickness, length}, laneLineColor, ground_, false);
            if (length >= arrowStretch) {
                // One arrow per stretch, in the right-hand lane, pointing the way traffic goes.
                const float mid = (s.first + s.second) * 0.5f;
                const Vector2 shaft = g.at(mid, street.lane);
                block(parent, numbered("Arrow", k) + tag, shaft, g.dir, markingBase,
                      {0.3f, markingThickness, arrowShaft}, laneLineColor, ground_, false);
                const Vector2 tip = g.at(mid + arrowShaft * 0.5f, street.lane);
                for (int side : {1, -1}) {
                    const float turn = float(side) * 0.785398f; // 45 degrees back from the tip
                    const Vector2 back = g.dir * -std::cos(turn) + g.right * std::sin(turn);
                    block(parent,
                          numbered(side > 0 ? "Arrow Head Right" : "Arrow Head Left", k) + tag,
                          tip + back * (arrowHead * 0.5f), back, markingBase,
                          {0.3f, markingThickness, arrowHead}, laneLineColor, ground_, false);
                }
            }
        }
        ++k;
    }
}

void CityBuilder::buildMissionNodes(Transform& parent, const CityPlan::Street& street) {
    std::vector<Vector2> points;
    for (size_t i = 0; i + 1 < street.points.size(); ++i) {
        const Vector2 a = street.points[i], b = street.points[i + 1];
        const int n = std::max(1, int(std::ceil(Vector2::distance(a, b) / street.nodeSpacing)));
        for (int k = 0; k < n; ++k)
            points.push_back(a + (b - a) * (float(k) / float(n)));
    }
    points.push_back(street.points.back());
    std::vector<RoadNode*> nodes;
    for (size_t k = 0; k < points.size(); ++k) {
        GameObject& o = world_.createObject(numbered("Node", int(k)), &parent);
        o.setLayer(missionNode_);
        o.transform().setLocalPosition({points[k].x, nodeHeight, points[k].y});
        auto* node = o.addComponent<RoadNode>();
        node->widthDistance = street.lane;
        node->mode = street.twoWay ? RoadNode::twoWayMode : "";
        nodes.push_back(node);
    }
    // An open chain from the first point to the last.
    for (size_t k = 0; k < nodes.size(); ++k) {
        if (k > 0)
            nodes[k]->previousNode = &nodes[k - 1]->transform();
        if (k + 1 < nodes.size())
            nodes[k]->nextNode = &nodes[k + 1]->transform();
    }
}

} // namespace vyr
