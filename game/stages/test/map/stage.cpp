#include <string>

#include "engine/display/display.h"
#include "kivo/core/core.h"
#include "kivo/navigation/flyers.h"
#include "kivo/navigation/locations.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

// The map room: the signpost unlocks a place on the map (caption, card and chime); the letter
// lays out the two pieces of a torn letter to put together.
class TestMap : public RoomScript {
  public:
    void onBuild() override {
        kivo->theatre->setPreviousStageName("test-hall");
        kivo->locations->setArea("test");
    }
    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "unlockButton") {
            if (!kivo->locations->isLocationUnlocked("testMapStage"))
                kivo->locations->unlockLocation("testMapStage", false, true);
        } else if (prop.getID() == "lettersButton") {
            // Laid out apart at fixed places, so a scripted drag finds them.
            const double offsets[][2] = {{-100, 0}, {60, 30}};
            int n = 0;
            for (const char* piece : {"inventoryItem-scrapOfLetter1", "inventoryItem-scrapOfLetter2"}) {
                const Json definition = kivo->flyers->getFlyerDefinition(piece);
                const auto& at = offsets[n++];
                if (!definition.is_object()) continue;
                if (auto made = kivo->flyers->createFlyer(definition.value("path", std::string()),
                                                          std::string(piece)))
                    made->flyer->setCentre(engine::display::Display::current().contentCenterX() + at[0],
                                           engine::display::Display::current().contentCenterY() + at[1]);
            }
        }
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TestMap, "game.stages.test.map.stage")
