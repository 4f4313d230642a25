#pragma once
// An enemy base the player shoots to pieces: a hit tagged "EnemyBase" swaps it for its wreck,
// plays a random death sound, wakes the next base and, for the last base of the mission, starts
// the game manager's completion wait.

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/kits/shooter/ProjectileHitReceiver.h"

#include <vector>

namespace vyr {

class TestDestroy : public Component, public ProjectileHitReceiver {
public:
    static void reflect(TypeBuilder<TestDestroy>& t);

    // Seconds between the last base falling and the start of the manager's completion wait.
    static constexpr float finalDelaySeconds = 3;

    std::vector<AudioClipPtr> deathSoundClips; // one is picked at random when the base falls
    Ref<GameObject> destroyBuilding;           // the wreck, shown in the base's place
    Ref<GameObject> nextTarget;                // the next base to enable; may be empty
    bool isFinal = false;                      // destroying this base ends the mission

    void destroyEnemyBase() override;

private:
    // The base's object goes inactive at once, which would silence its own source: the sound
    // plays on from a copy of the source left where the base stood.
    void playDeathSound();
};

} // namespace vyr
