#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/bounds.h"
#include "engine/display/display_object.h"
#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/display/shape.h"
#include "engine/display/text.h"
#include "engine/json.h"
#include "kivo/core/config.h"
#include "kivo/stage/weak_handle.h"

class Stage;
class PropScript;
class Widget;

// Everything that stands in a stage: a door, a lamp, a text, a touchable area without art.
// A stage builds one per entry of its definition's `props` list through `Props`
// (kivo/stage/props/props.h); the visual definition's `type` picks the kind.
//
// Hook order a prop promises: construction makes the visual and the body before the scripts are
// loaded, so `onCreateVisual`/`onCreatePhysical` reach no script then; scripts get `onBuild` at
// the end of construction. `release` runs the scripts' `onRelease`, the kind's own reaction and
// the release sound before the default action (stage link, window, pick-up, description).
class Prop {
  public:
    using Point = engine::display::Point;
    using DisplayObjectPtr = engine::display::DisplayObjectPtr;

    enum class HotspotForm { None, Rectangle, Circle, Polygon };

    // id, owning stage (not owned), definition (an empty record when none) and base directory
    // ("game", or "kivo" for framework stages). Kinds call `build()` at the end of their own
    // constructor, so their visual constructor is the one that runs.
    Prop(std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory = "game");
    virtual ~Prop();
    Prop(const Prop&) = delete;
    Prop& operator=(const Prop&) = delete;

    // Lifecycle, called by the stage.
    virtual void postBuild();
    virtual void update(double dt);
    virtual void destroy();
    // Expires when the prop is destroyed.
    WeakHandle<Prop> weak() const { return {const_cast<Prop*>(this), _alive}; }

    // (Re)makes and places the visual and its hotspot; destroyVisual removes both.
    void createVisual(const Json& visualDefinition);
    void destroyVisual();
    void createPhysical(const Json& physical);

    // The framework event "kivo"; true is never returned (every listener hears it).
    virtual bool kivo(const Json& event);

    // Visual.
    const DisplayObjectPtr& getVisual() const { return _visual; }
    const std::string& getVisualType() const { return _visualType; }
    // The visual definition as filled in (hotspot, measured sizes, moved keys).
    const Json& getVisualDefinition() const;
    Json& visualDefinition();
    void toFront();
    void toBack();
    double getX() const;
    double getY() const;
    double getZ() const;
    void setZ(double z);
    double getRotation() const;
    // {x, y, z} as a record.
    Json getPosition() const;
    void setPosition(std::optional<double> x, std::optional<double> y, bool fromCentre = false);

    // Hotspot: the invisible shape in the stage's layer that hit tests use.
    const std::shared_ptr<engine::display::ShapeObject>& getHotspot() const { return _hotspot; }
    HotspotForm getHotspotForm() const { return _hotspotForm; }
    // "rectangle", "circle", "polygon", or "" without a hotspot.
    std::string getHotspotFormName() const;
    // Content points of a polygon hotspot, or the corners the theatre stored for a rotated
    // rectangle; empty otherwise.
    const std::vector<Point>& getHotspotVertices() const { return _hotspotVertices; }
    void setHotspotVertices(std::vector<Point> vertices) { _hotspotVertices = std::move(vertices); }
    // The hotspot's bounding box in its layer, whose coordinates are content coordinates (empty
    // without a hotspot).
    engine::display::Bounds getHotspotBounds() const;
    // A point in content coordinates. Rectangle: the bounding box, edges included (rotation not
    // applied). Circle: within half the box's width of its position. Polygon: even-odd rule on
    // the vertex list.
    bool positionInBounds(const Point& p) const;
    bool positionInBounds(const Json& point) const;
    // Builds the hotspot again from the visual definition (the theatre's polygon authoring).
    void createHotspot();

    // Identity and texts.
    // qualified: stage id, "-", prop id.
    std::string getID(bool qualified = false) const;
    const std::string& getUUID() const { return _uuid; }
    const std::string& getName() const { return _name; }
    void setName(std::string_view name) { _name = std::string(name); }
    const Json& getVerb() const { return _verb; }
    void setVerb(const Json& verb) { _verb = verb; }
    const Json& getDescription() const { return _description; }
    void setDescription(const Json& description) { _description = description; }
    Stage* getStage() const { return _stage; }
    const Json& getParams() const { return _params; }
    // Room scripts clear and restore the `stage` link through this.
    Json& params() { return _params; }
    Json& getParams() { return _params; }
    const std::string& getBaseDirectory() const { return _baseDirectory; }
    // A typed reader of one of this prop's records (its definition, "visual", a state's record,
    // named by `within`): a wrong type prints one line naming the stage file and this prop, once
    // for the prop's life however often the key is read.
    DataReader read(const Json& record, std::string_view within = {}) const;

    // Extra properties: every definition key that names no attribute of the prop, by name.
    bool hasProperty(std::string_view name) const;
    // The value, or null when absent.
    Json getProperty(std::string_view name) const;
    void setProperty(std::string_view name, const Json& value);
    const Json& getProperties() const { return _properties; }

    // Scripts.
    std::shared_ptr<PropScript> getScript(std::string_view name) const;
    const std::vector<std::shared_ptr<PropScript>>& getScripts() const { return _scripts; }
    // Runs hook on every prop script in order; results are never passed back.
    void callScripts(const std::function<void(PropScript&)>& hook);

    // Marks.
    void markAsScenery(bool flag);
    bool isScenery() const;
    bool blocksInput() const;
    void hide();
    void show();
    bool isVisible() const;
    void disable() { _disabled = true; }
    void enable() { _disabled = false; }
    bool isDisabled() const { return _disabled; }
    bool isEnabled() const { return !_disabled; }
    bool isHighlighted() const { return _highlighted; }
    bool isPressed() const { return _pressed; }
    bool isBeingTouched() const { return _beingTouched; }

    // Pointer, called by the theatre.
    void highlight(const Point& p);
    void unhighlight();
    void press(const Point& p);
    void touch(const Point& p, const Json& event);
    void release(const Point& p);
    // {x, y} as a point (0 for a missing coordinate).
    static Point toPoint(const Json& point);
    // The pointer id that pressed the prop, written and cleared by the theatre.
    std::optional<Json> touchId;
    // Set by the theatre while the visual is held (dragged); a polygon hotspot shows then in debug mode.
    bool hasFocusMark = false;

    // Prop flags: the flag prop id + "-" + name of the current slot.
    void setFlag(std::string_view name, const Json& value);
    Json getFlag(std::string_view name) const;
    bool isFlag(std::string_view name, const Json& value) const;

    // The definition as JSON text, positions to one decimal.
    std::string export_() const;

    long getFrameCount() const { return _frameCount; }
    // The hotspot's label of id and position, made in the development simulator only.
    const std::shared_ptr<engine::display::Text>& getDebugLabel() const { return _debugLabel; }
    // The point-of-interest name the prop was last registered under ("" while it has none).
    const std::string& pointOfInterestName() const { return _poiName; }
    // Registers the visual in its stage's section, under name (prop id + "-" + uuid when none),
    // which hide and markAsScenery remove again.
    void registerPointOfInterest(std::optional<std::string> name = std::nullopt);

  protected:
    // Construction steps after the kind's fields exist: visual, body, texts, properties,
    // scripts, onBuild, pick-up check, listening.
    void build();
    // The kind's visual constructor; the base makes nothing.
    virtual DisplayObjectPtr _initVisual(Json& visualDefinition);
    // The kind's own reactions; the base has none.
    virtual void onPress(const Point&) {}
    virtual void onRelease(const Point&) {}
    virtual void onHighlight() {}
    virtual void onUnhighlight() {}
    // Per-frame step of a kind, run where the animation steps its frame.
    virtual void stepKind() {}
    // Post-build step of a kind (an animation shows its frame quietly).
    virtual void postBuildKind() {}
    // The state named in the debug label (States).
    virtual Json debugState() const { return nullptr; }
    void stopListening();
    void refreshStage();
    void applyModeFilterTo(const DisplayObjectPtr& object, bool asPartOfStage);
    void removeHotspot();

    Stage* _stage = nullptr;
    Json _params;
    std::string _baseDirectory;
    DisplayObjectPtr _visual;
    std::string _visualType;
    mutable std::set<std::string> _reportedKeys;

  private:
    void loadScripts();
    void keepProperties();
    void buildDebugLabel();
    void updateDebugLabel();
    void rebuildVertexMarkers();
    void removeVertexMarkers();
    void removePointOfInterest();
    // The visual's position in its stage's layer, where the hotspot stands.
    Point visualInLayer() const;
    void pickUpItems();
    void setHotspotVisible(bool visible);
    void playSound(std::string_view key);

    std::string _id;
    std::string _uuid;
    std::string _name;
    Json _description;
    Json _verb;
    Json _properties = Json::object();

    std::shared_ptr<engine::display::ShapeObject> _hotspot;
    HotspotForm _hotspotForm = HotspotForm::None;
    std::vector<Point> _hotspotVertices;
    std::shared_ptr<engine::display::ShapeObject> _centroidMarker;
    std::shared_ptr<engine::display::Text> _debugLabel;
    std::shared_ptr<engine::display::Text> _debugMeasure;
    std::shared_ptr<engine::display::Rect> _debugBacking;
    std::vector<std::unique_ptr<Widget>> _vertexMarkers;
    std::shared_ptr<engine::display::Group> _vertexMarkerGroup;

    std::vector<std::shared_ptr<PropScript>> _scripts;

    bool _disabled = false;
    bool _highlighted = false;
    bool _pressed = false;
    bool _beingTouched = false;
    std::optional<bool> _rememberedVisible;
    long _frameCount = 0;
    std::string _poiName;
    std::optional<std::uint64_t> _listener;
    bool _destroyed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
