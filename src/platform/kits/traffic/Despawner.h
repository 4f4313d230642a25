#pragma once
// Carried by every spawned pedestrian and traffic car: once the member is farther than
// clearDistance from the player and no camera sees it, it removes its root object and gives
// its place back to the population manager's counts.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

#include <cstdint>

namespace vyr {

class Renderer;

class Despawner : public Component {
public:
    static void reflect(TypeBuilder<Despawner>& t);

    float clearDistance = 150; // metres from the player beyond which the member may go
    Ref<GameObject> myRoot;    // what is removed
    Ref<Renderer> myBody;      // the renderer that must be out of every camera's sight
    bool human = false;        // removal gives back a pedestrian's place
    bool vehicle = false;      // removal gives back a traffic car's place

    // The member has been removed or has died: its counts are given back, once.
    bool removed() const { return removed_; }
    // Gives the member's place back now (it died, or the game removes it another way) and stops
    // the removal rule; false when it was given back before. Counts nothing without a manager.
    bool releaseSlot();

protected:
    void start() override;
    void update() override;

private:
    bool removed_ = false;
    bool warned_ = false; // the missing root or body has been reported
    // The frame it started in: a renderer is first judged visible at the end of that frame, so
    // the rule waits for the next.
    uint64_t startFrame_ = 0;
};

} // namespace vyr
