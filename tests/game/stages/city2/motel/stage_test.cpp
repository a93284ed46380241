// The motel front: the neon sign's timeline, the house's tools left behind and the room door.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/stages/city2/motel/motel_room.h"

namespace {

using namespace motel_test;

// Builds the motel front and checks what it does over time, on each build and when its doors are
// pressed. The sign's cases step the clock to fixed moments and compare what lit reports; the
// other tests arrange items, flags or the chapter before a press and then look at the inventory,
// the sound, the chapter or the current stage. Flags and chapters that shape the stage are set
// before it is entered. In these tests setFlag takes the flag's name, its value and then the
// stage.
const char* const kFront = "city2-motel";

// What the sign shows: the whole sign, one letter, or nothing.
std::string lit() {
    std::string out;
    // Props visible together are joined with a plus, so a letter shown over the whole sign reads
    // "motelLights+m" and matches no expected single state.
    for (const char* id : {"motelLights", "m", "o", "t", "e", "l"})
        if (kivo->theatre->getCurrentStage()->getProp(id)->isVisible())
            out += out.empty() ? id : std::string("+") + id;
    return out.empty() ? "dark" : out;
}

struct NeonCase {
    const char* name;
    Json chosen;
    // Times in ms from the build, well inside each phase, and what is lit then.
    std::vector<std::pair<int, std::string>> timeline;
};

void PrintTo(const NeonCase& c, std::ostream* os) {
    *os << c.name;
}

class NeonSign : public MotelRoom, public ::testing::WithParamInterface<NeonCase> {};

TEST_P(NeonSign, SpellsTheChosenNameLetterByLetter) {
    const NeonCase& c = GetParam();
    // With no name chosen the flag is left unset and the sign spells "motel".
    if (!c.chosen.is_null()) setFlag("namePlayingInLights", c.chosen, kFront);
    ASSERT_TRUE(kivo->theatre->changeStage(kFront));
    int now = 0;
    for (const auto& [at, expected] : c.timeline) {
        // Times count from the build, so each wait is the difference from the last one: from 500
        // to 1040 it waits 540 ms.
        waitMs(at - now);
        now = at;
        EXPECT_EQ(lit(), expected) << "at " << at << " ms";
    }
}

// A round takes a second for the whole sign, one per letter and a dark one at the end: five
// seconds for "tom", so 5500 ms shows the whole sign again and 6500 ms the "t". The samples at
// 1040, 2040 and 3040 ms catch the short gap before a letter, which is what separates the two t's
// of "otto".
INSTANTIATE_TEST_SUITE_P(
    Names, NeonSign,
    ::testing::Values(NeonCase{"MotelWhenNoneIsChosen",
                               nullptr,
                               {{500, "motelLights"},
                                {1500, "m"},
                                {2500, "o"},
                                {3500, "t"},
                                {4500, "e"},
                                {5500, "l"},
                                {6500, "dark"},
                                {7500, "motelLights"},
                                {8500, "m"}}},
                      NeonCase{"TomWithDarkGaps",
                               "tom",
                               {{500, "motelLights"},
                                {1040, "dark"},
                                {1500, "t"},
                                {2040, "dark"},
                                {2500, "o"},
                                {3500, "m"},
                                {4500, "dark"},
                                {5500, "motelLights"},
                                {6500, "t"}}},
                      NeonCase{"OttoGoesDarkBetweenItsDoubledLetters",
                               "otto",
                               {{1500, "o"},
                                {2500, "t"},
                                {3040, "dark"},
                                {3500, "t"},
                                {4500, "o"},
                                {5500, "dark"},
                                {6500, "motelLights"}}},
                      NeonCase{"AnUnknownNameLeavesTheWholeSignLit",
                               "zed",
                               {{500, "motelLights"}, {1500, "motelLights"}, {6500, "motelLights"}}}),
    [](const auto& info) { return std::string(info.param.name); });

class MotelFront : public MotelRoom {};

TEST_F(MotelFront, TheVacancySignBlinksEveryHalfSecond) {
    ASSERT_TRUE(kivo->theatre->changeStage(kFront));
    // The samples at 250, 750 and 1250 ms fall in the middle of the half seconds, so a frame of
    // drift cannot change the result.
    waitMs(250);
    EXPECT_FALSE(shown("vacancy"));
    waitMs(500);
    EXPECT_TRUE(shown("vacancy"));
    waitMs(500);
    EXPECT_FALSE(shown("vacancy"));
}

TEST_F(MotelFront, EveryBuildDropsTheHouseToolsButNeverBelowNone) {
    for (const char* item : {"glowingBall", "gun", "bb", "screwdriver"})
        if (!kivo->inventory->getItem(item)) kivo->inventory->registerItem(item, Json{{"name", item}});
    // The gun is held, the screwdriver was held and dropped, and the other two were never taken,
    // so the build meets each of these states.
    give("gun");
    give("screwdriver");
    kivo->inventory->dropItem("screwdriver");
    enter(kFront);
    EXPECT_FALSE(held("gun"));
    // Dropping a tool takes it out of the hands but keeps the record that it was once taken.
    EXPECT_TRUE(everTaken("gun"));
    // Leaving and coming back forces another build, this time with no gun to drop.
    enter("city2-motel-car");
    enter(kFront);
    EXPECT_FALSE(held("gun"));
    // A tool picked up again after a visit is taken again on the next one.
    give("gun");
    // Had the earlier visit lowered the count to -1, picking the gun up would only bring it to 0
    // and it would not be held.
    EXPECT_TRUE(held("gun"));
    enter("city2-motel-car");
    enter(kFront);
    EXPECT_FALSE(held("gun"));
    EXPECT_FALSE(held("screwdriver"));
    EXPECT_FALSE(everTaken("bb"));
    EXPECT_FALSE(everTaken("glowingBall"));
}

TEST_F(MotelFront, TheLockedRoomDoorSaysSo) {
    enter(kFront);
    tap("room");
    EXPECT_TRUE(said("|It's locked.|"));
    EXPECT_TRUE(playing("generic-doorLocked"));
    EXPECT_EQ(current(), kFront);
}

TEST_F(MotelFront, TheReceptionDoorLeadsToTheEntranceWhateverItsState) {
    for (bool unlocked : {false, true}) {
        if (unlocked) setFlag("doorUnlocked", true, "city2-motel-receptionEntrance");
        enter(kFront);
        tap("reception");
        EXPECT_EQ(current(), "city2-motel-receptionEntrance") << unlocked;
    }
}

TEST_F(MotelFront, TheRoomKeyInChapterFourStepsToFiveOnTheWayIn) {
    kivo->chapters->setCurrent(4);
    enter(kFront);
    give("roomKey");
    use("roomKey", "room");
    EXPECT_TRUE(isOn("roomUnlocked", kFront));
    EXPECT_FALSE(held("roomKey"));
    EXPECT_TRUE(playing("generic-keyInsert"));
    // The key is used up and the door unlocked at once, but the chapter changes only after a
    // delay.
    EXPECT_EQ(kivo->chapters->getCurrent(), 4);
    waitMs(600);
    EXPECT_EQ(kivo->chapters->getCurrent(), 5);
}

TEST_F(MotelFront, PastChapterFourTheUnlockedDoorIsAPlainWayIn) {
    kivo->chapters->setCurrent(5);
    setFlag("roomUnlocked", true, kFront);
    enter(kFront);
    tap("room");
    waitMs(100);
    EXPECT_EQ(kivo->chapters->getCurrent(), 5);
    EXPECT_FALSE(said("|It's locked.|"));
    // Goes through every stage the theatre holds, since the new-chapter one need not be the
    // current stage.
    for (const auto& s : kivo->theatre->getStages()) EXPECT_NE(s->getID(), "kivo-assets-stages-newChapter");
}

TEST_F(MotelFront, TheRoomKeyOnlyOpensTheRoomDoor) {
    enter(kFront);
    give("roomKey");
    use("roomKey", "reception");
    // The same wait in which the right door changes the chapter, so a delayed effect would show
    // too.
    waitMs(600);
    EXPECT_TRUE(held("roomKey"));
    EXPECT_FALSE(isOn("roomUnlocked", kFront));
}

}  // namespace
