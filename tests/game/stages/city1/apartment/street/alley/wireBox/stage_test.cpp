// The wire box: tape moved from buttons 1 and 8 onto the required ones switches the bin's light on.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/apartment/street/street_room.h"

namespace {

using namespace street_test;

// Moves the two pieces of tape between numbered buttons and checks that the bin's light follows
// from where they sit. The taped flags are the source and lightOn is derived from them, both on a
// move and when the stage is entered. Buttons 2 and 5 are the pair that lights the bin, while a
// new game starts with 1 and 8 taped. The last test leaves the tapes alone and checks how a button
// looks while pressed.
const std::string kWireBox = "city1-apartment-street-alley-wireBox";

// Has three results: true for taped, false once the tape was taken off, null when the flag was
// never written. The key's stage part has no "alley" in it, unlike kWireBox, so the two are not
// interchangeable here.
Json taped(int n) {
    return kivo->flags->get(flagOf("city1-apartment-street-wireBox", "button" + std::to_string(n) + "Taped"));
}
Json lightOn() {
    return kivo->flags->get(flagOf("city1-apartment-street-alley-binLeft", "lightOn"));
}

class WireBox : public StreetRoom {
  protected:
    // Tapes and buttons share one id per kind and are told apart by their index field. The result
    // is null for an index no prop has, so callers keep n within 1 to 8.
    static Prop* numbered(std::string_view id, int n) { return propWith(id, "index", Json(n)); }
};

TEST_F(WireBox, ANewGameHasTapeOnButtonsOneAndEightAndTheLightOff) {
    enter(kWireBox);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(numbered("tape", n)->isVisible(), n == 1 || n == 8) << n;
        // The condition groups as (n == 1 || n == 8), so buttons 2 to 7 are expected to be null,
        // not false.
        EXPECT_EQ(taped(n), n == 1 || n == 8 ? Json(true) : Json()) << n;
        EXPECT_DOUBLE_EQ(alpha(numbered("button", n)), 0.01);
    }
    EXPECT_EQ(lightOn(), Json(false));
}

TEST_F(WireBox, MovingBothTapesToTheRequiredButtonsLightsTheBinASecondLater) {
    enter(kWireBox);
    tap(*numbered("tape", 1));
    EXPECT_TRUE(held("pieceOfTape1"));
    // Taking a tape off writes false, which stays distinct from the null of a button that never
    // had one.
    EXPECT_EQ(taped(1), Json(false));
    EXPECT_FALSE(numbered("tape", 1)->isVisible());
    tap(*numbered("tape", 8));
    EXPECT_TRUE(held("pieceOfTape2"));

    EXPECT_TRUE(use("pieceOfTape1", *numbered("button", 2)));
    EXPECT_FALSE(held("pieceOfTape1"));
    EXPECT_EQ(taped(2), Json(true));
    EXPECT_TRUE(numbered("tape", 2)->isVisible());
    EXPECT_EQ(lightOn(), Json(false));
    // The drop is aimed at the tape on button 2, and the refused piece must stay in the inventory
    // for button 5.
    EXPECT_FALSE(use("pieceOfTape2", *numbered("tape", 2))) << "a taped button takes no more tape";
    EXPECT_TRUE(held("pieceOfTape2"));
    EXPECT_TRUE(use("pieceOfTape2", *numbered("button", 5)));
    EXPECT_EQ(lightOn(), Json(true));
    // The two waits bracket the second: still in the box after 900 ms, at the bin after 1100 ms.
    // The flag itself is already true before either wait.
    waitMs(900);
    EXPECT_EQ(currentName(), kWireBox);
    waitMs(200);
    EXPECT_EQ(currentName(), "city1-apartment-street-alley-binLeft");

    // Lit, the tape stays put.
    enter(kWireBox);
    tap(*numbered("tape", 2));
    EXPECT_EQ(taped(2), Json(true));
    EXPECT_FALSE(held("pieceOfTape1"));
}

TEST_F(WireBox, TheLightIsWorkedOutAgainAtEveryBuild) {
    // Starts from a contradiction, the light on with button 1 taped, to show which side wins when
    // the stage is entered.
    kivo->flags->set(flagOf("city1-apartment-street-alley-binLeft", "lightOn"), true);
    kivo->flags->set(flagOf("city1-apartment-street-wireBox", "button1Taped"), true);
    enter(kWireBox);
    EXPECT_EQ(lightOn(), Json(false)) << "the flag follows the tapes, not the other way";
    for (int n : {1, 8})
        kivo->flags->set(flagOf("city1-apartment-street-wireBox", "button" + std::to_string(n) + "Taped"),
                         false);
    for (int n : {2, 5})
        kivo->flags->set(flagOf("city1-apartment-street-wireBox", "button" + std::to_string(n) + "Taped"),
                         true);
    // The wire box is the current stage, so the test leaves it and comes back for the new tapes to
    // be worked out.
    enter("city1-apartment-street-alley");
    enter(kWireBox);
    EXPECT_EQ(lightOn(), Json(true));
}

TEST_F(WireBox, AButtonLightsOnlyWhileHeldAndOnlyWithNoItemInHand) {
    enter(kWireBox);
    Prop* button = numbered("button", 3);
    // Press and release are sent apart, where tap would send both, so the alpha can be read while
    // the button is down.
    touch(*button, "justPressed");
    EXPECT_DOUBLE_EQ(alpha(button), 1);
    touch(*button, "justReleased");
    EXPECT_DOUBLE_EQ(alpha(button), 0.01);
    EXPECT_TRUE(kivo->messages->currentlyHasMessage());

    kivo->inventory->pickupItem("pieceOfTape1", true);
    kivo->inventory->open(true);
    // Must succeed, or the press below would be made with an empty hand and prove nothing about a
    // selected item.
    ASSERT_TRUE(kivo->inventory->selectItem("pieceOfTape1", true));
    touch(*button, "justPressed");
    EXPECT_DOUBLE_EQ(alpha(button), 0.01);
    touch(*button, "justReleased");
    kivo->inventory->deselectCurrentlySelectedItem();
    kivo->inventory->close(true);
}

}  // namespace
