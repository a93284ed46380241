// The bar counter's television: the close-up, or straight to the feed last watched.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/bar/bar_room.h"

namespace {

using namespace bar_test;

// Sets the television's two flags, enters the counter, taps the set and compares the stage reached
// with the one the case names. The flags go in before the stage is entered, so the tap meets a
// room built with them. A separate test covers the link from the counter to the pumps.
struct CounterCase {
    std::string name;
    Json showing;
    Json channel;
    std::string target;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

class CounterTv : public BarRoom, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTv, TheTelevisionLeadsByWhetherAFeedIsShowing) {
    const auto& c = GetParam();
    setFlag(bar::kTv, "cctvShowing", c.showing);
    setFlag(bar::kTv, "cctvChannel", c.channel);
    enter(bar::kCounter);
    tap("tv");
    stepFrames(2);
    EXPECT_EQ(stageName(), c.target);
}

// TurnedOffPastTheCellar keeps a stored channel while nothing is showing: the channel alone must
// not lead to a feed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CounterTv,
    ::testing::Values(CounterCase{"NeverOn", nullptr, nullptr, bar::kTv},
                      CounterCase{"TurnedOffPastTheCellar", false, "outside", bar::kTv},
                      CounterCase{"HallShowing", true, "hall", "city1-bar-inside-bar-tv-cctv-hall"},
                      CounterCase{"CellarShowing", true, "cellar", "city1-bar-inside-bar-tv-cctv-cellar"},
                      CounterCase{"PokerShowing", true, "poker", "city1-bar-inside-bar-tv-cctv-poker"}),
    [](const auto& info) { return info.param.name; });

TEST_F(BarRoom, ThePumpsAreReachedFromTheCounter) {
    enter(bar::kCounter);
    EXPECT_EQ(prop("pumps")->params().value("stage", Json()), Json("city1-bar-inside-bar-pumps"));
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(bar::kInside));
}

}  // namespace
