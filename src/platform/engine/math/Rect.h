#pragma once
// Axis-aligned 2D rectangles for UI layout, viewports and minimap regions: a corner at (x, y)
// with the edges at x + width and y + height.

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vector2.h"

#include <cmath>

namespace vyr {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static constexpr Rect minMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    float xMin() const { return std::fmin(x, x + width); }
    float xMax() const { return std::fmax(x, x + width); }
    float yMin() const { return std::fmin(y, y + height); }
    float yMax() const { return std::fmax(y, y + height); }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Half-open: the min edges are inside, the max edges are not, so tiled rects never both
    // claim a point. Negative sizes are treated as flipped rects.
    bool contains(Vector2 p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    // True when the interiors share some area; touching edges do not overlap.
    bool overlaps(Rect o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // (0, 0) is the (x, y) corner, (1, 1) the opposite one; coordinates are clamped to [0, 1].
    static Vector2 normalizedToPoint(Rect r, Vector2 normalized) {
        return {mathf::lerp(r.x, r.x + r.width, normalized.x),
                mathf::lerp(r.y, r.y + r.height, normalized.y)};
    }
    static Vector2 pointToNormalized(Rect r, Vector2 point) {
        return {mathf::inverseLerp(r.x, r.x + r.width, point.x),
                mathf::inverseLerp(r.y, r.y + r.height, point.y)};
    }
};

inline bool operator==(Rect a, Rect b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline bool operator!=(Rect a, Rect b) {
    return !(a == b);
}

} // namespace vyr
