// The small room shows what the hatch's panel opened.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/stages/city1/bridge/outside/outside_room.h"

namespace {

using namespace outside_test;

// The flag belongs to the puzzle stage; the room only reads what was stored there, so the test can
// set it without playing the puzzle.
constexpr const char* kHatchOpen = "game-stages-city1-bridge-outside-room-puzzle-hatchOpen";

// Only the props named in the two lists are checked. A prop that a case leaves out, such as the
// open hatch in the last one, may be either shown or hidden.
struct RoomCase {
    std::string name;
    bool hatchOpen;
    bool scrapTaken;
    std::vector<std::string> shownProps;
    std::vector<std::string> hiddenProps;
};

void PrintTo(const RoomCase& c, std::ostream* os) {
    *os << c.name;
}

class SmallRoom : public OutsideRoom, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(SmallRoom, ShowsTheHatchOrTheCabinetAndTheScrapUntilTaken) {
    const auto& c = GetParam();
    if (c.hatchOpen) kivo->flags->set(kHatchOpen, true);
    // The inventory and the flag are both prepared before entering, because the room chooses its
    // props from them.
    if (c.scrapTaken) kivo->inventory->pickupItem("scrapOfLetter2", true);
    enter("city1-bridge-outside-room");
    // The id is added to the message because one loop checks several props.
    for (const auto& id : c.shownProps) EXPECT_TRUE(shown(id)) << id;
    for (const auto& id : c.hiddenProps) EXPECT_FALSE(shown(id)) << id;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmallRoom,
    ::testing::Values(
        RoomCase{"Closed", false, false, {"hatch"}, {"hatchOpen", "complete", "scrapOfLetter", "cabinet"}},
        RoomCase{"Opened", true, false, {"hatchOpen", "complete", "cabinet", "scrapOfLetter"}, {"hatch"}},
        RoomCase{"OpenedAndTaken", true, true, {"cabinet"}, {"hatch", "scrapOfLetter"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
