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
#include "kivo/core/build.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/core_internal.h"
#include "kivo/core/flags.h"
#include "kivo/core/game.h"
#include "kivo/frontend/frontend.h"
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
#include "kivo/libs/wendle/core.h"
#include "kivo/navigation/flyers.h"
#include "kivo/navigation/locations.h"
#include "kivo/photos/camera.h"
#include "kivo/photos/photo_album.h"
#include "kivo/presentation/chapters.h"
#include "kivo/presentation/cinematic.h"
#include "kivo/services/analytics.h"
#include "kivo/services/audio.h"
#include "kivo/services/fonts.h"
#include "kivo/services/input.h"
#include "kivo/services/language.h"
#include "kivo/services/verbs.h"
#include "kivo/stage/theatre.h"
#include "kivo/stage/window.h"
#include "kivo/tools/hints.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "kivo/tools/notifications.h"

using core_detail::kNewGameTimer;
using core_detail::kSavingNoticeTimer;
using core_detail::taken;
using core_detail::text;

namespace {

// The state of the first button bound to the action; "released" for one never pressed.
std::string firstButtonState(std::string_view action) {
    // Only the first binding is asked. If an action has two buttons and the second is held, the
    // answer is still the state of the first.
    auto buttons = Pockle.Input.getAction(action);
    if (buttons.empty()) return "released";
    return Pockle.Input.getButtonState(buttons.front()).value_or("released");
}

// A press starts as "justPressed", so testing "pressed" alone would miss its beginning.
bool isHeld(std::string_view action) {
    return Pockle.Input.isButtonInState(action, "pressed") ||
           Pockle.Input.isButtonInState(action, "justPressed");
}

}  // namespace

// Finds the pointer from the mouse, from the cursor itself on a TV, or from the sticks on a
// console. Elsewhere it returns nothing, so frameWork() skips cursorChain() and input arrives
// through touch() and tap(). The caller must pass sticksStill as false, since it is written only
// on the stick path and only as true.
std::optional<Core::Point> Core::cursorPosition(double delta, bool& sticksStill) {
    auto& in = Pockle.Input;
    auto& cursor = Pockle.Cursor;
    // A console in the simulator is steered with the mouse, so it takes this branch and never
    // reaches the sticks.
    if (onDesktop() || Pockle.Device.isWeb() || (isConsole() && Pockle.Device.isSimulator())) {
        auto mouse = in.getMousePosition();
        if (_forcedMousePosition && mouse) {
            // The comparison is exact. If the jump happened with the mouse at (100, 50), the
            // forced position holds while the mouse reads (100, 50) and is dropped at (101, 50),
            // after which the mouse counts again in this same call.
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
    // The cursor's own position is the answer here; nothing in this method moves it on a TV.
    if (isTV()) return Point{cursor.getPosition().x, cursor.getPosition().y};
    if (!isConsole()) return std::nullopt;

    const bool leftHanded = settingOn("accessibilityLeftHanded");
    // The setting swaps the sticks' roles, not just their sides: the primary sensitivity then
    // applies to the right stick.
    const char* primary = leftHanded ? "right" : "left";
    const char* secondary = leftHanded ? "left" : "right";
    if (isHeld("manualCursorMovement")) {
        // The library's live record: the stick reads as steered by the navigation actions.
        auto& manual = in.getStickValues(secondary);
        // Left wins over right and up over down when both are held. With no direction held the
        // stick reads as zero, whatever its real position. This must happen before the stick is
        // copied into s below, or the steering would be missed in this frame.
        manual.x = isHeld("navigation-left") ? -1 : isHeld("navigation-right") ? 1 : 0;
        manual.y = isHeld("navigation-up") ? -1 : isHeld("navigation-down") ? 1 : 0;
    }
    Point position{cursor.getPosition().x, cursor.getPosition().y};
    using Stick = pockle::InputLibrary::StickValues;
    // Each stick adds its own offset to the position, so both together add up. A stick value of
    // 0.5 with sensitivity 2 and a delta of 16 moves the cursor by 16, or by 8 while interact is
    // held over a photo album canvas. The inversion settings apply to both sticks.
    auto move = [&](const Stick& stick, const char* sensitivityKey) {
        double sensitivity = settingNumber(sensitivityKey, 1);
        if (photoAlbumRole().hasCanvas() && firstButtonState("interact") == "pressed") sensitivity /= 2;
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
    // The dead zone is measured on the stick's distance from its centre, not on each axis. Values
    // of 0.06 on both axes give about 0.085, which doesn't move the cursor.
    if (primaryDistance > 0.1) move(p, "inputPrimaryJoystickSensitivity");
    if (secondaryDistance > 0.1) move(s, "inputSecondaryJoystickSensitivity");
    if (primaryDistance < 0.1 && secondaryDistance < 0.1) {
        sticksStill = true;
    } else {
        // Steering ends the remembered touch; otherwise everyFrame() would hide the cursor and put
        // it back at the touched point.
        _touchEvent.reset();
        if (!settingOn("debugTrailerModeEnabled") && !truthy(flags->get("cursor-manuallyScrolling")) &&
            !shouldCursorBeHidden()) {
            cursor.enable();
            cursor.show();
        }
    }
    return position;
}

// Offers the pointer to the subsystems in a fixed order, from the frontend down to the theatre,
// until one takes it. It runs on each frame that has a position, even when nothing moved, so
// hovering and held buttons are reported too.
void Core::cursorChain(const Point& position, bool sticksStill) {
    auto& in = Pockle.Input;
    auto& cursor = Pockle.Cursor;
    // Resting sticks leave the drawn cursor alone, but the rest of the chain still runs, so a
    // press without movement is noticed.
    if (!cinematicRole().isRunning() && !settingOn("debugTrailerModeEnabled") &&
        !truthy(flags->get("cursor-manuallyScrolling")) && !shouldCursorBeHidden() && !sticksStill) {
        cursor.show();
        cursor.enable();
        cursor.setPosition(position.x, position.y);
    }

    Stage* stage = theatreRole().getCurrentStage();
    const bool focused = stage && stage->hasFocusedProp();
    const bool dragged = inventoryRole().isIconDragged();
    // A pointer over a flyer shouldn't leave a prop behind it as the primary one. A focused prop
    // or a dragged icon keeps its claim.
    if (flyersRole().pointInBounds(position.x, position.y) && !focused && !dragged)
        theatreRole().clearPrimaryProp();

    // After a jump, the record starts from the forced event so that its extra fields reach the
    // subsystems. The position and the interact state are then written over it.
    Json record = _forcedMousePosition ? *_forcedMousePosition : Json{{"x", position.x}, {"y", position.y}};
    record["x"] = position.x;
    record["y"] = position.y;
    record["state"] = firstButtonState("interact");

    // taken() records the answer in done and returns it, so the || chain stops at the first
    // subsystem that takes the event and the later ones aren't called. done has to start as false,
    // because taken() never resets it.
    bool done = false;
    taken(frontendRole().input(record), done) || taken(cinematicRole().input(record), done) ||
        taken(hudRole().input(record), done);

    // Flyers need a current stage and give way to a focused prop, a dragged icon or a photo
    // canvas.
    if (!done && stage && !focused && !dragged && !photoAlbumRole().hasCanvas()) {
        done = flyersRole().cursorInput(record);
    }

    if (!done) {
        taken(locationsRole().input(record), done) || taken(hintsRole().input(record), done) ||
            taken(messagesRole().input(record), done) || taken(notificationsRole().input(record), done) ||
            taken(photoAlbumRole().input(record), done);
    }
    if (!done) {
        // The inventory gets a phase only while interact is held. The press and release themselves
        // reach it through button() and touch().
        Json held = {{"x", position.x}, {"y", position.y}};
        if (in.isButtonInState("interact", "pressed")) held["phase"] = "pressed";
        done = inventoryRole().input(held);
    }
    if (!done) {
        // The theatre comes last, so it sees only what nobody else took. With interact up the
        // record has no phase, which leaves a plain hover.
        Json pointer = {{"x", position.x}, {"y", position.y}};
        if (in.isButtonInState("interact", "pressed"))
            pointer["phase"] = "pressed";
        else if (in.isButtonInState("interact", "justReleased"))
            pointer["phase"] = "justReleased";
        else if (in.isButtonInState("interact", "justPressed"))
            pointer["phase"] = "justPressed";
        theatreRole().input(pointer);
    }
}

// Takes both real touches and the interact presses that button() passes on, and turns them into
// one form: the phases handed on are button states, and wasTouch tells the two kinds apart.
void Core::touch(const Json& event) {
    if (Wendle.isActive() || inputRole().isDisabled()) return;
    const std::string phase = text(event, "phase");
    // Remembering starts with "began", and later events replace the stored one until everyFrame()
    // sees its end or a stick is moved. A "moved" without a "began" is still routed but not
    // remembered.
    if (_touchEvent || phase == "began") _touchEvent = event;

    const bool fromButton = event.value("wasFromButton", false);
    Json pointer = event;
    pointer.erase("name");
    // An event from a button already carries a button state as its phase, so only real touches are
    // translated: "began", "moved", "ended" become "justPressed", "pressed", "justReleased".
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
    // Enabling has to come first: shouldCursorBeHidden() is false for a disabled cursor, so the
    // test below would let the cursor be moved on a stage that wants none.
    cursor.enable();
    if (!fromButton) cursor.hide();
    if (!shouldCursorBeHidden()) cursor.setPosition(x, y, true);

    bool done = false;
    // The order differs from cursorChain(): notifications, the photo album and messages come
    // before the flyers, and the HUD comes after them.
    taken(frontendRole().input(pointer), done) || taken(cinematicRole().input(pointer), done) ||
        taken(notificationsRole().input(pointer), done) || taken(photoAlbumRole().input(pointer), done) ||
        taken(messagesRole().input(pointer), done);

    Stage* stage = theatreRole().getCurrentStage();
    // A flyer lying over the back button doesn't get the press, so the HUD can take it in the next
    // step.
    if (!done && stage && !stage->hasFocusedProp() && !inventoryRole().isIconDragged() &&
        !hudRole().isPositionOverBackButton(x, y))
        done = flyersRole().input(pointer);
    if (!done)
        taken(hudRole().input(pointer), done) || taken(locationsRole().input(pointer), done) ||
            taken(hintsRole().input(pointer), done);
    // The inventory and the stage are out of reach while the album or the frontend is open. On
    // desktop the theatre is left out because cursorChain() already offers it the pointer on each
    // frame.
    if (!done && !photoAlbumRole().isOpen() && !frontendRole().isOpen()) {
        done = inventoryRole().input(pointer);
        if (!done && !onDesktop()) done = theatreRole().input(pointer);
    }
    // Off desktop, a press that nobody took dismisses the current message.
    if (!done && !onDesktop() && pointer.value("phase", "") == "justPressed") {
        messagesRole().stop();
        messagesRole().hide();
    }
}

// Follows the same first-taker rule as touch() and returns whether anyone took the tap. While the
// splash is active or input is disabled, the tap is reported as not taken.
bool Core::tap(const Json& event) {
    if (Wendle.isActive() || inputRole().isDisabled()) return false;
    bool done = false;
    taken(frontendRole().tap(event), done) || taken(cinematicRole().tap(event), done) ||
        taken(messagesRole().tap(event), done) || taken(notificationsRole().tap(event), done) ||
        taken(photoAlbumRole().tap(event), done);
    // The HUD and the flyers are asked only when there is a stage with no focused prop and no icon
    // is being dragged.
    if (Stage* stage = theatreRole().getCurrentStage()) {
        const bool free = !stage->hasFocusedProp() && !inventoryRole().isIconDragged();
        // A primary flyer keeps taps off the HUD.
        if (!done && free && !flyersRole().hasPrimaryFlyer()) done = hudRole().tap(event);
        if (!done && free) done = flyersRole().tap(event);
    }
    // These are asked even without a stage, or while a prop has focus.
    if (!done) {
        taken(locationsRole().tap(event), done) || taken(hintsRole().tap(event), done) ||
            taken(photoAlbumRole().tap(event), done) || taken(inventoryRole().tap(event), done) ||
            taken(theatreRole().tap(event), done);
    }
    return done;
}

// Turns the interact button into a touch for Wendle, so the splash can be used with a controller
// or a key. Presses that already came from a mouse button are left out, or they would count twice.
void Core::splashButton(const Json& event) {
    if (text(event, "button") != "interact" || Pockle.Device.isIOS() || Pockle.Device.isAndroid()) return;
    // A mouse press already reached the splash as a touch.
    const std::string raw = text(event, "raw");
    const auto& mouse = Pockle.Input.MouseButton;
    if (raw == mouse.Primary || raw == mouse.Secondary || raw == mouse.Middle) return;
    const std::string state = text(event, "state");
    // Any other state, such as "released", gives no phase, and nothing is sent.
    const char* phase = state == "justPressed"    ? "began"
                        : state == "pressed"      ? "moved"
                        : state == "justReleased" ? "ended"
                                                  : nullptr;
    auto point = interactPoint();
    if (!phase || !point) return;
    // Changed only after the return above, so splashFrame() doesn't send "moved" for a press that
    // had no point and therefore no "began".
    if (state == "justPressed") _splashInteract = true;
    if (state == "justReleased") _splashInteract = false;
    Wendle.touch({{"x", point->x}, {"y", point->y}, {"phase", phase}, {"id", kSplashInteractId}});
}

// Unlike touches, a button event can't be taken: each subsystem listed here sees it, then the core
// handles its own shortcuts, and interact is finally passed to touch() as well.
void Core::button(const Json& event) {
    // Only "interact" matters while the splash is up; the subsystems have not finished starting.
    if (Wendle.isActive()) {
        splashButton(event);
        return;
    }
    if (inputRole().isDisabled()) return;
    inputRole().button(event);
    inventoryRole().button(event);
    hudRole().button(event);
    locationsRole().button(event);
    hintsRole().button(event);
    photoAlbumRole().button(event);

    const std::string name = text(event, "button");
    const std::string state = text(event, "state");
    // A disabled keyboard blocks only the named shortcuts below. The subsystems above still get
    // the event, and interact still becomes a touch.
    const bool keyboard = !inputRole().isKeyboardDisabled();
    if (state == "justPressed" && keyboard) {
        if (name == "goToPreviousStage") {
            if (!cinematicRole().isRunning() && !frontendRole().isOpen() && !chapters->isChangingChapter() &&
                !photoAlbumRole().isOpen()) {
                // An open window uses up the press: the first press closes it, and the next one
                // leaves the stage.
                if (theatreRole().hasPrimaryWindow())
                    theatreRole().closePrimaryWindow();
                else
                    theatreRole().goToPreviousStage();
            }
        } else if (name == "toggleDebug" && Pockle.Device.isSimulator()) {
            _debugEnabled = !_debugEnabled;
        } else if (name == "takeScreenshot" && Pockle.Device.isSimulator()) {
            takeScreenshot();
        } else if (name == "toggleMainMenu" && !cinematicRole().isRunning()) {
            // Works with the frontend open too, so the same button opens and closes it; only a
            // running cinematic blocks it.
            frontendRole().toggle();
        }
    }
    if (name == "interact" && !Pockle.Device.isIOS() && !Pockle.Device.isAndroid()) {
        // The state is passed as the phase unchanged, and wasFromButton keeps touch() from
        // translating it or hiding the cursor.
        if (auto point = interactPoint())
            touch({{"x", point->x}, {"y", point->y}, {"phase", state}, {"wasFromButton", true}});
    }
}

// Where an interact press lands. Unlike cursorPosition() it changes nothing: it neither moves the
// cursor by the sticks nor releases a forced position, so it can be called several times in a
// frame.
std::optional<Core::Point> Core::interactPoint() const {
    if (onDesktop() || Pockle.Device.isWeb()) {
        // The forced position comes before the mouse, so a press right after a jump lands on the
        // target, not under the resting mouse.
        if (_forcedMousePosition)
            return Point{_forcedMousePosition->value("x", 0.0), _forcedMousePosition->value("y", 0.0)};
        auto mouse = Pockle.Input.getMousePosition();
        if (!mouse) return std::nullopt;
        return Point{mouse->x, mouse->y};
    }
    if (isTV() || isConsole()) return Point{Pockle.Cursor.getPosition().x, Pockle.Cursor.getPosition().y};
    return std::nullopt;
}

// An open frontend always keeps its cursor, whatever the stage beneath it wants. A cursor that is
// already disabled gives false, so this means "still has to be hidden", not "is hidden".
bool Core::shouldCursorBeHidden() const {
    return !frontendRole().isOpen() && Pockle.Cursor.isEnabled() &&
           theatreRole().cursorShouldBeDisabledInCurrentStage();
}
