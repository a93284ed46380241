// The hub outside the tunnel: the payphone's ringing, the flashback on arrival, the traffic lights.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"
#include "tests/game/stages/city1/bridge/outside/outside_room.h"

namespace {

using namespace outside_test;

// Items, visits and callHeard describe the player's past; rings is whether the hub must then start
// the payphone.
struct RingingCase {
    std::string name;
    std::vector<std::string> items;
    // Stages seen before arriving at the hub.
    std::vector<std::string> visits;
    bool callHeard;
    bool rings;
};

void PrintTo(const RingingCase& c, std::ostream* os) {
    *os << c.name;
}

class HubRinging : public OutsideRoom, public ::testing::WithParamInterface<RingingCase> {};

TEST_P(HubRinging, StartsOnceAScrapIsFoundOrTheBoxSeenUntilTheCallIsHeard) {
    const auto& c = GetParam();
    for (const auto& item : c.items) kivo->inventory->pickupItem(item, true);
    if (c.callHeard) {
        // A finished call leaves both flags set, so both are set here to give the same state.
        kivo->flags->set(phoneFlag("phoneCallHeard"), true);
        kivo->flags->set(phoneFlag("phoneAnswered"), true);
    }
    // Visits come after the call's flags, so the opened box is seen when the call is already over.
    // The hub is entered last, since its build decides about the ringing.
    for (const auto& stage : c.visits) enter(stage);
    enter("city1-bridge-outside");
    // The flag is expected at once, although the light follows only after the first delay.
    EXPECT_EQ(kivo->flags->get(phoneFlag("phoneRinging")) == Json(true), c.rings);
    EXPECT_FALSE(shown("phoneLight"));
    // The first ring waits half a second after the build that started it.
    waitMs(400);
    EXPECT_FALSE(shown("phoneLight"));
    waitMs(200);
    EXPECT_EQ(shown("phoneLight"), c.rings);
    // The mark for a first ring must not outlast it, or a later build would wait again. The check
    // also holds where the mark was never set.
    EXPECT_NE(kivo->flags->get(phoneFlag("phoneJustStartedRinging")), Json(true));
}

// One scrap, either of the two, or a look at the opened box is enough to start the ringing. A call
// already heard outweighs them all, even a box seen only afterwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, HubRinging,
    ::testing::Values(RingingCase{"NothingFound", {}, {}, false, false},
                      RingingCase{"PostcardScrap", {"scrapOfLetter1"}, {}, false, true},
                      RingingCase{"HatchScrap", {"scrapOfLetter2"}, {}, false, true},
                      RingingCase{"OpenedBoxSeen", {}, {"city1-bridge-outside-room-boxOpen"}, false, true},
                      RingingCase{"CallAlreadyHeard", {"scrapOfLetter1", "scrapOfLetter2"}, {}, true, false},
                      RingingCase{
                          "BoxSeenAfterTheCall", {}, {"city1-bridge-outside-room-boxOpen"}, true, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(OutsideRoom, ALaterBuildRingsAtOnceAndTheLightBlinksEveryTwoSeconds) {
    // Ringing is set without the mark for a first ring, so this build counts as a later one and
    // the light needs no half-second wait. The 50 extra milliseconds below put each check just
    // after a change and not right on it.
    kivo->flags->set(phoneFlag("phoneRinging"), true);
    enter("city1-bridge-outside");
    stepFrames(2);
    EXPECT_TRUE(shown("phoneLight"));
    waitMs(2050);
    EXPECT_FALSE(shown("phoneLight"));
    waitMs(2000);
    EXPECT_TRUE(shown("phoneLight"));
}

TEST_F(OutsideRoom, PressingThePayphoneGoesToItsCloseUpAndDropsTheGlassPlate) {
    // The plate is picked up beforehand, and entering the hub alone must take it away.
    kivo->inventory->pickupItem("glassPlate", true);
    enter("city1-bridge-outside");
    EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld("glassPlate"));
    // No release is sent: the press by itself must change the stage.
    press("phone");
    stepFrames(1);
    EXPECT_EQ(current().getName(), "city1-bridge-outside-phone");
}

TEST_F(OutsideRoom, TheFirstArrivalPlaysTheFlashbackAndTheReturnFlashesWithoutAnother) {
    // The fixture marks this flashback as seen, so the mark is cleared to make this a first
    // arrival.
    kivo->flags->set("flashbackSeen-drivingNoCar", nullptr);
    enter("city1-bridge-outside");
    EXPECT_EQ(kivo->flags->get("currentFlashback"), Json("drivingNoCar"));
    // The flashback takes over within 1100 ms, and 3500 ms later the hub is back.
    waitMs(1100);
    EXPECT_FALSE(kivo->frontend->isOpen());
    EXPECT_EQ(current().getName(), "flashback");
    waitMs(3500);
    EXPECT_EQ(current().getName(), "city1-bridge-outside");
    EXPECT_EQ(kivo->flags->get("flashbackSeen-drivingNoCar"), Json(true));
    // This wait is longer than the 1100 ms allowed for the first flashback to take over, so a
    // second one would already have replaced the hub.
    waitMs(1500);
    EXPECT_EQ(current().getName(), "city1-bridge-outside");
}

// The game as shipped: a flashback seen once does not play again when the player comes back.
TEST_F(OutsideRoom, ASeenFlashbackDoesNotReplayOnALaterArrival) {
    // The rest of the test depends on replays being off, so this checks the setting it runs under
    // first.
    EXPECT_NE(Pockle.Settings.get("flashbacksAllowReplays"), Json(true));
    kivo->flags->set("flashbackSeen-drivingNoCar", nullptr);
    enter("city1-bridge-outside");
    // The wait is the sum of 1100 ms for the flashback to begin and 3500 ms for it to end and
    // return.
    waitMs(4600);
    // If the flashback was not recorded as seen, the second arrival would prove nothing, so the
    // test stops here.
    ASSERT_EQ(kivo->flags->get("flashbackSeen-drivingNoCar"), Json(true));
    enter("city1-bridge-outside-road");
    enter("city1-bridge-outside");
    waitMs(1500);
    EXPECT_EQ(current().getName(), "city1-bridge-outside");
}

// The crossing lights from the hub and their reflection, stepped by the script's own frames.
TEST_F(OutsideRoom, TrafficLightsHoldTheFirstStateTwoDelaysThenOneDelayEach) {
    // Built without a frame stepped: only the calls below count.
    ASSERT_TRUE(kivo->theatre->changeStage("city1-bridge-outside"));
    RoomScript* script = current().getScript("trafficLights");
    auto* lights = dynamic_cast<States*>(prop("trafficLights"));
    auto* water = dynamic_cast<States*>(prop("water"));
    // A missing script, or a prop that is not a States, leaves a null pointer; the test ends
    // before any is used.
    ASSERT_TRUE(script && lights && water);
    // Each pair is a total number of frames and the state due after them. One delay is 90 frames:
    // red holds for two of them, to 180, then amber to 270, green to 360, and red again to only
    // 450. Most changes are checked on the frame before and on the frame itself.
    const std::vector<std::pair<long, std::string>> expected = {
        {0, "red"},     {179, "red"}, {180, "amber"}, {269, "amber"}, {270, "green"},
        {359, "green"}, {360, "red"}, {449, "red"},   {450, "amber"}, {540, "green"}};
    // The count runs on from one pair to the next, so each pair adds only the missing frames: from
    // 180 to 269 that is 89 updates.
    long frame = 0;
    for (const auto& [at, state] : expected) {
        for (; frame < at; ++frame) script->onUpdate(1);
        // A prop with no state set reads as an empty string, which matches no expected colour and
        // fails with the frame count shown.
        EXPECT_EQ(lights->getState().value_or(""), state) << "after " << at << " frames";
        EXPECT_EQ(water->getState().value_or(""), state) << "after " << at << " frames";
    }
}

}  // namespace
