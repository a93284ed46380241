/*
 * Keeps a clue nearly transparent until the item "brush" is used. That use starts a 1500 ms fade
 * to full alpha and sets clueRevealed straight away, so the message on release and the next build
 * go by the flag and not by how far the fade has come.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "engine/runtime/transitions.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/messages.h"

namespace {

// The dusty mosaic beside the wooden steps: the cabin's brush uncovers its clue.
class Mosaic : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-outside-woodenSteps"));
        if (!revealed())
            if (Prop* clue = stage->getProp("clue")) rooms::setAlpha(*clue, 0.01);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "clue") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "clue") return;
        rooms::releaseFocus(*stage);
        kivo->messages->show(revealed()
                                 ? "|I guess someone really likes mushrooms. Did they have students in "
                                   "ancient times?|"
                                 : "|There's clearly something interesting here but it's covered in "
                                   "dust, I'll need something very specific to brush it away.|");
    }

    // The target prop is ignored, so the brush works wherever it is used; other items are turned
    // down with false.
    bool onItemUse(const std::string& itemId, Prop&, const Json&) override {
        if (itemId != "brush") return false;
        if (Prop* clue = stage->getProp("clue")) {
            engine::TransitionParams uncover;
            uncover.time = 1500;
            uncover.values = {{"alpha", 1}};
            stage->newTransition(clue->getVisual(), uncover);
        }
        rooms::play("temple-mosaicBrush");
        // Set even if the stage has no clue prop to fade. WoodenSteps reads a flag of this name
        // from the mosaic's namespace to decide whether its own clue shows.
        stage->setFlag("clueRevealed", true);
        return rooms::useUp("brush");
    }

  private:
    bool revealed() const { return rooms::isSet(stage->getFlag("clueRevealed")); }
};

}  // namespace

KIVO_ROOM_SCRIPT(Mosaic, "game.stages.world.temple.outside.woodenSteps.mosaic.stage")
