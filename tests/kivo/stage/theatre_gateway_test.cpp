// A hand-written room played headless: it enters chapter 1 from its own build, as the first room
// of a chapter does, then opens a modal window whose stage link leads on.

#include <gtest/gtest.h>

#include <string>

#include "engine/display/display.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/presentation/chapters.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

using testing_support::stepFrames;

// The chapter arrival guard of chapter 1.
class GatewayRoom : public RoomScript {
  public:
    void onBuild() override {
        if (kivo->chapters->getCurrent() == 0)
            kivo->chapters->next("gateway");
        else
            stage->hideProp("black");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(GatewayRoom, "tests.fixtures.stages.gateway.stage")

namespace {

class TheatreGateway : public ::testing::Test {
  protected:
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        // The start-up's full-screen offer would stand over the room.
        kivo->frontend->hidePopup();
        kivo->frontend->close();
        kivo->theatre = std::make_unique<Theatre>(Json{{"firstStage", "hooks"}});
        kivo->theatre->setStageFolder("tests/fixtures/stages/");
        kivo->chapters =
            std::make_unique<Chapters>(Json{{"chapters", {{{"quote", "|First|"}, {"author", "|Someone|"}}}}});
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
    }
    void TearDown() override {
        kivo->theatre = std::make_unique<Theatre>();
        kivo->chapters = std::make_unique<Chapters>();
        kivo->flags->reset();
        Pockle.Settings.set("stageTransitionsEnabled", true, true);
    }
    Theatre& theatre() { return *kivo->theatre; }
    std::string current() const {
        Stage* s = kivo->theatre->getCurrentStage();
        return s && !s->isDestroyed() ? s->getName() : "<none>";
    }
    // The colour drawn at an offset from the content centre.
    static std::array<int, 4> colourAt(double dx, double dy) {
        auto& screen = engine::display::Display::current();
        const double x = screen.contentCenterX() + dx, y = screen.contentCenterY() + dy;
        auto shot = screen.captureBoundsTexture(engine::display::Bounds::of(x - 2, y - 2, x + 2, y + 2));
        return shot ? testing_support::pixelAt(*shot, 2, 2) : std::array<int, 4>{-1, -1, -1, -1};
    }
    static Json at(double dx, double dy, std::string_view phase = {}) {
        const auto& screen = engine::display::Display::current();
        Json e = {{"x", screen.contentCenterX() + dx}, {"y", screen.contentCenterY() + dy}};
        if (!phase.empty()) e["phase"] = std::string(phase);
        return e;
    }
    void click(double dx, double dy) {
        theatre().input(at(dx, dy));
        theatre().input(at(dx, dy, "justPressed"));
        theatre().input(at(dx, dy, "justReleased"));
        stepFrames(1);
    }

    testing_support::TempDirs dirs;
};

TEST_F(TheatreGateway, TheCardTakesOverFromTheEnteringRoomWhichThenPlaysWithItsWindow) {
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    ASSERT_TRUE(theatre().changeStage("noscripts"));
    stepFrames(1);
    ASSERT_TRUE(theatre().changeStage("gateway"));
    // The card is current and shows; the room that entered it is gone, not left covered in black.
    EXPECT_EQ(current(), "kivo-assets-stages-newChapter");
    EXPECT_EQ(kivo->chapters->getCurrent(), 1);
    EXPECT_FALSE(theatre().isChangingStage());
    stepFrames(1);
    for (const auto& s : theatre().getStages()) EXPECT_NE(s->getName(), "gateway");
    EXPECT_TRUE(theatre().getCurrentStage()->isVisible());
    stepFrames(460);
    // The card handed over: the room is built afresh, its guard lifts the cover.
    ASSERT_EQ(current(), "gateway");
    EXPECT_FALSE(kivo->chapters->isChanging());
    const auto room = colourAt(0, -120);
    EXPECT_NEAR(room[2], 153, 6) << room[0] << "," << room[1] << "," << room[2];
    EXPECT_LT(room[0], 40);

    // The chest opens the modal window, drawn above the room.
    click(0, 0);
    ASSERT_NE(theatre().getPrimaryWindow(), nullptr);
    const auto window = colourAt(0, -50);
    EXPECT_GT(window[0], 200);
    EXPECT_GT(window[1], 200);
    EXPECT_LT(window[2], 80);

    // Its exit leads on and takes the window along.
    click(60, 0);
    EXPECT_EQ(current(), "hallway");
    EXPECT_FALSE(theatre().hasPrimaryWindow());
    stepFrames(1);
    EXPECT_EQ(theatre().getStages().size(), 1u);
}

}  // namespace
