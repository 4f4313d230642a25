/*
 * Replaces a standing base with its wreck when destroyEnemyBase is called. The sound is started
 * first, then the wreck appears, the base goes inactive and the next base wakes; a final base also
 * schedules the manager's wait. The sound plays from a temporary object that removes itself after
 * the clip.
 */
#include "missions/TestDestroy.h"

#include "core/CustomGameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace vyr {

void TestDestroy::reflect(TypeBuilder<TestDestroy>& t) {
    t.field("deathSoundClips", &TestDestroy::deathSoundClips)
        .field("destroyBuilding", &TestDestroy::destroyBuilding)
        .field("nextTarget", &TestDestroy::nextTarget)
        .field("isFinal", &TestDestroy::isFinal)
        .op("destroyEnemyBase", &TestDestroy::destroyEnemyBase);
}

void TestDestroy::destroyEnemyBase() {
    // Must come before the setActive(false) below, which would silence a source on this object.
    playDeathSound();
    if (GameObject* wreck = destroyBuilding.get())
        wreck->setActive(true);
    else
        log::warnOnce("TestDestroy.destroyBuilding", "TestDestroy: \"{}\" has no destroyBuilding",
                      gameObject().name());
    gameObject().setActive(false);
    if (GameObject* next = nextTarget.get())
        next->setActive(true);
    if (isFinal)
        schedule("MissionComplete", finalDelaySeconds, [] {
            // The manager is looked up when the delay ends, not when the base falls, so nothing
            // happens if there is none by then.
            if (CustomGameManager* manager = CustomGameManager::Instance.get())
                manager->Wait();
        });
}

void TestDestroy::playDeathSound() {
    auto* source = getComponent<AudioSource>();
    if (!source || deathSoundClips.empty()) {
        log::warnOnce("TestDestroy.sound", "TestDestroy: \"{}\" has no audio source or death clips",
                      gameObject().name());
        return;
    }
    source->clip = random().pick(deathSoundClips);
    // The picked list entry can itself be empty; then no carrier is created.
    if (!source->clip)
        return;
    GameObject& carrier =
        world().createObject(gameObject().name() + " Death Sound", nullptr, false);
    carrier.transform().setPosition(transform().position());
    auto* voice = carrier.addComponent<AudioSource>();
    voice->clip = source->clip;
    voice->volume = source->volume;
    voice->pitch = source->pitch;
    voice->mute = source->mute;
    voice->spatialBlend = source->spatialBlend;
    voice->minDistance = source->minDistance;
    voice->maxDistance = source->maxDistance;
    // The explicit play() below is what starts the voice, once its settings are copied.
    voice->playOnAwake = false;
    world().release(carrier);
    voice->play();
    // Pitch scales playing time: a 3 second clip at pitch 1.5 needs its carrier for 2 seconds. A
    // zero or negative pitch counts as 1, which keeps the division valid.
    const float pitch = source->pitch > 0 ? source->pitch : 1;
    world().destroy(carrier, float(source->clip->length()) / pitch);
}

} // namespace vyr
