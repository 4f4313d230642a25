#pragma once
// A scroll view: dragging moves its content inside the viewport along the allowed axes, and on
// release the content glides on with its velocity, slowing down (inertia). Clamped movement
// keeps the content covering the viewport; there is no elastic overshoot. Other components on
// the same object (the page snapper) hear the same begin-drag, drag and end-drag callbacks.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Vector2.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace vyr {

class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    static void reflect(TypeBuilder<ScrollRect>& t);

    Ref<RectTransform> content;  // what moves; a child of the viewport
    Ref<RectTransform> viewport; // the visible window; its own rect when unset
    bool horizontal = true;      // drags move the content sideways
    bool vertical = true;        // drags move the content up and down
    MovementType movementType = MovementType::Clamped; // whether the content may leave the view
    bool inertia = true;                               // the content glides on after a release
    float decelerationRate = 0.135f; // share of the velocity left after one second of gliding
    Vector2 velocity;                // canvas units per second the content moves at
    UiEvent<Vector2> onValueChanged; // the normalised position, whenever the content moved

    // 0..1 per axis: 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    bool dragging() const { return dragging_; }
    void stopMovement() { velocity = {}; }

    void onBeginDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onEndDrag(PointerEventData& event) override;

protected:
    void lateUpdate() override;
    void onDisable() override;

private:
    struct Bounds2 {
        Vector2 min, max;
    };
    const RectTransform* viewRect() const;
    // Content and viewport in the viewport's own space.
    bool bounds(Bounds2& view, Bounds2& contentBounds) const;
    // How far the content must move to satisfy the clamping.
    Vector2 clampOffset(Vector2 delta) const;
    bool pointerInView(Vector2 screen, Vector2& local) const;
    void moveContentTo(Vector2 anchoredPosition);

    bool dragging_ = false;
    Vector2 pointerStartLocal_;    // viewport units where the drag began
    Vector2 contentStartPosition_; // content's anchored position when the drag began
    Vector2 previousPosition_;     // content's anchored position at the last frame
};

} // namespace vyr
