#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/rect.h"
#include "engine/display/shape.h"
#include "engine/display/text.h"
#include "engine/json.h"
#include "engine/runtime/events.h"
#include "engine/runtime/transitions.h"
#include "kivo/core/core_roles.h"
#include "kivo/tools/area_watch.h"

// The heads-up display over the rooms: nine buttons whose visibility is decided every frame,
// the invisible previous-stage zone along the bottom, the locations button's badge and bounce,
// the fading of the buttons on desktop, immersive mode, and the build label and debug readout.
class Hud : public HudRole {
  public:
    // One HUD button: a back (square or circle) and its default and over images; a base image,
    // when the theme has one, lives in the HUD's group so that it neither fades nor bounces.
    class Button : public engine::display::Group {
      public:
        std::string name;
        engine::display::ShapePtr back;
        engine::display::GroupPtr icon;
        engine::display::ImagePtr defaultImage;
        engine::display::ImagePtr overImage;
        engine::display::ImagePtr base;

        void press();
        void release();
        bool isPressed() const { return _pressed; }
        void affixBase();
        bool atPosition(double x, double y) const;

      private:
        bool _pressed = false;
    };
    using ButtonPtr = std::shared_ptr<Button>;

    // What the buttons' rows are decided from, gathered from the other subsystems each frame.
    struct State {
        bool cameraPickedUp = false;
        int photoCount = 0;
        bool albumOpen = false;
        bool locationsDisabled = false;
        int locationsUnlocked = 0;
        bool windowOpen = false;
        bool previousStageSet = false;
        bool mapOpen = false;
        bool hintsOpen = false;
        int fixedFlyers = 0;
        bool inventoryOpen = false;
        int itemsToDisplay = 0;
    };

    // The button names in the order they are made.
    static const std::vector<std::string>& buttonNames();
    // "hudButtonSize", with the one fallback everything that keeps clear of the buttons uses.
    static double buttonSize();

    // Reads game/config/hud.cfg; tests pass their own configuration.
    Hud();
    explicit Hud(Json config);
    ~Hud() override;

    void postInit() override;
    void update(double delta) override;
    bool input(const Json& event) override;
    bool tap(const Json&) override { return false; }
    void button(const Json& event) override;
    void destroy() override;
    void reload();

    bool kivo(const Json& event);
    void locationUnlocked(const Json& event);

    void pressButton(std::string_view name);
    const engine::display::GroupPtr& getVisual() const { return _group; }
    ButtonPtr getButton(std::string_view name) const;
    const std::map<std::string, ButtonPtr, std::less<>>& getButtons() const { return _buttons; }

    virtual void show();
    void hide() override;
    bool isVisible() const { return _group && _group->isVisible; }
    bool inputOverButton() const { return _overButton; }
    bool shouldBeHiddenInCurrentStage() const;
    bool shouldBeHiddenInStage(std::string_view stageId) const;
    void fadeOut();
    void fadeIn();

    void markButtonAsHidden(std::string_view name) { _hidden[std::string(name)] = true; }
    void markButtonAsUnhidden(std::string_view name) { _hidden[std::string(name)] = false; }
    void markButtonAsDisabled(std::string_view name) { _disabled[std::string(name)] = true; }
    void markButtonAsEnabled(std::string_view name) { _disabled[std::string(name)] = false; }
    bool isButtonMarkedAsDisabled(std::string_view name) const;
    bool isButtonMarkedAsHidden(std::string_view name) const;
    // The front end re-enables the back button whenever it closes.
    void enableBackButton() { markButtonAsEnabled("back"); }

    void toFront();
    void hideBuildLabel();
    void showBuildLabel();
    std::string getTheme() const;
    bool isPositionOverBackButton(double x, double y) const override;

    // Which buttons the rows show for a state, before the hidden marks.
    std::map<std::string, bool> buttonRows(const State& state) const;
    State currentState() const;

    const std::shared_ptr<engine::display::Rect>& previousStageZone() const { return _zone; }
    const std::shared_ptr<engine::display::Rect>& mainArea() const { return _mainArea; }
    const engine::display::GroupPtr& buttonGroup() const { return _buttonGroup; }
    const engine::display::ImagePtr& badge() const { return _badge; }
    const std::shared_ptr<engine::display::Text>& buildLabel() const { return _buildLabel; }
    const std::shared_ptr<engine::display::Text>& debugLabel() const { return _debugLabel; }
    const std::shared_ptr<engine::display::Rect>& debugBacking() const { return _debugBacking; }
    // The readout's text as it would be built now.
    std::string debugText() const;

  private:
    void initialize();
    ButtonPtr makeButton(const std::string& name);
    void layout();
    void placeZone();
    void placeMainArea();
    // Everything placed from the content area, placed again for the one the window has now.
    void placeForArea();
    void makeLabels();
    void rebuildDebugLabel();
    void bounceRise();
    void bounceFall();
    bool bounceAllowed() const;
    bool isLocationsOpen() const;
    bool isHintsOpen() const;
    bool isAlbumOpen() const;
    bool isInventoryOpen() const;
    bool iconDragged() const;
    bool frontendOpen() const;
    void removeVisuals();

    Json _config;
    engine::display::GroupPtr _group;
    std::shared_ptr<engine::display::Rect> _zone;
    std::shared_ptr<engine::display::Rect> _mainArea;
    engine::display::GroupPtr _buttonGroup;
    std::map<std::string, ButtonPtr, std::less<>> _buttons;
    engine::display::ImagePtr _badge;
    std::shared_ptr<engine::display::Text> _buildLabel;
    std::shared_ptr<engine::display::Text> _debugLabel;
    std::shared_ptr<engine::display::Rect> _debugBacking;
    ButtonPtr _activeButton;
    bool _overButton = false;
    bool _inMainArea = false;
    std::map<std::string, bool, std::less<>> _hidden;
    std::map<std::string, bool, std::less<>> _disabled;
    std::optional<bool> _visibleBeforePhoto;
    std::optional<double> _restHeight;
    engine::TransitionId _fadeInTransition = 0;
    engine::TransitionId _fadeOutTransition = 0;
    bool _fadingIn = false;
    bool _fadingOut = false;
    bool _buildLabelHidden = false;
    engine::ListenerId _kivoListener = 0;
    engine::ListenerId _locationListener = 0;
    AreaWatch _area;
};
