// The tower's drawer and its letter lock on their real definitions: wheels that keep their
// letters, the drawer that opens once with the windsock inside.

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/services/audio.h"
#include "kivo/stage/props/label.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

constexpr const char* kTower = "city2-hangar-controlTower";
constexpr const char* kDrawer = "city2-hangar-controlTower-drawer";
// The flags for the code and the unlocking are kept under this stage, though the drawer reacts to
// them too.
constexpr const char* kLock = "city2-hangar-controlTower-drawer-screen";

// Works the four wheels by touch and reads their labels back as one word. Wheels are counted from
// 1 and looked up afresh for each touch, so no pointer is kept over the frames between.
class TowerDrawer : public RoomFixture {
  protected:
    static Prop* wheel(int n) { return rooms::member(stage().getProps("screen"), n); }
    // Each press and release moves the wheel one letter on; there is no way back but through the
    // last letter.
    static void turn(int n, int times = 1) {
        for (int i = 0; i < times; ++i) {
            touch(*wheel(n), "justPressed");
            touch(*wheel(n), "justReleased");
            stepFrames(2);
        }
    }
    static std::string letters() {
        std::string shown;
        // Relies on the wheels being labels; the cast is not checked.
        for (int n = 1; n <= 4; ++n) shown += dynamic_cast<Label*>(wheel(n))->getText();
        return shown;
    }
    // C A F E from A A A A: the last press solves.
    static void solve() {
        // Counted from A: two steps to C, five to F, four to E. Wheel 2 already shows A, so the
        // count is right only for wheels not yet turned.
        turn(1, 2);
        turn(3, 5);
        turn(4, 4);
    }
};

// The wheels have six letters, A to F: five turns reach F and a sixth returns to A. The code is
// stored as positions from 1, so three turns of the third wheel give D, stored as 4.
TEST_F(TowerDrawer, WheelsRunThroughTheLettersAndKeepThemBetweenVisits) {
    enter(kLock);
    EXPECT_EQ(letters(), "AAAA");
    turn(2, 5);
    EXPECT_EQ(letters(), "AFAA");
    // Past the last letter back to the first.
    turn(2);
    EXPECT_EQ(letters(), "AAAA");
    turn(3, 3);
    EXPECT_EQ(flag("currentCode", kLock), Json::parse("[1, 1, 4, 1]"));
    enter(kDrawer);
    enter(kLock);
    EXPECT_EQ(letters(), "AADA");
    EXPECT_FALSE(isOn("drawerUnlocked", kLock));
}

TEST_F(TowerDrawer, TheRightLettersOpenTheDrawerOnceWithTheWindsock) {
    enter(kDrawer);
    EXPECT_FALSE(shown("open"));
    EXPECT_FALSE(shown("windsock"));
    tap("screen");
    ASSERT_EQ(current(), kLock);
    solve();
    EXPECT_EQ(letters(), "CAFE");
    EXPECT_TRUE(isOn("drawerUnlocked", kLock));
    EXPECT_TRUE(isOn("drawerJustUnlocked", kLock));
    EXPECT_TRUE(kivo->audio->isPlaying("generic-doorUnlock"));
    // Solved, the wheels turn no more.
    turn(1);
    EXPECT_EQ(letters(), "CAFE");
    stepFrames(30);
    ASSERT_EQ(current(), kDrawer);
    // The drawer clears this flag on arrival but still shows itself closed; the opening follows
    // within the next 30 frames.
    EXPECT_FALSE(isOn("drawerJustUnlocked", kLock));
    EXPECT_FALSE(shown("open"));
    // Silences what is playing, so the hatch sound found below must have started with the reveal.
    kivo->audio->stopAll();
    stepFrames(30);
    EXPECT_TRUE(shown("open"));
    EXPECT_TRUE(shown("windsock"));
    EXPECT_TRUE(kivo->audio->isPlaying("house-cogHatchOpen"));
    tap("windsock");
    EXPECT_TRUE(held("windsock"));
    EXPECT_FALSE(shown("windsock"));
    enter(kLock);
    EXPECT_EQ(letters(), "CAFE");
}

TEST_F(TowerDrawer, TheOpenDrawerSoundsOnlyComingFromTheTowerOrTheLock) {
    // Only the lasting flag is set, not drawerJustUnlocked, so these visits skip the delayed
    // reveal.
    setFlag("drawerUnlocked", true, kLock);
    struct Arrival {
        const char* from;
        bool sounds;
    };
    for (const Arrival& a : {Arrival{kTower, true}, Arrival{kLock, true},
                             Arrival{"city2-hangar-controlTower-radar", false}, Arrival{kDrawer, false}}) {
        enter(a.from);
        // Comes after entering the starting stage, so that a hatch sound from there or from the
        // pass before is not taken for this arrival's.
        kivo->audio->stopAll();
        enter(kDrawer);
        EXPECT_EQ(kivo->audio->isPlaying("house-cogHatchOpen"), a.sounds) << a.from;
        // Open at once, without the wait of the first reveal.
        EXPECT_TRUE(shown("open")) << a.from;
        EXPECT_TRUE(shown("windsock")) << a.from;
    }
    // Picked up and dropped again, the windsock is no longer held, yet it must not return to the
    // drawer: having once been taken is what counts.
    kivo->inventory->pickupItem("windsock", true);
    kivo->inventory->dropItem("windsock");
    enter(kDrawer);
    EXPECT_FALSE(shown("windsock"));
}

// Each place is judged alone: 9 and 0 are out of range and "x" is no number, so they become A,
// while the 2 still gives B. A short list such as [3] is filled up with A, and a value that is no
// list gives four.
TEST_F(TowerDrawer, AnUnreadableStoredCodeStartsTheWheelsAfresh) {
    for (const char* stored : {"\"CAFE\"", "[9, \"x\", 0, 2]", "[3]", "{}"}) {
        setFlag("currentCode", Json::parse(stored), kLock);
        enter(kLock);
        // Wrapping the literal in a string compares the text; two plain char pointers would
        // compare addresses.
        const std::string expected = stored == std::string("[9, \"x\", 0, 2]") ? "AAAB"
                                     : stored == std::string("[3]")            ? "CAAA"
                                                                               : "AAAA";
        EXPECT_EQ(letters(), expected) << stored;
        turn(1);
        // One turn writes back a full code of four, whatever was stored before.
        EXPECT_EQ(rooms::listOf(flag("currentCode", kLock)).size(), 4u) << stored;
    }
}

}  // namespace
