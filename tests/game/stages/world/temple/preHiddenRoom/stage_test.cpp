// The pre-hidden room: the star hatch shut until the car maze's finish, its opening played once,
// the weight taken, and the curtains shared by the room and its window.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kivo/services/audio.h"
#include "kivo/stage/props/animation.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Tests a room whose state is kept in flags and shared with its window and the maze. The maze's
// finish flag makes the room's next build open the hatch, and that build stores hatchOpen so that
// later ones show the end picture. Both curtain stages read and write flags under the room's name,
// whichever of them is current. Tests therefore set flags before entering, since a stage takes
// them up when it is built.
const char* const kRoom = "world-temple-preHiddenRoom";
const char* const kWindow = "world-temple-preHiddenRoom-window";
const char* const kMaze = "world-temple-hiddenRoom";

class TemplePreHiddenRoom : public RoomFixture {
  protected:
    // Needs a stage that holds hatchAnim to be current, and looks the prop up anew on each call
    // because entering a stage again builds new props.
    static Animation& hatchAnim() { return *dynamic_cast<Animation*>(prop("hatchAnim")); }
    // Joins verb and name, as in "pickUp |weight|", so one comparison catches either of them
    // changing without the other.
    static std::string label() {
        return prop("hatch")->getVerb().get<std::string>() + " " + prop("hatch")->getName();
    }
    // Nine pictures of six frames each, and a few more.
    static void openingEnds() { stepFrames(9 * 6 + 5); }
};

TEST_F(TemplePreHiddenRoom, BeforeTheFinishTheHatchOnlyAnswers) {
    enter(kRoom);
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>("world-temple-entrance"));
    EXPECT_EQ(hatchAnim().getFrame(), 1);
    EXPECT_TRUE(hatchAnim().isPaused());
    EXPECT_FALSE(shown("noWeight"));
    tap("hatch");
    EXPECT_TRUE(said("|It's a stone hatch with a star symbol on it. Naturally.|"));
    EXPECT_FALSE(held("weight2"));
    EXPECT_EQ(stage().getFocus(), nullptr);
    // Null means the flag was never stored, which is stricter than finding it false: the visit
    // must leave no trace.
    EXPECT_TRUE(stage().getFlag("hatchOpen").is_null());
}

TEST_F(TemplePreHiddenRoom, TheOpeningPlaysOnceAfterTheFinish) {
    setFlag("finishReached", true, kMaze);
    enter(kRoom);
    // Stored as soon as the room is built, not when the animation ends, so leaving halfway does
    // not bring the opening back.
    EXPECT_TRUE(isOn("hatchOpen", kRoom));
    EXPECT_FALSE(hatchAnim().isPaused());
    EXPECT_TRUE(kivo->audio->isPlaying("temple-carHatchOpen"));
    EXPECT_EQ(label(), "lookAt |hatch|");
    openingEnds();
    EXPECT_TRUE(hatchAnim().isPaused());
    EXPECT_FALSE(kivo->audio->isPlaying("temple-carHatchOpen"));
    EXPECT_EQ(label(), "pickUp |weight|");

    enter("world-temple-entrance");
    enter(kRoom);
    // The last of the nine pictures, reached without playing: the second build jumps to the end
    // and starts no sound.
    EXPECT_EQ(hatchAnim().getFrame(), 9);
    EXPECT_TRUE(hatchAnim().isPaused());
    EXPECT_FALSE(kivo->audio->isPlaying("temple-carHatchOpen"));
    EXPECT_EQ(label(), "pickUp |weight|");
}

TEST_F(TemplePreHiddenRoom, TheWeightCanBeTakenWhileTheHatchOpens) {
    setFlag("finishReached", true, kMaze);
    enter(kRoom);
    tap("hatch");
    EXPECT_TRUE(held("weight2"));
    EXPECT_TRUE(shown("noWeight"));
    // The tap already takes the weight, though the label has not yet changed to offer it. With the
    // weight gone, the end of the opening must not switch the label to pickUp either.
    EXPECT_EQ(label(), "lookAt |hatch|");
    openingEnds();
    EXPECT_EQ(label(), "lookAt |hatch|");
    tap("hatch");
    EXPECT_TRUE(said("|It's empty now.|"));

    // With the weight out of the inventory, the room has to remember by itself that it was taken;
    // if it looked only at what is held, it would offer the weight again.
    kivo->inventory->dropItem("weight2");  // placed on the scale
    enter("world-temple-entrance");
    enter(kRoom);
    EXPECT_TRUE(shown("noWeight"));
    EXPECT_EQ(label(), "lookAt |hatch|");
    tap("hatch");
    EXPECT_TRUE(said("|It's empty now.|"));
    EXPECT_FALSE(held("weight2"));
}

// The maze's finish left within its half second: the room has not been seen yet, so its next
// build plays the opening.
TEST_F(TemplePreHiddenRoom, TheFinishLeftAtOnceStillOpensTheHatchOnTheNextVisit) {
    setFlag("carPlaced", true, kMaze);
    enter(kMaze);
    auto drive = [](int column, int row, int frames) {
        for (Prop* c : stage().getProps("cell"))
            if (c->getProperty("column") == Json(column) && c->getProperty("row") == Json(row)) {
                // The press goes in as raw input at the cell's own place on the screen, so the
                // route is given in columns and rows and not in coordinates.
                const auto at = c->getVisual()->localToContent(0, 0);
                kivo->theatre->input(Json{{"x", at.x}, {"y", at.y}, {"phase", "justPressed"}});
                kivo->theatre->input(Json{{"x", at.x}, {"y", at.y}, {"phase", "justReleased"}});
            }
        stepFrames(frames);
    };
    drive(5, 7, 400);
    drive(5, 3, 400);
    drive(4, 1, 400);
    // Long enough to reach the finish, short enough to leave before the half second after it has
    // run out. The earlier drives get 400 frames so that the car has arrived before the next
    // press.
    drive(3, 1, 40);
    ASSERT_TRUE(isOn("finishReached", kMaze));
    enter("world-temple-entrance");
    stepFrames(60);
    // A change of stage still pending from the finish must not pull the player out of the
    // entrance.
    EXPECT_EQ(current(), "world-temple-entrance");
    EXPECT_TRUE(stage().getFlag("hatchOpen", kRoom).is_null());
    enter(kRoom);
    EXPECT_TRUE(isOn("hatchOpen", kRoom));
    EXPECT_FALSE(hatchAnim().isPaused());
}

// The curtains: which props each side's flags show in both stages.
struct CurtainCase {
    const char* name;
    bool hung;
    Json leftOpen, rightOpen;
    bool leftClosedShown, leftOpenShown, rightClosedShown, rightOpenShown;
};

void PrintTo(const CurtainCase& c, std::ostream* os) {
    *os << c.name;
}

class TemplePreHiddenRoomCurtains : public TemplePreHiddenRoom,
                                    public ::testing::WithParamInterface<CurtainCase> {};

TEST_P(TemplePreHiddenRoomCurtains, ShowTheirFlagsInTheRoomAndTheWindow) {
    const auto& c = GetParam();
    if (c.hung) setFlag("curtainReplaced", true, kRoom);
    if (!c.leftOpen.is_null()) setFlag("leftCurtainOpen", c.leftOpen, kRoom);
    if (!c.rightOpen.is_null()) setFlag("rightCurtainOpen", c.rightOpen, kRoom);
    for (const char* name : {kRoom, kWindow}) {
        enter(name);
        EXPECT_EQ(shown("curtainLeftClosed"), c.leftClosedShown) << name;
        EXPECT_EQ(shown("curtainLeftOpen"), c.leftOpenShown) << name;
        EXPECT_EQ(shown("curtainRightClosed"), c.rightClosedShown) << name;
        EXPECT_EQ(shown("curtainRightOpen"), c.rightOpenShown) << name;
    }
}

// No name generator is given, so GoogleTest numbers these cases and the name appears only through
// PrintTo.
INSTANTIATE_TEST_SUITE_P(
    States, TemplePreHiddenRoomCurtains,
    ::testing::Values(CurtainCase{"NoFlags", false, nullptr, nullptr, false, false, true, false},
                      CurtainCase{"LeftOpenButNotHung", false, true, true, false, false, false, true},
                      CurtainCase{"HungAndClosed", true, nullptr, false, true, false, true, false},
                      CurtainCase{"HungLeftOpen", true, true, nullptr, false, true, true, false}));

TEST_F(TemplePreHiddenRoom, ACurtainDrawnInTheRoomShowsInTheWindowAndBack) {
    enter(kRoom);
    tap("curtainRightClosed");
    EXPECT_TRUE(isOn("rightCurtainOpen", kRoom));
    EXPECT_TRUE(shown("curtainRightOpen"));
    EXPECT_FALSE(shown("curtainRightClosed"));
    EXPECT_EQ(stage().getFocus(), nullptr);
    // The room draws its curtains silently.
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(kivo->audio->isPlaying("temple-curtainOpen" + std::to_string(n)));

    tap("window");
    ASSERT_EQ(current(), kWindow);
    EXPECT_TRUE(shown("curtainRightOpen"));
    tap("curtainRightOpen");
    // Closing stores false and does not remove the flag, so the comparison is with false and not
    // with null.
    EXPECT_EQ(stage().getFlag("rightCurtainOpen", kRoom), Json(false));
    bool closing = false;
    // The sound is one of three variants, so whichever of them plays will do.
    for (int n = 1; n <= 3; ++n)
        closing = closing || kivo->audio->isPlaying("temple-curtainClose" + std::to_string(n));
    EXPECT_TRUE(closing);
    tap("curtainRightClosed");
    bool opening = false;
    for (int n = 1; n <= 3; ++n)
        opening = opening || kivo->audio->isPlaying("temple-curtainOpen" + std::to_string(n));
    EXPECT_TRUE(opening);

    // The window was reached by a tap in the room, and the curtain last drawn there must be open
    // here too.
    kivo->theatre->goToPreviousStage();
    stepFrames(2);
    EXPECT_EQ(current(), kRoom);
    EXPECT_TRUE(shown("curtainRightOpen"));
}

// The curtain hangs whatever prop of either stage it is used on; then the left side draws too.
struct HangCase {
    const char* stage;
    const char* prop;
};

void PrintTo(const HangCase& c, std::ostream* os) {
    *os << c.stage << " " << c.prop;
}

class TemplePreHiddenRoomHang : public TemplePreHiddenRoom, public ::testing::WithParamInterface<HangCase> {};

TEST_P(TemplePreHiddenRoomHang, TakesTheCurtainOnAnyProp) {
    enter(GetParam().stage);
    EXPECT_FALSE(shown("curtainLeftClosed"));
    EXPECT_TRUE(useItemOn("curtain", GetParam().prop));
    EXPECT_FALSE(held("curtain"));
    EXPECT_TRUE(isOn("curtainReplaced", kRoom));
    EXPECT_TRUE(shown("curtainLeftClosed"));
    // The hung curtain starts closed and must react at once, without the stage being entered
    // again.
    tap("curtainLeftClosed");
    EXPECT_TRUE(isOn("leftCurtainOpen", kRoom));
    EXPECT_TRUE(shown("curtainLeftOpen"));
}

INSTANTIATE_TEST_SUITE_P(Props, TemplePreHiddenRoomHang,
                         ::testing::Values(HangCase{kRoom, "hatch"}, HangCase{kRoom, "curtainRightClosed"},
                                           HangCase{kRoom, "background"}, HangCase{kWindow, "hiddenRoom"},
                                           HangCase{kWindow, "background"}));

TEST_F(TemplePreHiddenRoom, OtherItemsAreNotHung) {
    enter(kWindow);
    EXPECT_FALSE(useItemOn("staff", "curtainRightClosed"));
    EXPECT_TRUE(held("staff"));
    EXPECT_TRUE(stage().getFlag("curtainReplaced", kRoom).is_null());
}

TEST_F(TemplePreHiddenRoom, TheWindowLooksIntoTheHiddenRoomWhichComesBackHere) {
    enter(kWindow);
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(kRoom));
    tap("hiddenRoom");
    EXPECT_EQ(current(), kMaze);
    // The maze was entered through the window, so going back must lead to the window and not to
    // the room.
    kivo->theatre->goToPreviousStage();
    stepFrames(2);
    EXPECT_EQ(current(), kWindow);
}

}  // namespace
