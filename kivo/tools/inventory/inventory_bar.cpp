// The inventory bar: layout, opening and closing, the per-frame update and the pointer handling.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/image.h"
#include "engine/display/rounded_rect.h"
#include "engine/display/sprite.h"
#include "engine/files/files.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/inventory/inventory_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/navigation/locations.h"
#include "kivo/photos/photo_album.h"
#include "kivo/presentation/chapters.h"
#include "kivo/presentation/cinematic.h"
#include "kivo/services/audio.h"
#include "kivo/services/input.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hints.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/inventory/item_icon.h"

namespace display = engine::display;

namespace {

// These names tie a running transition to the bar: open and close start transitions under them,
// and cancelSlides looks them up to stop the slides alone or the slides together with the fades.
constexpr const char* kOpen = "inventoryOpen";
constexpr const char* kClose = "inventoryClose";
constexpr const char* kOpenAlpha = "inventoryOpenAlpha";
constexpr const char* kCloseAlpha = "inventoryCloseAlpha";
// The fades keep this fixed time, while the slides take longer the more rows there are.
constexpr double kDefaultTransitionTime = 500;

// Looking the name up first makes this a no-op when no transition of that name is known.
void cancelNamed(const char* name) {
    if (Pockle.Transition.get(name)) Pockle.Transition.cancel(name);
}

// Mouse on desktop and web, the grab keeps its spot there.
bool pointsWithMouse() {
    // This also picks the branch in _dragPrimaryIcon that works with grab offsets instead of the
    // distance from the press.
    return Pockle.Device.isDesktop() || Pockle.Device.isWeb();
}

// The test uses the object's bounding box in content coordinates, so the point must be in content
// coordinates too; a null object counts as not hit.
bool contains(const display::DisplayObjectPtr& object, double x, double y) {
    return object && object->contentBounds().contains(x, y);
}

}  // namespace

double Inventory::iconSize() const {
    return number("inventoryIconSize", 40);
}

double Inventory::buffer() const {
    return number("inventoryIconBuffer", 4);
}

double Inventory::statusBarHeight() const {
    // Android's top status bar; the safe area starts below it.
    return Pockle.Device.isAndroid() ? display::Display::current().safeScreenOriginY() : 0;
}

int Inventory::rowCount() const {
    return _currentRowCount;
}

// With no icons there is nothing to measure, so the height is 0 without asking the group; refresh
// sizes the back from this value.
double Inventory::rowsHeight() const {
    return _icons && !_iconList.empty() ? _icons->contentBounds().height() : 0;
}

double Inventory::backHeight() const {
    return _back ? _back->height() : 0;
}

// An item with a non-empty frame list and a sheet becomes a looping sprite; otherwise it is a
// rounded square filled with one frame of the sheet. The sprite may come back null, so callers
// test the result.
display::DisplayObjectPtr Inventory::makeArt(const Json& item, display::Group* parent, double size) const {
    auto sheet = getImageSheet(configText(item, "imagesheet", _defaultImageSheetName));
    const Json frames = configList(item, "frames");
    if (sheet && frames.is_array() && !frames.empty()) {
        auto sprite = display::newSprite(
            parent, sheet, Json{{"name", "default"}, {"frames", frames}, {"time", 500}, {"loopCount", 0}});
        if (sprite) sprite->play();
        if (sprite && ::kivo) ::kivo->applyModeFilter(sprite);
        return sprite;
    }
    auto art = display::newRoundedRect(parent, 0, 0, size, size, size * 0.1);
    // frameUv writes the frame's corners into these four by reference, and the paint then shows
    // just that part of the sheet's texture.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sheet && sheet->frameUv(configInteger(item, "frame", 1), u0, v0, u1, v1)) {
        auto paint = display::Paint::image(sheet->texture());
        paint.u0 = u0, paint.v0 = v0, paint.u1 = u1, paint.v1 = v1;
        art->setFill(paint);
    } else {
        // Without a sheet or a matching frame the square stays, unfilled, so the caller still gets
        // an object to place and measure.
        art->setFill(display::Paint::none());
    }
    if (::kivo) ::kivo->applyModeFilter(art);
    return art;
}

// Gives the ids in inventory order, skipping entries that are not strings. refresh makes one icon
// for each id returned, so an id filtered out here gets no icon.
std::vector<std::string> Inventory::getItemsForDisplay() const {
    std::vector<std::string> out;
    if (!_inventory) return out;
    const bool hideCamera = setting("cameraHiddenFromInventory");
    for (const auto& id : _inventory->getItems(true)) {
        if (!id.is_string()) continue;
        const std::string name = id.get<std::string>();
        if (hideCamera && (name == "camera" || name == "cameraAndPhotoAlbum" || name == "photoAlbum"))
            continue;
        out.push_back(name);
    }
    return out;
}

// Rebuilds the rows and the back from the current inventory, replacing each ItemIcon with a new
// object. The selection and a drag in progress are carried over by item id; an ItemIcon pointer
// taken before the call no longer belongs to the bar afterwards.
void Inventory::refresh() {
    const auto& screen = display::Display::current();
    std::optional<std::string> noted;
    bool wasDragged = false;
    // This shared pointer keeps the old icon alive after the list is cleared, because its anchor
    // and position are copied to its successor at the end.
    std::shared_ptr<ItemIcon> old = _primaryIcon;
    if (old) {
        noted = old->id;
        wasDragged = old->beingDragged;
    }
    // The points of interest must go before the list is cleared, as their names are built from the
    // ids of the old icons.
    for (const auto& icon : _iconList)
        if (::kivo && ::kivo->input && icon->group)
            ::kivo->input->removePointOfInterest("inventory", "item-" + icon->id);
    if (_icons) _icons->removeSelf();
    _iconList.clear();
    _secondaryIcon = nullptr;
    // The rows are a child of _visual, so they travel with the bar's slide and need no vertical
    // movement of their own.
    _icons = display::newGroup(_visual.get());
    _stale = false;
    // Rebuilt while closed, the rows stay faded out until the bar opens.
    if (!_isOpen && !_isTransitioning) _icons->alpha = 0;

    const double s = iconSize(), b = buffer(), h = Hud::buttonSize(), e = statusBarHeight();
    const double X = screen.contentCenterX();
    const bool immersive = setting("hudImmersiveModeEnabled");
    // The width left for icons excludes a HUD button on either side, except in immersive mode.
    // With a safe width of 480, buttons of 50 and no status bar, W is 380, and icons of 40 with a
    // gap of 4 give floor(380 / 44) = 8 per row.
    const double W = screen.safeActualContentWidth() - e - (immersive ? 0 : 2 * h);
    // At least one icon per row, even on a very narrow area; a zero here would be a division by
    // zero in the row and column sums below.
    _itemsPerRow = std::max(1, static_cast<int>(std::floor(W / (s + b))));
    const int n = countItems();
    // Division rounded up: 20 items at 8 per row give (20 + 7) / 8 = 3 rows.
    _currentRowCount = n > 0 ? (n + _itemsPerRow - 1) / _itemsPerRow : 0;

    const auto ids = getItemsForDisplay();
    std::string theme = ::kivo && ::kivo->hud ? ::kivo->hud->getTheme() : "fenwold";
    const std::string markPath = "kivo/assets/images/inventory/" + theme + "/icon-examine.png";
    const bool hasMark = resourceExists(markPath);
    int columnsUsed = 0;
    std::shared_ptr<ItemIcon> selected;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        // Rows and columns count from 1: at 8 per row, k = 9 is row 2, column 2.
        const int r = static_cast<int>(k) / _itemsPerRow + 1;
        const int c = static_cast<int>(k) % _itemsPerRow + 1;
        columnsUsed = std::max(columnsUsed, c);
        // An id with no item data still gets an icon, built from an empty object.
        auto icon = std::make_shared<ItemIcon>(*this, ids[k], getItem(ids[k]).value_or(Json::object()));
        icon->_owner = this;
        icon->group = display::newGroup(_icons.get());
        icon->back = display::newRoundedRect(icon->group.get(), 0, 0, s, s, s * 0.1);
        icon->back->setFillColor({0, 0, 0, 0.75f});
        if (::kivo) ::kivo->applyModeFilter(icon->back);
        icon->frame = makeArt(icon->item, icon->group.get(), s);
        icon->border = display::newRoundedRect(icon->group.get(), 0, 0, s, s, s * 0.1);
        icon->border->setFill(display::Paint::none());
        icon->border->setStrokeWidth(1);
        if (hasMark) {
            auto full =
                engine::files::safeJoin(engine::files::directory(engine::files::Base::Resource), markPath);
            if (full) {
                icon->examineIcon = display::Image::fromFile(*full, 0.15 * s, 0.15 * s);
                if (icon->examineIcon) {
                    icon->group->insert(icon->examineIcon);
                    // The icon's origin is its centre, so with s = 40 the mark is 6 wide and sits
                    // at x 14, y -14, near the upper right corner.
                    icon->examineIcon->x = s * 0.5 - 0.15 * s;
                    icon->examineIcon->y = -s * 0.5 + 0.15 * s;
                    icon->examineIcon->isVisible = icon->examinable();
                    if (::kivo) ::kivo->applyModeFilter(icon->examineIcon);
                }
            }
        }
        // Art larger than the icon size widens the cell. The size is measured from this icon's own
        // art, so frame must be made before this point.
        const double w = std::max(s, icon->frame ? icon->frame->contentBounds().width() : s);
        const double wh = std::max(s, icon->frame ? icon->frame->contentBounds().height() : s);
        // Column 2 with a width of 40 and a gap of 4 has its centre at 80 - 20 + 8 = 68, less X,
        // which the group's own x adds back.
        icon->group->x = w * c - w * 0.5 + b * c - X;
        icon->group->y = wh * r - wh * 0.5 + b * r;
        if (::kivo && ::kivo->input)
            ::kivo->input->registerPointOfInterest("inventory", icon->group, "item-" + icon->id);
        icon->unhighlight();
        icon->deselect();
        _iconList.push_back(icon);
        if (noted && *noted == icon->id) selected = icon;
    }
    // Eight columns make 8 * 40 + 7 * 4 = 348. With no status bar the first icon's centre then
    // lands at 24 - 174 - 4 = -154 in the bar and its left edge at -174, mirroring the right edge
    // at 174.
    const double rowsWidth = columnsUsed > 0 ? columnsUsed * s + (columnsUsed - 1) * b : 0;
    // The icons' own x already counts X off, so the rows are centred on the bar.
    _icons->x = X - rowsWidth * 0.5 - e - b;
    _icons->y = 0;

    // Measured once the icons are in place, since the back takes its height from the rows.
    const double G = rowsHeight();
    if (_back) _back->removeSelf();
    // The centre at G / 2 + b and the height of G + 2b put the top edge at 0 in the bar's
    // coordinates. One row of 40 gives a back from 0 to 48 with the icons centred at 24; openY and
    // closedY rely on that top edge.
    _back = display::newRect(_visual.get(), -e, G * 0.5 + b, W - h + b, G + 2 * b);
    // The rectangle is made even when it is fully transparent, because inBack, backHeight and
    // opensUnderPointer read its bounds and position.
    _back->setFillColor({0, 0, 0, setting("inventoryBackBarEnabled") ? 0.75f : 0.0f});
    // The new back was added after the icons and would cover them.
    _icons->toFront();
    // The back and the rows must shift by the same amount, or hit tests on the back would no
    // longer match the icons seen.
    if (setting("accessibilityOneHandedOperation") && !immersive) {
        const double shift = setting("accessibilityLeftHanded") ? h : -h;
        _back->x += shift;
        _icons->x += shift;
    }
    if (_iconNameLabelBack) _iconNameLabelBack->toFront();
    if (_iconNameLabel) _iconNameLabel->toFront();

    // If the selected item has left the inventory, no new icon matched its id and the selection
    // ends here.
    _primaryIcon = nullptr;
    if (selected) {
        selected->select(false);
        _primaryIcon = selected;
        if (wasDragged && old) {
            // The copied anchor, start point and grab offset let the drag go on without a jump;
            // the anchor is still the place the icon returns to when dropped on the bar.
            selected->_x0 = old->_x0;
            selected->_y0 = old->_y0;
            selected->_xStart = old->_xStart;
            selected->_yStart = old->_yStart;
            selected->_xOffset = old->_xOffset;
            selected->_yOffset = old->_yOffset;
            selected->beingDragged = true;
            selected->hideBorder();
            if (old->group) {
                selected->group->x = old->group->x;
                selected->group->y = old->group->y;
            }
        }
    }
}

// Stops the two slides, and with all set the two fades as well. It leaves _isTransitioning as it
// is, so the caller has to set that flag to match.
void Inventory::cancelSlides(bool all) {
    cancelNamed(kOpen);
    cancelNamed(kClose);
    if (all) {
        cancelNamed(kOpenAlpha);
        cancelNamed(kCloseAlpha);
    }
}

void Inventory::forgetSelection() {
    _primaryIcon = nullptr;
    _secondaryIcon = nullptr;
}

// The y of _visual that brings the whole back into view. With a content height of 320, a back of
// 48, a gap of 4, and no safe-area inset or overscan correction, it is 320 - 48 + 2 = 274. It
// needs a current back, so refresh comes first wherever the rows may have changed.
double Inventory::openY() const {
    const auto& screen = display::Display::current();
    const double B = backHeight(), b = buffer(), O = screen.safeScreenOriginY();
    return screen.contentHeight() - B + b * 0.5 + O * 0.5 - B * 0.5 * number("displayOverscanCorrection", 0);
}

// The back's top edge is at the bar's y, so placing that y at the bottom of the content hides the
// bar whatever its number of rows.
double Inventory::closedY() const {
    const auto& screen = display::Display::current();
    return screen.contentHeight() - screen.safeScreenOriginY() + statusBarHeight();
}

void Inventory::placeForArea() {
    if (!_visual) return;
    _visual->x = display::Display::current().contentCenterX();
    // Never built yet: the first opening or closing places it.
    if (!_back) return;
    // A slide under way would end where the old area wanted it.
    if (_isTransitioning) {
        cancelSlides(true);
        // Cleared by hand because input is ignored and stale rows are not rebuilt while this flag
        // is set.
        _isTransitioning = false;
    }
    // The rows take the width the new area gives them.
    refresh();
    if (_icons) _icons->alpha = _isOpen ? 1 : 0;
    // This comes after refresh, since openY depends on the height of the back just built.
    _visual->y = _isOpen ? openY() : closedY();
}

// Refuses while the menus or a chapter card are showing. When the bar is already open and instant
// is false, it neither rebuilds nor slides, which lets update call it in each frame of hovering.
void Inventory::open(bool instant) {
    if (::kivo && ::kivo->frontend && ::kivo->frontend->isOpen()) return;
    if (Chapters::isShowingCard()) return;
    if (::kivo && ::kivo->input) {
        ::kivo->input->setCurrentPOISection("inventory");
        if (::kivo->hud)
            for (const auto& [name, button] : ::kivo->hud->getButtons())
                if (button) ::kivo->input->registerPointOfInterest("inventory", button, "hud-" + name);
    }
    registerStagePoints();
    if (::kivo && ::kivo->hints) ::kivo->hints->close();
    // Only an opening from closed forgets the selection: hovering over the rows opens the bar
    // again in every frame, which must not drop what the player just picked.
    if (setting("inventoryDeselectItemOnClose") && !_isOpen) forgetSelection();
    if (setting("inventoryTransitionsDisabled")) instant = true;
    // An empty bar set to hide does not open. An instant call goes through even on an open bar and
    // lays it out again.
    if (!(setting("inventoryHidesWhenEmpty") && showsNothing()) && (!_isOpen || instant)) {
        if (::kivo && ::kivo->photoAlbum) ::kivo->photoAlbum->close();
        if (::kivo && ::kivo->locations) ::kivo->locations->close();
        // Set before refresh: while _isOpen is still false, refresh would otherwise take the bar
        // for closed and at rest and turn the new rows transparent.
        _isTransitioning = true;
        cancelSlides(true);
        // Rebuilt before the target is worked out, as openY uses the height of the new back.
        refresh();
        _isOpen = true;
        const double target = openY();
        if (instant) {
            _visual->y = target;
            _icons->alpha = 1;
            _isTransitioning = false;
        } else {
            playSound("inventory-open");
            engine::TransitionParams slide;
            // The time grows with the rows so that a taller bar does not rush: at 250 per row,
            // three rows take 750.
            slide.time = number("inventoryTransitionTime", 250) * rowCount();
            slide.values = {{"y", target}};
            // Until this runs, input lets no press through to the icons. It holds a bare this, so
            // the Inventory must outlive the slide or cancel it first.
            slide.onComplete = [this] { _isTransitioning = false; };
            Pockle.Transition.to(_visual, std::move(slide), kOpen);
            engine::TransitionParams fade;
            fade.time = kDefaultTransitionTime;
            fade.values = {{"alpha", 1}};
            Pockle.Transition.to(_icons, std::move(fade), kOpenAlpha);
        }
    }
    if (!instant) dispatch("opened");
}

// Without instant, a closed bar just has its input section changed. With instant the bar is placed
// even if already closed, which also gives a bar that has not been built yet its first position.
void Inventory::close(bool instant) {
    _inventoryHasBeenOpenedAutomatically = false;
    if (::kivo && ::kivo->theatre && ::kivo->input)
        if (Stage* stage = ::kivo->theatre->getCurrentStage())
            ::kivo->input->setCurrentPOISection("stage-" + stage->getID());
    if (setting("inventoryTransitionsDisabled")) instant = true;
    if (!_isOpen && !instant) return;
    // A dragged icon stays selected through the closing, so that barClosedInput can carry the drag
    // on and use the item when it is dropped.
    if (setting("inventoryDeselectItemOnClose") && !isPrimaryIconBeingDragged())
        deselectCurrentlySelectedItem();
    _isTransitioning = true;
    // An opening slide left running would keep pulling the bar towards openY.
    cancelSlides(false);
    const bool wasOpen = _isOpen;
    // Goes false before the event is sent, so a listener that asks for the height already gets 0.
    _isOpen = false;
    if (wasOpen && !instant) dispatch("closed");
    const double target = closedY();
    if (instant) {
        _visual->y = target;
        // The rows do not exist until the first refresh, and the bar can be closed before that.
        if (_icons) _icons->alpha = 0;
        _isTransitioning = false;
    } else {
        playSound("inventory-close");
        engine::TransitionParams slide;
        slide.time = number("inventoryTransitionTime", 250) * rowCount();
        slide.values = {{"y", target}};
        slide.onComplete = [this] { _isTransitioning = false; };
        Pockle.Transition.to(_visual, std::move(slide), kClose);
        if (_icons) {
            engine::TransitionParams fade;
            fade.time = kDefaultTransitionTime;
            fade.values = {{"alpha", 0}};
            Pockle.Transition.to(_icons, std::move(fade), kCloseAlpha);
        }
    }
}

void Inventory::show() {
    if (_visual) _visual->isVisible = true;
}

void Inventory::hide() {
    if (_visual) _visual->isVisible = false;
}

bool Inventory::isVisible() const {
    return _visual && _visual->isVisible;
}

double Inventory::getY() const {
    return _visual ? _visual->y : 0;
}

// The flag changes when a slide starts, not when it ends: the height is 0 as soon as closing
// begins.
double Inventory::getHeight() const {
    if (!_isOpen || !_visual) return 0;
    return _visual->contentBounds().height();
}

double Inventory::getIconsHeight() const {
    return _isOpen ? rowsHeight() : 0;
}

// What is raised last ends up on top, so the label goes over the bar and a dragged icon's rows,
// and then the icon itself, go over the label.
void Inventory::toFront() {
    if (!_visual) return;
    _visual->toFront();
    if (_iconNameLabelBack) _iconNameLabelBack->toFront();
    if (_iconNameLabel) _iconNameLabel->toFront();
    if (isPrimaryIconBeingDragged()) {
        if (_icons) _icons->toFront();
        if (_primaryIcon && _primaryIcon->group) _primaryIcon->group->toFront();
    }
}

void Inventory::movePrimaryIconToFront() {
    if (_primaryIcon && _primaryIcon->group) _primaryIcon->group->toFront();
}

void Inventory::sendFloatingIconToFront() {
    if (_floatingIcon) _floatingIcon->toFront();
}

// _dragPrimaryIcon hides the real icon while the floating copy stands in for it. It is shown again
// here only with the bar open and at rest; in other states returnToAnchor does that.
void Inventory::destroyFloatingIcon() {
    if (_floatingIcon) _floatingIcon->removeSelf();
    _floatingIcon = nullptr;
    if (_isOpen && !_isTransitioning && _primaryIcon && _primaryIcon->group)
        _primaryIcon->group->isVisible = true;
}

bool Inventory::isPrimaryIconBeingDragged() const {
    return _primaryIcon && _primaryIcon->beingDragged;
}

// All icons are deselected before the match is selected, so two cannot stay selected together. The
// selection is by id, and the first match ends the search.
bool Inventory::selectItem(std::string_view id, bool noExamine) {
    for (const auto& icon : _iconList) icon->deselect();
    for (const auto& icon : _iconList) {
        if (icon->id != id) continue;
        icon->select(noExamine);
        _primaryIcon = icon;
        return true;
    }
    return false;
}

void Inventory::deselectCurrentlySelectedItem() {
    _secondaryIcon = nullptr;
    if (_primaryIcon) {
        if (_primaryIcon->isSelected()) _primaryIcon->deselect();
        _primaryIcon->clearAnchor();
    }
    _primaryIcon = nullptr;
    // Catches selected icons that _primaryIcon does not point to.
    for (const auto& icon : _iconList)
        if (icon->isSelected()) icon->deselect();
}

std::optional<std::string> Inventory::getCurrentlySelectedItemID() const {
    if (!_primaryIcon) return std::nullopt;
    return _primaryIcon->id;
}

// One box around all the rows is tested, so the gaps between icons count as inside, as does the
// unused end of a short last row.
bool Inventory::inIconRows(double x, double y) const {
    return _icons && !_iconList.empty() && _icons->contentBounds().contains(x, y);
}

bool Inventory::inBack(double x, double y) const {
    return contains(_back, x, y);
}

// Tells whether a drop on the back is really meant for a prop seen through it. barOpenInput then
// uses the item on the room instead of putting it back.
bool Inventory::propUnderBand(double x, double y) const {
    // The band beside the icons is drawn only with the back bar on; without it a prop shows there.
    if (setting("inventoryBackBarEnabled")) return false;
    // The dragged icon is under the point itself: only the others count.
    for (const auto& icon : _iconList)
        if (!(icon == _primaryIcon && icon->beingDragged) && contains(icon->group, x, y)) return false;
    Stage* stage = ::kivo && ::kivo->theatre ? ::kivo->theatre->getCurrentStage() : nullptr;
    if (!stage) return false;
    // Props are looked up in the stage's layer coordinates, so the content point has to be
    // converted first.
    const auto at = stage->contentToLayer(x, y);
    return stage->getPropAtPosition(at.x, at.y) != nullptr;
}

bool Inventory::isPositionWithinInventory(double x, double y) const {
    return inBack(x, y);
}

// Missing coordinates count as 0. iconsOnly narrows the test from the whole back to the box around
// the rows.
bool Inventory::isPositionWithinInventory(const Json& point, bool iconsOnly) const {
    const double x = point.value("x", 0.0), y = point.value("y", 0.0);
    return iconsOnly ? inIconRows(x, y) : inBack(x, y);
}

// Gives null unless an icon is being dragged. The grab offsets are set in the mouse branch of
// _dragPrimaryIcon, so a touch drag reports 0 for them.
Json Inventory::getDraggingItemPosition() const {
    if (!isPrimaryIconBeingDragged() || !_primaryIcon->group) return nullptr;
    const auto p = _primaryIcon->group->localToContent(0, 0);
    return {{"x", p.x},
            {"y", p.y},
            {"xOffset", _primaryIcon->_xOffset.value_or(0)},
            {"yOffset", _primaryIcon->_yOffset.value_or(0)}};
}

std::optional<display::Bounds> Inventory::getDraggingItemBounds() const {
    if (!isPrimaryIconBeingDragged() || !_primaryIcon->group) return std::nullopt;
    return _primaryIcon->group->contentBounds();
}

// Unlike the position and the bounds, the size needs just a selected icon, not a drag.
Json Inventory::getDraggingItemSize() const {
    if (!_primaryIcon || !_primaryIcon->group) return nullptr;
    const auto bounds = _primaryIcon->group->contentBounds();
    return {{"width", bounds.width()}, {"height", bounds.height()}};
}

// Touch devices have no resting pointer and get no value, which switches off the hover handling in
// update.
std::optional<Inventory::Point> Inventory::pointerPosition() const {
    if (pointsWithMouse()) {
        auto p = Pockle.Input.getMousePosition();
        if (!p) return std::nullopt;
        return Point{p->x, p->y};
    }
    if (Pockle.Device.isConsole() || Pockle.Device.isTV().value_or(false)) {
        auto p = Pockle.Cursor.getPosition();
        return Point{p.x, p.y};
    }
    return std::nullopt;
}

bool Inventory::onHudInventoryButton(double x, double y) const {
    return contains(_button, x, y);
}

// A hidden HUD or a hidden button does not count, so it cannot hold the bar open.
bool Inventory::onHudBackButton(double x, double y) const {
    auto* hud = ::kivo ? ::kivo->hud.get() : nullptr;
    const auto button = hud && hud->isVisible() ? hud->getButton("back") : nullptr;
    return button && button->isVisible && button->contentBounds().contains(x, y);
}

// The pointer must be in the lowest fifth of the content, below y 256 at a height of 320, and
// within half the rows' width of x0: 174 to either side for rows 348 wide.
bool Inventory::opensUnderPointer(double x, double y) const {
    if (!_back) return false;
    const auto& screen = display::Display::current();
    const double rowsWidth = _icons ? _icons->contentBounds().width() : 0;
    const double x0 = screen.contentCenterX() + 2 * _back->x;
    // inventoryAutoOpenClose wins over the separate switch: auto-show is off only when the first
    // is off and the second is set.
    const bool autoShow = setting("inventoryAutoOpenClose") || !setting("inventoryAutoShowDisabled");
    return y > 0.8 * screen.contentHeight() && countItems() > 0 && autoShow &&
           std::abs(x - x0) <= rowsWidth * 0.5;
}

// Runs once per frame, and the order matters: the button, the area and the stale rows are settled
// before the pointer is tested against them, and stacking and visibility come after the hover code
// has opened or closed the bar.
void Inventory::update(double) {
    // Asked every frame: a HUD reload makes new buttons and the old one is gone from the screen.
    _button = nullptr;
    if (::kivo && ::kivo->hud) {
        _button = ::kivo->hud->getButton("inventory-open");
        if (!_button) _button = ::kivo->hud->getButton("inventory");
    }
    if (_area.changed()) placeForArea();
    // Rebuilding waits while the bar is open or moving, so the icons are not replaced under the
    // pointer. open rebuilds them itself.
    if (_stale && !_isOpen && !_isTransitioning) refresh();
    const bool examining = _primaryIcon && _primaryIcon->examinable();
    const bool dragBlock =
        (isPrimaryIconBeingDragged() && setting("inventoryAutoHideWhenDragging")) || examining;
    // The open map panel reaches down over the bar's hover zone: the pointer there works the
    // panel's tiles and must neither open the bar nor close the panel.
    const bool mapOpen = ::kivo && ::kivo->locations && ::kivo->locations->isOpen();
    if (auto p = pointerPosition(); p && _back && !mapOpen) {
        const bool inRows = inIconRows(p->x, p->y);
        // Visiting the rows marks the bar as automatic even if something else opened it, so it
        // closes once the pointer leaves. A bar the pointer has not entered stays open.
        if (inRows) _inventoryHasBeenOpenedAutomatically = true;
        const bool autoHide = setting("inventoryAutoOpenClose") || !setting("inventoryAutoHideDisabled");
        // The HUD's back button rises with the open bar, out of its rows: the pointer following
        // it there keeps the bar open, or the button would run from the pointer.
        const bool onBack = onHudBackButton(p->x, p->y);
        if (opensUnderPointer(p->x, p->y)) {
            if (!dragBlock) {
                open();
                _inventoryHasBeenOpenedAutomatically = true;
            }
        } else if (!onBack && !inRows && _isOpen && autoHide && _inventoryHasBeenOpenedAutomatically &&
                   !examining && !isPrimaryIconBeingDragged()) {
            // Not under a carried icon: it is still where the last frame's input left it, so a fast
            // pointer is already off the rows, and the bar's slide would swallow the drop.
            close();
        }
        // Holding the button away from the rows with an item selected turns the selection into a
        // drag; the next input event then moves the icon.
        if (_primaryIcon && !_floatingIcon && !inRows && Pockle.Input.isButtonInState("interact", "pressed"))
            _primaryIcon->beingDragged = true;
    }
    _createIconNameLabel();
    keepLabelClearOfBackButton();
    toFront();
    if (setting("inventoryHidesWhenEmpty") && showsNothing()) {
        // This repeats in each frame while there is nothing to show, so it takes the instant path,
        // which plays no sound and sends no event.
        close(true);
    } else {
        const bool cinematic = ::kivo && ::kivo->cinematic && ::kivo->cinematic->isRunning();
        // show is repeated each frame, so a hide from elsewhere lasts only while one of these
        // conditions holds it.
        if (!mapOpen && !cinematic && !_visibleBeforePhoto) show();
    }
    if (_primaryIcon && ::kivo && !::kivo->shouldCursorBeHidden()) {
        Pockle.Cursor.setState("interact");
        if (setting("cursorHighlightOnInterest")) Pockle.Cursor.highlight();
    }
    if (_floatingPickupIcon) {
        // Raised over the room every frame, but never over the menus.
        const bool menus = ::kivo && ::kivo->frontend && ::kivo->frontend->isOpen();
        _floatingPickupIcon->isVisible = !menus;
        if (!menus) _floatingPickupIcon->toFront();
    }
    // The magnifier zooms where it is dragged (not where the architecture's captures fail).
    if (_primaryIcon && _primaryIcon->flag("isMagnifier") && _primaryIcon->isSelected() &&
        _primaryIcon->beingDragged && !Pockle.Device.architectureIsOSX()) {
        if (_floatingIcon) _floatingIcon->isVisible = false;
        // The position comes from input, so there is nothing to zoom before the first event.
        if (_currentPosition && ::kivo && ::kivo->theatre)
            if (Stage* stage = ::kivo->theatre->getCurrentStage()) {
                Json point = {{"x", _currentPosition->x}, {"y", _currentPosition->y}};
                stage->zoomArea(point);
            }
    }
}

// Needs both anchor values, so callers run it before clearAnchor. Without them the icon stays
// where it is but is still made visible.
void Inventory::returnToAnchor(ItemIcon& icon) {
    if (icon.group && icon._x0 && icon._y0) {
        icon.group->x = *icon._x0;
        icon.group->y = *icon._y0;
    }
    if (icon.group) icon.group->isVisible = true;
}

// Works with three sets of values: _x0 and _y0 are the icon's resting place within the rows,
// _xStart and _yStart the pointer's content position at the start, and _xOffset and _yOffset where
// on the icon it was grabbed. Each is filled only when empty, so repeated calls keep measuring
// from the same start.
void Inventory::_dragPrimaryIcon(const Json& event) {
    if (!_primaryIcon || !_primaryIcon->group) return;
    ItemIcon& icon = *_primaryIcon;
    if (icon.flag("cantBeUsedOnProps") || icon.examinable()) return;
    const double x = event.value("x", 0.0), y = event.value("y", 0.0);
    if (!icon._x0) icon._x0 = icon.group->x;
    if (!icon._y0) icon._y0 = icon.group->y;
    // The border goes only once the icon has really left its place, not on the first call.
    if (icon.group->x != *icon._x0 || icon.group->y != *icon._y0) icon.hideBorder();
    const bool autoHide = setting("inventoryAutoHideWhenDragging");
    // The bar is going to close under the drag and would take the real icon along, so a copy with
    // no parent group follows the pointer instead.
    if (autoHide && (!icon.beingDragged || !_floatingIcon)) {
        if (_floatingIcon) _floatingIcon->removeSelf();
        _floatingIcon = makeArt(icon.item, nullptr, iconSize());
    }
    icon.beingDragged = true;
    if (!icon._xStart) icon._xStart = x;
    if (!icon._yStart) icon._yStart = y;
    if (pointsWithMouse()) {
        const auto local = _icons->contentToLocal(x, y);
        // Grabbed at -95 with a resting x of -100, the offset is 5; with the pointer at -60 the
        // icon goes to -65 and the pointer stays on the same spot of it.
        if (!icon._xOffset) icon._xOffset = local.x - *icon._x0;
        if (!icon._yOffset) icon._yOffset = local.y - *icon._y0;
        icon.group->x = local.x - *icon._xOffset;
        icon.group->y = local.y - *icon._yOffset;
    } else {
        const double xs = event.value("xStart", *icon._xStart), ys = event.value("yStart", *icon._yStart);
        // Adds the distance moved to the resting place: a press at 200, now at 230, moves an icon
        // from -100 to -70.
        icon.group->x = x - xs + *icon._x0;
        // A closed bar sits lower by about the back's height, so that height is taken off to keep
        // the icon near the finger.
        icon.group->y = y - ys + *icon._y0 - (_isOpen ? 0 : backHeight());
    }
    // Closes once the icon's lower edge is above the back's top edge, that is, when the icon has
    // fully left the bar.
    if (autoHide && _back && icon.group->contentBounds().yMax < _back->contentBounds().yMin) close();
    if (_floatingIcon) {
        // Though hidden, the real icon keeps moving, because the position and bounds of the
        // dragged item are read from it.
        icon.group->isVisible = false;
        _floatingIcon->x = x;
        _floatingIcon->y = y;
    }
}

bool Inventory::tap(const Json&) {
    return false;
}

// Notes the pointer, finds the prop beneath it and hands the event to the handler for the open or
// the closed bar. An empty result from the handler means it did not decide, and only then does the
// clean-up at the end run.
bool Inventory::input(const Json& event) {
    const double x = event.value("x", 0.0), y = event.value("y", 0.0);
    const std::string phase = event.value("phase", std::string());
    _currentPosition = Point{x, y};
    _currentPhase = phase;
    // A new press starts a new gesture; the flag links the use on justReleased to the released
    // that follows.
    if (phase == "justPressed") _releaseUsed = false;
    // Hit tests against a moving bar would be unreliable, so events are dropped during a slide,
    // except that a release still removes the floating copy.
    if (_isTransitioning) {
        if (phase == "released") destroyFloatingIcon();
        return false;
    }
    if (phase == "justPressed" && contains(_floatingPickupIcon, x, y)) {
        hideInventoryIconPopup();
        return true;
    }
    if (::kivo && ::kivo->theatre) {
        // Over the back the prop is cleared in both places, so that what lies behind the bar is
        // not taken as the target.
        if (!inBack(x, y)) {
            _primaryProp = ::kivo->theatre->getPrimaryProp(Json{{"x", x}, {"y", y}});
        } else {
            ::kivo->theatre->clearPrimaryProp();
            clearPrimaryProp();
        }
    }
    const auto result = _isOpen ? barOpenInput(phase, x, y, event) : barClosedInput(phase, x, y, event);
    if (result) return *result;
    if (phase == "released" || (phase == "justReleased" && (!_primaryIcon || _primaryIcon->beingDragged)))
        destroyFloatingIcon();
    return false;
}

// The end of a drag is tested first, then a press with a selected item, then the drag's movement.
// A press uses the selected item at once, without a drag.
std::optional<bool> Inventory::barClosedInput(const std::string& phase, double x, double y,
                                              const Json& event) {
    const Json point = {{"x", x}, {"y", y}};
    if (phase == "justReleased" && isPrimaryIconBeingDragged()) {
        auto icon = _primaryIcon;
        _releaseUsed = true;
        const bool used = use(icon->id, point);
        // Tested again because using the item may have changed the selection; the local copy keeps
        // the old icon alive during the call.
        if (_primaryIcon) {
            returnToAnchor(*_primaryIcon);
            _primaryIcon->clearAnchor();
            destroyFloatingIcon();
            _primaryIcon->beingDragged = false;
            _primaryIcon->showBorder();
        }
        _createIconNameLabel();
        forgetSelection();
        _destroyIconNameLabel();
        return used;
    }
    if (phase == "justPressed" && _primaryIcon) {
        destroyFloatingIcon();
        _primaryIcon->beingDragged = false;
        _primaryIcon->clearAnchor();
        return use(_primaryIcon->id, point);
    }
    if (isPrimaryIconBeingDragged()) {
        _dragPrimaryIcon(event);
        // Carrying an item onto the button brings the bar back; once its slide is over,
        // barOpenInput takes over the events.
        if (onHudInventoryButton(x, y)) open();
        return true;
    }
    return std::nullopt;
}

// Releases are dealt with first, and each of those branches returns, so the icon loop below mostly
// serves presses, movement and hovering. An empty result leaves the clean-up to input.
std::optional<bool> Inventory::barOpenInput(const std::string& phase, double x, double y, const Json& event) {
    const Json point = {{"x", x}, {"y", y}};
    const double margin = configNumber(_config, "draggingMargin", 0);
    if (phase == "released") {
        // The release that ends a drag already used the item; its "released" must not use it again.
        if (_primaryIcon && usableProp() && !_releaseUsed) {
            auto icon = _primaryIcon;
            const bool used = use(icon->id, point);
            refresh();
            // refresh has replaced the icons, so the flag is read from the local copy. An item
            // that cannot be used on props goes on to the ordinary clean-up.
            if (!icon->flag("cantBeUsedOnProps")) return used;
        }
        destroyFloatingIcon();
        if (_primaryIcon) {
            _primaryIcon->beingDragged = false;
            _primaryIcon->clearAnchor();
        }
        return std::nullopt;
    }
    if (phase == "justReleased" && isPrimaryIconBeingDragged()) {
        if (inBack(x, y) && !propUnderBand(x, y)) {
            // A drop on the bar has three outcomes: over another icon the two are combined, over
            // no icon the dragged one goes back and is deselected, and if the second icon is the
            // dragged one it just goes back.
            if (_secondaryIcon && _secondaryIcon->id != _primaryIcon->id) {
                auto secondary = _secondaryIcon;
                combine(_primaryIcon->id, secondary->id);
                // After a touch no pointer is left hovering to clear the highlight, so it is
                // cleared here.
                if (Pockle.Device.isMobile()) {
                    secondary->unhighlight();
                    _secondaryIcon = nullptr;
                }
            } else if (!_secondaryIcon) {
                auto icon = _primaryIcon;
                returnToAnchor(*icon);
                icon->deselect();
                destroyFloatingIcon();
                icon->beingDragged = false;
                icon->showBorder();
                _primaryIcon = nullptr;
            }
            if (_primaryIcon) {
                returnToAnchor(*_primaryIcon);
                _primaryIcon->clearAnchor();
                destroyFloatingIcon();
                _primaryIcon->beingDragged = false;
                _primaryIcon->showBorder();
            }
            _createIconNameLabel();
            return std::nullopt;
        }
        auto icon = _primaryIcon;
        destroyFloatingIcon();
        // The drag must be ended before refresh, which would otherwise see beingDragged and carry
        // it over to the new icon.
        icon->beingDragged = false;
        icon->clearAnchor();
        _releaseUsed = true;
        const bool used = use(icon->id, point);
        refresh();
        return used;
    }
    if (phase == "justReleased" && _primaryIcon) {
        if (!inBack(x, y)) {
            destroyFloatingIcon();
            _primaryIcon->beingDragged = false;
            _primaryIcon->clearAnchor();
        }
        ItemIcon& icon = *_primaryIcon;
        // Letting go over the same icon farther than the margin from the press deselects it. With
        // a margin of 10, a shift of 8 and 6 is exactly 10 and keeps the selection; with the
        // default of 0 any movement exceeds it.
        if (contains(icon.group, x, y) && icon._xStart && icon._yStart &&
            std::hypot(x - *icon._xStart, y - *icon._yStart) > margin) {
            icon.deselect();
            icon.unhighlight();
            icon.clearAnchor();
            destroyFloatingIcon();
            icon.showBorder();
            _primaryIcon = nullptr;
        }
        return std::nullopt;
    }
    const bool dragged = isPrimaryIconBeingDragged();
    if (contains(_visual, x, y) || dragged || phase == "pressed") {
        if (inBack(x, y) || dragged) {
            if (dragged) _dragPrimaryIcon(event);
            bool overIcon = false;
            // The loop walks a copy because refresh clears _iconList; a call inside the loop that
            // led to it would otherwise break the iteration.
            const auto icons = _iconList;
            for (const auto& icon : icons) {
                // inFocus marks the icon the press began on, and just that icon can start a drag
                // while the button is held.
                if (icon != _primaryIcon) icon->inFocus = false;
                // A dragged icon follows the pointer; what lies under it is the other icons.
                const bool under =
                    contains(icon->group, x, y) && !(icon == _primaryIcon && icon->beingDragged);
                if (under) {
                    overIcon = true;
                    if (phase == "justPressed") {
                        icon->inFocus = true;
                        // A press on an icon already selected renews its start point and keeps it
                        // selected.
                        if (!icon->isSelected()) {
                            if (_primaryIcon) {
                                _primaryIcon->deselect();
                                _primaryIcon->clearAnchor();
                                destroyFloatingIcon();
                                _primaryIcon->beingDragged = false;
                                _primaryIcon->showBorder();
                            }
                            icon->unhighlight();
                            icon->select();
                            _primaryIcon = icon;
                            // The resting place is noted at the press, before any movement, so
                            // that returnToAnchor can find the way back.
                            icon->_x0 = icon->group->x;
                            icon->_y0 = icon->group->y;
                        }
                        icon->_xStart = x;
                        icon->_yStart = y;
                        return true;
                    }
                    if (phase == "pressed" && icon->inFocus) {
                        if (_primaryIcon && _primaryIcon->_xStart && _primaryIcon->_yStart &&
                            std::hypot(x - *_primaryIcon->_xStart, y - *_primaryIcon->_yStart) > margin)
                            _dragPrimaryIcon(event);
                        if (!icon->isSelected()) {
                            if (_primaryIcon) {
                                icon->highlight();
                                _secondaryIcon = icon;
                            } else {
                                icon->unhighlight();
                                if (_secondaryIcon == icon) _secondaryIcon = nullptr;
                                icon->select();
                                _primaryIcon = icon;
                                icon->_x0 = icon->group->x;
                                icon->_y0 = icon->group->y;
                                _dragPrimaryIcon(event);
                            }
                        }
                        return true;
                    }
                    // Hovering or dragging over another icon makes it the partner for combining.
                    // With A dragged over B, A is left out by the test above and B becomes
                    // _secondaryIcon; letting go over the back then calls combine with A and B.
                    if (phase != "justReleased" && !icon->isSelected()) {
                        icon->highlight();
                        _secondaryIcon = icon;
                        icon->inFocus = false;
                    }
                } else if (phase == "justReleased") {
                    if (icon->isSelected() && !(icon == _primaryIcon && icon->beingDragged)) {
                        icon->deselect();
                        icon->inFocus = false;
                        if (icon == _primaryIcon) _primaryIcon = nullptr;
                    }
                } else if (!icon->isSelected()) {
                    icon->unhighlight();
                    icon->inFocus = false;
                    // Leaving the partner forgets it, so a later drop does not combine with an
                    // icon no longer under the pointer.
                    if (_secondaryIcon == icon) _secondaryIcon = nullptr;
                }
            }
            // A press on the back between or beside the icons clears the selection.
            if (phase == "justPressed" && !overIcon && _primaryIcon) {
                _primaryIcon->deselect();
                _primaryIcon->clearAnchor();
                _primaryIcon = nullptr;
            }
            // Without a drawn band, a point beside the icons is not claimed by the bar.
            return overIcon || setting("inventoryBackBarEnabled");
        }
        if (dragged) {
            _dragPrimaryIcon(event);
            if (_button) {
                const double buttonHeight = _button->contentBounds().height();
                if (!onHudInventoryButton(x, y) &&
                    !(y > display::Display::current().contentHeight() - buttonHeight))
                    close();
            }
            return true;
        }
        return std::nullopt;
    }
    if (_secondaryIcon) {
        _secondaryIcon->unhighlight();
        _secondaryIcon = nullptr;
    }
    _createIconNameLabel();
    return std::nullopt;
}
