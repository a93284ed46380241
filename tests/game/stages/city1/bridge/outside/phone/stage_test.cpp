// The payphone close-up: the handset, the call's timeline and leaving mid-call.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include "kivo/libs/cursor/cursor_library.h"
#include "tests/game/stages/city1/bridge/outside/outside_room.h"

namespace {

using namespace outside_test;

class Payphone : public OutsideRoom {
  protected:
    // The cursor is shared by all tests and a call switches it off. Enabling it here keeps a test
    // that ends in mid-call from passing a disabled cursor to the next one.
    void TearDown() override {
        Pockle.Cursor.enable();
        OutsideRoom::TearDown();
    }
    // An unset flag is not equal to true, so it counts as not heard.
    static bool heard() { return kivo->flags->get(phoneFlag("phoneCallHeard")) == Json(true); }
};

TEST_F(Payphone, LiftingTheHandsetWhileQuietShowsItAndPuttingItBackRestoresPickUp) {
    enter("city1-bridge-outside-phone");
    EXPECT_FALSE(shown("phoneAnswered"));
    tap("phone");
    EXPECT_TRUE(shown("phoneAnswered"));
    EXPECT_FALSE(shown("blocker"));
    EXPECT_EQ(prop("phone")->getVerb(), Json("putDown"));
    tap("phone");
    EXPECT_FALSE(shown("phoneAnswered"));
    EXPECT_EQ(prop("phone")->getVerb(), Json("pickUp"));
    // A call lasts eight seconds, so nine seconds of silence show that lifting a quiet handset
    // started none.
    waitMs(9000);
    EXPECT_FALSE(heard());
}

TEST_F(Payphone, TheCallRunsEightSecondsWithTheBarsThenSetsItsFlagsAndPlaysTheFlashback) {
    // The ringing flag is set before entering, which is what makes the same tap on the phone
    // answer a call instead of just lifting the handset.
    kivo->flags->set(phoneFlag("phoneRinging"), true);
    enter("city1-bridge-outside-phone");
    EXPECT_TRUE(shown("phoneLight"));
    tap("phone");
    stepFrames(1);
    EXPECT_TRUE(shown("blocker"));
    EXPECT_TRUE(shown("phoneAnsweredLit"));
    EXPECT_FALSE(shown("phoneLight"));
    EXPECT_EQ(alpha("topBar"), 1);
    EXPECT_EQ(alpha("bottomBar"), 1);
    EXPECT_FALSE(Pockle.Cursor.isEnabled());
    // Releases during the call are ignored.
    tap("phone");
    EXPECT_TRUE(shown("phoneAnsweredLit"));
    // The two waits lie on either side of the call's end: nothing is set after 7900 ms, and by
    // 8100 ms the flags are written, the cursor is back and the flashback is the current stage.
    waitMs(7900);
    EXPECT_FALSE(heard());
    EXPECT_EQ(current().getName(), "city1-bridge-outside-phone");
    waitMs(200);
    EXPECT_TRUE(heard());
    EXPECT_EQ(kivo->flags->get(phoneFlag("phoneRinging")), Json(false));
    EXPECT_EQ(kivo->flags->get(phoneFlag("phoneAnswered")), Json(true));
    EXPECT_EQ(kivo->flags->get("currentFlashback"), Json("driving"));
    EXPECT_TRUE(Pockle.Cursor.isEnabled());
    EXPECT_EQ(current().getName(), "flashback");
    // The flashback returns here, which flashes and calls nobody.
    waitMs(3500);
    EXPECT_EQ(current().getName(), "city1-bridge-outside-phone");
    EXPECT_FALSE(shown("phoneLight"));
    // The bars are back at their resting alpha, so the return did not start the call again.
    EXPECT_EQ(alpha("topBar"), 0.01);
}

TEST_F(Payphone, LeavingMidCallChangesNoFlagAndThePhoneRingsOnTheNextVisit) {
    kivo->flags->set(phoneFlag("phoneRinging"), true);
    enter("city1-bridge-outside-phone");
    tap("phone");
    waitMs(4000);
    enter("city1-bridge-outside");
    // Together with the 4000 ms before leaving this makes ten seconds, more than a whole call. A
    // timeline that went on after its stage was left would have set the flags by now.
    waitMs(6000);
    EXPECT_FALSE(heard());
    EXPECT_EQ(kivo->flags->get(phoneFlag("phoneRinging")), Json(true));
    // A finished call would have stored "driving" here; the value belongs to the hub just entered.
    EXPECT_EQ(kivo->flags->get("currentFlashback"), Json("drivingNoCar"));
    EXPECT_TRUE(Pockle.Cursor.isEnabled());
    enter("city1-bridge-outside-phone");
    EXPECT_TRUE(shown("phoneLight"));
}

TEST_F(Payphone, TheRingingStopsByItselfOnceTheFlagIsCleared) {
    kivo->flags->set(phoneFlag("phoneRinging"), true);
    enter("city1-bridge-outside-phone");
    EXPECT_TRUE(shown("phoneLight"));
    kivo->flags->set(phoneFlag("phoneRinging"), false);
    // This gives the ringing time to notice the cleared flag and put the light out. The longer
    // wait after it shows that no later blink brings the light back.
    waitMs(2100);
    EXPECT_FALSE(shown("phoneLight"));
    waitMs(4000);
    EXPECT_FALSE(shown("phoneLight"));
}

}  // namespace
