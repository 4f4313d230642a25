// Where clips come from: generated placeholder sounds, the clip library's names and
// descriptions, WAV files, and clip fields in scene data.

#include "audio/AudioTestSupport.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/WavDecoder.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>

namespace vyr::test {
namespace {

// --- generated sounds -------------------------------------------------------------------------

TEST(AudioClipGeneration, NoiseIsTheSameForTheSameSeedOnly) {
    AudioClipPtr a = AudioClip::noise("a", 0.1f, 42);
    AudioClipPtr b = AudioClip::noise("b", 0.1f, 42);
    AudioClipPtr c = AudioClip::noise("c", 0.1f, 43);
    // The size check has to stop the test on failure, because the memcmp calls below read 4410
    // floats straight from the buffers. The count is 0.1 s at 44100 frames a second.
    ASSERT_EQ(a->frames(), 4410);
    EXPECT_EQ(std::memcmp(a->data(), b->data(), sizeof(float) * 4410), 0);
    EXPECT_NE(std::memcmp(a->data(), c->data(), sizeof(float) * 4410), 0);
    float peak = 0;
    for (int64_t i = 0; i < a->frames(); ++i)
        peak = std::max(peak, std::abs(a->data()[i]));
    EXPECT_LE(peak, 1.0f);
    // A peak above 0.9 shows that the noise fills its range, so silence or a badly scaled signal
    // can't pass the upper bound alone.
    EXPECT_GT(peak, 0.9f);
}

TEST(AudioClipGeneration, ABurstFadesOutToSilence) {
    AudioClipPtr burst = AudioClip::noise("shot", 1, 7, 1, true);
    float early = 0;
    float late = 0;
    // One loop walks the clip from both ends: i = 0 compares frame 0 and frame 44099, i = 4409
    // compares frames 4409 and 39690. Each peak therefore covers a tenth of the one-second burst.
    for (int64_t i = 0; i < 4410; ++i) {
        early = std::max(early, std::abs(burst->data()[i]));
        late = std::max(late, std::abs(burst->data()[burst->frames() - 1 - i]));
    }
    EXPECT_GT(early, 0.85f);
    EXPECT_LT(late, 0.1f);
}

// Counts pairs of neighbouring samples that go from below zero to zero or above. The strict test
// on one side and the loose one on the other count a sample of exactly zero once. Starting at from
// + 1 keeps the look-back inside the range, so a wave that begins at zero gets no crossing for its
// first sample.
int risingZeroCrossings(const AudioClip& clip, int64_t from, int64_t to) {
    int n = 0;
    for (int64_t i = from + 1; i < to; ++i)
        n += clip.data()[i - 1] < 0 && clip.data()[i] >= 0;
    return n;
}

TEST(AudioClipGeneration, ASweepGlidesBetweenItsFrequencies) {
    AudioClipPtr sweep = AudioClip::sweep("siren", 200, 600, 1);
    // A tenth of a second at each end: about 20 cycles at the start, about 60 at the end.
    EXPECT_NEAR(risingZeroCrossings(*sweep, 0, 4410), 22, 2);
    // With a linear glide the last tenth runs from 560 to 600 Hz, 580 on average, which makes 58
    // cycles. The first tenth runs from 200 to 240 Hz and makes 22 in the same way.
    EXPECT_NEAR(risingZeroCrossings(*sweep, 44100 - 4410, 44100), 58, 2);
}

// --- the library ------------------------------------------------------------------------------

struct DescriptionCase {
    const char* name;
    const char* description;
    int64_t frames = 0;     // when it is valid
    // The test looks for this text anywhere in the message, so a case can name just the part that
    // matters, such as the range or the quoted argument.
    const char* error = ""; // a fragment of the reason otherwise
};

class ClipDescriptions : public testing::TestWithParam<DescriptionCase> {};

TEST_P(ClipDescriptions, MakeTheSoundOrSayWhyNot) {
    const DescriptionCase& c = GetParam();
    std::string error;
    // generate works without a library object, so these cases depend on no registered clip, sound
    // folder or earlier result.
    AudioClipPtr clip = AudioClipLibrary::generate(c.description, error);
    // A case that has an error fragment must yield no clip and explain itself; the others must
    // yield a clip, and the error text is then printed only to explain a failure.
    if (*c.error) {
        EXPECT_EQ(clip, nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    } else {
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->frames(), c.frames);
        // The name is the whole description with its arguments, not just the leading word, so two
        // tones of different pitch have different names.
        EXPECT_EQ(clip->name(), c.description);
    }
}

// Lengths are in seconds and become frames at 44100 a second: "tone:440:0.5" gives 22050 and
// "sweep:200:800:2" gives 88200. The length is the second argument of a tone, the third of a sweep
// and the first of noise, burst and silence. In the refused cases one thing is wrong at a time, so
// the expected reason can't be hidden by another.
const DescriptionCase kDescriptions[] = {
    {.name = "tone", .description = "tone:440:0.5", .frames = 22050},
    {.name = "tone_with_amplitude", .description = "tone:440:0.5:0.25", .frames = 22050},
    {.name = "sweep", .description = "sweep:200:800:2", .frames = 88200},
    {.name = "noise_with_seed", .description = "noise:0.25:9", .frames = 11025},
    {.name = "burst", .description = "burst:0.1", .frames = 4410},
    {.name = "silence", .description = "silence:1.5", .frames = 66150},
    {.name = "a_missing_argument",
     .description = "tone:440",
     .error = "tone takes 2 to 3 arguments, got 1"},
    {.name = "too_many_arguments",
     .description = "silence:1:2",
     .error = "silence takes 1 arguments, got 2"},
    {.name = "not_a_number",
     .description = "tone:la:1",
     .error = "the frequency \"la\" is not a number in (0, 22050]"},
    {.name = "a_zero_length", .description = "tone:440:0", .error = "the length \"0\""},
    {.name = "a_length_beyond_ten_minutes", .description = "noise:601", .error = "(0, 600]"},
    {.name = "a_loud_amplitude", .description = "tone:440:1:2", .error = "amplitude \"2\""},
    {.name = "a_fractional_seed", .description = "noise:1:1.5", .error = "whole number"},
    {.name = "an_unknown_name", .description = "horn", .error = "no clip named \"horn\""},
};

// The generator turns the name field into the test's name, so each name must be unique in its
// table and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Library, ClipDescriptions, testing::ValuesIn(kDescriptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClipLibrary, KeepsWhatItMadeAndPrefersRegisteredNames) {
    AudioClipLibrary library;
    std::string error;
    AudioClipPtr first = library.find("tone:440:0.1", error);
    // Comparing the pointers proves that the second lookup returns the kept clip; a freshly
    // generated one would sound the same but have another address.
    EXPECT_EQ(library.find("tone:440:0.1", error), first);
    AudioClipPtr horn = AudioClip::tone("horn", 300, 0.2f);
    library.add("horn", horn);
    EXPECT_EQ(library.find("horn", error), horn);
    // No sound folder has been set on this library, and the reason must say so instead of calling
    // the name unknown, as it does for "horn" in the table above.
    EXPECT_EQ(library.find("door.wav", error), nullptr);
    EXPECT_NE(error.find("no sound folder"), std::string::npos) << error;
}

// --- WAV files --------------------------------------------------------------------------------

// Builds a WAV file in memory; the fields let a test break it on purpose.
struct WavLayout {
    // The code written to the format chunk: the cases here use 1 for integer PCM, 3 for float and
    // 2 for a format that is refused.
    uint16_t format = 1;
    int channels = 1;
    int rate = 44100;
    int bits = 16;
    bool extensible = false;
    // Sample bytes already encoded to match format and bits; wavBytes copies them without checking
    // that they agree, which lets a case describe a mismatch.
    std::vector<uint8_t> data;
    // Takes effect only when the data chunk comes after the format chunk; with dataFirst set,
    // wavBytes writes the true size.
    int dataSizeExtra = 0; // a data chunk that claims more than it holds
    bool dataFirst = false;
    bool oddJunkChunk = false; // a padded chunk the reader must skip
};

// WAV numbers are little-endian, so the low byte goes first: 0x1234 is stored as 34 12. Anything
// above the low 16 bits is dropped.
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Copies exactly four characters, so a shorter tag has to be filled up with spaces, as in "fmt ".
void putTag(std::vector<uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// Builds the format chunk first, then the body from "WAVE" on, and wraps it in the RIFF header
// last, because that header needs the finished body's size. A plain layout with no samples comes
// to 44 bytes: 12 of header, 24 of format chunk and 8 of data chunk header.
std::vector<uint8_t> wavBytes(const WavLayout& w) {
    std::vector<uint8_t> fmt;
    // An extensible header puts the marker 0xFFFE here and moves the real format code into the
    // sub-format further down.
    put16(fmt, w.extensible ? 0xFFFE : w.format);
    put16(fmt, uint32_t(w.channels));
    put32(fmt, uint32_t(w.rate));
    // Bytes per second, then bytes per frame on the next line. Mono 16-bit at 44100 Hz gives 88200
    // and 2.
    put32(fmt, uint32_t(w.rate * w.channels * w.bits / 8));
    put16(fmt, uint32_t(w.channels * w.bits / 8));
    put16(fmt, uint32_t(w.bits));
    if (w.extensible) {
        // The size of the extension that follows: 2 bytes of valid bits, 4 of channel mask, 2 of
        // format code and 14 of tail make 22.
        put16(fmt, 22);
        put16(fmt, uint32_t(w.bits));
        // The speaker mask: 3 sets the front left and front right bits for stereo, 4 sets front
        // centre for anything else.
        put32(fmt, w.channels == 2 ? 3 : 4);
        put16(fmt, w.format);
        const uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), guidTail, guidTail + 14);
    }
    std::vector<uint8_t> body;
    putTag(body, "WAVE");
    // The size field counts the payload plus extra but never the padding byte. Since extra adds no
    // bytes, a value of 100 on a 4-byte payload claims 104 bytes that aren't there.
    auto chunk = [&](const char* tag, const std::vector<uint8_t>& bytes, int extra = 0) {
        putTag(body, tag);
        put32(body, uint32_t(bytes.size() + size_t(extra)));
        body.insert(body.end(), bytes.begin(), bytes.end());
        // RIFF chunks start on even offsets, so an odd payload gets one zero byte. The 3-byte LIST
        // chunk needs it, and a reader that ignored the padding would look for the next tag one
        // byte too early.
        if (bytes.size() % 2)
            body.push_back(0);
    };
    if (w.oddJunkChunk)
        chunk("LIST", {1, 2, 3});
    if (w.dataFirst)
        chunk("data", w.data);
    chunk("fmt ", fmt);
    if (!w.dataFirst)
        chunk("data", w.data, w.dataSizeExtra);
    std::vector<uint8_t> file;
    putTag(file, "RIFF");
    // The RIFF size leaves out its own tag and size field. It stays true to the body even when the
    // data chunk's claim is inflated.
    put32(file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// The cast to unsigned keeps the two's complement bits, so -32768 is written as 00 80.
std::vector<uint8_t> pcm16(std::initializer_list<int16_t> values) {
    std::vector<uint8_t> b;
    for (int16_t v : values)
        put16(b, uint16_t(v));
    return b;
}
// memcpy takes the float's bit pattern without breaking the aliasing rules, and put32 then writes
// it low byte first: 0.125 is 0x3E000000 and becomes 00 00 00 3E.
std::vector<uint8_t> float32(std::initializer_list<float> values) {
    std::vector<uint8_t> b;
    for (float v : values) {
        uint32_t raw;
        std::memcpy(&raw, &v, 4);
        put32(b, raw);
    }
    return b;
}

struct WavCase {
    const char* name;
    std::vector<uint8_t> bytes;
    int channels;
    int rate;
    // Interleaved like the clip's own data, so the count is frames times channels: four values for
    // two stereo frames.
    std::vector<float> samples;
};

class WavRoundTrip : public testing::TestWithParam<WavCase> {};

TEST_P(WavRoundTrip, ReadsTheSamplesBack) {
    const WavCase& c = GetParam();
    ScratchDir dir;
    const auto path = dir.path() / "sound.wav";
    {
        const std::vector<uint8_t>& bytes = c.bytes;
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before loadWav opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::string error;
    AudioClipPtr clip = loadWav(path, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->name(), "sound.wav");
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sampleRate(), c.rate);
    // Stops the test on a mismatch, because the loop below indexes the clip's buffer by the
    // expected count.
    ASSERT_EQ(clip->frames() * clip->channels(), int64_t(c.samples.size()));
    for (size_t i = 0; i < c.samples.size(); ++i)
        EXPECT_NEAR(clip->data()[i], c.samples[i], 1e-6) << i;
}

// 16-bit values are divided by 32768, so 16384 reads 0.5 and 32767 falls just short of 1. 8-bit
// values are centred on 128: 192 gives (192 - 128) / 128 = 0.5 and 0 gives -1. Float samples come
// through unchanged, and a clip keeps the file's own rate.
const WavCase kWavCases[] = {
    {.name = "pcm16_mono",
     .bytes = wavBytes({.data = pcm16({0, 16384, -32768, 32767})}),
     .channels = 1,
     .rate = 44100,
     .samples = {0, 0.5f, -1, 32767.0f / 32768}},
    {.name = "pcm16_stereo_at_22050",
     .bytes = wavBytes({.channels = 2, .rate = 22050, .data = pcm16({100, -100, 8192, -8192})}),
     .channels = 2,
     .rate = 22050,
     .samples = {100.0f / 32768, -100.0f / 32768, 0.25f, -0.25f}},
    {.name = "pcm8_is_unsigned",
     .bytes = wavBytes({.rate = 8000, .bits = 8, .data = {128, 192, 0, 255}}),
     .channels = 1,
     .rate = 8000,
     .samples = {0, 0.5f, -1, 127.0f / 128}},
    {.name = "float32",
     .bytes = wavBytes({.format = 3, .bits = 32, .data = float32({0.125f, -0.75f})}),
     .channels = 1,
     .rate = 44100,
     .samples = {0.125f, -0.75f}},
    {.name = "extensible_float_stereo",
     .bytes = wavBytes({.format = 3,
                        .channels = 2,
                        .rate = 48000,
                        .bits = 32,
                        .extensible = true,
                        .data = float32({0.5f, -0.5f})}),
     .channels = 2,
     .rate = 48000,
     .samples = {0.5f, -0.5f}},
    {.name = "other_chunks_are_skipped",
     .bytes = wavBytes({.data = pcm16({16384}), .oddJunkChunk = true}),
     .channels = 1,
     .rate = 44100,
     .samples = {0.5f}},
};

INSTANTIATE_TEST_SUITE_P(Wav, WavRoundTrip, testing::ValuesIn(kWavCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadWavCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;
};

class BadWav : public testing::TestWithParam<BadWavCase> {};

TEST_P(BadWav, IsRefusedWithTheReason) {
    const BadWavCase& c = GetParam();
    std::string error;
    // Decodes straight from memory. The empty case passes a length of 0 with a pointer that may be
    // null, so the decoder must check the length before it reads.
    EXPECT_EQ(decodeWav("bad.wav", c.bytes.data(), c.bytes.size(), error), nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
}

// Takes its own copy and drops bytes from the end without mending any size field. The cut must not
// exceed the size, or the unsigned subtraction wraps round.
std::vector<uint8_t> truncated(std::vector<uint8_t> bytes, size_t cut) {
    bytes.resize(bytes.size() - cut);
    return bytes;
}

// The two truncated cases start from the 44-byte file with no samples. Cutting 16 bytes removes
// the data header and half of the 16-byte format payload; cutting 8 removes just the data header
// and leaves the format chunk whole. The text case is 12 bytes, as long as a RIFF/WAVE header, so
// its tags are wrong and not its length.
const BadWavCase kBadWavs[] = {
    {.name = "empty", .bytes = {}, .error = "not a WAV file"},
    {.name = "text",
     .bytes = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
     .error = "not a WAV file"},
    {.name = "pcm24",
     .bytes = wavBytes({.bits = 24, .data = {0, 0, 0}}),
     .error = "24-bit PCM is not supported"},
    {.name = "float64",
     .bytes = wavBytes({.format = 3, .bits = 64, .data = {}}),
     .error = "64-bit float is not supported"},
    {.name = "adpcm",
     .bytes = wavBytes({.format = 2, .bits = 4, .data = {0}}),
     .error = "format 2 is not integer PCM"},
    {.name = "three_channels",
     .bytes = wavBytes({.channels = 3, .data = pcm16({0, 0, 0})}),
     .error = "3 channels"},
    {.name = "a_rate_too_low",
     .bytes = wavBytes({.rate = 4000, .data = pcm16({0})}),
     .error = "sample rate 4000 Hz"},
    {.name = "data_before_format",
     .bytes = wavBytes({.data = pcm16({0}), .dataFirst = true}),
     .error = "data chunk comes before any format chunk"},
    {.name = "truncated_data",
     .bytes = wavBytes({.data = pcm16({0, 1}), .dataSizeExtra = 100}),
     .error = "truncated"},
    {.name = "cut_inside_the_format_chunk",
     .bytes = truncated(wavBytes({.data = {}}), 16),
     .error = "format chunk runs past the end"},
    {.name = "no_data_chunk",
     .bytes = truncated(wavBytes({.data = {}}), 8),
     .error = "no data chunk"},
};

INSTANTIATE_TEST_SUITE_P(Wav, BadWav, testing::ValuesIn(kBadWavs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavFiles, AMissingFileNamesItsPath) {
    std::string error;
    EXPECT_EQ(loadWav("/nonexistent/door.wav", error), nullptr);
    EXPECT_EQ(error, "/nonexistent/door.wav: cannot open the file");
}

TEST(WavFiles, TheLibraryReadsThemFromTheSoundFolderOnce) {
    ScratchDir dir;
    std::vector<uint8_t> bytes = wavBytes({.data = pcm16({16384, 0})});
    std::ofstream(dir.path() / "door.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    std::ofstream(dir.path() / "broken.wav") << "not a sound";
    AudioClipLibrary library;
    library.setSoundFolder(dir.path());
    std::string error;
    AudioClipPtr door = library.find("door.wav", error);
    ASSERT_NE(door, nullptr) << error;
    EXPECT_EQ(door->frames(), 2);
    // With the file gone, the next lookup can succeed only from the clip the library kept.
    std::filesystem::remove(dir.path() / "door.wav");
    EXPECT_EQ(library.find("door.wav", error), door);
    EXPECT_EQ(library.find("broken.wav", error), nullptr);
    EXPECT_NE(error.find("broken.wav: not a WAV file"), std::string::npos) << error;
}

// --- clip fields in scene data ----------------------------------------------------------------

class AudioSceneData : public AudioTest {
protected:
    // The tests below refer to AudioSource by its type name, in JSON or in the registry, so the
    // types have to be registered before the test body runs.
    void SetUp() override { registerAudioTypesOnce(); }
    // Wraps one or more comma-separated component objects in a single object named Radio.
    // "Radio.json" is just a label for the text; it turns up again in the logged errors.
    bool parse(const std::string& components, Template& out, std::string& error) {
        const std::string text = R"({"name": "Radio", "components": [)" + components + "]}";
        return parseTemplateText(text, "Radio.json", world.scenes().templates(), world.settings(),
                                 out, error);
    }
};

TEST_F(AudioSceneData, ASourceIsConfiguredByClipNameAndPlaysOnAwake) {
    Template t;
    std::string error;
    ASSERT_TRUE(parse(R"({"type": "AudioSource", "clip": "tone:220:2", "volume": 0.5,
                          "pitch": 2, "loop": true, "spatialBlend": 1},
                         {"type": "AudioListener"})",
                      t, error))
        << error;
    GameObject* o = world.instantiate(t);
    ASSERT_NE(o, nullptr);
    auto* s = o->getComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->clip, nullptr);
    EXPECT_EQ(s->clip->frames(), 88200);
    EXPECT_EQ(s->volume, 0.5f);
    EXPECT_TRUE(s->loop);
    // Nothing here calls play(), so the source must have started by itself when it was
    // instantiated.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NE(audio.listener(), nullptr);
    frames(30);
    // 30 frames at 60 a second are half a second, and a pitch of 2 moves through one second of the
    // clip in that time.
    EXPECT_NEAR(s->time(), 1.0f, 1e-4);
}

TEST_F(AudioSceneData, AnUnknownClipFailsTheInstanceNamingTheFieldAndTheReason) {
    struct Case {
        const char* clip;
        const char* reason;
    };
    const Case cases[] = {{"\"tone:440\"", "tone takes 2 to 3 arguments"},
                          {"3", "expected an audio clip name or null, got"}};
    for (const Case& c : cases) {
        Template t;
        std::string error;
        ASSERT_TRUE(
            parse(std::string(R"({"type": "AudioSource", "clip": )") + c.clip + "}", t, error))
            << error;
        LogCapture captured;
        EXPECT_EQ(world.instantiate(t), nullptr) << c.clip;
        const std::vector<std::string> lines = captured.lines();
        ASSERT_EQ(lines.size(), 1u) << c.clip;
        EXPECT_NE(lines[0].find("Radio.json"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("clip"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
}

TEST_F(AudioSceneData, TheClipFieldWritesItsNameAndPlayingStateShows) {
    const TypeInfo* type = TypeRegistry::global().find("AudioSource");
    ASSERT_NE(type, nullptr);
    AudioSource& s = spawnSource("Radio", AudioClip::silence("static", 1));
    s.play();
    frames(15);
    nlohmann::json clip, playing, time;
    // Reads the member through the field's access and lets its codec turn it into JSON, so a clip
    // comes out as its name and not as samples.
    type->findField("clip")->codec->write(type->findField("clip")->access(s), clip);
    type->findField("isPlaying")->codec->write(type->findField("isPlaying")->access(s), playing);
    type->findField("time")->codec->write(type->findField("time")->access(s), time);
    EXPECT_EQ(clip, "static");
    EXPECT_EQ(playing, true);
    EXPECT_NEAR(time.get<float>(), 0.25f, 1e-4);
    // The playing state can be read through the registry, but the field is marked as not
    // configurable.
    EXPECT_FALSE(type->findField("isPlaying")->configurable);
}

} // namespace
} // namespace vyr::test
