/*
 * Registers the listener with the world's AudioSystem while it is enabled; when that service is
 * absent, both calls do nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/World.h"

namespace vyr {

void AudioListener::onEnable() {
    if (AudioSystem* audio = world().services().get<AudioSystem>())
        audio->addListener(*this);
}

void AudioListener::onDisable() {
    if (AudioSystem* audio = world().services().get<AudioSystem>())
        audio->removeListener(*this);
}

} // namespace vyr
