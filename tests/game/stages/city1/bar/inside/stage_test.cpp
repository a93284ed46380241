// The bar's main room: the panel's code on its screen, the quiz prompt's blink, the quiz hatch.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/bar/bar_room.h"

namespace {

using namespace bar_test;

// The code is kept as raw JSON because the flag has several shapes: null before anything is typed,
// an empty array once cleared, and otherwise one string per key.
struct ScreenCase {
    std::string name;
    Json code;
    std::string text;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class BarRoomScreen : public BarRoom, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(BarRoomScreen, ShowsTheCodeThePanelStored) {
    const auto& c = GetParam();
    // The flag is stored before entering, so the build finds the code already there.
    setFlag(bar::kPanel, "currentCode", c.code);
    enter(bar::kInside);
    EXPECT_EQ(text("screen"), c.text);
}

// A list of strings makes a JSON array, and the screen joins its entries without a separator: "4"
// and "2" show as 42. Null and the empty array both give an empty screen.
INSTANTIATE_TEST_SUITE_P(Cases, BarRoomScreen,
                         ::testing::Values(ScreenCase{"NothingTyped", nullptr, ""},
                                           ScreenCase{"ClearedAfterAWrongCode", Json::array(), ""},
                                           ScreenCase{"TwoKeys", Json{"4", "2"}, "42"},
                                           ScreenCase{"FullCode", Json{"4", "2", "7", "1"}, "4271"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BarRoom, TheQuizHatchIsLitOnlyOnceTheQuizIsWon) {
    enter(bar::kInside);
    EXPECT_FALSE(shown("quizMachineHatch"));
    setFlag(bar::kQuiz, "gameWon", true);
    // Entering again builds the room with the flag set; the first build saw it unset.
    enter(bar::kInside);
    EXPECT_TRUE(shown("quizMachineHatch"));
}

TEST_F(BarRoom, ThePromptBlinksAfterASecondAndKeepsBlinking) {
    build(bar::kInside);
    EXPECT_DOUBLE_EQ(alpha("tapToBegin"), 0.01);
    waitMs(1000);
    EXPECT_NEAR(alpha("tapToBegin"), 0.01, 0.05) << "still waiting out its delay";
    // The waits add up: at 1520 ms the prompt is bright, at 3040 ms dark and at 4560 ms bright
    // again. The last check is the one that tells a repeating blink from one that runs once.
    waitMs(520);
    EXPECT_NEAR(alpha("tapToBegin"), 1, 0.01);
    waitMs(1520);
    EXPECT_NEAR(alpha("tapToBegin"), 0.01, 0.01);
    waitMs(1520);
    EXPECT_NEAR(alpha("tapToBegin"), 1, 0.01) << "a second round";
}

TEST_F(BarRoom, EveryLinkOfTheRoomLeadsToItsStage) {
    const std::vector<std::pair<std::string, std::string>> links = {
        {"quizMachine", "city1-bar-inside-quizMachine"},
        {"buttonPanel", "city1-bar-inside-button"},
        {"jukebox", "city1-bar-inside-jukebox"},
        {"barCounter", bar::kCounter},
        {"poolTable", bar::kPoolMid},
        {"album", "city1-bar-inside-album"},
        {"hallDoor", bar::kHall}};
    for (const auto& [id, target] : links) {
        // Each link is looked up in a freshly built room.
        enter(bar::kInside);
        // A missing prop ends the test here, before the next line would follow a null pointer.
        ASSERT_NE(prop(id), nullptr) << id;
        // This reads the link's target from its parameters without following it; a link without
        // one yields null and fails the comparison. Only the hall door is really tapped, below.
        EXPECT_EQ(prop(id)->params().value("stage", Json()), Json(target)) << id;
    }
    enter(bar::kInside);
    tap("hallDoor");
    stepFrames(2);
    EXPECT_EQ(stageName(), bar::kHall);
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(bar::kInside));
}

}  // namespace
