// The sliding wall in the cellar's sub-room, by the age of the red button's press.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "kivo/libs/utilities/epoch_clock.h"
#include "tests/game/stages/city1/bar/bar_room.h"

namespace {

using namespace bar_test;

// Sets how long ago the red button was pressed and checks which side the wall shows and whether it
// moves. The press time and the wall's side are stored flags, and the age is taken against a clock
// held at kNow. A press up to six seconds old is used up by entering the sub-room, which moves the
// wall and stores the new side. An older one is left in place, and the last test shows the
// cellar's feed finishing it.
constexpr const char* kSubRoom = "city1-bar-cellar-subRoom";
constexpr std::int64_t kNow = 1'800'000'000;

class SubRoomWall : public BarRoom {
  protected:
    void SetUp() override {
        BarRoom::SetUp();
        // With time standing still, an age of 6 stays exactly 6 however long the test runs.
        pockle::setEpochSecondsForTesting([] { return kNow; });
    }
    void TearDown() override {
        // The clock override outlives the fixture object, so it is cleared here to keep it out of
        // later tests.
        pockle::setEpochSecondsForTesting(nullptr);
        BarRoom::TearDown();
    }
    static Json side() { return flag(bar::kWall, "sliderPosition"); }
    static Json pressed() { return flag(bar::kRedButton, "buttonPressedTime"); }
};

struct WallCase {
    std::string name;
    Json stored;        // the side before
    Json age;           // seconds since the press, null: none
    std::string shows;  // the side shown
    bool moving;        // playing while the player watches
    bool pressKept;
};

void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.name;
}

class WallByPressAge : public SubRoomWall, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallByPressAge, ARecentPressMovesTheWallAndAnOldOneIsLeftStored) {
    const auto& c = GetParam();
    setFlag(bar::kWall, "sliderPosition", c.stored);
    // With no age nothing is written, so the flag stays unset as if the button had never been
    // pressed.
    if (c.age.is_number()) setFlag(bar::kRedButton, "buttonPressedTime", kNow - c.age.get<int>());
    enter(kSubRoom);
    const std::string other = c.shows == "left" ? "right" : "left";
    Animation* wall = animation(c.shows + "Anim");
    ASSERT_NE(wall, nullptr);
    EXPECT_TRUE(wall->isVisible());
    EXPECT_FALSE(animation(other + "Anim")->isVisible());
    // Playing means neither stopped nor paused.
    EXPECT_EQ(!wall->isStopped() && !wall->isPaused(), c.moving);
    if (!c.moving) {
        // A wall that is not moving must already stand on its last frame, not at the start of the
        // slide.
        EXPECT_EQ(wall->getFrame(), wall->countFrames(wall->getCurrentSequence())) << "at rest at the end";
    }
    // Using a press clears its time, so a number still stored means the press has not been acted
    // on.
    EXPECT_EQ(pressed().is_number(), c.pressKept);
    if (c.moving) {
        EXPECT_EQ(side(), Json(c.shows)) << "the new side is stored";
    }
}

// An unset side counts as left, so a fresh press moves the wall to the right, and from a stored
// right it goes left. The limit lies between 6 seconds, which moves it, and 7, which leaves both
// wall and press alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallByPressAge,
    ::testing::Values(WallCase{"NoPressUnsetIsLeft", nullptr, nullptr, "left", false, false},
                      WallCase{"NoPressRight", "right", nullptr, "right", false, false},
                      WallCase{"JustPressed", nullptr, 0, "right", true, false},
                      WallCase{"SixSecondsMoves", nullptr, 6, "right", true, false},
                      WallCase{"SixSecondsFromRight", "right", 6, "left", true, false},
                      WallCase{"SevenSecondsStaysAndKeepsThePress", nullptr, 7, "left", false, true},
                      WallCase{"LongAgo", "right", 600, "right", false, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(SubRoomWall, TheWallStopsOnItsLastFrameAndOnlyTheLaterOfTwoPressesCounts) {
    // Two presses before anyone looked: the later one is the one stored, and it moves the wall once.
    setFlag(bar::kRedButton, "buttonPressedTime", kNow - 30);
    // Overwrites the time above, since one flag holds a single press. Had both counted, the wall
    // would have gone right and back to left.
    setFlag(bar::kRedButton, "buttonPressedTime", kNow - 2);
    enter(kSubRoom);
    Animation* wall = animation("rightAnim");
    ASSERT_TRUE(wall->isVisible());
    stepFrames(600);
    EXPECT_TRUE(wall->isPaused()) << "it stays where it stopped";
    EXPECT_EQ(side(), Json("right"));
    // The clock has not moved, so the press would still be recent on this second visit; the side
    // stays right because the first visit used it up.
    enter(bar::kCellar);
    enter(kSubRoom);
    EXPECT_EQ(side(), Json("right")) << "moved once only";
    EXPECT_TRUE(animation("rightAnim")->isVisible());
}

TEST_F(SubRoomWall, ThePressLeftUnseenIsCompletedByTheCellarFeed) {
    // Eight seconds is past the limit, so the sub-room leaves the side unset.
    setFlag(bar::kRedButton, "buttonPressedTime", kNow - 8);
    enter(kSubRoom);
    EXPECT_EQ(side(), Json(nullptr));
    // Both flags are set before the feed's stage is entered, so the television is already on the
    // cellar's channel.
    setFlag(bar::kTv, "cctvShowing", true);
    setFlag(bar::kTv, "cctvChannel", "cellar");
    enter("city1-bar-inside-bar-tv-cctv-cellar");
    stepFrames(2);
    EXPECT_EQ(side(), Json("right"));
    // The feed uses the press up, so the sub-room entered next shows the stored right side.
    EXPECT_FALSE(pressed().is_number());
    enter(kSubRoom);
    EXPECT_TRUE(animation("rightAnim")->isVisible());
    EXPECT_FALSE(animation("leftAnim")->isVisible());
}

}  // namespace
