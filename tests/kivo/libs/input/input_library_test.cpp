/*
 * Tests how InputLibrary turns key, controller, axis and mouse events into button states for each
 * player, "button" events and stick values. An incoming key or button event only records a phase,
 * "down" or "up"; input.update() then moves the button's state one step and announces the change.
 * Stick values and the mouse position change as soon as their event arrives, with no update
 * needed. The tests share the one Pockle.Input object, so the fixture calls init() before each of
 * them, and listeners added to the shared runtime have to be removed again.
 */
#include "kivo/libs/input/input_library.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/input/frame_events.h"
#include "engine/input/input_events.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/pockle.h"

using pockle::InputLibrary;

namespace {

// Keyboard keys through the engine's injectors; a raw "key" event for devices the injectors
// cannot make.
void key(std::string_view name, std::string_view phase) {
    engine::input().injectKey(name, phase);
}

// Goes straight to the event dispatcher, so the library sees the device record exactly as the test
// wrote it, including player numbers that are out of range.
void rawKey(std::string_view name, std::string_view phase, const Json& device) {
    engine::runtime().events().dispatchEvent(
        Json{{"name", "key"}, {"keyName", name}, {"phase", phase}, {"device", device}});
}

void controllerButton(std::string_view name, std::string_view phase, int player) {
    engine::input().injectControllerButton(name, phase, player);
}

// Each call reports the whole mouse. Leaving out the scroll sends a scroll of zero, and leaving
// out the button reports it as not held, so a plain move also acts as a release.
void mouse(double x, double y, double scrollX = 0, double scrollY = 0, bool primary = false) {
    engine::input().injectMouse(x, y, engine::MouseButtons{.primary = primary}, scrollX, scrollY);
}

void axis(int number, double value, int player = 1) {
    engine::input().injectAxis(number, value, player);
}

// Records every "button" event.
struct ButtonLog {
    std::vector<Json> events;
    engine::ListenerId id;
    // The listener holds this log's address, so the log has to stay where it was built until the
    // destructor removes the listener. Changes made before the log exists are not recorded.
    ButtonLog() {
        id = engine::runtime().events().addEventListener("button", [this](const Json& e) {
            events.push_back(e);
            return false;
        });
    }
    ~ButtonLog() { engine::runtime().events().removeEventListener(id); }
    std::vector<std::string> states() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e["state"].get<std::string>());
        return out;
    }
};

class InputTest : public ::testing::Test {
  protected:
    InputLibrary& input = Pockle.Input;
    void SetUp() override { input.init(); }
    // A button that has had no event has no state at all. Showing that as "none" keeps it apart
    // from "released", which is a real state.
    std::string state(std::string_view button, int player = 1) {
        return input.getButtonState(button, player).value_or("none");
    }
};

}  // namespace

TEST_F(InputTest, ReachedThroughThePockleTable) {
    EXPECT_EQ(&Pockle.Input, &InputLibrary::instance());
}

// ---- the state table ----

struct StepCase {
    const char* name;
    std::vector<std::string> phases;  // one phase recorded before each update
    std::vector<std::string> states;  // the state after each update
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the case in failure
// messages, so it has to stay in the same namespace as StepCase.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class InputStateTable : public InputTest, public ::testing::WithParamInterface<StepCase> {};

// Each step records one phase and runs one update, and both lists are read with the same index, so
// a case needs as many states as phases. With "down", "down", "up" the state goes justPressed,
// pressed, justReleased.
TEST_P(InputStateTable, KeyPhasesAdvanceStatesOncePerUpdate) {
    const StepCase& c = GetParam();
    for (std::size_t i = 0; i < c.phases.size(); ++i) {
        key("a", c.phases[i]);
        input.update();
        EXPECT_EQ(state("a"), c.states[i]) << "after update " << i + 1;
    }
}

TEST_P(InputStateTable, ControllerButtonsFollowTheSameTableForTheirPlayer) {
    const StepCase& c = GetParam();
    for (std::size_t i = 0; i < c.phases.size(); ++i) {
        controllerButton("buttonA", c.phases[i], 3);
        input.update();
        EXPECT_EQ(state("buttonA", 3), c.states[i]) << "after update " << i + 1;
        // Player 1 has no state for the button although player 3 is using it, so states are kept
        // apart by player.
        EXPECT_EQ(state("buttonA", 1), "none");
    }
}

// A "down" gives justPressed only from released or from no state. In "down", "up", "down" the last
// press meets justReleased and goes directly to pressed, so code waiting for justPressed does not
// see that second press. The case names become part of the test names, so they must be unique and
// made of plain letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Transitions, InputStateTable,
    ::testing::Values(
        StepCase{"PressHoldRelease",
                 {"down", "down", "down", "up", "up", "up"},
                 {"justPressed", "pressed", "pressed", "justReleased", "released", "released"}},
        StepCase{"UpFirstGoesThroughJustReleased", {"up", "up"}, {"justReleased", "released"}},
        StepCase{"PressRightAfterReleaseSkipsJustPressed",
                 {"down", "up", "down"},
                 {"justPressed", "justReleased", "pressed"}},
        StepCase{"ReleaseRightAfterPress", {"down", "up", "up"}, {"justPressed", "justReleased", "released"}},
        StepCase{"PressAgainAfterFullRelease",
                 {"down", "down", "up", "up", "down"},
                 {"justPressed", "pressed", "justReleased", "released", "justPressed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, PressAndReleaseBetweenUpdatesLeaveNoTraceOnAKnownButton) {
    // One "up" and two updates take the unknown button through justReleased to released, which
    // gives the test a known state to start from.
    key("a", "up");
    input.update();
    input.update();
    ASSERT_EQ(state("a"), "released");
    ButtonLog log;
    key("a", "down");
    // Only the last phase before an update counts. The update finds "up" on a released button, so
    // there is nothing to change and nothing to announce.
    key("a", "up");
    input.update();
    EXPECT_EQ(state("a"), "released");
    EXPECT_TRUE(log.events.empty());
}

TEST_F(InputTest, ReleaseAndPressBetweenUpdatesKeepPressedWithoutEvents) {
    key("a", "down");
    input.update();
    input.update();
    ButtonLog log;
    // The mirror case: the last phase is "down" on a button that is already pressed, so the brief
    // release goes unseen.
    key("a", "up");
    key("a", "down");
    input.update();
    EXPECT_EQ(state("a"), "pressed");
    EXPECT_TRUE(log.events.empty());
}

TEST_F(InputTest, PressedIsFalseInTheFirstUpdateThatSeesAPress) {
    input.registerAction("interact", std::vector<std::string>{"space"});
    key("space", "down");
    input.update();
    EXPECT_TRUE(input.wasButtonJustPressed("interact"));
    // The queries match one exact state each. In the update that first sees the press the state is
    // justPressed, so isButtonPressed is still false; code that wants both has to ask both
    // questions.
    EXPECT_FALSE(input.isButtonPressed("interact"));
    input.update();
    EXPECT_TRUE(input.isButtonPressed("interact"));
    EXPECT_FALSE(input.wasButtonJustPressed("interact"));
}

// init() gives the three mouse buttons a state and a phase for all four players before any mouse
// event arrives, unlike keys, which start with neither.
TEST_F(InputTest, MouseButtonsStartReleasedForEveryPlayer) {
    for (int player = 1; player <= 4; ++player) {
        for (const char* b : {"primary", "secondary", "middle"}) {
            EXPECT_EQ(state(b, player), "released");
            EXPECT_EQ(input.getButtonPhase(b, player), "up");
        }
    }
}

// ---- button events ----

TEST_F(InputTest, OneEventPerBoundActionWithTheMappedRawName) {
    // buttonA is bound to two actions, so one press sends two events. They differ in "button",
    // which holds the action, while "raw" names the physical button in both.
    input.registerAction("select", std::vector<std::string>{"enter", "buttonA"});
    input.registerAction("interact", std::vector<std::string>{"buttonA"});
    ButtonLog log;
    controllerButton("buttonA", "down", 1);
    input.update();
    ASSERT_EQ(log.events.size(), 2u);
    std::vector<std::string> names;
    for (const auto& e : log.events) {
        names.push_back(e["button"]);
        EXPECT_EQ(e["raw"], "buttonA");
        EXPECT_EQ(e["state"], "justPressed");
        EXPECT_EQ(e["playerNumber"], 1);
    }
    // Sorted because the test does not fix the order in which the actions are announced.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"interact", "select"}));
}

TEST_F(InputTest, UnboundButtonAnnouncesItsOwnName) {
    ButtonLog log;
    key("q", "down");
    input.update();
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0]["button"], "q");
    EXPECT_EQ(log.events[0]["raw"], "q");
}

TEST_F(InputTest, EventsSeeTheOldStateAndEveryChangeIsAnnounced) {
    std::vector<std::string> seen;
    // The event goes out before the new state is stored. A listener that asks the library
    // therefore gets the previous state, and has to read the new one from the event: "none" is
    // seen while justPressed is announced.
    auto id = engine::runtime().events().addEventListener("button", [&](const Json&) {
        seen.push_back(input.getButtonState("a").value_or("none"));
        return false;
    });
    ButtonLog log;
    key("a", "down");
    input.update();
    input.update();
    key("a", "up");
    input.update();
    input.update();
    input.update();  // no change: no event
    EXPECT_EQ(log.states(), (std::vector<std::string>{"justPressed", "pressed", "justReleased", "released"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "justPressed", "pressed", "justReleased"}));
    // The listener refers to a local vector, so it must be gone before the test returns.
    engine::runtime().events().removeEventListener(id);
}

TEST_F(InputTest, SetButtonStateToTheSameStateDispatchesNothing) {
    // This first change happens before the log exists, so the log counts only the two calls that
    // follow: none for the repeated state, one for the real change.
    input.setButtonState("x", "pressed");
    ButtonLog log;
    input.setButtonState("x", "pressed");
    EXPECT_TRUE(log.events.empty());
    input.setButtonState("x", "released");
    EXPECT_EQ(log.events.size(), 1u);
}

// ---- actions and mapping ----

TEST_F(InputTest, ActionsFallBackToTheButtonOfTheSameName) {
    EXPECT_EQ(input.getAction("space"), (std::vector<std::string>{"space"}));
    key("space", "down");
    input.update();
    EXPECT_TRUE(input.wasButtonJustPressed("space"));
    // States are stored under the button, and the binding is looked up when a question is asked.
    // The new action "jump" therefore reports the press of "space" at once, without another
    // update.
    input.registerAction("jump", "space");
    EXPECT_EQ(input.getAction("jump"), (std::vector<std::string>{"space"}));
    EXPECT_TRUE(input.wasButtonJustPressed("jump"));
    // An empty list undoes the binding. "jump" then stands for a button of its own name, which was
    // not pressed.
    input.registerAction("jump", std::vector<std::string>{});
    EXPECT_EQ(input.getAction("jump"), (std::vector<std::string>{"jump"}));
    EXPECT_FALSE(input.wasButtonJustPressed("jump"));
}

TEST_F(InputTest, ActionsFromButton) {
    input.registerAction("a1", std::vector<std::string>{"x", "y"});
    input.registerAction("a2", std::vector<std::string>{"y"});
    EXPECT_EQ(input.getActionsFromButton("x"), (std::vector<std::string>{"a1"}));
    EXPECT_EQ(input.getActionsFromButton("y"), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(input.getActionsFromButton("z"), (std::vector<std::string>{"z"}));
    // Bindings belong to a player. The ones above were made without a player number and do not
    // reach player 2, so the button's own name comes back.
    EXPECT_EQ(input.getActionsFromButton("x", 2), (std::vector<std::string>{"x"}));
}

TEST_F(InputTest, NoNameAsksForAnyButton) {
    // Without a name the question is whether some button is in that state. After init() the mouse
    // buttons are all released, so no button counts as just pressed.
    EXPECT_FALSE(input.wasButtonJustPressed());
    key("k", "down");
    input.update();
    EXPECT_TRUE(input.wasButtonJustPressed());
    EXPECT_EQ(input.isAnyButtonInState("justPressed"), "k");
    EXPECT_FALSE(input.isAnyButtonInState("pressed").has_value());
    EXPECT_TRUE(input.isButtonReleased());  // the mouse buttons
}

TEST_F(InputTest, MappingRenamesThroughPlayerOnesTable) {
    // Each key is a physical name and its value the name it turns into. "axis" is the exception:
    // it holds the stick table, so getMappedName gives back the word itself and not that table.
    input.mapControls(Json{{"buttonB", "buttonA"}, {"axis", {{"left", {{"x", 1}, {"y", 2}}}}}});
    EXPECT_EQ(input.getMappedName("buttonB"), "buttonA");
    EXPECT_EQ(input.getMappedName("buttonX"), "buttonX");
    EXPECT_EQ(input.getMappedName("axis"), "axis");
    input.registerAction("select", "buttonA", 2);
    ButtonLog log;
    // Player 2 presses buttonB, the mapping set without a player number turns it into buttonA, and
    // player 2's own binding turns that into "select". The event carries the mapped name as "raw".
    controllerButton("buttonB", "down", 2);
    input.update();
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0]["button"], "select");
    EXPECT_EQ(log.events[0]["raw"], "buttonA");
    EXPECT_EQ(log.events[0]["playerNumber"], 2);
    EXPECT_EQ(state("buttonA", 2), "justPressed");
    EXPECT_EQ(state("buttonB", 2), "justPressed");  // asked through the mapping too
}

// ---- players ----

TEST_F(InputTest, DevicesOutsideOneToFourAreIgnored) {
    ButtonLog log;
    controllerButton("buttonA", "down", 5);
    rawKey("buttonA", "down", Json{{"descriptor", "Gamepad 0"}, {"playerNumber", 0}});
    // The number is too large even for 64 bits, so reading it must neither throw nor wrap round to
    // a valid player.
    rawKey("buttonA", "down", Json{{"descriptor", "Gamepad 99999999999999999999"}});
    axis(1, 0.5, 7);
    input.update();
    EXPECT_TRUE(log.events.empty());
    for (int player = 1; player <= 4; ++player) EXPECT_EQ(state("buttonA", player), "none");
    EXPECT_EQ(input.getStickValues("left").x, 0);
    // Out-of-range players asked directly answer nothing.
    input.setButtonPhase("a", "down", 9);
    input.registerAction("x", "a", 9);
    EXPECT_FALSE(input.getButtonState("a", 9).has_value());
    EXPECT_FALSE(input.isButtonInState("a", "released", -1));
    // The call still returns a record for a player out of range, so the caller can read x without
    // a check.
    EXPECT_EQ(input.getStickValues("left", 5).x, 0);
}

struct DeviceCase {
    Json device;
    std::optional<int> player;
};

TEST_F(InputTest, PlayerNumberFromDevice) {
    // A null device is player 1. An explicit playerNumber wins over digits in the descriptor, and
    // all digits there are joined into one number, so "Pad 1 port 2" gives 12. Without digits
    // there is no answer.
    const std::vector<DeviceCase> cases = {
        {nullptr, 1},
        {Json{{"playerNumber", 3}, {"descriptor", "Gamepad 1"}}, 3},
        {Json{{"descriptor", "Gamepad 2"}}, 2},
        {Json{{"descriptor", "Pad 1 port 2"}}, 12},
        {Json{{"descriptor", "Keyboard"}}, std::nullopt},
        {Json::object(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(input.getPlayerNumberFromDevice(c.device), c.player) << c.device.dump();
    // This value does not fit in a 32-bit int. It has to come out above 4, so that the check for
    // players 1 to 4 turns it away.
    EXPECT_GT(input.getPlayerNumberFromDevice(Json{{"descriptor", "Gamepad 123456789012345"}}).value(), 4);
}

TEST_F(InputTest, KeyboardWithoutDigitsPlaysAsPlayerOne) {
    // The descriptor has no digits, so getPlayerNumberFromDevice gives no number for it, yet the
    // key press is credited to player 1.
    rawKey("a", "down", Json{{"descriptor", "Keyboard"}, {"type", "keyboard"}});
    input.update();
    EXPECT_EQ(state("a", 1), "justPressed");
}

TEST_F(InputTest, ConnectedDevices) {
    EXPECT_EQ(input.getPlayerCount(), 0);
    EXPECT_FALSE(input.getControllerTypeFromPlayerNumber(1).has_value());
    engine::input().connectDevice(
        engine::InputDevice{.descriptor = "Pad A", .displayName = "Nimbus", .playerNumber = 1});
    engine::input().connectDevice(
        engine::InputDevice{.descriptor = "Pad B", .displayName = "Pro Controller", .playerNumber = 2});
    engine::input().connectDevice(
        engine::InputDevice{.descriptor = "Pad C", .displayName = "Other", .playerNumber = 2});
    // Three devices are connected, but two of them share player 2, so the count is of players and
    // not of devices.
    EXPECT_EQ(input.getPlayerCount(), 2);
    EXPECT_EQ(input.getControllerTypeFromPlayerNumber(1), input.ControllerType.Nimbus);
    EXPECT_EQ(input.getControllerTypeFromPlayerNumber(2), input.ControllerType.SwitchPro);  // the first one
    EXPECT_EQ(input.getDeviceFromPlayerNumber(2).value()["descriptor"], "Pad B");
    EXPECT_FALSE(input.getDeviceFromPlayerNumber(3).has_value());
    input.vibrateDevice(2);  // an injected device cannot rumble: nothing happens
    // The engine's device list outlives this test, so the pads are taken out again to keep later
    // player counts right.
    for (const char* d : {"Pad A", "Pad B", "Pad C"}) engine::input().disconnectDevice(d);
}

TEST_F(InputTest, VibrateGoesToThePlayersDevice) {
    std::vector<std::string> vibrated;
    // Replaces both the device list and the rumble call, which shows the chosen device without
    // hardware. Player 4 has no device in the list, so the second vibrateDevice call reaches
    // nothing.
    input.setDeviceSource({[] {
                               return std::vector<Json>{Json{{"descriptor", "Pad A"}, {"playerNumber", 1}},
                                                        Json{{"descriptor", "Pad B"}, {"playerNumber", 2}}};
                           },
                           [&](const std::string& d) {
                               vibrated.push_back(d);
                               return true;
                           }});
    input.vibrateDevice(2);
    input.vibrateDevice(4);
    EXPECT_EQ(vibrated, (std::vector<std::string>{"Pad B"}));
}

// ---- the back key ----

TEST_F(InputTest, BackKeyIsConsumedOnlyOnceCaught) {
    // dispatchEvent returns true when a listener consumed the event. Until catching is switched
    // on, the back key passes through.
    EXPECT_FALSE(engine::runtime().events().dispatchEvent(
        Json{{"name", "key"}, {"keyName", "back"}, {"phase", "down"}}));
    // With an argument the method sets the switch, and without one it reads it.
    input.shouldBackButtonBeCaught(true);
    EXPECT_TRUE(input.shouldBackButtonBeCaught());
    EXPECT_TRUE(engine::runtime().events().dispatchEvent(
        Json{{"name", "key"}, {"keyName", "back"}, {"phase", "up"}}));
    // The switch covers the back key alone, so another key still passes through while it is on.
    EXPECT_FALSE(
        engine::runtime().events().dispatchEvent(Json{{"name", "key"}, {"keyName", "a"}, {"phase", "up"}}));
}

TEST_F(InputTest, DestroyStopsListening) {
    // Once destroyed, the library takes in neither keys nor mouse events, so an update finds no
    // phase to work on.
    input.destroy();
    key("a", "down");
    mouse(10, 10);
    input.update();
    EXPECT_EQ(state("a"), "none");
    EXPECT_FALSE(input.getMousePosition().has_value());
}

// ---- mouse ----

TEST_F(InputTest, MousePositionAndCentreBeforeTheFirstEvent) {
    EXPECT_FALSE(input.getMousePosition().has_value());
    EXPECT_FALSE(input.getMouseScrollY().has_value());
    EXPECT_FALSE(input.getMouseScrollDirectionY().has_value());
    // getMousePosition has no value before the first event, but the single coordinates fall back
    // to the centre of the content area, so callers of these two get a usable number.
    const double cx = input.getMouseX(), cy = input.getMouseY();
    EXPECT_EQ(cx, engine::display::Display::current().contentCenterX());
    EXPECT_EQ(cy, engine::display::Display::current().contentCenterY());
    mouse(12, 34, 0, -2);
    ASSERT_TRUE(input.getMousePosition().has_value());
    EXPECT_EQ(input.getMouseX(), 12);
    EXPECT_EQ(input.getMouseY(), 34);
    EXPECT_EQ(input.getMouseScrollY(), -2);
    // The direction keeps only the sign: -2 is Down, and a scroll of zero gives 0.
    EXPECT_EQ(input.getMouseScrollDirectionY(), input.MouseScrollDirection.Down);
    EXPECT_EQ(input.getMouseScrollDirectionX(), 0);
}

TEST_F(InputTest, ScrollRunsThroughFourUpdates) {
    ButtonLog log;
    mouse(0, 0, 0, 1);
    // A wheel sends no release, so the library lifts the scroll button itself. One scroll gives
    // justPressed, pressed, justReleased and released in four updates, and the fifth changes
    // nothing.
    for (int i = 0; i < 5; ++i) input.update();
    EXPECT_EQ(log.states(), (std::vector<std::string>{"justPressed", "pressed", "justReleased", "released"}));
    EXPECT_EQ(log.events[0]["button"], "scrollUp");
}

struct ScrollCase {
    const char* name;
    std::vector<std::pair<double, double>> scrolls;  // (x, y) of successive mouse events
    std::vector<std::string> downButtons;            // scroll buttons left in phase "down"
};

TEST_F(InputTest, ScrollDetectionComparesWithThePreviousEvent) {
    const std::vector<ScrollCase> cases = {
        {"FirstEventWithoutScroll", {{0, 0}}, {}},
        {"FirstEventScrollsDown", {{0, -1}}, {"scrollDown"}},
        {"HorizontalBothWays", {{-1, 0}, {1, 0}}, {"scrollLeft", "scrollRight"}},
    };
    for (const auto& c : cases) {
        // Starts each case without a remembered event, since a scroll is judged against the one
        // before it.
        input.init();
        for (auto [x, y] : c.scrolls) mouse(0, 0, x, y);
        std::vector<std::string> down;
        for (const char* b : {"scrollLeft", "scrollRight", "scrollUp", "scrollDown"}) {
            // No update runs in this test, so a phase set by a scroll is still "down" here. That
            // is why scrollLeft and scrollRight can both be down after opposite scrolls.
            if (input.isButtonInPhase(b, "down")) down.push_back(b);
        }
        EXPECT_EQ(down, c.downButtons) << c.name;
    }
}

TEST_F(InputTest, RepeatedScrollAmountCountsAgainOnlyAfterAZeroMove) {
    ButtonLog log;
    auto justPressedCount = [&] {
        return std::count_if(log.events.begin(), log.events.end(),
                             [](const Json& e) { return e["state"] == "justPressed"; });
    };
    mouse(0, 0, 0, 1);
    // Four updates bring scrollUp back to released, so another scroll would show up as a new
    // justPressed.
    for (int i = 0; i < 4; ++i) input.update();
    mouse(0, 0, 0, 1);  // same amount: no new scroll
    for (int i = 0; i < 4; ++i) input.update();
    EXPECT_EQ(justPressedCount(), 1);
    // The zero becomes the remembered amount, so the next 1 differs from it and counts. Without
    // this event it would be compared with 1 and ignored, as above.
    mouse(0, 0, 0, 0);
    mouse(0, 0, 0, 1);
    for (int i = 0; i < 4; ++i) input.update();
    EXPECT_EQ(justPressedCount(), 2);
}

TEST_F(InputTest, MouseButtonFlagsBecomePhases) {
    mouse(5, 5, 0, 0, true);
    EXPECT_TRUE(input.isButtonInPhase("primary", "down"));
    // A mouse event sets the phase of the buttons that are not held too, not only of the one that
    // is.
    EXPECT_TRUE(input.isButtonInPhase("secondary", "up"));
    input.update();
    EXPECT_EQ(state("primary"), "justPressed");
    mouse(5, 5, 0, 0, false);
    input.update();
    EXPECT_EQ(state("primary"), "justReleased");
}

// ---- sticks ----

TEST_F(InputTest, WithoutMappingBothSticksMirrorEachOther) {
    // The test keeps a reference to the library's own record, so later axis events show through it
    // without asking again.
    InputLibrary::StickValues& right = input.getStickValues("right");
    axis(1, 0.5);
    axis(2, -0.25);
    EXPECT_EQ(input.getStickValues("left").x, 0.5);
    EXPECT_EQ(right.x, 0.5);  // the held record sees the change
    EXPECT_EQ(right.y, -0.25);
    axis(5, 1.0);  // a trigger changes no stick
    EXPECT_EQ(right.x, 0.5);
}

TEST_F(InputTest, AxisMappingDrivesOnlyTheNamedComponents) {
    // Once an axis mapping exists, the sticks no longer mirror each other. Axis 5 is right y, so
    // -0.7 lands there and left y stays 0; axis 3 is not in the table and moves neither stick.
    input.mapControls(Json{{"axis", {{"left", {{"x", 1}, {"y", 2}}}, {"right", {{"x", 4}, {"y", 5}}}}}});
    axis(1, 0.3);
    axis(5, -0.7);
    axis(3, 0.9);
    EXPECT_EQ(input.getStickValues("left").x, 0.3);
    EXPECT_EQ(input.getStickValues("left").y, 0);
    EXPECT_EQ(input.getStickValues("right").x, 0);
    EXPECT_EQ(input.getStickValues("right").y, -0.7);
}

TEST_F(InputTest, EveryAxisEventAnnouncesTheSticks) {
    std::vector<Json> seen;
    auto id = engine::runtime().events().addEventListener("thumbstick", [&](const Json& e) {
        seen.push_back(e);
        return false;
    });
    axis(2, 1.0, 2);
    axis(9, 1.0, 2);
    // One "thumbstick" event comes for each axis event, and it carries both sticks, whichever axis
    // moved.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0]["player"], 2);
    EXPECT_EQ(seen[0]["values"]["left"]["y"], 1.0);
    EXPECT_EQ(seen[0]["values"]["right"]["y"], 1.0);
    engine::runtime().events().removeEventListener(id);
}

TEST_F(InputTest, StickAngleAndDistance) {
    struct Case {
        double x, y, offset;
        std::optional<double> angle;
    };
    // Angles run clockwise from the top, with negative y pointing up: right is 90 and straight up
    // is 360, not 0. The offset is added without wrapping, so up with 15 gives 375. A centred
    // stick has no direction and gives no angle.
    const std::vector<Case> cases = {
        {0, -1, 0, 360},  {1, 0, 0, 90},  {0, 1, 0, 180},          {-1, 0, 0, 270},
        {0, -1, 15, 375}, {1, -1, 0, 45}, {0, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        // Writing through this reference sets the stick directly, with no axis event.
        auto& v = input.getStickValues("left");
        v.x = c.x;
        v.y = c.y;
        auto angle = input.getStickAngle("left", c.offset);
        ASSERT_EQ(angle.has_value(), c.angle.has_value()) << c.x << "," << c.y;
        if (angle) {
            EXPECT_NEAR(*angle, *c.angle, 1e-9) << c.x << "," << c.y;
        }
    }
    auto& v = input.getStickValues("right");
    v.x = 3;
    v.y = 4;
    // The distance is the plain length, the root of 9 + 16, and is not cut off at 1.
    EXPECT_DOUBLE_EQ(input.getStickDistance("right"), 5);
}

// ---- a press and release the system delivers within one frame ----

static SDL_Event mouseButtonEvent(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A touchpad tap: both arrive before the frame. Each reaches the game in a frame of its own, so
// the frame's state sees the press, then the release.
TEST_F(InputTest, APressAndReleaseInOneFrameAreATap) {
    // The SDL events go through the engine's shared input object, so its state is cleared before
    // the test and again at the end.
    engine::input().resetForTesting();
    engine::FrameEvents queue;
    queue.push(mouseButtonEvent(true, 40, 50));
    queue.push(mouseButtonEvent(false, 40, 50));
    std::vector<std::string> states;
    for (int frame = 0; frame < 3; ++frame) {
        // Frame 0 delivers the press, frame 1 the release, and frame 2 finds the queue empty. If
        // both came in one frame, the update would see only the final "up" and the tap would be
        // lost.
        queue.deliver([](const SDL_Event& e) { engine::input().handleSdlEvent(e); });
        input.update();
        states.push_back(state("primary"));
    }
    EXPECT_EQ(states, (std::vector<std::string>{"justPressed", "justReleased", "released"}));
    EXPECT_TRUE(queue.empty());
    engine::input().resetForTesting();
}
