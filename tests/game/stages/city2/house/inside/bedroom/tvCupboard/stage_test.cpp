// The TV cupboard: the cabinet locked, its one reveal once the gear train is solved, and the open
// cabinet on later visits.

#include <gtest/gtest.h>

#include "kivo/stage/props/animation.h"
#include "tests/game/seen_check.h"
#include "tests/game/stages/city2/house/inside/house_room.h"

namespace {

using namespace house_test;

// Two flags of the gear train steer this stage. tvCabinetUnlocked says that the cabinet is open
// for good, while tvCabinetJustUnlocked says that its reveal is still owed. The reveal runs as
// sound first, then animation, then a closing clunk, and the second flag is cleared when the
// animation starts, not on entering. The tests leave at different points along that path to pin
// down what the next visit shows.
const char* const kCupboard = "city2-house-inside-bedroom-tvCupboard";
const char* const kTrain = "city2-house-inside-bedroom-gears-open";

class TvCupboard : public HouseRoom {
  protected:
    static Animation& cabinet() { return *dynamic_cast<Animation*>(prop("animation")); }
    static bool enabled(const char* id) { return prop(id)->isEnabled(); }
};

TEST_F(TvCupboard, TheLockedCabinetLeadsToTheHatch) {
    enter(kCupboard);
    EXPECT_FALSE(enabled("animation"));
    EXPECT_EQ(cabinet().getFrame(), 1);
    // A long wait, to show that the locked cabinet's animation rests on its first picture and does
    // not start by itself.
    stepFrames(60);
    EXPECT_EQ(cabinet().getFrame(), 1);
    tap("cabinet");
    EXPECT_EQ(current(), "city2-house-inside-bedroom-gears");
}

TEST_F(TvCupboard, TheRevealPlaysOnceWithTheMotelAnnouncedFirst) {
    setFlag("tvCabinetUnlocked", true, kTrain);
    setFlag("tvCabinetJustUnlocked", true, kTrain);
    sounds();
    enter(kCupboard);
    EXPECT_TRUE(kivo->locations->isLocationUnlocked("motel"));
    auto played = sounds();
    EXPECT_TRUE(has(played, "house-tvUnlock"));
    EXPECT_EQ(count(played, "locations-unlock"), 1);
    // Every link is off while the reveal runs, so the player cannot tap away from it.
    for (const char* id : {"suitcase", "stairs", "cabinet", "animation"}) EXPECT_FALSE(enabled(id)) << id;
    // Still set at this point: the reveal has begun, but the animation has not.
    EXPECT_TRUE(isOn("tvCabinetJustUnlocked", kTrain));

    stepFrames(30);
    EXPECT_FALSE(isOn("tvCabinetJustUnlocked", kTrain));
    EXPECT_TRUE(has(sounds(), "house-gears"));
    const int frames = cabinet().countFrames();
    // Eight game frames for each picture and ten to spare; an animation of 12 pictures would get
    // 106.
    stepFrames(8 * frames + 10);
    EXPECT_TRUE(enabled("animation"));
    EXPECT_EQ(cabinet().getFrame(), frames);
    played = sounds();
    EXPECT_TRUE(has(played, "house-tvClunk"));
    EXPECT_FALSE(kivo->audio->isPlaying("house-gears"));
    // The links stay off for the rest of this visit.
    EXPECT_FALSE(enabled("suitcase"));

    enter("city2-house-inside-bedroom");
    enter(kCupboard);
    played = sounds();
    EXPECT_FALSE(has(played, "house-tvUnlock"));
    EXPECT_FALSE(has(played, "locations-unlock"));
    // On a later visit the animation stands on its last picture from the start, and takes the
    // place of the cabinet link, which stays disabled.
    EXPECT_EQ(cabinet().getFrame(), frames);
    EXPECT_TRUE(enabled("animation"));
    EXPECT_FALSE(enabled("cabinet"));
    EXPECT_TRUE(enabled("suitcase"));
}

TEST_F(TvCupboard, LeavingBeforeTheAnimationStartsKeepsTheRevealForNextTime) {
    setFlag("tvCabinetUnlocked", true, kTrain);
    setFlag("tvCabinetJustUnlocked", true, kTrain);
    enter(kCupboard);
    // Ten frames fall before the animation starts, so the reveal is still owed.
    stepFrames(10);
    enter("city2-house-inside-bedroom");
    // Waiting in the other room past the time the animation would have started shows that leaving
    // cancels it; otherwise the flag would be cleared unseen.
    stepFrames(40);
    EXPECT_TRUE(isOn("tvCabinetJustUnlocked", kTrain));
    sounds();
    enter(kCupboard);
    EXPECT_TRUE(has(sounds(), "house-tvUnlock"));
}

TEST_F(TvCupboard, LeavingDuringTheAnimationShowsTheOpenCabinetNextTime) {
    setFlag("tvCabinetUnlocked", true, kTrain);
    setFlag("tvCabinetJustUnlocked", true, kTrain);
    enter(kCupboard);
    // By frame 30 the flag is already cleared, as the reveal test shows, so 34 frames leave while
    // the pictures are still running. The next visit must go straight to the last one.
    stepFrames(34);
    enter("city2-house-inside-bedroom");
    sounds();
    enter(kCupboard);
    EXPECT_FALSE(has(sounds(), "house-tvUnlock"));
    EXPECT_EQ(cabinet().getFrame(), cabinet().countFrames());
}

// The cabinet opens where the player looks: the closed picture gives way to the animation as it
// plays, and the open cabinet shows on later visits.
TEST_F(TvCupboard, TheOpeningAndTheOpenCabinetAreSeen) {
    setFlag("tvCabinetUnlocked", true, kTrain);
    setFlag("tvCabinetJustUnlocked", true, kTrain);
    enter(kCupboard);
    EXPECT_TRUE(shown("cabinet"));
    // Forty frames are past the start of the animation, so this checks the moving cabinet, and the
    // next wait checks it at rest on its last picture.
    stepFrames(40);
    EXPECT_TRUE(seen_check::seenAt(cabinet()));
    stepFrames(8 * cabinet().countFrames());
    EXPECT_TRUE(seen_check::seenAt(cabinet()));
    enter("city2-house-inside-bedroom");
    enter(kCupboard);
    EXPECT_TRUE(seen_check::seenAt(cabinet()));
}

}  // namespace
