/*
 * Switches one bar icon between its selected, highlighted and bare looks and reports selection
 * changes to the inventory. Selecting first deselects the owner's icons, then restyles this one
 * and calls iconSelected, which may open flyers. Deselecting also ends a drag.
 */
#include "kivo/tools/inventory/item_icon.h"

#include <utility>

#include "kivo/core/config.h"
#include "kivo/tools/inventory/inventory.h"

ItemIcon::ItemIcon(Inventory& owner, std::string itemId, Json record)
    : id(std::move(itemId)), item(std::move(record)), inventory(&owner) {}

bool ItemIcon::flag(const char* key) const {
    return configFlag(item, key);
}

void ItemIcon::stroke(double alpha) {
    if (!border) return;
    border->setStrokeColor(
        {1, 1, 1, static_cast<float>(settingOn("inventoryIconBordersEnabled") ? alpha : 0)});
}

void ItemIcon::highlight() {
    _highlighted = true;
    if (group) group->alpha = 1;
}

void ItemIcon::unhighlight() {
    _highlighted = false;
    if (group) group->alpha = settingOn("inventoryIconsFadeWhenNotInFocusEnabled") ? 0.75 : 1;
}

void ItemIcon::select(bool noExamine) {
    if (_owner)
        for (const auto& other : _owner->icons()) other->deselect();
    stroke(1);
    if (group) group->alpha = 1;
    _selected = true;
    if (inventory) inventory->iconSelected(*this, noExamine);
}

void ItemIcon::deselect() {
    // The old state decides whether the inventory is told and the floating icon removed, so
    // deselecting the whole bar sends no events for icons that were not selected. The look and the
    // drag marks are reset either way.
    const bool was = _selected;
    _selected = false;
    if (was && inventory) inventory->iconDeselected(*this);
    stroke(0.25);
    if (group) group->alpha = settingOn("inventoryIconsFadeWhenNotInFocusEnabled") ? 0.75 : 1;
    if (_owner && was) _owner->destroyFloatingIcon();
    beingDragged = false;
    clearAnchor();
}

void ItemIcon::hideBorder() {
    if (border) border->setStrokeWidth(0);
    if (back) back->isVisible = false;
    if (examineIcon) examineIcon->isVisible = false;
}

void ItemIcon::showBorder() {
    if (border) border->setStrokeWidth(1);
    if (back) back->isVisible = true;
    if (examineIcon) examineIcon->isVisible = examinable();
}
