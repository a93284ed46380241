/*
 * Keeps the configured item registry, the current slot's item store, the stage and the bar in step
 * as items come and go. A pick-up goes through pickupItem, which writes the store, tells the
 * theatre, tries automatic combinations and announces the item, then rebuilds an open bar or marks
 * a closed one stale. combine calls back into pickupItem and dropItem, so these nest, and a shared
 * count of holds delays the autosave until the outermost one finishes. The store is null until
 * onLoad gives a slot, and until then queries about items answer false or zero.
 */
#include "kivo/tools/inventory/inventory.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/image.h"
#include "engine/display/rounded_rect.h"
#include "engine/files/files.h"
#include "engine/log.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/libs/inventory/inventory_library.h"
#include "kivo/libs/language/language.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/navigation/flyers.h"
#include "kivo/services/audio.h"
#include "kivo/services/input.h"
#include "kivo/services/verbs.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/item_icon.h"
#include "kivo/tools/messages.h"

namespace {

// Both halves of the pop-up's fade run under this one name, so hideInventoryIconPopup can stop
// whichever is running.
constexpr const char* kPopupTransition = "pickupItemIcon";
// How long a locked flyer group stays on screen before it is unlocked and its flyers removed; the
// item itself is handed over at once.
constexpr double kGroupFinishMs = 2000;

// Lets the configuration give one id or a list: "key" yields one entry, ["key", 3] also yields
// just "key" because non-strings are skipped, and null yields an empty list.
std::vector<std::string> idList(const Json& value) {
    std::vector<std::string> out;
    if (value.is_string()) out.push_back(value.get<std::string>());
    if (value.is_array())
        for (const auto& v : value)
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

// Takes the same shapes as idList, so a single string works like a list of one.
bool listed(const Json& list, std::string_view id) {
    const auto ids = idList(list);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// "slot3" for 3 or "slot3"; nothing for anything else.
std::optional<std::string> slotName(const Json& slot) {
    if (slot.is_number_integer()) return "slot" + std::to_string(slot.get<long long>());
    // The fraction is cut off, so 3.0 and 3.7 both name "slot3".
    if (slot.is_number()) return "slot" + std::to_string(static_cast<long long>(slot.get<double>()));
    // Strings are taken as they stand: "3" stays "3" and does not become "slot3".
    if (slot.is_string()) return slot.get<std::string>();
    return std::nullopt;
}

}  // namespace

Inventory::Inventory() : Inventory(readGameConfig("inventory")) {}

// The configuration is loaded before the listener and commands are registered, so none of them can
// meet a half-filled registry. The group's origin is the middle of the content area's bottom edge.
Inventory::Inventory(Json config) {
    loadConfig(std::move(config));
    namespace display = engine::display;
    _visual = display::newGroup(nullptr);
    _visual->x = display::Display::current().contentCenterX();
    _visual->y = display::Display::current().contentHeight();
    _area.mark();
    // This callback and those of the terminal commands capture this, so they must be withdrawn in
    // destroy before the object goes.
    _listener =
        engine::runtime().events().addEventListener("kivo", [this](const Json& e) { return kivo(e); });
    registerCommands();
}

// destroy may have run already; it zeroes the listener id and empties the command list, so this
// second run does not unregister them twice. The bar's group outlives destroy and is removed only
// here.
Inventory::~Inventory() {
    destroy();
    if (_visual) _visual->removeSelf();
}

// Anything but an object counts as an empty configuration, which leaves no sheets, items or
// combinations to read.
void Inventory::loadConfig(Json config) {
    if (!config.is_object()) config = Json::object();
    _config = std::move(config);
    _combinations = configList(_config, "combinations");
    const Json sheets = configRecord(_config, "imagesheets");
    if (sheets.is_object()) {
        for (const auto& [name, record] : sheets.items()) {
            const std::string path = configText(record, "path");
            auto full =
                engine::files::safeJoin(engine::files::directory(engine::files::Base::Resource), path);
            // A sheet with an empty path, or one that safeJoin will not resolve under the resource
            // directory, costs only that sheet; the loop goes on with the next.
            if (path.empty() || !full) {
                engine::print("File error: inventory sheet \"" + name + "\" has no readable path");
                continue;
            }
            // A sheet that fails to load is simply not entered, and getImageSheet then returns
            // null for its name.
            if (auto sheet = engine::display::ImageSheet::fromFile(*full, record)) _imagesheets[name] = sheet;
        }
    }
    const Json items = configRecord(_config, "items");
    if (items.is_object())
        for (const auto& [id, record] : items.items()) registerItem(id, record);
}

void Inventory::registerCommands() {
    // The id returned by the registration is kept beside the name because unregisterCommand needs
    // both.
    auto add = [this](std::string_view name, pockle::TerminalLibrary::Callback callback, std::string help) {
        _commands.emplace_back(std::string(name),
                               Pockle.Terminal.registerCommand(name, std::move(callback), std::move(help)));
    };
    using Args = pockle::TerminalLibrary::Arguments;
    // A missing argument becomes an empty string, and one that is not a string is written out as
    // JSON, so the number 5 is read as "5".
    auto text = [](const Args& a, std::size_t i) {
        return i < a.size() ? (a[i].is_string() ? a[i].get<std::string>() : a[i].dump()) : std::string();
    };
    add(
        "pickupItem", [this, text](const Args& a) { pickupItem(text(a, 0), a.size() > 1 && truthy(a[1])); },
        "Pickup an item.");
    add(
        "dropItem", [this, text](const Args& a) { dropItem(text(a, 0)); }, "Drop an item.");
    add(
        "pickupAllItems", [this](const Args&) { pickupAllItems(); }, "Pickup all items.");
    add(
        "dropAllItems", [this](const Args&) { dropAllItems(); }, "Drop all items.");
    add(
        "pickupItems",
        [this, text](const Args& a) {
            std::vector<std::string> ids;
            for (std::size_t i = 0; i < a.size(); ++i) ids.push_back(text(a, i));
            pickupItemsEX(ids);
        },
        "Pickup some items.");
}

// Withdraws whatever could still call into this object (listener, commands, timers, slides, the
// pop-up's transition) and takes down the loose visuals.
void Inventory::destroy() {
    if (_listener) engine::runtime().events().removeEventListener(_listener);
    _listener = 0;
    for (const auto& [name, id] : _commands) Pockle.Terminal.unregisterCommand(name, id);
    _commands.clear();
    cancelGroupTimers();
    cancelSlides(true);
    hideInventoryIconPopup();
    _destroyIconNameLabel();
    destroyFloatingIcon();
}

// Ids are added when a group locks and are not taken out when a timer fires, so the list can hold
// finished timers until this empties it.
void Inventory::cancelGroupTimers() {
    for (auto id : _groupTimers) engine::runtime().timers().cancel(id);
    _groupTimers.clear();
}

bool Inventory::setting(std::string_view key) {
    return settingOn(key);
}

double Inventory::number(std::string_view key, double fallback) {
    return settingNumber(key, fallback);
}

// The event has an "id" key only when an id is passed, so a listener must check for it.
void Inventory::dispatch(std::string_view phase, std::optional<std::string> id) const {
    Json event = {{"name", "kivo"}, {"type", "inventory"}, {"phase", std::string(phase)}};
    if (id) event["id"] = *id;
    engine::runtime().events().dispatchEvent(event);
}

// Inside this class a plain kivo means the event method, hence the leading :: for the global
// object. Without it, or without its messages, the text is dropped.
void Inventory::showMessage(const Json& text) const {
    if (::kivo && ::kivo->messages) ::kivo->messages->show(text);
}

void Inventory::playSound(std::string_view name) const {
    if (::kivo && ::kivo->audio && !name.empty()) ::kivo->audio->play(name);
}

// ---- Registry

void Inventory::registerItem(std::string_view id, const Json& record) {
    // A later registration under the same id replaces the earlier one. A record that is not an
    // object becomes an empty one, so the item still exists and can be picked up.
    _registeredItems[std::string(id)] = record.is_object() ? record : Json::object();
}

// Returns a copy, which callers can change without touching the registry; the id is written in
// last and overrides any "id" the record holds.
std::optional<Json> Inventory::getItem(std::string_view id) const {
    auto it = _registeredItems.find(std::string(id));
    if (it == _registeredItems.end()) return std::nullopt;
    Json item = *it;
    item["id"] = std::string(id);
    return item;
}

std::shared_ptr<engine::display::ImageSheet> Inventory::getImageSheet(std::string_view name) const {
    auto it = _imagesheets.find(name.empty() ? std::string_view(_defaultImageSheetName) : name);
    return it == _imagesheets.end() ? nullptr : it->second;
}

// The rows are built before the bar is shut without a slide, and the icons start out almost
// transparent.
void Inventory::postInit() {
    refresh();
    close(true);
    if (_icons) _icons->alpha = 0.01;
}

// ---- Slots

void Inventory::onLoad(std::string_view slot) {
    // A locked group's finishing belongs to the game it was assembled in.
    cancelGroupTimers();
    // The store may come back null, which is why each use of it in this class is guarded.
    _inventory = Pockle.Inventory.loadInventory(slot);
    if (_inventory) _inventory->load();
    _stale = true;
    // Must follow the load: pickupItem passes over what the slot already holds, so a starting item
    // that was saved is not added again.
    for (const auto& id : idList(_config.value("initialItems", Json::array()))) pickupItem(id, true);
}

// The bar is shut and the selection ended while the store still has its items; only then is the
// store emptied and the starting items handed out again without announcement.
void Inventory::reset() {
    cancelGroupTimers();
    close(true);
    deselectCurrentlySelectedItem();
    if (_inventory) _inventory->reset();
    _stale = true;
    for (const auto& id : idList(_config.value("initialItems", Json::array()))) pickupItem(id, true);
}

bool Inventory::save() {
    return _inventory && _inventory->save();
}

void Inventory::load() {
    if (_inventory) _inventory->load();
}

// The underscore in this name and in import_ is needed because export is a C++ keyword.
std::optional<std::string> Inventory::export_() const {
    if (!_inventory) return std::nullopt;
    return _inventory->export_();
}

// The text is passed on as a JSON string, not parsed here; dropItem uses the same store call with
// an object of records.
bool Inventory::import_(std::string_view text) {
    return _inventory && _inventory->import_(Json(std::string(text)));
}

// Only decodes and changes nothing, so it can be asked before an import. Without a store the text
// is taken to be encoded.
bool Inventory::canImport(std::string_view text) const {
    return pockle::Inventory::decodeText(text, _inventory && _inventory->isEncodingDisabled()).has_value();
}

void Inventory::disableEncoding() {
    if (_inventory) _inventory->disableEncoding();
}

void Inventory::enableEncoding() {
    if (_inventory) _inventory->enableEncoding();
}

bool Inventory::isEncodingDisabled() const {
    return _inventory && _inventory->isEncodingDisabled();
}

// ---- Queries

bool Inventory::hasItemBeenPickedUp(std::string_view id) const {
    return _inventory && _inventory->hasItemBeenPickedUp(id);
}

// The records of a slot's store as its file holds them; null when the slot's store was never
// registered in this run (the primary store stands in for it, and its file is never written).
static Json slotRecords(const Json& slot) {
    auto name = slotName(slot);
    if (!name || !Pockle.Inventory.inventoryExists(*name)) return nullptr;
    auto store = Pockle.Inventory.getInventory(*name);
    auto path = store ? store->file() : std::nullopt;
    auto text = path ? engine::files::readTextIfExists(*path) : std::nullopt;
    if (!text) return nullptr;
    // A malformed record costs only that record, as the slot's own load would have it.
    std::vector<std::string> dropped;
    // How the other slot's file was written is not known here, so it is tried as encoded first and
    // as plain text second.
    auto decoded = pockle::Inventory::decodeText(*text, false, &dropped);
    if (!decoded) decoded = pockle::Inventory::decodeText(*text, true, &dropped);
    return decoded ? decoded->records : Json();
}

// Clamped as the store clamps its own counts: a huge count read as an int would wrap below zero.
static int recordCount(const Json& record) {
    // A record that is no object, or has no numeric count, gives 0. Otherwise 3.9 gives 3, -2
    // gives 0 and 1e12 gives the largest int.
    const Json count = record.is_object() ? record.value("count", Json(0)) : Json(0);
    if (!count.is_number()) return 0;
    const double c = std::clamp(count.get<double>(), 0.0, double(std::numeric_limits<int>::max()));
    return static_cast<int>(c);
}

// A null slot asks the live store; any other is answered from its file, so pick-ups not yet saved
// there do not show. The record alone decides: with a count of 0 the item was still picked up
// once.
bool Inventory::hasItemBeenPickedUp(std::string_view id, const Json& slot) const {
    if (slot.is_null()) return hasItemBeenPickedUp(id);
    const Json records = slotRecords(slot);
    return records.is_object() && records.contains(std::string(id));
}

// Unlike the query above this needs a count over zero, so a record with count 0 is picked up but
// not held.
bool Inventory::isItemCurrentlyHeld(std::string_view id, const Json& slot) const {
    if (slot.is_null()) return _inventory && _inventory->isItemCurrentlyHeld(id);
    const Json records = slotRecords(slot);
    return records.is_object() && records.contains(std::string(id)) &&
           recordCount(records[std::string(id)]) > 0;
}

int Inventory::countItems() const {
    return _inventory ? _inventory->countItems() : 0;
}

// ---- Pick-up

std::string Inventory::translatedName(const Json& item) const {
    return Pockle.Language.get(configText(item, "name"));
}

// The item's own prefix wins even when it is empty: with "" on the item and "a" as the default,
// the phrase is the one without a prefix.
std::string Inventory::pickupPhrase(const Json& item) const {
    const std::string prefix =
        item.contains("prefix") ? configText(item, "prefix") : configText(_config, "defaultPrefix");
    const std::string name = translatedName(item);
    auto verb = [](std::string_view key) {
        return Pockle.Language.get(::kivo && ::kivo->verbs ? ::kivo->verbs->get(key)
                                                           : std::string(key) + " %s");
    };
    // Without any prefix the phrase is the one without a prefix.
    if (prefix.empty()) return Verbs::fill(verb("pickedUpNoPrefix"), {name});
    return Verbs::fill(verb("pickedUp"), {prefix, name});
}

void Inventory::pickupItem(std::string_view idView, bool silent, const Json& message, bool noItemSound) {
    // An own copy, since the hooks and combinations run below could change the string the caller's
    // view points into.
    const std::string id(idView);
    auto item = getItem(id);
    if (!item) {
        engine::print("Inventory error: \"" + id +
                      "\" is no item of game/config/inventory.cfg; nothing is picked up");
        return;
    }
    // Picking up a held item does nothing at all: no message, no event, no autosave, and the count
    // is not raised.
    if (_inventory && _inventory->isItemCurrentlyHeld(id)) return;
    // Taken before the store changes, so an autosave asked for by a nested combination cannot
    // write a half-finished state.
    SaveHold hold(*this);
    Pockle.Terminal.print("Item picked up: " + id);
    if (_inventory) _inventory->pickupItem(id);
    if (::kivo && ::kivo->theatre) ::kivo->theatre->pickupItem(id);
    // A combination completes in here, before this item's own message, and may already have
    // dropped the item when the lines below run.
    tryAutoCombine(id);
    if (!silent) {
        // The caller's message comes first, then the item's "text", then the phrase built from its
        // name; an empty message counts as none.
        if (message.is_string() && !message.get<std::string>().empty())
            showMessage(message);
        else if (item->contains("text"))
            showMessage((*item)["text"]);
        else
            showMessage(pickupPhrase(*item));
        // noItemSound mutes only the item's own sound; the general pick-up sound below still
        // plays.
        if (!noItemSound) playSound(configText(*item, "sound"));
        showInventoryIconPopup(id);
        playSound("inventory-pickupItem");
    }
    if (::kivo && ::kivo->theatre)
        if (Stage* stage = ::kivo->theatre->getCurrentStage())
            stage->callScripts([&](RoomScript& s) { return s.onItemPickup(id); });
    dispatch("pickup", id);
    // A closed bar is only marked for rebuilding; an open one is rebuilt right away.
    _stale = !_isOpen;
    if (_isOpen) {
        close(true);
        open(true);
        refresh();
    }
    // This only notes that a save is owed, and finish carries it out. Silent pick-ups, such as the
    // starting items, ask for none.
    if (!silent && setting("autosaveEnabled") && setting("autosaveOnItemPickup")) _saveOwed = true;
    hold.finish();
}

void Inventory::SaveHold::finish() {
    // Emptying the pointer keeps the destructor from counting down a second time, and means finish
    // may be called just once on a hold.
    Inventory& inventory = *std::exchange(_inventory, nullptr);
    // Say picking up B combines into C: the count goes to 1 for B, 2 for combine and 3 for C. C's
    // finish leaves 2 and combine's leaves 1, so neither saves; B's reaches 0 and writes once.
    if (--inventory._saveHolds > 0 || !inventory._saveOwed) return;
    // Cleared before saving, so a pick-up made during the save does not repeat the old request.
    inventory._saveOwed = false;
    if (::kivo) ::kivo->save();
}

// At most the first item is announced, and only when there is a message: ["a", "b"] with "Found"
// announces a and adds b silently, while without a message both are silent.
void Inventory::pickupItems(const Json& ids, const Json& message) {
    const auto list = idList(ids);
    const bool hasMessage = message.is_string() && !message.get<std::string>().empty();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i == 0 && hasMessage)
            pickupItem(list[i], false, message);
        else
            pickupItem(list[i], true, nullptr, true);
    }
}

// Here the first id is always announced in its own words and the rest follow silently.
void Inventory::pickupItemsEX(const std::vector<std::string>& ids) {
    for (std::size_t i = 0; i < ids.size(); ++i) pickupItem(ids[i], i > 0, nullptr, i > 0);
}

void Inventory::pickupAllItems() {
    // The ids are gathered first because the hooks a pick-up runs may register items, which would
    // disturb a loop over the registry itself.
    std::vector<std::string> ids;
    for (const auto& [id, record] : _registeredItems.items()) ids.push_back(id);
    for (const auto& id : ids) pickupItem(id, true);
}

void Inventory::dropItem(std::string_view idView, bool forget) {
    const std::string id(idView);
    // Also guards against a missing store, since the query is false without one; the direct uses
    // of _inventory below rely on that.
    if (!hasItemBeenPickedUp(id)) return;
    Pockle.Terminal.print("Item dropped: " + id);
    if (_inventory->isItemCurrentlyHeld(id)) {
        // Asks the store to take away one, not the whole count.
        _inventory->dropItem(id, 1, forget);
    } else if (forget) {
        // The store only drops what is held; a dropped item is forgotten by taking its record out.
        Json records = _inventory->records();
        records.erase(id);
        _inventory->import_(records);
    }
    if (getCurrentlySelectedItemID() == id) deselectCurrentlySelectedItem();
    _stale = !_isOpen;
    if (_isOpen) {
        close(true);
        open(true);
    }
}

void Inventory::dropAllItems(bool forget) {
    std::vector<std::string> ids;
    for (const auto& [id, record] : _registeredItems.items()) ids.push_back(id);
    for (const auto& id : ids) dropItem(id, forget);
}

// ---- Combining

void Inventory::tryAutoCombine(std::string_view id) {
    // The loop runs over its own copy, as combine sets off hooks while it is under way.
    const Json combinations = _combinations;
    for (const auto& record : combinations) {
        if (!configFlag(record, "auto")) continue;
        const auto pair = idList(record.value("items", Json::array()));
        // Only the first two ids of a record form the automatic pair, and the item just picked up
        // must be one of them.
        if (pair.size() < 2 || std::find(pair.begin(), pair.end(), id) == pair.end()) continue;
        if (hasItemBeenPickedUp(pair[0]) && hasItemBeenPickedUp(pair[1])) combine(pair[0], pair[1]);
    }
}

// The order of the two ids does not matter, and every record that lists both is applied, not just
// the first found.
void Inventory::combine(std::string_view aView, std::string_view bView) {
    const std::string a(aView), b(bView);
    SaveHold hold(*this);
    const Json combinations = _combinations;
    for (const auto& record : combinations) {
        if (!record.is_object()) continue;
        const Json items = record.value("items", Json::array());
        if (!listed(items, a) || !listed(items, b)) continue;
        // The results are picked up before the parts go, each with its own announcement and its
        // own chance to combine further.
        for (const auto& id : idList(record.value("pickup", Json::array()))) pickupItem(id);
        for (const auto& id : idList(record.value("drop", Json::array()))) dropItem(id);
        // Without "keep" only the ids under "drop" go. With it, each part it does not list goes
        // too: combining a and b with keep "a" drops b, and an empty list drops both.
        if (record.contains("keep")) {
            const Json keep = record["keep"];
            if (!listed(keep, a)) dropItem(a);
            if (!listed(keep, b)) dropItem(b);
        }
        // Forgotten without a deselect event: the combined item is no longer the selection.
        _primaryIcon = nullptr;
        if (_isOpen) {
            refresh();
            open(true);
        }
        // Comes after the messages of the items picked up above.
        if (record.contains("text")) showMessage(record["text"]);
    }
    hold.finish();
}

// ---- Pick-up pop-up

void Inventory::showInventoryIconPopup(const Json& ids) {
    namespace display = engine::display;
    // One pop-up at a time: the earlier one goes first, even when the setting then prevents a new
    // one.
    hideInventoryIconPopup();
    if (!setting("inventoryDisplayItemOnPickup")) return;
    const auto list = idList(ids);
    const auto& screen = display::Display::current();
    auto group = display::newGroup(nullptr);
    std::vector<display::DisplayObjectPtr> images;
    for (const auto& id : list) {
        auto item = getItem(id);
        if (!item) continue;
        display::DisplayObjectPtr image;
        const std::string path = "game/images/inventory/items/" + id + ".png";
        // An item's own picture file is preferred, shown at 200 by 200; without one, or if it
        // fails to load, its bar art is drawn at twice the icon size.
        if (resourceExists(path)) {
            auto full =
                engine::files::safeJoin(engine::files::directory(engine::files::Base::Resource), path);
            if (full) image = display::Image::fromFile(*full, 200, 200);
            if (image) group->insert(image);
            if (image && ::kivo) ::kivo->applyModeFilter(image);
        }
        if (!image) image = makeArt(*item, group.get(), iconSize() * 2);
        if (image) images.push_back(image);
    }
    if (images.empty()) {
        // The group has no parent that would clear it away, so it is removed by hand when no id
        // gave an image.
        group->removeSelf();
        return;
    }
    if (images.size() == 1) {
        images[0]->x = 0;
        images[0]->y = 0;
        group->x = screen.contentCenterX();
    } else {
        // Neighbours overlap by half a width. Two images 200 wide sit at -100 and 0, and the
        // group's shift of 200 * 0.5 / 2 = 50 puts the pair's middle on the screen's centre.
        const double w = images[0]->contentBounds().width();
        for (std::size_t i = 0; i < images.size(); ++i) {
            images[i]->x = w * 0.5 * static_cast<double>(i) - w * 0.5;
            images[i]->y = 0;
        }
        group->x = screen.contentCenterX() + w * 0.5 / static_cast<double>(images.size());
    }
    group->y = screen.contentCenterY();
    group->alpha = 0.01;
    // Set before the fade starts, because the callbacks compare their group with this member.
    _floatingPickupIcon = group;
    // The callbacks hold the group weakly so they do not keep it alive, and the comparison makes
    // them do nothing once another pop-up has taken its place.
    std::weak_ptr<display::Group> weak = group;
    engine::TransitionParams fadeIn;
    fadeIn.time = 500;
    fadeIn.values = {{"alpha", 1}};
    // The second fade starts only when the first is done, so a pop-up lasts 500 + 2000 + 500 =
    // 3000 ms in all.
    fadeIn.onComplete = [this, weak] {
        auto g = weak.lock();
        if (!g || g != _floatingPickupIcon) return;
        engine::TransitionParams fadeOut;
        fadeOut.delay = 2000;
        fadeOut.time = 500;
        fadeOut.values = {{"alpha", 0.01}};
        fadeOut.onComplete = [this, weak] {
            auto g2 = weak.lock();
            if (g2 && g2 == _floatingPickupIcon) hideInventoryIconPopup();
        };
        Pockle.Transition.to(g, std::move(fadeOut), kPopupTransition);
    };
    Pockle.Transition.to(group, std::move(fadeIn), kPopupTransition);
}

void Inventory::hideInventoryIconPopup() {
    if (Pockle.Transition.get(kPopupTransition)) Pockle.Transition.cancel(kPopupTransition);
    if (_floatingPickupIcon) _floatingPickupIcon->removeSelf();
    _floatingPickupIcon = nullptr;
}

// ---- Framework events

void Inventory::registerStagePoints() {
    // Runs on each stage event and lists the props as they are then: hidden ones, scenery and
    // those without a visual are left out.
    if (!::kivo || !::kivo->theatre || !::kivo->input) return;
    // Each registration takes a fresh name; the earlier ones go, so the section holds each prop once.
    for (const auto& name : _stagePoints) ::kivo->input->removePointOfInterest("inventory", name);
    _stagePoints.clear();
    Stage* stage = ::kivo->theatre->getCurrentStage();
    if (!stage) return;
    for (Prop* prop : stage->getProps()) {
        if (!prop || !prop->isVisible() || prop->isScenery() || !prop->getVisual()) continue;
        // The full name is remembered because the random part could not be rebuilt when the point
        // has to be removed.
        _stagePoints.push_back(prop->getID() + "-" + Pockle.Random.uuid());
        ::kivo->input->registerPointOfInterest("inventory", prop->getVisual(), _stagePoints.back());
    }
}

// The result is false for every event, as the inventory only reacts and never claims one.
bool Inventory::kivo(const Json& event) {
    const std::string type = event.value("type", std::string());
    const std::string phase = event.value("phase", std::string());
    if (type == "stage") {
        _actionPhraseToBeCreated.clear();
        hideInventoryIconPopup();
        registerStagePoints();
    } else if (type == "camera" && phase == "prePhoto") {
        // Noted before hiding, so that after the photo a bar that was already hidden stays hidden.
        _visibleBeforePhoto = isVisible();
        hide();
    } else if (type == "camera" && phase == "postPhoto") {
        // Without a preceding "prePhoto" there is no noted value, and the bar is left as it is.
        if (_visibleBeforePhoto.value_or(false)) show();
        _visibleBeforePhoto.reset();
    } else if (type == "flyer" && phase == "groupLocked") {
        const std::string group = event.value("group", std::string());
        // Collected before anything is dropped or picked up, since those calls run hooks that
        // could change the registry during the loop. An item that was ever picked up is not given
        // again.
        std::vector<std::string> found;
        for (const auto& [id, item] : _registeredItems.items()) {
            const Json fg = item.value("flyerGroup", Json());
            if (fg.is_object() && configText(fg, "name") == group && !hasItemBeenPickedUp(id))
                found.push_back(id);
        }
        for (const auto& id : found) {
            for (const auto& drop : idList(_registeredItems[id]["flyerGroup"].value("drop", Json::array())))
                dropItem(drop);
            // The group's name is captured by value because the event is gone when the timer
            // fires, and the flyers are looked up afresh then.
            _groupTimers.push_back(
                engine::runtime().timers().performWithDelay(kGroupFinishMs, [group](const Json&) {
                    if (!::kivo || !::kivo->flyers) return;
                    ::kivo->flyers->unlockGroup(group);
                    for (const auto& name : ::kivo->flyers->getFlyersInGroup(group))
                        ::kivo->flyers->removeFlyer(name, 500);
                }));
            // Handed over at once and silently, while the locked flyers stay in view until the
            // timer removes them.
            pickupItem(id, true);
        }
    }
    return false;
}
