// The hatch's toggle panel: five buttons compared as a whole with the required pattern.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/stages/city1/bridge/outside/outside_room.h"

namespace {

using namespace outside_test;

// This is the flag's full stored name, since these tests use the game's flags directly and not
// through a stage.
constexpr const char* kHatchOpen = "game-stages-city1-bridge-outside-room-puzzle-hatchOpen";

// Presses are made in the order given. A number that occurs twice switches its button on and then
// off again.
struct PanelCase {
    std::string name;
    std::vector<int> presses;
    bool opens;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class TogglePanel : public OutsideRoom, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(TogglePanel, OpensOnlyWhenTheLitButtonsMatchThePattern) {
    const auto& c = GetParam();
    enter("city1-bridge-outside-room-puzzle");
    for (int n : c.presses) tap("button", n);
    // The flag must be right immediately after the last tap, while the move back to the room may
    // take up to the 600 ms that follow.
    EXPECT_EQ(kivo->flags->get(kHatchOpen) == Json(true), c.opens);
    waitMs(600);
    EXPECT_EQ(current().getName(),
              c.opens ? "city1-bridge-outside-room" : "city1-bridge-outside-room-puzzle");
}

// The pattern is 1, 3 and 4, and the panel is judged as a whole. With 2, 1, 3, 2, 4 the second
// press on 2 leaves 1 and 3 lit, and 4 completes the pattern. With 1, 3, 5, 4 button 5 is lit
// before 4 is, so the required set never stands alone.
INSTANTIATE_TEST_SUITE_P(Cases, TogglePanel,
                         ::testing::Values(PanelCase{"TheThreeRequired", {1, 3, 4}, true},
                                           PanelCase{"InAnyOrder", {4, 1, 3}, true},
                                           PanelCase{"AfterAWrongOneSwitchedOffAgain", {2, 1, 3, 2, 4}, true},
                                           PanelCase{"OneMissing", {1, 3}, false},
                                           PanelCase{"OneTooMany", {1, 3, 5, 4}, false},
                                           PanelCase{"NothingPressed", {}, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(OutsideRoom, ThePanelLightsOnPressTogglesOnReleaseAndForgetsWhenLeftUnsolved) {
    enter("city1-bridge-outside-room-puzzle");
    // Press and release are sent apart to show that the button lights on the press and stays lit
    // after the release; the full tap that follows switches it off.
    press("button", 2);
    EXPECT_EQ(alpha("button", 2), 1);
    release("button", 2);
    EXPECT_EQ(alpha("button", 2), 1);
    tap("button", 2);
    EXPECT_EQ(alpha("button", 2), 0.01);
    // Button 5 is left lit on purpose, so the dark buttons after the return prove that the panel
    // was reset.
    tap("button", 5);
    enter("city1-bridge-outside-room");
    enter("city1-bridge-outside-room-puzzle");
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(alpha("button", n), 0.01) << "button " << n;
}

TEST_F(OutsideRoom, TheSolvedPanelShowsThePatternLightsNothingAndOnlyRemarks) {
    kivo->flags->set(kHatchOpen, true);
    enter("city1-bridge-outside-room-puzzle");
    // The solved panel shows buttons 1, 3 and 4 lit from the build on, with no press made.
    const double lit[] = {1, 0.01, 1, 1, 0.01};
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(alpha("button", n), lit[n - 1]) << "button " << n;
    press("button", 2);
    EXPECT_EQ(alpha("button", 2), 0.01);
    release("button", 2);
    EXPECT_EQ(alpha("button", 2), 0.01);
    EXPECT_TRUE(kivo->messages->currentlyHasMessage());
    // This is as long as the panel gets to leave when it is solved, so staying here shows that a
    // press on a solved panel does not send the player out again.
    waitMs(600);
    EXPECT_EQ(current().getName(), "city1-bridge-outside-room-puzzle");
}

}  // namespace
