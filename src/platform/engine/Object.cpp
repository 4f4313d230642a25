/*
 * Gives each object a table slot and generation at construction, and answers whether such a pair
 * still names a live object. All objects share the one table. Dying and giving back the slot are
 * separate steps: markDead makes handles stale at once, but the slot is reused only after the
 * destructor has run.
 */
#include "platform/engine/Object.h"

#include <cassert>
#include <vector>

namespace vyr {
namespace {

// Generations per slot plus a free list. Slot 0 is reserved so a default Handle is never alive.
struct HandleTable {
    std::vector<uint32_t> generations{1};
    std::vector<uint8_t> live{0};
    std::vector<uint32_t> freeSlots;

    Handle acquire() {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = uint32_t(generations.size());
            generations.push_back(1);
            live.push_back(0);
        }
        live[index] = 1;
        return {index, generations[index]};
    }
    void kill(Handle h) {
        if (!isLive(h))
            return;
        live[h.index] = 0;
        ++generations[h.index];
    }
    // An object already marked dead is not bumped again, since kill ignores a stale handle. If
    // slot 5 dies at generation 1, its next owner gets {5, 2}.
    void release(Handle h) {
        kill(h);
        freeSlots.push_back(h.index);
    }
    bool isLive(Handle h) const {
        return h.index != 0 && h.index < generations.size() && live[h.index] &&
               generations[h.index] == h.generation;
    }
};

HandleTable& table() {
    static HandleTable t;
    return t;
}

} // namespace

Object::Object()
    : handle_(table().acquire()) {}

Object::~Object() {
    table().release(handle_);
}

bool Object::alive() const {
    return table().isLive(handle_);
}

bool Object::isAlive(Handle h) {
    return table().isLive(h);
}

void Object::markDead() {
    table().kill(handle_);
}

} // namespace vyr
