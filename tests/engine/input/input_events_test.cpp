/*
 * Drives the engine's input layer with hand-built SDL events and with its inject calls, then
 * checks the JSON events that reach listeners. A test first puts a Recorder on the runtime's
 * dispatcher, then sends input through in(), and compares what was collected, in order. The input
 * object and the runtime are reached through global accessors and outlive each test's Recorder, so
 * listeners are taken off again and the device tests disconnect what they connected. Taps are
 * timed in runtime frames, so those tests step frames to let time pass.
 */
#include "engine/input/input_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/key_names.h"
#include "engine/runtime/runtime.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

using testing_support::stepFrames;

namespace {

// Every input event, in order.
struct Recorder {
    // Copies of the dispatched events, so they can be read after the dispatch has ended.
    std::vector<Json> events;
    // Kept only so that the destructor can take the same listeners off again.
    std::vector<engine::ListenerId> ids;
    Recorder() {
        for (const char* name : {"mouse", "touch", "tap", "key", "axis", "inputDeviceStatus"})
            ids.push_back(engine::runtime().events().addEventListener(name, [this](const Json& e) {
                events.push_back(e);
                return false;
            }));
    }
    // The listeners hold a pointer to this object; left registered, they would write into a dead
    // Recorder on the next event.
    ~Recorder() {
        for (auto id : ids) engine::runtime().events().removeEventListener(id);
    }
    // A copy would share the ids and remove the listeners of the original, while those listeners
    // went on filling the original's events.
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    std::vector<Json> named(std::string_view name) const {
        std::vector<Json> out;
        for (const auto& e : events)
            if (e["name"] == name) out.push_back(e);
        return out;
    }
    // Gives "name:phase" for events with a phase and the bare name otherwise, so a click reads
    // "mouse", "touch:began", and so on. Mouse events carry their kind in "type", which is left
    // out here.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            out.push_back(e["name"].get<std::string>() +
                          (e.contains("phase") ? ":" + e["phase"].get<std::string>() : ""));
        return out;
    }
};

// The button state field stays zero, so the event type alone tells a press from a release. Pass
// SDL_TOUCH_MOUSEID as which to imitate the mouse events SDL makes from fingers.
SDL_Event mouseButton(bool down, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(bool down, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// Takes the event by value, so the recorded one keeps its time.
Json withoutTime(Json e) {
    e.erase("time");
    return e;
}

engine::InputEvents& in() {
    return engine::input();
}

}  // namespace

// The transform maps window to content positions: (100, 40) becomes (50, 30), and x 120 becomes
// 60. Moving with a button held is reported as "drag" instead of "move", and the button flags
// describe the state after the event, so the "up" already shows the button released.
TEST(InputMouseTest, SdlMouseGivesContentPositionsButtonsAndTypes) {
    Recorder r;
    in().setContentTransform([](double x, double y) { return std::pair{x / 2, y / 2 + 10}; });
    in().handleSdlEvent(mouseMotion(100, 40));
    in().handleSdlEvent(mouseButton(true, SDL_BUTTON_RIGHT, 100, 40));
    in().handleSdlEvent(mouseMotion(120, 40));
    in().handleSdlEvent(mouseButton(false, SDL_BUTTON_RIGHT, 120, 40));
    in().handleSdlEvent(mouseButton(true, SDL_BUTTON_MIDDLE, 120, 40));
    auto mouse = r.named("mouse");
    ASSERT_EQ(mouse.size(), 5u);
    EXPECT_EQ(mouse[0]["type"], "move");
    EXPECT_EQ(mouse[0]["x"], 50.0);
    EXPECT_EQ(mouse[0]["y"], 30.0);
    EXPECT_EQ(mouse[0]["isSecondaryButtonDown"], false);
    EXPECT_EQ(mouse[1]["type"], "down");
    EXPECT_EQ(mouse[1]["isSecondaryButtonDown"], true);
    EXPECT_EQ(mouse[1]["isPrimaryButtonDown"], false);
    EXPECT_EQ(mouse[2]["type"], "drag");
    EXPECT_EQ(mouse[2]["x"], 60.0);
    EXPECT_EQ(mouse[2]["isSecondaryButtonDown"], true);
    EXPECT_EQ(mouse[3]["type"], "up");
    EXPECT_EQ(mouse[3]["isSecondaryButtonDown"], false);
    EXPECT_EQ(mouse[4]["isMiddleButtonDown"], true);
    for (const auto& m : mouse) {
        EXPECT_EQ(m["scrollX"], 0.0);
        EXPECT_EQ(m["scrollY"], 0.0);
    }
    // Only the primary button makes touches.
    EXPECT_TRUE(r.named("touch").empty());
}

// The wheel events are given no position, so x and y must come from the motion before them.
TEST(InputMouseTest, WheelGivesScrollAmountsAtTheLastPosition) {
    Recorder r;
    in().handleSdlEvent(mouseMotion(30, 40));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseX = 0;
    wheel.wheel.preciseY = 1;
    in().handleSdlEvent(wheel);
    // preciseY is still 1 from the first event. A flipped direction negates both axes, so (2, 1)
    // is reported as (-2, -1).
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.preciseX = 2;
    in().handleSdlEvent(wheel);
    auto mouse = r.named("mouse");
    ASSERT_EQ(mouse.size(), 3u);
    EXPECT_EQ(mouse[1]["type"], "scroll");
    EXPECT_EQ(mouse[1]["scrollY"], 1.0);
    EXPECT_EQ(mouse[1]["x"], 30.0);
    EXPECT_EQ(mouse[1]["y"], 40.0);
    EXPECT_EQ(mouse[2]["scrollX"], -2.0);
    EXPECT_EQ(mouse[2]["scrollY"], -1.0);
}

// The mouse event comes before the touch it causes, and the tap comes last, after the touch has
// ended. The 4 units of movement are still within a tap's limit, and the tap is placed where the
// button was released, at x 14, not where it was pressed.
TEST(InputMouseTest, PrimaryButtonMakesATouchAndAClickMakesATap) {
    Recorder r;
    in().handleSdlEvent(mouseButton(true, SDL_BUTTON_LEFT, 10, 20));
    in().handleSdlEvent(mouseMotion(14, 20));
    in().handleSdlEvent(mouseButton(false, SDL_BUTTON_LEFT, 14, 20));
    EXPECT_EQ(r.names(), (std::vector<std::string>{"mouse", "touch:began", "mouse", "touch:moved", "mouse",
                                                   "touch:ended", "tap"}));
    auto touches = r.named("touch");
    for (const auto& t : touches) {
        EXPECT_EQ(t["id"], engine::InputEvents::kMouseTouchId);
        EXPECT_EQ(t["xStart"], 10.0);
        EXPECT_EQ(t["yStart"], 20.0);
    }
    EXPECT_EQ(touches[2]["x"], 14.0);
    auto tap = r.named("tap")[0];
    EXPECT_EQ(tap["numTaps"], 1);
    EXPECT_EQ(tap["x"], 14.0);
}

// SDL reports a finger both as a finger and as a mouse with this id. The mouse events still go
// out, but a touch made from them would count the same finger twice.
TEST(InputMouseTest, MouseMadeFromFingersMakesNoSecondTouch) {
    Recorder r;
    in().handleSdlEvent(mouseButton(true, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID));
    in().handleSdlEvent(mouseButton(false, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(r.named("mouse").size(), 2u);
    EXPECT_TRUE(r.named("touch").empty());
    EXPECT_TRUE(r.named("tap").empty());
}

// The fraction is scaled by the window size first and transformed afterwards: 0.5 * 640 = 320,
// halved to 160, and 0.25 * 960 = 240, halved to 120. The start is stored in content units too,
// and stays the same up to the end of the touch.
TEST(InputTouchTest, FingersAreScaledToTheWindowAndKeepTheirStart) {
    Recorder r;
    in().setWindowSize(640, 960);
    in().setContentTransform([](double x, double y) { return std::pair{x / 2, y / 2}; });
    in().handleSdlEvent(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    in().handleSdlEvent(finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f));
    in().handleSdlEvent(finger(SDL_FINGERUP, 7, 0.75f, 0.5f));
    auto t = r.named("touch");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0]["id"], 7);
    EXPECT_EQ(t[0]["phase"], "began");
    EXPECT_EQ(t[0]["x"], 160.0);
    EXPECT_EQ(t[0]["y"], 120.0);
    EXPECT_EQ(t[1]["phase"], "moved");
    EXPECT_EQ(t[1]["x"], 240.0);
    EXPECT_EQ(t[2]["phase"], "ended");
    EXPECT_EQ(t[2]["xStart"], 160.0);
    EXPECT_EQ(t[2]["yStart"], 120.0);
    EXPECT_TRUE(r.named("tap").empty());  // moved far
}

// With a window of 1000 by 500, the middle of the window is (500, 250). The finger event itself
// carries no size, so an outdated one would put the touch in the wrong place.
TEST(InputTouchTest, ResizeEventsUpdateTheWindowSize) {
    Recorder r;
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1000;
    resize.window.data2 = 500;
    in().handleSdlEvent(resize);
    in().handleSdlEvent(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    EXPECT_EQ(r.named("touch")[0]["x"], 500.0);
    EXPECT_EQ(r.named("touch")[0]["y"], 250.0);
}

// The events are interleaved to show that start and movement are kept per id. Index 4 is the end
// of finger 2, which still starts at 100; having moved 50 units it makes no tap, while finger 1
// moved a single unit and does.
TEST(InputTouchTest, TwoFingersAtOnceAreTrackedApart) {
    Recorder r;
    in().injectTouch(1, "began", 10, 10);
    in().injectTouch(2, "began", 100, 100);
    in().injectTouch(2, "moved", 150, 100);
    in().injectTouch(1, "ended", 11, 10);
    in().injectTouch(2, "ended", 150, 100);
    auto t = r.named("touch");
    EXPECT_EQ(t[4]["xStart"], 100.0);
    auto taps = r.named("tap");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0]["x"], 11.0);
}

// A cancelled touch is announced but makes no tap, even though it was short and did not move. The
// unknown phase sends no event and prints one line.
TEST(InputTouchTest, CancelledTouchesAndUnknownPhases) {
    Recorder r;
    testing_support::PrintCapture out;
    in().injectTouch(3, "began", 5, 5);
    in().injectTouch(3, "cancelled", 5, 5);
    in().injectTouch(3, "wiggled", 5, 5);
    EXPECT_EQ(r.names(), (std::vector<std::string>{"touch:began", "touch:cancelled"}));
    EXPECT_EQ(out.lines().size(), 1u);
    // An end never begun starts where it is and is no tap.
    in().injectTouch(9, "ended", 40, 50);
    EXPECT_EQ(r.named("touch").back()["xStart"], 40.0);
    EXPECT_TRUE(r.named("tap").empty());
}

// The cases sit on both sides of the limits: 9.9 units is a tap and 10.1 is not; 30 frames held is
// a tap and 31 is not. Either limit alone is enough to refuse one, as the case with 50 units and
// no frames shows.
TEST(InputTapTest, AShortPressWithoutMuchMovementIsATap) {
    struct Case {
        double moveBy;
        int heldFrames;
        bool tap;
    } cases[] = {
        {0, 0, true},  {0, 1, true},   {9.9, 1, true}, {10.1, 1, false},
        {0, 30, true}, {0, 31, false}, {50, 0, false},
    };
    int id = 100;
    for (const auto& c : cases) {
        Recorder r;
        ++id;
        in().injectTouch(id, "began", 50, 50);
        if (c.moveBy > 0) in().injectTouch(id, "moved", 50 + c.moveBy, 50);
        stepFrames(c.heldFrames);
        // The touch ends back at its start, so it is the distance reached on the way that rules
        // out a tap, not the distance between start and end.
        in().injectTouch(id, "ended", 50, 50);
        EXPECT_EQ(r.named("tap").size(), c.tap ? 1u : 0u) << c.moveBy << " " << c.heldFrames;
        stepFrames(60);  // never a repeat of the case before
    }
}

// The second tap is 3 units from the first and soon after it, so it counts on, and so does the
// third. The pause of 30 frames comes after the third tap, which makes the fourth start at 1
// again; the fifth is quick but 60 units away.
TEST(InputTapTest, QuickRepeatsCountNumTaps) {
    Recorder r;
    auto tapAt = [](double x, int gapFrames) {
        in().injectTouch(1, "began", x, 0);
        stepFrames(1);
        in().injectTouch(1, "ended", x, 0);
        stepFrames(gapFrames);
    };
    tapAt(0, 5);
    tapAt(3, 5);
    tapAt(0, 30);  // slow: the next one starts over
    tapAt(0, 5);
    tapAt(60, 5);  // far: starts over
    auto taps = r.named("tap");
    ASSERT_EQ(taps.size(), 5u);
    std::vector<int> counts;
    for (const auto& t : taps) counts.push_back(t["numTaps"].get<int>());
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1, 1}));
}

// No touch or mouse events come with it, and the given count is passed on without any earlier tap.
// The integers here also match positions stored as doubles, since nlohmann compares numbers by
// value.
TEST(InputTapTest, InjectTapDispatchesATapAlone) {
    Recorder r;
    in().injectTap(12, 34, 2);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(withoutTime(r.events[0]), (Json{{"name", "tap"}, {"numTaps", 2}, {"x", 12}, {"y", 34}}));
}

// Four SDL events give two key events: the auto-repeat and the key without a name are dropped.
// Left and right modifiers share one flag, and the flags come from each event's own mod, so shift
// is no longer down in the release.
TEST(InputKeyTest, SdlKeysGiveNamesPhasesModifiersAndTheKeyboard) {
    Recorder r;
    in().handleSdlEvent(key(true, SDLK_a, KMOD_LSHIFT | KMOD_RCTRL));
    in().handleSdlEvent(key(true, SDLK_a, KMOD_LSHIFT, 1));  // auto-repeat
    in().handleSdlEvent(key(false, SDLK_a, KMOD_LALT | KMOD_LGUI));
    in().handleSdlEvent(key(true, SDLK_VOLUMEUP));  // no engine name
    auto keys = r.named("key");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0]["keyName"], "a");
    EXPECT_EQ(keys[0]["phase"], "down");
    EXPECT_EQ(keys[0]["isShiftDown"], true);
    EXPECT_EQ(keys[0]["isCtrlDown"], true);
    EXPECT_EQ(keys[0]["isAltDown"], false);
    EXPECT_EQ(keys[0]["device"]["type"], "keyboard");
    EXPECT_FALSE(keys[0]["device"].contains("playerNumber"));
    EXPECT_EQ(keys[1]["phase"], "up");
    EXPECT_EQ(keys[1]["isAltDown"], true);
    EXPECT_EQ(keys[1]["isCommandDown"], true);
    EXPECT_EQ(keys[1]["isShiftDown"], false);
}

// An empty name means the engine does not know the key; handleSdlEvent then sends nothing for it.
TEST(InputKeyTest, KeyNames) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    } cases[] = {
        {SDLK_a, "a"},
        {SDLK_z, "z"},
        {SDLK_0, "0"},
        {SDLK_9, "9"},
        {SDLK_SPACE, "space"},
        {SDLK_ESCAPE, "escape"},
        {SDLK_RETURN, "enter"},
        {SDLK_UP, "up"},
        {SDLK_LEFT, "left"},
        {SDLK_F1, "f1"},
        {SDLK_F11, "f11"},
        {SDLK_F12, "f12"},
        {SDLK_AC_BACK, "back"},
        {SDLK_BACKSPACE, "deleteBack"},
        {SDLK_TAB, "tab"},
        {SDLK_LSHIFT, "leftShift"},
        {SDLK_RCTRL, "rightCtrl"},
        {SDLK_KP_5, "numPad5"},
        {SDLK_KP_0, "numPad0"},
        {SDLK_MINUS, "-"},
        {SDLK_VOLUMEUP, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::keyNameForSdlKey(c.key), c.name) << c.key;
}

// Whole events are compared, time included, so no frame may be stepped between the two calls.
TEST(InputKeyTest, InjectedKeysEqualSdlKeys) {
    Recorder r;
    in().handleSdlEvent(key(true, SDLK_SPACE, KMOD_LSHIFT));
    in().injectKey("space", "down", engine::KeyModifiers{.shift = true});
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[0], r.events[1]);
}

// An unknown phase and an empty name are each refused with one printed line.
TEST(InputKeyTest, BadInjectedKeysPrintAndSendNothing) {
    Recorder r;
    testing_support::PrintCapture out;
    in().injectKey("a", "sideways");
    in().injectKey("", "down");
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(out.lines().size(), 2u);
}

// A button from an unknown controller id is still sent, as a gamepad without a player number.
// Player 1 gets the details of the connected device; player 3 has none, yet its descriptor and
// number are filled in from the number given.
TEST(InputControllerTest, ButtonsAreKeysOfTheControllerDevice) {
    Recorder r;
    in().connectDevice(engine::InputDevice{.displayName = "Pro Controller"});
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    e.cbutton.which = 99;  // not one we opened
    in().handleSdlEvent(e);
    in().injectControllerButton("buttonA", "down", 1);
    in().injectControllerButton("buttonB", "up", 3);
    auto keys = r.named("key");
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0]["keyName"], "buttonA");
    EXPECT_EQ(keys[0]["device"]["type"], "gamepad");
    EXPECT_FALSE(keys[0]["device"].contains("playerNumber"));
    EXPECT_EQ(keys[1]["device"]["descriptor"], "Gamepad 1");
    EXPECT_EQ(keys[1]["device"]["displayName"], "Pro Controller");
    EXPECT_EQ(keys[1]["device"]["playerNumber"], 1);
    EXPECT_EQ(keys[2]["phase"], "up");
    EXPECT_EQ(keys[2]["device"]["descriptor"], "Gamepad 3");
    EXPECT_EQ(keys[2]["device"]["playerNumber"], 3);
    in().disconnectDevice("Gamepad 1");
}

// The directional pad shares its names with the arrow keys, so a listener has to look at the
// device to tell them apart.
TEST(InputControllerTest, ButtonNames) {
    struct Case {
        SDL_GameControllerButton button;
        const char* name;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "buttonA"},
        {SDL_CONTROLLER_BUTTON_Y, "buttonY"},
        {SDL_CONTROLLER_BUTTON_BACK, "buttonSelect"},
        {SDL_CONTROLLER_BUTTON_START, "buttonStart"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "leftShoulderButton1"},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "rightJoystickButton"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "up"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"},
        {SDL_CONTROLLER_BUTTON_INVALID, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::controllerButtonName(c.button), c.name) << c.button;
}

// The number is SDL's axis value plus one: LEFTY is 1 and becomes 2, RIGHTX is 2 and becomes 3.
// The lowest raw value must give exactly -1; the half-way value has a tolerance, as dividing 16384
// by 32767 gives slightly more than 0.5.
TEST(InputControllerTest, AxesAreNumberedFromOneAndNormalised) {
    Recorder r;
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    e.caxis.value = -32768;
    in().handleSdlEvent(e);
    e.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    e.caxis.value = 16384;
    in().handleSdlEvent(e);
    auto axes = r.named("axis");
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0]["axis"]["number"], 2);
    EXPECT_EQ(axes[0]["axis"]["type"], "leftY");
    EXPECT_EQ(axes[0]["normalizedValue"], -1.0);
    EXPECT_EQ(axes[1]["axis"]["number"], 3);
    EXPECT_NEAR(axes[1]["normalizedValue"].get<double>(), 0.5, 1e-4);
    EXPECT_EQ(axes[1]["device"]["type"], "gamepad");
}

// Axis 5 presses its button once at 0.6, stays pressed at 0.9 without a second "down", and
// releases at 0.1. The axis events themselves go out for all six calls, whether or not a button
// changes.
TEST(InputControllerTest, TriggersPressShoulderButtonsPastHalfWay) {
    Recorder r;
    in().injectAxis(5, 0.3);
    in().injectAxis(5, 0.6);
    in().injectAxis(5, 0.9);
    in().injectAxis(5, 0.1);
    in().injectAxis(6, 1.0, 2);
    in().injectAxis(1, 1.0);  // a stick presses nothing
    auto keys = r.named("key");
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0]["keyName"], "leftShoulderButton2");
    EXPECT_EQ(keys[0]["phase"], "down");
    EXPECT_EQ(keys[1]["phase"], "up");
    EXPECT_EQ(keys[2]["keyName"], "rightShoulderButton2");
    EXPECT_EQ(keys[2]["device"]["playerNumber"], 2);
    EXPECT_EQ(r.named("axis").size(), 6u);
}

// Players are numbered from 1 and the descriptor follows the number. Disconnecting the same device
// again returns false and announces nothing, which leaves four status events: two connects, one
// disconnect and the connect that takes number 1 again.
TEST(InputDeviceTest, ConnectAndDisconnectNumberPlayersAndAnnounceIt) {
    Recorder r;
    in().connectDevice(engine::InputDevice{.displayName = "Nimbus"});
    in().connectDevice(engine::InputDevice{.displayName = "Pro Controller"});
    ASSERT_EQ(in().devices().size(), 2u);
    EXPECT_EQ(in().devices()[1].descriptor, "Gamepad 2");
    EXPECT_EQ(in().deviceForPlayer(2)->displayName, "Pro Controller");
    EXPECT_TRUE(in().disconnectDevice("Gamepad 1"));
    EXPECT_FALSE(in().disconnectDevice("Gamepad 1"));
    EXPECT_EQ(in().deviceForPlayer(1), nullptr);
    // The free number is reused.
    in().connectDevice(engine::InputDevice{.displayName = "Other"});
    EXPECT_EQ(in().deviceForPlayer(1)->displayName, "Other");
    auto status = r.named("inputDeviceStatus");
    ASSERT_EQ(status.size(), 4u);
    EXPECT_EQ(status[0]["connected"], true);
    EXPECT_EQ(status[0]["device"]["displayName"], "Nimbus");
    EXPECT_EQ(status[2]["connected"], false);
    EXPECT_EQ(status[2]["device"]["descriptor"], "Gamepad 1");
    EXPECT_FALSE(in().vibrate("Gamepad 2"));  // injected devices cannot rumble
    EXPECT_FALSE(in().vibrate("nothing"));
    for (const char* d : {"Gamepad 1", "Gamepad 2"}) in().disconnectDevice(d);
    EXPECT_TRUE(in().devices().empty());
}

// Counts on the runtime's clock reading zero when the test starts: three frames then give 3 *
// kFrameMs.
TEST(InputEventTest, EveryEventCarriesTheRuntimeTime) {
    Recorder r;
    stepFrames(3);
    in().injectMouse(1, 2);
    EXPECT_NEAR(r.events[0]["time"].get<double>(), 3 * engine::Runtime::kFrameMs, 1e-9);
}

// For an added controller SDL's which is a device index, for a removed one it is an instance id.
// The failed open prints one line and leaves no device behind, and removing an id that was never
// opened sends nothing.
TEST(InputDeviceTest, AControllerThatCannotBeOpenedIsReportedAndSkipped) {
    Recorder r;
    testing_support::PrintCapture out;
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEADDED;
    e.cdevice.which = 0;
    in().handleSdlEvent(e);
    EXPECT_TRUE(in().devices().empty());
    EXPECT_TRUE(r.named("inputDeviceStatus").empty());
    EXPECT_EQ(out.lines().size(), 1u);
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = 12;
    in().handleSdlEvent(e);
    EXPECT_TRUE(r.events.empty());
}
