// Inside the opened box, on its real definition: the lit button's light sequence and the
// flashback "note" that the room starts.

#include "kivo/stage/stage.h"

#include <ostream>

#include "game/scripts/room_idioms.h"
#include "kivo/presentation/cinematic.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

constexpr const char* kOpen = "city1-bridge-room2-hole-open";

class HoleOpen : public RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        // The flashback is not what these tests look at.
        kivo->flags->set("flashbackSeen-note", true);
        Pockle.Settings.set("flashbacksAllowReplays", false, true);
    }
    void TearDown() override {
        RoomFixture::TearDown();
        Pockle.Settings.reset("flashbacksAllowReplays", true);
    }
    static std::string lightsShown() {
        std::string out;
        for (int n = 1; n <= 4; ++n)
            if (shown("light" + std::to_string(n))) out += std::to_string(n);
        return out;
    }
};

TEST_F(HoleOpen, TheButtonLightsWhilePressedAndPlaysTheOrderOnce) {
    enter(kOpen);
    EXPECT_EQ(lightsShown(), "");
    EXPECT_DOUBLE_EQ(rooms::getAlpha(*prop("button")), 0.01);
    press("button");
    EXPECT_DOUBLE_EQ(rooms::getAlpha(*prop("button")), 1);
    release("button");
    EXPECT_DOUBLE_EQ(rooms::getAlpha(*prop("button")), 0.01);
    EXPECT_TRUE(isOn("buttonPressed", kOpen));
    // Half a second a light, in the order 3, 1, 4, 2; a press meanwhile starts nothing new.
    std::string seen;
    for (int frame = 0; frame < 150; ++frame) {
        stepFrames(1);
        const std::string now = lightsShown();
        if (!now.empty() && (seen.empty() || seen.back() != now.back())) seen += now;
        if (frame == 40) {
            press("button");
            release("button");
        }
    }
    EXPECT_EQ(seen, "3142");
    EXPECT_EQ(lightsShown(), "");
}

// The flashback trigger as the room runs it: two half-second stage timers, each refused while
// the menu is open, a seen flashback kept unless replays are allowed, and a return that flashes.
struct TriggerCase {
    const char* name;
    bool seen;
    bool replays;
    int menuAtFrame;   // the menu opens at this frame, -1 never
    int leaveAtFrame;  // the player leaves at this frame, -1 never
    bool plays;
};

void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.name;
}

class FlashbackTrigger : public RoomFixture, public ::testing::WithParamInterface<TriggerCase> {
  protected:
    void TearDown() override {
        if (kivo->frontend->isOpen()) kivo->frontend->close();
        stepFrames(200);
        if (kivo->cinematic->isStarted()) kivo->cinematic->stop(true);
        Pockle.Settings.reset("flashbacksAllowReplays", true);
        RoomFixture::TearDown();
    }
};

TEST_P(FlashbackTrigger, StartsTheFlashbackOnlyWhenItMay) {
    const TriggerCase& c = GetParam();
    if (c.seen) kivo->flags->set("flashbackSeen-note", true);
    Pockle.Settings.set("flashbacksAllowReplays", c.replays, true);
    enter(kOpen);
    EXPECT_EQ(kivo->flags->get("currentFlashback"), Json("note"));
    bool reached = false;
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == c.menuAtFrame) kivo->frontend->toggle(true);
        if (frame == c.leaveAtFrame) {
            ASSERT_TRUE(kivo->theatre->changeStage("city1-bridge-room2"));
        }
        stepFrames(1);
        reached = reached || current() == "flashback";
    }
    EXPECT_EQ(reached, c.plays);
    if (!c.plays) {
        EXPECT_EQ(kivo->flags->get("flashbackSeen-note") == Json(true), c.seen);
    }
}

INSTANTIATE_TEST_SUITE_P(Note, FlashbackTrigger,
                         ::testing::Values(TriggerCase{"NotSeen", false, false, -1, -1, true},
                                           TriggerCase{"Seen", true, false, -1, -1, false},
                                           TriggerCase{"SeenWithReplays", true, true, -1, -1, true},
                                           TriggerCase{"MenuAtTheFirstCheck", false, false, 10, -1, false},
                                           TriggerCase{"MenuAtTheSecondCheck", false, false, 45, -1, false},
                                           TriggerCase{"LeftWithinTheSecond", false, false, -1, 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HoleOpen, BackFromTheFlashbackTheRoomFlashesAndTheFlashbackWaits) {
    kivo->flags->set("flashbackSeen-note", nullptr);
    Pockle.Settings.set("flashbacksAllowReplays", true, true);
    enter(kOpen);
    stepFrames(70);
    ASSERT_EQ(current(), "flashback");
    // The flashback ends by two and a half seconds and returns here.
    stepFrames(160);
    ASSERT_EQ(current(), kOpen);
    EXPECT_TRUE(kivo->flags->get("flashbackSeen-note") == Json(true));
    EXPECT_TRUE(stage().getTransition("flash"));
    stepFrames(120);
    EXPECT_EQ(current(), kOpen);
}

}  // namespace
