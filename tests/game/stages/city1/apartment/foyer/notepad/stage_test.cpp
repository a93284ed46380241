// The notepad: charcoal brings out the code; its foreground lies over the room while it stands.

#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/display/group.h"
#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

// Checks that the charcoal rubbing lasts across stages and that the notepad's foreground comes and
// goes with its stage. The rubbing is stored in a flag that the mailboxes stage reads too. The
// foreground is found by counting the children of the display's root.
const char* const kNotepad = "city1-apartment-foyer-notepad";

class Notepad : public ApartmentRoom {};

TEST_F(Notepad, CharcoalOnThePaperRevealsTheCodeForGoodAndIsUsedUp) {
    enter(kNotepad);
    EXPECT_FALSE(shown("clue"));
    tap("paper");
    EXPECT_TRUE(remarked());
    useOn("charcoal", "paper");
    EXPECT_TRUE(shown("clue"));
    EXPECT_FALSE(held("charcoal"));
    EXPECT_EQ(flag(kNotepad, "notepadClueRevealed"), Json(true));
    enter("city1-apartment-foyer-mailboxes");
    EXPECT_TRUE(shown("notepadEtched"));
    EXPECT_EQ(flag(kNotepad, "textAlpha"), Json(0.01));
    enter(kNotepad);
    EXPECT_TRUE(shown("clue"));
}

TEST_F(Notepad, TheForegroundStandsOnTopWhileTheNotepadIsShownAndGoesWithIt) {
    auto& root = *engine::display::Display::current().stage();
    enter("city1-apartment-foyer-mailboxes");
    // Frames are stepped before each count so that the stage change can settle and the numbers
    // compare like with like.
    stepFrames(2);
    const std::size_t before = root.numChildren();
    enter(kNotepad);
    stepFrames(2);
    EXPECT_EQ(root.numChildren(), before + 1);
    enter("city1-apartment-foyer-mailboxes");
    stepFrames(2);
    EXPECT_EQ(root.numChildren(), before);
}

}  // namespace
