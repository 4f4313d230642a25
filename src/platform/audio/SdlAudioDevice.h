#pragma once
// The sound card through SDL: a float stereo stream whose callback, on SDL's audio thread, asks
// the mixer for the next block. Opening fails cleanly where there is no device (headless
// machines, CI), and the game then runs its sounds on the clock alone.

#include <cstdint>
#include <string>

namespace vyr {

class AudioMixer;

class SdlAudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() { close(); }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the default output at the mixer's rate and starts pulling from it; false with the
    // reason when the system has no usable device. The mixer must outlive the device.
    bool open(AudioMixer& mixer, std::string& why);
    void close();
    bool isOpen() const { return device_ != 0; }
    // SDL's name for the driver in use ("alsa", "pulseaudio" ...), empty when closed.
    const std::string& driver() const { return driver_; }

private:
    static void callback(void* mixer, uint8_t* stream, int bytes);

    uint32_t device_ = 0; // SDL_AudioDeviceID, 0 when closed
    std::string driver_;  // for the log line and tests
};

} // namespace vyr
