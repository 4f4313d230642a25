/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. A
 * pointer position becomes a share of the bar, then a value, and passes through set, which clamps,
 * stores, redraws and then notifies. Values written straight into the field are picked up by
 * lateUpdate instead.
 */
#include "platform/ui/Slider.h"

#include "platform/engine/math/Mathf.h"
#include "platform/ui/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace vyr {

void Slider::reflect(TypeBuilder<Slider>& t) {
    registerEnum<Direction>({{"LeftToRight", Direction::LeftToRight},
                             {"RightToLeft", Direction::RightToLeft},
                             {"BottomToTop", Direction::BottomToTop},
                             {"TopToBottom", Direction::TopToBottom}});
    reflectSelectable(t);
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("SetValue", &Slider::setValue);
}

float Slider::clampValue(float v) const {
    // Sorted because std::clamp needs its low bound first, which lets minValue be greater than
    // maxValue for a bar that counts down.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::round(v);
    return v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    const bool changed = v != value;
    value = v;
    // Value and visuals are up to date before listeners run, so a listener reading the slider sees
    // the new state.
    updateVisuals();
    if (changed && notify)
        onValueChanged.invoke(value);
}

void Slider::setMinValue(float v) {
    minValue = v;
    // Setting the value again pulls it into the new range and notifies if that changed it.
    setValue(value);
}

void Slider::setMaxValue(float v) {
    maxValue = v;
    setValue(value);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero. A swapped range works below: min 10, max 0 and value 7 give 0.3.
    if (minValue == maxValue)
        return 0;
    return mathf::clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t) {
    setValue(mathf::lerpUnclamped(minValue, maxValue, mathf::clamp01(t)));
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const bool horizontal =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // For RightToLeft at 0.3, along is 0.7: the fill spans 0.7 to 1 and the handle sits at 0.7.
    const float along = reversed ? 1.0f - t : t;
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        float& loAxis = horizontal ? lo.x : lo.y;
        float& hiAxis = horizontal ? hi.x : hi.y;
        if (reversed)
            loAxis = along;
        else
            hiAxis = along;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        (horizontal ? lo.x : lo.y) = along;
        (horizontal ? hi.x : hi.y) = along;
        // Both anchors meet on the sliding axis, so the handle's length there comes from its
        // sizeDelta alone.
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::setFromPointer(const PointerEventData& event) {
    if (!isActiveAndEnabled() || !isInteractable())
        return;
    Rect r;
    Affine2 toScreen;
    computeUiLayout(gameObject(), r, toScreen);
    Vector2 local;
    if (!toScreen.inverseApply(event.position, local))
        return;
    const bool horizontal =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float size = horizontal ? r.width : r.height;
    if (size <= 0)
        return;
    // r.x is the bar's left edge relative to its pivot: at width 200 with a centred pivot it is
    // -100, so local x -40 gives 0.3, or 0.7 once reversed. Pointers beyond the ends clamp to 0 or
    // 1.
    float t = horizontal ? (local.x - r.x) / size : (local.y - r.y) / size;
    t = mathf::clamp01(t);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom)
        t = 1.0f - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(PointerEventData& event) {
    // The base call records the press and tints the widget; the value then jumps to the pointer
    // without waiting for a drag.
    Selectable::onPointerDown(event);
    setFromPointer(event);
}

void Slider::onDrag(PointerEventData& event) {
    setFromPointer(event);
}

// Corrects without raising onValueChanged: 1.5 written into a 0 to 1 slider becomes 1 silently.
void Slider::lateUpdate() {
    // The value may be written as data; the bar always shows a valid one.
    value = clampValue(value);
    updateVisuals();
}

} // namespace vyr
