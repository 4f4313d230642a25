/*
 * Stores the enabled renderers and their records in two parallel arrays and keeps the world boxes
 * current. add() and remove() change both arrays together, so one index serves both. Removal fills
 * the hole from the end, so an index other than listIndex_ should not be kept across it. refresh()
 * recomputes a mesh-based box only when something it depends on has changed.
 */
#include "platform/render/RendererTable.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

#include <bit>
#include <cassert>
#include <cmath>

namespace vyr {

namespace {

bool samePlacement(const Matrix4x4& a, const Matrix4x4& b) {
    // Bitwise, so a NaN placement counts as moved every frame instead of never.
    for (int i = 0; i < 16; ++i)
        if (std::bit_cast<uint32_t>(a.m[i]) != std::bit_cast<uint32_t>(b.m[i]))
            return false;
    return true;
}

} // namespace

RendererTable& RendererTable::instance() {
    static RendererTable table;
    return table;
}

int RendererTable::add(Renderer& renderer, const RendererRecord& record) {
    renderers.push_back(&renderer);
    records.push_back(record);
    return int(renderers.size()) - 1;
}

// Removing index 0 from A, B, C leaves C, B and gives C index 0. When the entry is itself the last
// one, its own listIndex_ is written again, so the caller resets it afterwards.
void RendererTable::remove(int index) {
    assert(index >= 0 && size_t(index) < renderers.size());
    Renderer* last = renderers.back();
    renderers[size_t(index)] = last;
    records[size_t(index)] = records.back();
    last->listIndex_ = index;
    renderers.pop_back();
    records.pop_back();
}

void RendererTable::refresh(size_t i) {
    RendererRecord& r = records[i];
    if (!r.fromMesh) {
        r.bounds = renderers[i]->worldBounds();
        return;
    }
    const Matrix4x4& placement = r.object->transform().localToWorldMatrix();
    const bool meshChanged = r.mesh && r.mesh->version() != r.meshVersion;
    if (!r.stale && !meshChanged && samePlacement(placement, r.placement))
        return;
    r.placement = placement;
    r.meshVersion = r.mesh ? r.mesh->version() : 0;
    r.bounds = transformBounds(placement, r.mesh ? r.mesh->bounds() : Bounds());
    r.stale = false;
}

Bounds transformBounds(const Matrix4x4& m, const Bounds& local) {
    const Vector3 c = local.center, e = local.extents;
    Bounds world;
    for (int row = 0; row < 3; ++row) {
        world.center[row] =
            m.m[row] * c.x + m.m[4 + row] * c.y + m.m[8 + row] * c.z + m.m[12 + row];
        // Absolute values keep the extents positive: a quarter turn about z takes (2, 1, 0) to (1,
        // 2, 0), where signed terms would give -1 for x.
        world.extents[row] = std::fabs(m.m[row]) * e.x + std::fabs(m.m[4 + row]) * e.y +
                             std::fabs(m.m[8 + row]) * e.z;
    }
    return world;
}

} // namespace vyr
