// The left-hand bin: its lamp's first switching-on, and the juice under the bag.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/apartment/street/street_room.h"

namespace {

using namespace street_test;

// Checks the bin from outside and inside. Outside, the lightOn flag decides whether the lamp can
// come on, and lightFlickerShown records that its delayed first start has been seen; the lamp also
// decides which inside view a tap opens. Inside the lit bin, moving the bag uncovers the juice for
// one visit, while filling the cup changes the view for good.
const std::string kBin = "city1-apartment-street-alley-binLeft";

TEST_F(StreetRoom, TheBinLampComesOnASecondAfterTheFirstLitVisitAndAtOnceAfter) {
    enter(kBin);
    waitMs(1200);
    EXPECT_FALSE(shown("lightOn")) << "dark while the wire box is wrong";
    tap("bin");
    stepFrames(1);
    EXPECT_EQ(currentName(), kBin + "-inside");

    kivo->flags->set(flagOf(kBin, "lightOn"), true);
    enter(kBin);
    EXPECT_FALSE(shown("lightOn"));
    // 900 and then 1100 ms bracket the lamp's one-second delay on this first lit visit.
    waitMs(900);
    EXPECT_FALSE(shown("lightOn"));
    waitMs(200);
    EXPECT_TRUE(shown("lightOn"));
    EXPECT_EQ(kivo->flags->get(flagOf(kBin, "lightFlickerShown")), Json(true));

    enter("city1-apartment-street-alley");
    enter(kBin);
    EXPECT_TRUE(shown("lightOn")) << "the flicker is shown once";
    tap("bin");
    stepFrames(1);
    EXPECT_EQ(currentName(), kBin + "-inside-lightOn");
}

TEST_F(StreetRoom, TheBagHidesTheJuiceUntilTheCupIsFilled) {
    kivo->inventory->pickupItem("emptyCup", true);
    enter(kBin + "-inside-lightOn");
    EXPECT_TRUE(shown("binJuiceBag"));
    EXPECT_FALSE(shown("binJuice"));
    // Only the press is sent before the checks, as the bag must give way at once and not wait for
    // the release.
    touch(*prop("binJuiceBag"), "justPressed");
    EXPECT_FALSE(shown("binJuiceBag"));
    EXPECT_TRUE(shown("binJuice"));
    touch(*prop("binJuiceBag"), "justReleased");

    // Not kept: the bag is back on the next visit.
    enter(kBin);
    enter(kBin + "-inside-lightOn");
    EXPECT_TRUE(shown("binJuiceBag"));
    tap("binJuiceBag");
    // The bag was tapped aside just before; until then the juice isn't shown.
    EXPECT_TRUE(use("emptyCup", *prop("binJuice")));
    EXPECT_FALSE(held("emptyCup"));
    EXPECT_TRUE(held("filledCup"));
    EXPECT_TRUE(shown("noBinJuice"));

    enter(kBin);
    enter(kBin + "-inside-lightOn");
    // With the cup filled, the plain bag prop takes the place of binJuiceBag on later visits.
    EXPECT_TRUE(shown("bag"));
    EXPECT_FALSE(shown("binJuiceBag"));
}

}  // namespace
