/*
 * Runs the view where pillars are turned until their faces match the stage's requiredSequence and
 * the statue rises. A release on a pillar turns it through the shared helper, which stores the new
 * face before checkCurrentSequence compares the flags. A match sets pillarUnlocked and starts the
 * rise. If a close view has solved the puzzle instead, onBuild finds that out through revealState
 * and starts the rise itself. Once solved, pillars no longer turn and the statue leads to its box.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/mainRoom/pillars/pillar_faces.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

using temple_pillars::kPillars;

// The ring of pillars round the statue: all four on their right faces raise the statue.
class Pillars : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-mainRoom"));
        pillars = temple_pillars::setUpFaces(*stage);
        statue = dynamic_cast<Animation*>(stage->getProp("statueRaisingAnimation"));
        // Leaving here skips only the statue's wiring and the reveal; the pillars are already set
        // up and can still be turned.
        if (!statue) return;
        rooms::oneShot(*statue, [] {
            // Ends the door sound that raiseStatue starts, so that the hit is heard in its place.
            if (kivo->audio) kivo->audio->stop("temple-indieDoor");
            rooms::play("temple-stoneHit");
        });
        switch (rooms::revealState(*stage, kPillars, "pillarUnlocked", "pillarJustUnlocked")) {
            case rooms::Reveal::JustOpened:
                raiseStatue();
                break;
            case rooms::Reveal::Opened:
                rooms::showEnd(*statue);
                break;
            case rooms::Reveal::Closed:
                break;
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (handled(prop)) rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (!handled(prop)) return;
        rooms::releaseFocus(*stage);
        const std::string& id = prop.getID();
        const bool solved = temple_pillars::unlocked(*stage);
        if (id == "pillar") {
            if (solved) return;
            if (auto* pillar = dynamic_cast<Animation*>(&prop)) temple_pillars::turn(*stage, *pillar);
            checkCurrentSequence();
        } else if (id == "statue") {
            if (solved)
                kivo->theatre->changeStage("world-temple-mainRoom-pillars-statueBox");
            else
                kivo->messages->show(
                    "|Despite being in the centre of my eye line I get the feeling this statue "
                    "isn't that important.|");
        } else if (solved) {
            // Of the four ids that handled() lets through, only topPillar and bottomPillar get
            // this far.
            kivo->messages->show("|I don't need to turn these anymore.|");
        } else {
            kivo->theatre->changeStage(id == "topPillar" ? "world-temple-mainRoom-pillars-zoom-up"
                                                         : "world-temple-mainRoom-pillars-zoom-down");
        }
    }

    void checkCurrentSequence() {
        if (temple_pillars::facesMatch(*stage, pillars, stage->getData("requiredSequence")))
            onCorrectSequence();
    }

    // The statue rises where it stands.
    void onCorrectSequence() {
        // No stage name is given here, while unlocked() names kPillars; both must lead to the same
        // flag.
        stage->setFlag("pillarUnlocked", true);
        raiseStatue();
    }

    // Holds only the props that really are animations, so a plain prop called pillar takes no part
    // in the match.
    std::vector<Animation*> pillars;
    Animation* statue = nullptr;

  private:
    static bool handled(const Prop& prop) {
        const std::string& id = prop.getID();
        return id == "pillar" || id == "statue" || id == "topPillar" || id == "bottomPillar";
    }

    void raiseStatue() {
        // The delay of 500 leaves room for the last turn's stone hit, timed at 50 in turn(),
        // before the door sound begins.
        stage->performWithDelay(500, [this](const Json&) {
            if (statue) rooms::playOneShot(*statue);
            rooms::play("temple-indieDoor");
        });
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Pillars, "game.stages.world.temple.mainRoom.pillars.stage")
