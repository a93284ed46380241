#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "kivo/libs/inventory/inventory.h"

namespace pockle {

// Pockle.Inventory: item stores by name (one per save slot), with the primary store "pockle"
// receiving the forwarded store operations.
class InventoryLibrary {
  public:
    static InventoryLibrary& instance();
    InventoryLibrary();

    // The store registered under the name, or a new one registered under it (not loaded).
    std::shared_ptr<Inventory> loadInventory(std::string_view name);
    // The store registered under the name; the primary store for no name or an unknown one.
    std::shared_ptr<Inventory> getInventory(std::string_view name = {}) const;
    bool inventoryExists(std::string_view name) const;

    Inventory& primary() { return *_primary; }
    // Tests only: forgets every registered store and starts a new primary one.
    void resetForTesting();

    // Forwarded to the primary store.
    void init(const Json& options = Json::object()) { _primary->init(options); }
    void pickupItem(std::string_view id, int amount = 1) { _primary->pickupItem(id, amount); }
    void dropItem(std::string_view id, int amount = 1, bool removeRecord = false) {
        _primary->dropItem(id, amount, removeRecord);
    }
    bool hasItemBeenPickedUp(std::string_view id) const { return _primary->hasItemBeenPickedUp(id); }
    bool isItemCurrentlyHeld(std::string_view id) const { return _primary->isItemCurrentlyHeld(id); }
    int countItem(std::string_view id) const { return _primary->countItem(id); }
    int countItems() const { return _primary->countItems(); }
    Json getItems(bool idsOnly = false) const { return _primary->getItems(idsOnly); }
    std::string export_() const { return _primary->export_(); }
    bool import_(const Json& value) { return _primary->import_(value); }
    bool save() { return _primary->save(); }
    void load() { _primary->load(); }
    void reset() { _primary->reset(); }
    void destroy() { _primary->destroy(); }

  private:
    std::shared_ptr<Inventory> _primary;
    std::map<std::string, std::shared_ptr<Inventory>, std::less<>> _stores;
};

}  // namespace pockle
