// The pizza's slices played through injected input on the real definition.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kivo/core/flags.h"
#include "tests/game/stages/city1/bridge/room/room_play.h"

namespace {

using room_play::RoomTest;
using testing_support::stepFrames;

// Taps pizza slices through play-script lines and checks the stored order, the unlock flag and
// each slice's alpha. The fifth press completes an order: the right one unlocks the compartment
// and leads back to the room, a wrong one clears the order and fades the slices out. The order
// lives in a stage flag, so it outlasts a stage change, and several tests leave and come back to
// prove it. Waits are counted in frames, sixty to the second, and decide whether a check falls
// inside a fade or after it.
const char* const kPizza = "city1-bridge-room-pizzaPuzzle";
const char* const kRoom = "city1-bridge-room";

class PizzaPuzzle : public RoomTest {
  protected:
    void SetUp() override {
        RoomTest::SetUp();
        // Has to follow the base SetUp, which opens the rooms. Without this flag, entering the
        // room would start the welcome voice and its tutorial popup.
        setFlag(kRoom, "introTextSeen", true);
    }
    static std::string taps(const std::vector<int>& slices) {
        std::string lines;
        // Slices {1, 5} become "tap prop slice#1" and "tap prop slice#5", each closed by a newline
        // so that a wait line can be appended directly.
        for (int n : slices) lines += "tap prop slice#" + std::to_string(n) + "\n";
        return lines;
    }
    static double alpha(int n) { return prop("slice", static_cast<std::size_t>(n)).getVisual()->alpha; }
    static Json order() { return flag(kPizza, "currentOrder"); }
};

TEST_F(PizzaPuzzle, TheRightOrderOpensTheCompartmentAndReturnsToTheRoom) {
    enter(kPizza);
    // Slice 4 is the initial one: it shows from the start and is not part of the order to press.
    EXPECT_EQ(alpha(4), 1);
    ASSERT_TRUE(play(taps({1, 5, 2, 6, 3}) + "wait 10\n"));
    EXPECT_EQ(flag(kPizza, "pizzleUnlocked"), Json(true));
    EXPECT_EQ(prop("slice", 1).getVerb(), Json("lookAt"));
    ASSERT_TRUE(play("wait stage city1-bridge-room max 90\n"));
    EXPECT_TRUE(prop("bridgeCard").isVisible());
}

TEST_F(PizzaPuzzle, AWrongOrderFadesOutAndIgnoresPressesUntilTheFadesEnd) {
    enter(kPizza);
    ASSERT_TRUE(play(taps({1, 2, 3, 5, 6}) + "wait 10\n"));
    EXPECT_EQ(order(), Json::array());
    // Null rather than false: a wrong order never writes the unlock flag, while the pressed flags
    // are written back to false.
    EXPECT_TRUE(flag(kPizza, "pizzleUnlocked").is_null());
    EXPECT_EQ(flag(kPizza, "pizzaSlice2Pressed"), Json(false));
    EXPECT_GT(alpha(2), 0.1) << "fading over a second";
    ASSERT_TRUE(play("tap prop slice#1\n"));
    EXPECT_EQ(order(), Json::array()) << "a press during the reset";
    // With the frames already played, sixty more take the test past the one-second fade, so slices
    // rest at 0.01 and presses count again.
    stepFrames(60);
    EXPECT_NEAR(alpha(2), 0.01, 1e-6);
    EXPECT_EQ(alpha(4), 1);
    ASSERT_TRUE(play("tap prop slice#1\n"));
    EXPECT_EQ(order(), Json::array({1}));
}

TEST_F(PizzaPuzzle, AHalfDonePizzaKeepsItsSlicesForTheNextVisit) {
    enter(kPizza);
    ASSERT_TRUE(play(taps({1, 5}) + "wait 10\n"));
    enter(kRoom);
    enter(kPizza);
    EXPECT_EQ(order(), Json::array({1, 5}));
    for (int n : {1, 4, 5}) EXPECT_EQ(alpha(n), 1) << n;
    EXPECT_NEAR(alpha(2), 0.01, 1e-6);
    // Only the three missing slices are tapped; the puzzle solves because 1, 5 from the first
    // visit and 2, 6, 3 from this one are checked as one order.
    ASSERT_TRUE(play(taps({2, 6, 3}) + "wait 10\n"));
    EXPECT_EQ(flag(kPizza, "pizzleUnlocked"), Json(true));
}

// Leaving during the last press's fade stores the whole order unchecked: the next visit checks it.
struct LeftMidFade {
    std::string name;
    // Tapped in this sequence and also compared with the stored flag, so it must hold a complete
    // order.
    std::vector<int> order;
    bool solves;
};

std::ostream& operator<<(std::ostream& out, const LeftMidFade& c) {
    return out << c.name;
}

class PizzaLeftMidFade : public PizzaPuzzle, public ::testing::WithParamInterface<LeftMidFade> {};

TEST_P(PizzaLeftMidFade, TheNextVisitChecksTheStoredOrder) {
    const LeftMidFade& c = GetParam();
    enter(kPizza);
    // No wait follows the last tap, so the stage is left while that slice is still fading in.
    ASSERT_TRUE(play(taps(c.order)));
    ASSERT_TRUE(kivo->theatre->changeStage(kRoom));
    // Half a second in the room shows that nothing checks or clears the order after the puzzle has
    // been left.
    stepFrames(30);
    ASSERT_EQ(order(), Json(c.order)) << "stored before the fade ended";
    enter(kPizza);
    // Seventy frames outlast a one-second fade, so a wrong order has been reset by the time
    // presses are tried.
    stepFrames(70);
    EXPECT_EQ(flag(kPizza, "pizzleUnlocked") == Json(true), c.solves);
    if (!c.solves) {
        EXPECT_EQ(order(), Json::array());
        ASSERT_TRUE(play("tap prop slice#1\n"));
        EXPECT_EQ(order(), Json::array({1})) << "the puzzle takes presses again";
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, PizzaLeftMidFade,
                         ::testing::Values(LeftMidFade{"Right", {1, 5, 2, 6, 3}, true},
                                           LeftMidFade{"Wrong", {3, 6, 2, 5, 1}, false}),
                         [](const ::testing::TestParamInfo<LeftMidFade>& info) { return info.param.name; });

// The reset ends with its own fades, also when slice 1 is the initial one and has none.
TEST_F(PizzaPuzzle, AResetEndsWithItsFadesWhicheverSliceIsInitial) {
    std::ifstream in(testing_support::testResources() /
                     "game/stages/city1/bridge/room/pizzaPuzzle/stage.cfg");
    std::stringstream text;
    text << in.rdbuf();
    Json definition = Json::parse(text.str());
    definition["data"]["initialSlice"] = 1;
    // Slice 1 is now the initial one, so slice 4 takes its place at the head of the order.
    definition["data"]["requiredOrder"] = Json::array({4, 5, 2, 6, 3});
    auto dirs = engine::files::directories();
    // The changed definition goes into the test's temporary root, and the files must be configured
    // with it before enter() reads the stage. The local dirs hides the fixture's member, hence
    // this->dirs.
    dirs.resource = room_play::overlayResources(
        this->dirs.root(), "game/stages/city1/bridge/room/pizzaPuzzle/stage.cfg", definition.dump());
    ASSERT_TRUE(engine::files::configure(dirs));
    enter(kPizza);
    EXPECT_EQ(alpha(1), 1);
    ASSERT_TRUE(play(taps({2, 3, 4, 5, 6}) + "wait 90\n"));
    EXPECT_EQ(order(), Json::array());
    // Slice 4 was among the faded ones, so its press being stored shows that the reset has ended.
    ASSERT_TRUE(play("tap prop slice#4\n"));
    EXPECT_EQ(order(), Json::array({4}));
}

}  // namespace
