// The locked room: the phone after the diary, and the end of chapter 3 once its screens are seen.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "kivo/frontend/popup.h"
#include "kivo/navigation/locations.h"
#include "tests/game/stages/city1/bar/bar_room.h"

namespace {

using namespace bar_test;

// Covers the room's two stages: the phone that beeps after the diary, then the timed script that
// ends the chapter once two phone screens are seen. The script starts on entering, changes the
// area, unlocks the house, shows a card, steps the chapter and finally moves to the house. The
// tests wait in small steps to catch it between these points, so the order and length of the waits
// matter.
class LockedRoom : public BarRoom {
  protected:
    // The end of the chapter changes the area and may leave a card up. Both are put back, as they
    // belong to the shared game object and not to the stage.
    void TearDown() override {
        BarRoom::TearDown();
        kivo->locations->setArea("city1");
        kivo->frontend->hidePopup();
    }
    // Entering the diary is enough to count as reading it; going back builds the room again with
    // that known.
    static void readDiary() {
        enter(bar::kDiary);
        enter(bar::kLockedRoom);
    }
    static void seen(const char* screen) { setFlag(bar::kPhone, std::string(screen) + "Seen", true); }
    // There may be no popup at all, so the pointer is tested before its name.
    static bool carded() {
        auto* popup = kivo->frontend->getCurrentPopup();
        return popup && popup->getName() == "newLocation";
    }
};

TEST_F(LockedRoom, NoPhoneUntilTheDiaryHasBeenReadThenItBeepsUnderTheTable) {
    enter(bar::kLockedRoom);
    for (const char* id : {"phone", "phoneUnderTable", "home", "mind", "carRepair", "lowBattery"})
        EXPECT_FALSE(shown(id)) << id;
    waitMs(3000);
    EXPECT_FALSE(shown("phoneUnderTable"));
    readDiary();
    EXPECT_FALSE(shown("phoneUnderTable"));
    // The phone appears about half a second in, nearly transparent, then turns visible and faint
    // again a second apart.
    waitMs(520);
    EXPECT_TRUE(shown("phoneUnderTable"));
    EXPECT_DOUBLE_EQ(alpha("phoneUnderTable"), 0.01) << "touchable before it is seen";
    waitMs(1000);
    EXPECT_DOUBLE_EQ(alpha("phoneUnderTable"), 1);
    waitMs(1000);
    EXPECT_DOUBLE_EQ(alpha("phoneUnderTable"), 0.01);
    tap("phoneUnderTable");
    stepFrames(2);
    EXPECT_EQ(stageName(), bar::kPhone);
    EXPECT_EQ(flag(bar::kLockedRoom, "phoneMoved"), Json(true));
}

TEST_F(LockedRoom, TheMovedPhoneLiesOnTheTableShowingItsLastScreen) {
    readDiary();
    setFlag(bar::kLockedRoom, "phoneMoved", true);
    enter(bar::kLockedRoom);
    EXPECT_TRUE(shown("phone"));
    EXPECT_TRUE(shown("mind")) << "an unset screen is the first one";
    EXPECT_EQ(flag(bar::kPhone, "screen"), Json("mind"));
    // Long enough for the beeping to have begun, had the phone still been under the table.
    waitMs(2000);
    EXPECT_FALSE(shown("phoneUnderTable"));
    setFlag(bar::kPhone, "screen", "carRepair");
    enter(bar::kLockedRoom);
    EXPECT_TRUE(shown("carRepair"));
    EXPECT_FALSE(shown("mind"));
}

TEST_F(LockedRoom, BothScreensSeenMoveTheStoryToTheHouseInChapterFour) {
    seen("mind");
    seen("carRepair");
    // Shown first, so that finding it hidden later proves the script did it.
    kivo->hud->show();
    enter(bar::kLockedRoom);
    // Readings fall at 120, 170, 220 and 5220 ms from entering: still in the room, area changed,
    // card up, chapter stepped.
    waitMs(120);
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::nullopt);
    waitMs(50);
    EXPECT_EQ(kivo->locations->getArea().value("id", Json()), Json("city2"));
    waitMs(50);
    EXPECT_FALSE(kivo->hud->isVisible());
    EXPECT_TRUE(kivo->locations->isLocationUnlocked("house"));
    EXPECT_TRUE(carded());
    waitMs(5000);
    EXPECT_EQ(kivo->chapters->getCurrent(), 4);
    waitMs(8000);
    stepFrames(60);
    EXPECT_EQ(stageName(), bar::kHouse);
    EXPECT_TRUE(kivo->hud->isVisible());
}

TEST_F(LockedRoom, OnlyOneScreenSeenDoesNotEndTheChapter) {
    seen("mind");
    enter(bar::kLockedRoom);
    // Beyond the 5220 ms by which the full script has stepped the chapter.
    waitMs(6000);
    EXPECT_EQ(stageName(), bar::kLockedRoom);
    EXPECT_EQ(kivo->chapters->getCurrent(), 3);
    EXPECT_FALSE(kivo->locations->isLocationUnlocked("house"));
}

TEST_F(LockedRoom, LeavingWithinTheWaitCancelsTheEndAndTheNextVisitStartsItAgain) {
    seen("mind");
    seen("carRepair");
    enter(bar::kLockedRoom);
    waitMs(300);
    // By 300 ms the card is already up, and it is closed by hand before leaving.
    kivo->frontend->hidePopup();
    enter(bar::kUpstairs);
    waitMs(6000);
    EXPECT_EQ(stageName(), bar::kUpstairs);
    EXPECT_EQ(kivo->chapters->getCurrent(), 3);
    enter(bar::kLockedRoom);
    waitMs(5300);
    EXPECT_EQ(kivo->chapters->getCurrent(), 4);
}

TEST_F(LockedRoom, WithTheHouseAlreadyUnlockedThereIsNoCardButTheChapterStillSteps) {
    seen("mind");
    seen("carRepair");
    enter(bar::kLockedRoom);
    // The second city is the area by now; its house is unlocked before the script looks.
    waitMs(170);
    ASSERT_EQ(kivo->locations->getArea().value("id", Json()), Json("city2"));
    // Must fall between the area change, seen at 170 ms, and the script's own unlock, seen by 220
    // ms.
    kivo->locations->unlockLocation("house", true);
    waitMs(80);
    EXPECT_FALSE(carded());
    waitMs(5000);
    EXPECT_EQ(kivo->chapters->getCurrent(), 4);
}

TEST_F(LockedRoom, InAnyOtherChapterTheEndGoesToTheHouseWithoutACard) {
    // The chapter stays at 5: only the move to the house is left of the ending.
    kivo->flags->set("currentChapter", 5);
    seen("mind");
    seen("carRepair");
    enter(bar::kLockedRoom);
    waitMs(5300);
    stepFrames(60);
    EXPECT_EQ(kivo->chapters->getCurrent(), 5);
    EXPECT_EQ(stageName(), bar::kHouse);
}

}  // namespace
