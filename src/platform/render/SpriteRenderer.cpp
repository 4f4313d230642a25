/*
 * Draws a sprite as a two-triangle quad and caches the mesh between frames. Each submit() compares
 * the current sprite, colour and flips with those of the last build and calls buildMesh() only
 * when they differ. awake() supplies a material when none was set, and submit() keeps that one's
 * texture in step with the sprite.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteCodec.h"

#include <utility>

namespace vyr {

void SpriteRenderer::reflect(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field<int>("sortingOrder", &SpriteRenderer::sortingOrder);
}

void SpriteRenderer::awake() {
    if (!material()) {
        // Kept in ownMaterial_ as well, so that submit() can tell this material from one set by
        // other code.
        ownMaterial_ = std::make_shared<Material>("Sprites/Default");
        setMaterial(ownMaterial_);
    }
}

void SpriteRenderer::buildMesh(Mesh& mesh) const {
    mesh.clear();
    if (sprite) {
        const Bounds b = sprite->bounds();
        float x0 = b.min().x, x1 = b.max().x, y0 = b.min().y, y1 = b.max().y;
        const Rect uv = sprite->uvRect();
        float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
        // A flip mirrors the corners about the pivot and swaps the texture edges, keeping the
        // corner order (and so the winding) the same.
        if (flipX) {
            // With x from -0.5 to 1.5, the swap and negation give -1.5 to 0.5: x0 is still the
            // left edge, and the pivot stays at 0.
            std::swap(x0, x1);
            x0 = -x0;
            x1 = -x1;
            std::swap(u0, u1);
        }
        if (flipY) {
            std::swap(y0, y1);
            y0 = -y0;
            y1 = -y1;
            std::swap(v0, v1);
        }
        // Counter-clockwise for a camera looking along +z: bottom-left, bottom-right,
        // top-right, top-left.
        mesh.vertices = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
        mesh.normals.assign(4, Vector3::back());
        mesh.uv = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        mesh.colors.assign(4, color);
        mesh.indices = {0, 1, 2, 0, 2, 3};
    }
    // Needed for the empty case too, since clear() has already changed the mesh.
    mesh.markChanged();
}

Bounds SpriteRenderer::worldBounds() const {
    if (!sprite)
        return Bounds(transform().position(), Vector3::zero());
    // All four corners are needed once the object is rotated. A unit square turned 45 degrees
    // about z puts lo and hi both at x = 0, and only the other two corners give the box its width
    // of about 1.41.
    const Bounds local = sprite->bounds();
    const Matrix4x4& toWorld = transform().localToWorldMatrix();
    const Vector3 lo = local.min(), hi = local.max();
    Bounds out(toWorld.multiplyPoint3x4(lo), Vector3::zero());
    out.encapsulate(toWorld.multiplyPoint3x4({hi.x, lo.y, 0}));
    out.encapsulate(toWorld.multiplyPoint3x4({hi.x, hi.y, 0}));
    out.encapsulate(toWorld.multiplyPoint3x4({lo.x, hi.y, 0}));
    return out;
}

void SpriteRenderer::submit(RenderQueue& queue) {
    const auto mat = material();
    if (!mat || !sprite)
        return;
    // Placement and sortingOrder are left out because they go to the queue separately, so a moving
    // sprite reuses its mesh. The colour is in because it is baked into the vertices.
    const Built wanted{sprite.get(), color, flipX, flipY};
    if (!builtOnce_ || !(wanted == built_)) {
        buildMesh(mesh_);
        built_ = wanted;
        builtOnce_ = true;
    }
    // Only the material made here follows the sprite: a material handed in may be shared.
    if (mat == ownMaterial_ && ownMaterial_->mainTexture != sprite->texture())
        ownMaterial_->mainTexture = sprite->texture();
    queue.add(mesh_, *mat, transform().localToWorldMatrix(), sortingOrder);
}

} // namespace vyr
