/*
 * Feeds virtual SDL game controllers through a headless application and follows them to the
 * engine's device list, its status events, `Pockle.Input` and the on-screen cursor. A change to a
 * pad is seen only after the loop has run a frame, which collects SDL's events and passes them to
 * `routeSdlEvent`. A `VirtualPad` is created after its `Loop` and unplugged before the loop ends,
 * because it needs SDL's joystick system running. Player numbers are taken relative to the lowest
 * free one where the test allows it, as other pads may already be connected.
 */
#include "engine/app/event_routing.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/input/input_events.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"
#include "tests/support/temp_dirs.h"

namespace {

// A headless game loop fed by SDL exactly as main feeds it. Pads reach a hidden window only
// with background events allowed, which a player's focused window never needs.
class Loop {
  public:
    Loop() {
        // Set before the start, so that it already holds when SDL begins to read joysticks.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        engine::app::Options o;
        o.headless = true;
        o.width = 320;
        o.height = 180;
        _app = std::make_unique<engine::app::Application>(o);
        _app->onSdlEvent = engine::app::routeSdlEvent;
        // A constructor cannot use the fatal assertions, so the result is kept for the test to
        // check through `started()`.
        _started = _app->start();
    }
    ~Loop() {
        // The application goes first, so the hint stays in force until its SDL shutdown is done.
        _app.reset();
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;
    bool started() const { return _started; }
    // Ignores what `frame()` answers, so a loop that wants to end is still stepped the full number
    // of times.
    void frames(int n) {
        for (int i = 0; i < n; ++i) _app->frame();
    }

  private:
    std::unique_ptr<engine::app::Application> _app;
    bool _started = false;
};

// SDL's virtual joystick described as a standard pad: buttons and axes in SDL's controller
// order, so SDL maps it by itself.
class VirtualPad {
  public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        // SDL checks the version to know the layout of the description, and refuses to attach the
        // pad without it.
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Virtual Pad";
        _index = SDL_JoystickAttachVirtualEx(&desc);
        if (_index >= 0) _joystick = SDL_JoystickOpen(_index);
        // A device index can shift whenever a joystick comes or goes. The instance id stays with
        // the pad, so lookups go by it.
        if (_joystick) _instance = SDL_JoystickInstanceID(_joystick);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return _joystick != nullptr; }
    int instance() const { return _instance; }
    // The new state waits in SDL until its next joystick update, so the engine sees it after the
    // next frame and not at once. The same holds for `tilt`.
    void press(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(_joystick, b, down); }
    void tilt(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(_joystick, a, value); }
    // May be called again, as the destructor does: the cleared handle and index turn the second
    // call into nothing. `_instance` is kept, so a test can still ask whether the engine has
    // forgotten this pad.
    void unplug() {
        if (_joystick) SDL_JoystickClose(_joystick);
        _joystick = nullptr;
        if (_index < 0) return;
        _index = -1;
        // The index given at attaching may be out of date by now, so the pad is found again by its
        // instance id.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == _instance) SDL_JoystickDetachVirtual(i);
    }

  private:
    int _index = -1;
    SDL_Joystick* _joystick = nullptr;
    int _instance = -1;
};

// Collects each status event from construction to destruction. The listener holds `this`, so the
// object must not be copied and has to remove the listener before it goes.
struct StatusRecorder {
    std::vector<Json> events;
    engine::ListenerId id;
    StatusRecorder()
        : id(engine::runtime().events().addEventListener("inputDeviceStatus", [this](const Json& e) {
              events.push_back(e);
              return false;
          })) {}
    ~StatusRecorder() { engine::runtime().events().removeEventListener(id); }
    StatusRecorder(const StatusRecorder&) = delete;
    StatusRecorder& operator=(const StatusRecorder&) = delete;
};

// Gives nullptr when the engine does not list the pad. Ask again after running frames instead of
// keeping the pointer, since the list changes as pads come and go.
const engine::InputDevice* padDevice(int instance) {
    for (const auto& d : engine::input().devices())
        if (d.instanceId == instance) return &d;
    return nullptr;
}

// Player numbers start at 1. The search needs no upper limit, because a finite list of devices
// must leave a number free.
int lowestFreePlayer() {
    for (int n = 1;; ++n)
        if (!engine::input().deviceForPlayer(n)) return n;
}

TEST(GamepadTest, APluggedInPadReachesPockleInputAsItsPlayersButtonsAndSticks) {
    Loop loop;
    ASSERT_TRUE(loop.started());
    StatusRecorder status;
    auto& in = Pockle.Input;
    in.init();
    // Asked before the pad exists: the lowest free number is the one the pad should be given.
    const int player = lowestFreePlayer();
    in.registerAction("interact", "buttonA", player);

    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    loop.frames(1);
    const engine::InputDevice* device = padDevice(pad.instance());
    ASSERT_NE(device, nullptr) << "the pad never arrived";
    EXPECT_EQ(device->playerNumber, player);
    EXPECT_EQ(device->displayName, "Virtual Pad");
    // SDL announces a new pad both as a joystick and as a controller, yet listeners must hear of
    // it once.
    ASSERT_EQ(status.events.size(), 1u);
    EXPECT_EQ(status.events[0]["connected"], true);
    EXPECT_EQ(status.events[0]["device"]["playerNumber"], player);
    EXPECT_EQ(in.getPlayerNumberFromDevice(device->toJson()), player);
    EXPECT_EQ(in.getControllerTypeFromPlayerNumber(player), "Virtual Pad");

    pad.press(SDL_CONTROLLER_BUTTON_A, true);
    pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL's vertical axis grows downwards, so the lowest value means fully up.
    pad.tilt(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    loop.frames(1);
    // The frame brings SDL's events into the engine; this call then compares the buttons with the
    // previous update. The core is not loaded here, so the test has to make the call itself.
    in.update();
    EXPECT_TRUE(in.wasButtonJustPressed("interact", player));
    EXPECT_NEAR(in.getStickValues("left", player).x, 1.0, 1e-9);
    // SDL's range is uneven. Dividing -32768 by 32767 would give -1.00003, which this tolerance
    // refuses, so both ends must come out as exactly 1 in size.
    EXPECT_NEAR(in.getStickValues("left", player).y, -1.0, 1e-9);
    EXPECT_EQ(in.getStickAngle("left", 0, player), 45.0);  // up and to the right

    pad.press(SDL_CONTROLLER_BUTTON_A, false);
    loop.frames(1);
    in.update();
    EXPECT_TRUE(in.wasButtonJustReleased("interact", player));

    pad.unplug();
    loop.frames(1);
    EXPECT_EQ(padDevice(pad.instance()), nullptr);
    ASSERT_EQ(status.events.size(), 2u);
    EXPECT_EQ(status.events[1]["connected"], false);
    // The device has already left the list, but the event must still say which player lost it.
    EXPECT_EQ(status.events[1]["device"]["playerNumber"], player);
    // `Pockle.Input` is shared by all tests, so the action is bound to no buttons before leaving.
    in.registerAction("interact", std::vector<std::string>{}, player);
    in.destroy();
}

TEST(GamepadTest, ARemappedPadIsAnnouncedAgainUnderItsPlayerNumber) {
    Loop loop;
    ASSERT_TRUE(loop.started());
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    loop.frames(1);
    ASSERT_NE(padDevice(pad.instance()), nullptr);
    const int player = padDevice(pad.instance())->playerNumber;
    const auto count = engine::input().devices().size();

    // Created after the pad has arrived, so its first announcement is not among the recorded
    // events.
    StatusRecorder status;
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMAPPED;
    // For this event SDL puts the instance id in `which`; for an added device it would be the
    // index.
    e.cdevice.which = pad.instance();
    SDL_PushEvent(&e);
    loop.frames(1);
    ASSERT_EQ(status.events.size(), 1u);
    EXPECT_EQ(status.events[0]["connected"], true);
    EXPECT_EQ(status.events[0]["device"]["playerNumber"], player);
    EXPECT_EQ(status.events[0]["device"]["displayName"], "Virtual Pad");
    // The pad is announced as connected a second time, but must not be entered in the list twice.
    EXPECT_EQ(engine::input().devices().size(), count);
}

TEST(GamepadTest, PadsArePlayersInTheOrderTheyComeAndAFreedNumberIsReused) {
    Loop loop;
    ASSERT_TRUE(loop.started());
    const int first = lowestFreePlayer();
    auto a = std::make_unique<VirtualPad>();
    // A frame between the two pads settles which one arrives first.
    loop.frames(1);
    VirtualPad b;
    loop.frames(1);
    ASSERT_TRUE(a->attached() && b.attached());
    ASSERT_NE(padDevice(b.instance()), nullptr);
    EXPECT_EQ(padDevice(a->instance())->playerNumber, first);
    // Not checked as `first + 1`, since a device that was there before may hold the number in
    // between.
    EXPECT_GT(padDevice(b.instance())->playerNumber, first);
    b.unplug();
    loop.frames(1);
    EXPECT_EQ(padDevice(b.instance()), nullptr);
    a.reset();
    loop.frames(1);
    EXPECT_EQ(lowestFreePlayer(), first);
}

TEST(GamepadTest, ShuttingDownClosesThePadsAndForgetsTheirDevices) {
    // Kept outside the block, because the pad and the loop are both gone when it is used.
    std::optional<int> instance;
    {
        Loop loop;
        ASSERT_TRUE(loop.started());
        VirtualPad pad;
        loop.frames(1);
        ASSERT_NE(padDevice(pad.instance()), nullptr);
        instance = pad.instance();
        // No frame follows, so the loop never gets to route the removal. The device has to be
        // forgotten by the shutdown itself.
        pad.unplug();
    }
    EXPECT_EQ(padDevice(*instance), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
}

TEST(GamepadTest, MappingFilesThatExistAreLoaded) {
    testing_support::TempDirs dirs;
    const auto file = dirs.root() / "gamecontrollerdb.txt";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // controllers read it. The first line is a comment the loader has to skip.
    std::ofstream(file)
        << "# pads\n03000000aa000000bb00000000000000,Test Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n";
    testing_support::PrintCapture prints;
    // The missing file comes first, to show that it does not keep the next one from being loaded.
    ASSERT_TRUE(engine::input().startControllers({dirs.root() / "missing.txt", file}));
    const char* mapping =
        SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString("03000000aa000000bb00000000000000"));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Test Pad"), std::string::npos);
    // SDL hands over a copy of the mapping that the caller must release.
    SDL_free(const_cast<char*>(mapping));
    EXPECT_TRUE(prints.lines().empty());  // a missing file is no error
    // No application runs in this test, so nothing else would stop the controllers.
    engine::input().stopControllers();
}

// The whole way on the console, where the sticks steer the on-screen cursor: SDL's pad, the
// loop's event routing, Pockle.Input, the core's frame and Pockle.Cursor.
TEST(GamepadTest, OnTheConsoleAPadMovesTheOnScreenCursorAndInteracts) {
    testing_support::TempDirs dirs;
    const auto previous = engine::platform();
    // Switched before the loop and the core start, so both come up under the console's profile.
    engine::setPlatform(*engine::profileForName("switch"));
    {
        Loop loop;
        ASSERT_TRUE(loop.started());
        loadCore();
        ASSERT_NE(kivo, nullptr);
        // The input calls below name no player, so the pad has to become player 1.
        ASSERT_EQ(lowestFreePlayer(), 1) << "a device left connected by another test";
        VirtualPad pad;
        ASSERT_TRUE(pad.attached()) << SDL_GetError();
        // The console's bindings: the pad's A button interacts.
        Pockle.Input.registerAction("interact", "buttonA");
        loop.frames(2);
        ASSERT_NE(padDevice(pad.instance()), nullptr);
        EXPECT_EQ(padDevice(pad.instance())->playerNumber, 1);
        const auto start = Pockle.Cursor.getPosition();

        pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 32767);
        pad.tilt(SDL_CONTROLLER_AXIS_LEFTY, 16384);
        loop.frames(10);
        const auto moved = Pockle.Cursor.getPosition();
        // Ten frames at full tilt sideways and about half tilt downwards (16384 of 32767), hence
        // the smaller distance asked of y.
        EXPECT_GT(moved.x, start.x + 5);
        EXPECT_GT(moved.y, start.y + 2);

        pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
        pad.tilt(SDL_CONTROLLER_AXIS_LEFTY, 0);
        // Two frames let the centred stick take effect before the resting position is noted; after
        // that x must not change at all.
        loop.frames(2);
        const auto still = Pockle.Cursor.getPosition();
        loop.frames(3);
        EXPECT_EQ(Pockle.Cursor.getPosition().x, still.x);

        pad.press(SDL_CONTROLLER_BUTTON_A, true);
        loop.frames(1);
        // There is no call to `update()` here, because the core's frame makes it. Another one
        // would turn the fresh press into a held button.
        EXPECT_TRUE(Pockle.Input.wasButtonJustPressed("interact"));
        loop.frames(1);
        EXPECT_TRUE(Pockle.Input.isButtonPressed("interact"));
        pad.press(SDL_CONTROLLER_BUTTON_A, false);
        pad.unplug();
        loop.frames(1);
        // The core is taken down while the application still exists; the profile is put back only
        // after the loop has gone.
        kivo->destroy();
    }
    engine::setPlatform(previous);
}

}  // namespace
