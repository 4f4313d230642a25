#include "platform/render/VisibilityPass.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace vyr {

void VisibilityPass::run(const World& world) {
    views_.clear();
    for (const Camera* camera : Camera::allCameras())
        if (&camera->world() == &world)
            views_.push_back(
                {GeometryUtility::calculateFrustumPlanes(*camera), camera->cullingMask.bits});

    changes_.clear();
    for (Renderer* r : Renderer::enabledRenderers()) {
        if (&r->world() != &world)
            continue;
        const uint32_t layerBit = 1u << r->gameObject().layer();
        bool visible = false;
        if (!views_.empty()) {
            const Bounds bounds = r->worldBounds();
            for (const CameraView& view : views_) {
                if ((view.cullingMask & layerBit) &&
                    GeometryUtility::testPlanesAABB(view.planes, bounds)) {
                    visible = true;
                    break;
                }
            }
        }
        if (visible != r->isVisible())
            changes_.push_back({Ref<Renderer>(r), visible});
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
