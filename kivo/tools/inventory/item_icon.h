#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/rounded_rect.h"
#include "engine/json.h"

class Inventory;

// One item's icon in the bar: a back, the item's art with its frame stroke, and the examine mark.
// Selection, highlight and the drag marks live here; the bar decides when they change.
class ItemIcon {
  public:
    ItemIcon(Inventory& inventory, std::string id, Json item);

    void highlight();
    void unhighlight();
    bool isHighlighted() const { return _highlighted; }
    // Deselects every icon of the bar first; opens the examine flyers unless noExamine.
    void select(bool noExamine = false);
    void deselect();
    void hideBorder();
    void showBorder();
    bool isSelected() const { return _selected; }
    bool examinable() const { return item.is_object() && item.contains("examine"); }
    bool flag(const char* key) const;
    void clearAnchor() {
        _x0.reset();
        _y0.reset();
        _xOffset.reset();
        _yOffset.reset();
    }

    std::string id;
    Json item;
    Inventory* inventory = nullptr;
    Inventory* _owner = nullptr;
    std::shared_ptr<engine::display::Group> group;
    std::shared_ptr<engine::display::RoundedRect> back;
    engine::display::DisplayObjectPtr frame;  // the art: a filled rounded square or a sprite
    std::shared_ptr<engine::display::RoundedRect> border;
    std::shared_ptr<engine::display::Image> examineIcon;
    bool inFocus = false;
    bool beingDragged = false;
    std::optional<double> _x0, _y0;
    std::optional<double> _xStart, _yStart;
    std::optional<double> _xOffset, _yOffset;
    bool _selected = false;
    bool _highlighted = false;

  private:
    void stroke(double alpha);
};
