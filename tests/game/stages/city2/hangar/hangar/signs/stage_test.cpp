// The sign lamps on their real definition: toggles, the stored pattern, the hatch on the disc.

#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/services/audio.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Presses the sign lamps through simulated touches and checks the result in three places: the
// stored pattern flag, each lamp's alpha and the hatch and disc props. A lit lamp has alpha 1 and
// a dark one 0.01. Cases about stored state set the flag before entering, because the room takes
// its pattern from it when built; the others enter first and then toggle. Lamps are numbered from
// 1 to 15 in the tests, one higher than their place in the stored array.
constexpr const char* kSigns = "city2-hangar-hangar-signs";

class HangarSigns : public RoomFixture {
  protected:
    static Prop* sign(int n) { return rooms::member(stage().getProps("sign"), n); }
    // Sends a whole press and release, then steps a frame before the caller looks at the result.
    static void toggle(int n) {
        touch(*sign(n), "justPressed");
        touch(*sign(n), "justReleased");
        stepFrames(1);
    }
    // Shifts lamp numbers down by one, so code({2, 15}) sets entries 1 and 14 of the fifteen.
    // Numbers must lie between 1 and 15.
    static Json code(std::initializer_list<int> lit) {
        Json out(std::vector<bool>(15, false));
        for (int n : lit) out[static_cast<std::size_t>(n - 1)] = true;
        return out;
    }
    // Flips rather than sets, so the odd lamps must be dark beforehand. With last false it presses
    // 1, 3 and so on up to 13, leaving lamp 15 for the caller.
    static void lightOdd(bool last) {
        for (int n = 1; n <= (last ? 15 : 13); n += 2) toggle(n);
    }
};

TEST_F(HangarSigns, UntouchedSignsAreDarkAndStoredSo) {
    enter(kSigns);
    EXPECT_EQ(flag("currentCode", kSigns), code({}));
    for (int n = 1; n <= 15; ++n) EXPECT_DOUBLE_EQ(alpha(sign(n)), 0.01) << n;
    EXPECT_FALSE(shown("hatchOpen"));
    EXPECT_FALSE(shown("disc"));
}

TEST_F(HangarSigns, StoredLampsShowAndAnUnreadableStoreStartsDark) {
    const struct {
        Json stored;
        Json expected;
    } cases[] = {{code({2, 15}), code({2, 15})}, {Json("lit"), code({})}, {Json({true, true}), code({})}};
    // A pattern of fifteen entries is kept as it is. A string, and an array of just two entries,
    // are both replaced by fifteen false values, in the flag as well as on the lamps.
    for (const auto& c : cases) {
        setFlag("currentCode", c.stored, kSigns);
        enter(kSigns);
        EXPECT_EQ(flag("currentCode", kSigns), c.expected) << c.stored;
        for (int n = 1; n <= 15; ++n)
            EXPECT_DOUBLE_EQ(alpha(sign(n)),
                             c.expected[static_cast<std::size_t>(n - 1)] == Json(true) ? 1 : 0.01)
                << c.stored << " sign " << n;
    }
}

TEST_F(HangarSigns, AToggleFlipsOneLampAndBeeps) {
    enter(kSigns);
    toggle(4);
    EXPECT_DOUBLE_EQ(alpha(sign(4)), 1);
    EXPECT_EQ(flag("currentCode", kSigns), code({4}));
    EXPECT_TRUE(kivo->audio->isPlaying("generic-beep"));
    toggle(4);
    EXPECT_DOUBLE_EQ(alpha(sign(4)), 0.01);
    EXPECT_EQ(flag("currentCode", kSigns), code({}));
}

TEST_F(HangarSigns, TheOddLampsOpenTheHatchOnTheDiscOnce) {
    enter(kSigns);
    lightOdd(false);
    // Lamp 2 goes on before lamp 15 does, so at that point all odd lamps are lit with one even
    // lamp too many. The hatch stays locked until lamp 2 is off again: the pattern must match
    // exactly.
    toggle(2);
    toggle(15);
    EXPECT_FALSE(isOn("hatchUnlocked", kSigns));
    toggle(2);
    EXPECT_TRUE(isOn("hatchUnlocked", kSigns));
    EXPECT_TRUE(kivo->audio->isPlaying("generic-doorUnlock"));
    EXPECT_FALSE(shown("hatchOpen"));
    // The flag and the unlock sound come with the last toggle, but the open hatch and the disc
    // appear only after a delay, which this wait outlasts.
    waitMs(550);
    EXPECT_TRUE(shown("hatchOpen"));
    EXPECT_TRUE(shown("disc"));
    // Solved: the lamps no longer toggle.
    toggle(1);
    EXPECT_DOUBLE_EQ(alpha(sign(1)), 1);
    tap("disc");
    EXPECT_TRUE(held("disc3"));
    enter(kSigns);
    EXPECT_TRUE(shown("hatchOpen"));
    EXPECT_FALSE(shown("disc"));
}

TEST_F(HangarSigns, AnOpenHatchSoundsOnlyOnArrivalFromTheFloor) {
    setFlag("hatchUnlocked", true, kSigns);
    enter(kSigns);
    EXPECT_TRUE(shown("hatchOpen"));
    EXPECT_TRUE(shown("disc"));
    EXPECT_FALSE(kivo->audio->isPlaying("house-cogHatchOpen"));
}

}  // namespace
