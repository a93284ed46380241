#include "kivo/frontend.h"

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
#include "kivo/libs/pockle.h"
#include "kivo/notifications.h"
#include "kivo/seams.h"
#include "kivo/theatre.h"
#include "kivo/window.h"

namespace {

void dispatchFrontend(const char* phase) {
    engine::runtime().events().dispatchEvent({{"name", "kivo"}, {"type", "frontend"}, {"phase", phase}});
}

}  // namespace

Frontend::Frontend() : _config(readGameConfig("frontend")) {}

Frontend::~Frontend() {
    seams().display().remove(_title);
    seams().display().remove(_play);
}

void Frontend::postInit() {
    _screens = {"mainMenu", "credits", "loadGame", "settings", "controls"};
    close(true);
}

void Frontend::update(double) {
    if (_open) kivo->hud->hide();
}

bool Frontend::tap(const Json& event) {
    if (!_open || _currentScreen != "mainMenu" || !_play || !_play->isVisible) return false;
    double x = event.value("x", -1.0);
    double y = event.value("y", -1.0);
    bool inside = x >= _play->x - _play->width / 2 && x <= _play->x + _play->width / 2 &&
                  y >= _play->y - _play->height / 2 && y <= _play->y + _play->height / 2;
    if (!inside) return false;
    toggle();
    return true;
}

void Frontend::hideScreenObjects() {
    if (_title) _title->isVisible = false;
    if (_play) _play->isVisible = false;
}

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
    if (id != "mainMenu") return;
    kivo->save();
    auto& display = seams().display();
    if (!_title) {
        _title = display.newText(kivo->language->get(kivo->game->getName()), "fenwold", 24, 300, "center");
        _play = display.newText(kivo->language->get("|Play|"), "fenwold", 14, 100, "center");
    }
    _title->x = display.contentWidth() / 2;
    _title->y = display.contentHeight() * 0.35;
    _play->x = display.contentWidth() / 2;
    _play->y = display.contentHeight() * 0.6;
    _title->isVisible = true;
    _play->isVisible = true;
    display.toFront(_title);
    display.toFront(_play);
}
