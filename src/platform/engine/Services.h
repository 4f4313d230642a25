#pragma once
// The platform services a world runs with (input, profile, physics, audio ...), looked up by
// type. A service may be absent: game code asks, and skips the step that needed it.

#include <cstddef>
#include <vector>

namespace vyr {

class Services {
public:
    template <class T>
    void set(T* service) {
        size_t id = typeId<T>();
        if (slots_.size() <= id)
            slots_.resize(id + 1, nullptr);
        slots_[id] = service;
    }
    template <class T>
    T* get() const {
        size_t id = typeId<T>();
        return id < slots_.size() ? static_cast<T*>(slots_[id]) : nullptr;
    }

private:
    static size_t nextId() {
        static size_t counter = 0;
        return counter++;
    }
    template <class T>
    static size_t typeId() {
        static const size_t id = nextId();
        return id;
    }
    std::vector<void*> slots_;
};

} // namespace vyr
