/*
 * Exercises the sound library on a mixer that stays silent and runs on the runtime clock, so a
 * test decides how much time passes by stepping frames. Sounds are generated files registered
 * under a name; the tests follow them through loading, play on a channel of their type's pool, and
 * completion or stop. Many checks compare two records that must agree: the library's list of
 * playing names and the mixer's channel state. All tests share the one library object, which the
 * fixture initialises again each time. The last test runs in real time on SDL's dummy driver.
 */
#include "kivo/libs/audio/audio_library.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/platform/profile.h"
#include "kivo/libs/audio/group.h"
#include "tests/kivo/libs/audio/audio_test_support.h"

using namespace audio_testing;
using pockle::AudioLibrary;

namespace {

using Audio = AudioFixture;

}  // namespace

// --- channel pools ----------------------------------------------------------------------------

TEST_F(Audio, PoolsAreDealtInChannelOrderMusicVoiceBackgroundThenEffects) {
    struct Case {
        std::string_view type;
        int first;
        int last;
    };
    // The fixture asks for 10 background channels. With 5 for music and 5 for voice that makes 20,
    // which leaves 12 of the 32, channels 21 to 32, for effects.
    for (const Case& c :
         {Case{AudioLibrary::Type.Music, 1, 5}, Case{AudioLibrary::Type.Voice, 6, 10},
          Case{AudioLibrary::Type.Background, 11, 20}, Case{AudioLibrary::Type.SFX, 21, 32}}) {
        const auto& pool = lib.pool(c.type);
        ASSERT_EQ(pool.size(), std::size_t(c.last - c.first + 1)) << c.type;
        for (std::size_t i = 0; i < pool.size(); ++i) EXPECT_EQ(pool[i], c.first + int(i)) << c.type;
    }
    EXPECT_EQ(engine::audio::instance().reservedChannels(), 32);
    EXPECT_EQ(lib.totalChannels(), 32);
}

TEST_F(Audio, DefaultCountsLeaveTheRestToEffects) {
    // A second init without counts replaces the fixture's: background falls back to 5 channels, so
    // effects start at 16 instead of 21 and gain the five.
    lib.init();
    EXPECT_EQ(lib.pool("background"), (std::vector<int>{11, 12, 13, 14, 15}));
    EXPECT_EQ(lib.pool("sfx").front(), 16);
    EXPECT_EQ(lib.pool("sfx").back(), 32);
}

TEST_F(Audio, EachTypePlaysOnTheFirstFreeChannelOfItsOwnPool) {
    struct Case {
        std::string_view type;
        int channel;
    };
    // The order of the cases matters: the untyped sound shares the effects pool, and channel 21 is
    // still held by the effect before it, so it gets 22. No frame is stepped, so nothing ends in
    // between.
    for (const Case& c :
         {Case{"music", 1}, Case{"voice", 6}, Case{"background", 11}, Case{"sfx", 21}, Case{"", 22}}) {
        const std::string name = "sound-" + std::string(c.type.empty() ? "untyped" : c.type);
        addSound(name, c.type);
        auto played = lib.play(name);
        ASSERT_TRUE(played) << name;
        EXPECT_EQ(played->channel, c.channel) << name;
        EXPECT_EQ(lib.activeChannels()[c.channel], name);
        EXPECT_EQ(lib.getChannel(name), c.channel);
    }
}

TEST_F(Audio, AFullPoolPlaysNothingAndAFreedChannelIsUsedAgain) {
    addSound("boom", "sfx", 100);
    addSound("long", "sfx", 5000);
    for (int c = 21; c <= 32; ++c) {
        // The overlap flag is needed from the second round on, since "long" is already playing by
        // then. Twelve plays fill channels 21 to 32 in order.
        auto played = lib.play("long", {}, true);
        ASSERT_TRUE(played);
        EXPECT_EQ(played->channel, c);
    }
    EXPECT_FALSE(lib.getFreeChannel("sfx"));
    EXPECT_FALSE(lib.play("boom"));
    // A refused play must leave no trace, or the name would count as playing with no channel to
    // end it.
    EXPECT_FALSE(lib.isPlaying("boom"));
    // Other pools are untouched by a full effects pool.
    EXPECT_EQ(lib.getFreeChannel("music"), 1);

    // Stopping by channel number frees it in the library at once, without a frame in between. As
    // 25 is now the one free effects channel, the next play must land there.
    lib.stop(25);
    EXPECT_EQ(lib.getFreeChannel("sfx"), 25);
    auto played = lib.play("boom");
    ASSERT_TRUE(played);
    EXPECT_EQ(played->channel, 25);
}

// --- playing --------------------------------------------------------------------------------

TEST_F(Audio, APlayingSoundStartsAgainOnlyWithTheOverlapFlag) {
    addSound("theme", "music");
    ASSERT_TRUE(lib.play("theme"));
    EXPECT_FALSE(lib.play("theme"));
    // The first play still holds channel 1, so the overlapping one takes the next music channel.
    auto second = lib.play("theme", {}, true);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->channel, 2);
}

// A registered sound whose file is missing says so, once however often it is played; a name
// never registered plays nothing quietly.
TEST_F(Audio, AMissingFileSaysSoOnceAndUnknownNamesPlayNothing) {
    testing_support::PrintCapture printed;
    // Registering does not look for the file; the message comes with the first attempt to play it.
    lib.registerSound("ghost", documentSound("nowhere.wav", "sfx"));
    EXPECT_FALSE(lib.play("ghost"));
    EXPECT_FALSE(lib.play("ghost"));
    EXPECT_FALSE(lib.play("neverRegistered"));
    // An empty handle belongs to no registered name and is treated like an unknown one.
    EXPECT_FALSE(lib.play(AudioLibrary::Handle{}));
    EXPECT_FALSE(lib.isPlaying("ghost"));
    EXPECT_FALSE(lib.get("ghost"));
    // Two plays of "ghost", the unknown name, the empty handle and the lookups together leave a
    // single line.
    ASSERT_EQ(printed.lines().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(printed.lines().front().rfind("File error: the sound \"ghost\" has no readable file ", 0), 0u)
        << printed.lines().front();
    EXPECT_NE(printed.lines().front().find("nowhere.wav"), std::string::npos);
}

TEST_F(Audio, AHandlePlaysAsItsRegisteredName) {
    addSound("click", "sfx");
    auto handle = lib.load("click");
    ASSERT_TRUE(handle);
    // The library leads a handle back to its registered name, which is why a sound played by
    // handle is found by name further down.
    EXPECT_EQ(lib.getHandleName(handle), "click");
    EXPECT_EQ(lib.getDefinition(handle)->name, "click");
    EXPECT_EQ(lib.getSoundType(handle), "sfx");
    auto played = lib.play(handle);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->handle, handle);
    EXPECT_TRUE(lib.isPlaying("click"));
}

TEST_F(Audio, ACompletedPlayFreesItsChannelAndTellsTheCaller) {
    addSound("blip", "sfx", 100);
    int calls = 0;
    bool completed = false;
    pockle::AudioPlayOptions options;
    options.pitch = 1.5;
    options.onComplete = [&](const engine::audio::Completion& c) {
        ++calls;
        completed = c.completed;
    };
    auto played = lib.play("blip", options);
    ASSERT_TRUE(played);
    // The pitch is set on the source the play was given, not on the library's channel number.
    EXPECT_FLOAT_EQ(engine::audio::instance().getPitch(played->source), 1.5f);
    // Twice the length of the clip, so it has run out and its completion has been delivered within
    // these frames.
    stepMs(200);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(lib.isPlaying("blip"));
    EXPECT_FALSE(lib.activeChannels()[played->channel]);
    // The pitch must be back at 1, or the next sound on this source would inherit 1.5.
    EXPECT_FLOAT_EQ(engine::audio::instance().getPitch(played->source), 1.0f);
}

TEST_F(Audio, ALateCompletionDoesNotFreeANewerPlayOnItsChannel) {
    addSound("a", "music", 5000);
    addSound("b", "music", 5000);
    auto first = lib.play("a");
    ASSERT_TRUE(first);
    // The library lets go of the channel at once, while the mixer reports the end of the stopped
    // play in a later frame.
    lib.stop("a");
    // "b" takes the channel before the stopped play's completion arrives.
    auto second = lib.play("b");
    ASSERT_TRUE(second);
    ASSERT_EQ(second->channel, first->channel);
    // The completion of "a" arrives during these frames. If it freed the channel by number alone,
    // it would wipe the entry of "b", which would go on sounding while the library took its
    // channel for free.
    stepFrames(3);
    EXPECT_TRUE(lib.isPlaying("b"));
    EXPECT_EQ(lib.activeChannels()[second->channel], "b");
}

TEST_F(Audio, AFailedOverlappingPlayFreesOnlyTheChannelItTried) {
    addSound("boom", "sfx", 5000);
    // An engine with 21 channels refuses channel 22 onwards, as any mixer refusal would.
    engine::audio::instance().openSilent(21);
    // Channel 21 is the first of the effects pool and the last one this mixer has, so the first
    // play succeeds and the overlapping one tries 22.
    auto first = lib.play("boom");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->channel, 21);
    EXPECT_FALSE(lib.play("boom", {}, true));
    // The failed attempt may undo only its own entry. If it dropped every entry named "boom", the
    // stop below would no longer find channel 21 and the sound would play on.
    EXPECT_TRUE(lib.isPlaying("boom"));
    EXPECT_EQ(lib.getChannel("boom"), 21);
    lib.stop("boom");
    EXPECT_FALSE(engine::audio::instance().isChannelActive(21));
}

// --- loading --------------------------------------------------------------------------------

TEST_F(Audio, LoadingPrefersThePlatformsOwnFormatAndFallsBackToTheRegisteredFile) {
    struct Case {
        const char* label;
        // Platform and environment go into the platform profile and together decide which format
        // is tried first.
        const char* platform;
        const char* environment;
        std::string registered;
        // The files that really exist; the registered name need not be among them.
        std::vector<std::string> present;
        std::string loaded;  // "" when nothing loads
    };
    const std::vector<Case> cases{
        {"desktop swaps opus for mp3", "linux", "device", "a.opus", {"a.mp3", "a.opus"}, "a.mp3"},
        {"desktop falls back to opus", "linux", "device", "a.opus", {"a.opus"}, "a.opus"},
        {"desktop keeps mp3", "linux", "device", "a.mp3", {"a.mp3", "a.opus"}, "a.mp3"},
        {"console swaps mp3 for opus", "nx64", "device", "a.mp3", {"a.mp3", "a.opus"}, "a.opus"},
        {"console falls back to mp3", "nx64", "device", "a.mp3", {"a.mp3"}, "a.mp3"},
        {"console simulator is no console device",
         "nx64",
         "simulator",
         "a.mp3",
         {"a.mp3", "a.opus"},
         "a.mp3"},
        {"neither file", "linux", "device", "a.opus", {}, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own directory, so a file written for one case cannot satisfy another.
        // The sound names contain the directory and therefore differ too.
        const std::string dir = "case" + std::to_string(n++) + "/";
        // Every file holds WAV data whatever its ending, because the test looks only at which file
        // name was opened.
        for (const auto& file : c.present) writeWav(dir + file, 100);
        // This is a copy of the current profile, so the fields not changed here keep their values
        // when it is set again.
        auto profile = engine::platform();
        profile.platform = c.platform;
        profile.environment = c.environment;
        engine::setPlatform(profile);
        // Both kinds of loading are covered: effects come as whole sounds and music as streams,
        // and both must pick the same file. With "a.opus" registered on "linux" and both files
        // present, for example, both open "a.mp3".
        for (std::string_view type : {"sfx", "music"}) {
            const std::string name = dir + std::string(type);
            lib.registerSound(name, documentSound(dir + c.registered, type));
            auto handle = lib.load(name);
            // With neither file on disk the handle is empty, and there is no path left to compare.
            if (c.loaded.empty()) {
                EXPECT_FALSE(handle) << c.label;
                continue;
            }
            ASSERT_TRUE(handle) << c.label;
            EXPECT_EQ(engine::files::Path(handle->path()).filename(), c.loaded) << c.label << " " << type;
            EXPECT_EQ(handle->isStream(), type == "music") << c.label;
        }
    }
}

TEST_F(Audio, EffectFilenamesTakeForwardSlashes) {
    writeWav("hud/click.wav", 100);
    // The literal contains a single backslash. For an effect it is turned into a slash in the
    // stored definition, so the file can be looked up by its slashed name afterwards.
    lib.registerSound("click", documentSound("hud\\click.wav", "sfx"));
    lib.registerSound("song", documentSound("hud\\click.wav", "music"));
    EXPECT_TRUE(lib.load("click"));
    EXPECT_EQ(lib.getDefinition("click")->filename, "hud/click.wav");
    EXPECT_TRUE(lib.isFileRegistered("hud/click.wav"));
    // The result is not checked; what counts is that loading a music sound leaves its filename as
    // it was registered.
    lib.load("song");
    EXPECT_EQ(lib.getDefinition("song")->filename, "hud\\click.wav");
}

TEST_F(Audio, RegisteringANameAgainReplacesItsDefinition) {
    addSound("door", "sfx");
    // The same name and file with another type: the later definition must win as a whole, and its
    // name must be filled in although the struct is passed with an empty one.
    lib.registerSound("door", documentSound("door.wav", "voice"));
    EXPECT_EQ(lib.getSoundType("door"), "voice");
    EXPECT_EQ(lib.getDefinition("door")->name, "door");
    // get returns a handle that is already loaded and loads nothing itself. The third argument of
    // registerSound below makes the load happen at once.
    EXPECT_FALSE(lib.get("door"));
    lib.registerSound("door", documentSound("door.wav", "voice"), true);
    EXPECT_TRUE(lib.get("door"));
}

TEST_F(Audio, UnloadStopsTheSoundAndForgetsItsHandle) {
    addSound("hum", "background", 5000);
    auto played = lib.play("hum");
    ASSERT_TRUE(played);
    // Unloading has to stop the sound as well as drop the handle, so the mixer is asked too and
    // not just the library's list.
    lib.unload("hum");
    EXPECT_FALSE(lib.get("hum"));
    EXPECT_FALSE(lib.isPlaying("hum"));
    EXPECT_FALSE(engine::audio::instance().isChannelActive(played->channel));
    EXPECT_TRUE(lib.play("hum"));  // loads again on demand
}

TEST_F(Audio, GroupsLoadAndUnloadTheirSoundsTogether) {
    addSound("g1", "sfx");
    addSound("g2", "sfx", 5000);
    // Registering a group loads nothing, as the next checks show; loadGroup then loads each
    // member.
    EXPECT_EQ(lib.registerGroup("room", {"g1", "g2"}), "room");
    ASSERT_TRUE(lib.getGroup("room"));
    EXPECT_FALSE(lib.getGroup("room")->isLoaded());
    lib.loadGroup("room");
    EXPECT_TRUE(lib.getGroup("room")->isLoaded());
    EXPECT_TRUE(lib.get("g1"));
    EXPECT_TRUE(lib.get("g2"));
    ASSERT_TRUE(lib.play("g2"));
    // "g2" is still playing here, so unloading the group has to stop a running member as well.
    lib.unloadGroup("room");
    EXPECT_FALSE(lib.getGroup("room")->isLoaded());
    EXPECT_FALSE(lib.get("g1"));
    EXPECT_FALSE(lib.isPlaying("g2"));
}

TEST_F(Audio, ApplicationExitStopsEverythingAndReleasesEverySound) {
    addSound("a", "music", 5000);
    addSound("b", "sfx", 5000);
    ASSERT_TRUE(lib.play("a"));
    ASSERT_TRUE(lib.play("b"));
    // A suspend event comes through the same listener path first, to show that the library acts on
    // the event's type and not on any system event.
    engine::runtime().events().dispatchEvent(Json{{"name", "system"}, {"type", "applicationSuspend"}});
    EXPECT_TRUE(lib.isPlaying("a"));
    engine::runtime().events().dispatchEvent(Json{{"name", "system"}, {"type", "applicationExit"}});
    EXPECT_FALSE(lib.isPlaying("a"));
    EXPECT_FALSE(lib.isPlaying("b"));
    EXPECT_FALSE(lib.get("a"));
    EXPECT_FALSE(lib.get("b"));
    // The mixer's own count shows that the channels were halted and not merely forgotten by the
    // library.
    EXPECT_EQ(engine::audio::instance().activeChannelCount(), 0);
}

// --- volumes and mute -----------------------------------------------------------------------

TEST_F(Audio, AChannelPlaysAtTypeVolumeTimesTheSoundsFactor) {
    struct Case {
        const char* label;
        // Empty means that setHandleVolume is not called for the sound, which differs from a
        // factor of 0.
        std::optional<double> factor;
        std::optional<double> optionVolume;
        bool muted;
        // The volume of the channel itself, without the master volume.
        double expected;
    };
    // With the type volume at 0.8, a factor of 0.5 gives 0.8 * 0.5 = 0.4, and an option of 0.9
    // beside it is ignored. An option alone replaces the type volume instead of scaling it: the
    // result is 0.3 and not 0.8 * 0.3 = 0.24.
    const std::vector<Case> cases{
        {"type volume alone", std::nullopt, std::nullopt, false, 0.8},
        {"factor", 0.5, std::nullopt, false, 0.4},
        {"factor wins over the option", 0.5, 0.9, false, 0.4},
        {"option without factor", std::nullopt, 0.3, false, 0.3},
        // Muted, the master is silent and the channel keeps its volume for the unmute.
        {"muted", 0.5, std::nullopt, true, 0.4},
        {"muted without factor", std::nullopt, 0.3, true, 0.3},
    };
    lib.setVolume(0.8, "sfx");
    int n = 0;
    // The sounds of earlier cases keep playing, since no frame is stepped; six cases fit into the
    // twelve effects channels.
    for (const Case& c : cases) {
        const std::string name = "s" + std::to_string(n++);
        addSound(name, "sfx", 5000);
        if (c.factor) lib.setHandleVolume(name, *c.factor);
        if (c.muted) lib.mute();
        pockle::AudioPlayOptions options;
        options.volume = c.optionVolume;
        auto played = lib.play(name, options);
        ASSERT_TRUE(played) << c.label;
        EXPECT_NEAR(channelVolume(played->channel), c.expected, 1e-6) << c.label;
        // Muting works on the master volume, which is why the channel above already has its full
        // value while muted.
        if (c.muted) {
            EXPECT_FLOAT_EQ(lib.getVolume(), 0) << c.label;
        }
        // This also runs in the cases that were not muted, where it must change nothing.
        lib.unmute();
        EXPECT_NEAR(channelVolume(played->channel), c.expected, 1e-6) << c.label << " after the unmute";
    }
}

TEST_F(Audio, MusicStartedWhileMutedPlaysAtItsVolumeAfterTheUnmute) {
    lib.setVolume(0.5, "music");
    addSound("theme", "music", 5000);
    const double master = lib.getVolume();
    lib.mute();
    auto played = lib.play("theme");
    ASSERT_TRUE(played);
    // The factor is changed while muted, so the channel has to take 0.5 * 0.5 = 0.25 without the
    // master volume coming back early or being lost.
    lib.setHandleVolume("theme", 0.5);
    lib.unmute();
    EXPECT_NEAR(channelVolume(played->channel), 0.25, 1e-6);
    EXPECT_NEAR(lib.getVolume(), master, 1e-6);
}

TEST_F(Audio, AFactorSetWhilePlayingAppliesToTheChannelAtOnce) {
    lib.setVolume(0.5, "music");
    addSound("theme", "music", 5000);
    auto played = lib.play("theme");
    ASSERT_TRUE(played);
    lib.setHandleVolume("theme", 0.5);
    // Type volume 0.5 times factor 0.5, applied without a new play or a frame.
    EXPECT_NEAR(channelVolume(played->channel), 0.25, 1e-6);
    EXPECT_EQ(lib.getHandleVolume("theme"), 0.5);
    // Without a factor the sound is silenced, now and in later plays.
    lib.setHandleVolume("theme");
    // The missing factor is stored as 0 and not removed. Removing it would let the later play
    // sound at the type volume of 0.5 again.
    EXPECT_EQ(lib.getHandleVolume("theme"), 0.0);
    EXPECT_NEAR(channelVolume(played->channel), 0.0, 1e-6);
    lib.stop("theme");
    auto again = lib.play("theme");
    ASSERT_TRUE(again);
    EXPECT_NEAR(channelVolume(again->channel), 0.0, 1e-6);
}

TEST_F(Audio, AHandleFactorIsKeptUnderItsName) {
    addSound("step", "sfx");
    auto handle = lib.load("step");
    // Setting the factor through the handle files it under the registered name, so a lookup by
    // either finds the same value.
    lib.setHandleVolume(handle, 0.25);
    EXPECT_EQ(lib.getHandleVolume("step"), 0.25);
    EXPECT_EQ(lib.getHandleVolume(handle), 0.25);
}

TEST_F(Audio, ATypeVolumeReachesOnlyPlayingChannelsOfItsPool) {
    addSound("m1", "music", 5000);
    addSound("v1", "voice", 5000);
    auto music = lib.play("m1");
    auto voice = lib.play("v1");
    ASSERT_TRUE(music && voice);
    lib.setVolume(0.6, "music");
    EXPECT_NEAR(channelVolume(music->channel), 0.6, 1e-6);
    // No volume was set for voice, so its channel stays at full volume.
    EXPECT_NEAR(channelVolume(voice->channel), 1.0, 1e-6);
    EXPECT_NEAR(channelVolume(2), 1.0, 1e-6);  // idle music channel: takes it at its next play
    EXPECT_EQ(lib.getVolume("music"), 0.6);
    // A type whose volume was never set reports nothing rather than 1, so callers can tell the two
    // apart.
    EXPECT_FALSE(lib.getVolume("voice"));
}

TEST_F(Audio, TheSameTypeVolumeTwiceIsIgnoredButZeroAlwaysApplies) {
    addSound("m1", "music", 5000);
    auto played = lib.play("m1");
    ASSERT_TRUE(played);
    lib.setVolume(0.8, "music");
    lib.setVolume(0.3, played->channel);
    // The library remembers 0.8 as the music volume and skips the repeat, so the channel keeps the
    // 0.3 it was given in between.
    lib.setVolume(0.8, "music");
    EXPECT_NEAR(channelVolume(played->channel), 0.3, 1e-6);

    lib.setVolume(0, "music");
    lib.setVolume(0.3, played->channel);
    // Zero is exempt from that shortcut. Although 0 is already the remembered value, the channel
    // at 0.3 is silenced again, so a request for silence takes effect whatever happened in
    // between.
    lib.setVolume(0, "music");
    EXPECT_NEAR(channelVolume(played->channel), 0.0, 1e-6);
}

TEST_F(Audio, AChannelVolumeChangedByATypeVolumeIsNotSkippedLater) {
    addSound("m1", "music", 5000);
    auto played = lib.play("m1");
    ASSERT_TRUE(played);
    lib.setVolume(0.4, played->channel);
    lib.setVolume(0.9, "music");
    // The channel was given 0.4 before, but the type volume has since moved it to 0.9. If the
    // library still remembered 0.4 for the channel, it would take this call for a repeat and leave
    // it at 0.9.
    lib.setVolume(0.4, played->channel);
    EXPECT_NEAR(channelVolume(played->channel), 0.4, 1e-6);
    EXPECT_EQ(lib.getVolume(played->channel), 0.4);
}

TEST_F(Audio, MuteSavesTheMasterVolumeOnceAndUnmuteRestoresIt) {
    lib.setVolume(0.7);
    EXPECT_FALSE(lib.isMuted());
    lib.mute();
    // The second mute finds the master at 0 and must not save that, or the unmute would bring back
    // silence instead of 0.7.
    lib.mute();
    EXPECT_TRUE(lib.isMuted());
    EXPECT_NEAR(lib.getVolume(), 0.0, 1e-6);
    lib.unmute();
    EXPECT_FALSE(lib.isMuted());
    EXPECT_NEAR(lib.getVolume(), 0.7, 1e-6);
    // An unmute without a mute before it leaves the volume alone.
    lib.unmute();
    EXPECT_NEAR(lib.getVolume(), 0.7, 1e-6);
    lib.toggleMute();
    EXPECT_TRUE(lib.isMuted());
    lib.toggleMute();
    EXPECT_NEAR(lib.getVolume(), 0.7, 1e-6);
}

// --- stopping -------------------------------------------------------------------------------

TEST_F(Audio, AFadedStopFreesTheChannelAtOnceAndGivesItsVolumeBackAfterTheFade) {
    addSound("theme", "music", 5000);
    auto played = lib.play("theme");
    ASSERT_TRUE(played);
    lib.setVolume(0.6, played->channel);
    // The library drops the name immediately, while the mixer goes on fading the channel for 500
    // ms.
    lib.stop("theme", 500);
    EXPECT_FALSE(lib.isPlaying("theme"));
    stepMs(250);
    EXPECT_TRUE(engine::audio::instance().isChannelActive(played->channel)) << "still fading";
    // 650 ms in all, past the end of the fade.
    stepMs(400);
    EXPECT_FALSE(engine::audio::instance().isChannelActive(played->channel));
    // The fade has pulled the channel's volume down, so it must be put back to 0.6; otherwise the
    // next sound on this channel would start silent.
    EXPECT_NEAR(channelVolume(played->channel), 0.6, 1e-6);
    EXPECT_EQ(lib.getVolume(played->channel), 0.6);
}

TEST_F(Audio, StoppingANameStopsEveryChannelOfIt) {
    addSound("boom", "sfx", 5000);
    addSound("other", "sfx", 5000);
    ASSERT_TRUE(lib.play("boom"));
    ASSERT_TRUE(lib.play("boom", {}, true));
    auto other = lib.play("other");
    ASSERT_TRUE(other);
    lib.stop("boom");
    EXPECT_FALSE(lib.isPlaying("boom"));
    // The two plays of "boom" took channels 21 and 22, and "other" got 23, which must go on
    // playing.
    EXPECT_FALSE(engine::audio::instance().isChannelActive(21));
    EXPECT_FALSE(engine::audio::instance().isChannelActive(22));
    EXPECT_TRUE(lib.isPlaying("other"));
}

TEST_F(Audio, StoppingEverythingForgetsEverySoundAndLaterPlaysAreSeenAgain) {
    addSound("m", "music", 5000);
    addSound("e", "sfx", 5000);
    ASSERT_TRUE(lib.play("m"));
    ASSERT_TRUE(lib.play("e"));
    lib.stop();
    EXPECT_FALSE(lib.isPlaying("m"));
    EXPECT_FALSE(lib.isPlaying("e"));
    stepFrames(2);  // the stopped plays' completions arrive
    // "m" takes a music channel again after the full stop. The frames that follow show that
    // nothing left over from the stop removes the new play from the list.
    ASSERT_TRUE(lib.play("m"));
    stepFrames(2);
    EXPECT_TRUE(lib.isPlaying("m"));
}

TEST_F(Audio, StoppingEverythingWithAFadeRestoresEachChannel) {
    addSound("m", "music", 5000);
    addSound("e", "sfx", 5000);
    auto m = lib.play("m");
    auto e = lib.play("e");
    ASSERT_TRUE(m && e);
    // The two channels get different volumes, so restoring one common value to both would be
    // noticed.
    lib.setVolume(0.2, m->channel);
    lib.setVolume(0.9, e->channel);
    lib.stopAll(300);
    EXPECT_FALSE(lib.isPlaying("m"));
    stepMs(100);
    // After 100 of 300 ms both channels still sound in the mixer, although the library already
    // counts neither as playing.
    EXPECT_EQ(engine::audio::instance().activeChannelCount(), 2);
    stepMs(300);
    EXPECT_EQ(engine::audio::instance().activeChannelCount(), 0);
    EXPECT_NEAR(channelVolume(m->channel), 0.2, 1e-6);
    EXPECT_NEAR(channelVolume(e->channel), 0.9, 1e-6);
}

// --- pausing --------------------------------------------------------------------------------

TEST_F(Audio, PauseAndResumeByTypeNameAndChannel) {
    addSound("m1", "music", 5000);
    addSound("m2", "music", 5000);
    addSound("v1", "voice", 5000);
    auto m1 = lib.play("m1");
    auto m2 = lib.play("m2");
    auto v1 = lib.play("v1");
    ASSERT_TRUE(m1 && m2 && v1);
    auto& mixer = engine::audio::instance();

    // A string target is first of all a type: "music" reaches every playing channel of that pool
    // and leaves voice alone.
    lib.pause("music");
    EXPECT_TRUE(mixer.isChannelPaused(m1->channel));
    EXPECT_TRUE(mixer.isChannelPaused(m2->channel));
    EXPECT_FALSE(mixer.isChannelPaused(v1->channel));
    lib.resume("music");
    EXPECT_FALSE(mixer.isChannelPaused(m1->channel));

    // "m2" is no type, so it is taken as the name of a sound and pauses that one alone.
    lib.pause("m2");
    EXPECT_TRUE(mixer.isChannelPaused(m2->channel));
    EXPECT_FALSE(mixer.isChannelPaused(m1->channel));
    lib.resume(m2->handle);
    EXPECT_FALSE(mixer.isChannelPaused(m2->channel));

    lib.pause(v1->channel);
    EXPECT_TRUE(mixer.isChannelPaused(v1->channel));
    lib.resume(v1->channel);
    EXPECT_FALSE(mixer.isChannelPaused(v1->channel));

    // A handle of no registered sound does nothing.
    auto stray = mixer.loadSound(dirs.documents() / "m1.wav");
    lib.pause(stray);
    EXPECT_FALSE(mixer.isChannelPaused(m1->channel));
}

TEST_F(Audio, PauseWithoutTargetPausesEveryChannelAndTheFlagToggles) {
    addSound("m1", "music", 5000);
    addSound("e1", "sfx", 5000);
    auto m1 = lib.play("m1");
    auto e1 = lib.play("e1");
    ASSERT_TRUE(m1 && e1);
    auto& mixer = engine::audio::instance();
    // Without a target, toggle switches the library's pause flag and all channels with it.
    lib.toggle();
    EXPECT_TRUE(lib.isPaused());
    EXPECT_TRUE(mixer.isChannelPaused(m1->channel));
    EXPECT_TRUE(mixer.isChannelPaused(e1->channel));
    // Longer than the 5000 ms sound, which would have ended by now if its time went on during the
    // pause.
    stepMs(6000);
    EXPECT_TRUE(lib.isPlaying("m1")) << "a paused sound does not run out";
    lib.toggle();
    EXPECT_FALSE(lib.isPaused());
    EXPECT_FALSE(mixer.isChannelPaused(m1->channel));
}

// --- on the dummy device --------------------------------------------------------------------

TEST(AudioDevice, ASoundPlaysToItsEndOnTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing_support::TempDirs dirs;
    // This opens the audio device, unlike openSilent in the fixture, so playback no longer follows
    // the runtime clock.
    ASSERT_TRUE(engine::audio::instance().open(32));
    auto& lib = Pockle.Audio;
    lib.init(Json{{"channelCounts", {{"background", 10}}}});
    lib.registerSound("beep", pockle::SoundDefinition{"", "tests/fixtures/media/beep-100ms.wav", "sfx", {}});
    bool completed = false;
    pockle::AudioPlayOptions options;
    options.onComplete = [&](const engine::audio::Completion& c) { completed = c.completed; };
    auto played = lib.play("beep", options);
    ASSERT_TRUE(played);
    // With 10 background channels the effects pool starts at 21, as in the fixture.
    EXPECT_EQ(played->channel, 21);
    EXPECT_TRUE(engine::audio::instance().isChannelActive(21));
    // The sound ends in real time, so the loop polls instead of stepping a fixed number of frames.
    // The steps deliver the completion, the sleep keeps the loop from spinning, and the limit of 3
    // seconds turns a lost completion into a failed test instead of a hang.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!completed && std::chrono::steady_clock::now() < end) {
        engine::runtime().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(completed);
    EXPECT_FALSE(lib.isPlaying("beep"));
}
