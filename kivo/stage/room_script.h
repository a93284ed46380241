#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "kivo/libs/utilities/module_registry.h"

class Stage;
class Prop;

// The hooks a stage sends to its room scripts. A room script is a module found by name
// ("game.stages.city1.bar.inside.stage" beside its room, "game.scripts.<name>" when shared),
// made afresh at every build of its stage; a shared one keeps one instance for the run.
//
// Order the engine promises (the stage and theatre code call them in exactly this order):
// - build: props' own onBuild as they are made, then onBuild on every script;
// - change with a transition: new room onBuild, onStagePreChange; old room onPropRelease (for the
//   door that was released); at the transition's end onStageChange, onPostBuild; the old room's
//   onDestroy in the theatre's next update. Without a transition the post-build hooks run inside
//   the change, before the old room's onPropRelease;
// - press: onStageTouch, onPropTouch, onPropPress; move: onStageTouch, onPropTouch; release:
//   onStageTouch, onPropTouch, then onItemUse or onPropRelease;
// - modal window closed: the window's onDestroy next frame; the room beneath onDestroy, onBuild,
//   onStageChange, onPostBuild at once.
// Every hook goes to every script in list order; a bool hook counts as answered when any
// script answered true.
class RoomScript : public pockle::Module {
  public:
    ~RoomScript() override = default;

    // Set by the stage before onBuild. A shared script's stage follows the latest stage that
    // listed it.
    Stage* stage = nullptr;
    // Its entry of the definition's scripts list: name, shared and its own parameters.
    Json params = Json::object();
    // For a window's scripts, the stage the window was opened over.
    Stage* parentStage = nullptr;
    std::string moduleName;
    std::string scriptName;

    const std::string& getScriptName() const { return scriptName; }

    virtual void onBuild() {}
    virtual void onStageChange(const std::string& /*stageId*/) {}
    virtual void onPostBuild() {}
    virtual void onStagePreChange(const std::string& /*newStageId*/) {}
    virtual void onRefresh() {}
    virtual void onUpdate(double /*dt*/) {}
    virtual void toFront() {}
    // touch: {phase, x, y, id}.
    virtual void onStageTouch(const Json& /*touch*/) {}
    virtual void onPropTouch(Prop& /*prop*/, const Json& /*touch*/) {}
    // point: {x, y} in content coordinates.
    virtual void onPropPress(Prop& /*prop*/, const Json& /*point*/) {}
    virtual void onPropRelease(Prop& /*prop*/, const Json& /*point*/) {}
    virtual void onPropHighlight(Prop& /*prop*/, const Json& /*point*/) {}
    virtual void onPropUnhighlight(Prop& /*prop*/) {}
    // prop is the prop under the point, or a prop whose getID is "blank". true ends the use.
    virtual bool onItemUse(const std::string& /*itemId*/, Prop& /*prop*/, const Json& /*position*/) {
        return false;
    }
    // true during the theatre's scan stops it; a script acting on it makes its action safe to repeat.
    virtual bool onItemPickup(const std::string& /*itemId*/) { return false; }
    virtual void onItemSelect(const std::string& /*itemId*/) {}
    virtual void onItemDeselect(const std::string& /*itemId*/) {}
    // {button, raw, state, playerNumber}; also while input is disabled.
    virtual void onButton(const Json& /*event*/) {}
    // true keeps the player in the room.
    virtual bool onGoToPreviousStage() { return false; }
    virtual void onModeFilterRefreshed() {}
    virtual void onReset() {}
    virtual void onDestroy() {}
    virtual void onPhotoTaken(const std::string& /*photoId*/) {}
};

// The hooks a prop sends to its prop scripts, and the stage hooks that reach them too. A prop
// script's answers never count.
class PropScript : public pockle::Module {
  public:
    ~PropScript() override = default;

    // The prop that loaded this instance (every prop gets its own), and its stage.
    Stage* stage = nullptr;
    Prop* prop = nullptr;
    std::string moduleName;
    std::string scriptName;

    const std::string& getScriptName() const { return scriptName; }

    virtual void onBuild() {}
    virtual void onPostBuild() {}
    virtual void onCreateVisual() {}
    virtual void onCreatePhysical() {}
    virtual void onVisualDestroy() {}
    virtual void onHighlight(const Json& /*point*/) {}
    virtual void onUnhighlight() {}
    virtual void onPress(const Json& /*point*/) {}
    virtual void onTouch(const Json& /*point*/, const Json& /*event*/) {}
    virtual void onRelease(const Json& /*point*/) {}
    virtual void onUpdate(double /*dt*/) {}
    virtual void onDestroy() {}

    // Stage hooks passed on to every prop's scripts after the room scripts.
    virtual void onPropTouch(Prop& /*target*/, const Json& /*touch*/) {}
    virtual void onPropPress(Prop& /*target*/, const Json& /*point*/) {}
    virtual void onPropRelease(Prop& /*target*/, const Json& /*point*/) {}
    virtual void onItemUse(const std::string& /*itemId*/, Prop& /*prop*/, const Json& /*position*/) {}
    virtual void onItemPickup(const std::string& /*itemId*/) {}
};

// Module names of scripts: the stage folder or "game.scripts" and the entry name, with every
// "/" (and "\") as ".".
std::string roomScriptModuleName(std::string_view stageFolder, std::string_view entryName);
std::string sharedScriptModuleName(std::string_view entryName);

// A fresh instance of a room script module (any kept one is forgotten first); nullptr with one
// printed line when no such module is registered.
std::shared_ptr<RoomScript> loadRoomScript(std::string_view moduleName);
// The kept instance of a prop script module, made on first use; nullptr when none is registered
// (silently: props fall back to other module names).
std::shared_ptr<PropScript> requirePropScript(std::string_view moduleName);
void unloadScriptModule(std::string_view moduleName);
bool scriptModuleExists(std::string_view moduleName);

// Registration beside the script's class, at namespace scope:
//   KIVO_ROOM_SCRIPT(BarInside, "game.stages.city1.bar.inside.stage")
//   KIVO_PROP_SCRIPT(PlayerMarker, "kivo.assets.scripts.playerMarker")
#define KIVO_SCRIPT_CONCAT_(a, b) a##b
#define KIVO_SCRIPT_CONCAT(a, b) KIVO_SCRIPT_CONCAT_(a, b)
#define KIVO_ROOM_SCRIPT(Class, moduleName)                                                \
    static const pockle::ModuleRegistration KIVO_SCRIPT_CONCAT(kivoRoomScript_, __LINE__){ \
        moduleName, [] { return std::static_pointer_cast<pockle::Module>(std::make_shared<Class>()); }};
#define KIVO_PROP_SCRIPT(Class, moduleName) KIVO_ROOM_SCRIPT(Class, moduleName)
