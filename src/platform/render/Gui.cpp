/*
 * Queues GUI quads by texture address and sorts that same queue in place when it is asked for in
 * drawing order.
 */
#include "platform/render/Gui.h"

#include <algorithm>

namespace vyr {

void Gui::drawTexture(Rect rect, const Texture& texture, Color color, float angleDegrees,
                      Vector2 pivot, int depth) {
    items_.push_back({rect, &texture, color, angleDegrees, pivot, depth, uint32_t(items_.size())});
}

const std::vector<Gui::Item>& Gui::sortedItems() {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth)
            return a.depth > b.depth;
        // std::sort is not stable, so equal depths need this tie-break.
        return a.order < b.order;
    });
    return items_;
}

} // namespace vyr
