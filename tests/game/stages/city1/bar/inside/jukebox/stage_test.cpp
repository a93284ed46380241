// The jukebox's light groups: a press lights the pressed light and the ones after it in its
// group; the whole board compared with the required one after every press.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/stages/city1/bar/inside/hatch_room.h"

namespace {

const char* const kJukebox = "city1-bar-inside-jukebox";

class Jukebox : public bar_hatches::HatchRoom {
  protected:
    static Prop& light(int n) {
        for (Prop* p : here().getProps("light"))
            if (p->getProperty("index") == Json(n)) return *p;
        ADD_FAILURE() << "no light " << n;
        return prop("light");
    }
    static void pressLight(int n) {
        quickTap(light(n));
        testing_support::stepFrames(1);
    }
    // "TFT": lights first..first+2 lit or not, by flag and by alpha.
    static std::string group(int first) {
        std::string out;
        for (int n = first; n < first + 3; ++n) {
            const bool lit = flag(kJukebox, "light" + std::to_string(n) + "LitUp") == Json(true);
            const bool bright = light(n).getVisual()->alpha == 1;
            out += lit != bright ? '?' : lit ? 'T' : 'F';
        }
        return out;
    }
};

struct Press {
    std::string name;
    std::vector<int> lights;  // pressed in order, all in the second group (4 to 6)
    std::string after;
};

std::ostream& operator<<(std::ostream& out, const Press& p) {
    return out << p.name;
}

class JukeboxGroup : public Jukebox, public ::testing::WithParamInterface<Press> {};

TEST_P(JukeboxGroup, APressLightsItselfAndTheRestOfItsGroupOnly) {
    enter(kJukebox);
    for (int n : GetParam().lights) pressLight(n);
    EXPECT_EQ(group(4), GetParam().after);
    EXPECT_EQ(group(1), "FFF");
    EXPECT_EQ(group(7), "FFF");
}

INSTANTIATE_TEST_SUITE_P(Presses, JukeboxGroup,
                         ::testing::Values(Press{"First", {4}, "TTT"}, Press{"Second", {5}, "FTT"},
                                           Press{"Third", {6}, "FFT"}, Press{"FirstThenThird", {4, 6}, "FFT"},
                                           Press{"ThirdThenSecond", {6, 5}, "FTT"},
                                           Press{"SecondThenFirst", {5, 4}, "TTT"}),
                         [](const ::testing::TestParamInfo<Press>& info) { return info.param.name; });

TEST_F(Jukebox, UnsetFlagsAreWrittenBackDarkAndStoredLightsComeBack) {
    setFlag(kJukebox, "light2LitUp", true);
    setFlag(kJukebox, "light3LitUp", "yes");
    enter(kJukebox);
    EXPECT_EQ(flag(kJukebox, "light1LitUp"), Json(false));
    EXPECT_EQ(flag(kJukebox, "light3LitUp"), Json(false)) << "only true lights";
    EXPECT_EQ(group(1), "FTF");
}

TEST_F(Jukebox, AGroupLitElsewhereMustBeDarkAgainBeforeTheBoardIsRight) {
    // The third group must stay dark: once lit it can never be, so the board is then never right.
    enter(kJukebox);
    ASSERT_TRUE(
        play("tap prop light[index=7]\ntap prop light[index=1]\ntap prop light[index=5]\n"
             "tap prop light[index=12]\ntap prop light[index=13]\ntap prop light[index=20]\n"
             "tap prop light[index=24]\n"));
    EXPECT_NE(flag(kJukebox, "hatchUnlocked"), Json(true));
}

TEST_F(Jukebox, ASolvedJukeboxIsDarkWhateverItsFlagsAndIgnoresPresses) {
    setFlag(kJukebox, "hatchUnlocked", true);
    setFlag(kJukebox, "light1LitUp", true);
    enter(kJukebox);
    EXPECT_EQ(light(1).getVisual()->alpha, 0.01);
    pressLight(4);
    EXPECT_EQ(light(4).getVisual()->alpha, 0.01);
    EXPECT_EQ(flag(kJukebox, "light4LitUp"), Json(false));
}

TEST_F(Jukebox, TheLightsGoDarkWhenTheHatchOpens) {
    enter(kJukebox);
    ASSERT_TRUE(
        play("tap prop light[index=1]\ntap prop light[index=5]\ntap prop light[index=12]\n"
             "tap prop light[index=13]\ntap prop light[index=20]\ntap prop light[index=24]\n"));
    ASSERT_EQ(flag(kJukebox, "hatchUnlocked"), Json(true));
    EXPECT_EQ(light(1).getVisual()->alpha, 1) << "the right board shows until the hatch opens";
    waitMs(800);
    for (int n = 1; n <= 24; ++n) EXPECT_EQ(light(n).getVisual()->alpha, 0.01) << n;
}

}  // namespace
