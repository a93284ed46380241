// The core: the libraries in their start-up order, the subsystems, the listeners and the
// terminal commands, and what destroy undoes. The frame loop, the pointer routing and the save
// slots are in core_frame.cpp, core_pointer.cpp and core_slots.cpp.

#include "kivo/core/core.h"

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
#include "kivo/core/build.h"
#include "kivo/core/config.h"
#include "kivo/core/core_internal.h"
#include "kivo/core/flags.h"
#include "kivo/core/game.h"
#include "kivo/core/seams.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/clipboard/clipboard.h"
#include "kivo/libs/cloud/cloud.h"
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
#include "kivo/libs/promo/promo.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/steam/steam.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/time/time_library.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/libs/utilities/json_text.h"
#include "kivo/navigation/flyers.h"
#include "kivo/navigation/locations.h"
#include "kivo/photos/camera.h"
#include "kivo/photos/photo_album.h"
#include "kivo/presentation/chapters.h"
#include "kivo/presentation/cinematic.h"
#include "kivo/services/analytics.h"
#include "kivo/services/audio.h"
#include "kivo/services/fonts.h"
#include "kivo/services/input.h"
#include "kivo/services/language.h"
#include "kivo/services/verbs.h"
#include "kivo/stage/theatre.h"
#include "kivo/stage/window.h"
#include "kivo/tools/hints.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "kivo/tools/notifications.h"

Core* kivo = nullptr;

using core_detail::kNewGameTimer;
using core_detail::kSavingNoticeTimer;
using core_detail::taken;
using core_detail::text;

namespace {

// The maker's services: the base address comes from game/config/services.cfg (none is built
// in; without one nothing is sent); only the paths are fixed by the services themselves.
const Json& servicesConfig() {
    // Read at the first call and kept for the whole run, so a later change to the file has no
    // effect until the next start.
    static const Json config = readGameConfig("services");
    return config;
}

// Joins the configured base and the path as they are, without adding or removing a slash. An empty
// result means that no service is configured, which callers can test for, as setUpLibraries does
// for the error log.
std::string serviceUrl(std::string_view path) {
    const std::string base = configText(servicesConfig(), "url");
    return base.empty() ? std::string() : base + std::string(path);
}

using Arguments = pockle::TerminalLibrary::Arguments;

}  // namespace

// The four steps depend on each other. Subsystems may use the libraries, and the listeners reach
// subsystems through the role getters, which dereference the fields, so listeners come after both.
// Options that are not a record are replaced by an empty one.
Core::Core(const Json& options) : _options(options.is_object() ? options : Json::object()) {
    setUpLibraries();
    createSubsystems();
    registerListeners();
    registerCommands();
}

// destroy runs first, while the flags and the theatre still exist and before any member that a
// listener or command could reach is gone.
Core::~Core() {
    destroy();
    // Only tests make more than one core in a run; the next one starts on a clean screen.
    using Object = engine::display::DisplayObject;
    for (Object* object : {static_cast<Object*>(_safeArea.get()), static_cast<Object*>(_savingIcon.get()),
                           static_cast<Object*>(_overlay.get())})
        if (object) object->removeSelf();
    // Cleared only when the global still points here, so destroying an old core leaves a newer one
    // in place.
    if (::kivo == this) ::kivo = nullptr;
}

// Starts the libraries in an order that later steps rely on: the device answers the console
// checks, the settings supply the cursor's options, and the terminal must be running before
// commands are added. No subsystem but the language exists yet.
void Core::setUpLibraries() {
    Pockle.Time.init();
    Pockle.Data.init({{"logging", false}});
    Pockle.Device.init();
    language = std::make_unique<Language>();

    Json errorOptions = Json::object();
    if (auto url = serviceUrl("/pockle/error/log.php"); !url.empty()) errorOptions["apiUrl"] = url;
    if (Pockle.Device.isConsole()) errorOptions["disableFileWriting"] = true;
    // The callback is handed over long before the subsystems exist; errorExtraData copes by giving
    // an empty record until the global is set.
    Pockle.Error.init(errorOptions, [this](const Json&) { return errorExtraData(); });

    Pockle.Colour.init();
    Pockle.Settings.init();

    // Read once here, so the cursor starts with the stored settings; the numbers are fallbacks for
    // settings that hold no number.
    Json cursor = {{"hideWhenIdle", settingOn("cursorHideWhenIdle")},
                   {"idleTime", settingNumber("cursorIdleTime", 3000)},
                   {"idleFadeOutTime", settingNumber("cursorIdleFadeOutTime", 250)}};
    // A setting that does not parse as a colour leaves the key out, and the cursor library is then
    // given no highlight colour.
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
    Pockle.Clipboard.init(Json::object());
    if (Pockle.Device.isConsole()) {
        // Set before Fonts.init so that the library starts with these paths. Regular and bold
        // share one file on consoles.
        Pockle.Fonts.systemFont = "game/fonts/HelveticaNeue-Light.ttf";
        Pockle.Fonts.systemFontBold = "game/fonts/HelveticaNeue-Light.ttf";
    }
    Pockle.Fonts.init();
    Pockle.Steam.init(Json::object());

    auto& terminal = Pockle.Terminal;
    // The callbacks of these two commands use subsystems that are not created yet. That works
    // because they look them up when the command runs, not when it is registered.
    addCommand(
        "takeScreenshot", [this](const Arguments&) { takeScreenshot(); }, "Take a screenshot.");
    addCommand(
        "resetGame",
        [this](const Arguments&) {
            Pockle.Terminal.hide(true);
            reset();
            theatreRole().loadStage("city/apartment2/livingRoom");
        },
        "Reset the game.");
    // Outside the simulator the terminal is disabled at start-up, though registerCommands still
    // adds its commands to it afterwards.
    if (!Pockle.Device.isSimulator()) terminal.disable();

    // Unlike the error log's address, these are passed on even when empty, which is what
    // serviceUrl gives without a configured base.
    Pockle.Cloud.init({{"apiUrl",
                        {{"upload", serviceUrl("/pockle/cloud/upload.php")},
                         {"download", serviceUrl("/pockle/cloud/download.php")}}}});
    Pockle.Promo.init({{"disabled", true},
                       {"id", configText(servicesConfig(), "promoId", "skelmira")},
                       {"url", serviceUrl("/promo")}});
    Pockle.Input.shouldBackButtonBeCaught(true);
}

// Creates the subsystems in the order of their fields in core.h. Members are destroyed in reverse,
// so the frontend goes first and the language last; keep both lists in step. While these
// constructors run, the global does not yet point to this core and later fields are still null, so
// a constructor must not count on either.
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

// Every listener captures this, so each id is kept in _listeners for destroy to remove before the
// core goes away.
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
    // Other platforms get no touch listener here; the tap listener below is registered on all of
    // them.
    if (Pockle.Device.isIOS() || Pockle.Device.isAndroid() || isConsole()) {
        _listeners.push_back(events.addEventListener("touch", [this](const Json& e) {
            touch(e);
            return false;
        }));
    }
    _listeners.push_back(events.addEventListener("tap", [this](const Json& e) {
        // The result of tap is dropped, so a handled tap is still passed on.
        tap(e);
        return false;
    }));
    _listeners.push_back(events.addEventListener("kivo", [this](const Json& e) { return kivo(e); }));

    seams().setMultitouch(true);
    seams().setStatusBarHidden(true);

    const auto& screen = engine::display::Display::current();
    const double width = screen.safeActualContentWidth();
    const double height = screen.safeActualContentHeight();
    // The position is the middle of the safe area, hence the half sizes: an origin of 20 and a
    // width of 400 give x 220.
    _safeArea = engine::display::newRect(nullptr, screen.safeScreenOriginX() + width / 2,
                                         screen.safeScreenOriginY() + height / 2, width, height);
    _safeArea->setFill(engine::display::Paint::none());
    _safeArea->setStrokeColor({0, 1, 0, 1});
    _safeArea->setStrokeWidth(1);
    _safeArea->isVisible = false;
}

// Keeps the id beside the name, because destroy unregisters by both. Commands that capture this
// must be added through here, or they would outlive the core.
void Core::addCommand(std::string_view name, pockle::TerminalLibrary::Callback callback,
                      std::string description) {
    const std::uint64_t id =
        Pockle.Terminal.registerCommand(name, std::move(callback), std::move(description));
    _commands.emplace_back(std::string(name), id);
}

void Core::registerCommands() {
    addCommand(
        "importGame",
        [this](const Arguments& args) {
            if (args.empty() || !args[0].is_string()) return;
            std::string id = args[0].get<std::string>();
            // Ids are sent in upper case, so "ab12" asks for "AB12". The unsigned char parameter
            // matters because toupper is undefined for negative values.
            std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::toupper(c); });
            // The download answers later, and the current slot may have changed by then. The
            // number taken now is compared in the callback, so a record asked for in slot 2 is not
            // written over slot 3.
            const int slot = getCurrentSlotIndex();
            Pockle.Cloud.download(id, [this, id, slot](const Json& record) {
                if (getCurrentSlotIndex() != slot) {
                    engine::print("Cloud error: the import asked for slot " + std::to_string(slot) +
                                  " arrived in another; nothing was changed");
                    return;
                }
                if (!record.is_object() || !record.contains("data")) return;
                // A refused record ends the import here, before the play time, the save or the
                // stage is touched.
                if (!import_(record["data"])) return;
                Pockle.Terminal.print("Game Imported:", id);
                // The core holds its own play time beside the flag, so it is taken over from the
                // imported flags before saving. A record without a numeric play time starts again
                // at 0.
                Json played = flags->get("game-playTime");
                _playTime = played.is_number() ? played.get<double>() : 0.0;
                save();
                if (frontendRole().isOpen()) frontendRole().close();
                // Done last, once the import is saved and the frontend closed. Without a stage
                // name in the flags, no stage change is asked for.
                Json stage = flags->get("theatre-currentStage");
                if (stage.is_string()) theatreRole().changeStage(stage.get<std::string>());
            });
        },
        "Import a game.");
    addCommand(
        "exportGame",
        [this](const Arguments&) {
            // The exported game goes under "data", the key that importGame reads back; the time is
            // not used by the import.
            Json record = {{"time", pockle::epochSeconds()}, {"data", export_()}};
            Pockle.Cloud.upload(record, [](const pockle::CloudLibrary::UploadResult& result) {
                if (result.success)
                    Pockle.Terminal.print("Game Exported:", result.id);
                else
                    Pockle.Terminal.print("Game not exported:", result.reply);
            });
        },
        "Export a game.");
}

// Can run twice, as when the destructor follows an explicit call: the lists and timers are emptied
// on the way, so nothing in them is undone again. The flags and the theatre do get a second
// destroy call.
void Core::destroy() {
    for (auto id : _listeners) engine::runtime().events().removeEventListener(id);
    _listeners.clear();
    for (auto [name, timer] :
         {std::pair{kSavingNoticeTimer, &_savingNoticeTimer}, std::pair{kNewGameTimer, &_newGameTimer}}) {
        // Cancelled by name and id together, so a newer core's timer under the same name is left
        // running.
        if (*timer) Pockle.Timer.cancel(name, **timer);
        timer->reset();
    }
    for (const auto& [name, id] : _commands) Pockle.Terminal.unregisterCommand(name, id);
    _commands.clear();
    if (flags) flags->destroy();
    if (theatre) theatre->destroy();
}

// This getter and those below, down to frontendRole, share one rule: a role given through useRoles
// wins, else the core's own subsystem answers. The field is dereferenced unchecked, so without a
// role they may be called only after createSubsystems.
Subsystem& Core::analyticsRole() const {
    return _roles.analytics ? *_roles.analytics : *analytics;
}

Subsystem& Core::audioRole() const {
    return _roles.audio ? *_roles.audio : *audio;
}

InputRole& Core::inputRole() const {
    return _roles.input ? *_roles.input : *input;
}

TheatreRole& Core::theatreRole() const {
    return _roles.theatre ? *_roles.theatre : *theatre;
}

MessagesRole& Core::messagesRole() const {
    return _roles.messages ? *_roles.messages : *messages;
}

Subsystem& Core::notificationsRole() const {
    return _roles.notifications ? *_roles.notifications : *notifications;
}

InventoryRole& Core::inventoryRole() const {
    return _roles.inventory ? *_roles.inventory : *inventory;
}

HudRole& Core::hudRole() const {
    return _roles.hud ? *_roles.hud : *hud;
}

Subsystem& Core::locationsRole() const {
    return _roles.locations ? *_roles.locations : *locations;
}

Subsystem& Core::hintsRole() const {
    return _roles.hints ? *_roles.hints : *hints;
}

Subsystem& Core::cameraRole() const {
    return _roles.camera ? *_roles.camera : *camera;
}

FlyersRole& Core::flyersRole() const {
    return _roles.flyers ? *_roles.flyers : *flyers;
}

PhotoAlbumRole& Core::photoAlbumRole() const {
    return _roles.photoAlbum ? *_roles.photoAlbum : *photoAlbum;
}

CinematicRole& Core::cinematicRole() const {
    return _roles.cinematic ? *_roles.cinematic : *cinematic;
}

FrontendRole& Core::frontendRole() const {
    return _roles.frontend ? *_roles.frontend : *frontend;
}

std::optional<Json> Core::errorExtraData() const {
    // An error can be reported while the constructor is still running, when the theatre and the
    // build may not exist. The global is set only afterwards, so it serves as the sign that both
    // can be used.
    if (!::kivo) return Json::object();
    Json record = Json::object();
    // Between stages there may be no current one; the key is then left out.
    if (Stage* stage = theatreRole().getCurrentStage()) record["stage"] = stage->getID();
    record["version"] = build->versionNumber();
    // Without a configured build number this is the time of the report, not of the build.
    record["build"] = build->buildNumber();
    record["settings"] = Pockle.Settings.export_(false);
    return record;
}

// Takes the event by value, so naming it changes only the copy. A {"type": "refreshModeFilter"}
// event goes out with the name "kivo" added and reaches the core's own listener of that name as
// well as others; a name set by the caller is overwritten.
void Core::dispatch(Json event) const {
    event["name"] = "kivo";
    engine::runtime().events().dispatchEvent(event);
}
