// The lower room and its binary box on their real definitions.

#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/stage/props/label.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Works the box's thirteen binary digits by touch and reads them back as one string. A digit flips
// with each press and keeps its value between visits, until the right pattern opens the box and
// fixes the digits. The box then reveals the first disc, which stays gone once taken. A last test
// enters the lower room itself, which sets the fourth disc in place without any action by the
// player.
constexpr const char* kBox = "city2-hangar-lowerRoom-binaryBox";

class BinaryBox : public RoomFixture {
  protected:
    // The texts are joined in prop order, so the first character belongs to screen 1 and the
    // thirteenth to screen 13.
    static std::string digits() {
        std::string out;
        for (Prop* screen : stage().getProps("screen")) out += dynamic_cast<Label*>(screen)->getText();
        return out;
    }
    static void toggle(int n) {
        Prop* screen = stage().getProps("screen")[static_cast<std::size_t>(n - 1)];
        touch(*screen, "justPressed");
        touch(*screen, "justReleased");
        stepFrames(1);
    }
    // Presses a screen for each 1 and skips the zeros, so the digits must all be zero beforehand.
    // A code beginning 1011 presses screens 1, 3 and 4; a screen already at 1 would be flipped
    // back to 0.
    static void typeCode(const std::string& code) {
        for (std::size_t i = 0; i < code.size(); ++i)
            if (code[i] == '1') toggle(static_cast<int>(i) + 1);
    }
};

TEST_F(BinaryBox, DigitsStartAtZeroAndLastBetweenVisits) {
    enter(kBox);
    EXPECT_EQ(digits(), "0000000000000");
    // Screen 2 is pressed twice and returns to 0, which leaves just the last digit set.
    toggle(2);
    toggle(13);
    toggle(2);
    EXPECT_EQ(digits(), "0000000000001");
    enter("city2-hangar-lowerRoom");
    enter(kBox);
    EXPECT_EQ(digits(), "0000000000001");
}

TEST_F(BinaryBox, TheRightPatternOpensTheBoxOnTheFirstDisc) {
    enter(kBox);
    typeCode("1011001011101");
    EXPECT_TRUE(isOn("boxUnlocked", kBox));
    EXPECT_FALSE(shown("open"));
    // The box counts as unlocked with the last right digit, but its open look comes later, within
    // this wait.
    waitMs(600);
    EXPECT_TRUE(shown("open"));
    EXPECT_TRUE(shown("disc"));
    // Solved for good: digits no longer toggle.
    toggle(1);
    EXPECT_EQ(digits(), "1011001011101");
    tap("disc");
    EXPECT_TRUE(held("disc1"));
    enter(kBox);
    EXPECT_TRUE(shown("open"));
    EXPECT_FALSE(shown("disc"));
}

TEST_F(BinaryBox, AWrongPatternKeepsItShut) {
    enter(kBox);
    // Differs from the right pattern in the last digit alone. The wait that follows is as long as
    // the opening takes in the test above, so a late opening would be noticed.
    typeCode("1011001011100");
    waitMs(600);
    EXPECT_FALSE(isOn("boxUnlocked", kBox));
    EXPECT_FALSE(shown("open"));
}

TEST_F(BinaryBox, TheLowerRoomPlacesTheFourthDiscItself) {
    enter("city2-hangar-lowerRoom");
    // No flag is set beforehand, so it is entering the room that marks the fourth disc as placed.
    // Disc 1 has not been placed and stays hidden.
    EXPECT_TRUE(isOn("disc4Placed", "city2-hangar-lowerRoom-circlePuzzle"));
    const auto discs = stage().getProps("disc");
    ASSERT_EQ(discs.size(), 4u);
    EXPECT_FALSE(rooms::member(discs, 1)->isVisible());
    EXPECT_TRUE(rooms::member(discs, 4)->isVisible());
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>("city2-hangar-alley"));
}

}  // namespace
