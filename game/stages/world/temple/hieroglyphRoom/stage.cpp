/*
 * Accepts the staff on the stone and swaps this room for its staff version; before that, wrong
 * spots give a hint. The flag staffPlaced outlasts the visit, since the hall's left door reads it
 * to choose which of the two rooms to open.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

// The hieroglyph room before the staff stands on the stone in the sunlight.
class HieroglyphRoom : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("world", std::string("world-temple-hall")); }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        if (item != "staff") return false;
        const std::string& id = prop.getID();
        if (id == "stone") {
            rooms::play("temple-stoneHit");
            rooms::play("temple-magic");
            // The staff is used up and the flag set before the room changes, so the next room is
            // entered with both already settled.
            rooms::useUp(item);
            stage->setFlag("staffPlaced", true);
            kivo->theatre->changeStage("world-temple-hieroglyphRoom-staff");
            return true;
        }
        // Wrong places only earn a remark; the staff stays selected.
        if (id == "wall")
            kivo->messages->show(
                Json("|If I hold it here the sunlight won't hit it and I get the feeling that's important "
                     "here.|"));
        else if (id == "sunlight")
            kivo->messages->show(Json("|The sunlight seems to affect the staff but it's not quite right.|"));
        return false;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(HieroglyphRoom, "game.stages.world.temple.hieroglyphRoom.stage")
