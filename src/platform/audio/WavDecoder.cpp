/*
 * Turns the bytes of a WAV file into a clip of float samples. loadWav reads the whole file into
 * memory and hands it to decodeWav, which walks the chunks in file order: a fmt chunk goes through
 * readFormat, and the first data chunk after it goes through convert and ends the walk. convert
 * relies on readFormat having run first, because it divides by a frame size built from the checked
 * fields. Failures come back as null with one line of text in error.
 */
#include "platform/audio/WavDecoder.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace vyr {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
// The format word that defers to a sub-format in the extension of the fmt chunk.
constexpr uint16_t kFormatExtensible = 0xFFFE;

// The fields are little-endian, so building them from single bytes gives the same result on any
// host and needs no alignment: 0x44 0xAC reads as 0xAC44, which is 44100.
uint16_t u16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t u32(const uint8_t* p) {
    // Each byte is widened before its shift, since a top byte of 0x80 or more would overflow a
    // signed int.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool fail(std::string& error, std::string what) {
    error = std::move(what);
    return false;
}

AudioClipPtr refuse(std::string& error, std::string what) {
    error = std::move(what);
    return nullptr;
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

bool readFormat(const uint8_t* p, uint32_t size, Format& f, std::string& error) {
    if (size < 16)
        return fail(error, "the format chunk is too short");
    f.tag = u16(p);
    f.channels = u16(p + 2);
    // A rate of 2^31 or more turns negative here and then fails the lower bound of the range test
    // below.
    f.rate = int(u32(p + 4));
    f.bits = u16(p + 14);
    // The tag is replaced before the checks below, so they judge the real sample coding and not
    // the wrapper.
    if (f.tag == kFormatExtensible) {
        if (size < 40)
            return fail(error, "the extensible format chunk is too short");
        f.tag = u16(p + 24); // the first two bytes of the sub-format GUID
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat)
        return fail(error,
                    "format " + std::to_string(f.tag) + " is not integer PCM (1) or float (3)");
    if (f.tag == kFormatPcm && f.bits != 8 && f.bits != 16)
        return fail(error, std::to_string(f.bits) + "-bit PCM is not supported (8 or 16 bits)");
    if (f.tag == kFormatFloat && f.bits != 32)
        return fail(error, std::to_string(f.bits) + "-bit float is not supported (32 bits)");
    if (f.channels != 1 && f.channels != 2)
        return fail(error, std::to_string(f.channels) + " channels (1 or 2 are supported)");
    if (f.rate < 8000 || f.rate > 192000)
        return fail(error, "sample rate " + std::to_string(f.rate) + " Hz is outside 8000..192000");
    return true;
}

std::vector<float> convert(const Format& f, const uint8_t* p, size_t bytes) {
    const size_t width = size_t(f.bits / 8);
    const size_t frameBytes = width * size_t(f.channels);
    // Whole frames only: 10 bytes of 16-bit stereo make 10 / 4 = 2 frames, so 4 samples, and the
    // last 2 bytes are dropped.
    std::vector<float> out((bytes / frameBytes) * size_t(f.channels));
    for (size_t i = 0; i < out.size(); ++i, p += width) {
        if (f.tag == kFormatFloat) {
            float v;
            uint32_t raw = u32(p);
            // Copying the bits avoids an aliasing cast. Float samples are passed on unscaled and
            // unclamped.
            std::memcpy(&v, &raw, sizeof v);
            out[i] = v;
        } else if (f.bits == 16) {
            // -32768 becomes -1.0 and 32767 ends just under 1.0.
            out[i] = float(int16_t(u16(p))) / 32768.0f;
        } else {
            out[i] = (float(p[0]) - 128.0f) / 128.0f; // 8-bit PCM is unsigned
        }
    }
    return out;
}

} // namespace

AudioClipPtr decodeWav(std::string name, const uint8_t* bytes, size_t size, std::string& error) {
    // The length test comes first so that neither comparison reads past a short or empty buffer.
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return refuse(error, "not a WAV file (no RIFF/WAVE header)");
    Format format;
    bool haveFormat = false;
    size_t at = 12;
    // A chunk of another kind is stepped over: a 5-byte body moves at by 8 + 5 + 1 pad byte = 14.
    while (at + 8 <= size) {
        const uint8_t* chunk = bytes + at;
        const uint32_t chunkSize = u32(chunk + 4);
        const uint8_t* body = chunk + 8;
        // The loop condition guarantees a whole 8-byte header, so this subtraction cannot wrap
        // below zero.
        const size_t available = size - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize > available)
                return refuse(error, "the format chunk runs past the end of the file");
            if (!readFormat(body, chunkSize, format, error))
                return nullptr;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return refuse(error, "the data chunk comes before any format chunk");
            if (chunkSize > available)
                return refuse(error, "truncated: the data chunk claims " +
                                         std::to_string(chunkSize) + " bytes, the file holds " +
                                         std::to_string(available));
            std::vector<float> samples = convert(format, body, chunkSize);
            return std::make_shared<AudioClip>(std::move(name), format.rate, format.channels,
                                               std::move(samples));
        }
        // Chunks are padded to an even size.
        at += 8 + size_t(chunkSize) + (chunkSize & 1);
    }
    return refuse(error, haveFormat ? "no data chunk" : "no format chunk");
}

AudioClipPtr loadWav(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot open the file";
        return nullptr;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    AudioClipPtr clip = decodeWav(path.filename().string(), bytes.data(), bytes.size(), error);
    if (!clip)
        error = path.string() + ": " + error;
    return clip;
}

} // namespace vyr
