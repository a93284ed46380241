// The buildings' right-hand lights against the wire box's tapes on buttons 1 and 8.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/game/stages/city1/apartment/street/street_room.h"

namespace {

using namespace street_test;

// Watches the right-hand light on three stages for each pairing of the two tape flags and compares
// the states it passed through. A case holds the flags as Json because null, never written, must
// behave differently from false, tape taken off. RightLights writes both flags before entering a
// stage, then seen gathers the light's visibility frame by frame. One explicit false is enough to
// end the flicker.
struct LightCase {
    std::string name;
    Json button1;
    Json button8;
    // Steady: the tape is off; street and shop burn, the alley's goes dark.
    bool steady;
};

void PrintTo(const LightCase& c, std::ostream* os) {
    *os << c.name;
}

class RightLights : public StreetRoom, public ::testing::WithParamInterface<LightCase> {
  protected:
    // The light's visibility over four seconds.
    static std::set<bool> seen() {
        // The set keeps which states occurred, not how often: one state alone means steady, and
        // both mean that the light changed at least once in the 240 frames.
        std::set<bool> states;
        for (int frame = 0; frame < 240; ++frame) {
            stepFrames(1);
            states.insert(prop("rightLight")->getVisual()->isVisible);
        }
        return states;
    }
};

TEST_P(RightLights, BurnSteadilyOnlyOnceATapeIsExplicitlyOff) {
    const auto& c = GetParam();
    kivo->flags->set(flagOf("city1-apartment-street-wireBox", "button1Taped"), c.button1);
    kivo->flags->set(flagOf("city1-apartment-street-wireBox", "button8Taped"), c.button8);
    for (const char* stage : {"city1-apartment-street", "city1-apartment-street-shop"}) {
        enter(stage);
        // A flickering light has to be caught both on and off within the time watched, so a light
        // that merely stays on fails those cases.
        const std::set<bool> burning = {true}, flickering = {false, true};
        EXPECT_EQ(seen(), c.steady ? burning : flickering) << stage;
    }
    enter("city1-apartment-street-alley");
    const std::set<bool> dark = {false}, flickering = {false, true};
    EXPECT_EQ(seen(), c.steady ? dark : flickering) << "alley";
}

// In EightOff button 1 is null and button 8 false, which counts as steady; in NeverTouched both
// are null and the light still flickers.
INSTANTIATE_TEST_SUITE_P(Cases, RightLights,
                         ::testing::Values(LightCase{"NeverTouched", Json(), Json(), false},
                                           LightCase{"BothTaped", true, true, false},
                                           LightCase{"OneOff", false, true, true},
                                           LightCase{"EightOff", Json(), false, true},
                                           LightCase{"BothOff", false, false, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
