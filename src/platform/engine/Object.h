#pragma once
// The common base of scene objects and components: a liveness handle. Game code keeps plain
// references to other objects; a destroyed object's handle goes stale at once, so a reference
// held through Ref<T> reads as empty ("missing") instead of dangling.

#include <cstdint>

namespace vyr {

struct Handle {
    uint32_t index = 0;      // slot in the process-wide handle table; 0 is never used
    uint32_t generation = 0; // bumped when the object dies, so stale handles fail the check
    bool operator==(const Handle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    // False from the moment the object is destroyed (even while its memory lingers until the
    // end of the frame).
    bool alive() const;

    static bool isAlive(Handle h);

protected:
    // Called by the engine when the object is destroyed.
    void markDead();

private:
    Handle handle_;
};

} // namespace vyr
