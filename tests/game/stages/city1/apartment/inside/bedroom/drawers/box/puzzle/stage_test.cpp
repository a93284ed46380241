// The gold box's buttons: each completed release fade trims one old entry and compares; the
// right order opens the box and its key.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

const char* const kBox = "city1-apartment-inside-bedroom-drawers-box";
const char* const kButtons = "city1-apartment-inside-bedroom-drawers-box-puzzle";

class GoldBoxButtons : public ApartmentRoom {
  protected:
    // Each press and release, then both fades out (two fade times).
    static void enterSlowly(const std::vector<std::size_t>& buttons) {
        for (std::size_t n : buttons) {
            press("button", n);
            release("button", n);
            waitMs(450);
        }
    }
    static bool open() { return flag(kButtons, "boxOpen") == Json(true); }
};

TEST_F(GoldBoxButtons, APressLightsTheButtonAndItsReleaseFadesItOutAfterAFadeTime) {
    enter(kButtons);
    press("button", 1);
    waitMs(250);
    EXPECT_DOUBLE_EQ(alpha("button", 1), 1);
    release("button", 1);
    waitMs(150);
    EXPECT_DOUBLE_EQ(alpha("button", 1), 1);
    waitMs(300);
    EXPECT_NEAR(alpha("button", 1), 0.01, 1e-6);
}

struct Entry {
    const char* name;
    std::vector<std::size_t> buttons;
    bool opens;
};

// Cases print by name, as their tests are named.
std::ostream& operator<<(std::ostream& out, const Entry& c) {
    return out << c.name;
}

class GoldBoxOrder : public GoldBoxButtons, public ::testing::WithParamInterface<Entry> {};

TEST_P(GoldBoxOrder, OpensOnlyOnTheRightOrderEnteredAtAnyPoint) {
    enter(kButtons);
    enterSlowly(GetParam().buttons);
    EXPECT_EQ(open(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Sequences, GoldBoxOrder,
                         ::testing::Values(Entry{"Exact", {2, 4, 1, 3}, true},
                                           Entry{"AfterOtherPresses", {1, 1, 3, 2, 4, 1, 3}, true},
                                           Entry{"OneWrong", {2, 4, 1, 2}, false},
                                           Entry{"TooShort", {2, 4, 1}, false},
                                           Entry{"Reversed", {3, 1, 4, 2}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoldBoxButtons, QuickPressesTrimOneEntryAFadeSoSomeWindowsAreNeverCompared) {
    enter(kButtons);
    // Five releases before any fade completes: the first check trims the list to 4,1,3,2 and the
    // later ones compare that same list, so the window 2,4,1,3 at its start is never compared.
    for (std::size_t n : {2, 4, 1, 3, 2}) {
        press("button", n);
        release("button", n);
        stepFrames(1);
    }
    waitMs(600);
    EXPECT_FALSE(open());
}

TEST_F(GoldBoxButtons, TheEnteredListIsForgottenWhenTheStageIsLeft) {
    enter(kButtons);
    enterSlowly({2, 4});
    enter(kBox);
    enter(kButtons);
    enterSlowly({1, 3});
    EXPECT_FALSE(open());
}

TEST_F(GoldBoxButtons, OpenedTheBoxShowsTheKeyButNeverTheBluePieceAndRemarksInsteadOfLeading) {
    enter(kButtons);
    enterSlowly({2, 4, 1, 3});
    ASSERT_TRUE(open());
    waitMs(600);
    EXPECT_EQ(stageName(), kBox);
    EXPECT_TRUE(shown("open"));
    EXPECT_TRUE(shown("key"));
    EXPECT_FALSE(shown("bluePiece"));
    tap("box");
    stepFrames(2);
    EXPECT_EQ(stageName(), kBox);
    EXPECT_TRUE(remarked());
    kivo->inventory->pickupItem("investigationRoomKey", true);
    stepFrames(1);
    EXPECT_FALSE(shown("key"));
    kivo->inventory->pickupItem("safePiece1", true);
    stepFrames(1);
    EXPECT_FALSE(shown("bluePiece"));
}

TEST_F(GoldBoxButtons, TheClosedBoxHidesItsInsideAndLeadsToTheButtons) {
    enter(kBox);
    EXPECT_FALSE(shown("open"));
    EXPECT_FALSE(shown("key"));
    EXPECT_FALSE(shown("bluePiece"));
    tap("box");
    stepFrames(2);
    EXPECT_EQ(stageName(), kButtons);
}

}  // namespace
