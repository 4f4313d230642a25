/*
 * Passes a component's requests on to its object and its world, which run the schedules, the
 * routines and the enabling. The calls reach the world through gameObject_, which is null until
 * the component is attached, so they cannot be used from a constructor.
 */
#include "platform/engine/Component.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace vyr {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}
const Time& Component::time() const {
    return gameObject_->world().time();
}
Random& Component::random() const {
    return gameObject_->world().random();
}

std::string_view Component::typeName() const {
    return typeInfo_ ? std::string_view(typeInfo_->name) : std::string_view("Component");
}

// Runs when a type has no override: the first call clears the bit and the world then stops
// calling. An override must not call up to this version, or it clears its own bit.
void Component::update() {
    tickMask_ &= uint8_t(~TickUpdate);
}
void Component::fixedUpdate() {
    tickMask_ &= uint8_t(~TickFixed);
}
void Component::lateUpdate() {
    tickMask_ &= uint8_t(~TickLate);
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // While the object is inactive only the flag changes, and the world is not called.
    if (!alive() || !gameObject_->activeInHierarchy())
        return;
    if (enabled)
        world().enableComponent(*this);
    else
        world().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy() && alive();
}

void Component::schedule(std::string_view name, float delaySeconds, std::function<void()> call) {
    world().schedule(*this, name, delaySeconds, -1.0f, std::move(call));
}

void Component::scheduleRepeating(std::string_view name, float delaySeconds, float intervalSeconds,
                                  std::function<void()> call) {
    // A negative interval marks a one-shot, as in schedule, so it is raised to 0 to keep the call
    // repeating.
    world().schedule(*this, name, delaySeconds, intervalSeconds < 0 ? 0 : intervalSeconds,
                     std::move(call));
}

bool Component::invoke(std::string_view name, float delaySeconds) {
    const OperationInfo* op = typeInfo_ ? typeInfo_->findOperation(name) : nullptr;
    if (!op || op->argument != ArgKind::None)
        return false;
    // The lambda holds a bare this and relies on scheduled calls ending with the component.
    schedule(name, delaySeconds, [this, op] { op->call(*this, OpArg{}); });
    return true;
}

void Component::cancelScheduled(std::string_view name) {
    world().cancelScheduled(*this, name);
}
void Component::cancelAllScheduled() {
    // An empty name stands for all of this component's calls.
    world().cancelScheduled(*this, {});
}
bool Component::isScheduled(std::string_view name) const {
    return world().isScheduled(*this, name);
}
bool Component::isAnyScheduled() const {
    return world().isScheduled(*this, {});
}

RoutineId Component::startRoutine(Routine routine) {
    return world().startRoutine(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) {
    // Goes by id alone: the world is not told which component asks.
    world().stopRoutine(id);
}
void Component::stopAllRoutines() {
    world().stopRoutines(*this);
}
bool Component::isRoutineRunning(RoutineId id) const {
    return world().isRoutineRunning(id);
}

} // namespace vyr
