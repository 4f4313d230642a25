#pragma once
// The state machine that plays a character's or prop's animations: it runs the controller
// named in scene data, takes the parameters game code sets (walk, drive, hit, dead ...), moves
// each layer through its states and calls the game's operations at the animation events. The
// animation service steps it once per frame after Update, before LateUpdate; disabled, it is
// frozen.

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vyr {

class AnimationSystem;

class Animator : public Component {
public:
    static void reflect(TypeBuilder<Animator>& t);

    // Name of the controller file in assets/animators, without ".json".
    std::string controller;
    // Playback rate of every layer (1 = as authored); 0 holds the animation, transitions and
    // events included.
    float speed = 1;

    static constexpr float keepTime = -std::numeric_limits<float>::infinity();

    // Parameters. A name the controller lacks, or a parameter of another type, is ignored with
    // one warning per name; bool and trigger parameters accept each other's setters.
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it fires (which consumes it) or it is
    // reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // Jumps straight to a state, ending any transition. Layer -1 is the first layer that has
    // the state. With keepTime a state already playing keeps its time and another starts at 0;
    // otherwise it starts at the given normalised time.
    void play(std::string_view stateName, int layer = -1, float normalizedTime = keepTime);

    // The state playing (the source state while a transition blends); empty without controller.
    std::string_view currentStateName(int layer = 0) const;
    // Of the current state: 0 at its start, 1 after one pass, and on past 1 as it keeps playing
    // (a looping state counts its passes).
    float normalizedTime(int layer = 0) const;
    bool isInTransition(int layer = 0) const;
    // The state a transition blends into; empty when none runs.
    std::string_view nextStateName(int layer = 0) const;
    float nextNormalizedTime(int layer = 0) const;

    // The loaded controller, or null when none is named or its file is missing or malformed.
    const AnimatorController* controllerData() const { return controller_.get(); }
    int layerCount() const { return controller_ ? int(controller_->layers.size()) : 0; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AnimationSystem;

    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false; // bools and triggers
    };
    struct LayerState {
        int state = 0;
        double time = 0;       // normalised time of the current state
        bool fromStart = true; // the next advance includes its start time, for events
        int next = -1;         // target of the running transition, -1 when none
        double nextTime = 0;
        bool nextFromStart = true;
        float blendElapsed = 0;  // seconds into the transition
        float blendDuration = 0; // seconds
    };
    struct PendingEvent {
        const AnimationEvent* event;
        int count; // passes over its time in this step
    };

    void step(float deltaTime);
    void ensureController();
    void resetState();
    void stepLayer(int layer, double deltaTime);
    void advance(const AnimatorState& state, double& time, bool& fromStart, double deltaTime);
    bool tryTransitions(int layer, double timeBefore);
    bool transitionAllowed(const AnimatorTransition& t, const AnimatorState& from,
                           double timeBefore, double timeNow) const;
    void startTransition(int layer, const AnimatorTransition& t);
    void dispatchEvents();
    void callEvent(const AnimationEvent& event);
    // The parameter's index when it exists with one of the accepted types, else -1 (warned).
    int parameterFor(std::string_view name, AnimatorParameterType a, AnimatorParameterType b);
    int findParameter(std::string_view name) const;
    // True the first time a name is met in a warning, so each is logged once per animator and
    // repeated calls build no message.
    bool firstWarning(std::string_view name);
    void playOp(const std::string& stateName);
    void setTriggerOp(const std::string& name);
    void resetTriggerOp(const std::string& name);
    void syncStateName();

    std::shared_ptr<const AnimatorController> controller_;
    std::string loadedName_; // the controller field as last resolved
    bool resolved_ = false;  // a load was attempted for loadedName_
    std::vector<ParameterValue> parameters_;
    std::vector<LayerState> layers_;
    std::vector<PendingEvent> pendingEvents_; // reused every step
    OpArg eventArg_;                          // reused for every event call
    std::vector<std::string> warned_;         // names already warned about, once each
    std::string currentState_;                // base layer's state, for the state dump
    AnimationSystem* system_ = nullptr;       // while registered for stepping
    int systemIndex_ = -1;
};

} // namespace vyr
