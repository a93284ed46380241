/*
 * Rebuilds the room from flags that its close-up views keep under their own keys, so progress made
 * there shows on return. The record player, wringer and triangle box switch props on or off, the
 * chosen name sets the sign blinking, and the desk's pieces are drawn in miniature. Releasing the
 * triangle puzzle or the table leads on to that puzzle's closed or open view.
 */
#include "kivo/stage/stage.h"

#include "engine/display/display.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city2/motel/room/record_pieces.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

using motel_record::kDesk;

// The motel room, drawn afresh from the flags of its close-ups.
class Room : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel"));
        showIf("dough", "doughRolled", "city2-motel-room-wringer");
        showIf("recordOnPlayer", "recordPlaced", "city2-motel-room-recordPlayer");
        // The dark overlay must be up before blinkNeon runs, since its first call toggles it:
        // starting from shown, the sign begins lit.
        stage->showProp("neonLightsOff");
        if (rooms::isSet(stage->getFlag("namePlayingInLights", "city2-motel"))) blinkNeon();
        showIf("boxOpen", "boxUnlocked", "city2-motel-room-trianglePuzzle");
        showIf("recordAnimation", "recordPlaced", "city2-motel-room-recordPlayer");
        placeRecord();
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "trianglePuzzle" || prop.getID() == "table") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "trianglePuzzle") {
            rooms::releaseFocus(*stage);
            // The key and flag tell which of the two stages to enter. The key is the same string
            // as kBox in the puzzle's own script, and the table branch below follows the same
            // pattern.
            kivo->theatre->changeStage(rooms::twin(*stage, "city2-motel-room-trianglePuzzle", "boxUnlocked",
                                                   "city2-motel-room-trianglePuzzle",
                                                   "city2-motel-room-trianglePuzzle-open"));
        } else if (prop.getID() == "table") {
            rooms::releaseFocus(*stage);
            kivo->theatre->changeStage(rooms::twin(*stage, "city2-motel-room-namePuzzle", "boxUnlocked",
                                                   "city2-motel-room-namePuzzle",
                                                   "city2-motel-room-namePuzzle-open"));
        }
    }

  private:
    void showIf(const char* propId, const char* flag, const char* ns) {
        if (rooms::isSet(stage->getFlag(flag, ns)))
            stage->showProp(propId);
        else
            stage->hideProp(propId);
    }

    // The sign lit for the first half second, then unlit, and so on.
    void blinkNeon() {
        Prop* neon = stage->getProp("neonLightsOff");
        if (!neon) return;
        if (neon->isVisible())
            neon->hide();
        else
            neon->show();
        stage->performWithDelay(500, [this](const Json&) { blinkNeon(); });
    }

    // Draws the desk's pieces small around recordOrigin, an offset from the content centre that
    // falls back to 0, 0. A repaired record has its pieces together at that point; otherwise each
    // one keeps its scattered place from the desk.
    void placeRecord() {
        const auto& screen = engine::display::Display::current();
        const Json origin = stage->getData("recordOrigin");
        const double ox = origin.is_object() ? origin.value("x", 0.0) : 0;
        const double oy = origin.is_object() ? origin.value("y", 0.0) : 0;
        const bool fixed = rooms::isSet(stage->getFlag("recordFixed", kDesk));
        // With no inventory the record counts as not taken, so a repaired one stays in view.
        const bool taken = kivo->inventory && kivo->inventory->hasItemBeenPickedUp("record");
        for (Prop* piece : stage->getProps("recordPiece")) {
            const int n = rooms::indexOf(*piece);
            // Asked for even when the record is fixed or the piece is not yet placed, so this call
            // may be the one that draws and stores the position the desk uses.
            const Json at = motel_record::positionOf(*stage, n, *piece, 0.1);
            if (fixed) {
                piece->setPosition(screen.contentCenterX() + ox, screen.contentCenterY() + oy);
                if (taken) piece->hide();
            } else {
                // Desk coordinates are shrunk to 0.005 of their size: a piece at x = 400 there
                // lies 2 units right of the origin here.
                piece->setPosition(screen.contentCenterX() + ox + 0.005 * at.value("x", 0.0),
                                   screen.contentCenterY() + oy + 0.005 * at.value("y", 0.0));
            }
        }
        // Runs after the positioning and only hides, so a piece shows only if its own flag is set,
        // for example recordPiece3Placed for piece 3.
        for (int n = 1; n <= 4; ++n)
            if (!rooms::isSet(stage->getFlag("recordPiece" + std::to_string(n) + "Placed", kDesk)))
                if (Prop* piece = rooms::member(stage->getProps("recordPiece"), n)) piece->hide();
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Room, "game.stages.city2.motel.room.stage")
