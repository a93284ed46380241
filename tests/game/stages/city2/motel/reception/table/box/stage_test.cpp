// The spinner box on the reception table and the table that shows it open.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/seen_check.h"
#include "tests/game/stages/city2/motel/motel_room.h"

namespace {

using namespace motel_test;

// Tests the box with four spinners and the table that reveals its contents. The two stages share
// flags kept under the box's name: each spinner's angle, boxUnlocked for good, and boxJustUnlocked
// for a reveal still to be played. Solving the box sets both unlock flags and leads to the table,
// which clears the second and opens the lid after a delay. The start helper must store the angles
// before it enters, since the box draws its own on a first visit.
const char* const kBox = "city2-motel-reception-table-box";
const char* const kTable = "city2-motel-reception-table";

class SpinnerBox : public MotelRoom {
  protected:
    static void start(int a, int b, int c, int d) {
        const int angles[] = {a, b, c, d};
        // Spinners count from 1 and the array from 0, so spinner 4 takes angles[3].
        for (int n = 1; n <= 4; ++n) setFlag("spinner" + std::to_string(n) + "Rotation", angles[n - 1], kBox);
        enter(kBox);
    }
    static Json angleOf(int n) { return flag("spinner" + std::to_string(n) + "Rotation", kBox); }
    static void turn(int n) { tapAtOffset(member("spinner", n)); }
};

TEST_F(SpinnerBox, TheFirstVisitDrawsQuarterTurnsAndKeepsThem) {
    enter(kBox);
    for (int n = 1; n <= 4; ++n) {
        const Json a = angleOf(n);
        ASSERT_TRUE(a.is_number_integer()) << n;
        EXPECT_EQ(a.get<int>() % 90, 0);
        // The prop has to be built at the stored angle, or the player would see one position while
        // the lock judged another.
        EXPECT_EQ(rotation(member("spinner", n)), a.get<double>());
    }
    const Json kept = angleOf(4);
    enter(kTable);
    enter(kBox);
    EXPECT_EQ(angleOf(4), kept);
}

TEST_F(SpinnerBox, ATurnFrom270EndsAtNoughtAndIgnoresReleasesWhileTurning) {
    start(270, 0, 0, 0);
    turn(1);
    // The second tap comes while spinner 1 still turns and must be dropped. One turn takes 270 to
    // 360, stored as 0; had both counted, the angle would be 90. Spinner 2 is free to turn
    // meanwhile, so the block holds for a single spinner and not for the whole box.
    turn(1);
    turn(2);
    waitMs(300);
    EXPECT_EQ(angleOf(1), Json(0));
    EXPECT_EQ(rotation(member("spinner", 1)), 0);
    EXPECT_EQ(angleOf(2), Json(90));
    EXPECT_TRUE(playing("motel-tetrisBoxRotate"));
}

TEST_F(SpinnerBox, TheRightAnglesOpenTheBoxOnTheTable) {
    start(0, 180, 270, 0);
    EXPECT_FALSE(isOn("boxUnlocked", kBox));
    // One quarter turn makes 0, 180, 270, 0 into 90, 180, 270, 0, which is the solution.
    turn(1);
    waitMs(300);
    EXPECT_TRUE(isOn("boxUnlocked", kBox));
    EXPECT_TRUE(isOn("boxJustUnlocked", kBox));
    // Once solved, the spinners are dead: a turn that counted would leave 270 here instead of 180.
    turn(2);
    waitMs(300);
    EXPECT_EQ(angleOf(2), Json(180));
    waitMs(300);
    ASSERT_EQ(current(), kTable);
    EXPECT_FALSE(shown("open"));
    EXPECT_FALSE(isOn("boxJustUnlocked", kBox));
    // The lid opens within about half a second, with its short sound.
    for (int frame = 0; frame < 33 && !shown("open"); ++frame) waitMs(1000.0 / 60);
    EXPECT_TRUE(shown("open"));
    EXPECT_TRUE(playing("motel-tetrisBoxOpen"));
    EXPECT_TRUE(shown("bellPiece"));
    EXPECT_TRUE(shown("recordPiece"));
    // The box no longer leads to its close-up.
    tap("box");
    EXPECT_EQ(current(), kTable);
    tap("bellPiece");
    EXPECT_TRUE(held("bellPiece1"));
    enter(kTable);
    EXPECT_TRUE(shown("open"));
    // The lid stays open on a rebuild, but a piece already taken is not offered again; the other
    // one still is.
    EXPECT_FALSE(shown("bellPiece"));
    EXPECT_TRUE(shown("recordPiece"));
}

TEST_F(SpinnerBox, LeftWithinHalfASecondTheTableStillRevealsItLater) {
    start(0, 180, 270, 0);
    turn(1);
    waitMs(300);
    // Leaves before the box's delayed move to the table. That move must not fire later from
    // another stage, so reception is still current after 600 ms, and the reveal is played on the
    // next visit to the table.
    enter("city2-motel-reception");
    waitMs(600);
    EXPECT_EQ(current(), "city2-motel-reception");
    enter(kTable);
    EXPECT_FALSE(shown("open"));
    waitMs(550);
    EXPECT_TRUE(shown("open"));
}

TEST_F(SpinnerBox, AClosedBoxLeadsToItsCloseUp) {
    enter(kTable);
    EXPECT_FALSE(shown("open"));
    EXPECT_FALSE(shown("bellPiece"));
    tap("box");
    EXPECT_EQ(current(), kBox);
}

TEST_F(SpinnerBox, TheNoteShowsItsClueOnlyUnderUvLight) {
    enter("city2-motel-reception-table-note");
    give("coins");
    use("coins", "note");
    EXPECT_EQ(current(), "city2-motel-reception-table-note");
    give("uvTorch");
    use("uvTorch", "note");
    EXPECT_EQ(current(), "city2-motel-reception-table-note-clue");
    EXPECT_TRUE(held("uvTorch"));
    // The previous stage reads as the table, although the note was the view just left.
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(kTable));
}

// The spinners' angles are drawn on the table beside the box, in the box's own order: a quarter
// turn a direction, as the spinner's top then points.
TEST_F(SpinnerBox, TheTableShowsTheAnglesTheBoxWants) {
    enter(kBox);
    const Json required = stage().getData("requiredSequence");
    ASSERT_TRUE(required.is_array());
    enter(kTable);
    Prop* card = prop("boxCard");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(seen_check::seenAt(*card));
    const std::string clue = card->getParams().value("clue", "");
    std::size_t at = 0;
    for (const auto& angle : required) {
        const int a = angle.get<int>();
        // The last branch takes whatever is not 0, 90 or 180, so 270 gives left.
        const char* word = a == 0 ? "up" : a == 90 ? "right" : a == 180 ? "down" : "left";
        at = clue.find(word, at);
        ASSERT_NE(at, std::string::npos) << word << " in " << clue;
        // Stepping one past the match makes the next search start after it, so the words must
        // appear in the order of the angles and a repeated angle needs its word twice. For 90,
        // 180, 270, 0 the clue must hold right, down, left, up in turn.
        ++at;
    }
}

}  // namespace
