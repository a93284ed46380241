/*
 * Builds a room from its definition record into a display container and a list of props, passes
 * hooks to its scripts, and takes the whole thing down again. build makes the container, props,
 * scripts and shader in that order, postBuild follows it, update advances the room, and reload
 * chains destroy, build and postBuild. Hooks may destroy the stage they run in, so destroy raises
 * _generation and replaces _alive: loops over props compare the first, delayed callbacks test the
 * second. Destroyed props wait in _retiredProps until the next update, which keeps pointers copied
 * by a running loop valid. Timers and transitions are recorded by name with their library id, so
 * teardown cancels what this stage started and leaves a newer owner of the name alone.
 */
#include "kivo/stage/stage.h"

#include <algorithm>
#include <cmath>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/mask.h"
#include "engine/files/files.h"
#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/error/error.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/time/time_library.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/services/input.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/props/props.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"

namespace d = engine::display;

namespace {

constexpr const char* kGamePrefix = "game-stages-";
constexpr const char* kZoomMask = "game/images/zoomMask.png";

// "game/stages/city1/bar" becomes "game-stages-city1-bar", so the id of a room under game/stages
// already contains kGamePrefix and flagKey adds nothing to it.
std::string dashed(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '/', '-');
    std::replace(out.begin(), out.end(), '\\', '-');
    return out;
}

// A value counts as set when it is neither null nor false (0 counts as set).
bool isSet(const Json& v) {
    // A property that is missing and read as null drops out here too, while an empty string or an
    // empty list still counts as set.
    return !v.is_null() && !(v.is_boolean() && !v.get<bool>());
}

// The frame number stands in when the generator gives no string, so the caller gets a non-empty
// name either way.
std::string randomName() {
    auto name = Pockle.Random.string(10, {{"includeSymbols", false}, {"includeSpaces", false}});
    return name.value_or("stage" + std::to_string(engine::runtime().frame()));
}

// The fallback replaces the colour as a whole when it is no list or has fewer than three entries.
// Otherwise a channel that is not a number becomes 0, or 1 for alpha: [1, 0.5, 0] gives {1, 0.5,
// 0, 1}.
engine::render::Rgba colourFrom(const Json& colour, engine::render::Rgba fallback) {
    if (!colour.is_array() || colour.size() < 3) return fallback;
    auto c = [&](std::size_t i, float d) {
        return i < colour.size() && colour[i].is_number() ? colour[i].get<float>() : d;
    };
    return {c(0, 0), c(1, 0), c(2, 0), c(3, 1)};
}

// A point in a child's local coordinates, from its parent's.
d::Point parentToLocal(const d::DisplayObject& object, double x, double y) {
    // The local transform leads from child to parent, so its inverse leads back: for an object at
    // x 100 with scale 2, the parent's x 120 is the child's x 10.
    d::Point p;
    object.localTransform().inverse().apply(x, y, p.x, p.y);
    return p;
}

// How a line names a prop: its id, or the value that stands where the id should.
std::string propLabel(const Json& entry) {
    // For an entry that is no object the iterator is a mere placeholder, and the test below checks
    // is_object first so that it is not looked at. An id written as the number 7 yields "7", so a
    // wrongly typed id still shows up in the label.
    auto id = entry.is_object() ? entry.find("id") : entry.end();
    if (!entry.is_object() || id == entry.end()) return "";
    return id->is_string() ? id->get<std::string>() : id->dump();
}

}  // namespace

// Trailing slashes are trimmed because file names are joined on with "/" and the id is made from
// the folder: "game/stages/bar/" would otherwise give an id ending in a dash.
Stage::Stage(std::string_view folder, std::string_view baseDirectory)
    : _folder(folder), _baseDirectory(baseDirectory) {
    while (!_folder.empty() && _folder.back() == '/') _folder.pop_back();
    // Events arrive from construction on, before build has run, so the handler has to cope with a
    // stage that has no container and no scripts yet.
    listen();
}

// No onDestroy hook is sent from here: a stage whose scripts should hear of its end needs destroy
// called first. After such a call this one returns at once.
Stage::~Stage() {
    destroy(false);
}

// A handle of 0 means not listening, and the test keeps a second call from registering twice. The
// listener holds a bare pointer to the stage, so it has to be removed before the stage is freed;
// destroy sees to that.
void Stage::listen() {
    if (_listener) return;
    _listener =
        engine::runtime().events().addEventListener("kivo", [this](const Json& e) { return kivo(e); });
}

void Stage::stopListening() {
    if (_listener) engine::runtime().events().removeEventListener(_listener);
    _listener = 0;
}

// ---------------------------------------------------------------------------------------------
// Build

std::string Stage::definitionFile() const {
    return _folder + "/stage.cfg";
}

// Fills in an entry that names a "config" file. The room's own folder is searched before the
// shared props folder, so a room can replace a shared prop by a file of the same name. No value
// comes back when neither file can be read, and build then skips the prop.
std::optional<Json> Stage::resolvePropEntry(const Json& entry) const {
    if (!entry.is_object()) return std::nullopt;
    auto config = entry.find("config");
    if (config == entry.end() || !config->is_string()) return entry;
    const std::string file = config->get<std::string>() + ".prop";
    auto base = readResourceRecord(_folder + "/" + file);
    if (!base) base = readResourceRecord("kivo/assets/props/" + file);
    if (!base) return std::nullopt;
    // Keys are replaced whole, not merged deeper: an entry with its own "visual" record loses all
    // of the file's visual keys, including any it does not repeat.
    for (auto it = entry.begin(); it != entry.end(); ++it) (*base)[it.key()] = it.value();
    return base;
}

// Expects a stage that is new or has been through destroy, since neither _props nor _displayKeys
// is emptied here. An object as windowParams makes the stage a window; a null leaves it a plain
// room.
void Stage::build(const Json& windowParams) {
    Pockle.Time.start();
    if (_container) _container->removeSelf();
    _container = nullptr;
    _group = nullptr;
    _snapshot = nullptr;
    // Cleared before any script runs, so that a destroy called from onBuild does its work instead
    // of returning early.
    _destroyed = false;
    _markedForRemoval = false;
    // These two stay set through later builds without parameters, so getWidth and getHeight go on
    // treating the stage as a window.
    if (windowParams.is_object()) {
        _windowParams = windowParams;
        _loadedAsWindow = true;
    }
    const Json params = windowParams.is_object() ? windowParams : Json(nullptr);

    auto definition = readResourceRecord(_folder + "/stage.cfg");
    // Without a definition the stage stays without container, group and id. This is why so many
    // methods test _container or _group before using them.
    if (!definition) return;
    _definition = *definition;
    const DataReader stageData(_definition, definitionFile());
    const Json* data = stageData.record("data");
    _data = data ? *data : Json::object();

    auto& screen = d::Display::current();
    if (settingOn("graphicsUseSnapshots")) {
        // Twice the content size leaves a margin around the screen: with content 1000 wide and the
        // snapshot centred, room coordinates from -500 to 1500 are drawn, so props that slide in
        // from beyond an edge are not cut off.
        _snapshot = d::newSnapshot(nullptr, screen.contentWidth() * 2, screen.contentHeight() * 2);
        _group = _snapshot->group();
        // Props are placed in content coordinates; the snapshot draws its group around its centre.
        _group->x = -screen.contentCenterX();
        _group->y = -screen.contentCenterY();
        _container = _snapshot;
        if (::kivo) ::kivo->applyModeFilter(_snapshot, true);
    } else {
        _group = d::newGroup(nullptr);
        _container = _group;
    }
    // Rooms lie under everything the framework puts on screen.
    _container->toBack();

    _builtPath = _folder;
    _id = dashed(_folder);
    const std::string stagesRoot = _baseDirectory + "/stages/";
    // The theatre is asked with the path below the stages folder: "game/stages/city1/bar" is
    // looked up as "city1/bar". The second case does the same for a stage folder the theatre
    // reports itself. Without a theatre, or outside "game", the id serves as the name.
    if (_baseDirectory == "game" && _folder.starts_with(stagesRoot) && ::kivo && ::kivo->theatre)
        _name = ::kivo->theatre->getStageName(_folder.substr(stagesRoot.size()));
    else if (::kivo && ::kivo->theatre && _folder.starts_with(::kivo->theatre->getStageFolder()) &&
             _baseDirectory == "game")
        _name = ::kivo->theatre->getStageName(_folder.substr(::kivo->theatre->getStageFolder().size()));
    else
        _name = _id;

    const Json* propertiesRecord = stageData.record("properties");
    const Json properties = propertiesRecord ? *propertiesRecord : Json();
    const Json* visualRecord = stageData.in("properties").record("visual");
    const Json visualKeys = visualRecord ? *visualRecord : Json::object();
    const bool placed = properties.is_object() || params.is_object();
    if (placed) {
        // Gathers the display keys the container knows, for getXScale and getYScale to answer
        // from. z is left out because it lives in _z. The window's parameters are stored second,
        // so they win over the definition's keys.
        auto store = [&](const Json& record) {
            if (!record.is_object()) return;
            for (auto it = record.begin(); it != record.end(); ++it)
                if (it.key() != "z" && _container->hasProperty(it.key()) && isSet(it.value()))
                    _displayKeys[it.key()] = it.value();
        };
        store(visualKeys);
        store(params);
    }

    if (stageData.record("physics")) {
        const DataReader physics = stageData.in("physics");
        // Not stopped when the stage goes: the next stage that asks finds it running.
        auto& world = engine::physics::world();
        world.start();
        world.setDrawMode(physics.text("drawMode", "normal"));
        // Physics worlds are shared between stages, so a definition without gravity leaves the
        // world with whatever gravity it has at this point.
        if (physics.record("gravity"))
            world.setGravity(static_cast<float>(physics.in("gravity").number("x")),
                             static_cast<float>(physics.in("gravity").number("y")));
    }

    if (const Json* list = stageData.list("props")) {
        // The room's pictures are decoded side by side while its props are made.
        engine::render::TextureCache::Batch pictures;
        for (const auto& raw : *list) {
            // One bad entry does not stop the room: a prop without a readable config, a visual
            // record or a type, or one that make refuses, is passed over and the rest are still
            // built.
            auto entry = resolvePropEntry(raw);
            if (!entry) continue;
            const DataReader read(*entry, definitionFile(), propLabel(*entry));
            const Json* visual = read.record("visual");
            const std::string type = read.in("visual").text("type");
            if (!visual || type.empty()) continue;
            auto prop = Props::make(type, read.text("id"), this, *entry, _baseDirectory);
            if (!prop) continue;
            // The UUID in the name keeps two props with the same id apart as points of interest.
            // Scenery is drawn but not registered, so it cannot be selected that way.
            if (auto v = prop->getVisual()) {
                _group->insert(v);
                if (!prop->isScenery() && ::kivo && ::kivo->input)
                    prop->registerPointOfInterest("prop-" + prop->getID() + "-" + prop->getUUID());
            }
            // The direction is clamped before the cast because converting a double outside the
            // range of int is undefined behaviour; one thousand million still fits a 32-bit int.
            if (auto* animation = dynamic_cast<Animation*>(prop.get()))
                if (auto direction =
                        prop->read(prop->getVisualDefinition(), "visual").optionalNumber("direction"))
                    animation->setDirection(static_cast<int>(std::clamp(*direction, -1e9, 1e9)));
            _props.push_back(std::move(prop));
        }
    }

    if (placed) {
        const DataReader placeKeys(visualKeys, definitionFile(), {}, nullptr, "properties.visual");
        const DataReader windowKeys(params, definitionFile(), {}, nullptr, "window");
        // The reader is chosen by the address of the record, so this must be handed visualKeys or
        // params themselves. A copy of params would be read as the definition's placement.
        auto num = [&](const Json& r, const char* k) {
            return (&r == &params ? windowKeys : placeKeys).optionalNumber(k);
        };
        // A snapshot is placed by its centre and a plain group by its origin. With content 1000
        // wide, x 50 puts a snapshot at 550 and a group at 50, and the room appears at the same
        // spot in both cases.
        const double baseX = _snapshot ? screen.contentCenterX() : 0;
        const double baseY = _snapshot ? screen.contentCenterY() : 0;
        _container->x = baseX + num(visualKeys, "x").value_or(0);
        _container->y = baseY + num(visualKeys, "y").value_or(0);
        _z = num(visualKeys, "z").value_or(0);
        // A window's own position replaces the definition's and is not added to it: with x 50 in
        // the definition and x 200 in the parameters, the container stands at baseX + 200.
        if (auto x = num(params, "x")) _container->x = baseX + *x;
        if (auto y = num(params, "y")) _container->y = baseY + *y;
        if (auto z = num(params, "z")) _z = *z;
        refresh();
    } else if (_snapshot) {
        _container->x = screen.contentCenterX();
        _container->y = screen.contentCenterY();
    }

    // Scripts come after the props so that onBuild can find them with getProp, and before the
    // shader and zSort so that props made in onBuild get both. The theatre's global scripts are
    // added inside loadScripts, so a room without a "scripts" list gets none of them.
    if (stageData.list("scripts")) loadScripts();

    applyStageShader();
    zSort();
    const double ms = Pockle.Time.stop("Stage built: " + _id);
    _buildMs = ms;
    // The build time as a number of frames: at 60 frames a second one frame is 16.67 ms, so a
    // build of 50 ms counts as 3.
    _buildFrames = ms / (1000.0 / engine::Runtime::kFramesPerSecond);
    if (!_id.empty()) selectPointsOfInterest();
}

// The room's section is the current one, with the HUD's buttons in it.
void Stage::selectPointsOfInterest() {
    if (!::kivo || !::kivo->input) return;
    // destroy clears the section by this same name, so the two spellings must stay alike.
    const std::string section = "stage-" + _id;
    ::kivo->input->setCurrentPOISection(section);
    if (::kivo->hud)
        for (const auto& [name, button] : ::kivo->hud->getButtons())
            ::kivo->input->registerPointOfInterest(section, button, "hud-" + name);
}

void Stage::loadScripts() {
    // A copy, since the theatre's global scripts are appended to it. Writing them into _definition
    // would make the list grow with the build.
    Json entries = _definition["scripts"];
    if (::kivo && ::kivo->theatre) {
        const Json globals = ::kivo->theatre->getGlobalScripts();
        if (globals.is_object())
            for (auto it = globals.begin(); it != globals.end(); ++it) {
                // A global entry "clock" with {"speed": 2} becomes {"name": "clock", "shared":
                // true, "speed": 2}. The parameters are written last, so a "name" or "shared"
                // among them overrides these two.
                Json entry = {{"name", it.key()}, {"shared", true}};
                if (it.value().is_object())
                    for (auto p = it.value().begin(); p != it.value().end(); ++p) entry[p.key()] = p.value();
                entries.push_back(entry);
            }
    }
    _scripts.clear();
    for (const auto& entry : entries) {
        const DataReader read(entry, definitionFile());
        const std::string name = read.text("name");
        if (name.empty()) continue;
        const bool shared = read.flag("shared");
        const std::string module =
            shared ? sharedScriptModuleName(name) : roomScriptModuleName(_folder, name);
        std::shared_ptr<RoomScript> script;
        // A shared script is taken from the theatre if it is kept there; otherwise a fresh
        // instance is loaded and handed over for the next stage to find. Without a theatre, a
        // shared script is loaded afresh like any other.
        if (shared && ::kivo && ::kivo->theatre) script = ::kivo->theatre->getSharedScript(module);
        if (!script) {
            script = loadRoomScript(module);
            if (!script) continue;
            script->moduleName = module;
            if (shared && ::kivo && ::kivo->theatre) ::kivo->theatre->addSharedScript(script, module);
        }
        // Set on reused instances as well, so a shared script drops the stage and parameters of
        // the room it served before.
        script->stage = this;
        script->params = entry;
        script->scriptName = name;
        _scripts.push_back(script);
    }
    // Parents are set and the list is complete before the first onBuild, so a script can reach its
    // siblings through getScript from there.
    for (auto& s : _scripts) s->parentStage = _parentStage;
    callScripts([](RoomScript& s) { s.onBuild(); });
}

void Stage::postBuild() {
    // Both are copied because a hook may destroy or reload this stage. destroy raises _generation,
    // so a changed number means that the room being finished is gone and the remaining steps must
    // not run on whatever replaced it.
    const std::string id = _id;
    const std::uint64_t generation = _generation;
    callScripts([&](RoomScript& s) { s.onStageChange(id); });
    if (_generation != generation) return;
    callScripts([](RoomScript& s) { s.onPostBuild(); });
    if (_generation != generation) return;
    // Working from a copy lets a prop's postBuild add or remove props without upsetting the loop.
    // Props added meanwhile are not visited.
    std::vector<Prop*> props = getProps();
    for (Prop* p : props) {
        if (_generation != generation) return;
        p->postBuild();
    }
}

// destroy takes the event listener off, so it has to be put back before the build. The stage
// object itself stays the same, but timers, transitions and weak handles from before do not carry
// over.
void Stage::reload() {
    destroy();
    listen();
    build(nullptr);
    // A change of stage made from its onBuild leaves it marked: it gets no post-build.
    if (!_markedForRemoval && !_destroyed) postBuild();
}

void Stage::zSort() {
    // Sorted upwards and then brought to the front one by one, so the highest z ends on top. The
    // stable sort keeps equal values in list order: z 5, 0, 5 becomes 0, first 5, second 5. A prop
    // without a visual sorts as 0.
    std::stable_sort(_props.begin(), _props.end(),
                     [](const std::unique_ptr<Prop>& a, const std::unique_ptr<Prop>& b) {
                         const double za = a->getVisual() ? a->getZ() : 0;
                         const double zb = b->getVisual() ? b->getZ() : 0;
                         return za < zb;
                     });
    for (auto& p : _props) p->toFront();
}

void Stage::setParentStage(Stage* parent) {
    _parentStage = parent;
    for (auto& s : _scripts) s->parentStage = parent;
}

RoomScript* Stage::getScript(std::string_view entryName) const {
    for (const auto& s : _scripts)
        if (s->scriptName == entryName) return s.get();
    return nullptr;
}

// Goes through the props that exist when the call starts and stops as soon as a hook destroys the
// stage, since the rest of the copied pointers then belong to props already torn down.
void Stage::callPropScripts(const std::function<void(PropScript&)>& hook) {
    std::vector<Prop*> props = getProps();
    const std::uint64_t generation = _generation;
    for (Prop* p : props) {
        if (_generation != generation) return;
        p->callScripts(hook);
    }
}

// ---------------------------------------------------------------------------------------------
// Props

Prop* Stage::createProp(const Json& definition) {
    // The definition is used as it stands: "config" is not resolved here, so it needs a "visual"
    // record of its own. The prop goes to the end of the list and takes its place by z at the next
    // zSort. The stage keeps ownership; the returned pointer is for use only.
    const DataReader read(definition, definitionFile(), propLabel(definition));
    if (!read.record("visual")) return nullptr;
    auto prop =
        Props::make(read.in("visual").text("type"), read.text("id"), this, definition, _baseDirectory);
    if (!prop) return nullptr;
    if (_group && prop->getVisual()) _group->insert(prop->getVisual());
    _props.push_back(std::move(prop));
    return _props.back().get();
}

// Takes ownership and touches nothing but the list. Putting the visual into the room's group is
// left to the caller.
void Stage::insertProp(std::unique_ptr<Prop> prop) {
    if (prop) _props.push_back(std::move(prop));
}

// With destroy false the prop is handed over alive and the caller owns it. With destroy true the
// answer is nullptr, just as for a prop that is not in the list, so a null result says nothing
// about success.
std::unique_ptr<Prop> Stage::removeProp(Prop* prop, bool destroy) {
    for (auto it = _props.rbegin(); it != _props.rend(); ++it) {
        if (it->get() != prop) continue;
        std::unique_ptr<Prop> out = std::move(*it);
        // A reverse iterator's base points one place past its element, so the next one's base is
        // the element itself, which erase needs.
        _props.erase(std::next(it).base());
        // Focus and grab are bare pointers and must not outlive the prop's place in the room.
        if (_focus == prop) _focus = nullptr;
        if (_grabbed == prop) _grabbed = nullptr;
        if (!destroy) return out;
        destroyProp(*out);
        _retiredProps.push_back(std::move(out));
        return nullptr;
    }
    return nullptr;
}

// Has to be called from inside a catch block, because it takes its details from the exception
// being handled. The message reads like "Stage 'bar' failed in onDestroy: ..." with the original
// text at the end.
void reportStageFailure(std::string_view name, std::string_view step) {
    Json event = pockle::ErrorLibrary::eventForCurrentException();
    event["message"] = "Stage '" + std::string(name) + "' failed in " + std::string(step) + ": " +
                       event.value("message", std::string());
    Pockle.Error.unhandledError(event);
}

void Stage::destroyProp(Prop& prop) {
    // Taken before the prop is destroyed: the copies keep the scripts alive and reachable even if
    // the prop lets go of its own list. Afterwards their pointers are cleared, but only where they
    // still name this prop and this stage, so a script that has moved on is left as it is.
    const auto scripts = prop.getScripts();
    try {
        prop.destroy();
    } catch (...) {
        reportStageFailure(_name, "destroying prop " + prop.getID());
    }
    for (const auto& s : scripts) {
        if (s->prop == &prop) s->prop = nullptr;
        if (s->stage == this) s->stage = nullptr;
    }
}

// Ids need not be unique. The first match in list order wins, which after zSort is the one with
// the lowest z.
Prop* Stage::getProp(std::string_view id) const {
    for (const auto& p : _props)
        if (p->getID() == id) return p.get();
    return nullptr;
}

// Without an id the whole room is returned. The result is a list of its own, so callers may add or
// remove props while they walk it.
std::vector<Prop*> Stage::getProps(std::optional<std::string_view> id) const {
    std::vector<Prop*> out;
    for (const auto& p : _props)
        if (!id || p->getID() == *id) out.push_back(p.get());
    return out;
}

// A null value asks for any set value. Unset properties are dropped before the comparison, so
// asking for the value false finds nothing, whereas asking for 0 works.
std::vector<Prop*> Stage::getPropsWithProperty(std::string_view key, const Json& value) const {
    std::vector<Prop*> out;
    for (const auto& p : _props) {
        Json v = p->getProperty(key);
        if (!isSet(v)) continue;
        if (!value.is_null() && v != value) continue;
        out.push_back(p.get());
    }
    return out;
}

void Stage::showProp(std::string_view id) {
    if (Prop* p = getProp(id)) p->show();
}
void Stage::hideProp(std::string_view id) {
    if (Prop* p = getProp(id)) p->hide();
}
void Stage::enableProp(std::string_view id) {
    if (Prop* p = getProp(id)) p->enable();
}
void Stage::disableProp(std::string_view id) {
    if (Prop* p = getProp(id)) p->disable();
}
// Here and in the plural methods below, leaving out the id applies the change to every prop in the
// room.
void Stage::showProps(std::optional<std::string_view> id) {
    for (Prop* p : getProps(id)) p->show();
}
void Stage::hideProps(std::optional<std::string_view> id) {
    for (Prop* p : getProps(id)) p->hide();
}
void Stage::enableProps(std::optional<std::string_view> id) {
    for (Prop* p : getProps(id)) p->enable();
}
void Stage::disableProps(std::optional<std::string_view> id) {
    for (Prop* p : getProps(id)) p->disable();
}
void Stage::sendPropsToFront(std::optional<std::string_view> id) {
    for (Prop* p : getProps(id)) p->toFront();
}
void Stage::showPropsWithProperty(std::string_view key, const Json& value) {
    for (Prop* p : getPropsWithProperty(key, value)) p->show();
}
void Stage::hidePropsWithProperty(std::string_view key, const Json& value) {
    for (Prop* p : getPropsWithProperty(key, value)) p->hide();
}
void Stage::enablePropsWithProperty(std::string_view key, const Json& value) {
    for (Prop* p : getPropsWithProperty(key, value)) p->enable();
}
void Stage::disablePropsWithProperty(std::string_view key, const Json& value) {
    for (Prop* p : getPropsWithProperty(key, value)) p->disable();
}

bool Stage::hitTest(const Prop& prop, double x, double y) {
    const auto& hotspot = prop.getHotspot();
    if (!hotspot) return false;
    // The prop turns the point into its own frame, so a turned polygon is hit as drawn.
    if (prop.getHotspotForm() == Prop::HotspotForm::Polygon) return prop.positionInBounds(d::Point{x, y});
    // x, y are in the stage layer's coordinates, where the hotspot stands.
    const d::Bounds box = d::transformBounds(hotspot->localBounds(), hotspot->localTransform());
    // Written as a negated "inside" test so that a coordinate that is not a number counts as a
    // miss: comparisons with NaN are false. The box also spares most points the finer test below.
    if (!(x >= box.xMin && x <= box.xMax && y >= box.yMin && y <= box.yMax)) return false;
    switch (prop.getHotspotForm()) {
        // The local bounds are unscaled, so the horizontal scale is applied by hand: a width of
        // 100 at xScale 0.5 gives a radius of 25. The absolute value lets a mirrored hotspot with
        // a negative scale work too.
        case Prop::HotspotForm::Circle:
            // Its own radius: the box of a turned circle is wider than the circle.
            return std::hypot(x - hotspot->x, y - hotspot->y) <=
                   hotspot->localBounds().width() / 2 * std::fabs(hotspot->xScale);
        // A square of side 100 turned by 45 degrees has a box reaching about 70.7 from its centre.
        // The point (60, 60) is inside that box, but turned back it lies about 84.9 out along one
        // axis, past the side at 50, and misses.
        case Prop::HotspotForm::Rectangle: {
            // Turned back with the hotspot, so a rotated rectangle is hit only inside its corners.
            const d::Point local = parentToLocal(*hotspot, x, y);
            const d::Bounds lb = hotspot->localBounds();
            return local.x >= lb.xMin && local.x <= lb.xMax && local.y >= lb.yMin && local.y <= lb.yMax;
        }
        default:
            return false;
    }
}

// Takes layer coordinates, as contentToLayer returns them. Disabled props are left out whatever
// the two flags say, and the result keeps list order, not z order from the top.
std::vector<Prop*> Stage::getPropsAtPosition(double x, double y, std::optional<std::string_view> id,
                                             bool includeScenery, bool includeHidden) const {
    std::vector<Prop*> out;
    for (const auto& p : _props) {
        if (p->isDisabled()) continue;
        if (p->isScenery() && !includeScenery) continue;
        if (id && p->getID() != *id) continue;
        if (!p->isVisible() && !includeHidden) continue;
        if (hitTest(*p, x, y)) out.push_back(p.get());
    }
    return out;
}

// The highest z wins. The comparison is strict, so among equals the one earlier in the list stays.
Prop* Stage::getPropAtPosition(double x, double y, bool includeScenery, bool includeHidden) const {
    Prop* best = nullptr;
    for (Prop* p : getPropsAtPosition(x, y, std::nullopt, includeScenery, includeHidden)) {
        if (!best)
            best = p;
        else if (p->getVisual() && p->getZ() > best->getZ())
            best = p;
    }
    return best;
}

// No value when no prop has a visual, which callers can tell apart from a highest z of 0.
std::optional<double> Stage::getHighestZ() const {
    std::optional<double> z;
    for (const auto& p : _props)
        if (p->getVisual() && (!z || p->getZ() > *z)) z = p->getZ();
    return z;
}

std::optional<double> Stage::getZ() const {
    if (!_container) return std::nullopt;
    return _z;
}

d::Point Stage::contentToLayer(double x, double y) const {
    d::Point p{x, y};
    // A snapshot draws its group apart from the display tree, so the point is taken in two steps.
    // With content 1000 wide and the snapshot centred at 500, content x 620 is 120 in the
    // snapshot, and the group's offset of -500 turns that back into 620.
    if (_snapshot) {
        const d::Point s = _snapshot->contentToLocal(x, y);
        return parentToLocal(*_group, s.x, s.y);
    }
    if (_group) return _group->contentToLocal(x, y);
    return p;
}

// ---------------------------------------------------------------------------------------------
// Flags and data

std::string Stage::flagKey(std::string_view name, std::optional<std::string_view> stageName) const {
    // For the flag "open", the stage name "city1-bar" and the id "game-stages-city1-bar" both lead
    // to "game-stages-city1-bar-open". A given name is not converted, so it has to use dashes
    // already.
    std::string prefix = stageName ? std::string(*stageName) : _id;
    if (prefix.find(kGamePrefix) == std::string::npos) prefix = kGamePrefix + prefix;
    return prefix + "-" + std::string(name);
}

void Stage::setFlag(std::string_view name, const Json& value, std::optional<std::string_view> stageName) {
    if (!::kivo || !::kivo->flags) return;
    // The last argument is the key without "-" and the name: "game-stages-city1-bar-open" has 26
    // characters, less 4 for "open" and 1 for the dash leaves the 21 of "game-stages-city1-bar".
    const std::string key = flagKey(name, stageName);
    ::kivo->flags->set(key, value, {}, false, key.substr(0, key.size() - name.size() - 1));
}

Json Stage::getFlag(std::string_view name, std::optional<std::string_view> stageName,
                    std::optional<int> slot) const {
    if (!::kivo || !::kivo->flags) return nullptr;
    return slot ? ::kivo->flags->get(flagKey(name, stageName), *slot)
                : ::kivo->flags->get(flagKey(name, stageName));
}

bool Stage::isFlag(std::string_view name, const Json& value, std::optional<std::string_view> stageName,
                   std::optional<int> slot) const {
    // Without the flags service the answer is false for any value, even when the question is
    // whether a flag is false.
    if (!::kivo || !::kivo->flags) return false;
    return slot ? ::kivo->flags->is(flagKey(name, stageName), value, *slot)
                : ::kivo->flags->is(flagKey(name, stageName), value);
}

Json Stage::getData(std::optional<std::string_view> key) const {
    if (!key) return _data;
    auto it = _data.find(std::string(*key));
    return it == _data.end() ? Json() : *it;
}

// ---------------------------------------------------------------------------------------------
// Timers and transitions

std::string Stage::performWithDelay(double delayMs, std::function<void(const Json&)> listener, int iterations,
                                    std::string_view name) {
    const std::string timerName = name.empty() ? randomName() : std::string(name);
    // The callback holds a weak reference to the stage's life token. destroy replaces the token,
    // so a timer from before a reload stays silent even though the stage object is still there.
    std::weak_ptr<bool> alive = _alive;
    Pockle.Timer.performWithDelay(
        delayMs,
        [alive, listener = std::move(listener)](const Json& e) {
            // A timer whose stage went without cancelling it (it lost its name) does nothing.
            if (alive.expired() || !listener) return;
            listener(e);
        },
        iterations, timerName);
    // The id is kept beside the name because another owner may later start a timer under the same
    // name; comparing ids tells the two apart. Starting a second timer here under one name
    // replaces the record.
    if (auto id = Pockle.Timer.get(timerName)) _timers[timerName] = *id;
    return timerName;
}

void Stage::cancelTimer(std::string_view name) {
    auto it = _timers.find(name);
    // Only the entry this stage started: a newer timer that took the name is someone else's.
    if (it != _timers.end() && Pockle.Timer.get(name) != it->second) return;
    Pockle.Timer.cancel(name);
}

// An entry whose name now belongs to a different timer, or to none, is dropped from the record
// without a cancel.
void Stage::cancelTimers() {
    for (const auto& [name, id] : _timers)
        if (Pockle.Timer.get(name) == id) Pockle.Timer.cancel(name);
    _timers.clear();
}

std::string Stage::newTransition(const std::shared_ptr<engine::PropertyTarget>& target,
                                 engine::TransitionParams params, std::string_view kind,
                                 std::string_view name) {
    const std::string transitionName = name.empty() ? randomName() : std::string(name);
    std::weak_ptr<bool> alive = _alive;
    // Each callback that is set gets wrapped so that it does nothing once the stage has been
    // destroyed. Empty ones stay empty. The old function is moved into the wrapper before the
    // wrapper takes its place.
    for (auto* callback : {&params.onStart, &params.onComplete, &params.onCancel}) {
        if (!*callback) continue;
        *callback = [alive, inner = std::move(*callback)] {
            if (!alive.expired()) inner();
        };
    }
    Pockle.Transition.newTransition(target, std::move(params), kind.empty() ? "to" : kind, transitionName);
    // When the library knows no id for the name, 0 is recorded so that getTransition still finds
    // it. An empty result does not compare equal to 0, so a later cancelTransition merely drops
    // such an entry.
    if (auto id = Pockle.Transition.get(transitionName))
        _transitions[transitionName] = *id;
    else
        _transitions[transitionName] = 0;
    return transitionName;
}

void Stage::cancelTransition(std::string_view name) {
    auto it = _transitions.find(name);
    if (it != _transitions.end()) {
        // Compared before the entry is erased, since that invalidates the iterator. The entry goes
        // before the cancel, so an onCancel that asks getTransition finds the name free.
        const bool ours = Pockle.Transition.get(name) == it->second;
        _transitions.erase(it);
        if (!ours) return;
    }
    Pockle.Transition.cancel(name);
}

// Tells whether a name is on record, not whether it is still moving. Finishing does not clear the
// record, which is why the fades call cancelTransition from their own onComplete.
bool Stage::getTransition(std::string_view name) const {
    return _transitions.find(name) != _transitions.end();
}

void Stage::cancelTransitions() {
    // The records are moved out first, because an onCancel may start a transition and change the
    // map; such a new entry then lands in the emptied map and not in the list being walked.
    auto list = std::move(_transitions);
    _transitions.clear();
    for (const auto& [name, id] : list)
        if (Pockle.Transition.get(name) == id) Pockle.Transition.cancel(name);
}

// ---------------------------------------------------------------------------------------------
// Display

void Stage::show() {
    if (_container) _container->isVisible = true;
    selectPointsOfInterest();
}

void Stage::hide() {
    if (_container) _container->isVisible = false;
}

bool Stage::isVisible() const {
    return _container && _container->isVisible;
}

void Stage::refresh() {
    if (!_container) return;
    if (_snapshot) _snapshot->invalidate();
    callScripts([](RoomScript& s) { s.onRefresh(); });
}

// Needs a group, which the callers check. Twice the content size covers the margin around the
// screen as well. A null colour takes the caller's fallback, while a malformed one becomes opaque
// black.
std::shared_ptr<d::Rect> Stage::coverRect(const Json& colour, const Json& fallback) {
    auto& screen = d::Display::current();
    auto rect = d::newRect(_group.get(), screen.contentCenterX(), screen.contentCenterY(),
                           screen.contentWidth() * 2, screen.contentHeight() * 2);
    rect->setFillColor(colourFrom(colour.is_null() ? fallback : colour, {0, 0, 0, 1}));
    return rect;
}

void Stage::fadeOut(double timeMs, std::function<void()> onComplete, const Json& colour) {
    // Ignored while a cover is up, and onComplete is then not called. The cover stays after the
    // fade has finished, until fadeIn or destroy removes it.
    if (_fadeRect || !_group) return;
    cancelTransition("fade");
    _fadeRect = coverRect(colour, Json::array({0, 0, 0, 1}));
    // The colour's opacity moves from the fill to the object, which is what the transition
    // animates: [0, 0, 0, 0.5] becomes an opaque black fill whose object alpha runs from 0.01 to
    // 0.5. Leaving it in both places would multiply them to 0.25.
    const double full = _fadeRect->fill().colour.a;
    _fadeRect->setFillColor(
        {_fadeRect->fill().colour.r, _fadeRect->fill().colour.g, _fadeRect->fill().colour.b, 1});
    _fadeRect->alpha = 0.01;
    engine::TransitionParams p;
    p.time = timeMs;
    p.values = {{"alpha", full}};
    p.onComplete = [this, onComplete] {
        if (onComplete) onComplete();
        cancelTransition("fade");
    };
    newTransition(_fadeRect, std::move(p), "to", "fade");
}

void Stage::fadeIn(double timeMs, std::function<void()> onComplete) {
    // With no cover to take away nothing starts, and onComplete is not called.
    if (!_fadeRect) return;
    cancelTransition("fade");
    fadeCoverAway(&Stage::_fadeRect, "fade", timeMs, std::move(onComplete));
}

void Stage::flash(std::function<void()> onComplete, double timeMs, const Json& colour) {
    // Unlike fadeOut, a new flash replaces one still running, so the old rectangle is removed
    // here; its transition is cancelled below and will not get to do it.
    if (_flashRect) _flashRect->removeSelf();
    _flashRect = nullptr;
    if (!_group) return;
    cancelTransition("flash");
    _flashRect = coverRect(colour, Json::array({1, 1, 1, 1}));
    // Without snapshots the colour mode's filter does not reach the rectangle: tint it here.
    if (!settingOn("graphicsUseSnapshots")) {
        // Greyscale takes precedence when both modes are on.
        const bool grey = settingOn("graphicsGrayscaleModeEnabled");
        if (grey || settingOn("graphicsSepiaModeEnabled")) {
            const auto c = _flashRect->fill().colour;
            const auto t = grey ? pockle::ColourLibrary::rgbToGrayscale(c.r, c.g, c.b)
                                : pockle::ColourLibrary::rgbToSepia(c.r, c.g, c.b);
            _flashRect->setFillColor(
                {static_cast<float>(t[0]), static_cast<float>(t[1]), static_cast<float>(t[2]), c.a});
        }
    }
    fadeCoverAway(&Stage::_flashRect, "flash", timeMs, std::move(onComplete));
}

// Shared by fadeIn and flash: the pointer to member tells the callback which of the two rectangles
// to remove and empty. The member is already null when onComplete runs.
void Stage::fadeCoverAway(std::shared_ptr<d::Rect> Stage::*cover, const char* name, double timeMs,
                          std::function<void()> onComplete) {
    engine::TransitionParams p;
    p.time = timeMs;
    p.values = {{"alpha", 0.01}};
    p.onComplete = [this, cover, name, onComplete = std::move(onComplete)] {
        if (this->*cover) (this->*cover)->removeSelf();
        this->*cover = nullptr;
        if (onComplete) onComplete();
        cancelTransition(name);
    };
    newTransition(this->*cover, std::move(p), "to", name);
}

void Stage::zoomArea(Json& point, double scale, double radius) {
    if (!point.is_object()) return;
    // Fractions are cut off and the whole numbers are written back into the caller's point: 10.9
    // becomes 10. Movement within one unit therefore counts as the same position and keeps the
    // picture already taken.
    const int x = static_cast<int>(point.value("x", 0.0));
    const int y = static_cast<int>(point.value("y", 0.0));
    point["x"] = x;
    point["y"] = y;
    if (_zoomPosition && _zoomPosition->first == x && _zoomPosition->second == y) return;
    // The cursor stays out of the magnified picture.
    Pockle.Cursor.hide();
    // The old picture has to go before the new one is taken, or it would be magnified along with
    // the room. The HUD is hidden for the same reason.
    if (_zoomCapture) _zoomCapture->removeSelf();
    _zoomCapture = nullptr;
    _zoomPosition = std::make_pair(x, y);
    const bool hudShown = ::kivo && ::kivo->hud && ::kivo->hud->isVisible();
    if (::kivo && ::kivo->hud) ::kivo->hud->hide();
    auto image =
        d::Display::current().captureBounds(d::Bounds::of(x - radius, y - radius, x + radius, y + radius));
    if (!settingOn("debugTrailerModeEnabled") && !(::kivo && ::kivo->shouldCursorBeHidden()))
        Pockle.Cursor.show();
    if (image) {
        image->xScale = image->yScale = scale;
        image->x = x;
        image->y = y;
        if (!_zoomMaskLoaded) {
            // Marked before the attempt, so a missing mask file is looked for once and not at each
            // new position.
            _zoomMaskLoaded = true;
            if (resourceExists(kZoomMask)) _zoomMask = d::Mask::fromFile(kZoomMask);
        }
        if (_zoomMask) {
            image->setMask(_zoomMask);
            image->maskScaleX = image->maskScaleY = Pockle.Device.isNintendoSwitch() ? 1.15 : 1.25;
        }
    }
    // Put back before the test for a failed capture, so that a failure cannot leave the HUD
    // hidden.
    if (hudShown) ::kivo->hud->show();
    if (!image) return;
    // The picture goes on the display's stage, outside this room's container. Removing the
    // container does not remove it, so destroy has to call clearZoom.
    d::Display::current().stage()->insert(image);
    _zoomCapture = image;
}

void Stage::clearZoom() {
    // Forgetting the position stops update from following it and lets the next zoomArea at the
    // same point take a fresh picture.
    _zoomPosition.reset();
    if (_zoomCapture) _zoomCapture->removeSelf();
    _zoomCapture = nullptr;
}

d::DisplayObjectPtr Stage::capture(std::string_view name, std::string_view fileName,
                                   std::string_view directory, std::optional<double> scale) {
    if (!_container) return nullptr;
    auto& screen = d::Display::current();
    // On these devices the picture goes through a file: the container is saved, and the file is
    // loaded back as an image. The file name, directory and scale have an effect on this path
    // alone; the direct capture further down does not use them.
    if (gpuTroubleWithCaptures() || Pockle.Device.isConsole()) {
        std::string file(fileName);
        if (file.empty())
            file = (name.empty() ? std::to_string(std::rand()) : std::string(name)) + "-stage.jpg";
        const auto dir = directory.empty() ? engine::files::directory(engine::files::Base::Temporary)
                                           : engine::files::Path(directory);
        auto path = engine::files::safeJoin(dir, file);
        if (!path) return nullptr;
        // The scale is changed just for the save and restored before its result is looked at, so a
        // failed save leaves the room at its own size.
        const double sx = _container->xScale, sy = _container->yScale;
        if (scale) _container->xScale = _container->yScale = *scale;
        const bool saved = screen.save(*_container, *path);
        _container->xScale = sx;
        _container->yScale = sy;
        if (!saved) return nullptr;
        auto image = d::newImage(nullptr, *path);
        if (!image) return nullptr;
        // Taken off the display but still held by the pointer, so the caller decides where it
        // goes.
        image->removeSelf();
        // The smaller ratio fits the whole picture on screen: 2000 by 800 on a screen of 1000 by
        // 500 gives 0.5 and 0.625, so 0.5 is used. The tiny minimum avoids a division by zero for
        // an empty picture.
        const double fit = std::min(screen.contentWidth() / std::max(image->contentBounds().width(), 1e-9),
                                    screen.contentHeight() / std::max(image->contentBounds().height(), 1e-9));
        image->xScale = image->yScale = fit;
        image->x = screen.contentCenterX();
        image->y = screen.contentCenterY();
        return image;
    }
    if (_snapshot) _snapshot->invalidate();
    return screen.capture(*_container);
}

void Stage::setFilter(std::optional<std::string> effect, const Json& params) {
    if (!settingOn("graphicsShadersEnabled") || gpuTroubleWithCaptures()) return;
    if (_filterCapture) _filterCapture->removeSelf();
    _filterCapture = nullptr;
    if (!_container) return;
    // A filter needs an object with a fill. If the container is none, a still picture of the room
    // is laid over it and filtered instead; update keeps it in front of the props it shows.
    // Without an effect, removing that picture is all there is to undo.
    std::shared_ptr<d::ShapeObject> target = std::dynamic_pointer_cast<d::ShapeObject>(_container);
    if (!target && effect) {
        auto shot = capture();
        if (auto image = std::dynamic_pointer_cast<d::ShapeObject>(shot)) {
            auto& screen = d::Display::current();
            image->x = screen.contentCenterX();
            image->y = screen.contentCenterY();
            _group->insert(image);
            _filterCapture = image;
            target = image;
        }
    }
    if (target && ::kivo) {
        if (!effect) {
            ::kivo->removeFilter(target);
            // The colour mode comes back with the effect gone; applied over a given effect it
            // would replace it (one fill effect an object), so a blur would never show.
            ::kivo->applyModeFilter(target, true);
        } else {
            // A copy, with the name written last, so an effect name inside params does not count.
            Json filter = params.is_object() ? params : Json::object();
            filter["name"] = *effect;
            ::kivo->applyFilter(target, filter);
        }
    }
    refresh();
}

void Stage::blur() {
    if (gpuTroubleWithCaptures()) return;
    _blurred = true;
    // Strength scales both values: 1 gives a blur size of 20 and a sigma of 140, 0.5 gives 10 and
    // 70.
    const double s = settingNumber("stageOutOfFocusBlurStrength", 1);
    const Json pass = {{"blurSize", 20 * s}, {"sigma", 140 * s}};
    setFilter("filter.blurGaussian", {{"horizontal", pass}, {"vertical", pass}});
}

void Stage::unblur() {
    if (!_blurred) return;
    _blurred = false;
    setFilter(std::nullopt);
    // Clearing the filter brings back the colour mode alone, so the room's own shader has to be
    // applied again.
    applyStageShader();
}

void Stage::applyStageShader() {
    if (!_definition.contains("shader") || !_container || !::kivo) return;
    const Json& shader = _definition["shader"];
    // With a snapshot one shader covers the whole picture. Without it the shader goes to the props
    // that ask for it through "hasStageShader".
    if (_snapshot) {
        ::kivo->applyShader(_snapshot, shader);
        return;
    }
    for (Prop* p : getPropsWithProperty("hasStageShader")) ::kivo->applyShader(p->getVisual(), shader);
}

double Stage::getWidth() const {
    // A window reports its designed size, not what is drawn: a width of 800 in the definition
    // opened with xScale 0.5 gives 400. A room is measured by its container's bounds.
    if (_loadedAsWindow) {
        const double w = DataReader(_definition, definitionFile()).in("properties").number("width");
        return w * DataReader(_windowParams, definitionFile()).number("xScale", 1);
    }
    return _container ? _container->contentBounds().width() : 0;
}

double Stage::getHeight() const {
    if (_loadedAsWindow) {
        const double h = DataReader(_definition, definitionFile()).in("properties").number("height");
        return h * DataReader(_windowParams, definitionFile()).number("yScale", 1);
    }
    return _container ? _container->contentBounds().height() : 0;
}

std::optional<bool> Stage::pointInBounds(double x, double y) const {
    // The first of these props that has a visual decides alone, even if the answer is no. An empty
    // result means the room has none of them, so the caller can tell "outside" from "not known".
    for (const char* id : {"bounds", "border", "back"}) {
        Prop* p = getProp(id);
        if (!p || !p->getVisual()) continue;
        const d::Point lp = contentToLayer(x, y);
        const auto& v = p->getVisual();
        const d::Bounds box = d::transformBounds(v->localBounds(), v->localTransform());
        return lp.x >= box.xMin && lp.x <= box.xMax && lp.y >= box.yMin && lp.y <= box.yMax;
    }
    return std::nullopt;
}

// Answers from the keys stored at build, so a later change of the container's scale does not show
// here.
double Stage::getXScale() const {
    auto it = _displayKeys.find("xScale");
    return it != _displayKeys.end() && it->is_number() ? it->get<double>() : 1.0;
}

double Stage::getYScale() const {
    auto it = _displayKeys.find("yScale");
    return it != _displayKeys.end() && it->is_number() ? it->get<double>() : 1.0;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Stage::update(double dt) {
    // Props destroyed since the last update are freed here, before anything in this update can
    // copy pointers to them.
    _retiredProps.clear();
    ++_frameCount;
    const std::uint64_t generation = _generation;
    std::vector<Prop*> props = getProps();
    // From the end of the list, which after zSort means the frontmost prop is updated first.
    for (auto it = props.rbegin(); it != props.rend(); ++it) {
        if (_generation != generation) return;
        (*it)->update(dt);
    }
    // The order of these calls is the order of the layers, the last one on top: filtered picture,
    // props with "sendToFront", fade, flash, zoom.
    if (_filterCapture) _filterCapture->toFront();
    for (Prop* p : getPropsWithProperty("sendToFront")) p->toFront();
    if (_fadeRect) _fadeRect->toFront();
    if (_flashRect) _flashRect->toFront();
    if (_zoomPosition) {
        Json point = {{"x", _zoomPosition->first}, {"y", _zoomPosition->second}};
        zoomArea(point);
        if (_zoomCapture) _zoomCapture->toFront();
    }
    refresh();
    callScripts([dt](RoomScript& s) { s.onUpdate(dt); });
}

WeakHandle<Stage> Stage::weak() const {
    // A destroyed stage gives an empty handle. Otherwise the handle carries the current life
    // token, which ends with the next destroy even if the stage is then rebuilt.
    if (_destroyed) return {};
    return {const_cast<Stage*>(this), _alive};
}

void Stage::destroy(bool callHooks) {
    if (_destroyed) return;
    // Set before any hook runs, so a destroy called again from onDestroy returns at once.
    _destroyed = true;
    clearZoom();
    stopListening();
    if (::kivo && ::kivo->input && !_id.empty()) ::kivo->input->clearPointsOfInterest("stage-" + _id);
    if (callHooks) {
        // A failing onDestroy must not leave the rest of the stage standing.
        try {
            callScripts([](RoomScript& s) { s.onDestroy(); });
        } catch (...) {
            reportStageFailure(_name, "onDestroy");
        }
    }
    // Tells loops in postBuild, update and callPropScripts that are still on the call stack to
    // stop before their next prop.
    ++_generation;
    cancelTimers();
    cancelTransitions();
    // Replaced after the cancels, so an onCancel they set off still sees a live stage. From here
    // on callbacks that hold the old token do nothing.
    _alive = std::make_shared<bool>(true);
    for (auto it = _scripts.rbegin(); it != _scripts.rend(); ++it) unloadScriptModule((*it)->moduleName);
    // A script kept alive elsewhere (a shared one, a timer's capture) must not reach a freed stage.
    for (auto& s : _scripts) {
        if (s->stage == this) s->stage = nullptr;
        if (s->parentStage == this) s->parentStage = nullptr;
    }
    _scripts.clear();
    for (auto it = _props.rbegin(); it != _props.rend(); ++it) destroyProp(**it);
    // Kept until the next frame: the pointer routing may still hold one it was handling.
    for (auto& p : _props) _retiredProps.push_back(std::move(p));
    _props.clear();
    if (_fadeRect) _fadeRect->removeSelf();
    if (_flashRect) _flashRect->removeSelf();
    _fadeRect = nullptr;
    _flashRect = nullptr;
    // This picture was put into the room's group, so it leaves the screen with the container below
    // and needs no removal of its own.
    _filterCapture = nullptr;
    if (_container) _container->removeSelf();
    _container = nullptr;
    _group = nullptr;
    _snapshot = nullptr;
    _focus = nullptr;
    _grabbed = nullptr;
}

bool Stage::useItem(const std::string& itemId, Prop& prop, const Json& position) {
    // Room scripts are asked first, and a true answer ends the use: the focus is dropped and the
    // props' scripts are not told. When no room script takes the item, the props' scripts hear of
    // it but cannot change the answer from false.
    if (callScripts([&](RoomScript& s) { return s.onItemUse(itemId, prop, position); })) {
        _focus = nullptr;
        return true;
    }
    callPropScripts([&](PropScript& s) { s.onItemUse(itemId, prop, position); });
    return false;
}

bool Stage::pickupItem(const std::string& itemId) {
    if (callScripts([&](RoomScript& s) { return s.onItemPickup(itemId); })) return true;
    callPropScripts([&](PropScript& s) { s.onItemPickup(itemId); });
    return false;
}

bool Stage::kivo(const Json& event) {
    if (!event.is_object()) return false;
    const std::string type = event.value("type", std::string());
    const std::string phase = event.value("phase", std::string());
    // Applies to rooms drawn as a plain group; with a snapshot neither the filter nor the hook is
    // triggered from here.
    if (type == "refreshModeFilter" && !_snapshot) {
        if (::kivo && _container) ::kivo->applyModeFilter(_container, true);
        callScripts([](RoomScript& s) { s.onModeFilterRefreshed(); });
    } else if (type == "inventory" && (phase == "selected" || phase == "deselected")) {
        const std::string id = event.value("id", std::string());
        if (phase == "selected")
            callScripts([&](RoomScript& s) { s.onItemSelect(id); });
        else
            callScripts([&](RoomScript& s) { s.onItemDeselect(id); });
    }
    // A broadcast: every listener hears it.
    return false;
}
