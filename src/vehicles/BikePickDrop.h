#pragma once
// The bike mission's objective on the mission bike: riding into the pick-up point collects the
// parcel and shows where it goes; riding into the drop point completes the mission.

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CollisionListener.h"

#include <vector>

namespace vyr {

class AudioSource;

class BikePickDrop : public Component, public CollisionListener {
public:
    static void reflect(TypeBuilder<BikePickDrop>& t);

    // The mission point's level number of the bike mission.
    static constexpr int bikeMissionLevel = 4;

    Ref<GameObject> pickPoint;    // where the parcel is collected
    Ref<GameObject> dropPoint;    // where it goes: shown once it is collected
    Ref<GameObject> pickedObject; // the parcel on the bike: shown once it is collected
    Ref<AudioSource> aud;         // the mission's sound source (kept for the designers)
    AudioClipPtr clp;             // the mission's sound (kept for the designers)

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

protected:
    void start() override;

private:
    // The bike's own colliders (its body and its handle trigger) each meet a point's trigger;
    // the bike arrives once, when the first of them touches it.
    struct Touch {
        Ref<Collider> point; // a trigger the bike is in
        int colliders = 0;   // how many of the bike's colliders touch it
    };
    std::vector<Touch> touching_;
};

} // namespace vyr
