// The flat's main room: what it takes on entry, the painting over the safe, the clippings, the
// computer's way in and the screen saver's ten seconds counted across visits.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Enters the main room with chosen flags and items and checks what it shows, what it takes away
// and where its props lead. Much of its state belongs to other stages: the safe's pieces and lock,
// the computer's login, code and screen saver, and the box on the coffee table. The tests
// therefore set those flags directly and then enter the room, entering again where a change must
// show or be forgotten.
const char* const kRoom = "city1-apartment-inside-mainRoom";
const char* const kComputer = "city1-apartment-inside-mainRoom-computer";

class MainRoom : public ApartmentRoom {
  protected:
    // Takes the stage as well as the name, since the room reads flags owned by other stages.
    static void set(const char* stage, const char* name, const Json& value = true) {
        kivo->flags->set(stageFlag(stage, name), value);
    }
    static bool saverOn() { return flag(kComputer, "screensaverActive") == Json(true); }
};

TEST_F(MainRoom, EnteringDropsTheToolsOfTheStreetEveryTime) {
    const char* const items[] = {"charcoal", "umbrella",  "rollOfTape", "paintScraper",
                                 "emptyCup", "filledCup", "postcard"};
    // The second round hands the items out again, so a room that dropped them on the first visit
    // only would fail. The tape is the control: it must survive both visits.
    for (int visit = 0; visit < 2; ++visit) {
        for (const char* item : items) kivo->inventory->pickupItem(item, true);
        kivo->inventory->pickupItem("videoTape", true);
        enter(kRoom);
        for (const char* item : items) EXPECT_FALSE(held(item)) << item << " visit " << visit;
        EXPECT_TRUE(held("videoTape"));
    }
    EXPECT_EQ(flag("city1-apartment-inside-bedroom", "radioOff"), Json(true));
}

TEST_F(MainRoom, TheFirstTouchOfThePaintingRevealsTheSafeAndTheSecondLeadsToItsLock) {
    enter(kRoom);
    EXPECT_FALSE(shown("safe"));
    tap("painting");
    EXPECT_EQ(stageName(), kRoom);
    EXPECT_TRUE(shown("safe"));
    EXPECT_EQ(prop("painting")->getName(), "|hidden safe|");
    // The reveal is kept: on a new visit the safe is already showing, so the next touch leads on
    // instead of revealing it again.
    enter(kRoom);
    EXPECT_TRUE(shown("safe"));
    EXPECT_EQ(prop("painting")->getName(), "|hidden safe|");
    tap("painting");
    EXPECT_EQ(stageName(), "city1-apartment-inside-mainRoom-painting-safe");
    set("city1-apartment-inside-mainRoom-painting-safe", "safeUnlocked");
    enter(kRoom);
    // With safeUnlocked set, the same touch bypasses the lock and goes to the open safe.
    tap("painting");
    EXPECT_EQ(stageName(), "city1-apartment-inside-mainRoom-painting-safe-open");
}

TEST_F(MainRoom, ThePlacedPiecesShowInTheRoom) {
    set("city1-apartment-inside-mainRoom-painting-safe", "piece3Replaced");
    enter(kRoom);
    // Matches by the index property, not the instance number: the prop with index 3 must be
    // visible and the other three hidden.
    for (std::size_t n = 1; n <= 4; ++n)
        EXPECT_EQ(prop("piece", n)->isVisible(), prop("piece", n)->getProperty("index") == Json(3)) << n;
}

struct ComputerCase {
    std::string name;
    bool sent;
    bool entered;
    std::string target;
};

// Cases print by name, as their tests are named.
std::ostream& operator<<(std::ostream& out, const ComputerCase& c) {
    return out << c.name;
}

class MainRoomComputer : public MainRoom, public ::testing::WithParamInterface<ComputerCase> {};

TEST_P(MainRoomComputer, TheComputerLeadsStraightToTheKeypadWhileTheCodeIsOut) {
    if (GetParam().sent) set(kComputer, "2faSent");
    if (GetParam().entered) set(kComputer, "2faEntered");
    enter(kRoom);
    tap("computer");
    EXPECT_EQ(stageName(), GetParam().target);
}

// The keypad is the target only while the code is sent but not yet entered; before and after that
// the computer stage opens as usual.
INSTANTIATE_TEST_SUITE_P(Code, MainRoomComputer,
                         ::testing::Values(ComputerCase{"NotSent", false, false, kComputer},
                                           ComputerCase{"Sent", true, false,
                                                        std::string(kComputer) + "-fenwoldMail-2fa-enterPin"},
                                           ComputerCase{"Typed", true, true, kComputer}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MainRoom, TheLoginAndTheOpenBoxShowByTheirFlags) {
    enter(kRoom);
    EXPECT_TRUE(shown("login"));
    EXPECT_FALSE(shown("boxOpen"));
    set(kComputer, "loggedIn");
    set(kComputer, "rememberMeTicked");
    set("city1-apartment-inside-mainRoom-coffeeTable-box-puzzle", "boxOpen");
    enter(kRoom);
    EXPECT_FALSE(shown("login"));
    EXPECT_TRUE(shown("boxOpen"));
}

TEST_F(MainRoom, OneClippingShowsAtATimeAndATouchPutsItDown) {
    enter(kRoom);
    tap("newspaper", 1);
    EXPECT_TRUE(shown("clipping1"));
    // Opening the second clipping without closing the first must replace it.
    tap("newspaper", 2);
    EXPECT_FALSE(shown("clipping1"));
    EXPECT_TRUE(shown("clipping2"));
    tap("clipping2");
    EXPECT_FALSE(shown("clipping2"));
    tap("newspaper", 3);
    // The third clipping is left open on purpose: re-entering the room has to close it.
    enter(kRoom);
    EXPECT_FALSE(shown("clipping3"));
}

TEST_F(MainRoom, TheStoppedScreenSaverComesBackAfter600FramesCountedAcrossVisits) {
    set(kComputer, "screensaverActive", false);
    // The flag is stored as false beforehand, the state in which a touch on the computer leaves
    // the stopped screen saver.
    build(kRoom);
    EXPECT_FALSE(shown("screensaverAnim"));
    stepFrames(400);
    EXPECT_FALSE(saverOn());
    enter(kComputer);
    build(kRoom);
    // 400 + 190 = 590 frames in the room, still ten short of the limit. The 20 that follow make
    // 610. Had the count restarted with the second visit, it would stand at only 210 and the saver
    // would stay off.
    stepFrames(190);
    EXPECT_FALSE(saverOn());
    stepFrames(20);
    EXPECT_TRUE(saverOn());
    EXPECT_TRUE(shown("screensaverAnim"));
}

TEST_F(MainRoom, TheRoomsVoiceLinePlaysOnTheFirstVisitOnly) {
    enter(kRoom);
    EXPECT_EQ(flag(kRoom, "introTextSeen"), Json(true));
    // The flag is set on entry, but the voice line starts after a delay, so it is looked for only
    // after 550 ms.
    waitMs(550);
    EXPECT_TRUE(kivo->audio->isPlaying("will-locations-will_apartment_home"));
    // Without this the line from the first visit could still be playing and be taken for a second
    // start.
    kivo->audio->stopAll();
    enter(kRoom);
    waitMs(550);
    EXPECT_FALSE(kivo->audio->isPlaying("will-locations-will_apartment_home"));
}

}  // namespace
