#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The opened parcel box; it creaks open when entered from the foyer or the keypad.
class ParcelBoxOpen : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-foyer"));
        const auto& last = kivo->theatre->getLastVisitedStageID();
        if (last == "game-stages-city1-apartment-foyer" ||
            last == "game-stages-city1-apartment-foyer-parcelBox-keypad")
            kivo->audio->play("apartment-foyer-parcelBoxOpen");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(ParcelBoxOpen, "game.stages.city1.apartment.foyer.parcelBox.open.stage")
