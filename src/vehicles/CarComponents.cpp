/*
 * Looks after a car's driver and, on a tank, the timing of its missiles. The driving flag and the
 * animator's "Police" flag decide what update does with the driver: he is held on the seat while
 * driving, eased to the handle as the door swings open while aiming, and otherwise left alone.
 * ResetAICar sets the driving state; getOff_Die and getOff_Aim end it.
 */
#include "vehicles/CarComponents.h"

#include "combat/AIContoller.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace vyr {

namespace {

// Degrees a police driver's door swings open to while he steps out to aim.
constexpr float aimDoorAngle = 45;
// Degrees per second the door swings at meanwhile.
constexpr float aimDoorRate = 250;
// Share of the way to the handle the aiming driver covers per second (clamped per frame).
constexpr float aimStepRate = 20;

} // namespace

void CarComponents::reflect(TypeBuilder<CarComponents>& t) {
    t.field("handleTrigger", &CarComponents::handleTrigger)
        .field("door", &CarComponents::door)
        .field("sitPoint", &CarComponents::sitPoint)
        .field("driver", &CarComponents::driver)
        .field("deathSoundClips", &CarComponents::deathSoundClips)
        .field("dialogue", &CarComponents::dialogue)
        .field("cameraViewSetting", &CarComponents::cameraViewSetting)
        .field("driving", &CarComponents::driving)
        .field("aimPointPolice", &CarComponents::aimPointPolice)
        .state("Anim", &CarComponents::Anim)
        .field("DestroyedAfterUSe", &CarComponents::DestroyedAfterUSe)
        .field("isWeaponaryVehicle", &CarComponents::isWeaponaryVehicle)
        .field("myVehicle", &CarComponents::myVehicle)
        .field("Missile", &CarComponents::Missile)
        .field("MissileFirePoint", &CarComponents::MissileFirePoint)
        .field("fireRate", &CarComponents::fireRate)
        .state("counterFire", &CarComponents::counterFire)
        .state("canShoot", &CarComponents::canShoot)
        .state("isDestroyed", &CarComponents::isDestroyed)
        .field("aimTargetLayer", &CarComponents::aimTargetLayer)
        .field("ignoreTags", &CarComponents::ignoreTags)
        .field("turretTank", &CarComponents::turretTank)
        .op("Shoot", &CarComponents::Shoot)
        .op("getOff_Die", &CarComponents::getOff_Die)
        .op("getOff_Aim", &CarComponents::getOff_Aim)
        .op("ResetAICar", &CarComponents::ResetAICar)
        .op("DestroyCarAfterUse", &CarComponents::DestroyCarAfterUse)
        .op("LaunchMissile", &CarComponents::LaunchMissile);
}

void CarComponents::awake() {
    // Vehicles are placed under folders of the scene but drive as roots of their own.
    transform().setParent(nullptr, true);
}

void CarComponents::start() {
    ResetAICar();
}

void CarComponents::ResetAICar() {
    // Set even when there is no driver. "Police" is not touched here, but update does not look at
    // it while driving is true.
    driving = true;
    Transform* d = driver.get();
    if (!d)
        return;
    if (Animator* animator = d->gameObject().getComponent<Animator>()) {
        Anim = animator;
        animator->setBool("Driving", true);
    }
}

void CarComponents::Shoot(bool s) {
    canShoot = s;
}

void CarComponents::getOff_Die() {
    driving = false;
    if (Transform* d = driver.get()) {
        const AudioSource* voice = d->gameObject().getComponent<AudioSource>();
        // While his voice is playing, a repeated call neither restarts the line nor schedules the
        // removal again; the placing and detaching below still run.
        if (!voice || !voice->isPlaying()) {
            // An earlier routine may still be waiting to change the clip, and two of them would
            // compete for the same AudioSource.
            if (voice_)
                stopRoutine(voice_);
            voice_ = startRoutine(playEngineSound());
            world().destroy(d->gameObject(), driverRemovalSeconds);
        }
        // He is put at the handle in one step, whereas update eases an aiming driver there over
        // several frames.
        if (const Transform* handle = handleTrigger.get())
            d->setPosition(handle->position());
        d->setParent(nullptr, true);
    }
    if (Animator* animator = Anim.get()) {
        animator->setBool("Driving", false);
        // Clearing this flag also stops update from moving the driver and the door any further.
        animator->setBool("Police", false);
    }
}

Routine CarComponents::playEngineSound() {
    const Transform* d = driver.get();
    // Held as a Ref because the driver can be destroyed during the wait below; the voice is tested
    // again before its second use.
    Ref<AudioSource> voice = d ? d->gameObject().getComponent<AudioSource>() : nullptr;
    if (dialogue.empty() || !voice) {
        co_await NextFrame{};
        co_return;
    }
    const AudioClipPtr& line = random().pick(dialogue);
    voice->clip = line;
    voice->play();
    // A null clip counts as 0 seconds, so the routine goes on to the death sound without a spoken
    // line.
    co_await WaitForSeconds{line ? float(line->length()) : 0.0f};
    if (!voice || deathSoundClips.empty())
        co_return;
    voice->clip = random().pick(deathSoundClips);
    voice->play();
}

void CarComponents::getOff_Aim() {
    driving = false;
    if (Animator* animator = Anim.get()) {
        animator->setBool("Driving", false);
        // This flag is what lets update tell an aiming driver from one who was thrown out, as
        // driving is false for both.
        animator->setBool("Police", true);
    }
    Transform* d = driver.get();
    if (!d)
        return;
    AudioSource* voice = d->gameObject().getComponent<AudioSource>();
    // A call made while the shout is still playing ends here, so neither the sound nor the removal
    // is started twice.
    if (voice && voice->isPlaying())
        return;
    if (voice && !deathSoundClips.empty()) {
        voice->clip = random().pick(deathSoundClips);
        voice->play();
    }
    // The driver is not detached in this method, unlike in getOff_Die; update goes on moving him
    // until he is removed.
    world().destroy(d->gameObject(), driverRemovalSeconds);
}

void CarComponents::DestroyCarAfterUse() {
    // A car not marked for removal after use is left alone, and a marked one is scheduled only
    // once.
    if (isDestroyed || !DestroyedAfterUSe)
        return;
    isDestroyed = true;
    AIContoller::removeVehicleLater(gameObject(), destroyAfterUseSeconds);
}

void CarComponents::update() {
    const float dt = time().deltaTime();
    // Comes before the driver checks, so a tank fires even when its driver is gone.
    if (myVehicle == vehicleType::Tank && canShoot) {
        // Kept across a release: a new press fires once the rest of the interval has passed.
        counterFire += dt;
        // fireRate is the seconds between shots, not shots per second. With a rate of 1 and frames
        // of 0.4 s the counter reads 0.4, 0.8, 1.2 and fires on the third frame; the extra 0.2 is
        // discarded by the reset.
        if (counterFire >= fireRate) {
            counterFire = 0;
            LaunchMissile();
        }
    }
    Transform* d = driver.get();
    if (!d)
        return;
    if (driving) {
        if (const Transform* seat = sitPoint.get())
            d->setPositionAndRotation(seat->position(), seat->rotation());
        return;
    }
    const Animator* animator = Anim.get();
    if (!animator || !animator->getBool("Police"))
        return;
    // The share applies to the distance still left: at 0.02 s per frame it is 0.4, so 1 m shrinks
    // to 0.6 and then 0.36. From 0.05 s upward the clamp gives 1 and he reaches the handle in that
    // frame.
    if (const Transform* handle = handleTrigger.get())
        d->setPosition(Vector3::lerp(d->position(), handle->position(),
                                     std::clamp(aimStepRate * dt, 0.0f, 1.0f)));
    // At 0.02 s per frame the door turns 5 degrees, so a door starting at 0 needs nine frames to
    // reach 45.
    if (Transform* swing = door.get())
        swing->setLocalRotation(Quaternion::rotateTowards(
            swing->localRotation(), Quaternion::euler(0, aimDoorAngle, 0), aimDoorRate * dt));
}

} // namespace vyr
