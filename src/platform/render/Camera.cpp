#include "platform/render/Camera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace vyr {

namespace {

// Holds plain pointers without owning them, which is why a camera must leave before it dies. Being
// a local static, it is built on first use.
std::vector<Camera*>& cameraList() {
    static std::vector<Camera*> list;
    return list;
}

constexpr float minFieldOfView = 1.0f;
constexpr float maxFieldOfView = 179.0f;
constexpr float minNearClip = 0.01f;
// The smallest gap between the clip planes (and the smallest orthographic size) that still
// leaves a depth range to draw into.
constexpr float minDepthRange = 0.01f;
constexpr float maxNearClip = 1e6f;
constexpr float maxFarClip = 1e9f;

// The lens values the projection can use; one in-range value per field.
struct Lens {
    float fieldOfView;
    float nearClipPlane;
    float farClipPlane;
    float orthographicSize;
};

float inRange(float v, float low, float high, float fallback) {
    return std::isnan(v) ? fallback : std::clamp(v, low, high);
}

Lens usableLens(const Camera& c) {
    Lens lens;
    lens.fieldOfView = inRange(c.fieldOfView, minFieldOfView, maxFieldOfView, 60.0f);
    lens.nearClipPlane = inRange(c.nearClipPlane, minNearClip, maxNearClip, 0.3f);
    // The gap grows with the distance so that single precision still tells the planes apart.
    const float nearestFar =
        lens.nearClipPlane + std::max(minDepthRange, lens.nearClipPlane * 1e-3f);
    lens.farClipPlane =
        inRange(c.farClipPlane, nearestFar, maxFarClip, std::max(1000.0f, nearestFar));
    lens.orthographicSize = inRange(c.orthographicSize, minDepthRange, maxFarClip, 5.0f);
    return lens;
}

void keep(const Camera& c, const char* field, float& value, float usable, const char* range) {
    // Compared as bits: a NaN differs from itself, and is exactly what must be replaced.
    if (std::memcmp(&value, &usable, sizeof value) == 0)
        return;
    log::warn("camera \"{}\": {} {} is outside {}; using {}", c.gameObject().path(), field, value,
              range, usable);
    value = usable;
}

} // namespace

void Camera::OnValidate() {
    const Lens lens = usableLens(*this);
    keep(*this, "fieldOfView", fieldOfView, lens.fieldOfView, "1..179 degrees");
    keep(*this, "nearClipPlane", nearClipPlane, lens.nearClipPlane, "0.01 m to 1000 km");
    keep(*this, "farClipPlane", farClipPlane, lens.farClipPlane,
         "beyond the near plane, up to 1e9 m");
    keep(*this, "orthographicSize", orthographicSize, lens.orthographicSize, "above 0");
}

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("rect", &Camera::rect)
        .field("cullingMask", &Camera::cullingMask)
        .op("OnValidate", &Camera::OnValidate);
}

// With several tagged cameras, the one enabled earliest wins.
Camera* Camera::main() {
    const auto& list = cameraList();
    for (Camera* c : list)
        if (c->gameObject().compareTag("MainCamera"))
            return c;
    return list.empty() ? nullptr : list.front();
}

const std::vector<Camera*>& Camera::allCameras() {
    return cameraList();
}

Camera::~Camera() {
    Camera::onDisable();
}

void Camera::onEnable() {
    OnValidate();
    cameraList().push_back(this);
}

// Does nothing when the camera is not listed, so the destructor can call it again after a normal
// disable.
void Camera::onDisable() {
    auto& list = cameraList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Clamps the edges, not the size: on a 1280-pixel-wide screen, edges at 0.5 and 1.5 become 640 and
// 1280. A viewport wholly off screen shrinks to zero width or height.
Rect Camera::pixelRect() const {
    const float w = float(Screen::width());
    const float h = float(Screen::height());
    const float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f) * w;
    const float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f) * h;
    const float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f) * w;
    const float y1 = std::clamp(rect.yMax(), 0.0f, 1.0f) * h;
    return Rect::minMaxRect(x0, y0, x1, y1);
}

int Camera::pixelWidth() const {
    // At least 1 even for an empty viewport, whereas pixelRect then reports 0.
    return std::max(1, int(std::lround(pixelRect().width)));
}

int Camera::pixelHeight() const {
    return std::max(1, int(std::lround(pixelRect().height)));
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty or broken viewport rectangle still needs a shape the projection accepts.
    const float a = r.width / r.height;
    return std::isfinite(a) && a > 0 ? a : 1.0f;
}

Matrix4x4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // The camera's placement without scale: a scaled parent must not squash the view.
    return Matrix4x4::trs(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    const Lens lens = usableLens(*this);
    if (orthographic)
        return Matrix4x4::ortho(-lens.orthographicSize * a, lens.orthographicSize * a,
                                -lens.orthographicSize, lens.orthographicSize, lens.nearClipPlane,
                                lens.farClipPlane);
    return Matrix4x4::perspective(lens.fieldOfView, a, lens.nearClipPlane, lens.farClipPlane);
}

// A point behind the camera gets a negative z, yet its x and y may still fall within 0..1, so test
// z before treating it as on screen.
Vector3 Camera::worldToViewportPoint(Vector3 world) const {
    const Vector3 view = viewMatrix().multiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4::fromXYZ(view, 1.0f);
    // Points on the camera plane have no projection; keep them finite.
    const float w = std::fabs(clip.w) < 1e-20f ? 1e-20f : clip.w;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::viewportToWorldPoint(Vector3 viewport) const {
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    const float a = aspect();
    Vector3 view;
    if (orthographic) {
        view = {ndcX * orthographicSize * a, ndcY * orthographicSize, viewport.z};
    } else {
        const float halfHeight =
            std::tan(usableLens(*this).fieldOfView * 0.5f * mathf::Deg2Rad) * viewport.z;
        view = {ndcX * halfHeight * a, ndcY * halfHeight, viewport.z};
    }
    const Transform& t = transform();
    return t.position() + t.rotation() * view;
}

Vector3 Camera::viewportToScreenPoint(Vector3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

// Pixels outside the viewport give values outside 0..1, and an empty side gives 0 in place of a
// division by zero.
Vector3 Camera::screenToViewportPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::viewportPointToRay(Vector3 viewport) const {
    const Lens lens = usableLens(*this);
    const Vector3 nearPoint = viewportToWorldPoint({viewport.x, viewport.y, lens.nearClipPlane});
    const Vector3 farPoint = viewportToWorldPoint({viewport.x, viewport.y, lens.farClipPlane});
    return {nearPoint, (farPoint - nearPoint).normalized()};
}

Ray Camera::screenPointToRay(Vector3 screen) const {
    return viewportPointToRay(screenToViewportPoint(screen));
}

} // namespace vyr
