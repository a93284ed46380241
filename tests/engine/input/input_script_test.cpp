/*
 * Checks the text format of input scripts and how a script plays them back as input. The parse
 * tests look at single lines through parseLine; the others parse a whole text, step the runtime
 * with run() and compare what a Recorder heard, with its frame. Script frames are absolute, so
 * fromNow shifts them by the current frame, and the Recorder subtracts that frame again. Both must
 * be set up before the runtime is stepped, or their bases would differ.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "tests/support/temp_dirs.h"

namespace {

using Command = engine::InputScript::Command;
using Kind = Command::Kind;

// The runtime's frame counter runs on across the tests of one process, so scripts and records
// count frames from the frame at which the test starts: the script's text with each line's frame moved by the
// current frame.
std::string fromNow(std::string_view text) {
    // At frame 100, "2 tap 100 200" becomes "102 tap 100 200".
    const std::uint64_t base = engine::runtime().frame();
    std::string out;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line break has to end the loop here; npos + 1 would wrap to 0 and
        // read the same text again for ever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::size_t digits = 0;
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
        // Only digits followed by a space count as a frame. Comments, blank lines and other text
        // are copied as they are.
        if (digits > 0 && digits < line.size() && line[digits] == ' ')
            out += std::to_string(base + std::stoull(std::string(line.substr(0, digits)))) +
                   std::string(line.substr(digits));
        else
            out += std::string(line);
        // Blank lines are kept too, so the line numbers in error messages still match the text of
        // the test.
        out += '\n';
    }
    return out;
}

// "frame name[:phase or type]" for each input event, in order, frames counted from the
// recorder's start.
struct Recorder {
    std::vector<std::string> lines;
    std::vector<Json> events;
    std::vector<engine::ListenerId> ids;
    // Set before the constructor's body registers the listeners, which subtract it from the
    // current frame.
    std::uint64_t base = engine::runtime().frame();
    Recorder() {
        for (const char* name : {"mouse", "touch", "tap", "key"})
            ids.push_back(engine::runtime().events().addEventListener(name, [this](const Json& e) {
                events.push_back(e);
                // A phase is preferred to a type. A tap has neither and gets no suffix, so it
                // reads "3 tap".
                std::string detail = e.contains("phase")  ? e["phase"].get<std::string>()
                                     : e.contains("type") ? e["type"].get<std::string>()
                                                          : "";
                std::string line =
                    std::to_string(engine::runtime().frame() - base) + " " + e["name"].get<std::string>();
                if (e.contains("keyName")) line += " " + e["keyName"].get<std::string>();
                if (!detail.empty()) line += ":" + detail;
                lines.push_back(line);
                return false;
            }));
    }
    // The listeners point to this object and must not outlive it.
    ~Recorder() {
        for (auto id : ids) engine::runtime().events().removeEventListener(id);
    }
};

// Steps the runtime, feeding the script each frame as the app does.
void run(engine::InputScript& script, int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::runtime().step();
        script.update(engine::runtime().frame());
    }
}

}  // namespace

// Covers spaces and tabs around the fields, a trailing carriage return, and names made of symbols.
// A key or button without a phase leaves phase empty, which stands for a press and a release. In
// "2 button up" the word is the name of the button, not a phase.
TEST(InputScriptParseTest, GoodLines) {
    struct Case {
        const char* line;
        Command expected;
    } cases[] = {
        {"10 tap 160 240", {.kind = Kind::Tap, .frame = 10, .x1 = 160, .y1 = 240}},
        {"  3\ttap  -1.5 2.25  ", {.kind = Kind::Tap, .frame = 3, .x1 = -1.5, .y1 = 2.25}},
        {"0 drag 1 2 3 4 5",
         {.kind = Kind::Drag, .frame = 0, .x1 = 1, .y1 = 2, .x2 = 3, .y2 = 4, .frames = 5}},
        {"7 key escape", {.kind = Kind::Key, .frame = 7, .name = "escape"}},
        {"7 key f11 down", {.kind = Kind::Key, .frame = 7, .name = "f11", .phase = "down"}},
        {"8 button buttonA up", {.kind = Kind::Button, .frame = 8, .name = "buttonA", .phase = "up"}},
        {"9 mouse 5 6\r", {.kind = Kind::Mouse, .frame = 9, .x1 = 5, .y1 = 6}},
        {"1 key numPad+", {.kind = Kind::Key, .frame = 1, .name = "numPad+"}},
        {"1 key \\", {.kind = Kind::Key, .frame = 1, .name = "\\"}},
        {"2 button rightShoulderButton2", {.kind = Kind::Button, .frame = 2, .name = "rightShoulderButton2"}},
        {"2 button up", {.kind = Kind::Button, .frame = 2, .name = "up"}},
        // Nothing happens after the command's own frame, so the last frame is fine.
        {"18446744073709551615 key a down",
         {.kind = Kind::Key, .frame = 18446744073709551615u, .name = "a", .phase = "down"}},
        {"18446744073709551614 tap 1 2",
         {.kind = Kind::Tap, .frame = 18446744073709551614u, .x1 = 1, .y1 = 2}},
    };
    for (const auto& c : cases) {
        std::string error;
        auto got = engine::InputScript::parseLine(c.line, error);
        ASSERT_TRUE(got.has_value()) << c.line << ": " << error;
        EXPECT_EQ(*got, c.expected) << c.line;
        EXPECT_TRUE(error.empty());
    }
}

// No command may come back, and the error must say something. Among the numbers,
// 18446744073709551616 is one more than 64 bits can hold, so it fails as a frame by itself, before
// any release is considered.
TEST(InputScriptParseTest, BadLinesSayWhy) {
    const char* bad[] = {
        "x tap 1 2",
        "-1 tap 1 2",
        "10",
        "10 jump 1 2",
        "10 tap 1",
        "10 tap 1 2 3",
        "10 tap one 2",
        "10 tap nan 2",
        "10 tap inf 2",
        "10 drag 1 2 3 4",
        "10 drag 1 2 3 4 0",
        "10 drag 1 2 3 4 2.5",
        "10 key",
        "10 key a sideways",
        "10 key a down extra",
        "10 button",
        "10 mouse 1",
        "1.5 tap 1 2",
        // Names the engine never reports.
        "10 key Escape",
        "10 key esc",
        "10 key buttonA",
        "10 button a",
        "10 button buttonZ",
        "10 button leftTrigger",
        // The release (or the drag's end) would fall past the last frame and wrap to frame 0.
        "18446744073709551615 tap 1 2",
        "18446744073709551615 key a",
        "18446744073709551614 drag 1 2 3 4 2",
        "18446744073709551616 tap 1 2",
    };
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(engine::InputScript::parseLine(line, error).has_value()) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

TEST(InputScriptParseTest, BlankLinesAndCommentsAreNoErrors) {
    for (const char* line : {"", "   ", "# a comment", "  # 10 tap 1 2", "\r"}) {
        // Starts out filled to show that parseLine clears it. With no command returned, an empty
        // error is what tells a blank line or a comment from a bad line.
        std::string error = "stale";
        EXPECT_FALSE(engine::InputScript::parseLine(line, error).has_value()) << line;
        EXPECT_TRUE(error.empty()) << line;
    }
}

TEST(InputScriptTest, BadLinesPrintOneLineEachAndAreCounted) {
    testing_support::PrintCapture out;
    Recorder r;
    engine::InputScript script;
    EXPECT_EQ(script.parse(fromNow("# start\n1 key a down\n2 wobble\n\n3 key b down\n4 key Enter")), 2u);
    ASSERT_EQ(out.lines().size(), 2u);
    EXPECT_TRUE(out.contains("Input script error: line 3"));
    EXPECT_TRUE(out.contains("Input script error: line 6: unknown key name \"Enter\""));
    EXPECT_EQ(script.errors(), 2u);
    EXPECT_TRUE(script.playLines().empty());
    run(script, 3);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"1 key a:down", "3 key b:down"}));
    EXPECT_TRUE(script.finished());
}

// Such lines are neither commands nor errors: parse counts just "5 key a", and nothing is printed.
// They are kept with their line number in the text and without the spaces at the end.
TEST(InputScriptTest, LinesWithoutAFrameAreKeptAsPlayLines) {
    testing_support::PrintCapture out;
    engine::InputScript script;
    EXPECT_EQ(script.parse("5 key a\ntap prop lamp\n# note\n+30 wait stage test-hall  \n"), 1u);
    EXPECT_TRUE(out.lines().empty());
    EXPECT_EQ(script.errors(), 0u);
    EXPECT_EQ(script.playLines(), (std::vector<engine::InputScript::PlayLine>{
                                      {2, "tap prop lamp"}, {4, "+30 wait stage test-hall"}}));
}

TEST(InputScriptTest, TapPressesInItsFrameAndReleasesInTheNext) {
    // A tap of an earlier test in this process must not count as the first of a double tap.
    for (int i = 0; i < 60; ++i) engine::runtime().step();
    Recorder r;
    engine::InputScript script;
    script.parse(fromNow("2 tap 100 200\n"));
    run(script, 4);
    // The mouse event comes before its touch in both frames, and the tap follows the end of the
    // touch, so it is the fifth event, at index 4.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"2 mouse:down", "2 touch:began", "3 mouse:up",
                                                 "3 touch:ended", "3 tap"}));
    EXPECT_EQ(r.events[0]["x"], 100.0);
    EXPECT_EQ(r.events[0]["y"], 200.0);
    EXPECT_EQ(r.events[0]["isPrimaryButtonDown"], true);
    EXPECT_EQ(r.events[4]["numTaps"], 1);
}

// The way is split into three equal moves of (10, 20), the last of which lands on the end point.
// The press is in frame 1 and the release in frame 1 + 3 = 4.
TEST(InputScriptTest, DragMovesEvenlyAndReleasesAtTheEnd) {
    Recorder r;
    engine::InputScript script;
    script.parse(fromNow("1 drag 0 0 30 60 3\n"));
    run(script, 6);
    std::vector<std::pair<double, double>> drags;
    for (const auto& e : r.events)
        if (e["name"] == "mouse" && e["type"] == "drag") drags.emplace_back(e["x"], e["y"]);
    EXPECT_EQ(drags, (std::vector<std::pair<double, double>>{{10, 20}, {20, 40}, {30, 60}}));
    EXPECT_EQ(r.lines.front(), "1 mouse:down");
    EXPECT_EQ(r.lines.back(), "4 touch:ended");
    for (const auto& line : r.lines) EXPECT_NE(line, "4 tap");  // moved too far for a tap
    EXPECT_TRUE(script.finished());
}

// Without a phase the press comes in the command's frame and the release in the next; with one,
// only that phase is sent. Buttons arrive as key events too, from the gamepad of player 1.
TEST(InputScriptTest, KeysAndButtonsWithAndWithoutPhases) {
    Recorder r;
    engine::InputScript script;
    script.parse(fromNow("1 key space\n1 button buttonB\n3 key escape down\n4 key escape up\n"));
    run(script, 5);
    EXPECT_EQ(r.lines,
              (std::vector<std::string>{"1 key space:down", "1 key buttonB:down", "2 key space:up",
                                        "2 key buttonB:up", "3 key escape:down", "4 key escape:up"}));
    EXPECT_EQ(r.events[1]["device"]["type"], "gamepad");
    EXPECT_EQ(r.events[1]["device"]["playerNumber"], 1);
    EXPECT_EQ(r.events[0]["device"]["type"], "keyboard");
}

// The script line names no buttons, so the secondary one pressed by injectMouse must stay down,
// which turns the move into a drag.
TEST(InputScriptTest, MouseMovesKeepTheButtons) {
    Recorder r;
    engine::InputScript script;
    script.parse(fromNow("1 mouse 5 5\n"));
    engine::input().injectMouse(0, 0, engine::MouseButtons{.secondary = true});
    run(script, 1);
    EXPECT_EQ(r.events.back()["type"], "drag");
    EXPECT_EQ(r.events.back()["isSecondaryButtonDown"], true);
    EXPECT_EQ(r.events.back()["x"], 5.0);
}

// One update at the tenth frame plays everything that is due. Commands go by frame, so a comes
// before b although it is written later; b and c share a frame and keep the order of the script.
TEST(InputScriptTest, LateUpdatesCatchUpInOrder) {
    Recorder r;
    engine::InputScript script;
    script.parse(fromNow("5 key b down\n2 key a down\n5 key c down\n"));
    for (int i = 0; i < 10; ++i) engine::runtime().step();
    script.update(engine::runtime().frame());
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_EQ(r.events[0]["keyName"], "a");
    EXPECT_EQ(r.events[1]["keyName"], "b");
    EXPECT_EQ(r.events[2]["keyName"], "c");
}

// The file's frame is not shifted, so it may already have passed, in which case the update catches
// up. Until then the script is unfinished, and two rounds are enough for the press and the release
// that follows one frame later.
TEST(InputScriptTest, LoadReadsAFileAndAMissingOneIsReported) {
    testing_support::TempDirs dirs;
    testing_support::PrintCapture out;
    engine::InputScript script;
    EXPECT_FALSE(script.load(dirs.root() / "missing.txt"));
    EXPECT_EQ(out.lines().size(), 1u);
    auto path = dirs.root() / "script.txt";
    ASSERT_TRUE(engine::files::writeAtomic(path, "1 key a\n"));
    EXPECT_TRUE(script.load(path));
    EXPECT_FALSE(script.finished());
    run(script, 2);
    EXPECT_TRUE(script.finished());
}
