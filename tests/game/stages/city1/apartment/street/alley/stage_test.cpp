// The barrel fire: put out in the alley or up close, then charcoal to take once.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "kivo/stage/props/animation.h"
#include "tests/game/stages/city1/apartment/street/street_room.h"

namespace {

using namespace street_test;

// Drops a filled cup on the fire from two stages, then walks through what the stored fireOut flag
// changes in both. FireOut runs one script for three drop targets, so the result must not depend
// on where the cup was used. The two plain StreetRoom tests cover the opposite state, with the
// fire still burning, and the alley's look once the bin's light flag is set. Flags and inventory
// carry the state between stages, so the tests re-enter a stage to see its effect.
const std::string kAlley = "city1-apartment-street-alley";
const std::string kFire = "city1-apartment-street-alley-fire";

// An unset flag reads as null, which differs from true, so a fire nobody has touched counts as
// burning.
bool fireOut() {
    return kivo->flags->get(flagOf(kAlley, "fireOut")) == Json(true);
}

struct FireCase {
    std::string name;
    std::string stage;
    std::string target;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// without it a failing case would print as raw bytes.
void PrintTo(const FireCase& c, std::ostream* os) {
    *os << c.name;
}

class FireOut : public StreetRoom, public ::testing::WithParamInterface<FireCase> {};

TEST_P(FireOut, TheFilledCupPutsTheFireOutForGoodAndLeavesCharcoalToTakeOnce) {
    const auto& c = GetParam();
    kivo->inventory->pickupItem("filledCup", true);
    enter(c.stage);
    EXPECT_FALSE(use("emptyCup", *prop(c.target))) << "an item the fire does not want";
    EXPECT_TRUE(use("filledCup", *prop(c.target)));
    EXPECT_TRUE(fireOut());
    EXPECT_FALSE(held("filledCup"));

    enter(kAlley);
    EXPECT_TRUE(prop("fire")->getDescription().is_null());
    // Both flame animations must be stopped and faded to 0.01, whichever of them the cup was
    // dropped on.
    for (const char* id : {"fireAnimation", "fireAnimationLightOn"}) {
        auto* animation = dynamic_cast<Animation*>(prop(id));
        ASSERT_NE(animation, nullptr);
        EXPECT_TRUE(animation->isStopped());
        EXPECT_DOUBLE_EQ(alpha(animation), 0.01);
    }
    // The same tap that hurts the player while the fire burns now leads up close.
    tap("fire");
    stepFrames(1);
    ASSERT_EQ(currentName(), kFire);
    EXPECT_TRUE(shown("charcoal"));
    EXPECT_EQ(prop("fire")->getVerb(), Json("pickUp"));
    tap("fire");
    EXPECT_TRUE(held("charcoal"));
    EXPECT_FALSE(shown("charcoal"));

    // Used up, the charcoal is not there to take again.
    kivo->inventory->dropItem("charcoal");
    // The charcoal was dropped first, so holding it at the end could only mean that the second tap
    // gave it again.
    enter(kAlley);
    enter(kFire);
    EXPECT_FALSE(shown("charcoal"));
    tap("fire");
    EXPECT_FALSE(held("charcoal"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FireOut,
                         ::testing::Values(FireCase{"InTheAlley", kAlley, "fire"},
                                           FireCase{"OnTheAlleysFlames", kAlley, "fireAnimation"},
                                           FireCase{"UpClose", kFire, "fire"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StreetRoom, TheBurningFireHurtsAndKeepsThePlayerInTheAlley) {
    enter(kAlley);
    tap("fire");
    stepFrames(1);
    EXPECT_EQ(currentName(), kAlley);
    EXPECT_TRUE(kivo->messages->currentlyHasMessage());
    EXPECT_FALSE(fireOut());
    enter(kFire);
    EXPECT_FALSE(shown("charcoal"));
}

TEST_F(StreetRoom, TheLitAlleyShowsTheUmbrellaAndTheLitBin) {
    enter(kAlley);
    EXPECT_FALSE(shown("umbrella"));
    EXPECT_FALSE(shown("lightOn"));
    EXPECT_TRUE(shown("binDark"));
    // Set while the alley is already showing, so the test goes to the fire and back before it
    // looks at the props again.
    kivo->flags->set(flagOf("city1-apartment-street-alley-binLeft", "lightOn"), true);
    enter(kFire);
    enter(kAlley);
    EXPECT_TRUE(shown("umbrella"));
    EXPECT_TRUE(shown("lightOn"));
    EXPECT_FALSE(shown("binDark"));
    // Compared with false exactly: an unset flag would read as null and fail.
    EXPECT_EQ(kivo->flags->get(flagOf("city1-apartment-street-alley-binLeft", "lightJustOn")), Json(false));
}

}  // namespace
