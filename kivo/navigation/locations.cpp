/*
 * Keeps the travel map: which area is current, which of its locations are unlocked, which were
 * visited, and the scrolling panel of tiles used to travel between them. Progress is mirrored in
 * the "locations-" flags, and onLoad() restores it from there. setArea() applies an area after a
 * short delay and copies its records into _registered, which the unlock rules, the tiles and most
 * lookups then use. update() runs the unlock rules and keeps the list in range. open() rebuilds
 * the tiles, and input() or button() picks one and hands its id to changeLocation(), which closes
 * the panel and changes the stage.
 */
#include "kivo/navigation/locations.h"

#include <algorithm>
#include <cmath>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/log.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/language/language.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/navigation/flyers.h"
#include "kivo/photos/photo_album.h"
#include "kivo/services/audio.h"
#include "kivo/services/fonts.h"
#include "kivo/services/input.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hints.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace display = engine::display;

namespace {

constexpr const char* kImages = "game/images/locations/";
// Timer name shared by setArea() and destroy(), so that a delayed area change can be found again
// and cancelled.
constexpr const char* kTimer = "setArea";
// Section under which the tiles are registered as points of interest. open() makes it current and
// close() gives the role back to the stage's section.
constexpr const char* kSection = "locations";

std::string text(const Json& record, const char* key) {
    return configText(record, key);
}

// A null value counts as absent, so a rule or message set to null in the config behaves as if it
// were not written.
bool has(const Json& record, const char* key) {
    return record.is_object() && record.contains(key) && !record[key].is_null();
}

// "index" is a number or numeric text.
std::optional<int> indexOf(const Json& location) {
    // A location without a usable index yields nullopt, and refresh() then leaves it off the map.
    if (!location.is_object() || !location.contains("index")) return std::nullopt;
    const Json& index = location["index"];
    if (index.is_number_integer()) return index.get<int>();
    // Accepts a whole number written as a fraction: 3.0 gives 3, while 3.5 falls through to
    // nullopt.
    if (index.is_number() && std::floor(index.get<double>()) == index.get<double>())
        return static_cast<int>(index.get<double>());
    if (index.is_string()) {
        try {
            std::size_t used = 0;
            const int n = std::stoi(index.get<std::string>(), &used);
            // The whole text must be numeric: "4" gives 4, but "4a" uses one of two characters and
            // is refused. Text with no number, or one too large for int, makes stoi throw and ends
            // as nullopt too.
            if (used == index.get<std::string>().size()) return n;
        } catch (...) {
        }
    }
    return std::nullopt;
}

bool onConsole() {
    return Pockle.Device.isConsole();
}

// The name is written after the fields are copied, so a "name" among the fields would be replaced
// by the event's own.
void dispatchPlain(const char* name, const Json& fields) {
    Json event = fields;
    event["name"] = name;
    engine::runtime().events().dispatchEvent(event);
}

// Stage names are compared with slashes turned into dashes: "house/attic" matches a location whose
// stage is "house-attic".
std::string stageNameOf(const Stage& stage) {
    std::string name = stage.getName();
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

// A location covers its main stage and its sub-stages, so being in a sub-stage still counts as
// being at the location.
bool holdsStage(const Json& location, std::string_view name) {
    if (text(location, "stage") == name) return true;
    if (location.contains("subStages") && location["subStages"].is_array())
        for (const auto& sub : location["subStages"])
            if (sub.is_string() && sub.get<std::string>() == name) return true;
    return false;
}

}  // namespace

Locations::Locations() : Locations(readGameConfig("locations", true)) {}

// Brings a malformed config into a fixed shape: "areas" is an object, and so are its entries and
// their "locations". The lookups further down index these records without checking again, so this
// must run before them.
Locations::Locations(Json config) : _config(std::move(config)) {
    if (!_config.is_object()) _config = Json::object();
    if (!_config.contains("areas") || !_config["areas"].is_object()) {
        engine::print("File error: game/config/locations.cfg: no areas record");
        _config["areas"] = Json::object();
    }
    for (auto& [id, area] : _config["areas"].items()) {
        if (!area.is_object()) area = Json::object();
        // The key is stored inside the record because _area holds just the record, and applyArea()
        // and onLoad() read the id back from it.
        area["id"] = id;
        if (!area.contains("locations") || !area["locations"].is_object()) {
            engine::print("File error: game/config/locations.cfg: area " + id + " has no locations record");
            area["locations"] = Json::object();
        }
        for (auto& [lid, location] : area["locations"].items())
            if (location.is_object()) location["subStages"] = configList(location, "subStages");
    }

    const auto& screen = display::Display::current();
    _panel = display::newGroup(nullptr);
    // With a safe width of 1000 and HUD buttons of 50, the back is 900 wide in immersive mode and
    // 800 otherwise, which leaves a button's width free on both sides.
    double width = screen.safeActualContentWidth() * 0.9;
    if (!settingOn("hudImmersiveModeEnabled")) width -= 2 * Hud::buttonSize();
    _back = display::newRoundedRect(_panel.get(), screen.contentCenterX(), screen.contentCenterY(), width,
                                    screen.contentHeight() * 0.9, width * 0.01);
    _back->setFillColor({0, 0, 0, 0.75f});
    _back->setStrokeWidth(1);
    _back->setStrokeColor({1, 1, 1, 0.25f});
    // Nearly invisible, but its area still matters: input() tests releases against it to tell
    // whether they fell outside the panel.
    _back->alpha = 0.01;
    _worldBar =
        display::newImageRect(_panel.get(), std::string(kImages) + "worldBar-horizontal.png", 700, 60);
    _worldBar->x = screen.contentCenterX();
    _worldBar->y = screen.contentHeight() / 10;
    _panel->isVisible = false;

    // The handles are kept in order of registration. destroy() takes the first for
    // "unlockLocation" and the second for "lockLocation", so a new command must not be put between
    // them. The arguments are the id, then optional silent and force.
    _commands.push_back(Pockle.Terminal.registerCommand(
        "unlockLocation",
        [this](const auto& args) {
            if (args.empty() || !args[0].is_string()) return;
            unlockLocation(args[0].template get<std::string>(), args.size() > 1 && truthy(args[1]),
                           args.size() > 2 && truthy(args[2]));
        },
        std::string("Unlock a location.")));
    _commands.push_back(Pockle.Terminal.registerCommand(
        "lockLocation",
        [this](const auto& args) {
            if (!args.empty() && args[0].is_string()) lockLocation(args[0].template get<std::string>());
        },
        std::string("Lock a location.")));

    // The callback captures this, so destroy() has to remove the listener before the object goes
    // away.
    _listener = engine::runtime().events().addEventListener("kivo", [this](const Json& event) {
        const std::string type = text(event, "type"), phase = text(event, "phase");
        if (type == "stage" && phase == "loaded") onStageLoaded(text(event, "stage"));
        // Only an open panel closes: closing shows the HUD, which the photo has just hidden.
        if (type == "camera" && phase == "prePhoto" && isOpen()) close();
        return false;
    });
}

Locations::~Locations() {
    destroy();
    if (_panel) _panel->removeSelf();
}

// Can be called twice, as the destructor calls it again: the timer, the listener and the commands
// are cleared once released, so the second call finds nothing to do.
void Locations::destroy() {
    if (_areaTimer) Pockle.Timer.cancel(kTimer, *_areaTimer);
    _areaTimer.reset();
    if (_listener) engine::runtime().events().removeEventListener(_listener);
    _listener = 0;
    if (!_commands.empty()) {
        Pockle.Terminal.unregisterCommand("unlockLocation", _commands[0]);
        Pockle.Terminal.unregisterCommand("lockLocation", _commands[1]);
        _commands.clear();
    }
}

bool Locations::disabled() const {
    return configFlag(_config, "disabled");
}

// ---- areas -------------------------------------------------------------------------------

void Locations::setArea(std::optional<std::string> id, bool noAutoUnlock) {
    // Requests made within 50 ms replace one another, so just the last is applied. With no id the
    // pending change is dropped and the current area stays as it is; reset() relies on this.
    if (_areaTimer) Pockle.Timer.cancel(kTimer, *_areaTimer);
    // Kept until the timer fires, so that unlockLocation() can tell an id of the coming area from
    // an unknown one in its log message.
    _pendingArea = id;
    Pockle.Timer.performWithDelay(
        50,
        [this, id, noAutoUnlock](const Json&) {
            _pendingArea.reset();
            if (id) applyArea(*id, noAutoUnlock);
        },
        1, kTimer);
    _areaTimer = Pockle.Timer.get(kTimer);
}

// Makes the area current: records it in the flags, retitles the panel, drops the unlocks of
// another area, registers the locations and unlocks the initial ones. An unknown id leaves _area
// null and returns before a flag is written.
void Locations::applyArea(const std::string& id, bool noAutoUnlock) {
    // Read before _area is replaced, because the event at the end is sent only if the area really
    // changed or none was set before.
    const std::string before = text(_area, "id");
    const bool hadArea = _area.is_object();
    _area = getAreaFromID(id);
    if (!_area.is_object()) return;

    auto& flags = *kivo->flags;
    flags.set("locations-currentArea", id);
    _visitedAreas = flags.get("locations-visitedAreas");
    if (!_visitedAreas.is_object()) _visitedAreas = Json::object();
    _visitedAreas[id] = true;
    flags.set("locations-visitedAreas", _visitedAreas);
    saveGame();

    updateTitleFromArea();

    // Unlocks belong to one area. Going from "town" to "forest" empties the list, while applying
    // "town" again keeps it. After a load this is what preserves the ids onLoad() has just
    // restored, provided the saved previous area is the same.
    const Json previous = flags.get("locations-previousArea");
    if (previous.is_string() && previous.get<std::string>() != id) _unlocked.clear();
    flags.set("locations-previousArea", id);

    _registered = _area["locations"];
    // Locations that hold the current stage or are marked "default": "unlocked" are opened
    // silently. Meeting both conditions does no harm, since the second call finds the id already
    // unlocked and returns.
    if (!noAutoUnlock) {
        Stage* stage = kivo->theatre ? kivo->theatre->getCurrentStage() : nullptr;
        const std::string current = stage ? stageNameOf(*stage) : std::string();
        // Copied: unlocking saves, and a save may not touch the registered record, but be safe.
        const Json locations = _registered;
        for (const auto& [lid, location] : locations.items()) {
            if (stage && holdsStage(location, current)) {
                _location = lid;
                unlockLocation(lid, true);
            }
            if (text(location, "default") == "unlocked") unlockLocation(lid, true);
        }
    }
    if (!hadArea || before != id) dispatchPlain("areaChanged", {{"id", id}});
}

Json Locations::getArea() const {
    return _area;
}

// Returns a copy, or a null value for an unknown id. Callers test is_object() on the result.
Json Locations::getAreaFromID(std::string_view id) const {
    const Json& areas = _config["areas"];
    auto it = areas.find(std::string(id));
    return it != areas.end() ? *it : Json();
}

// The registered area is searched first, so if two areas use the same id the current one wins. The
// others follow, which lets changeLocation() travel to another area's location.
Json Locations::getLocationFromID(std::string_view id) const {
    auto it = _registered.find(std::string(id));
    if (it != _registered.end()) return *it;
    for (const auto& [aid, area] : _config["areas"].items()) {
        auto found = area["locations"].find(std::string(id));
        if (found != area["locations"].end()) return *found;
    }
    return Json();
}

// The stage is consulted only while no location is stored. Afterwards the stored id is returned as
// it stands, and it is replaced by changeLocation() or by the initial unlocking in applyArea().
std::optional<std::string> Locations::getLocation() {
    if (!_location)
        for (const auto& [id, location] : _registered.items())
            if (currentlyInLocation(id)) {
                _location = id;
                break;
            }
    return _location;
}

// Judged from the stage now showing, not from _location. Without a theatre or a stage the answer
// is false, and so it is for ids outside the registered area.
bool Locations::currentlyInLocation(std::string_view id) const {
    Stage* stage = kivo && kivo->theatre ? kivo->theatre->getCurrentStage() : nullptr;
    if (!stage) return false;
    auto it = _registered.find(std::string(id));
    return it != _registered.end() && holdsStage(*it, stageNameOf(*stage));
}

bool Locations::isLocationUnlocked(std::string_view id) const {
    return std::find(_unlocked.begin(), _unlocked.end(), id) != _unlocked.end();
}

bool Locations::stageVisited(std::string_view stage) const {
    return kivo && kivo->theatre && !stage.empty() && kivo->theatre->hasStageBeenVisited(stage);
}

// On consoles the automatic saves requested here are skipped; the flags are set all the same.
void Locations::saveGame() const {
    if (!onConsole() && kivo) kivo->save();
}

// Adds the id to the unlocked list and announces it unless silent. The announcement is also left
// out when the stage was already visited, except with force, which announces and adds the id even
// if it is unlocked already.
void Locations::unlockLocation(std::string_view id, bool silent, bool force) {
    auto it = _registered.find(std::string(id));
    if (it == _registered.end() || !it->is_object()) {
        const Json pending = _pendingArea ? getAreaFromID(*_pendingArea) : Json();
        if (pending.is_object() && pending["locations"].contains(std::string(id)))
            engine::print("Locations error: \"" + std::string(id) + "\" is unlocked before its area \"" +
                          *_pendingArea + "\" applies; it stays locked");
        else
            engine::print("Locations error: \"" + std::string(id) +
                          "\" is no location of the current area; it stays locked");
        return;
    }
    if (isLocationUnlocked(id) && !force) return;
    // A copy, so the record stays usable while event listeners, the message and the popup run.
    const Json location = *it;
    _unlocked.emplace_back(id);
    if (!silent && (!stageVisited(text(location, "stage")) || force)) {
        dispatchPlain("locationUnlocked", {{"location", location}});
        if (has(location, "message")) kivo->messages->show(location["message"]);
        kivo->frontend->showPopup("newLocation", nullptr, {{"location", std::string(id)}});
        // With a sound of its own, the common one is played at a quarter of the volume beneath it.
        // An "unlockSound" of empty text gives just the quiet common sound.
        const bool ownSound = has(location, "unlockSound");
        kivo->audio->play("locations-unlock", {{"volume", ownSound ? 0.25 : 1.0}});
        if (ownSound && !text(location, "unlockSound").empty())
            kivo->audio->play(text(location, "unlockSound"), Json::object());
    }
    // The whole list is written each time, after the announcement, and then saved, so a loaded
    // game gets back the same unlocks.
    kivo->flags->set("locations-unlockedLocations", Json(_unlocked));
    saveGame();
}

// Unknown and already locked ids are ignored. A location whose unlock rule still holds is unlocked
// again by the next runUnlockRules().
void Locations::lockLocation(std::string_view id) {
    if (!_registered.contains(std::string(id))) return;
    auto it = std::find(_unlocked.rbegin(), _unlocked.rend(), id);
    if (it == _unlocked.rend()) return;
    // A reverse iterator's base() is one past the element it names, so it is advanced by one
    // first; otherwise the erase would hit the following entry.
    _unlocked.erase(std::next(it).base());
    kivo->flags->set("locations-unlockedLocations", Json(_unlocked));
}

// Examining one item can unlock several locations. The inner loop stops at the first match, so an
// item listed twice unlocks its location once.
void Locations::onItemExamine(std::string_view itemId) {
    const Json locations = _registered;
    for (const auto& [id, location] : locations.items()) {
        for (const auto& item : configList(location, "itemExamineUnlock"))
            if (item.is_string() && item.get<std::string>() == itemId) {
                unlockLocation(id);
                break;
            }
    }
}

// Runs on each update, open panel or not. Unlocked locations are skipped, so a rule that stays
// true does not announce its location again.
void Locations::runUnlockRules() {
    const Json locations = _registered;
    for (const auto& [id, location] : locations.items()) {
        if (!location.is_object() || isLocationUnlocked(id)) continue;
        bool unlock = false;
        // The rules form one chain and the first key present decides alone: a location with both
        // "inventoryItemUnlock" and "stageUnlock" waits for the item and ignores the stage. The
        // order is flyer group, item, item list, flyer, stage.
        if (has(location, "flyerGroupUnlock")) {
            const std::string group = text(location, "flyerGroupUnlock");
            unlock = !group.empty() && kivo->flyers->isGroupLocked(group);
        } else if (has(location, "inventoryItemUnlock")) {
            const std::string item = text(location, "inventoryItemUnlock");
            unlock = !item.empty() && kivo->inventory->hasItemBeenPickedUp(item);
        } else if (location.contains("inventoryItemsUnlock")) {
            // A mistyped list unlocks nothing; an empty one unlocks at once.
            unlock = location["inventoryItemsUnlock"].is_array();
            const Json items = configList(location, "inventoryItemsUnlock");
            // The items are all required: one that was not picked up, or an entry that is not
            // text, keeps the location locked.
            for (const auto& item : items)
                if (!item.is_string() || !kivo->inventory->hasItemBeenPickedUp(item.get<std::string>()))
                    unlock = false;
        } else if (has(location, "flyerUnlock")) {
            const std::string flyer = text(location, "flyerUnlock");
            // Tests whether the flyer is visible at this moment, so it has to be on show during an
            // update for the rule to apply.
            unlock = !flyer.empty() && kivo->flyers->isFlyerVisible(flyer);
        } else if (has(location, "stageUnlock")) {
            unlock = stageVisited(text(location, "stageUnlock"));
        }
        if (unlock) unlockLocation(id);
    }
}

// ---- travel ------------------------------------------------------------------------------

void Locations::changeLocation(std::string_view id) {
    // Copied first, because the view may point into storage that the calls below change.
    const std::string target(id);
    kivo->inventory->deselectCurrentlySelectedItem();
    kivo->flyers->removeAllFlyers();
    close();
    kivo->inventory->show();
    kivo->hud->show();
    // Tested after the panel has closed and the inventory and HUD are back, so choosing the
    // present location simply returns to the game.
    if (settingOn("locationsCurrentLocationJumpingDisabled") && currentlyInLocation(target)) return;
    const Json location = getLocationFromID(target);
    const std::string stage = text(location, "stage");
    // A change the theatre ignores (one running, no definition file) is no travel at all.
    if (stage.empty() || !kivo->theatre->changeStage(stage)) {
        engine::print("Locations: travel to " + target + " ignored: no change to stage '" + stage + "'");
        return;
    }
    // Reached only when the theatre accepted the change, so a refused journey leaves the location,
    // the visited record and the save untouched.
    _location = target;
    markVisited(target);
    writeVisited();
    dispatchPlain("locationChanged", {{"id", target}});
    saveGame();
}

// Changes the record in memory alone. writeVisited() stores it in the flags, which lets
// onStageLoaded() mark several locations and write once.
void Locations::markVisited(std::string_view id) {
    _visitedLocations[std::string(id)] = true;
}

void Locations::writeVisited() {
    if (kivo && kivo->flags) kivo->flags->set("locations-visitedLocations", _visitedLocations);
}

// Looks through the areas of the config, not just the current one: a stage used by two locations
// marks both as visited, however the player arrived there.
void Locations::onStageLoaded(std::string_view stageName) {
    bool any = false;
    for (const auto& [aid, area] : _config["areas"].items())
        for (const auto& [id, location] : area["locations"].items())
            if (holdsStage(location, stageName)) {
                markVisited(id);
                any = true;
            }
    if (any) writeVisited();
}

void Locations::onLoad(std::string_view) {
    // A game saved without an area keeps the one now set. Automatic unlocking is turned off in
    // both cases, since the unlocks come from the flags read below.
    const Json area = kivo->flags->get("locations-currentArea");
    if (area.is_string())
        setArea(area.get<std::string>(), true);
    else
        setArea(_area.is_object() ? std::optional<std::string>(text(_area, "id")) : std::nullopt, true);
    // The list is filled at once, while the area is applied about 50 ms later; applyArea() then
    // keeps it or clears it by comparing the saved previous area.
    _unlocked.clear();
    const Json unlocked = kivo->flags->get("locations-unlockedLocations");
    if (unlocked.is_array())
        for (const auto& id : unlocked)
            if (id.is_string()) _unlocked.push_back(id.get<std::string>());
    for (const char* key : {"locations-visitedLocations", "locations-visitedAreas"}) {
        const Json visited = kivo->flags->get(key);
        Json& into = std::string(key) == "locations-visitedLocations" ? _visitedLocations : _visitedAreas;
        if (visited.is_object())
            for (const auto& [id, value] : visited.items()) into[id] = value;
    }
}

void Locations::reset() {
    close();
    _unlocked.clear();
    setArea(std::nullopt);
}

// ---- panel -------------------------------------------------------------------------------

void Locations::makeTitle() {
    // Created on first need by either postInit() or an area change, whichever comes first, and
    // reused afterwards.
    if (_title) return;
    display::Text::Options options;
    // The fonts service may not exist yet at this point; the font name is then left empty.
    options.font = kivo && kivo->fonts ? kivo->fonts->get(configText(_config, "font")) : std::string();
    options.fontSize = 40;
    options.align = "center";
    _title = display::newText(_panel.get(), options, _worldBar->x, _worldBar->y);
    _title->setFillColor({1, 1, 1, 1});
    if (settingOn("accessibilityOpenDyslexicFontEnabled")) _title->xScale = _title->yScale = 0.7;
}

void Locations::updateTitleFromArea() {
    makeTitle();
    std::string name = Pockle.Language.get(text(_area, "name"));
    // An area whose name yields no text gets a general title, so the bar is not left blank.
    if (name.empty()) name = Pockle.Language.get("||Available Locations||");
    _title->setText(name);
}

void Locations::postInit() {
    makeTitle();
    _title->setText(Pockle.Language.get(text(_area, "title")));
    close();
    _initiated = true;
}

bool Locations::isOpen() const {
    return _panel && _panel->isVisible;
}

// Does nothing while the frontend is open or the stage shows its chapter screen. Otherwise it
// clears away the other tools before it shows the map.
void Locations::open() {
    if (kivo->frontend->isOpen()) return;
    if (Stage* stage = kivo->theatre->getCurrentStage())
        if (truthy(stage->getFlag("showingChapterScreen", "newChapter"))) return;
    kivo->input->setCurrentPOISection(kSection);
    if (!_initiated) postInit();
    kivo->inventory->deselectCurrentlySelectedItem();
    kivo->inventory->close(true);
    kivo->photoAlbum->close();
    kivo->hints->close();
    kivo->flyers->removeAllFlyers();
    kivo->hud->hide();
    // The tiles are rebuilt at each opening, because a tile's lock state and icons are fixed when
    // it is made.
    refresh();
    _panel->isVisible = true;
}

void Locations::close() {
    // Guarded because the theatre, the input or the current stage may be absent when this runs,
    // for example from postInit() or reset().
    if (kivo && kivo->theatre && kivo->input)
        if (Stage* stage = kivo->theatre->getCurrentStage())
            kivo->input->setCurrentPOISection("stage-" + stage->getID());
    // The HUD is shown even if the panel was already hidden, so a caller that wants it to stay
    // hidden must test isOpen() first.
    if (kivo && kivo->hud) kivo->hud->show();
    if (_panel) _panel->isVisible = false;
}

// Builds one row of the list. n is its place from 1, not the location's "index". A locked location
// gets no label or icons, and without the setting for unknown locations no picture or visible
// outline either.
void Locations::makeTile(const Json& location, int n, bool unlocked) {
    const auto& screen = display::Display::current();
    const Json thumbs = configRecord(_config, "thumbnails");
    const double w = configNumber(thumbs, "width", 200), h = configNumber(thumbs, "height", 80);
    const double iw = configNumber(thumbs, "iconWidth", 24), ih = configNumber(thumbs, "iconHeight", 24);
    Tile tile;
    tile.id = text(location, "id");
    tile.unlocked = unlocked;
    tile.group = display::newGroup(_list.get());
    // Rows follow each other at one tile height. With a height of 80, the first is centred at y 60
    // and the second at 140, relative to the list.
    const double x = screen.contentCenterX(), y = h * 0.75 + h * (n - 1);
    const bool unknownArt = settingOn("locationsDisplayUnknownLocationsEnabled");
    if (unlocked)
        tile.picture = display::newImageRect(tile.group.get(), kImages + text(location, "thumbnail"), w, h);
    else if (unknownArt)
        tile.picture = display::newImageRect(tile.group.get(), std::string(kImages) + "unknown.png", w, h);
    if (tile.picture) {
        tile.picture->x = x;
        tile.picture->y = y;
    }
    // Transparent, yet it is the tile's working part: input() tests the pointer against it, fills
    // it while pressed, and it is registered as the point of interest.
    tile.frame = display::newRect(tile.group.get(), x, y, w, h);
    tile.frame->setFillColor({1, 1, 1, 0});
    tile.frame->setStrokeWidth(1);
    tile.frame->setStrokeColor(unlocked || unknownArt ? engine::render::Rgba{1, 1, 1, 1}
                                                      : engine::render::Rgba{1, 1, 1, 0});
    tile.border = display::newImageRect(tile.group.get(), std::string(kImages) + "over.png", w, h);
    tile.border->x = x;
    tile.border->y = y;
    tile.border->isVisible = false;
    if (unlocked) {
        display::Text::Options options;
        options.text = Pockle.Language.get(text(location, "message"));
        options.font = kivo->fonts->get(configText(_config, "font"));
        options.fontSize = 14;
        // With a tile 200 wide the text wraps at 90 and is placed 50 to the right of the centre,
        // over the right half of the picture.
        options.width = 0.45 * w;
        options.align = "left";
        tile.label = display::newText(tile.group.get(), options, x + w / 4, y - h / 2 + 10);
        tile.label->anchorY = 0;
        if (settingOn("accessibilityOpenDyslexicFontEnabled")) tile.label->xScale = tile.label->yScale = 0.7;
        // For a 200 by 80 tile with 24 by 24 icons this is 90.4 right of and 34 above the centre,
        // the upper right corner. Both icons can share the spot because at most one is shown.
        const double ix = x + w / 2 - 0.4 * iw, iy = y - h / 2 + 0.25 * ih;
        tile.newIcon = display::newImageRect(tile.group.get(), std::string(kImages) + "new.png", iw, ih);
        tile.currentIcon =
            display::newImageRect(tile.group.get(), std::string(kImages) + "current.png", iw, ih);
        for (auto& icon : {tile.newIcon, tile.currentIcon}) {
            icon->x = ix;
            icon->y = iy;
        }
        const bool here = currentlyInLocation(tile.id);
        tile.currentIcon->isVisible = here;
        // Being there takes precedence over being new, so the two icons do not overlap.
        tile.newIcon->isVisible = !here && !stageVisited(text(location, "stage"));
    }
    // The picture is the tile's fill: it and the icons take the colour mode.
    for (const auto& drawn : {tile.picture, tile.newIcon, tile.currentIcon})
        if (drawn) kivo->applyModeFilter(drawn);
    kivo->input->registerPointOfInterest(kSection, tile.frame, "location" + std::to_string(n));
    _tiles.push_back(std::move(tile));
}

void Locations::refresh() {
    // The old list is removed and the focus dropped before rebuilding, since _active is a position
    // in _tiles and would point at another tile or past the end.
    if (_list) _list->removeSelf();
    _tiles.clear();
    _active.reset();
    _list = display::newGroup(_panel.get());
    kivo->input->clearPointsOfInterest(kSection);

    struct Entry {
        int index;
        std::string id;
        bool unlocked;
    };
    std::vector<Entry> entries;
    const int count = static_cast<int>(_registered.size());
    // One slot more than there are locations, so an index from 1 to count is used directly. With
    // three locations, an index of 4 or a second 2 is rejected.
    std::vector<bool> used(static_cast<std::size_t>(count) + 1, false);
    for (auto& [id, location] : _registered.items()) {
        if (!location.is_object()) continue;
        // makeTile() reads the id from the record, as the config has it only as a key.
        location["id"] = id;
        const auto index = indexOf(location);
        // The map has one place per index from 1 to the number of locations.
        if (!index || *index < 1 || *index > count || used[static_cast<std::size_t>(*index)]) {
            engine::print("File error: game/config/locations.cfg: location " + id +
                          " has no free index from 1 to " + std::to_string(count) + "; left off the map");
            continue;
        }
        used[static_cast<std::size_t>(*index)] = true;
        entries.push_back({*index, id, isLocationUnlocked(id)});
    }
    // Unlocked tiles come first, then higher indexes before lower ones: with 1 and 3 unlocked and
    // 2 and 4 locked, the order is 3, 1, 4, 2.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.unlocked != b.unlocked) return a.unlocked;
        return a.index > b.index;
    });
    int n = 0;
    for (const auto& entry : entries) makeTile(_registered[entry.id], ++n, entry.unlocked);

    _yMax = _worldBar->y;
    _list->y = _yMax;
    const auto& screen = display::Display::current();
    // Measured after the tiles are in the list, because the scroll range depends on its full
    // height.
    const double listHeight = _list->localBounds().height();
    // Lowest y of the list, reached when it is scrolled to its end. With a content height of 600,
    // the bar at y 60 and 60 high, and a list of 1000, this is 120 + 600 - 1000 - 120 = -400, so
    // the list moves between -400 and 60.
    _yMin = _yMax * 2 + screen.contentHeight() - listHeight - (_worldBar->y + _worldBar->height());
    _list->y = clampList(_list->y);
}

// With a range of -400 to 60, a y of 90 becomes 60. For a short list the limits cross, for example
// 400 and 60, and a plain clamp would have no valid range.
double Locations::clampList(double y) const {
    // A list shorter than the room sits at its lowest position.
    if (_yMin > _yMax) return _yMin;
    return pockle::MathsLibrary::clamp(y, _yMin, _yMax);
}

// A stored position that no longer fits the tiles reads as no focus, so callers can index _tiles
// with the result.
std::optional<std::size_t> Locations::activeIndex() const {
    return _active && *_active < _tiles.size() ? _active : std::nullopt;
}

// Handles a press, drag or release in a fixed order: scroll the list, act on a chosen tile, update
// the highlight, test for a release outside, then clear the press state. While the panel is open
// the event is reported as handled wherever the pointer is.
bool Locations::input(const Json& event) {
    if (!isOpen() || !_list) return false;
    const double x = event.value("x", 0.0), y = event.value("y", 0.0);
    const std::string phase = text(event, "phase");
    const double margin = configNumber(_config, "draggingMargin", 0);

    if (phase == "justPressed") {
        _dragFocus = true;
        // Keeps the grabbed point under the pointer: with the list at 60 and a press at 200 the
        // offset is -140, so dragging to 170 puts the list at 30.
        _dragOffset = _list->y - y;
        _pressY = _list->y;
        _moved = false;
    } else if (_dragFocus) {
        if (phase == "justReleased") {
            // Without any movement a release is a choice, whatever the margin.
            const double travelled = std::abs(_list->y - _pressY);
            _moved = travelled > 0 && travelled >= margin;
            _dragFocus = false;
        } else {
            _list->y = clampList(_dragOffset + y);
        }
    }

    if (phase == "justReleased" && !_moved) {
        // A tile focused through button() is active but not pressed, so a pointer release on it
        // drops the focus without travelling.
        if (auto a = activeIndex(); a && _tiles[*a].pressed) {
            _tiles[*a].pressed = false;
            _tiles[*a].frame->setFillColor({1, 1, 1, 0});
            // Id and focus are taken care of first, because changeLocation() closes the panel and
            // starts a stage change.
            const std::string id = _tiles[*a].id;
            _active.reset();
            changeLocation(id);
        }
        _active.reset();
    }

    if (!_moved) {
        std::optional<std::size_t> lit;
        for (std::size_t i = 0; i < _tiles.size(); ++i) {
            if (!_tiles[i].unlocked) continue;
            // While a tile is active it alone can be lit, so a pointer that slides off a pressed
            // tile does not light its neighbour.
            const bool candidate =
                activeIndex() ? *activeIndex() == i : _tiles[i].frame->containsContentPoint(x, y);
            if (candidate && !lit) lit = i;
        }
        for (std::size_t i = 0; i < _tiles.size(); ++i) {
            _tiles[i].highlighted = lit && *lit == i;
            _tiles[i].border->isVisible = _tiles[i].highlighted;
        }
        if (lit && phase == "justPressed" && !activeIndex()) {
            _tiles[*lit].pressed = true;
            _tiles[*lit].frame->setFillColor({1, 1, 1, 0.35f});
            _active = *lit;
        }
    }

    // The panel is tested again because the choice above may have closed it; without this, the
    // same release would also press the HUD button.
    if (phase == "justReleased" && !activeIndex() && !_back->containsContentPoint(x, y) && isOpen()) {
        // On a console the first release outside merely arms the flag, and the next one presses
        // the button.
        if (onConsole() && !_consoleArmed) {
            _consoleArmed = true;
        } else {
            _consoleArmed = false;
            kivo->hud->pressButton("locations");
        }
    }

    // A release that ended a drag skipped the choice above, so the pressed tile is let go here and
    // its fill removed.
    if (phase == "justReleased") {
        if (auto a = activeIndex()) _tiles[*a].pressed = false;
        _active.reset();
        _moved = false;
        for (auto& tile : _tiles) {
            tile.highlighted = false;
            tile.border->isVisible = false;
            if (!tile.pressed) tile.frame->setFillColor({1, 1, 1, 0});
        }
    }
    return true;
}

bool Locations::tap(const Json&) {
    return false;
}

void Locations::clearSelection() {
    // _selected counts unlocked tiles from 1, while _active is the position in _tiles, so the
    // frame is found through _active. Call this before _active is changed, or the old tile keeps
    // its thick outline.
    if (auto a = activeIndex(); _selected && a) {
        auto& frame = *_tiles[*a].frame;
        frame.setStrokeWidth(1);
        frame.setStrokeColor({1, 1, 1, 1});
    }
    _selected.reset();
}

void Locations::button(const Json& event) {
    if (text(event, "state") != "justPressed") return;
    const std::string name = text(event, "button");
    if (name == "toggleLocations") {
        if (disabled()) return;
        if (isOpen())
            close();
        else
            open();
        return;
    }
    if (name.find("navigation") != std::string::npos) {
        if (!isOpen()) return;
        const int available = countAvailable();
        const int rows = static_cast<int>(configNumber(configRecord(_config, "thumbnails"), "rows", 1));
        // Without a selection counting starts from 0: right gives the first tile, and left gives
        // -1, which wraps to the last.
        int n = _selected.value_or(0);
        if (name.find("right") != std::string::npos)
            n += 1;
        else if (name.find("left") != std::string::npos)
            n -= 1;
        else if (name.find("up") != std::string::npos)
            n = std::max(1, n - rows);
        else if (name.find("down") != std::string::npos)
            n = std::min(available, n + rows);
        // Left and right wrap round, while up and down stop at the ends. With five tiles and
        // "rows" at 2, right from 5 goes to 1, but down from 4 stops at 5.
        if (n > available) n = 1;
        if (n < 1) n = available;
        // The n-th unlocked tile: unknown locations may be drawn between them.
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < _tiles.size(); ++i)
            if (_tiles[i].unlocked) open.push_back(i);
        // With nothing unlocked the number becomes at least 1 or stays below it, but the list of
        // open tiles is empty, so no selection is made.
        if (n >= 1 && static_cast<std::size_t>(n) <= open.size()) {
            clearSelection();
            _selected = n;
            _active = open[static_cast<std::size_t>(n - 1)];
            _tiles[*_active].frame->setStrokeWidth(5);
        }
        return;
    }
    if (name == "cancel") {
        // Cancelling takes two steps: the first drops the selection, the second closes the panel.
        if (_selected)
            clearSelection();
        else
            close();
        return;
    }
    if (name == "select" && _selected) {
        // A locked tile can be in focus (the pointer rests on it) but is never a destination.
        if (auto a = activeIndex(); a && !_tiles[*a].id.empty() && _tiles[*a].unlocked) {
            const std::string id = _tiles[*a].id;
            clearSelection();
            changeLocation(id);
        }
    }
}

// True if an unlocked location of the current area leads to a stage not yet visited. Unlocked ids
// that the area does not contain are passed over.
bool Locations::newLocationsAvailable() const {
    if (!_area.is_object()) return false;
    const Json& locations = _area["locations"];
    for (const auto& id : _unlocked) {
        auto it = locations.find(id);
        if (it != locations.end() && !stageVisited(text(*it, "stage"))) return true;
    }
    return false;
}

void Locations::update(double) {
    // Repeated on each update, so that objects added to the display later do not end up above the
    // panel.
    _panel->toFront();
    if (isOpen() && _list && (Pockle.Device.isDesktop() || Pockle.Device.isWeb())) {
        // "mouseScrollSpeed" counts tiles: a wheel click of one unit would hardly move the list.
        const double speed = settingNumber("mouseScrollSpeed", 1) *
                             configNumber(configRecord(_config, "thumbnails"), "height", 80);
        const double sign = settingOn("mouseInvertY") ? -1 : 1;
        if (Pockle.Input.isButtonInState("scrollDown", "justPressed"))
            _list->y = clampList(_list->y - speed * sign);
        if (Pockle.Input.isButtonInState("scrollUp", "justPressed"))
            _list->y = clampList(_list->y + speed * sign);
    }
    runUnlockRules();
    // Also brings the list back into range after a jump to a point of interest, which is not
    // clamped when it is made.
    if (_list) _list->y = clampList(_list->y);
    if (_list && !_tiles.empty() && kivo->input)
        if (const auto& jump = kivo->input->getCurrentPOIPosition()) {
            const double first = _tiles.front().frame->height();
            const double height = display::Display::current().contentHeight();
            if (jump->y < 0) {
                // A point above the screen pulls the list down past the edge: at y -50 with frames
                // 80 high it moves by 50 + 80 + 30 = 160.
                _list->y += -jump->y + first + 30;
                // A visible cursor is moved along by the frame height plus the same 30, here 110.
                if (!kivo->shouldCursorBeHidden()) {
                    const auto at = Pockle.Cursor.getPosition();
                    Pockle.Cursor.setPosition(at.x, at.y + first + 30);
                }
            } else if (jump->y > height) {
                // A point below the screen pulls the list up: at y 650 with a height of 600 and
                // frames of 80, by 50 + 40 - 30 = 60, which puts the point at 590.
                _list->y -= jump->y - height + first / 2 - 30;
            }
        }
}
