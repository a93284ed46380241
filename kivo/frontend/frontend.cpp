/*
 * Draws and runs the menus over the game and moves the program between menu and play. postInit()
 * comes first: it lays out the background in _visual, fills the registries and ends closed. After
 * that update() runs every frame and toggle() is the switch: opening saves the game and shows the
 * main menu, closing resumes the current stage or loads the first one. _currentScreen and
 * _currentPopup are plain pointers into the registries, so replacing an entry has to clear them.
 * Much of the work goes through the services of the global ::kivo.
 */
#include "kivo/frontend/frontend.h"

#include <algorithm>

#include "engine/display/container.h"
#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/log.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/element_colours.h"
#include "kivo/frontend/popups/cloud_popups.h"
#include "kivo/frontend/popups/confirm_popups.h"
#include "kivo/frontend/popups/new_location.h"
#include "kivo/frontend/screens/controls.h"
#include "kivo/frontend/screens/credits.h"
#include "kivo/frontend/screens/load_game.h"
#include "kivo/frontend/screens/main_menu.h"
#include "kivo/frontend/screens/settings.h"
#include "kivo/frontend/slot_thumbnail.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/terminal/terminal_panel.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/navigation/flyers.h"
#include "kivo/presentation/cinematic.h"
#include "kivo/services/input.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/stage/window.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/notifications.h"

namespace d = engine::display;

namespace {

void dispatchFrontend(const char* phase) {
    engine::runtime().events().dispatchEvent({{"name", "kivo"}, {"type", "frontend"}, {"phase", phase}});
}

// A plain value passes through unchanged. A record gives the entry for the running platform, else
// its "default", else null: {"default": 12} gives 12 on a platform without an entry of its own,
// and {} gives null, which getFont() then replaces.
Json forPlatform(const Json& value) {
    if (!value.is_object()) return value;
    const std::string platform = Pockle.Device.getPlatform();
    if (value.contains(platform)) return value[platform];
    if (value.contains("default")) return value["default"];
    return nullptr;
}

}  // namespace

Frontend::Frontend() : Frontend(readGameConfig("frontend", true)) {}

Frontend::Frontend(Json config) : _config(std::move(config)), _visual(d::newGroup(nullptr)) {
    if (!_config.is_object()) _config = Json::object();
    _visual->isVisible = false;
    // Listened to as the other subsystems are; the host acts on none of its records.
    _kivoListener = engine::runtime().events().addEventListener("kivo", [](const Json&) { return false; });
}

// The raw pointers are cleared before the registries that own their targets. The stage goes while
// _visual, which holds its container, still exists.
Frontend::~Frontend() {
    destroy();
    _currentPopup = nullptr;
    _currentScreen = nullptr;
    _popups.clear();
    _screens.clear();
    if (_stage) _stage->destroy(false);
    _stage.reset();
    _visual->removeSelf();
}

void Frontend::destroy() {
    if (_kivoListener) engine::runtime().events().removeEventListener(*_kivoListener);
    _kivoListener.reset();
}

void Frontend::postInit() {
    buildBackground();
    const auto& screen = d::Display::current();
    if (const std::string image = configText(_config, "image"); !image.empty()) {
        const std::string path = "game/images/" + image;
        auto resolved = engine::files::pathFor(path, engine::files::Base::Resource);
        if (resolved && engine::files::exists(*resolved)) {
            _image = d::newImageRect(_visual.get(), *resolved, 700, 360);
            if (_image) {
                _image->x = screen.contentCenterX();
                _image->y = screen.contentCenterY();
                if (settingOn("graphicsGrayscaleModeEnabled"))
                    _image->setEffect("filter.grayscale");
                else if (settingOn("graphicsSepiaModeEnabled"))
                    _image->setEffect("filter.sepia");
            }
        } else {
            engine::print("File error: no front-end image " + path);
        }
    }
    const Json& colour = configList(_config, "colour");
    // all_of is true for an empty list, so the tests below look at the size as well: no entries
    // give no layer and no message, [0.1, 0.1] gives the message, and [0.1, 0.1, 0.2] gives a
    // layer whose alpha starts as 1.
    const bool numbers =
        std::all_of(colour.begin(), colour.end(), [](const Json& v) { return v.is_number(); });
    if (!colour.empty() && (colour.size() < 3 || !numbers))
        engine::print(
            "File error: game/config/frontend.cfg: \"colour\" is not a list of three or four "
            "numbers; no colour is laid over the background");
    if (colour.size() >= 3 && numbers) {
        d::Rgba c{colour[0].get<float>(), colour[1].get<float>(), colour[2].get<float>(),
                  colour.size() > 3 ? colour[3].get<float>() : 1.0f};
        c = frontend_colours::modeColour(c);
        _colour = d::newRect(_visual.get(), screen.contentCenterX(), screen.contentCenterY(),
                             screen.contentWidth() * 2, screen.contentHeight() * 2);
        _colour->setFillColor(c);
    }

    const Json& screens = configRecord(_config, "screens");
    // The order of these calls is the order in which screens are updated and offered input. Popups
    // need none, as only the current one is updated or given input.
    registerScreen("mainMenu", std::make_unique<MainMenu>(screens.value("mainMenu", Json())));
    registerScreen("loadGame", std::make_unique<LoadGame>());
    registerScreen("settings", std::make_unique<SettingsScreen>());
    registerScreen("controls", std::make_unique<Controls>());
    registerScreen("credits", std::make_unique<Credits>());
    registerPopup("exitGame", popups::newExitGame());
    registerPopup("resetGame", popups::newResetGame());
    registerPopup("resetSettings", popups::newResetSettings());
    registerPopup("deletePhoto", popups::newDeletePhoto());
    registerPopup("hitPhotoLimit", popups::newHitPhotoLimit());
    registerPopup("enableFullscreen", popups::newEnableFullscreen());
    registerPopup("enableTutorial", popups::newEnableTutorial());
    registerPopup("gameExported", popups::newGameExported());
    registerPopup("importGame", popups::newImportGame());
    registerPopup("cloudFailed", popups::newCloudFailed());
    registerPopup("newLocation", NewLocationPopup::newPopup());

    refreshBackground();
    // Uses the theatre, the HUD, the input and other services without null checks, so they must
    // exist by now.
    close();
    // Everything was just made for this area.
    _area.mark();
}

// Takes ownership; null is ignored. A new screen goes to the end of the order, while a replacement
// keeps the place of the old one.
void Frontend::registerScreen(std::string_view name, std::unique_ptr<Screen> screen) {
    if (!screen) return;
    if (auto it = _screens.find(name); it != _screens.end()) {
        // The old screen is destroyed on the next line, and without this _currentScreen would
        // point at freed memory. The new one is not made current; showScreen() has to do that.
        if (_currentScreen == it->second.get()) _currentScreen = nullptr;
        it->second = std::move(screen);
        return;
    }
    _screenOrder.emplace_back(name);
    _screens.emplace(std::string(name), std::move(screen));
}

void Frontend::registerPopup(std::string_view name, std::unique_ptr<Popup> popup) {
    if (!popup) return;
    if (auto it = _popups.find(name); it != _popups.end()) {
        if (_currentPopup == it->second.get()) _currentPopup = nullptr;
        it->second = std::move(popup);
        return;
    }
    _popups.emplace(std::string(name), std::move(popup));
}

Screen* Frontend::getScreen(std::string_view name) const {
    auto it = _screens.find(name);
    return it == _screens.end() ? nullptr : it->second.get();
}

Popup* Frontend::getPopup(std::string_view name) const {
    auto it = _popups.find(name);
    return it == _popups.end() ? nullptr : it->second.get();
}

// Builds from scratch: an existing stage is destroyed before the new one is made. Without a
// configured name or a theatre to resolve it, nothing happens and a stage already built stays.
// When the folder has no stage.cfg, the old stage is gone by then and the menus go on without one.
void Frontend::buildBackground() {
    const std::string name = configText(_config, "stage");
    if (name.empty() || !::kivo || !::kivo->theatre) return;
    destroyBackground();
    const std::string folder = "game/stages/" + ::kivo->theatre->getStagePath(name);
    if (!resourceExists(folder + "/stage.cfg")) {
        engine::print("File error: no front-end background stage " + folder);
        return;
    }
    _stage = std::make_unique<Stage>(folder, "game");
    _stage->build();
    _stage->postBuild();
    // Beneath the image and the colour layer.
    if (const auto& container = _stage->getContainer()) _visual->insert(0, container);
}

void Frontend::destroyBackground() {
    if (!_stage) return;
    _stage->destroy();
    _stage.reset();
}

void Frontend::refreshBackground() {
    buildBackground();
    if (_image) _image->isVisible = true;
}

// Works on a copy of the role's record, in which the resolved name and size replace the
// per-platform tables; its other entries pass through as configured.
Json Frontend::getFont(std::string_view role) const {
    Json font = configRecord(configRecord(_config, "fonts"), role);
    bool fellBack = false;
    Json name = forPlatform(font.value("name", Json()));
    if (!name.is_string() || name.get<std::string>().empty()) {
        name = kDefaultFont;
        fellBack = true;
    }
    Json size = forPlatform(font.value("size", Json()));
    if (!size.is_number()) {
        size = kDefaultFontSize;
        fellBack = true;
    }
    font["name"] = name;
    font["size"] = size;
    // The set is touched only after a fallback, and emplace reports true just the first time, so a
    // role asked for again and again prints one line.
    if (fellBack && _fontWarnings.emplace(role).second)
        engine::print("Front end: no font for the role " + std::string(role) + " on " +
                      Pockle.Device.getPlatform() + "; using " + name.get<std::string>() + " at " +
                      size.dump());
    return font;
}

Json Frontend::getTitleImage() const {
    const Json& image = configRecord(_config, "titleImage");
    return image.empty() ? Json() : image;
}

double Frontend::getButtonGap() const {
    return configNumber(_config, "buttonGap", 1.6);
}

double Frontend::getButtonOffset() const {
    return configNumber(_config, "buttonOffset", 0);
}

bool Frontend::placeSocialButtonsAtBottom() const {
    return configFlag(_config, "placeSocialButtonsAtBottom", false);
}

Json Frontend::getColours() const {
    Json colours = configRecord(_config, "colours");
    if (!colours.contains("primary")) colours["primary"] = Json::array({1.0, 163 / 255.0, 1 / 255.0});
    return colours;
}

void Frontend::showScreen(std::string_view name) {
    refreshBackground();
    Screen* screen = getScreen(name);
    if (!screen) return;
    if (_currentScreen && _currentScreen != screen) _currentScreen->hide();
    _currentScreen = screen;
    screen->show();
    _isOpen = true;
    _visual->isVisible = true;
}

void Frontend::showPopup(std::string_view name, PopupCallback callback, const Json& params) {
    Popup* popup = getPopup(name);
    if (!popup) return;
    if (_currentScreen) _currentScreen->setFocus(nullptr);
    // Hidden before the new callback is set, so when the same popup is shown twice its hide()
    // still runs with the old callback in place.
    hidePopup();
    _currentPopup = popup;
    popup->setCallback(std::move(callback));
    popup->show(params);
}

void Frontend::hidePopup() {
    if (!_currentPopup) return;
    // The pointer stays set while hide() and onPopupClose() run, so both can still ask for the
    // current popup. If one of them puts another popup in its place, the comparison below leaves
    // that one current.
    Popup* popup = _currentPopup;
    popup->hide();
    if (_currentScreen) _currentScreen->onPopupClose();
    if (_currentPopup == popup) _currentPopup = nullptr;
    // While the menus are open or a new popup is up, the highlight may belong to a control there,
    // so it is dropped only when neither remains.
    if (!_isOpen && !_currentPopup && Pockle.Cursor.isHighlighted()) Pockle.Cursor.unhighlight();
}

void Frontend::toggle(bool skipThumbnail) {
    auto& k = *::kivo;
    if (_isOpen) {
        // Nothing to play in: the menu stays open.
        if (!k.theatre->getCurrentStage() && k.theatre->firstStageMissing()) return;
        destroyBackground();
        k.startGame();
        if (Stage* stage = k.theatre->getCurrentStage())
            stage->unblur();
        else
            k.theatre->loadFirstStage();
        // Has to come before the HUD is shown: while _isOpen is true, update() hides the HUD again
        // on every frame.
        close();
        k.hud->show();
        k.hud->update(0);
        dispatchFrontend("closed");
        return;
    }
    buildBackground();
    k.notifications->hide();
    k.flyers->hide();
    k.cinematic->stop(true);
    _visual->isVisible = true;
    Stage* current = k.theatre->getCurrentStage();
    if (configFlag(_config, "blurCurrentStage") && !Pockle.Device.isConsole() && current) current->blur();
    _isOpen = true;
    // Writes the new file's name into the flags, so it runs before save(). The other way round,
    // the saved game would name the previous thumbnail, which this call deletes.
    if (!skipThumbnail) storeThumbnail();
    k.save();
    showScreen("mainMenu");
    // Only a desktop has a window to make full screen; macOS keeps its own.
    if (Pockle.Device.isDesktop() && !Pockle.Device.isOSX() && !k.window->isFullScreen() &&
        k.flags->get("game-fullScreenOffered").is_null()) {
        // Set and saved before the popup appears, so the offer is made once even when the player
        // quits without answering.
        k.flags->set("game-fullScreenOffered", true);
        k.save();
        showPopup("enableFullscreen");
    }
    dispatchFrontend("opened");
}

// Replaces the slot's thumbnail with a picture of the current stage at quarter scale. When there
// is no stage, or the capture or the save fails, the flag and the old file stay as they were.
void Frontend::storeThumbnail() {
    auto& k = *::kivo;
    Stage* stage = k.theatre->getCurrentStage();
    if (!stage) return;
    const int slot = k.getCurrentSlotIndex();
    const bool png = Pockle.Device.isWeb() || Pockle.Device.isConsole();
    const std::string name = slot_thumbnail::fileName(slot, pockle::epochSeconds(), png);
    const auto documents = engine::files::directory(engine::files::Base::Documents);
    d::DisplayObjectPtr capture;
    if (Pockle.Device.isConsole()) {
        capture = stage->capture("slot", name, documents.string(), 0.25);
    } else {
        capture = stage->capture();
        auto path = engine::files::safeJoin(documents, name);
        if (capture && path) {
            // The room as the player saw it: the capture reaches past the screen, where the
            // room ends in black, and the tile shows the content area's shape.
            auto& screen = d::Display::current();
            auto frame = d::newContainer(nullptr, screen.contentWidth(), screen.contentHeight());
            frame->x = screen.contentCenterX();
            frame->y = screen.contentCenterY();
            frame->insert(capture);
            // Children are placed from the container's centre, so that centre is subtracted. With
            // a content area of 480 by 320 the frame stands at 240, 160, and a capture at 240, 160
            // moves to 0, 0, which is the same place on the screen.
            capture->x -= frame->x;
            capture->y -= frame->y;
            frame->xScale = frame->yScale = 0.25;
            if (!screen.save(*frame, *path)) capture = nullptr;
            if (capture) capture->removeSelf();
            frame->removeSelf();
        } else {
            capture = nullptr;
        }
    }
    if (!capture) return;
    const Json previous = k.flags->get("game-slotImage", k.slotName());
    // The name is made from the slot and the time in seconds, so two captures close together can
    // share it. Removing the previous file would then delete the one just written.
    if (!(previous.is_string() && previous.get<std::string>() == name))
        slot_thumbnail::remove(previous, slot);
    k.flags->set("game-slotImage", name, k.slotName());
    capture->removeSelf();
}

void Frontend::close(bool keepStageHidden) {
    auto& k = *::kivo;
    for (auto& [name, screen] : _screens) screen->hide();
    _visual->isVisible = false;
    // A control under the pointer lit the cursor up; the room decides its own highlight.
    if (!_currentPopup && Pockle.Cursor.isHighlighted()) Pockle.Cursor.unhighlight();
    _isOpen = false;
    k.notifications->show();
    k.flyers->show();
    if (!keepStageHidden)
        if (Stage* stage = k.theatre->getCurrentStage()) stage->show();
    k.cinematic->stop(true);
    k.input->enable();
    k.hud->markButtonAsEnabled("back");
}

// The stage is built anew, the image only moves and keeps its 700 by 360, and the colour layer is
// both moved and resized. Screens and popups are asked whether shown or not, so a hidden one fits
// when it next opens.
void Frontend::layOutIfStale() {
    if (!_area.changed()) return;
    const auto& screen = d::Display::current();
    // The background stage places its props from the content centre when it is built.
    if (_stage) buildBackground();
    if (_image) {
        _image->x = screen.contentCenterX();
        _image->y = screen.contentCenterY();
    }
    if (_colour) {
        _colour->x = screen.contentCenterX();
        _colour->y = screen.contentCenterY();
        _colour->setSize(screen.actualContentWidth() * 2, screen.actualContentHeight() * 2);
    }
    for (auto& [name, screenOf] : _screens) screenOf->layOutIfStale();
    for (auto& [name, popup] : _popups) popup->layOutIfStale();
}

void Frontend::update(double delta) {
    // The window may have changed its size since the last frame (a stored size applies once the
    // window has it, and the player may resize it at any time).
    layOutIfStale();
    if (_isOpen && ::kivo->hud) ::kivo->hud->hide();
    if (_stage) _stage->update(delta);
    // Repeated every frame, since anything added to the display later could otherwise lie above
    // the menus. The popup follows _visual and the terminal comes last, which gives their order
    // from bottom to top.
    toFront();
    if (_isOpen)
        for (const auto& name : _screenOrder)
            if (Screen* screen = getScreen(name)) screen->update(delta);
    if (_currentPopup) _currentPopup->update(delta);
    // The development terminal stays above the menus.
    if (auto* panel = Pockle.Terminal.panel()) panel->toFront();
}

void Frontend::toFront() {
    _visual->toFront();
    if (_currentPopup) _currentPopup->getVisual()->toFront();
}

// A visible popup takes the event alone: even when it returns false, no screen is asked. Otherwise
// the screens are asked in their order of registration until one returns true. _isOpen is not
// looked at, so turning events away while the menus are closed is up to the screens or the caller.
bool Frontend::input(const Json& event) {
    if (_currentPopup && _currentPopup->isVisible()) return _currentPopup->input(event);
    for (const auto& name : _screenOrder)
        if (Screen* screen = getScreen(name); screen && screen->input(event)) return true;
    return false;
}

// Asks only whether a popup is current, where input() also asks whether it is visible.
bool Frontend::tap(const Json& event) {
    if (_currentPopup) return _currentPopup->tap(event);
    for (const auto& name : _screenOrder)
        if (Screen* screen = getScreen(name); screen && screen->tap(event)) return true;
    return false;
}
