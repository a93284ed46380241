#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/display/text.h"
#include "engine/json.h"
#include "kivo/core_roles.h"

// Stand-in for the front end until the menus are built. It keeps the open/closed rules that the
// core and the stage engine rely on; its main menu is a title and a "Play" label over a dark
// background filling the content area, and a tap or click on the label starts play.
class Frontend : public FrontendRole {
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
    virtual void showPopup(std::string_view name, const Json& /*params*/ = nullptr,
                           std::function<void(const Json&)> callback = nullptr) {
        _currentPopup = std::string(name);
        _popupCallback = std::move(callback);
    }
    // The open popup's button number index (from 1) is released; the popup goes.
    void answerPopup(int index) {
        auto callback = std::move(_popupCallback);
        _popupCallback = nullptr;
        _currentPopup.reset();
        if (callback) callback(Json{{"phase", "released"}, {"index", index}});
    }

    const std::shared_ptr<engine::display::Group>& menu() const { return _menu; }
    const std::shared_ptr<engine::display::Rect>& background() const { return _background; }
    const std::shared_ptr<engine::display::Text>& titleText() const { return _title; }
    const std::shared_ptr<engine::display::Text>& playLabel() const { return _play; }

  private:
    void hideScreenObjects();
    void buildMainMenu();

    Json _config;
    std::set<std::string> _screens;
    bool _open = false;
    std::optional<std::string> _currentScreen;
    std::optional<std::string> _currentPopup;
    std::function<void(const Json&)> _popupCallback;
    std::shared_ptr<engine::display::Group> _menu;
    std::shared_ptr<engine::display::Rect> _background;
    std::shared_ptr<engine::display::Text> _title;
    std::shared_ptr<engine::display::Text> _play;
};
