#pragma once
// Hands a canvas's quads to the render layer's GUI pass: a rect of a widget's own space, mapped
// to screen pixels (bottom-left, y up), becomes one rotated GUI rectangle (top-left, y down).

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/ui/Affine2.h"

namespace vyr {

class Gui;
class Texture;

class UiPainter {
public:
    UiPainter(Gui& gui, float screenHeight, int depth)
        : gui_(gui)
        , screenHeight_(screenHeight)
        , depth_(depth) {}

    void drawQuad(const Rect& local, const Affine2& toScreen, const Texture& texture, Color color);

private:
    Gui& gui_;
    float screenHeight_; // pixels
    int depth_;          // the GUI depth of every UI item: call order is the canvas order
};

} // namespace vyr
