#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/stage/room_script.h"

namespace {

// The opened toolbox, with the scraper inside.
class ToolboxOpen : public street::View {
  public:
    ToolboxOpen() : View(street::kVan) {}
};

}  // namespace

KIVO_ROOM_SCRIPT(ToolboxOpen, "game.stages.city1.apartment.street.van.toolboxOpen.stage")
