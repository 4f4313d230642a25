#pragma once
// What the sound tests share: the test world with a device-less audio service,
// sources and listeners built held back so their fields are set before they wake, and a
// mixing helper that reads the published frame into a stereo buffer.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Vector3.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vyr::test {

inline constexpr double kFrame = 1.0 / 60;

// The registry is process-wide: the sound types go in once for the whole test run.
inline void registerAudioTypesOnce() {
    static const bool done = [] {
        registerAudioTypes(TypeRegistry::global());
        return true;
    }();
    (void)done;
}

// Peak absolute sample of each channel of an interleaved stereo buffer.
struct Peaks {
    float left = 0;
    float right = 0;
};
inline Peaks peaks(const std::vector<float>& stereo) {
    Peaks p;
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        p.left = std::max(p.left, std::abs(stereo[i]));
        p.right = std::max(p.right, std::abs(stereo[i + 1]));
    }
    return p;
}

class AudioTest : public testing::Test, public TestWorld {
protected:
    // Not playing on awake unless configure says so, so each test starts sounds itself.
    AudioSource& spawnSource(const std::string& name, AudioClipPtr clip,
                             const std::function<void(AudioSource&)>& configure = {},
                             Vector3 position = {}) {
        GameObject& o = world.createObject(name, nullptr, false);
        o.transform().setPosition(position);
        auto* s = o.addComponent<AudioSource>();
        s->clip = std::move(clip);
        s->playOnAwake = false;
        if (configure)
            configure(*s);
        world.release(o);
        return *s;
    }
    AudioListener& spawnListener(Vector3 position = {}) {
        GameObject& o = world.createObject("Ears");
        o.transform().setPosition(position);
        return *o.addComponent<AudioListener>();
    }
    // Mixes what the last frame published.
    std::vector<float> mix(int frameCount) {
        std::vector<float> out(size_t(frameCount) * 2);
        audio.mixer().mix(out.data(), frameCount);
        return out;
    }

    AudioSystem audio{world, false};
};

} // namespace vyr::test
