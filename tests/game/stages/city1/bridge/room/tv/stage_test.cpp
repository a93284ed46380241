// The starting room's television up close: the video tape plays only once it has been recorded,
// and then its dots light the flat computer's login pattern.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/core/flags.h"
#include "tests/game/stages/city1/bridge/room/room_play.h"

namespace {

using room_play::RoomTest;
using testing_support::stepFrames;

const char* const kTv = "city1-bridge-room-tv";
const char* const kRecorder = "city1-apartment-inside-mainRoom-tv-vhs";

// The index of the one dot drawn opaque; 0 when none or several are.
int litDot(Stage& stage) {
    int lit = 0;
    for (Prop* dot : stage.getProps("dot")) {
        if (!dot->isVisible() || dot->getVisual()->alpha < 0.5) continue;
        if (lit) return 0;
        lit = dot->getProperty("index").get<int>();
    }
    return lit;
}

class BridgeTelevision : public RoomTest {
  protected:
    void TearDown() override {
        kivo->flags->reset();
        RoomTest::TearDown();
    }
};

TEST_F(BridgeTelevision, ABlankTapeIsRemarkedOnAndKept) {
    enter(kTv);
    kivo->inventory->pickupItem("videoTape", true);
    ASSERT_TRUE(play("use videoTape on prop screen\nwait 5\n"));
    EXPECT_TRUE(kivo->inventory->isItemCurrentlyHeld("videoTape"));
    EXPECT_FALSE(caption().empty());
    EXPECT_EQ(flag(kTv, "cluePlaying"), Json());
    for (Prop* dot : here().getProps("dot")) EXPECT_FALSE(dot->isVisible());
}

TEST_F(BridgeTelevision, TheRecordedTapeLightsTheLoginPatternOneDotAtATime) {
    setFlag(kRecorder, "clueRecorded", true);
    kivo->flags->set("currentTVSequenceIndex", 4);
    enter(kTv);
    kivo->inventory->pickupItem("videoTape", true);
    ASSERT_TRUE(play("use videoTape on prop screen\nwait 1\n"));
    EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld("videoTape"));
    EXPECT_EQ(flag(kTv, "cluePlaying"), Json(true));
    ASSERT_EQ(here().getProps("dot").size(), 12U);
    // Dot 1 holds for four steps, then the cycle walks the pattern, half a second a dot; the
    // shared tick may be anywhere in its half second, so the record starts at dot 1.
    std::vector<int> seen;
    for (int frame = 0; frame < 30 * 24 && seen.size() < 9; ++frame) {
        const int lit = litDot(here());
        if (lit && (seen.empty() ? lit == 1 : seen.back() != lit)) seen.push_back(lit);
        stepFrames(1);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 6, 7, 3, 4, 8, 12, 11}));
}

TEST_F(BridgeTelevision, ThePlayingClueShowsAgainInTheRoomAndTheCloseUp) {
    setFlag(kTv, "cluePlaying", true);
    for (const char* stage : {"city1-bridge-room", kTv}) {
        enter(stage);
        ASSERT_EQ(here().getProps("dot").size(), 12U) << stage;
        for (Prop* dot : here().getProps("dot")) EXPECT_TRUE(dot->isVisible()) << stage;
        EXPECT_NE(litDot(here()), 0) << stage;
    }
}

}  // namespace
