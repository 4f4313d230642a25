/*
 * Turns numbered button events into pressed flags on the aircraft found at start. Press and
 * release share setFlag, so a flag stays set from one event to the other, however many frames pass
 * between them.
 */
#include "flight/accessories/InputAirplane.h"

#include "platform/engine/World.h"

namespace vyr {

void InputAirplane::reflect(TypeBuilder<InputAirplane>& t) {
    t.state("gair", &InputAirplane::gair)
        .op("InputButtonPressed", &InputAirplane::InputButtonPressed)
        .op("InputButtonreleased", &InputAirplane::InputButtonreleased);
}

void InputAirplane::start() {
    gair = world().findObjectOfType<GAircraft>();
}

void InputAirplane::InputButtonPressed(int key) {
    setFlag(key, true);
}

void InputAirplane::InputButtonreleased(int key) {
    setFlag(key, false);
}

void InputAirplane::setFlag(int key, bool value) {
    GAircraft* a = gair.get();
    // Without an aircraft in the scene, button events are dropped.
    if (!a)
        return;
    switch (key) {
    case 1: a->wPressed = value; break;
    case 2: a->aPressed = value; break;
    case 3: a->sPressed = value; break;
    case 4: a->dPressed = value; break;
    case 5: a->startPressed = value; break;
    default: break;
    }
}

} // namespace vyr
