// The hidden door upstairs: its remark counts the missing keys, the keys go in in any order and
// the fifth opens it.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/stages/city1/bar/bar_room.h"

namespace {

using namespace bar_test;

// Follows the hidden door from no keys to open, both at the door and from the hall in front of it.
// Progress lives in one flag per key on the door's stage and a doorUnlocked flag on the hall's.
// Tests either set the key flags before entering, to start part way, or use held items on the
// door, to go through the real steps.
class HallDoor : public BarRoom {
  protected:
    // Sets the flags directly, without touching the inventory. Call it before enter, so that the
    // stage is built with these keys in place.
    static void putIn(const std::vector<int>& keys) {
        for (int n : keys) setFlag(bar::kDoor, "key" + std::to_string(n) + "Replaced", true);
    }
    // Counts visible key props, not flags, so it proves what the player sees.
    static int keysShown() {
        int count = 0;
        for (Prop* key : current().getProps("key")) count += key->isVisible() ? 1 : 0;
        return count;
    }
};

// One state of the door: missing is five less the keys in, so three in leaves 2. The wording
// changes at none in and again at one left.
struct WordingCase {
    std::string name;
    std::vector<int> keysIn;
    std::string wording;
    int missing;
};

void PrintTo(const WordingCase& c, std::ostream* os) {
    *os << c.name;
}

class DoorWording : public HallDoor, public ::testing::WithParamInterface<WordingCase> {};

TEST_P(DoorWording, TheRemarkNamesTheMissingKeysInItsOwnWording) {
    const auto& c = GetParam();
    putIn(c.keysIn);
    enter(bar::kDoor);
    EXPECT_EQ(keysShown(), static_cast<int>(c.keysIn.size()));
    tap("door");
    EXPECT_NE(lastText().find(c.wording), std::string::npos) << lastText();
    // The text holds <> where the number goes and the number travels as a separate value, so each
    // is checked by itself.
    EXPECT_EQ(lastValues(), std::vector<Json>{Json(c.missing)});
    EXPECT_EQ(stageName(), bar::kDoor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoorWording,
    ::testing::Values(WordingCase{"NoKeyYet", {}, "It looks like there are <> keys needed", 5},
                      WordingCase{"OneIn", {4}, "There are still <> keys needed.", 4},
                      WordingCase{"ThreeIn", {1, 3, 5}, "There are still <> keys needed.", 2},
                      WordingCase{"FourIn", {1, 2, 3, 5}, "There is just <> key left to go.", 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(HallDoor, KeysGoInInAnyOrderWhateverTheyAreUsedOnAndOnlyTheFifthOpensIt) {
    enter(bar::kDoor);
    useOn("hallKey3", "background");
    EXPECT_FALSE(held("hallKey3"));
    EXPECT_EQ(flag(bar::kDoor, "key3Replaced"), Json(true));
    EXPECT_TRUE(prop("key", 3)->isVisible());
    EXPECT_EQ(keysShown(), 1);
    for (const char* key : {"hallKey5", "hallKey1", "hallKey4"}) useOn(key, "door");
    EXPECT_EQ(keysShown(), 4);
    EXPECT_NE(flag(bar::kUpstairs, "doorUnlocked"), Json(true));
    // The last key is used on key 3, already in the door, to show that the target makes no
    // difference.
    useOn("hallKey2", "key", 3);
    EXPECT_EQ(flag(bar::kUpstairs, "doorUnlocked"), Json(true));
    EXPECT_EQ(stageName(), bar::kDoor) << "the door opens a second later";
    waitMs(1050);
    EXPECT_EQ(stageName(), bar::kUpstairs);
    // Open: no remark any more.
    enter(bar::kDoor);
    // Counting messages is needed because lastText would still return an earlier remark if the tap
    // added none.
    const auto before = messageCount();
    tap("door");
    EXPECT_EQ(messageCount(), before);
}

TEST_F(HallDoor, OtherItemsAreNotTakenByTheDoor) {
    enter(bar::kDoor);
    useOn("crowbar", "door");
    EXPECT_TRUE(held("crowbar"));
    EXPECT_EQ(keysShown(), 0);
}

TEST_F(HallDoor, TheUpstairsHallShowsTheKeysInTheDoorAndLeadsInOnceItIsOpen) {
    putIn({2, 5});
    enter(bar::kUpstairs);
    EXPECT_FALSE(prop("key", 1)->isVisible());
    EXPECT_TRUE(prop("key", 2)->isVisible());
    EXPECT_TRUE(prop("key", 5)->isVisible());
    EXPECT_FALSE(shown("doorUnlocked"));
    EXPECT_EQ(prop("hideawayDoor")->getVerb(), Json("lookAt"));
    tap("hideawayDoor");
    stepFrames(2);
    EXPECT_EQ(stageName(), bar::kDoor);
    setFlag(bar::kUpstairs, "doorUnlocked", true);
    // The hall is entered again so that it is built with the door unlocked.
    enter(bar::kUpstairs);
    EXPECT_TRUE(shown("doorUnlocked"));
    EXPECT_EQ(prop("hideawayDoor")->getVerb(), Json("walkThrough"));
    tap("hideawayDoor");
    stepFrames(2);
    EXPECT_EQ(stageName(), bar::kLockedRoom);
}

TEST_F(HallDoor, TheArrowOverThePanelBlinksEveryHalfSecond) {
    enter(bar::kUpstairs);
    const bool first = shown("arrowFlashing");
    // Compared with the first reading, so the test holds whether the arrow starts lit or dark.
    waitMs(500);
    EXPECT_NE(shown("arrowFlashing"), first);
    waitMs(500);
    EXPECT_EQ(shown("arrowFlashing"), first);
}

}  // namespace
