#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city2/hangar/hangar/marks.h"
#include "kivo/core/core.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/navigation/locations.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

constexpr const char* kFloor = "city2-hangar-hangar";
constexpr const char* kOutside = "city2-hangar-outside";
constexpr const char* kLadder = "city2-hangar-outside-ladder";
constexpr const char* kBox = "city2-hangar-hangar-yellowBox";
constexpr const char* kTemple = "world-temple-outside-entrance";
constexpr const char* kDoorSound = "hangar-hangarDoor";

bool on(const Stage& stage, std::string_view flag, std::string_view ns) {
    return rooms::isSet(stage.getFlag(flag, ns));
}

void showHud() {
    if (kivo->hud) kivo->hud->show();
}
void hideHud() {
    if (kivo->hud) kivo->hud->hide();
}

// The hangar floor: the plane, the doors, the container, the thermometer corner and the mirrored
// signs and crates; the keys taxi the plane out and the map it leaves ends the chapter.
class Floor : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string(kOutside));
        showThermometer();
        showSigns();
        showCrates();
        showDoors();
        stage->hideProp("noPlane");
        stage->hideProp("map");
        if (on(*stage, "planeMoved", kFloor)) {
            stage->showProp("noPlane");
            if (Prop* plane = stage->getProp("plane")) plane->disable();
            rooms::itemProp(*stage, "map", "map", true);
        }
        rooms::flickerOnOff(*stage, "forklift");
        // The map taken and the floor still here: an exit cut short by a quit or a load, which
        // would leave the player in the second city with no temple. It runs again.
        if (kivo->inventory && kivo->inventory->hasItemBeenPickedUp("map")) leave();
    }

    void onPropPress(Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        if (id == "container" || id == "mainDoor" || id == "thermometer") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        if (id != "container" && id != "mainDoor" && id != "thermometer") return;
        rooms::releaseFocus(*stage);
        if (id == "container") {
            kivo->theatre->changeStage(
                rooms::twin(*stage, kBox, "boxUnlocked", kBox, std::string(kBox) + "-open"));
        } else if (id == "mainDoor") {
            if (on(*stage, "doorsOpen", kOutside))
                kivo->theatre->changeStage(kOutside);
            else
                kivo->messages->show("|With the hangar doors closed I'll never get this plane out.|");
        } else {
            kivo->theatre->changeStage(on(*stage, "thermometerRaised", kLadder)
                                           ? "city2-hangar-hangar-thermometer-empty"
                                           : "city2-hangar-hangar-thermometer");
        }
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        if (item != "keys" || prop.getID() != "plane") return false;
        if (!on(*stage, "doorsOpen", kOutside)) {
            kivo->messages->show("|I'll need to get the hangar doors open before I can get this plane out.|");
            return true;
        }
        if (_waiting) return true;
        rooms::play("hangar-engineStart");
        hideHud();
        hold();
        stage->fadeOut(500, [this] {
            stage->setFlag("planeMoved", true, kFloor);
            stage->showProp("noPlane");
            stage->showProp("map");
            if (kivo->inventory) kivo->inventory->dropItem("keys");
            stage->performWithDelay(1000, [this](const Json&) {
                _handedOver = true;
                kivo->theatre->changeStage(kOutside);
                // Not a timer of the apron: left within the quarter second, it would take the
                // HUD's return with it.
                Pockle.Timer.performWithDelay(
                    250, [](const Json&) { showHud(); }, 1, "hangarPlaneHud");
            });
        });
        return true;
    }

    bool onItemPickup(const std::string& item) override {
        if (item == "map") leave();
        return false;
    }

    // No way out by the back action while the plane leaves or the map's exit runs.
    bool onGoToPreviousStage() override { return _waiting; }

    void onDestroy() override {
        if (kivo->audio) kivo->audio->stop(kDoorSound);
        // Left some other way mid-wait (the location map, a load): the HUD comes back with
        // whatever stage follows.
        if (_waiting && !_handedOver) showHud();
    }

  private:
    void showThermometer() {
        for (const char* id :
             {"thermometerStringAttached", "thermometerStringNotAttached", "thermometerRaised"})
            stage->hideProp(id);
        if (!on(*stage, "woodPlaced", kLadder)) return;
        if (on(*stage, "thermometerRaised", kLadder))
            stage->showProp("thermometerRaised");
        else if (on(*stage, "thermometerAttached", "city2-hangar-hangar-thermometer"))
            stage->showProp("thermometerStringAttached");
        else
            stage->showProp("thermometerStringNotAttached");
    }

    void showSigns() { hangar_marks::showLamps(stage->getProps("sign"), hangar_marks::lamps(*stage)); }

    void showCrates() { hangar_marks::restoreCrates(*stage, stage->getProps("crate")); }

    void showDoors() {
        auto* doors = dynamic_cast<Animation*>(stage->getProp("doorAnimation"));
        if (doors) rooms::oneShot(*doors);
        const bool justOpened = on(*stage, "doorsJustOpened", kOutside);
        if (!justOpened && !on(*stage, "doorsOpen", kOutside)) return;
        stage->hideProp("door");
        if (Prop* doorway = stage->getProp("mainDoor")) {
            doorway->setName("|hangar doors|");
            doorway->setVerb("walkThrough");
        }
        if (justOpened) {
            stage->setFlag("doorsJustOpened", false, kOutside);
            stage->setFlag("doorsOpen", true, kOutside);
            if (doors) rooms::playOneShot(*doors);
            rooms::play(kDoorSound);
        } else if (doors) {
            rooms::showEnd(*doors);
        }
    }

    // Both waits: nothing on the floor takes the pointer, and the HUD is away.
    void hold() {
        _waiting = true;
        stage->disableProps();
    }

    // The chapter's end: the area "world" at once, the temple unlocked (with its card) a tenth of
    // a second later, and the temple's entrance five seconds after that.
    void leave() {
        if (_waiting) return;
        hold();
        stage->performWithDelay(0, [this](const Json&) {
            kivo->theatre->setPreviousStageName(std::nullopt);
            if (kivo->locations) kivo->locations->setArea("world");
            stage->performWithDelay(100, [this](const Json&) {
                hideHud();
                if (kivo->locations && !kivo->locations->isLocationUnlocked("temple"))
                    kivo->locations->unlockLocation("temple");
                stage->performWithDelay(5000, [this](const Json&) {
                    if (kivo->frontend) kivo->frontend->hidePopup();
                    _handedOver = true;
                    kivo->theatre->changeStage(kTemple);
                    showHud();
                });
            });
        });
    }

    bool _waiting = false;
    bool _handedOver = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(Floor, "game.stages.city2.hangar.hangar.stage")
