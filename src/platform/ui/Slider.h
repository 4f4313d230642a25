#pragma once
// A value picked by dragging along a bar (look sensitivity, steering, store stats): pressing or
// dragging puts the value under the pointer, clamped to min..max and rounded when wholeNumbers;
// the fill and handle rects follow the value. onValueChanged hears every change.

#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace vyr {

class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    static void reflect(TypeBuilder<Slider>& t);

    float minValue = 0.0f;                        // the value at the start of the bar
    float maxValue = 1.0f;                        // the value at its end
    bool wholeNumbers = false;                    // values are rounded to integers
    float value = 0.0f;                           // the current value
    Direction direction = Direction::LeftToRight; // where the bar starts
    Ref<RectTransform> fillRect;                  // stretched from the start to the value
    Ref<RectTransform> handleRect;                // placed at the value
    UiEvent<float> onValueChanged;                // raised with the new value when it changes

    // Clamps (and rounds); the listeners hear it when the value changed.
    void setValue(float v) { set(v, true); }
    // The same, telling nobody.
    void setValueWithoutNotify(float v) { set(v, false); }
    void setMinValue(float v);
    void setMaxValue(float v);
    // 0..1 along the bar.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void onPointerDown(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;

protected:
    void lateUpdate() override;

private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    void updateVisuals();
    void setFromPointer(const PointerEventData& event);
};

} // namespace vyr
