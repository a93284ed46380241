/*
 * Runs a button puzzle in which each release records the state the man prop has at that moment.
 * The newest samples are kept in a window as long as the required sequence, and a full match sets
 * a flag, plays a sound and a second later reveals the contents. The flag carries the result to
 * later visits, where onBuild() leaves the contents showing, except for items already picked up.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/outside/bridge_outside.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

using namespace bridge_outside;

// The crossing light: pressing the button while the green man shows the required directions
// opens its box, with the camera and a scrap of the letter inside.
class CrossingLight : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kHub));
        const Json required = stage->getData("requiredSequence");
        if (required.is_array())
            for (const auto& entry : required)
                if (entry.is_string()) _required.push_back(entry.get<std::string>());
        if (!solved()) {
            stage->hideProp("open");
            stage->hideProp("postcard");
            stage->hideProp("camera");
        }
        // Runs whether solved or not, because a solved box would otherwise show items the player
        // already carries.
        hideTaken();
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::holdFocus(*stage, prop);
        // A fade left from the last release would go on dimming the button while it is held.
        stage->cancelTransition("button");
        rooms::setAlpha(prop, 1);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        kivo->audio->play("generic-beep");
        rooms::releaseFocus(*stage);
        stage->cancelTransition("button");
        engine::TransitionParams fade;
        fade.time = 500;
        fade.delay = 500;
        fade.values = {{"alpha", 0.01}};
        stage->newTransition(prop.getVisual(), fade, "to", "button");
        // Once solved, the button still beeps and lights up, but no more samples are taken, so the
        // unlocking cannot run twice.
        if (solved()) return;
        auto* man = dynamic_cast<States*>(stage->getProp("man"));
        // Sampled at the release, whether the man is showing or faded out.
        currentSequence.push_back(man && man->getState() ? *man->getState() : "");
        // Drops the oldest samples, so a wrong start needs no reset: with left, right, right
        // required, the releases left, left, right, right leave exactly the last three and match.
        while (currentSequence.size() > _required.size() && !currentSequence.empty())
            currentSequence.erase(currentSequence.begin());
        checkCurrentSequence();
    }

    void checkCurrentSequence() {
        // An empty requirement would equal the emptied window at the first release, so it never
        // counts as solved.
        if (!_required.empty() && currentSequence == _required) onCorrectSequence();
    }

    void onCorrectSequence() {
        // Set before the delay, so that leaving within that second still keeps the puzzle solved.
        stage->setFlag("puzzleComplete", true, kCrossing);
        kivo->audio->play("bridge-trafficLightUnlock");
        stage->performWithDelay(1000, [this](const Json&) {
            stage->showProp("camera");
            stage->showProp("postcard");
            hideTaken();
            kivo->audio->play("bridge-trafficLightOpen");
        });
    }

    std::vector<std::string> currentSequence;

  private:
    bool solved() const { return rooms::isSet(stage->getFlag("puzzleComplete", kCrossing)); }

    // What has been taken out of the box stays out.
    void hideTaken() {
        if (kivo->inventory->hasItemBeenPickedUp("scrapOfLetter1")) stage->hideProp("postcard");
        // The starting room's slider box offers this same item, so it may be gone before this box
        // is ever opened.
        if (kivo->inventory->hasItemBeenPickedUp("cameraAndPhotoAlbum")) stage->hideProp("camera");
    }

    std::vector<std::string> _required;
};

}  // namespace

KIVO_ROOM_SCRIPT(CrossingLight, "game.stages.city1.bridge.outside.trafficLight.stage")
