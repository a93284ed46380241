#include <string>

#include "kivo/core.h"
#include "kivo/flyers.h"
#include "kivo/locations.h"
#include "kivo/prop.h"
#include "kivo/room_script.h"
#include "kivo/theatre.h"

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
            for (const char* piece : {"inventoryItem-scrapOfLetter1", "inventoryItem-scrapOfLetter2"}) {
                const Json definition = kivo->flyers->getFlyerDefinition(piece);
                if (definition.is_object())
                    kivo->flyers->createFlyer(definition.value("path", std::string()), std::string(piece));
            }
        }
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(TestMap, "game.stages.test.map.stage")
