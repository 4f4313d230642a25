/*
 * Works out how many screen pixels one canvas unit covers, derives the screen's size in units from
 * that, and keeps the canvas listed with the UI system while it is enabled.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace vyr {

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder)
        .field("uiScaleMode", &Canvas::uiScaleMode)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::pixelsPerUnit() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    // Blending in log space keeps the scale between the two ratios even for odd screens.
    const float byWidth = std::log2(float(Screen::width()) / referenceResolution.x);
    const float byHeight = std::log2(float(Screen::height()) / referenceResolution.y);
    const float match =
        matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    // With a width ratio of 2, a height ratio of 1 and a match of 0.5, the logs 1 and 0 blend to
    // 0.5, giving a scale of about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Rect Canvas::rootRect() const {
    // Dividing by the scale turns pixels into units: 1920 pixels at 1.5 pixels per unit are 1280
    // units.
    const float s = pixelsPerUnit();
    return {0, 0, float(Screen::width()) / s, float(Screen::height()) / s};
}

void Canvas::onEnable() {
    if (UiSystem* ui = world().services().get<UiSystem>())
        ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = world().services().get<UiSystem>())
        ui->removeCanvas(*this);
}

} // namespace vyr
