/*
 * Builds the apron from saved flags and keeps two loops running on it, the runway lights and the
 * windsock. currentLightSequence, read once in onBuild, picks a pattern that playStep repeats;
 * without a usable one, blink flips the lights together. Both work through showLights and
 * hideLights, which move the reflections and the door glow along with each lamp. The flagpole
 * close-up has a script of its own and shares the windsockPlaced flag, so a windsock hung in one
 * room shows in the other.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city2/hangar/outside/windsock.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

constexpr const char* kOutside = "city2-hangar-outside";
constexpr const char* kFlag = "city2-hangar-outside-flag";
constexpr const char* kEngine = "hangar-engineIdle";
// The light that falls on the parked plane.
constexpr int kPlaneLight = 5;

// Takes the stage as an argument because onDestroy asks this of the stage that follows, not of its
// own.
bool planeMoved(const Stage& stage) {
    return rooms::isSet(stage.getFlag("planeMoved", "city2-hangar-hangar"));
}

// The apron: runway lights by the fuse box's choice, the open doors, the parked plane, the
// windsock and the binocular view of the plane overhead.
class Outside : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::nullopt);
        // Also clears the name that onItemUse sets for the binocular view, once the back action
        // has rebuilt the apron.
        if (kivo->theatre) kivo->theatre->setPreviousStageName(std::nullopt);
        if (kivo->inventory) kivo->inventory->dropItem("newspaper");
        _sequences = stage->getData("sequences");
        _lights = stage->getProps("lights");
        _reflections = stage->getProps("reflection");
        _doorReflections = stage->getProps("reflectionDoorsOpen");
        // The door and plane states must be read before showAllLights, because showLights uses
        // them to choose between the reflections and to light the plane.
        _doorsOpen = rooms::isSet(stage->getFlag("doorsOpen", kOutside));
        _planeMoved = planeMoved(*stage);

        stage->hideProp("planeParkedLightOff");
        stage->hideProp("planeParkedLightOn");
        if (_planeMoved) {
            stage->showProp("planeParkedLightOn");
            if (kivo->audio) kivo->audio->play(kEngine, Json{{"loops", -1}});
        }
        showAllLights();
        showLightSequence(stage->getFlag("currentLightSequence", kOutside));
        if (!_doorsOpen) {
            stage->hideProp("doorsOpen");
            stage->hideProp("mainDoor");
        }
        if (!rooms::isSet(stage->getFlag("windsockPlaced", kFlag))) stage->hideProp("windsock");
        if (auto* view = binoculars()) {
            view->pause();
            view->hide();
            // When the film runs out, the view closes itself and goes back to frame 1. Clearing
            // the previous stage name takes away the back action that was set for the view alone.
            view->setListener([](const Json& notice, Animation& self) {
                if (notice.value("phase", "") != "ended") return;
                self.pause();
                self.hide();
                self.setFrame(1, true);
                if (kivo->theatre) kivo->theatre->setPreviousStageName(std::nullopt);
            });
        }
        hangar::swayWindsock(*stage);
        rooms::entryGateway(*stage, 5);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "fuseBox" || isPlane(prop)) rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        rooms::releaseFocus(*stage);
        if (prop.getID() == "fuseBox") {
            kivo->theatre->changeStage(rooms::twin(*stage, "city2-hangar-yellowBox", "boxUnlocked",
                                                   "city2-hangar-yellowBox", "city2-hangar-yellowBox-open"));
        } else if (isPlane(prop)) {
            if (!kivo->inventory->hasItemBeenPickedUp("map"))
                kivo->messages->show(
                    "|Despite apparently knowing how to fly I have no idea where I should fly to.|");
        }
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        if (item == "binoculars" && prop.getID() == "flyingPlane") {
            // Unlike the windsock, the binoculars are not handed to useUp here. Each use starts
            // the film from frame 1.
            if (auto* view = binoculars()) {
                view->setFrame(1, true);
                view->resume();
                view->show();
            }
            // The back action rebuilds the apron, which closes the view.
            kivo->theatre->setPreviousStageName(std::string(kOutside));
            return true;
        }
        if (item == "windsock" && prop.getID() == "flagpole") {
            stage->showProp("windsock");
            stage->setFlag("windsockPlaced", true, kFlag);
            return rooms::useUp(item);
        }
        return false;
    }

    void onDestroy() override {
        // Rebuilt in place (the binocular view's back action), the new apron has already started
        // the engine again: stopping it here would silence the plane until the next visit.
        Stage* next = kivo->theatre ? kivo->theatre->getCurrentStage() : nullptr;
        if (next && next != stage && !next->isDestroyed() && next->getName() == kOutside && planeMoved(*next))
            return;
        // The engine was started with loops at -1, so it does not end by itself and has to be
        // stopped on leaving for another room.
        if (kivo->audio) kivo->audio->stop(kEngine);
    }

    void showLights(int n) {
        // Lamps count from 1, and 0 stands for a step with no light, which is what playStep passes
        // for an entry that is not a number.
        if (n <= 0) return;
        if (n <= static_cast<int>(_lights.size())) _lights[n - 1]->show();
        for (std::size_t i = 0; i < _reflections.size(); ++i) {
            if (rooms::indexOf(*_reflections[i]) != n) continue;
            _reflections[i]->show();
            // This tests the place in the list, not the lamp number: with the doors open, the
            // second to fourth reflections stay dark and the door glow below is shown instead.
            if (_doorsOpen && i >= 1 && i <= 3) _reflections[i]->hide();
        }
        if (_doorsOpen)
            for (Prop* glow : _doorReflections)
                if (rooms::indexOf(*glow) == n) glow->show();
        if (_planeMoved && n == kPlaneLight) {
            stage->hideProp("planeParkedLightOff");
            stage->showProp("planeParkedLightOn");
        }
    }

    void hideLights(int n) {
        if (n <= 0) return;
        if (n <= static_cast<int>(_lights.size())) _lights[n - 1]->hide();
        // Both families are put out whatever the doors' state, so no reflection from either set is
        // left behind.
        for (auto* family : {&_reflections, &_doorReflections})
            for (Prop* glow : *family)
                if (rooms::indexOf(*glow) == n) glow->hide();
        if (_planeMoved && n == kPlaneLight) {
            stage->showProp("planeParkedLightOff");
            stage->hideProp("planeParkedLightOn");
        } else {
            stage->hideProp("planeParkedLightOff");
            stage->hideProp("planeParkedLightOn");
        }
    }

    void showAllLights() {
        for (int n = 1; n <= static_cast<int>(_lights.size()); ++n) showLights(n);
    }
    void hideAllLights() {
        for (int n = 1; n <= static_cast<int>(_lights.size()); ++n) hideLights(n);
    }

    void showLightSequence(const Json& number) {
        const Json* sequence = nullptr;
        if (number.is_number_integer()) {
            const int s = number.get<int>();
            // Sequences count from 1, so 2 picks _sequences[1]. A value that is no integer, is out
            // of range or names an entry that is not a list leaves the pointer null and the lights
            // blink. An empty list must be refused too: playStep would call itself forever without
            // reaching a timer.
            if (_sequences.is_array() && s >= 1 && s <= static_cast<int>(_sequences.size()) &&
                _sequences[s - 1].is_array() && !_sequences[s - 1].empty())
                sequence = &_sequences[s - 1];
        }
        if (!sequence) {
            // Chance decides whether the blinking begins lit or dark.
            blink(Pockle.Random.inRange(1, 100) > 50);
            return;
        }
        hideAllLights();
        playStep(*sequence, 0);
    }

  private:
    Animation* binoculars() const { return dynamic_cast<Animation*>(stage->getProp("binocularAnimation")); }
    static bool isPlane(const Prop& prop) { return rooms::isSet(rooms::field(prop, "isPlane")); }

    void playStep(const Json& sequence, std::size_t step) {
        // Past the last step the pattern starts again at once, with no extra pause: three steps
        // take 1500 ms per round.
        if (step >= sequence.size()) {
            hideAllLights();
            playStep(sequence, 0);
            return;
        }
        // Clearing the lamps first means a step shows its own light alone, not those of the steps
        // before it.
        hideAllLights();
        const Json& light = sequence[step];
        showLights(light.is_number() ? light.get<int>() : 0);
        // The sequence is captured by reference and points into _sequences, so that member must
        // not be reassigned or resized while the loop runs. Copying the list would lift that limit
        // at the price of a copy per step.
        stage->performWithDelay(500, [this, &sequence, step](const Json&) { playStep(sequence, step + 1); });
    }

    void blink(bool lit) {
        if (lit)
            showAllLights();
        else
            hideAllLights();
        // Each call books the next with the opposite state, so a full cycle of lit and dark takes
        // one second.
        stage->performWithDelay(500, [this, lit](const Json&) { blink(!lit); });
    }

    Json _sequences;
    std::vector<Prop*> _lights;
    std::vector<Prop*> _reflections;
    std::vector<Prop*> _doorReflections;
    bool _doorsOpen = false;
    bool _planeMoved = false;
};

// The flagpole close-up: the windsock goes up wherever it is used.
class OutsideFlag : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string(kOutside));
        if (!rooms::isSet(stage->getFlag("doorsOpen", kOutside))) stage->hideProp("doorOpen");
        // Same flag and namespace as on the apron, so the windsock's state needs no copying
        // between the two rooms.
        if (!rooms::isSet(stage->getFlag("windsockPlaced", kFlag))) stage->hideProp("windsock");
        hangar::swayWindsock(*stage);
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        if (item != "windsock") return false;
        stage->showProp("windsock");
        stage->setFlag("windsockPlaced", true, kFlag);
        return rooms::useUp(item);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Outside, "game.stages.city2.hangar.outside.stage")
KIVO_ROOM_SCRIPT(OutsideFlag, "game.stages.city2.hangar.outside.flag.stage")
