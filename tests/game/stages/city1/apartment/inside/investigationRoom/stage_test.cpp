// The investigation room: the opening chain runs only on entries from the hall while the
// flashback may play, in the order 1, 2, 3, 5, 4, and the flashback brings the player back.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/stages/city1/apartment/inside/investigationRoom/chain_test.h"

namespace {

using namespace investigation_test;

// Checks when the chain of images starts, which stages it passes through and how its last image
// hands over to the flashback. Each case names the stage entered from, the seen flag and the
// replay setting, with whether the chain should run. The longer tests step frames and record stage
// changes, as the chain moves on by itself once the room has been entered.
struct EntryCase {
    const char* name;
    const char* from;
    bool seen;
    bool replays;
    bool runs;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class ChainEntry : public Chain, public ::testing::WithParamInterface<EntryCase> {};

// The cinematic must have started, or not, as soon as the room is entered; the first image takes
// over within the next 70 frames.
TEST_P(ChainEntry, RunsOnlyFromTheHallWhileTheFlashbackMayPlay) {
    const EntryCase& c = GetParam();
    if (c.seen) kivo->flags->set("flashbackSeen-carSinking", true);
    Pockle.Settings.set("flashbacksAllowReplays", c.replays, true);
    enter(c.from);
    enter(kRoom);
    EXPECT_EQ(kivo->cinematic->isStarted(), c.runs);
    stepFrames(70);
    EXPECT_EQ(stageName(), c.runs ? std::string(kImage) + "1" : std::string(kRoom));
}

// Both conditions are needed: coming from the hall, and a flashback that is unseen or may be
// replayed. The table case fails the first although the flashback is unseen, and the seen case
// without replays fails the second. The flashback case keeps the player's return to the room from
// starting the chain again.
INSTANTIATE_TEST_SUITE_P(
    Entries, ChainEntry,
    ::testing::Values(EntryCase{"FromTheHallUnseen", kHall, false, false, true},
                      EntryCase{"FromTheHallSeen", kHall, true, false, false},
                      EntryCase{"FromTheHallSeenWithReplays", kHall, true, true, true},
                      EntryCase{"FromTheTableUnseen", "city1-apartment-inside-investigationRoom-table", false,
                                false, false},
                      EntryCase{"FromThePinboardWithReplays",
                                "city1-apartment-inside-investigationRoom-pinboard", true, true, false},
                      EntryCase{"FromTheFlashbackUnseen", "flashback", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Chain, PlaysTheImagesInTheirOrderWithNoWayBackThenTheFlashbackAndReturns) {
    Pockle.Settings.set("flashbacksAllowReplays", false, true);
    enterFromHall();
    std::vector<std::string> seen{stageName()};
    bool backWay = false;
    // The loop steps one frame at a time so that it misses neither a short-lived stage nor a
    // previous stage set for a moment on an image.
    for (int frame = 0; frame < 60 * 16; ++frame) {
        stepFrames(1);
        // rfind with position 0 matches only at the start, so this tests whether the stage is one
        // of the images. The optional is true when it holds a name, which would mean a way back.
        if (stageName().rfind(kImage, 0) == 0 && kivo->theatre->getPreviousStageName()) backWay = true;
        if (stageName() != seen.back()) seen.push_back(stageName());
    }
    const std::string image = kImage;
    EXPECT_EQ(seen, (std::vector<std::string>{kRoom, image + "1", image + "2", image + "3", image + "5",
                                              image + "4", "flashback", kRoom}));
    EXPECT_FALSE(backWay);
    EXPECT_EQ(kivo->flags->get("flashbackSeen-carSinking"), Json(true));
    EXPECT_FALSE(kivo->cinematic->isStarted());
    // Back in the room it plays normally, and the next entry from the hall runs nothing.
    EXPECT_EQ(stagesOver(120), (std::vector<std::string>{kRoom}));
    // The flashback is now seen and replays are off, so even an entry from the hall stays in the
    // room.
    enterFromHall();
    EXPECT_EQ(stagesOver(120), (std::vector<std::string>{kRoom}));
}

TEST_F(Chain, TheLastImageZoomsAndCallsTheFlashbackEvenWhenSeenBefore) {
    // Seen and without replays, the flashback would be refused by the room's own rule; the last
    // image must call it all the same.
    kivo->flags->set("flashbackSeen-carSinking", true);
    Pockle.Settings.set("flashbacksAllowReplays", false, true);
    enter(std::string(kImage) + "4");
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::nullopt);
    waitMs(3900);
    EXPECT_EQ(kivo->flags->get("flashbackSeen-carSinking"), Json(true));
    EXPECT_GT(current().getVisual()->xScale, 1.15);
    waitMs(200);
    // Between 3900 and 4100 ms the image clears the seen flag and names the flashback; the stage
    // itself changes only between 4900 and 5050 ms.
    EXPECT_EQ(kivo->flags->get("flashbackSeen-carSinking"), Json(false));
    EXPECT_EQ(kivo->flags->get("currentFlashback"), Json("carSinking"));
    waitMs(800);
    EXPECT_EQ(stageName(), std::string(kImage) + "4");
    waitMs(150);
    EXPECT_EQ(stageName(), "flashback");
}

}  // namespace
