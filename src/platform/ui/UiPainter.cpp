/*
 * Reduces a mapped rect to a position, size and angle by mapping three corners and measuring the
 * edges between them. The bottom edge gives width and angle, the left edge gives height.
 */
#include "platform/ui/UiPainter.h"

#include "platform/engine/math/Mathf.h"
#include "platform/render/Gui.h"

#include <cmath>

namespace vyr {

void UiPainter::drawQuad(const Rect& local, const Affine2& toScreen, const Texture& texture,
                         Color color) {
    if (color.a <= 0 || local.width == 0 || local.height == 0)
        return;
    // Flips y: on a screen 600 high, 100 from the bottom becomes 500 from the top.
    auto gui = [this](Vector2 p) { return Vector2{p.x, screenHeight_ - p.y}; };
    const Vector2 bottomLeft = gui(toScreen.apply({local.xMin(), local.yMin()}));
    const Vector2 bottomRight = gui(toScreen.apply({local.xMax(), local.yMin()}));
    const Vector2 topLeft = gui(toScreen.apply({local.xMin(), local.yMax()}));
    const Vector2 along = bottomRight - bottomLeft;
    const float width = along.magnitude();
    const float height = (topLeft - bottomLeft).magnitude();
    // The GUI turns its rect about the pivot: the top-left corner stays where it is.
    const float angle = std::atan2(along.y, along.x) * mathf::Rad2Deg;
    // Tiny angles left by rounding are passed as exactly 0.
    gui_.drawTexture({topLeft.x, topLeft.y, width, height}, texture, color,
                     std::fabs(angle) < 1e-4f ? 0.0f : angle, topLeft, depth_);
}

} // namespace vyr
