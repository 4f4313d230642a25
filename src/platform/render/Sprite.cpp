/*
 * Describes a rectangle of a texture with a pivot and a scale, and derives texture coordinates and
 * a flat local box from them. The texture may be null.
 */
#include "platform/render/Sprite.h"

#include "platform/render/Texture.h"

#include <cassert>

namespace vyr {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture))
    , rect_(rect)
    , pivot_(pivot)
    , pixelsPerUnit_(pixelsPerUnit) {
    assert(pixelsPerUnit > 0 && "a sprite needs a positive pixels-per-unit");
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Vector2 pivot,
                                       float pixelsPerUnit) {
    const Rect whole{0, 0, texture ? float(texture->width()) : pixelsPerUnit,
                     texture ? float(texture->height()) : pixelsPerUnit};
    return std::make_shared<Sprite>(std::move(texture), whole, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::square() {
    // Built on the first call; later calls return the same object.
    static const std::shared_ptr<Sprite> shared =
        std::make_shared<Sprite>(nullptr, Rect{0, 0, 1, 1}, Vector2{0.5f, 0.5f}, 1.0f);
    return shared;
}

Rect Sprite::uvRect() const {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0)
        return {0, 0, 1, 1};
    const float w = float(texture_->width()), h = float(texture_->height());
    // Pixels become fractions of the texture: x 32 and width 64 on a texture 128 wide give 0.25
    // and 0.5.
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

Bounds Sprite::bounds() const {
    const Vector2 s = size();
    // Puts the pivot at the local origin: with a width of 2, pivot 0.5 spans -1 to 1 and pivot 0
    // spans 0 to 2.
    const Vector2 lo{-pivot_.x * s.x, -pivot_.y * s.y};
    Bounds b;
    b.setMinMax({lo.x, lo.y, 0}, {lo.x + s.x, lo.y + s.y, 0});
    return b;
}

} // namespace vyr
