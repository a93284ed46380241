#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/rect.h"
#include "engine/json.h"
#include "engine/runtime/events.h"
#include "kivo/core/core_roles.h"
#include "kivo/frontend/popup.h"
#include "kivo/frontend/screen.h"
#include "kivo/tools/area_watch.h"

class Stage;

// The menu layer: a background (stage, image, colour layer) under the screens, the registries
// of screens and popups, opening and closing the menus over the game, and the configuration
// getters the screens and elements read. While open it is the first receiver of every pointer
// event and tap; a popup takes them first whether or not the menus are open.
class Frontend : public FrontendRole {
  public:
    // Reads game/config/frontend.cfg.
    Frontend();
    // With the configuration given (tests of the getters).
    explicit Frontend(Json config);
    ~Frontend() override;

    // Builds the background, the screens and the popups, then closes.
    void postInit() override;
    void update(double delta) override;
    bool input(const Json& event) override;
    bool tap(const Json& event) override;
    void destroy() override;

    // A name the registry does not hold only refreshes the background.
    void showScreen(std::string_view name) override;
    // A name the registry does not hold does nothing; a popup shown before is hidden first.
    void showPopup(std::string_view name, PopupCallback callback = nullptr, const Json& params = nullptr);
    void hidePopup();
    // Closes when open (play starts), else opens over the game; skipThumbnail skips the slot
    // thumbnail when opening.
    void toggle(bool skipThumbnail = false) override;
    // Hides the menus without starting play; keeps the popup and the background stage.
    void close(bool keepStageHidden = false) override;
    bool isOpen() const override { return _isOpen; }
    Screen* getCurrentScreen() const { return _currentScreen; }
    Popup* getCurrentPopup() const { return _currentPopup; }
    Screen* getScreen(std::string_view name) const;
    Popup* getPopup(std::string_view name) const;
    // Replaces (or adds) a screen of the registry; the next front-end screens register here.
    void registerScreen(std::string_view name, std::unique_ptr<Screen> screen);
    void registerPopup(std::string_view name, std::unique_ptr<Popup> popup);

    // The role's record with name and size for the running platform; a role or value that is
    // missing gives the default font at size 10 (and one printed line).
    Json getFont(std::string_view role) const;
    Json getTitleImage() const;
    double getButtonGap() const;
    double getButtonOffset() const;
    bool placeSocialButtonsAtBottom() const;
    // The configured colours with primary filled in.
    Json getColours() const;

    void startAdjustingVolume() { _volumeBeingAdjusted = true; }
    void stopAdjustingVolume() { _volumeBeingAdjusted = false; }
    bool isVolumeBeingAdjusted() const { return _volumeBeingAdjusted; }

    // The background, then the current popup.
    void toFront();
    // Places the background, the built screens and the popups again when the content area
    // changed (every frame, before anything is drawn).
    void layOutIfStale();

    const engine::display::GroupPtr& getVisual() const { return _visual; }
    Stage* getBackgroundStage() const { return _stage.get(); }
    const std::shared_ptr<engine::display::Image>& getImage() const { return _image; }
    const std::shared_ptr<engine::display::Rect>& getColourLayer() const { return _colour; }
    const Json& config() const { return _config; }

    static constexpr const char* kDefaultFont = "fenwold";
    static constexpr double kDefaultFontSize = 10;

  private:
    void buildBackground();
    void destroyBackground();
    void refreshBackground();
    void storeThumbnail();

    Json _config;
    engine::display::GroupPtr _visual;
    std::unique_ptr<Stage> _stage;
    std::shared_ptr<engine::display::Image> _image;
    std::shared_ptr<engine::display::Rect> _colour;
    std::map<std::string, std::unique_ptr<Screen>, std::less<>> _screens;
    std::vector<std::string> _screenOrder;
    std::map<std::string, std::unique_ptr<Popup>, std::less<>> _popups;
    Screen* _currentScreen = nullptr;
    Popup* _currentPopup = nullptr;
    bool _isOpen = false;
    bool _volumeBeingAdjusted = false;
    std::optional<engine::ListenerId> _kivoListener;
    mutable std::set<std::string> _fontWarnings;
    // The content area everything was last placed for.
    AreaWatch _area;
};
