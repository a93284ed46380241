/*
 * Switches the game between its menu and play, keeping the open flag, current screen and popup
 * name in step. toggle() opens the menu through showScreen(), or starts play and leaves through
 * close(); a tap on the play label takes the second path. The methods reach other subsystems
 * through kivo, which must be set, with those subsystems built, before postInit() runs.
 */
#include "kivo/frontend.h"

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "kivo/cinematic.h"
#include "kivo/config.h"
#include "kivo/core.h"
#include "kivo/flags.h"
#include "kivo/flyers.h"
#include "kivo/game.h"
#include "kivo/hud.h"
#include "kivo/input.h"
#include "kivo/language.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/pockle.h"
#include "kivo/notifications.h"
#include "kivo/theatre.h"
#include "kivo/window.h"

namespace {

void dispatchFrontend(const char* phase) {
    engine::runtime().events().dispatchEvent({{"name", "kivo"}, {"type", "frontend"}, {"phase", phase}});
}

}  // namespace

Frontend::Frontend() : _config(readGameConfig("frontend")) {}

Frontend::~Frontend() {
    if (_menu) _menu->removeSelf();
}

void Frontend::postInit() {
    // showScreen() refuses every id until this set is filled.
    _screens = {"mainMenu", "credits", "loadGame", "settings", "controls"};
    close(true);
}

void Frontend::update(double) {
    // The menu comes to the front when shown, not every frame: the frame loop updates the
    // terminal before the front end, and the terminal must stay above the menu.
    if (_open) kivo->hud->hide();
}

bool Frontend::tap(const Json& event) {
    // buildMainMenu() makes the label along with the menu, so testing _menu also covers _play.
    if (!_open || _currentScreen != "mainMenu" || !_menu || !_menu->isVisible) return false;
    const double x = event.value("x", -1.0);
    const double y = event.value("y", -1.0);
    if (!_play->containsContentPoint(x, y)) return false;
    toggle();
    return true;
}

void Frontend::hideScreenObjects() {
    if (_menu) _menu->isVisible = false;
}

// Runs once, at the first showing; later showings reuse the group, so the texts keep the language
// they were built in. On a content height of 320 the title sits at 112 and the label at 192.
void Frontend::buildMainMenu() {
    namespace display = engine::display;
    const auto& screen = display::Display::current();
    _menu = display::newGroup(nullptr);
    _background = display::newRect(_menu.get(), screen.contentCenterX(), screen.contentCenterY(),
                                   screen.actualContentWidth(), screen.actualContentHeight());
    _background->setFillColor({0.06f, 0.06f, 0.09f, 1});
    const std::string font = Pockle.Fonts.get("fenwold").value_or("");
    display::Text::Options title;
    title.text = kivo->language->get(kivo->game->getName());
    title.font = font;
    title.fontSize = 24;
    title.width = 300;
    title.align = "center";
    _title = display::newText(_menu.get(), title, screen.contentCenterX(), screen.contentHeight() * 0.35);
    // Copying the title's options carries over its font and centring.
    display::Text::Options play = title;
    play.text = kivo->language->get("|Play|");
    play.fontSize = 14;
    play.width = 100;
    _play = display::newText(_menu.get(), play, screen.contentCenterX(), screen.contentHeight() * 0.6);
}

// Safe to repeat when already closed, as postInit() does to set the starting state without showing
// a stage.
void Frontend::close(bool dontShowStage) {
    hideScreenObjects();
    _open = false;
    _currentPopup.reset();
    kivo->notifications->show();
    kivo->flyers->show();
    if (!dontShowStage)
        if (Stage* stage = kivo->theatre->getCurrentStage()) stage->show();
    kivo->cinematic->stop(true);
    kivo->input->enable();
    kivo->hud->enableBackButton();
}

void Frontend::toggle(bool skipThumbnail) {
    // _open stays true until close(), so isOpen() still answers true while the game starts and the
    // stage loads. The event goes out last, when listeners can see the finished state.
    if (_open) {
        kivo->startGame();
        if (Stage* stage = kivo->theatre->getCurrentStage())
            stage->show();
        else
            kivo->theatre->loadFirstStage();
        close();
        kivo->hud->show();
        kivo->hud->update(0);
        dispatchFrontend("closed");
        return;
    }
    kivo->notifications->hide();
    kivo->flyers->hide();
    kivo->cinematic->stop(true);
    _open = true;
    // The slot thumbnail needs a screen capture, which the stand-in cannot take.
    (void)skipThumbnail;
    kivo->save();
    showScreen("mainMenu");
    // The offer is made once: the flag is saved straight away, so reopening the menu doesn't
    // repeat it. Only the popup's name is recorded here, with no callback.
    if (!kivo->window->isFullScreen() && !truthy(kivo->flags->get("game-fullScreenOffered")) &&
        !Pockle.Device.isOSX()) {
        kivo->flags->set("game-fullScreenOffered", true);
        kivo->save();
        _currentPopup = "enableFullscreen";
    }
    dispatchFrontend("opened");
}

void Frontend::showScreen(std::string_view id) {
    if (!_screens.count(std::string(id))) return;
    hideScreenObjects();
    _currentScreen = std::string(id);
    _open = true;
    // Other screens have no objects here; the menu stays hidden and tap() ignores them.
    if (id != "mainMenu") return;
    kivo->save();
    if (!_menu) buildMainMenu();
    _menu->isVisible = true;
    _menu->toFront();
}
