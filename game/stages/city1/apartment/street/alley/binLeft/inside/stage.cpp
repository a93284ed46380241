#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/core/core.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/messages.h"

namespace {

using namespace street;

// Inside the bin in the dark: nothing to be seen, not even with the camera.
class BinInside : public RoomScript {
  public:
    void onBuild() override { rooms::openingLines(std::string(kBinLeft)); }

    void onPhotoTaken(const std::string&) override {
        kivo->messages->show("|Pity the camera's flash is only for show.|");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(BinInside, "game.stages.city1.apartment.street.alley.binLeft.inside.stage")
