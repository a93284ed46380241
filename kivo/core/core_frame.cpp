// The core's start-up phases and frame loop: the subsystems' postInit, the overlay, every
// frame's work, and the framework and system events.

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
#include "kivo/core/seams.h"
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
#include "kivo/libs/promo/promo.h"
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

// Stage ID that frameWork() compares with the current stage, so the game's cursor is hidden on the
// chapter card unless the frontend is open over it.
constexpr const char* kChapterCardId = "kivo-assets-stages-newChapter";

// Controls the system's own cursor. Pockle.Cursor, which the game draws, is shown and hidden
// separately, so code that swaps one for the other has to set both.
void setMouseCursorVisible(bool visible) {
    engine::system::WindowControl::instance().setCursorVisible(visible);
}

}  // namespace

// The frontend and the HUD are left out here; postInitSecond() starts them just before it loads
// the current slot.
void Core::postInitFirst() {
    analyticsRole().postInit();
    build->postInit();
    flags->postInit();
    chapters->postInit();
    fonts->postInit();
    audioRole().postInit();
    inputRole().postInit();
    theatreRole().postInit();
    messagesRole().postInit();
    inventoryRole().postInit();
    cameraRole().postInit();
    flyersRole().postInit();
    language->postInit();
    photoAlbumRole().postInit();
    verbs->postInit();
    cinematicRole().postInit();
    notificationsRole().postInit();
    hintsRole().postInit();
}

void Core::postInitSecond() {
    frontendRole().postInit();
    hudRole().postInit();
    load(readCurrentSlotFile(), true);
    // A stored version is written back unchanged and only a null one is replaced by this build's
    // number, so a later build doesn't overwrite the value. This comes after load() and is saved
    // at once.
    Json version = flags->get("originalVersion");
    flags->set("originalVersion", version.is_null() ? Json(build->versionNumber()) : version);
    flags->save();
    frontendRole().showScreen("mainMenu");
    loadOverlay();
}

// Any early return leaves _overlay unset, and overlayFrame() then does nothing.
void Core::loadOverlay() {
    Json config = readGameConfig("overlay");
    if (!configFlag(config, "enabled")) return;
    const std::string path = configText(config, "path");
    auto file = engine::display::resolveResourcePath(path);
    // The engine shows a checkered stand-in for a missing picture; the overlay is only wanted
    // when its picture is there.
    if (path.empty() || !file || !engine::files::exists(*file)) {
        engine::print("File error: the trailer overlay image " + path + " could not be loaded");
        return;
    }
    auto image = engine::display::newImageRect(nullptr, *file, 700, 360);
    if (!image || image->isStandIn()) {
        if (image) image->removeSelf();
        engine::print("File error: the trailer overlay image " + path + " could not be loaded");
        return;
    }
    _overlay = image;
    const auto& screen = engine::display::Display::current();
    // The picture is created at 700 by 360 and each axis is scaled on its own to fill the content
    // area, so its proportions may change. A content size of 1400 by 1080 gives scales of 2 and 3.
    _overlay->xScale = screen.contentWidth() / 700;
    _overlay->yScale = screen.contentHeight() / 360;
    _overlay->x = screen.contentCenterX();
    _overlay->y = screen.contentCenterY();
    // The offsets don't move the overlay itself; overlayFrame() applies them to the stage's group
    // behind it.
    _overlayXOffset = configNumber(config, "xOffset", 0);
    _overlayYOffset = configNumber(config, "yOffset", 0);
}

// Runs last in everyFrame(), so it overrides the system cursor visibility that frameWork() may
// just have switched on, and puts the overlay above the saving icon. The HUD is hidden again on
// each frame in case something has shown it.
void Core::overlayFrame() {
    if (!_overlay) return;
    setMouseCursorVisible(false);
    if (Stage* stage = theatreRole().getCurrentStage()) {
        if (auto group = stage->getVisual()) {
            // The offset is assigned, not added, so repeating it on each frame doesn't make the
            // stage drift.
            group->x = _overlayXOffset;
            group->y = _overlayYOffset;
        }
    }
    hudRole().hide();
    _overlay->toFront();
}

bool Core::isTV() const {
    return Pockle.Device.isAppleTV() || Pockle.Device.isAmazonTV();
}

bool Core::isConsole() const {
    return Pockle.Device.isConsole();
}

bool Core::onDesktop() const {
    return Pockle.Device.isDesktop();
}

// While Wendle is active, splashFrame() replaces the whole of frameWork(), so the frame count, the
// play time and the subsystem updates stand still. everyFrame() follows either one, because it
// corrects cursor state they may have changed.
bool Core::enterFrame(const Json&) {
    Pockle.Error.runGuarded([this] {
        if (Wendle.isActive())
            splashFrame();
        else
            frameWork();
        everyFrame();
    });
    return false;
}

void Core::frameWork() {
    ++_frames;
    // Play time is counted in frames, not seconds: at 60 frames per second one minute adds 3600.
    // It stops while the frontend is open.
    if (_playTime && !frontendRole().isOpen()) {
        *_playTime += 1;
        flags->set("game-playTime", *_playTime, {}, true);
    }

    const double delta = Pockle.Time.delta();
    // Input is updated before the subsystems and cursorPosition() below read it in this frame.
    Pockle.Input.update(delta);
    analyticsRole().update(delta);
    flags->update(delta);
    theatreRole().update(delta);
    hudRole().update(delta);
    inventoryRole().update(delta);
    locationsRole().update(delta);
    hintsRole().update(delta);
    cameraRole().update(delta);
    flyersRole().update(delta);
    photoAlbumRole().update(delta);
    inputRole().update(delta);
    messagesRole().update(delta);
    notificationsRole().update(delta);
    audioRole().update(delta);

    // Must start as false, because cursorPosition() only ever sets it to true, and only when it
    // reads the sticks.
    bool sticksStill = false;
    auto position = cursorPosition(delta, sticksStill);
    // With input disabled the position is still worked out, which lets a real mouse movement
    // release a forced position, but nothing is handed to the subsystems.
    if (position && !inputRole().isDisabled()) cursorChain(*position, sticksStill);

    Pockle.Terminal.update(delta);
    cinematicRole().update(delta);
    frontendRole().update(delta);

    if (_safeArea) {
        // Raised on each frame, but visible only while toggleDebug has switched debugging on.
        _safeArea->toFront();
        _safeArea->isVisible = _debugEnabled;
    }
    inventoryRole().toFront();
    Pockle.Promo.update(delta);
    const bool trailer = settingOn("debugTrailerModeEnabled");
    if (!trailer) Pockle.Cursor.update(delta);
    // Raised again after the inventory and the cursor update, so that the floating icon isn't left
    // beneath them.
    inventoryRole().floatingIconToFront();

    Stage* stage = theatreRole().getCurrentStage();
    if ((stage && stage->getID() == kChapterCardId && !frontendRole().isOpen()) || trailer)
        Pockle.Cursor.hide();
    // Repeated on each frame because cursorChain() and touch() enable the cursor without looking
    // at cursorDisabled. The system cursor takes over when the game's own is off.
    if (settingOn("cursorDisabled") || trailer) {
        Pockle.Cursor.disable();
        Pockle.Cursor.hide();
        setMouseCursorVisible(true);
    } else if (onDesktop() && !Pockle.Device.isWindows()) {
        // The game draws its own cursor.
        setMouseCursorVisible(false);
    }
}

void Core::splashFrame() {
    const double delta = Pockle.Time.delta();
    Pockle.Input.update(delta);
    // A steered cursor moves on, so a controller can play the splash's puzzle; the mouse needs
    // no help, it is a touch of its own.
    if (!onDesktop() && !Pockle.Device.isWeb()) {
        bool sticksStill = false;
        auto position = cursorPosition(delta, sticksStill);
        if (position && !sticksStill) {
            Pockle.Cursor.enable();
            Pockle.Cursor.show();
            Pockle.Cursor.setPosition(position->x, position->y);
        }
        Pockle.Cursor.update(delta);
    }
    // splashButton() sets this flag on press and clears it on release. The "moved" touches sent in
    // between carry the same ID as its "began" and "ended", so a held button drags like a finger.
    if (_splashInteract) {
        if (auto point = interactPoint())
            Wendle.touch({{"x", point->x}, {"y", point->y}, {"phase", "moved"}, {"id", kSplashInteractId}});
    }
}

void Core::everyFrame() {
    auto& cursor = Pockle.Cursor;
    if (!onDesktop() && _touchEvent) {
        std::string phase = text(*_touchEvent, "phase");
        // button() passes button states on as phases, so a remembered touch can end with
        // "justReleased" or "released" as well as with a touch's own "ended" or "cancelled".
        if (phase == "ended" || phase == "cancelled" || phase == "justReleased" || phase == "released") {
            _touchEvent.reset();
        } else {
            // A finger needs no cursor, but the hidden cursor still follows it.
            cursor.hide();
            if (!shouldCursorBeHidden())
                cursor.setPosition(_touchEvent->value("x", 0.0), _touchEvent->value("y", 0.0), true);
        }
    }
    // shouldCursorBeHidden() is true only for an enabled cursor, so after disable() this is
    // skipped until something enables the cursor again, as cursorChain() can in the next frame.
    if (shouldCursorBeHidden()) {
        cursor.sleep(true);
        cursor.hide();
        cursor.disable();
    }
    // Without a last save time there is no autosave. With the default frequency of 10, the save
    // comes once 600 seconds have passed.
    if (_lastSaveTime && settingOn("autosaveEnabled")) {
        const std::int64_t elapsed = pockle::epochSeconds() - *_lastSaveTime;
        // Minutes with their fraction: a frequency of half a minute saves every 30 seconds.
        if (static_cast<double>(elapsed) / 60.0 >= settingNumber("autosaveFrequency", 10)) save();
    }
    if (_savingIcon) _savingIcon->toFront();
    overlayFrame();
}

void Core::system(const Json& event) {
    // Quitting (window close, Exit, a signal SDL turns into a quit) keeps what a suspend keeps.
    const std::string type = text(event, "type");
    if (type == "applicationSuspend" || type == "applicationExit") save();
}

bool Core::kivo(const Json& event) {
    // The jump pins the pointer to the event's position and notes where the mouse was;
    // cursorPosition() drops the pin once the mouse is elsewhere. With no mouse position to note,
    // the first one that turns up counts as movement. The whole event is kept because
    // cursorChain() passes its other fields on.
    if (text(event, "type") == "input" && text(event, "phase") == "poiJump") {
        if (auto mouse = Pockle.Input.getMousePosition())
            _lockedMousePosition = Point{mouse->x, mouse->y};
        else
            _lockedMousePosition.reset();
        _forcedMousePosition = event;
    }
    return false;
}
