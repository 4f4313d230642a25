#pragma once
// The draw items of one camera's frame: renderers add meshes with their material and placement
// in submit(); the backend sorts them (opaque grouped by material and mesh, blended back to front)
// and draws them. Its buffer is reused from frame to frame.

#include "platform/engine/math/Matrix4x4.h"

#include <cstdint>
#include <vector>

namespace vyr {

class Camera;
class Material;
class Mesh;

struct DrawItem {
    const Mesh* mesh;
    const Material* material;
    Matrix4x4 model;  // local to world
    float distance;   // metres from the camera to the item's origin, for blended sorting
    int queue;        // the material's render queue
    int sortingOrder; // the renderer's sorting order
};

class RenderQueue {
public:
    // The camera being drawn (billboards face it).
    const Camera& camera() const;
    // mesh and material must outlive the frame's drawing (the renderer's own or shared ones).
    void add(const Mesh& mesh, const Material& material, const Matrix4x4& model,
             int sortingOrder = 0);

    // For the backend: start a camera's list, sort it, read it.
    void begin(const Camera& camera);
    void sort();
    const std::vector<DrawItem>& items() const { return items_; }

private:
    const Camera* camera_ = nullptr;
    std::vector<DrawItem> items_;
};

} // namespace vyr
