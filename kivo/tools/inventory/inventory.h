#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/bounds.h"
#include "engine/display/group.h"
#include "engine/display/image_sheet.h"
#include "engine/display/rect.h"
#include "engine/display/text.h"
#include "engine/json.h"
#include "engine/runtime/events.h"
#include "engine/runtime/timers.h"
#include "kivo/core/core_roles.h"
#include "kivo/tools/area_watch.h"

namespace pockle {
class Inventory;
}
class ItemIcon;
class Prop;

// The player's items: the registry of inventory.cfg, the current slot's item store, pick-up,
// drop and combining; the bar of held items at the bottom of the screen with its pointer and
// controller handling; using and examining items and the action phrase.
//
// Hooks a pick-up triggers, in order: the theatre's stages (onItemPickup, from the top), the
// automatic combinations, the caption, sounds and pop-up, the current stage's scripts once more,
// then the "inventory"/"pickup" event and the autosave.
class Inventory : public InventoryRole {
  public:
    // Reads game/config/inventory.cfg.
    Inventory();
    explicit Inventory(Json config);
    ~Inventory() override;
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    void postInit() override;
    void onLoad(std::string_view slot) override;
    void reset() override;
    void destroy() override;
    void update(double delta) override;
    bool input(const Json& event) override;
    bool tap(const Json& event) override;
    void button(const Json& event) override;
    // The framework event; never takes it.
    bool kivo(const Json& event);

    // Items.
    void registerItem(std::string_view id, const Json& record = nullptr);
    std::optional<Json> getItem(std::string_view id) const;
    const Json& getItems() const { return _registeredItems; }
    virtual void pickupItem(std::string_view id, bool silent = false, const Json& message = nullptr,
                            bool noItemSound = false);
    void pickupItems(const Json& ids, const Json& message = nullptr);
    void pickupItemsEX(const std::vector<std::string>& ids);
    void pickupAllItems();
    virtual bool hasItemBeenPickedUp(std::string_view id) const;
    // slot: a number N or "slotN"; answered from that slot's file as last saved.
    bool hasItemBeenPickedUp(std::string_view id, const Json& slot) const;
    bool isItemCurrentlyHeld(std::string_view id, const Json& slot = nullptr) const;
    void dropItem(std::string_view id, bool forget = false);
    void dropAllItems(bool forget = false);
    void combine(std::string_view a, std::string_view b);
    void tryAutoCombine(std::string_view id);
    std::optional<std::string> export_() const override;
    bool import_(std::string_view text) override;
    bool canImport(std::string_view text) const override;
    bool save() override;
    void load();
    void disableEncoding();
    void enableEncoding();
    bool isEncodingDisabled() const;
    void showInventoryIconPopup(const Json& ids);
    void hideInventoryIconPopup();
    std::shared_ptr<engine::display::ImageSheet> getImageSheet(std::string_view name = "default") const;

    // The bar.
    void refresh();
    void open(bool instant = false);
    void close(bool instant = false);
    virtual bool isOpen() const { return _isOpen; }
    void show();
    void hide();
    bool isVisible() const;
    double getY() const;
    bool isTransitioning() const { return _isTransitioning; }
    double getHeight() const;
    double getIconsHeight() const;
    void toFront() override;
    bool selectItem(std::string_view id, bool noExamine = false);
    void deselectCurrentlySelectedItem();
    bool isPrimaryIconBeingDragged() const;
    bool isIconDragged() const override { return isPrimaryIconBeingDragged(); }
    void movePrimaryIconToFront();
    void sendFloatingIconToFront();
    void floatingIconToFront() override { sendFloatingIconToFront(); }
    void destroyFloatingIcon();
    int countItems() const;
    std::vector<std::string> getItemsForDisplay() const;
    // The theatre's test on a release: inside the back.
    virtual bool isPositionWithinInventory(double x, double y) const;
    bool isPositionWithinInventory(const Json& point, bool iconsOnly = false) const;
    // Whether the pointer resting at a content point opens the bar by itself (its lower edge).
    bool opensUnderPointer(double x, double y) const;
    // {x, y, xOffset, yOffset} of the dragged icon, null without a drag.
    Json getDraggingItemPosition() const;
    std::optional<engine::display::Bounds> getDraggingItemBounds() const;
    // {width, height} of the selected icon, null without one.
    Json getDraggingItemSize() const;

    // Using and examining.
    bool use(std::string_view id, const Json& point);
    virtual std::optional<std::string> getCurrentlySelectedItemID() const;
    void onFlyerClose();
    void clearPrimaryProp();
    void _createIconNameLabel();
    void _destroyIconNameLabel();
    std::optional<int> getItemIndexFromID(std::string_view id) const;
    std::optional<std::string> getItemIDFromIndex(int index) const;

    std::shared_ptr<pockle::Inventory> store() const { return _inventory; }
    const std::vector<std::shared_ptr<ItemIcon>>& icons() const { return _iconList; }
    const std::shared_ptr<engine::display::Group>& visual() const { return _visual; }
    // The action phrase on screen, empty when none.
    std::string actionPhrase() const;
    const std::string& waitingActionPhrase() const { return _actionPhraseToBeCreated; }
    // The action phrase's back, nullptr while no phrase shows.
    const std::shared_ptr<engine::display::Rect>& actionPhraseBack() const { return _iconNameLabelBack; }
    ItemIcon* primaryIcon() const { return _primaryIcon.get(); }
    ItemIcon* secondaryIcon() const { return _secondaryIcon.get(); }
    bool hasPickupPopup() const { return _floatingPickupIcon != nullptr; }
    const engine::display::DisplayObjectPtr& pickupPopup() const { return _floatingPickupIcon; }

    // Called by an icon: its selection opens flyers, tells the locations and dispatches.
    void iconSelected(ItemIcon& icon, bool noExamine);
    void iconDeselected(ItemIcon& icon);

    // The record whose examine flyers a selection in the bar last opened.
    Json examintedItem;

  private:
    struct Point {
        double x = 0;
        double y = 0;
    };

    // Settings, with the value used when unset.
    static bool setting(std::string_view key);
    static double number(std::string_view key, double fallback);

    void loadConfig(Json config);
    void registerCommands();
    void dispatch(std::string_view phase, std::optional<std::string> id = std::nullopt) const;
    std::string pickupPhrase(const Json& item) const;
    void showMessage(const Json& text) const;
    void playSound(std::string_view name) const;
    void registerStagePoints();
    void cancelGroupTimers();

    // An autosave asked for during a pick-up or a combination waits for the outermost one to
    // end, so a combination is written once and only after its parts have gone. finish saves
    // what is owed; a hold left by an exception only lets go.
    class SaveHold {
      public:
        explicit SaveHold(Inventory& inventory) : _inventory(&inventory) { ++inventory._saveHolds; }
        ~SaveHold() {
            if (_inventory) --_inventory->_saveHolds;
        }
        SaveHold(const SaveHold&) = delete;
        SaveHold& operator=(const SaveHold&) = delete;
        void finish();

      private:
        Inventory* _inventory;
    };

    // Bar internals.
    double iconSize() const;
    double buffer() const;
    double statusBarHeight() const;
    double backHeight() const;
    double rowsHeight() const;
    // Where the bar's group rests open and shut.
    double openY() const;
    double closedY() const;
    void placeForArea();
    int rowCount() const;
    bool showsNothing() const { return getItemsForDisplay().empty(); }
    engine::display::DisplayObjectPtr makeArt(const Json& item, engine::display::Group* parent,
                                              double size) const;
    std::optional<Point> pointerPosition() const;
    bool inIconRows(double x, double y) const;
    bool inBack(double x, double y) const;
    bool onHudInventoryButton(double x, double y) const;
    bool onHudBackButton(double x, double y) const;
    void cancelSlides(bool all);
    void forgetSelection();
    void returnToAnchor(ItemIcon& icon);
    void _dragPrimaryIcon(const Json& event);
    std::optional<bool> barClosedInput(const std::string& phase, double x, double y, const Json& event);
    std::optional<bool> barOpenInput(const std::string& phase, double x, double y, const Json& event);
    void openExamineFlyers(const Json& item, std::string_view id);
    Prop* usableProp() const;
    std::string translatedName(const Json& item) const;
    std::string makePhrase();
    void makeLabel(const std::string& phrase);
    void keepLabelClearOfBackButton();
    bool propUnderBand(double x, double y) const;

    Json _config = Json::object();
    Json _registeredItems = Json::object();
    Json _combinations = Json::array();
    std::map<std::string, std::shared_ptr<engine::display::ImageSheet>, std::less<>> _imagesheets;
    std::string _defaultImageSheetName = "default";
    std::shared_ptr<pockle::Inventory> _inventory;

    std::shared_ptr<engine::display::Group> _visual;
    std::shared_ptr<engine::display::Rect> _back;
    std::shared_ptr<engine::display::Group> _icons;
    std::vector<std::shared_ptr<ItemIcon>> _iconList;
    engine::display::DisplayObjectPtr _floatingIcon;
    engine::display::DisplayObjectPtr _floatingPickupIcon;
    std::shared_ptr<engine::display::Text> _iconNameLabel;
    std::shared_ptr<engine::display::Rect> _iconNameLabelBack;
    double _iconNameLabelY = 0;
    std::string _actionPhraseToBeCreated;

    std::shared_ptr<ItemIcon> _primaryIcon;
    std::shared_ptr<ItemIcon> _secondaryIcon;
    Prop* _primaryProp = nullptr;
    int _itemsPerRow = 1;
    int _currentRowCount = 0;
    bool _isOpen = false;
    bool _isTransitioning = false;
    bool _inventoryHasBeenOpenedAutomatically = false;
    // A pick-up, drop or combination while the bar was closed: its rows are rebuilt before the
    // pointer next asks for their bounds.
    bool _stale = false;
    bool _releaseUsed = false;
    engine::display::DisplayObjectPtr _button;
    std::optional<Point> _currentPosition;
    std::string _currentPhase;
    std::optional<bool> _visibleBeforePhoto;

    engine::ListenerId _listener = 0;
    std::vector<std::pair<std::string, std::uint64_t>> _commands;
    std::vector<std::string> _stagePoints;
    // The timers that finish locked flyer groups; they belong to the game they started in.
    std::vector<engine::TimerId> _groupTimers;
    int _saveHolds = 0;
    bool _saveOwed = false;
    AreaWatch _area;
};
