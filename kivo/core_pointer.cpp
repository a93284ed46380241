// The core's pointer routing: the cursor chain, touches, taps and buttons.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/formats/base64.h"
#include "engine/formats/json_io.h"
#include "engine/log.h"
#include "engine/runtime/runtime.h"
#include "engine/system/window_control.h"
#include "kivo/analytics.h"
#include "kivo/audio.h"
#include "kivo/build.h"
#include "kivo/camera.h"
#include "kivo/chapters.h"
#include "kivo/cinematic.h"
#include "kivo/config.h"
#include "kivo/core.h"
#include "kivo/core_internal.h"
#include "kivo/flags.h"
#include "kivo/flyers.h"
#include "kivo/fonts.h"
#include "kivo/frontend.h"
#include "kivo/game.h"
#include "kivo/hints.h"
#include "kivo/hud.h"
#include "kivo/input.h"
#include "kivo/inventory.h"
#include "kivo/language.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/data/container.h"
#include "kivo/libs/data/data.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/error/error.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/inventory/inventory_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/time/time_library.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/libs/utilities/json_text.h"
#include "kivo/locations.h"
#include "kivo/messages.h"
#include "kivo/notifications.h"
#include "kivo/photo_album.h"
#include "kivo/seams.h"
#include "kivo/theatre.h"
#include "kivo/verbs.h"
#include "kivo/window.h"

using core_detail::kNewGameTimer;
using core_detail::kSavingNoticeTimer;
using core_detail::taken;
using core_detail::text;

namespace {

// The state of the first button bound to the action; "released" for one never pressed.
std::string firstButtonState(std::string_view action) {
    // Only the first binding counts here, unlike isHeld, which asks about the action as a whole.
    auto buttons = Pockle.Input.getAction(action);
    if (buttons.empty()) return "released";
    return Pockle.Input.getButtonState(buttons.front()).value_or("released");
}

// The frame of the press reports justPressed and later frames pressed, so both have to count as
// held.
bool isHeld(std::string_view action) {
    return Pockle.Input.isButtonInState(action, "pressed") ||
           Pockle.Input.isButtonInState(action, "justPressed");
}

}  // namespace

// Picks the pointer's source by platform: the mouse (or a forced position) on desktop and web, the
// library cursor on TV, the sticks on console, and nullopt elsewhere. sticksStill is only ever set
// to true here, so the caller must pass it in as false.
std::optional<Core::Point> Core::cursorPosition(double delta, bool& sticksStill) {
    auto& in = Pockle.Input;
    auto& cursor = Pockle.Cursor;
    if (onDesktop() || Pockle.Device.isWeb() || (isConsole() && Pockle.Device.isSimulator())) {
        auto mouse = in.getMousePosition();
        // A forced position holds until the real mouse leaves the spot where it was locked. Locked
        // at (100, 50), a reading of (100, 50) keeps the forced position and (101, 50) drops it.
        // With no locked spot, the first mouse reading drops it.
        if (_forcedMousePosition && mouse) {
            bool moved = !_lockedMousePosition || mouse->x != _lockedMousePosition->x ||
                         mouse->y != _lockedMousePosition->y;
            if (moved) {
                _forcedMousePosition.reset();
                _lockedMousePosition.reset();
            }
        }
        if (_forcedMousePosition)
            return Point{_forcedMousePosition->value("x", 0.0), _forcedMousePosition->value("y", 0.0)};
        if (!mouse) return std::nullopt;
        return Point{mouse->x, mouse->y};
    }
    if (isTV()) return Point{cursor.getPosition().x, cursor.getPosition().y};
    if (!isConsole()) return std::nullopt;

    const bool leftHanded = settingOn("accessibilityLeftHanded");
    const char* primary = leftHanded ? "right" : "left";
    const char* secondary = leftHanded ? "left" : "right";
    if (isHeld("manualCursorMovement")) {
        // The library's live record: the stick reads as steered by the navigation actions.
        auto& manual = in.getStickValues(secondary);
        // Left wins over right, and up over down, when both are held. Writing through the
        // reference changes what the later getStickValues(secondary) returns, so this must come
        // before the sticks are read.
        manual.x = isHeld("navigation-left") ? -1 : isHeld("navigation-right") ? 1 : 0;
        manual.y = isHeld("navigation-up") ? -1 : isHeld("navigation-down") ? 1 : 0;
    }
    Point position{cursor.getPosition().x, cursor.getPosition().y};
    using Stick = pockle::InputLibrary::StickValues;
    // Adds one stick's travel to position, so both sticks can push in the same frame. A stick.x of
    // 0.5 with sensitivity 2 and delta 10 moves the cursor 10 units; inversion then only flips the
    // sign.
    auto move = [&](const Stick& stick, const char* sensitivityKey) {
        double sensitivity = settingNumber(sensitivityKey, 1);
        // Half speed while interact is held on an album canvas, for finer control.
        if (photoAlbum->hasCanvas() && firstButtonState("interact") == "pressed") sensitivity /= 2;
        double dx = stick.x * sensitivity * delta;
        double dy = stick.y * sensitivity * delta;
        if (settingOn("inputInvertX")) dx = -dx;
        if (settingOn("inputInvertY")) dy = -dy;
        position.x += dx;
        position.y += dy;
    };
    const Stick p = in.getStickValues(primary);
    const Stick s = in.getStickValues(secondary);
    const double primaryDistance = std::hypot(p.x, p.y);
    const double secondaryDistance = std::hypot(s.x, s.y);
    // The dead zone is measured on the stick's length, not per axis: (0.06, 0.06) has length 0.085
    // and is ignored, while (0.08, 0.08) has length 0.113 and moves.
    if (primaryDistance > 0.1) move(p, "inputPrimaryJoystickSensitivity");
    if (secondaryDistance > 0.1) move(s, "inputSecondaryJoystickSensitivity");
    if (primaryDistance < 0.1 && secondaryDistance < 0.1) {
        sticksStill = true;
    } else {
        // Stick movement takes over from touch: with the stored event gone, touch() stores nothing
        // again until a new touch begins.
        _touchEvent.reset();
        if (!settingOn("debugTrailerModeEnabled") && !truthy(flags->get("cursor-manuallyScrolling")) &&
            !shouldCursorBeHidden()) {
            cursor.enable();
            cursor.show();
        }
    }
    return position;
}

// Offers the pointer to one layer after another until one takes it: front end, cinematic and HUD
// first, then flyers, then the panels, the inventory and last the theatre. The order decides who
// wins where layers overlap, so moving a call changes what can be pressed.
void Core::cursorChain(const Point& position, bool sticksStill) {
    auto& in = Pockle.Input;
    auto& cursor = Pockle.Cursor;
    // The library cursor is moved only when the sticks moved; otherwise a resting stick would keep
    // waking and showing it each frame.
    if (!cinematic->isRunning() && !settingOn("debugTrailerModeEnabled") &&
        !truthy(flags->get("cursor-manuallyScrolling")) && !shouldCursorBeHidden() && !sticksStill) {
        cursor.show();
        cursor.enable();
        cursor.setPosition(position.x, position.y);
    }

    Stage* stage = theatre->getCurrentStage();
    const bool focused = stage && stage->hasFocusedProp();
    const bool dragged = inventory->isIconDragged();
    // A flyer under the pointer covers the props behind it, so none may stay primary. A focused
    // prop or a dragged icon keeps its claim even over a flyer.
    if (flyers->pointInBounds(position.x, position.y) && !focused && !dragged) theatre->clearPrimaryProp();

    // A forced position may carry more fields than x and y; they are kept, and only the
    // coordinates and the button state are overwritten.
    Json record = _forcedMousePosition ? *_forcedMousePosition : Json{{"x", position.x}, {"y", position.y}};
    record["x"] = position.x;
    record["y"] = position.y;
    record["state"] = firstButtonState("interact");

    bool done = false;
    taken(frontend->input(record), done) || taken(cinematic->input(record), done) ||
        taken(hud->input(record), done);

    if (!done && stage && !focused && !dragged && !photoAlbum->hasCanvas()) {
        // The primary flyer is asked before the rest, so it keeps the pointer where flyers
        // overlap.
        if (flyers->_primaryFlyer) done = flyers->_primaryFlyer->input(record);
        if (!done) {
            // Copied, since a flyer may remove itself while handling the pointer.
            auto list = flyers->_flyers;
            for (auto& [name, flyer] : list) {
                if (!flyer || !flyer->input(record)) continue;
                // The flyer that takes the pointer becomes primary, which puts it first in line on
                // the next call.
                flyer->markAsPrimary(true);
                flyers->_primaryFlyer = flyer;
                flyers->_lastTouchedFlyer = flyer;
                done = true;
                break;
            }
        }
    }

    if (!done) {
        taken(locations->input(record), done) || taken(hints->input(record), done) ||
            taken(messages->input(record), done) || taken(notifications->input(record), done) ||
            taken(photoAlbum->input(record), done);
    }
    if (!done) {
        // The inventory gets a phase only while the button is held down. The press and release
        // edges reach it through touch(), which button() calls for interact.
        Json held = {{"x", position.x}, {"y", position.y}};
        if (in.isButtonInState("interact", "pressed")) held["phase"] = "pressed";
        done = inventory->input(held);
    }
    if (!done) {
        // The theatre comes last and hears all three phases. With no phase in the record, the
        // pointer is merely hovering.
        Json pointer = {{"x", position.x}, {"y", position.y}};
        if (in.isButtonInState("interact", "pressed"))
            pointer["phase"] = "pressed";
        else if (in.isButtonInState("interact", "justReleased"))
            pointer["phase"] = "justReleased";
        else if (in.isButtonInState("interact", "justPressed"))
            pointer["phase"] = "justPressed";
        theatre->input(pointer);
    }
}

// Handles real touches and also interact presses that button() replays with wasFromButton set.
// Both are brought to the same button phases before being offered to the layers, so these need not
// tell the two apart.
void Core::touch(const Json& event) {
    if (seams().splashActive() || input->isDisabled()) return;
    const std::string phase = text(event, "phase");
    // Only "began" can start a stored event; later phases update one that exists. A "moved"
    // arriving after the sticks cleared it therefore does not bring it back.
    if (_touchEvent || phase == "began") _touchEvent = event;

    const bool fromButton = event.value("wasFromButton", false);
    Json pointer = event;
    pointer.erase("name");
    // A replayed press already carries a button state as its phase, so only real touches are
    // translated: "began", "moved", "ended" becomes justPressed, pressed, justReleased. A
    // cancelled touch counts as a release, so nothing stays held.
    if (!fromButton) {
        if (phase == "began")
            pointer["phase"] = "justPressed";
        else if (phase == "moved")
            pointer["phase"] = "pressed";
        else if (phase == "ended" || phase == "cancelled")
            pointer["phase"] = "justReleased";
    }
    pointer["wasTouch"] = !fromButton;
    pointer["wasFromButton"] = fromButton;
    const double x = pointer.value("x", 0.0);
    const double y = pointer.value("y", 0.0);

    auto& cursor = Pockle.Cursor;
    // Enabling has to come before shouldCursorBeHidden(), which answers false for a disabled
    // cursor. A finger then hides the cursor, while a button press leaves its visibility alone.
    cursor.enable();
    if (!fromButton) cursor.hide();
    if (!shouldCursorBeHidden()) cursor.setPosition(x, y, true);

    bool done = false;
    taken(frontend->input(pointer), done) || taken(cinematic->input(pointer), done) ||
        taken(notifications->input(pointer), done) || taken(photoAlbum->input(pointer), done) ||
        taken(messages->input(pointer), done);

    Stage* stage = theatre->getCurrentStage();
    // The back button is kept clear of flyers: a touch over it skips them and goes on to the HUD.
    if (!done && stage && !stage->hasFocusedProp() && !inventory->isIconDragged() &&
        !hud->isPositionOverBackButton(x, y))
        done = flyers->input(pointer);
    if (!done)
        taken(hud->input(pointer), done) || taken(locations->input(pointer), done) ||
            taken(hints->input(pointer), done);
    // An open album or front end shuts off the inventory and theatre even for touches it did not
    // take. On desktop the theatre is left out here, since cursorChain feeds it the pointer and
    // its phase.
    if (!done && !photoAlbum->isOpen() && !frontend->isOpen()) {
        done = inventory->input(pointer);
        if (!done && !onDesktop()) done = theatre->input(pointer);
    }
    // Off desktop, a press that nothing took dismisses the current message. Only the press does
    // so, not the drag or release after it.
    if (!done && !onDesktop() && pointer.value("phase", "") == "justPressed") {
        messages->stop();
        messages->hide();
    }
}

// Returns whether some layer took the tap. Without a current stage the HUD and the flyers are not
// asked at all.
bool Core::tap(const Json& event) {
    if (seams().splashActive() || input->isDisabled()) return false;
    bool done = false;
    taken(frontend->tap(event), done) || taken(cinematic->tap(event), done) ||
        taken(messages->tap(event), done) || taken(notifications->tap(event), done) ||
        taken(photoAlbum->tap(event), done);
    if (Stage* stage = theatre->getCurrentStage()) {
        const bool free = !stage->hasFocusedProp() && !inventory->isIconDragged();
        // A primary flyer keeps taps off the HUD.
        if (!done && free && !flyers->_primaryFlyer) done = hud->tap(event);
        if (!done && free) done = flyers->tap(event);
    }
    if (!done) {
        taken(locations->tap(event), done) || taken(hints->tap(event), done) ||
            taken(photoAlbum->tap(event), done) || taken(inventory->tap(event), done) ||
            taken(theatre->tap(event), done);
    }
    return done;
}

// Unlike touches and taps, a button event goes to every listed subsystem, with no taker ending the
// round. The core's own shortcuts come after, and interact is finally replayed as a touch.
void Core::button(const Json& event) {
    if (input->isDisabled()) return;
    input->button(event);
    inventory->button(event);
    hud->button(event);
    locations->button(event);
    hints->button(event);
    photoAlbum->button(event);

    const std::string name = text(event, "button");
    const std::string state = text(event, "state");
    // A disabled keyboard blocks only the shortcuts below; the subsystems above and the interact
    // replay still get the event.
    const bool keyboard = !input->isKeyboardDisabled();
    if (state == "justPressed" && keyboard) {
        if (name == "goToPreviousStage") {
            if (!cinematic->isRunning() && !frontend->isOpen() && !chapters->isChangingChapter() &&
                !photoAlbum->isOpen()) {
                // Going back closes an open window first, so leaving the stage from there takes a
                // second press.
                if (theatre->hasPrimaryWindow())
                    theatre->closePrimaryWindow();
                else
                    theatre->goToPreviousStage();
            }
        } else if (name == "toggleDebug" && Pockle.Device.isSimulator()) {
            _debugEnabled = !_debugEnabled;
        } else if (name == "takeScreenshot" && Pockle.Device.isSimulator()) {
            takeScreenshot();
        } else if (name == "toggleMainMenu" && !cinematic->isRunning()) {
            frontend->toggle();
        }
    }
    // Phones are excluded because their presses arrive as touches. Elsewhere a justPressed at
    // (200, 120) becomes a touch there with the phase justPressed, which touch() passes on
    // unchanged.
    if (name == "interact" && !Pockle.Device.isIOS() && !Pockle.Device.isAndroid()) {
        if (auto point = interactPoint())
            touch({{"x", point->x}, {"y", point->y}, {"phase", state}, {"wasFromButton", true}});
    }
}

// Where an interact press lands: the forced position before the mouse on desktop and web, the
// library cursor on TV and console. Nullopt means that button() sends no touch. A forced position
// is only read here; cursorPosition is what releases it.
std::optional<Core::Point> Core::interactPoint() const {
    if (onDesktop() || Pockle.Device.isWeb()) {
        if (_forcedMousePosition)
            return Point{_forcedMousePosition->value("x", 0.0), _forcedMousePosition->value("y", 0.0)};
        auto mouse = Pockle.Input.getMousePosition();
        if (!mouse) return std::nullopt;
        return Point{mouse->x, mouse->y};
    }
    if (isTV() || isConsole()) return Point{Pockle.Cursor.getPosition().x, Pockle.Cursor.getPosition().y};
    return std::nullopt;
}

// Asks whether an enabled cursor ought to be hidden, so it turns false once the cursor is
// disabled. An open front end overrides the stage's wish, since its menus need the cursor.
bool Core::shouldCursorBeHidden() const {
    return !frontend->isOpen() && Pockle.Cursor.isEnabled() &&
           theatre->cursorShouldBeDisabledInCurrentStage();
}
