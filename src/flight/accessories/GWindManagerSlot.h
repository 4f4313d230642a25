#pragma once
// The process-wide wind provider's slot: it reads as none once the component that registered is
// destroyed, so a scene load (or the end of a world) never leaves the wind field pointing at
// freed memory.

#include "flight/accessories/GWindInterface.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace vyr {

class GWindManagerSlot {
public:
    GWindInterface* get() const { return owner_ ? wind_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    void set(Component& owner, GWindInterface& wind) {
        owner_ = &owner;
        wind_ = &wind;
    }
    void clear() {
        owner_.reset();
        wind_ = nullptr;
    }

private:
    Ref<Component> owner_;           // liveness of the provider
    GWindInterface* wind_ = nullptr; // the provider's interface on that component
};

} // namespace vyr
