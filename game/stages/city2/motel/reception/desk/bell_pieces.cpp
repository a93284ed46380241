/*
 * Mends a bell one piece at a time, keeping progress from 1 to 4 in the "bellStage" flag and
 * showing the look that matches it. useItem reads the stage through bellStage, accepts just the
 * piece due next, then moves the look and the flag on together. Because progress lives in flags
 * under kBell, views that share this code pick it up when they are built.
 */
#include "game/stages/city2/motel/reception/desk/bell_pieces.h"

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/tools/messages.h"

namespace motel_bell {

int bellStage(Stage& stage) {
    const Json stored = stage.getFlag("bellStage", kBell);
    int n = stored.is_number_integer() ? stored.get<int>() : 1;
    if (n < 1 || n > 4) n = 1;
    stage.setFlag("bellStage", n, kBell);
    return n;
}

void showLook(Stage& stage, int bellStage) {
    for (Prop* look : stage.getProps("bellStage")) {
        if (rooms::indexOf(*look) == bellStage)
            look->show();
        else
            look->hide();
    }
}

bool useItem(Stage& stage, const std::string& itemId) {
    const std::string piece = "bellPiece";
    if (const auto at = itemId.find(piece); at != std::string::npos) {
        const std::string rest = itemId.substr(at + piece.size());
        // A single digit from 1 to 9 counts: "bellPiece2" gives 2, while "bellPiece12" or a bare
        // "bellPiece" gives 0, which can't match a wanted piece.
        const int number = rest.size() == 1 && rest[0] >= '1' && rest[0] <= '9' ? rest[0] - '0' : 0;
        const int n = bellStage(stage);
        // Pieces go in as 2, 1, 3.
        const int wanted = n == 1 ? 2 : n == 2 ? 1 : n == 3 ? 3 : 0;
        // At stage 4 wanted is 0, so a finished bell refuses further pieces with this same
        // message.
        if (wanted == 0 || number != wanted) {
            kivo->messages->show("|I think I need to put another piece of the bell in first.|");
            return false;
        }
        showLook(stage, n + 1);
        rooms::useUp(itemId);
        stage.setFlag("bellStage", n + 1, kBell);
        rooms::play("motel-bellFix");
        if (n + 1 == 4) {
            kivo->messages->stop();
            stage.setFlag("bellFixed", true, kBell);
        }
        return true;
    }
    if (itemId == "uvTorch" && rooms::isSet(stage.getFlag("hatchUnlocked", kBell)))
        stage.showProp("cardClue");
    return false;
}

}  // namespace motel_bell
