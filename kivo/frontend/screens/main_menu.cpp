/*
 * Runs the main menu: a title or logo with a column of buttons that start, resume or manage a
 * game. build() makes a button for each table row, including those the platform hides, and
 * layOut() works out where the column begins. That start is kept in _buttonLeft and _firstRowY, so
 * the column can be stacked again without a full layout when New Game and Resume Game change
 * places, which is checked at each update. Showing the menu puts away the game's overlays and
 * saves; hiding it brings the HUD back.
 */
#include "kivo/frontend/screens/main_menu.h"

#include <algorithm>

#include "engine/display/display.h"
#include "engine/display/text.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/core/game.h"
#include "kivo/frontend/element_colours.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/promo/promo.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/navigation/locations.h"
#include "kivo/photos/photo_album.h"
#include "kivo/tools/hints.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace d = engine::display;

namespace {

// A setting that is missing or not a boolean counts as off.
bool dyslexicFont() {
    const Json v = Pockle.Settings.get("accessibilityOpenDyslexicFontEnabled");
    return v.is_boolean() && v.get<bool>();
}

// False also when there is no game, no flag store or a value that is not a boolean.
bool flagIsTrue(std::string_view name) {
    if (!::kivo || !::kivo->flags) return false;
    const Json v = ::kivo->flags->get(name);
    return v.is_boolean() && v.get<bool>();
}

// A colour name registered with the colour library, else hex text, else a list.
std::optional<engine::render::Rgba> fillColour(const Json& value) {
    // Text that is neither a known name nor hex yields nothing, and build() then leaves the
    // title's colour as it is. Hex colours come out fully opaque.
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (auto named = Pockle.Colour.get(text))
            return engine::render::Rgba{float((*named)[0]), float((*named)[1]), float((*named)[2]),
                                        float((*named)[3])};
        if (auto hex = pockle::ColourLibrary::hexToRGB(text); hex && hex->size() >= 3)
            return engine::render::Rgba{float((*hex)[0]), float((*hex)[1]), float((*hex)[2]), 1.0f};
        return std::nullopt;
    }
    // The first three entries must be numbers. A fourth is the alpha, taken as 1 if absent or not
    // a number, so [1, 0.5, 0] is an opaque orange.
    if (value.is_array() && value.size() >= 3 && value[0].is_number() && value[1].is_number() &&
        value[2].is_number())
        return engine::render::Rgba{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                    value.size() > 3 && value[3].is_number() ? value[3].get<float>() : 1.0f};
    return std::nullopt;
}

struct ButtonRow {
    const char* id;
    const char* text;
};

// The order here is the order on screen. The ids tie the rows to platformShows(), button() and
// onButton(), so a new row needs a branch in onButton() to do anything.
constexpr ButtonRow kButtons[] = {
    {"new", "|New Game|"},      {"resume", "|Resume Game|"}, {"load", "|Load / New Game|"},
    {"settings", "|Settings|"}, {"controls", "|Controls|"},  {"credits", "|Credits|"},
    {"reset", "|Reset Game|"},  {"exit", "|Exit|"},
};

// Controls appears on consoles only; Exit appears on Android and on desktops other than OS X.
// Other ids are shown everywhere.
bool platformShows(std::string_view id) {
    const auto& device = Pockle.Device;
    if (id == "controls") return device.isConsole();
    if (id == "exit") return (device.isDesktop() && !device.isOSX()) || device.isAndroid();
    return true;
}

}  // namespace

MainMenu::MainMenu(const Json& config) : Screen("mainMenu"), _config(config) {}

// Needs a started game as well as the flag that onButton() sets when the player leaves the menu by
// New Game or Resume Game.
bool MainMenu::offersResume() {
    return ::kivo && ::kivo->gameStarted() && flagIsTrue("frontendClosed");
}

// Null for an unknown id or before build(), so callers check the result.
std::shared_ptr<elements::Button> MainMenu::button(std::string_view id) const {
    for (const auto& b : _buttons)
        if (b->getID().is_string() && b->getID().get<std::string>() == id) return b;
    return nullptr;
}

void MainMenu::build() {
    Screen::build();
    // Building again must not leave the earlier buttons in the list, where button() would find
    // them first.
    _buttons.clear();
    Frontend& host = *::kivo->frontend;
    const bool dyslexic = dyslexicFont();

    const Json titleFont = host.getFont("gameTitle");
    double titleSize = configNumber(titleFont, "size", 24);
    if (dyslexic) titleSize /= 2;
    _title = newLabel({{"text", ::kivo->game->getName()},
                       {"font", configText(titleFont, "name")},
                       {"fontSize", titleSize},
                       {"width", 500},
                       {"align", "left"}});
    if (auto colour = fillColour(titleFont.value("fillColour", Json())))
        _title->text()->setFillColor(frontend_colours::modeColour(*colour));
    const Json imageRecord = host.getTitleImage();
    if (imageRecord.is_object() && imageRecord.contains("path")) {
        _titleImage = newImage({{"path", configText(imageRecord, "path")},
                                {"width", configNumber(imageRecord, "width", 100)},
                                {"height", configNumber(imageRecord, "height", 40)}});
        // The logo replaces the text on screen, but the hidden title is still measured in
        // layOut(), which places the logo relative to it.
        _title->hide();
    }
    for (const auto& row : kButtons) {
        auto b = newMenuButton(row.id, row.text, [this](const ElementEvent& e) { onButton(e); });
        // Hidden rather than left out: the list keeps one button per row, and layOutButtons()
        // passes over the hidden ones without leaving a gap.
        if (!platformShows(row.id)) b->hide();
        _buttons.push_back(b);
    }
    if (!Pockle.Device.isConsole()) addSocialButtons();
    // The show that builds the screen runs the rest of the showing steps.
    chooseNewOrResume();
}

void MainMenu::layOut() {
    Screen::layOut();
    if (!_title) return;
    const auto& screen = d::Display::current();
    Frontend& host = *::kivo->frontend;
    const Json titleFont = host.getFont("gameTitle");
    const Json offset = titleFont.value("offset", Json::object());
    const double offsetX = configNumber(offset, "x", 0);
    const double offsetY = configNumber(offset, "y", 0);
    const double titleLeft = screen.safeScreenOriginX() + 20 + offsetX;
    const auto titleText = _title->text();
    // The label is 500 wide and placed by its centre, so half of that puts its left edge at
    // titleLeft.
    titleText->x = titleLeft + 250;
    const double titleHeight = titleText->localBounds().height() * titleText->yScale;
    // With the safe area starting at 0, a title 24 high and no offset, the centre is at 30 and the
    // bottom at 42.
    double titleY = screen.safeScreenOriginY() + 1.25 * titleHeight + offsetY;
    // The dyslexia font's title is raised by 0.6 of its height, in that example from 30 to 15.6.
    // With a logo it stays put, since the logo's place is derived from it.
    if (dyslexicFont() && !_titleImage) titleY -= 0.6 * titleHeight;
    titleText->y = titleY;
    double titleBottom = titleY + titleHeight / 2;
    if (_titleImage) {
        const Json imageRecord = host.getTitleImage();
        const Json imageOffset = imageRecord.value("offset", Json::object());
        const double width = configNumber(imageRecord, "width", 100);
        const double height = configNumber(imageRecord, "height", 40);
        // Follows the title's place, but never above the safe area's top: the smaller title
        // of the dyslexia font would lift the logo out of the window.
        const double imageY =
            std::max(titleY + configNumber(imageOffset, "y", 0), screen.safeScreenOriginY() + height / 2 + 2);
        _titleImage->getVisual()->x =
            screen.safeScreenOriginX() + configNumber(imageOffset, "x", 0) + width / 2;
        _titleImage->getVisual()->y = imageY;
        titleBottom = imageY + height / 2;
    }
    _buttonLeft = titleLeft + 10;
    // Half of the title's vertical offset is taken back, so without a logo an offset of 10 lowers
    // the buttons by only 5.
    _firstRowY = titleBottom + 20 - offsetY / 2 + host.getButtonOffset();
    layOutButtons();
}

// Stacks the visible buttons by their centres with their left edges aligned. The gap is a multiple
// of the previous button's height, not a distance: from a first row at 62, with buttons 20 high
// and a gap of 1.5, the centres are 72, 102 and 132.
void MainMenu::layOutButtons() {
    const double gap = ::kivo->frontend->getButtonGap() * (dyslexicFont() ? 0.75 : 1);
    double y = _firstRowY;
    // Negative means no button has been placed yet; the first one is set half its height below
    // _firstRowY instead of a gap below another.
    double previousHeight = -1;
    for (const auto& b : _buttons) {
        if (!b->isVisible() || !b->back()) continue;
        const double height = b->back()->height();
        if (previousHeight >= 0) y += gap * previousHeight;
        b->getVisual()->x = _buttonLeft + b->back()->width() / 2;
        b->getVisual()->y = y + (previousHeight < 0 ? height / 2 : 0);
        if (previousHeight < 0) y += height / 2;
        previousHeight = height;
    }
}

// Exactly one of the two buttons is visible afterwards. The column is stacked again because they
// may differ in height, and _resumeShown is kept for onShow().
void MainMenu::chooseNewOrResume() {
    const bool resume = offersResume();
    _resumeShown = resume;
    if (auto b = button("new")) resume ? b->hide() : b->show();
    if (auto b = button("resume")) resume ? b->show() : b->hide();
    layOutButtons();
}

void MainMenu::update(double dt) {
    // Checked at each update, so a change in the game's state swaps the buttons while the menu is
    // open.
    if (!_buttons.empty()) chooseNewOrResume();
    Screen::update(dt);
}

void MainMenu::onShow(const Json&) {
    if (_buttons.empty()) return;
    chooseNewOrResume();
    // Depends on _resumeShown, so the choice above has to come first.
    if (_resumeShown) Pockle.Promo.show();
    if (!::kivo) return;
    // onHide() undoes this. Each part of the game is tested separately, as the menu can be shown
    // while some do not exist.
    if (::kivo->hud) ::kivo->hud->hide();
    if (::kivo->inventory) ::kivo->inventory->close(true);
    if (::kivo->messages) {
        ::kivo->messages->stop();
        ::kivo->messages->hide();
    }
    if (::kivo->photoAlbum) ::kivo->photoAlbum->close();
    if (::kivo->locations) ::kivo->locations->close();
    if (::kivo->hints) ::kivo->hints->close();
    ::kivo->save();
}

void MainMenu::onHide() {
    if (::kivo && ::kivo->hud) ::kivo->hud->show();
}

// Acts on the release alone, so the other phases of a press do nothing.
void MainMenu::onButton(const ElementEvent& event) {
    if (event.phase != "released" || !::kivo || !::kivo->frontend || !event.id.is_string()) return;
    const std::string id = event.id.get<std::string>();
    Frontend& host = *::kivo->frontend;
    if (id == "new") {
        ::kivo->flags->set("playGamePressed", true);
        ::kivo->flags->set("frontendClosed", true);
        host.toggle();
    } else if (id == "resume") {
        // Here the flag is set after the toggle, whereas New Game sets its flags before it.
        host.toggle();
        ::kivo->flags->set("frontendClosed", true);
    } else if (id == "load" || id == "settings" || id == "controls" || id == "credits") {
        // These ids double as screen names, except "load", whose screen is called "loadGame".
        host.showScreen(id == "load" ? "loadGame" : id);
    } else if (id == "reset") {
        // Reset and exit only open their popups; nothing is reset or closed here.
        host.showPopup("resetGame");
    } else if (id == "exit") {
        host.showPopup("exitGame");
    }
}
