/*
 * Lets the player pick a save slot and moves saves to and from the cloud. build() makes the group
 * for the tiles first, then one tile per slot, and refresh() fills a tile from that slot's flags;
 * onShow() refreshes them again for a new visit. Pointer events go from LoadGame::input() to the
 * tiles until one takes them, while jumps by keys or pad arrive through a runtime listener that
 * lives from onShow() to onHide(). The tiles share _focusedTile, which ties a release to the press
 * before it. The back button and the cancel key both leave through one delayed timer.
 */
#include "kivo/frontend/screens/load_game.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/paint.h"
#include "engine/files/files.h"
#include "engine/log.h"
#include "engine/render/image_io.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/frontend/popups/cloud_popups.h"
#include "kivo/frontend/slot_thumbnail.h"
#include "kivo/libs/cloud/cloud.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/services/input.h"
#include "kivo/services/language.h"

namespace d = engine::display;

namespace {

// Points of interest are registered under this section, one for each tile's rectangle.
constexpr const char* kSection = "frontend-loadGame";
// Play time is stored as a count of frames, and this turns it into seconds.
constexpr double kFramesPerSecond = 60;

// Converts a colour for the grayscale or sepia mode and keeps its alpha. With snapshots on, the
// colour is returned untouched, and refresh() skips its mode filter on the same setting. Grayscale
// wins if both modes are enabled.
d::Rgba modeColour(d::Rgba c) {
    if (settingOn("graphicsUseSnapshots")) return c;
    pockle::Rgb converted{c.r, c.g, c.b};
    if (settingOn("graphicsGrayscaleModeEnabled"))
        converted = pockle::ColourLibrary::rgbToGrayscale(c.r, c.g, c.b);
    else if (settingOn("graphicsSepiaModeEnabled"))
        converted = pockle::ColourLibrary::rgbToSepia(c.r, c.g, c.b);
    else
        return c;
    return {static_cast<float>(converted[0]), static_cast<float>(converted[1]),
            static_cast<float>(converted[2]), c.a};
}

// Reads a flag of the given slot, which need not be the one being played. Null stands for a
// missing game or flag store; callers test the type before using the value, so null ends up as an
// empty slot or a zero time.
Json slotFlag(std::string_view key, int slot) {
    if (!::kivo || !::kivo->flags) return nullptr;
    return ::kivo->flags->get(key, Flags::Slot(slot));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tiles

LoadGame::SlotTile::SlotTile(LoadGame& screen, int index)
    : _screen(screen), _index(index), _group(d::newGroup(screen._tiles.get())) {
    // A tile is a fifth of the content area each way. These sizes stay fixed for the tile's life:
    // the labels and bands are built from them, and place() only scales the group afterwards.
    const auto& display = d::Display::current();
    _width = display.contentWidth() / 5.0;
    _height = display.contentHeight() / 5.0;
    place();

    // The group's origin is the centre of the tile, so the offsets below run from -_height / 2 at
    // the top to _height / 2 at the bottom. The rectangle itself is made by refresh(), not here.
    const Json font = ::kivo->frontend->getFont("screenTitle");
    auto label = [&](double alpha) {
        auto made = _screen.newLabel({{"text", "0"},
                                      {"font", configText(font, "name")},
                                      {"fontSize", _height / 10},
                                      {"width", _width},
                                      {"align", "center"}});
        made->getVisual()->alpha = alpha;
        _group->insert(made->getVisual());
        return made;
    };
    _header = label(1);
    _footer = label(0.85);
    // Banded by a line's height, whatever the text.
    const double labelHeight = std::max(_header->getVisual()->contentBounds().height(), _height / 10);
    const double bandHeight = labelHeight * 1.25;
    // Inside the outline, which would otherwise be covered at the edges.
    auto band = [&](double y) {
        auto made = d::newRect(_group.get(), 0, y, _width - 2, bandHeight);
        made->setFillColor({_screen._black.r, _screen._black.g, _screen._black.b, 0.9f});
        return made;
    };
    // One unit inside the edge, plus half the band to reach its centre. With a tile 64 high and a
    // band 8 high, the header band sits at -32 + 1 + 4 = -27 and the footer band at 27.
    _headerBand = band(-_height / 2 + 1 + bandHeight / 2);
    _footerBand = band(_height / 2 - 1 - bandHeight / 2);
    _header->getVisual()->y = _headerBand->y;
    _footer->getVisual()->y = _footerBand->y;
}

// Scaling the group carries the labels, bands and rectangle along without rebuilding them. A tile
// made 96 wide, in a window whose fifth is now 120, gets an xScale of 1.25.
void LoadGame::SlotTile::place() {
    // Made for the content area of its first showing; scaled to the one the window has now.
    const auto& display = d::Display::current();
    const double width = display.contentWidth() / 5.0, height = display.contentHeight() / 5.0;
    const auto cell =
        pockle::MathsLibrary::rowColumnFromIndex(_index, 3).value_or(pockle::maths::GridCell{1, 1});
    _group->xScale = width / _width;
    _group->yScale = height / _height;
    // Column 2 falls on the centre of the content area, and neighbours are 1.25 tiles apart, which
    // leaves a gap of a quarter tile. Vertically, row 1 is one tile height above the centre and
    // row 3 is one and a half below it; layOut() relies on the same figures to find the bottom of
    // the grid.
    _group->x = display.contentCenterX() + static_cast<double>(cell.column - 2) * width * 1.25;
    _group->y = display.contentCenterY() - height + static_cast<double>(cell.row - 1) * height * 1.25;
}

// Rebuilds the rectangle instead of changing it, so no earlier thumbnail or filter carries over to
// the slot's present state. The highlight survives, because paintOutline() reads it from the tile
// and not from the old rectangle.
void LoadGame::SlotTile::refresh() {
    if (_rect) _rect->removeSelf();
    _rect = d::newRect(_group.get(), 0, 0, _width, _height);
    _rect->setFillColor(_screen._black);
    _rect->setStrokeWidth(1);
    paintOutline();
    // The new rectangle has to be registered in place of the removed one. followJump() looks for
    // this same "slot-" id, so the two must keep the same form.
    if (::kivo && ::kivo->input)
        ::kivo->input->registerPointOfInterest(kSection, _rect, "slot-" + std::to_string(_index));

    // Only a thumbnail of this slot, lying in the documents folder, is shown: the name comes
    // from a save that may have been imported from elsewhere.
    _thumbnail = false;
    const Json image = slotFlag("game-slotImage", _index);
    if (image.is_string() && slot_thumbnail::isThumbnailName(image.get<std::string>(), _index) &&
        Pockle.Utilities.fileExists(image.get<std::string>())) {
        // If the path cannot be resolved or the image does not load, the black fill stays and
        // _thumbnail remains false.
        if (auto path = engine::files::pathFor(image.get<std::string>(), engine::files::Base::Documents))
            if (auto texture = engine::render::loadImageFile(*path)) {
                _rect->setFill(d::Paint::image(texture));
                _thumbnail = true;
            }
    }
    if (!settingOn("graphicsUseSnapshots") && ::kivo) ::kivo->applyModeFilter(_rect, true);

    const Json lastSave = slotFlag("game-lastSave", _index);
    if (lastSave.is_number())
        _header->text()->setText(formatDate(static_cast<std::int64_t>(lastSave.get<double>())));
    else
        _header->text()->setText(inCurrentLanguage("|Empty Slot|"));

    refreshFooterText();
    // The new rectangle was added to the group last and would cover the rest. The bands are raised
    // first and the labels after them, so that the text ends up over its band.
    _headerBand->toFront();
    _footerBand->toFront();
    _header->getVisual()->toFront();
    _footer->getVisual()->toFront();
}

// Kept apart from refresh() so that the times can be updated after a load without rebuilding
// rectangles or reading images again. A slot with no recorded time shows 00:00:00.
void LoadGame::SlotTile::refreshFooterText() {
    const Json played = slotFlag("game-playTime", _index);
    _footer->text()->setText(formatPlayTime(played.is_number() ? played.get<double>() : 0));
}

void LoadGame::SlotTile::highlight() {
    _highlighted = true;
    paintOutline();
}

void LoadGame::SlotTile::unhighlight() {
    _highlighted = false;
    paintOutline();
}

void LoadGame::SlotTile::paintOutline() {
    // There is no rectangle until the first refresh(); the state is already stored by then and
    // gets painted when refresh() calls this.
    if (!_rect) return;
    _rect->setStrokeColor(_highlighted ? _screen._yellow : _screen._white);
    _rect->setStrokeWidth(_highlighted ? 2 : 1);
}

// Returns false to let the next tile look at the event. The outline follows the pointer, but a
// selected tile keeps its highlight when the pointer is elsewhere.
bool LoadGame::SlotTile::input(const Json& event) {
    const auto b = _rect ? _rect->contentBounds() : _group->contentBounds();
    // An event without coordinates gets a point far outside any tile, so it counts as not inside.
    const double x = event.value("x", -1e9), y = event.value("y", -1e9);
    const bool inside = x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax;
    const bool focused = _screen._focusedTile == this;
    const bool touch = event.value("wasTouch", false);
    // Mouse events count only while the cursor is enabled, whereas touches count regardless. The
    // tile that holds the press goes on taking events outside its bounds.
    if (!(inside || focused) || !(touch || Pockle.Cursor.isEnabled())) {
        if (!_selected) unhighlight();
        return false;
    }
    _screen.setFocus(nullptr);
    const Json& phase = event.value("phase", Json());
    // The press only records the tile. Loading waits for a release, and that must find this same
    // tile recorded, so a press begun elsewhere and released here loads nothing.
    if (phase == "justPressed") {
        _screen._focusedTile = this;
    } else if (phase == "justReleased" && focused) {
        // Cleared before the bounds are checked, so a press that slid off does not leave the tile
        // holding later events.
        _screen._focusedTile = nullptr;
        // A press that slid off the tile loads nothing.
        if (!inside) return true;
        // The other tiles lose both selection and highlight, leaving the chosen slot as the one
        // marked.
        for (auto& tile : _screen._slots) {
            if (tile.get() == this) continue;
            tile->unselect();
            tile->unhighlight();
        }
        highlight();
        select();
        auto& k = *::kivo;
        k.load(_index, true);
        for (auto& tile : _screen._slots) tile->refreshFooterText();
        // toggle() switches both ways, so it is called only if the frontend is still open after
        // the load; otherwise it would bring the menus back.
        if (k.frontend->isOpen()) k.frontend->toggle();
    } else if (phase.is_null()) {
        // An event without a phase is neither press nor release, and is treated as a hover.
        highlight();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Screen

LoadGame::LoadGame() : Screen("loadGame") {
    // Converted once, before any tile exists; the tiles read these members whenever they paint.
    _yellow = modeColour(_yellow);
    _white = modeColour(_white);
    _black = modeColour(_black);
}

// The listener and the timer callback both hold this screen's pointer, so neither may outlive it.
LoadGame::~LoadGame() {
    if (_jumpListener) engine::runtime().events().removeEventListener(*_jumpListener);
    if (!_backTimer.empty()) Pockle.Timer.cancel(_backTimer);
}

// Gives an empty string if the time cannot be converted or the text does not fit the buffer. The
// time part follows the current C locale.
std::string LoadGame::formatDate(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    char text[64];
    if (std::strftime(text, sizeof text, "%d/%m/%y - %X", &local) == 0) return {};
    return text;
}

std::string LoadGame::formatPlayTime(double frames) {
    // The tile has room for three digits of hours; a count beyond them (a damaged or edited
    // save) shows the largest time rather than overflowing.
    constexpr double kLongest = 999 * 3600 + 59 * 60 + 59;
    // Zero, negative and NaN counts all fail the comparison and give 0. As an example, 219660
    // frames are 3661 seconds, shown as 01:01:01.
    double seconds = frames > 0 ? frames / kFramesPerSecond : 0;
    if (std::isnan(seconds)) seconds = 0;
    // The limit is applied before the conversion, since turning a double too large for the integer
    // type into one is undefined. An infinite count therefore shows 999:59:59.
    const auto whole = static_cast<long long>(std::floor(std::min(seconds, kLongest)));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

void LoadGame::build() {
    Screen::build();
    Frontend& host = *::kivo->frontend;
    const bool dyslexic = settingOn("accessibilityOpenDyslexicFontEnabled");

    const Json titleFont = host.getFont("screenTitle");
    // Used for the subtitle, at 0.4 of its value: a size of 20 gives 8, or 6 with the dyslexia
    // font.
    const double titleSize = configNumber(titleFont, "size", 20) * (dyslexic ? 0.75 : 1);
    _title = newScreenTitle("|Load Game|");
    _subtitle = newLabel({{"text", "|Select an empty slot to start a new game.|"},
                          {"font", configText(titleFont, "name")},
                          {"fontSize", titleSize * 0.4},
                          {"width", 500},
                          {"align", "left"}});

    const Json buttonFont = host.getFont("button");
    const double backSize = configNumber(buttonFont, "size", 14) * (dyslexic ? 0.75 : 1);
    _back = newMenuButton("mainMenu", "|Back|", [this](const ElementEvent& e) {
        if (e.phase == "released") backLater();
    });

    // Must exist before the tiles, whose constructor puts their groups into it. The refresh() in
    // the loop gives each new tile its rectangle and texts.
    _tiles = d::newGroup(_visual.get());
    for (int i = 1; i <= kSlots; ++i) createSlotButton(i).refresh();

    const Json socialFont = host.getFont("social");
    auto cloudButton = [&](const char* id, const char* text) {
        return newButton({{"id", id},
                          {"label",
                           {{"text", text},
                            {"font", configText(socialFont, "name")},
                            {"fontSize", backSize * 0.75},
                            {"align", "center"}}}},
                         [this, id = std::string(id)](const ElementEvent& e) {
                             if (e.phase != "released") return;
                             if (id == "upload")
                                 exportGame();
                             else if (::kivo && ::kivo->frontend)
                                 ::kivo->frontend->showPopup("importGame");
                         });
    };
    _export = cloudButton("upload", "| Export Game|");
    _import = cloudButton("download", "| Import Game|");
    if (Pockle.Device.isConsole()) {
        _export->hide();
        _import->hide();
    }
    // Needs the tiles made above, as it looks the current slot up among them.
    selectCurrentSlot();
}

void LoadGame::layOut() {
    Screen::layOut();
    // Nothing can be placed until build() has made the title and the rest.
    if (!_title) return;
    const auto& display = d::Display::current();
    placeScreenTitle(*_title);
    const double titleHeight = _title->getVisual()->contentBounds().height();
    const double subtitleHeight = _subtitle->getVisual()->contentBounds().height();
    // Half of the label's width of 500 is added, which puts its left edge 25 units in from the
    // safe area.
    _subtitle->getVisual()->x = display.safeScreenOriginX() + 25 + 250;
    _subtitle->getVisual()->y = _title->getVisual()->y + titleHeight / 2 + subtitleHeight / 2;
    placeBackButton(*_back);
    for (auto& tile : _slots)
        if (tile) tile->place();
    const double tileHeight = display.contentHeight() / 5.0;
    // Repeats the arithmetic of place() for row 3 and adds half a tile, which comes to two tile
    // heights below the centre. With a content height of 320 that is 160 + 128 = 288. Change it
    // together with place().
    const double gridBottom = display.contentCenterY() - tileHeight + 2 * tileHeight * 1.25 + tileHeight / 2;
    for (const auto& [button, side] : {std::pair{_export, -1.0}, std::pair{_import, 1.0}}) {
        const double width = button->back() ? button->back()->width() : 0;
        const double height = button->back() ? button->back()->height() : 0;
        // Each button keeps 10 units from the centre line, one on either side, whatever its width.
        button->getVisual()->x = display.contentCenterX() + side * (width / 2 + 10);
        button->getVisual()->y = gridBottom + height;
    }
}

// Slots are numbered from 1. An index outside 1 to kSlots throws from at(), unlike getTile(),
// which returns null. A tile already in that place is destroyed.
LoadGame::SlotTile& LoadGame::createSlotButton(int index) {
    auto& slot = _slots.at(static_cast<std::size_t>(index - 1));
    slot = std::make_unique<SlotTile>(*this, index);
    return *slot;
}

LoadGame::SlotTile* LoadGame::getTile(int index) const {
    if (index < 1 || index > kSlots) return nullptr;
    return _slots[static_cast<std::size_t>(index - 1)].get();
}

// Does nothing if the current slot index has no tile.
void LoadGame::selectCurrentSlot() {
    if (!::kivo) return;
    if (SlotTile* tile = getTile(::kivo->getCurrentSlotIndex())) {
        tile->highlight();
        tile->select();
    }
}

void LoadGame::onShow(const Json&) {
    _focusedTile = nullptr;
    // Registered once per visit; the check keeps a repeated show from adding a second listener.
    if (!_jumpListener)
        _jumpListener = engine::runtime().events().addEventListener("kivo", [this](const Json& event) {
            followJump(event);
            return false;
        });
    for (auto& tile : _slots) {
        if (!tile) continue;
        // Saves may have changed since the last visit, so contents are read again. The old marks
        // are cleared on all tiles before the current slot is marked, or two could stay lit.
        tile->refresh();
        tile->unhighlight();
        tile->unselect();
    }
    selectCurrentSlot();
}

// The base screen sees the event first, and its refusal keeps it from the tiles. After that, the
// first tile to take it ends the search.
bool LoadGame::input(const Json& event) {
    if (!Screen::input(event)) return false;
    for (auto& tile : _slots)
        if (tile && tile->input(event)) break;
    return true;
}

void LoadGame::followJump(const Json& event) {
    // Keys and pad move between tiles by jumps, not by pointer events: the tile jumped to is lit
    // as a hover would light it, even with the cursor hidden.
    if (event.value("type", std::string()) != "input" || event.value("phase", std::string()) != "poiJump")
        return;
    const std::string id = event.value("id", std::string());
    for (int i = 1; i <= kSlots; ++i) {
        SlotTile* tile = getTile(i);
        if (!tile) continue;
        if (id == "slot-" + std::to_string(i))
            tile->highlight();
        else if (!tile->isSelected())
            tile->unhighlight();
    }
}

void LoadGame::onHide() {
    if (_jumpListener) engine::runtime().events().removeEventListener(*_jumpListener);
    // Emptied so that the next onShow() registers again and the destructor does not remove the
    // same listener twice.
    _jumpListener.reset();
}

void LoadGame::onUpdate() {
    // The cancel key also erases in a popup's text field; it must not leave the screen then.
    if (::kivo && ::kivo->frontend && ::kivo->frontend->getCurrentPopup()) return;
    if (Pockle.Input.wasButtonJustReleased("cancel")) backLater();
}

void LoadGame::backLater() {
    // A second request replaces the pending one, so pressing back twice restarts the delay and
    // changes screen once.
    if (!_backTimer.empty()) Pockle.Timer.cancel(_backTimer);
    _backTimer = Pockle.Timer.performWithDelay(
        100,
        [this](const Json&) {
            // Forgotten before the screen changes, so that neither a later request nor the
            // destructor cancels a timer that has already fired.
            _backTimer.clear();
            if (::kivo && ::kivo->frontend) ::kivo->frontend->showScreen("mainMenu");
        },
        1);
}

void LoadGame::exportGame() {
    if (!::kivo) return;
    const Json record = {{"time", pockle::epochSeconds()}, {"data", ::kivo->export_()}};
    // The callback captures nothing of this screen and looks the frontend up again, so it can run
    // after the screen is gone.
    Pockle.Cloud.upload(record, [](const pockle::CloudLibrary::UploadResult& result) {
        // Only a stored record has an id worth showing; "0", an error page or a network failure
        // must not be offered as one. The cloud library has printed the failure's one line.
        if (!result.success || !pockle::CloudLibrary::isSaveId(result.id)) {
            popups::showCloudFailed("|The game could not be exported.|");
            return;
        }
        Pockle.Terminal.print("Game Exported:", result.id);
        // Over the game, once the player has left the menus, nothing is shown.
        if (::kivo && ::kivo->frontend && ::kivo->frontend->isOpen())
            ::kivo->frontend->showPopup("gameExported", nullptr, {{"id", result.id}});
    });
}
