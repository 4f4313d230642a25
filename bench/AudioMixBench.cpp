// Cost of sound: one device block mixed from many voices (the audio thread's budget is the
// block's ~23 ms, and it must stay a small part of a phone core), and the main thread's share of
// a frame with many sounding sources (clocks, gains, publish).

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace vyr;

constexpr int kBlock = 1024;

void BM_MixBlock(benchmark::State& state) {
    const int count = int(state.range(0));
    AudioClipPtr mono = AudioClip::tone("hum", 110, 2, 0.1f);
    AudioClipPtr other = std::make_shared<AudioClip>(
        "stereo", 22050, 2, std::vector<float>(size_t(22050 * 2 * 2), 0.05f));
    std::vector<MixVoice> voices;
    for (int i = 0; i < count; ++i) {
        const AudioClip* clip = i % 4 == 3 ? other.get() : mono.get();
        voices.push_back({uint64_t(i + 1), clip, 0.0, 1.0f + 0.01f * float(i), 0.3f, 0.2f, true});
    }
    AudioMixer mixer;
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        mixer.publish(voices.data(), voices.size(), false);
        mixer.mix(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(16)->Arg(64);

void BM_FrameWithSoundingSources(benchmark::State& state) {
    const int count = int(state.range(0));
    World world;
    AudioSystem audio(world, false);
    world.createObject("Ears").addComponent<AudioListener>();
    AudioClipPtr loop = AudioClip::tone("engine", 80, 1, 0.2f);
    for (int i = 0; i < count; ++i) {
        GameObject& o = world.createObject("Car " + std::to_string(i));
        o.transform().setPosition({float(i % 20) * 5, 0, float(i / 20) * 5});
        auto* s = o.addComponent<AudioSource>();
        s->clip = loop;
        s->loop = true;
        s->spatialBlend = 1;
        s->play();
    }
    for (auto _ : state)
        world.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithSoundingSources)->Arg(64)->Arg(256);

} // namespace
