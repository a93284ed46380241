#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/json.h"
#include "engine/runtime/events.h"
#include "kivo/core/core_roles.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"

// The stage manager: the built stages (the last is the topmost), the current room, stage
// changes with their transitions, windows, pointer input on props, item use and pick-up, the
// visited stages, the back-button target, the shared room scripts and the texture-size cache.
class Theatre : public TheatreRole {
  public:
    // Reads game/config/theatre.cfg; tests pass their own configuration.
    Theatre();
    explicit Theatre(Json config);
    ~Theatre() override;

    void postInit() override;
    void onLoad(std::string_view slot) override;
    void reset() override;
    void update(double dt) override;
    bool input(const Json& event) override;
    bool tap(const Json& event) override;
    void button(const Json& event) override;
    void destroy() override;

    // Configuration.
    std::string getFirstStage() const;
    std::optional<std::string> firstStageBeforeFirstChapter() const override;
    // True (with a printed line) when a new game would start in a stage that has no definition.
    bool firstStageMissing() const;
    Json getGlobalScripts() const;
    std::vector<std::string> getStagesCursorDisabledIn() const;
    bool cursorShouldBeDisabedInStage(std::optional<std::string_view> stageId) const;
    bool cursorShouldBeDisabledInCurrentStage() const override;

    // Names and paths.
    std::string getStagePath(std::string_view nameOrPath) const;
    std::string getStageName(std::string_view path) const;
    std::optional<std::string> stageIsDefined(std::string_view name) const;
    std::optional<std::string> getStageDefinition(std::string_view name) const {
        return stageIsDefined(name);
    }
    bool stageFileExists(std::string_view path) const;
    // "game/stages/" unless a test points it elsewhere; windows always come from it.
    const std::string& getStageFolder() const { return _stageFolder; }
    void setStageFolder(std::string_view folder);

    // Stages.
    Stage* loadFirstStage() override;
    Stage* loadStage(std::string_view nameOrPath,
                     const std::function<void(Stage&)>& callback = nullptr) override;
    // The path, or nothing when ignored. transition: {time, effect, easing}, or null for the settings'.
    std::optional<std::string> changeStage(std::string_view nameOrPath,
                                           const Json& transition = nullptr) override;
    bool isChangingStage() const { return _changing; }
    virtual bool isChanging() const { return _changing; }
    void setPreviousStageName(std::optional<std::string> name) { _previousStageName = std::move(name); }
    const std::optional<std::string>& getPreviousStageName() const { return _previousStageName; }
    const std::optional<std::string>& getLastVisitedStageID() const { return _lastVisitedStageID; }
    std::optional<std::string> goToPreviousStage() override { return goToPreviousStage(Json()); }
    std::optional<std::string> goToPreviousStage(const Json& transition);
    Stage* getCurrentStage() const override { return _current; }
    // Destroys the current stage and leaves none (a slot load).
    void destroyCurrentStage() override;
    void reloadCurrentStage();
    bool hasStageBeenVisited(std::string_view nameOrPath,
                             std::optional<std::string> slot = std::nullopt) const;
    const std::vector<std::unique_ptr<Stage>>& getStages() const { return _stages; }
    // Whether a stage is still in the list and not destroyed.
    bool isLive(const Stage* stage) const;

    // Shared room scripts.
    void addSharedScript(std::shared_ptr<RoomScript> script, std::string_view moduleName);
    std::shared_ptr<RoomScript> getSharedScript(std::string_view moduleName) const;

    // Texture-size cache.
    Json getTextureHash(std::string_view imagePath) const;
    void saveOutTextureHash(std::string_view imagePath, const Json& size);
    void clearTextureCache();

    void destroyCaptures();

    // Windows.
    Stage* openWindow(std::string_view nameOrPath, const Json& params = nullptr);
    bool closeWindow(Stage* window);
    bool closeWindow(std::string_view nameOrPath);
    Stage* getWindow(std::string_view path) const;
    Stage* getPrimaryWindow() const { return _primaryWindow; }
    bool hasPrimaryWindow() const override { return _primaryWindow != nullptr; }
    // Closes the modal window and rebuilds the stage beneath it; whether one was closed.
    bool closePrimaryWindow() override;

    // Pointer and items.
    Prop* getPrimaryProp(const Json& point = nullptr);
    void setOverriddenPrimaryProp(Prop* prop) { _overriddenPrimaryProp = prop; }
    void clearPrimaryProp() override;
    bool useItemAtPosition(const std::string& itemId, const Json& position);
    bool pickupItem(const std::string& itemId);

  private:
    // The stage the save was left in, or "".
    std::string savedStage() const;
    enum class LoadResult { Built, Failed, Superseded };
    struct Held {
        double x = 0, y = 0, alpha = 1;
        double pressX = 0, pressY = 0;
    };

    // loadStage without the pending change; result tells a failed build from one that another
    // stage took over from.
    Stage* load(std::string_view nameOrPath, const std::function<void(Stage&)>& callback, LoadResult& result);
    // Builds with the failure caught (one line naming the stage) and destroys a stage that failed
    // or that a stage loaded during its build took over from.
    LoadResult buildStage(Stage& stage, const Json& windowParams, std::string_view name);
    void supersedeBuilds();
    // Destroys a stage in the list and takes it out (kept until the next update).
    void retire(Stage* stage);
    // Stage containers in list order, under everything else on screen.
    void restack();
    std::optional<std::string> pathOf(const Stage& stage) const;
    // After a failed change: the room left stands again (rebuilt when it is gone already).
    void returnTo(const WeakHandle<Stage>& old, const std::optional<std::string>& oldPath);
    void closeWindowsNotOver(const Stage* room);
    void playTransition(const Json& transition, std::function<void()> completion);
    void highlightScan(double x, double y);
    bool propIsLive(const Prop* prop) const;
    void forgetDeadProps();
    void runPendingChange();
    void polygonPoint(double x, double y);
    // After a release on which no script took the selected item.
    void deselectAfterUnusedUse();
    void writeVisited();
    void writeTextureCache();
    void releaseUnusedTextures();

    Json _config;
    std::string _stageFolder = "game/stages/";
    std::vector<std::unique_ptr<Stage>> _stages;
    // Destroyed stages kept one frame, so a hook still running on one never touches freed memory.
    std::vector<std::unique_ptr<Stage>> _retiredStages;
    Stage* _current = nullptr;
    Stage* _primaryWindow = nullptr;
    Prop* _primaryProp = nullptr;
    Prop* _overriddenPrimaryProp = nullptr;
    std::map<const Prop*, Held> _held;
    Json _visited = Json::object();
    std::optional<std::string> _previousStageName;
    std::optional<std::string> _lastVisitedStageID;
    bool _changing = false;
    engine::display::DisplayObjectPtr _captureA;
    engine::display::DisplayObjectPtr _captureB;
    std::map<std::string, std::shared_ptr<RoomScript>, std::less<>> _shared;
    Json _textureSizes = Json::object();
    bool _textureCacheChanged = false;
    // Building or destroying a stage: a stage change asked for meanwhile waits for the end.
    int _busy = 0;
    std::optional<std::pair<std::string, Json>> _pendingChange;
    // Stages being built by loadStage, openWindow or a reload, innermost last, and those a stage
    // loaded meanwhile took over from.
    std::vector<Stage*> _building;
    std::set<const Stage*> _superseded;
    std::uint64_t _changeSerial = 0;
    engine::ListenerId _buttonListener = 0;
    std::vector<std::pair<double, double>> _polygonPoints;
    engine::display::DisplayObjectPtr _polygonMarks;
    Prop* _polygonProp = nullptr;
    std::uint64_t _loadStageCommand = 0;
};
