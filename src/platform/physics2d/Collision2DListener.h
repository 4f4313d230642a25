#pragma once
// A component that also inherits this hears the 2D contacts of its object's colliders (and,
// for a body made of child colliders, those of the whole body). Events arrive after the physics
// step, in the order they happened; disabled components hear them too, so a contact can wake one.

namespace vyr {

struct Collision2D;

class Collision2DListener {
public:
    virtual ~Collision2DListener() = default;
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onCollisionExit2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(const Collision2D&) {}
    virtual void onTriggerExit2D(const Collision2D&) {}
};

} // namespace vyr
