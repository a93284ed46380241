// The key box slider lock: random stored start, sliders that settle on the nearest slot.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city2/motel/motel_room.h"

namespace {

using namespace motel_test;

// Drives the slider lock through stored slot flags and simulated drags. A test either enters with
// no flags, so that the stage draws the slots itself, or calls start, which stores one slot per
// slider before entering so that the stage builds from known places. A drop then goes through
// dropAt, and slotOf reads back the slot it stored. Slot numbers count from 1 while the list from
// getProps counts from 0, hence the minus one where they meet.
const char* const kKeyBox = "city2-motel-reception-keyBox";

class KeyBox : public MotelRoom {
  protected:
    static void start(int a, int b, int c) {
        setFlag("slider1Slot", a, kKeyBox);
        setFlag("slider2Slot", b, kKeyBox);
        setFlag("slider3Slot", c, kKeyBox);
        enter(kKeyBox);
    }
    static Json slotOf(int slider) { return flag("slider" + std::to_string(slider) + "Slot", kKeyBox); }
    // The slider's own x offset is passed back in, so only the height differs between drops. A
    // failed ASSERT here leaves this helper alone; the calling test runs on.
    static void dropAt(int slider, double y) {
        Prop* s = member("slider", slider);
        ASSERT_NE(s, nullptr);
        dragTo(*s, offsetOf(*s)[0].get<double>(), y);
    }
};

TEST_F(KeyBox, TheFirstVisitDrawsAndStoresTheStart) {
    enter(kKeyBox);
    for (int n = 1; n <= 3; ++n) {
        const Json slot = slotOf(n);
        ASSERT_TRUE(slot.is_number_integer()) << n;
        EXPECT_EQ(member("slider", n)->getY(), stage().getProps("slot")[slot.get<int>() - 1]->getY());
    }
    // Leaving and entering again rebuilds the stage, which must find the stored slot and keep it
    // instead of drawing anew.
    const Json first = slotOf(2);
    enter("city2-motel-reception");
    enter(kKeyBox);
    EXPECT_EQ(slotOf(2), first);
}

struct DropCase {
    const char* name;
    double y;
    int slot;
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyBoxDrop : public KeyBox, public ::testing::WithParamInterface<DropCase> {};

TEST_P(KeyBoxDrop, SettlesOnTheNearestSlot) {
    const DropCase& c = GetParam();
    start(1, 1, 1);
    const double x = member("slider", 1)->getX();
    dropAt(1, c.y);
    // Counted at once, before the glide ends.
    EXPECT_EQ(slotOf(1), Json(c.slot));
    waitMs(150);
    EXPECT_EQ(member("slider", 1)->getY(), stage().getProps("slot")[c.slot - 1]->getY());
    EXPECT_EQ(member("slider", 1)->getX(), x);
}

// The tie at 0 with slot 3 at 20 puts slot 2 at -20. A drop at 5 is therefore 15 from slot 3 and
// 25 from slot 2, and settles on 3.
INSTANTIATE_TEST_SUITE_P(Places, KeyBoxDrop,
                         ::testing::Values(DropCase{"OnASlot", 20, 3}, DropCase{"NearerTheLower", 5, 3},
                                           DropCase{"TieGoesToTheEarlier", 0, 2},
                                           DropCase{"PastTheTopIsHeldAtTheBound", -200, 1},
                                           DropCase{"PastTheBottomIsHeldAtTheBound", 200, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyBox, TheRightSlotsOpenTheBox) {
    start(2, 2, 2);
    dropAt(1, 20);
    dropAt(2, -60);
    // Sliders 1 and 2 are now on 3 and 1, but the third is still on 2, so two right slots are not
    // enough.
    EXPECT_FALSE(isOn("boxUnlocked", kKeyBox));
    dropAt(3, 60);
    EXPECT_TRUE(isOn("boxUnlocked", kKeyBox));
    // Solved, the sliders stop.
    dropAt(1, -60);
    // A drop at -60 would have stored slot 1 on an unsolved box; the 3 shows that the drag was
    // ignored.
    EXPECT_EQ(slotOf(1), Json(3));
    waitMs(550);
    EXPECT_EQ(current(), "city2-motel-reception-keyBox-open");
    EXPECT_TRUE(playing("generic-metalSqueak1"));
}

TEST_F(KeyBox, AStartThatMatchesOpensOnlyAfterAMove) {
    start(3, 1, 4);
    waitMs(600);
    EXPECT_FALSE(isOn("boxUnlocked", kKeyBox));
    // Slider 2 is dropped on slot 1, where it already was. The drop itself sets off the check,
    // whether or not the slot changes.
    dropAt(2, -60);
    EXPECT_TRUE(isOn("boxUnlocked", kKeyBox));
}

}  // namespace
