#include "platform/audio/SdlAudioDevice.h"

#include "platform/audio/AudioMixer.h"

#include <SDL.h>

namespace vyr {

namespace {

// About 23 ms at 44.1 kHz: short enough for a shot to follow the trigger, long enough that a
// busy machine does not starve the device.
constexpr int kBlockFrames = 1024;

} // namespace

bool SdlAudioDevice::open(AudioMixer& mixer, std::string& why) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.outputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware takes, so the mixer always
    // writes float stereo at its own rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (device_ == 0)
        return;
    // Closing waits for a callback in progress, so the mixer is free once this returns.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    driver_.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::callback(void* mixer, uint8_t* stream, int bytes) {
    static_cast<AudioMixer*>(mixer)->mix(reinterpret_cast<float*>(stream),
                                         bytes / int(2 * sizeof(float)));
}

} // namespace vyr
