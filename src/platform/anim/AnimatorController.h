#pragma once
// An animator controller as read from assets/animators/<Name>.json: the parameters characters
// and props are driven by, and per layer the states (a clip's length, looping and speed), the
// transitions between them and the animation events that call game operations. Read-only once
// loaded; every Animator using the same file shares one copy.

#include "platform/engine/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace vyr {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;   // the value a new animator starts with, for float parameters
    int defaultInt = 0;       // for int parameters
    bool defaultBool = false; // for bool parameters; triggers always start unset
};

enum class ConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

struct AnimatorCondition {
    int parameter = 0; // index into AnimatorController::parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0; // compared with float and int parameters (ints compare as integers)
};

struct AnimatorTransition {
    int target = 0; // state index in the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0; // normalised time of the source state the transition waits for
    float duration = 0; // seconds of blending, during which the source state is still current
    float offset = 0;   // normalised time the target state starts at
    // Any-state transitions only: whether they may restart the state already playing.
    bool canTransitionToSelf = false;
};

struct AnimationEvent {
    float time = 0;       // normalised time within one pass of the state, 0..1
    std::string function; // operation name, looked up on every component of the object
    OpArg argument;       // kind None when the event carries no value
};

struct AnimatorState {
    std::string name;
    float length = 1; // seconds of one pass at speed 1
    bool loop = false;
    float speed = 1; // multiplies the animator's speed while this state plays
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimationEvent> events; // sorted by time
};

struct AnimatorLayer {
    std::string name;
    int entry = 0; // state index the layer starts in
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState; // tried before the current state's own
};

struct AnimatorController {
    std::string name;
    std::string file;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int findParameter(std::string_view parameterName) const; // -1 when absent
    int findState(int layer, std::string_view stateName) const;
};

// Reads a controller file's text; false with one line "file: /json/pointer: what was expected"
// (or "file:line:column: syntax error ...") when it is malformed.
bool parseAnimatorController(std::string_view text, const std::string& file,
                             AnimatorController& out, std::string& error);

} // namespace vyr
