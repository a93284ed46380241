#pragma once

// The subsystems as the core's own routing, frame loop and save slots see them: each role names
// exactly the calls the core makes beyond the lifecycle of Subsystem. The real classes implement
// them; the core's tests implement them alone, so a probe never runs a real constructor.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "kivo/core/subsystem.h"

class Stage;

class TheatreRole : public Subsystem {
  public:
    virtual Stage* getCurrentStage() const = 0;
    virtual Stage* loadFirstStage() = 0;
    virtual Stage* loadStage(std::string_view nameOrPath,
                             const std::function<void(Stage&)>& callback = nullptr) = 0;
    virtual std::optional<std::string> changeStage(std::string_view nameOrPath,
                                                   const Json& transition = nullptr) = 0;
    virtual void destroyCurrentStage() = 0;
    virtual std::optional<std::string> goToPreviousStage() = 0;
    virtual bool hasPrimaryWindow() const = 0;
    // Whether a window was open and is now closed.
    virtual bool closePrimaryWindow() = 0;
    virtual void clearPrimaryProp() = 0;
    virtual bool cursorShouldBeDisabledInCurrentStage() const = 0;
    virtual std::optional<std::string> firstStageBeforeFirstChapter() const = 0;
};

class FrontendRole : public Subsystem {
  public:
    virtual bool isOpen() const = 0;
    virtual void close(bool dontShowStage = false) = 0;
    virtual void toggle(bool skipThumbnail = false) = 0;
    virtual void showScreen(std::string_view id) = 0;
};

class InputRole : public Subsystem {
  public:
    virtual void enable() = 0;
    virtual bool isDisabled() const = 0;
    virtual bool isKeyboardDisabled() const = 0;
};

class InventoryRole : public Subsystem {
  public:
    virtual bool save() = 0;
    virtual std::optional<std::string> export_() const = 0;
    virtual bool import_(std::string_view text) = 0;
    virtual bool canImport(std::string_view text) const = 0;
    virtual bool isIconDragged() const = 0;
    virtual void toFront() = 0;
    virtual void floatingIconToFront() = 0;
};

class FlyersRole : public Subsystem {
  public:
    virtual bool pointInBounds(double x, double y) const = 0;
    // A flyer is being handled; it keeps taps off the HUD.
    virtual bool hasPrimaryFlyer() const = 0;
    // The steered cursor's per-frame event: the primary flyer first, then every flyer from the
    // top of the drawing order down; the one that takes it becomes primary.
    virtual bool cursorInput(const Json& event) = 0;
};

class PhotoAlbumRole : public Subsystem {
  public:
    virtual bool isOpen() const = 0;
    virtual bool hasCanvas() const = 0;
};

class MessagesRole : public Subsystem {
  public:
    virtual void stop() = 0;
    virtual void hide() = 0;
};

class HudRole : public Subsystem {
  public:
    virtual bool isPositionOverBackButton(double x, double y) const = 0;
    virtual void hide() = 0;
};

class CinematicRole : public Subsystem {
  public:
    virtual bool isRunning() const = 0;
};

// Test seam: a role set here takes its subsystem's place in the core's own calls; the core's
// fields keep the real classes for the rest of the framework. Empty entries leave the real one.
struct CoreRoles {
    std::unique_ptr<Subsystem> analytics;
    std::unique_ptr<Subsystem> audio;
    std::unique_ptr<InputRole> input;
    std::unique_ptr<TheatreRole> theatre;
    std::unique_ptr<MessagesRole> messages;
    std::unique_ptr<Subsystem> notifications;
    std::unique_ptr<InventoryRole> inventory;
    std::unique_ptr<HudRole> hud;
    std::unique_ptr<Subsystem> locations;
    std::unique_ptr<Subsystem> hints;
    std::unique_ptr<Subsystem> camera;
    std::unique_ptr<FlyersRole> flyers;
    std::unique_ptr<PhotoAlbumRole> photoAlbum;
    std::unique_ptr<CinematicRole> cinematic;
    std::unique_ptr<FrontendRole> frontend;
};
