// The temple's exit: back to the lit lobby, the location clue, and the way out to the island,
// which begins chapter 8.

#include <gtest/gtest.h>

#include <string>

#include "kivo/presentation/chapters.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

const char* const kExit = "world-temple-exit";

class TempleExit : public RoomFixture {};

TEST_F(TempleExit, TheWayOutLeadsToTheIslandAndChapterEight) {
    kivo->chapters->setCurrent(7);
    enter(kExit);
    EXPECT_EQ(kivo->theatre->getPreviousStageName(),
              std::optional<std::string>("world-temple-mindLobby-lightsOn"));
    tap("island");
    EXPECT_EQ(kivo->chapters->getCurrent(), 8);
    for (int i = 0; i < 1500 && (i < 5 || current() != "world-island"); ++i) stepFrames(1);
    EXPECT_EQ(current(), "world-island");
}

TEST_F(TempleExit, TheLocationClueGoesBackToTheExit) {
    enter(kExit);
    tap("locationClue");
    EXPECT_EQ(current(), "world-temple-exit-locationClue");
    kivo->theatre->goToPreviousStage();
    stepFrames(2);
    EXPECT_EQ(current(), kExit);
}

}  // namespace
