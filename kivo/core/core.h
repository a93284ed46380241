#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/display/image.h"
#include "engine/display/rect.h"
#include "engine/display/text.h"
#include "engine/json.h"
#include "engine/pathfinding/grid.h"
#include "engine/pathfinding/pathfinder.h"
#include "engine/runtime/events.h"
#include "engine/runtime/timers.h"
#include "kivo/core/core_roles.h"

class Analytics;
class Audio;
class Build;
class Camera;
class Chapters;
class Cinematic;
class Flags;
class Flyers;
class Fonts;
class Frontend;
class Game;
class Hints;
class Hud;
class Input;
class Inventory;
class Language;
class Locations;
class Messages;
class Notifications;
class PhotoAlbum;
class Stage;
class Theatre;
class Verbs;
class Window;

// The framework object: starts the libraries and the subsystems, drives every subsystem once
// per frame, routes the pointer, taps and buttons, and saves and loads the slots. One exists for
// the whole run, held in the global `kivo` once its constructor has returned.
//
// The subsystems are public fields held through their class, for the whole framework. The core's
// own calls reach them through their roles (kivo/core/core_roles.h), so a test can put probes in
// their place with useRoles without constructing any real subsystem.
class Core {
  public:
    // The grid path finder, for the two maze rooms.
    using Grid = engine::Grid;
    using Pathfinder = engine::Pathfinder;

    struct Point {
        double x = 0;
        double y = 0;
    };

    // Sets the libraries up in their start-up order, creates the subsystems, registers the six
    // listeners and the terminal commands. Every key of options is kept in _options.
    explicit Core(const Json& options = Json::object());
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // Start-up phases: show/did and hide/did.
    void postInitFirst();
    void postInitSecond();

    // Frame loop and routing.
    bool enterFrame(const Json& event);
    void touch(const Json& event);
    bool tap(const Json& event);
    void button(const Json& event);
    void system(const Json& event);
    // The framework event; keeps the position of a point-of-interest jump.
    bool kivo(const Json& event);
    bool shouldCursorBeHidden() const;
    void enableDebug() { _debugEnabled = true; }
    void disableDebug() { _debugEnabled = false; }
    bool isDebugEnabled() const { return _debugEnabled; }
    std::int64_t getFrames() const { return _frames; }
    // A PNG of the screen in the documents directory (a JPEG in the temporary directory on a
    // device whose captures go wrong); false (one line) when it fails.
    bool takeScreenshot();

    // Colour modes, filters, masks and custom effects (core_effects.cpp). Each does nothing when
    // effects are off, the device's captures go wrong or the object has no fill.
    // force: applied even while the colour mode is kept to the stage.
    void refreshModeFilter();
    void applyModeFilter(const engine::display::DisplayObjectPtr& object, bool force = false);
    void removeFilter(const engine::display::DisplayObjectPtr& object);
    // {name, parameters...} of a built-in filter.
    void applyFilter(const engine::display::DisplayObjectPtr& object, const Json& filter);
    // {path, isAbsolutePath} inside the stage's folder, or an image path whose "-mask" companion
    // is used; nothing without the file.
    void applyMask(const engine::display::DisplayObjectPtr& object, const Json& mask,
                   const Stage* stage = nullptr);
    // An effect name or {name, parameters...}; an effect without a definition changes nothing.
    void applyShader(const engine::display::DisplayObjectPtr& object, const Json& shader);

    // Save slots.
    void save();
    void load(std::optional<int> slot = std::nullopt, bool showLoadScreen = false);
    int getCurrentSlotIndex() const { return currentSlotIndex.value_or(1); }
    std::string slotName() const { return "slot" + std::to_string(getCurrentSlotIndex()); }
    // {flags, inventory, settings}, each as exported text.
    Json export_();
    // All three parts are checked before anything changes; a bad record changes nothing.
    bool import_(const Json& data);
    void reset(bool resetSettings = false, bool keepPhotos = false);
    void startGame();
    bool gameStarted();
    Json originalVersion();

    // Undoes what the constructor started: the listeners, the named timers, the terminal
    // commands, and the same in the flags and the theatre. The destructor calls it.
    void destroy();

    // Test seam: each role given takes its subsystem's place in the core's own calls until the
    // next useRoles; the fields stay as they are.
    void useRoles(CoreRoles roles) { _roles = std::move(roles); }

    // The slot number in "currentSlot.dat": a whole number from 1 to 9, else 1.
    static int readCurrentSlotFile();

    std::unique_ptr<Language> language;
    std::unique_ptr<Window> window;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Build> build;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Fonts> fonts;
    std::unique_ptr<Input> input;
    std::unique_ptr<Theatre> theatre;
    std::unique_ptr<Flags> flags;
    std::unique_ptr<Game> game;
    std::unique_ptr<Messages> messages;
    std::unique_ptr<Notifications> notifications;
    std::unique_ptr<Inventory> inventory;
    std::unique_ptr<Hud> hud;
    std::unique_ptr<Locations> locations;
    std::unique_ptr<Hints> hints;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<Flyers> flyers;
    std::unique_ptr<PhotoAlbum> photoAlbum;
    std::unique_ptr<Verbs> verbs;
    std::unique_ptr<Cinematic> cinematic;
    std::unique_ptr<Chapters> chapters;
    std::unique_ptr<Frontend> frontend;

    std::optional<int> currentSlotIndex;

    // Frame-loop and routing state.
    std::int64_t _frames = 0;
    std::optional<double> _playTime;
    std::optional<Json> _touchEvent;
    std::optional<Json> _forcedMousePosition;
    std::optional<Point> _lockedMousePosition;
    std::shared_ptr<engine::display::Rect> _safeArea;
    bool _debugEnabled = false;

    // Save-slot state.
    std::optional<std::int64_t> _lastSaveTime;
    std::shared_ptr<engine::display::Text> _savingIcon;

    Json _options;

    // The trailer overlay, when one is on screen.
    const std::shared_ptr<engine::display::Image>& overlay() const { return _overlay; }

  private:
    void keepSavingNoticeClearOfHud();
    Subsystem& analyticsRole() const;
    Subsystem& audioRole() const;
    InputRole& inputRole() const;
    TheatreRole& theatreRole() const;
    MessagesRole& messagesRole() const;
    Subsystem& notificationsRole() const;
    InventoryRole& inventoryRole() const;
    HudRole& hudRole() const;
    Subsystem& locationsRole() const;
    Subsystem& hintsRole() const;
    Subsystem& cameraRole() const;
    FlyersRole& flyersRole() const;
    PhotoAlbumRole& photoAlbumRole() const;
    CinematicRole& cinematicRole() const;
    FrontendRole& frontendRole() const;

    void frameWork();
    void everyFrame();
    // While the splash is up: the controller's input and cursor, and "interact" handed to it.
    void splashFrame();
    void splashButton(const Json& event);
    std::optional<Point> cursorPosition(double delta, bool& sticksStill);
    void cursorChain(const Point& position, bool sticksStill);
    bool isTV() const;
    bool isConsole() const;
    bool onDesktop() const;
    std::optional<Point> interactPoint() const;
    void setUpLibraries();
    void createSubsystems();
    void registerListeners();
    void registerCommands();
    void loadOverlay();
    void overlayFrame();
    void dispatch(Json event) const;
    std::optional<Json> errorExtraData() const;

    void addCommand(std::string_view name, std::function<void(const std::vector<Json>&)> callback,
                    std::string description);

    std::vector<engine::ListenerId> _listeners;
    std::vector<std::pair<std::string, std::uint64_t>> _commands;
    std::shared_ptr<engine::display::Image> _overlay;
    double _overlayXOffset = 0;
    double _overlayYOffset = 0;
    // A controller's "interact" held down over the splash.
    bool _splashInteract = false;
    // The touch id the splash sees for it (the mouse's is -1).
    static constexpr std::int64_t kSplashInteractId = -2;
    CoreRoles _roles;
    // The timers holding this, cancelled by id: a newer core's start-up clears the timer names
    // while this one still lives, and the names may be the newer core's by then.
    std::optional<engine::TimerId> _savingNoticeTimer;
    std::optional<engine::TimerId> _newGameTimer;
};

// The framework object, set once its constructor has returned; null before.
extern Core* kivo;
