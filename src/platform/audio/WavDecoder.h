#pragma once
// Reads the game's recorded sounds from RIFF/WAVE files: 8- or 16-bit integer PCM or 32-bit
// float, mono or stereo, at any rate from 8 kHz to 192 kHz. Anything else is refused with one
// line saying what the file is and what we read.

#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace vyr {

// Null with error set when the bytes are not a WAV file we can play.
AudioClipPtr decodeWav(std::string name, const uint8_t* bytes, size_t size, std::string& error);
// The clip is named after the file; errors start with the path.
AudioClipPtr loadWav(const std::filesystem::path& path, std::string& error);

} // namespace vyr
