// The video recorder: the tape's trip in and out, and the buttons that record the clue.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Takes the tape through its two states, tapePlaced while it sits visibly in the slot and
// tapeInserted once it has slid in, and checks that the two flags are not set together. The
// buttons are pressed by command and judged by their alpha, the pressedButton flag and the remark.
// Rec with a tape inside stays down and records the clue, while the other presses tested pop up
// after a second. The waits fall on either side of that second, so changing a delay in the stage
// means changing them too.
const char* const kRecorder = "city1-apartment-inside-mainRoom-tv-vhs";

class Recorder : public ApartmentRoom {
  protected:
    static Json recFlag(const char* name) { return flag(kRecorder, name); }
    static bool on(const char* name) { return recFlag(name) == Json(true); }
    // The button with that command, 1 to 4 in stage order.
    static std::size_t buttonOf(const std::string& command) {
        for (std::size_t n = 1; n <= 4; ++n)
            if (prop("button", n)->getProperty("command") == Json(command)) return n;
        ADD_FAILURE() << command;
        return 1;
    }
    static void pressButton(const std::string& command) { tap("button", buttonOf(command)); }
    // A button and its text share an instance number, and both must be at full alpha to count as
    // lit. One lit without the other reads as not lit.
    static bool lit(const std::string& command) {
        const std::size_t n = buttonOf(command);
        return alpha("button", n) == 1 && alpha("text", n) == 1;
    }
    // Waits past the second in the slot, so callers start with tapeInserted set and the tape out
    // of sight.
    static void insertTape() {
        enter(kRecorder);
        useOn("videoTape", "slot");
        waitMs(1100);
    }
};

TEST_F(Recorder, TheTapeSitsInTheSlotForASecondThenSlidesIn) {
    enter(kRecorder);
    EXPECT_FALSE(shown("tape"));
    // Dropped on a button, not on the slot: the tape still goes into the slot.
    useOn("videoTape", "button", 2);
    EXPECT_FALSE(held("videoTape"));
    EXPECT_TRUE(shown("tape"));
    EXPECT_TRUE(on("tapePlaced"));
    EXPECT_FALSE(on("tapeInserted"));
    EXPECT_EQ(prop("slot")->getName(), "|tape|");
    waitMs(1100);
    EXPECT_FALSE(shown("tape"));
    EXPECT_FALSE(on("tapePlaced"));
    EXPECT_TRUE(on("tapeInserted"));
}

TEST_F(Recorder, TakingThePlacedTapeWithinItsSecondLeavesItInTheInventoryOnly) {
    enter(kRecorder);
    useOn("videoTape", "slot");
    waitMs(500);
    tap("tape");
    EXPECT_TRUE(held("videoTape"));
    // 500 + 1000 = 1500 ms since the tape was placed, well past its second. If taking it hadn't
    // cancelled the slide, tapeInserted would be set by now while the tape is also held.
    waitMs(1000);
    EXPECT_TRUE(held("videoTape"));
    EXPECT_FALSE(on("tapeInserted"));
    EXPECT_FALSE(on("tapePlaced"));
    EXPECT_FALSE(shown("tape"));
}

TEST_F(Recorder, LeavingWithinTheSecondKeepsTheTapePlacedForTheNextVisit) {
    enter(kRecorder);
    useOn("videoTape", "slot");
    enter("city1-apartment-inside-mainRoom-tv");
    // The second runs out while another stage is open. The slide must not happen there, so the
    // tape is still in the slot on return.
    waitMs(1100);
    enter(kRecorder);
    EXPECT_TRUE(on("tapePlaced"));
    EXPECT_FALSE(on("tapeInserted"));
    EXPECT_TRUE(shown("tape"));
}

TEST_F(Recorder, EjectingPlacesTheTapeAndTakingItReturnsItToTheInventory) {
    insertTape();
    // Rec is used because with a tape inside it stays down by itself, so only the ejection can be
    // what releases it and clears pressedButton.
    pressButton("rec");
    ASSERT_TRUE(lit("rec"));
    tap("slot");
    EXPECT_TRUE(shown("tape"));
    EXPECT_TRUE(on("tapePlaced"));
    EXPECT_FALSE(on("tapeInserted"));
    EXPECT_TRUE(recFlag("pressedButton").is_null());
    EXPECT_FALSE(lit("rec"));
    tap("tape");
    EXPECT_TRUE(held("videoTape"));
    EXPECT_FALSE(on("tapePlaced"));
    EXPECT_FALSE(shown("tape"));
}

TEST_F(Recorder, TheSlotWithoutATapeInsideOnlyRemarks) {
    enter(kRecorder);
    tap("slot");
    EXPECT_TRUE(remarked());
    kivo->messages->hide();
    useOn("videoTape", "slot");
    // This tap comes before the tape's second is over, so there is nothing to eject yet and the
    // tape must stay placed.
    tap("slot");  // placed, not inside yet
    EXPECT_TRUE(remarked());
    EXPECT_TRUE(on("tapePlaced"));
}

TEST_F(Recorder, RecWithATapeStaysDownUntilPressedAgainAndRecordsTheClue) {
    insertTape();
    pressButton("rec");
    EXPECT_TRUE(lit("rec"));
    EXPECT_TRUE(on("clueRecorded"));
    // Longer than the second after which other buttons pop up, so rec is shown to stay down and
    // not merely to be slow.
    waitMs(1500);
    EXPECT_TRUE(lit("rec"));
    EXPECT_FALSE(remarked());
    pressButton("rec");
    EXPECT_FALSE(lit("rec"));
    // Releasing the button doesn't take the recording back.
    EXPECT_TRUE(on("clueRecorded"));
}

// tape chooses whether a tape is inserted first, and command names the button to press.
struct PopCase {
    std::string name;
    bool tape;
    std::string command;
};

// Cases print by name, as their tests are named.
std::ostream& operator<<(std::ostream& out, const PopCase& c) {
    return out << c.name;
}

class RecorderPop : public Recorder, public ::testing::WithParamInterface<PopCase> {};

TEST_P(RecorderPop, TheButtonPopsUpAfterASecondWithARemarkAndRecordsNothing) {
    const PopCase& c = GetParam();
    if (c.tape)
        insertTape();
    else
        enter(kRecorder);
    pressButton(c.command);
    EXPECT_TRUE(lit(c.command));
    waitMs(900);
    EXPECT_TRUE(lit(c.command));
    // The remark belongs to the pop-up, not to the press, so there must be none at 900 ms and one
    // at 1100 ms.
    EXPECT_FALSE(remarked());
    waitMs(200);
    EXPECT_FALSE(lit(c.command));
    EXPECT_TRUE(recFlag("pressedButton").is_null());
    EXPECT_TRUE(remarked());
    EXPECT_FALSE(on("clueRecorded"));
}

// Rec appears only without a tape, since with one it stays down and would fail this test.
INSTANTIATE_TEST_SUITE_P(Buttons, RecorderPop,
                         ::testing::Values(PopCase{"RecWithoutTape", false, "rec"},
                                           PopCase{"PlayWithoutTape", false, "play"},
                                           PopCase{"PlayWithTape", true, "play"},
                                           PopCase{"StopWithTape", true, "stop"},
                                           PopCase{"RewindWithTape", true, "rewind"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Recorder, ASecondButtonReplacesTheFirstAndCancelsItsPopUp) {
    insertTape();
    pressButton("play");
    waitMs(700);
    pressButton("stop");
    EXPECT_FALSE(lit("play"));
    EXPECT_TRUE(lit("stop"));
    // 700 + 500 = 1200 ms after play but only 500 ms after stop. A pop-up left over from play
    // would have released stop or brought a remark by now.
    waitMs(500);  // past the first button's second
    EXPECT_TRUE(lit("stop"));
    EXPECT_FALSE(remarked());
    // 500 + 600 = 1100 ms after stop, so its own second is over and it must be up.
    waitMs(600);
    EXPECT_FALSE(lit("stop"));
}

}  // namespace
