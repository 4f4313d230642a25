#pragma once
// Pointer callbacks wired in scene data: the HUD's hold-to-act buttons (the helicopter's climb
// and turn buttons call their "pointerdown" and "pointerup" handlers) and the look area that
// tells the touch pad it is held. Each event's bindings and listeners run when the pointer does
// that on this object.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace vyr {

class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    static void reflect(TypeBuilder<EventTrigger>& t);

    UiEvent<> pointerDown;  // a pointer went down on it
    UiEvent<> pointerUp;    // that pointer came up (wherever it is then)
    UiEvent<> pointerClick; // it came up over it again
    UiEvent<> beginDrag;    // it moved past the drag threshold while down
    UiEvent<> drag;         // it moved while dragging
    UiEvent<> endDrag;      // it came up after dragging

    void onPointerDown(PointerEventData& event) override;
    void onPointerUp(PointerEventData& event) override;
    void onPointerClick(PointerEventData& event) override;
    void onBeginDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onEndDrag(PointerEventData& event) override;
};

} // namespace vyr
