/*
 * Turns queued input events into per-frame state for keys, pointer, touches, gamepad and named
 * axes. push only stores events; beginFrame clears last frame's edges and deltas, finishes
 * deferred releases and touch endings, applies the queue in arrival order, then recomputes the
 * axes from the result. The getters therefore read a snapshot that holds until the next
 * beginFrame. Mouse and gamepad buttons go through the same press and release path as keys. Axis
 * names map to indices into axes_, and an AxisId carries such an index.
 */
#include "platform/input/Input.h"

#include "platform/engine/Log.h"
#include "platform/input/NameCause.h"
#include "platform/input/Overloaded.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace vyr {
namespace {

// Room for every finger of two hands without growing during play.
constexpr std::size_t touchCapacity = 16;
// Only an initial reservation; a busier frame still grows the queue.
constexpr std::size_t queueCapacity = 64;

// Lands exactly on target instead of stepping over it: from 0.9 towards 1 with a step of 0.3 the
// result is 1.
float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

void reportUnknownAxis(std::string_view name) {
    log::warnOnce(input_detail::NameCause("unknownAxis", name).view(),
                  "input: no axis or button named \"{}\" in the input settings", name);
}

bool isLive(TouchPhase phase) {
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
}

} // namespace

Input::Input() {
    queue_.reserve(queueCapacity);
    touches_.reserve(touchCapacity);
    pendingEnds_.reserve(touchCapacity);
}

// Clears the bindings but keeps the axes, so AxisIds handed out earlier stay usable. An axis the
// new settings leave out ends up with no bindings and is treated as unknown. Several bindings with
// one name gather in the same axis.
void Input::applySettings(const InputSettings& settings) {
    for (Axis& axis : axes_)
        axis.bindings.clear();
    for (const AxisBinding& binding : settings.bindings) {
        auto it = axisIds_.find(binding.name);
        if (it == axisIds_.end()) {
            // The id is the index the new axis is about to take, so the emplace_back must follow
            // directly.
            it = axisIds_.emplace(binding.name, static_cast<std::uint32_t>(axes_.size())).first;
            axes_.emplace_back();
        }
        axes_[it->second].bindings.push_back(Binding{.settings = binding});
    }
}

// The recorder sees events as they arrive, before any of them is applied.
void Input::push(const InputEvent& event) {
    if (recorder_)
        recorder_(event);
    queue_.push_back(event);
}

void Input::setRecorder(std::function<void(const InputEvent&)> recorder) {
    recorder_ = std::move(recorder);
}

void Input::beginFrame(float unscaledDeltaTime) {
    virtualInput_.advanceFrame();

    down_.reset();
    up_.reset();
    // Finishes taps that began and ended within the last frame. This comes before the new events,
    // so a fresh press this frame registers as a new one.
    held_ &= ~releaseNextFrame_;
    up_ |= releaseNextFrame_;
    releaseNextFrame_.reset();

    mouseDelta_ = {};
    scrollDelta_ = 0;

    // Compacts touches_ and pendingEnds_ in step. kept never exceeds i, so no entry is overwritten
    // before it has been read.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        // A finished touch has already been visible for one frame in its final phase, so it is
        // dropped now.
        if (!isLive(touches_[i].phase))
            continue;
        Touch touch = touches_[i];
        touch.deltaPosition = {};
        switch (pendingEnds_[i]) {
        case PendingEnd::None: touch.phase = TouchPhase::Stationary; break;
        case PendingEnd::Ended: touch.phase = TouchPhase::Ended; break;
        case PendingEnd::Canceled: touch.phase = TouchPhase::Canceled; break;
        }
        touches_[kept] = touch;
        pendingEnds_[kept] = PendingEnd::None;
        ++kept;
    }
    touches_.resize(kept);
    pendingEnds_.resize(kept);

    // Runs after the resets above, which would otherwise wipe the new edges and deltas, and before
    // the axes, which read them. Handlers must not call push, since growing queue_ would
    // invalidate this loop.
    for (const InputEvent& event : queue_)
        apply(event);
    queue_.clear();

    for (Axis& axis : axes_)
        updateAxis(axis, unscaledDeltaTime);
}

void Input::apply(const InputEvent& event) {
    using namespace input_event;
    // Every event alternative needs a handler here, or the visit does not compile.
    std::visit(
        input_detail::Overloaded{
            [&](const KeyDown& e) { press(e.key); },
            [&](const KeyUp& e) { release(e.key); },
            [&](const AxisOverride& e) { setOverride(e.axis, e.value); },
            [&](const AxisClear& e) { setOverride(e.axis, std::nullopt); },
            [&](const PointerDown& e) {
                placePointer(e.position);
                press(mouseKey(e.button));
            },
            [&](const PointerMove& e) {
                // Moves within a frame add up: from (10, 10) to (14, 10) and then (15, 12) gives a
                // delta of (5, 2).
                if (pointerPlaced_)
                    mouseDelta_ += e.position - mousePosition_;
                placePointer(e.position);
            },
            [&](const PointerUp& e) {
                placePointer(e.position);
                release(mouseKey(e.button));
            },
            [&](const MouseMotion& e) { mouseDelta_ += e.delta; },
            [&](const Scroll& e) { scrollDelta_ += e.delta; },
            [&](const TouchBegin& e) { startTouch(e.fingerId, e.position); },
            [&](const TouchMove& e) { moveTouch(e.fingerId, e.position); },
            [&](const TouchEnd& e) { endTouch(e.fingerId, e.position, PendingEnd::Ended); },
            [&](const TouchCancel& e) { endTouch(e.fingerId, e.position, PendingEnd::Canceled); },
            [&](const GamepadAxisMotion& e) {
                const float low = isTrigger(e.axis) ? 0.0f : -1.0f;
                // Stays until the next motion event for this axis; beginFrame does not reset it.
                gamepad_[static_cast<std::size_t>(e.axis)] = std::clamp(e.value, low, 1.0f);
            },
            [&](const GamepadButtonDown& e) { press(gamepadButtonKey(e.button)); },
            [&](const GamepadButtonUp& e) { release(gamepadButtonKey(e.button)); },
        },
        event);
}

// Only moves count as mouse motion: a click elsewhere is not a drag, and the first position
// the window reports is not a swing from the corner.
void Input::placePointer(Vector2 position) {
    mousePosition_ = position;
    pointerPlaced_ = true;
}

void Input::press(Key key) {
    if (key == Key::None)
        return;
    const std::size_t i = index(key);
    // Pressed again before a deferred release took effect: it simply stays held.
    releaseNextFrame_[i] = false;
    // Repeated KeyDown events for a held key stop here, so down_ is set once per press.
    if (held_[i])
        return;
    held_[i] = true;
    down_[i] = true;
}

void Input::release(Key key) {
    if (key == Key::None)
        return;
    const std::size_t i = index(key);
    if (!held_[i])
        return;
    // A press and release in the same frame would leave held_ false when the frame is read.
    // Deferring keeps the key held for this frame and reports the release in the next.
    if (down_[i]) {
        releaseNextFrame_[i] = true;
        return;
    }
    held_[i] = false;
    up_[i] = true;
}

// Skips a touch whose ending is pending, so the same finger id can begin again as a separate entry
// while the old one finishes.
int Input::liveTouch(int fingerId) const {
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (touches_[i].fingerId == fingerId && isLive(touches_[i].phase) &&
            pendingEnds_[i] == PendingEnd::None)
            return static_cast<int>(i);
    }
    return -1;
}

void Input::startTouch(int fingerId, Vector2 position) {
    // A second begin for a live finger counts as a move, which keeps a single live entry per id.
    if (liveTouch(fingerId) >= 0) {
        moveTouch(fingerId, position);
        return;
    }
    touches_.push_back(Touch{.fingerId = fingerId, .position = position, .deltaPosition = {}});
    pendingEnds_.push_back(PendingEnd::None);
}

void Input::moveTouch(int fingerId, Vector2 position) {
    const int i = liveTouch(fingerId);
    if (i < 0)
        return;
    Touch& touch = touches_[i];
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    // A touch still in its Began phase keeps it, so moving in its first frame does not hide the
    // start.
    if (touch.phase == TouchPhase::Stationary)
        touch.phase = TouchPhase::Moved;
}

void Input::endTouch(int fingerId, Vector2 position, PendingEnd how) {
    const int i = liveTouch(fingerId);
    if (i < 0)
        return;
    // Must come before the ending is recorded, because liveTouch would no longer find the touch
    // and its last movement would be lost.
    moveTouch(fingerId, position);
    Touch& touch = touches_[i];
    // A touch that began this frame shows Began now and its ending next frame, so readers see
    // both.
    if (touch.phase == TouchPhase::Began)
        pendingEnds_[i] = how;
    else
        touch.phase = how == PendingEnd::Ended ? TouchPhase::Ended : TouchPhase::Canceled;
}

void Input::setOverride(std::string_view name, std::optional<float> value) {
    auto it = axisIds_.find(name);
    if (it == axisIds_.end() || axes_[it->second].bindings.empty()) {
        reportUnknownAxis(name);
        return;
    }
    axes_[it->second].override = value;
}

// Writes the binding's smoothed value and its raw value, and returns whether it counts as a held
// button. For key bindings, binding.value carries the smoothing from frame to frame.
bool Input::readBinding(Binding& binding, float dt, float& value, float& raw) {
    const AxisBinding& s = binding.settings;
    const float sign = s.invert ? -1.0f : 1.0f;
    switch (s.source) {
    case AxisSource::Keys: {
        const bool positive = getKey(s.positive) || getKey(s.altPositive);
        const bool negative = getKey(s.negative) || getKey(s.altNegative);
        // Opposite keys held together cancel to 0, yet the binding still reports held.
        const float target = sign * (float(positive) - float(negative));
        float& v = binding.value;
        if (target != 0) {
            // With snap, reversing direction starts from 0 instead of first working back through
            // the old value.
            if (s.snap && v * target < 0)
                v = 0;
            // With sensitivity 3 and dt 0.1, a held key climbs 0.3, 0.6, 0.9, 1.
            v = moveTowards(v, target, s.sensitivity * dt);
        } else {
            v = moveTowards(v, 0, s.gravity * dt);
        }
        // The dead zone hides small values from the result only; v itself keeps moving underneath.
        value = std::fabs(v) < s.dead ? 0.0f : v;
        raw = target;
        return positive || negative;
    }
    case AxisSource::Mouse: {
        const float delta = s.mouseAxis == MouseAxis::X   ? mouseDelta_.x
                            : s.mouseAxis == MouseAxis::Y ? mouseDelta_.y
                                                          : scrollDelta_;
        // Not multiplied by dt, because the delta is already the movement of one frame.
        value = raw = sign * delta * s.sensitivity;
        return false;
    }
    case AxisSource::Gamepad: {
        const float pad = sign * gamepad_[static_cast<std::size_t>(s.gamepadAxis)];
        const float magnitude = std::fabs(pad);
        // Rescaled past the dead zone so the stick still starts from 0 at its edge.
        const float live = magnitude < s.dead ? 0.0f : (magnitude - s.dead) / (1.0f - s.dead);
        value = raw = std::clamp(std::copysign(live, pad) * s.sensitivity, -1.0f, 1.0f);
        // Compares the reading before dead zone and sensitivity but after inversion. Without a
        // threshold the binding never acts as a button.
        return s.threshold && pad > *s.threshold;
    }
    }
    return false;
}

// The binding with the largest magnitude wins, so -0.4 from keys and 0.7 from a stick give 0.7.
// value and raw are picked separately and may come from different bindings; on a tie the earlier
// one stays.
void Input::updateAxis(Axis& axis, float dt) {
    float value = 0;
    float raw = 0;
    bool held = false;
    for (Binding& binding : axis.bindings) {
        float v = 0;
        float r = 0;
        // readBinding stands before the || so that it runs even when held is already true;
        // otherwise later key bindings would stop smoothing.
        held = readBinding(binding, dt, v, r) || held;
        if (std::fabs(v) > std::fabs(value))
            value = v;
        if (std::fabs(r) > std::fabs(raw))
            raw = r;
    }
    // Replaces the values but can only add to held: an override of 0 does not release a button
    // whose key is down.
    if (axis.override) {
        value = raw = *axis.override;
        held = held || *axis.override != 0;
    }
    axis.value = value;
    axis.raw = raw;
    // axis.held still has last frame's state here, so it must be updated after both edges.
    axis.down = held && !axis.held;
    axis.up = !held && axis.held;
    axis.held = held;
}

// The pointer refers into axes_, which axisId and applySettings may grow, so use it at once and do
// not store it.
const Input::Axis* Input::known(std::string_view name) const {
    auto it = axisIds_.find(name);
    if (it == axisIds_.end() || axes_[it->second].bindings.empty()) {
        reportUnknownAxis(name);
        return nullptr;
    }
    return &axes_[it->second];
}

// Unlike the lookup by name, this one stays silent when the axis is missing or unbound.
const Input::Axis* Input::known(AxisId id) const {
    if (!id.valid() || id.index >= axes_.size() || axes_[id.index].bindings.empty())
        return nullptr;
    return &axes_[id.index];
}

// Lets callers probe for a name without causing a warning.
bool Input::hasAxis(std::string_view name) const {
    auto it = axisIds_.find(name);
    return it != axisIds_.end() && !axes_[it->second].bindings.empty();
}

AxisId Input::axisId(std::string_view name) {
    auto it = axisIds_.find(name);
    if (it == axisIds_.end()) {
        // Kept as an empty axis so that settings applied later still reach this id.
        reportUnknownAxis(name);
        it = axisIds_.emplace(std::string(name), static_cast<std::uint32_t>(axes_.size())).first;
        axes_.emplace_back();
    } else if (axes_[it->second].bindings.empty()) {
        reportUnknownAxis(name);
    }
    return AxisId{it->second};
}

float Input::getAxis(std::string_view name) const {
    const Axis* axis = known(name);
    return axis ? axis->value : 0.0f;
}

float Input::getAxis(AxisId id) const {
    const Axis* axis = known(id);
    return axis ? axis->value : 0.0f;
}

float Input::getAxisRaw(std::string_view name) const {
    const Axis* axis = known(name);
    return axis ? axis->raw : 0.0f;
}

float Input::getAxisRaw(AxisId id) const {
    const Axis* axis = known(id);
    return axis ? axis->raw : 0.0f;
}

bool Input::getButton(std::string_view name) const {
    const Axis* axis = known(name);
    return axis && axis->held;
}

bool Input::getButton(AxisId id) const {
    const Axis* axis = known(id);
    return axis && axis->held;
}

bool Input::getButtonDown(std::string_view name) const {
    const Axis* axis = known(name);
    return axis && axis->down;
}

bool Input::getButtonDown(AxisId id) const {
    const Axis* axis = known(id);
    return axis && axis->down;
}

bool Input::getButtonUp(std::string_view name) const {
    const Axis* axis = known(name);
    return axis && axis->up;
}

bool Input::getButtonUp(AxisId id) const {
    const Axis* axis = known(id);
    return axis && axis->up;
}

// The reference is good only until the next beginFrame, which moves and removes entries.
const Touch& Input::getTouch(int i) const {
    assert(i >= 0 && i < touchCount());
    return touches_[static_cast<std::size_t>(i)];
}

// The clamped reading, without the dead zone, inversion or sensitivity of any binding.
float Input::gamepadAxis(GamepadAxis axis) const {
    assert(axis < GamepadAxis::Count);
    return gamepad_[static_cast<std::size_t>(axis)];
}

void Input::setScreenSize(int width, int height) {
    assert(width > 0 && height > 0);
    screenSize_ = {static_cast<float>(width), static_cast<float>(height)};
}

Key Input::mouseKey(int button) {
    assert(button >= 0 && button <= 2);
    return mouseButtonKey(button);
}

} // namespace vyr
