#pragma once
// A listener written in scene data: "call this operation of this component of that object, with
// this argument" — how a designer wires a button to GameUI.ActivateUI("Heli") without code.
// Without an argument of its own, an operation that takes one gets the event's value (a
// toggle's on flag, a slider's value).

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"

#include <string>

namespace vyr {

class GameObject;
struct OpArg;

struct UiBinding {
    Ref<GameObject> target;   // the object whose component is called
    std::string component;    // its registered type name
    std::string operation;    // the registered operation
    std::string argument;     // text read as the operation's argument type
    bool hasArgument = false; // false: the event's own value (or none) is passed

    // Calls the operation; false with a reason when the target, component or operation is
    // missing or the argument does not fit.
    bool call(const OpArg* eventValue, std::string& error) const;
};

VYR_DECLARE_CODEC(UiBinding);

} // namespace vyr
