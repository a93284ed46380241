// The utility room: the vent screwed shut, the screwdriver that opens it, and which lower view it
// leads to.

#include <gtest/gtest.h>

#include "tests/game/stages/city2/house/inside/house_room.h"

namespace {

using namespace house_test;

// Follows the vent from screwed shut to open, and from there to one of three lower views.
// "ventOpen" names both a stored flag, read with isOn(), and the picture of the open vent, read
// with shown(), and the two do not change at the same moment. Tests of an already open vent set
// the flag before entering. The sounds are collected by the fixture, and each call to sounds()
// empties the list.
const char* const kUtility = "city2-house-inside-utility";
const char* const kBalloons = "city2-house-inside-bedroom-vent";

class UtilityRoom : public HouseRoom {};

TEST_F(UtilityRoom, TheVentIsScrewedShutUntilTheScrewdriverOpensIt) {
    enter(kUtility);
    EXPECT_FALSE(shown("ventOpen"));
    tap("vent");
    EXPECT_TRUE(said("|It's screwed shut.|"));
    EXPECT_EQ(current(), kUtility);

    give("screwdriver");
    // Throws away what has been played so far, so that the next call returns only the sounds of
    // using the screwdriver.
    sounds();
    use("screwdriver", "vent");
    EXPECT_TRUE(has(sounds(), "house-ventUnscrewed"));
    EXPECT_TRUE(isOn("ventOpen", kUtility));
    EXPECT_TRUE(held("screwdriver"));
    // The screwdriver is kept but no longer selected, so the later tap on the vent is a plain tap
    // and not another use of the item.
    EXPECT_FALSE(kivo->inventory->getCurrentlySelectedItemID());
    // The flag is already stored while the picture still shows the vent shut. It opens, with its
    // own sound, about half a second later, which the 32 frames cover.
    EXPECT_FALSE(shown("ventOpen"));
    stepFrames(32);
    EXPECT_TRUE(shown("ventOpen"));
    EXPECT_TRUE(has(sounds(), "house-vent"));
    EXPECT_EQ(current(), kUtility);

    tap("vent");
    EXPECT_EQ(current(), "city2-house-inside-utility-vent");
}

TEST_F(UtilityRoom, TheScrewdriverOnTheOpenVentIsNotTakenAndTheReleaseLeadsDown) {
    setFlag("ventOpen", true, kUtility);
    enter(kUtility);
    EXPECT_TRUE(shown("ventOpen"));
    give("screwdriver");
    sounds();
    // An open vent refuses the screwdriver, so the release that ends this use counts as an
    // ordinary tap and leads down.
    use("screwdriver", "vent");
    EXPECT_FALSE(has(sounds(), "house-ventUnscrewed"));
    EXPECT_EQ(current(), "city2-house-inside-utility-vent");
}

TEST_F(UtilityRoom, OtherItemsOnTheClosedVentAreNotTaken) {
    enter(kUtility);
    give("ring");
    use("ring", "vent");
    EXPECT_TRUE(held("ring"));
    EXPECT_FALSE(isOn("ventOpen", kUtility));
}

// Which lower view the open vent leads to, from the four flags.
struct RouteCase {
    const char* name;
    bool ringPlaced, frontShot, backShot;
    // The ending added to the lower vent's stage name; an empty one means the plain view.
    const char* view;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class VentRouting : public HouseRoom, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(VentRouting, TheOpenVentLeadsToTheViewItsFlagsSay) {
    const auto& c = GetParam();
    setFlag("ventOpen", true, kUtility);
    // Only flags that are true are written, the ring's under the utility room and the balloons'
    // under the bedroom vent, where the shots are made.
    if (c.ringPlaced) setFlag("ringPlaced", true, kUtility);
    if (c.frontShot) setFlag("frontBalloonShot", true, kBalloons);
    if (c.backShot) setFlag("backBalloonShot", true, kBalloons);
    enter(kUtility);
    tap("vent");
    EXPECT_EQ(current(), std::string("city2-house-inside-utility-vent") + c.view);
}

// The ring or a shot back balloon leads to the ring view, whatever else is set. Failing both, a
// shot front balloon leads to the broken egg, and with no flag the plain view remains. So laying
// the ring after the egg broke changes "-brokenEgg" to "-ring".
INSTANTIATE_TEST_SUITE_P(Flags, VentRouting,
                         ::testing::Values(RouteCase{"NothingYet", false, false, false, ""},
                                           RouteCase{"FrontBrokeWithoutRing", false, true, false,
                                                     "-brokenEgg"},
                                           RouteCase{"RingBeforeAnyShot", true, false, false, "-ring"},
                                           RouteCase{"RingAfterBrokenEgg", true, true, false, "-ring"},
                                           RouteCase{"BothShot", true, true, true, "-ring"},
                                           RouteCase{"BackShotAlone", false, false, true, "-ring"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
