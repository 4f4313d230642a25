/*
 * Holds the points of a line and turns them into a ribbon mesh for the camera of each queue it is
 * submitted to. Submitting takes the centre of the world bounds as origin, converts the points to
 * world space, gives each its share of the length, and builds vertices relative to that origin.
 * The scratch arrays and the mesh are members overwritten by each build, so the mesh holds the
 * latest camera's ribbon only.
 */
#include "platform/render/LineRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRendererRibbon.h"
#include "platform/render/Material.h"
#include "platform/render/RenderQueue.h"

#include <fmt/format.h>

namespace vyr {

void LineRenderer::reflect(TypeBuilder<LineRenderer>& t) {
    t.field("positions", &LineRenderer::positions_)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("shader", &LineRenderer::shader)
        .field<int>("sortingOrder", &LineRenderer::sortingOrder)
        .op("SetPositionCount", &LineRenderer::setPositionCount);
}

// Materials assigned before waking win, and the shader name is then not even checked.
void LineRenderer::awake() {
    if (!materials.empty())
        return;
    if (!Material::shaderExists(shader))
        log::warn("{}: LineRenderer: unknown shader \"{}\"; drawn as Standard", gameObject().path(),
                  shader);
    setMaterial(std::make_shared<Material>(shader));
}

void LineRenderer::setPositionCount(int count) {
    // A negative count cast straight to size_t would ask for an enormous array.
    positions_.resize(count > 0 ? size_t(count) : 0);
}

void LineRenderer::setPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        warnBadIndex(index);
        return;
    }
    positions_[size_t(index)] = position;
}

Vector3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        warnBadIndex(index);
        return Vector3::zero();
    }
    return positions_[size_t(index)];
}

void LineRenderer::setPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

void LineRenderer::warnBadIndex(int index) const {
    const std::string path = gameObject().path();
    // The key contains the object's path, so one line's warning does not silence another's.
    log::warnOnce(fmt::format("LineRenderer index {}", path),
                  "{}: line point {} is outside the {} points of the line", path, index,
                  positionCount());
}

void LineRenderer::worldPositions(std::vector<Vector3>& out) const {
    out.resize(positions_.size());
    if (useWorldSpace) {
        std::copy(positions_.begin(), positions_.end(), out.begin());
        return;
    }
    const Matrix4x4& toWorld = transform().localToWorldMatrix();
    for (size_t i = 0; i < positions_.size(); ++i)
        out[i] = toWorld.multiplyPoint3x4(positions_[i]);
}

// Points at x = 0, 3 and 4 get parameters 0, 0.75 and 1, so widths from 0.1 to 0.5 give 0.4 at the
// middle point. Colours and u follow the same parameter.
void LineRenderer::buildMesh(Vector3 cameraPosition, Mesh& mesh, Vector3 origin) {
    worldPositions(scratchPoints_);
    ribbonDistanceParams(scratchPoints_, scratchParams_);
    buildRibbon(scratchPoints_, scratchParams_, {startWidth, endWidth, startColor, endColor},
                cameraPosition, origin, mesh);
}

Bounds LineRenderer::worldBounds() const {
    const float reach = ribbonReach({startWidth, endWidth, startColor, endColor});
    if (useWorldSpace)
        return ribbonBounds(positions_, reach, transform().position());
    // Visibility asks once per camera and frame: transform the corners of the local box
    // rather than every point. Widths are metres in the world, so they are added there.
    const Bounds local = ribbonBounds(positions_, 0, Vector3::zero());
    // Without points the local box sits at the local origin, which lands on the object's position,
    // as in the world-space case.
    const Matrix4x4& toWorld = transform().localToWorldMatrix();
    const Vector3 lo = local.min(), hi = local.max();
    Bounds out(toWorld.multiplyPoint3x4(lo), Vector3::zero());
    // Each bit of corner picks the high or low end of one axis: 5 is binary 101, giving hi.x,
    // lo.y, hi.z. Corner 0 is already in the box.
    for (int corner = 1; corner < 8; ++corner)
        out.encapsulate(toWorld.multiplyPoint3x4(
            {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
    out.expand(2 * reach);
    return out;
}

void LineRenderer::submit(RenderQueue& queue) {
    // A line with no material or fewer than two points has nothing to draw and queues nothing.
    const auto mat = material();
    if (!mat || positions_.size() < 2)
        return;
    // Drawn at the middle of the line, so blended sorting sees where the line is.
    const Vector3 origin = worldBounds().center;
    buildMesh(queue.camera().transform().position(), mesh_, origin);
    // The translation adds back the origin that buildMesh subtracted; both must use the same value
    // or the line shifts.
    queue.add(mesh_, *mat, Matrix4x4::translate(origin), sortingOrder);
}

} // namespace vyr
