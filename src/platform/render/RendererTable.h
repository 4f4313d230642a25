#pragma once
// The packed list of enabled renderers that visibility walks every frame. Each renderer has a
// record beside it with what the frustum test needs, its world box kept from frame to frame, so
// ten thousand props that stand still cost a read of their placement and a few plane tests, and
// the renderer itself is only touched when its flag flips.

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Matrix4x4.h"

#include <cstdint>
#include <vector>

namespace vyr {

class GameObject;
class Mesh;
class Renderer;
class World;

struct RendererRecord {
    Bounds bounds;                // world box, metres; current after refresh()
    const World* world = nullptr; // the renderer's world (a component never changes it)
    const GameObject* object = nullptr;
    // Renderers whose box is their mesh's local box through the transform: the box is kept
    // until the placement or the mesh changes. Others give worldBounds() every frame.
    bool fromMesh = false;
    bool stale = true;          // box not computed since enabling or a change of mesh
    bool visible = false;       // mirrors the renderer's flag
    const Mesh* mesh = nullptr; // null: an empty box at the object's position
    uint64_t meshVersion = 0;   // mesh version the box was made from
    Matrix4x4 placement;        // local-to-world matrix the box was made from
};

class RendererTable {
public:
    static RendererTable& instance();

    // Same order in both; a renderer's index is its listIndex_.
    std::vector<Renderer*> renderers;
    std::vector<RendererRecord> records;

    int add(Renderer& renderer, const RendererRecord& record);
    // Swap-remove; the renderer moved into the hole learns its new index.
    void remove(int index);

    // Brings record i's world box up to date with its renderer's placement and mesh.
    void refresh(size_t i);
};

// The world box of a local box placed by a local-to-world matrix: the centre moved, the
// extents through the absolute rotation and scale.
Bounds transformBounds(const Matrix4x4& m, const Bounds& local);

} // namespace vyr
