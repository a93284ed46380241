/*
 * Plays short fixture sounds through `AudioEngine`, once on SDL's dummy device and once in silent
 * mode without a device. Device playback runs in real time on its own thread, so those tests step
 * the runtime until a condition holds or a time limit passes. Silent playback follows the runtime
 * clock, so its tests count frames. In both modes the end of a play is queued and its listener
 * runs in a later runtime step, which is why the tests step before they look at a `Recorder`.
 */
#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/runtime/runtime.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

using testing_support::stepFrames;

namespace audio = engine::audio;
using testing_support::PrintCapture;
using testing_support::TempDirs;

namespace {

const engine::files::Path kMedia = engine::files::Path(SKELMIRA_FIXTURES) / "media";

// The dummy driver consumes samples in real time, so device tests wait on the wall clock while
// stepping frames, with generous limits for a busy machine.
template <typename Pred>
bool stepUntil(Pred pred, int wallMs = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
    while (std::chrono::steady_clock::now() < end) {
        // Completions are delivered by the step, so merely sleeping until the sound is over would
        // never satisfy the condition.
        engine::runtime().step();
        if (pred()) return true;
        // Gives the audio thread time to consume samples without a busy loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last look, for a condition that came true during the final sleep.
    return pred();
}

// The test environment is meant to carry SDL_AUDIODRIVER=dummy; make sure of it.
void useDummyDriver() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// Keeps each completion with the thread that delivered it, at the same position in both lists. The
// listener holds `this`, so the recorder must be alive whenever a completion arrives.
struct Recorder {
    std::vector<audio::Completion> seen;
    std::vector<std::thread::id> threads;
    audio::CompletionListener listener() {
        return [this](const audio::Completion& c) {
            seen.push_back(c);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

// Gives each test its own mixer with 8 channels on the dummy driver. If the device does not open,
// the fatal assertion keeps the test body from running.
class DeviceAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        useDummyDriver();
        ASSERT_TRUE(mixer.open(8)) << "the dummy driver should open";
    }
    TempDirs dirs;
    audio::AudioEngine mixer;
    audio::SoundHandle beep() { return mixer.loadSound(kMedia / "beep-100ms.wav"); }
    // Three seconds is long enough for the tone still to be sounding when a test stops, pauses or
    // replaces it.
    audio::SoundHandle tone() { return mixer.loadStream(kMedia / "tone-3s.wav"); }
};

// The same 8 channels with no device, so only stepped frames move the playback on and its timing
// repeats exactly.
class SilentAudio : public ::testing::Test {
  protected:
    void SetUp() override { mixer.openSilent(8); }
    TempDirs dirs;
    audio::AudioEngine mixer;
};

}  // namespace

TEST_F(DeviceAudio, PlayedToTheEndReportsCompletedOnTheMainThread) {
    Recorder rec;
    auto sound = beep();
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->durationMs(), 100, 2);
    auto played = mixer.play(sound, {.onComplete = rec.listener()});
    ASSERT_TRUE(played);
    EXPECT_TRUE(mixer.isChannelActive(played.channel));
    EXPECT_EQ(mixer.channelOf(sound), played.channel);
    ASSERT_TRUE(stepUntil([&] { return !rec.seen.empty(); }));
    ASSERT_EQ(rec.seen.size(), 1u);
    EXPECT_TRUE(rec.seen[0].completed);
    EXPECT_EQ(rec.seen[0].channel, played.channel);
    EXPECT_EQ(rec.seen[0].sound, sound);
    EXPECT_EQ(rec.seen[0].toEvent()["phase"], "completed");
    // The device finishes the sound on its own thread, but the listener must run on the thread
    // that steps the runtime.
    EXPECT_EQ(rec.threads[0], std::this_thread::get_id());
    EXPECT_FALSE(mixer.isChannelActive(played.channel));
    // Channels count from 1, so 0 means that the sound is on none.
    EXPECT_EQ(mixer.channelOf(sound), 0);
}

TEST_F(DeviceAudio, StopReportsStoppedAtTheNextFrame) {
    Recorder rec;
    // Looped without end, so only the `stop` below can finish it.
    auto played = mixer.play(tone(), {.loops = -1, .onComplete = rec.listener()});
    ASSERT_TRUE(played);
    mixer.stop(played.channel);
    EXPECT_FALSE(mixer.isChannelActive(played.channel));
    EXPECT_TRUE(rec.seen.empty()) << "listeners never run inside the call that ended the play";
    engine::runtime().step();
    ASSERT_EQ(rec.seen.size(), 1u);
    EXPECT_FALSE(rec.seen[0].completed);
    EXPECT_EQ(rec.seen[0].toEvent()["phase"], "stopped");
}

TEST_F(DeviceAudio, FadeOutEndsTheChannelAndKeepsItsVolume) {
    Recorder rec;
    auto played = mixer.play(tone(), {.onComplete = rec.listener()});
    ASSERT_TRUE(played);
    mixer.setVolume(0.6f, played.channel);
    mixer.fadeOut(played.channel, 150);
    EXPECT_TRUE(mixer.isChannelActive(played.channel)) << "still sounding while it fades";
    // The limit is shorter than the 3 s tone, so an end within 2.5 s can only come from the fade.
    ASSERT_TRUE(stepUntil([&] { return !rec.seen.empty(); }, 2500)) << "a 3 s tone must end with its fade";
    EXPECT_FALSE(rec.seen[0].completed);
    EXPECT_FALSE(mixer.isChannelActive(played.channel));
    // The fade lowers the sound to nothing, yet the channel must keep the volume that was set, or
    // the next play on it would be silent.
    EXPECT_FLOAT_EQ(mixer.getVolume(played.channel), 0.6f);
}

TEST_F(DeviceAudio, ReplacingAPlayOnItsChannelStopsTheOldOne) {
    Recorder first, second;
    auto a = mixer.play(tone(), {.channel = 3, .onComplete = first.listener()});
    auto b = mixer.play(tone(), {.channel = 3, .onComplete = second.listener()});
    ASSERT_EQ(a.channel, 3);
    ASSERT_EQ(b.channel, 3);
    // A source names one play, a channel the place where it sounds. Reusing channel 3 must
    // therefore give a new source.
    EXPECT_NE(a.source, b.source);
    engine::runtime().step();
    ASSERT_EQ(first.seen.size(), 1u);
    EXPECT_FALSE(first.seen[0].completed);
    EXPECT_TRUE(second.seen.empty());
    EXPECT_TRUE(mixer.isChannelActive(3));
    EXPECT_EQ(mixer.channelOfSource(b.source), 3);
    // The old source answers 0 although its former channel is busy, so its holder cannot reach the
    // new play by mistake.
    EXPECT_EQ(mixer.channelOfSource(a.source), 0);
}

TEST_F(DeviceAudio, PauseAndResumeOneOrAll) {
    auto one = mixer.play(tone());
    auto two = mixer.play(tone());
    mixer.pause(one.channel);
    EXPECT_TRUE(mixer.isChannelPaused(one.channel));
    // A paused channel is still active, meaning it is taken, but it does not count as playing.
    EXPECT_TRUE(mixer.isChannelActive(one.channel));
    EXPECT_FALSE(mixer.isChannelPlaying(one.channel));
    EXPECT_TRUE(mixer.isChannelPlaying(two.channel));
    // Without a channel the call applies to all of them, including the one already paused.
    mixer.pause();
    EXPECT_TRUE(mixer.isChannelPaused(two.channel));
    mixer.resume();
    EXPECT_TRUE(mixer.isChannelPlaying(one.channel));
    EXPECT_TRUE(mixer.isChannelPlaying(two.channel));
    mixer.stop();
    EXPECT_EQ(mixer.activeChannelCount(), 0);
}

TEST_F(DeviceAudio, ExhaustedChannelsAnswerNoChannel) {
    // Channels 1 and 2 are set aside, which leaves six of the eight for plays that name no
    // channel.
    EXPECT_EQ(mixer.reserveChannels(2), 2);
    auto sound = tone();
    std::vector<int> got;
    for (int i = 0; i < 6; ++i) got.push_back(mixer.play(sound).channel);
    EXPECT_EQ(got, (std::vector<int>{3, 4, 5, 6, 7, 8})) << "automatic choice skips reserved channels";
    EXPECT_FALSE(mixer.play(sound)) << "no free channel";
    EXPECT_EQ(mixer.findFreeChannel(), 0);
    EXPECT_EQ(mixer.findFreeChannel(1), 1) << "a start channel searches reserved ones too";
    EXPECT_EQ(mixer.play(sound, {.channel = 2}).channel, 2);
    // Channel 1 is still free, but the search starts at 2 and goes upwards without wrapping round.
    EXPECT_EQ(mixer.findFreeChannel(2), 0);
    // Six chosen automatically and one asked for by number.
    EXPECT_EQ(mixer.activeChannelCount(), 7);
}

TEST_F(DeviceAudio, VolumesClampAndIgnoreUnknownChannels) {
    EXPECT_TRUE(mixer.setVolume(1.7f, 2));
    EXPECT_FLOAT_EQ(mixer.getVolume(2), 1.0f);
    // Channel 0 stands for the overall volume, which `getVolume()` reads when no channel is given.
    EXPECT_TRUE(mixer.setVolume(-1, 0));
    EXPECT_FLOAT_EQ(mixer.getVolume(), 0.0f);
    // With 8 channels, 9 and -1 are out of range and are refused, not clamped as the volume is.
    EXPECT_FALSE(mixer.setVolume(0.5f, 9));
    EXPECT_FALSE(mixer.setVolume(0.5f, -1));
    // The overall volume is 0 by now, so this also shows that a channel's own volume is kept apart
    // from it.
    EXPECT_FLOAT_EQ(mixer.getVolume(3), 1.0f) << "channels start at full volume";
}

TEST_F(DeviceAudio, DisposeStopsItsChannelsAndLaterPlaysDoNothing) {
    Recorder rec;
    auto sound = tone();
    auto played = mixer.play(sound, {.onComplete = rec.listener()});
    auto other = mixer.play(beep());
    // The caller's handle still exists afterwards, but the sound behind it can no longer be
    // played. The play it cut short is reported as stopped in the next step.
    mixer.dispose(sound);
    EXPECT_FALSE(mixer.isChannelActive(played.channel));
    EXPECT_TRUE(mixer.isChannelActive(other.channel));
    engine::runtime().step();
    ASSERT_EQ(rec.seen.size(), 1u);
    EXPECT_FALSE(rec.seen[0].completed);
    EXPECT_FALSE(mixer.play(sound));
}

TEST_F(DeviceAudio, PitchIsKeptOnlyForARunningPlay) {
    auto played = mixer.play(tone());
    EXPECT_TRUE(mixer.setPitch(played.source, 1.5f));
    EXPECT_FLOAT_EQ(mixer.getPitch(played.source), 1.5f);
    mixer.stop(played.channel);
    EXPECT_FALSE(mixer.setPitch(played.source, 2.0f));
    // A number that belongs to no play is refused in the same way as one whose play has ended.
    EXPECT_FALSE(mixer.setPitch(12345, 2.0f));
}

TEST_F(DeviceAudio, OggAndStreamsLoad) {
    auto ogg = mixer.loadSound(kMedia / "tone-200ms.ogg");
    ASSERT_TRUE(ogg);
    EXPECT_NEAR(ogg->durationMs(), 200, 5);
    EXPECT_FALSE(ogg->isStream());
    EXPECT_TRUE(tone()->isStream());
}

TEST(AudioFiles, BadFilesGiveNoSoundAndOneLine) {
    TempDirs dirs;
    useDummyDriver();
    // Silent mode has to judge files just as the device does, or errors would go unnoticed on a
    // machine without sound.
    for (bool device : {true, false}) {
        audio::AudioEngine mixer;
        if (device)
            ASSERT_TRUE(mixer.open(4));
        else
            mixer.openSilent(4);
        // A file that is absent, one that holds no audio, and a path that climbs out of its
        // folder.
        for (const char* name : {"missing.wav", "not-audio.wav", "../media/../../escape.wav"}) {
            PrintCapture capture;
            auto sound = mixer.loadSound(kMedia / name);
            EXPECT_FALSE(sound) << name;
            EXPECT_EQ(capture.lines().size(), 1u) << name;
            EXPECT_TRUE(capture.contains("File error: ")) << name;
            // Playing the empty handle must answer with no channel, so callers need not check the
            // load first.
            EXPECT_FALSE(mixer.play(sound));
        }
        PrintCapture quiet;
        // With silent reporting the load still fails, but prints nothing.
        EXPECT_FALSE(mixer.loadSound(kMedia / "missing.mp3", audio::Report::Silent));
        EXPECT_TRUE(quiet.lines().empty());
    }
}

TEST(AudioFiles, RelativePathsAreBelowTheResourcesAndCannotEscape) {
    TempDirs dirs;
    audio::AudioEngine mixer;
    mixer.openSilent(4);
    // Looked up below the resources folder, which in the tests is the one that contains `tests`.
    EXPECT_TRUE(mixer.loadSound("tests/fixtures/media/beep-100ms.wav"));
    PrintCapture capture;
    EXPECT_FALSE(mixer.loadSound("../outside.wav"));
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(AudioDevice, WithoutADeviceEverythingStillAnswers) {
    TempDirs dirs;
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    audio::AudioEngine mixer;
    PrintCapture capture;
    EXPECT_FALSE(mixer.open(4));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("Audio error: "));
    EXPECT_FALSE(mixer.hasDevice());
    // A failed open leaves the mixer in silent mode with the channels that were asked for, so game
    // code can go on without checking.
    EXPECT_EQ(mixer.totalChannels(), 4);
    Recorder rec;
    auto sound = mixer.loadSound(kMedia / "beep-100ms.wav");
    ASSERT_TRUE(sound);
    auto played = mixer.play(sound, {.onComplete = rec.listener()});
    EXPECT_EQ(played.channel, 1);
    // The sound takes 6 frames and its completion one more, so 10 frames are enough without any
    // waiting.
    stepFrames(10);
    ASSERT_EQ(rec.seen.size(), 1u);
    EXPECT_TRUE(rec.seen[0].completed);
}

// Silent channels run on the runtime clock: a 100 ms sound is over within 6 frames (100 ms
// at 60 fps) and its completion arrives the frame after.
TEST_F(SilentAudio, LengthAndLoopsDecideTheCompletionFrame) {
    // Loops count the repeats after the first pass, so 2 loops of 100 ms last 300 ms, or 18
    // frames. Nothing may arrive by frame 17, and the completion must be there by 20. The 200 ms
    // sound takes 12 frames, hence 11 and 14.
    struct Case {
        const char* file;
        int loops;
        int lastQuietFrame;  // completion not yet delivered after this many frames
        int deliveredBy;
    } cases[] = {
        {"beep-100ms.wav", 0, 5, 8},
        {"beep-100ms.wav", 2, 17, 20},
        {"tone-200ms.ogg", 0, 11, 14},
    };
    for (const auto& c : cases) {
        Recorder rec;
        auto sound = mixer.loadSound(kMedia / c.file);
        ASSERT_TRUE(sound) << c.file;
        ASSERT_TRUE(mixer.play(sound, {.loops = c.loops, .onComplete = rec.listener()}));
        stepFrames(c.lastQuietFrame);
        EXPECT_TRUE(rec.seen.empty()) << c.file << " loops " << c.loops;
        stepFrames(c.deliveredBy - c.lastQuietFrame);
        ASSERT_EQ(rec.seen.size(), 1u) << c.file << " loops " << c.loops;
        EXPECT_TRUE(rec.seen[0].completed);
    }
}

TEST_F(SilentAudio, PausedChannelsDoNotAdvance) {
    Recorder rec;
    auto played = mixer.play(mixer.loadSound(kMedia / "beep-100ms.wav"), {.onComplete = rec.listener()});
    stepFrames(3);
    mixer.pause(played.channel);
    // 500 ms pass in the pause, five times the sound's length, so a channel that kept counting
    // would have finished.
    stepFrames(30);
    EXPECT_TRUE(rec.seen.empty());
    EXPECT_TRUE(mixer.isChannelPaused(played.channel));
    mixer.resume(played.channel);
    // Three frames (50 ms) were played before the pause, so three more end the sound and the rest
    // leave room for delivery.
    stepFrames(6);
    ASSERT_EQ(rec.seen.size(), 1u);
    EXPECT_TRUE(rec.seen[0].completed);
}

TEST_F(SilentAudio, FadeOutEndsAfterItsTimeAsStopped) {
    Recorder rec;
    auto played =
        mixer.play(mixer.loadStream(kMedia / "tone-3s.wav"), {.loops = -1, .onComplete = rec.listener()});
    // Channel 0 fades all channels. At 60 frames a second 250 ms is 15 frames: still active after
    // 14, ended by 16, and reported one frame later.
    mixer.fadeOut(0, 250);
    stepFrames(14);
    EXPECT_TRUE(mixer.isChannelActive(played.channel));
    stepFrames(2);
    EXPECT_FALSE(mixer.isChannelActive(played.channel));
    stepFrames(1);
    ASSERT_EQ(rec.seen.size(), 1u);
    EXPECT_FALSE(rec.seen[0].completed);
}

TEST_F(SilentAudio, PcmSoundsPlayForTheirLength) {
    // Samples of the two sides alternate, so 8820 values make 4410 per side, and 4410 / 44100 is
    // 0.1 s.
    std::vector<std::int16_t> samples(2 * 4410);  // 100 ms of stereo at 44.1 kHz
    auto sound = mixer.loadPcm(samples, 44100, 2, "track");
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->durationMs(), 100, 0.01);
    EXPECT_TRUE(sound->isStream());
}

TEST_F(DeviceAudio, PcmSoundsDecodeThroughTheMixer) {
    std::vector<std::int16_t> samples(22050);  // 0.5 s mono at 44.1 kHz
    auto sound = mixer.loadPcm(samples, 44100, 1, "track");
    ASSERT_TRUE(sound);
    // The tolerance is wider than in silent mode, where the length is compared to within 0.01 ms.
    EXPECT_NEAR(sound->durationMs(), 500, 2);
    EXPECT_TRUE(mixer.play(sound));
}
