// The framework audio on the running core, over the silent engine that plays on the runtime clock.

#include "kivo/services/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/pcm_wav.h"
#include "engine/files/files.h"
#include "engine/formats/json_io.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"
#include "tests/support/game_run.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;
using Place = Audio::Place;

// --- which soundtrack applies where -----------------------------------------------------------

TEST(AudioSoundtracks, ApplyByAreaLocationStageAndFrontEnd) {
    // A Place gives the area, the location, the stage id if there is one, and whether the front
    // end is open. The four places differ so that a rule can be tried where it holds and where it
    // does not.
    const Place inBar{"city1", "bar", "game-stages-city1-bar-inside", false};
    const Place atHome{"city2", "house", "game-stages-city2-house-hall", false};
    const Place noStage{"city1", "bar", std::nullopt, false};
    const Place menuOverBar{"city1", "bar", "game-stages-city1-bar-inside", true};
    // The rows also fix which rule wins. An area decides without the location, so city2 with bar
    // fails in city1's bar. A listed stage counts even when the area is another one, and without a
    // stage onlyInStages excludes nothing. An open front end with stopInFrontEnd overrules even a
    // listed stage.
    const struct {
        const char* what;
        Json record;
        Place place;
        bool applies;
    } cases[] = {
        {"no conditions", Json::object(), atHome, true},
        {"its area", {{"area", "city1"}}, inBar, true},
        {"another area", {{"area", "city1"}}, atHome, false},
        {"the area wins over the location", {{"area", "city2"}, {"location", "bar"}}, inBar, false},
        {"its location", {{"location", "bar"}}, inBar, true},
        {"another location", {{"location", "bar"}}, atHome, false},
        {"not in the stage, by its short id", {{"notInStages", {"city1-bar-inside"}}}, inBar, false},
        {"not in the stage, by its full id",
         {{"notInStages", {"game-stages-city1-bar-inside"}}},
         inBar,
         false},
        {"not in another stage", {{"notInStages", {"city1-bar-inside"}}}, atHome, true},
        {"only in a listed stage, its area not current",
         {{"area", "city2"}, {"onlyInStages", {"city1-bar-inside"}}},
         inBar,
         true},
        {"only in listed stages, elsewhere",
         {{"area", "city2"}, {"onlyInStages", {"city1-bar-inside"}}},
         atHome,
         false},
        {"only in listed stages, without a stage", {{"onlyInStages", {"city1-bar-inside"}}}, noStage, true},
        {"stopped in the front end", {{"stopInFrontEnd", true}}, menuOverBar, false},
        {"the front end closed", {{"stopInFrontEnd", true}}, inBar, true},
        {"a listed stage under the front end",
         {{"onlyInStages", {"city1-bar-inside"}}, {"stopInFrontEnd", true}},
         menuOverBar,
         false},
    };
    for (const auto& c : cases) EXPECT_EQ(Audio::soundtrackApplies(c.record, c.place), c.applies) << c.what;
}

TEST(AudioNames, ThePathBelowTheTypeFolderUpToItsFirstDot) {
    EXPECT_EQ(Audio::soundName("hud/goBack.wav"), "hud-goBack");
    EXPECT_EQ(Audio::soundName("click.ogg"), "click");
    // The cut is at the first dot, not the last, so c.d.mp3 contributes just c, and the slashes
    // become hyphens.
    EXPECT_EQ(Audio::soundName("a/b/c.d.mp3"), "a-b-c");
}

// The simulator rewrites the listing from the files: a folder reached through a link is listed
// too, or a run on linked resources loses those sounds for good.
TEST(AudioNames, TheListingTakesFilesInLinkedFolders) {
    testing_support::TempDirs dirs;
    const fs::path root = dirs.root() / "listed";
    const fs::path real = dirs.root() / "elsewhere/will";
    fs::create_directories(real);
    fs::create_directories(root / "game/audio/voice");
    std::ofstream(real / "hello.wav") << "x";
    std::ofstream(root / "game/audio/voice/own.wav") << "x";
    // The link makes elsewhere/will appear as voice/will, so its file must be named will-hello as
    // if it lay there.
    fs::create_directory_symlink(real, root / "game/audio/voice/will");
    const Json listing = Audio::listSoundFiles(root.string());
    std::vector<std::string> names;
    for (const auto& record : listing) names.push_back(record.value("name", ""));
    // The comparison includes the order: own.wav comes before the will folder.
    EXPECT_EQ(names, (std::vector<std::string>{"own", "will-hello"}));
}

// --- on the core -------------------------------------------------------------------------------

class MessagesProbe : public Messages {
  public:
    explicit MessagesProbe(std::vector<Json>& shown) : _shown(shown) {}
    void show(const Json& content) override { _shown.push_back(content); }

  private:
    std::vector<Json>& _shown;
};

class AudioOnCore : public ::testing::Test {
  protected:
    void SetUp() override {
        // The silent engine is opened before the core loads, so sounds have somewhere to play from
        // the start without an audio device.
        engine::audio::instance().openSilent(32);
        loadCore();
        ASSERT_NE(kivo, nullptr);
        // The probe can be installed only now, since kivo and its own messages come from
        // loadCore().
        kivo->messages = std::make_unique<MessagesProbe>(shown);
        // stage() dereferences the current stage without a check, so its presence is settled here.
        ASSERT_NE(kivo->theatre->getCurrentStage(), nullptr);
    }

    // A fresh framework audio from this configuration (and subtitles), as the start-up makes it;
    // its sounds are then short silent files of the given types.
    Audio& useAudio(const Json& config, const Json& subtitles = nullptr,
                    const std::vector<std::pair<std::string, std::string>>& sounds = {}) {
        // The resources are redirected just while the Audio is constructed, which is when it reads
        // its configuration. Afterwards the saved directories return, and the rest of the core
        // finds its own files again.
        const auto saved = engine::files::directories();
        auto here = saved;
        here.resource = dirs.root() / "resources";
        fs::create_directories(here.resource / "game/config");
        std::ofstream(here.resource / "game/config/audio.cfg") << config.dump();
        if (!subtitles.is_null())
            std::ofstream(here.resource / "game/config/subtitles.cfg") << subtitles.dump();
        engine::files::configure(here);
        // The new Audio is complete before the old one is destroyed by the assignment. A reference
        // returned by an earlier call is no longer valid after this.
        kivo->audio = std::make_unique<Audio>();
        engine::files::configure(saved);
        // Sounds are registered after construction. A configuration may thus name sounds that do
        // not exist yet, as long as they are there before something plays them.
        for (const auto& [name, type] : sounds) addSound(name, type);
        return *kivo->audio;
    }
    // At 8000 samples a second one millisecond takes 8 samples, so the default 1000 ms is 8000
    // samples and a 100 ms sound is 800, or 6 frames. The file is written under Documents and
    // registered with the same base, so the library looks for it where it was put.
    void addSound(const std::string& name, const std::string& type, double ms = 1000) {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(8 * ms), 1000);
        auto path = engine::files::pathFor(name + ".wav", engine::files::Base::Documents);
        ASSERT_TRUE(path);
        engine::files::makeDirectories(path->parent_path());
        ASSERT_TRUE(engine::files::writeAtomic(*path, engine::audio::wavFromPcm(samples, 8000, 1)));
        Pockle.Audio.registerSound(name, {"", name + ".wav", type, engine::files::Base::Documents});
    }
    static int channelsOf(std::string_view name) {
        int n = 0;
        // A channel without a sound holds no name, so it is tested before it is compared. The
        // boolean adds 0 or 1.
        for (const auto& c : Pockle.Audio.activeChannels()) n += c && *c == name;
        return n;
    }
    static Stage& stage() { return *kivo->theatre->getCurrentStage(); }
    // Stage names use slashes while the configurations here use hyphens, as in city1-bar-inside,
    // so the name is turned into the configuration's form.
    static std::string stageName() {
        std::string name = stage().getName();
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }
    static void steps(int n) { testing_support::stepFrames(n); }

    testing_support::TempDirs dirs;
    std::vector<Json> shown;
};

TEST_F(AudioOnCore, EffectsOverlapOtherSoundsDoNotAndAVolumeStaysWithTheSound) {
    auto& audio = useAudio(Json::object(), nullptr, {{"ding", "sfx"}, {"tune", "music"}});
    EXPECT_TRUE(audio.play("ding", pockle::AudioPlayOptions{}));
    EXPECT_TRUE(audio.play("ding", pockle::AudioPlayOptions{}));
    EXPECT_EQ(channelsOf("ding"), 2) << "the same effect twice sounds twice";
    EXPECT_TRUE(audio.play("tune", pockle::AudioPlayOptions{}));
    EXPECT_FALSE(audio.play("tune", pockle::AudioPlayOptions{})) << "music already playing is not restarted";
    EXPECT_EQ(channelsOf("tune"), 1);
    // A name that was never registered gives an empty result and not an error.
    EXPECT_FALSE(audio.play("nothing", pockle::AudioPlayOptions{}));
    EXPECT_FALSE(audio.isPlaying("nothing"));

    pockle::AudioPlayOptions quiet;
    quiet.volume = 0.25;
    // Clears the two channels started above, so the volumes checked below belong to the next two
    // plays.
    audio.stop("ding");
    audio.play("ding", quiet);
    // This play asks for no volume, yet the sound keeps the 0.25 of the play before it.
    audio.play("ding", pockle::AudioPlayOptions{});
    EXPECT_DOUBLE_EQ(*Pockle.Audio.getHandleVolume("ding"), 0.25);
    const double sfx = Pockle.Audio.getVolume("sfx").value_or(1);
    // Channels are numbered from 1 and the list is indexed by that number, so the loop starts at 1
    // and includes the last.
    for (int c = 1; c <= Pockle.Audio.totalChannels(); ++c)
        if (Pockle.Audio.activeChannels()[c] == std::string("ding")) {
            // What the engine hears is the sound's own volume times that of its type, on both
            // channels alike.
            EXPECT_NEAR(engine::audio::instance().getVolume(c), 0.25 * sfx, 1e-3);
        }
    audio.stop("tune", 0);
    EXPECT_FALSE(audio.isPlaying("tune"));
    audio.play(std::vector<std::string>{"tune", "ding"});
    EXPECT_TRUE(audio.isPlaying("tune"));
    audio.stopAll();
    EXPECT_FALSE(audio.isPlaying("ding"));
}

// The first half plays two voice sounds of which one has a subtitle, so one message must be shown.
// The second half turns trailer mode on and compares the engine's volume for music and for an
// effect.
TEST_F(AudioOnCore, AVoiceLineShowsItsSubtitleAndTrailerModeHearsOnlyEffects) {
    auto& audio = useAudio(Json::object(), {{"lines", {{"hello", "|Hello.|"}}}},
                           {{"hello", "voice"}, {"other", "voice"}, {"ding", "sfx"}, {"tune", "music"}});
    audio.play("hello");
    audio.play("other");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "|Hello.|");
    // The voices are stopped before the mode changes, leaving the second half with the two sounds
    // it starts itself.
    audio.stopAll();

    Pockle.Settings.set("debugTrailerModeEnabled", true, true);
    auto tune = audio.play("tune", pockle::AudioPlayOptions{});
    auto ding = audio.play("ding", pockle::AudioPlayOptions{});
    ASSERT_TRUE(tune && ding);
    // Music still gets a channel and a handle in trailer mode; it is silenced by volume and not
    // refused.
    EXPECT_FLOAT_EQ(engine::audio::instance().getVolume(tune->channel), 0);
    EXPECT_GT(engine::audio::instance().getVolume(ding->channel), 0);
}

// Asks for the decision alone, without playing anything: whether a group plays in a stage, and at
// what factor. The groups share one sound but differ in one condition each, so a wrong answer
// points to its rule.
TEST_F(AudioOnCore, LoopingGroupsPlayByStageWithTheirFactors) {
    // Both forms are needed: a group's stages are matched by name, while a disableFlag names its
    // stage by id.
    const std::string here = stageName();
    const std::string id = stage().getID();
    const Json config = {
        {"loopingSounds",
         {{"plain", {{"sounds", {"hum"}}, {"stages", {{{"name", here}}}}}},
          {"lastWins",
           {{"sounds", {"hum"}},
            {"stages", {{{"name", here}, {"volume", 0.2}}, {{"name", here}, {"volume", 0.7}}}}}},
          {"global",
           {{"sounds", {"hum"}},
            {"isGlobal", true},
            {"volume", 0.3},
            {"stages", {{{"name", here}, {"volume", 0.5}}}}}},
          {"elsewhere", {{"sounds", {"hum"}}, {"stages", {{{"name", "city1-bar-inside"}}}}}},
          {"flagged",
           {{"sounds", {"hum"}},
            {"stages", {{{"name", here}}}},
            {"disableFlag", {{"name", "quiet"}, {"stage", id}}}}},
          {"flaggedFalse",
           {{"sounds", {"hum"}},
            {"stages", {{{"name", here}}}},
            {"disableFlag", {{"name", "open"}, {"stage", id}, {"value", false}}}}}}}};
    auto& audio = useAudio(config);
    // A stage entry without a volume gives 1, and a group that does not play gives 0. When two
    // entries name the same stage the later one counts, so lastWins gives 0.7 and not 0.2. A
    // global group keeps its own 0.3 although the stage entry says 0.5. Names with slashes match
    // configured names with hyphens.
    const struct {
        const char* group;
        std::optional<std::string> stage;
        bool plays;
        double factor;
    } cases[] = {
        {"plain", std::nullopt, true, 1},
        {"plain", "city1-bar-inside", false, 0},
        {"lastWins", std::nullopt, true, 0.7},
        {"global", std::nullopt, true, 0.3},
        {"global", "city1/bar/inside", true, 0.3},
        {"elsewhere", std::nullopt, false, 0},
        {"elsewhere", "city1/bar/inside", true, 1},
        {"unknown", std::nullopt, false, 0},
        {"", std::nullopt, false, 0},
        {"flagged", std::nullopt, true, 1},
        {"flaggedFalse", std::nullopt, false, 0},
    };
    for (const auto& c : cases) {
        // Without a stage argument the current stage is meant, which is a separate overload.
        const auto answer = c.stage ? audio.shouldLoopingSoundBePlayingInStage(c.group, *c.stage)
                                    : audio.shouldLoopingSoundBePlayingInStage(c.group);
        EXPECT_EQ(answer.plays, c.plays) << c.group << " in " << c.stage.value_or("the current stage");
        EXPECT_DOUBLE_EQ(answer.factor, c.factor)
            << c.group << " in " << c.stage.value_or("the current stage");
    }
    // flagged gives no value, so a true flag disables it. Clearing the flag must bring it back,
    // which shows that the answer is worked out anew on each call.
    stage().setFlag("quiet", true);
    EXPECT_FALSE(audio.shouldLoopingSoundBePlayingInStage("flagged").plays);
    stage().setFlag("quiet", false);
    EXPECT_TRUE(audio.shouldLoopingSoundBePlayingInStage("flagged").plays);
    // Here the configured value is false, and a flag never set counted as false in the table too.
    // Setting it to true is what lets the group play.
    stage().setFlag("open", false);
    EXPECT_FALSE(audio.shouldLoopingSoundBePlayingInStage("flaggedFalse").plays);
    stage().setFlag("open", true);
    EXPECT_TRUE(audio.shouldLoopingSoundBePlayingInStage("flaggedFalse").plays);
    // Trailer mode comes last because it overrules even a global group and would spoil the checks
    // before it.
    Pockle.Settings.set("debugTrailerModeEnabled", true, true);
    EXPECT_FALSE(audio.shouldLoopingSoundBePlayingInStage("global").plays) << "trailer mode";
}

// Two groups want drip and one wants hum. Disabling the first group must stop hum, while drip goes
// on because the global group still asks for it.
TEST_F(AudioOnCore, LoopsPlayAtTheirFactorStopByTheirFlagAndAShareOutlivesItsGroup) {
    const std::string here = stageName();
    const Json config = {{"loopingSounds",
                          {{"room",
                            {{"sounds", {"hum", "drip"}},
                             {"stages", {{{"name", here}, {"volume", 0.5}}}},
                             {"disableFlag", {{"name", "quiet"}, {"stage", stage().getID()}}}}},
                           {"shared", {{"sounds", {"drip"}}, {"isGlobal", true}}}}}};
    useAudio(config, nullptr, {{"hum", "background"}, {"drip", "background"}});
    // The type's volume is set before the first frame, so the loops start with it: 0.6 for
    // background times the group's 0.5 gives the 0.3 expected below.
    Pockle.Audio.setVolume(0.6, "background");
    // Loops are started by the frame updates and not by the constructor, so the clock has to move
    // before anything is heard.
    steps(2);
    ASSERT_TRUE(Pockle.Audio.isPlaying("hum"));
    EXPECT_NEAR(engine::audio::instance().getVolume(*Pockle.Audio.getChannel("hum")), 0.3, 1e-3);
    // 120 frames are two seconds, twice the length of the file. One channel afterwards shows that
    // the loop continued and was not started again beside itself.
    steps(120);
    EXPECT_TRUE(Pockle.Audio.isPlaying("hum")) << "a loop goes on past its file's end";
    EXPECT_EQ(channelsOf("hum"), 1);
    stage().setFlag("quiet", true);
    steps(2);
    EXPECT_FALSE(Pockle.Audio.isPlaying("hum"));
    EXPECT_TRUE(Pockle.Audio.isPlaying("drip")) << "another group still plays it";
    // Clearing the flag must restart hum without any call to play().
    stage().setFlag("quiet", false);
    steps(2);
    EXPECT_TRUE(Pockle.Audio.isPlaying("hum"));
}

// More loops than background channels: those that fit play, one line says so, and nothing else
// is stopped (the music goes on), frame after frame.
TEST_F(AudioOnCore, LoopsBeyondTheBackgroundChannelsLeaveTheOthersPlaying) {
    Json sounds = Json::array();
    std::vector<std::pair<std::string, std::string>> files = {{"tune", "music"}};
    for (int i = 1; i <= 12; ++i) {
        sounds.push_back("loop" + std::to_string(i));
        files.emplace_back("loop" + std::to_string(i), "background");
    }
    auto& audio =
        useAudio({{"loopingSounds", {{"many", {{"sounds", sounds}, {"isGlobal", true}}}}}}, nullptr, files);
    // The music plays before the loops compete for channels, so a loop that took a foreign channel
    // would be noticed.
    audio.play("tune");
    // Capturing begins before the first frame, the one in which the loops are started and the
    // shortage is first met.
    testing_support::PrintCapture printed;
    steps(5);
    int playing = 0;
    for (const auto& name : sounds) playing += Pockle.Audio.isPlaying(name.get<std::string>());
    // The expected number is read from the pool itself, so the test follows its size instead of
    // repeating it.
    EXPECT_EQ(playing, static_cast<int>(Pockle.Audio.pool("background").size()));
    EXPECT_TRUE(audio.isPlaying("tune"));
    int lines = 0;
    // Five frames have passed and the shortage lasts through them, so a count of 1 shows that the
    // message is not repeated per frame.
    for (const auto& line : printed.lines()) lines += line.find("loop11") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // loop11 and loop12 are the last two of the twelve, and the ones expected to find no channel.
    EXPECT_NE(printed.lines().back().find("loop12"), std::string::npos) << "both named on the one line";
}

TEST_F(AudioOnCore, ASoundtrackPlaysItsTracksInOrderAndWrapsAndAShuffledSingleTrackReplays) {
    // Both soundtracks are without conditions, so they apply together and play side by side.
    auto& audio = useAudio({{"soundtracks",
                             {{"inOrder", {{"tracks", {"a", "b", "c"}}}},
                              {"alone", {{"tracks", {"solo"}}, {"shuffle", true}}}}}});
    // The tracks last 100 ms, or 6 frames. Once round a, b and c takes about 18 frames, so 80
    // leave ample room for the wrap back to a.
    for (const char* name : {"a", "b", "c", "solo"}) addSound(name, "music", 100);
    std::vector<std::string> heard;
    for (int frame = 0; frame < 80; ++frame) {
        steps(1);
        // A track is noted when it differs from the one noted last, so its several frames give one
        // entry and the list shows the order of changes.
        for (const char* name : {"a", "b", "c"})
            if (audio.isPlaying(name) && (heard.empty() || heard.back() != name)) heard.push_back(name);
    }
    // The first four entries are copied below by iterator, which needs at least four to exist.
    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 4),
              (std::vector<std::string>{"a", "b", "c", "a"}));
    EXPECT_TRUE(audio.isPlaying("solo"))
        << "the one shuffled track of 6 frames plays again each time it ends";
    // The running index is kept in the configuration record and counts from 1, so a soundtrack of
    // one track stays at 1 after each replay.
    EXPECT_EQ(audio.config()["soundtracks"]["alone"]["index"], 1);
}

TEST_F(AudioOnCore, ASoundtrackThatStopsApplyingIsSilentAndStartsAgainAtItsTrack) {
    auto& audio =
        useAudio({{"soundtracks", {{"outside", {{"tracks", {"a", "b"}}, {"stopInFrontEnd", true}}}}}});
    for (const char* name : {"a", "b"}) addSound(name, "music", 100);
    // The soundtrack does not apply while the front end is open, so it is closed before the tracks
    // are expected to start.
    kivo->frontend->close();
    steps(10);  // a ends after 6 frames: b is on
    ASSERT_TRUE(audio.isPlaying("b"));
    kivo->frontend->toggle(true);
    ASSERT_TRUE(kivo->frontend->isOpen());
    // One frame is enough for the changed condition to be noticed and b to be stopped.
    steps(1);
    EXPECT_FALSE(audio.isPlaying("b"));
    // Ten frames outlast a track of 6. If the stop were taken for the natural end of b, the
    // soundtrack would have moved on to a by now.
    steps(10);
    EXPECT_FALSE(audio.isPlaying("a")) << "a stopped track does not chain to the next";
    EXPECT_FALSE(audio.isPlaying("b"));
    kivo->frontend->close();
    steps(1);
    // The soundtrack returns to b, the track it was stopped in, and does not begin again at a.
    EXPECT_TRUE(audio.isPlaying("b"));
}

TEST_F(AudioOnCore, MuteAndTheTerminalCommands) {
    // The setting has to be in place before useAudio(), because the new Audio takes its muted
    // state from it.
    Pockle.Settings.set("audioMuted", true, true);
    auto& audio = useAudio({{"playlists", {{"jingle", {{"sounds", {"ding"}}}}}}}, nullptr, {{"ding", "sfx"}});
    EXPECT_TRUE(audio.isMuted()) << "the setting mutes at start";
    // Already muted, so this call must leave the remembered volume alone. Had it saved the present
    // volume of 0, the unmute below would restore silence.
    audio.mute();
    audio.unmute();
    EXPECT_FALSE(audio.isMuted()) << "a second mute saved no silence";
    EXPECT_GT(Pockle.Audio.getVolume(), 0);
    audio.toggleMute();
    EXPECT_TRUE(audio.isMuted());
    audio.unmute();

    // The commands are registered here and not in the constructor, so they cannot be looked for
    // any earlier.
    audio.postInit();
    ASSERT_TRUE(Pockle.Terminal.hasCommand("playSound"));
    EXPECT_EQ(Pockle.Terminal.getCommand("playSound")->description, "Plays a named sound.");
    EXPECT_EQ(Pockle.Terminal.getCommand("playPlaylist")->description, "Plays a named playlist.");
    Pockle.Terminal.execute("playSound ding");
    EXPECT_TRUE(audio.isPlaying("ding"));
    // Stops the ding started by playSound, so that the playlist begins from silence.
    audio.stopAll();
    Pockle.Terminal.execute("playPlaylist jingle");
    EXPECT_TRUE(audio.isPlaylistPlaying("jingle"));
    audio.stopPlaylist("jingle");
    EXPECT_FALSE(audio.isPlaylistPlaying("jingle"));
    // Destroys the Audio, and the audio reference above must not be used after this line.
    kivo->audio.reset();
    EXPECT_FALSE(Pockle.Terminal.hasCommand("playSound")) << "the commands go with the audio";
}

TEST_F(AudioOnCore, TheSimulatorListsTheSoundFilesAndRegistersThemByName) {
    auto profile = *engine::profileForName("linux");
    // The environment is changed before the Audio is constructed below, since the constructor is
    // what writes the listing.
    profile.environment = "simulator";
    engine::setPlatform(profile);
    const auto saved = engine::files::directories();
    auto here = saved;
    here.resource = dirs.root() / "resources";
    // The files hold a single letter, because listing and registering go by path and nothing here
    // is played.
    auto touch = [&](const std::string& path) {
        fs::create_directories((here.resource / path).parent_path());
        std::ofstream(here.resource / path) << "x";
    };
    for (const char* path : {"game/audio/sfx/hud/goBack.wav", "game/audio/music/city-night.ogg",
                             "game/audio/loose.wav", "game/audio/other/thing.wav", "game/audio/sfx/.DS_Store",
                             "game/audio/voice/will/hello.mp3", "game/audio/music/sfx/alarm.ogg"})
        touch(path);
    fs::create_directories(here.resource / "game/config");
    // The configuration overrides one scanned sound and adds another. Its paths are relative to
    // the type's folder, so replaced.wav under sfx becomes game/audio/sfx/replaced.wav.
    std::ofstream(here.resource / "game/config/audio.cfg")
        << R"({"sfx": {"hud-goBack": "replaced.wav"}, "background": {"wind": "outside/wind.wav"}})";
    engine::files::configure(here);
    Audio audio;
    // The listing is read back from the disk, which checks the written file and not just what the
    // Audio holds in memory.
    const auto listing = engine::readJsonFileIfExists(here.resource / "fileListing.pockleAudio");
    engine::files::configure(saved);
    ASSERT_TRUE(listing && listing->is_array());
    std::vector<std::string> paths;
    for (const auto& record : *listing) paths.push_back(record["path"]);
    // The listing is in path order. loose.wav, which lies in no type folder, and the hidden file
    // are left out, while thing.wav is listed though its folder names no type.
    EXPECT_EQ(paths,
              (std::vector<std::string>{"game/audio/music/city-night.ogg", "game/audio/music/sfx/alarm.ogg",
                                        "game/audio/other/thing.wav", "game/audio/sfx/hud/goBack.wav",
                                        "game/audio/voice/will/hello.mp3"}));
    // A hyphen is written as %- in the listed filename and name, while the path keeps it plain.
    // Registration undoes this, as city-night in the table below shows.
    EXPECT_EQ((*listing)[0]["filename"], "city%-night.ogg");
    EXPECT_EQ((*listing)[0]["name"], "city%-night");
    // The type comes from the first folder below game/audio, and the rest of the path makes the
    // name. music/sfx/alarm.ogg is therefore music called sfx-alarm and not an effect.
    const struct {
        const char* name;
        const char* type;
        const char* file;
    } registered[] = {
        {"city-night", "music", "game/audio/music/city-night.ogg"},
        {"will-hello", "voice", "game/audio/voice/will/hello.mp3"},
        {"sfx-alarm", "music", "game/audio/music/sfx/alarm.ogg"},
        {"hud-goBack", "sfx", "game/audio/sfx/replaced.wav"},
        {"wind", "background", "game/audio/background/outside/wind.wav"},
    };
    for (const auto& r : registered) {
        const auto* definition = Pockle.Audio.getDefinition(r.name);
        ASSERT_NE(definition, nullptr) << r.name;
        EXPECT_EQ(definition->type, r.type) << r.name;
        EXPECT_EQ(definition->filename, r.file) << r.name;
    }
    // Being listed is not enough to be registered: thing.wav is in the listing above but has no
    // type to play under.
    EXPECT_EQ(Pockle.Audio.getDefinition("thing"), nullptr) << "a folder named after no type";
    EXPECT_EQ(Pockle.Audio.getDefinition("loose"), nullptr);
}

// The sound room played as a player reaches it: its soundtrack and both loops play, and the
// switch silences the loops while the soundtrack goes on. The room prints what plays.
TEST(AudioPlay, TheSoundRoomPlaysItsSoundtrackAndLoopsUntilTheSwitch) {
    // The game is run as a separate program, so without a built binary there is nothing to test
    // and the case is skipped.
    if (!fs::exists(testing_support::gameBinary())) GTEST_SKIP() << "no game binary";
    testing_support::TempDirs dirs;
    // The test resources replace the game's own and the input script plays the visitor. The error
    // stream is joined to the output so that one pipe carries both.
    const std::string command =
        testing_support::quoted(testing_support::gameBinary()) + " --headless --frames 200 --resources " +
        testing_support::quoted(testing_support::testResources()) + " --documents " +
        testing_support::quoted(dirs.documents()) + " --input " +
        testing_support::quoted(fs::path(SKELMIRA_FIXTURES) / "audio" / "sound_room.input") + " 2>&1";
    // The deleter closes the pipe with pclose(), which also waits for the game to end, on every
    // way out of the test. It is not called when popen() gave null.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> lines;
    char buffer[512];
    // Reading goes on to the end of the output, so the game can run through all 200 frames. Lines
    // without the room's prefix are dropped.
    while (fgets(buffer, sizeof buffer, pipe.get()))
        if (std::string line = buffer; line.starts_with("Sound room plays:")) lines.push_back(line);
    // The room reports once before the switch and once after it. The exact count is needed first,
    // as both lines are indexed below.
    ASSERT_EQ(lines.size(), 2u);
    // Both loops must be named in the first report and missing from the second.
    for (const char* sound : {"test-hum", "test-drip"}) {
        EXPECT_NE(lines[0].find(sound), std::string::npos) << lines[0];
        EXPECT_EQ(lines[1].find(sound), std::string::npos) << lines[1];
    }
    // The soundtrack has to be in both reports, which shows that the switch silenced the loops and
    // not the whole audio.
    for (const auto& line : lines) EXPECT_NE(line.find("test-theme"), std::string::npos) << line;
}

}  // namespace
