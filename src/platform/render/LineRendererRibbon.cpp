#include "platform/render/LineRendererRibbon.h"

#include "platform/engine/math/Mathf.h"
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace vyr {

namespace {

// The direction of the path at point i: through both neighbours where it can, so a corner's
// two quads share the vertices between them.
Vector3 tangentAt(const std::vector<Vector3>& p, size_t i, Vector3 previous) {
    const size_t last = p.size() - 1;
    const Vector3 a = p[i > 0 ? i - 1 : 0];
    const Vector3 b = p[i < last ? i + 1 : last];
    Vector3 t = (b - a).normalized();
    if (t == Vector3::zero() && i < last)
        t = (p[i + 1] - p[i]).normalized();
    if (t == Vector3::zero() && i > 0)
        t = (p[i] - p[i - 1]).normalized();
    return t == Vector3::zero() ? previous : t;
}

// Unit vector across the path, perpendicular to the tangent and to the view ray. Looking
// straight down the path any perpendicular serves.
Vector3 sideAt(Vector3 point, Vector3 tangent, Vector3 cameraPosition) {
    Vector3 side = Vector3::cross(tangent, cameraPosition - point).normalized();
    if (side != Vector3::zero())
        return side;
    side = Vector3::cross(tangent, Vector3::up()).normalized();
    if (side != Vector3::zero())
        return side;
    return Vector3::cross(tangent, Vector3::right()).normalized();
}

} // namespace

void buildRibbon(const std::vector<Vector3>& points, const std::vector<float>& params,
                 const RibbonStyle& style, Vector3 cameraPosition, Vector3 origin, Mesh& mesh) {
    mesh.clear();
    const size_t n = points.size();
    if (n >= 2 && params.size() == n) {
        Vector3 tangent = Vector3::right();
        Vector3 previousSide;
        for (size_t i = 0; i < n; ++i) {
            const float t = params[i];
            tangent = tangentAt(points, i, tangent);
            Vector3 side = sideAt(points[i], tangent, cameraPosition);
            // Where the path folds back on screen the side turns over; keeping it on the same
            // side folds the ribbon like a strip of paper instead of twisting it to nothing.
            if (i > 0 && Vector3::dot(side, previousSide) < 0)
                side = -side;
            previousSide = side;
            const float half = 0.5f * mathf::lerpUnclamped(style.startWidth, style.endWidth, t);
            const Color colour = Color::lerp(style.startColor, style.endColor, t);
            // With the side from cross(tangent, toward camera), "minus side" runs along the
            // bottom edge as seen by the camera, so unfolded quads wind counter-clockwise on
            // screen.
            const Vector3 centre = points[i] - origin;
            mesh.vertices.push_back(centre - side * half);
            mesh.vertices.push_back(centre + side * half);
            mesh.uv.push_back({t, 0});
            mesh.uv.push_back({t, 1});
            mesh.colors.push_back(colour);
            mesh.colors.push_back(colour);
        }
        for (uint32_t i = 0; i + 1 < n; ++i) {
            const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
            mesh.indices.insert(mesh.indices.end(), {a, c, d, a, d, b});
        }
    }
    mesh.markChanged();
}

void ribbonDistanceParams(const std::vector<Vector3>& points, std::vector<float>& params) {
    const size_t n = points.size();
    params.resize(n);
    if (n == 0)
        return;
    float total = 0;
    params[0] = 0;
    for (size_t i = 1; i < n; ++i) {
        total += Vector3::distance(points[i - 1], points[i]);
        params[i] = total;
    }
    for (size_t i = 0; i < n; ++i)
        params[i] = total > 0 ? params[i] / total : (n > 1 ? float(i) / float(n - 1) : 0.0f);
}

float ribbonReach(const RibbonStyle& style) {
    return 0.5f * std::max(std::fabs(style.startWidth), std::fabs(style.endWidth));
}

Bounds ribbonBounds(const std::vector<Vector3>& points, float margin, Vector3 fallback) {
    if (points.empty())
        return Bounds(fallback, Vector3::zero());
    Vector3 lo = points[0], hi = points[0];
    for (const Vector3& p : points) {
        lo = Vector3::min(lo, p);
        hi = Vector3::max(hi, p);
    }
    const Vector3 grow{margin, margin, margin};
    Bounds b;
    b.setMinMax(lo - grow, hi + grow);
    return b;
}

} // namespace vyr
