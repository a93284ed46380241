#include "kivo/core/play_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/game_run.h"
#include "tests/support/temp_dirs.h"

namespace {

using Kind = PlayScript::Command::Kind;

struct GoodLine {
    const char* name;
    const char* line;
    Kind kind;
    std::size_t targets;
};

void PrintTo(const GoodLine& c, std::ostream* os) {
    *os << c.line;
}

class PlayScriptGoodLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(PlayScriptGoodLines, Parse) {
    std::string error;
    auto c = PlayScript::parseLine(GetParam().line, error);
    ASSERT_TRUE(c.has_value()) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(c->kind, GetParam().kind);
    EXPECT_EQ(c->targets.size(), GetParam().targets);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlayScriptGoodLines,
    ::testing::Values(GoodLine{"TapProp", "tap prop lamp", Kind::Tap, 1},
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
                      GoodLine{"Type", "type Hello there", Kind::Type, 0},
                      GoodLine{"Key", "key escape", Kind::Key, 0},
                      GoodLine{"WaitFrames", "wait 30", Kind::WaitFrames, 0},
                      GoodLine{"WaitStageMax", "wait stage test-hall max 90", Kind::WaitStage, 0},
                      GoodLine{"WaitFlag", "wait flag a-b = {\"x\": 1}", Kind::WaitFlag, 0},
                      GoodLine{"WaitScreen", "wait screen mainMenu", Kind::WaitScreen, 0},
                      GoodLine{"ExpectHeld", "expect item rope held", Kind::ExpectHeld, 0},
                      GoodLine{"ExpectChapter", "expect chapter 2", Kind::ExpectChapter, 0},
                      GoodLine{"ExpectNullFlag", "expect flag k=null", Kind::ExpectFlag, 0},
                      GoodLine{"RepeatUntil", "repeat 5 until flag done = true", Kind::Repeat, 0},
                      GoodLine{"Targets", "targets", Kind::Targets, 0}),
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
    std::string error;
    EXPECT_FALSE(PlayScript::parseLine(GetParam().line, error).has_value());
    EXPECT_FALSE(error.empty());
}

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
        BadLine{"WaitWords", "wait a while"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayScriptTest, AnUnparsableLineFailsTheScriptBeforeAnythingRuns) {
    testing_support::PrintCapture out;
    PlayScript script("tap centre\ntap lamp\n");
    EXPECT_TRUE(script.failed());
    EXPECT_TRUE(out.contains("Play script failed: line 2: \"lamp\" is no target"));
}

TEST(PlayScriptTest, UnbalancedRepeatsFail) {
    testing_support::PrintCapture out;
    EXPECT_TRUE(PlayScript("repeat 2\ntap centre\n").failed());
    EXPECT_TRUE(PlayScript("end\n").failed());
    EXPECT_FALSE(PlayScript("repeat 2\nrepeat 3\nwait 1\nend\nend\n").failed());
}

TEST(PlayScriptTest, RepeatsNestAndWaitsRunInTurn) {
    // 2 x (3 x wait 1, wait 0): each wait takes its frames plus the one it starts in.
    PlayScript script("repeat 2\nrepeat 3\nwait 1\nend\nwait 0\nend\n");
    int frames = 0;
    while (!script.finished() && frames < 100) script.update(static_cast<std::uint64_t>(++frames));
    EXPECT_FALSE(script.failed());
    EXPECT_EQ(frames, 2 * (3 * 2 + 1) + 1);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Plays a script to its end in a fresh documents folder; the exit status.
int play(const testing_support::TempDirs& dirs, const std::string& name, const std::string& text) {
    const fs::path script = dirs.root() / (name + ".input");
    std::ofstream(script) << text;
    return testing_support::runGame("--headless --frames 3000 --documents " +
                                    testing_support::quoted(dirs.documents() / name) + " --input " +
                                    testing_support::quoted(script));
}

constexpr const char* kToTheLobby =
    "wait popup enableFullscreen\ntap element 1\nwait screen mainMenu\ntap element new\nwait stage "
    "test-lobby\n";

TEST(PlayScriptRun, AFinishedScriptEndsTheRunAndAnUnmetExpectationOrAMissingPropFailsIt) {
    if (!fs::exists(testing_support::gameBinary())) GTEST_SKIP() << "no game binary";
    testing_support::TempDirs dirs;
    EXPECT_EQ(
        play(dirs, "lamp",
             std::string(kToTheLobby) + "tap prop lamp\nexpect flag game-stages-test-lobby-lampOn = true\n"),
        0);
    EXPECT_NE(
        play(dirs, "unmet", std::string(kToTheLobby) + "expect flag game-stages-test-lobby-lampOn = true\n"),
        0);
    EXPECT_NE(play(dirs, "missing", std::string(kToTheLobby) + "wait 1\ntap prop chandelier\n"), 0);
}

}  // namespace
