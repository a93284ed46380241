/*
 * Lets the player toggle lamps until they match the required code, then reveals the hatch and disc
 * for good. The lamp list is loaded on build, changed in memory and stored after each toggle, so a
 * half-finished code survives leaving and the floor can mirror it.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city2/hangar/hangar/marks.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

using hangar_marks::kSigns;

// The board of sign lamps: the right ones lit open the hatch beside it on a disc of the ring lock.
class Signs : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-hangar"));
        _code = hangar_marks::lamps(*stage);
        _signs = stage->getProps("sign");
        hangar_marks::showLamps(_signs, _code);
        _required = stage->getData("requiredCode");
        stage->hideProp("hatchOpen");
        stage->hideProp("disc");
        // Only an already opened hatch gets this far; one solved during the visit is revealed by
        // onCorrectCode instead.
        if (unlocked()) {
            stage->showProp("hatchOpen");
            rooms::arrivalSound(rooms::sounds::hatchOpen, {"city2-hangar-hangar"});
            rooms::itemProp(*stage, "disc", "disc3", true);
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "sign") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "sign") return;
        rooms::releaseFocus(*stage);
        // Comes after the focus release, so a press on a solved board still lets go of the sign
        // while its lamps stay fixed.
        if (unlocked()) return;
        toggle(prop);
        // Tested after each toggle, so the last right lamp opens the hatch without a separate
        // confirmation.
        if (checkCode()) onCorrectCode();
        rooms::play(rooms::sounds::beep);
    }

    void toggle(Prop& sign) {
        const int index = rooms::indexOf(sign);
        // Signs count from 1 and the list from 0: sign 4 changes _code[3]. An index outside the
        // list changes nothing.
        if (index < 1 || static_cast<std::size_t>(index) > _code.size()) return;
        Json& entry = _code[static_cast<std::size_t>(index - 1)];
        // Anything other than true becomes true, so an odd stored value lights at the first press.
        entry = entry != Json(true);
        stage->setFlag("currentCode", _code, kSigns);
        rooms::setAlpha(sign, entry == Json(true) ? 1 : 0.01);
    }

    bool checkCode() const {
        return rooms::everyPiece(std::vector<Json>(_code.begin(), _code.end()), _required);
    }

    void onCorrectCode() { rooms::revealInPlace(*stage, kSigns, "hatchUnlocked", {"hatchOpen", "disc"}); }

  private:
    bool unlocked() const { return rooms::isSet(stage->getFlag("hatchUnlocked", kSigns)); }

    Json _code;
    Json _required;
    std::vector<Prop*> _signs;
};

}  // namespace

KIVO_ROOM_SCRIPT(Signs, "game.stages.city2.hangar.hangar.signs.stage")
