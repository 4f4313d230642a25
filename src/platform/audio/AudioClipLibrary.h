#pragma once
// The clips scene data and game code name: clips registered by code, placeholder sounds made
// from a short description ("tone:440:0.5"), and WAV files of the sound folder, each made or read
// once and kept for the rest of the run so a clip named in many scenes exists once.
//
// Descriptions (seconds, hertz; amplitude 0..1, default 1; seed default 1):
//   tone:<hz>:<seconds>[:<amplitude>]             sine
//   sweep:<fromHz>:<toHz>:<seconds>[:<amplitude>] sine gliding between two frequencies
//   noise:<seconds>[:<seed>[:<amplitude>]]        white noise
//   burst:<seconds>[:<seed>[:<amplitude>]]        white noise fading out to silence
//   silence:<seconds>
//   <file>.wav                                    read from the sound folder

#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace vyr {

class AudioClipLibrary {
public:
    // The one the clip codec of scene data resolves names through.
    static AudioClipLibrary& global();

    // Registers or replaces a clip under a name (a clip made in code, or a WAV under a short name).
    void add(std::string name, AudioClipPtr clip);
    // The clip under this name, made or read on first use; null with a one-line reason.
    AudioClipPtr find(std::string_view name, std::string& error);
    // Where "<file>.wav" names are read from.
    void setSoundFolder(std::filesystem::path folder) { soundFolder_ = std::move(folder); }
    // Forgets every clip (sources that hold one keep it alive).
    void clear() { clips_.clear(); }

    // A placeholder sound from its description, without keeping it; null with the reason.
    static AudioClipPtr generate(std::string_view description, std::string& error);

private:
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
    std::filesystem::path soundFolder_;
};

} // namespace vyr
