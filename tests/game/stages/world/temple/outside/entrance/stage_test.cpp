// The temple's arrival: the chapter-7 step, the journey's items left behind, the climb answers
// and the ladder stood against the rocks and taken back.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kivo/navigation/locations.h"
#include "kivo/presentation/chapters.h"
#include "tests/game/stages/world/temple/outside/approach_fixture.h"

namespace {

using temple_approach::ApproachFixture;
using testing_support::stepFrames;

// The entrance tests set a chapter, enter the stage and follow what happens to flags, inventory
// and the visible props. Chapter 6 is the one arrival here that triggers the chapter step, so the
// climb and ladder tests first set chapter 7 to stay in the room. The vine's state is stored under
// the platform's name and the ladder's under the entrance's own. The last group visits the stages
// around it and checks where back leads from each.
const char* const kEntrance = "world-temple-outside-entrance";
const char* const kPlatform = "world-temple-outside-platform";

class TempleOutsideEntrance : public ApproachFixture {
  protected:
    // Turns the line said after a tap into a short name. The old message is hidden first, so a tap
    // that says none of the four lines gives "nothing" and not the answer of the tap before.
    static std::string climb(const char* id) {
        kivo->messages->hide();
        tap(id);
        return said("|The vine isn't long enough to reach from down here.|") ? "vine"
               : said("|The ladder isn't long enough to reach the ledge.|")  ? "ladder"
               : said("|It's very high.|")                                   ? "high"
               : said("|I can't climb up there.|")                           ? "cannot"
                                                                             : "nothing";
    }
};

TEST_F(TempleOutsideEntrance, ArrivingInChapterSixShowsTheCardAndReturnsRevealed) {
    kivo->chapters->setCurrent(6);
    // The first four belong to the journey and are taken away on arrival. The toothpick is there
    // to show that the inventory is not simply emptied.
    for (const char* item : {"binoculars", "map", "keys", "windsock", "toothpick"})
        kivo->inventory->pickupItem(item, true);
    enter(kEntrance);
    EXPECT_EQ(kivo->chapters->getCurrent(), 7);
    // The chapter has already moved on at entry, and the flag names the stage to return to after
    // the card.
    EXPECT_EQ(kivo->flags->get("stageAfterChapter"), Json(kEntrance));
    // At least five frames are stepped because the entrance may still be current before the card
    // takes over, which would end the loop too early. The limit of 1500 keeps a card that never
    // returns from hanging the test.
    for (int i = 0; i < 1500 && (i < 5 || current() != kEntrance); ++i) stepFrames(1);
    ASSERT_EQ(current(), kEntrance);
    EXPECT_FALSE(shown("black"));
    EXPECT_EQ(kivo->chapters->getCurrent(), 7);
    for (const char* item : {"binoculars", "map", "keys", "windsock"}) EXPECT_FALSE(held(item)) << item;
    EXPECT_TRUE(held("toothpick"));
    // The arrival has no way back, so neither the card nor the stage before it may be left as the
    // previous stage.
    EXPECT_FALSE(kivo->theatre->getPreviousStageName());
}

TEST_F(TempleOutsideEntrance, LaterChaptersNeverStep) {
    // Chapter 7 is the boundary case: a step that merely added one on each arrival would make it
    // 8.
    for (int chapter : {7, 8}) {
        kivo->chapters->setCurrent(chapter);
        enter(kEntrance);
        EXPECT_EQ(kivo->chapters->getCurrent(), chapter);
        EXPECT_EQ(current(), kEntrance);
        EXPECT_FALSE(shown("black"));
    }
}

// The first answer that applies, whichever of the three is tried.
struct ClimbCase {
    const char* name;
    // Whether the vine hangs from the platform, whether the ladder has ever been picked up, and
    // whether it stands here now.
    bool vineTied, ladderEverTaken, ladderPlaced;
    const char* answer;
};

// GoogleTest finds this overload through the parameter's type and prints the case's name in
// failures instead of its raw bytes.
void PrintTo(const ClimbCase& c, std::ostream* os) {
    *os << c.name;
}

class TempleOutsideEntranceClimb : public TempleOutsideEntrance,
                                   public ::testing::WithParamInterface<ClimbCase> {};

// A tied vine comes first, then a standing ladder, then a ladder that was once taken, and last the
// plain refusal. With both vine and ladder in place the answer is still the vine's.
TEST_P(TempleOutsideEntranceClimb, AnswersTheFirstThatApplies) {
    const auto& c = GetParam();
    kivo->chapters->setCurrent(7);
    if (c.vineTied) setFlag("vinePlaced", true, kPlatform);
    if (c.ladderEverTaken) {
        // Picked up and dropped again, so the ladder is not held when the climb is tried: having
        // taken it once is what changes "cannot" to "high".
        kivo->inventory->pickupItem("ladder", true);
        kivo->inventory->dropItem("ladder");
    }
    if (c.ladderPlaced) setFlag("ladderPlaced", true, kEntrance);
    enter(kEntrance);
    EXPECT_EQ(shown("vine"), c.vineTied);
    EXPECT_EQ(shown("ladder"), c.ladderPlaced);
    for (const char* id : {"ledge", "rocks"}) EXPECT_EQ(climb(id), c.answer) << id;
    // The vine can be tapped only where it is shown, so it is left out of the other cases.
    if (c.vineTied) {
        EXPECT_EQ(climb("vine"), c.answer);
    }
    EXPECT_EQ(stage().getFocus(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(TempleOutside, TempleOutsideEntranceClimb,
                         ::testing::Values(ClimbCase{"NoWayUp", false, false, false, "cannot"},
                                           ClimbCase{"LadderFound", false, true, false, "high"},
                                           ClimbCase{"LadderStanding", false, true, true, "ladder"},
                                           ClimbCase{"VineTied", true, true, false, "vine"},
                                           ClimbCase{"VineTiedAndLadderStanding", true, true, true, "vine"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TempleOutsideEntrance, TheLadderIsPlacedOnTheRockFacesAndTakenBackAnyNumberOfTimes) {
    kivo->chapters->setCurrent(7);
    enter(kEntrance);
    kivo->inventory->pickupItem("ladder", true);
    // The ladder is picked up once before the loop. Each round ends by taking it back, which
    // supplies it for the next target.
    for (const char* target : {"ledge", "rocks", "shrubs"}) {
        use("ladder", target);
        EXPECT_TRUE(shown("ladder")) << target;
        EXPECT_FALSE(held("ladder")) << target;
        EXPECT_TRUE(isOn("ladderPlaced", kEntrance)) << target;
        EXPECT_TRUE(kivo->audio->isPlaying("temple-stoneHit")) << target;
        // Standing on a later build too.
        enter(kEntrance);
        EXPECT_TRUE(shown("ladder")) << target;
        kivo->messages->hide();
        tap("ladder");
        EXPECT_FALSE(shown("ladder")) << target;
        EXPECT_TRUE(held("ladder")) << target;
        // Taking the ladder back writes false and does not remove the flag. A ladder that was
        // never placed leaves the flag null, as the refusal test below expects.
        EXPECT_EQ(flag("ladderPlaced", kEntrance), Json(false)) << target;
        EXPECT_TRUE(kivo->audio->isPlaying("inventory-pickupItem")) << target;
        EXPECT_EQ(stage().getFocus(), nullptr);
    }
    enter(kEntrance);
    EXPECT_FALSE(shown("ladder"));
}

TEST_F(TempleOutsideEntrance, TheLadderIsRefusedAnywhereElse) {
    kivo->chapters->setCurrent(7);
    enter(kEntrance);
    EXPECT_FALSE(useItemOn("ladder", "woodenSteps"));
    EXPECT_FALSE(useItemOn("ladder", "background"));
    EXPECT_TRUE(held("ladder"));
    EXPECT_FALSE(shown("ladder"));
    EXPECT_TRUE(flag("ladderPlaced", kEntrance).is_null());
}

}  // namespace

namespace {

// Where the back action leads from each stage of the approach and the camp, all in the area
// "world".
class TempleOutsidePaths : public temple_approach::ApproachFixture {};

TEST_F(TempleOutsidePaths, EachStageGoesBackWhereThePathCameFrom) {
    struct Way {
        const char* stage;
        const char* back;
    };
    const Way ways[] = {
        {"world-temple-outside-walkway1", "world-temple-outside-woodenSteps"},
        {"world-temple-outside-walkway2", "world-temple-outside-walkway1"},
        {"world-temple-outside-walkway2-treeStump", "world-temple-outside-walkway2"},
        {"world-temple-outside-walkway2-treeStump-stump", "world-temple-outside-walkway2-treeStump"},
        {"world-temple-outside-walkway3", "world-temple-outside-walkway2"},
        {"world-temple-outside-platform", "world-temple-outside-walkway3"},
        {"world-temple-outside-vines", "world-temple-outside-walkway1"},
        {"world-temple-outside-camping", "world-temple-outside-vines"},
        {"world-temple-outside-camping-bunting", "world-temple-outside-camping"},
        {"world-temple-outside-camping-tent", "world-temple-outside-camping-bunting"},
        {"world-temple-outside-camping-tent-book", "world-temple-outside-camping-tent"},
    };
    for (const auto& way : ways) {
        // The stages are entered directly, one after another, so the expected answer can't come
        // from the route taken. The vines, for instance, are entered right after the platform and
        // still lead back to the first walkway.
        enter(way.stage);
        EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(way.back)) << way.stage;
        testing_support::stepFrames(4);
        // The area is read after a few frames have passed. An area without an id gives null here,
        // which fails the comparison instead of throwing.
        EXPECT_EQ(kivo->locations->getArea().value("id", Json()), Json("world")) << way.stage;
    }
}

}  // namespace
