// The fuse box's memory game on its real definition: pairs, wrong pairs, the preview button and
// the open box's light buttons.

#include "kivo/stage/stage.h"

#include <map>
#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/stage/props/animation.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

constexpr const char* kBox = "city2-hangar-yellowBox";

class YellowBox : public RoomFixture {
  protected:
    static std::vector<Prop*> shutters() { return stage().getProps("shutter"); }
    // Shutter numbers (1-based) of each pair, from where the flags were laid.
    static std::map<int, std::vector<int>> pairs() {
        std::map<int, std::vector<int>> out;
        const auto all = shutters();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const auto* shutter = all[i]->getVisual().get();
            for (Prop* flag : stage().getProps("flag"))
                if (flag->getVisual()->x == shutter->x && flag->getVisual()->y == shutter->y)
                    out[rooms::indexOf(*flag)].push_back(static_cast<int>(i) + 1);
        }
        return out;
    }
    static void tapShutter(int n) {
        Prop* shutter = shutters()[static_cast<std::size_t>(n - 1)];
        touch(*shutter, "justPressed");
        touch(*shutter, "justReleased");
        stepFrames(1);
    }
    // Open: showing its open look (the "close" sequence) or opening.
    static bool looksOpen(int n) {
        auto* shutter = dynamic_cast<Animation*>(shutters()[static_cast<std::size_t>(n - 1)]);
        return shutter->getCurrentSequence() == "close" || !shutter->isPaused();
    }
    static int openCount() {
        int count = 0;
        for (int n = 1; n <= 12; ++n)
            if (looksOpen(n)) ++count;
        return count;
    }
};

TEST_F(YellowBox, EveryFlagLiesUnderItsOwnShutterInPairs) {
    enter(kBox);
    const auto found = pairs();
    ASSERT_EQ(found.size(), 6u);
    for (const auto& [index, places] : found) EXPECT_EQ(places.size(), 2u) << index;
    EXPECT_EQ(openCount(), 0);
}

TEST_F(YellowBox, APairStaysOpenAndAWrongPairClosesEverything) {
    enter(kBox);
    auto found = pairs();
    tapShutter(found[1][0]);
    tapShutter(found[1][1]);
    waitMs(1100);
    EXPECT_TRUE(looksOpen(found[1][0]));
    EXPECT_TRUE(looksOpen(found[1][1]));
    // A wrong try closes the pair found before as well.
    tapShutter(found[2][0]);
    tapShutter(found[3][0]);
    waitMs(1400);
    EXPECT_EQ(openCount(), 0);
    stepFrames(60);
    EXPECT_EQ(openCount(), 0);
}

TEST_F(YellowBox, TapsWhileATryIsJudgedAreIgnored) {
    enter(kBox);
    auto found = pairs();
    tapShutter(found[1][0]);
    tapShutter(found[2][0]);
    tapShutter(found[3][0]);
    EXPECT_FALSE(looksOpen(found[3][0]));
    waitMs(1400);
    EXPECT_EQ(openCount(), 0);
}

TEST_F(YellowBox, EveryPairFoundOpensTheBox) {
    enter(kBox);
    for (auto& [index, places] : pairs()) {
        tapShutter(places[0]);
        tapShutter(places[1]);
        waitMs(1100);
    }
    EXPECT_TRUE(isOn("boxUnlocked", kBox));
    waitMs(600);
    EXPECT_EQ(current(), "city2-hangar-yellowBox-open");
}

TEST_F(YellowBox, TheButtonClosesThenShowsEveryFlagForThreeSeconds) {
    enter(kBox);
    auto before = pairs();
    tapShutter(before[1][0]);
    waitMs(300);
    tap("button");
    stepFrames(2);
    EXPECT_DOUBLE_EQ(rooms::getAlpha(*prop("button")), 0.01);
    // First everything closes, a second later all open on a fresh shuffle.
    waitMs(900);
    EXPECT_EQ(openCount(), 0);
    waitMs(400);
    EXPECT_EQ(openCount(), 12);
    // Taps during the preview do nothing.
    tapShutter(1);
    waitMs(3100);
    EXPECT_EQ(openCount(), 0);
    // Free again: a tap opens a shutter.
    tapShutter(1);
    EXPECT_TRUE(looksOpen(1));
}

TEST_F(YellowBox, TheOpenBoxButtonsChooseTheLightSequence) {
    enter("city2-hangar-yellowBox-open");
    auto buttons = stage().getProps("button");
    ASSERT_EQ(buttons.size(), 3u);
    touch(*buttons[1], "justPressed");
    EXPECT_DOUBLE_EQ(rooms::getAlpha(*buttons[1]), 1);
    touch(*buttons[1], "justReleased");
    EXPECT_DOUBLE_EQ(rooms::getAlpha(*buttons[1]), 0.01);
    EXPECT_EQ(flag("currentLightSequence", "city2-hangar-outside"), Json(2));
}

}  // namespace
