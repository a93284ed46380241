#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/json.h"
#include "kivo/core/core_roles.h"

// The framework input: the input configuration's actions for player 1, the cursor's states, the
// points of interest the navigation actions jump the cursor between, and the two switches (input
// disabled, keyboard disabled) the rest of the framework tests.
//
// Sections hold their objects weakly: a stage that goes away takes its props' points with it,
// so a rebuilt stage never leaves stale targets behind.
class Input : public InputRole {
  public:
    struct Position {
        double x = 0;
        double y = 0;
        std::string id;
        bool operator==(const Position&) const = default;
    };

    // Reads "input.cfg" (required) and "cursors.cfg" (optional), registers the actions for
    // player 1 and creates the cursor states.
    Input();

    // Once per frame: clears the last jump, picks the current section from what is open, keeps
    // the cursor in line with the settings and refreshes the jump positions.
    void update(double delta) override;
    // A navigation action just pressed (with "manualCursorMovement" not held) jumps.
    void button(const Json& event) override;

    void setCurrentPOISection(std::string_view name);
    const std::optional<std::string>& getCurrentPOISection() const { return _currentSection; }

    // An empty section name means the current section throughout.
    virtual void registerPointOfInterest(std::string_view section,
                                         const engine::display::DisplayObjectPtr& object,
                                         std::string_view id);
    virtual void removePointOfInterest(std::string_view section, std::string_view id);
    void removePointOfInterest(std::string_view section, const engine::display::DisplayObjectPtr& object,
                               std::string_view id);
    void clearPointsOfInterest(std::string_view section = {});
    std::vector<engine::display::DisplayObjectPtr> getPointsOfInterest(std::string_view section = {}) const;
    // The registered id of the object in the section, empty when it is not there.
    std::string getPointOfInterestID(const engine::display::DisplayObjectPtr& object,
                                     std::string_view section = {}) const;
    // The content position a jump to the object lands on: the one computed in the last update,
    // else its own x and y.
    std::optional<Position> getJumpPosition(const engine::display::DisplayObjectPtr& object,
                                            std::string_view section = {}) const;

    // Scans the fan of angle degrees (0 up, clockwise), then each 45 degrees further clockwise.
    void jumpToNearestPointOfInterest(double angle);
    // True when nothing was given or the jump was made; false for an invisible target.
    bool jumpToPointOfInterest(const engine::display::DisplayObjectPtr& target,
                               std::string_view section = {});
    // The object at that position of the section's list.
    bool jumpToPointOfInterest(std::size_t index, std::string_view section = {});
    // The jump made since the last update.
    const std::optional<Position>& getCurrentPOIPosition() const { return _lastJump; }

    void enableKeyboard() { _keyboardDisabled = false; }
    void disableKeyboard() { _keyboardDisabled = true; }
    bool isKeyboardDisabled() const override { return _keyboardDisabled; }
    // Clears the input-disabled flag and enables the cursor unless the settings keep it off.
    void enable() override;
    // Disables and hides the cursor and sets the input-disabled flag.
    virtual void disable();
    bool isDisabled() const override { return _disabled; }

    const Json& config() const { return _config; }

  private:
    struct Entry {
        std::weak_ptr<engine::display::DisplayObject> object;
        std::optional<engine::display::Point> jumpPosition;
    };
    using Section = std::map<std::string, Entry, std::less<>>;

    const Section* section(std::string_view name) const;
    Section* section(std::string_view name);
    std::optional<std::string> chooseSection() const;
    // The nearest candidate inside the fan of the angle, or null.
    engine::display::DisplayObjectPtr scan(double angle) const;

    Json _config;
    std::optional<std::string> _currentSection;
    std::map<std::string, Section, std::less<>> _sections;
    std::optional<Position> _lastJump;
    bool _disabled = false;
    bool _keyboardDisabled = false;
};
