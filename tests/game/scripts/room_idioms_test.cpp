// The shared room-script forms: sequence checks, flag tests, beats and numbered variants.

#include "game/scripts/room_idioms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/presentation/chapters.h"
#include "tests/game/room_fixture.h"

namespace {

// Checks the shared room-script helpers: sequence matching, flag tests, list reading, beats and
// the chapter gateways. The first groups call a helper with plain values and need no stage. The
// gateway cases run on the room fixture: each sets the chapter counter, calls the exit or entry
// form, then steps frames until the target room is current, watching for the title card on the
// way. Both parameterized suites take their test names from the case's own name.
struct WindowCase {
    std::string name;
    std::vector<int> inputs;
    std::vector<int> required;
    int solvedAt;  // 1-based input that solves, 0 for never
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WindowCase; a failure then prints the case's name instead of its raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

class SlidingWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(SlidingWindow, SolvesOnTheInputThatCompletesTheRequiredSequence) {
    const auto& c = GetParam();
    std::vector<int> current;
    int solvedAt = 0;
    // The loop runs on after a solve but records only the first one. In AfterManyWrongInputs the
    // inputs 2, 3, 1 at places 6 to 8 complete the sequence, giving 8.
    for (std::size_t i = 0; i < c.inputs.size(); ++i)
        if (rooms::slidingWindow(current, c.inputs[i], c.required) && solvedAt == 0)
            solvedAt = static_cast<int>(i) + 1;
    EXPECT_EQ(solvedAt, c.solvedAt);
    // The window may not outgrow the required list; with an empty list it must itself end empty.
    EXPECT_LE(current.size(), c.required.size());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SlidingWindow,
    ::testing::Values(WindowCase{"ExactSequence", {2, 3, 1}, {2, 3, 1}, 3},
                      WindowCase{"AfterOneWrongInput", {1, 2, 3, 1}, {2, 3, 1}, 4},
                      WindowCase{"AfterManyWrongInputs", {3, 3, 3, 1, 2, 2, 3, 1}, {2, 3, 1}, 8},
                      WindowCase{"NeverComplete", {2, 3, 2, 3}, {2, 3, 1}, 0},
                      WindowCase{"EmptyRequiredNeverSolves", {1, 2}, {}, 0}),
    [](const auto& info) { return info.param.name; });

TEST(FixedLength, WaitsForTheFullLengthThenCompares) {
    // Too few inputs give no value rather than false, so a caller can tell an unfinished entry
    // from a wrong one.
    EXPECT_FALSE(rooms::fixedLength({1, 5}, {1, 5, 2}).has_value());
    EXPECT_EQ(rooms::fixedLength({1, 5, 2}, {1, 5, 2}), true);
    EXPECT_EQ(rooms::fixedLength({1, 2, 5}, {1, 5, 2}), false);
}

TEST(FlagTest, OnlyNothingAndFalseAreOff) {
    EXPECT_FALSE(rooms::isSet(Json()));
    EXPECT_FALSE(rooms::isSet(false));
    EXPECT_TRUE(rooms::isSet(true));
    // Zero and an empty array count as set, unlike the usual C++ reading of zero as false.
    EXPECT_TRUE(rooms::isSet(0));
    EXPECT_TRUE(rooms::isSet(Json::array()));
}

TEST(IntList, KeepsTheNumbersOfAList) {
    EXPECT_EQ(rooms::intList(Json::parse(R"([1, "x", 3])")), (std::vector<int>{1, 3}));
    EXPECT_TRUE(rooms::intList(Json("1,2")).empty());
}

TEST(Beat, FiresOnEveryWholeBeatOfFrames) {
    rooms::Beat beat(0.5);
    std::vector<int> fired;
    // A beat of 0.5 comes out as 30 ticks; the five frames after 90 show that a part of a beat
    // does not fire.
    for (int frame = 1; frame <= 95; ++frame)
        if (beat.tick()) fired.push_back(frame);
    EXPECT_EQ(fired, (std::vector<int>{30, 60, 90}));
}

}  // namespace

namespace {

// The chapter gateway: at chapter N the title card plays and the counter steps on; past N the
// move is plain and the counter stays.
struct GatewayCase {
    const char* name;
    bool exitForm;
    int counter;
    bool card;
};

void PrintTo(const GatewayCase& c, std::ostream* os) {
    *os << c.name;
}

class ChapterGateway : public room_testing::RoomFixture, public ::testing::WithParamInterface<GatewayCase> {};

TEST_P(ChapterGateway, TheCardPlaysAtTheChapterOnly) {
    const GatewayCase& c = GetParam();
    const int n = 1;
    ASSERT_TRUE(kivo->theatre->changeStage("city1-bridge-room2-hole"));
    testing_support::stepFrames(2);
    kivo->chapters->setCurrent(c.counter);
    const std::string target = c.exitForm ? "city1-bridge-room2" : "city1-bridge-room2-hole";
    if (c.exitForm)
        rooms::exitGateway(n, target);
    else
        rooms::entryGateway(*kivo->theatre->getCurrentStage(), n);
    // The counter is read before a frame is stepped, so the gateway has to change it at once: 1
    // becomes 2, while 2 stays 2.
    EXPECT_EQ(kivo->chapters->getCurrent(), c.card ? n + 1 : c.counter);
    // The card, when it plays, hands over to the target room.
    bool card = false;
    // The entry form starts in its target room, so at least five frames run to give the card time
    // to appear. The 1200 frames bound the wait if the target never comes.
    for (int i = 0; i < 1200 && (i < 5 || current() != target); ++i) {
        testing_support::stepFrames(1);
        for (const auto& s : kivo->theatre->getStages())
            card = card || s->getID() == "kivo-assets-stages-newChapter";
    }
    EXPECT_EQ(card, c.card);
    EXPECT_EQ(current(), target);
}

INSTANTIATE_TEST_SUITE_P(Forms, ChapterGateway,
                         ::testing::Values(GatewayCase{"ExitAtTheChapter", true, 1, true},
                                           GatewayCase{"ExitPastTheChapter", true, 2, false},
                                           GatewayCase{"EntryAtTheChapter", false, 1, true},
                                           GatewayCase{"EntryPastTheChapter", false, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
