#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "kivo/core_roles.h"

namespace pockle {
class Inventory;
}

// Stand-in for the framework inventory until the player tools land: the slot's item store and
// the few queries the core routes by.
class Inventory : public InventoryRole {
  public:
    void onLoad(std::string_view slot) override;
    void reset() override;

    // Writes the current item store; false when nothing was written.
    virtual bool save();
    std::optional<std::string> export_() const;
    bool import_(std::string_view text);
    // Whether text would import, without changing anything.
    bool canImport(std::string_view text) const;

    virtual bool isIconDragged() const { return false; }
    // The stage engine's item use on release and its highlight rule read these.
    virtual std::optional<std::string> getCurrentlySelectedItemID() const { return std::nullopt; }
    virtual bool isPositionWithinInventory(double /*x*/, double /*y*/) const { return false; }
    virtual bool isOpen() const { return false; }
    virtual void close() {}
    virtual void deselectCurrentlySelectedItem() {}
    // Whether the current slot's store has a record for the id.
    virtual bool hasItemBeenPickedUp(std::string_view id) const;
    // Records the item in the current slot's store; the pop-up and sounds come with the player tools.
    virtual void pickupItem(std::string_view id, bool silent = false, const Json& message = nullptr,
                            bool noItemSound = false);
    virtual void toFront() {}
    virtual void floatingIconToFront() {}

    std::shared_ptr<pockle::Inventory> store() const { return _store; }

  private:
    std::shared_ptr<pockle::Inventory> _store;
};
