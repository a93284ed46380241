// The machinery room's table, book and computer: the licence's empty place, the UV ink, and the
// diary behind the monitor's filter or plain when shaders are off.

#include <gtest/gtest.h>

#include <string>

#include "engine/display/snapshot.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

const char* const kTable = "world-temple-machineryRoom-viewingRoom-table";
const char* const kComputer = "world-temple-machineryRoom-viewingRoom-table-computer";

class MachineryRoom : public RoomFixture {
  protected:
    // The snapshot the filter draws into, when there is one.
    static bool filtered() {
        // A lambda cannot call itself by name through auto, so it is held in a std::function that
        // it captures by reference; this holds because it is called only while filtered() runs.
        // The search goes depth first through nested groups and ends at the first Snapshot.
        std::function<bool(const engine::display::Group&)> find = [&](const engine::display::Group& g) {
            for (const auto& child : g.children()) {
                if (std::dynamic_pointer_cast<engine::display::Snapshot>(child)) return true;
                if (auto sub = std::dynamic_pointer_cast<engine::display::Group>(child); sub && find(*sub))
                    return true;
            }
            return false;
        };
        return find(*std::static_pointer_cast<engine::display::Group>(stage().getVisual()));
    }
};

// The licence is taken in the closest view, and the two wider views and the table are then entered
// in turn, so its empty place has to follow from state that outlives the table's visit.
TEST_F(MachineryRoom, TakingTheLicenceLeavesItsPlaceEmptyInEveryView) {
    enter(kTable);
    EXPECT_FALSE(shown("noID"));
    tap("id");
    stepFrames(2);
    EXPECT_TRUE(kivo->inventory->isItemCurrentlyHeld("pilotLicence"));
    EXPECT_TRUE(shown("noID"));
    for (const char* room :
         {"world-temple-machineryRoom", "world-temple-machineryRoom-viewingRoom", kTable}) {
        enter(room);
        EXPECT_TRUE(shown("noID")) << room;
    }
}

TEST_F(MachineryRoom, TheTorchShowsThePageFromTheTableWithoutUsingItUp) {
    enter(kTable);
    // False means here that the torch is not used up, not that nothing happened: the clue page
    // appears all the same, and goes again when the table is next entered.
    EXPECT_FALSE(useItemOn("uvTorch", "book"));
    EXPECT_TRUE(shown("bookClue"));
    EXPECT_TRUE(kivo->inventory->isItemCurrentlyHeld("uvTorch"));
    enter(kTable);
    EXPECT_FALSE(shown("bookClue"));
}

TEST_F(MachineryRoom, TheBookSaysItIsInkOnceTheClueHasBeenSeen) {
    enter("world-temple-machineryRoom-viewingRoom-table-book");
    tap("page");
    // Neither caption is fixed by the test, which asks just that the page's text differs once the
    // clue view has been entered.
    const std::string before = kivo->messages->caption()->text();
    EXPECT_TRUE(useItemOn("uvTorch", "page"));
    EXPECT_EQ(current(), "world-temple-machineryRoom-viewingRoom-table-book-clue");
    enter("world-temple-machineryRoom-viewingRoom-table-book");
    kivo->messages->hide();
    tap("page");
    EXPECT_NE(kivo->messages->caption()->text(), before);
}

TEST_F(MachineryRoom, TheScreenTogglesTheDiaryWithOrWithoutTheFilter) {
    // The setting is shared by whatever runs later in the process, so it is kept here and put back
    // at the end. The checks in the loop are EXPECTs, which do not leave the test when they fail,
    // so the restoring line is still reached.
    const Json before = Pockle.Settings.get("graphicsShadersEnabled");
    for (bool shaders : {true, false}) {
        // Set before the room is entered, since the filter is looked for straight after entry.
        Pockle.Settings.set("graphicsShadersEnabled", shaders, true);
        enter(kComputer);
        EXPECT_EQ(filtered(), shaders);
        EXPECT_FALSE(shown("diary"));
        tap("screen");
        stepFrames(1);
        EXPECT_TRUE(shown("diary"));
        EXPECT_EQ(prop("screen")->getVerb(), Json("close"));
        tap("screen");
        stepFrames(1);
        EXPECT_FALSE(shown("diary"));
        enter(kTable);
    }
    Pockle.Settings.set("graphicsShadersEnabled", before, true);
}

}  // namespace
