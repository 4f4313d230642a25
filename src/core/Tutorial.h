#pragma once
// What the game manager asks of the city's first-run tutorial: start the next step when the
// city starts, and show the step in progress again after the player died. The tutorial loop
// (missions/) implements it and takes `current` when it wakes.

#include "platform/engine/Component.h"
#include "platform/engine/InstanceSlot.h"

namespace vyr {

class Tutorial : public Component {
public:
    // The city's tutorial: the last to wake.
    static inline InstanceSlot<Tutorial> current;

    // Shows the next step's message and points the pointer at its place.
    virtual void ShowNextStep() = 0;
    // Shows the message of the step in progress again.
    virtual void ShowCurrentStepAgain() = 0;
};

} // namespace vyr
