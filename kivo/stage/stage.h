#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/mask.h"
#include "engine/display/rect.h"
#include "engine/display/snapshot.h"
#include "engine/json.h"
#include "engine/runtime/events.h"
#include "engine/runtime/timers.h"
#include "engine/runtime/transitions.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/weak_handle.h"

class Prop;

// One built room or window: the content of one folder under game/stages/ or kivo/assets/stages/.
// The theatre creates, builds and post-builds it; its room scripts reach its services through
// their `stage` field.
class Stage {
  public:
    // folder: "game/stages/city1/bar/inside"; baseDirectory "game", or "kivo" for framework stages.
    explicit Stage(std::string_view folder, std::string_view baseDirectory = "game");
    virtual ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Building.
    void build(const Json& windowParams = nullptr);
    void postBuild();
    // destroy, build without window parameters, postBuild; listens for its events again.
    void reload();
    // Stable: props of equal z keep their definition order.
    void zSort();

    // Identity: empty before a build that read a definition.
    const std::string& getPath() const { return _builtPath; }
    const std::string& getName() const { return _name; }
    const std::string& getID() const { return _id; }
    const std::string& getFolder() const { return _folder; }
    const std::string& getBaseDirectory() const { return _baseDirectory; }
    const Json& getDefinition() const { return _definition; }

    // The group that holds the props (inside the snapshot when snapshots are on), and the outer
    // display object. nullptr when there is none.
    const engine::display::GroupPtr& getVisual() const { return _group; }
    const engine::display::DisplayObjectPtr& getContainer() const { return _container; }
    // {ms, frames} of the last build; -1 and -1 before one.
    std::pair<double, double> getBuildTime() const { return {_buildMs, _buildFrames}; }

    // Props.
    Prop* createProp(const Json& definition);
    void insertProp(std::unique_ptr<Prop> prop);
    // Searching from the end; with destroy the prop is destroyed and nullptr answered,
    // otherwise ownership goes back to the caller.
    std::unique_ptr<Prop> removeProp(Prop* prop, bool destroy = false);
    Prop* getProp(std::string_view id) const;
    // Every prop with that id, in list order; without an id, every prop.
    std::vector<Prop*> getProps(std::optional<std::string_view> id = std::nullopt) const;
    std::vector<Prop*> getPropsWithID(std::string_view id) const { return getProps(id); }
    std::vector<Prop*> getPropsWithProperty(std::string_view key, const Json& value = nullptr) const;
    std::size_t countProps() const { return _props.size(); }
    void showProp(std::string_view id);
    void hideProp(std::string_view id);
    void enableProp(std::string_view id);
    void disableProp(std::string_view id);
    void showProps(std::optional<std::string_view> id = std::nullopt);
    void hideProps(std::optional<std::string_view> id = std::nullopt);
    void enableProps(std::optional<std::string_view> id = std::nullopt);
    void disableProps(std::optional<std::string_view> id = std::nullopt);
    void sendPropsToFront(std::optional<std::string_view> id = std::nullopt);
    void showPropsWithProperty(std::string_view key, const Json& value = nullptr);
    void hidePropsWithProperty(std::string_view key, const Json& value = nullptr);
    void enablePropsWithProperty(std::string_view key, const Json& value = nullptr);
    void disablePropsWithProperty(std::string_view key, const Json& value = nullptr);
    // The point in the container's coordinates.
    std::vector<Prop*> getPropsAtPosition(double x, double y,
                                          std::optional<std::string_view> id = std::nullopt,
                                          bool includeScenery = false, bool includeHidden = false) const;
    Prop* getPropAtPosition(double x, double y, bool includeScenery = false,
                            bool includeHidden = false) const;
    // Whether a point (container coordinates) lies on the prop's hotspot.
    static bool hitTest(const Prop& prop, double x, double y);
    std::optional<double> getHighestZ() const;
    std::optional<double> getZ() const;
    void setFocus(Prop* prop) { _focus = prop; }
    Prop* getFocus() const { return _focus; }
    bool hasFocusedProp() const { return _focus != nullptr; }
    void grabbingProp(Prop* prop) { _grabbed = prop; }
    bool isGrabbingProp() const { return _grabbed != nullptr; }
    Prop* getPropBeingGrabbed() const { return _grabbed; }

    // Flags: the key is prefix-name, the prefix the given stage name or this stage's id, with
    // "game-stages-" in front unless it holds it already.
    std::string flagKey(std::string_view name,
                        std::optional<std::string_view> stageName = std::nullopt) const;
    void setFlag(std::string_view name, const Json& value,
                 std::optional<std::string_view> stageName = std::nullopt);
    Json getFlag(std::string_view name, std::optional<std::string_view> stageName = std::nullopt,
                 std::optional<int> slot = std::nullopt) const;
    bool isFlag(std::string_view name, const Json& value,
                std::optional<std::string_view> stageName = std::nullopt,
                std::optional<int> slot = std::nullopt) const;
    // The data record's value for a key (null when absent); without a key the whole record.
    Json getData(std::optional<std::string_view> key = std::nullopt) const;

    // Named timers and transitions that end with the stage. The stage only ever cancels the
    // entries it started itself: a newer entry under the same name is left alone.
    std::string performWithDelay(double delayMs, std::function<void(const Json&)> listener,
                                 int iterations = 1, std::string_view name = {});
    void cancelTimer(std::string_view name);
    void cancelTimers();
    std::string newTransition(const std::shared_ptr<engine::PropertyTarget>& target,
                              engine::TransitionParams params, std::string_view kind = "to",
                              std::string_view name = {});
    void cancelTransition(std::string_view name);
    bool getTransition(std::string_view name) const;
    void cancelTransitions();

    // Display.
    void show();
    void hide();
    bool isVisible() const;
    void refresh();
    void fadeOut(double timeMs = 500, std::function<void()> onComplete = nullptr,
                 const Json& colour = nullptr);
    void fadeIn(double timeMs = 500, std::function<void()> onComplete = nullptr);
    void flash(std::function<void()> onComplete = nullptr, double timeMs = 500, const Json& colour = nullptr);
    // The magnifier at a point (content coordinates, cut to whole numbers).
    void zoomArea(Json& point, double scale = 3, double radius = 50);
    void clearZoom();
    // A display object showing the stage (not inserted anywhere), or nullptr.
    engine::display::DisplayObjectPtr capture(std::string_view name = {}, std::string_view fileName = {},
                                              std::string_view directory = {},
                                              std::optional<double> scale = {});
    void blur();
    void unblur();
    bool isBlurred() const { return _blurred; }
    void setFilter(std::optional<std::string> effect, const Json& params = nullptr);
    void applyStageShader();
    double getWidth() const;
    double getHeight() const;
    // Whether the point lies in the bounds of the prop "bounds", else "border", else "back";
    // nothing when the stage has none of them with a visual.
    std::optional<bool> pointInBounds(double x, double y) const;
    // Display keys stored from the definition and window parameters (xScale, yScale, ...).
    double getXScale() const;
    double getYScale() const;
    const Json& getDisplayKeys() const { return _displayKeys; }

    // Lifecycle.
    void update(double dt);
    // Without hooks when the stage goes with the theatre at the end of the run, when the
    // subsystems the scripts would reach may already be gone.
    void destroy(bool callHooks = true);
    void markForRemoval() { _markedForRemoval = true; }
    // A change that failed keeps the room it was leaving.
    void unmarkForRemoval() { _markedForRemoval = false; }
    bool markedForRemoval() const { return _markedForRemoval; }
    bool isDestroyed() const { return _destroyed; }
    // Expires when this build of the stage is destroyed (a reload makes a new one), so a timer
    // the stage does not own can tell whether its room still stands.
    WeakHandle<Stage> weak() const;
    // Offers the item to the room scripts, then (no true) to every prop's scripts.
    bool useItem(const std::string& itemId, Prop& prop, const Json& position);
    bool pickupItem(const std::string& itemId);

    // Scripts. callScripts calls the hook on every script in list order and answers whether
    // any returned true; when a hook destroys the stage the rest are skipped.
    template <class Hook>
    bool callScripts(Hook&& hook);
    // The same hook to the scripts of every prop of this stage (answers ignored).
    void callPropScripts(const std::function<void(PropScript&)>& hook);
    RoomScript* getScript(std::string_view entryName) const;
    const std::vector<std::shared_ptr<RoomScript>>& getScripts() const { return _scripts; }
    void setParentStage(Stage* parent);
    Stage* getParentStage() const { return _parentStage; }
    bool loadedAsWindow() const { return _loadedAsWindow; }
    const Json& getWindowParams() const { return _windowParams; }

    // The framework event "kivo".
    bool kivo(const Json& event);
    std::uint64_t getFrames() const { return _frameCount; }
    // A content point in the coordinates of the layer that holds the props.
    engine::display::Point contentToLayer(double x, double y) const;

  private:
    void listen();
    void stopListening();
    std::optional<Json> resolvePropEntry(const Json& entry) const;
    // The definition file, as lines about its values name it.
    std::string definitionFile() const;
    void loadScripts();
    // Destroys a prop and clears its scripts' links to it and to this stage.
    void destroyProp(Prop& prop);
    void selectPointsOfInterest();
    engine::display::Group* layer() const { return _group.get(); }
    std::shared_ptr<engine::display::Rect> coverRect(const Json& colour, const Json& fallback);
    // Fades a cover (the fade or the flash) to 0.01 under the transition name, then removes it.
    void fadeCoverAway(std::shared_ptr<engine::display::Rect> Stage::*cover, const char* name, double timeMs,
                       std::function<void()> onComplete);

    std::string _folder;
    std::string _baseDirectory;
    std::string _builtPath;
    std::string _name;
    std::string _id;
    Json _definition = Json::object();
    Json _data = Json::object();
    Json _windowParams = nullptr;
    Json _displayKeys = Json::object();
    bool _loadedAsWindow = false;
    Stage* _parentStage = nullptr;

    engine::display::DisplayObjectPtr _container;
    engine::display::GroupPtr _group;
    std::shared_ptr<engine::display::Snapshot> _snapshot;

    std::vector<std::unique_ptr<Prop>> _props;
    std::vector<std::shared_ptr<RoomScript>> _scripts;
    // Props taken off the stage while a hook may still be running on them: freed next frame.
    std::vector<std::unique_ptr<Prop>> _retiredProps;

    std::map<std::string, engine::TimerId, std::less<>> _timers;
    std::map<std::string, engine::TransitionId, std::less<>> _transitions;

    Prop* _focus = nullptr;
    Prop* _grabbed = nullptr;
    std::shared_ptr<engine::display::Rect> _fadeRect;
    std::shared_ptr<engine::display::Rect> _flashRect;
    engine::display::DisplayObjectPtr _filterCapture;
    std::optional<std::pair<int, int>> _zoomPosition;
    engine::display::DisplayObjectPtr _zoomCapture;
    // Read once per stage, on the first magnifier.
    std::shared_ptr<engine::display::Mask> _zoomMask;
    bool _zoomMaskLoaded = false;
    bool _blurred = false;
    bool _markedForRemoval = false;
    bool _destroyed = false;
    std::uint64_t _frameCount = 0;
    // Bumped by every destroy, so a hook loop notices that its stage went away.
    std::uint64_t _generation = 0;
    double _z = 0;
    // Callbacks of the stage's timers and transitions hold it weakly; destroy replaces it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    double _buildMs = -1;
    double _buildFrames = -1;
    engine::ListenerId _listener = 0;
};

// Inside a catch block: records the error under a message naming the stage and the step, which
// prints one line.
void reportStageFailure(std::string_view stageName, std::string_view step);

template <class Hook>
bool Stage::callScripts(Hook&& hook) {
    // A copy: a hook may rebuild the stage (reload) and so replace the list.
    auto scripts = _scripts;
    const std::uint64_t generation = _generation;
    bool any = false;
    for (auto& script : scripts) {
        if (_generation != generation) break;
        // A shared script's stage follows the latest stage that listed it; while this stage's
        // hook runs it is this stage, so what the hook does through `stage` lands here.
        WeakHandle<Stage> previous = script->stage ? script->stage->weak() : WeakHandle<Stage>();
        script->stage = this;
        // Back to the stage it followed, unless the hook destroyed that one meanwhile.
        struct Restore {
            RoomScript& s;
            WeakHandle<Stage> p;
            Stage* self;
            ~Restore() {
                if (s.stage == self || !s.stage) s.stage = p.get();
            }
        } restore{*script, previous, this};
        if constexpr (std::is_same_v<std::invoke_result_t<Hook, RoomScript&>, void>) {
            hook(*script);
        } else {
            if (hook(*script)) any = true;
        }
    }
    return any;
}
