// The thermometer on the hangar floor on its real definition: the wool's loose end once lowered,
// tied with a press; the closer look and the empty place after the haul.

#include "kivo/stage/stage.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "kivo/services/audio.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Follows the wool at the thermometer through its stages: not lowered, hanging loose, tied. Two
// flags decide what is visible, one set from the ladder outside when the wool is lowered and one
// set here when the loose end is pressed. The tied flag has no effect without the lowered one. The
// tests set these flags before entering, then compare the room with its closer look, and finally
// check the sway of the loose end and the sound made on leaving the closer look.
constexpr const char* kThermometer = "city2-hangar-hangar-thermometer";
constexpr const char* kInspect = "city2-hangar-hangar-thermometer-inspect";
constexpr const char* kLadder = "city2-hangar-outside-ladder";

class HangarFloorThermometer : public RoomFixture {};

// wool and tied are the flags to set. loose and attached are what the room should then show, and
// inspectAttached what the closer look should show.
struct Errand {
    const char* name;
    bool wool, tied;
    bool loose, attached, inspectAttached;
};

void PrintTo(const Errand& e, std::ostream* os) {
    *os << e.name;
}

class HangarFloorThermometerErrand : public HangarFloorThermometer,
                                     public ::testing::WithParamInterface<Errand> {};

TEST_P(HangarFloorThermometerErrand, ShowsTheWoolAsFarAsItHasCome) {
    const Errand& e = GetParam();
    if (e.wool) setFlag("woodPlaced", true, kLadder);
    if (e.tied) setFlag("thermometerAttached", true, kThermometer);
    enter(kThermometer);
    EXPECT_EQ(shown("string"), e.loose);
    EXPECT_EQ(shown("stringAttached"), e.attached);
    tap("inspect");
    ASSERT_EQ(current(), kInspect);
    EXPECT_EQ(shown("stringAttached"), e.inspectAttached);
}

// The last case sets the tied flag without lowered wool and expects no string in either view, so
// the tied flag alone must not be trusted to mean there is wool.
INSTANTIATE_TEST_SUITE_P(Steps, HangarFloorThermometerErrand,
                         ::testing::Values(Errand{"nothingLowered", false, false, false, false, false},
                                           Errand{"looseEnd", true, false, true, false, false},
                                           Errand{"tied", true, true, false, true, true},
                                           Errand{"tiedFlagWithoutWool", false, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HangarFloorThermometer, APressTiesTheLooseEndAndItSways) {
    setFlag("woodPlaced", true, kLadder);
    enter(kThermometer);
    double most = 0;
    // Samples the angle on 80 frames. Each must stay within 0.5 either way, with 1e-9 allowed for
    // rounding, and the largest must pass 0.4. A string that hung still would peak at 0 and fail.
    for (int i = 0; i < 80; ++i) {
        stepFrames(1);
        const double turn = prop("string")->getVisual()->rotation;
        EXPECT_LE(std::abs(turn), 0.5 + 1e-9);
        most = std::max(most, std::abs(turn));
    }
    EXPECT_GT(most, 0.4);
    tap("string");
    // One press has to change both the stored flag and the view already on screen, without the
    // room being entered again.
    EXPECT_TRUE(isOn("thermometerAttached", kThermometer));
    EXPECT_FALSE(shown("string"));
    EXPECT_TRUE(shown("stringAttached"));
    EXPECT_FALSE(kivo->audio->isPlaying("house-clink1"));
}

TEST_F(HangarFloorThermometer, LeavingTheCloserLookByTheBackActionClinks) {
    enter(kThermometer);
    enter(kInspect);
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(kThermometer));
    ASSERT_TRUE(kivo->theatre->goToPreviousStage().has_value());
    stepFrames(2);
    EXPECT_EQ(current(), kThermometer);
    bool clinked = false;
    // There are ten numbered clinks and the test does not rely on which one is chosen, so any of
    // them counts.
    for (int i = 1; i <= 10; ++i)
        clinked = clinked || kivo->audio->isPlaying("house-clink" + std::to_string(i));
    EXPECT_TRUE(clinked);
}

}  // namespace
