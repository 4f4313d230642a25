#pragma once
// The base of every behaviour attached to a scene object. The engine calls the lifecycle hooks
// in a fixed order (see docs/ARCHITECTURE.md); a component also owns its scheduled calls and
// resumable routines, which die with it.

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <string>
#include <string_view>

namespace vyr {

class GameObject;
class Transform;
class World;
class Time;
class Random;
struct TypeInfo;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const Time& time() const;
    Random& random() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // awake() has run (or is running): scene data set from now on changes a live component.
    bool hasAwoken() const { return awoken_; }

    // The registered type, when the component was made through the type registry (scenes,
    // templates, the console); null for ad-hoc components made in code only.
    const TypeInfo* typeInfo() const { return typeInfo_; }
    std::string_view typeName() const;

    template <class T>
    T* getComponent() const;

    // Scheduled calls follow scaled time, keep running while the object is inactive and end with
    // the component. Names let code cancel or ask about them.
    void schedule(std::string_view name, float delaySeconds, std::function<void()> call);
    void scheduleRepeating(std::string_view name, float delaySeconds, float intervalSeconds,
                           std::function<void()> call);
    // Calls the registered operation `name` after the delay (what scene data and the console
    // use); false when this type has no such zero-argument operation.
    bool invoke(std::string_view name, float delaySeconds);
    void cancelScheduled(std::string_view name);
    void cancelAllScheduled();
    bool isScheduled(std::string_view name) const;
    bool isAnyScheduled() const;

    // Starts a routine now: it runs until its first wait before this returns. Routines end when
    // stopped, when the object becomes inactive and when the component is destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineId id) const;

protected:
    // Lifecycle hooks. Awake: the first time the object is active in the hierarchy. OnEnable /
    // OnDisable: each time the component becomes (in)active and enabled. Start: once, before the
    // first Update, the first time the component is active and enabled.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update();
    virtual void fixedUpdate();
    virtual void lateUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend class TypeRegistry;

    // Bits of the per-frame hooks this type overrides; the base versions clear their bit so the
    // world stops calling hooks a type does not have.
    enum TickBits : uint8_t { TickUpdate = 1, TickFixed = 2, TickLate = 4, TickAll = 7 };

    GameObject* gameObject_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;         // between OnEnable and OnDisable
    bool pendingStart_ = false; // queued for Start
    bool destroying_ = false;
    uint8_t tickMask_ = TickAll;
    // Positions in the world's Update/FixedUpdate/LateUpdate lists.
    int tickIndex_[3] = {-1, -1, -1};
};

} // namespace vyr

#include "platform/engine/GameObject.h"

template <class T>
T* vyr::Component::getComponent() const {
    return gameObject_->getComponent<T>();
}
