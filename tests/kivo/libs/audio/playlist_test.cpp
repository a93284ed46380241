/*
 * Drives playlists through the sound library and reads the result from the playlist's index, flags
 * and volume and from the channels its tracks hold. A playlist starts its tracks by name and moves
 * on when a track runs to its end, which happens here as the tests step the runtime. Track indices
 * count from 1. A track's channel volume is the playlist's volume times the volume of its type.
 * The fixture seeds the shared random generator, and the last test runs in real time on SDL's
 * dummy driver.
 */
#include "kivo/libs/audio/playlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "kivo/libs/random/random_library.h"
#include "tests/kivo/libs/audio/audio_test_support.h"

using namespace audio_testing;

namespace {

class Playlists : public AudioFixture {
  protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // A fixed seed makes the draws of random order and shuffle the same in every run.
        Pockle.Random.init(Json{{"seed", 1234}});
    }

    // Tracks named t1..tn of the given type, each lasting ms.
    std::shared_ptr<pockle::Playlist> makePlaylist(int n, std::string_view type = "music", double ms = 200) {
        std::vector<std::string> names;
        for (int i = 1; i <= n; ++i) {
            names.push_back("t" + std::to_string(i));
            addSound(names.back(), type, ms);
        }
        return lib.registerPlaylist("list", names);
    }

    // Which track is on a channel now ("" for none).
    std::vector<std::string> playingTracks(const pockle::Playlist& p) {
        // The result follows the order of the playlist, not that of the channels.
        std::vector<std::string> out;
        for (const auto& t : p.tracks())
            if (lib.isPlaying(t)) out.push_back(t);
        return out;
    }
};

}  // namespace

// --- track order ------------------------------------------------------------------------------

TEST_F(Playlists, InOrderTracksFollowOneAnotherAndWrapToTheFirst) {
    auto p = makePlaylist(3);
    EXPECT_EQ(lib.getPlaylist("list"), p);
    p->play();
    std::vector<int> seen{*p->getTrackIndex()};
    // The limit of 120 frames ends the loop if the playlist gets stuck; the comparison below then
    // fails with the indices seen so far.
    for (int frames = 0; frames < 120 && seen.size() < 5; ++frames) {
        engine::runtime().step();
        // An index is noted only when it changes, so five entries mean four changes of track,
        // including the wrap from 3 to 1.
        if (*p->getTrackIndex() != seen.back()) seen.push_back(*p->getTrackIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(playingTracks(*p), (std::vector<std::string>{"t2"}));
}

TEST_F(Playlists, AStoppedTrackDoesNotAdvanceThePlaylist) {
    auto p = makePlaylist(3);
    p->play();
    p->stop();
    // Well beyond the 200 ms of a track, so a playlist that took the stop for an end would have
    // moved to track 2 by now.
    stepMs(500);
    EXPECT_EQ(p->getTrackIndex(), 1);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(playingTracks(*p).empty());
    // Stopping a track through the library does not count as its end either.
    p->play();
    lib.stop("t1");
    stepMs(500);
    EXPECT_EQ(p->getTrackIndex(), 1);
}

TEST_F(Playlists, NextAndPreviousWrapAtBothEnds) {
    auto p = makePlaylist(3, "music", 5000);
    p->play();
    // From track 1 back to 3. The track that was playing is stopped too, so "t3" is the only one
    // heard.
    p->previous();
    EXPECT_EQ(p->getTrackIndex(), 3);
    EXPECT_EQ(playingTracks(*p), (std::vector<std::string>{"t3"}));
    p->next();
    EXPECT_EQ(p->getTrackIndex(), 1);
    EXPECT_EQ(playingTracks(*p), (std::vector<std::string>{"t1"}));
    p->next();
    EXPECT_EQ(p->getTrackIndex(), 2);
}

TEST_F(Playlists, IncrementAndSetTrackIndex) {
    auto p = makePlaylist(3);
    struct Case {
        int start;
        int step;
        int expected;
    };
    // With three tracks, a step past the end lands on 1 and a step before the start lands on 3,
    // also for steps longer than the list: 2 + 5 = 7 gives 1, and 2 - 5 = -3 gives 3.
    for (const Case& c : {Case{1, 1, 2}, Case{3, 1, 1}, Case{1, -1, 3}, Case{2, 5, 1}, Case{2, -5, 3}}) {
        p->setTrackIndex(c.start);
        p->incrementTrackIndex(c.step);
        EXPECT_EQ(p->getTrackIndex(), c.expected) << c.start << " + " << c.step;
    }
    p->setTrackIndex(2);
    // An empty index is ignored and does not reset the playlist.
    p->setTrackIndex(std::nullopt);
    EXPECT_EQ(p->getTrackIndex(), 2);
}

TEST_F(Playlists, BeforeTheFirstPlayNextStartsAtTheFirstTrack) {
    auto p = makePlaylist(3, "music", 5000);
    EXPECT_FALSE(p->getTrackIndex());
    // There is no current index to count on from, so the first next gives track 1 and not 2.
    p->next();
    EXPECT_EQ(p->getTrackIndex(), 1);
    EXPECT_TRUE(lib.isPlaying("t1"));
}

// --- random order -----------------------------------------------------------------------------

TEST_F(Playlists, RandomNeverGivesTheCurrentIndexTwiceRunning) {
    for (std::int64_t seed : {1, 7, 99, 2024}) {
        Pockle.Random.init(Json{{"seed", seed}});
        // "a", "b" and "c" are not registered as sounds here; random only draws an index and
        // starts nothing.
        auto p = lib.registerPlaylist("r" + std::to_string(seed), {"a", "b", "c"});
        p->setTrackIndex(1);
        for (int i = 0; i < 200; ++i) {
            const int previous = *p->getTrackIndex();
            const int drawn = p->random();
            ASSERT_GE(drawn, 1);
            ASSERT_LE(drawn, 3);
            ASSERT_NE(drawn, previous) << "seed " << seed;
            // The draw does not move the playlist itself, so it is set by hand to become the index
            // that the next draw must avoid.
            p->setTrackIndex(drawn);
        }
    }
}

TEST_F(Playlists, RandomWithFewerThanTwoTracksGivesTheTrackCount) {
    // With one track the rule against repeats cannot hold, so its index comes back. An empty list
    // gives 0, which is no valid index.
    EXPECT_EQ(lib.registerPlaylist("one", {"a"})->random(), 1);
    EXPECT_EQ(lib.registerPlaylist("none", {})->random(), 0);
}

TEST_F(Playlists, RandomModeFollowsTheSeededGenerator) {
    auto p = makePlaylist(4, "music", 5000);
    p->enableRandomMode();
    EXPECT_TRUE(p->isRandomModeEnabled());
    auto run = [&] {
        // Both the seed and the current index are reset, since a draw depends on the index it has
        // to avoid. Without either, the second run could differ from the first.
        Pockle.Random.init(Json{{"seed", 42}});
        p->stop();
        p->setTrackIndex(1);
        std::vector<int> order;
        for (int i = 0; i < 8; ++i) {
            p->next();
            order.push_back(*p->getTrackIndex());
            // Each next must stop the track before it, or the tracks would pile up on the music
            // channels.
            EXPECT_EQ(playingTracks(*p).size(), 1u);
        }
        return order;
    };
    const auto first = run();
    EXPECT_EQ(run(), first);
    for (std::size_t i = 1; i < first.size(); ++i) EXPECT_NE(first[i], first[i - 1]);
}

TEST_F(Playlists, AOneTrackPlaylistInRandomModeReplaysItsTrack) {
    auto p = makePlaylist(1, "music", 100);
    p->enableRandomMode();
    p->play();
    EXPECT_EQ(p->getTrackIndex(), 1);
    // Ten times the length of the track, so hearing it afterwards takes repeated restarts.
    stepMs(1000);
    EXPECT_EQ(p->getTrackIndex(), 1);
    EXPECT_TRUE(lib.isPlaying("t1")) << "a 100 ms track still heard after a second was started again";
}

TEST_F(Playlists, ShuffleReordersTheSameTracks) {
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i) names.push_back("n" + std::to_string(i));
    // The fixed seed keeps the comparison with the original order from depending on chance, as a
    // shuffle may also return the order it was given.
    Pockle.Random.init(Json{{"seed", 5}});
    auto p = lib.registerPlaylist("s", names);
    p->shuffle();
    auto shuffled = p->tracks();
    EXPECT_NE(shuffled, names);
    auto sorted = shuffled;
    auto expected = names;
    // Sorted, both lists must match, which shows that no track was lost or doubled.
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);

    // The same seed gives another playlist the same order, so the shuffle depends on the generator
    // and not on the playlist.
    Pockle.Random.init(Json{{"seed", 5}});
    auto q = lib.registerPlaylist("s2", names);
    q->shuffle();
    EXPECT_EQ(q->tracks(), shuffled);
    lib.registerPlaylist("empty", {})->shuffle();  // nothing to do, nothing breaks
}

// --- completion rules -------------------------------------------------------------------------

TEST_F(Playlists, APlayersOnCompleteRunsOnceAtTheEndOfTheFirstTrack) {
    auto p = makePlaylist(2, "music", 100);
    int calls = 0;
    p->play({.onComplete = [&] { ++calls; }});
    // Several 100 ms tracks end in this time, but the callback belongs to the first end alone.
    stepMs(1000);
    EXPECT_EQ(calls, 1);
}

TEST_F(Playlists, SimultaneousTracksAllPlayAndEachRestartsWhenItEnds) {
    auto p = makePlaylist(3, "background", 100);
    p->enableSimultaneousMode();
    int calls = 0;
    p->play({.onComplete = [&] { ++calls; }});
    EXPECT_EQ(playingTracks(*p).size(), 3u);
    stepMs(350);
    EXPECT_EQ(playingTracks(*p).size(), 3u);
    // In 350 ms each of the three tracks ends at least twice, which makes six calls; the bound
    // leaves room for the frames lost at each restart.
    EXPECT_GE(calls, 6) << "every track's end, while this play's rule holds";
    const int before = calls;
    // The tracks are still running. This play replaces the rule for their ends, so they go on
    // restarting but the old callback is no longer called.
    p->play();  // a new rule without a callback
    stepMs(350);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(playingTracks(*p).size(), 3u);
}

// --- pause, resume, stop ----------------------------------------------------------------------

TEST_F(Playlists, FlagsFollowPlayPauseResumeAndStop) {
    auto p = makePlaylist(2, "music", 5000);
    // A new playlist counts as paused although it was never played, whereas a stopped one is
    // neither paused nor playing. The two flags are therefore not opposites.
    EXPECT_TRUE(p->isPaused());
    EXPECT_FALSE(p->isPlaying());
    p->play();
    EXPECT_FALSE(p->isPaused());
    EXPECT_TRUE(p->isPlaying());
    p->toggle();
    EXPECT_TRUE(p->isPaused());
    EXPECT_TRUE(engine::audio::instance().isChannelPaused(*lib.getChannel("t1")));
    p->toggle();
    EXPECT_FALSE(p->isPaused());
    EXPECT_FALSE(engine::audio::instance().isChannelPaused(*lib.getChannel("t1")));
    p->stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(p->isPaused());
}

TEST_F(Playlists, PausingAllAudioPausesPlayingPlaylistsAndResumesOnlyThose) {
    auto playing = makePlaylist(2, "music", 5000);
    auto idle = lib.registerPlaylist("idle", {"t2"});
    playing->play();
    lib.pause();
    EXPECT_TRUE(playing->isPaused());
    // The idle list was paused from the start, so this flag alone cannot tell which lists to
    // resume.
    EXPECT_TRUE(idle->isPaused());
    lib.resume();
    EXPECT_TRUE(playing->isPlaying());
    EXPECT_FALSE(idle->isPlaying()) << "it was not playing before the pause";
    EXPECT_FALSE(engine::audio::instance().isChannelPaused(*lib.getChannel("t1")));
}

TEST_F(Playlists, ResumingASimultaneousPlaylistRestartsStoppedTracksAtTheirTypeVolume) {
    lib.setVolume(0.5, "background");
    auto p = makePlaylist(2, "background", 5000);
    p->enableSimultaneousMode();
    p->setVolume(0.8);
    p->play();
    p->stop();
    // After the stop there is no paused channel to continue, so resume has to start the tracks
    // anew and give them their volume: 0.5 * 0.8 = 0.4.
    p->resume();
    ASSERT_EQ(playingTracks(*p).size(), 2u);
    for (const auto& t : p->tracks()) EXPECT_NEAR(channelVolume(*lib.getChannel(t)), 0.4, 1e-6) << t;

    p->stop();
    // A muted playlist restarts its tracks too, but at volume 0.
    p->mute();
    p->resume();
    ASSERT_EQ(playingTracks(*p).size(), 2u);
    for (const auto& t : p->tracks()) EXPECT_NEAR(channelVolume(*lib.getChannel(t)), 0.0, 1e-6) << t;
}

// --- volume -----------------------------------------------------------------------------------

TEST_F(Playlists, TracksPlayAtPlaylistVolumeTimesTypeVolume) {
    lib.setVolume(0.5, "music");
    auto p = makePlaylist(2, "music", 5000);
    p->play({.volume = 0.6});
    EXPECT_EQ(p->getVolume(), 0.6);
    // Playlist volume 0.6 times type volume 0.5; below, 0.2 * 0.5 gives 0.1.
    EXPECT_NEAR(channelVolume(*lib.getChannel("t1")), 0.3, 1e-6);
    p->setVolume(0.2);
    EXPECT_NEAR(channelVolume(*lib.getChannel("t1")), 0.1, 1e-6);
}

TEST_F(Playlists, SetVolumeReachesEveryChannelThePlaylistEverUsed) {
    auto p = makePlaylist(2, "music", 5000);
    addSound("intruder", "music", 5000);
    p->play();
    const int first = *lib.getChannel("t1");
    p->next();
    lib.stop("t2");
    // t1 stopped with next(); another sound now holds its channel.
    auto other = lib.play("intruder");
    ASSERT_TRUE(other);
    ASSERT_EQ(other->channel, first);
    // The playlist remembers channels and not what plays on them, so the volume also reaches the
    // channel now held by "intruder". No music volume was set, so the channel gets 0.25 itself.
    p->setVolume(0.25);
    EXPECT_NEAR(channelVolume(first), 0.25, 1e-6);
    EXPECT_EQ(p->channels().size(), 2u);
}

TEST_F(Playlists, MuteIsIdempotentAndUnmuteBringsTheVolumeBack) {
    auto p = makePlaylist(1, "music", 5000);
    p->play({.volume = 0.7});
    p->mute();
    // The second mute must not store 0 as the volume to return to, or the 0.7 would be lost.
    p->mute();
    EXPECT_TRUE(p->isMuted());
    EXPECT_EQ(p->getVolume(), 0.0);
    EXPECT_NEAR(channelVolume(*lib.getChannel("t1")), 0.0, 1e-6);
    p->toggleMute();
    EXPECT_FALSE(p->isMuted());
    EXPECT_EQ(p->getVolume(), 0.7);
    EXPECT_NEAR(channelVolume(*lib.getChannel("t1")), 0.7, 1e-6);
}

TEST_F(Playlists, ChangeVolumeMovesToTheTargetWithoutAJumpAtTheEnd) {
    lib.setVolume(0.5, "music");
    auto p = makePlaylist(1, "music", 10000);
    p->play();
    const int channel = *lib.getChannel("t1");
    int atZero = 0;
    p->changeVolume(0.2, 1000, [&] { ++atZero; });
    EXPECT_TRUE(p->isChangingVolume());
    stepMs(500);
    // Half way from 1.0 to 0.2 the playlist stands at 0.6, and the type volume halves that to 0.3.
    // The tolerance covers the frame the change has reached.
    EXPECT_NEAR(channelVolume(channel), 0.5 * 0.6, 0.03) << "half way";
    stepMs(600);
    EXPECT_FALSE(p->isChangingVolume());
    EXPECT_NEAR(p->getVolume(), 0.2, 1e-9);
    // The end value follows the same product, 0.2 * 0.5, so the last step does not jump to the
    // bare 0.2.
    EXPECT_NEAR(channelVolume(channel), 0.1, 1e-6);
    EXPECT_EQ(atZero, 0) << "only a change to 0 calls back";
}

TEST_F(Playlists, ChangeVolumeToZeroCallsBackAtTheEnd) {
    auto p = makePlaylist(1, "music", 10000);
    // The type volume has to be set even though 1 sounds the same, because without one
    // changeVolume does nothing.
    lib.setVolume(1, "music");
    p->play();
    int atZero = 0;
    p->changeVolume(0, 300, [&] { ++atZero; });
    stepMs(200);
    EXPECT_EQ(atZero, 0);
    stepMs(200);
    EXPECT_EQ(atZero, 1);
    EXPECT_EQ(p->getVolume(), 0.0);
    EXPECT_NEAR(channelVolume(*lib.getChannel("t1")), 0.0, 1e-6);
}

TEST_F(Playlists, ChangeVolumeWithoutATypeVolumeChangesNothing) {
    auto p = makePlaylist(1, "music", 10000);
    p->play();
    int atZero = 0;
    // No volume was set for music, so the change does not begin, the callback is not run and the
    // playlist stays at 1.
    p->changeVolume(0, 100, [&] { ++atZero; });
    EXPECT_FALSE(p->isChangingVolume());
    stepMs(300);
    EXPECT_EQ(atZero, 0);
    EXPECT_EQ(p->getVolume(), 1.0);
}

TEST_F(Playlists, PlayAndCancelStopAVolumeChange) {
    lib.setVolume(1, "music");
    auto p = makePlaylist(1, "music", 10000);
    p->play();
    p->changeVolume(0, 1000);
    stepMs(300);
    p->cancelVolumeChange();
    // The value reached after about 300 ms; cancelling keeps it and neither finishes the change
    // nor goes back to the start.
    const double held = p->getVolume();
    stepMs(1000);
    EXPECT_EQ(p->getVolume(), held);
    p->changeVolume(0, 1000);
    // Playing again during a change ends the change.
    p->play();
    EXPECT_FALSE(p->isChangingVolume());
}

TEST_F(Playlists, DestroyStopsListeningToFrames) {
    auto p = lib.registerPlaylist("x", {"a"});
    // The count is compared with itself because other parts of the runtime may listen to the same
    // event; destroy must remove exactly one listener.
    const auto before = engine::runtime().events().listenerCount("enterFrame");
    p->destroy();
    EXPECT_EQ(engine::runtime().events().listenerCount("enterFrame"), before - 1);
}

// --- on the dummy device ----------------------------------------------------------------------

TEST(PlaylistDevice, APlaylistMovesToItsSecondTrackOnTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing_support::TempDirs dirs;
    ASSERT_TRUE(engine::audio::instance().open(32));
    auto& lib = Pockle.Audio;
    lib.init(Json{{"channelCounts", {{"background", 10}}}});
    lib.registerSound("first",
                      pockle::SoundDefinition{"", "tests/fixtures/media/tone-200ms.ogg", "music", {}});
    lib.registerSound("second",
                      pockle::SoundDefinition{"", "tests/fixtures/media/beep-100ms.wav", "music", {}});
    auto p = lib.registerPlaylist("device", {"first", "second"});
    p->play();
    ASSERT_TRUE(lib.isPlaying("first"));
    // The first track ends in real time, so the loop polls for the index to change, for at most 3
    // seconds, and the steps let the playlist learn of the end.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (p->getTrackIndex() != 2 && std::chrono::steady_clock::now() < end) {
        engine::runtime().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(p->getTrackIndex(), 2);
    EXPECT_TRUE(lib.isPlaying("second"));
}
