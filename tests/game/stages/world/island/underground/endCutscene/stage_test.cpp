// The ending: the video plays under cinematic mode with its subtitles and hands over to the credits
// when it ends.

#include <gtest/gtest.h>

#include <memory>

#include "kivo/presentation/cinematic.h"
#include "kivo/services/audio.h"
#include "kivo/stage/props/visuals/video_group.h"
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

// The change into the ending takes half a second; a video that ends within it (a short or broken
// file) must still hand over to the credits rather than leave a black room.
TEST_F(EndCutscene, AVideoThatEndsDuringTheChangeIntoTheRoomStillLeadsToTheCredits) {
    enter("world-island-underground");
    Pockle.Settings.set("stageTransitionsEnabled", true, true);
    ASSERT_TRUE(kivo->theatre->changeStage("world-island-underground-endCutscene"));
    stepFrames(1);
    ASSERT_EQ(current(), "world-island-underground-endCutscene");
    auto video = std::dynamic_pointer_cast<VideoGroup>(prop("video")->getVisual());
    ASSERT_NE(video, nullptr);
    video->stop();  // reported as ended 100 ms later, while the change still runs
    for (int i = 0; i < 600 && current() != "credits"; ++i) stepFrames(1);
    Pockle.Settings.set("stageTransitionsEnabled", false, true);
    EXPECT_EQ(current(), "credits");
    EXPECT_FALSE(kivo->cinematic->isStarted());
}

TEST_F(EndCutscene, GoingBackStopsTheVideoWithoutRollingTheCredits) {
    enter("world-island-underground");
    enter("world-island-underground-endCutscene");
    stepFrames(10);
    ASSERT_TRUE(kivo->theatre->goToPreviousStage());
    stepFrames(60);
    EXPECT_EQ(current(), "world-island-underground");
}

TEST_F(EndCutscene, ItsBackTargetIsTheUndergroundRoom) {
    enter("world-island-underground-endCutscene");
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>("world-island-underground"));
}

}  // namespace
