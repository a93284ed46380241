/*
 * Checks play scripts from single lines up to whole games. Lines are first parsed alone, then
 * small scripts are driven by counted updates, and after that scripts run either in a separate
 * game process, judged by exit status and printed text, or in this process on fixture rooms, where
 * a script update and one game step alternate. Room scripts registered here make the outcome
 * visible to the tests: random draws stored as flags, a global list of hook calls, or props that
 * change when released. The in-process tests share the game's global state, so a room is opened
 * before use and closed again afterwards.
 */
#include "kivo/core/play_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "tests/kivo/core/play_rooms.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

using Kind = PlayScript::Command::Kind;

struct GoodLine {
    // Becomes the last part of the generated test's name, so it must be unique in its list and
    // hold only letters and digits.
    const char* name;
    const char* line;
    Kind kind;
    // How many targets the line names in all, both ends of a gesture included; lines about flags,
    // stages, screens or plain waits name 0.
    std::size_t targets;
};

// GoogleTest finds this by argument lookup and prints the script line in its messages; without it
// a failing case would be shown as the raw bytes of the struct.
void PrintTo(const GoodLine& c, std::ostream* os) {
    *os << c.line;
}

class PlayScriptGoodLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(PlayScriptGoodLines, Parse) {
    std::string error;
    auto c = PlayScript::parseLine(GetParam().line, error);
    // An assertion rather than an expectation, because the checks below dereference the result.
    ASSERT_TRUE(c.has_value()) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(c->kind, GetParam().kind);
    EXPECT_EQ(c->targets.size(), GetParam().targets);
}

// The counts follow the words of the line: "drag prop a to prop b to 30,40 in 12" has a start, a
// stop on the way and an end, so 3, while "drag flyer note by -20,5" has just its start, the
// distance being no target. A repeat counts the target of its condition: 1 for a visible or shown
// prop, 0 for a flag.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlayScriptGoodLines,
    ::testing::Values(
        GoodLine{"TapProp", "tap prop lamp", Kind::Tap, 1},
        GoodLine{"TapNth", "tap prop slider#3", Kind::Tap, 1},
        GoodLine{"TapMatch", "tap prop valve[colour=red,index=2]", Kind::Tap, 1},
        GoodLine{"TapOffset", "+10 tap hud inventory +4,-2", Kind::Tap, 1},
        GoodLine{"PressPoint", "press 10,20", Kind::Press, 1},
        GoodLine{"ReleaseCentre", "release centre", Kind::Release, 1},
        GoodLine{"DragTo", "drag prop a to prop b to 30,40 in 12", Kind::Drag, 3},
        GoodLine{"DragBy", "drag flyer note by -20,5", Kind::DragBy, 1},
        GoodLine{"Use", "use brassKey on prop lockbox", Kind::Use, 2},
        GoodLine{"Combine", "combine rope with hook", Kind::Combine, 2},
        GoodLine{"Examine", "examine letter", Kind::Examine, 1},
        GoodLine{"Type", "type Hello there", Kind::Type, 0}, GoodLine{"Key", "key escape", Kind::Key, 0},
        GoodLine{"WaitFrames", "wait 30", Kind::WaitFrames, 0},
        GoodLine{"WaitStageMax", "wait stage test-hall max 90", Kind::WaitStage, 0},
        GoodLine{"WaitFlag", "wait flag a-b = {\"x\": 1}", Kind::WaitFlag, 0},
        GoodLine{"WaitScreen", "wait screen mainMenu", Kind::WaitScreen, 0},
        GoodLine{"ExpectHeld", "expect item rope held", Kind::ExpectHeld, 0},
        GoodLine{"ExpectChapter", "expect chapter 2", Kind::ExpectChapter, 0},
        GoodLine{"ExpectNullFlag", "expect flag k=null", Kind::ExpectFlag, 0},
        GoodLine{"RepeatUntil", "repeat 5 until flag done = true", Kind::Repeat, 0},
        GoodLine{"Targets", "targets", Kind::Targets, 0},
        GoodLine{"ExpectVisible", "expect visible prop key#2", Kind::ExpectVisible, 1},
        GoodLine{"ExpectShown", "expect shown prop clock[index=1] = \"12\"", Kind::ExpectShown, 1},
        GoodLine{"ExpectShownField", "expect shown prop spinner rotation=90", Kind::ExpectShown, 1},
        GoodLine{"WaitShownMax", "wait shown prop sign state = \"lit\" max 30", Kind::WaitShown, 1},
        GoodLine{"WaitVisibleMax", "wait visible prop key max 90", Kind::WaitVisible, 1},
        GoodLine{"RepeatUntilVisible", "repeat 4 until visible prop key", Kind::Repeat, 1},
        GoodLine{"RepeatUntilShown", "repeat 4 until shown prop slider#2 = \"3\"", Kind::Repeat, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadLine {
    const char* name;
    const char* line;
};

void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.line;
}

class PlayScriptBadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(PlayScriptBadLines, SayWhy) {
    // Starts empty, so text found in it afterwards proves that the parser gave a reason and did
    // not merely return nothing.
    std::string error;
    EXPECT_FALSE(PlayScript::parseLine(GetParam().line, error).has_value());
    EXPECT_FALSE(error.empty());
}

// Many rows are near misses of accepted lines and so mark the edges of the grammar: props are
// numbered from 1, so "slider#0" fails; an offset needs both numbers, so "+4" fails; a screen can
// be waited for but not expected; flag text must be quoted.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlayScriptBadLines,
    ::testing::Values(
        BadLine{"UnknownCommand", "poke prop lamp"}, BadLine{"NoTarget", "tap"},
        BadLine{"BareId", "tap lamp"}, BadLine{"SpacedPoint", "tap 10 20"},
        BadLine{"ZerothProp", "tap prop slider#0"}, BadLine{"BadMatch", "tap prop valve[colour]"},
        BadLine{"UnknownHud", "tap hud wobble"}, BadLine{"BadOffset", "tap centre +4"},
        BadLine{"TrailingWords", "tap prop lamp twice"}, BadLine{"DragNowhere", "drag prop a"},
        BadLine{"DragZeroFrames", "drag prop a to 1,2 in 0"}, BadLine{"UseWithoutOn", "use key lockbox"},
        BadLine{"UnquotedFlagText", "expect flag k = open"}, BadLine{"FlagWithoutValue", "wait flag k ="},
        BadLine{"ExpectScreen", "expect screen mainMenu"}, BadLine{"HeldTypo", "expect item rope hold"},
        BadLine{"UnknownKey", "key Enter"}, BadLine{"BadDelay", "+x tap centre"}, BadLine{"DelayAlone", "+5"},
        BadLine{"WaitWords", "wait a while"}, BadLine{"VisibleHud", "expect visible hud back"},
        BadLine{"VisibleOffset", "expect visible prop key +3,0"},
        BadLine{"WaitVisibleTrailing", "wait visible prop key soon"},
        BadLine{"ShownNoValue", "expect shown prop dial"},
        BadLine{"ShownUnknownField", "expect shown prop dial colour = 1"},
        BadLine{"ShownUnquoted", "expect shown prop dial = one"},
        BadLine{"UntilNothing", "repeat 3 until dial"},
        BadLine{"VisibleTrailing", "repeat 3 until visible prop key now"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayScriptTest, AnUnparsableLineFailsTheScriptBeforeAnythingRuns) {
    testing_support::PrintCapture out;
    PlayScript script("tap centre\ntap lamp\n");
    EXPECT_TRUE(script.failed());
    EXPECT_TRUE(out.contains("Play script failed: line 2: \"lamp\" is no target"));
}

// Both directions are refused at construction: a repeat left open and an end with nothing to
// close. The nested script shows that two ends in a row close the inner and then the outer loop.
TEST(PlayScriptTest, UnbalancedRepeatsFail) {
    testing_support::PrintCapture out;
    EXPECT_TRUE(PlayScript("repeat 2\ntap centre\n").failed());
    EXPECT_TRUE(PlayScript("end\n").failed());
    EXPECT_FALSE(PlayScript("repeat 2\nrepeat 3\nwait 1\nend\nend\n").failed());
}

TEST(PlayScriptTest, RepeatsNestAndWaitsRunInTurn) {
    // 2 x (3 x wait 1, wait 0): each wait takes its frames plus the one it starts in.
    PlayScript script("repeat 2\nrepeat 3\nwait 1\nend\nwait 0\nend\n");
    // Doubles as the frame number handed to the script and as the count checked below; the bound
    // of 100 keeps a script that does not finish from hanging the test.
    int frames = 0;
    while (!script.finished() && frames < 100) script.update(static_cast<std::uint64_t>(++frames));
    EXPECT_FALSE(script.failed());
    // A "wait 1" takes 2 updates and a "wait 0" takes 1, so one outer round is 3 * 2 + 1 = 7 and
    // two are 14. The last 1 is the update in which the script comes to its end, giving 15.
    EXPECT_EQ(frames, 2 * (3 * 2 + 1) + 1);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Plays a script to its end in a fresh documents folder; the exit status.
int play(const testing_support::TempDirs& dirs, const std::string& name, const std::string& text) {
    // The name also picks the documents folder, so runs with different names in one test share no
    // saved state.
    const fs::path script = dirs.root() / (name + ".input");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the game starts to read it.
    std::ofstream(script) << text;
    return testing_support::runGame("--headless --frames 3000 --documents " +
                                    testing_support::quoted(dirs.documents() / name) + " --input " +
                                    testing_support::quoted(script));
}

// Takes a game with an empty documents folder from its first popup to the lobby. It holds exactly
// five script lines, and the failure messages expected further down count from there, so adding or
// removing a line here changes those numbers.
constexpr const char* kToTheLobby =
    "wait popup enableFullscreen\ntap element 1\nwait screen mainMenu\ntap element new\nwait stage "
    "test-lobby\n";

// Plays a script like play() and answers what the run printed.
std::string playPrinting(const testing_support::TempDirs& dirs, const std::string& name,
                         const std::string& text, int& status) {
    const fs::path script = dirs.root() / (name + ".input");
    const fs::path out = dirs.root() / (name + ".out");
    std::ofstream(script) << text;
    // Spelled out here because the output has to be redirected. The order of the redirections
    // matters: standard output goes to the file first, then standard error is joined to it, so
    // messages on either stream are captured.
    const std::string command =
        testing_support::quoted(testing_support::gameBinary()) + " --resources " +
        testing_support::quoted(testing_support::testResources()) + " --headless --frames 3000 --documents " +
        testing_support::quoted(dirs.documents() / name) + " --input " + testing_support::quoted(script) +
        " > " + testing_support::quoted(out) + " 2>&1";
    const int raw = std::system(command.c_str());
    // The value from the system call is a packed wait status, not the exit code. A run that did
    // not exit normally, such as one ended by a signal, gives -1, which callers see as a failure
    // because it differs from 0.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(out);
    // The empty braces make a default iterator, which marks the end of the stream, so the whole
    // file is read.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PlayScriptRun, AFinishedScriptEndsTheRunAndAnUnmetExpectationOrAMissingPropFailsItWithItsLine) {
    // These cases start the built game as a separate process, so they are skipped rather than
    // failed where it has not been built.
    if (!fs::exists(testing_support::gameBinary())) GTEST_SKIP() << "no game binary";
    testing_support::TempDirs dirs;
    EXPECT_EQ(
        play(dirs, "lamp",
             std::string(kToTheLobby) + "tap prop lamp\nexpect flag game-stages-test-lobby-lampOn = true\n"),
        0);
    // Starts at the value that means success, so the checks for a non-zero status hold only if the
    // run reported a failure.
    int status = 0;
    // The lobby's five lines, then the line that fails: line 6 or 7.
    std::string out =
        playPrinting(dirs, "unmet",
                     std::string(kToTheLobby) + "expect flag game-stages-test-lobby-lampOn = true\n", status);
    EXPECT_NE(status, 0);
    // The lamp is not tapped in this run and its documents folder is new, so the flag has no value
    // and the message must report null along with the stage and popup at that moment.
    EXPECT_NE(out.find("Play script failed: line 6: expected flag game-stages-test-lobby-lampOn = true, but "
                       "flag game-stages-test-lobby-lampOn is null (stage test-lobby, popup none)"),
              std::string::npos)
        << out;
    out = playPrinting(dirs, "missing", std::string(kToTheLobby) + "wait 1\ntap prop chandelier\n", status);
    EXPECT_NE(status, 0);
    EXPECT_NE(
        out.find("Play script failed: line 7: prop chandelier never ready in 600 frames: no prop chandelier "
                 "in the room or its windows (stage test-lobby, popup none)"),
        std::string::npos)
        << out;
}

}  // namespace

namespace {

// Plays scripts in this process on the fixture rooms, a frame a step, as the game's loop does.
class PlayScriptInRoom : public ::testing::Test {
  protected:
    void SetUp() override { play_rooms::open("tests/fixtures/stages/", "hooks"); }
    void TearDown() override {
        // The input object is shared by the whole process, so the pointer goes back to 0,0 and the
        // next test does not begin where a script left it.
        engine::input().injectMouse(0, 0, {});
        play_rooms::close();
    }
    // Steps until the script ends (or the frames run out); the frames it took.
    int play(PlayScript& script, int frames = 900, const std::function<void()>& eachFrame = {}) {
        int n = 0;
        // A failed script is tested for separately from a finished one, so the loop stops at once
        // on either.
        while (!script.finished() && !script.failed() && n < frames) {
            // The script acts before the step, so it is given the number of the frame about to
            // run. The callback comes after the step and sees that frame's result; whatever it
            // moves is what the script meets in its next update.
            script.update(engine::runtime().frame() + 1);
            testing_support::stepFrames(1);
            if (eachFrame) eachFrame();
            ++n;
        }
        // Running out of frames is not reported as an error: the count then equals the limit, and
        // callers must check the script or the room themselves.
        return n;
    }
    std::string current() const {
        Stage* s = kivo->theatre->getCurrentStage();
        return s ? s->getName() : "<none>";
    }

    // Built before SetUp and destroyed after TearDown, so the folders exist for as long as the
    // room is open.
    testing_support::TempDirs dirs;
};

// With an item held, a pointer resting low on the back button may open the bar, which lifts the
// HUD: the press must still reach the button and take the player back.
TEST_F(PlayScriptInRoom, TheBackTakesThePlayerBackWithAnItemHeld) {
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    // Visited before the hallway because this is the room the back button is expected to return
    // to.
    ASSERT_TRUE(kivo->theatre->changeStage("hooks"));
    testing_support::stepFrames(2);
    ASSERT_TRUE(kivo->theatre->changeStage("hallway"));
    testing_support::stepFrames(5);
    // Enough icons that the bar's opening edge reaches under the back button.
    const std::vector<std::string> items = {"brassKey", "rope", "hook", "grapple"};
    for (const auto& item : items) kivo->inventory->pickupItem(item, true);
    testing_support::stepFrames(2);
    auto back = play_targets::resolve({.kind = PlayTarget::Kind::Hud, .id = "back"});
    ASSERT_TRUE(back.point) << back.waiting;
    const auto bounds = kivo->hud->getButton("back")->contentBounds();
    // Probes the middle of the button one unit above its lower edge, as y grows downwards. If the
    // bar did not open there, the tap below would succeed without testing the conflict between bar
    // and button.
    EXPECT_TRUE(kivo->inventory->opensUnderPointer((bounds.xMin + bounds.xMax) / 2, bounds.yMax - 1))
        << "the case needs the back button low in the bar's opening edge";
    PlayScript script("tap hud back\nwait stage hooks\n");
    play(script);
    EXPECT_FALSE(script.failed());
    EXPECT_EQ(current(), "hooks");
    kivo->inventory->close(true);
    for (const auto& item : items) kivo->inventory->dropItem(item, true);
}

TEST_F(PlayScriptInRoom, ATapAskedForDuringACrossfadeLandsAfterIt) {
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    ASSERT_TRUE(kivo->theatre->changeStage("hooks"));
    testing_support::stepFrames(2);
    // The transition settings are changed only after the first room is in place, so that change is
    // not stretched out and the fade under test is the one into the hallway.
    Pockle.Settings.set("stageTransitionsEnabled", true, true);
    Pockle.Settings.set("stageTransitionEffect", "crossFade", true);
    Pockle.Settings.set("stageTransitionTime", 500, true);
    ASSERT_TRUE(kivo->theatre->changeStage("hallway"));
    ASSERT_TRUE(kivo->theatre->isChanging());
    // The hallway's exit leads back: a tap lost in the fade would leave the player in the hallway.
    PlayScript script("tap prop exit\nwait stage hooks\n");
    // Counts frames in which the fade is running while the hallway is already the current room,
    // which is when a tap sent too early would be lost. Fade frames with another room current are
    // left out by the name check.
    int changingFrames = 0;
    play(script, 900, [&] { changingFrames += kivo->theatre->isChanging() && current() == "hallway"; });
    EXPECT_FALSE(script.failed());
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(current(), "hooks");
    // Guards the premise: with an instant change the count would be near 0 and the tap would have
    // had nothing to wait for.
    EXPECT_GE(changingFrames, 20);
}

}  // namespace

namespace {

// Draws from every random source the game uses when its room is built.
class SeededRoom : public RoomScript {
  public:
    // The draws are kept as stage flags, which lets the test read them after the room has been
    // built without holding on to this object.
    void onBuild() override {
        stage->setFlag("pockle", Pockle.Random.inRange(1, 1000000000));
        stage->setFlag("standard", std::rand());
        // Twenty values in a fixed starting order, so the shuffle alone decides the result and two
        // different seeds have practically no chance of giving the same order.
        std::vector<int> order(20);
        for (int i = 0; i < 20; ++i) order[static_cast<std::size_t>(i)] = i;
        stage->setFlag("shuffle", Json(Pockle.Utilities.shuffleTable(order)));
    }
};

}  // namespace

// The dotted name follows the fixture folder and the room name that drawsWithSeed opens, so moving
// or renaming the room means changing it here too.
KIVO_ROOM_SCRIPT(SeededRoom, "tests.fixtures.input.seeded.stage")

namespace {

// The draws of the seeded room in a game started with this seed.
Json drawsWithSeed(std::optional<std::int64_t> seed) {
    // Must come before the room is opened. The draws themselves happen later, in changeStage, when
    // the seed has already been cleared again, so opening has to have taken it in. Clearing it
    // keeps it from reaching later tests.
    setRandomSeed(seed);
    play_rooms::open("tests/fixtures/input/", "seeded");
    setRandomSeed(std::nullopt);
    // Stays null if the room cannot be entered, which the test checks for before it compares
    // anything.
    Json out;
    if (kivo->theatre->changeStage("seeded"))
        for (const char* key : {"pockle", "standard", "shuffle"})
            out[key] = kivo->theatre->getCurrentStage()->getFlag(key);
    play_rooms::close();
    // Closing the room is not enough here: the core is unloaded too, so the next call starts a
    // game afresh instead of carrying on with this one.
    unloadCoreForTesting();
    return out;
}

TEST(PlayScriptSeed, TheSameSeedGivesTheSameFlagsTwice) {
    testing_support::TempDirs dirs;
    const Json first = drawsWithSeed(41);
    ASSERT_FALSE(first.is_null());
    // Checks the types first, since flags that were never set would be equal in both runs and make
    // the comparison pass.
    EXPECT_TRUE(first["pockle"].is_number() && first["standard"].is_number() && first["shuffle"].is_array());
    EXPECT_EQ(drawsWithSeed(41), first);
    const Json other = drawsWithSeed(42);
    // Compares key by key, so a single source that ignores the seed is caught and named; comparing
    // the whole objects would pass as soon as one source differed.
    for (const char* key : {"pockle", "standard", "shuffle"}) EXPECT_NE(other[key], first[key]) << key;
}

}  // namespace

namespace {

using play_targets::Point;

// A global because the tests do not create the room script that fills it. Entries keep the order
// of the calls, and tests compare that order.
std::vector<std::string> gUseHooks;

// Records what item use and pointer hooks reach the room.
class UseRoom : public RoomScript {
  public:
    void onPropPress(Prop& p, const Json&) override { gUseHooks.push_back("press:" + p.getID()); }
    void onPropRelease(Prop& p, const Json&) override { gUseHooks.push_back("release:" + p.getID()); }
    // Records the item and then the prop, so the key used on the lock reads "use:brassKey:lock".
    bool onItemUse(const std::string& item, Prop& p, const Json&) override {
        gUseHooks.push_back("use:" + item + ":" + p.getID());
        return false;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(UseRoom, "tests.fixtures.input.useroom.stage")

namespace {

class PlayScriptItems : public PlayScriptInRoom {
  protected:
    // Replaces the base set-up instead of extending it, because a different room has to be opened;
    // TearDown below does hand over to the base.
    void SetUp() override {
        play_rooms::open("tests/fixtures/input/", "useroom");
        ASSERT_TRUE(kivo->theatre->changeStage("useroom"));
        testing_support::stepFrames(3);
        // Cleared last, so hook calls made while the room was being entered do not count towards a
        // test.
        gUseHooks.clear();
    }
    void TearDown() override {
        // Includes the grapple, which a test can gain by combining the rope and the hook. This
        // runs before the base closes the room.
        for (const char* item : {"brassKey", "rope", "hook", "grapple"})
            kivo->inventory->dropItem(item, true);
        kivo->inventory->close(true);
        PlayScriptInRoom::TearDown();
    }
    // The mouse drag a player makes: the bar opened by its HUD button, then the icon pressed,
    // carried evenly and let go, as raw numbered input.
    void dragByHand(const PlayTarget& from, const PlayTarget& to) {
        auto button = play_targets::resolve({.kind = PlayTarget::Kind::Hud, .id = "inventory"});
        ASSERT_TRUE(button.point) << button.waiting;
        // Plain engine input with no play script involved, so what it causes can serve as an
        // independent measure of what a play script should cause.
        engine::InputScript hand;
        const auto frame = engine::runtime().frame();
        // Raw input lines carry absolute frame numbers. At frame 100, line(1, ...) begins with 101
        // and line(3, ...) with 103, so the pointer rests on the button for two frames before the
        // tap.
        auto line = [&](std::uint64_t at, const std::string& rest) {
            return std::to_string(frame + at) + " " + rest + "\n";
        };
        auto xy = [](const Point& p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
        hand.parse(line(1, "mouse " + xy(*button.point)) + line(3, "tap " + xy(*button.point)));
        for (int i = 0; i < 60 && !hand.finished(); ++i) {
            hand.update(engine::runtime().frame() + 1);
            testing_support::stepFrames(1);
        }
        // Lets the bar finish opening. The ends of the drag are looked up after this, because an
        // item has no point to press while the bar is shut and its icon must have come to rest.
        testing_support::stepFrames(40);
        auto a = play_targets::resolve(from), b = play_targets::resolve(to);
        // A failed assertion here leaves only this helper, not the test that called it, so the
        // caller's own checks still run afterwards.
        ASSERT_TRUE(a.point && b.point) << a.waiting << " / " << b.waiting;
        engine::InputScript drag;
        // Read afresh, since opening the bar has used up well over 40 frames and numbers based on
        // the earlier value would lie in the past.
        const auto start = engine::runtime().frame();
        drag.parse(std::to_string(start + 1) + " mouse " + xy(*a.point) + "\n" + std::to_string(start + 3) +
                   " drag " + xy(*a.point) + " " + xy(*b.point) + " 20\n");
        for (int i = 0; i < 60 && !drag.finished(); ++i) {
            drag.update(engine::runtime().frame() + 1);
            testing_support::stepFrames(1);
        }
        testing_support::stepFrames(10);
    }
};

TEST_F(PlayScriptItems, UseReachesTheHooksAMouseDragReaches) {
    kivo->inventory->pickupItem("brassKey", true);
    PlayScript script("use brassKey on prop lock\n");
    play(script);
    testing_support::stepFrames(10);
    ASSERT_FALSE(script.failed());
    // A copy, because the list is cleared before the second run.
    const auto played = gUseHooks;
    // Makes sure the script's run reached the lock at all; otherwise two equally empty lists would
    // pass the comparison at the end.
    EXPECT_NE(std::find(played.begin(), played.end(), "use:brassKey:lock"), played.end());

    gUseHooks.clear();
    // Puts the bar back to shut and gives it time to settle, so the hand drag starts as the script
    // did. The key is not picked up again, so the first use must have left it in the inventory.
    kivo->inventory->close(true);
    testing_support::stepFrames(40);
    dragByHand({.kind = PlayTarget::Kind::Item, .id = "brassKey"},
               {.kind = PlayTarget::Kind::Prop, .id = "lock"});
    // Compares the whole lists, so extra, missing or reordered presses and releases count as a
    // difference too.
    EXPECT_EQ(played, gUseHooks);
}

TEST_F(PlayScriptItems, CombineMakesWhatADragInTheBarMakes) {
    auto combined = [&](bool byScript) {
        // Both runs must begin without these items; the grapple made by the first would otherwise
        // still be held during the second and hide a failed combination.
        for (const char* item : {"rope", "hook", "grapple"}) kivo->inventory->dropItem(item, true);
        kivo->inventory->close(true);
        testing_support::stepFrames(40);
        kivo->inventory->pickupItem("rope", true);
        kivo->inventory->pickupItem("hook", true);
        if (byScript) {
            PlayScript script("combine rope with hook\n");
            play(script);
            EXPECT_FALSE(script.failed());
        } else {
            dragByHand({.kind = PlayTarget::Kind::Item, .id = "rope"},
                       {.kind = PlayTarget::Kind::Item, .id = "hook"});
        }
        testing_support::stepFrames(10);
        // Lists what is held in a fixed order, so results can be compared as text: "rope hook" if
        // nothing was combined, "grapple" if it worked.
        std::string held;
        for (const char* item : {"rope", "hook", "grapple"})
            if (kivo->inventory->isItemCurrentlyHeld(item))
                held += std::string(held.empty() ? "" : " ") + item;
        return held;
    };
    const std::string byHand = combined(false);
    // Fixes the result of the hand drag by itself, so the comparison below cannot pass with two
    // runs that both failed to combine.
    EXPECT_EQ(byHand, "grapple");
    EXPECT_EQ(combined(true), byHand);
}

// A player's hand follows what it aims at: the press lands where the target stands when the button
// goes down, and a drop where the target stands when it is let go.
TEST_F(PlayScriptItems, ATapAndADropLandWhereAMovingTargetStandsThen) {
    Prop* lock = kivo->theatre->getCurrentStage()->getProp("lock");
    ASSERT_NE(lock, nullptr);
    const double x0 = lock->getX();
    // 20 units a frame: between the rest and the press it moves past its own half-width (30).
    PlayScript tap("tap prop lock\n");
    // The lock moves after each step, so a point worked out in an earlier frame is already out of
    // date when the next update comes.
    play(tap, 100, [&] { lock->getVisual()->x += 20; });
    testing_support::stepFrames(2);
    EXPECT_FALSE(tap.failed());
    EXPECT_THAT(gUseHooks, ::testing::Contains("press:lock"));

    gUseHooks.clear();
    // The first half left the lock far to the right, so it is put 60 units left of where it began,
    // leaving room for the drift below.
    lock->getVisual()->x = x0 - 60;
    testing_support::stepFrames(1);
    kivo->inventory->pickupItem("brassKey", true);
    PlayScript use("use brassKey on prop lock\n");
    // Once the key is picked up off the bar, the lock drifts right, 100 units over the drag.
    play(use, 300, [&] {
        // At 4 units a frame, going from x0 - 60 to x0 + 40 takes 25 frames. The drift waits for
        // the open bar, so it falls within the use of the item rather than before it.
        if (kivo->inventory->isOpen() && lock->getX() < x0 + 40) lock->getVisual()->x += 4;
    });
    testing_support::stepFrames(10);
    EXPECT_FALSE(use.failed());
    // Reaching x0 + 20 means at least 80 units, or 20 frames, of movement; without this check the
    // drop could pass on a target that hardly moved.
    EXPECT_GE(lock->getX(), x0 + 20);
    EXPECT_THAT(gUseHooks, ::testing::Contains("use:brassKey:lock"));
}

}  // namespace

namespace {

// A dial that steps through its states, a knob that turns a quarter a press and counts on the
// readout: what a player reads off the screen.
class ShownRoom : public RoomScript {
  public:
    void onBuild() override {
        // Gives the dial a known first state, which the tests read before anything is tapped.
        if (auto* dial = dynamic_cast<States*>(stage->getProp("dial"))) dial->setState("one");
    }
    void onPropRelease(Prop& p, const Json&) override {
        if (p.getID() == "dial") {
            auto* dial = dynamic_cast<States*>(&p);
            // A dial without a state gives an empty string here, which falls through to "one" in
            // the next step. Otherwise the releases go one, two, three and back to one.
            const std::string now = dial && dial->getState() ? *dial->getState() : "";
            if (dial) dial->setState(now == "one" ? "two" : now == "two" ? "three" : "one");
        }
        if (p.getID() == "knob") {
            // Adds up without wrapping at 360, so three releases give the 270 that the test's loop
            // waits for.
            p.getVisual()->rotation += 90;
            // The text is read back as a whole number, so the readout must start with one in the
            // fixture; std::stoi throws on text that does not begin with a number.
            if (auto* readout = dynamic_cast<Label*>(stage->getProp("readout")))
                readout->setText(std::to_string(std::stoi(readout->getText()) + 1));
        }
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(ShownRoom, "tests.fixtures.input.shown.stage")

namespace {

class PlayScriptShown : public PlayScriptInRoom {
  protected:
    void SetUp() override {
        play_rooms::open("tests/fixtures/input/", "shown");
        ASSERT_TRUE(kivo->theatre->changeStage("shown"));
        testing_support::stepFrames(3);
    }
};

TEST_F(PlayScriptShown, ALoopEndsOnWhatThePropsShowAndAnExpectationReadsIt) {
    // The dial needs two taps to reach "three" and the knob three taps to reach 270, both below
    // their repeat limits. One tap too many would turn the dial back to "one" and the readout to
    // "4", so the later expectations also prove that each loop stopped in time. With no field
    // named, the dial is compared by state and the readout by text.
    PlayScript script(
        "expect shown prop dial = \"one\"\n"
        "repeat 5 until shown prop dial = \"three\"\ntap prop dial\nend\n"
        "repeat 8 until shown prop knob rotation = 270\ntap prop knob\nend\n"
        "expect shown prop dial state = \"three\"\nexpect shown prop readout = \"3\"\n"
        "expect visible prop readout\nwait shown prop readout text = \"3\" max 5\nwait visible prop dial max "
        "5\n");
    play(script);
    EXPECT_FALSE(script.failed());
    EXPECT_TRUE(script.finished());
    auto* dial = dynamic_cast<States*>(kivo->theatre->getCurrentStage()->getProp("dial"));
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->getState(), "three");
}

TEST_F(PlayScriptShown, WhatIsNotSeenFailsTheLineAndSaysWhatIsShown) {
    struct Case {
        const char* script;
        const char* said;
    };
    for (const Case& c : {Case{"expect shown prop dial = \"two\"\n", "but prop dial shows \"one\""},
                          Case{"expect shown prop knob = 1\n", "prop knob shows no text, state or frame"},
                          Case{"expect visible prop lamp\n", "no prop lamp in the room"}}) {
        // A new capture for each case, so a message printed for an earlier one cannot satisfy this
        // one's checks.
        testing_support::PrintCapture out;
        PlayScript script(c.script);
        // Twenty frames are enough because an expectation fails on what it finds, where a tap
        // would keep waiting for its prop.
        play(script, 20);
        EXPECT_TRUE(script.failed()) << c.script;
        EXPECT_TRUE(out.contains("Play script failed: line 1: expected ")) << c.script;
        EXPECT_TRUE(out.contains(c.said)) << c.script;
    }
    Prop* dial = kivo->theatre->getCurrentStage()->getProp("dial");
    // A hidden prop still exists in the room, so its message must differ from the one for a prop
    // that is missing altogether.
    dial->hide();
    testing_support::PrintCapture out;
    PlayScript hidden("expect visible prop dial\n");
    play(hidden, 20);
    EXPECT_TRUE(hidden.failed());
    EXPECT_TRUE(out.contains("expected visible prop dial, but prop dial is hidden"));
    dial->show();
}

}  // namespace
