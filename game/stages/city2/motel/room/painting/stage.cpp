/*
 * Shows the painting with its sliders at their saved positions and brings up the hatch once the
 * puzzle is solved. The reveal state picks the timing: a painting just unlocked waits half a
 * second and plays a sound, while one opened earlier shows its hatch at once and silently.
 */
#include "kivo/stage/stage.h"

#include "game/scripts/puzzle_idioms.h"
#include "game/stages/city2/motel/room/painting/painting_sliders.h"
#include "kivo/stage/room_script.h"

namespace {

using motel_painting::kPuzzle;

// The painting: its sliders as they stand and, once solved, the hatch with two pieces.
class Painting : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-room"));
        // Hidden before the state is looked at, so the Closed case has nothing to do and the
        // pieces come up only through revealHatch.
        for (const char* id : {"hatch", "bellPiece", "recordPiece"}) stage->hideProp(id);
        motel_painting::place(*stage, stage->getProps("slider"), rooms::listOf(stage->getData("positions")));
        switch (rooms::revealState(*stage, kPuzzle, "paintingUnlocked", "paintingJustUnlocked")) {
            case rooms::Reveal::JustOpened:
                // The hatch and its sound come together.
                stage->performWithDelay(500, [this](const Json&) { revealHatch(); });
                stage->performWithDelay(500, [](const Json&) { rooms::play("motel-paintingUnlock"); });
                break;
            case rooms::Reveal::Opened:
                revealHatch();
                break;
            case rooms::Reveal::Closed:
                break;
        }
    }

  private:
    void revealHatch() {
        stage->showProp("hatch");
        // The prop's id differs from the item's: this painting holds the second bell piece and the
        // third record piece.
        rooms::itemProp(*stage, "bellPiece", "bellPiece2", true);
        rooms::itemProp(*stage, "recordPiece", "recordPiece3", true);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Painting, "game.stages.city2.motel.room.painting.stage")
