#include "platform/anim/Animator.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>

namespace vyr {

void Animator::reflect(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .state("currentState", &Animator::currentState_)
        .op("Play", &Animator::playOp)
        .op("SetTrigger", &Animator::setTriggerOp)
        .op("ResetTrigger", &Animator::resetTriggerOp);
}

// Takes only the name, so it plays in the first layer that has the state and keeps the time of one
// already playing.
void Animator::playOp(const std::string& stateName) {
    play(stateName);
}
void Animator::setTriggerOp(const std::string& name) {
    setTrigger(name);
}
void Animator::resetTriggerOp(const std::string& name) {
    resetTrigger(name);
}

// --- lifecycle ----------------------------------------------------------------------------------

void Animator::awake() {
    ensureController();
}

void Animator::onEnable() {
    if (auto* s = world().services().get<AnimationSystem>())
        s->add(*this);
    else
        log::warnOnce("anim:no-service", "no animation service: animators stay still");
}

void Animator::onDisable() {
    // remove clears system_, so when onDestroy follows onDisable it finds nothing left to do. The
    // system's destructor clears it too.
    if (system_)
        system_->remove(*this);
}

void Animator::onDestroy() {
    if (system_)
        system_->remove(*this);
}

// --- controller ---------------------------------------------------------------------------------

void Animator::ensureController() {
    // Compares names on each call, so a change to the public controller field takes effect at the
    // next step, setter or play. A failed load also counts as resolved and is not retried until
    // the name changes.
    if (resolved_ && loadedName_ == controller)
        return;
    resolved_ = true;
    loadedName_ = controller;
    controller_.reset();
    // A new controller may lack other names, so its warnings start afresh.
    warned_.clear();
    if (!controller.empty()) {
        auto* s = world().services().get<AnimationSystem>();
        std::string error;
        if (s)
            controller_ = s->controller(controller, error);
        else
            error = "no animation service to load controller \"" + controller + "\"";
        if (!controller_)
            log::warnOnce(error, "Animator on {}: {}", gameObject().path(), error);
    }
    // Runs after a failed load as well, leaving no parameters or layers from the previous
    // controller behind.
    resetState();
}

void Animator::resetState() {
    parameters_.clear();
    layers_.clear();
    if (controller_) {
        for (const auto& p : controller_->parameters)
            parameters_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
        // A step queues each event of a layer's state and of the one it blends into at most
        // once: room for every event up front keeps the first blow or footstep from allocating.
        size_t events = 0;
        for (const auto& l : controller_->layers) {
            LayerState s;
            s.state = l.entry;
            layers_.push_back(s);
            for (const auto& state : l.states)
                events += state.events.size();
        }
        pendingEvents_.reserve(events);
    }
    syncStateName();
}

void Animator::syncStateName() {
    std::string_view name = currentStateName(0);
    // Assigns only on a change, which spares a string copy in most frames.
    if (currentState_ != name)
        currentState_.assign(name);
}

// --- parameters ---------------------------------------------------------------------------------

int Animator::findParameter(std::string_view name) const {
    return controller_ ? controller_->findParameter(name) : -1;
}

bool Animator::firstWarning(std::string_view name) {
    // Parameter, state and event names share this list, so a name reported in one role stays
    // silent in the others until the controller changes.
    for (const auto& w : warned_)
        if (w == name)
            return false;
    warned_.emplace_back(name);
    return true;
}

// Setters that accept a single type pass it twice; setBool passes Bool and Trigger.
int Animator::parameterFor(std::string_view name, AnimatorParameterType a,
                           AnimatorParameterType b) {
    ensureController();
    if (!controller_)
        return -1;
    int index = findParameter(name);
    if (index < 0) {
        if (firstWarning(name))
            log::warn("Animator on {}: controller \"{}\" has no parameter \"{}\"",
                      gameObject().path(), controller, name);
        return -1;
    }
    AnimatorParameterType type = controller_->parameters[size_t(index)].type;
    if (type != a && type != b) {
        if (firstWarning(name))
            log::warn("Animator on {}: parameter \"{}\" of controller \"{}\" is of another type",
                      gameObject().path(), name, controller);
        return -1;
    }
    return index;
}

void Animator::setFloat(std::string_view name, float value) {
    int i = parameterFor(name, AnimatorParameterType::Float, AnimatorParameterType::Float);
    if (i >= 0)
        parameters_[size_t(i)].f = value;
}

// The getters are const and do not load: before the first load they give zero or false, and after
// a name change they read the old controller until something resolves the new one. They check no
// type either. Asking for an int parameter as a float returns its default float, because
// setInteger writes only the int.
float Animator::getFloat(std::string_view name) const {
    int i = findParameter(name);
    return i >= 0 ? parameters_[size_t(i)].f : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
    int i = parameterFor(name, AnimatorParameterType::Int, AnimatorParameterType::Int);
    if (i >= 0)
        parameters_[size_t(i)].i = value;
}

int Animator::getInteger(std::string_view name) const {
    int i = findParameter(name);
    return i >= 0 ? parameters_[size_t(i)].i : 0;
}

void Animator::setBool(std::string_view name, bool value) {
    int i = parameterFor(name, AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
    if (i >= 0)
        parameters_[size_t(i)].b = value;
}

bool Animator::getBool(std::string_view name) const {
    int i = findParameter(name);
    return i >= 0 && parameters_[size_t(i)].b;
}

void Animator::setTrigger(std::string_view name) {
    setBool(name, true);
}

void Animator::resetTrigger(std::string_view name) {
    setBool(name, false);
}

// --- states -------------------------------------------------------------------------------------

void Animator::play(std::string_view stateName, int layer, float normalizedTime) {
    ensureController();
    if (!controller_)
        return;
    int state = -1;
    if (layer < 0) {
        // Stops at the first layer that knows the state and keeps that layer's number for the code
        // below.
        for (int l = 0; l < layerCount() && state < 0; ++l)
            if ((state = controller_->findState(l, stateName)) >= 0)
                layer = l;
    } else {
        state = controller_->findState(layer, stateName);
    }
    if (state < 0) {
        if (firstWarning(stateName))
            log::warn("Animator on {}: controller \"{}\" has no state \"{}\"{}",
                      gameObject().path(), controller, stateName,
                      layer < 0 ? "" : fmt::format(" in layer {}", layer));
        return;
    }
    LayerState& r = layers_[size_t(layer)];
    // Only negative infinity, the value of keepTime, means "keep"; a finite negative time is
    // clamped to 0 below.
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        if (r.state != state) {
            // Playing the target of a running blend carries on from where it has got to: if B has
            // reached 0.3 while A blends into B, play("B") continues at 0.3. Its start flag moves
            // along, so an event at the start is neither lost nor called twice.
            bool blendingIn = r.next == state;
            r.time = blendingIn ? r.nextTime : 0;
            r.fromStart = blendingIn ? r.nextFromStart : true;
        }
    } else {
        r.time = std::max(0.0f, normalizedTime);
        r.fromStart = true;
    }
    r.state = state;
    // Ends a blend even when the source state itself was asked for.
    r.next = -1;
    if (layer == 0)
        syncStateName();
}

std::string_view Animator::currentStateName(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount())
        return {};
    return controller_->layers[size_t(layer)].states[size_t(layers_[size_t(layer)].state)].name;
}

float Animator::normalizedTime(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount())
        return 0;
    return float(layers_[size_t(layer)].time);
}

bool Animator::isInTransition(int layer) const {
    return controller_ && layer >= 0 && layer < layerCount() && layers_[size_t(layer)].next >= 0;
}

std::string_view Animator::nextStateName(int layer) const {
    if (!isInTransition(layer))
        return {};
    return controller_->layers[size_t(layer)].states[size_t(layers_[size_t(layer)].next)].name;
}

float Animator::nextNormalizedTime(int layer) const {
    return isInTransition(layer) ? float(layers_[size_t(layer)].nextTime) : 0.0f;
}

// --- stepping -----------------------------------------------------------------------------------

void Animator::step(float deltaTime) {
    ensureController();
    if (!controller_)
        return;
    // The pause and speed 0 hold everything: no time passes, so no transition starts either.
    double dt = double(deltaTime) * std::max(0.0f, speed);
    if (dt <= 0)
        return;
    // Cleared once for all layers, since each of them adds to the same queue.
    pendingEvents_.clear();
    for (int l = 0; l < layerCount(); ++l)
        stepLayer(l, dt);
    syncStateName();
    dispatchEvents();
}

void Animator::stepLayer(int layer, double dt) {
    const AnimatorLayer& lay = controller_->layers[size_t(layer)];
    // The reference holds through the step because nothing in it resizes layers_; operations that
    // could do so are called later, from dispatchEvents.
    LayerState& r = layers_[size_t(layer)];
    if (r.next >= 0) {
        // Both states play while the transition blends; the target becomes current at its end.
        advance(lay.states[size_t(r.state)], r.time, r.fromStart, dt);
        advance(lay.states[size_t(r.next)], r.nextTime, r.nextFromStart, dt);
        r.blendElapsed += float(dt);
        // No transition is tested during a blend, not even in the step that ends it. The target
        // keeps the time it has already played, so the change of state causes no jump.
        if (r.blendElapsed >= r.blendDuration) {
            r.state = r.next;
            r.time = r.nextTime;
            r.fromStart = r.nextFromStart;
            r.next = -1;
        }
        return;
    }
    // The exit time test needs both ends of the step, and advance overwrites r.time.
    double before = r.time;
    advance(lay.states[size_t(r.state)], r.time, r.fromStart, dt);
    tryTransitions(layer, before);
}

void Animator::advance(const AnimatorState& state, double& time, bool& fromStart, double dt) {
    // Converts seconds to passes: 0.1 s at state speed 2 and length 0.5 s gives 0.4. If nothing
    // advances, fromStart stays set and an event at the start waits for the first real step.
    double d = dt * state.speed / state.length;
    if (d <= 0)
        return;
    double from = time;
    double to = time + d;
    // For a looping state going from 0.9 to 2.3, an event at 0.25 gives kMin = floor(0.65) + 1 = 1
    // and kMax = floor(2.05) = 2, so it is called twice, for 1.25 and 2.25. Leaving out the lower
    // end keeps an event that lies exactly on a step boundary from being called in both steps.
    for (const AnimationEvent& e : state.events) {
        // Passes k (0, 1, 2 ... for a looping state, only 0 otherwise) whose event time e + k
        // lies in this step: (from, to], or [from, to] right after the state was entered.
        double kMin = fromStart ? std::ceil(from - e.time) : std::floor(from - e.time) + 1;
        double kMax = std::floor(to - e.time);
        // An event at 1 in a state just entered at 0 gives kMin -1, a pass before the state began.
        kMin = std::max(kMin, 0.0);
        // Time runs on past 1 in a state that does not loop, but its events must not come round
        // again.
        if (!state.loop)
            kMax = std::min(kMax, 0.0);
        // Events queue in the state's list order with all their passes together, not sorted by
        // time. The pointer leads into the controller's data, so it is valid only while that
        // controller lives.
        if (kMax >= kMin)
            pendingEvents_.push_back({&e, int(kMax - kMin + 1)});
    }
    time = to;
    fromStart = false;
}

// All conditions must hold, and then the exit time if there is one. A transition with neither is
// taken at the first test.
bool Animator::transitionAllowed(const AnimatorTransition& t, const AnimatorState& from,
                                 double before, double now) const {
    for (const AnimatorCondition& c : t.conditions) {
        const ParameterValue& v = parameters_[size_t(c.parameter)];
        bool isInt =
            controller_->parameters[size_t(c.parameter)].type == AnimatorParameterType::Int;
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::Greater:
            ok = isInt ? float(v.i) > c.threshold : v.f > c.threshold;
            break;
        case ConditionMode::Less: ok = isInt ? float(v.i) < c.threshold : v.f < c.threshold; break;
        // Equality looks at the int value and cuts off the threshold's fraction: 2.7 compares as
        // 2.
        case ConditionMode::Equals: ok = v.i == int(c.threshold); break;
        case ConditionMode::NotEqual: ok = v.i != int(c.threshold); break;
        case ConditionMode::If: ok = v.b; break;
        case ConditionMode::IfNot: ok = !v.b; break;
        }
        if (!ok)
            return false;
    }
    if (!t.hasExitTime)
        return true;
    double e = t.exitTime;
    // An exit time of 1 or more counts total passes: 2 waits for two full loops and holds from
    // then on. Below 1 it is tested per pass. With 0.75, a step from 1.7 to 1.8 passes, as the
    // fraction 0.8 is late enough. A step from 0.7 to 1.1 passes too: its fraction is only 0.1,
    // but floor(0.35) = 0 exceeds floor(-0.05) = -1, so 0.75 was crossed. The next step, from 1.1
    // to 1.3, fails.
    if (!from.loop || e >= 1)
        return now >= e;
    // Within a looping state the exit time comes round once per pass.
    return now >= e && (now - std::floor(now) >= e || std::floor(now - e) > std::floor(before - e));
}

// The layer's any-state transitions come before the current state's own, and within each list the
// first allowed one wins, so the order in the controller is the priority.
bool Animator::tryTransitions(int layer, double before) {
    const AnimatorLayer& lay = controller_->layers[size_t(layer)];
    LayerState& r = layers_[size_t(layer)];
    const AnimatorState& current = lay.states[size_t(r.state)];
    for (const AnimatorTransition& t : lay.anyState) {
        // Without this skip, a condition that stays true would restart the state at every step.
        if (t.target == r.state && !t.canTransitionToSelf)
            continue;
        if (transitionAllowed(t, current, before, r.time)) {
            startTransition(layer, t);
            return true;
        }
    }
    for (const AnimatorTransition& t : current.transitions) {
        if (transitionAllowed(t, current, before, r.time)) {
            startTransition(layer, t);
            return true;
        }
    }
    return false;
}

void Animator::startTransition(int layer, const AnimatorTransition& t) {
    // Triggers are used up only by the transition that fires. As layers step in order and share
    // the parameters, a trigger used by layer 0 is already off when layer 1 tests it in the same
    // step.
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->parameters[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
            parameters_[size_t(c.parameter)].b = false;
    LayerState& r = layers_[size_t(layer)];
    // Switches at once. The new state first advances in the next step, and fromStart lets an event
    // exactly at the offset be called then.
    if (t.duration <= 0) {
        r.state = t.target;
        r.time = t.offset;
        r.fromStart = true;
        r.next = -1;
        return;
    }
    // The source stays the current state until stepLayer finds the blend finished; blending begins
    // to count with the next step.
    r.next = t.target;
    r.nextTime = t.offset;
    r.nextFromStart = true;
    r.blendElapsed = 0;
    r.blendDuration = t.duration;
}

// --- events -------------------------------------------------------------------------------------

void Animator::dispatchEvents() {
    if (pendingEvents_.empty())
        return;
    // An event may swap the controller or destroy this animator: keep what is being read.
    std::shared_ptr<const AnimatorController> keep = controller_;
    Handle self = handle();
    for (size_t i = 0; i < pendingEvents_.size(); ++i) {
        PendingEvent p = pendingEvents_[i];
        for (int n = 0; n < p.count; ++n) {
            // Tested before every call, so the remaining events are dropped once one has destroyed
            // this animator. Disabling it or playing another state does not drop them: they belong
            // to time already played.
            if (!Object::isAlive(self))
                return;
            callEvent(*p.event);
        }
    }
    // Touching a member is allowed only while the animator lives.
    if (Object::isAlive(self))
        pendingEvents_.clear();
}

namespace {

// Fills `out` for an operation taking `kind` from the event's value; an event without a value
// passes the kind's zero, like an event whose value was left blank.
bool convertArgument(const OpArg& in, ArgKind kind, OpArg& out) {
    // Sets the kind and that kind's field only; the reused argument may hold older values in the
    // others. False means the value does not fit, and the caller then skips the operation.
    out.kind = kind;
    bool number = in.kind == ArgKind::Int || in.kind == ArgKind::Float;
    switch (kind) {
    // An operation without an argument accepts any event and ignores its value.
    case ArgKind::None: return true;
    case ArgKind::Int:
        // Floats lose their fraction: 2.9 arrives as 2.
        out.i = in.kind == ArgKind::Bool ? int(in.b) : in.kind == ArgKind::Float ? int(in.f) : in.i;
        return in.kind != ArgKind::String;
    case ArgKind::Float:
        out.f = in.kind == ArgKind::Bool  ? float(in.b)
                : in.kind == ArgKind::Int ? float(in.i)
                                          : in.f;
        return in.kind != ArgKind::String;
    case ArgKind::Bool:
        out.b = in.kind == ArgKind::Bool ? in.b : number && in.f != 0;
        return in.kind != ArgKind::String;
    case ArgKind::String:
        out.s.assign(in.s);
        // Numbers and bools are not turned into text.
        return in.kind == ArgKind::String || in.kind == ArgKind::None;
    }
    return false;
}

} // namespace

// Calls the operation on every live component of the object that has one by this name, not just
// the first, and converts the argument for each, as their kinds may differ.
void Animator::callEvent(const AnimationEvent& event) {
    Handle self = handle();
    GameObject& object = gameObject();
    bool received = false;
    // By index: an operation may add components to the object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (!c->alive() || !c->typeInfo())
            continue;
        const OperationInfo* op = c->typeInfo()->findOperation(event.function);
        if (!op)
            continue;
        // Set before the conversion, so a value that does not fit is reported as such and not as a
        // missing receiver.
        received = true;
        if (!convertArgument(event.argument, op->argument, eventArg_)) {
            if (firstWarning(event.function))
                log::warn("Animator on {}: event \"{}\" carries a value its operation cannot take",
                          object.path(), event.function);
            continue;
        }
        op->call(*c, eventArg_);
        // The operation may have destroyed this animator, so neither its members nor the object
        // are touched after that.
        if (!Object::isAlive(self))
            return;
    }
    if (!received)
        if (firstWarning(event.function))
            log::warn("Animator on {}: event \"{}\" of controller \"{}\" has no receiver",
                      object.path(), event.function, controller);
}

} // namespace vyr
