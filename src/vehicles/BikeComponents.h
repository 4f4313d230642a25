#pragma once
// What a drivable bike tells the player's boarding sequence: where the player steps up and
// sits, how the vehicle camera frames it, and the traffic rider who is pushed off.

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeRegistry.h"
#include "vehicles/CameraViewSetting.h"

#include <vector>

namespace vyr {

class Animator;

class BikeComponents : public Component {
public:
    static void reflect(TypeBuilder<BikeComponents>& t);

    Ref<Transform> handleTrigger;              // where the character stands to get on
    Ref<Transform> sitPoint;                   // the saddle
    Ref<Transform> driver;                     // the traffic rider; forgotten once pushed off
    std::vector<AudioClipPtr> deathSoundClips; // the rider's shouts
    std::vector<AudioClipPtr> dialogue;        // what the rider says when pushed off
    bool driving = true;                       // the traffic rider is on the saddle
    CameraViewSetting cameraViewSetting;       // the vehicle camera's framing of this bike
    Ref<Animator> Anim;                        // the rider's animator
    bool DestroyedAfterUSe = false;            // removed once the player has left it
    bool isDestroyed = false;                  // removal after use is already scheduled

    // The player pushes the rider off (called every frame while getting on; acts once).
    void getOff_Die();
    // Removes a bike marked for removal after use, once, 5 s later.
    void DestroyCarAfterUse();

protected:
    void awake() override;
    void update() override;

private:
    // The pushed-off rider's voice, then his removal.
    Routine playEngineSound();
};

} // namespace vyr
