/*
 * Records where the object has been and draws that path as a ribbon turned towards the camera.
 * lateUpdate() drops expired points from the old end of a ring and adds new ones at the other;
 * submit() then has pathPoints() list them newest first and buildRibbon() turn the list into a
 * mesh. The mesh depends on the camera position, so it is rebuilt on every submit that draws.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRendererRibbon.h"
#include "platform/render/Material.h"
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cassert>

namespace vyr {

void TrailRenderer::reflect(TypeBuilder<TrailRenderer>& t) {
    t.field("time", &TrailRenderer::time)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("emitting", &TrailRenderer::emitting)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("startColor", &TrailRenderer::startColor)
        .field("endColor", &TrailRenderer::endColor)
        .field("shader", &TrailRenderer::shader)
        .field<int>("sortingOrder", &TrailRenderer::sortingOrder)
        .op("Clear", &TrailRenderer::clear);
}

void TrailRenderer::awake() {
    if (!materials.empty())
        return;
    if (!Material::shaderExists(shader))
        log::warn("{}: TrailRenderer: unknown shader \"{}\"; drawn as Standard",
                  gameObject().path(), shader);
    setMaterial(std::make_shared<Material>(shader));
}

// The ring keeps its storage, so the next trail fills the same slots without allocating.
void TrailRenderer::clear() {
    first_ = 0;
    count_ = 0;
}

Vector3 TrailRenderer::getPosition(int index) const {
    assert(index >= 0 && size_t(index) < count_);
    return at(size_t(index)).position;
}

void TrailRenderer::push(const Point& p) {
    // A full ring is copied out oldest first, because changing its size would change where the
    // wrapped indices land. The oldest point is then in slot 0.
    if (count_ == ring_.size()) {
        std::vector<Point> grown;
        grown.reserve(ring_.empty() ? 64 : ring_.size() * 2);
        for (size_t i = 0; i < count_; ++i)
            grown.push_back(at(i));
        // The slots must exist, not just be reserved, since at() and the write below wrap by
        // size().
        grown.resize(grown.capacity());
        ring_.swap(grown);
        first_ = 0;
    }
    // With 128 slots, first_ = 120 and count_ = 10, the new point goes to slot 130 % 128 = 2.
    ring_[(first_ + count_) % ring_.size()] = p;
    ++count_;
}

void TrailRenderer::lateUpdate() {
    const double now = world().time().timeAsDouble();
    // Runs before the emitting check so that a stopped trail still fades out. Points are in order
    // of birth, so the first one young enough ends the loop. With time at 5, a point born at 2
    // goes at 7.
    while (count_ > 0 && now - at(0).born >= double(time)) {
        first_ = (first_ + 1) % ring_.size();
        --count_;
    }
    if (!emitting || time <= 0)
        return;
    const Vector3 here = transform().position();
    // A minVertexDistance of 0 or less records a point on every update, even at a standstill.
    if (count_ == 0 ||
        Vector3::distance(at(count_ - 1).position, here) >= std::max(minVertexDistance, 0.0f))
        push({here, now});
}

void TrailRenderer::pathPoints(std::vector<Vector3>& points, std::vector<float>& params) const {
    points.clear();
    params.clear();
    const double now = world().time().timeAsDouble();
    const double life = time > 0 ? double(time) : 1.0;
    if (emitting) {
        points.push_back(transform().position());
        params.push_back(0);
    }
    for (size_t i = count_; i-- > 0;) {
        const Point& p = at(i);
        // The head was recorded at the object: drawing it again would add a zero-length piece.
        if (emitting && i + 1 == count_ && p.position == points.front())
            continue;
        points.push_back(p.position);
        // At time 5, a point 2 seconds old gets 0.4. The cap holds the share at 1 for a point past
        // its life that lateUpdate() has not dropped yet.
        params.push_back(float(std::min(1.0, (now - p.born) / life)));
    }
}

void TrailRenderer::buildMesh(Vector3 cameraPosition, Mesh& mesh, Vector3 origin) {
    pathPoints(scratchPoints_, scratchParams_);
    buildRibbon(scratchPoints_, scratchParams_, {startWidth, endWidth, startColor, endColor},
                cameraPosition, origin, mesh);
}

Bounds TrailRenderer::worldBounds() const {
    const Vector3 here = transform().position();
    Bounds b(here, Vector3::zero());
    for (size_t i = 0; i < count_; ++i)
        b.encapsulate(at(i).position);
    // The points are only the centre line, so the box is grown to allow for the ribbon's width.
    b.expand(2 * ribbonReach({startWidth, endWidth, startColor, endColor}));
    return b;
}

void TrailRenderer::submit(RenderQueue& queue) {
    const auto mat = material();
    if (!mat || count_ == 0)
        return;
    // Drawn at the object, so blended sorting sees where the trail is.
    const Vector3 origin = transform().position();
    // Subtracting the origin here and translating by it below cancel out: a point at x = 998 with
    // the object at 1000 is stored near -2.
    buildMesh(queue.camera().transform().position(), mesh_, origin);
    queue.add(mesh_, *mat, Matrix4x4::translate(origin), sortingOrder);
}

} // namespace vyr
