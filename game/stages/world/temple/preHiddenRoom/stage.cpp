/*
 * Builds a room whose hatch follows the maze's finishReached flag and its own hatchOpen flag.
 * Before the finish the hatch rests at frame 1; the first build after it plays the opening, and
 * later builds go straight to the open frame. Releasing the hatch then gives a message or the item
 * weight2, depending on the finish and the inventory. Curtain presses and item uses are handed to
 * temple::curtains.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/preHiddenRoom/curtains.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

const char* const kMaze = "world-temple-hiddenRoom";
const int kOpenFrame = 9;

// The room in front of the hidden room's window: a star hatch that the car maze's finish opens
// once, with a weight inside, and the window's curtains.
class PreHiddenRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-entrance"));
        _hatch = stage->getProp("hatch");
        // Null when the prop is missing or isn't an Animation, so each use tests it.
        _anim = dynamic_cast<Animation*>(stage->getProp("hatchAnim"));
        if (_anim)
            _anim->setListener([this](const Json& notice, Animation& self) {
                if (notice.value("phase", "") != "ended") return;
                self.pause();
                rooms::play("temple-stoneHit");
                if (kivo->audio) kivo->audio->stop("temple-carHatchOpen");
                // The weight can be taken while the hatch is still opening, since releaseHatch
                // asks only for the finish. Without this test the emptied hatch would offer it
                // again.
                if (!weightTaken()) offerWeight();
            });
        if (weightTaken())
            stage->showProp("noWeight");
        else
            stage->hideProp("noWeight");
        if (finished()) {
            if (rooms::isSet(stage->getFlag("hatchOpen"))) {
                showFrame(kOpenFrame);
                if (!weightTaken()) offerWeight();
            } else {
                // Set as the opening starts: the weight is there to take while it plays.
                stage->setFlag("hatchOpen", true);
                rooms::play("temple-carHatchOpen");
                if (_anim) {
                    _anim->setFrame(1);
                    _anim->resume();
                }
            }
        } else {
            showFrame(1);
        }
        temple::curtains::updateCurtainVisuals(*stage);
    }

    void onPropPress(Prop& prop, const Json&) override {
        // The hatch is known by its pointer and the curtains by isCurtain; onPropRelease uses the
        // same two tests, so a focus held here is released there.
        if (&prop == _hatch || temple::curtains::isCurtain(prop)) rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (&prop == _hatch) {
            rooms::releaseFocus(*stage);
            releaseHatch();
        } else if (temple::curtains::isCurtain(prop)) {
            rooms::releaseFocus(*stage);
            temple::curtains::toggle(*stage, prop);
        }
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        return temple::curtains::hang(*stage, item);
    }

  private:
    bool finished() const { return rooms::isSet(stage->getFlag("finishReached", kMaze)); }
    static bool weightTaken() { return kivo->inventory->hasItemBeenPickedUp("weight2"); }

    void showFrame(int frame) {
        if (!_anim) return;
        _anim->setFrame(frame);
        _anim->pause();
    }

    // Changes only how the hatch presents itself; the pickup happens in releaseHatch, whatever the
    // verb says.
    void offerWeight() {
        if (!_hatch) return;
        _hatch->setVerb("pickUp");
        _hatch->setName("|weight|");
    }

    // The order of the tests matters: an unfinished maze answers first, then an empty hatch, and
    // only what is left hands over the weight.
    void releaseHatch() {
        if (!finished()) {
            kivo->messages->show(Json("|It's a stone hatch with a star symbol on it. Naturally.|"));
            return;
        }
        if (weightTaken()) {
            kivo->messages->show(Json("|It's empty now.|"));
            return;
        }
        // The inventory remembers the pickup, and weightTaken reads it back on later releases and
        // builds, so no flag of the room's own is needed.
        kivo->inventory->pickupItem("weight2");
        stage->showProp("noWeight");
        if (_hatch) {
            _hatch->setVerb("lookAt");
            _hatch->setName("|hatch|");
        }
    }

    Prop* _hatch = nullptr;
    Animation* _anim = nullptr;
};

}  // namespace

KIVO_ROOM_SCRIPT(PreHiddenRoom, "game.stages.world.temple.preHiddenRoom.stage")
