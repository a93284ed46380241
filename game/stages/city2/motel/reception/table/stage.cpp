/*
 * Runs the side table, whose contents depend on whether the spinner box has been solved. The props
 * inside the box start hidden, and reveal brings them out through showOpened. Until "boxUnlocked"
 * is set, releasing the box leads to its close-up.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// Serves both as the namespace of the box's flags and as the name of its close-up stage, so the
// two must stay the same.
const char* const kBox = "city2-motel-reception-table-box";

// The side table: the spinner box, shown open once it is solved, and the note.
class ReceptionTable : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-reception"));
        // Hidden before showOpened is called, since reveal may show them again; the other order
        // would hide what it had just shown.
        for (const char* id : {"open", "bellPiece", "recordPiece"}) stage->hideProp(id);
        rooms::showOpened(*stage, kBox, "boxUnlocked", "boxJustUnlocked", [this] { reveal(); });
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "box" && !rooms::isSet(stage->getFlag("boxUnlocked", kBox)))
            kivo->theatre->changeStage(kBox);
    }

  private:
    void reveal() {
        stage->showProp("open");
        rooms::itemProp(*stage, "bellPiece", "bellPiece1", true);
        rooms::itemProp(*stage, "recordPiece", "recordPiece4", true);
        rooms::arrivalSound("motel-tetrisBoxOpen", {"city2-motel-reception", kBox});
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(ReceptionTable, "game.stages.city2.motel.reception.table.stage")
