/*
 * Runs one interactive object of a stage from its JSON record: a drawn visual, a separate hotspot
 * for hit tests, an optional physics body and scripts. build() makes these parts, postBuild() may
 * then move the visual into another prop's group, update() makes the hotspot follow the visual,
 * and destroy() takes everything down. The record in _params is shared state: createVisual() fills
 * in and moves its keys, createHotspot() reads it again on each call, and export_() writes it out.
 * Pointer calls run press, touch, release, and release() picks the single action that follows.
 */
#include "kivo/stage/prop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/display/circle.h"
#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/polygon.h"
#include "engine/display/rect.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/services/audio.h"
#include "kivo/services/input.h"
#include "kivo/stage/props/visuals/factories.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/stage/widget.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace display = engine::display;

namespace {

// Definition keys that name attributes of the prop, not extra properties.
bool isAttributeKey(std::string_view key) {
    // The list leaves out inventoryID, window and sounds, so keepProperties() copies them and
    // getProperty() finds them when the prop is pressed or released.
    for (const char* k : {"id", "name", "stage", "visual", "description", "verb", "isScenery", "blocksInput"})
        if (key == k) return true;
    return false;
}

// A missing setting, or one that is not a boolean, counts as off.
bool setting(std::string_view key) {
    Json v = Pockle.Settings.get(key);
    return v.is_boolean() && v.get<bool>();
}

// Gives the fallback for a record that is no object, a missing key or a value of another type: a
// text "12" is not converted.
double number(const Json& record, std::string_view key, double fallback) {
    if (!record.is_object()) return fallback;
    auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : fallback;
}

bool debugEnabled() {
    return ::kivo && ::kivo->isDebugEnabled();
}

// Script hooks take positions as JSON records, so the pointer methods convert each Point once and
// hand the same record to each script.
Json pointRecord(const Prop::Point& p) {
    return Json{{"x", p.x}, {"y", p.y}};
}

// Nearest value with one decimal, a half going up: 1.25 -> 1.3, -1.25 -> -1.2.
double roundToTenth(double v) {
    // Adding a half and flooring sends ties upward on both sides of zero: -12.5 + 0.5 is -12,
    // giving -1.2, where std::round would give -1.3.
    return std::floor(v * 10.0 + 0.5) / 10.0;
}

// Stage services a prop uses.
display::Group* layerOf(const Stage* stage) {
    // Null without a stage or when the stage has no visual, so a caller that reads the layer's
    // scale has to test it first.
    return stage ? stage->getVisual().get() : nullptr;
}

}  // namespace

// Only stores its input; nothing is drawn before build(). A definition that is no object becomes
// an empty one, so later code can look up keys without testing the type. The stage is kept as a
// plain pointer and has to outlive its use here.
Prop::Prop(std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory)
    : _stage(stage),
      _params(definition.is_object() ? definition : Json::object()),
      _baseDirectory(baseDirectory.empty() ? "game" : std::string(baseDirectory)),
      _id(id),
      _uuid(Pockle.Random.uuid()) {
    // Read in the body because read() itself uses the stage, the record and the id. Without a name
    // the id serves.
    _name = read(_params).text("name", _id);
}

// Wraps a record for typed reading. The file name and id tell where a value came from: a stage
// folder "rooms/hall" gives "rooms/hall/stage.cfg". Each reader of this prop gets the same
// _reportedKeys, so they share what has been reported already.
DataReader Prop::read(const Json& record, std::string_view within) const {
    const std::string file = _stage ? _stage->getFolder() + "/stage.cfg" : std::string("a prop definition");
    return DataReader(record, file, _id, &_reportedKeys, within);
}

// The event listener holds a plain pointer to this prop, so it must not outlive it. The rest of
// the teardown, script hooks included, runs only through destroy().
Prop::~Prop() {
    stopListening();
}

// The order matters. The body needs the visual, and the properties are copied after createVisual()
// has moved the visual's keys out of the record. Scripts loaded here miss the onCreateVisual and
// onCreatePhysical calls made above them; onBuild is their first hook.
void Prop::build() {
    if (_params.contains("visual") && _params["visual"].is_object()) createVisual(_params["visual"]);
    if (read(_params).record("physical")) createPhysical(_params["physical"]);
    _description = _params.value("description", Json());
    _verb = _params.value("verb", Json());
    keepProperties();
    loadScripts();
    callScripts([](PropScript& s) { s.onBuild(); });

    // Read on release; a mistyped link or item is reported once, here.
    if (_params.contains("stage") && !_params["stage"].is_string() && !_params["stage"].is_null())
        read(_params).reportMistyped("stage", "a text");
    const Json items = _params.value("inventoryID", Json());
    if (!items.is_null() && !items.is_string() && !items.is_array())
        read(_params).reportMistyped("inventoryID", "a text or a list of texts");
    // One item already picked up is enough: with a list of "key" and "coin", having taken only
    // "coin" still hides the whole prop, as pickUpItems() takes the list in one go.
    bool pickedUp = false;
    if (::kivo && ::kivo->inventory) {
        if (items.is_array()) {
            for (const auto& item : items)
                if (item.is_string() && ::kivo->inventory->hasItemBeenPickedUp(item.get<std::string>()))
                    pickedUp = true;
        } else if (items.is_string()) {
            pickedUp = ::kivo->inventory->hasItemBeenPickedUp(items.get<std::string>());
        }
    }
    // Leaves the prop in the state pickUpItems() ends in. The visual has to exist by now, since
    // hide() does nothing without one.
    if (pickedUp) {
        hide();
        disable();
    }
    // Registered last, when visual, properties and scripts are in place. The returned handle is
    // kept so that stopListening() can drop the listener before the captured pointer goes stale.
    _listener = engine::runtime().events().addEventListener("kivo", [this](const Json& event) {
        kivo(event);
        return false;
    });
}

// Takes a copy, not a view: from here on setProperty() changes _properties alone and the record
// keeps its first value.
void Prop::keepProperties() {
    for (auto it = _params.begin(); it != _params.end(); ++it)
        if (!isAttributeKey(it.key())) _properties[it.key()] = it.value();
}

// A property set to null counts as present here, though getProperty() returns null for it just as
// for an unknown name.
bool Prop::hasProperty(std::string_view name) const {
    return _properties.contains(name);
}

// An unknown name gives null, which is why callers test the type of the result and do not ask
// hasProperty() first.
Json Prop::getProperty(std::string_view name) const {
    auto it = _properties.find(name);
    return it == _properties.end() ? Json() : *it;
}

// Adds or overwrites, without touching the record, so export_() does not show the change.
// release() takes window and inventoryID from the properties but the stage link from the record;
// setting a "stage" property does not redirect the prop.
void Prop::setProperty(std::string_view name, const Json& value) {
    _properties[std::string(name)] = value;
}

// Scripts ------------------------------------------------------------------------------------

void Prop::loadScripts() {
    // Each named script is looked for beside the stage first, then among the shared ones. With a
    // stage path "game/hall" and the name "doors/creak" the candidates are "game.hall.doors.creak"
    // and "kivo.assets.scripts.doors.creak"; the first that exists and loads is used.
    const Json* list = read(_params).list("scripts");
    if (!list) return;
    // The pointer leads into _params; the copy keeps the loop valid should the record change while
    // modules load.
    const Json entries = *list;
    std::string folder = _stage ? _stage->getPath() : std::string();
    // Backslashes become slashes first, so the one replacement by dots below covers both kinds of
    // separator.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    for (const auto& entry : entries) {
        const std::string name = read(entry, "scripts").text("name");
        if (name.empty()) continue;
        std::string dotted = name;
        std::replace(dotted.begin(), dotted.end(), '/', '.');
        std::string local = folder;
        std::replace(local.begin(), local.end(), '/', '.');
        std::vector<std::string> candidates;
        // Without a stage path only the shared module is tried; a bare leading dot would name
        // nothing.
        if (!local.empty()) candidates.push_back(local + "." + dotted);
        candidates.push_back("kivo.assets.scripts." + dotted);
        for (const auto& module : candidates) {
            if (!scriptModuleExists(module)) continue;
            // One instance a prop: props naming one module must not steal its `prop` from each
            // other, so the registry keeps none of them.
            unloadScriptModule(module);
            auto script = requirePropScript(module);
            unloadScriptModule(module);
            if (!script) continue;
            // The script gets its prop and stage before it joins the list, so no hook runs on it
            // without them.
            script->prop = this;
            script->stage = _stage;
            script->moduleName = module;
            script->scriptName = name;
            _scripts.push_back(script);
            // Ends the search for this entry, so a stage's own script replaces the shared one of
            // the same name.
            break;
        }
    }
}

// Compares the name as written in the definition, not the dotted module name. If two entries share
// a name the first is returned.
std::shared_ptr<PropScript> Prop::getScript(std::string_view name) const {
    for (const auto& s : _scripts)
        if (s->scriptName == name) return s;
    return nullptr;
}

void Prop::callScripts(const std::function<void(PropScript&)>& hook) {
    // A copy: a hook may destroy the prop's scripts.
    auto scripts = _scripts;
    // The shared pointers in the copy keep each script alive to the end of the loop, even when a
    // hook calls destroy() and _scripts is cleared.
    for (auto& s : scripts) hook(*s);
}

// Visual ---------------------------------------------------------------------------------------

Prop::DisplayObjectPtr Prop::_initVisual(Json&) {
    // No object here means that createVisual() takes its other branch, which removes the hotspot.
    // The record comes as a mutable reference so that an implementation can fill it in.
    return nullptr;
}

// Reading never adds a key: a missing or mistyped visual gives a shared empty object. The
// reference otherwise leads into _params and does not survive the "visual" entry being erased.
const Json& Prop::getVisualDefinition() const {
    static const Json empty = Json::object();
    auto it = _params.find("visual");
    return it != _params.end() && it->is_object() ? *it : empty;
}

// The writing counterpart of getVisualDefinition(): it creates the entry, and replaces a value
// that is no object.
Json& Prop::visualDefinition() {
    if (!_params.contains("visual") || !_params["visual"].is_object()) _params["visual"] = Json::object();
    return _params["visual"];
}

// Replaces the current visual. destroyVisual() also removes the physics body, and nothing here
// adds a new one, so a caller that rebuilds a prop with a body has to call createPhysical()
// afterwards.
void Prop::createVisual(const Json& visualDefinitionIn) {
    if (!visualDefinitionIn.is_object()) return;
    destroyVisual();
    // The stored visual definition is the one that gets filled in.
    if (&visualDefinitionIn != &_params["visual"]) _params["visual"] = visualDefinitionIn;
    Json& v = _params["visual"];
    _visualType = read(v, "visual").text("type");
    auto object = _initVisual(v);
    if (object) {
        _visual = object;
        if (!read(v, "visual").record("hotspot")) {
            // Without a hotspot record the whole visual becomes the target. It is measured before
            // the stage scale is applied below, because createHotspot() multiplies by that scale
            // itself; measured later, it would count twice.
            const auto b = object->contentBounds();
            v["hotspot"] = {{"width", b.width()}, {"height", b.height()}, {"x", 0}, {"y", 0}};
        }
        object->alpha = read(v, "visual").number("alpha", 1);
        object->isVisible = read(v, "visual").flag("isVisible", true);

        prop_visuals::applyColours(v, *object, read(v, "visual"));
        if (::kivo) {
            ::kivo->applyShader(object, v.value("shader", Json()));
            ::kivo->applyMask(object, v.value("mask", Json()), _stage);
        }

        // Top-level keys that name the object's properties, and z and text, belong to the visual.
        std::vector<std::string> moved;
        // The keys are collected first and erased in a second loop, because erasing during the
        // walk would invalidate the iterator.
        for (auto it = _params.begin(); it != _params.end(); ++it) {
            const std::string& key = it.key();
            if (key == "path" || key == "stage" || key == "visual") continue;
            if (key == "z" || key == "text" || object->hasProperty(key)) moved.push_back(key);
        }
        for (const auto& key : moved) {
            // A top-level value overwrites the same key in the visual record, and the property
            // loop below then applies it to the object.
            v[key] = _params[key];
            _params.erase(key);
        }

        // On Windows a shape given by vertices alone skips the general property copy. Its colours,
        // alpha and visibility were set above, and the stage scale and position still follow.
        const bool windowsPolygon = Pockle.Device.isWindows() && _visualType == "shape" &&
                                    v.contains("vertices") && !v.contains("width") && !v.contains("radius");
        if (!windowsPolygon) {
            for (auto it = v.begin(); it != v.end(); ++it) {
                const std::string& key = it.key();
                if (key == "path" || key == "stage" || key == "text" || it.value().is_null()) continue;
                // Colours were applied above, in either spelling.
                if (key == "fillColor" || key == "strokeColor" || key == "contentWidth" ||
                    key == "contentHeight")
                    continue;
                if (object->hasProperty(key)) object->set(key, it.value());
            }
        }
        const double sx = _stage ? _stage->getXScale() : 1.0;
        const double sy = _stage ? _stage->getYScale() : 1.0;
        // Multiplied rather than assigned, so a scale already on the object stays: 2 on a stage
        // scaled by 1.5 ends as 3.
        object->xScale *= sx;
        object->yScale *= sy;

        if (!read(v, "visual").optionalNumber("z")) v["z"] = 0;
        const auto& screen = display::Display::current();
        // The record counts from the content centre, so with a centre at 240 an x of 100 lands at
        // 340. This has to follow the property loop, which may have put the bare x and y on the
        // object.
        object->x = screen.contentCenterX() + read(v, "visual").number("x");
        object->y = screen.contentCenterY() + read(v, "visual").number("y");

        // Comes after scale, rotation and position are final, since createHotspot() copies them
        // from the visual.
        createHotspot();
        refreshStage();
        if (!setting("graphicsUseSnapshots")) applyModeFilterTo(object, true);
    } else {
        // Nothing to hit: the last visual's hotspot must not stay behind.
        removeHotspot();
    }
    callScripts([](PropScript& s) { s.onCreateVisual(); });
}

// The body goes first, while the object that identifies it still exists. The hotspot is left to
// the caller. The script hook runs even if there was no visual to remove.
void Prop::destroyVisual() {
    removeVertexMarkers();
    if (_visual) {
        if (engine::physics::world().isStarted()) engine::physics::world().removeBodiesOf(*_visual);
        _visual->removeSelf();
        _visual.reset();
    }
    callScripts([](PropScript& s) { s.onVisualDestroy(); });
}

// Without a visual, a stage or a started physics world no body is added, but the scripts are still
// told. A record without a type makes a dynamic body; a type name that is not recognised makes
// none.
void Prop::createPhysical(const Json& physical) {
    auto& world = engine::physics::world();
    if (physical.is_object() && _visual && _stage && world.isStarted()) {
        const auto type =
            engine::physics::bodyTypeFromName(read(physical, "physical").text("type", "dynamic"));
        // BodyParams reads isSensor and linearDamping from the record with the other parameters.
        if (type) world.addBody(*_visual, *type, engine::physics::BodyParams::fromJson(physical));
    }
    callScripts([](PropScript& s) { s.onCreatePhysical(); });
}

void Prop::applyModeFilterTo(const DisplayObjectPtr& object, bool asPartOfStage) {
    if (::kivo) ::kivo->applyModeFilter(object, asPartOfStage);
}

void Prop::refreshStage() {
    if (_stage) _stage->refresh();
}

void Prop::toFront() {
    if (_visual) _visual->toFront();
}

void Prop::toBack() {
    if (_visual) _visual->toBack();
}

// This is the object's own coordinate, not the offset in the record: with a centre at 240 a
// recorded x of 100 reads 340. For a group member it counts from the group's origin. Zero may also
// mean that there is no visual.
double Prop::getX() const {
    return _visual ? _visual->x : 0;
}

double Prop::getY() const {
    return _visual ? _visual->y : 0;
}

// z lives in the record, not on the display object, and reads 0 while there is no visual even if
// setZ() has stored a value.
double Prop::getZ() const {
    return _visual ? number(getVisualDefinition(), "z", 0) : 0;
}

// Changes the record alone; nothing is reordered or redrawn here.
void Prop::setZ(double z) {
    visualDefinition()["z"] = z;
}

double Prop::getRotation() const {
    return _visual ? _visual->rotation : 0;
}

Json Prop::getPosition() const {
    return Json{{"x", getX()}, {"y", getY()}, {"z", getZ()}};
}

// With fromCentre the numbers count as in the definition, without it as getX() and getY() return
// them. The record is not changed, so a rebuilt visual returns to its defined place. The hotspot
// catches up on the next update().
void Prop::setPosition(std::optional<double> x, std::optional<double> y, bool fromCentre) {
    if (!_visual) return;
    const auto& screen = display::Display::current();
    const double ox = fromCentre ? screen.contentCenterX() : 0;
    const double oy = fromCentre ? screen.contentCenterY() : 0;
    // A missing coordinate keeps its value: a prop moved along one axis stays where it was on the other.
    if (x) _visual->x = ox + *x;
    if (y) _visual->y = oy + *y;
}

// Hotspot --------------------------------------------------------------------------------------

Prop::Point Prop::visualInLayer() const {
    // Gives the visual's position in the coordinates the hotspot uses. A direct child of the layer
    // has it already; without a visual the result is 0, 0.
    display::Group* layer = layerOf(_stage);
    display::Group* parent = _visual ? _visual->parent() : nullptr;
    if (!_visual) return {};
    if (!layer || !parent || parent == layer) return {_visual->x, _visual->y};
    // A group member: its place is counted in its group, the hotspot stands in the layer.
    const auto content = parent->localToContent(_visual->x, _visual->y);
    // The way through content coordinates takes in each group in between. With nothing scaled or
    // turned, a member at x 10 in a group at x 100 comes out at 110.
    return layer->contentToLocal(content.x, content.y);
}

// Form and vertex list have to be cleared with the objects: update() takes a filled vertex list as
// the sign of a polygon, and positionInBounds() chooses its test by the form. A second call finds
// nothing left to remove.
void Prop::removeHotspot() {
    for (auto* object : {static_cast<display::DisplayObject*>(_hotspot.get()),
                         static_cast<display::DisplayObject*>(_centroidMarker.get()),
                         static_cast<display::DisplayObject*>(_debugLabel.get()),
                         static_cast<display::DisplayObject*>(_debugMeasure.get()),
                         static_cast<display::DisplayObject*>(_debugBacking.get())})
        if (object) object->removeSelf();
    _hotspot.reset();
    _centroidMarker.reset();
    _debugLabel.reset();
    _debugMeasure.reset();
    _debugBacking.reset();
    _hotspotForm = HotspotForm::None;
    _hotspotVertices.clear();
}

// Builds the hit area from the record as it stands now. Width and height together win over a
// radius, and a radius over vertices. If none of them fits, the prop has no hotspot and
// positionInBounds() is false everywhere.
void Prop::createHotspot() {
    removeHotspot();
    if (!_visual) return;
    const Json& v = getVisualDefinition();
    const DataReader visual = read(v, "visual");
    const DataReader hotspot = visual.in("hotspot");
    const Json& h = hotspot.json();
    display::Group* layer = layerOf(_stage);
    const Point at = visualInLayer();
    const double px = at.x + hotspot.number("x");
    const double py = at.y + hotspot.number("y");

    if (h.contains("width") && h.contains("height")) {
        // The record's xScale goes into the size and the stage scale is multiplied on below: a
        // width of 80 with xScale 2 makes a rectangle 160 wide, drawn 240 wide on a stage scaled
        // by 1.5.
        _hotspot = display::newRect(layer, px, py, hotspot.number("width") * visual.number("xScale", 1),
                                    hotspot.number("height") * visual.number("yScale", 1));
        _hotspotForm = HotspotForm::Rectangle;
    } else if (h.contains("radius")) {
        _hotspot = display::newCircle(layer, px, py, hotspot.number("radius"));
        _hotspotForm = HotspotForm::Circle;
    } else if (hotspot.list("vertices")) {
        std::vector<double> flat;
        for (const auto& n : h["vertices"])
            if (n.is_number()) flat.push_back(n.get<double>());
        // Six numbers make three points, the fewest that enclose an area. With fewer the prop is
        // left without a hotspot.
        if (flat.size() < 6) return;
        // The stage's layer is laid out in content coordinates (inside its snapshot too), so
        // the layer's own coordinates are the content points the hit tests use.
        const display::Point c{px, py};
        const double layerX = layer ? layer->xScale : 1.0;
        const double layerY = layer ? layer->yScale : 1.0;
        // The visual's scale already contains the stage scale from createVisual(), which is why
        // polygons are left out of the stage scaling further down.
        const double sx = layerX * std::fabs(_visual->xScale);
        const double sy = layerY * std::fabs(_visual->yScale);
        // The vertices are centred on their own box, in whatever units they start (traced
        // outlines run around the image centre), and scaled with the visual.
        display::Bounds box;
        for (std::size_t i = 0; i + 1 < flat.size(); i += 2) box.include(flat[i], flat[i + 1]);
        const double midX = (box.xMin + box.xMax) / 2;
        const double midY = (box.yMin + box.yMax) / 2;
        pockle::MathsLibrary::Polygon points;
        std::vector<double> scaled;
        for (std::size_t i = 0; i + 1 < flat.size(); i += 2) {
            // For the points 0,0, 40,0 and 40,20 the box middle is 20,10. At scale 2 around
            // 100,100 they become 60,80, then 140,80 and 140,120.
            const Point p{c.x + (flat[i] - midX) * sx, c.y + (flat[i + 1] - midY) * sy};
            // Two lists are kept: layer coordinates for the hit test, and offsets from the
            // position for the drawn polygon, which is placed at that position itself.
            _hotspotVertices.push_back(p);
            points.push_back({p.x, p.y});
            scaled.push_back(p.x - c.x);
            scaled.push_back(p.y - c.y);
        }
        const auto centroid = pockle::MathsLibrary::centreOfPolygon(points);
        // Drawn where the vertex list is, scale included, and turned about the same point as
        // the hit test turns the pointer.
        _hotspot = display::newPolygon(layer, c.x, c.y, scaled);
        _hotspotForm = HotspotForm::Polygon;
        // Marks the centre of the area, which can lie away from the middle of the box.
        // updateDebugLabel() places the label by it.
        _centroidMarker = display::newCircle(layer, centroid.x, centroid.y, 2);
        _centroidMarker->isVisible = false;
    } else {
        return;
    }
    // The shape is only an outline for debugging and starts hidden. Hit tests work on its
    // geometry, so hiding it does not stop the prop from being hit.
    _hotspot->setFill(display::Paint::none());
    _hotspot->setStrokeWidth(1);
    _hotspot->setStrokeColor({1, 1, 1, 0.75f});
    _hotspot->isVisible = false;
    _hotspot->rotation = _visual->rotation + hotspot.number("rotation");
    // A polygon's points carry the scale already.
    if (_hotspotForm != HotspotForm::Polygon) {
        _hotspot->xScale *= _stage ? _stage->getXScale() : 1.0;
        _hotspot->yScale *= _stage ? _stage->getYScale() : 1.0;
    }
    // With the anchor shared, a hotspot of the visual's size covers it even when the visual is not
    // anchored at its middle.
    _hotspot->anchorX = _visual->anchorX;
    _hotspot->anchorY = _visual->anchorY;
    if (Pockle.Device.isSimulator() && !Pockle.Device.isConsole()) buildDebugLabel();
}

std::string Prop::getHotspotFormName() const {
    switch (_hotspotForm) {
        case HotspotForm::Rectangle:
            return "rectangle";
        case HotspotForm::Circle:
            return "circle";
        case HotspotForm::Polygon:
            return "polygon";
        case HotspotForm::None:
            break;
    }
    return "";
}

// The box is in the coordinates of the hotspot's parent. For a turned hotspot it encloses the
// shape and so grows: a square of 100 turned by 45 degrees gives a box about 141 wide. Without a
// hotspot the bounds are a default Bounds.
display::Bounds Prop::getHotspotBounds() const {
    return _hotspot ? display::transformBounds(_hotspot->localBounds(), _hotspot->localTransform())
                    : display::Bounds{};
}

// The point has to be in the same coordinates as the hotspot. Visibility plays no part in the
// answer, so a caller that wants to leave out hidden props has to ask isVisible() as well.
bool Prop::positionInBounds(const Point& p) const {
    if (!_hotspot) return false;
    switch (_hotspotForm) {
        case HotspotForm::Rectangle:
            return getHotspotBounds().contains(p.x, p.y);
        case HotspotForm::Circle: {
            // The radius is half the unturned box times the scale: a box 40 wide at scale 1.5
            // reaches 30 from the centre. A point exactly on the rim is inside.
            const double dx = p.x - _hotspot->x;
            const double dy = p.y - _hotspot->y;
            // Its own radius: the box of a turned circle is wider than the circle.
            return std::sqrt(dx * dx + dy * dy) <=
                   _hotspot->localBounds().width() / 2 * std::fabs(_hotspot->xScale);
        }
        case HotspotForm::Polygon: {
            // The vertex list stands unturned: the point is turned back into the prop's frame.
            const double a = -_hotspot->rotation * std::numbers::pi / 180.0;
            // With the hotspot turned by 90 degrees, a pointer 10 to its right has dx 10 and dy 0.
            // Turned back it is tested at 0, -10 from the hotspot's position.
            const double dx = p.x - _hotspot->x;
            const double dy = p.y - _hotspot->y;
            const double x = _hotspot->x + dx * std::cos(a) - dy * std::sin(a);
            const double y = _hotspot->y + dx * std::sin(a) + dy * std::cos(a);
            pockle::MathsLibrary::Polygon points;
            for (const auto& v : _hotspotVertices) points.push_back({v.x, v.y});
            return pockle::MathsLibrary::pointInPolygon(x, y, points);
        }
        case HotspotForm::None:
            break;
    }
    return false;
}

// A missing or mistyped coordinate becomes 0.
Prop::Point Prop::toPoint(const Json& point) {
    return Point{number(point, "x", 0), number(point, "y", 0)};
}

// Something that is no record is a miss, where toPoint() alone would have it tested at 0, 0.
bool Prop::positionInBounds(const Json& point) const {
    if (!point.is_object()) return false;
    return positionInBounds(toPoint(point));
}

// Creates the debug objects hidden and with stand-by text and size; updateDebugLabel() fills in
// the real ones on each update. The same text exists twice: the label in a fixed width, and a
// measuring copy whose width sizes the backing.
void Prop::buildDebugLabel() {
    if (!_hotspot) return;
    const std::string font = Pockle.Fonts.get("debug").value_or("debug");
    display::Group* layer = layerOf(_stage);
    // Twice the hotspot's width but at least 100: a hotspot 30 wide gives 100, one 80 wide gives
    // 160.
    const double width = std::max(100.0, 2 * getHotspotBounds().width());
    _debugBacking = display::newRect(layer, 0, 0, 1, 1);
    _debugBacking->setFillColor({0, 0, 0, 1});
    _debugBacking->alpha = 0.75;
    _debugBacking->isVisible = false;
    _debugLabel = display::newText(layer, {getID(), font, 6, width, 0, "center"});
    _debugLabel->isVisible = false;
    _debugMeasure = display::newText(layer, {getID(), font, 6, 0, 0, "left"});
    _debugMeasure->isVisible = false;
}

// Refreshes the text and then finds a place for it: below the hotspot by default, beside or above
// it where the screen ends. The measuring copy has to receive the same text before its width is
// read.
void Prop::updateDebugLabel() {
    if (!_debugLabel || !_hotspot || !_visual) return;
    const auto& screen = display::Display::current();
    std::string first = _id;
    if (hasProperty("index")) first += " [ " + getProperty("index").dump() + " ]";
    if (isScenery()) first += " ( scenery )";
    const Json state = debugState();
    if (state.is_string()) first += " ( " + state.get<std::string>() + " )";
    char line[160];
    // Position is shown from the content centre, so the numbers can be compared with x and y in
    // the definition. snprintf cuts off anything beyond the buffer.
    std::snprintf(line, sizeof line, "[ X:%.1f Y:%.1f Z:%.1f R:%.1f ]", _visual->x - screen.contentCenterX(),
                  _visual->y - screen.contentCenterY(), getZ(), _visual->rotation);
    std::string text = first + "\n" + line;
    const Json link = _params.value("stage", Json());
    if (link.is_string()) text += "\n> " + link.get<std::string>();
    const Json window = getProperty("window");
    if (window.is_object() && window.contains("name") && window["name"].is_string())
        text += "\n> " + window["name"].get<std::string>();
    const Json items = getProperty("inventoryID");
    if (!items.is_null()) text += "\n+ " + items.dump();
    _debugLabel->setText(text);
    _debugMeasure->setText(text);

    const auto hb = getHotspotBounds();
    const double textWidth = _debugMeasure->contentBounds().width();
    const double labelHeight = _debugLabel->contentBounds().height();
    double x = _hotspotForm == HotspotForm::Polygon && _centroidMarker ? _centroidMarker->x : _hotspot->x;
    // For a hotspot centred at 100 and 40 high, with a label 20 high, this is 100 + 20 + 12 = 132.
    // Taking the same amounts off again below recovers 100 as the base for the other placements.
    double y = (_hotspotForm == HotspotForm::Polygon && _centroidMarker ? _centroidMarker->y : _hotspot->y) +
               hb.height() / 2 + 0.6 * labelHeight;
    const double hx = x;
    const double hy = y - hb.height() / 2 - 0.6 * labelHeight;
    // Too far right, the label moves to the hotspot's left. With a centre at 450, a hotspot 60
    // wide, text 50 wide and a screen of 480, x becomes 395: the text ends at 420, where the
    // hotspot begins.
    if (x + textWidth > screen.contentWidth()) {
        x = hx - hb.width() / 2 - textWidth / 2;
    } else if (x - textWidth < 0) {
        x = hx + hb.width() / 2 + textWidth / 2;
        if (x > screen.contentWidth()) x = hx;
    }
    // Too low, the label goes above the hotspot; if that leaves the screen at the top, it sits on
    // the hotspot's centre.
    if (y + labelHeight > screen.contentHeight()) {
        y = hy - hb.height() / 2 - 0.6 * labelHeight;
        if (y < 0) y = hy;
    }
    _debugLabel->x = x;
    _debugLabel->y = y;
    _debugLabel->toFront();
    _debugBacking->setSize(1.1 * textWidth, 1.1 * labelHeight);
    _debugBacking->x = x;
    _debugBacking->y = y;
    _debugBacking->toFront();
    // Raised once more because the backing has just been brought in front of it.
    _debugLabel->toFront();
}

// Switches the debug parts together. The measuring text is left out, as it serves only for its
// width and stays hidden.
void Prop::setHotspotVisible(bool visible) {
    if (_hotspot) _hotspot->isVisible = visible;
    if (_debugLabel) _debugLabel->isVisible = visible;
    if (_debugBacking) _debugBacking->isVisible = visible;
    if (_centroidMarker) _centroidMarker->isVisible = visible;
    if (_vertexMarkerGroup) _vertexMarkerGroup->isVisible = visible;
}

// The markers were built into the group, so they are destroyed before the group is removed.
void Prop::removeVertexMarkers() {
    for (auto& m : _vertexMarkers) m->destroy();
    _vertexMarkers.clear();
    if (_vertexMarkerGroup) {
        _vertexMarkerGroup->removeSelf();
        _vertexMarkerGroup.reset();
    }
}

// Runs on each update() because a polygon hotspot is made anew there, and each marker is built
// with a reference to the current one. Outside debug mode it only clears old markers. Numbering
// starts at 1.
void Prop::rebuildVertexMarkers() {
    removeVertexMarkers();
    if (!debugEnabled() || _hotspotVertices.empty() || !_hotspot) return;
    _vertexMarkerGroup = display::newGroup(layerOf(_stage));
    _vertexMarkerGroup->isVisible = _hotspot->isVisible;
    int index = 1;
    for (const auto& v : _hotspotVertices)
        _vertexMarkers.push_back(std::make_unique<Widget>(*_vertexMarkerGroup, v.x, v.y, index++, *_hotspot));
}

// Marks and visibility ---------------------------------------------------------------------------

void Prop::markAsScenery(bool flag) {
    // Stored in the record, where isScenery() reads it and export_() carries it along. Scenery is
    // no point to jump to, so the registration changes with the flag.
    _params["isScenery"] = flag;
    if (flag)
        removePointOfInterest();
    else
        registerPointOfInterest();
}

bool Prop::isScenery() const {
    return read(_params).flag("isScenery");
}

bool Prop::blocksInput() const {
    return read(_params).flag("blocksInput");
}

void Prop::registerPointOfInterest(std::optional<std::string> name) {
    // A hidden prop (picked up at build) is no point to jump to.
    if (!_visual || !_visual->isVisible || !::kivo || !::kivo->input) return;
    // Dropping the earlier entry first keeps the prop to one point at a time, since _poiName can
    // remember only one name for removal.
    removePointOfInterest();
    // The uuid keeps two props with the same id apart.
    _poiName = name ? *name : _id + "-" + _uuid;
    ::kivo->input->registerPointOfInterest("stage-" + (_stage ? _stage->getID() : std::string()), _visual,
                                           _poiName);
}

void Prop::removePointOfInterest() {
    if (!::kivo || !::kivo->input) return;
    // An empty name means that nothing is registered, so repeated removal does nothing. The stage
    // part of the call has to be built just as in registerPointOfInterest() for the entry to be
    // found.
    if (_poiName.empty()) return;
    ::kivo->input->removePointOfInterest("stage-" + (_stage ? _stage->getID() : std::string()), _poiName);
    _poiName.clear();
}

// Visibility and point of interest change together. Input is a separate matter, which is why
// picking up items calls disable() as well.
void Prop::hide() {
    if (!_visual) return;
    _visual->isVisible = false;
    removePointOfInterest();
}

// Registers again under the default name; a name once given to registerPointOfInterest() is not
// kept across hiding.
void Prop::show() {
    if (!_visual) return;
    _visual->isVisible = true;
    registerPointOfInterest();
}

bool Prop::isVisible() const {
    return _visual && _visual->isVisible;
}

// Pointer ----------------------------------------------------------------------------------------

void Prop::highlight(const Point& p) {
    // The flag lets the hooks run once for each highlight, however often the pointer reports the
    // prop; unhighlight() opens it again.
    if (_highlighted) return;
    _highlighted = true;
    setHotspotVisible(debugEnabled());
    refreshStage();
    onHighlight();
    const Json point = pointRecord(p);
    callScripts([&](PropScript& s) { s.onHighlight(point); });
}

void Prop::unhighlight() {
    if (!_highlighted) return;
    _highlighted = false;
    setHotspotVisible(false);
    refreshStage();
    onUnhighlight();
    callScripts([](PropScript& s) { s.onUnhighlight(); });
}

// The key is the hook's name: a sounds property with "onPress" set to "click" plays "click" on
// press. Without a matching text the prop stays silent.
void Prop::playSound(std::string_view key) {
    const Json sounds = getProperty("sounds");
    if (!sounds.is_object() || !sounds.contains(key) || !sounds[std::string(key)].is_string()) return;
    if (::kivo && ::kivo->audio) ::kivo->audio->play(sounds[std::string(key)].get<std::string>());
}

void Prop::press(const Point& p) {
    // A second press before release() is ignored, so the hooks and the sound run once for each
    // press.
    if (_pressed) return;
    _beingTouched = false;
    _pressed = true;
    const Json point = pointRecord(p);
    callScripts([&](PropScript& s) { s.onPress(point); });
    onPress(p);
    playSound("onPress");
}

void Prop::touch(const Point& p, const Json& event) {
    // Movement counts only after a press on this prop; a pointer dragged in from elsewhere starts
    // nothing.
    if (!_pressed) return;
    _beingTouched = true;
    const Json point = pointRecord(p);
    callScripts([&](PropScript& s) { s.onTouch(point, event); });
}

// The hooks run while the prop still counts as pressed. Afterwards one action at most follows, in
// the order stage link, window, items, description: a prop with both a link and an item changes
// the stage and picks up nothing.
void Prop::release(const Point& p) {
    if (!_pressed) return;
    const Json point = pointRecord(p);
    callScripts([&](PropScript& s) { s.onRelease(point); });
    onRelease(p);
    playSound("onRelease");
    _pressed = false;
    _beingTouched = false;

    // Read after the hooks, so a script can still change window or inventoryID through
    // setProperty() in onRelease. The copies also keep the values independent of the prop while
    // the action runs.
    const Json link = _params.value("stage", Json());
    const Json window = getProperty("window");
    const Json items = getProperty("inventoryID");
    if (link.is_string() && !link.get<std::string>().empty()) {
        if (::kivo && ::kivo->theatre) ::kivo->theatre->changeStage(link.get<std::string>());
    } else if (window.is_object()) {
        // Without a name there is no stage to open, only an empty window to leave behind.
        const std::string windowName = read(window, "window").text("name");
        if (!windowName.empty() && ::kivo && ::kivo->theatre) ::kivo->theatre->openWindow(windowName, window);
    } else if (items.is_string() || items.is_array()) {
        pickUpItems();
    } else if (!_description.is_null()) {
        if (::kivo && ::kivo->messages) ::kivo->messages->show(_description);
    }
}

// Takes the single item or each item of the list. Items picked up before are skipped, and the
// stage's scripts hear only of new ones. A list passes true for mute, a single item false.
void Prop::pickUpItems() {
    const Json items = getProperty("inventoryID");
    auto pickUp = [this](const std::string& id, bool mute) {
        if (!::kivo || !::kivo->inventory || ::kivo->inventory->hasItemBeenPickedUp(id)) return;
        ::kivo->inventory->pickupItem(id, false, Json(), mute);
        if (_stage) _stage->callScripts([&](RoomScript& s) { return s.onItemPickup(id); });
    };
    if (items.is_string()) {
        pickUp(items.get<std::string>(), false);
    } else {
        for (const auto& item : items)
            if (item.is_string()) pickUp(item.get<std::string>(), true);
    }
    // The prop goes even when each item had been taken before, matching what build() does for such
    // a prop.
    hide();
    disable();
}

// Flags ------------------------------------------------------------------------------------------

void Prop::setFlag(std::string_view name, const Json& value) {
    // Prefixes the prop's id: the flag "open" of "door" is stored as "door-open". The stage is not
    // part of the key, so props with the same id on two stages share their flags.
    if (::kivo && ::kivo->flags) ::kivo->flags->set(_id + "-" + std::string(name), value);
}

// Without a flag store this is null, so isFlag() is then true only for a null value.
Json Prop::getFlag(std::string_view name) const {
    return ::kivo && ::kivo->flags ? ::kivo->flags->get(_id + "-" + std::string(name)) : Json();
}

bool Prop::isFlag(std::string_view name, const Json& value) const {
    return getFlag(name) == value;
}

// Identity ---------------------------------------------------------------------------------------

std::string Prop::getID(bool qualified) const {
    // Qualified, "door" on the stage "hall" reads "hall-door". A prop without a stage gives the
    // plain id even then.
    if (qualified && _stage) return _stage->getID() + "-" + _id;
    return _id;
}

// Rounds a copy, so the live record keeps its full precision. An x of 12.34 is written as 12.3.
// Keys that createVisual() moved or filled in appear in their new place.
std::string Prop::export_() const {
    Json copy = _params;
    if (copy.contains("visual") && copy["visual"].is_object()) {
        Json& v = copy["visual"];
        for (const char* key : {"x", "y"})
            if (v.contains(key) && v[key].is_number()) v[key] = roundToTenth(v[key].get<double>());
        if (v.contains("vertices") && v["vertices"].is_array())
            for (auto& n : v["vertices"])
                if (n.is_number()) n = roundToTenth(n.get<double>());
    }
    return copy.dump();
}

// Lifecycle --------------------------------------------------------------------------------------

void Prop::update(double dt) {
    // Moves the visual to its screen edge first, then the hotspot after it, then label and
    // markers. Scripts come last and see this frame's positions; what they move, the hotspot
    // follows on the next update.
    const Json& v = getVisualDefinition();
    if (_visual && v.contains("screenEdges") && v["screenEdges"].is_object()) {
        const Json& e = v["screenEdges"];
        const auto& screen = display::Display::current();
        const double ox = screen.screenOriginX();
        const double oy = screen.screenOriginY();
        // The insets are the strips between the real screen edge and its safe area: with a screen
        // origin of -20 and a safe origin of 10 the left inset is 30.
        const double insetLeft = screen.safeScreenOriginX() - ox;
        const double insetTop = screen.safeScreenOriginY() - oy;
        const double insetRight = screen.actualContentWidth() - screen.safeActualContentWidth() - insetLeft;
        const double insetBottom = screen.actualContentHeight() - screen.safeActualContentHeight() - insetTop;
        // Measured after scaling, because half the size is needed to keep the edge at the margin.
        // With a left inset of 30, an origin of -20, a width of 80 and a margin of 10, x is 60:
        // the edge lies at 20, 10 inside the safe area. Left wins over right, and bottom over top.
        const auto b = _visual->contentBounds();
        if (e.contains("left"))
            _visual->x = insetLeft + b.width() / 2 + number(e, "left", 0) + ox;
        else if (e.contains("right"))
            _visual->x = screen.contentWidth() - b.width() / 2 - number(e, "right", 0) - ox - insetRight;
        if (e.contains("bottom"))
            _visual->y =
                screen.contentHeight() - b.height() / 2 - number(e, "bottom", 0) - oy + insetBottom / 2;
        else if (e.contains("top"))
            _visual->y = insetTop + b.height() / 2 + number(e, "top", 0) + oy;
    }
    // Has to come before createHotspot() below, which replaces the hotspot the markers were built
    // with.
    for (auto& m : _vertexMarkers) m->update();
    ++_frameCount;

    if (_visual && _hotspot) {
        const Json h = v.value("hotspot", Json::object());
        // Polygon points are stored in layer coordinates and would stay behind when the visual
        // moves, so the whole hotspot is rebuilt. The new one starts hidden, hence the visibility
        // is set again. Rectangles and circles are only moved.
        if (!_hotspotVertices.empty()) {
            createHotspot();
            if (_hotspot) _hotspot->isVisible = debugEnabled() && hasFocusMark;
        }
        if (_hotspot) {
            const Point at = visualInLayer();
            _hotspot->x = at.x + number(h, "x", 0);
            _hotspot->y = at.y + number(h, "y", 0);
            _hotspot->rotation = _visual->rotation + number(h, "rotation", 0);
            // Only a shown (debug) hotspot needs drawing on top; moving every hidden one to the
            // front of a layer of thousands each frame made a room's cost grow with its square.
            if (_hotspot->isVisible) _hotspot->toFront();
        }
        if (_debugLabel) updateDebugLabel();
        // The mask has its own rotation and would otherwise not turn with the object.
        if (_visual->mask()) _visual->maskRotation = _visual->rotation;
        rebuildVertexMarkers();
        stepKind();
        refreshStage();
    }
    // Checked on each update and not only on the "opened" event, so a prop shown while the
    // frontend is already open is hidden too. The remembered state lets the "closed" event bring
    // it back.
    if (::kivo && ::kivo->frontend && ::kivo->frontend->isOpen() && isVisible() &&
        getProperty("isFrontendShy") == true) {
        _rememberedVisible = true;
        hide();
    }
    callScripts([dt](PropScript& s) { s.onUpdate(dt); });
}

// Looks up another prop by id, so the props of the stage have to be built before this is called. A
// group name whose prop is missing, or has no Group as its visual, leaves this prop in the layer;
// a prop naming itself is left there too.
void Prop::postBuild() {
    const Json& v = getVisualDefinition();
    const DataReader visualRead = read(v, "visual");
    const std::string groupId = visualRead.text("group");
    if (_visual && _stage && !groupId.empty()) {
        if (Prop* group = _stage->getProp(groupId)) {
            if (auto holder = std::dynamic_pointer_cast<display::Group>(group->getVisual());
                holder && holder != _visual) {
                holder->insert(_visual);
                // Inside the group its offset counts from the group's origin, not the content centre.
                _visual->x = visualRead.number("x");
                _visual->y = visualRead.number("y");
            }
        }
    }
    postBuildKind();
    callScripts([](PropScript& s) { s.onPostBuild(); });
}

// Runs once. The visual goes before the scripts, so they still receive onVisualDestroy and then
// onDestroy; only after that is their list cleared.
void Prop::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    _alive.reset();
    removeHotspot();
    destroyVisual();
    callScripts([](PropScript& s) { s.onDestroy(); });
    _scripts.clear();
    stopListening();
}

void Prop::stopListening() {
    // The handle is cleared after removal, so destroy() followed by the destructor removes the
    // listener once.
    if (_listener) {
        engine::runtime().events().removeEventListener(*_listener);
        _listener.reset();
    }
}

// Handles the broadcasts the listener passes on: hiding for a photo, hiding behind the frontend,
// and a changed mode filter. The result is false on each path.
bool Prop::kivo(const Json& event) {
    const std::string type = event.value("type", "");
    const std::string phase = event.value("phase", "");
    if (type == "camera" && getProperty("isCameraShy") == true) {
        if (phase == "prePhoto") {
            // Records the state before hiding, so that a prop already hidden stays hidden after
            // the photo.
            _rememberedVisible = isVisible();
            hide();
            refreshStage();
        } else if (phase == "postPhoto") {
            // An empty memory is not equal to true, so a "postPhoto" without its "prePhoto" shows
            // nothing.
            if (_rememberedVisible == true) {
                show();
                refreshStage();
            }
            _rememberedVisible.reset();
        }
    } else if (type == "frontend") {
        if (phase == "opened") {
            // Remembers only a prop that it really hides; one already hidden is not brought up on
            // "closed".
            if (isVisible() && getProperty("isFrontendShy") == true) {
                _rememberedVisible = true;
                hide();
            }
        } else if (phase == "closed") {
            if (_rememberedVisible == true) show();
            _rememberedVisible.reset();
        }
    } else if (type == "refreshModeFilter") {
        if (!setting("graphicsUseSnapshots") && _visual) {
            applyModeFilterTo(_visual, true);
            // With the mode gone the visual's own effect comes back.
            auto shape = std::dynamic_pointer_cast<display::ShapeObject>(_visual);
            // The shader returns only when the shape has no effect left, so a filter that has just
            // been applied is not overwritten.
            const Json& v = getVisualDefinition();
            if (::kivo && shape && !shape->effect() && v.is_object() && v.contains("shader"))
                ::kivo->applyShader(_visual, v["shader"]);
        }
    }
    return false;
}
