// The jukebox's light groups: a press lights the pressed light and the ones after it in its
// group; the whole board compared with the required one after every press.

#include <gtest/gtest.h>

#include <map>
#include <set>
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
    // The board as the room leaves it after one press on a board that started from the given flags.
    static std::vector<bool> afterPress(const std::vector<bool>& board, int pressed) {
        for (int n = 1; n <= 24; ++n) setFlag(kJukebox, "light" + std::to_string(n) + "LitUp", board[n - 1]);
        enter(kJukebox);
        pressLight(pressed);
        std::vector<bool> out;
        for (int n = 1; n <= 24; ++n)
            out.push_back(flag(kJukebox, "light" + std::to_string(n) + "LitUp") == Json(true));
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

// A search of the states the room's own presses lead to, group by group: every state a group can
// be left in must still reach the group's part of the required board, or a player who pressed
// the wrong light once could never open the hatch. A press must touch its own group only, so the
// groups' searches together cover every board.
TEST_F(Jukebox, EveryBoardAPlayerCanLeaveStillReachesTheRequiredOne) {
    enter(kJukebox);
    const Json required = here().getData("requiredSequence");
    ASSERT_TRUE(required.is_array());
    ASSERT_EQ(required.size(), 24u);
    for (int g = 0; g < 8; ++g) {
        const int first = 3 * g + 1;
        std::vector<bool> goal;
        for (int k = 0; k < 3; ++k) goal.push_back(required[first - 1 + k] == Json(true));
        // The group's states as three bits; the rest of the board stays dark.
        std::map<std::vector<bool>, std::set<std::vector<bool>>> next;
        std::vector<std::vector<bool>> todo{{false, false, false}};
        while (!todo.empty()) {
            const auto state = todo.back();
            todo.pop_back();
            if (next.count(state)) continue;
            auto& out = next[state];
            for (int k = 0; k < 3; ++k) {
                std::vector<bool> board(24, false);
                for (int j = 0; j < 3; ++j) board[first - 1 + j] = state[j];
                const auto after = afterPress(board, first + k);
                if (flag(kJukebox, "hatchUnlocked") == Json(true)) {
                    setFlag(kJukebox, "hatchUnlocked", false);
                    ADD_FAILURE() << "one group alone solved the board";
                }
                for (int n = 1; n <= 24; ++n)
                    EXPECT_TRUE((n >= first && n < first + 3) || !after[n - 1])
                        << "light " << n << " changed";
                const std::vector<bool> own(after.begin() + first - 1, after.begin() + first + 2);
                out.insert(own);
                todo.push_back(own);
            }
        }
        for (const auto& [state, unused] : next) {
            std::set<std::vector<bool>> seen{state};
            std::vector<std::vector<bool>> frontier{state};
            while (!frontier.empty()) {
                const auto s = frontier.back();
                frontier.pop_back();
                for (const auto& t : next[s])
                    if (seen.insert(t).second) frontier.push_back(t);
            }
            EXPECT_TRUE(seen.count(goal)) << "group " << g + 1 << " cannot get back to its required lights";
        }
    }
}

TEST_F(Jukebox, WrongPressesBeforeTheRightOnesStillOpenTheHatch) {
    enter(kJukebox);
    ASSERT_TRUE(
        play("tap prop light[index=7]\ntap prop light[index=18]\ntap prop light[index=1]\n"
             "tap prop light[index=5]\ntap prop light[index=9]\ntap prop light[index=12]\n"
             "tap prop light[index=13]\ntap prop light[index=16]\ntap prop light[index=20]\n"
             "tap prop light[index=24]\n"));
    EXPECT_EQ(flag(kJukebox, "hatchUnlocked"), Json(true));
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
        play("tap prop light[index=1]\ntap prop light[index=5]\ntap prop light[index=9]\n"
             "tap prop light[index=12]\ntap prop light[index=13]\ntap prop light[index=16]\n"
             "tap prop light[index=20]\ntap prop light[index=24]\n"));
    ASSERT_EQ(flag(kJukebox, "hatchUnlocked"), Json(true));
    EXPECT_EQ(light(1).getVisual()->alpha, 1) << "the right board shows until the hatch opens";
    waitMs(800);
    for (int n = 1; n <= 24; ++n) EXPECT_EQ(light(n).getVisual()->alpha, 0.01) << n;
}

}  // namespace
