#pragma once
// The base of the game's persistent one-of-a-kind components (the profile keeper): the instance
// is looked up lazily, the first time someone asks, and kept until that component is destroyed.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace vyr {

template <class T>
class Singleton : public Component {
public:
    // The first component of the kind in the world, inactive ones included; null when the world
    // holds none. Found once and kept while it lives, so a later copy does not replace it.
    static T* Instance(World& world) {
        if (!instance_)
            instance_ = Ref<T>(world.template findObjectOfType<T>(true));
        return instance_.get();
    }

private:
    static inline Ref<T> instance_{};
};

} // namespace vyr
