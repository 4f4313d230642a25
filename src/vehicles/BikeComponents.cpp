/*
 * Holds a traffic rider on the saddle until he is pushed off, then voices him, detaches him and
 * schedules his removal. The driving flag links the steps: awake sets it, update copies the seat's
 * pose to the rider while it is set, and getOff_Die clears it and starts the routine that does the
 * rest. Removing the bike itself is a separate step.
 */
#include "vehicles/BikeComponents.h"

#include "combat/AIContoller.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace vyr {

namespace {

// Seconds from the player leaving a used bike to its removal.
constexpr float destroyAfterUseSeconds = 5;
// Seconds the pushed-off rider stays on the bike after his last word.
constexpr float riderLeavesSeconds = 0.3f;
// Seconds from the rider leaving the bike to his removal.
constexpr float riderRemovalSeconds = 10;

} // namespace

void BikeComponents::reflect(TypeBuilder<BikeComponents>& t) {
    t.field("handleTrigger", &BikeComponents::handleTrigger)
        .field("sitPoint", &BikeComponents::sitPoint)
        .field("driver", &BikeComponents::driver)
        .field("deathSoundClips", &BikeComponents::deathSoundClips)
        .field("dialogue", &BikeComponents::dialogue)
        .field("driving", &BikeComponents::driving)
        .field("cameraViewSetting", &BikeComponents::cameraViewSetting)
        .state("Anim", &BikeComponents::Anim)
        .field("DestroyedAfterUSe", &BikeComponents::DestroyedAfterUSe)
        .state("isDestroyed", &BikeComponents::isDestroyed)
        .op("getOff_Die", &BikeComponents::getOff_Die)
        .op("DestroyCarAfterUse", &BikeComponents::DestroyCarAfterUse);
}

void BikeComponents::awake() {
    // Overrides whatever value driving held before, even when the bike has no rider.
    driving = true;
    if (Transform* d = driver.get()) {
        if (Animator* animator = d->gameObject().getComponent<Animator>()) {
            Anim = animator;
            animator->setBool("Driving", true);
        }
    }
    // Bikes are placed under folders of the scene but ride as roots of their own.
    transform().setParent(nullptr, true);
}

void BikeComponents::getOff_Die() {
    // Without this guard each repeated call would stop the routine and start the voice line over.
    if (!driving)
        return;
    driving = false;
    stopAllRoutines();
    startRoutine(playEngineSound());
    if (Animator* animator = Anim.get())
        animator->setBool("Driving", false);
}

Routine BikeComponents::playEngineSound() {
    const Transform* d = driver.get();
    // Kept as a Ref and tested again after the wait, since the rider can be destroyed while his
    // line plays.
    Ref<AudioSource> voice = d ? d->gameObject().getComponent<AudioSource>() : nullptr;
    if (!dialogue.empty() && voice) {
        const AudioClipPtr& line = random().pick(dialogue);
        voice->clip = line;
        voice->play();
        co_await WaitForSeconds{line ? float(line->length()) : 0.0f};
        if (voice && !deathSoundClips.empty()) {
            voice->clip = random().pick(deathSoundClips);
            voice->play();
        }
    }
    // Reached with or without a voice line. After a 2 s line the rider leaves the bike at about
    // 2.3 s and is removed at about 12.3 s; without one he leaves at about 0.3 s.
    co_await WaitForSeconds{riderLeavesSeconds};
    if (Transform* rider = driver.get()) {
        // The removal is delayed, so the rider still exists for the detaching that follows.
        world().destroy(rider->gameObject(), riderRemovalSeconds);
        rider->setParent(nullptr, true);
    }
    driver.reset();
}

void BikeComponents::DestroyCarAfterUse() {
    if (isDestroyed || !DestroyedAfterUSe)
        return;
    isDestroyed = true;
    AIContoller::removeVehicleLater(gameObject(), destroyAfterUseSeconds);
}

void BikeComponents::update() {
    Transform* d = driver.get();
    if (!d || !driving)
        return;
    // The pose is copied in world space every frame, so the rider follows the saddle whatever his
    // parent is.
    if (const Transform* seat = sitPoint.get())
        d->setPositionAndRotation(seat->position(), seat->rotation());
}

} // namespace vyr
