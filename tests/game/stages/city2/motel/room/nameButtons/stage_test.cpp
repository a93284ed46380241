// The guest buttons: one guest chosen at a time puts a name on the motel's neon sign.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include "tests/game/stages/city2/motel/motel_play.h"

namespace {

using motel_play::MotelTest;

// Checks the buttons that choose a guest and the name this puts on the neon sign. Both values are
// stored under the motel's own stage name, not the button view's, and chosen and neon read them
// back. A tap chooses a guest, replaces an earlier choice or, on the chosen button, clears both
// values. While a guest is chosen, that button and the sign blink together, starting with the
// unlit phase.
class NameButtons : public MotelTest {
  protected:
    static Json chosen() { return flag("city2-motel", "pressedButton"); }
    static Json neon() { return flag("city2-motel", "namePlayingInLights"); }
};

TEST_F(NameButtons, AGuestIsChosenMovedAndClearedByTheSameButton) {
    enter("city2-motel-room-nameButtons");
    ASSERT_TRUE(tapOn("prop button[person=ben]"));
    EXPECT_EQ(chosen(), "ben");
    // The sign shows a different name from the guest pressed: ben lights tom, and dan lights otto.
    EXPECT_EQ(neon(), "tom");
    ASSERT_TRUE(tapOn("prop button[person=dan]"));
    EXPECT_EQ(chosen(), "dan");
    EXPECT_EQ(neon(), "otto");
    ASSERT_TRUE(tapOn("prop button[person=dan]"));
    EXPECT_TRUE(chosen().is_null());
    EXPECT_TRUE(neon().is_null());
    waitMs(1200);
    EXPECT_TRUE(shown("neonLightsOff")) << "no blink without a guest";
    for (std::size_t n = 1; n <= 4; ++n) {
        // An alpha of 0.01 is the hidden state of both images; with nobody chosen, all four pairs
        // must rest there.
        EXPECT_EQ(alphaOf("button", n), 0.01) << n;
        EXPECT_EQ(alphaOf("lightsOff", n), 0.01) << n;
    }
}

TEST_F(NameButtons, OnlyTheChosenButtonBlinksWithTheSign) {
    enter("city2-motel-room-nameButtons");
    ASSERT_TRUE(tapOn("prop button[person=ann]"));
    // Choosing cat, button 3, takes the blink away from ann, so button 1 is among those checked to
    // be hidden at the end.
    ASSERT_TRUE(tapOn("prop button[person=cat]"));
    // Unlit phase first: the button pressed in and the sign dark.
    EXPECT_EQ(alphaOf("lightsOff", 3), 1);
    EXPECT_EQ(alphaOf("button", 3), 0.01);
    EXPECT_TRUE(shown("neonLightsOff"));
    // After 520 ms the phase has flipped once: the lit button replaces the unlit one and the sign
    // comes on.
    waitMs(520);
    EXPECT_EQ(alphaOf("button", 3), 1);
    EXPECT_EQ(alphaOf("lightsOff", 3), 0.01);
    EXPECT_FALSE(shown("neonLightsOff"));
    for (std::size_t n : {1, 2, 4}) {
        EXPECT_EQ(alphaOf("button", n), 0.01) << n;
        EXPECT_EQ(alphaOf("lightsOff", n), 0.01) << n;
    }
}

TEST_F(NameButtons, TheChoiceIsShownAgainOnTheNextVisit) {
    setFlag("city2-motel", "pressedButton", "ben");
    setFlag("city2-motel", "namePlayingInLights", "tom");
    enter("city2-motel-room-nameButtons");
    // The blink began with its unlit phase.
    EXPECT_EQ(alphaOf("lightsOff", 2), 1);
    // The stored choice counts as the current one, so this tap clears it instead of choosing ben
    // again.
    ASSERT_TRUE(tapOn("prop button[person=ben]"));
    EXPECT_TRUE(chosen().is_null()) << "the restored choice is pressed";
}

}  // namespace
