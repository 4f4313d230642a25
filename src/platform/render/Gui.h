#pragma once
// The immediate-mode GUI pass: during Update/LateUpdate components queue textures to draw in
// screen rectangles (cursors, markers, HUD overlays); after the scene the window draws them in
// depth order, and every frame, with or without a window, the queue starts empty again.
// GUI rectangles count pixels from the top-left corner of the screen, y down, as the game's
// GUI layout formulas do (unlike camera screen points, which count from the bottom-left).

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace vyr {

class Texture;

class Gui {
public:
    struct Item {
        Rect rect;              // pixels, from the top-left, y down
        const Texture* texture; // must live until the frame is drawn
        Color color;            // multiplies the texels
        float angleDegrees;     // clockwise on screen, about pivot
        Vector2 pivot;          // pixels, same space as rect
        int depth;              // greater depth is drawn first (behind)
        uint32_t order;         // call order, for equal depths
    };

    void drawTexture(Rect rect, const Texture& texture, Color color = Color::white(),
                     float angleDegrees = 0.0f, Vector2 pivot = {}, int depth = 0);

    // The frame's items, back to front.
    const std::vector<Item>& sortedItems();
    const std::vector<Item>& items() const { return items_; }
    void clear() { items_.clear(); }

private:
    std::vector<Item> items_; // reused every frame
};

} // namespace vyr
