/*
 * Draws a strip of theme-dependent buttons, a new-location badge and two text labels over the
 * game, and turns pointer presses into calls on the map, inventory, camera, album, hints, frontend
 * and theatre. initialize() must come first, since it makes the group that postInit() fills with
 * buttons and labels; destroy() undoes both. After that update() works from a fresh snapshot of
 * the other subsystems each frame, so button visibility follows their state instead of being
 * stored here. input() tracks one pressed button from press to release and hands its name to
 * pressButton(). The hidden and disabled marks are kept apart from that state and last until the
 * next stage has loaded or the HUD is reloaded.
 */
#include "kivo/tools/hud.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/audio/audio_engine.h"
#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/log.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/build.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/game.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/time/time_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/navigation/flyers.h"
#include "kivo/navigation/locations.h"
#include "kivo/photos/camera.h"
#include "kivo/photos/photo_album.h"
#include "kivo/presentation/chapters.h"
#include "kivo/services/fonts.h"
#include "kivo/services/input.h"
#include "kivo/services/language.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hints.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "kivo/tools/ui/style.h"

namespace d = engine::display;

namespace {

// A HUD button's back while not pressed, in the shared palette.
d::Rgba idleBack() {
    auto c = ui::style::palette::night;
    c.a = 0.6f;
    return c;
}

constexpr const char* kStagePrefix = "game-stages-";
// Tag shared by both halves of the bounce, so a single cancel stops whichever half is running.
constexpr const char* kBounce = "bounceAlert";

const d::Display& screen() {
    return d::Display::current();
}

// Gives an empty string when the phase is missing or is not text, so comparisons with a phase name
// simply fail.
std::string phaseOf(const Json& event) {
    auto it = event.find("phase");
    return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Counts the first frame of a press as well as the frames after it. While this holds, neither the
// back button nor the invisible back zone leaves the stage.
bool polygonHeld() {
    return Pockle.Input.isButtonInState("createPolygon", "pressed") ||
           Pockle.Input.isButtonInState("createPolygon", "justPressed");
}

// Removes the prefix wherever it occurs, not just at the start, and searches again from the
// beginning after each removal: "old-game-stages-attic" becomes "old-attic".
std::string withoutPrefix(std::string id) {
    for (auto at = id.find(kStagePrefix); at != std::string::npos; at = id.find(kStagePrefix))
        id.erase(at, std::char_traits<char>::length(kStagePrefix));
    return id;
}

// Without the font service the requested name itself is passed on as the font.
std::string font(std::string_view name) {
    return ::kivo && ::kivo->fonts ? ::kivo->fonts->get(name) : std::string(name);
}

// Resident memory of the process in kilobytes, 0 where the system does not tell.
double residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // "VmRSS:" is six characters long, so the number is read from just behind it; atof skips
        // the blanks before the digits and stops at the unit after them.
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6);
    }
    return 0;
}

// The result is cut at 511 characters, the last byte being the terminator. Strings must be passed
// as c_str(), because snprintf cannot take a std::string.
std::string format(const char* pattern, auto... values) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

}  // namespace

// Buttons.

void Hud::Button::press() {
    if (defaultImage) defaultImage->isVisible = false;
    if (overImage) overImage->isVisible = true;
    if (back) back->setFill(d::Paint::solid(ui::style::palette::amber));
    _pressed = true;
}

void Hud::Button::release() {
    if (defaultImage) defaultImage->isVisible = true;
    if (overImage) overImage->isVisible = false;
    if (back) back->setFill(d::Paint::solid(idleBack()));
    _pressed = false;
}

// The base image is a child of the HUD group, not of the button, so it does not follow when the
// button moves. layout() calls this after placing the buttons; a bounce moves the button alone and
// leaves the base at rest.
void Hud::Button::affixBase() {
    if (!base) return;
    base->x = x;
    base->y = y;
}

bool Hud::Button::atPosition(double px, double py) const {
    return contentBounds().contains(px, py);
}

// Construction.

const std::vector<std::string>& Hud::buttonNames() {
    // Each name serves as key in _buttons, as part of the image file names and as row name in
    // buttonRows(), so a new button needs an entry in each of these places and a position in
    // layout(). The "-closed" and "-open" pairs are two buttons in one spot, of which buttonRows()
    // shows at most one.
    static const std::vector<std::string> names = {
        "camera", "photoAlbum-closed", "photoAlbum-open", "locations", "hints", "menu",
        "back",   "inventory-closed",  "inventory-open"};
    return names;
}

Hud::Hud() : Hud(readGameConfig("hud", true)) {}

// Anything but a JSON object is replaced by an empty one, which lets the later lookups run without
// checking the type of the whole config again.
Hud::Hud(Json config) : _config(config.is_object() ? std::move(config) : Json::object()) {
    initialize();
}

Hud::~Hud() {
    destroy();
}

// Makes just the hidden group, the back zone and the "kivo" listener; the buttons and labels wait
// for postInit().
void Hud::initialize() {
    auto zone = _config.find("previousStageZone");
    // A wholly empty config passes without a message; the message is for a config that has content
    // but lacks a numeric height.
    if (!_config.empty() && (zone == _config.end() || !zone->is_object() || !zone->contains("height") ||
                             !(*zone)["height"].is_number()))
        engine::print("File error: hud.cfg has no previousStageZone.height; the back zone is empty");
    // The HUD starts hidden and stays so until show() is called and its conditions let it through.
    _group = d::newGroup(nullptr);
    _group->isVisible = false;

    _zone = d::newRect(_group.get(), 0, 0, 0, 0);
    placeZone();
    _zone->setFill(d::Paint::solid({1, 1, 1, 1}));
    // Practically invisible. update() raises this to 0.51 while debugging is enabled, which makes
    // the zone's extent visible.
    _zone->alpha = 0.01;
    _buttons.clear();

    auto& events = engine::runtime().events();
    // The callback holds a bare this, so destroy() has to remove the listener before the object
    // goes away. The same goes for the "locationUnlocked" listener.
    _kivoListener = events.addEventListener("kivo", [this](const Json& e) { return kivo(e); });
}

// Lays the zone along the bottom edge, as a fraction of the screen. With W 480, H 320, a height of
// 0.1 and neither origin offset nor overscan, it is 32 high and centred on y = 304, so it spans
// 288 to 320. Without a configured zone the height is 0 and no click falls into a usable area.
void Hud::placeZone() {
    const double W = screen().contentWidth();
    const double H = screen().contentHeight();
    const double Y = screen().safeScreenOriginY();
    const double O = settingNumber("displayOverscanCorrection", 0);
    double zh = 0, zw = 1;
    auto zone = _config.find("previousStageZone");
    if (zone != _config.end() && zone->is_object()) {
        zh = zone->value("height", 0.0);
        zw = zone->value("width", 1.0);
    }
    const double height = (H + Y) * zh;
    _zone->setSize(W * zw, height);
    _zone->x = W / 2;
    _zone->y = H - 0.5 * H * zh - O * height;
}

// The middle of the screen, leaving a margin of one button size times the area setting on each
// side. For 480 by 320, buttons of 40 and a setting of 1 that is 400 by 240. The size is clamped
// at 0, as large buttons on a small screen would otherwise make it negative. input() tests the
// pointer against it to decide on fading.
void Hud::placeMainArea() {
    const double W = screen().contentWidth();
    const double H = screen().contentHeight();
    const double s = buttonSize();
    const double a = settingNumber("hudInteractivityAreaSize", 1);
    _mainArea->setSize(std::max(0.0, W - 2 * s * a), std::max(0.0, H - 2 * s * a));
    _mainArea->x = W / 2;
    _mainArea->y = H / 2;
}

// Repositions what exists after the screen area has changed, without rebuilding it. Each part is
// tested first, because the zone exists before postInit() and the rest only after it.
void Hud::placeForArea() {
    if (_zone) placeZone();
    if (_mainArea) placeMainArea();
    if (_buttonGroup) {
        // A bounce under way would carry the button back to the old height.
        Pockle.Transition.cancel(kBounce);
        layout();
        // layout() has just put the button at its new resting place, so the remembered height must
        // follow, or update() and show() would move it back to the old one. An unset height means
        // no bounce has started yet and stays unset.
        if (auto locations = getButton("locations"); locations && _restHeight) _restHeight = locations->y;
    }
    if (_buildLabel) {
        _buildLabel->x = screen().contentWidth() / 2;
        _buildLabel->y = _buildLabel->height() + screen().safeScreenOriginY();
    }
    if (_debugLabel) _debugLabel->x = screen().contentWidth() / 2;
    if (_debugBacking) _debugBacking->x = screen().contentWidth() / 2;
}

double Hud::buttonSize() {
    return settingNumber("hudButtonSize", 40);
}

// Bases are removed one by one because they hang in the HUD group and would outlive the button
// group. The badge is a child of the locations button and goes with it, so just its pointer is
// dropped. Forgetting _activeButton keeps a press begun on an old button from firing after a
// rebuild.
void Hud::removeVisuals() {
    for (auto& [name, button] : _buttons)
        if (button && button->base) button->base->removeSelf();
    if (_buttonGroup) _buttonGroup->removeSelf();
    if (_mainArea) _mainArea->removeSelf();
    if (_buildLabel) _buildLabel->removeSelf();
    if (_debugLabel) _debugLabel->removeSelf();
    if (_debugBacking) _debugBacking->removeSelf();
    _buttonGroup = nullptr;
    _mainArea = nullptr;
    _buildLabel = nullptr;
    _debugLabel = nullptr;
    _debugBacking = nullptr;
    _badge = nullptr;
    _activeButton = nullptr;
    _buttons.clear();
}

// Can be run again to rebuild the buttons, since it removes the earlier ones first. It does
// nothing before initialize() or after destroy(), when there is no group.
void Hud::postInit() {
    if (!_group) return;
    removeVisuals();
    const double s = buttonSize();
    _mainArea = d::newRect(_group.get(), 0, 0, 0, 0);
    placeMainArea();
    _mainArea->alpha = 0.01;
    _area.mark();

    // makeButton() inserts into this group, so it must exist before the loop. It joins the HUD
    // group after the loop, which places the buttons in front of the base images inserted there
    // meanwhile.
    _buttonGroup = d::newGroup(nullptr);
    for (const auto& name : buttonNames()) _buttons[name] = makeButton(name);
    _group->insert(_buttonGroup);

    if (auto locations = getButton("locations")) {
        // A quarter of the back's width, so a back 40 wide gets a badge of 10. The button size
        // stands in if there is no back.
        const double side = 0.25 * (locations->back ? locations->back->contentBounds().width() : s);
        _badge = d::newImageRect(
            locations.get(), "kivo/assets/images/hud/" + getTheme() + "/icon-newLocation.png", side, side);
        _badge->isVisible = false;
        if (::kivo) ::kivo->applyModeFilter(_badge);
    }
    layout();
    makeLabels();
    // Starting transparent lets the first fadeIn() in update() bring the buttons up once the
    // pointer is outside the main area.
    if (!Pockle.Device.isMobile() && settingOn("hudAutoShowHide") && isVisible()) _buttonGroup->alpha = 0;
    // A second postInit() must not register the listener twice, or one unlock would start the
    // bounce twice. destroy() sets the id to 0, so a reload registers it anew.
    if (!_locationListener) {
        _locationListener =
            engine::runtime().events().addEventListener("locationUnlocked", [this](const Json& e) {
                locationUnlocked(e);
                return false;
            });
    }
}

// Builds one button as a group with the back first and the icon on top. It relies on _buttonGroup,
// and it leaves the position to layout().
Hud::ButtonPtr Hud::makeButton(const std::string& name) {
    auto button = std::make_shared<Button>();
    button->name = name;
    const double s = buttonSize();
    const bool backgrounds = settingOn("hudButtonBackgroundsEnabled");
    if (settingOn("hudRoundButtonsEnabled"))
        button->back = d::newCircle(button.get(), 0, 0, s / 2);
    else
        button->back = d::newRect(button.get(), 0, 0, s, s);
    // The back is created even when backgrounds are switched off, because the badge takes its size
    // and position from the back's bounds.
    button->back->isVisible = backgrounds;
    button->back->setFill(d::Paint::solid(idleBack()));
    button->back->setStrokeColor(ui::style::palette::brassDim);
    button->back->setStrokeWidth(1);
    if (::kivo) ::kivo->applyModeFilter(button->back);

    // With a background the images shrink to three quarters, for example 30 inside a back of 40,
    // which leaves a rim around them.
    const double f = backgrounds ? 0.75 : 1;
    const std::string folder = "kivo/assets/images/hud/" + getTheme() + "/button-" + name;
    button->icon = d::newGroup(button.get());
    button->defaultImage = d::newImageRect(button->icon.get(), folder + "-default.png", s * f, s * f);
    button->overImage = d::newImageRect(button->icon.get(), folder + "-over.png", s * f, s * f);
    if (::kivo) ::kivo->applyModeFilter(button->defaultImage);
    if (::kivo) ::kivo->applyModeFilter(button->overImage);
    // The base is optional and depends on the theme having an image for it; affixBase() and
    // update() therefore test for null.
    if (resourceExists(folder + "-base-default.png")) {
        button->base = d::newImageRect(_group.get(), folder + "-base-default.png", s * f, s * f);
        if (::kivo) ::kivo->applyModeFilter(button->base);
    }
    // The back button is smaller than the others, so the code that sets its height has to count
    // with 0.75 of the button size.
    const double scale = name == "back" ? 0.75 : 1;
    button->xScale = button->yScale = scale;
    // Puts the images, fill and pressed flag into the resting state; until here both images would
    // show on top of each other.
    button->release();
    _buttonGroup->insert(button);
    return button;
}

// Coordinates are button centres. On a 480 by 320 screen with buttons of 40 and no offsets or
// overscan, left is 24, right is 456, the bottom row is at 296 and the top row at 24, so 4 units
// stay free at the edges.
void Hud::layout() {
    const double W = screen().contentWidth();
    const double H = screen().contentHeight();
    const double X = screen().safeScreenOriginX();
    const double Y = screen().safeScreenOriginY();
    const double O = settingNumber("displayOverscanCorrection", 0);
    const double s = buttonSize();
    const double w = s, h = s;
    const double left = 0.6 * w + X + O * w;
    const double right = W - 0.6 * w - X - O * w;
    const bool leftHanded = settingOn("accessibilityLeftHanded");
    const bool oneHanded = settingOn("accessibilityOneHandedOperation");

    // Inventory and menu share one side, camera and hints the other; left-handed use swaps the
    // sides.
    double inventoryX = leftHanded ? right : left;
    double cameraX = leftHanded ? left : right;
    double hintsX = leftHanded ? left : right;
    double menuX = leftHanded ? right : left;
    // Gathers the buttons on the camera's side. The inventory must take over the corner before the
    // camera moves 1.1 button widths towards the middle: with cameraX at 456 the inventory ends up
    // at 456 and the camera at 412. The menu joins the hints column, and the hints go one step
    // below it.
    if (oneHanded) {
        inventoryX = cameraX;
        cameraX += (cameraX < W / 2 ? 1 : -1) * 1.1 * w;
        menuX = hintsX;
    }
    const double bottomY = H - 0.6 * h - O * w + 0.25 * Y;
    const double topY = 0.6 * h + O * w - 0.25 * Y;
    auto place = [&](std::string_view name, double x, double y) {
        if (auto b = getButton(name)) {
            b->x = x;
            b->y = y;
        }
    };
    place("camera", cameraX, bottomY);
    place("inventory-closed", inventoryX, bottomY);
    place("inventory-open", inventoryX, bottomY);
    // One row up is 1.1 button heights, here 44: the album sits above the camera and the locations
    // above the inventory, at 252 in the example.
    place("photoAlbum-closed", cameraX, bottomY - 1.1 * h);
    place("photoAlbum-open", cameraX, bottomY - 1.1 * h);
    place("locations", inventoryX, bottomY - 1.1 * h);
    place("menu", menuX, topY);
    place("hints", hintsX, oneHanded ? topY + 1.1 * h : topY);
    double backX = W / 2;
    // cameraX is already the shifted value here, so right-handed the back button lands one more
    // width inwards, at 372 for a camera at 412.
    if (oneHanded) backX = leftHanded ? cameraX + w : cameraX - w;
    // Half the scaled height above the edge, 15 for a button of 40, so it touches the bottom.
    // update() recomputes this height each frame.
    place("back", backX, H - 0.5 * s * 0.75);
    // Has to come last, as the bases copy the final button positions.
    for (auto& [name, button] : _buttons) button->affixBase();
}

void Hud::makeLabels() {
    const double W = screen().contentWidth();
    const double Y = screen().safeScreenOriginY();
    std::string stage = ::kivo && ::kivo->build ? ::kivo->build->buildStage() : std::string();
    // The cast to unsigned char is needed because islower and toupper are undefined for negative
    // char values.
    if (!stage.empty() && std::islower(static_cast<unsigned char>(stage[0])))
        stage[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(stage[0])));
    const std::string name = ::kivo && ::kivo->game ? ::kivo->game->getName() : "|Skelmira|";
    const std::string version = ::kivo && ::kivo->build ? ::kivo->build->versionNumber() : "";
    const std::string number = ::kivo && ::kivo->build ? ::kivo->build->buildNumber() : "";
    d::Text::Options options;
    options.text = inCurrentLanguage(name + " - " + stage + " v" + version + " ( b" + number +
                                     " ) - Property of the studio, not for distribution|");
    options.font = font("debug");
    options.fontSize = 6;
    options.align = "center";
    _buildLabel = d::newText(_group.get(), options);
    _buildLabel->x = W / 2;
    _buildLabel->y = _buildLabel->height() + Y;
    _buildLabel->alpha = 0.5;

    // Created before the debug label so that it lies behind the text. It has no size and stays
    // hidden until rebuildDebugLabel() has measured the text.
    _debugBacking = d::newRect(_group.get(), W / 2, 0, 0, 0);
    _debugBacking->setFill(d::Paint::solid({0, 0, 0, 1}));
    _debugBacking->alpha = 0.5;
    _debugBacking->isVisible = false;
    d::Text::Options debug;
    debug.font = font("debug");
    debug.fontSize = 8;
    debug.align = "center";
    _debugLabel = d::newText(_group.get(), debug);
    _debugLabel->x = W / 2;
    _debugLabel->y = _buildLabel->y + _buildLabel->height();
    _debugLabel->alpha = 0.5;
}

// Listeners and transitions go first, because their callbacks use this object and its display
// objects. The ids are zeroed and the pointers cleared, so the destructor can run this again after
// an explicit call.
void Hud::destroy() {
    auto& events = engine::runtime().events();
    if (_kivoListener) events.removeEventListener(_kivoListener);
    if (_locationListener) events.removeEventListener(_locationListener);
    _kivoListener = _locationListener = 0;
    Pockle.Transition.cancel(kBounce);
    auto& transitions = engine::runtime().transitions();
    if (_fadeInTransition) transitions.cancel(_fadeInTransition);
    if (_fadeOutTransition) transitions.cancel(_fadeOutTransition);
    _fadeInTransition = _fadeOutTransition = 0;
    _fadingIn = _fadingOut = false;
    removeVisuals();
    if (_group) _group->removeSelf();
    _group = nullptr;
    // The zone is a child of the group that was just removed, so dropping the pointer is enough.
    _zone = nullptr;
}

// Starts over with the config already held; it is not read again. The new group is hidden like a
// fresh one, so the caller has to call show() to see the HUD. A build label hidden through
// hideBuildLabel() stays hidden.
void Hud::reload() {
    destroy();
    _hidden.clear();
    _disabled.clear();
    _restHeight.reset();
    _visibleBeforePhoto.reset();
    initialize();
    postInit();
}

// Queries of the other subsystems.

bool Hud::frontendOpen() const {
    // The leading :: is needed inside the class, where plain kivo would name the event method.
    // This query and the ones below answer false while the core or the subsystem in question does
    // not exist.
    return ::kivo && ::kivo->frontend && ::kivo->frontend->isOpen();
}
bool Hud::isLocationsOpen() const {
    return ::kivo && ::kivo->locations && ::kivo->locations->isOpen();
}
bool Hud::isHintsOpen() const {
    return ::kivo && ::kivo->hints && ::kivo->hints->isOpen();
}
bool Hud::isAlbumOpen() const {
    return ::kivo && ::kivo->photoAlbum && ::kivo->photoAlbum->isOpen();
}
bool Hud::isInventoryOpen() const {
    return ::kivo && ::kivo->inventory && ::kivo->inventory->isOpen();
}
bool Hud::iconDragged() const {
    return ::kivo && ::kivo->inventory && ::kivo->inventory->isIconDragged();
}

// Collects what buttonRows() needs in one place, so the visibility rules can be followed without
// calls into other subsystems. Where a subsystem is missing, the fields keep the defaults of
// State.
Hud::State Hud::currentState() const {
    State s;
    if (!::kivo) return s;
    if (::kivo->camera) {
        s.cameraPickedUp = ::kivo->camera->pickedUp();
        s.photoCount = ::kivo->camera->count();
    }
    s.albumOpen = isAlbumOpen();
    if (::kivo->locations) {
        s.locationsDisabled = ::kivo->locations->disabled();
        s.locationsUnlocked = ::kivo->locations->countAvailable();
    }
    if (::kivo->theatre) {
        s.windowOpen = ::kivo->theatre->hasPrimaryWindow();
        s.previousStageSet = ::kivo->theatre->getPreviousStageName().has_value();
    }
    s.mapOpen = isLocationsOpen();
    s.hintsOpen = isHintsOpen();
    if (::kivo->flyers) s.fixedFlyers = ::kivo->flyers->countFlyers(true);
    s.inventoryOpen = isInventoryOpen();
    if (::kivo->inventory) s.itemsToDisplay = ::kivo->inventory->countItems();
    return s;
}

// Says which buttons the game state calls for; update() then takes away those marked as hidden.
// The result has a row for each name in buttonNames().
std::map<std::string, bool> Hud::buttonRows(const State& s) const {
    const bool emptyHides = settingOn("inventoryHidesWhenEmpty") && s.itemsToDisplay <= 0;
    std::map<std::string, bool> rows;
    rows["camera"] = s.cameraPickedUp;
    // With no photos neither album button shows, not even while the album is open.
    rows["photoAlbum-closed"] = !s.albumOpen && s.photoCount > 0;
    rows["photoAlbum-open"] = s.albumOpen && s.photoCount > 0;
    // With a single unlocked location the button shows only if the setting that hides it is off;
    // from two on that setting no longer matters.
    rows["locations"] =
        !s.locationsDisabled &&
        (s.locationsUnlocked > 1 || !settingOn("locationsHideButtonWhenOnlyOneLocationUnlocked"));
    rows["hints"] = true;
    rows["menu"] = true;
    // The visible back button needs a stage to return to and gives way to an open window, map,
    // album or hints, and to fixed flyers.
    rows["back"] = !s.windowOpen && s.previousStageSet && !s.mapOpen && !s.albumOpen && !s.hintsOpen &&
                   settingOn("hudVisibleBackButtonEnabled") && s.fixedFlyers == 0;
    rows["inventory-closed"] = !s.inventoryOpen && !emptyHides;
    rows["inventory-open"] = s.inventoryOpen && !emptyHides;
    return rows;
}

// Null for an unknown name and also before postInit() has built the buttons, so callers test the
// result.
Hud::ButtonPtr Hud::getButton(std::string_view name) const {
    auto it = _buttons.find(name);
    return it == _buttons.end() ? nullptr : it->second;
}

// A name without an entry counts as enabled. The mark stops presses but does not hide the button.
bool Hud::isButtonMarkedAsDisabled(std::string_view name) const {
    auto it = _disabled.find(name);
    return it != _disabled.end() && it->second;
}

bool Hud::isButtonMarkedAsHidden(std::string_view name) const {
    auto it = _hidden.find(name);
    return it != _hidden.end() && it->second;
}

std::string Hud::getTheme() const {
    return configText(_config, "theme", "fenwold");
}

// Tests the bounds alone; whether the button is visible at the moment does not enter into it.
bool Hud::isPositionOverBackButton(double x, double y) const {
    auto back = getButton("back");
    return back && back->atPosition(x, y);
}

// Visibility.

bool Hud::shouldBeHiddenInStage(std::string_view stageId) const {
    // The prefix is taken off the stage id but not off the config entries, so hiddenInStages must
    // list the short names.
    auto list = _config.find("hiddenInStages");
    if (list == _config.end() || !list->is_array()) return false;
    const std::string id = withoutPrefix(std::string(stageId));
    for (const auto& entry : *list)
        if (entry.is_string() && entry.get<std::string>() == id) return true;
    return false;
}

bool Hud::shouldBeHiddenInCurrentStage() const {
    if (!::kivo || !::kivo->theatre) return false;
    Stage* stage = ::kivo->theatre->getCurrentStage();
    return stage && shouldBeHiddenInStage(stage->getID());
}

// A request, not a command: it is dropped while the frontend is open, in immersive mode without
// auto show and hide, in stages that hide the HUD and in trailer mode.
void Hud::show() {
    if (!_group) return;
    if (frontendOpen()) return;
    if (settingOn("hudImmersiveModeEnabled") && !settingOn("hudAutoShowHide")) return;
    if (shouldBeHiddenInCurrentStage()) return;
    if (settingOn("debugTrailerModeEnabled")) return;
    _group->isVisible = true;
    // Brings the locations button down in case the HUD was hidden in the middle of a bounce.
    if (_restHeight)
        if (auto locations = getButton("locations")) locations->y = *_restHeight;
}

void Hud::hide() {
    if (_group) _group->isVisible = false;
}

void Hud::toFront() {
    if (_group) _group->toFront();
    // The label is a child of the group, so it needs its own call to get in front of the buttons.
    if (_buildLabel) _buildLabel->toFront();
}

void Hud::hideBuildLabel() {
    // The flag is what lasts: update() sets the label's visibility anew each frame and would undo
    // a change made to the label alone.
    _buildLabelHidden = true;
    if (_buildLabel) _buildLabel->isVisible = false;
}

void Hud::showBuildLabel() {
    _buildLabelHidden = false;
    if (_buildLabel) _buildLabel->isVisible = true;
}

// May be called each frame, since it returns at once while a fade out is running or the buttons
// are already transparent. Only the opacity changes, so isVisible on the buttons, which input()
// checks, is untouched.
void Hud::fadeOut() {
    if (!_buttonGroup || _fadingOut || _buttonGroup->alpha <= 0) return;
    auto& transitions = engine::runtime().transitions();
    // A fade in still under way has to stop first, or two transitions would pull the same alpha in
    // opposite directions. fadeIn() mirrors this.
    if (_fadingIn) transitions.cancel(_fadeInTransition);
    _fadingIn = false;
    _fadingOut = true;
    engine::TransitionParams params;
    params.time = settingNumber("hudAutoFadeTime", 250);
    params.values = {{"alpha", 0}};
    params.onComplete = [this] { _fadingOut = false; };
    _fadeOutTransition = transitions.to(_buttonGroup, params);
}

void Hud::fadeIn() {
    if (!_buttonGroup || _fadingIn || _buttonGroup->alpha == 1) return;
    auto& transitions = engine::runtime().transitions();
    if (_fadingOut) transitions.cancel(_fadeOutTransition);
    _fadingOut = false;
    _fadingIn = true;
    engine::TransitionParams params;
    params.time = settingNumber("hudAutoFadeTime", 250);
    params.values = {{"alpha", 1}};
    params.onComplete = [this] { _fadingIn = false; };
    _fadeInTransition = transitions.to(_buttonGroup, params);
}

// The bounce alert of the locations button.

bool Hud::bounceAllowed() const {
    // Asked before each half of the bounce, which is how the otherwise endless loop of
    // bounceRise() and bounceFall() comes to an end.
    return ::kivo && ::kivo->locations && ::kivo->locations->newLocationsAvailable() &&
           settingOn("locationsBounceAlertEnabled");
}

// The first unlock remembers the resting height. A later one that arrives mid-bounce, say at 242
// with a rest of 252, first returns the button to 252; otherwise each interruption would let it
// creep upwards.
void Hud::locationUnlocked(const Json&) {
    auto button = getButton("locations");
    if (!button) return;
    Pockle.Transition.cancel(kBounce);
    if (!_restHeight) _restHeight = button->y;
    button->y = *_restHeight;
    bounceRise();
}

void Hud::bounceRise() {
    auto button = getButton("locations");
    if (!button || !bounceAllowed()) return;
    // The content bounds include the button's scale, so dividing by it gives the unscaled height,
    // and the tiny lower limit prevents division by zero. An icon 40 high and a distance of 0.25
    // give a rise of 10.
    const double distance = button->icon->contentBounds().height() / std::max(1e-9, button->yScale) *
                            settingNumber("locationsBounceAlertDistance", 0.25);
    engine::TransitionParams params;
    // The rise takes a quarter of the configured time, 250 of 1000, while the fall takes it in
    // full.
    params.time = 0.25 * settingNumber("locationsBounceAlertTime", 1000);
    params.easing = "outQuad";
    params.values = {{"y", button->y - distance}};
    params.onComplete = [this] { bounceFall(); };
    Pockle.Transition.to(button, params, kBounce);
}

// Computes the same distance as the rise, so the button comes back to where it started, then
// begins the next round. Both halves must use the same setting and icon height for that to hold.
void Hud::bounceFall() {
    auto button = getButton("locations");
    if (!button || !bounceAllowed()) return;
    const double distance = button->icon->contentBounds().height() / std::max(1e-9, button->yScale) *
                            settingNumber("locationsBounceAlertDistance", 0.25);
    engine::TransitionParams params;
    params.time = settingNumber("locationsBounceAlertTime", 1000);
    params.easing = "outBounce";
    params.values = {{"y", button->y + distance}};
    params.onComplete = [this] { bounceRise(); };
    Pockle.Transition.to(button, params, kBounce);
}

// Every frame.

void Hud::update(double) {
    // The badge exists only after postInit() has made the locations button, so this skips frames
    // in which the HUD is not fully built.
    if (!_badge || !_group) return;
    if (_area.changed()) placeForArea();
    toFront();
    _zone->alpha = ::kivo && ::kivo->isDebugEnabled() ? 0.51 : 0.01;
    const bool newLocations = ::kivo && ::kivo->locations && ::kivo->locations->newLocationsAvailable();
    _badge->isVisible = newLocations;
    auto locations = getButton("locations");
    // Once the new locations have been seen the bounce stops wherever it is, perhaps at the top,
    // so the button is set back to rest here.
    if (!newLocations && _restHeight && locations) locations->y = *_restHeight;

    const State state = currentState();
    auto rows = buttonRows(state);
    if (locations && locations->back) {
        // The badge is positioned in the button's own coordinates, hence the division by the
        // scale. For a back of 40 and a badge of 10 it sits at 14, -14 with backgrounds and a
        // little further out, at 16, -16, without.
        const double bw = locations->back->contentBounds().width() / std::max(1e-9, locations->xScale);
        const double bh = locations->back->contentBounds().height() / std::max(1e-9, locations->yScale);
        const double k = settingOn("hudButtonBackgroundsEnabled") ? 0.6 : 0.4;
        _badge->x = 0.5 * bw - k * _badge->width();
        _badge->y = -0.5 * bh + k * _badge->height();
    }
    if (auto back = getButton("back")) {
        const double H = screen().contentHeight();
        const double Y = screen().safeScreenOriginY();
        const double O = settingNumber("displayOverscanCorrection", 0);
        const double b = buttonSize() * back->yScale;
        // Closed inventory: a button of scaled size 30 on a screen 320 high is centred at 305.
        // Open inventory: it rides just above the panel, at 263.5 for a panel y of 280 and no
        // offset. Overscan lifts it in both cases.
        back->y = (isInventoryOpen() && ::kivo->inventory ? ::kivo->inventory->getY() - 0.55 * b + 0.25 * Y
                                                          : H - 0.5 * b) -
                  O * b;
    }
    const bool caption = ::kivo && ::kivo->messages && ::kivo->messages->currentlyHasMessage();
    const bool trailer = settingOn("debugTrailerModeEnabled");
    const bool release = ::kivo && ::kivo->build && ::kivo->build->isRelease();
    if (_buildLabel) _buildLabel->isVisible = !caption && !release && !trailer && !_buildLabelHidden;
    if (_debugLabel) _debugLabel->isVisible = !caption;
    // Repeated each frame, so a show() made elsewhere cannot keep the HUD up in immersive mode or
    // over the frontend.
    if (settingOn("hudImmersiveModeEnabled") || frontendOpen()) hide();

    for (auto& [name, button] : _buttons) {
        // A name without a row would read as false here and its button would stay hidden.
        const bool shown = rows[name] && !isButtonMarkedAsHidden(name);
        button->isVisible = shown;
        // Being outside the button, the base does not inherit its visibility.
        if (button->base) button->base->isVisible = shown;
    }

    if (!Pockle.Device.isMobile() && settingOn("hudAutoShowHide") && isVisible()) {
        // Uses the pointer position from the latest input() call. The fades ignore repeated calls,
        // so no change detection is needed here.
        if (_inMainArea)
            fadeOut();
        else
            fadeIn();
    }
    if (settingOn("debugMenuEnabled") && !trailer) rebuildDebugLabel();
    // Must follow the rebuild, which switches the backing on; a caption on screen then switches it
    // off again.
    if (_debugBacking) _debugBacking->isVisible = _debugBacking->isVisible && !caption;
    if (shouldBeHiddenInCurrentStage()) hide();
}

// Each enabled setting adds its own part, and parts after the first bring their own line break.
std::string Hud::debugText() const {
    std::string text;
    if (settingOn("debugMenuMemory"))
        text += format("System Memory: %d MB \nTexture Memory: %.03f Mb",
                       static_cast<int>(residentKilobytes() / 1000), 0.0);
    if (settingOn("debugMenuFPS")) text += format("\nFPS: %d", static_cast<int>(Pockle.Time.fps()));
    if (settingOn("debugMenuAudio")) {
        auto& engineAudio = engine::audio::instance();
        std::string sounds;
        const auto& channels = Pockle.Audio.activeChannels();
        // Starts at index 1, and the index doubles as the channel number for getVolume(). Empty
        // entries are channels without a sound.
        for (std::size_t i = 1; i < channels.size(); ++i) {
            if (!channels[i]) continue;
            const auto volume = Pockle.Audio.getVolume(static_cast<int>(i));
            sounds += *channels[i] + format(" ( %.2f ) ", volume.value_or(0.0));
        }
        text += format("\nChannels: %d - %s", engineAudio.activeChannelCount(), sounds.c_str());
    }
    if (settingOn("debugMenuPhotos"))
        text += format("\nPhotos: %d", ::kivo && ::kivo->camera ? ::kivo->camera->count() : 0);
    if (settingOn("debugMenuInventory"))
        text += format("\n Inventory Items: %d",
                       ::kivo && ::kivo->inventory ? ::kivo->inventory->countItems() : 0);
    if (settingOn("debugMenuStage") && ::kivo && ::kivo->theatre) {
        if (Stage* stage = ::kivo->theatre->getCurrentStage()) {
            const auto [ms, frames] = stage->getBuildTime();
            text += format("\nStage: %s - Props: %d - Build Time: %s ms ( %.01f f )", stage->getID().c_str(),
                           static_cast<int>(stage->getProps().size()), std::to_string(ms).c_str(), frames);
        }
    }
    if (settingOn("debugMenuGame"))
        text += format("\n Chapter: %d", ::kivo && ::kivo->chapters ? ::kivo->chapters->getCurrent() : 0);
    if (settingOn("debugMenuScreen")) {
        const auto& area = screen().area();
        std::string suffix = screen().imageSuffix();
        if (suffix.empty()) suffix = "@?x";
        const double pixelWidth = area.actualContentWidth * area.scaleX;
        const double pixelHeight = area.actualContentHeight * area.scaleY;
        text += format("\n Image Suffix: %s - Scale: %d - Width: %d ( %d ) - Height: %d ( %d )",
                       suffix.c_str(), static_cast<int>(pixelWidth / std::max(1.0, area.actualContentHeight)),
                       static_cast<int>(screen().contentWidth()), static_cast<int>(pixelHeight),
                       static_cast<int>(screen().contentHeight()), static_cast<int>(pixelWidth));
    }
    return text;
}

void Hud::rebuildDebugLabel() {
    if (!_debugLabel || !_debugBacking || !_buildLabel) return;
    _debugLabel->setText(debugText());
    // The backing grows but never shrinks in width, so it does not jump as the numbers change:
    // with 130 already reached, a text needing 110 leaves it at 130. The height does follow the
    // text.
    const double width = std::max(1.1 * _debugLabel->width(), _debugBacking->width());
    _debugBacking->setSize(width, 1.1 * _debugLabel->height());
    _debugBacking->isVisible = true;
    // Leaves a gap of a quarter of the build label's height. With that label at y 8 and 8 high,
    // and a backing 22 high, the centre is 8 + 6 + 11 = 25 and the top edge 14, two units below
    // the label.
    _debugLabel->y = _buildLabel->y + 0.75 * _buildLabel->height() + 0.5 * _debugBacking->height();
    _debugBacking->y = _debugLabel->y + 0.5;
    _debugLabel->toFront();
}

// Pointer input and actions.

bool Hud::input(const Json& event) {
    if (!_group || !event.is_object()) return false;
    const double x = event.value("x", 0.0);
    const double y = event.value("y", 0.0);
    // Kept up to date even while the HUD is hidden, so auto show and hide has a current answer
    // when it returns.
    _inMainArea = _mainArea && _mainArea->contentBounds().contains(x, y);
    if (!isVisible()) return false;
    const std::string phase = phaseOf(event);
    const bool dragged = iconDragged();

    if (phase == "justReleased" && !dragged) {
        if (_activeButton && _activeButton->isPressed()) {
            // The local copy keeps the button, and with it the name passed on, alive even if the
            // action rebuilds the HUD. The pressed state is cleared before the action runs. The
            // release counts wherever the pointer is by then, and the disabled mark is checked
            // again because it may have been set since the press.
            auto button = _activeButton;
            button->release();
            _activeButton = nullptr;
            if (!isButtonMarkedAsDisabled(button->name)) pressButton(button->name);
        }
        _activeButton = nullptr;
    }

    _overButton = false;
    if (!dragged) {
        for (auto& [name, button] : _buttons) {
            // The first visible button under the pointer takes the event in whatever phase, so
            // mere hovering also counts as used.
            if (!button->isVisible || !button->contentBounds().contains(x, y)) continue;
            if (!(::kivo && ::kivo->shouldCursorBeHidden())) {
                Pockle.Cursor.setState("default");
                if (settingOn("cursorHighlightOnInterest")) Pockle.Cursor.highlight();
            }
            _overButton = true;
            // A disabled button still swallows the press but does not become active, so the
            // release does nothing. A second press while one is active is ignored too.
            if (phase == "justPressed" && !_activeButton && !isButtonMarkedAsDisabled(name)) {
                button->press();
                _activeButton = button;
            }
            return true;
        }
    }

    // Reached only when no visible button is under the pointer. An open inventory, map, album or
    // hints screen switches the zone off.
    if (phase == "justPressed" && !dragged && !polygonHeld() && settingOn("hudInvisibleBackButtonEnabled") &&
        _zone && _zone->contentBounds().contains(x, y) && !isInventoryOpen() && !isLocationsOpen() &&
        !isAlbumOpen() && !isHintsOpen()) {
        bool closed = false;
        if (::kivo && ::kivo->theatre && ::kivo->theatre->hasPrimaryWindow()) {
            ::kivo->theatre->closePrimaryWindow();
            closed = true;
        }
        // One click does one thing: it closes an open window or, if there was none, leaves the
        // stage. The disabled mark on "back" stops the second but not the first, and the click
        // counts as used either way.
        if (!closed && !isButtonMarkedAsDisabled("back") && ::kivo && ::kivo->theatre)
            ::kivo->theatre->goToPreviousStage();
        return true;
    }
    return false;
}

// Works as a toggle for the screens that can be open, and takes "inventory" and "photoAlbum"
// without a suffix too. It does not look at the disabled marks; input() does that before calling.
void Hud::pressButton(std::string_view name) {
    if (!::kivo) return;
    if (name == "locations") {
        if (!::kivo->locations || ::kivo->locations->disabled()) return;
        if (::kivo->locations->isOpen()) {
            ::kivo->locations->close();
            if (::kivo->inventory) ::kivo->inventory->show();
        } else {
            ::kivo->locations->open();
            // Opening the map clears away the inventory, the primary window and any message;
            // closing it brings back just the inventory.
            if (::kivo->inventory) ::kivo->inventory->close(true);
            if (::kivo->theatre) ::kivo->theatre->closePrimaryWindow();
            if (::kivo->messages) {
                ::kivo->messages->stop();
                ::kivo->messages->hide();
            }
        }
    } else if (name == "inventory" || name == "inventory-closed" || name == "inventory-open") {
        if (!::kivo->inventory) return;
        if (::kivo->inventory->isOpen()) {
            ::kivo->inventory->close();
        } else {
            ::kivo->inventory->open();
            if (::kivo->locations) ::kivo->locations->close();
        }
    } else if (name == "camera") {
        if (::kivo->camera && ::kivo->camera->pickedUp()) ::kivo->camera->takePhoto();
    } else if (name == "photoAlbum" || name == "photoAlbum-closed" || name == "photoAlbum-open") {
        if (!::kivo->photoAlbum) return;
        if (::kivo->photoAlbum->isOpen())
            ::kivo->photoAlbum->close();
        else
            ::kivo->photoAlbum->open();
    } else if (name == "hints") {
        if (!::kivo->hints) return;
        if (::kivo->hints->isOpen())
            ::kivo->hints->close();
        else
            ::kivo->hints->open();
    } else if (name == "menu") {
        if (::kivo->frontend) ::kivo->frontend->toggle();
    } else if (name == "back") {
        // Asked here as well because a click on the visible button does not pass the zone's own
        // check in input().
        if (!polygonHeld() && ::kivo->theatre) ::kivo->theatre->goToPreviousStage();
    }
}

void Hud::button(const Json& event) {
    if (!event.is_object()) return;
    if (event.value("button", "") != "toggleHud" || event.value("state", "") != "justPressed") return;
    if (::kivo && ::kivo->input && ::kivo->input->isKeyboardDisabled()) return;
    const bool immersive = !settingOn("hudImmersiveModeEnabled");
    // The setting has to be stored before show() is called, because show() reads it and would
    // refuse while it is still on.
    Pockle.Settings.set("hudImmersiveModeEnabled", immersive);
    if (immersive)
        hide();
    else
        show();
}

bool Hud::kivo(const Json& event) {
    const std::string type = event.value("type", "");
    const std::string phase = phaseOf(event);
    if (type == "camera" && phase == "prePhoto") {
        // Must be read before hide(), so that a HUD already hidden before the photo stays hidden
        // after it.
        _visibleBeforePhoto = isVisible();
        hide();
    } else if (type == "camera" && phase == "postPhoto") {
        if (_visibleBeforePhoto && *_visibleBeforePhoto) show();
        // Emptied so that a later postPhoto without its prePhoto changes nothing.
        _visibleBeforePhoto.reset();
    } else if (type == "stage" && phase == "loaded") {
        // Marks belong to one stage; a stage that wants buttons hidden or disabled has to set them
        // after this event.
        _hidden.clear();
        _disabled.clear();
    }
    return false;
}
