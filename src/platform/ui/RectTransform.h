#pragma once
// The rectangle a widget fills on its canvas: anchored to a share of its parent's rectangle
// (anchor min/max), sized by the size delta, placed by its pivot and anchored position, then
// turned and scaled by the object's local rotation (about the screen's normal) and scale. Units
// are canvas units; the canvas maps them to screen pixels.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/ui/Affine2.h"

namespace vyr {

class RectTransform : public Component {
public:
    static void reflect(TypeBuilder<RectTransform>& t);

    Vector2 anchorMin{0.5f, 0.5f}; // share of the parent's rect where the min corner is pinned
    Vector2 anchorMax{0.5f, 0.5f}; // share of the parent's rect where the max corner is pinned
    Vector2 pivot{0.5f, 0.5f};     // share of this rect that sits on the anchored position
    Vector2 anchoredPosition;      // canvas units from the anchors' reference point to the pivot
    Vector2 sizeDelta{100.0f, 100.0f}; // canvas units added to the anchors' span

    // This rect in its own space (origin at the pivot), from the current placement of it and
    // of every ancestor: right even before the UI system's next layout pass.
    Rect rect() const;
    // From its own space to screen pixels (bottom-left, y up), computed the same way.
    Affine2 localToScreen() const;
    // Screen pixels of the rect's centre, and the four corners (bottom-left, bottom-right,
    // top-right, top-left before any turn).
    Vector2 screenCenter() const;
    void screenCorners(Vector2 out[4]) const;
    // The screen point in this rect's own space; false when the rect is squashed to nothing.
    bool screenPointToLocal(Vector2 screenPoint, Vector2& local) const;
    bool containsScreenPoint(Vector2 screenPoint) const;

    // Screen pixels of the pivot (where an on-screen joystick's knob is), and moving the rect so
    // its pivot lands on a screen point (the anchored position changes, the anchors stay).
    Vector2 screenPosition() const;
    void setScreenPosition(Vector2 screenPoint);

    // Sets sizeDelta so the rect is `size` units across with the current anchors.
    void setSizeWithCurrentAnchors(int axis, float size);

    // One step of layout: the rect and map of a child placed in a parent with `parentRect` and
    // `parentToScreen`. What both the on-demand queries and the UI system's pass use.
    void place(const Rect& parentRect, const Affine2& parentToScreen, Rect& outRect,
               Affine2& outToScreen) const;

    // The last layout pass's results (what was drawn and hit-tested this frame).
    const Rect& laidOutRect() const { return laidOutRect_; }
    const Affine2& laidOutToScreen() const { return laidOutToScreen_; }
    void setLaidOut(const Rect& r, const Affine2& m) {
        laidOutRect_ = r;
        laidOutToScreen_ = m;
    }

private:
    Rect laidOutRect_;        // canvas units, own space, from the last pass
    Affine2 laidOutToScreen_; // own space to screen pixels, from the last pass
};

// The layout of any object under a canvas, walking up to it: objects without a rect transform
// take their parent's rect. False (and the object's bare placement) when no canvas is above.
bool computeUiLayout(const GameObject& object, Rect& rect, Affine2& toScreen);

} // namespace vyr
