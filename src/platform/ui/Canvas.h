#pragma once
// The root of a screen-space overlay: its widgets are laid out over the whole screen, scaled so
// a layout made for the reference resolution fits any screen, and drawn over the scene; canvases
// with a higher sorting order are drawn over (and take touches before) lower ones.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"

namespace vyr {

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    static void reflect(TypeBuilder<Canvas>& t);

    int sortingOrder = 0;                                 // higher draws on top and is hit first
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize; // how canvas units map to pixels
    float scaleFactor = 1.0f;                             // pixels per unit at constant pixel size
    Vector2 referenceResolution{1280.0f, 720.0f}; // canvas units of the screen it was made for
    float matchWidthOrHeight = 0.0f; // 0 scales with the width, 1 with the height, between blends

    // Screen pixels per canvas unit on the current screen.
    float pixelsPerUnit() const;
    // The whole screen in canvas units, from the bottom-left corner.
    Rect rootRect() const;

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace vyr
