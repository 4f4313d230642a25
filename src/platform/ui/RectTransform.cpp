/*
 * Turns anchors, pivot, offsets, rotation and scale into a rect in the widget's own space plus a
 * map from that space to screen pixels. place does one parent-to-child step, and computeUiLayout
 * chains those steps from the topmost canvas down to the object. The queries run that chain afresh
 * instead of reading the stored layout pass, so a changed anchor or position shows up in the next
 * call. The two setters work backwards from a wanted screen point or size to the anchored position
 * or size delta.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/math/Mathf.h"
#include "platform/render/RectCodec.h"
#include "platform/ui/Canvas.h"

#include <cmath>

namespace vyr {

void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .state("rect", &RectTransform::laidOutRect_);
}

// With a parent 800 wide starting at x = -400, anchors 0 to 1, sizeDelta.x -20 and pivot.x 0.5,
// lo.x is -400, hi.x is 400, the width is 780 and the rect starts at -390.
void RectTransform::place(const Rect& parentRect, const Affine2& parentToScreen, Rect& outRect,
                          Affine2& outToScreen) const {
    const Vector2 lo{parentRect.x + anchorMin.x * parentRect.width,
                     parentRect.y + anchorMin.y * parentRect.height};
    const Vector2 hi{parentRect.x + anchorMax.x * parentRect.width,
                     parentRect.y + anchorMax.y * parentRect.height};
    const Vector2 size = hi - lo + sizeDelta;
    const Vector2 reference{mathf::lerpUnclamped(lo.x, hi.x, pivot.x),
                            mathf::lerpUnclamped(lo.y, hi.y, pivot.y)};
    // The origin is the pivot, so the rotation and scale below act about the pivot.
    outRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};

    const Transform& tr = gameObject().transform();
    const Vector3 right = tr.localRotation() * Vector3::right();
    const Vector3 scale = tr.localScale();
    Affine2 local = Affine2::translation(reference + anchoredPosition);
    if (right.x != 1.0f)
        local = local * Affine2::rotation(std::atan2(right.y, right.x));
    if (scale.x != 1.0f || scale.y != 1.0f)
        local = local * Affine2::scale(scale.x, scale.y);
    // Points are scaled first, then turned, then moved to the pivot's place in the parent, and
    // last taken through the parent's map; another order would make the scale or turn affect the
    // anchored position.
    outToScreen = parentToScreen * local;
}

bool computeUiLayout(const GameObject& object, Rect& rect, Affine2& toScreen) {
    const Transform* parent = object.transform().parent();
    bool underCanvas = false;
    // Recursion reaches the root before anything is computed, so the first canvas met on the way
    // down sets the base rect. A canvas further down is placed like any other child.
    if (parent)
        underCanvas = computeUiLayout(parent->gameObject(), rect, toScreen);
    if (!underCanvas) {
        // The topmost canvas covers the screen, whatever its own rect transform says.
        if (const Canvas* canvas = object.getComponent<Canvas>()) {
            rect = canvas->rootRect();
            const float s = canvas->pixelsPerUnit();
            toScreen = Affine2::scale(s, s);
            return true;
        }
        rect = {};
        toScreen = {};
        return false;
    }
    if (const RectTransform* rt = object.getComponent<RectTransform>()) {
        // rect and toScreen hold the parent's layout here and receive this object's, so the inputs
        // are copied before place writes them.
        const Rect parentRect = rect;
        const Affine2 parentToScreen = toScreen;
        rt->place(parentRect, parentToScreen, rect, toScreen);
    }
    return true;
}

Rect RectTransform::rect() const {
    Rect r;
    Affine2 m;
    computeUiLayout(gameObject(), r, m);
    return r;
}

Affine2 RectTransform::localToScreen() const {
    Rect r;
    Affine2 m;
    computeUiLayout(gameObject(), r, m);
    return m;
}

Vector2 RectTransform::screenCenter() const {
    Rect r;
    Affine2 m;
    computeUiLayout(gameObject(), r, m);
    return m.apply(r.center());
}

void RectTransform::screenCorners(Vector2 out[4]) const {
    Rect r;
    Affine2 m;
    computeUiLayout(gameObject(), r, m);
    out[0] = m.apply({r.xMin(), r.yMin()});
    out[1] = m.apply({r.xMax(), r.yMin()});
    out[2] = m.apply({r.xMax(), r.yMax()});
    out[3] = m.apply({r.xMin(), r.yMax()});
}

bool RectTransform::screenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    return localToScreen().inverseApply(screenPoint, local);
}

// Testing in the rect's own space keeps the hit right for turned and scaled widgets. A map that
// cannot be inverted contains no point.
bool RectTransform::containsScreenPoint(Vector2 screenPoint) const {
    Rect r;
    Affine2 m;
    computeUiLayout(gameObject(), r, m);
    Vector2 local;
    return m.inverseApply(screenPoint, local) && r.contains(local);
}

Vector2 RectTransform::screenPosition() const {
    return localToScreen().apply({0, 0});
}

void RectTransform::setScreenPosition(Vector2 screenPoint) {
    Rect parentRect;
    Affine2 parentToScreen;
    if (const Transform* p = gameObject().transform().parent())
        computeUiLayout(p->gameObject(), parentRect, parentToScreen);
    // The anchored position moves in the parent's space by what the screen point moved there.
    Vector2 wanted, now;
    // Subtracting two points mapped the same way cancels the parent's offset: under a parent map
    // that only scales by 2, a move of 10 pixels adds 5 units. If the parent's map cannot be
    // inverted, nothing moves.
    if (parentToScreen.inverseApply(screenPoint, wanted) &&
        parentToScreen.inverseApply(screenPosition(), now))
        anchoredPosition += wanted - now;
}

// Reverses the size sum in place: with a parent 800 wide and anchors 0.25 to 0.75 the span is 400,
// so a size of 300 stores -100. Axis 0 is x; any other value means y.
void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    Rect parentRect;
    Affine2 m;
    if (const Transform* p = gameObject().transform().parent())
        computeUiLayout(p->gameObject(), parentRect, m);
    const float span = axis == 0 ? (anchorMax.x - anchorMin.x) * parentRect.width
                                 : (anchorMax.y - anchorMin.y) * parentRect.height;
    (axis == 0 ? sizeDelta.x : sizeDelta.y) = size - span;
}

} // namespace vyr
