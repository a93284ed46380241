// Pockle.Audio with every one of its 32 channels busy: the cost of a play and of the per-frame
// audio work (the engine's channel update, playlists' frame listeners with a volume change
// running). The frame update must stay under 0.05 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/audio/playlist.h"
#include "kivo/libs/pockle.h"

namespace {

constexpr const char* kLoop = "tests/fixtures/media/tone-3s.wav";
constexpr double kFrameBudgetMs = 0.05;

void registerOf(std::string_view type, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string name = std::string(type) + "-" + std::to_string(i);
        Pockle.Audio.registerSound(name, pockle::SoundDefinition{"", kLoop, std::string(type), {}}, true);
    }
}

// 32 channels, all looping; a background playlist fading slowly, so its frame listener works.
void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::audio::instance().openSilent(32);
    auto& audio = Pockle.Audio;
    audio.init(Json{{"channelCounts", {{"background", 10}}}});
    for (auto type : {"sfx", "music", "voice", "background"}) audio.setVolume(0.8, type);
    registerOf("music", 5);
    registerOf("voice", 5);
    registerOf("background", 10);
    registerOf("sfx", 1);
    std::vector<std::string> loops;
    for (int i = 0; i < 10; ++i) loops.push_back("background-" + std::to_string(i));
    auto playlist = audio.registerPlaylist("ambience", loops);
    playlist->enableSimultaneousMode();
    playlist->play();
    playlist->changeVolume(0.1, 1e9);
    for (int i = 0; i < 5; ++i) audio.play("music-" + std::to_string(i), {.loops = -1});
    for (int i = 0; i < 5; ++i) audio.play("voice-" + std::to_string(i), {.loops = -1});
    while (audio.getFreeChannel("sfx")) audio.play("sfx-0", {.loops = -1}, true);
}

int busyChannels() {
    return engine::audio::instance().activeChannelCount();
}

void BM_FrameUpdate(benchmark::State& state) {
    setUp();
    for (auto _ : state) engine::runtime().step();
    state.counters["busy"] = busyChannels();
}
BENCHMARK(BM_FrameUpdate);

// One effects channel is freed and taken again per iteration.
void BM_PlayOnABusyPool(benchmark::State& state) {
    setUp();
    auto& audio = Pockle.Audio;
    const int channel = audio.pool("sfx").back();
    int n = 0;
    for (auto _ : state) {
        audio.stop(channel);
        benchmark::DoNotOptimize(audio.play("sfx-0", {.loops = -1}, true));
        if (++n % 1000 == 0) {
            state.PauseTiming();
            engine::runtime().step();  // deliver the stopped plays' completions
            state.ResumeTiming();
        }
    }
    state.counters["busy"] = busyChannels();
}
BENCHMARK(BM_PlayOnABusyPool);

// Every channel of the pool busy: the play finds none and gives up.
void BM_PlayOnAFullPool(benchmark::State& state) {
    setUp();
    for (auto _ : state) benchmark::DoNotOptimize(Pockle.Audio.play("sfx-0", {}, true));
}
BENCHMARK(BM_PlayOnAFullPool);

double measureFrameMs(int frames) {
    setUp();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) engine::runtime().step();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double perFrame = measureFrameMs(20000);
    std::printf("audio update with %d channels busy: %.5f ms per frame (limit %.2f ms): %s\n", busyChannels(),
                perFrame, kFrameBudgetMs, perFrame < kFrameBudgetMs ? "ok" : "TOO SLOW");
    return perFrame < kFrameBudgetMs ? 0 : 1;
}
