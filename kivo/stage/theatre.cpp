/*
 * Holds the list of open stages, moves the player between them and routes pointer and button input
 * to their props. A change loads the new stage while the old one still stands, plays captures of
 * both if a transition is wanted, then post-builds the new one; the old one is only marked, and
 * update destroys it. Stages taken off the list wait in _retiredStages until the next update frees
 * them, because a hook may still be running on them. The counter _busy, the flag _changing and the
 * stack _building decide whether a requested change runs now, waits in _pendingChange or is
 * refused. Props are remembered as raw pointers, so they are checked against the live stages
 * before use.
 */
#include "kivo/stage/theatre.h"

#include <algorithm>
#include <set>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/formats/json_io.h"
#include "engine/log.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/navigation/flyers.h"
#include "kivo/photos/camera.h"
#include "kivo/presentation/chapters.h"
#include "kivo/services/audio.h"
#include "kivo/services/input.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/props.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "kivo/tools/notifications.h"

namespace d = engine::display;

namespace {

// The closing slash matters: stage paths are appended directly, and pathOf cuts off exactly this
// many characters.
constexpr const char* kFrameworkStages = "kivo/assets/stages/";
constexpr const char* kTextureCache = "textures.quorrelCache";

// The effects playTransition can animate. It then branches on the name's beginning, so a new name
// starting with "from" would be handled as an incoming-only motion, and one that is neither
// crossFade nor "from" as a slide.
const std::set<std::string> kEffects = {"crossFade", "fromLeft",   "fromRight", "fromTop",  "fromBottom",
                                        "slideLeft", "slideRight", "slideUp",   "slideDown"};

// Answers nothing both for an absent file and for one whose top level is not an object, so the
// caller can go on to its next location.
std::optional<Json> readJson(const engine::files::Path& path) {
    auto parsed = engine::readJsonFileIfExists(path);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

// A stage as the player sees it, for a transition. Its layer reaches well past the screen, and
// capturing all of it drew and read back four times the window's pixels at every stage change.
d::DisplayObjectPtr transitionCapture(Stage& stage) {
    const auto& container = stage.getContainer();
    // Without a container, or on a console, the stage makes its own capture instead of one being
    // read from the screen.
    if (!container || Pockle.Device.isConsole()) return stage.capture();
    if (auto snapshot = std::dynamic_pointer_cast<d::Snapshot>(container)) snapshot->invalidate();
    return d::Display::current().captureOnScreen(*container);
}

}  // namespace

// Everything that builds or destroys a stage runs inside one of these; a stage change asked
// for meanwhile is carried out once the outermost one ends.
struct TheatreBusy {
    // The counter is held by reference, so nested guards add up (load inside changeStage brings it
    // to 2), and an early return or an exception still counts back down.
    explicit TheatreBusy(int& busy) : count(busy) { ++count; }
    ~TheatreBusy() { --count; }
    int& count;
};

Theatre::Theatre() : Theatre(readGameConfig("theatre", true)) {}

// A configuration that is no object becomes an empty one, so the lookups further down can treat
// _config as a record without checking it again.
Theatre::Theatre(Json config) : _config(config.is_object() ? std::move(config) : Json::object()) {
    // The handler captures this, so the id is kept for destroy to unregister the command before
    // the theatre goes.
    _loadStageCommand = Pockle.Terminal.registerCommand(
        "loadStage",
        [this](const pockle::TerminalLibrary::Arguments& args) {
            if (args.empty() || !args[0].is_string()) return;
            const std::string name = args[0].get<std::string>();
            // Checked here so that the terminal can name the missing stage; changeStage would
            // merely answer nothing.
            if (!stageFileExists(getStagePath(name))) {
                Pockle.Terminal.print("Stage not found: " + name);
                return;
            }
            changeStage(getStagePath(name));
        },
        "Load a stage.");
    auto fromResources = engine::files::pathFor(kTextureCache, engine::files::Base::Resource);
    auto fromDocuments = engine::files::pathFor(kTextureCache, engine::files::Base::Documents);
    std::optional<Json> cache;
    // The resource copy wins; the one in the documents folder is read only when the first gave no
    // record.
    if (fromResources) cache = readJson(*fromResources);
    if (!cache && fromDocuments) cache = readJson(*fromDocuments);
    if (cache) _textureSizes = *cache;
}

// The transitions are cancelled first because their completions capture this. The stages then go
// from the topmost down without their hooks, with the pointers into them already cleared.
Theatre::~Theatre() {
    Pockle.Transition.cancel("stageTransitionA");
    Pockle.Transition.cancel("stageTransitionB");
    destroy();
    _current = nullptr;
    _primaryWindow = nullptr;
    _primaryProp = nullptr;
    for (auto it = _stages.rbegin(); it != _stages.rend(); ++it) (*it)->destroy(false);
    destroyCaptures();
}

// The listener id doubles as the guard: a second call does nothing, while a call after destroy
// registers the listener again.
void Theatre::postInit() {
    if (_buttonListener) return;
    _buttonListener = engine::runtime().events().addEventListener("button", [this](const Json& e) {
        button(e);
        return false;
    });
}

// Takes away the command, the listener and the polygon marks, not the stages. Each id is zeroed
// after use, so the destructor can call this again after an earlier destroy.
void Theatre::destroy() {
    if (_loadStageCommand) Pockle.Terminal.unregisterCommand("loadStage", _loadStageCommand);
    _loadStageCommand = 0;
    if (_buttonListener) engine::runtime().events().removeEventListener(_buttonListener);
    _buttonListener = 0;
    if (_polygonMarks) _polygonMarks->removeSelf();
    _polygonMarks = nullptr;
    _polygonPoints.clear();
}

// ---------------------------------------------------------------------------------------------
// Configuration

std::string Theatre::getFirstStage() const {
    return configText(_config, "firstStage");
}

std::optional<std::string> Theatre::firstStageBeforeFirstChapter() const {
    std::string s = configText(_config, "firstStageBeforeFirstChapter");
    // An empty text counts as not configured, which lets callers fall back with value_or or a
    // plain test.
    if (s.empty()) return std::nullopt;
    return s;
}

Json Theatre::getGlobalScripts() const {
    // No scripts is reported as null rather than as an empty record.
    const Json scripts = configRecord(_config, "globalScripts");
    return scripts.empty() ? Json() : scripts;
}

std::vector<std::string> Theatre::getStagesCursorDisabledIn() const {
    std::vector<std::string> out;
    for (const auto& s : configList(_config, "cursorDisabledStages"))
        if (s.is_string()) out.push_back(s.get<std::string>());
    return out;
}

// The list may name a stage by its full id or without the "game-stages-" prefix: for the id
// "game-stages-city1-bar" both that text and "city1-bar" match. While the frontend is open the
// answer is false for any stage.
bool Theatre::cursorShouldBeDisabedInStage(std::optional<std::string_view> stageId) const {
    if (!stageId || stageId->empty() || (kivo && kivo->frontend && kivo->frontend->isOpen())) return false;
    const std::string id(*stageId);
    const std::string bare = id.starts_with("game-stages-") ? id.substr(12) : id;
    for (const auto& s : getStagesCursorDisabledIn())
        if (s == id || s == bare) return true;
    return false;
}

bool Theatre::cursorShouldBeDisabledInCurrentStage() const {
    if (!_current) return false;
    return cursorShouldBeDisabedInStage(_current->getID());
}

// ---------------------------------------------------------------------------------------------
// Names and paths

std::string Theatre::getStagePath(std::string_view nameOrPath) const {
    // Names from the configuration come first. Otherwise dashes and backslashes become slashes, so
    // "city1-bar-inside" gives "city1/bar/inside"; a folder with a dash in its own name can
    // therefore be reached only through a configured entry.
    if (auto defined = stageIsDefined(nameOrPath)) return *defined;
    std::string path(nameOrPath);
    std::replace(path.begin(), path.end(), '-', '/');
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The way back from getStagePath: the first configured name whose path matches exactly, else the
// path with dashes, so "city1/bar" gives "city1-bar".
std::string Theatre::getStageName(std::string_view path) const {
    auto stages = _config.find("stages");
    if (stages != _config.end() && stages->is_object())
        for (auto it = stages->begin(); it != stages->end(); ++it)
            if (it.value().is_string() && it.value().get<std::string>() == path) return it.key();
    std::string name(path);
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

// Answers the configured path for a name; an entry whose value is not text counts as undefined.
std::optional<std::string> Theatre::stageIsDefined(std::string_view name) const {
    const Json& stages = configRecord(_config, "stages");
    if (!stages.contains(std::string(name))) return std::nullopt;
    const std::string path = configText(stages, name);
    return stages[std::string(name)].is_string() ? std::optional<std::string>(path) : std::nullopt;
}

bool Theatre::stageFileExists(std::string_view path) const {
    // An empty path would otherwise test for a stage.cfg directly in the root folders.
    if (path.empty()) return false;
    const std::string p(path);
    return resourceExists(_stageFolder + p + "/stage.cfg") ||
           resourceExists(kFrameworkStages + p + "/stage.cfg");
}

// The folder is kept with a closing slash, since paths are appended to it directly and pathOf and
// closeWindow strip it as a prefix.
void Theatre::setStageFolder(std::string_view folder) {
    _stageFolder = std::string(folder);
    if (!_stageFolder.empty() && _stageFolder.back() != '/') _stageFolder += '/';
}

// ---------------------------------------------------------------------------------------------
// Loading and changing

bool Theatre::isLive(const Stage* stage) const {
    // Compares addresses and never reads through the argument, so a pointer to a stage already
    // freed may be passed. A stage still being built is not in the list yet and so is not live.
    if (!stage) return false;
    for (const auto& s : _stages)
        if (s.get() == stage) return !s->isDestroyed();
    return false;
}

void Theatre::writeVisited() {
    if (kivo && kivo->flags) kivo->flags->set("theatre-visitedStages", _visited, {}, true);
}

// Builds a stage and turns every way it can end into a LoadResult. On any result but Built the
// stage is already destroyed here, and the caller has only to park it in _retiredStages.
Theatre::LoadResult Theatre::buildStage(Stage& stage, const Json& windowParams, std::string_view name) {
    // A stage loaded or a change made meanwhile takes over from this one (supersedeBuilds).
    _building.push_back(&stage);
    LoadResult result = LoadResult::Built;
    try {
        stage.build(windowParams);
    } catch (...) {
        reportStageFailure(name, "its build");
        result = LoadResult::Failed;
    }
    // Removed by search, matching the entry this call pushed, whether the build returned or threw.
    _building.erase(std::find(_building.begin(), _building.end(), &stage));
    // The erase stands first in the condition so that it also runs after a failed build; otherwise
    // a pointer to the dead stage would stay in _superseded.
    if (_superseded.erase(&stage) > 0 && result == LoadResult::Built) result = LoadResult::Superseded;
    // The rest of its build went on; now it goes, with its onDestroy.
    if (result != LoadResult::Built) stage.destroy();
    return result;
}

// Marks every build now on the stack, nested ones included. They are not interrupted: buildStage
// looks at the mark once each build has returned.
void Theatre::supersedeBuilds() {
    for (Stage* s : _building) _superseded.insert(s);
}

// Destroys a listed stage at once but keeps its memory until the next update, since the caller may
// have been reached from one of its own hooks. The pointers to it are cleared first, so its
// destroy hooks do not find it as the current stage.
void Theatre::retire(Stage* stage) {
    if (!stage) return;
    if (_current == stage) _current = nullptr;
    if (_primaryWindow == stage) _primaryWindow = nullptr;
    for (auto it = _stages.begin(); it != _stages.end(); ++it)
        if (it->get() == stage) {
            stage->destroy();
            _retiredStages.push_back(std::move(*it));
            _stages.erase(it);
            break;
        }
    // Comes after the destroy, because propIsLive counts a prop as gone only once its stage is
    // destroyed or off the list.
    forgetDeadProps();
}

void Theatre::restack() {
    // The list draws the last stage topmost, all of them under what the framework shows.
    for (auto it = _stages.rbegin(); it != _stages.rend(); ++it)
        if (const auto& container = (*it)->getContainer()) container->toBack();
}

// The entry for outside callers. A waiting change is run only when this is the outermost step; a
// nested call leaves it to whoever holds the guard.
Stage* Theatre::loadStage(std::string_view nameOrPath, const std::function<void(Stage&)>& callback) {
    LoadResult result = LoadResult::Built;
    Stage* stage = load(nameOrPath, callback, result);
    if (_busy == 0 && !_changing) runPendingChange();
    return stage;
}

// Does the loading without starting a waiting change, so changeStage and returnTo can finish their
// own bookkeeping first. The result tells them why the answer is null or a different stage.
Stage* Theatre::load(std::string_view nameOrPath, const std::function<void(Stage&)>& callback,
                     LoadResult& result) {
    TheatreBusy busy(_busy);
    const std::string path = getStagePath(nameOrPath);
    const std::string name = getStageName(path);
    // A path that exists in both folders loads the framework's stage.
    const bool framework = resourceExists(kFrameworkStages + path + "/stage.cfg");
    // Not yet in the list while it builds, so input and updates never see it half-built.
    auto owned = framework ? std::make_unique<Stage>(kFrameworkStages + path, "kivo")
                           : std::make_unique<Stage>(_stageFolder + path, "game");
    Stage* stage = owned.get();
    // Recorded before the build, so a script asking hasStageBeenVisited about its own stage during
    // the build already gets true, and the mark stays even if the build fails.
    _visited[path] = true;
    // The whole record is written to the flags, not just the new entry.
    writeVisited();
    // Windows its build opens come after it in the list.
    const std::size_t slot = _stages.size();
    // Nothing is passed for window parameters, as this path loads rooms; openWindow builds the
    // windows.
    result = buildStage(*stage, nullptr, name);
    if (result != LoadResult::Built) {
        _retiredStages.push_back(std::move(owned));
        // Superseded: the stage that took over is the one the caller lands in.
        return result == LoadResult::Superseded ? _current : nullptr;
    }
    // A stage loaded while another is being built (the chapter card from a room's onBuild) takes
    // over: the room being built is destroyed once its build returns.
    supersedeBuilds();
    if (kivo && kivo->input) kivo->input->setCurrentPOISection("stage-" + stage->getID());
    // A stage loaded while another is current joins the list without replacing it; changeStage
    // clears _current beforehand so that its new room takes the place.
    if (!_current) _current = stage;
    // With one stage listed, slot is 1; a window opened by the build lands at index 1 and moves to
    // 2 when the room is inserted before it. The minimum covers a list that shrank during the
    // build.
    _stages.insert(_stages.begin() + static_cast<long>(std::min(slot, _stages.size())), std::move(owned));
    restack();
    // From here the stage is in the list and may be current, so a throw from the save, a listener
    // or the callback has to go through retire instead of just dropping it.
    try {
        // Set only after a successful build and before the autosave, so the save names the room
        // being entered and a failed build leaves the earlier name in place.
        if (kivo && kivo->flags) kivo->flags->set("theatre-currentStage", path);
        if (settingOn("autosaveEnabled") && settingOn("autosaveOnSceneChange") && kivo) kivo->save();
        Pockle.Terminal.print("Loading stage '" + name + "' ( " + path + " )");
        engine::runtime().events().dispatchEvent(
            {{"name", "kivo"}, {"type", "stage"}, {"phase", "loaded"}, {"stage", name}});
        if (callback) callback(*stage);
        if (callback && !framework && kivo && kivo->notifications) kivo->notifications->setUpCameraTutorial();
    } catch (...) {
        reportStageFailure(name, "its load");
        retire(stage);
        result = LoadResult::Failed;
        return nullptr;
    }
    // Written once at the end of the load instead of at each new size; it does nothing when no
    // size was added.
    writeTextureCache();
    return stage;
}

// Gives an empty text for an absent, empty or non-text flag, so callers need a single test.
std::string Theatre::savedStage() const {
    Json current = kivo && kivo->flags ? kivo->flags->get("theatre-currentStage") : Json();
    if (!current.is_string() || current.get<std::string>().empty()) return {};
    return current.get<std::string>();
}

// Tells whether there is nowhere to start from. A saved stage that still exists is enough;
// otherwise the stage before the first chapter, or failing that the first stage, must have a
// definition file.
bool Theatre::firstStageMissing() const {
    const std::string saved = savedStage();
    // "credits" passes without a file because loadFirstStage resets the game for it before
    // choosing a stage.
    if (saved == "credits" || (!saved.empty() && stageFileExists(getStagePath(saved)))) return false;
    const std::string first = firstStageBeforeFirstChapter().value_or(getFirstStage());
    if (stageFileExists(getStagePath(first))) return false;
    engine::print("Stage error: the first stage '" + first + "' has no definition file");
    return true;
}

// Picks the stage to enter: the saved one if it can still be used, else the start of the story.
// Each check below sets current to null to discard the save, and the later checks then pass it by.
Stage* Theatre::loadFirstStage() {
    // Without its first stage a new game would show an empty room: the caller keeps its menu.
    if (firstStageMissing()) return nullptr;
    Json current = kivo->flags->get("theatre-currentStage");
    // Tested before the file check, since this value asks for a reset rather than for a
    // missing-stage message.
    if (current == Json("credits")) {
        kivo->reset();
        current = nullptr;
    }
    // A save made in a stage this build no longer has starts the story afresh.
    if (current.is_string() && !current.get<std::string>().empty() &&
        !stageFileExists(getStagePath(current.get<std::string>()))) {
        engine::print("Stage error: the saved stage '" + current.get<std::string>() +
                      "' has no definition file, the game starts from its first stage");
        current = nullptr;
    }
    // The menus' backdrop is no room: a save (an imported one, say) that names it starts afresh.
    if (current.is_string() && getStagePath(current.get<std::string>()).starts_with("frontend/")) {
        engine::print("Stage error: the saved stage '" + current.get<std::string>() +
                      "' belongs to the menus, the game starts from its first stage");
        current = nullptr;
    }
    std::string target;
    // Three starts: with a prologue, the stage before the first chapter if one is configured, else
    // "newChapter"; without a prologue, the first stage.
    if (!current.is_string() || current.get<std::string>().empty()) {
        if (kivo->chapters && kivo->chapters->hasPrologue()) {
            if (auto before = firstStageBeforeFirstChapter()) {
                target = *before;
                kivo->startGame();
                kivo->flags->set("playGamePressed", true);
                // The frontend is closed from a timer, after the stage below has been asked for
                // rather than in the middle of this call. The game object is tested again because
                // it may be gone when the timer fires.
                Pockle.Timer.performWithDelay(1, [](const Json&) {
                    if (!kivo) return;
                    if (kivo->frontend && kivo->frontend->isOpen()) kivo->frontend->toggle();
                    kivo->flags->set("frontendClosed", true);
                });
            } else {
                target = "newChapter";
                kivo->startGame();
            }
        } else {
            target = getFirstStage();
        }
    } else {
        target = current.get<std::string>();
    }
    // The game counts as started only once the player starts it from the menus (startGame).
    return loadStage(target, [](Stage& s) { s.postBuild(); });
}

// Answers the path when the change was made, has begun its transition, waits or was taken over by
// another, and nothing when it was refused or failed. A returned path therefore does not mean that
// the new room is showing yet.
std::optional<std::string> Theatre::changeStage(std::string_view nameOrPath, const Json& transitionRecord) {
    // Asked for while a stage is being built, the change happens at once and takes over from that
    // build; asked for while one is being destroyed, it waits for the end of that step.
    const bool duringBuild = !_building.empty();
    if (_busy > 0 && !duringBuild) {
        // The first request wins; later ones made during the same step are dropped, though their
        // callers get a path as well.
        if (!_pendingChange) _pendingChange = std::make_pair(std::string(nameOrPath), transitionRecord);
        return getStagePath(nameOrPath);
    }
    // While a transition plays, a further request is refused, not queued.
    if (_changing && !duringBuild) return std::nullopt;
    if (kivo && kivo->messages) {
        kivo->messages->stop();
        kivo->messages->hide();
    }
    // Copied before _previousStageName is reset below: goToPreviousStage passes a view of that
    // very text, which must not be read after the reset.
    const std::string path = getStagePath(nameOrPath);
    if (!stageFileExists(path)) return std::nullopt;
    const std::string name = getStageName(path);
    // These two are kept so that a failed change can put them back.
    const auto previousName = _previousStageName;
    const auto lastVisited = _lastVisitedStageID;
    _previousStageName.reset();
    clearPrimaryProp();

    Json transition = transitionRecord;
    // Without a transition record the player's settings decide, with 500 as the default time. An
    // effect that is not text is replaced further down.
    if (!transition.is_object())
        transition = {{"time", settingNumber("stageTransitionTime", 500)},
                      {"effect", Pockle.Settings.get("stageTransitionEffect")}};
    // A null transition means that no captures are taken and the change completes within this
    // call.
    if (!settingOn("stageTransitionsEnabled") || gpuTroubleWithCaptures()) transition = nullptr;

    // A change made from inside this one's build raises the counter, so comparing it with this
    // copy after the load shows whether this call still owns the shared state.
    const std::uint64_t serial = ++_changeSerial;
    _changing = true;
    // An earlier transition may still have pictures and motions running when a change comes from
    // inside a build; they are cleared before new ones use the same names.
    destroyCaptures();
    Pockle.Transition.cancel("stageTransitionA");
    Pockle.Transition.cancel("stageTransitionB");

    Stage* old = _current;
    // An update during the transition can destroy the old room, so it is held weakly, and its path
    // is kept to build it afresh if the new one fails late.
    const WeakHandle<Stage> oldHandle = old ? old->weak() : WeakHandle<Stage>();
    const std::optional<std::string> oldPath = old ? pathOf(*old) : std::nullopt;
    d::DisplayObjectPtr oldCapture;
    Stage* newStage = nullptr;
    LoadResult result = LoadResult::Failed;
    {
        TheatreBusy busy(_busy);
        if (old) {
            _lastVisitedStageID = old->getID();
            // Has to come before the load, while the old room is still what the screen shows.
            if (transition.is_object()) oldCapture = transitionCapture(*old);
            // Only marked: the room stands until the next update, so a failed load can return to
            // it with its state intact.
            old->markForRemoval();
            _current = nullptr;
        }
        // No callback is given: the post-build belongs to finish, after the transition. If the
        // build itself makes another change, that one finds _current empty and its stage becomes
        // current.
        newStage = load(path, nullptr, result);
        // A change asked for during that build has run in its place and owns the state now.
        if (result == LoadResult::Superseded && _changeSerial != serial) return path;
        if (result == LoadResult::Built) {
            // A change asked for during the build that failed reset the marker.
            _changing = true;
            closeWindowsNotOver(newStage);
            const std::string id = newStage->getID();
            // Still inside the busy scope, so with no build under way a change requested by this
            // hook waits until the new room is in place.
            try {
                newStage->callScripts([&](RoomScript& s) { s.onStagePreChange(id); });
            } catch (...) {
                reportStageFailure(name, "onStagePreChange");
                retire(newStage);
                result = LoadResult::Failed;
            }
        }
    }
    // The order counts: returnTo needs _current to be empty, and runPendingChange does nothing
    // while _changing is set.
    if (result == LoadResult::Failed) {
        // The player stays in the room they were in.
        _lastVisitedStageID = lastVisited;
        _previousStageName = previousName;
        _changing = false;
        returnTo(oldHandle, oldPath);
        runPendingChange();
        return std::nullopt;
    }
    // Reached when a plain load took over from the build, or when a hook destroyed the new stage
    // after it was built.
    if (result == LoadResult::Superseded || !isLive(newStage)) {
        // The stage that took over from the build (the chapter card) is current and shows.
        _changing = false;
        closeWindowsNotOver(_current);
        clearPrimaryProp();
        runPendingChange();
        return path;
    }
    d::DisplayObjectPtr newCapture;
    // Taken before the post-build, so the moving picture shows the room as its build left it.
    if (transition.is_object() && oldCapture) newCapture = transitionCapture(*newStage);
    // The old picture covers the screen while the real container beneath it is hidden.
    if (oldCapture) {
        d::Display::current().stage()->insert(oldCapture);
        oldCapture->toFront();
    }
    // Stays hidden until the transition ends or, without one, until finish shows it.
    if (newStage->getContainer()) newStage->getContainer()->isVisible = false;
    newStage->refresh();

    // May run long after this call has returned, so it copies what it needs and tests newStage
    // against the list before touching it.
    auto finish = [this, newStage, name, oldHandle, oldPath] {
        // Cleared before the post-build, so a change that a script requests there is not refused
        // as one made during a transition.
        _changing = false;
        if (isLive(newStage)) {
            try {
                newStage->postBuild();
                // The post-build runs scripts, which may have destroyed the stage.
                if (isLive(newStage)) {
                    newStage->show();
                    newStage->refresh();
                }
            } catch (...) {
                reportStageFailure(name, "its post-build");
                retire(newStage);
                // By now the old room has often been destroyed by an update; returnTo then builds
                // it again from its path.
                returnTo(oldHandle, oldPath);
            }
        }
        clearPrimaryProp();
        runPendingChange();
    };
    if (transition.is_object() && oldCapture && newCapture) {
        if (!transition.contains("effect") || !transition["effect"].is_string())
            transition["effect"] = configText(_config, "defaultStageTransition");
        _captureA = oldCapture;
        _captureB = newCapture;
        d::Display::current().stage()->insert(newCapture);
        playTransition(transition, finish);
    } else {
        // Not handed to _captureA on this path, so destroyCaptures would not reach it.
        if (oldCapture) oldCapture->removeSelf();
        destroyCaptures();
        finish();
    }
    return path;
}

// Strips the root from a stage's folder: under "game/stages/" the folder "game/stages/city1/bar"
// gives "city1/bar". A folder under neither root gives nothing.
std::optional<std::string> Theatre::pathOf(const Stage& stage) const {
    const std::string& folder = stage.getFolder();
    for (const std::string& root : {_stageFolder, std::string(kFrameworkStages)})
        if (folder.starts_with(root)) return folder.substr(root.size());
    return std::nullopt;
}

// Puts the player back after a failed change. It leaves things alone when another stage has become
// current meanwhile.
void Theatre::returnTo(const WeakHandle<Stage>& old, const std::optional<std::string>& oldPath) {
    if (_current) return;
    if (Stage* room = old.get(); room && isLive(room)) {
        // Not destroyed yet: the room stands as it was.
        room->unmarkForRemoval();
        if (room->isBlurred()) room->unblur();
        _current = room;
        room->show();
        room->refresh();
        restack();
        return;
    }
    // Gone with a transition's frames: built afresh.
    if (oldPath && stageFileExists(*oldPath)) {
        // Uses load and not loadStage, so that a waiting change does not start in here; both
        // callers run it once this returns.
        LoadResult result = LoadResult::Failed;
        load(
            *oldPath, [](Stage& s) { s.postBuild(); }, result);
    }
}

// Marks each window that is neither the room itself nor opened over it; update destroys them. With
// no room given, windows without a parent stay.
void Theatre::closeWindowsNotOver(const Stage* room) {
    for (auto& s : _stages)
        if (s->loadedAsWindow() && s.get() != room && s->getParentStage() != room) s->markForRemoval();
    // Forgotten now, so the rest of the release that changed stage finds no window to close.
    if (_primaryWindow && _primaryWindow->markedForRemoval()) _primaryWindow = nullptr;
}

// Called wherever a step ends, and does nothing until no guard is held and no change is in
// progress.
void Theatre::runPendingChange() {
    if (!_pendingChange || _busy > 0 || _changing) return;
    // Taken out and cleared before the call, because the change may itself cause another request
    // to be stored.
    auto [path, transition] = std::move(*_pendingChange);
    _pendingChange.reset();
    changeStage(path, transition);
}

// Needs both captures set. It moves or fades the pictures, never the stages, and calls completion
// exactly once, at once if the effect is unknown.
void Theatre::playTransition(const Json& transition, std::function<void()> completion) {
    auto& screen = d::Display::current();
    const double cx = screen.contentCenterX(), cy = screen.contentCenterY();
    auto a = _captureA, b = _captureB;
    a->x = b->x = cx;
    a->y = b->y = cy;
    const DataReader record(transition, "the stage transition");
    const std::string effect = record.text("effect");
    const double time = record.number("time", 500);
    const std::string easing = record.text("easing");
    // Shared by the copies of finish: a slide starts two motions, and each holds one as its
    // completion.
    auto done = std::make_shared<bool>(false);
    // Runs once, on the first completion; its cancelling stops the other motion.
    auto finish = [this, done, completion] {
        if (*done) return;
        *done = true;
        destroyCaptures();
        Pockle.Transition.cancel("stageTransitionA");
        Pockle.Transition.cancel("stageTransitionB");
        if (_current) {
            // Shown before completion runs, so the room is visible in place of the removed
            // pictures while its post-build goes on.
            _current->show();
            _current->refresh();
        }
        completion();
    };
    // An unknown effect still has to finish, or _changing would stay set and later changes would
    // be refused.
    if (!kEffects.count(effect)) {
        finish();
        return;
    }
    const double w = b->contentBounds().width(), h = b->contentBounds().height();
    // With from set, the target starts at the given point and ends where it stands now; otherwise
    // it travels from where it stands to that point.
    auto move = [&](const d::DisplayObjectPtr& target, const char* name, double toX, double toY, bool from) {
        engine::TransitionParams p;
        p.time = time;
        p.easing = easing;
        p.values = {{"x", toX}, {"y", toY}};
        p.onComplete = finish;
        Pockle.Transition.newTransition(target, std::move(p), from ? "from" : "to", name);
    };
    // Only the old picture fades; the new one lies beneath it at full alpha, so nothing behind the
    // two shows through.
    if (effect == "crossFade") {
        engine::TransitionParams p;
        p.time = time;
        p.easing = easing;
        p.values = {{"alpha", 0}};
        p.onComplete = finish;
        Pockle.Transition.newTransition(a, std::move(p), "to", "stageTransitionA");
    } else if (effect.starts_with("from")) {
        // The start is one picture width or height off centre: with w 1000, fromRight starts at cx
        // + 1000 and fromLeft at cx - 1000.
        const double dx = effect == "fromRight" ? w : effect == "fromLeft" ? -w : 0;
        const double dy = effect == "fromBottom" ? h : effect == "fromTop" ? -h : 0;
        move(b, "stageTransitionA", cx + dx, cy + dy, true);
        // The incoming capture is drawn on top.
        std::swap(_captureA, _captureB);
    } else {
        // The two pictures travel by the same amount and stay edge to edge. With w 1000, slideLeft
        // brings the new one from cx + 1000 to cx while the old one goes from cx to cx - 1000.
        const double dx = effect == "slideLeft" ? w : effect == "slideRight" ? -w : 0;
        const double dy = effect == "slideUp" ? h : effect == "slideDown" ? -h : 0;
        move(b, "stageTransitionB", cx + dx, cy + dy, true);
        move(a, "stageTransitionA", cx - dx, cy - dy, false);
    }
    // A goes to the front last and so lies on top. After a "from" effect the two are swapped, so
    // here the names tell the drawing order and not which room is old; update repeats this order
    // each frame.
    if (_captureB) _captureB->toFront();
    if (_captureA) _captureA->toFront();
}

void Theatre::destroyCaptures() {
    // Noted before the pointers are cleared, so that a call with no pictures, as at the start of
    // most changes, releases nothing.
    const bool had = _captureA || _captureB;
    if (_captureA) _captureA->removeSelf();
    if (_captureB) _captureB->removeSelf();
    _captureA = nullptr;
    _captureB = nullptr;
    // Two pictures of the screen go with the transition's end.
    if (had) releaseUnusedTextures();
}

// Goes back unless a room script returns true, which cancels it. The highlight is dropped in
// either case.
std::optional<std::string> Theatre::goToPreviousStage(const Json& transition) {
    if (!_previousStageName) return std::nullopt;
    bool cancelled = false;
    if (_current) cancelled = _current->callScripts([](RoomScript& s) { return s.onGoToPreviousStage(); });
    if (_primaryProp && propIsLive(_primaryProp)) _primaryProp->unhighlight();
    _primaryProp = nullptr;
    // Tested again because the hooks just run may have cleared the name.
    if (cancelled || !_previousStageName) return std::nullopt;
    if (kivo && kivo->audio) kivo->audio->play("hud-goBack");
    return changeStage(*_previousStageName, transition);
}

// Destroys the room now and leaves it in the list marked, so the next update takes it out and
// parks its memory.
void Theatre::destroyCurrentStage() {
    if (!_current) return;
    TheatreBusy busy(_busy);
    Stage* stage = _current;
    _current = nullptr;
    forgetDeadProps();
    stage->destroy();
    stage->markForRemoval();
}

void Theatre::reloadCurrentStage() {
    if (!_current) return;
    {
        TheatreBusy busy(_busy);
        // The reload replaces the props, so pointers to the old ones are dropped beforehand.
        _primaryProp = nullptr;
        _held.clear();
        Stage* room = _current;
        // Counted as a build: windows opened meanwhile get this room as their parent, and a change
        // requested by its scripts runs at once instead of waiting.
        _building.push_back(room);
        try {
            room->reload();
        } catch (...) {
            reportStageFailure(room->getName(), "its reload");
            retire(room);
        }
        _building.erase(std::find(_building.begin(), _building.end(), room));
        // A change made during the rebuild marked the room for removal already.
        _superseded.erase(room);
        restack();
    }
    if (_busy == 0 && !_changing) runPendingChange();
}

// Without a slot it reads the record in memory, with one the flags saved there. The entry must be
// exactly true, and it is looked for first because reading an absent key of a constant record is
// not allowed.
bool Theatre::hasStageBeenVisited(std::string_view nameOrPath, std::optional<std::string> slot) const {
    const std::string path = getStagePath(nameOrPath);
    if (!slot) return _visited.contains(path) && _visited[path] == true;
    Json visited = kivo && kivo->flags ? kivo->flags->get("theatre-visitedStages", *slot) : Json();
    return visited.is_object() && visited.contains(path) && visited[path] == true;
}

// Replaces the record in memory by the loaded save's, so visits from the game before it do not
// carry over; a save without one gives an empty record.
void Theatre::onLoad(std::string_view) {
    Json visited = kivo->flags->get("theatre-visitedStages");
    _visited = visited.is_object() ? visited : Json::object();
}

// Clears the state in memory. The visited flag is not written here; the next load writes it. The
// hooks run while the room is still current, and update destroys it afterwards.
void Theatre::reset() {
    _lastVisitedStageID.reset();
    _visited = Json::object();
    _previousStageName.reset();
    if (_current) {
        _current->callScripts([](RoomScript& s) { s.onReset(); });
        _current->markForRemoval();
    }
    _current = nullptr;
    _primaryProp = nullptr;
}

void Theatre::update(double dt) {
    // A whole frame has passed since these were parked, so no hook from that time is still running
    // on them.
    _retiredStages.clear();
    bool releasedStage = false;
    if (_primaryProp && !propIsLive(_primaryProp)) _primaryProp = nullptr;
    if (_primaryProp && kivo && kivo->inventory && kivo->inventory->isOpen()) _primaryProp->unhighlight();
    // From the top; the list may grow while stages update (a script opening a window).
    for (std::size_t i = _stages.size(); i-- > 0;) {
        // A script may also shorten the list while its stage updates, which can leave the index
        // past the end. Windows appended meanwhile are first updated in the next frame.
        if (i >= _stages.size()) continue;
        Stage* stage = _stages[i].get();
        if (stage->markedForRemoval()) {
            // Taken off the list before it is destroyed, so that its destroy hooks do not find it
            // among the open stages.
            std::unique_ptr<Stage> owned = std::move(_stages[i]);
            _stages.erase(_stages.begin() + static_cast<long>(i));
            if (_primaryWindow == stage) _primaryWindow = nullptr;
            if (_current == stage) _current = nullptr;
            // A window left open over a room that goes no longer has that room beneath it.
            for (auto& other : _stages)
                if (other->getParentStage() == stage) other->setParentStage(nullptr);
            {
                // A change requested by a destroy hook waits for the call at the end of this
                // function, when the list is no longer being walked.
                TheatreBusy busy(_busy);
                owned->destroy();
            }
            forgetDeadProps();
            _retiredStages.push_back(std::move(owned));
            releasedStage = true;
        } else if (!stage->isDestroyed()) {
            stage->update(dt);
        }
    }
    // A stage a script rebuilt itself went to the back.
    restack();
    // The front is rebuilt each frame from the bottom up: stages, transition pictures, whatever
    // the room scripts raise, and the HUD last.
    if (_captureB) _captureB->toFront();
    if (_captureA) _captureA->toFront();
    if (_current) _current->callScripts([](RoomScript& s) { s.toFront(); });
    if (kivo && kivo->hud) kivo->hud->toFront();
    // Once after the loop, however many stages went in this frame.
    if (releasedStage) releaseUnusedTextures();
    runPendingChange();
}

// The one place where a stage change gives back the textures nothing shows any more.
void Theatre::releaseUnusedTextures() {
    engine::display::Display::current().releaseUnusedTextures();
}

// ---------------------------------------------------------------------------------------------
// Shared scripts and the texture-size cache

void Theatre::addSharedScript(std::shared_ptr<RoomScript> script, std::string_view moduleName) {
    // Replaces an earlier script of the same name; stages that already list the old one keep it
    // alive through their own shared pointer.
    _shared[std::string(moduleName)] = std::move(script);
}

std::shared_ptr<RoomScript> Theatre::getSharedScript(std::string_view moduleName) const {
    auto it = _shared.find(moduleName);
    return it == _shared.end() ? nullptr : it->second;
}

// Null when the size is not known yet.
Json Theatre::getTextureHash(std::string_view imagePath) const {
    auto it = _textureSizes.find(std::string(imagePath));
    return it == _textureSizes.end() ? Json() : *it;
}

// The first size noted for an image stays, and only its width and height are kept.
void Theatre::saveOutTextureHash(std::string_view imagePath, const Json& size) {
    const std::string key(imagePath);
    if (_textureSizes.contains(key) || !size.is_object()) return;
    const DataReader read(size, "textures.quorrelCache");
    _textureSizes[key] = {{"width", read.number("width")}, {"height", read.number("height")}};
    _textureCacheChanged = true;
}

// Removes the file in the documents folder; the sizes in memory and the resource copy stay.
void Theatre::clearTextureCache() {
    if (auto path = engine::files::pathFor(kTextureCache, engine::files::Base::Documents))
        if (engine::files::exists(*path)) engine::files::remove(*path);
}

void Theatre::writeTextureCache() {
    // Rewriting an unchanged record would change nothing on disk.
    if (!_textureCacheChanged) return;
    // Nothing is written on a Switch console, as opposed to its simulator.
    if (Pockle.Device.isNintendoSwitch() && !Pockle.Device.isSimulator()) return;
    // The simulator writes to the resource copy, which the constructor reads in preference to the
    // documents one.
    const auto base =
        Pockle.Device.isSimulator() ? engine::files::Base::Resource : engine::files::Base::Documents;
    if (auto path = engine::files::pathFor(kTextureCache, base))
        engine::files::writeAtomic(*path, _textureSizes.dump());
}

// ---------------------------------------------------------------------------------------------
// Windows

Stage* Theatre::openWindow(std::string_view nameOrPath, const Json& params) {
    const std::string path = getStagePath(nameOrPath);
    // Windows come from the game's stage folder; unlike load, this does not look among the
    // framework's stages.
    auto owned = std::make_unique<Stage>(_stageFolder + path, "game");
    Stage* window = owned.get();
    const Json p = params.is_object() ? params : Json::object();
    {
        TheatreBusy busy(_busy);
        // Opened from a room's build, the window belongs to that room.
        Stage* parent = _building.empty() ? _current : _building.back();
        // Set before the build so that the window's scripts can already ask for the parent, and
        // set again afterwards, so the parent holds whatever the build did with it.
        window->setParentStage(parent);
        if (buildStage(*window, p, getStageName(path)) != LoadResult::Built) {
            _retiredStages.push_back(std::move(owned));
            return nullptr;
        }
        window->setParentStage(parent);
        try {
            // The window is not in the list yet, so closeWindow called from its own post-build
            // finds it not live and answers false.
            window->postBuild();
        } catch (...) {
            reportStageFailure(getStageName(path), "its post-build");
            window->destroy();
            _retiredStages.push_back(std::move(owned));
            return nullptr;
        }
        if (DataReader(p, "the window record of " + path).flag("modal")) {
            // A room still being built is not blurred: the capture would miss the rest of it.
            if (parent && parent == _current && settingOn("stageOutOfFocusBlurEnabled") &&
                !gpuTroubleWithCaptures())
                parent->blur();
            // Runs before the new window is added to the list, so it closes just the windows that
            // were open already.
            for (auto it = _stages.rbegin(); it != _stages.rend(); ++it)
                if ((*it)->loadedAsWindow()) closeWindow(it->get());
            _primaryWindow = window;
            clearPrimaryProp();
        }
        _stages.push_back(std::move(owned));
        restack();
        Pockle.Terminal.print("Opening window -> " + path);
    }
    if (_busy == 0 && !_changing) runPendingChange();
    return window;
}

// Expects a path already resolved and relative to the stage folder. A window marked for removal is
// still found until update takes it out.
Stage* Theatre::getWindow(std::string_view path) const {
    const std::string folder = _stageFolder + std::string(path);
    for (const auto& s : _stages)
        if (s->loadedAsWindow() && s->getFolder() == folder) return s.get();
    return nullptr;
}

// Marks the window and leaves destroying it to update, so a window's own script may call this.
// Answers false for a room or for a stage no longer live.
bool Theatre::closeWindow(Stage* window) {
    if (!window || !isLive(window) || !window->loadedAsWindow()) return false;
    // The primary window may have the stages beneath it blurred, so closing it lifts the blur, or
    // any filter, from each stage in the list.
    if (window == _primaryWindow)
        for (auto& s : _stages) {
            if (s->isBlurred())
                s->unblur();
            else
                s->setFilter(std::nullopt);
        }
    window->markForRemoval();
    return true;
}

bool Theatre::closeWindow(std::string_view nameOrPath) {
    std::string path(nameOrPath);
    // A full folder is accepted as well as a name, so "game/stages/city1/map" and "city1-map" lead
    // to the same window when the stage folder is "game/stages/".
    if (path.starts_with(_stageFolder)) path = path.substr(_stageFolder.size());
    return closeWindow(getWindow(getStagePath(path)));
}

bool Theatre::closePrimaryWindow() {
    if (!_primaryWindow) return false;
    const bool closed = closeWindow(_primaryWindow);
    // Forgotten before the reload, so the room's scripts find no primary window while they run
    // again.
    _primaryWindow = nullptr;
    reloadCurrentStage();
    return closed;
}

// ---------------------------------------------------------------------------------------------
// Pointer input

bool Theatre::propIsLive(const Prop* prop) const {
    // Like isLive it only compares addresses, so a pointer to a freed prop may be passed. It walks
    // the props of all listed stages, which makes it a linear search.
    if (!prop) return false;
    for (const auto& s : _stages)
        if (!s->isDestroyed())
            for (Prop* p : s->getProps())
                if (p == prop) return true;
    return false;
}

// Has to run after props or stages go, as the three places cleared here hold raw pointers to
// props.
void Theatre::forgetDeadProps() {
    if (_primaryProp && !propIsLive(_primaryProp)) _primaryProp = nullptr;
    if (_overriddenPrimaryProp && !propIsLive(_overriddenPrimaryProp)) _overriddenPrimaryProp = nullptr;
    for (auto it = _held.begin(); it != _held.end();)
        it = propIsLive(it->first) ? std::next(it) : _held.erase(it);
}

// A dead prop is dropped without being told, since unhighlight would run on freed memory.
void Theatre::clearPrimaryProp() {
    if (_primaryProp && propIsLive(_primaryProp)) _primaryProp->unhighlight();
    _primaryProp = nullptr;
    if (kivo && kivo->inventory) kivo->inventory->clearPrimaryProp();
}

// With a point the highlight is scanned afresh first. The overriding prop, while it lives, wins
// over whatever the scan found.
Prop* Theatre::getPrimaryProp(const Json& point) {
    if (point.is_object()) highlightScan(point.value("x", 0.0), point.value("y", 0.0));
    if (_overriddenPrimaryProp && propIsLive(_overriddenPrimaryProp)) return _overriddenPrimaryProp;
    if (_primaryProp && !propIsLive(_primaryProp)) _primaryProp = nullptr;
    return _primaryProp;
}

// Finds the prop under the pointer and tells props and scripts about it. Stages are visited from
// the bottom of the list up, and each may replace the primary prop, so a hit in the topmost stage
// wins; within a stage the search starts from the last prop.
void Theatre::highlightScan(double x, double y) {
    forgetDeadProps();
    const bool focus = _current && _current->getFocus();
    const bool onFlyer = kivo && kivo->flyers && kivo->flyers->pointInBounds(x, y);
    const auto zone = kivo && kivo->hud ? kivo->hud->previousStageZone() : nullptr;
    const bool inBackZone = zone && zone->contentBounds().contains(x, y);
    std::vector<Stage*> stages;
    // Copied because the hooks called below may open or remove stages. While a primary window is
    // open, it is the only one scanned.
    for (const auto& s : _stages)
        if (!_primaryWindow || s.get() == _primaryWindow) stages.push_back(s.get());
    for (Stage* stage : stages) {
        if (!isLive(stage) || !stage->getVisual()) continue;
        const d::Point lp = stage->contentToLayer(x, y);
        std::vector<Prop*> props = stage->getProps();
        bool hitFound = false;
        for (auto it = props.rbegin(); it != props.rend(); ++it) {
            Prop* prop = *it;
            // A hook called for an earlier prop may have destroyed this stage.
            if (!isLive(stage)) break;
            if (prop->isDisabled() || prop->isScenery() || !prop->isVisible()) continue;
            // The props under the hit are passed over without an unhighlight; the previous primary
            // one was told when it was replaced.
            if (hitFound) continue;
            // The zone of the back button blocks any hit, while a flyer blocks it only when the
            // current room has no focused prop.
            const bool hit = Stage::hitTest(*prop, lp.x, lp.y) && !inBackZone && (!onFlyer || focus);
            if (hit) {
                hitFound = true;
                // A held prop stays primary while the pointer moves over others, so a drag does
                // not lose its target.
                if (_primaryProp && (!_primaryProp->getVisual() || _held.count(_primaryProp))) continue;
                if (_primaryProp) _primaryProp->unhighlight();
                _primaryProp = prop;
                const Json point = {{"x", x}, {"y", y}};
                prop->highlight({x, y});
                stage->callScripts([&](RoomScript& s) { s.onPropHighlight(*prop, point); });
                continue;
            }
            // A held prop also stays primary when the pointer leaves its hotspot. The unhighlight
            // calls below run for each missed prop on every scan, not just when the state changes.
            if (_primaryProp == prop && !_held.count(prop)) _primaryProp = nullptr;
            prop->unhighlight();
            stage->callScripts([&](RoomScript& s) { s.onPropUnhighlight(*prop); });
        }
    }
}

bool Theatre::tap(const Json&) {
    return false;
}

// Delivers one pointer event to the stages from the top down. The answer is true when a target
// blocks input, when a selected item was used, or while a polygon is being drawn.
bool Theatre::input(const Json& eventIn) {
    if (_changing || (kivo && kivo->input && kivo->input->isDisabled())) return false;
    Json e = eventIn;
    const double x = e.value("x", 0.0), y = e.value("y", 0.0);
    // Drawing a polygon takes the pointer over completely: a new press adds a point, and other
    // phases are swallowed.
    if (Pockle.Input.isButtonInState("createPolygon", "pressed")) {
        if (e.value("phase", std::string()) == "justPressed") polygonPoint(x, y);
        return true;
    }
    const std::string phase =
        e.contains("phase") && e["phase"].is_string() ? e["phase"].get<std::string>() : "";
    // The scan forgets props that went with their stage; a press skips it, so forget them here.
    if (phase != "justPressed")
        highlightScan(x, y);
    else
        forgetDeadProps();
    const bool focus = _current && _current->getFocus();
    const bool onFlyer = kivo && kivo->flyers && kivo->flyers->pointInBounds(x, y);
    if (onFlyer && !focus) clearPrimaryProp();
    bool taken = false;
    const bool debug = kivo && kivo->isDebugEnabled();
    const Json point = {{"x", x}, {"y", y}};
    const Prop::Point at{x, y};
    const Json touchRecord = {
        {"phase", phase}, {"x", x}, {"y", y}, {"id", e.contains("id") ? e["id"] : Json()}};
    const bool hasId = e.contains("id") && !e["id"].is_null();
    // A pointer without an id finds the same primary prop in every stage: it is pressed once.
    std::set<const Prop*> pressedNow;

    if (!onFlyer || focus) {
        // Copied because hooks in the loop may change the list; each entry is tested with isLive
        // before use.
        std::vector<Stage*> stages;
        for (const auto& s : _stages) stages.push_back(s.get());
        for (auto it = stages.rbegin(); it != stages.rend(); ++it) {
            Stage* stage = *it;
            if (!isLive(stage) || !stage->getVisual()) continue;
            const d::Point lp = stage->contentToLayer(x, y);
            // A focused prop wins over the highlighted one, which wins over a search at the point.
            // The target becomes the primary prop, so lower stages without a focus get the same
            // target, and own below may differ from stage.
            Prop* target = stage->getFocus();
            if (!target && _primaryProp && propIsLive(_primaryProp)) target = _primaryProp;
            if (!target) target = stage->getPropAtPosition(lp.x, lp.y);
            if (!target || !target->getVisual()) continue;
            _primaryProp = target;
            // The event names its target for the prop scripts that get it (onTouch).
            e["target"] = {{"id", target->getID()}, {"uuid", target->getUUID()}};
            if (target->blocksInput()) taken = true;
            Stage* own = target->getStage();
            if (!phase.empty() && !debug) {
                stage->callScripts([&](RoomScript& s) { s.onStageTouch(touchRecord); });
                // After each round of hooks the target is looked up again, since a script may have
                // removed it.
                if (!propIsLive(target)) continue;
                target->touch(at, e);
                stage->callScripts([&](RoomScript& s) { s.onPropTouch(*target, touchRecord); });
                if (isLive(stage))
                    stage->callPropScripts([&](PropScript& s) { s.onPropTouch(*target, touchRecord); });
                if (!propIsLive(target)) continue;
            }
            // With several fingers down, an event with an id counts only for the prop pressed with
            // that id. Without an id it belongs to whichever target is found.
            const bool isTargetsTouch = !hasId || (target->touchId && *target->touchId == e["id"]);
            // After touch 7 presses a prop, a lower stage finding the same prop sees id 7 already
            // stored and does not press it again; a new touch 8 would press it and take it over.
            // Touches without an id rely on pressedNow for this.
            if (phase == "justPressed" && (!hasId || !target->touchId || *target->touchId != e["id"])) {
                if (pressedNow.count(target)) continue;
                pressedNow.insert(target);
                const auto& v = target->getVisual();
                // Where the prop and the pointer were at the press; the debug drag and its release
                // work from these values.
                _held[target] = Held{v->x, v->y, v->alpha, x, y};
                target->touchId = hasId ? e["id"] : Json();
                // Without a primary window each press counts as inside. A window whose bounds
                // cannot be told counts as not hit.
                const bool inWindow = !_primaryWindow || _primaryWindow->pointInBounds(x, y).value_or(false);
                if (debug) {
                    if (own) own->setFocus(target);
                } else if (inWindow) {
                    target->press(at);
                    if (own && isLive(own))
                        own->callScripts([&](RoomScript& s) { s.onPropPress(*target, point); });
                    if (isLive(stage))
                        stage->callPropScripts([&](PropScript& s) { s.onPropPress(*target, point); });
                } else if (own != _primaryWindow) {
                    closeWindow(_primaryWindow);
                }
                e["target"]["focus"] = true;
            } else if (_held.count(target) && isTargetsTouch) {
                if (phase == "pressed") {
                    if (debug) {
                        const Held& h = _held[target];
                        // Moved by the pointer's whole travel since the press, so no error adds
                        // up: a prop at 100 pressed at 40 stands at 115 when the pointer reaches
                        // 55.
                        target->getVisual()->x = h.x + (x - h.pressX);
                        target->getVisual()->y = h.y + (y - h.pressY);
                        target->getVisual()->alpha = h.alpha / 2;
                    }
                } else if (phase == "justReleased" || phase == "released") {
                    if (debug) {
                        if (own) own->setFocus(nullptr);
                        target->getVisual()->alpha = _held[target].alpha;
                    } else if (_primaryWindow && own != _primaryWindow) {
                        // A press began in the window's stage below: nothing until the window goes.
                    } else if (target->isPressed()) {
                        bool used = false;
                        const auto item = kivo && kivo->inventory
                                              ? kivo->inventory->getCurrentlySelectedItemID()
                                              : std::nullopt;
                        // A release over the inventory itself does not use the selected item on
                        // what lies beneath.
                        if (item && !kivo->inventory->isPositionWithinInventory(x, y))
                            used = useItemAtPosition(*item, e);
                        if (used) {
                            // The target is not released: it stays pressed until its next release.
                            taken = true;
                        } else {
                            target->release(at);
                            if (propIsLive(target) && own && isLive(own))
                                own->callScripts([&](RoomScript& s) { s.onPropRelease(*target, point); });
                            if (propIsLive(target) && isLive(stage))
                                stage->callPropScripts(
                                    [&](PropScript& s) { s.onPropRelease(*target, point); });
                            deselectAfterUnusedUse();
                        }
                    }
                    if (propIsLive(target)) target->touchId.reset();
                    // The address serves just as the key here, so the entry can be erased even
                    // when the prop is already gone.
                    _held.erase(target);
                }
            }
        }
    }
    // After the stages have had the release, one outside the primary window closes it, which also
    // reloads the room.
    if (phase == "justReleased") {
        clearPrimaryProp();
        if (_primaryWindow && !_primaryWindow->pointInBounds(x, y).value_or(false)) closePrimaryWindow();
    }
    return taken;
}

// Offers the item to the stages from the top down until one returns true. A camera item takes a
// photo instead and answers false, so the caller goes on with an ordinary release.
bool Theatre::useItemAtPosition(const std::string& itemId, const Json& position) {
    const double x = position.value("x", 0.0), y = position.value("y", 0.0);
    highlightScan(x, y);
    if (kivo && kivo->camera && kivo->camera->isCameraItem(itemId)) {
        kivo->camera->takePhoto();
        return false;
    }
    Prop* prop = getPrimaryProp({{"x", x}, {"y", y}});
    // Stands in for the target when there is none, so scripts also hear of an item used on empty
    // space. It lives for this call only, so its address must not be kept.
    Prop blank("blank", nullptr, Json::object());
    Prop& target = prop ? *prop : blank;
    std::vector<Stage*> stages;
    for (const auto& s : _stages) stages.push_back(s.get());
    for (auto it = stages.rbegin(); it != stages.rend(); ++it) {
        if (!isLive(*it)) continue;
        if ((*it)->useItem(itemId, target, position)) return true;
    }
    return false;
}

// Runs after a release that used no item. An item flagged cantBeUsedOnProps stays selected; the
// inventory is refreshed either way.
void Theatre::deselectAfterUnusedUse() {
    if (!kivo || !kivo->inventory || !settingOn("inventoryDeselectItemOnInvalidUse")) return;
    const auto id = kivo->inventory->getCurrentlySelectedItemID();
    const auto item = id ? kivo->inventory->getItem(*id) : std::nullopt;
    if (!(item && DataReader(*item, "game/config/inventory.cfg").flag("cantBeUsedOnProps")))
        kivo->inventory->deselectCurrentlySelectedItem();
    kivo->inventory->refresh();
}

// The first stage from the top whose scripts accept the item ends the search.
bool Theatre::pickupItem(const std::string& itemId) {
    std::vector<Stage*> stages;
    for (const auto& s : _stages) stages.push_back(s.get());
    for (auto it = stages.rbegin(); it != stages.rend(); ++it) {
        if (!isLive(*it)) continue;
        if ((*it)->pickupItem(itemId)) return true;
    }
    return false;
}

void Theatre::button(const Json& event) {
    const std::string state = event.value("state", std::string());
    const std::string name = event.value("button", std::string());
    const bool enabled = !(kivo && kivo->input && kivo->input->isDisabled());
    // The two developer buttons work in the simulator alone, on release and while input is
    // enabled.
    if (state == "justReleased" && enabled && Pockle.Device.isSimulator()) {
        if (name == "createPolygon") {
            // Printed before the state is cleared, as the definition can be read only through this
            // pointer. The prop itself stays in the stage.
            if (_polygonProp) engine::print(_polygonProp->export_());
            if (_polygonMarks) _polygonMarks->removeSelf();
            _polygonMarks = nullptr;
            _polygonPoints.clear();
            _polygonProp = nullptr;
        } else if (name == "reloadCurrentStage" && kivo && kivo->input &&
                   !kivo->input->isKeyboardDisabled()) {
            reloadCurrentStage();
        }
    }
    // Scripts get every button event, even with input disabled. The room is tested here because
    // the reload above may have lost it.
    if (_current) _current->callScripts([&](RoomScript& s) { s.onButton(event); });
}

// Adds a corner to the polygon being drawn. From the third one on, the prop made from the earlier
// corners is replaced by one with them all.
void Theatre::polygonPoint(double x, double y) {
    Stage* target = _primaryWindow ? _primaryWindow : _current;
    if (!target || !target->getVisual()) return;
    auto marks = std::dynamic_pointer_cast<d::Group>(_polygonMarks);
    if (!marks) {
        marks = d::newGroup(target->getVisual().get());
        _polygonMarks = marks;
    }
    // Corners are kept in the coordinates of the layer that holds the props, so they fit even if
    // that layer is moved or scaled.
    const d::Point lp = target->contentToLayer(x, y);
    _polygonPoints.emplace_back(lp.x, lp.y);
    d::newCircle(marks.get(), lp.x, lp.y, 1);
    if (_polygonPoints.size() < 3) return;
    // Area centroid.
    double a = 0, cx = 0, cy = 0;
    const std::size_t n = _polygonPoints.size();
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    for (std::size_t i = 0; i < n; ++i) {
        const auto [x0, y0] = _polygonPoints[i];
        // The modulo joins the last corner to the first, so the sums cover the closing edge.
        const auto [x1, y1] = _polygonPoints[(i + 1) % n];
        const double c = x0 * y1 - x1 * y0;
        a += c;
        cx += (x0 + x1) * c;
        cy += (y0 + y1) * c;
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x0);
        minY = std::min(minY, y0);
        maxY = std::max(maxY, y0);
    }
    // Corners on one line enclose no area, and the divisions below would fail; the next corner
    // gets another try.
    if (std::abs(a) < 1e-9) return;
    // The sum a is twice the signed area, hence 3 and not 6 in the divisor; the sign cancels, so
    // the drawing direction does not matter. Corners (0,0), (4,0), (4,2) give a = 8, cx = 64 / 24
    // = 2.67 and cy = 16 / 24 = 0.67.
    cx /= 3 * a;
    cy /= 3 * a;
    const double w = maxX - minX, h = maxY - minY;
    Json vertices = Json::array();
    for (const auto& [px, py] : _polygonPoints) {
        // Relative to the centroid and shifted by half the box: in that example w is 4 and h is 2,
        // so the corner (0,0) becomes (-0.67, 0.33).
        vertices.push_back(px - cx + w / 2);
        vertices.push_back(py - cy + h / 2);
    }
    auto& screen = d::Display::current();
    // The prop being redrawn goes first, so it keeps its number as points are added.
    if (_polygonProp && propIsLive(_polygonProp)) target->removeProp(_polygonProp, true);
    _polygonProp = nullptr;
    // With five props in the stage the first version is "prop6"; it is removed before the next is
    // made, so the count is five again and the name stays.
    const std::string id = "prop" + std::to_string(target->countProps() + 1);
    Json def = {{"id", id},
                {"name", "|" + id + "|"},
                {"description", "|" + id + "|"},
                {"visual",
                 {{"type", "shape"},
                  // A polygon stands on the centre of its box, so that is where it was drawn.
                  {"x", (minX + maxX) / 2 - screen.contentCenterX()},
                  {"y", (minY + maxY) / 2 - screen.contentCenterY()},
                  {"z", 100},
                  {"alpha", 0.01},
                  {"vertices", vertices}}}};
    _polygonProp = target->createProp(def);
    if (_polygonProp) _polygonProp->postBuild();
    target->refresh();
}
