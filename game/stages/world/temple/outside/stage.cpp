/*
 * Chooses among three states of the door animation on build: held at frame 1 while the sliders are
 * unsolved, held at the open frame once doorOpen is set, or played from frame 1 when the door is
 * unlocked but not yet opened. The same unlocked test decides whether a release on the temple
 * leads inside or to the sliders.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

const char* const kDoor = "world-temple-outside-door";
const int kOpenFrame = 20;

// The temple front: the door opens once after its sliders are solved, then stands open.
class TempleFront : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-outside-camping"));
        if (auto* door = dynamic_cast<Animation*>(stage->getProp("doorAnimation"))) {
            // Attached before the animation is resumed below, so that its end is heard. Only the
            // "ended" phase matters: it halts the animation and swaps the opening sound for the
            // final thud.
            door->setListener([](const Json& notice, Animation& self) {
                if (notice.value("phase", "") != "ended") return;
                self.pause();
                if (kivo->audio) kivo->audio->stop("temple-carHatchOpen");
                rooms::play("temple-stoneHit");
            });
            if (!unlocked()) {
                door->setFrame(1, true);
                door->pause();
            } else if (rooms::isSet(stage->getFlag("doorOpen"))) {
                door->setFrame(kOpenFrame, true);
                door->pause();
            } else {
                // Stored as the opening starts, so a player who leaves midway finds the door
                // standing open on the next build.
                stage->setFlag("doorOpen", true);
                rooms::play("temple-carHatchOpen");
                door->setFrame(1, true);
                door->resume();
            }
        }
        rooms::firstVisitLine(*stage, "temple1");
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "temple") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "temple") return;
        rooms::releaseFocus(*stage);
        kivo->theatre->changeStage(unlocked() ? "world-temple-entrance" : kDoor);
    }

  private:
    // Reads the flag by the stage and name that the slider room hands to rooms::solve.
    bool unlocked() const { return rooms::isSet(stage->getFlag("doorUnlocked", kDoor)); }
};

}  // namespace

KIVO_ROOM_SCRIPT(TempleFront, "game.stages.world.temple.outside.stage")
