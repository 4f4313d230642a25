#pragma once
// A non-owning reference to a scene object, component or transform that reads as empty once its
// target is destroyed: what game code keeps in its fields.

#include "platform/engine/Object.h"

#include <type_traits>

namespace vyr {

class Transform;
Handle handleOf(const Transform& t);
inline Handle handleOf(const Object& o) {
    return o.handle();
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
        : ptr_(target)
        , handle_(target ? handleOf(*target) : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return Object::isAlive(handle_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    Handle handle_;
};

} // namespace vyr
