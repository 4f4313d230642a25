#pragma once
// The static "Instance" slot of a manager: the first component of its kind that wakes takes it,
// and a destroyed holder counts as empty, so the next one to wake may take it again.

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

} // namespace vyr
