// The box of controls on its real definition ("requiredSequence" turn, press, pull, slide): the
// lights count the right commands, a wrong one resets half a second later, the hint comes once.

#include "kivo/stage/stage.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "kivo/services/audio.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

constexpr const char* kBopit = "city2-hangar-hangar-bopit";
constexpr const char* kHint = "|Hmm, looks like I’m supposed to guess the sequence?|";

class HangarFloorBopit : public RoomFixture {
  protected:
    static int lit() {
        int n = 0;
        for (Prop* light : stage().getProps("light"))
            if (light->isVisible()) ++n;
        return n;
    }
    // The control of a command, tapped.
    static void give(const std::string& command) {
        static const std::map<std::string, std::string> control = {
            {"press", "button"}, {"turn", "wheel"}, {"pull", "puller"}, {"slide", "slider"}};
        // Where the part stands now: the slider and the handle move.
        Prop* part = prop(control.at(command));
        ASSERT_NE(part, nullptr);
        const auto at = part->getVisual()->localToContent(0, 0);
        kivo->theatre->input(Json{{"x", at.x}, {"y", at.y}, {"phase", "justPressed"}});
        kivo->theatre->input(Json{{"x", at.x}, {"y", at.y}, {"phase", "justReleased"}});
        stepFrames(2);
    }
    static double x(std::string_view id) { return prop(id)->getVisual()->x; }
};

TEST_F(HangarFloorBopit, TheRightSequenceLightsEveryLightAndOpensTheHatch) {
    enter(kBopit);
    EXPECT_FALSE(shown("hatchOpen"));
    EXPECT_FALSE(shown("binoculars"));
    EXPECT_EQ(lit(), 0);
    int n = 0;
    for (const char* command : {"turn", "press", "pull", "slide"}) {
        give(command);
        EXPECT_EQ(lit(), ++n) << command;
    }
    EXPECT_TRUE(isOn("hatchOpen", kBopit));
    EXPECT_TRUE(kivo->audio->isPlaying("generic-doorUnlock"));
    EXPECT_FALSE(shown("hatchOpen"));
    waitMs(520);
    EXPECT_TRUE(shown("hatchOpen"));
    EXPECT_TRUE(shown("binoculars"));
    // The solved box takes no more commands.
    give("slide");
    waitMs(600);
    EXPECT_EQ(lit(), 4);
    tap("binoculars");
    EXPECT_TRUE(held("binoculars"));
    enter("city2-hangar-hangar");
    kivo->audio->stopAll();
    enter(kBopit);
    EXPECT_TRUE(shown("hatchOpen"));
    EXPECT_FALSE(shown("binoculars"));
    EXPECT_TRUE(kivo->audio->isPlaying("house-cogHatchOpen"));
}

TEST_F(HangarFloorBopit, TheButtonLightsOnlyWhileHeld) {
    enter(kBopit);
    press("button");
    stepFrames(1);
    EXPECT_DOUBLE_EQ(prop("button")->getVisual()->alpha, 1);
    EXPECT_TRUE(kivo->audio->isPlaying("generic-buttonIn"));
    release("button");
    stepFrames(1);
    EXPECT_DOUBLE_EQ(prop("button")->getVisual()->alpha, 0.01);
}

struct Slip {
    const char* name;
    std::vector<std::string> commands;
    bool hint;
};

void PrintTo(const Slip& s, std::ostream* os) {
    *os << s.name;
}

class HangarFloorBopitSlip : public HangarFloorBopit, public ::testing::WithParamInterface<Slip> {};

TEST_P(HangarFloorBopitSlip, ResetsHalfASecondLaterWithTheHintOnlyAfterARightCommand) {
    enter(kBopit);
    for (const auto& command : GetParam().commands) give(command);
    waitMs(520);
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(said(kHint), GetParam().hint);
    EXPECT_EQ(isOn("failedAtleastOnce", kBopit), GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(
    Slips, HangarFloorBopitSlip,
    ::testing::Values(Slip{"wrongFirst", {"press"}, false}, Slip{"wrongSecond", {"turn", "slide"}, true},
                      // The wheel still turning: the second turn moves nothing but counts.
                      Slip{"turnWhileTurning", {"turn", "turn"}, true},
                      // The handle already out: the second pull counts as a pull.
                      Slip{"pullWhileOut", {"turn", "press", "pull", "pull"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HangarFloorBopit, TheHintIsShownOnceInTheSave) {
    setFlag("failedAtleastOnce", true, kBopit);
    enter(kBopit);
    give("turn");
    give("turn");
    waitMs(520);
    EXPECT_FALSE(said(kHint));
}

TEST_F(HangarFloorBopit, CommandsBeforeTheResetCountOnTheOldStepAndTheResetStillComes) {
    enter(kBopit);
    give("turn");
    give("slide");
    give("press");
    EXPECT_EQ(lit(), 2);
    waitMs(520);
    EXPECT_EQ(lit(), 0);
    // Back at the start: the sequence works from the first command.
    for (const char* command : {"turn", "press", "pull", "slide"}) give(command);
    EXPECT_TRUE(isOn("hatchOpen", kBopit));
}

TEST_F(HangarFloorBopit, TheHandleSpringsBackOnTheResetAndTheWheelTurnsOnce) {
    enter(kBopit);
    const double rest = x("puller");
    give("turn");
    give("turn");
    give("press");
    waitMs(200);
    // One full turn, not two.
    waitMs(1100);
    EXPECT_NEAR(prop("wheel")->getVisual()->rotation, -360, 1e-6);
    give("turn");
    give("press");
    give("pull");
    waitMs(150);
    EXPECT_NEAR(x("puller"), rest + 30, 1e-6);
    give("press");
    waitMs(520);
    waitMs(100);
    EXPECT_NEAR(x("puller"), rest, 1e-6);
    EXPECT_EQ(lit(), 0);
}

}  // namespace
