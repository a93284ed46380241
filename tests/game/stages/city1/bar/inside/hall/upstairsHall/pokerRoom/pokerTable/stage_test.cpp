// The poker table: cards dragged by the topmost one under the pointer, kept inside the screen,
// dropped onto the first spot they overlap, and the table top slid away once the hand is right.

#include <gtest/gtest.h>

#include <string>

#include "engine/display/display.h"
#include "tests/game/stages/city1/bar/inside/hatch_room.h"

namespace {

// Drags cards on the poker table and checks where they land, what is stored and when the hand is
// complete. Each card has its own flags for spot, position and stacking, from which the next visit
// lays the table again. Most drags go through play-script lines; the edge cases send raw pointer
// events so as to look at a card while it is still held. Offsets are taken from the content
// centre, with y growing downwards.
const char* const kTable = "city1-bar-inside-hall-upstairsHall-pokerRoom-pokerTable";

class PokerTable : public bar_hatches::HatchRoom {
  protected:
    // Finds a card by its value. A miss records a failure and still returns a card, because the
    // reference needs one.
    static Prop& card(const std::string& value) {
        for (Prop* p : here().getProps("card"))
            if (p->getProperty("value") == Json(value)) return *p;
        ADD_FAILURE() << "no card " << value;
        return prop("card");
    }
    // The play-script selector for one card, to be put inside a drag line.
    static std::string cardLine(const std::string& value) { return "prop card[value=\"" + value + "\"]"; }
    static double cx() { return engine::display::Display::current().contentCenterX(); }
    static double cy() { return engine::display::Display::current().contentCenterY(); }
    // From the card's centre by (dx, dy), as a pointer held down.
    static void dragBy(const std::string& value, double dx, double dy) {
        // A fatal assertion returns from this helper only, and the calling test goes on.
        ASSERT_TRUE(
            play("drag " + cardLine(value) + " by " + std::to_string(dx) + "," + std::to_string(dy) + "\n"));
    }
    // The number of the spot the card lies on, or null when it lies on none.
    static Json spotOf(const std::string& value) { return flag(kTable, "cardSpot" + value); }
};

TEST_F(PokerTable, AGrabWhereCardsOverlapTakesTheTopmostCard) {
    enter(kTable);
    // The ten of spades laid half over the ace, and so above it.
    dragBy("10Spades", -40, 0);
    const double x = card("10Spades").getX();
    const double aceX = card("AceDiamonds").getX();
    // 25 left of the ten's centre is within its half width of 42, on the side laid over the ace,
    // so both cards could answer the grab.
    ASSERT_TRUE(play("drag " + std::to_string(x - 25) + "," + std::to_string(card("AceDiamonds").getY()) +
                     " by 0,-5\n"));
    EXPECT_NEAR(card("10Spades").getY() - cy(), 70 - 5, 0.5);
    EXPECT_DOUBLE_EQ(card("AceDiamonds").getX(), aceX) << "the card beneath stays";
}

TEST_F(PokerTable, ACardOverTwoSpotsLandsOnTheFirstNearItsCentre) {
    enter(kTable);
    // At -60 the card reaches from -102 to -18, between the spots centred at -120 and 0, and the
    // lower-numbered spot wins.
    ASSERT_TRUE(play("drag " + cardLine("7Hearts") + " to centre +-60,-65\n"));
    EXPECT_EQ(spotOf("7Hearts"), Json(1));
    EXPECT_NEAR(card("7Hearts").getX() - cx(), -120, 2.5);
    EXPECT_NEAR(card("7Hearts").getY() - cy(), -65, 2.5);
    const Json stored = flag(kTable, "cardPosition7Hearts");
    // The stored place is the one after the card has settled on the spot, not where the pointer
    // let go.
    EXPECT_DOUBLE_EQ(stored["x"].get<double>(), card("7Hearts").getX());
}

TEST_F(PokerTable, ACardDroppedOffEverySpotKeepsNoneAndAGrabTakesItOffItsSpot) {
    enter(kTable);
    ASSERT_TRUE(play("drag " + cardLine("7Hearts") + " to centre +0,-65\n"));
    ASSERT_EQ(spotOf("7Hearts"), Json(2));
    // 80 below the centre is clear of the spots, so the spot number from the first drop has to be
    // cleared.
    ASSERT_TRUE(play("drag " + cardLine("7Hearts") + " to centre +0,80\n"));
    EXPECT_EQ(spotOf("7Hearts"), Json());
    EXPECT_NEAR(card("7Hearts").getY() - cy(), 80, 0.5);
}

// How far the pointer goes from the card's centre: far enough that the card would leave the screen
// if it followed.
struct Edge {
    std::string name;
    double dx, dy;
};

// GoogleTest prints parameters through this, so a failure names the edge.
std::ostream& operator<<(std::ostream& out, const Edge& e) {
    return out << e.name;
}

class PokerEdge : public PokerTable, public ::testing::WithParamInterface<Edge> {};

TEST_P(PokerEdge, ACardDraggedPastTheEdgeStopsWholeInsideTheScreen) {
    enter(kTable);
    Prop& queen = card("QueenClubs");
    const double x = queen.getX(), y = queen.getY();
    // All phases carry the same id, which makes them one touch from press to release.
    auto pointer = [](double px, double py, const char* phase) {
        kivo->theatre->input(Json{{"x", px}, {"y", py}, {"phase", phase}, {"id", 1}});
    };
    pointer(x, y, "justPressed");
    pointer(x + GetParam().dx, y + GetParam().dy, "pressed");
    const auto& screen = engine::display::Display::current();
    // The card is 84 by 115, so its centre must stay 42 from the sides and 57.5 from top and
    // bottom. The 0.01 allows for rounding.
    EXPECT_GE(queen.getX() - 42, -0.01);
    EXPECT_LE(queen.getX() + 42, screen.contentWidth() + 0.01);
    EXPECT_GE(queen.getY() - 57.5, -0.01);
    EXPECT_LE(queen.getY() + 57.5, screen.contentHeight() + 0.01);
    // Being inside is not enough: on the side it was pushed towards, the card must touch the edge.
    // TopLeft checks two sides.
    if (GetParam().dx > 0) {
        EXPECT_NEAR(queen.getX() + 42, screen.contentWidth(), 0.01);
    }
    if (GetParam().dx < 0) {
        EXPECT_NEAR(queen.getX() - 42, 0, 0.01);
    }
    if (GetParam().dy > 0) {
        EXPECT_NEAR(queen.getY() + 57.5, screen.contentHeight(), 0.01);
    }
    if (GetParam().dy < 0) {
        EXPECT_NEAR(queen.getY() - 57.5, 0, 0.01);
    }
    pointer(x + GetParam().dx, y + GetParam().dy, "justReleased");
}

INSTANTIATE_TEST_SUITE_P(Edges, PokerEdge,
                         ::testing::Values(Edge{"Right", 600, 0}, Edge{"Left", -600, 0}, Edge{"Top", 0, -400},
                                           Edge{"Bottom", 0, 400}, Edge{"TopLeft", -600, -400}),
                         [](const ::testing::TestParamInfo<Edge>& info) { return info.param.name; });

TEST_F(PokerTable, DroppedCardsKeepTheirPlaceAndStackingAtTheNextVisit) {
    enter(kTable);
    dragBy("10Spades", -40, -10);
    const double x = card("10Spades").getX(), y = card("10Spades").getY();
    const Json z = flag(kTable, "card10SpadesZ");
    // Stops before get, which throws when the flag is null.
    ASSERT_TRUE(z.is_number());
    EXPECT_GT(z.get<double>(), card("AceDiamonds").getZ());
    enter("city1-bridge-room");
    enter(kTable);
    // Looked up again, since the second enter has built the cards anew.
    EXPECT_DOUBLE_EQ(card("10Spades").getX(), x);
    EXPECT_DOUBLE_EQ(card("10Spades").getY(), y);
    EXPECT_EQ(card("10Spades").getZ(), z.get<double>());
}

TEST_F(PokerTable, TheRightHandSlidesAllButTheTwoOfSpadesUpAndFreezesTheTable) {
    enter(kTable);
    // Moved a little first, to show that it keeps the place it was dropped at and not just its
    // starting one.
    ASSERT_TRUE(play("drag " + cardLine("2Spades") + " by 0,-10\n"));
    const double twoY = card("2Spades").getY();
    // The hand is the seven on spot 1, the queen on spot 2 and the ace on spot 3; the ace
    // completes it.
    ASSERT_TRUE(play("drag " + cardLine("7Hearts") + " to centre +-120,-65\ndrag " + cardLine("QueenClubs") +
                     " to centre +0,-65\ndrag " + cardLine("AceDiamonds") + " to centre +120,-65\n"));
    ASSERT_EQ(flag(kTable, "hatchUnlocked"), Json(true));
    const double aceY = card("AceDiamonds").getY();
    const double tenY = card("10Spades").getY();
    waitMs(800);
    EXPECT_NEAR(card("AceDiamonds").getY(), aceY - 105, 0.01);
    EXPECT_NEAR(card("10Spades").getY(), tenY - 105, 0.01);
    // The spots travel with the cards: this one goes from -65 to -170.
    EXPECT_NEAR(prop("spot", 2).getY() - cy(), -65 - 105, 0.01);
    EXPECT_DOUBLE_EQ(card("2Spades").getY(), twoY);
    // Stored places are from before the slide: the next build slides them again.
    EXPECT_NEAR(flag(kTable, "cardPositionAceDiamonds")["y"].get<double>(), aceY, 0.01);
    enter("city1-bridge-room");
    enter(kTable);
    // Still 105 and not 210: the slide is applied to the stored place once per build and never
    // added to it.
    EXPECT_NEAR(card("AceDiamonds").getY(), aceY - 105, 0.01);
    EXPECT_DOUBLE_EQ(card("2Spades").getY(), twoY);
    // Frozen: a drag moves nothing.
    const double tenX = card("10Spades").getX();
    // Aimed at where the ten lies after the slide; at its old height the drag could miss the card
    // and prove nothing.
    ASSERT_TRUE(play("drag " + std::to_string(tenX) + "," + std::to_string(tenY - 105) + " by -60,0\n"));
    EXPECT_DOUBLE_EQ(card("10Spades").getX(), tenX);
}

TEST_F(PokerTable, AnExtraCardOnASpotSpoilsTheHand) {
    enter(kTable);
    // The ten shares spot 2 with the queen. The three right cards are all in place, so the extra
    // one alone keeps the hatch shut.
    ASSERT_TRUE(play("drag " + cardLine("7Hearts") + " to centre +-120,-65\ndrag " + cardLine("QueenClubs") +
                     " to centre +0,-65\ndrag " + cardLine("10Spades") + " to centre +0,-65\ndrag " +
                     cardLine("AceDiamonds") + " to centre +120,-65\n"));
    EXPECT_NE(flag(kTable, "hatchUnlocked"), Json(true));
    EXPECT_EQ(spotOf("10Spades"), Json(2));
}

}  // namespace
