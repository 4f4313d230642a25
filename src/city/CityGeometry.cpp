#include "city/CityGeometry.h"

#include <algorithm>
#include <cmath>

namespace vyr {
namespace {

// Metres within which a crossing counts at a segment's end and points lie on a line.
constexpr float endTolerance = 0.5f;
// Metres of bare road left between a marking and a junction.
constexpr float markingGap = 1.5f;

float cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Half the extent of r projected on a unit axis.
float extentAlong(const MapRect& r, Vector2 axis) {
    const Vector2 side{r.axis.y, -r.axis.x};
    return std::fabs(Vector2::dot(r.axis, axis)) * r.halfLength +
           std::fabs(Vector2::dot(side, axis)) * r.halfWidth;
}

} // namespace

MapRect MapRect::fromBounds(Vector2 min, Vector2 max) {
    return {(min + max) * 0.5f, {1, 0}, (max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f};
}

bool MapRect::overlaps(const MapRect& other, float margin) const {
    const Vector2 axes[4] = {axis, {axis.y, -axis.x}, other.axis, {other.axis.y, -other.axis.x}};
    const Vector2 d = other.center - center;
    for (Vector2 ax : axes) {
        const float gap =
            std::fabs(Vector2::dot(d, ax)) - extentAlong(*this, ax) - extentAlong(other, ax);
        if (gap >= -margin)
            return false;
    }
    return true;
}

bool MapRect::contains(Vector2 p) const {
    const Vector2 d = p - center;
    const Vector2 side{axis.y, -axis.x};
    return std::fabs(Vector2::dot(d, axis)) <= halfLength &&
           std::fabs(Vector2::dot(d, side)) <= halfWidth;
}

MapRect CityGeometry::Segment::rect(Span span, float halfAcross, float acrossCenter) const {
    const float mid = (span.first + span.second) * 0.5f;
    return {at(mid, acrossCenter), dir, (span.second - span.first) * 0.5f, halfAcross};
}

void CityGeometry::Segment::pavements(int side, std::vector<Span>& out) const {
    float start = 0, end = length;
    std::vector<Span> gaps;
    for (const Junction& j : junctions) {
        const bool reaches = side > 0 ? j.reachesRight : j.reachesLeft;
        if (reaches) {
            gaps.push_back({j.at - j.otherHalfRoad, j.at + j.otherHalfRoad});
        } else if (j.at < endTolerance) {
            start = std::min(start, -j.otherHalfWidth);
        } else if (j.at > length - endTolerance) {
            end = std::max(end, length + j.otherHalfWidth);
        }
    }
    std::sort(gaps.begin(), gaps.end());
    float from = start;
    for (const Span& g : gaps) {
        if (g.first > from)
            out.push_back({from, std::min(g.first, end)});
        from = std::max(from, g.second);
    }
    if (end > from)
        out.push_back({from, end});
}

void CityGeometry::Segment::frontages(int side, std::vector<Span>& out) const {
    std::vector<Span> gaps;
    for (const Junction& j : junctions)
        if (side > 0 ? j.reachesRight : j.reachesLeft)
            gaps.push_back({j.at - j.otherHalfWidth, j.at + j.otherHalfWidth});
    std::sort(gaps.begin(), gaps.end());
    float from = 0;
    for (const Span& g : gaps) {
        if (g.first > from)
            out.push_back({from, std::min(g.first, length)});
        from = std::max(from, g.second);
    }
    if (length > from)
        out.push_back({from, length});
}

void CityGeometry::Segment::markingStretches(std::vector<Span>& out) const {
    std::vector<Span> gaps;
    for (const Junction& j : junctions)
        gaps.push_back({j.at - j.otherHalfRoad - markingGap, j.at + j.otherHalfRoad + markingGap});
    std::sort(gaps.begin(), gaps.end());
    float from = markingGap;
    const float end = length - markingGap;
    for (const Span& g : gaps) {
        if (g.first > from)
            out.push_back({from, std::min(g.first, end)});
        from = std::max(from, g.second);
    }
    if (end > from)
        out.push_back({from, end});
}

CityGeometry::CityGeometry(const CityPlan& plan) {
    for (size_t s = 0; s < plan.streets.size(); ++s) {
        const CityPlan::Street& street = plan.streets[s];
        for (size_t i = 0; i + 1 < street.points.size(); ++i) {
            Segment g;
            g.street = int(s);
            g.a = street.points[i];
            g.b = street.points[i + 1];
            g.length = Vector2::distance(g.a, g.b);
            g.dir = (g.b - g.a) / g.length;
            g.right = {g.dir.y, -g.dir.x};
            g.halfRoad = street.carriageway * 0.5f;
            g.halfWidth = g.halfRoad + street.sidewalk;
            segments_.push_back(g);
        }
    }
    findJunctions();
}

void CityGeometry::findJunctions() {
    for (Segment& g : segments_) {
        g.road = {0, g.length};
        g.footprint = {0, g.length};
        for (const Segment& o : segments_) {
            if (&o == &g)
                continue;
            const float denom = cross(g.dir, o.dir);
            if (std::fabs(denom) < 0.1f)
                continue; // parallel streets never meet
            const Vector2 d = o.a - g.a;
            const float t = cross(d, o.dir) / denom;
            const float u = cross(d, g.dir) / denom;
            if (t < -endTolerance || t > g.length + endTolerance || u < -endTolerance ||
                u > o.length + endTolerance)
                continue;
            Junction j;
            j.at = std::clamp(t, 0.0f, g.length);
            j.otherHalfRoad = o.halfRoad;
            j.otherHalfWidth = o.halfWidth;
            const float da = Vector2::dot(o.a - g.a, g.right);
            const float db = Vector2::dot(o.b - g.a, g.right);
            j.reachesRight = std::max(da, db) > g.halfRoad;
            j.reachesLeft = std::min(da, db) < -g.halfRoad;
            if (j.at < endTolerance) {
                g.road.first = std::min(g.road.first, -o.halfRoad);
                g.footprint.first = std::min(g.footprint.first, -o.halfWidth);
            }
            if (j.at > g.length - endTolerance) {
                g.road.second = std::max(g.road.second, g.length + o.halfRoad);
                g.footprint.second = std::max(g.footprint.second, g.length + o.halfWidth);
            }
            g.junctions.push_back(j);
        }
        std::sort(g.junctions.begin(), g.junctions.end(),
                  [](const Junction& x, const Junction& y) { return x.at < y.at; });
    }
}

bool CityGeometry::onCarriageway(const MapRect& r, float margin) const {
    for (const Segment& g : segments_)
        if (g.rect(g.road, g.halfRoad).overlaps(r, margin))
            return true;
    return false;
}

bool CityGeometry::onStreet(const MapRect& r, float margin) const {
    for (const Segment& g : segments_)
        if (g.rect(g.footprint, g.halfWidth).overlaps(r, margin))
            return true;
    return false;
}

const CityGeometry::Segment* CityGeometry::segmentAlong(Vector2 p, Vector2 q) const {
    for (const Segment& g : segments_) {
        const float tp = Vector2::dot(p - g.a, g.dir);
        const float tq = Vector2::dot(q - g.a, g.dir);
        const float offP = std::fabs(Vector2::dot(p - g.a, g.right));
        const float offQ = std::fabs(Vector2::dot(q - g.a, g.right));
        if (offP < 1 && offQ < 1 && std::min(tp, tq) > -1 && std::max(tp, tq) < g.length + 1)
            return &g;
    }
    return nullptr;
}

} // namespace vyr
