#pragma once
// A picture for the 2D minigame and flat props: a rectangle of a texture, how many of its
// pixels make one metre, and the point of the rectangle that sits on the object. Shared and
// never changed once made, so renderers may keep what they built from it.

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"

#include <memory>

namespace vyr {

class Texture;

class Sprite {
public:
    // rect in texture pixels from the bottom-left; pivot as a share of the rect ((0.5, 0.5) is
    // its centre); a positive pixelsPerUnit. Without a texture the sprite is a plain white
    // rectangle of rect's size.
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f);
    // The whole texture.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // A white square one metre across with its pivot at the centre: the minigame's blocks and
    // platforms, tinted by their renderer's colour.
    static std::shared_ptr<Sprite> square();

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // Metres: rect's size over pixelsPerUnit.
    Vector2 size() const { return rect_.size() / pixelsPerUnit_; }
    // The part of the texture in 0..1 coordinates (all of it without a texture).
    Rect uvRect() const;
    // The quad in the object's x/y plane, the pivot at the origin.
    Bounds bounds() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;           // texture pixels from the bottom-left
    Vector2 pivot_;       // share of rect
    float pixelsPerUnit_; // texture pixels per metre
};

} // namespace vyr
