#pragma once
// The static "Instance" slot of a manager: the first component of its kind that wakes takes it,
// and a destroyed holder counts as empty, so the next one to wake may take it again. A class
// whose interface owns the slot (so that code knowing only the interface finds the live one)
// reads that same slot as its own type through an InstanceSlotView.

#include "platform/engine/Ref.h"

namespace vyr {

template <class T>
class InstanceSlot {
public:
    T* get() const { return ref_.get(); }
    T* operator->() const { return ref_.get(); }
    explicit operator bool() const { return ref_.get() != nullptr; }
    bool empty() const { return ref_.get() == nullptr; }
    bool holds(const T* candidate) const { return candidate && ref_.get() == candidate; }

    // Takes the slot when it is empty; returns whether the candidate now holds it.
    bool claim(T* candidate) {
        if (empty())
            ref_ = Ref<T>(candidate);
        return holds(candidate);
    }
    // Takes the slot whatever it holds.
    void set(T* candidate) { ref_ = Ref<T>(candidate); }
    void clear() { ref_.reset(); }

private:
    Ref<T> ref_;
};

// The slot of `Interface` read and written as `T`, one of its implementations: one holder for
// both. Reads empty while another implementation holds it.
template <class T, class Interface>
class InstanceSlotView {
public:
    constexpr explicit InstanceSlotView(InstanceSlot<Interface>& slot)
        : slot_(slot) {}

    T* get() const { return dynamic_cast<T*>(slot_.get()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }
    bool holds(const T* candidate) const { return slot_.holds(candidate); }

    bool claim(T* candidate) { return slot_.claim(candidate); }
    void set(T* candidate) { slot_.set(candidate); }
    void clear() { slot_.clear(); }

private:
    InstanceSlot<Interface>& slot_;
};

} // namespace vyr
