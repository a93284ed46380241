// The road and the near side: their way back and what they show.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/bridge/outside/outside_room.h"

namespace {

using namespace outside_test;

TEST_F(OutsideRoom, TheRoadLeadsBackWhereThePlayerCameFromAndKeepsItsCone) {
    enter("city1-bridge-outside");
    enter("city1-bridge-outside-road");
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>("city1-bridge-outside"));
    // The road is now reached from another stage, so its way back has to change with it; a fixed
    // target would pass the first check and fail the second.
    enter("city1-bridge-outside-trafficLight");
    enter("city1-bridge-outside-road");
    EXPECT_EQ(kivo->theatre->getPreviousStageName(),
              std::optional<std::string>("city1-bridge-outside-trafficLight"));
    // The cone only gives a remark: it must still be standing after the tap.
    tap("cone");
    EXPECT_TRUE(kivo->messages->currentlyHasMessage());
    EXPECT_TRUE(shown("cone"));
}

TEST_F(OutsideRoom, TheNearSideShowsTheCameraOfItsStoredPosition) {
    // Each entry pairs a stored position with whether the second and the third camera show. Null,
    // for a position not stored yet, and 1 both show neither of them.
    const std::pair<Json, std::pair<bool, bool>> cases[] = {
        {nullptr, {false, false}}, {1, {false, false}}, {2, {true, false}}, {3, {false, true}}};
    for (const auto& [position, expected] : cases) {
        // The position is written before each entering, so every case gets a build that reads its
        // own value.
        kivo->flags->set("game-stages-city1-bridge-outside-nearside-cameraPosition", position);
        enter("city1-bridge-outside-nearside");
        EXPECT_EQ(shown("cameraPos2"), expected.first) << position.dump();
        EXPECT_EQ(shown("cameraPos3"), expected.second) << position.dump();
    }
}

}  // namespace
