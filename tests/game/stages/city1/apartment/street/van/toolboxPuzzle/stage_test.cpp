// The toolbox's switch rows, seen from the van and worked on the panel.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/game/stages/city1/apartment/street/street_room.h"

namespace {

using namespace street_test;

// Checks four rows of switches that the van and the panel both show from the same stored row
// states. The stage that first sees an unset row gives it a starting value, and the other must
// keep it. Toolbox clears the flags to force new starts, then works the switches until the lid
// opens. The state flags belong to the panel's name, while toolboxOpen belongs to the van's.
const std::string kVan = "city1-apartment-street-van";
const std::string kPanel = "city1-apartment-street-van-toolboxPuzzle";

// Null until one of the stages has given the row a value from 1 to 3.
Json rowState(int row) {
    return kivo->flags->get(flagOf(kPanel, "button" + std::to_string(row) + "State"));
}

// Exactly the switch of the row's state is lit.
void expectOneLitPerRow(int rows) {
    for (int row = 1; row <= rows; ++row) {
        // Counting the lit switches catches both a dark row and a row with two lit, which
        // comparing values alone would miss.
        int lit = 0;
        for (Prop* button : kivo->theatre->getCurrentStage()->getProps("button"))
            if (button->getProperty("index") == Json(row) && button->getVisual()->alpha == 1) {
                ++lit;
                EXPECT_EQ(button->getProperty("value"), rowState(row)) << "row " << row;
            }
        EXPECT_EQ(lit, 1) << "row " << row;
    }
}

class Toolbox : public StreetRoom {
  protected:
    // A switch is identified by two fields: index is its row and value its place in that row, 1 to
    // 3.
    static Prop* switchOf(int row, int value) {
        for (Prop* button : current().getProps("button"))
            if (button->getProperty("index") == Json(row) && button->getProperty("value") == Json(value))
                return button;
        return nullptr;
    }
};

TEST_F(Toolbox, RowsFirstSeenInTheVanStartAtTwoOrThreeAndTheAlarmStops) {
    std::set<int> seen;
    // Twelve visits of four rows give 48 starting values, enough that both 2 and 3 can be expected
    // to turn up.
    for (int visit = 0; visit < 12; ++visit) {
        for (int row = 1; row <= 4; ++row)
            kivo->flags->set(flagOf(kPanel, "button" + std::to_string(row) + "State"), nullptr);
        enter(kVan);
        for (int row = 1; row <= 4; ++row) {
            // Reading an int from a null value would throw, so a row left unset has to stop the
            // test here.
            ASSERT_TRUE(rowState(row).is_number());
            seen.insert(rowState(row).get<int>());
        }
        expectOneLitPerRow(4);
        enter("city1-apartment-street-vanOutside");
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3}));
    // The stage part of this key is spelled differently from the stage's own name; correcting it
    // here would read another flag.
    EXPECT_EQ(kivo->flags->get(flagOf("city1-aparment-street", "alarmStopped")), Json(true));
}

TEST_F(Toolbox, RowsFirstSeenOnThePanelStartAnywhereAndKeepTheirStateFromTheVan) {
    std::set<int> seen;
    // Here 80 starting values have to cover three possibilities. Each round ends in the van, so
    // the panel is entered anew with cleared rows.
    for (int visit = 0; visit < 20; ++visit) {
        for (int row = 1; row <= 4; ++row)
            kivo->flags->set(flagOf(kPanel, "button" + std::to_string(row) + "State"), nullptr);
        enter(kPanel);
        for (int row = 1; row <= 4; ++row) seen.insert(rowState(row).get<int>());
        expectOneLitPerRow(4);
        enter(kVan);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // Read in the van after the last round, where the row already has its value; entering the
    // panel must not choose a new one.
    const Json before = rowState(3);
    enter(kPanel);
    EXPECT_EQ(rowState(3), before);
}

// From 2, 2, 2, 2 the taps lead to 3, 1, 2, 3. Row 3 is tapped on the switch already lit and keeps
// its value, and the fourth row's tap completes the set.
TEST_F(Toolbox, ASwitchLightsAloneInItsRowAndTheRightRowsOpenTheLidHalfASecondLater) {
    for (int row = 1; row <= 4; ++row)
        kivo->flags->set(flagOf(kPanel, "button" + std::to_string(row) + "State"), 2);
    enter(kPanel);
    tap(*switchOf(2, 1));
    EXPECT_EQ(rowState(2), Json(1));
    EXPECT_EQ(rowState(1), Json(2));
    expectOneLitPerRow(4);
    tap(*switchOf(1, 3));
    tap(*switchOf(3, 2));
    EXPECT_NE(kivo->flags->get(flagOf(kVan, "toolboxOpen")), Json(true));
    tap(*switchOf(4, 3));
    EXPECT_EQ(kivo->flags->get(flagOf(kVan, "toolboxOpen")), Json(true));
    // The flag is stored at once, but the open lid is not shown until the wait is over.
    EXPECT_FALSE(shown("open"));
    waitMs(550);
    EXPECT_TRUE(shown("open"));
    // With the lid open, the switches of value 1 are hidden and those of 2 and 3 stay visible.
    for (Prop* button : current().getProps("button"))
        EXPECT_EQ(button->isVisible(), button->getProperty("value") != Json(1));

    // Open, a switch only draws a remark.
    tap(*switchOf(1, 2));
    EXPECT_EQ(rowState(1), Json(3));
    EXPECT_TRUE(kivo->messages->currentlyHasMessage());

    // The van reads the stored flag, so its toolbox now leads to the open one.
    enter(kVan);
    tap("toolbox");
    stepFrames(1);
    EXPECT_EQ(currentName(), "city1-apartment-street-van-toolboxOpen");
}

}  // namespace
