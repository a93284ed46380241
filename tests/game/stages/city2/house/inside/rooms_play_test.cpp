// The utility room and the bedroom played by play-script lines, as a player goes through them from
// the living room with what its puzzles hand out (screwdriver, ring, gun and pellet).

#include <gtest/gtest.h>

#include "kivo/navigation/locations.h"
#include "kivo/services/audio.h"
#include "kivo/tools/inventory/inventory.h"
#include "tests/game/stages/city1/bridge/room/room_play.h"

namespace {

// From the living room: "tap prop utility" leads here.
const char* const kUtilityLines = R"(
use screwdriver on prop vent
wait 40
expect flag game-stages-city2-house-inside-utility-ventOpen = true
tap prop vent
wait stage city2-house-inside-utility-vent
use ring on prop surface
wait stage city2-house-inside-utility-vent-ring
expect flag game-stages-city2-house-inside-utility-ringPlaced = true
tap hud back
wait stage city2-house-inside-utility
)";

// From the living room: "tap prop bedroom" leads here.
const char* const kBedroomLines = R"(
combine gun with bb
expect item loadedGun held
tap prop vent
wait stage city2-house-inside-bedroom-vent
use loadedGun on prop surface
expect flag game-stages-city2-house-inside-bedroom-vent-frontBalloonShot = true
expect flag game-stages-city2-house-inside-utility-eggShotSafely = true
expect item gun held
tap hud back
wait stage city2-house-inside-bedroom
tap prop bedsideTable
wait stage city2-house-inside-bedroom-bedsideTable
tap prop cog3
expect item cog3 held
# The voice line's caption sits over the back zone for a moment.
wait 120
tap hud back
wait stage city2-house-inside-bedroom
tap prop wardrobe
wait stage city2-house-inside-bedroom-wardrobe
tap prop cog2
expect item cog2 held
tap hud back
wait stage city2-house-inside-bedroom
tap prop laptop
wait stage city2-house-inside-bedroom-laptop
tap prop crossPlate
expect item crossPlate held
tap hud back
wait stage city2-house-inside-bedroom
tap prop dots
wait stage city2-house-inside-bedroom-dots
use crossPlate on prop surface
expect flag game-stages-city2-house-inside-bedroom-dots-platePlaced = true
tap hud back
wait stage city2-house-inside-bedroom
tap prop suitcase
wait stage city2-house-inside-bedroom-suitcase
tap prop suitcase
wait stage city2-house-inside-bedroom-suitcase-puzzle
tap prop button[index=1,section=2]
tap prop button[index=2,section=1]
tap prop button[index=3,section=3]
wait stage city2-house-inside-bedroom-suitcase-open
tap prop cog
expect item cog1 held
expect item rcCar held
tap hud back
wait stage city2-house-inside-bedroom
tap prop tvCupboard
wait stage city2-house-inside-bedroom-tvCupboard
tap prop cabinet
wait stage city2-house-inside-bedroom-gears
use screwdriver on prop hatch
wait stage city2-house-inside-bedroom-gears-open
# The three cog items hang their cogs (8, 2 and 1) on the empty pegs; the egg's clue says which
# cog each slot takes: 8 1 6 2 3.
use cog1 on prop surface
wait 30
use cog2 on prop surface
wait 30
use cog3 on prop surface
expect flag game-stages-city2-house-inside-bedroom-gears-open-allCogsPlaced = true
drag prop rackedCog[index=8] to prop slot[index=1]
drag prop rackedCog[index=1] to prop slot[index=2]
drag prop rackedCog[index=6] to prop slot[index=3]
drag prop rackedCog[index=2] to prop slot[index=4]
expect flag game-stages-city2-house-inside-bedroom-gears-open-cogInSlot4 = 2
drag prop rackedCog[index=3] to prop slot[index=5]
wait stage city2-house-inside-bedroom-tvCupboard
wait popup newLocation
expect flag game-stages-city2-house-inside-bedroom-gears-open-tvCabinetUnlocked = true
)";

// The first room's play-script fixture serves any stage: it is entered by name.
class HouseRoomsPlay : public room_play::RoomTest {
  protected:
    // Sounds still playing and the locations unlocked on the map are cleared here. Otherwise the
    // motel opened by the bedroom lines would still be open for a later test.
    void TearDown() override {
        kivo->audio->stopAll();
        kivo->locations->reset();
        RoomTest::TearDown();
    }
};

// Both scripts run on one save and their order matters. The utility lines lay the ring in the
// lower vent, and the bedroom lines then shoot the front balloon and expect "eggShotSafely", which
// depends on that ring being there. With the rooms swapped, the egg would have nothing to land on.
TEST_F(HouseRoomsPlay, FromTheLivingRoomTheUtilityAndTheBedroomPlayThroughToTheMotelOnTheMap) {
    // These stand in for what the living room's puzzles give. The screwdriver is needed twice, for
    // the utility vent and later for the hatch over the gears, so it has to outlast its first use.
    // The gun and the pellet are combined into the loaded gun by the first bedroom line, and the
    // pellet is handed over here because the utility lines never pick it up.
    for (const char* item : {"screwdriver", "ring", "gun", "bb"}) kivo->inventory->pickupItem(item, true);
    // The scripts begin inside their rooms, so the stage is changed directly. A failure stops the
    // test here, since every line after it would act on the wrong stage.
    ASSERT_TRUE(kivo->theatre->changeStage("city2-house-inside-utility"));
    testing_support::stepFrames(5);
    ASSERT_TRUE(play(kUtilityLines, 6000));

    // The utility lines end in the utility room, which is left directly and not by way of the
    // living room.
    ASSERT_TRUE(kivo->theatre->changeStage("city2-house-inside-bedroom"));
    testing_support::stepFrames(5);
    // The cogs come from the bedside table, the wardrobe and the suitcase, and all three must hang
    // on their pegs before the racked ones are dragged into the order 8, 1, 6, 2, 3. The script
    // checks slot 4 just before the last drag, because the fifth cog completes the order and the
    // view then leaves the gears.
    ASSERT_TRUE(play(kBedroomLines, 6000));
    // The script waits for the popup about a new location without saying which one, so the motel
    // is checked by name.
    EXPECT_TRUE(kivo->locations->isLocationUnlocked("motel"));
    // Solving the gears leads back to the cupboard by itself, with no tap on the back button.
    EXPECT_EQ(kivo->theatre->getCurrentStage()->getName(), "city2-house-inside-bedroom-tvCupboard");
}

}  // namespace
