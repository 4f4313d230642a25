#pragma once
// The once-a-frame visibility test of every enabled renderer against every enabled camera of a
// world, on the CPU so a headless run hears the same became-visible / became-invisible calls as
// a windowed one. The window's drawing reads the result and never changes it.

#include "platform/engine/Ref.h"
#include "platform/render/GeometryUtility.h"

#include <cstdint>
#include <vector>

namespace vyr {

class Renderer;
class World;

class VisibilityPass {
public:
    // Updates every renderer's visible flag, then calls the listeners of those that changed.
    void run(const World& world);

private:
    // A camera's six planes laid out for the box test of the whole table: normals, their
    // absolute values (how far a box's extents reach along them) and offsets, plane by plane.
    struct CameraView {
        float nx[6], ny[6], nz[6];
        float ax[6], ay[6], az[6];
        float d[6];
        uint32_t cullingMask; // layer bits
    };
    struct Change {
        Ref<Renderer> renderer; // may die in an earlier listener's callback
        bool visible;
    };
    static CameraView viewOf(const FrustumPlanes& planes, uint32_t cullingMask);

    std::vector<CameraView> views_; // reused every frame
    std::vector<Change> changes_;   // reused every frame
};

} // namespace vyr
