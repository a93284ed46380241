// The flashback stage's timeline, played headless on its real definition.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/profile.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/presentation/cinematic.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/visuals/video_group.h"
#include "kivo/stage/theatre.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

using testing_support::stepFrames;

class FlashbackStage : public ::testing::Test {
  protected:
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->frontend->close();
        kivo->theatre = std::make_unique<Theatre>(Json{{"firstStage", "flashback"}});
        kivo->theatre->setStageFolder("game/stages/");
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
        kivo->flags->set("currentFlashback", "note");
    }
    void TearDown() override {
        if (kivo->cinematic->isStarted()) kivo->cinematic->stop(true);
        kivo->theatre = std::make_unique<Theatre>();
        kivo->flags->reset();
        Pockle.Settings.set("stageTransitionsEnabled", true, true);
    }
    static std::string current() {
        Stage* s = kivo->theatre->getCurrentStage();
        return s && !s->isDestroyed() ? s->getName() : "<none>";
    }
    static bool seen() { return kivo->flags->get("flashbackSeen-note") == Json(true); }
    static int frames(double ms) { return static_cast<int>(ms * 60 / 1000) + 1; }

    testing_support::TempDirs dirs;
};

TEST_F(FlashbackStage, PlaysInTheCinematicModeAndEndsByTwoAndAHalfSeconds) {
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    ASSERT_TRUE(kivo->theatre->changeStage("flashback"));
    stepFrames(frames(1500) + 2);
    EXPECT_TRUE(kivo->cinematic->isStarted());
    EXPECT_FALSE(seen());
    stepFrames(frames(1000) + 2);
    EXPECT_TRUE(seen());
    EXPECT_FALSE(kivo->cinematic->isStarted());
    // The closing sound's timer runs out.
    stepFrames(frames(1000));
}

TEST_F(FlashbackStage, WithTheMenuOpenAtHalfASecondItCountsAsSeenWithoutPlaying) {
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    ASSERT_TRUE(kivo->theatre->changeStage("flashback"));
    kivo->frontend->toggle(true);
    ASSERT_TRUE(kivo->frontend->isOpen());
    stepFrames(frames(500) + 2);
    EXPECT_TRUE(seen());
    stepFrames(frames(1500));
    EXPECT_FALSE(kivo->cinematic->isStarted());
    kivo->frontend->close();
}

TEST_F(FlashbackStage, ItsTimersDoNothingOnceTheStageIsGone) {
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    ASSERT_TRUE(kivo->theatre->changeStage("flashback"));
    stepFrames(frames(1000));
    // Left for another room before the video starts: no cinematic mode, no move, not seen.
    ASSERT_TRUE(kivo->theatre->changeStage("frontend-background"));
    stepFrames(frames(3000));
    EXPECT_FALSE(kivo->cinematic->isStarted());
    EXPECT_FALSE(seen());
    EXPECT_EQ(current(), "frontend-background");
}

// When the flashback ends: the video's own end when it comes first, else the two-second timer;
// the frame "flashbackSeen-note" turns true, counted from the build. The clip is stopped (it
// reports its end 100 ms later) or paused (it never ends) just after it starts.
enum class Clip { EndsEarly, NeverEnds };

int endFrame(Clip clip) {
    kivo->flags->set("flashbackSeen-note", nullptr);
    EXPECT_TRUE(kivo->theatre->changeStage("flashback"));
    const int started = static_cast<int>(1500 * 60 / 1000) + 3;
    for (int frame = 1; frame <= 400; ++frame) {
        stepFrames(1);
        if (frame == started) {
            Prop* note = kivo->theatre->getCurrentStage()->getProp("note");
            auto video = note ? std::dynamic_pointer_cast<VideoGroup>(note->getVisual()) : nullptr;
            EXPECT_NE(video, nullptr);
            if (video) clip == Clip::EndsEarly ? video->stop() : video->pause();
        }
        if (kivo->flags->get("flashbackSeen-note") == Json(true)) return frame;
    }
    return -1;
}

TEST_F(FlashbackStage, EndsAtTheVideosEndOrAtTheTimerWhicheverIsFirst) {
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    const int early = endFrame(Clip::EndsEarly);
    EXPECT_GT(early, frames(1500));
    EXPECT_LT(early, frames(1800));
    // The two-second timer that comes later does nothing more: no second move.
    const std::string back = current();
    stepFrames(frames(1000));
    EXPECT_EQ(current(), back);
    EXPECT_FALSE(kivo->cinematic->isStarted());
    EXPECT_NEAR(endFrame(Clip::NeverEnds), frames(2500), 3);
    EXPECT_FALSE(kivo->cinematic->isStarted());
    stepFrames(frames(1000));
}

// A new game started from the menu in the middle of the flashback: nothing of it reaches the
// new game, neither the cinematic mode nor the move into the return room.
TEST_F(FlashbackStage, ANewGameFromTheMenuMidFlashbackKeepsNothingOfIt) {
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    ASSERT_TRUE(kivo->theatre->changeStage("flashback"));
    stepFrames(frames(700));
    kivo->frontend->toggle(true);
    stepFrames(frames(1000));
    // The reset popup's answer: a fresh game in the first stage, the menu closed.
    kivo->reset(false);
    kivo->flags->set("currentFlashback", nullptr);
    ASSERT_NE(kivo->theatre->loadFirstStage(), nullptr);
    kivo->frontend->toggle();
    ASSERT_FALSE(kivo->frontend->isOpen());
    const std::string first = current();
    EXPECT_FALSE(kivo->cinematic->isStarted());
    stepFrames(2);
    EXPECT_FALSE(kivo->audio->isPlaying("flashbacks-note"));
    stepFrames(frames(3000));
    EXPECT_FALSE(kivo->cinematic->isStarted());
    EXPECT_EQ(current(), first);
    EXPECT_FALSE(seen());
}

// Windows alone flashes the stage white as the video is loaded; every other platform shows it
// plainly.
TEST_F(FlashbackStage, FlashesWhiteAsTheVideoLoadsOnWindowsOnly) {
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    const engine::PlatformProfile before = engine::platform();
    for (const char* name : {"windows", "linux"}) {
        engine::setPlatform(*engine::profileForName(name));
        kivo->flags->set("flashbackSeen-note", nullptr);
        ASSERT_TRUE(kivo->theatre->changeStage("flashback"));
        stepFrames(frames(500) + 2);
        Stage* s = kivo->theatre->getCurrentStage();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getTransition("flash"), std::string(name) == "windows") << name;
        stepFrames(frames(2500));
        EXPECT_TRUE(seen()) << name;
    }
    engine::setPlatform(before);
}

}  // namespace
