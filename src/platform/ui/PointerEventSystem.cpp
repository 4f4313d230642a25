/*
 * Turns mouse and touch input into down, up, click and drag callbacks. process feeds each
 * pointer's State through press, move and release; release resets it, which also frees a touch's
 * slot. Callbacks can change or destroy objects, so a State holds its targets as Refs and reads
 * them again before later callbacks.
 */
#include "platform/ui/PointerEventSystem.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiSystem.h"

namespace vyr {

// Tests the object itself before its parents and returns null when the walk passes the root or
// starts from null.
template <class H>
GameObject* PointerEventSystem::handlerObject(GameObject* start) {
    for (GameObject* o = start; o;) {
        for (const auto& c : o->components())
            if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
                return o;
        Transform* parent = o->transform().parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

template <class H>
void PointerEventSystem::raise(GameObject* object, PointerEventData& data,
                               void (H::*callback)(PointerEventData&)) {
    if (!object)
        return;
    // Collected first: a callback may add or destroy components of the object.
    receivers_.clear();
    for (const auto& c : object->components())
        if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
            receivers_.emplace_back(c.get());
    // Tested again because an earlier callback in this loop may have destroyed or disabled the
    // component.
    for (const Ref<Component>& r : receivers_)
        if (Component* c = r.get(); c && c->isActiveAndEnabled())
            (dynamic_cast<H*>(c)->*callback)(data);
}

// A released slot keeps its old id in touchIds_, so the down flag has to be tested along with the
// id.
const PointerEventData* PointerEventSystem::pointer(int pointerId) const {
    if (pointerId == PointerEventData::MousePointerId)
        return mouse_.down ? &mouse_.data : nullptr;
    for (size_t i = 0; i < MaxTouches; ++i)
        if (touches_[i].down && touchIds_[i] == pointerId)
            return &touches_[i].data;
    return nullptr;
}

// Looks for the slot the finger already holds before claiming a free one, so a finger never gets
// two. Claiming only writes the id; the slot stays free until press sets down. Null means that all
// slots are in use, and process then skips the finger.
PointerEventSystem::State* PointerEventSystem::stateFor(int pointerId) {
    for (size_t i = 0; i < MaxTouches; ++i)
        if (touches_[i].down && touchIds_[i] == pointerId)
            return &touches_[i];
    for (size_t i = 0; i < MaxTouches; ++i)
        if (!touches_[i].down) {
            touchIds_[i] = pointerId;
            return &touches_[i];
        }
    return nullptr;
}

// Handlers see plain pointers, refreshed here from the Refs.
void PointerEventSystem::fill(State& s) {
    s.data.pointerPress = s.press.get();
    s.data.pointerDrag = s.drag.get();
}

void PointerEventSystem::press(State& s, int pointerId, Vector2 position, float now) {
    s = State{};
    s.down = true;
    PointerEventData& d = s.data;
    d.pointerId = pointerId;
    d.position = position;
    d.pressPosition = position;
    d.pressTime = now;
    GameObject* hit = ui_.raycast(position);
    d.pointerCurrent = hit;
    // A down handler anywhere up the chain wins over a nearer object that only handles clicks; the
    // click search runs only when there is none.
    GameObject* pressed = handlerObject<PointerDownHandler>(hit);
    if (!pressed)
        pressed = handlerObject<PointerClickHandler>(hit);
    s.press = pressed;
    // Searched separately from the press, so a button inside a scroll view can take the press
    // while the scroll view takes the drag.
    s.drag = handlerObject<DragHandler>(hit);
    d.eligibleForClick = pressed != nullptr;
    fill(s);
    raise<PointerDownHandler>(pressed, d, &PointerDownHandler::onPointerDown);
}

void PointerEventSystem::move(State& s, Vector2 position) {
    PointerEventData& d = s.data;
    d.delta = position - d.position;
    d.position = position;
    GameObject* drag = s.drag.get();
    if (!drag)
        return;
    // Measured from the press position, not per frame: with a threshold of 10, going from (100,
    // 100) to (106, 108) is exactly 10 and begins the drag.
    if (!d.dragging && (position - d.pressPosition).magnitude() >= dragThreshold) {
        d.dragging = true;
        fill(s);
        raise<BeginDragHandler>(drag, d, &BeginDragHandler::onBeginDrag);
        // A drag that is not the pressed object's own ends the press without a click.
        if (s.press.get() != drag) {
            raise<PointerUpHandler>(s.press.get(), d, &PointerUpHandler::onPointerUp);
            s.press.reset();
            d.eligibleForClick = false;
        }
    }
    // The frame that begins a drag also sends its first onDrag; a pointer at rest sends none. The
    // drag target is read again because the begin callback may have destroyed it.
    if (d.dragging && d.delta != Vector2{}) {
        fill(s);
        raise<DragHandler>(s.drag.get(), d, &DragHandler::onDrag);
    }
}

// The order is up, click, then end of drag. With canClick false the press still gets its up and
// the drag its end.
void PointerEventSystem::release(State& s, Vector2 position, bool canClick) {
    PointerEventData& d = s.data;
    d.delta = position - d.position;
    d.position = position;
    GameObject* hit = ui_.raycast(position);
    d.pointerCurrent = hit;
    fill(s);
    GameObject* pressed = s.press.get();
    raise<PointerUpHandler>(pressed, d, &PointerUpHandler::onPointerUp);
    // The nearest click handler under the pointer must be the pressed object itself, so sliding
    // off a button before letting go cancels the click. A drag on the pressed object's own handler
    // leaves the click possible.
    if (canClick && d.eligibleForClick && pressed &&
        handlerObject<PointerClickHandler>(hit) == pressed)
        raise<PointerClickHandler>(pressed, d, &PointerClickHandler::onPointerClick);
    if (d.dragging) {
        fill(s);
        raise<EndDragHandler>(s.drag.get(), d, &EndDragHandler::onEndDrag);
    }
    s = State{};
}

void PointerEventSystem::process(const Input& input) {
    const float now = ui_.world().time().unscaledTime();
    const Vector2 mouse = ui_.pointerToScreen(input.mousePosition());
    // A mouse press while a finger is down is that finger's mouse copy (a backend that does not
    // drop them, a script feeding both): the touch alone takes it, or it would click twice.
    if (input.getMouseButtonDown(0) && !mouse_.down && input.touchCount() == 0)
        press(mouse_, PointerEventData::MousePointerId, mouse, now);
    else if (mouse_.down)
        move(mouse_, mouse);
    // Not an else branch, so a button pressed and let go within one frame still gets both its down
    // and its up.
    if (mouse_.down && !input.getMouseButton(0))
        release(mouse_, mouse, true);

    for (const Touch& t : input.touches()) {
        State* s = stateFor(t.fingerId);
        if (!s)
            continue;
        const Vector2 p = ui_.pointerToScreen(t.position);
        // A finger first seen in a later phase has no press behind it, so it raises nothing.
        if (t.phase == TouchPhase::Began && !s->down)
            press(*s, t.fingerId, p, now);
        else if (s->down)
            move(*s, p);
        // A canceled touch is released without a click.
        if (s->down && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled))
            release(*s, p, t.phase == TouchPhase::Ended);
    }
    // A touch that vanished without an end (a scene switch, a lost window) lets go quietly.
    for (size_t i = 0; i < MaxTouches; ++i) {
        if (!touches_[i].down)
            continue;
        bool present = false;
        for (const Touch& t : input.touches())
            present = present || t.fingerId == touchIds_[i];
        if (!present)
            release(touches_[i], touches_[i].data.position, false);
    }
}

} // namespace vyr
