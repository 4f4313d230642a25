/*
 * Passes each pointer callback on to the matching event. The pointer data is dropped, so listeners
 * learn that something happened but not where.
 */
#include "platform/ui/EventTrigger.h"

namespace vyr {

void EventTrigger::reflect(TypeBuilder<EventTrigger>& t) {
    // Bindings in scene data reach the events through these field names, so renaming one cuts off
    // the scenes that use it.
    t.field("pointerDown", &EventTrigger::pointerDown)
        .field("pointerUp", &EventTrigger::pointerUp)
        .field("pointerClick", &EventTrigger::pointerClick)
        .field("beginDrag", &EventTrigger::beginDrag)
        .field("drag", &EventTrigger::drag)
        .field("endDrag", &EventTrigger::endDrag);
}

void EventTrigger::onPointerDown(PointerEventData&) {
    pointerDown.invoke();
}

void EventTrigger::onPointerUp(PointerEventData&) {
    pointerUp.invoke();
}

void EventTrigger::onPointerClick(PointerEventData&) {
    pointerClick.invoke();
}

void EventTrigger::onBeginDrag(PointerEventData&) {
    beginDrag.invoke();
}

void EventTrigger::onDrag(PointerEventData&) {
    drag.invoke();
}

void EventTrigger::onEndDrag(PointerEventData&) {
    endDrag.invoke();
}

} // namespace vyr
