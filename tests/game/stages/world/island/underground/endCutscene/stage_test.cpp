// The ending: the video plays under cinematic mode with its subtitles and hands over to the credits
// when it ends.

#include <gtest/gtest.h>

#include "kivo/presentation/cinematic.h"
#include "kivo/services/audio.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

class EndCutscene : public RoomFixture {};

TEST_F(EndCutscene, TheEndOfTheVideoChangesToTheCredits) {
    enter("world-island-underground-endCutscene");
    EXPECT_TRUE(kivo->audio->isPlaying("ending_subtitles"));
    for (int i = 0; i < 1200 && current() != "credits"; ++i) stepFrames(1);
    EXPECT_EQ(current(), "credits");
    EXPECT_FALSE(kivo->cinematic->isStarted());
    EXPECT_FALSE(kivo->audio->isPlaying("ending_subtitles"));
}

TEST_F(EndCutscene, ItsBackTargetIsTheUndergroundRoom) {
    enter("world-island-underground-endCutscene");
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>("world-island-underground"));
}

}  // namespace
