/*
 * Runs a lock that takes stone pieces from the inventory. Using a piece sets its Replaced flag;
 * updatePieces then shows the placed pieces and counts the missing ones. The flags hold the whole
 * state, so the count is worked out afresh on build, on a release of the lock and on each piece
 * used. When none is missing, safeUnlocked is set and the stage changes to the open safe.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

// The safe's lock: four blue stone pieces, placed in any order, open it.
class SafeLock : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-mainRoom"));
        updatePieces();
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "lock") return;
        // Indexed by the number missing, so 2 gives "|two|"; the empty entry only fills place 0.
        // With none missing, no message is shown.
        static const char* const kWords[] = {"", "|one|", "|two|", "|three|", "|four|"};
        const int missing = updatePieces();
        if (missing == 1)
            kivo->messages->show("|There is just <> piece left to go.|", nullptr, {Json(kWords[1])});
        else if (missing == 4)
            kivo->messages->show("|It looks like there are <> pieces needed for the lock.|", nullptr,
                                 {Json(kWords[4])});
        else if (missing == 2 || missing == 3)
            kivo->messages->show("|There are still <> pieces needed.|", nullptr, {Json(kWords[missing])});
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        const std::size_t at = item.find("safePiece");
        // Other items are turned down before any flag, sound or inventory change.
        if (at == std::string::npos) return false;
        std::string number = item;
        // What is left is the piece's number: "safePiece2" gives "2", so the flag is
        // piece2Replaced and the piece prop with index 2 appears.
        number.erase(at, std::string("safePiece").size());
        stage->setFlag("piece" + number + "Replaced", true);
        // Must follow the setFlag, because updatePieces reads the flag both to show the piece and
        // to count it.
        const int missing = updatePieces();
        kivo->inventory->dropItem(item);
        kivo->audio->play("apartment-inside-mainRoom-safeStonePlace");
        if (missing == 0) {
            stage->setFlag("safeUnlocked", true);
            stage->performWithDelay(
                500, [](const Json&) { kivo->audio->play("apartment-inside-mainRoom-safeUnlock"); });
            // Both delays start together: the unlock sound comes at 500 ms and the stage change at
            // 1000 ms.
            stage->performWithDelay(1000, [](const Json&) {
                kivo->theatre->changeStage("city1-apartment-inside-mainRoom-painting-safe-open");
            });
        }
        return true;
    }

  private:
    // Shows the placed pieces; answers how many are missing.
    int updatePieces() {
        int missing = 0;
        for (Prop* piece : stage->getProps("piece")) {
            const Json index = piece->getProperty("index");
            const std::string n = index.is_number() ? std::to_string(index.get<int>()) : std::string();
            if (rooms::isSet(stage->getFlag("piece" + n + "Replaced"))) {
                piece->show();
            } else {
                piece->hide();
                ++missing;
            }
        }
        return missing;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(SafeLock, "game.stages.city1.apartment.inside.mainRoom.painting.safe.stage")
