// The record player: the record scratches, then its beeps stay up while the view is open.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include "tests/game/stages/city2/motel/motel_play.h"

namespace {

using motel_play::MotelTest;

// Tests placing the record on the player and the captions that follow. Using the record takes it
// from the inventory, stores recordPlaced and shows the scratch caption, which gives way to the
// beeps about half a second later. The stored flag makes a later visit go straight to the beeps.
const char* const kPlayer = "city2-motel-room-recordPlayer";
const char* const kBeeps = "[BEEP ... BEEP-BEEP ... BEEP-BEEP ... BEEP ... BEEP ... BEEP-BEEP]";

class RecordPlayer : public MotelTest {};

TEST_F(RecordPlayer, TheRecordScratchesThenTheBeepsStayOnScreen) {
    hold("record");
    enter(kPlayer);
    EXPECT_FALSE(shown("recordAnimation"));
    ASSERT_TRUE(use("record", "prop surface"));
    EXPECT_FALSE(held("record"));
    EXPECT_EQ(flag(kPlayer, "recordPlaced"), true);
    EXPECT_TRUE(shown("recordAnimation"));
    EXPECT_EQ(caption(), "[RECORD SCRATCH]");
    waitMs(520);
    EXPECT_EQ(caption(), kBeeps);
    // Six seconds is long enough to need several of the repeats, so the caption must be renewed
    // and not just shown once.
    waitMs(6000);
    EXPECT_EQ(caption(), kBeeps) << "shown again every second";
}

TEST_F(RecordPlayer, ALaterVisitShowsTheBeepsAtOnce) {
    // Setting the flag before entering stands for an earlier visit, so no record is needed and the
    // scratch is skipped.
    setFlag(kPlayer, "recordPlaced", true);
    enter(kPlayer);
    EXPECT_TRUE(shown("recordAnimation"));
    EXPECT_EQ(caption(), kBeeps);
}

}  // namespace
