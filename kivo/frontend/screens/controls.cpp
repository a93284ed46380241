/*
 * Shows the controls screen and supplies the title, Back button and cancel handling it shares with
 * the credits screen. Building makes the parts, layOut places them again when the content area
 * changes, and the update hook watches for "cancel". The shared functions keep no state: the
 * screen owns the parts and the timer name and passes them in.
 */
#include "kivo/frontend/screens/controls.h"

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/log.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/time/timer_library.h"

namespace d = engine::display;

namespace titled_screen {

namespace {

void showMainMenu() {
    if (::kivo && ::kivo->frontend) ::kivo->frontend->showScreen("mainMenu");
}

}  // namespace

// Adds both parts to the screen, which owns them too; the returned pair is what the screen passes
// to layOut later.
TitleAndBack addTitleAndBack(Screen& screen, std::string_view title) {
    TitleAndBack made;
    made.title = screen.newScreenTitle(title);
    made.back = screen.newMenuButton("mainMenu", "|Back|", [](const ElementEvent& e) {
        if (e.phase == "released") showMainMenu();
    });
    layOut(made);
    return made;
}

void layOut(const TitleAndBack& parts) {
    if (parts.title) Screen::placeScreenTitle(*parts.title);
    if (parts.back) Screen::placeBackButton(*parts.back);
}

// Call it once per frame. The callback keeps references to the screen and the timer string, so the
// owner must cancel the timer in its destructor. A second release restarts the 100 ms.
void returnOnCancel(Screen& screen, std::string& timer) {
    if (!Pockle.Input.wasButtonJustReleased("cancel")) return;
    if (!timer.empty()) Pockle.Timer.cancel(timer);
    timer = Pockle.Timer.performWithDelay(
        100,
        [&screen, &timer](const Json&) {
            timer.clear();
            // Left some other way meanwhile: the menus may be closed by now.
            if (screen.isVisible()) showMainMenu();
        },
        1);
}

}  // namespace titled_screen

Controls::Controls() : Screen("controls") {}

Controls::~Controls() {
    if (!_cancelTimer.empty()) Pockle.Timer.cancel(_cancelTimer);
}

void Controls::build() {
    Screen::build();
    if (Pockle.Device.isConsole()) {
        const std::string path = "game/images/controls/switch.png";
        auto resolved = engine::files::pathFor(path, engine::files::Base::Resource);
        if (resolved && engine::files::exists(*resolved)) {
            // Made before the title and Back, so they are drawn over the picture; layOut centres
            // it.
            _image = d::newImageRect(_visual.get(), *resolved, 700, 360);
            if (_image) applyFrontendModeFilter(_image);
        } else {
            engine::print("File error: no controls image " + path);
        }
    }
    _titleAndBack = titled_screen::addTitleAndBack(*this, "|Controls|");
}

void Controls::layOut() {
    Screen::layOut();
    titled_screen::layOut(_titleAndBack);
    // Off the console, or without the file, there is no picture to place.
    if (_image) {
        const auto& area = d::Display::current();
        _image->x = area.contentCenterX();
        _image->y = area.contentCenterY();
    }
}

void Controls::onUpdate() {
    titled_screen::returnOnCancel(*this, _cancelTimer);
}
