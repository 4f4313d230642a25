#include "platform/render/VisibilityPass.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/RendererTable.h"

#include <cmath>

namespace vyr {

namespace {

// The same sums in the same order as GeometryUtility::testPlanesAABB, so game code that asks
// it about a renderer's box gets the pass's answer.
template <class View>
bool boxInView(const View& v, const Bounds& b) {
    const Vector3 c = b.center, e = b.extents;
    for (int p = 0; p < 6; ++p) {
        const float distance = v.nx[p] * c.x + v.ny[p] * c.y + v.nz[p] * c.z + v.d[p];
        const float reach = e.x * v.ax[p] + e.y * v.ay[p] + e.z * v.az[p];
        if (distance + reach < 0)
            return false;
    }
    return true;
}

} // namespace

VisibilityPass::CameraView VisibilityPass::viewOf(const FrustumPlanes& planes,
                                                  uint32_t cullingMask) {
    CameraView v;
    for (int p = 0; p < 6; ++p) {
        const Plane& plane = planes[size_t(p)];
        v.nx[p] = plane.normal.x;
        v.ny[p] = plane.normal.y;
        v.nz[p] = plane.normal.z;
        v.ax[p] = std::fabs(plane.normal.x);
        v.ay[p] = std::fabs(plane.normal.y);
        v.az[p] = std::fabs(plane.normal.z);
        v.d[p] = plane.distance;
    }
    v.cullingMask = cullingMask;
    return v;
}

void VisibilityPass::run(const World& world) {
    views_.clear();
    for (const Camera* camera : Camera::allCameras())
        if (&camera->world() == &world)
            views_.push_back(
                viewOf(GeometryUtility::calculateFrustumPlanes(*camera), camera->cullingMask.bits));

    // One walk over the packed records: a renderer is only touched when its flag flips (and,
    // for those not boxed by a mesh, to ask for its bounds).
    RendererTable& table = RendererTable::instance();
    changes_.clear();
    const size_t count = table.records.size();
    for (size_t i = 0; i < count; ++i) {
        const RendererRecord& record = table.records[i];
        if (record.world != &world)
            continue;
        bool visible = false;
        if (!views_.empty()) {
            table.refresh(i);
            const uint32_t layerBit = 1u << record.object->layer();
            for (const CameraView& view : views_) {
                if ((view.cullingMask & layerBit) && boxInView(view, record.bounds)) {
                    visible = true;
                    break;
                }
            }
        }
        if (visible != record.visible)
            changes_.push_back({Ref<Renderer>(table.renderers[i]), visible});
    }

    // Callbacks run after the whole pass, so a listener that moves or destroys objects cannot
    // change what the others see this frame.
    for (Change& change : changes_) {
        Renderer* r = change.renderer.get();
        if (r && r->listIndex_ >= 0 && r->isVisible() != change.visible)
            r->setVisible(change.visible);
    }
}

} // namespace vyr
