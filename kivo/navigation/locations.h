/*
 * Declares one object that carries both the travel state and the panel drawn from it. Unlocked
 * ids, registered location records, the current area and the visited records sit in separate
 * fields, so lockAllLocations and unregisterAllLocations each empty one and leave the rest as it
 * was. The panel's state lives beside them: a vector of tiles, the bounds of the scrolling list,
 * and the selection and drag. Callers read this through const accessors, several of which refer to
 * the live members, and change it through methods that mostly take an id.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/rect.h"
#include "engine/display/rounded_rect.h"
#include "engine/display/text.h"
#include "engine/json.h"
#include "engine/runtime/events.h"
#include "engine/runtime/timers.h"
#include "kivo/core/subsystem.h"

// The areas and their locations: which area the player is in, which locations are unlocked for
// travel (by room scripts and by the configuration's rules, every frame), and travel itself.
// The same class is the map panel: a scrolling column of tiles under the area's title.
class Locations : public Subsystem {
  public:
    // The display objects are held by shared pointer, so a tile keeps them alive even once they
    // have left the screen. A new tile starts locked, not pressed and not highlighted.
    struct Tile {
        std::string id;
        std::shared_ptr<engine::display::Group> group;
        std::shared_ptr<engine::display::Rect> frame;
        std::shared_ptr<engine::display::Image> picture;
        std::shared_ptr<engine::display::Image> border;
        std::shared_ptr<engine::display::Text> label;
        std::shared_ptr<engine::display::Image> newIcon;
        std::shared_ptr<engine::display::Image> currentIcon;
        bool unlocked = false;
        bool pressed = false;
        bool highlighted = false;
    };

    // Reads game/config/locations.cfg.
    Locations();
    explicit Locations(Json config);
    ~Locations() override;

    // Rules and travel.
    void setArea(std::optional<std::string> id, bool noAutoUnlock = false);
    // The current area record (with its id), or null.
    Json getArea() const;
    virtual Json getAreaFromID(std::string_view id) const;
    std::optional<std::string> getLocation();
    virtual Json getLocationFromID(std::string_view id) const;
    bool currentlyInLocation(std::string_view id) const;
    bool isLocationUnlocked(std::string_view id) const;
    void unlockLocation(std::string_view id, bool silent = false, bool force = false);
    void lockLocation(std::string_view id);
    // The records in _registered stay, so countAvailable() drops to 0 while the registered
    // locations are still known.
    void lockAllLocations() { _unlocked.clear(); }
    // Assigns an empty object rather than null, so lookups by key still meet an object. Ids
    // already in _unlocked stay there and still count in countAvailable().
    void unregisterAllLocations() { _registered = Json::object(); }
    void onItemExamine(std::string_view itemId);
    void changeLocation(std::string_view id);
    bool disabled() const;
    // Hands out the live vector, not a copy: a loop over it must not lock or unlock locations on
    // the way, as a change to the vector can invalidate its iterators. Copy it first where that is
    // needed.
    const std::vector<std::string>& unlockedList() const { return _unlocked; }
    const Json& registeredLocations() const { return _registered; }

    void onLoad(std::string_view slot) override;
    void update(double delta) override;
    void reset() override;
    void destroy() override;

    // Panel.
    void open();
    virtual void close();
    virtual bool isOpen() const;
    void refresh();
    void postInit() override;
    bool input(const Json& event) override;
    bool tap(const Json& event) override;
    void button(const Json& event) override;
    // Counts ids in _unlocked, whether or not _registered holds a record for them.
    int countAvailable() const { return static_cast<int>(_unlocked.size()); }
    bool newLocationsAvailable() const;

    const std::vector<Tile>& tiles() const { return _tiles; }
    const std::shared_ptr<engine::display::Group>& panel() const { return _panel; }
    const std::shared_ptr<engine::display::Group>& list() const { return _list; }
    const std::shared_ptr<engine::display::Text>& title() const { return _title; }
    const std::shared_ptr<engine::display::RoundedRect>& back() const { return _back; }
    double listRestY() const { return _yMax; }
    double listLowestY() const { return _yMin; }
    // Empty means that no tile is selected; 0 could not say so, being a valid tile index.
    std::optional<int> selectedTile() const { return _selected; }

  private:
    void applyArea(const std::string& id, bool noAutoUnlock);
    void updateTitleFromArea();
    void makeTitle();
    void markVisited(std::string_view id);
    void writeVisited();
    void onStageLoaded(std::string_view stageName);
    void runUnlockRules();
    bool stageVisited(std::string_view stage) const;
    void saveGame() const;
    void clearSelection();
    double clampList(double y) const;
    void makeTile(const Json& location, int n, bool unlocked);
    std::optional<std::size_t> activeIndex() const;

    Json _config;
    // Starts as JSON null, the value getArea() gives when there is no area.
    Json _area;
    // The area a setArea is about to apply, until it does.
    std::optional<std::string> _pendingArea;
    Json _registered = Json::object();
    std::vector<std::string> _unlocked;
    std::optional<std::string> _location;
    Json _visitedLocations = Json::object();
    Json _visitedAreas = Json::object();
    engine::ListenerId _listener = 0;
    std::optional<engine::TimerId> _areaTimer;
    std::vector<std::uint64_t> _commands;

    std::shared_ptr<engine::display::Group> _panel;
    std::shared_ptr<engine::display::RoundedRect> _back;
    std::shared_ptr<engine::display::Image> _worldBar;
    std::shared_ptr<engine::display::Text> _title;
    std::shared_ptr<engine::display::Group> _list;
    std::vector<Tile> _tiles;
    // Both bounds start at 0, which leaves the list a range of a single point until they are set.
    double _yMax = 0, _yMin = 0;
    bool _initiated = false;
    std::optional<int> _selected;
    std::optional<std::size_t> _active;
    bool _dragFocus = false, _moved = false;
    double _dragOffset = 0, _pressY = 0;
    bool _consoleArmed = false;
};
