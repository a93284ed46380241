// The apartment lift on its real landings: journey times, the call order that opens the second
// floor, and landings left mid-journey.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kivo/frontend/frontend.h"
#include "tests/game/seen_check.h"
#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

const char* const kFoyer = "city1-apartment-foyer";

// Any floor other than B, G or 1 leads to the second floor's landing.
std::string landingOf(const std::string& floor) {
    if (floor == "B") return "city1-apartment-basement";
    if (floor == "G") return kFoyer;
    if (floor == "1") return "city1-apartment-floor1";
    return "city1-apartment-floor2-lift";
}

class Lift : public ApartmentRoom {
  protected:
    // One list of calls is shared by all the landings, which is how an order can be built up
    // across stages.
    static Json calls() { return kivo->flags->get("apartment-lift-currentSequence"); }
    // The car's floor is kept among the foyer's flags, whichever landing is standing.
    static Json carFloor() { return flag(kFoyer, "currentFloor"); }
    // True for an opening and for a jam alike; sequenceOf tells which of them is playing.
    static bool doorsMoved() { return shown("doorAnimation"); }
    // Builds the landing anew each time, even if it is the current one, so a journey still under
    // way on the old landing is dropped.
    static void call(const std::string& floor) {
        enter(landingOf(floor));
        tap("liftButton");
    }
    // Steps until the doors move (open or jam), at most the longest journey.
    static void waitForArrival() {
        // 300 frames are five seconds, more than the 4.5 of the longest journey. If the doors
        // never move the loop just ends, and the caller's checks have to catch it.
        for (int frame = 0; frame < 300 && !doorsMoved(); ++frame) stepFrames(1);
    }
    static std::string sequenceOf(std::string_view id) {
        Animation* a = animation(id);
        return a ? a->getCurrentSequence() : "(none)";
    }
};

TEST_F(Lift, ANewGameHasTheCarInTheBasementAndAGroundFloorCallStepsUpAndOpens) {
    enter(kFoyer);
    EXPECT_EQ(state("floorDisplay"), "B");
    EXPECT_EQ(carFloor(), Json("B"));
    tap("liftButton");
    EXPECT_EQ(calls(), Json::array({"G"}));
    // The flag takes the target floor as soon as the call is made, while the display still shows
    // B. It says where the car is going, not where it is.
    EXPECT_EQ(carFloor(), Json("G"));
    // The waits add up: the display changes between 2.4 and 2.6 seconds, and the doors open
    // between 3.4 and 3.6.
    waitMs(2100);
    EXPECT_EQ(state("floorDisplay"), "B");
    waitMs(300);
    EXPECT_EQ(state("floorDisplay"), "B");
    waitMs(200);
    EXPECT_EQ(state("floorDisplay"), "G");
    waitMs(800);
    EXPECT_FALSE(doorsMoved());
    waitMs(200);
    EXPECT_TRUE(doorsMoved());
    EXPECT_EQ(sequenceOf("doorAnimation"), "open");
}

// arrivalMs is counted from the call, with the car in the basement of a new game.
struct Journey {
    const char* name;
    std::string floor;
    double arrivalMs;
};

void PrintTo(const Journey& journey, std::ostream* os) {
    *os << journey.name;
}

class LiftJourney : public Lift, public ::testing::WithParamInterface<Journey> {};

TEST_P(LiftJourney, FromTheBasementTheCarArrivesAfterItsTime) {
    call(GetParam().floor);
    // Looks just before and just after the arrival. For the ground floor 3440 ms gives 206 frames
    // with the doors shut, and 7 more make 213, past the 210 of 3500 ms.
    waitMs(GetParam().arrivalMs - 60);
    EXPECT_FALSE(doorsMoved());
    waitMs(120);
    EXPECT_TRUE(doorsMoved());
    EXPECT_EQ(state("floorDisplay"), GetParam().floor);
}

INSTANTIATE_TEST_SUITE_P(EachFloor, LiftJourney,
                         ::testing::Values(Journey{"Basement", "B", 100}, Journey{"Ground", "G", 3500},
                                           Journey{"First", "1", 4000}, Journey{"Second", "2", 4500}),
                         [](const auto& info) { return std::string(info.param.name); });

// floors must end with "2", since the outcome is read on the second floor's landing.
struct CallOrder {
    const char* name;
    std::vector<std::string> floors;
    bool opens;
};

void PrintTo(const CallOrder& order, std::ostream* os) {
    *os << order.name;
}

class LiftCallOrder : public Lift, public ::testing::WithParamInterface<CallOrder> {};

// Each call but the last is left at once: a call counts from the moment it is made.
TEST_P(LiftCallOrder, TheSecondFloorOpensOnlyAfterTheRightSixCalls) {
    for (const std::string& floor : GetParam().floors) call(floor);
    ASSERT_EQ(stageName(), "city1-apartment-floor2-lift");
    waitForArrival();
    waitMs(50);
    const bool opens = GetParam().opens;
    // Compared with true, so a flag that was never set counts as locked.
    EXPECT_EQ(kivo->flags->get("apartment-lift-unlocked") == Json(true), opens);
    EXPECT_EQ(shown("liftOpen"), opens);
    EXPECT_TRUE(shown("crowbarAnimation"));
    EXPECT_EQ(sequenceOf("crowbarAnimation"), opens ? "open" : "jam");
    EXPECT_EQ(sequenceOf("doorAnimation"), opens ? "open" : "jam");
    if (opens) {
        tap("liftOpen");
        EXPECT_TRUE(held("crowbar"));
    } else {
        // The jam plays out and hides; the landing can call again.
        waitMs(1500);
        EXPECT_FALSE(shown("crowbarAnimation"));
        EXPECT_FALSE(doorsMoved());
    }
}

// Only the last six calls are kept. In the second order the leading 1 drops out and leaves the
// right six. In the third the list ends as 1, G, G, B, G, 2, so a repeated floor counts as a call
// of its own and spoils the order.
INSTANTIATE_TEST_SUITE_P(
    Orders, LiftCallOrder,
    ::testing::Values(CallOrder{"RightSix", {"B", "1", "G", "B", "G", "2"}, true},
                      CallOrder{"OnlyTheLastSixCount", {"1", "B", "1", "G", "B", "G", "2"}, true},
                      CallOrder{"GroundTwiceInARow", {"B", "1", "G", "G", "B", "G", "2"}, false},
                      CallOrder{"TooFew", {"1", "G", "B", "G", "2"}, false},
                      CallOrder{"SecondFloorAlone", {"2"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lift, ACallFromTheCarsOwnFloorOpensAfterATenthOfASecondAndStillCounts) {
    kivo->flags->set(stageFlag(kFoyer, "currentFloor"), "1");
    call("1");
    // Three frames, then four more: at 50 ms the doors are shut, at about 117 ms they have moved.
    waitMs(60);
    EXPECT_FALSE(doorsMoved());
    waitMs(80);
    EXPECT_TRUE(doorsMoved());
    EXPECT_EQ(calls(), Json::array({"1"}));
    // The opened doors stand until the landing is built again.
    tap("liftButton");
    EXPECT_EQ(calls(), Json::array({"1"}));
    call("1");
    EXPECT_EQ(calls(), Json::array({"1", "1"}));
}

TEST_F(Lift, CallsWhileTheCarTravelsAreRefused) {
    call("2");
    // 2200 ms is about half of the 4500 the car needs to the second floor, so both taps fall
    // within the journey and must leave no trace in the list.
    waitMs(2200);
    tap("liftButton");
    tap("liftButton");
    EXPECT_EQ(calls(), Json::array({"2"}));
}

TEST_F(Lift, ALandingLeftMidJourneyLeavesTheCarAtItsTargetAndTheNextLandingCanCall) {
    call("1");
    // Long enough for the display to have begun stepping, but short of the 4000 ms arrival.
    waitMs(2600);
    enter(kFoyer);
    EXPECT_EQ(carFloor(), Json("1"));
    EXPECT_EQ(state("floorDisplay"), "1");
    // The rest of the dropped journey would have ended within this wait; the foyer's doors must
    // not open for it.
    waitMs(3000);
    EXPECT_FALSE(doorsMoved());
    // The car comes down from the first floor: one step shows 1, the next G, then it opens.
    tap("liftButton");
    EXPECT_EQ(calls(), Json::array({"1", "G"}));
    // One floor down takes as long as one floor up, 3.5 seconds: shut at 3.4, open at 3.6.
    waitMs(3400);
    EXPECT_FALSE(doorsMoved());
    waitMs(200);
    EXPECT_TRUE(doorsMoved());
    EXPECT_EQ(state("floorDisplay"), "G");
}

TEST_F(Lift, PressingTheDoorsLightsTheArrowOfTheWayTheCarMustGoAndReleasingCalls) {
    enter("city1-apartment-floor1");
    // The two arrows are told apart by their direction property. The car is in the basement, so it
    // must go up to reach this landing.
    Prop* up = current().getPropsWithProperty("direction", "up").front();
    Prop* down = current().getPropsWithProperty("direction", "down").front();
    press("liftDoors");
    EXPECT_EQ(up->getVisual()->alpha, 1);
    // An unlit arrow keeps an alpha of 0.01 and not 0.
    EXPECT_EQ(down->getVisual()->alpha, 0.01);
    release("liftDoors");
    EXPECT_EQ(up->getVisual()->alpha, 0.01);
    EXPECT_EQ(calls(), Json::array({"1"}));
}

TEST_F(Lift, AfterTheUnlockAWrongOrderJamsAgainWithTheCarBehindTheDoors) {
    kivo->flags->set("apartment-lift-unlocked", true);
    kivo->flags->set("apartment-lift-currentSequence", Json::array({"B", "1", "G", "B", "G"}));
    kivo->flags->set(stageFlag(kFoyer, "currentFloor"), "2");
    // Sends the car away to the ground floor, so the next call makes a real journey up and also
    // puts a second G in the list.
    call("G");
    enter("city1-apartment-floor2-lift");
    tap("liftButton");
    // Five seeded calls, then G and 2, make seven. The oldest, B, is dropped, and the double G
    // makes the order wrong although the lift was unlocked before.
    EXPECT_EQ(calls(), Json::array({"1", "G", "B", "G", "G", "2"}));
    waitForArrival();
    waitMs(50);
    EXPECT_EQ(sequenceOf("crowbarAnimation"), "jam");
    EXPECT_TRUE(shown("liftAnimation"));
    EXPECT_EQ(sequenceOf("liftAnimation"), "open");
    EXPECT_FALSE(shown("liftOpen"));
}

TEST_F(Lift, OnceTheCrowbarIsTakenTheSecondFloorOpensOnTheCarNotTheCrowbar) {
    kivo->flags->set("apartment-lift-currentSequence", Json::array({"B", "1", "G", "B", "G"}));
    kivo->flags->set(stageFlag(kFoyer, "currentFloor"), "2");
    kivo->inventory->pickupItem("crowbar", true);
    // The sixth call completes the right order, and the car already stands at this floor, so the
    // doors move after a tenth of a second.
    call("2");
    waitMs(200);
    EXPECT_TRUE(shown("liftAnimation"));
    EXPECT_EQ(sequenceOf("liftAnimation"), "open");
    EXPECT_FALSE(shown("crowbarAnimation"));
    // Once the doors stand open the car stands still behind them.
    waitMs(1000);
    EXPECT_TRUE(animation("liftAnimation")->isStopped());
    // The animation rests on the last frame of "open" and does not return to the first.
    EXPECT_EQ(animation("liftAnimation")->getFrame(), animation("liftAnimation")->countFrames("open"));
}

// The opened doors of the second floor show the crowbar wedged behind them.
TEST_F(Lift, TheOpenedSecondFloorShowsTheCrowbarBehindTheDoors) {
    for (const char* floor : {"B", "1", "G", "B", "G", "2"}) call(floor);
    waitForArrival();
    waitMs(1000);
    ASSERT_TRUE(shown("liftOpen"));
    kivo->frontend->hidePopup();  // the first start's full-screen offer
    EXPECT_TRUE(seen_check::seenAt(*prop("crowbarAnimation")));
}

}  // namespace
