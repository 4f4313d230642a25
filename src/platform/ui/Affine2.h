#pragma once
// A 2D affine map, what a rectangle transform's chain of placements, turns and scales adds up to:
// from a widget's local space (canvas units, origin at its pivot) to screen pixels.

#include "platform/engine/math/Vector2.h"

#include <cmath>

namespace vyr {

struct Affine2 {
    // x' = a·x + c·y + tx, y' = b·x + d·y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise on a y-up screen.
    static Affine2 rotation(float radians) {
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }

    Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 applyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float determinant() const { return a * d - b * c; }
    // False for a degenerate map (a zero scale): nothing maps back.
    bool inverseApply(Vector2 p, Vector2& out) const {
        const float det = determinant();
        if (std::fabs(det) < 1e-12f)
            return false;
        const float x = p.x - tx, y = p.y - ty;
        out = {(d * x - c * y) / det, (-b * x + a * y) / det};
        return true;
    }
};

inline Affine2 operator*(const Affine2& m, const Affine2& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
}

} // namespace vyr
