// The end room's circle puzzle: a slider's light at its third push only, a wrong full order
// (and an attempt past the order's length) resets the ring, the right one opens the hatch on the
// goggles a second later and for good.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/stages/world/temple/endRoom/circlePuzzle/ring.h"
#include "kivo/services/audio.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Pushes the ring's sliders by position and measures the outcome through their travel, the lights,
// the hatch flag and the goggles. Each push also steps frames, since a slider ignores input while
// it moves and the outcome appears over time. Three pushes light a slider, and four lit sliders
// make a full attempt, which either resets the ring or opens the hatch. The last test leaves the
// stage out and calls the judging function directly with short orders.
const char* const kCircle = "world-temple-endRoom-circlePuzzle";

class TempleEndRoomCircle : public RoomFixture {
  protected:
    static Prop* of(std::string_view id, std::string_view position) {
        // The four sliders share an id, as do the four lights, so the position property picks one.
        // The result is null if none matches.
        for (Prop* p : stage().getProps(id))
            if (p->getProperty("position") == Json(std::string(position))) return p;
        return nullptr;
    }
    // Fifteen frames are enough for one slide to finish. A smaller count leaves the slider moving,
    // which the overlap test uses.
    static void push(std::string_view position, int frames = 15) {
        Prop* slider = of("slider", position);
        ASSERT_NE(slider, nullptr) << position;
        touch(*slider, "justPressed");
        touch(*slider, "justReleased");
        stepFrames(frames);
    }
    static void pushAll(std::string_view position) {
        for (int i = 0; i < 3; ++i) push(position);
    }
    // How far the slider stands from its start.
    static double travel(std::string_view position) {
        Prop* slider = of("slider", position);
        const auto& v = *slider->getVisual();
        // Adding both axes makes one measure for sliders that move sideways and ones that move up
        // or down: 20 across and 0 down gives 20.
        return std::abs(v.x - slider->getProperty("x0").get<double>()) +
               std::abs(v.y - slider->getProperty("y0").get<double>());
    }
    static std::vector<bool> lights() {
        std::vector<bool> on;
        // The list follows the right order, top, left, bottom, right, so the first entry of the
        // result is the top light.
        for (const char* p : {"top", "left", "bottom", "right"}) on.push_back(of("light", p)->isVisible());
        return on;
    }
};

TEST_F(TempleEndRoomCircle, ASlidersLightComesOnAtItsThirdPushAndItThenStays) {
    enter(kCircle);
    EXPECT_EQ(lights(), std::vector<bool>({false, false, false, false}));
    push("top");
    EXPECT_DOUBLE_EQ(travel("top"), 20);
    push("top");
    EXPECT_EQ(lights(), std::vector<bool>({false, false, false, false}));
    push("top");
    // The pushes are not equally long: the first covers 20 and the third ends at 72. The fourth
    // push below adds nothing, as the slider has reached its end.
    EXPECT_DOUBLE_EQ(travel("top"), 72);
    EXPECT_EQ(lights(), std::vector<bool>({true, false, false, false}));
    push("top");
    EXPECT_DOUBLE_EQ(travel("top"), 72);
}

TEST_F(TempleEndRoomCircle, APushOnAMovingSliderIsIgnoredButOthersMayOverlap) {
    enter(kCircle);
    push("left", 2);
    // Comes two frames into the first slide and must be dropped; had it counted, the left slider
    // would end beyond 20. The right slider is pushed while the left one still moves, and the 15
    // frames after it let both finish.
    push("left", 2);
    push("right", 15);
    EXPECT_DOUBLE_EQ(travel("left"), 20);
    EXPECT_DOUBLE_EQ(travel("right"), 20);
}

TEST_F(TempleEndRoomCircle, AWrongOrderSendsEverySliderBackAndTheRingPlaysOn) {
    enter(kCircle);
    for (const char* p : {"left", "top", "bottom"}) pushAll(p);
    // The last slider is pushed singly so that the sounds can be stopped just before the twelfth
    // push, the one that completes the wrong order.
    push("right");
    push("right");
    // The stepped clock outruns the sounds, which would keep every channel busy.
    kivo->audio->stopAll();
    push("right", 1);
    bool failed = false;
    // The failure sound may begin and end within these 30 frames, so each frame is checked and a
    // hit is remembered. The same frames bring the sliders back.
    for (int frame = 0; frame < 30; ++frame, stepFrames(1))
        failed = failed || kivo->audio->isPlaying("temple-circlePuzzleFail");
    EXPECT_TRUE(failed);
    for (const char* p : {"top", "left", "bottom", "right"}) EXPECT_DOUBLE_EQ(travel(p), 0) << p;
    EXPECT_EQ(lights(), std::vector<bool>({false, false, false, false}));
    EXPECT_FALSE(isOn("hatchOpen", kCircle));
    // A fresh attempt: the right order now opens it.
    for (const char* p : {"top", "left", "bottom", "right"}) pushAll(p);
    EXPECT_TRUE(isOn("hatchOpen", kCircle));
}

TEST_F(TempleEndRoomCircle, TheRightOrderOpensTheHatchASecondLaterAndForGood) {
    enter(kCircle);
    EXPECT_FALSE(shown("hatchOpen"));
    EXPECT_FALSE(shown("goggles"));
    for (const char* p : {"top", "left", "bottom", "right"}) pushAll(p);
    // The flag is set as soon as the order is complete, while the goggles stay hidden until the 60
    // frames below have passed.
    EXPECT_TRUE(isOn("hatchOpen", kCircle));
    EXPECT_FALSE(shown("goggles"));
    stepFrames(60);
    EXPECT_TRUE(shown("hatchOpen"));
    EXPECT_TRUE(shown("goggles"));

    enter("world-temple-endRoom");
    enter(kCircle);
    EXPECT_TRUE(shown("hatchOpen"));
    EXPECT_TRUE(shown("goggles"));
    // A solved ring takes no more pushes, and its sliders stand at their start after the return.
    push("bottom");
    EXPECT_DOUBLE_EQ(travel("bottom"), 0);
    tap("goggles");
    EXPECT_TRUE(held("goggles"));
    enter("world-temple-endRoom");
    enter(kCircle);
    EXPECT_TRUE(shown("hatchOpen"));
    // The hatch stays open, but goggles already taken do not come back.
    EXPECT_FALSE(shown("goggles"));
}

struct Attempt {
    const char* what;
    Json attempt;
    ring::Verdict verdict;
};

// An attempt shorter than the order is pending, one of equal length is solved or wrong, and a
// longer one is wrong even if it begins with the order: top, top, left, left fails against top,
// top, left.
TEST(TempleEndRoomRingJudge, AnAttemptIsJudgedOnceItReachesTheOrdersLength) {
    const Json required = Json::parse(R"(["top","top","left"])");
    const std::vector<Attempt> cases = {
        {"shorter goes on", Json::parse(R"(["top","top"])"), ring::Verdict::Pending},
        {"the order", Json::parse(R"(["top","top","left"])"), ring::Verdict::Solved},
        {"as long, wrong", Json::parse(R"(["top","left","top"])"), ring::Verdict::Wrong},
        {"longer, the order first", Json::parse(R"(["top","top","left","left"])"), ring::Verdict::Wrong},
        {"longer, wrong", Json::parse(R"(["left","top","top","left","left"])"), ring::Verdict::Wrong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ring::judge(rooms::listOf(c.attempt), required), c.verdict);
    }
    // With a null order the attempt is wrong and not pending, so missing data cannot count as
    // solved.
    EXPECT_EQ(ring::judge(std::vector<Json>(1, Json("top")), nullptr), ring::Verdict::Wrong);
}

}  // namespace
