/*
 * Keeps the album's display tree and turns frame updates, taps, drags and events into grid
 * scrolling or a pen canvas. Opening is spread over two timers: open clears other tools away,
 * refresh then rebuilds the tiles from the camera's ids, and show makes the group visible, which
 * is what isOpen reads. Input and update move the grid's y between two limits that refresh
 * computes from the size of the grid. While a live canvas is held it gets the input first, and
 * update lets go of it once it reports itself destroyed.
 */
#include "kivo/photos/photo_album.h"

#include <algorithm>
#include <cmath>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/mask.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/navigation/locations.h"
#include "kivo/photos/camera.h"
#include "kivo/photos/photo_canvas.h"
#include "kivo/photos/photo_thumbnail.h"
#include "kivo/services/input.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hints.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/ui/style.h"

namespace {

namespace display = engine::display;
constexpr const char* kRefreshTimer = "photoAlbum-refresh";
constexpr const char* kShowTimer = "photoAlbum-show";

void dispatch(std::string_view phase) {
    engine::runtime().events().dispatchEvent(
        {{"name", "kivo"}, {"type", "photoAlbum"}, {"phase", std::string(phase)}});
}

std::string phaseOf(const Json& event) {
    auto it = event.find("phase");
    return it != event.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

PhotoAlbum::PhotoAlbum()
    : PhotoAlbum(Pockle.Utilities.decodeJsonFile("game/config/photoAlbum.cfg").value_or(Json::object())) {}

PhotoAlbum::PhotoAlbum(const Json& config) : _config(config.is_object() ? config : Json::object()) {
    auto& screen = display::Display::current();
    _group = display::newGroup(screen.stage().get());
    _group->isVisible = false;
    _panel = display::newRoundedRect(_group.get(), screen.contentCenterX(), screen.contentCenterY(),
                                     panelWidth(), panelHeight(), panelWidth() * 0.01);
    // The shared frame, see-through: the room stays in sight around the photos.
    ui::style::stylePanel(*_panel, 0.7f);
    _panel->isVisible = settingOn("photoAlbumBackBarEnabled");
    _holder = display::newGroup(_group.get());
    _topOffset = 25;
    _listener =
        engine::runtime().events().addEventListener("kivo", [this](const Json& e) { return onEvent(e); });
}

// The canvas may also be held elsewhere through its shared pointer, so it is destroyed outright
// instead of merely released. That takes its group down and lifts the blur from a stage that still
// stands.
PhotoAlbum::~PhotoAlbum() {
    destroy();
    if (_canvas) _canvas->destroy();
    if (_group) _group->removeSelf();
}

// The listener and both timers capture a bare this, so they must be gone before the album is. An
// opening may still be pending, hence the cancelling by name. Clearing the id keeps a second call,
// such as the destructor's, from removing the listener twice.
void PhotoAlbum::destroy() {
    if (_listener) engine::runtime().events().removeEventListener(_listener);
    _listener = 0;
    Pockle.Timer.cancel(kRefreshTimer);
    Pockle.Timer.cancel(kShowTimer);
}

// A HUD button's width is taken off either side unless immersive mode is on. A width of 1000 with
// buttons of 50 gives 0.9 * 900 = 810, or 900 in immersive mode.
double PhotoAlbum::panelWidth() const {
    auto& screen = display::Display::current();
    double w = screen.safeActualContentWidth();
    if (!settingOn("hudImmersiveModeEnabled")) w -= 2 * Hud::buttonSize();
    return 0.9 * w;
}

double PhotoAlbum::panelHeight() const {
    return 0.9 * display::Display::current().contentHeight();
}

void PhotoAlbum::makeScrollArea() {
    auto& screen = display::Display::current();
    if (_scrollArea) _scrollArea->removeSelf();
    const double hud = Hud::buttonSize();
    const double w =
        screen.safeActualContentWidth() - 2 * hud - 2 * hud * settingNumber("displayOverscanCorrection", 0);
    _scrollArea = display::newRect(_group.get(), screen.contentCenterX(), screen.contentCenterY(),
                                   std::max(w, 0.0), screen.contentHeight());
    _scrollArea->alpha = 0.01;
    _scrollArea->toBack();
}

void PhotoAlbum::postInit() {
    makeScrollArea();
    auto& screen = display::Display::current();
    // These are half sizes: refresh makes a tile twice as wide and high. With photoSize 0.25 a
    // tile covers half the content width and half the height.
    _cellWidth = screen.contentWidth() * numberOr(_config.value("photoSize", Json()), 0.25);
    _cellHeight = screen.contentHeight() * numberOr(_config.value("photoSize", Json()), 0.25);
    _gap = numberOr(_config.value("photoBuffer", Json()), 10);
    close();
}

bool PhotoAlbum::chapterCardShowing() const {
    Stage* stage = kivo && kivo->theatre ? kivo->theatre->getCurrentStage() : nullptr;
    return stage && stage->getFlag("showingChapterScreen", "newChapter") == true;
}

// Does nothing under the front end or during a chapter card. isOpen stays false until the show
// timer fires, although "opened" is sent at once.
void PhotoAlbum::open() {
    if (!kivo || (kivo->frontend && kivo->frontend->isOpen()) || chapterCardShowing()) return;
    if (kivo->input) {
        kivo->input->setCurrentPOISection("photoAlbum");
        if (kivo->hud)
            for (const auto& [name, button] : kivo->hud->getButtons())
                kivo->input->registerPointOfInterest("photoAlbum", button, "hud-" + name);
    }
    if (kivo->inventory) {
        kivo->inventory->deselectCurrentlySelectedItem();
        kivo->inventory->close();
    }
    if (kivo->locations) kivo->locations->close();
    if (kivo->hints) kivo->hints->close();
    // The tiles are built one millisecond ahead of the showing, so the grid is in place when the
    // group appears.
    Pockle.Timer.performWithDelay(
        1, [this](const Json&) { refresh(); }, 1, kRefreshTimer);
    Pockle.Timer.performWithDelay(
        2, [this](const Json&) { show(); }, 1, kShowTimer);
    dispatch("opened");
}

// Works in any state, since postInit and reset call it too. Dropping the grid also forgets the
// scroll position, so the next opening starts at the top. A canvas is left alone, because it calls
// this itself once it has grown.
void PhotoAlbum::close() {
    _group->isVisible = false;
    Stage* stage = kivo && kivo->theatre ? kivo->theatre->getCurrentStage() : nullptr;
    if (stage && kivo->input) kivo->input->setCurrentPOISection("stage-" + stage->getID());
    if (_grid) _grid->removeSelf();
    _grid.reset();
    _tiles.clear();
    _dragging = false;
    _fling = 0;
    dispatch("closed");
}

bool PhotoAlbum::isOpen() const {
    return _group && _group->isVisible;
}
void PhotoAlbum::hide() {
    _group->isVisible = false;
}
void PhotoAlbum::show() {
    _group->isVisible = true;
}
bool PhotoAlbum::isVisible() const {
    return _group->isVisible;
}

// For a tall grid the bottom limit is the smaller number, as scrolling down moves the grid up. For
// a short grid it can exceed the top limit; then it wins, whatever y is.
double PhotoAlbum::clamp(double y) const {
    return std::max(_bottomLimit, std::min(y, _topLimit));
}

void PhotoAlbum::refresh() {
    auto& screen = display::Display::current();
    makeScrollArea();
    std::optional<double> remembered;
    if (_grid) {
        remembered = _grid->y;
        _grid->removeSelf();
    }
    _tiles.clear();
    _grid = display::newGroup(_holder.get());
    if (settingOn("photoAlbumBackBarEnabled")) {
        if (auto mask = display::Mask::fromFile("kivo/assets/images/photoAlbum/mask.jpg")) {
            _holder->setMask(mask);
            // The mask leaves out 25 at the top and half a gap, rounded down to hundredths. A
            // height of 768 and a gap of 10 give 738 / 768 = 0.9609, so 0.96.
            double s = (screen.contentHeight() - 25 - _gap / 2) / screen.contentHeight();
            s = std::floor(s * 100) / 100;
            _holder->maskX = screen.contentCenterX();
            _holder->maskY = screen.contentCenterY();
            _holder->maskScaleX = s;
            _holder->maskScaleY = s;
        }
    }
    if (!kivo || !kivo->camera || kivo->camera->count() == 0) {
        close();
        return;
    }
    auto& ids = kivo->camera->getPhotoIDs();
    std::sort(ids.begin(), ids.end(), [](auto a, auto b) { return a > b; });

    const double photoButtonSize = numberOr(_config.value("photoButtonSize", Json()), 0);
    const double room = panelWidth() - 1.9 * photoButtonSize;
    // A column needs one tile and four gaps: half width 200 and gap 10 make 440, so a room of 1000
    // holds 2 columns. A result of 4 is cut to 3.
    _columns = std::min(3, static_cast<int>(std::floor(room / (2 * (_cellWidth + 2 * _gap)))));
    if (_columns <= 0) {
        // The loop below divides by the column count, so it must not stay at zero.
        _columns = 1;
        _cellWidth *= 0.9;
        _cellHeight *= 0.9;
    }
    for (std::size_t i = 1; i <= ids.size(); ++i) {
        PhotoThumbnail::Params p;
        // Rows and columns count from 1: with 3 columns, photo 4 gets row 2, column 1.
        p.row = static_cast<int>((i - 1) / _columns) + 1;
        p.column = static_cast<int>((i - 1) % _columns) + 1;
        p.width = 2 * _cellWidth;
        p.height = 2 * _cellHeight;
        // Neighbours lie one tile plus one gap apart. With a half height of 100 and a gap of 10,
        // row 1 is at 210 - 100 = 110 and row 2 at 320.
        p.x = p.column * (2 * _cellWidth + _gap);
        p.y = p.row * (2 * _cellHeight + _gap) - _cellHeight;
        p.photoID = ids[i - 1];
        p.index = static_cast<int>(i);
        auto tile = PhotoThumbnail::create(p);
        _grid->insert(tile->group());
        _tiles.push_back(tile);
    }
    const auto bounds = _grid->contentBounds();
    const double gridWidth = bounds.width();
    const double gridHeight = bounds.height();
    _grid->x = screen.contentCenterX() - gridWidth / 2 - _cellWidth - _gap / 2;
    _grid->y = _topOffset;
    _topLimit = _topOffset;
    // The taller the grid, the further up it may go. Screen centre 384, grid height 1220, half
    // height 150, offset 25 and gap 10 give 384 - 1220 + 150 + 25 - 5 = -666.
    _bottomLimit = screen.contentCenterY() - gridHeight + _cellHeight + _topOffset - _gap / 2;
    // A kept position may lie outside the new limits, for instance after a row vanished; the next
    // update without a drag clamps it.
    if (remembered) _grid->y = *remembered;
    // Tiles placed before the grid moved judged the screen from the wrong place.
    for (auto& tile : _tiles) tile->update();
    centre();
}

// Places a short grid by its height instead of by the scroll limits. During an opening refresh the
// group is still hidden, so this returns at once and the first update after show does the work.
void PhotoAlbum::centre() {
    if (!isOpen() || !_grid) return;
    const double h = _grid->contentBounds().height();
    if (h <= panelHeight() - 2 * _cellHeight)
        _grid->y = display::Display::current().contentCenterY() - h / 2 - _topOffset;
}

void PhotoAlbum::update(double delta) {
    _group->toFront();
    if (_canvas) {
        if (_canvas->isDestroyed()) {
            _canvas.reset();
        } else {
            // Raised after the album's own group, so the canvas ends up on top of it.
            _canvas->group()->toFront();
            // A canvas never outlives the stage it blurred: when the room goes it closes.
            Stage* current = kivo && kivo->theatre ? kivo->theatre->getCurrentStage() : nullptr;
            if (!_canvas->isClosing() && _canvas->stage() && current != _canvas->stage()) _canvas->close();
        }
    }
    const bool desktop = Pockle.Device.isDesktop() || Pockle.Device.isWeb();
    if (isOpen() && _grid) {
        if (!_dragging) {
            if (Pockle.Device.isNintendoSwitch()) {
                auto& stick =
                    Pockle.Input.getStickValues(settingOn("accessibilityLeftHanded") ? "left" : "right");
                if (std::abs(stick.y) > 0.1) {
                    kivo->flags->set("cursor-manuallyScrolling", true);
                    _grid->y += stick.y * (settingOn("inputInvertY") ? 1 : -1) *
                                settingNumber("inputSecondaryJoystickSensitivity", 1) * delta;
                } else {
                    kivo->flags->set("cursor-manuallyScrolling", false);
                }
            }
            // Speed is applied before friction, and friction is taken off per update, not per unit
            // of time. With friction 0.1 a speed of 0.35 falls to 0.25, 0.15, 0.05 and then 0; the
            // last case stops it from swinging around zero.
            _grid->y = clamp(_grid->y + _fling * delta);
            const double friction = numberOr(_config.value("friction", Json()), 0.1);
            if (_fling >= friction)
                _fling -= friction;
            else if (_fling <= -friction)
                _fling += friction;
            else
                _fling = 0;
        } else {
            _fling = 0;
        }
        if (desktop) {
            // "mouseScrollSpeed" counts rows: a wheel click of one unit would hardly move the grid.
            const double step = settingNumber("mouseScrollSpeed", 1) * (_cellHeight + _gap) *
                                (settingOn("mouseInvertY") ? 1 : -1);
            // A speed of 1 with a half height of 150 and a gap of 10 moves 160 per wheel click.
            if (Pockle.Input.wasButtonJustPressed("scrollDown")) _grid->y = clamp(_grid->y + step);
            if (Pockle.Input.wasButtonJustPressed("scrollUp")) _grid->y = clamp(_grid->y - step);
        }
        followJump();
    } else if (!isOpen() && desktop && kivo && !(kivo->frontend && kivo->frontend->isOpen()) &&
               !(kivo->hints && kivo->hints->isOpen()) && !(kivo->locations && kivo->locations->isOpen()) &&
               kivo->camera && kivo->camera->count() > 0 && settingOn("photoAlbumOpenViaScrollEnabled") &&
               (Pockle.Input.wasButtonJustPressed("scrollDown") ||
                Pockle.Input.wasButtonJustPressed("scrollUp"))) {
        open();
    }
    if (isOpen() && _grid)
        for (auto& tile : _tiles) tile->update(delta);
    // Comes after the scrolling, so for a short grid it overrides what the clamping chose.
    centre();
}

void PhotoAlbum::followJump() {
    const auto& jump = kivo && kivo->input ? kivo->input->getCurrentPOIPosition() : std::nullopt;
    if (!jump || _tiles.empty()) return;
    const double height = display::Display::current().contentHeight();
    double shift = 0;
    // A point above the screen ends half a tile below the top edge: y -40 with a half height of
    // 150 gives a shift of 190. On a height of 768, y 800 gives -47 and ends at 753, 15 inside the
    // edge.
    if (jump->y < 0)
        shift = -jump->y + _cellHeight;
    else if (jump->y > height)
        shift = -(jump->y - height + 15);
    if (shift == 0) return;
    // Clamped at once, so the cursor moves exactly as far as the point it went to.
    const double before = _grid->y;
    _grid->y = clamp(_grid->y + shift);
    shift = _grid->y - before;
    if (!kivo->shouldCursorBeHidden()) {
        const auto at = Pockle.Cursor.getPosition();
        Pockle.Cursor.setPosition(at.x, at.y + shift);
    }
}

// A live canvas takes the input, even while shrinking. Otherwise the tiles are asked before the
// scroll area, so a press that a tile accepts starts no drag.
bool PhotoAlbum::input(const Json& event) {
    if (_canvas && !_canvas->isDestroyed()) return _canvas->input(event);
    if (!isOpen() || !_grid) return false;
    const std::string phase = phaseOf(event);
    const double x = numberOr(event.value("x", Json()), 0);
    const double y = numberOr(event.value("y", Json()), 0);
    if (_dragging) {
        if (phase == "justPressed" || phase == "pressed" || phase.empty()) {
            const double previous = _grid->y;
            // The position is reckoned from the start of the drag, so clamping at a limit causes
            // no drift. The speed kept for a fling is this event's movement times slippyness; it
            // outlasts the drag only if the release comes before the next update, which clears it.
            _grid->y = clamp(y - _dragStartY + _gridStartY);
            _fling = (_grid->y - previous) * numberOr(_config.value("slippyness", Json()), 0);
        } else {
            _dragging = false;
        }
        for (auto& tile : _tiles) {
            tile->enableButtons();
            if (tile->input(event)) break;
        }
        return true;
    }
    for (auto& tile : _tiles)
        if (tile->input(event)) return true;
    if (_scrollArea && _scrollArea->containsContentPoint(x, y)) {
        if (phase == "justPressed") {
            _dragging = true;
            _dragStartY = y;
            _gridStartY = _grid->y;
            for (auto& tile : _tiles)
                for (auto& b : tile->buttons()) b->disable();
            _fling = 0;
        }
        return true;
    }
    return false;
}

// A tap on a tile counts as handled even if it opens nothing; it takes two taps to open the photo.
// If tiles overlap, the last one hit wins.
bool PhotoAlbum::tap(const Json& event) {
    if (!isOpen() || _canvas || !_grid) return false;
    const double x = numberOr(event.value("x", Json()), 0);
    const double y = numberOr(event.value("y", Json()), 0);
    const int taps = static_cast<int>(numberOr(event.value("numTaps", event.value("count", Json())), 1));
    bool hit = false;
    std::optional<std::int64_t> opened;
    for (auto& tile : _tiles)
        if (tile->group()->containsContentPoint(x, y)) {
            hit = true;
            if (taps == 2) opened = tile->photoID();
        }
    if (opened) {
        auto& screen = display::Display::current();
        setCanvas(PhotoCanvas::create(*opened, screen.contentCenterX(), screen.contentCenterY()));
    }
    return hit;
}

void PhotoAlbum::button(const Json& event) {
    if (event.value("button", "") != "togglePhotoAlbum" || event.value("state", "") != "justPressed") return;
    if (!kivo || (kivo->input && kivo->input->isKeyboardDisabled())) return;
    if (kivo->frontend && kivo->frontend->getCurrentPopup()) return;
    if (isOpen())
        close();
    else if (kivo->camera && kivo->camera->count() > 0)
        open();
}

void PhotoAlbum::setCanvas(std::shared_ptr<PhotoCanvas> canvas) {
    _canvas = std::move(canvas);
}

void PhotoAlbum::closeCanvas() {
    if (_canvas && !_canvas->isClosing()) _canvas->close();
}

void PhotoAlbum::dropCanvas() {
    if (_canvas) _canvas->destroy();
    _canvas.reset();
}

bool PhotoAlbum::onEvent(const Json& event) {
    const std::string type = event.value("type", "");
    const std::string phase = phaseOf(event);
    // The flag remembers that a capture closed the album, so postPhoto does not open an album that
    // was shut beforehand.
    if (type == "camera" && phase == "prePhoto" && isOpen()) {
        _closedByPhoto = true;
        close();
    } else if (phase == "postPhoto" && !isOpen() && _closedByPhoto) {
        _closedByPhoto = false;
        open();
    } else if (_canvas && !_canvas->isDestroyed() &&
               ((type == "load" && phase == "began") || (type == "frontend" && phase == "opened"))) {
        // The page belongs to the slot being left, and the menus must not act under a canvas:
        // its strokes are written now, while the slot and the stage are still the same.
        if (_canvas->hasUnsavedStrokes()) _canvas->saveNotes();
        // Destroyed at once instead of closed, because closing would reopen the album and run the
        // shrinking first.
        _canvas->destroy();
        _canvas.reset();
    }
    return false;
}
