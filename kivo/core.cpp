/*
 * Holds the game together: it creates the libraries and subsystems, drives them each frame, routes
 * input to them and handles the save slots. Construction runs from libraries to subsystems to
 * listeners and commands, and the two postInit phases come later, the second loading the first
 * slot. Pointer input is offered to one subsystem after another until one answers true. The
 * lasting state sits mostly in the flags and the inventory, while currentSlotIndex decides which
 * slot is written and, when empty, that none is.
 */
#include "kivo/core.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/formats/base64.h"
#include "engine/formats/json_io.h"
#include "engine/log.h"
#include "engine/runtime/runtime.h"
#include "engine/system/window_control.h"
#include "kivo/analytics.h"
#include "kivo/audio.h"
#include "kivo/build.h"
#include "kivo/camera.h"
#include "kivo/chapters.h"
#include "kivo/cinematic.h"
#include "kivo/config.h"
#include "kivo/flags.h"
#include "kivo/flyers.h"
#include "kivo/fonts.h"
#include "kivo/frontend.h"
#include "kivo/game.h"
#include "kivo/hints.h"
#include "kivo/hud.h"
#include "kivo/input.h"
#include "kivo/inventory.h"
#include "kivo/language.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/data/container.h"
#include "kivo/libs/data/data.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/error/error.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/inventory/inventory_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/time/time_library.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/libs/utilities/json_text.h"
#include "kivo/locations.h"
#include "kivo/messages.h"
#include "kivo/notifications.h"
#include "kivo/photo_album.h"
#include "kivo/seams.h"
#include "kivo/theatre.h"
#include "kivo/verbs.h"
#include "kivo/window.h"

// Code outside the class reaches the core through this pointer. Inside Core the method of the same
// name hides it, so the members write ::kivo.
Core* kivo = nullptr;

namespace {

// The maker's services: the base address comes from game/config/services.cfg (none is built
// in; without one nothing is sent); only the paths are fixed by the services themselves.
const Json& servicesConfig() {
    // Read at the first use and kept for the rest of the run, so a change to the config file needs
    // a restart.
    static const Json config = readGameConfig("services");
    return config;
}

// Without a base the answer is empty rather than a bare path, so a caller can test it to see
// whether there is a service at all.
std::string serviceUrl(std::string_view path) {
    const std::string base = configText(servicesConfig(), "url");
    return base.empty() ? std::string() : base + std::string(path);
}
// The timers have names so that destroy can cancel them; their callbacks hold the core and must
// not fire after it is gone.
constexpr const char* kSavingNoticeTimer = "kivo-savingNotice";
constexpr const char* kNewGameTimer = "kivo-newGame";
constexpr const char* kCurrentSlotFile = "currentSlot.dat";
constexpr const char* kChapterCardId = "kivo-assets-stages-newChapter";

// A missing or non-string field reads as empty text, so the comparisons with phases and names
// simply do not match.
std::string text(const Json& event, const char* key) {
    auto it = event.find(key);
    return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Made for chains joined with ||: it notes a true answer in already and returns it, which ends the
// chain. If the frontend answers false and the cinematic true, the HUD after them is not called.
bool taken(bool answer, bool& already) {
    already = already || answer;
    return already;
}

using Arguments = pockle::TerminalLibrary::Arguments;

// The flag naming a slot's thumbnail comes from saves and imports; only a picture lying directly in
// the documents folder may be deleted through it, never a save file or the settings.
bool isThumbnailName(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return false;
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // The name must be longer than its ending and case does not matter: "slot1.JPG" passes, while
    // ".png" alone and "save.dat" do not.
    auto endsWith = [&](std::string_view end) {
        return lower.size() > end.size() && lower.compare(lower.size() - end.size(), end.size(), end) == 0;
    };
    return endsWith(".jpg") || endsWith(".png");
}

// The state of the first button bound to the action; "released" for one never pressed.
std::string firstButtonState(std::string_view action) {
    auto buttons = Pockle.Input.getAction(action);
    if (buttons.empty()) return "released";
    return Pockle.Input.getButtonState(buttons.front()).value_or("released");
}

// A button in its first frame is "justPressed" and not yet "pressed", so both states count as
// held.
bool isHeld(std::string_view action) {
    return Pockle.Input.isButtonInState(action, "pressed") ||
           Pockle.Input.isButtonInState(action, "justPressed");
}

void setMouseCursorVisible(bool visible) {
    engine::system::WindowControl::instance().setCursorVisible(visible);
}

}  // namespace

// The order matters: registering listeners and commands uses the device and terminal libraries,
// and the listeners call into the subsystems. Options that are not an object are taken as empty.
Core::Core(const Json& options) : _options(options.is_object() ? options : Json::object()) {
    setUpLibraries();
    createSubsystems();
    registerListeners();
    registerCommands();
}

Core::~Core() {
    // Listeners, timers and commands go first, so that none of them calls into a core whose parts
    // are being destroyed.
    destroy();
    // Only tests make more than one core in a run; the next one starts on a clean screen.
    using Object = engine::display::DisplayObject;
    for (Object* object : {static_cast<Object*>(_safeArea.get()), static_cast<Object*>(_savingIcon.get()),
                           static_cast<Object*>(_overlay.get())})
        if (object) object->removeSelf();
    // Cleared only if it still points here, so a newer core that has taken the pointer over keeps
    // it.
    if (::kivo == this) ::kivo = nullptr;
}

void Core::setUpLibraries() {
    Pockle.Time.init();
    Pockle.Data.init({{"logging", false}});
    Pockle.Device.init();
    language = std::make_unique<Language>();

    Json errorOptions = Json::object();
    if (auto url = serviceUrl("/pockle/error/log.php"); !url.empty()) errorOptions["apiUrl"] = url;
    if (Pockle.Device.isConsole()) errorOptions["disableFileWriting"] = true;
    // The callback runs when an error is recorded, which can be before the subsystems exist;
    // errorExtraData checks for that.
    Pockle.Error.init(errorOptions, [this](const Json&) { return errorExtraData(); });

    Pockle.Colour.init();
    Pockle.Settings.init();

    // The cursor options come from the settings, so the settings library has to be initialised
    // before this point.
    Json cursor = {{"hideWhenIdle", settingOn("cursorHideWhenIdle")},
                   {"idleTime", settingNumber("cursorIdleTime", 3000)},
                   {"idleFadeOutTime", settingNumber("cursorIdleFadeOutTime", 250)}};
    // A setting that cannot be read as a hex colour leaves the key out of the options.
    if (auto colour = pockle::ColourLibrary::hexToRGB(Pockle.Settings.get("cursorHighlightColour")))
        cursor["highlightColour"] = *colour;
    Pockle.Cursor.init(cursor);

    Pockle.Audio.init({{"channelCounts", {{"background", 10}}}});
    Pockle.Input.init();
    Pockle.Transition.init();
    Pockle.Inventory.init();
    Pockle.Random.init();
    Pockle.Timer.init();
    Pockle.Terminal.init();
    seams().initClipboard(Json::object());
    if (Pockle.Device.isConsole()) {
        Pockle.Fonts.systemFont = "game/fonts/HelveticaNeue-Light.ttf";
        Pockle.Fonts.systemFontBold = "game/fonts/HelveticaNeue-Light.ttf";
    }
    Pockle.Fonts.init();
    seams().initSteam(Json::object());

    auto& terminal = Pockle.Terminal;
    // These callbacks use theatre and other subsystems that are created only after this method, so
    // they may run only once construction is complete.
    addCommand(
        "takeScreenshot", [this](const Arguments&) { takeScreenshot(); }, "Take a screenshot.");
    addCommand(
        "resetGame",
        [this](const Arguments&) {
            Pockle.Terminal.hide(true);
            reset();
            theatre->loadStage("city/apartment2/livingRoom");
        },
        "Reset the game.");
    // The commands are registered everywhere, but the terminal stays usable only in the simulator.
    if (!Pockle.Device.isSimulator()) terminal.disable();

    seams().initCloud({{"apiUrl",
                        {{"upload", serviceUrl("/pockle/cloud/upload.php")},
                         {"download", serviceUrl("/pockle/cloud/download.php")}}}});
    seams().initPromo({{"disabled", true},
                       {"id", configText(servicesConfig(), "promoId", "skelmira")},
                       {"url", serviceUrl("/promo")}});
    Pockle.Input.shouldBackButtonBeCaught(true);
}

// The frame and input paths use most of these pointers without testing them, so they have to exist
// before registerListeners runs.
void Core::createSubsystems() {
    window = std::make_unique<Window>();
    analytics = std::make_unique<Analytics>();
    build = std::make_unique<Build>();
    audio = std::make_unique<Audio>();
    fonts = std::make_unique<Fonts>();
    input = std::make_unique<Input>();
    theatre = std::make_unique<Theatre>();
    flags = std::make_unique<Flags>();
    game = std::make_unique<Game>();
    messages = std::make_unique<Messages>();
    notifications = std::make_unique<Notifications>();
    inventory = std::make_unique<Inventory>();
    hud = std::make_unique<Hud>();
    locations = std::make_unique<Locations>();
    hints = std::make_unique<Hints>();
    camera = std::make_unique<Camera>();
    flyers = std::make_unique<Flyers>();
    photoAlbum = std::make_unique<PhotoAlbum>();
    verbs = std::make_unique<Verbs>();
    cinematic = std::make_unique<Cinematic>();
    chapters = std::make_unique<Chapters>();
    frontend = std::make_unique<Frontend>();
}

void Core::registerListeners() {
    auto& events = engine::runtime().events();
    // Listeners never consume the event, so other listeners of the same name still see it.
    _listeners.push_back(
        events.addEventListener("enterFrame", [this](const Json& e) { return enterFrame(e); }));
    _listeners.push_back(events.addEventListener("button", [this](const Json& e) {
        button(e);
        return false;
    }));
    _listeners.push_back(events.addEventListener("system", [this](const Json& e) {
        system(e);
        return false;
    }));
    // Phones, tablets and consoles get touch events here. On desktop there is no such listener,
    // and touch is reached only through button, for the interact action.
    if (Pockle.Device.isIOS() || Pockle.Device.isAndroid() || isConsole()) {
        _listeners.push_back(events.addEventListener("touch", [this](const Json& e) {
            touch(e);
            return false;
        }));
    }
    _listeners.push_back(events.addEventListener("tap", [this](const Json& e) {
        tap(e);
        return false;
    }));
    _listeners.push_back(events.addEventListener("kivo", [this](const Json& e) { return kivo(e); }));

    seams().setMultitouch(true);
    seams().setStatusBarHidden(true);

    const auto& screen = engine::display::Display::current();
    const double width = screen.safeActualContentWidth();
    const double height = screen.safeActualContentHeight();
    // The rectangle is placed by its centre: a safe area starting at 10 and 300 wide has its x at
    // 160. It is an outline for debugging, and frameWork shows it while _debugEnabled is set.
    _safeArea = engine::display::newRect(nullptr, screen.safeScreenOriginX() + width / 2,
                                         screen.safeScreenOriginY() + height / 2, width, height);
    _safeArea->setFill(engine::display::Paint::none());
    _safeArea->setStrokeColor({0, 1, 0, 1});
    _safeArea->setStrokeWidth(1);
    _safeArea->isVisible = false;
}

void Core::addCommand(std::string_view name, pockle::TerminalLibrary::Callback callback,
                      std::string description) {
    const std::uint64_t id =
        Pockle.Terminal.registerCommand(name, std::move(callback), std::move(description));
    // The id is stored beside the name so that destroy can take away this very registration.
    _commands.emplace_back(std::string(name), id);
}

void Core::registerCommands() {
    addCommand(
        "importGame",
        [this](const Arguments& args) {
            if (args.empty() || !args[0].is_string()) return;
            std::string id = args[0].get<std::string>();
            // The id is put in capitals, so it can be typed in either case.
            std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::toupper(c); });
            // Runs when the reply arrives. A reply without data, or data that import_ refuses,
            // ends it there; otherwise the game is saved, the menu closed and the player taken to
            // the stage named by the imported flags.
            seams().cloudDownload(id, [this, id](const Json& record) {
                if (!record.is_object() || !record.contains("data")) return;
                if (!import_(record["data"])) return;
                Pockle.Terminal.print("Game Imported:", id);
                Json played = flags->get("game-playTime");
                _playTime = played.is_number() ? played.get<double>() : 0.0;
                save();
                if (frontend->isOpen()) frontend->close();
                Json stage = flags->get("theatre-currentStage");
                if (stage.is_string()) theatre->changeStage(stage.get<std::string>());
            });
        },
        "Import a game.");
    addCommand(
        "exportGame",
        [this](const Arguments&) {
            // The data has the form import_ reads back, with the time in seconds beside it.
            Json record = {{"time", pockle::epochSeconds()}, {"data", export_()}};
            seams().cloudUpload(
                record, [](const std::string& reply) { Pockle.Terminal.print("Game Exported:", reply); });
        },
        "Export a game.");
}

void Core::destroy() {
    for (auto id : _listeners) engine::runtime().events().removeEventListener(id);
    _listeners.clear();
    Pockle.Timer.cancel(kSavingNoticeTimer);
    Pockle.Timer.cancel(kNewGameTimer);
    for (const auto& [name, id] : _commands) Pockle.Terminal.unregisterCommand(name, id);
    _commands.clear();
    if (flags) flags->destroy();
    if (theatre) theatre->destroy();
}

std::optional<Json> Core::errorExtraData() const {
    // Until the global is set the subsystems may not exist, so an error during start-up gets an
    // empty record.
    if (!::kivo) return Json::object();
    Json record = Json::object();
    if (Stage* stage = theatre->getCurrentStage()) record["stage"] = stage->getId();
    record["version"] = build->versionNumber();
    record["build"] = build->buildNumber();
    record["settings"] = Pockle.Settings.export_(false);
    return record;
}

// The event is taken by value, so the name can be added without touching the caller's copy. The
// core's own kivo listener receives it too, but acts only on a "poiJump".
void Core::dispatch(Json event) const {
    event["name"] = "kivo";
    engine::runtime().events().dispatchEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Start-up phases

void Core::postInitFirst() {
    analytics->postInit();
    build->postInit();
    flags->postInit();
    chapters->postInit();
    fonts->postInit();
    audio->postInit();
    input->postInit();
    theatre->postInit();
    messages->postInit();
    inventory->postInit();
    camera->postInit();
    flyers->postInit();
    language->postInit();
    photoAlbum->postInit();
    verbs->postInit();
    cinematic->postInit();
    notifications->postInit();
    hints->postInit();
}

// The slot is loaded before the version is looked up, because the flag belongs to the slot. A slot
// without one gets the running version, and a slot that has one keeps it, so it goes on naming the
// version the slot was started with.
void Core::postInitSecond() {
    frontend->postInit();
    hud->postInit();
    load(readCurrentSlotFile(), true);
    Json version = flags->get("originalVersion");
    flags->set("originalVersion", version.is_null() ? Json(build->versionNumber()) : version);
    flags->save();
    // load has just opened the "loadGame" screen; the main menu takes its place.
    frontend->showScreen("mainMenu");
    loadOverlay();
}

// Gives the slot the last load wrote down. A missing file quietly means slot 1. Space around the
// number is ignored, so " 3" with a line break after it gives 3, while "0", "12" or an empty file
// give 1 and a message.
int Core::readCurrentSlotFile() {
    auto path = engine::files::pathFor(kCurrentSlotFile, engine::files::Base::Documents);
    if (!path) return 1;
    auto content = engine::files::readTextIfExists(*path);
    if (!content) return 1;
    std::string t = *content;
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    t.erase(t.begin(), std::find_if(t.begin(), t.end(), notSpace));
    // base() turns the reverse position into the one just after the last visible character, so
    // only the trailing space is erased.
    t.erase(std::find_if(t.rbegin(), t.rend(), notSpace).base(), t.end());
    // The number names the slot's files, so only the nine slots are taken.
    if (t.size() != 1 || t[0] < '1' || t[0] > '9') {
        engine::print("File error: " + std::string(kCurrentSlotFile) +
                      " does not hold a slot number; slot 1 is used");
        return 1;
    }
    return t[0] - '0';
}

void Core::loadOverlay() {
    Json config = readGameConfig("overlay");
    if (!configFlag(config, "enabled")) return;
    const std::string path = configText(config, "path");
    auto file = engine::display::resolveResourcePath(path);
    // The engine shows a checkered stand-in for a missing picture; the overlay is only wanted
    // when its picture is there.
    if (path.empty() || !file || !engine::files::exists(*file)) {
        engine::print("File error: the trailer overlay image " + path + " could not be loaded");
        return;
    }
    auto image = engine::display::newImageRect(nullptr, *file, 700, 360);
    if (!image || image->isStandIn()) {
        if (image) image->removeSelf();
        engine::print("File error: the trailer overlay image " + path + " could not be loaded");
        return;
    }
    _overlay = image;
    const auto& screen = engine::display::Display::current();
    // The picture is made at 700 by 360 and stretched to the content area: a content width of 1400
    // gives an x scale of 2.
    _overlay->xScale = screen.contentWidth() / 700;
    _overlay->yScale = screen.contentHeight() / 360;
    _overlay->x = screen.contentCenterX();
    _overlay->y = screen.contentCenterY();
    _overlayXOffset = configNumber(config, "xOffset", 0);
    _overlayYOffset = configNumber(config, "yOffset", 0);
}

void Core::overlayFrame() {
    if (!_overlay) return;
    setMouseCursorVisible(false);
    if (Stage* stage = theatre->getCurrentStage()) {
        if (auto group = stage->getVisual()) {
            // Set each frame, because the current stage, and with it the group, may have changed
            // since the last one.
            group->x = _overlayXOffset;
            group->y = _overlayYOffset;
        }
    }
    hud->hide();
    _overlay->toFront();
}

// ---------------------------------------------------------------------------------------------
// Frame loop

bool Core::isTV() const {
    return Pockle.Device.isAppleTV() || Pockle.Device.isAmazonTV();
}
bool Core::isConsole() const {
    return Pockle.Device.isConsole();
}
bool Core::onDesktop() const {
    return Pockle.Device.isDesktop();
}

bool Core::enterFrame(const Json&) {
    // While the splash is shown only everyFrame runs; the subsystems are not updated until it has
    // gone. An error in either is handled by the guard and does not leave this listener.
    Pockle.Error.runGuarded([this] {
        if (!seams().splashActive()) frameWork();
        everyFrame();
    });
    return false;
}

void Core::frameWork() {
    ++_frames;
    // Play time is counted in frames, not seconds: one minute at 60 frames per second adds 3600.
    // It stands still while the menu is open and has no value before the first slot load.
    if (_playTime && !frontend->isOpen()) {
        *_playTime += 1;
        flags->set("game-playTime", *_playTime, {}, true);
    }

    const double delta = Pockle.Time.delta();
    // The input library goes first, so that the subsystems and the cursor code below read the
    // button states of this frame.
    Pockle.Input.update(delta);
    analytics->update(delta);
    flags->update(delta);
    theatre->update(delta);
    hud->update(delta);
    inventory->update(delta);
    locations->update(delta);
    hints->update(delta);
    camera->update(delta);
    flyers->update(delta);
    photoAlbum->update(delta);
    input->update(delta);
    messages->update(delta);
    notifications->update(delta);
    audio->update(delta);

    bool sticksStill = false;
    auto position = cursorPosition(delta, sticksStill);
    // Phones give no position here, as their pointer arrives through touch; a disabled input also
    // stops the chain.
    if (position && !input->isDisabled()) cursorChain(*position, sticksStill);

    Pockle.Terminal.update(delta);
    cinematic->update(delta);
    frontend->update(delta);

    if (_safeArea) {
        _safeArea->toFront();
        _safeArea->isVisible = _debugEnabled;
    }
    // Raised after the safe-area outline so that the inventory lies above it, with the floating
    // icon raised later still.
    inventory->toFront();
    seams().updatePromo(delta);
    const bool trailer = settingOn("debugTrailerModeEnabled");
    if (!trailer) Pockle.Cursor.update(delta);
    inventory->floatingIconToFront();

    Stage* stage = theatre->getCurrentStage();
    if ((stage && stage->getId() == kChapterCardId && !frontend->isOpen()) || trailer) Pockle.Cursor.hide();
    if (settingOn("cursorDisabled") || trailer) {
        Pockle.Cursor.disable();
        Pockle.Cursor.hide();
        // With the game's own cursor off, the system's cursor is shown in its place.
        setMouseCursorVisible(true);
    } else if (onDesktop() && !Pockle.Device.isWindows()) {
        // The game draws its own cursor.
        setMouseCursorVisible(false);
    }
}

void Core::everyFrame() {
    auto& cursor = Pockle.Cursor;
    if (!onDesktop() && _touchEvent) {
        // While a touch lasts, the hidden cursor follows it. The release phases of both real
        // touches and button presses end it, so the stored event does not hold the cursor down for
        // good.
        std::string phase = text(*_touchEvent, "phase");
        if (phase == "ended" || phase == "cancelled" || phase == "justReleased" || phase == "released") {
            _touchEvent.reset();
        } else {
            cursor.hide();
            if (!shouldCursorBeHidden())
                cursor.setPosition(_touchEvent->value("x", 0.0), _touchEvent->value("y", 0.0), true);
        }
    }
    if (shouldCursorBeHidden()) {
        cursor.sleep(true);
        cursor.hide();
        cursor.disable();
    }
    // Counted from the last save, whatever caused it, since save sets the time anew. Before the
    // first save of the run there is nothing to count from and no autosave.
    if (_lastSaveTime && settingOn("autosaveEnabled")) {
        const std::int64_t elapsed = pockle::epochSeconds() - *_lastSaveTime;
        // Minutes with their fraction: a frequency of half a minute saves every 30 seconds.
        if (static_cast<double>(elapsed) / 60.0 >= settingNumber("autosaveFrequency", 10)) save();
    }
    if (_savingIcon) _savingIcon->toFront();
    overlayFrame();
}

// Finds the pointer for this frame by platform: the mouse on desktop and web, the game's cursor on
// a TV, and on consoles the cursor moved on by the sticks. Elsewhere there is none. sticksStill is
// set only on the console path, when both sticks are at rest.
std::optional<Core::Point> Core::cursorPosition(double delta, bool& sticksStill) {
    auto& in = Pockle.Input;
    auto& cursor = Pockle.Cursor;
    if (onDesktop() || Pockle.Device.isWeb() || (isConsole() && Pockle.Device.isSimulator())) {
        auto mouse = in.getMousePosition();
        if (_forcedMousePosition && mouse) {
            // A jump to a point of interest holds until the mouse leaves the place it had at the
            // jump. If no place was noted then, the first mouse position found counts as a move.
            bool moved = !_lockedMousePosition || mouse->x != _lockedMousePosition->x ||
                         mouse->y != _lockedMousePosition->y;
            if (moved) {
                _forcedMousePosition.reset();
                _lockedMousePosition.reset();
            }
        }
        if (_forcedMousePosition)
            return Point{_forcedMousePosition->value("x", 0.0), _forcedMousePosition->value("y", 0.0)};
        if (!mouse) return std::nullopt;
        return Point{mouse->x, mouse->y};
    }
    if (isTV()) return Point{cursor.getPosition().x, cursor.getPosition().y};
    if (!isConsole()) return std::nullopt;

    const bool leftHanded = settingOn("accessibilityLeftHanded");
    const char* primary = leftHanded ? "right" : "left";
    const char* secondary = leftHanded ? "left" : "right";
    if (isHeld("manualCursorMovement")) {
        // The library's live record: the stick reads as steered by the navigation actions.
        auto& manual = in.getStickValues(secondary);
        // The held directions act like a stick pushed all the way: left alone gives -1, and left
        // wins when both are held.
        manual.x = isHeld("navigation-left") ? -1 : isHeld("navigation-right") ? 1 : 0;
        manual.y = isHeld("navigation-up") ? -1 : isHeld("navigation-down") ? 1 : 0;
    }
    Point position{cursor.getPosition().x, cursor.getPosition().y};
    using Stick = pockle::InputLibrary::StickValues;
    auto move = [&](const Stick& stick, const char* sensitivityKey) {
        double sensitivity = settingNumber(sensitivityKey, 1);
        // Holding interact over a photo canvas halves the speed for finer control: a stick at 0.5
        // with sensitivity 2 and a delta of 1 moves 1, or 0.5 while held.
        if (photoAlbum->hasCanvas() && firstButtonState("interact") == "pressed") sensitivity /= 2;
        double dx = stick.x * sensitivity * delta;
        double dy = stick.y * sensitivity * delta;
        if (settingOn("inputInvertX")) dx = -dx;
        if (settingOn("inputInvertY")) dy = -dy;
        position.x += dx;
        position.y += dy;
    };
    // Copied only now, so that the secondary stick includes what the manual movement has just
    // written into the live record.
    const Stick p = in.getStickValues(primary);
    const Stick s = in.getStickValues(secondary);
    const double primaryDistance = std::hypot(p.x, p.y);
    const double secondaryDistance = std::hypot(s.x, s.y);
    // Values up to 0.1 are taken as a stick at rest, so a slight drift does not move the cursor.
    if (primaryDistance > 0.1) move(p, "inputPrimaryJoystickSensitivity");
    if (secondaryDistance > 0.1) move(s, "inputSecondaryJoystickSensitivity");
    if (primaryDistance < 0.1 && secondaryDistance < 0.1) {
        sticksStill = true;
    } else {
        // Moving a stick ends a stored touch, or everyFrame would go on hiding the cursor and
        // putting it back at the touch.
        _touchEvent.reset();
        if (!settingOn("debugTrailerModeEnabled") && !truthy(flags->get("cursor-manuallyScrolling")) &&
            !shouldCursorBeHidden()) {
            cursor.enable();
            cursor.show();
        }
    }
    return position;
}

// Offers the pointer to the subsystems in order of precedence, from the frontend down to the
// theatre, which gets it only when nothing above has taken it. sticksStill keeps a resting stick
// from bringing the cursor back into view.
void Core::cursorChain(const Point& position, bool sticksStill) {
    auto& in = Pockle.Input;
    auto& cursor = Pockle.Cursor;
    if (!cinematic->isRunning() && !settingOn("debugTrailerModeEnabled") &&
        !truthy(flags->get("cursor-manuallyScrolling")) && !shouldCursorBeHidden() && !sticksStill) {
        cursor.show();
        cursor.enable();
        cursor.setPosition(position.x, position.y);
    }

    Stage* stage = theatre->getCurrentStage();
    const bool focused = stage && stage->hasFocusedProp();
    const bool dragged = inventory->isIconDragged();
    // A flyer under the pointer covers the prop behind it, so that prop stops being the primary
    // one, unless a prop is focused or an icon is being dragged.
    if (flyers->pointInBounds(position.x, position.y) && !focused && !dragged) theatre->clearPrimaryProp();

    // A forced position is the whole jump event, so its other fields travel along to the
    // receivers.
    Json record = _forcedMousePosition ? *_forcedMousePosition : Json{{"x", position.x}, {"y", position.y}};
    record["x"] = position.x;
    record["y"] = position.y;
    record["state"] = firstButtonState("interact");

    bool done = false;
    taken(frontend->input(record), done) || taken(cinematic->input(record), done) ||
        taken(hud->input(record), done);

    if (!done && stage && !focused && !dragged && !photoAlbum->hasCanvas()) {
        // The flyer that took the pointer last is asked first; only when it declines are the
        // others tried, and the first to accept becomes the primary one.
        if (flyers->_primaryFlyer) done = flyers->_primaryFlyer->input(record);
        if (!done) {
            // Copied, since a flyer may remove itself while handling the pointer.
            auto list = flyers->_flyers;
            for (auto& [name, flyer] : list) {
                if (!flyer || !flyer->input(record)) continue;
                flyer->markAsPrimary(true);
                flyers->_primaryFlyer = flyer;
                flyers->_lastTouchedFlyer = flyer;
                done = true;
                break;
            }
        }
    }

    if (!done) {
        taken(locations->input(record), done) || taken(hints->input(record), done) ||
            taken(messages->input(record), done) || taken(notifications->input(record), done) ||
            taken(photoAlbum->input(record), done);
    }
    if (!done) {
        // The inventory is told only of a held button here, while the theatre below also gets the
        // moments of press and release. With no phase in the record the pointer is merely
        // hovering.
        Json held = {{"x", position.x}, {"y", position.y}};
        if (in.isButtonInState("interact", "pressed")) held["phase"] = "pressed";
        done = inventory->input(held);
    }
    if (!done) {
        Json pointer = {{"x", position.x}, {"y", position.y}};
        if (in.isButtonInState("interact", "pressed"))
            pointer["phase"] = "pressed";
        else if (in.isButtonInState("interact", "justReleased"))
            pointer["phase"] = "justReleased";
        else if (in.isButtonInState("interact", "justPressed"))
            pointer["phase"] = "justPressed";
        theatre->input(pointer);
    }
}

// ---------------------------------------------------------------------------------------------
// Routing

void Core::touch(const Json& event) {
    if (seams().splashActive() || input->isDisabled()) return;
    const std::string phase = text(event, "phase");
    // A touch is followed from "began" onwards; a later phase updates the stored event only if its
    // beginning was seen. A press made by a button starts with "justPressed" and so is not stored.
    if (_touchEvent || phase == "began") _touchEvent = event;

    const bool fromButton = event.value("wasFromButton", false);
    Json pointer = event;
    pointer.erase("name");
    // Touch phases are turned into the button words the subsystems use, so "began" becomes
    // "justPressed" and "cancelled" counts as a release. Events made by button already carry those
    // words.
    if (!fromButton) {
        if (phase == "began")
            pointer["phase"] = "justPressed";
        else if (phase == "moved")
            pointer["phase"] = "pressed";
        else if (phase == "ended" || phase == "cancelled")
            pointer["phase"] = "justReleased";
    }
    pointer["wasTouch"] = !fromButton;
    pointer["wasFromButton"] = fromButton;
    const double x = pointer.value("x", 0.0);
    const double y = pointer.value("y", 0.0);

    auto& cursor = Pockle.Cursor;
    cursor.enable();
    if (!fromButton) cursor.hide();
    // Asked after enable, because shouldCursorBeHidden answers false for a disabled cursor.
    if (!shouldCursorBeHidden()) cursor.setPosition(x, y, true);

    bool done = false;
    taken(frontend->input(pointer), done) || taken(cinematic->input(pointer), done) ||
        taken(notifications->input(pointer), done) || taken(photoAlbum->input(pointer), done) ||
        taken(messages->input(pointer), done);

    Stage* stage = theatre->getCurrentStage();
    // Flyers get the touch only when no prop is focused, no icon is dragged and the point is not
    // on the back button, which would otherwise be covered by a flyer lying over it.
    if (!done && stage && !stage->hasFocusedProp() && !inventory->isIconDragged() &&
        !hud->isPositionOverBackButton(x, y))
        done = flyers->input(pointer);
    if (!done)
        taken(hud->input(pointer), done) || taken(locations->input(pointer), done) ||
            taken(hints->input(pointer), done);
    if (!done && !photoAlbum->isOpen() && !frontend->isOpen()) {
        done = inventory->input(pointer);
        // On desktop cursorChain hands the pointer to the theatre, so passing it on here would
        // deliver the same press twice.
        if (!done && !onDesktop()) done = theatre->input(pointer);
    }
    // A press that nothing has taken clears the message on screen.
    if (!done && !onDesktop() && pointer.value("phase", "") == "justPressed") {
        messages->stop();
        messages->hide();
    }
}

bool Core::tap(const Json& event) {
    if (seams().splashActive() || input->isDisabled()) return false;
    bool done = false;
    taken(frontend->tap(event), done) || taken(cinematic->tap(event), done) ||
        taken(messages->tap(event), done) || taken(notifications->tap(event), done) ||
        taken(photoAlbum->tap(event), done);
    if (Stage* stage = theatre->getCurrentStage()) {
        // A focused prop or a dragged icon keeps the tap from the HUD and the flyers, but not from
        // the subsystems asked after them.
        const bool free = !stage->hasFocusedProp() && !inventory->isIconDragged();
        // A primary flyer keeps taps off the HUD.
        if (!done && free && !flyers->_primaryFlyer) done = hud->tap(event);
        if (!done && free) done = flyers->tap(event);
    }
    if (!done) {
        taken(locations->tap(event), done) || taken(hints->tap(event), done) ||
            taken(photoAlbum->tap(event), done) || taken(inventory->tap(event), done) ||
            taken(theatre->tap(event), done);
    }
    return done;
}

void Core::button(const Json& event) {
    if (input->isDisabled()) return;
    // Unlike the pointer, a button goes to all six of these; none of them can keep it from the
    // next or from the actions below.
    input->button(event);
    inventory->button(event);
    hud->button(event);
    locations->button(event);
    hints->button(event);
    photoAlbum->button(event);

    const std::string name = text(event, "button");
    const std::string state = text(event, "state");
    // A disabled keyboard blocks the actions below but not interact, which is handled apart from
    // them.
    const bool keyboard = !input->isKeyboardDisabled();
    if (state == "justPressed" && keyboard) {
        if (name == "goToPreviousStage") {
            if (!cinematic->isRunning() && !frontend->isOpen() && !chapters->isChangingChapter() &&
                !photoAlbum->isOpen()) {
                // Going back first closes an open window and leaves the stage only when there is
                // none.
                if (theatre->hasPrimaryWindow())
                    theatre->closePrimaryWindow();
                else
                    theatre->goToPreviousStage();
            }
        } else if (name == "toggleDebug" && Pockle.Device.isSimulator()) {
            _debugEnabled = !_debugEnabled;
        } else if (name == "takeScreenshot" && Pockle.Device.isSimulator()) {
            takeScreenshot();
        } else if (name == "toggleMainMenu" && !cinematic->isRunning()) {
            frontend->toggle();
        }
    }
    // Turns the interact button into a touch at the pointer, with the button's state as its phase.
    // Phones are left out, since their touches arrive as events of their own.
    if (name == "interact" && !Pockle.Device.isIOS() && !Pockle.Device.isAndroid()) {
        if (auto point = interactPoint())
            touch({{"x", point->x}, {"y", point->y}, {"phase", state}, {"wasFromButton", true}});
    }
}

// Uses the same sources as cursorPosition, a forced position included, so that a press lands where
// the pointer is.
std::optional<Core::Point> Core::interactPoint() const {
    if (onDesktop() || Pockle.Device.isWeb()) {
        if (_forcedMousePosition)
            return Point{_forcedMousePosition->value("x", 0.0), _forcedMousePosition->value("y", 0.0)};
        auto mouse = Pockle.Input.getMousePosition();
        if (!mouse) return std::nullopt;
        return Point{mouse->x, mouse->y};
    }
    if (isTV() || isConsole()) return Point{Pockle.Cursor.getPosition().x, Pockle.Cursor.getPosition().y};
    return std::nullopt;
}

void Core::system(const Json& event) {
    // A suspended application may be ended without further notice, so this can be the last chance
    // to write the slot.
    if (text(event, "type") == "applicationSuspend") save();
}

bool Core::kivo(const Json& event) {
    if (text(event, "type") == "input" && text(event, "phase") == "poiJump") {
        // Notes where the mouse is at the jump: with the mouse at 10, 10 and a jump to 200, 50 the
        // pointer stays at 200, 50 until the mouse moves.
        if (auto mouse = Pockle.Input.getMousePosition())
            _lockedMousePosition = Point{mouse->x, mouse->y};
        else
            _lockedMousePosition.reset();
        _forcedMousePosition = event;
    }
    return false;
}

// Only an enabled cursor is considered, so once everyFrame has disabled it the answer is false
// until something enables it again.
bool Core::shouldCursorBeHidden() const {
    return !frontend->isOpen() && Pockle.Cursor.isEnabled() &&
           theatre->cursorShouldBeDisabledInCurrentStage();
}

bool Core::takeScreenshot() {
    Pockle.Terminal.print("Screenshot taken.");
    // No photo library here: the picture goes to the documents directory.
    const std::string name = "screenshot-" + std::to_string(pockle::epochSeconds()) + ".png";
    auto path = engine::files::pathFor(name, engine::files::Base::Documents);
    if (!path) return false;
    return engine::display::Display::current().saveScreen(*path);
}

// ---------------------------------------------------------------------------------------------
// Save slots

void Core::save() {
    // Before the first slot load (a suspend during the splash) no slot is current; writing
    // "slot1" then would stamp a slot the player is not in.
    if (!currentSlotIndex) return;
    dispatch({{"type", "save"}, {"phase", "began"}});

    // A second save soon after the first must stop the earlier timer, or the notice would vanish
    // before its own second is over.
    Pockle.Timer.cancel(kSavingNoticeTimer);
    const auto& screen = engine::display::Display::current();
    if (!_savingIcon) {
        engine::display::Text::Options notice;
        notice.text = language->get("|Saving game...|");
        notice.font = Pockle.Fonts.get("fenwold").value_or("");
        notice.fontSize = 8;
        notice.width = 100;
        notice.align = "left";
        _savingIcon = engine::display::newText(nullptr, notice);
    }
    _savingIcon->isVisible = true;
    _savingIcon->alpha = 0.75;
    // Puts the notice in the lower left corner, placed by its centre: 100 wide with the safe area
    // at 0 gives x 55, and 10 high on a screen of 360 gives y 354.
    _savingIcon->x = screen.safeScreenOriginX() + _savingIcon->width() / 2 + 5;
    _savingIcon->y = screen.contentHeight() - _savingIcon->height() / 2 - 1;

    flags->save(slotName());
    inventory->save();
    // Restarts the count for the autosave in everyFrame.
    _lastSaveTime = pockle::epochSeconds();

    Pockle.Timer.performWithDelay(
        1000,
        [this](const Json&) {
            if (_savingIcon) _savingIcon->isVisible = false;
        },
        1, kSavingNoticeTimer);

    dispatch({{"type", "save"}, {"phase", "ended"}});
}

// Leaves the present slot and enters another; no slot given means slot 1. The old slot is written
// first, then the index changes, then the subsystems read the new slot, and only after that is its
// first stage loaded.
void Core::load(std::optional<int> slot, bool showLoadScreen) {
    dispatch({{"type", "load"}, {"phase", "began"}});
    if (theatre->getCurrentStage()) theatre->destroyCurrentStage();
    // Writes the slot being left; at the first load of the run no slot is current yet.
    if (currentSlotIndex) {
        // The counted time is put into the flags before the save, so the slot being left keeps it.
        if (_playTime) flags->set("game-playTime", *_playTime, {}, true);
        save();
    }

    // Changed only after the save above, because save writes to whichever slot is current.
    currentSlotIndex = slot.value_or(1);
    const std::string name = slotName();
    flags->load(name);
    camera->onLoad(name);
    theatre->onLoad(name);
    inventory->onLoad(name);
    locations->onLoad(name);

    if (Stage* stage = theatre->loadFirstStage()) stage->hide();

    frontend->close(true);
    frontend->toggle(showLoadScreen);
    if (showLoadScreen) frontend->showScreen("loadGame");

    Json played = flags->get("game-playTime");
    // A slot without a play time starts at 0, which also gives frameWork a value to count from.
    _playTime = played.is_number() ? played.get<double>() : 0.0;

    // Remembers the slot for the next start, where readCurrentSlotFile looks it up.
    if (auto path = engine::files::pathFor(kCurrentSlotFile, engine::files::Base::Documents))
        engine::files::writeAtomic(*path, std::to_string(getCurrentSlotIndex()));

    dispatch({{"type", "load"}, {"phase", "ended"}});
}

Json Core::export_() {
    Json data = Json::object();
    auto flagsText = flags->export_(slotName());
    // A part that could not be exported is stored as null, which import_ refuses because it is not
    // a string.
    data["flags"] = flagsText ? Json(*flagsText) : Json();
    auto inventoryText = inventory->export_();
    data["inventory"] = inventoryText ? Json(*inventoryText) : Json();
    data["settings"] = Pockle.Settings.export_(true);
    return data;
}

// Replaces the current slot with an exported record, which must hold flags, inventory and settings
// as strings. A record that fails the checks returns false and changes nothing.
bool Core::import_(const Json& data) {
    // Every part is checked before the slot is reset, so a damaged record costs nothing.
    auto part = [&](const char* key) -> std::optional<std::string> {
        if (!data.is_object()) return std::nullopt;
        auto it = data.find(key);
        if (it == data.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    auto flagsText = part("flags");
    auto inventoryText = part("inventory");
    auto settingsText = part("settings");
    bool valid = flagsText && pockle::Container::decodeBoxRecord(*flagsText) && inventoryText &&
                 inventory->canImport(*inventoryText) && settingsText;
    if (valid) {
        auto decoded = engine::base64Decode(*settingsText);
        // The same decoder as the settings' own import, so what passes here is taken in there.
        auto record = decoded ? pockle::decodeJsonText(*decoded) : std::nullopt;
        valid = record && record->is_object();
    }
    if (!valid) {
        engine::print("File error: the imported save is damaged; the slot is left as it was");
        return false;
    }

    // Photos are kept, and the settings are not reset because the imported ones are applied just
    // below.
    reset(false, true);
    // The parts are taken in one after another, and a part that fails keeps those after it from
    // being applied.
    bool ok = flags->import_(*flagsText) && inventory->import_(*inventoryText) &&
              Pockle.Settings.import_(*settingsText, true);
    Json played = flags->get("game-playTime");
    _playTime = played.is_number() ? played.get<double>() : 0.0;
    input->enable();
    return ok;
}

// Empties the current slot as for a new game, saves it at once and announces the reset. Settings
// and photos are each governed by their own parameter, as import_ needs to keep both.
void Core::reset(bool resetSettings, bool keepPhotos) {
    // Read before the flags are cleared and put back afterwards, so a reset slot still knows the
    // version it was started with. A slot that has none gets the running version.
    Json keep = originalVersion();
    if (keep.is_null()) keep = build->versionNumber();
    if (resetSettings) Pockle.Settings.reset();

    // The thumbnail's name is itself a flag, so it has to be read, and the picture deleted, before
    // flags->reset.
    Json image = flags->get("game-slotImage", slotName());
    if (image.is_string() && isThumbnailName(image.get<std::string>())) {
        auto path = engine::files::pathFor(image.get<std::string>(), engine::files::Base::Documents);
        if (path && engine::files::exists(*path) && !engine::files::isDirectory(*path))
            engine::files::remove(*path);
    }

    _playTime = 0.0;
    flags->reset();
    inventory->reset();
    locations->reset();
    flyers->reset();
    messages->reset();
    theatre->reset();
    if (!keepPhotos) {
        camera->reset();
        photoAlbum->reset();
    }
    notifications->reset();
    hints->reset();

    // These follow the resets so that they are not cleared again, and come before save so that the
    // slot is written with them.
    flags->set("originalVersion", keep);
    flags->set("frontendClosed", false);
    flags->set("playGamePressed", false);
    flags->set("gameStarted", false);
    save();

    if (theatre->firstStageBeforeFirstChapter() && frontend->isOpen()) {
        // The menu is closed from a timer, after this call has returned, and is checked again then
        // because it may have been closed meanwhile.
        Pockle.Timer.performWithDelay(
            1,
            [this](const Json&) {
                if (frontend->isOpen()) frontend->toggle();
                flags->set("frontendClosed", true);
            },
            1, kNewGameTimer);
    }
    dispatch({{"type", "game"}, {"phase", "reset"}});
}

void Core::startGame() {
    flags->set("playGamePressed", true);
    flags->set("gameStarted", true);
    flags->set("frontendClosed", true);
}

// Needs both flags, which startGame sets together and reset lowers together.
bool Core::gameStarted() {
    return truthy(flags->get("gameStarted")) && truthy(flags->get("playGamePressed"));
}

Json Core::originalVersion() {
    return flags->get("originalVersion");
}
