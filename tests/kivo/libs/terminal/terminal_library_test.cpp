/*
 * Checks the in-game terminal from parsing a line to the sliding panel on screen. Text becomes a
 * command name and typed arguments, execute runs the matching command, and output lands in a
 * bounded history that the panel mirrors. Most cases use the shared terminal, set up again for
 * each test under a simulator profile because it is disabled elsewhere. Slides advance only as
 * frames are stepped, so the tests check the state right after a request and again after 20
 * frames, which is enough for a slide to finish.
 */
#include "kivo/libs/terminal/terminal_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/terminal/terminal_panel.h"
#include "kivo/libs/terminal/terminal_parser.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

using testing_support::stepFrames;

using pockle::parseTerminalLine;
using pockle::TerminalLibrary;

namespace {

// Sends the release of a key through the runtime's event dispatcher, the same route the terminal
// listens on. The release is the phase that toggles it.
void keyUp(std::string_view name) {
    engine::runtime().events().dispatchEvent(Json{{"name", "key"}, {"keyName", name}, {"phase", "up"}});
}

// Gives each test the shared terminal plus a "record" command that stores the arguments it
// receives, so tests can see what the parser passed on.
class TerminalTest : public ::testing::Test {
  protected:
    TerminalLibrary& terminal = Pockle.Terminal;
    std::vector<TerminalLibrary::Arguments> calls;

    void SetUp() override {
        auto simulator = *engine::profileForName("linux");
        // The plain linux profile leaves the terminal disabled. The platform has to be set before
        // init, which takes it into account.
        simulator.environment = "simulator";
        engine::setPlatform(simulator);
        terminal.init();
        // The terminal outlives the fixture and this lambda captures it. Registering under the
        // same name replaces the command of the previous test, so a stale capture is not run.
        terminal.registerCommand("record",
                                 [this](const TerminalLibrary::Arguments& a) { calls.push_back(a); });
    }
    // Calling back() on an empty history is undefined, so an empty one reads as "".
    std::string lastLine() const { return terminal.history().empty() ? "" : terminal.history().back(); }
};

}  // namespace

TEST(TerminalTable, ReachedThroughThePockleTable) {
    EXPECT_EQ(&Pockle.Terminal, &TerminalLibrary::instance());
}

// ---- the parser ----

struct ParseCase {
    const char* line;
    const char* name;
    std::vector<Json> arguments;
};

// The expected arguments are typed: bare true and false become booleans, while False stays a
// string. A bare nil ends the list, so "print a nil b" yields just "a". A lone quote both opens
// and closes a run, which makes it an empty string. Backslashes are doubled for C++ here, and the
// parser leaves them in the value.
TEST(TerminalParser, LinesToCommandsAndArguments) {
    const std::vector<ParseCase> cases = {
        {"setFlag 'my flag' true", "setFlag", {"my flag", true}},
        {"print 'a b'", "print", {"a b"}},
        {"print   a\t b  ", "print", {"a", "b"}},
        {"cmd \"double quoted run\" x", "cmd", {"double quoted run", "x"}},
        // One backslash before the closing quote keeps the run open; two close it.
        {"cmd 'one two\\' three'", "cmd", {"one two\\' three"}},
        {"cmd 'one two\\\\' three", "cmd", {"one two\\\\", "three"}},
        {"cmd 'single'", "cmd", {"single"}},
        {"cmd \"a 'inner' b\"", "cmd", {"a 'inner' b"}},
        {"cmd false true False", "cmd", {false, true, "False"}},
        {"print a nil b", "print", {"a"}},
        {"cmd 'a\"", "cmd", {"a"}},  // starts and ends with a quote of either kind: one word
        {"cmd ' x", "cmd", {"", "x"}},
        {"cmd a 'unclosed b c", "cmd", {"a"}},
    };
    for (const auto& c : cases) {
        auto parsed = parseTerminalLine(c.line);
        // Stops at the first line without a command, because the checks below dereference the
        // result.
        ASSERT_TRUE(parsed.has_value()) << c.line;
        EXPECT_EQ(parsed->name, c.name) << c.line;
        EXPECT_EQ(parsed->arguments, c.arguments) << c.line;
    }
}

TEST(TerminalParser, EmptyLinesHaveNoCommand) {
    EXPECT_FALSE(parseTerminalLine("").has_value());
    EXPECT_FALSE(parseTerminalLine("   \t ").has_value());
}

TEST(TerminalParser, UnmatchedQuoteGoesToTheConsole) {
    // Must exist before the parse, since it collects what is printed while it is alive.
    testing_support::PrintCapture capture;
    auto parsed = parseTerminalLine("cmd a 'unclosed b c");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], "Missing matching quote for 'unclosed b c");
    // Arguments read before the unmatched quote survive; the open run and everything after it are
    // dropped.
    EXPECT_EQ(parsed->arguments, (std::vector<Json>{"a"}));
}

// ---- commands ----

TEST_F(TerminalTest, UnregisterRemovesOnlyTheRegistrationItNames) {
    // Two counters show which of the two handlers ran, as both are registered under the same name.
    int first = 0;
    int second = 0;
    const auto old = terminal.registerCommand("ping", [&](const auto&) { ++first; });
    const auto current = terminal.registerCommand("ping", [&](const auto&) { ++second; });
    // The earlier owner's id no longer names the command: a later one under the name stays.
    EXPECT_FALSE(terminal.unregisterCommand("ping", old));
    terminal.execute("ping");
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(terminal.unregisterCommand("ping", current));
    EXPECT_FALSE(terminal.hasCommand("ping"));
    terminal.execute("ping");
    // The sum is still 1: running a removed command calls neither handler.
    EXPECT_EQ(first + second, 1);
    // Without an id, the name alone decides: false when nothing is registered under it, and true
    // for "pong" below, whoever registered it.
    EXPECT_FALSE(terminal.unregisterCommand("ping"));
    terminal.registerCommand("pong", [](const auto&) {});
    EXPECT_TRUE(terminal.unregisterCommand("pong"));
}

TEST_F(TerminalTest, RegisteredCommandRunsWithItsArguments) {
    terminal.execute("record 'my flag' true nil ignored");
    ASSERT_EQ(calls.size(), 1u);
    // The bare nil cuts the list, so "ignored" never reaches the command.
    EXPECT_EQ(calls[0], (TerminalLibrary::Arguments{"my flag", true}));
    testing_support::PrintCapture capture;
    // A copy, so that it can be compared with the history after the unknown command, which must
    // leave no trace in the console or the history.
    const auto before = terminal.history();
    terminal.execute("nosuch a b");
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(terminal.history(), before);
}

TEST_F(TerminalTest, RegisteringReplacesByName) {
    int second = 0;
    terminal.registerCommand(
        "record", [&](const TerminalLibrary::Arguments&) { ++second; }, "Second.");
    terminal.execute("record");
    // The fixture's own handler was replaced, not run alongside the new one.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(second, 1);
    EXPECT_EQ(terminal.getCommand("record")->description, "Second.");
    EXPECT_TRUE(terminal.hasCommand("help"));
    EXPECT_FALSE(terminal.hasCommand("nosuch"));
}

TEST_F(TerminalTest, HelpTexts) {
    terminal.registerCommand(
        "setFlag", [](const TerminalLibrary::Arguments&) {}, "Sets a flag.");
    struct Case {
        const char* line;
        const char* printed;
    };
    // The command list is alphabetical and includes "record" from the fixture. A command without a
    // description, help itself among them, gets the fallback text, which differs from the one for
    // an unknown name. Spaces inside the quotes and at line ends are part of the expected text.
    const std::vector<Case> cases = {
        {"help", "Valid commands: clear, close, help, hide, print, record, run, setFlag"},
        {"help setFlag", "Sets a flag."},
        {"help clear", "Clears the terminal history."},
        {"help close", "Closes the terminal."},
        {"help run", "Runs a batch file. Usage: 'run batchFileName' arg1 arg2 "},
        {"help print", "Prints to the terminal. Usage: 'print \"Hello, world!\" \"something else\" 14'"},
        {"help record", "No description for ' record' found."},
        {"help help", "No description for ' help' found."},
        {"help nosuch", "'nosuch' command not found, to see a list of valid commands simply enter 'help'."},
    };
    for (const auto& c : cases) {
        terminal.execute(c.line);
        EXPECT_EQ(lastLine(), c.printed) << c.line;
    }
}

// Typed and direct printing differ on nil: in a typed line it ends the arguments, so "a nil b"
// prints "a", while a nullptr passed to print() is written out as "nil".
TEST_F(TerminalTest, PrintJoinsValuesWithSpaceTabSpace) {
    terminal.execute("print \"Hello, world!\" \"something else\" 14");
    EXPECT_EQ(lastLine(), "Hello, world! \t something else \t 14");
    terminal.execute("print 'a b'");
    EXPECT_EQ(lastLine(), "a b");
    terminal.execute("print a nil b");
    EXPECT_EQ(lastLine(), "a");
    terminal.execute("print true false");
    EXPECT_EQ(lastLine(), "true \t false");
    terminal.print("n", 14, 2.5, true, nullptr);
    EXPECT_EQ(lastLine(), "n \t 14 \t 2.5 \t true \t nil");
}

TEST_F(TerminalTest, RunAnnouncesItsFile) {
    terminal.execute("run setup.txt a b");
    EXPECT_EQ(lastLine(), "Running command: setup.txt");
    // Without a file name the command falls back to its usage text, the same one "help run"
    // prints.
    terminal.execute("run");
    EXPECT_EQ(lastLine(), "Runs a batch file. Usage: 'run batchFileName' arg1 arg2 ");
}

TEST_F(TerminalTest, HistoryKeepsTheLatestLines) {
    for (int i = 1; i <= 6; ++i) terminal.print("line " + std::to_string(i));
    ASSERT_EQ(terminal.history().size(), 5u);
    EXPECT_EQ(terminal.history().front(), "line 2");
    EXPECT_EQ(terminal.history().back(), "line 6");
    terminal.execute("clear");
    // Empty even though a command has just run: execute does not add the line itself to the
    // history, whereas submit does.
    EXPECT_TRUE(terminal.history().empty());

    // The limit comes from the options given to init; with 2, printing 1, 2 and 3 keeps "2" and
    // "3".
    terminal.init(Json{{"historySize", 2}});
    for (int i = 1; i <= 3; ++i) terminal.print(i);
    EXPECT_EQ(terminal.history(), (std::deque<std::string>{"2", "3"}));
}

TEST_F(TerminalTest, DisabledOutsideTheSimulator) {
    EXPECT_FALSE(terminal.isDisabled());
    engine::setPlatform(*engine::profileForName("linux"));
    // Init runs again so that the terminal takes the new platform into account.
    terminal.init();
    EXPECT_TRUE(terminal.isDisabled());
    keyUp("tab");
    stepFrames(20);
    EXPECT_FALSE(terminal.isVisible());
    // Disabling affects the panel and its key. Commands called from code still run and still write
    // to the history.
    terminal.execute("print still runs");
    EXPECT_EQ(lastLine(), "still \t runs");
}

TEST_F(TerminalTest, InitFillsDefaultOptions) {
    EXPECT_EQ(terminal.options()["historySize"], 5);
    EXPECT_EQ(terminal.options()["toggleKey"], "tab");
    EXPECT_EQ(terminal.options()["textSize"], 10);
    EXPECT_EQ(terminal.options()["size"], 0.35);
}

// ---- typing ----

TEST_F(TerminalTest, TypedLinesAreRecordedParsedAndRun) {
    // The panel, and with it the text field, exists only while the terminal is shown or sliding.
    // Passing true skips the slide.
    terminal.show(true);
    auto& field = terminal.panel()->field();
    field.setText("record ");
    // Both setText and insert must reach the echo, which mirrors the field's whole text.
    field.insert("x");
    EXPECT_EQ(terminal.panel()->echo(), "record x");
    field.submit();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (TerminalLibrary::Arguments{"x"}));
    // The "record" command prints nothing, so this line is the typed text itself, stored by
    // submitting it.
    EXPECT_EQ(lastLine(), "record x");
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(terminal.panel()->echo(), "");
}

// The toggle key is named "tab", yet its letters must survive in "table" and "stab". Just the tab
// character goes, and the space after it still separates the command from its argument.
TEST_F(TerminalTest, OnlyTheTabCharacterIsStrippedFromTypedText) {
    terminal.submit("record\t table stab");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (TerminalLibrary::Arguments{"table", "stab"}));
    EXPECT_EQ(lastLine(), "record table stab");
}

TEST_F(TerminalTest, AnotherToggleKeyStripsItsOwnCharacter) {
    terminal.init(Json{{"toggleKey", "`"}});
    // With the backtick as toggle key the backtick is removed and the tab stays. A key such as
    // "f1" types no character of its own, so nothing is removed.
    EXPECT_EQ(terminal.cleanTyped("print `a\tb"), "print a\tb");
    terminal.init(Json{{"toggleKey", "f1"}});
    EXPECT_EQ(terminal.cleanTyped("print f1"), "print f1");
}

// ---- showing and hiding ----

TEST_F(TerminalTest, ShowSlidesInThenMarksVisibleAndFocuses) {
    terminal.print("before");
    terminal.show();
    ASSERT_NE(terminal.panel(), nullptr);
    // Each history line is preceded by a newline, so the text starts with one.
    EXPECT_EQ(terminal.panel()->historyText(), "\nbefore");
    EXPECT_FALSE(terminal.isVisible());
    // The slide starts one full panel height above the origin, out of sight, and moves down to
    // restingY().
    EXPECT_DOUBLE_EQ(terminal.panel()->y(), -terminal.panel()->height());
    stepFrames(5);
    EXPECT_FALSE(terminal.isVisible());
    EXPECT_GT(terminal.panel()->y(), -terminal.panel()->height());
    stepFrames(15);
    // Visibility and focus come at the end of the slide; at 5 frames the panel had moved but did
    // not yet count as visible.
    EXPECT_TRUE(terminal.isVisible());
    EXPECT_DOUBLE_EQ(terminal.panel()->y(), terminal.panel()->restingY());
    EXPECT_TRUE(terminal.panel()->field().hasFocus());
    terminal.print("after");
    EXPECT_EQ(terminal.panel()->historyText(), "\nbefore\nafter");
}

TEST_F(TerminalTest, HideSlidesOutThenRemovesThePanel) {
    terminal.show(true);
    EXPECT_TRUE(terminal.isVisible());
    terminal.hide();
    // Hiding reverses the order of showing: focus goes at once, while the terminal counts as
    // visible until the slide is over and the panel is removed.
    EXPECT_FALSE(terminal.panel()->field().hasFocus());
    EXPECT_TRUE(terminal.isVisible());
    stepFrames(20);
    EXPECT_FALSE(terminal.isVisible());
    EXPECT_EQ(terminal.panel(), nullptr);
}

TEST_F(TerminalTest, ShowWhileSlidingNeedsTheImmediatelyFlag) {
    terminal.show();
    stepFrames(3);
    // Taken mid-slide. A second show that restarted the slide would put the panel back at its
    // starting position.
    const double y = terminal.panel()->y();
    terminal.show();
    EXPECT_DOUBLE_EQ(terminal.panel()->y(), y);  // not restarted
    terminal.hide();
    EXPECT_TRUE(terminal.isSliding());
    stepFrames(20);
    EXPECT_TRUE(terminal.isVisible());  // the hide was ignored
    terminal.show();
    stepFrames(3);
    // The flag overrides whatever the terminal is doing and removes the panel at once. The frames
    // stepped afterwards check that no leftover slide brings it back.
    terminal.hide(true);
    EXPECT_FALSE(terminal.isVisible());
    EXPECT_EQ(terminal.panel(), nullptr);
    stepFrames(20);
    EXPECT_FALSE(terminal.isVisible());
}

TEST_F(TerminalTest, ToggleKeyOpensAndCloses) {
    // A key other than the toggle key must have no effect.
    keyUp("a");
    stepFrames(20);
    EXPECT_FALSE(terminal.isVisible());
    keyUp("tab");
    stepFrames(20);
    EXPECT_TRUE(terminal.isVisible());
    // The press of the toggle key is ignored. If both phases toggled, one keystroke would open the
    // terminal and close it again.
    engine::runtime().events().dispatchEvent(Json{{"name", "key"}, {"keyName", "tab"}, {"phase", "down"}});
    stepFrames(20);
    EXPECT_TRUE(terminal.isVisible());
    keyUp("tab");
    stepFrames(20);
    EXPECT_FALSE(terminal.isVisible());
}

TEST_F(TerminalTest, KeyEventsAreNotConsumed) {
    // A false result means that the event was not consumed, even though this key toggles the
    // terminal.
    EXPECT_FALSE(
        engine::runtime().events().dispatchEvent(Json{{"name", "key"}, {"keyName", "tab"}, {"phase", "up"}}));
}

TEST_F(TerminalTest, DisabledTerminalNeverOpens) {
    terminal.show(true);
    // Disabling an open terminal takes the panel away without a slide. Until enable is called,
    // neither the key nor show(true) can open it.
    terminal.disable();
    EXPECT_TRUE(terminal.isDisabled());
    EXPECT_FALSE(terminal.isVisible());
    EXPECT_EQ(terminal.panel(), nullptr);
    keyUp("tab");
    stepFrames(20);
    terminal.show(true);
    EXPECT_FALSE(terminal.isVisible());
    terminal.enable();
    terminal.toggle(true);
    EXPECT_TRUE(terminal.isVisible());
}

TEST_F(TerminalTest, CloseAndHideCommands) {
    for (const char* command : {"close", "hide"}) {
        terminal.show(true);
        // The parser turns the word into a boolean that the command takes as the immediate flag.
        // Without it the panel slides out and stays visible until the frames have run.
        terminal.execute(std::string(command) + " true");
        EXPECT_FALSE(terminal.isVisible()) << command;
        terminal.show(true);
        terminal.execute(command);
        EXPECT_TRUE(terminal.isVisible()) << command;
        stepFrames(20);
        EXPECT_FALSE(terminal.isVisible()) << command;
    }
}

TEST_F(TerminalTest, TouchOnThePanelGivesTheFocusBack) {
    terminal.show(true);
    terminal.panel()->field().blur();
    // This touch lies 50 units beyond the panel's height and so misses it; the one at y 5 hits it
    // and restores the focus.
    engine::runtime().events().dispatchEvent(
        Json{{"name", "touch"}, {"phase", "began"}, {"x", 10}, {"y", terminal.panel()->height() + 50}});
    EXPECT_FALSE(terminal.panel()->field().hasFocus());
    engine::runtime().events().dispatchEvent(
        Json{{"name", "touch"}, {"phase", "began"}, {"x", 10}, {"y", 5}});
    EXPECT_TRUE(terminal.panel()->field().hasFocus());
}

TEST_F(TerminalTest, DestroyStopsListeningAndRemovesThePanel) {
    terminal.show();
    // Called in mid-slide, so the frames below also show that the unfinished slide cannot make the
    // terminal visible later.
    terminal.destroy();
    EXPECT_EQ(terminal.panel(), nullptr);
    keyUp("tab");
    stepFrames(20);
    EXPECT_FALSE(terminal.isVisible());
}

TEST_F(TerminalTest, PanelLayout) {
    namespace display = engine::display;
    auto& screen = display::Display::current();
    // Printed before the panel exists, so the history object has text to lay out.
    terminal.print("one");
    terminal.show(true);
    const auto* panel = terminal.panel();
    EXPECT_DOUBLE_EQ(panel->background().width(), screen.contentWidth());
    EXPECT_DOUBLE_EQ(panel->background().height(), 0.35 * screen.contentHeight());
    EXPECT_DOUBLE_EQ(panel->background().alpha, 0.75);
    EXPECT_DOUBLE_EQ(panel->historyObject().alpha, 0.5);
    EXPECT_EQ(panel->historyText(), "\none");
    // The echo line at the panel's bottom edge, the history directly above it.
    const auto echo = panel->echoObject().contentBounds();
    const auto history = panel->historyObject().contentBounds();
    EXPECT_NEAR(echo.yMax, panel->background().contentBounds().yMax, 1e-6);
    EXPECT_NEAR(history.yMax, echo.yMin, 1e-6);
    // The real field sits below the visible content; what the user reads while typing is the echo
    // line.
    EXPECT_GE(panel->fieldY(), screen.contentHeight());

    // Kept on top of everything added later.
    auto other = display::newRect(nullptr, 0, 0, 10, 10);
    EXPECT_NE(screen.stage()->children().back(), panel->group());
    terminal.update();
    EXPECT_EQ(screen.stage()->children().back(), panel->group());

    // Removes the panel, so the pointer above must not be used after this. The rectangle is then
    // alone on the stage, which shows that the panel left no objects behind.
    terminal.hide(true);
    EXPECT_EQ(screen.stage()->indexOf(other.get()), 0);
    EXPECT_EQ(screen.stage()->numChildren(), 1u);
}
