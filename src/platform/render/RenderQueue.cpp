/*
 * Collects one camera's draw items and puts them in drawing order. begin() has to come before the
 * adds, since it sets the camera that distances are measured from and drops the previous camera's
 * items. sort() then orders what was added, and items() hands it out.
 */
#include "platform/render/RenderQueue.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

#include <algorithm>
#include <cassert>
#include <functional>

namespace vyr {

const Camera& RenderQueue::camera() const {
    assert(camera_ && "the queue is only read while a camera is drawn");
    return *camera_;
}

void RenderQueue::begin(const Camera& camera) {
    camera_ = &camera;
    items_.clear();
}

void RenderQueue::add(const Mesh& mesh, const Material& material, const Matrix4x4& model,
                      int sortingOrder) {
    // Elements 12 to 14 are the translation, so distance is taken to the mesh's origin, not its
    // nearest point.
    const Vector3 origin{model.m[12], model.m[13], model.m[14]};
    const float distance = camera_ ? Vector3::distance(origin, camera_->transform().position()) : 0;
    items_.push_back(
        {&mesh, &material, model, distance, material.effectiveRenderQueue(), sortingOrder});
}

void RenderQueue::sort() {
    // Opaque items by material then mesh, so state changes are few; blended ones back to front
    // after their sorting order, so nearer glass and particles draw over farther ones.
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        const bool blendedA = a.material->blend() != Material::Blend::Opaque;
        const bool blendedB = b.material->blend() != Material::Blend::Opaque;
        if (blendedA != blendedB)
            return blendedB;
        if (!blendedA) {
            // std::less orders unrelated pointers consistently, which the built-in < does not
            // promise and the sort needs.
            if (a.material != b.material)
                return std::less<const Material*>()(a.material, b.material);
            return std::less<const Mesh*>()(a.mesh, b.mesh);
        }
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder < b.sortingOrder;
        // Farther first: 30 m goes before 5 m. Equal distances keep the order of adding, as the
        // sort is stable.
        return a.distance > b.distance;
    });
}

} // namespace vyr
