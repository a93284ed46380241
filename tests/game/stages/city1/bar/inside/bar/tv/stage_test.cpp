// The television close-up turns the cameras on; the feeds go back to the counter.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/bar/bar_room.h"

namespace {

using namespace bar_test;

// Checks the way into the camera feeds and the way out. A press on the close-up must lead to the
// feed of the stored channel, mark the cameras as showing and leave a remark, for each row of a
// table. The way out is read from the theatre's previous stage after entering each feed directly.
struct CloseUpCase {
    std::string name;
    Json channel;  // null: never set, barCCTV sets "outside"
    std::string target;
};

void PrintTo(const CloseUpCase& c, std::ostream* os) {
    *os << c.name;
}

class TvCloseUp : public BarRoom, public ::testing::WithParamInterface<CloseUpCase> {};

TEST_P(TvCloseUp, PressingTheScreenTurnsOnTheStoredChannelWithARemark) {
    const auto& c = GetParam();
    setFlag(bar::kTv, "cctvChannel", c.channel);
    enter(bar::kTv);
    // Entering alone must not turn the cameras on, so the true value checked later comes from the
    // press. An unset flag and a false one both pass here.
    EXPECT_NE(flag(bar::kTv, "cctvShowing"), Json(true));
    tap("tv");
    stepFrames(2);
    EXPECT_EQ(stageName(), c.target);
    EXPECT_EQ(flag(bar::kTv, "cctvShowing"), Json(true));
    // Searching for a part of the remark leaves the rest of its wording free to change.
    EXPECT_NE(lastText().find("Nothing good is ever on"), std::string::npos) << lastText();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TvCloseUp,
    ::testing::Values(CloseUpCase{"FirstTime", nullptr, "city1-bar-inside-bar-tv-cctv-outside"},
                      CloseUpCase{"Hall", "hall", "city1-bar-inside-bar-tv-cctv-hall"},
                      CloseUpCase{"Cellar", "cellar", "city1-bar-inside-bar-tv-cctv-cellar"}),
    [](const auto& info) { return info.param.name; });

TEST_F(BarRoom, BackFromTheHallAndCellarFeedsIsTheCounterAndTheOtherTwoHaveNoWayBack) {
    setFlag(bar::kTv, "cctvShowing", true);
    for (const char* feed : {"hall", "cellar"}) {
        enter(std::string(bar::kFeedPrefix) + feed);
        EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(bar::kCounter)) << feed;
    }
    for (const char* feed : {"outside", "poker"}) {
        enter(std::string(bar::kFeedPrefix) + feed);
        // An empty optional means there is no previous stage at all.
        EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::nullopt) << feed;
    }
}

}  // namespace
