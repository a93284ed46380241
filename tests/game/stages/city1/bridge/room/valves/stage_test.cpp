// The valve close-up played through injected input on its real definition.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/display/display.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/theatre.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

using testing_support::stepFrames;

// Plays three valves through raw pointer events and reads the outcome from flags. Starting
// rotations go into the flags before the stage is entered, then taps or circular drags turn the
// valves. Each gesture runs 20 frames after its release, so the turn can settle before a flag is
// read. Slot 0 of the offsets is filler, letting valve numbers 1 to 3 index them directly.
constexpr double kValveX[] = {0, -140, 0, 140};

class ValvesRoom : public ::testing::Test {
  protected:
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->frontend->close();
        kivo->theatre = std::make_unique<Theatre>(Json{{"firstStage", "city1-bridge-room-valves"}});
        kivo->theatre->setStageFolder("game/stages/");
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
    }
    // The 90 frames run while the valve stage is still in place; only then is the theatre replaced
    // and the flags cleared. Settings outlive the fixture, so the transitions switched off in
    // SetUp are switched on again here.
    void TearDown() override {
        stepFrames(90);
        kivo->theatre = std::make_unique<Theatre>();
        kivo->flags->reset();
        Pockle.Settings.set("stageTransitionsEnabled", true, true);
    }
    // The rotations must be set before changeStage for the stage to start from them. A failed
    // assertion here leaves only this helper, not the calling test.
    void enter(double r1, double r2, double r3) {
        const double rotations[] = {r1, r2, r3};
        for (int n = 1; n <= 3; ++n)
            kivo->flags->set("game-stages-city1-bridge-room-valves-valve" + std::to_string(n) + "Rotation",
                             rotations[n - 1]);
        ASSERT_TRUE(kivo->theatre->changeStage("city1-bridge-room-valves"));
        stepFrames(1);
    }
    static Json at(double dx, double dy, std::string_view phase = {}) {
        const auto& screen = engine::display::Display::current();
        Json e = {{"x", screen.contentCenterX() + dx}, {"y", screen.contentCenterY() + dy}};
        if (!phase.empty()) e["phase"] = std::string(phase);
        return e;
    }
    void tap(int n) {
        kivo->theatre->input(at(kValveX[n], 0, "justPressed"));
        kivo->theatre->input(at(kValveX[n], 0, "justReleased"));
        stepFrames(20);
    }
    // From straight above the valve clockwise by that many degrees (a quarter turn unless
    // given), in moves of ten.
    void dragQuarter(int n, int degrees = 90) {
        kivo->theatre->input(at(kValveX[n], -30, "justPressed"));
        double a = 0;
        for (int i = 1; i * 10 <= degrees; ++i) {
            a = i * 10 * 3.14159265 / 180;
            // The angle is measured from straight up and y grows downwards, hence sine for x and
            // minus cosine for y: at 90 degrees the pointer is 30 to the right of the valve.
            kivo->theatre->input(at(kValveX[n] + 30 * std::sin(a), -30 * std::cos(a), "pressed"));
            stepFrames(1);
        }
        // The angle still holds the last move, so the release lands where the drag stopped.
        kivo->theatre->input(at(kValveX[n] + 30 * std::sin(a), -30 * std::cos(a), "justReleased"));
        stepFrames(20);
    }
    static double rotation(int n) {
        return kivo->flags->get("game-stages-city1-bridge-room-valves-valve" + std::to_string(n) + "Rotation")
            .get<double>();
    }
    static bool steamOff() {
        return kivo->flags->get("game-stages-city1-bridge-room-steamOff") == Json(true);
    }

    testing_support::TempDirs dirs;
};

TEST_F(ValvesRoom, AValveTurnsOneRestAndWrapsThroughZero) {
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    enter(300, 0, 0);
    EXPECT_EQ(rotation(1), 300);
    tap(1);
    EXPECT_EQ(rotation(1), 0);
    tap(1);
    EXPECT_EQ(rotation(1), 60);
    EXPECT_FALSE(steamOff());
}

TEST_F(ValvesRoom, AValveLeftAtThreeSixtyJumpsToZeroAndTurnsToSixty) {
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    // 300 dragged on by 60 degrees rests at 360, not 0.
    enter(0, 0, 300);
    dragQuarter(3, 60);
    EXPECT_EQ(rotation(3), 360);
    // A tap adds 60, but from 360 it counts from 0, giving 60 and not 420.
    tap(3);
    EXPECT_EQ(rotation(3), 60);
}

TEST_F(ValvesRoom, ADragCountsOnceAndTheRequiredOrderAfterWrongTurnsSolves) {
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    enter(0, 0, 0);
    tap(1);
    tap(1);
    dragQuarter(2);
    tap(3);
    EXPECT_FALSE(steamOff());
    // The turns run 1, 1, 2, 3, 1, the quarter drag being the single turn of valve 2. The steam is
    // still on after four of them and goes off with this fifth.
    tap(1);
    EXPECT_TRUE(steamOff());
    // Closed: further presses only remark.
    const double before = rotation(2);
    tap(2);
    EXPECT_EQ(rotation(2), before);
}

}  // namespace
