#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/rounded_rect.h"
#include "engine/json.h"
#include "kivo/core/core_roles.h"
#include "kivo/navigation/flyer.h"

// The one manager of flyers: places them, remembers where each named one was, snaps the pieces
// of a group together and locks a complete group, keeps the stacking, and draws a dark back
// panel with a close button behind the flyers that are not free-roaming. The core offers it the
// pointer ahead of the location map, the hints, the inventory and the stage.
class Flyers : public FlyersRole {
  public:
    struct Created {
        std::string name;
        std::shared_ptr<Flyer> flyer;
    };

    // Reads game/config/flyers.cfg.
    Flyers();
    explicit Flyers(Json config);
    ~Flyers() override;

    std::optional<Created> createFlyer(Flyer::Source source, std::optional<std::string> name = std::nullopt,
                                       bool noRelock = false,
                                       std::optional<engine::files::Base> baseDir = std::nullopt,
                                       bool resizable = false, bool freeRoaming = false,
                                       Flyer::ButtonCallback onButton = nullptr);
    std::shared_ptr<Flyer> getFlyer(std::string_view name) const;
    bool isFlyerVisible(std::string_view name) const;
    int countFlyers(bool onlyFixed = false) const;
    virtual void removeFlyer(std::string_view name, double fadeMs = 0);
    void removeAllFlyers(double fadeMs = 0);
    void releaseCurrentFlyer();
    std::pair<double, double> getFreePosition(Flyer& flyer);
    virtual Json getFlyerDefinition(std::string_view name) const;
    std::optional<engine::display::Bounds> getBounds() const;
    bool pointInBounds(double x, double y) const override;
    bool pointInPanel(double x, double y) const;
    Json getGroup(std::string_view group) const;
    bool isGroupVisible(std::string_view group) const;
    bool isGroupLocked(std::string_view group, bool ignoreVisibility = false) const;
    void lockGroup(std::string_view group);
    virtual void unlockGroup(std::string_view group);
    Json connectionExists(std::string_view group, std::string_view primary, std::string_view secondary) const;
    virtual std::vector<std::string> getFlyersInGroup(std::string_view group) const;
    void positionGroup(std::string_view group, double x, double y);
    void sendAllFlyersToFront();
    virtual void hide();
    virtual void show();
    bool isVisible() const { return _layer->isVisible; }

    void postInit() override;
    // A slot's flyers, connections, locks and positions are its own.
    void onLoad(std::string_view slot) override;
    void update(double delta) override;
    bool input(const Json& event) override;
    bool tap(const Json& event) override;
    void reset() override;
    void destroy() override {}

    bool hasPrimaryFlyer() const override { return _primaryFlyer != nullptr; }
    bool cursorInput(const Json& event) override;

    // Whether the flyer is one of the live ones (a removed one counts for nothing).
    bool isLive(const std::shared_ptr<Flyer>& flyer) const;
    const std::shared_ptr<engine::display::Group>& layer() const { return _layer; }
    const std::shared_ptr<engine::display::RoundedRect>& backPanel() const { return _panel; }
    const std::shared_ptr<engine::display::Image>& closeButton() const { return _close; }
    const Json& rememberedPositions() const { return _positions; }

    // The live flyers by name; the flyer being handled; the one created, handled or placed last.
    std::map<std::string, std::shared_ptr<Flyer>> _flyers;
    std::shared_ptr<Flyer> _primaryFlyer;
    std::shared_ptr<Flyer> _lastTouchedFlyer;

  private:
    void readFlags();
    void makePanel();
    void restoreLockedGroups();
    void updateConnections(const std::string& group, const Json& pairs);
    void updateLock(const std::string& group, const Json& pairs);
    void closeAll();
    void setCloseTint(bool yellow);
    bool overClose(double x, double y) const;
    bool panelVisible() const { return _panel && _panel->isVisible; }
    // Live flyers from the top of the drawing order down.
    std::vector<std::shared_ptr<Flyer>> topDown() const;
    static std::string connectionKey(std::string_view group, std::string_view primary,
                                     std::string_view secondary);

    Json _config;
    std::shared_ptr<engine::display::Group> _layer;
    std::shared_ptr<engine::display::RoundedRect> _panel;
    std::shared_ptr<engine::display::Image> _close;
    bool _closePressed = false;
    Json _connections = Json::object();
    Json _locks = Json::object();
    Json _positions = Json::object();
    // Flyers fading out: out of _flyers, still hit by pointInBounds until destroyed.
    std::vector<std::shared_ptr<Flyer>> _fading;
};
