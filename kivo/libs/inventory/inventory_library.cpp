/*
 * Keeps named item stores in one shared registry, creating a store on its first load and answering
 * lookups of unknown names with the primary store, which is itself registered as "pockle".
 */
#include "kivo/libs/inventory/inventory_library.h"

namespace pockle {

InventoryLibrary& InventoryLibrary::instance() {
    static InventoryLibrary library;
    return library;
}

InventoryLibrary::InventoryLibrary() : _primary(std::make_shared<Inventory>("pockle")) {
    _stores["pockle"] = _primary;
}

void InventoryLibrary::resetForTesting() {
    _stores.clear();
    // The member and the map entry must share one object, or forwarded calls and lookups by name
    // would act on different stores.
    _primary = std::make_shared<Inventory>("pockle");
    _stores["pockle"] = _primary;
}

std::shared_ptr<Inventory> InventoryLibrary::loadInventory(std::string_view name) {
    if (auto it = _stores.find(name); it != _stores.end()) return it->second;
    auto store = std::make_shared<Inventory>(name);
    _stores.emplace(std::string(name), store);
    return store;
}

std::shared_ptr<Inventory> InventoryLibrary::getInventory(std::string_view name) const {
    if (!name.empty())
        if (auto it = _stores.find(name); it != _stores.end()) return it->second;
    return _primary;
}

bool InventoryLibrary::inventoryExists(std::string_view name) const {
    return !name.empty() && _stores.find(name) != _stores.end();
}

}  // namespace pockle
