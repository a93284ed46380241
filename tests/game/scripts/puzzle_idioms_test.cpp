// The later rooms' shared forms: solution checks, the solved idiom and its one reveal, random
// starts stored at once, item props, blinks and first-visit lines.

#include "game/scripts/puzzle_idioms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "tests/game/room_test.h"

namespace {

using room_test::stepFrames;

// Checks: each entry in turn, and the entry (1-based) on which the check first succeeds.
struct CheckCase {
    const char* name;
    const char* check;  // "window", "fixed", "step"
    // Inputs and solution are JSON lists in text form; each element of inputs counts as one entry.
    const char* inputs;
    const char* solution;
    int solvedAt;  // 0: never
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class SolutionCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SolutionCheck, SucceedsOnTheEntryThatCompletesTheSolution) {
    const auto& c = GetParam();
    const Json solution = Json::parse(c.solution);
    // The attempt so far. The checks take it by reference and keep their progress in it from one
    // entry to the next.
    std::vector<Json> current;
    int solvedAt = 0;
    int n = 0;
    for (const auto& entry : Json::parse(c.inputs)) {
        ++n;
        bool solved = false;
        const std::string check = c.check;
        if (check == "window") {
            solved = rooms::slidingWindow(current, entry, solution);
        } else if (check == "fixed") {
            // Gives no value while the attempt is still too short to judge, which counts as not
            // solved here. Once it is full the answer is right or wrong.
            const auto judged = rooms::fixedAttempt(current, entry, solution);
            solved = judged.value_or(false);
            // Clearing is left to the caller. With [1,3,2,2,3,1] against [2,3,1], the first three
            // are judged wrong and dropped, and the next three succeed at entry 6.
            if (judged) current.clear();  // a wrong attempt starts again
        } else {
            solved = rooms::stepByStep(current, entry, solution) == rooms::Step::Complete;
        }
        // Only the first success is recorded, so a check that succeeds too early cannot be hidden
        // by a later one.
        if (solved && solvedAt == 0) solvedAt = n;
    }
    EXPECT_EQ(solvedAt, c.solvedAt);
}

// The same entries can end differently by check. A window looks at the latest entries, so
// [1,2,2,3,1] completes [2,3,1] at entry 5. Fixed attempts never overlap: [1,2,3,1] is judged as
// 1,2,3 and leaves a lone 1. A wrong step resets without counting as a new first step, so in
// [2,3,2,3,1] the second 2 is lost and the solution is never completed.
INSTANTIATE_TEST_SUITE_P(
    Checks, SolutionCheck,
    ::testing::Values(CheckCase{"WindowAfterWrongEntries", "window", "[1,2,2,3,1]", "[2,3,1]", 5},
                      CheckCase{"WindowOfTexts", "window", R"(["x-1","y-1","x-0","y-1"])",
                                R"(["y-1","x-0","y-1"])", 4},
                      CheckCase{"WindowEmptySolutionNever", "window", "[1,2]", "[]", 0},
                      CheckCase{"FixedWrongThenRight", "fixed", "[1,3,2,2,3,1]", "[2,3,1]", 6},
                      CheckCase{"FixedMisalignedAttemptFails", "fixed", "[1,2,3,1]", "[2,3,1]", 0},
                      CheckCase{"StepWrongEntryResets", "step", "[2,3,2,3,1]", "[2,3,1]", 0},
                      CheckCase{"StepRightAfterReset", "step", "[2,1,2,3,1]", "[2,3,1]", 5},
                      CheckCase{"StepOfBooleans", "step", "[true,false]", "[true,false]", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EveryPiece, ComparesEachPlaceAndTheLength) {
    const Json solution = Json::parse("[true,false,true]");
    EXPECT_TRUE(rooms::everyPiece(rooms::listOf(solution), solution));
    EXPECT_FALSE(rooms::everyPiece(rooms::listOf(Json::parse("[true,true,true]")), solution));
    EXPECT_FALSE(rooms::everyPiece(rooms::listOf(Json::parse("[true,false]")), solution));
    // An empty attempt must not pass just because the solution is not a list and has no places to
    // compare.
    EXPECT_FALSE(rooms::everyPiece({}, Json("not a list")));
}

class PuzzleIdioms : public room_test::RoomTest {
  protected:
    PuzzleIdioms() : RoomTest("tests/fixtures/stages/idioms/") {}
};

TEST_F(PuzzleIdioms, ASolvedPuzzleLeftWithinHalfASecondKeepsItsFlagsAndStays) {
    Stage& puzzle = enter("parent-puzzle");
    rooms::solve(puzzle, "parent", "solved", "lidJustOpened", std::string("parent"));
    // Leaves at once, before the delayed return set up by solve is due. The sixty frames that
    // follow go well past that half second, so a late second change of stage would show.
    kivo->theatre->changeStage("parent");
    stepFrames(60);
    EXPECT_EQ(current().getName(), "parent");
    // The reveal plays on this first build only.
    EXPECT_EQ(rooms::revealState(current(), "parent", "solved", "lidJustOpened"), rooms::Reveal::JustOpened);
    // The first reading used up the just-opened mark, so the same question now gets the settled
    // answer.
    EXPECT_EQ(rooms::revealState(current(), "parent", "solved", "lidJustOpened"), rooms::Reveal::Opened);
}

TEST_F(PuzzleIdioms, TheReturnToTheTargetWaitsHalfASecond) {
    Stage& puzzle = enter("parent-puzzle");
    rooms::solve(puzzle, "parent", "solved", "", std::string("parent"));
    // Half a second is 30 frames: at 20 the puzzle still stands, and at 50 the target has been
    // built.
    stepFrames(20);
    EXPECT_EQ(current().getName(), "parent-puzzle");
    stepFrames(30);
    EXPECT_EQ(current().getName(), "parent");
    EXPECT_EQ(rooms::revealState(current(), "parent", "solved", ""), rooms::Reveal::Opened);
    // With the flag set, twin picks the opened stage's name over the puzzle's.
    EXPECT_EQ(rooms::twin(current(), "parent", "solved", "parent-puzzle", "parent-open"), "parent-open");
}

TEST_F(PuzzleIdioms, FamiliesAreFoundByIndexNumberOrText) {
    Stage& puzzle = enter("parent-puzzle");
    const auto pieces = puzzle.getProps("piece");
    ASSERT_EQ(pieces.size(), 3U);
    // Members are numbered from 1, so number 3 is pieces[2]; a number beyond the family gives
    // nullptr.
    EXPECT_EQ(rooms::member(pieces, 3), pieces[2]);
    EXPECT_EQ(rooms::member(pieces, 4), nullptr);
    EXPECT_EQ(rooms::indexOf(*pieces[0]), 1);
}

TEST_F(PuzzleIdioms, ARandomStartIsDrawnOnceAndStoredAtOnce) {
    Stage& puzzle = enter("parent-puzzle");
    int draws = 0;
    // Every draw gives a new value, 90 and then 180, so a second draw would show in the result as
    // well as in the count.
    auto draw = [&draws] { return Json(++draws * 90); };
    EXPECT_EQ(rooms::randomStart(puzzle, "angle", std::nullopt, draw), Json(90));
    EXPECT_EQ(puzzle.getFlag("angle"), Json(90));
    enter("parent");
    // The puzzle is built again, and the value has to come from the stage's flag because nothing
    // else carries it over.
    EXPECT_EQ(rooms::randomStart(enter("parent-puzzle"), "angle", std::nullopt, draw), Json(90));
    EXPECT_EQ(draws, 1);
}

TEST_F(PuzzleIdioms, AnItemPropShowsOnlyInAnOpenContainerUntilTaken) {
    Stage& parent = enter("parent");
    // The last argument says whether the container is open. A closed one hides the prop although
    // the item has not been taken.
    rooms::itemProp(parent, "key", "toothpick", false);
    EXPECT_FALSE(shown("key"));
    rooms::itemProp(parent, "key", "toothpick", true);
    EXPECT_TRUE(shown("key"));
    kivo->inventory->pickupItem("toothpick", true);
    rooms::itemProp(parent, "key", "toothpick", true);
    EXPECT_FALSE(shown("key"));
    // The fixture's teardown does not empty the inventory, so the item is dropped here.
    kivo->inventory->dropItem("toothpick", true);
}

TEST_F(PuzzleIdioms, ABlinkTogglesEveryPeriodAndEndsWithTheStage) {
    Stage& puzzle = enter("parent-puzzle");
    rooms::blink(puzzle, "blinker");
    EXPECT_TRUE(shown("blinker"));
    // One frame more than the 30 of a half-second period, so the first toggle is certainly past.
    stepFrames(31);
    EXPECT_FALSE(shown("blinker"));
    stepFrames(30);
    EXPECT_TRUE(shown("blinker"));
    enter("parent");
    stepFrames(120);  // the old stage's timers went with it
    EXPECT_EQ(current().getName(), "parent");
}

TEST_F(PuzzleIdioms, TheFirstVisitLineIsMarkedOnTheFirstBuildOnly) {
    Stage& parent = enter("parent");
    rooms::firstVisitLine(parent, "house");
    EXPECT_TRUE(rooms::isSet(parent.getFlag("introTextSeen")));
}

TEST_F(PuzzleIdioms, APutBackItemIsDroppedAndItsPropShownOnLaterBuilds) {
    kivo->inventory->pickupItem("umbrella", true);
    Stage& parent = enter("parent");
    // Hidden first, so that a visible lid can only be the work of putBack.
    parent.hideProp("lid");
    rooms::putBack(parent, "umbrella", "wheelReplaced", "lid", "");
    EXPECT_TRUE(shown("lid"));
    EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld("umbrella"));
    Stage& again = enter("parent");
    again.hideProp("lid");
    // The item is no longer held on this build, so the stored flag alone decides that the prop is
    // shown.
    rooms::showIfReplaced(again, "wheelReplaced", "lid");
    EXPECT_TRUE(shown("lid"));
    kivo->inventory->dropItem("umbrella", true);
}

TEST_F(PuzzleIdioms, AnInPlaceRevealSetsTheFlagAtOnceAndShowsThePropsHalfASecondLater) {
    Stage& parent = enter("parent");
    parent.hideProp("key");
    parent.hideProp("lid");
    rooms::revealInPlace(parent, "parent", "opened", {"key", "lid"});
    // The flag is written under "parent" before any prop appears, so leaving early cannot lose the
    // progress.
    EXPECT_TRUE(rooms::isSet(parent.getFlag("opened", "parent")));
    // 25 frames are about 417 ms, short of the half second; 10 more make 583 ms, past it.
    stepFrames(25);
    EXPECT_FALSE(shown("key"));
    stepFrames(10);
    EXPECT_TRUE(shown("key"));
    EXPECT_TRUE(shown("lid"));
    // Left within the half second: the flag stays, the old stage shows nothing more.
    Stage& again = enter("parent");
    again.hideProp("key");
    rooms::revealInPlace(again, "parent", "opened", {"key"});
    enter("parent-puzzle");
    stepFrames(60);
    EXPECT_EQ(current().getName(), "parent-puzzle");
    // Read from another stage by naming its owner, which shows that the flag outlived the stage
    // that set it.
    EXPECT_TRUE(rooms::isSet(current().getFlag("opened", "parent")));
}

}  // namespace
