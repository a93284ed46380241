/*
 * Forwards the inventory calls to the item store of the slot last given to onLoad. Without a
 * store, changes do nothing, save and import answer false and export gives nothing.
 */
#include "kivo/inventory.h"

#include "kivo/libs/inventory/inventory_library.h"
#include "kivo/libs/pockle.h"

void Inventory::onLoad(std::string_view slot) {
    _store = Pockle.Inventory.loadInventory(slot);
    // A store that is loaded already is used as it stands.
    if (_store && !_store->isLoaded()) _store->load();
}

void Inventory::reset() {
    if (_store) _store->reset();
}

bool Inventory::hasItemBeenPickedUp(std::string_view id) const {
    return _store && _store->hasItemBeenPickedUp(id);
}

void Inventory::pickupItem(std::string_view id, bool, const Json&, bool) {
    if (_store) _store->pickupItem(id);
}

bool Inventory::save() {
    return _store && _store->save();
}

std::optional<std::string> Inventory::export_() const {
    if (!_store) return std::nullopt;
    return _store->export_();
}

bool Inventory::import_(std::string_view text) {
    return _store && _store->import_(Json(std::string(text)));
}

bool Inventory::canImport(std::string_view text) const {
    // Needs no store: the second argument is then simply false.
    return pockle::Inventory::decodeText(text, _store && _store->isEncodingDisabled()).has_value();
}
