#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/group.h"
#include "engine/json.h"
#include "kivo/core/subsystem.h"
#include "kivo/tools/notification.h"

// The notification layer and its list: the notifications of notifications.cfg, added at start-up
// and after every reset, and the camera tutorial's chain of ten.
class Notifications : public Subsystem {
  public:
    // Reads game/config/notifications.cfg (an empty record when missing); tests pass their own.
    Notifications();
    explicit Notifications(Json config);
    ~Notifications() override;

    void postInit() override;
    void update(double delta) override;
    bool input(const Json& event) override;
    bool tap(const Json&) override { return false; }
    void reset() override;
    void destroy() override {}

    // The id; a record whose id is already present adds nothing.
    std::string add(Json params);
    Notification* get(std::string_view id) const;
    bool remove(std::string_view id);
    bool remove(const Notification* notification);
    int getVisibleCount() const;
    int getFreeSlot() const { return getVisibleCount(); }
    void nudgeDown();
    void nudgeUp();
    void setUpCameraTutorial();

    void toFront();
    virtual void show();
    virtual void hide();
    bool isVisible() const { return _layer && _layer->isVisible; }

    const engine::display::GroupPtr& getVisual() const { return _layer; }
    std::size_t count() const { return _list.size(); }

  private:
    void addConfigured();

    Json _config;
    engine::display::GroupPtr _layer;
    std::vector<std::unique_ptr<Notification>> _list;
    // Finished ones wait a frame: their own transition callback is still running.
    std::vector<std::unique_ptr<Notification>> _retired;
};
