// The crate swap on its real definition: selecting, swapping, the container opened by the order.

#include "kivo/stage/stage.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/services/audio.h"
#include "kivo/stage/props/states.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

constexpr const char* kCrates = "city2-hangar-hangar-crates";
// The container is a stage of its own, and the flags that open it are kept under its name, not
// under the crates'.
constexpr const char* kContainer = "city2-hangar-hangar-yellowBox";

// Each test starts on the crates stage with nothing picked. Crates are numbered from 1, and their
// markings are read both from the props on show and from the stored flags.
class HangarCrates : public RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        enter(kCrates);
    }
    static Prop* crate(int n) { return rooms::member(stage().getProps("crate"), n); }
    static std::string state(int n) { return *dynamic_cast<States*>(crate(n))->getState(); }
    // The markings in crate order, so "BADC" means crate 1 shows B and crate 4 shows C.
    static std::string states() {
        std::string out;
        for (int n = 1; n <= 4; ++n) out += state(n);
        return out;
    }
    // The marks are taken by their place in the list, so the definition must list them in crate
    // order, and n must be at least 1.
    static bool marked(int n) {
        return stage().getProps("over")[static_cast<std::size_t>(n - 1)]->isVisible();
    }
    static void pick(int n) {
        touch(*crate(n), "justPressed");
        touch(*crate(n), "justReleased");
        stepFrames(1);
    }
    // Either of the two sounds will do, so a test need not know which one was played.
    static bool swapSounded() {
        return kivo->audio->isPlaying("hangar-crateMove1") || kivo->audio->isPlaying("hangar-crateMove2");
    }
};

TEST_F(HangarCrates, CratesStartFromTheirInitialStatesOrTheirFlags) {
    EXPECT_EQ(states(), "BADC");
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(marked(n)) << n;
    // A stored flag overrides the initial state of its own crate only: D for crate 1 and B for
    // crate 4 turn "BADC" into "DADB". The stage is entered again for them to show.
    setFlag("crate1State", "D", kCrates);
    setFlag("crate4State", "B", kCrates);
    enter(kCrates);
    EXPECT_EQ(states(), "DADB");
}

TEST_F(HangarCrates, APickMarksACrateAndASecondPickUnmarksIt) {
    pick(2);
    EXPECT_TRUE(marked(2));
    pick(2);
    EXPECT_FALSE(marked(2));
    EXPECT_FALSE(swapSounded());
    EXPECT_EQ(states(), "BADC");
    // Unmarking is no swap, so nothing is stored and the flag stays null.
    EXPECT_TRUE(flag("crate2State", kCrates).is_null());
}

// Crates 1 and 3 trade B and D, so "BADC" becomes "DABC". Only these two get a flag; crate 2 keeps
// its initial state without one.
TEST_F(HangarCrates, TwoPicksSwapTheMarkingsAndStoreBoth) {
    pick(1);
    pick(3);
    EXPECT_EQ(states(), "DABC");
    EXPECT_FALSE(marked(1));
    EXPECT_FALSE(marked(3));
    EXPECT_TRUE(swapSounded());
    EXPECT_EQ(flag("crate1State", kCrates), Json("D"));
    EXPECT_EQ(flag("crate3State", kCrates), Json("B"));
    EXPECT_TRUE(flag("crate2State", kCrates).is_null());
    // A selection lasts only for the visit.
    pick(2);
    enter(kCrates);
    EXPECT_FALSE(marked(2));
    EXPECT_EQ(states(), "DABC");
}

// With B on both crates the swap cannot be seen in the states. The sound shows it, and so does
// crate 1's flag, which was not set before.
TEST_F(HangarCrates, TwoCratesOfOneMarkingStillSwapWithTheSound) {
    setFlag("crate2State", "B", kCrates);
    enter(kCrates);
    pick(1);
    pick(2);
    EXPECT_TRUE(swapSounded());
    EXPECT_EQ(flag("crate1State", kCrates), Json("B"));
    EXPECT_EQ(flag("crate2State", kCrates), Json("B"));
}

// The first swap turns "BADC" into "ABDC", which is not yet the order, and the second gives
// "ABCD".
TEST_F(HangarCrates, TheOrderOpensTheContainerAndThenTheCratesStayPut) {
    pick(1);
    pick(2);
    EXPECT_FALSE(isOn("boxUnlocked", kContainer));
    pick(3);
    pick(4);
    EXPECT_EQ(states(), "ABCD");
    EXPECT_TRUE(isOn("boxUnlocked", kContainer));
    EXPECT_TRUE(isOn("boxJustUnlocked", kContainer));
    // Solving the puzzle must not lead away from the stage by itself, even after a wait.
    waitMs(400);
    EXPECT_EQ(current(), kCrates);
    // Opened: presses change nothing.
    enter(kCrates);
    pick(1);
    pick(2);
    EXPECT_FALSE(marked(1));
    EXPECT_EQ(states(), "ABCD");
}

TEST_F(HangarCrates, TheStackFrontTremblesAboutItsRest) {
    Prop* front = prop("front");
    // The rest position is read before any frame is stepped, as the limits below are measured from
    // it.
    const double x = front->getX(), y = front->getY();
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        stepFrames(1);
        EXPECT_LE(std::abs(front->getX() - x), 0.25);
        EXPECT_LE(std::abs(front->getY() - y), 0.5);
        moved = moved || front->getX() != x || front->getY() != y;
    }
    // Without this a front that never moved would pass, since it stays within both limits.
    EXPECT_TRUE(moved);
}

}  // namespace
