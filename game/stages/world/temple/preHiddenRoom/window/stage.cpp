/*
 * Gives a close view where curtains can be drawn and the missing one hung. The class holds no
 * curtain state: temple::curtains changes the flags and redraws, while this side handles focus and
 * picks a sound from the result.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/preHiddenRoom/curtains.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

// The window of the pre-hidden room up close: the same curtains, drawn with a swish, and the
// hidden room beyond.
class PreHiddenRoomWindow : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-preHiddenRoom"));
        temple::curtains::updateCurtainVisuals(*stage);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (temple::curtains::isCurtain(prop)) rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (!temple::curtains::isCurtain(prop)) return;
        rooms::releaseFocus(*stage);
        // The condition tests whether there is a result, not its value: a curtain just closed
        // gives a present false and still plays its closing sound.
        if (auto open = temple::curtains::toggle(*stage, prop))
            rooms::playVariant(*open ? "temple-curtainOpen" : "temple-curtainClose", 3);
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        return temple::curtains::hang(*stage, item);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(PreHiddenRoomWindow, "game.stages.world.temple.preHiddenRoom.window.stage")
