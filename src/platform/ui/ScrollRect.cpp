/*
 * Moves a content rect under a viewport by dragging, gliding or a normalised position. onBeginDrag
 * records where the pointer and content started, onDrag derives the new position from that start,
 * and lateUpdate measures the velocity during the drag and spends it after release. Limits are
 * worked out in the viewport's own space by bounds and clampOffset. Changes of position go through
 * moveContentTo, which honours the axis switches and raises onValueChanged.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/engine/World.h"
#include "platform/ui/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace vyr {

void ScrollRect::reflect(TypeBuilder<ScrollRect>& t) {
    registerEnum<MovementType>(
        {{"Unrestricted", MovementType::Unrestricted}, {"Clamped", MovementType::Clamped}});
    t.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("movementType", &ScrollRect::movementType)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("onValueChanged", &ScrollRect::onValueChanged)
        .state("velocity", &ScrollRect::velocity)
        .state("dragging", &ScrollRect::dragging_);
}

const RectTransform* ScrollRect::viewRect() const {
    if (const RectTransform* v = viewport.get())
        return v;
    return gameObject().getComponent<RectTransform>();
}

// Content corners go from content space to screen and back into viewport space, so both boxes
// share one unit whatever the canvas scale. Turned content is measured by the upright box around
// it. Fails when a rect is missing or the viewport's map cannot be inverted.
bool ScrollRect::bounds(Bounds2& view, Bounds2& contentBounds) const {
    const RectTransform* v = viewRect();
    const RectTransform* c = content.get();
    if (!v || !c)
        return false;
    Rect vr, cr;
    Affine2 vm, cm;
    computeUiLayout(v->gameObject(), vr, vm);
    computeUiLayout(c->gameObject(), cr, cm);
    view = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    const Vector2 corners[4] = {{cr.xMin(), cr.yMin()},
                                {cr.xMax(), cr.yMin()},
                                {cr.xMax(), cr.yMax()},
                                {cr.xMin(), cr.yMax()}};
    // Inverted extremes, so the first corner replaces both min and max.
    contentBounds = {{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vector2& corner : corners) {
        Vector2 local;
        if (!vm.inverseApply(cm.apply(corner), local))
            return false;
        contentBounds.min = Vector2::min(contentBounds.min, local);
        contentBounds.max = Vector2::max(contentBounds.max, local);
    }
    return true;
}

// Tests the content as if already moved by delta and returns the extra correction, zero when none
// is needed. With a view of 0 to 100, content landing at -150 to 50 gets +50, while smaller
// content landing at 80 to 130 gets -30.
Vector2 ScrollRect::clampOffset(Vector2 delta) const {
    if (movementType != MovementType::Clamped)
        return {};
    Bounds2 view, c;
    if (!bounds(view, c))
        return {};
    c.min += delta;
    c.max += delta;
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        const float viewSize = view.max[axis] - view.min[axis];
        const float size = c.max[axis] - c.min[axis];
        // Larger content covers the view; smaller content stays inside it.
        if (size >= viewSize) {
            if (c.min[axis] > view.min[axis])
                offset[axis] = view.min[axis] - c.min[axis];
            else if (c.max[axis] < view.max[axis])
                offset[axis] = view.max[axis] - c.max[axis];
        } else {
            if (c.min[axis] < view.min[axis])
                offset[axis] = view.min[axis] - c.min[axis];
            else if (c.max[axis] > view.max[axis])
                offset[axis] = view.max[axis] - c.max[axis];
        }
    }
    return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds2 view, c;
    if (!bounds(view, c))
        return {};
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        // The range is the distance the content can travel: content 300 wide in a view 100 wide
        // gives 200, and a content edge 50 left of the view's edge reads 0.25. It is negative for
        // smaller content, which still reads 0 to 1 while inside the view.
        const float range = (c.max[axis] - c.min[axis]) - (view.max[axis] - view.min[axis]);
        // With nothing to scroll the division would blow up, so the answer is just one end or the
        // other.
        if (std::fabs(range) < 1e-4f)
            out[axis] = view.min[axis] > c.min[axis] ? 1.0f : 0.0f;
        else
            out[axis] = (view.min[axis] - c.min[axis]) / range;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(Vector2 position) {
    RectTransform* c = content.get();
    Bounds2 view, b;
    if (!c || !bounds(view, b))
        return;
    Vector2 p = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (b.max[axis] - b.min[axis]) - (view.max[axis] - view.min[axis]);
        // Solves normalizedPosition for the content's min edge: position 0.25 with a range of 200
        // puts it 50 below the view's min. The difference from the present edge is then added to
        // the anchored position.
        const float wantedMin = view.min[axis] - position[axis] * range;
        p[axis] += wantedMin - b.min[axis];
    }
    moveContentTo(p);
}

void ScrollRect::moveContentTo(Vector2 anchoredPosition) {
    RectTransform* c = content.get();
    if (!c)
        return;
    if (!horizontal)
        anchoredPosition.x = c->anchoredPosition.x;
    if (!vertical)
        anchoredPosition.y = c->anchoredPosition.y;
    // No event is raised when nothing moved, for example when a drag runs along a switched-off
    // axis.
    if (anchoredPosition == c->anchoredPosition)
        return;
    c->anchoredPosition = anchoredPosition;
    // Must follow the assignment, because normalizedPosition reads the content's current
    // placement.
    onValueChanged.invoke(normalizedPosition());
}

// Maps the point into viewport space without testing whether it lies inside, so a drag carries on
// when the pointer leaves the viewport.
bool ScrollRect::pointerInView(Vector2 screen, Vector2& local) const {
    const RectTransform* v = viewRect();
    if (!v)
        return false;
    Rect r;
    Affine2 m;
    computeUiLayout(v->gameObject(), r, m);
    return m.inverseApply(screen, local);
}

void ScrollRect::onBeginDrag(PointerEventData& event) {
    if (!isActiveAndEnabled() || !content)
        return;
    // From where the finger went down, so the content stays under it past the drag threshold.
    if (!pointerInView(event.pressPosition, pointerStartLocal_))
        return;
    // Taking hold of gliding content stops the glide.
    velocity = {};
    contentStartPosition_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& event) {
    if (!dragging_ || !content)
        return;
    Vector2 local;
    if (!pointerInView(event.position, local))
        return;
    // Measured from the start of the drag rather than added up per event, so after overshooting an
    // edge the content stays put until the pointer has come back by the same amount.
    Vector2 target = contentStartPosition_ + (local - pointerStartLocal_);
    // bounds sees the content where it is now, so the clamp is given the distance from there, not
    // from the drag's start.
    target += clampOffset(target - content->anchoredPosition);
    moveContentTo(target);
}

// velocity is kept, since lateUpdate glides on from it.
void ScrollRect::onEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity = {};
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    if (!c)
        return;
    // Scroll views move in real time: they glide on through the pause like the menus do.
    const float dt = time().unscaledDeltaTime();
    if (dt <= 0)
        return;
    if (dragging_) {
        const Vector2 frameVelocity = (c->anchoredPosition - previousPosition_) / dt;
        // Blends towards this frame's speed to smooth out jitter: at dt 0.02 a fifth of the gap is
        // closed, so 0 and 500 give 100. Holding still before release lets the velocity fade.
        velocity = Vector2::lerp(velocity, frameVelocity, dt * 10.0f);
    } else if (inertia && velocity != Vector2{}) {
        // The power makes the slowdown independent of frame rate: at 0.135, half a second leaves
        // about 0.37, and two halves leave 0.135.
        velocity *= std::pow(decelerationRate, dt);
        // Decay alone would only creep towards zero, so speeds under one unit per second are cut
        // off.
        if (std::fabs(velocity.x) < 1.0f)
            velocity.x = 0;
        if (std::fabs(velocity.y) < 1.0f)
            velocity.y = 0;
        Vector2 step = velocity * dt;
        const Vector2 offset = clampOffset(step);
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) {
                // Shortens the step to end at the edge and stops that axis; the other axis glides
                // on.
                step[axis] += offset[axis];
                velocity[axis] = 0;
            }
        moveContentTo(c->anchoredPosition + step);
    } else if (!inertia) {
        velocity = {};
    }
    // Updated outside drags too, so a new drag's first velocity is not measured from an old
    // position.
    previousPosition_ = c->anchoredPosition;
}

} // namespace vyr
