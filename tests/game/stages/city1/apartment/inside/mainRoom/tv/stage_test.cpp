// The main room's television: the tape used on it skips the slot and is inside the recorder.

#include <gtest/gtest.h>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Uses items on the television stage and checks where the tape ends up. The tape skips the
// recorder's placed state: tapeInserted is set at once, and the stage changes to the recorder a
// moment later. The recorder must then show no tape but offer to eject one.
const char* const kTv = "city1-apartment-inside-mainRoom-tv";
const char* const kRecorder = "city1-apartment-inside-mainRoom-tv-vhs";

class Television : public ApartmentRoom {};

TEST_F(Television, TheTapeOnAnyPropGoesInsideAndTheRecorderOpensWithTheSlotNamedForIt) {
    for (const char* id : {"screen", "background"}) {
        enter(kTv);
        useOn("videoTape", id);
        EXPECT_FALSE(held("videoTape")) << id;
        EXPECT_EQ(flag(kRecorder, "tapeInserted"), Json(true)) << id;
        EXPECT_EQ(flag(kRecorder, "tapePlaced"), Json(false)) << id;
        EXPECT_EQ(stageName(), kTv) << id;
        waitMs(100);
        ASSERT_EQ(stageName(), kRecorder) << id;
        EXPECT_FALSE(shown("tape")) << id;
        EXPECT_EQ(prop("slot")->getName(), "|tape|") << id;
        EXPECT_EQ(prop("slot")->getVerb(), Json("eject")) << id;
        // Clears the inserted tape's flags so that the second prop is tested from the same start
        // as the first.
        kivo->flags->reset();
    }
}

TEST_F(Television, OtherItemsAreNotTaken) {
    enter(kTv);
    useOn("apartmentKey", "screen");
    EXPECT_TRUE(held("apartmentKey"));
    // The same wait that takes the tape to the recorder, so still being here shows that no change
    // was pending.
    waitMs(100);
    EXPECT_EQ(stageName(), kTv);
}

TEST_F(Television, TheRecorderLinkLeadsToTheRecorder) {
    enter(kTv);
    tap("vhs");
    EXPECT_EQ(stageName(), kRecorder);
}

}  // namespace
