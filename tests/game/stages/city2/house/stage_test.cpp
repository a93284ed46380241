// The house front: the chapter-4 arrival and the first-visit line.

#include <gtest/gtest.h>

#include <ostream>

#include "kivo/presentation/chapters.h"
#include "tests/game/stages/city2/house/house_fixture.h"

namespace {

using namespace house_testing;

// Checks what arriving at the house front does for different stored chapters, and how its voice
// line, matchbook and links behave. Each case here gives a starting chapter and whether the card
// is expected; that flag selects which half of the parameterised test runs. From chapter 3 the
// theatre goes to another stage and comes back with chapter 4 current, while chapters 2 and 4 stay
// on the front. The chapter is set before the stage change, since the arrival acts on it.
struct GuardCase {
    const char* name;
    int chapter;
    bool card;
};

// GoogleTest finds this by argument type and prints the case's name in failure messages instead of
// its raw bytes.
void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.name;
}

class HouseFrontGuard : public HouseRoom, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(HouseFrontGuard, StepsOnlyFromChapterThree) {
    const auto& c = GetParam();
    kivo->flags->set("currentChapter", c.chapter);
    ASSERT_TRUE(kivo->theatre->changeStage("city2-house"));
    stepFrames(2);
    if (!c.card) {
        EXPECT_EQ(kivo->chapters->getCurrent(), c.chapter);
        EXPECT_EQ(currentName(), "city2-house");
        EXPECT_FALSE(prop("black")->isVisible());
        return;
    }
    // The chapter is already 4 while the card's stage is still on, before the return to the front.
    EXPECT_EQ(kivo->chapters->getCurrent(), 4);
    EXPECT_NE(currentName(), "city2-house");
    // The cap of 2400 frames is 40 seconds at 60 frames a second; the loop ends as soon as the
    // front is back.
    for (int i = 0; i < 2400 && currentName() != "city2-house"; ++i) stepFrames(1);
    stepFrames(2);
    ASSERT_EQ(currentName(), "city2-house");
    EXPECT_FALSE(prop("black")->isVisible());
    EXPECT_EQ(kivo->chapters->getCurrent(), 4);
}

INSTANTIATE_TEST_SUITE_P(Chapters, HouseFrontGuard,
                         ::testing::Values(GuardCase{"ChapterTwoStaysPut", 2, false},
                                           GuardCase{"ChapterThreePlaysTheCard", 3, true},
                                           GuardCase{"ChapterFourStaysPut", 4, false}),
                         caseName<GuardCase>);

TEST_F(HouseRoom, TheVoiceLineStartsHalfASecondIntoTheFirstVisitOnly) {
    kivo->flags->set("currentChapter", 4);
    ASSERT_TRUE(kivo->theatre->changeStage("city2-house"));
    // 20 frames are about 333 ms and 35 are about 583 ms, so the two checks lie on either side of
    // the half second.
    stepFrames(20);
    EXPECT_FALSE(playing("will-locations-will_house"));
    stepFrames(15);
    EXPECT_TRUE(playing("will-locations-will_house"));
    EXPECT_EQ(flag("city2-house", "introTextSeen"), Json(true));
    // Stopped by hand, so if the line is heard after the second visit it must have been started
    // again.
    kivo->audio->stop("will-locations-will_house");
    enter("city2-house-car");
    enter("city2-house");
    stepFrames(60);
    EXPECT_FALSE(playing("will-locations-will_house"));
}

TEST_F(HouseRoom, TheCardCarriesTheVoiceLineAndTheFrontAfterItIsSilent) {
    kivo->flags->set("currentChapter", 3);
    ASSERT_TRUE(kivo->theatre->changeStage("city2-house"));
    // Remembers that the line played in some frame, since it may be over by the time the front
    // returns.
    bool heard = false;
    for (int i = 0; i < 2400 && currentName() != "city2-house"; ++i) {
        stepFrames(1);
        heard = heard || playing("will-locations-will_house");
    }
    EXPECT_TRUE(heard);
    kivo->audio->stop("will-locations-will_house");
    // A full second, well past the half-second delay after which a first visit would speak.
    stepFrames(60);
    EXPECT_FALSE(playing("will-locations-will_house"));
}

TEST_F(HouseRoom, TheFrontDropsTheMatchbookAndLeadsOn) {
    kivo->flags->set("currentChapter", 4);
    kivo->inventory->pickupItem("matchbook", true);
    enter("city2-house");
    EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld("matchbook"));
    EXPECT_FALSE(kivo->theatre->getPreviousStageName().has_value());
    for (const char* link : {"inside", "car", "ballPuzzle", "sliderPuzzle"}) {
        // The tap on the previous link left the front, so it is entered again for the next one.
        enter("city2-house");
        tap(link);
        stepFrames(2);
        EXPECT_NE(currentName(), "city2-house") << link;
    }
    enter("city2-house-car");
    tap("card");
    stepFrames(2);
    EXPECT_EQ(currentName(), "city2-house-car-card");
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>("city2-house-car"));
}

}  // namespace
