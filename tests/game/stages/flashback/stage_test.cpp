// The flashback stage's timeline, played headless on its real definition.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/presentation/cinematic.h"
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

}  // namespace
