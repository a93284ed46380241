#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "kivo/display_seam.h"
#include "kivo/subsystem.h"

// Stand-in for the front end until the menus are built. It keeps the open/closed rules that the
// core and the stage engine rely on; its main menu is a title text and a "Play" label, and a tap
// on the label starts play.
class Frontend : public Subsystem {
  public:
    Frontend();
    ~Frontend() override;

    void postInit() override;
    void update(double delta) override;
    bool tap(const Json& event) override;

    // False before the menus were ever opened.
    virtual bool isOpen() const { return _open; }
    // dontShowStage keeps the current stage hidden.
    virtual void close(bool dontShowStage = false);
    // skipThumbnail: no slot thumbnail is taken when opening.
    virtual void toggle(bool skipThumbnail = false);
    // An id that names no screen changes nothing.
    void showScreen(std::string_view id);
    std::optional<std::string> getCurrentScreen() const { return _currentScreen; }
    std::optional<std::string> getCurrentPopup() const { return _currentPopup; }

    DisplaySeam::Handle titleText() const { return _title; }
    DisplaySeam::Handle playLabel() const { return _play; }

  private:
    void hideScreenObjects();

    Json _config;
    std::set<std::string> _screens;
    bool _open = false;
    std::optional<std::string> _currentScreen;
    std::optional<std::string> _currentPopup;
    DisplaySeam::Handle _title;
    DisplaySeam::Handle _play;
};
