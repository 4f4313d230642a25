#pragma once
// Routes the mouse and every touch to the widgets: a press goes to the topmost raycast target
// under the pointer (panel groups that do not receive touches let it through), then up the
// hierarchy to the first object that handles it; a release over the same object clicks it; a
// pointer that moves past the drag threshold while down begins a drag on the first object
// above the press that handles drags. Each touch is its own pointer, so several work at once.

#include "platform/engine/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/ui/PointerEventData.h"

#include <array>
#include <vector>

namespace vyr {

class Component;
class GameObject;
class Input;
class UiSystem;

class PointerEventSystem {
public:
    explicit PointerEventSystem(UiSystem& ui)
        : ui_(ui) {}

    // Screen pixels a pressed pointer must move before a drag begins.
    float dragThreshold = 10.0f;

    // Reads this frame's mouse and touches and raises the events they cause.
    void process(const Input& input);

    // The pointer's state during its press, or null when that pointer is up.
    const PointerEventData* pointer(int pointerId) const;

    // The first object from `start` upwards with an enabled component implementing H.
    template <class H>
    static GameObject* handlerObject(GameObject* start);

private:
    struct State {
        bool down = false; // the pointer is pressed (its slot is in use)
        PointerEventData data;
        Ref<GameObject> press; // what took the press (down / up / click)
        Ref<GameObject> drag;  // what takes the drag
    };
    static constexpr size_t MaxTouches = 10;

    State* stateFor(int pointerId);
    void press(State& s, int pointerId, Vector2 position, float now);
    void move(State& s, Vector2 position);
    void release(State& s, Vector2 position, bool canClick);
    // Raises H's callback on every enabled component of `object` that implements it.
    template <class H>
    void raise(GameObject* object, PointerEventData& data, void (H::*callback)(PointerEventData&));
    void fill(State& s);

    UiSystem& ui_;
    State mouse_;
    std::array<State, MaxTouches> touches_{};
    std::array<int, MaxTouches> touchIds_{};
    std::vector<Ref<Component>> receivers_; // reused while raising one callback
};

} // namespace vyr
