/*
 * Resolves clip names to shared clips and turns short text descriptions into generated sounds.
 * find() looks among the clips already held, then sends names ending in .wav to loadWav() and the
 * rest to generate(), and keeps what succeeds. generate() splits the text at its colons, and
 * readArgs() checks the numbers against the limits of that kind before a sound is made. The codec
 * at the end ties JSON fields to the global library, so fields naming the same clip share it.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/audio/WavDecoder.h"

#include <nlohmann/json.hpp>

#include <fmt/core.h>

#include <charconv>
#include <vector>

namespace vyr {

namespace {

// Longest placeholder sound we make: a typo must not allocate gigabytes.
constexpr float kMaxSeconds = 600;

// Empty pieces are kept and even an empty string gives one part, so parts[0] can be read without a
// check. "tone:440:" splits into "tone", "440" and "", and number() later refuses the empty one.
std::vector<std::string_view> splitColons(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t colon = s.find(':', start);
        // After the last colon find() returns npos, and substr() cuts the oversized count down to
        // what is left of the text.
        parts.push_back(s.substr(start, colon - start));
        if (colon == std::string_view::npos)
            return parts;
        start = colon + 1;
    }
}

// The whole text must be consumed: "440" passes, while "440hz" stops early and fails. from_chars
// ignores the locale, so the decimal mark is a point whatever the system's language.
bool number(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool endsWithWav(std::string_view name) {
    if (name.size() < 4)
        return false;
    // Setting bit 0x20 turns an ASCII capital into its small letter, so ".WAV" and ".Wav" match
    // too.
    std::string_view ext = name.substr(name.size() - 4);
    return ext.size() == 4 && ext[0] == '.' && (ext[1] | 0x20) == 'w' && (ext[2] | 0x20) == 'a' &&
           (ext[3] | 0x20) == 'v';
}

// Reads the numeric arguments of a description after its kind, checking each against its range.
struct Arg {
    const char* what; // for messages: "frequency"
    float min;
    float max;
    bool minExclusive;
};

// values must come in with at least args.size() entries holding the defaults: only the arguments
// given are overwritten, the rest keep what the caller put there.
bool readArgs(std::string_view description, const std::vector<std::string_view>& parts,
              const std::vector<Arg>& args, size_t required, std::vector<float>& values,
              std::string& error) {
    const size_t given = parts.size() - 1;
    if (given < required || given > args.size()) {
        error = "\"" + std::string(description) + "\": " + std::string(parts[0]) + " takes " +
                std::to_string(required) +
                (required == args.size() ? "" : " to " + std::to_string(args.size())) +
                " arguments, got " + std::to_string(given);
        return false;
    }
    for (size_t i = 0; i < given; ++i) {
        const Arg& a = args[i];
        float v = 0;
        // from_chars accepts "nan" and "inf", but NaN fails the comparisons and infinity exceeds
        // the maximum, so neither gets through.
        bool inRange =
            number(parts[i + 1], v) && (a.minExclusive ? v > a.min : v >= a.min) && v <= a.max;
        if (!inRange) {
            error = "\"" + std::string(description) + "\": the " + a.what + " \"" +
                    std::string(parts[i + 1]) + "\" is not a number in " +
                    (a.minExclusive ? "(" : "[") + fmt::format("{:g}", a.min) + ", " +
                    fmt::format("{:g}", a.max) + "]";
            return false;
        }
        values[i] = v;
    }
    return true;
}

} // namespace

AudioClipLibrary& AudioClipLibrary::global() {
    static AudioClipLibrary library;
    return library;
}

void AudioClipLibrary::add(std::string name, AudioClipPtr clip) {
    clips_[std::move(name)] = std::move(clip);
}

AudioClipPtr AudioClipLibrary::find(std::string_view name, std::string& error) {
    if (auto it = clips_.find(name); it != clips_.end())
        return it->second;
    AudioClipPtr clip;
    if (endsWithWav(name)) {
        if (soundFolder_.empty()) {
            error = "\"" + std::string(name) + "\": no sound folder is set to read WAV files from";
            return nullptr;
        }
        clip = loadWav(soundFolder_ / std::string(name), error);
    } else {
        clip = generate(name, error);
    }
    // A failure is not remembered, so the same name is tried afresh next time, for example once a
    // sound folder has been set.
    if (clip)
        clips_.emplace(std::string(name), clip);
    return clip;
}

AudioClipPtr AudioClipLibrary::generate(std::string_view description, std::string& error) {
    const std::vector<std::string_view> parts = splitColons(description);
    const std::string_view kind = parts[0];
    // The upper limit is half the sample rate, 22050 Hz, the highest frequency that 44100 samples
    // per second can represent.
    const Arg hertz{"frequency", 0, AudioClip::kDefaultRate / 2.0f, true};
    const Arg seconds{"length", 0, kMaxSeconds, true};
    const Arg amplitude{"amplitude", 0, 1, false};
    const Arg seed{"seed", 0, 16777216.0f, false}; // every whole number here is exact
    // Four slots cover the longest list, that of sweep. The ones are the defaults for seed and
    // amplitude: "noise:0.5" runs with v = {0.5, 1, 1, 1}.
    std::vector<float> v(4, 1.0f);
    std::string name(description);
    if (kind == "tone") {
        if (!readArgs(description, parts, {hertz, seconds, amplitude}, 2, v, error))
            return nullptr;
        return AudioClip::tone(std::move(name), v[0], v[1], v[2]);
    }
    if (kind == "sweep") {
        if (!readArgs(description, parts, {hertz, hertz, seconds, amplitude}, 3, v, error))
            return nullptr;
        return AudioClip::sweep(std::move(name), v[0], v[1], v[2], v[3]);
    }
    if (kind == "noise" || kind == "burst") {
        if (!readArgs(description, parts, {seconds, seed, amplitude}, 1, v, error))
            return nullptr;
        // The cast drops the fraction, so 2.5 becomes 2 and no longer matches. The range check in
        // readArgs() comes first and keeps the cast within what uint64_t can hold.
        if (v[1] != float(uint64_t(v[1]))) {
            error = "\"" + name + "\": the seed must be a whole number";
            return nullptr;
        }
        return AudioClip::noise(std::move(name), v[0], uint64_t(v[1]), v[2], kind == "burst");
    }
    if (kind == "silence") {
        if (!readArgs(description, parts, {seconds}, 1, v, error))
            return nullptr;
        return AudioClip::silence(std::move(name), v[0]);
    }
    error = "no clip named \"" + name +
            "\" (not registered, not a WAV file name, and not a sound description such as "
            "\"tone:440:0.5\")";
    return nullptr;
}

// --- the scene-data codec of clip fields ------------------------------------------------------

const FieldCodec* CodecOf<AudioClipPtr>::get() {
    static const FieldCodec codec{
        "an audio clip name or null",
        [](const nlohmann::json& in, void* field, LoadContext&, std::string& error) {
            auto& clip = *static_cast<AudioClipPtr*>(field);
            // Cleared first, so null, a wrong type and a failed lookup each leave the field empty
            // instead of holding its earlier clip.
            clip.reset();
            if (in.is_null())
                return true;
            if (!in.is_string()) {
                error = "expected an audio clip name or null, got " + json_io::describe(in);
                return false;
            }
            clip = AudioClipLibrary::global().find(in.get<std::string>(), error);
            return clip != nullptr;
        },
        [](const void* field, nlohmann::json& out) {
            const AudioClipPtr& clip = *static_cast<const AudioClipPtr*>(field);
            if (clip)
                out = clip->name();
            else
                out = nullptr;
        }};
    return &codec;
}

} // namespace vyr
