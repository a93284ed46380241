// The mind lobby in the dark and lit, its two doors and the card slot, and the scale of five
// plates: where a weight is put down, the mirrored labels, dragging and the solution.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "kivo/stage/props/states.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// The lobby tests enter a room through the shared fixture, tap or use items, step frames and then
// read flags, props and the current stage. Flags are stored under a stage's name, and the dark and
// lit lobbies both work from the ones under kLobby. The scale tests keep their slots in the
// currentOrder flag under kScale, and a solved scale writes its result to kLobby, which links the
// two groups. Starting state is therefore written before a stage is entered, and timed effects
// need frames stepped before they can be read.
const char* const kLobby = "world-temple-mindLobby";
const char* const kLit = "world-temple-mindLobby-lightsOn";
const char* const kScale = "world-temple-mindLobby-weightPuzzle";

class TempleMindLobby : public RoomFixture {};

TEST_F(TempleMindLobby, LockedDoorsSayWhatTheyNeed) {
    struct Case {
        const char* stage;
        const char* door;
        const char* message;
    };
    const std::vector<Case> cases = {{kLobby, "bigDoor", "|It's locked.|"},
                                     {kLobby, "exit", "|It's locked and needs a swipe card.|"},
                                     {kLit, "bigDoor", "|It's locked.|"},
                                     {kLit, "exit", "|It's locked and needs a swipe card.|"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + " " + c.door);
        // Two pairs of cases expect the same line, so the old message is hidden first. Otherwise
        // the text left by one case could satisfy the next.
        kivo->messages->hide();
        enter(c.stage);
        tap(c.door);
        EXPECT_EQ(current(), c.stage);
        EXPECT_TRUE(said(c.message));
    }
    setFlag("testingDoorUnlocked", true, kLobby);
    enter(kLobby);
    tap("bigDoor");
    EXPECT_EQ(current(), "world-temple-machineryRoom");
}

TEST_F(TempleMindLobby, TheTestingDoorOpensOnceInTheLight) {
    setFlag("testingDoorUnlocked", true, kLobby);
    // The just-unlocked flag is spent by the entry itself: it is already off before a frame is
    // stepped, while the doors take up to 32 frames to show open.
    setFlag("testingDoorJustUnlocked", true, kLobby);
    enter(kLit);
    EXPECT_FALSE(shown("doubleDoorsOpen"));
    EXPECT_FALSE(isOn("testingDoorJustUnlocked", kLobby));
    stepFrames(32);
    EXPECT_TRUE(shown("doubleDoorsOpen"));
    // The lit lobby is left and entered again without stepping frames, so the doors have to be
    // open from the start this time and not through the delayed opening.
    enter(kLobby);
    enter(kLit);
    EXPECT_TRUE(shown("doubleDoorsOpen"));
    tap("bigDoor");
    EXPECT_EQ(current(), "world-temple-machineryRoom");
}

TEST_F(TempleMindLobby, TheDarkLobbyTurnsTheLightsOnAfterTheSolution) {
    // testingDoorUnlocked is left unset here: the just-unlocked flag alone is enough to turn the
    // dark lobby into the lit one.
    setFlag("testingDoorJustUnlocked", true, kLobby);
    enter(kLobby);
    EXPECT_FALSE(isOn("testingDoorJustUnlocked", kLobby));
    EXPECT_EQ(current(), kLobby);
    stepFrames(32);
    EXPECT_EQ(current(), kLit);
}

TEST_F(TempleMindLobby, TheLicenceInTheSlotOpensTheExitDoor) {
    enter(kLit);
    EXPECT_FALSE(shown("exitDoorOpen"));
    // A refused use must leave the licence in the inventory. The slot then accepts it and takes it
    // away, so the order of the two uses matters.
    EXPECT_FALSE(useItemOn("pilotLicence", "bigDoor"));
    EXPECT_TRUE(held("pilotLicence"));
    EXPECT_TRUE(useItemOn("pilotLicence", "cardSlot"));
    EXPECT_FALSE(held("pilotLicence"));
    EXPECT_TRUE(isOn("exitDoorUnlocked", kLobby));
    // The unlocked flag is set at once, but the open door shows later: still hidden after 40
    // frames, visible by frame 65.
    stepFrames(40);
    EXPECT_FALSE(shown("exitDoorOpen"));
    stepFrames(25);
    EXPECT_TRUE(shown("exitDoorOpen"));
    enter(kLobby);
    enter(kLit);
    EXPECT_TRUE(shown("exitDoorOpen"));
}

TEST_F(TempleMindLobby, TheGeneratorFlickers) {
    enter(kLit);
    bool lit = false, dark = false;
    for (int i = 0; i < 30; ++i) {
        stepFrames(1);
        const double a = RoomFixture::alpha(prop("generator"));
        // Both results latch over the 30 sampled frames, so full brightness and near darkness may
        // come in either order and at any frame.
        lit = lit || a == 1;
        dark = dark || a < 0.05;
    }
    EXPECT_TRUE(lit);
    EXPECT_TRUE(dark);
}

// Helpers for the scale. Slots, plates and weights are numbered from 1, while the stored order is
// an array from 0, so slot s is entry s - 1 and holds a weight number or "none". A weight's number
// says nothing about its slot: after a swap, weight 1 may stand on plate 4.
class TempleWeightPuzzle : public RoomFixture {
  protected:
    static Prop* weight(int index) { return member("weight", index); }
    static Prop* plate(int index) { return member("plate", index); }
    // Looks the prop up by its index property, not by its position in the list. The result is null
    // when no prop matches, and the tests dereference it directly, so the scale must be the
    // current stage and the index one that exists.
    static Prop* member(const char* id, int index) {
        for (Prop* p : stage().getProps(id))
            if (p->getProperty("index") == Json(index)) return p;
        return nullptr;
    }
    static Json order() { return flag("currentOrder", kScale); }
    // A plate's height at rest, in the layer's units.
    static double rest() {
        // The conversion goes through the current stage's layer, so this height has meaning only
        // once the scale has been entered.
        const auto& screen = engine::display::Display::current();
        return stage().contentToLayer(screen.contentCenterX(), screen.contentCenterY()).y + 50;
    }
    static void setOrder(const char* json) { setFlag("currentOrder", Json::parse(json), kScale); }
    // Marks weights 1 to 3 as already put down. Weights 4 and 5 stand on the scale without such a
    // flag. Like setOrder, it is called before the scale is entered.
    static void placed(std::initializer_list<int> numbers) {
        for (int n : numbers) setFlag("weight" + std::to_string(n) + "Placed", true, kScale);
    }
    // The prop's own origin in content coordinates. Without a phase the point suits useItem; with
    // one it becomes a pointer event for the theatre's input.
    static Json contentOf(Prop& p, const char* phase = nullptr) {
        const auto at = p.getVisual()->localToContent(0, 0);
        Json point{{"x", at.x}, {"y", at.y}};
        if (phase) point["phase"] = phase;
        return point;
    }
    // The item put down over the plate's centre.
    static bool putOn(const std::string& item, int plateIndex) {
        // The item goes straight to the stage's useItem without being selected first. The two
        // frames are stepped whether or not the stage accepts it, and the result tells which
        // happened.
        kivo->inventory->pickupItem(item, true);
        Prop& p = *plate(plateIndex);
        const bool used = stage().useItem(item, p, contentOf(p));
        stepFrames(2);
        return used;
    }
    static void drag(int weightIndex, int plateIndex) {
        Prop& w = *weight(weightIndex);
        kivo->theatre->input(contentOf(w, "justPressed"));
        stepFrames(1);
        // The target is read after the press because grabbing a weight lets its plate rise, which
        // moves the point when a weight is dropped on its own plate. The release repeats the same
        // point, and the 12 frames afterwards let weights and plates settle before exact positions
        // are compared.
        Json to = contentOf(*plate(plateIndex), "pressed");
        kivo->theatre->input(to);
        stepFrames(1);
        to["phase"] = "justReleased";
        kivo->theatre->input(to);
        stepFrames(12);
    }
    // The label's state, or "" while hidden.
    static std::string label(int i) {
        // Labels are found by their place in the list, so label 1 is entry 0, unlike the weights
        // and plates, which are matched by their index property.
        auto* states = dynamic_cast<States*>(stage().getProps("writing")[static_cast<std::size_t>(i - 1)]);
        if (!states || !states->isVisible() || !states->getState()) return "";
        return *states->getState();
    }
};

TEST_F(TempleWeightPuzzle, AFirstVisitHasWeightsFourAndFiveOnTheLastSlots) {
    enter(kScale);
    EXPECT_EQ(order(), Json::parse(R"(["none","none","none",4,5])"));
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(weight(n)->isVisible()) << n;
    EXPECT_TRUE(weight(4)->isVisible());
    EXPECT_TRUE(weight(5)->isVisible());
    // Label 1 mirrors slot 5 (weight 5, "4"), label 2 slot 4 (weight 4, "2"); the rest are empty.
    EXPECT_EQ(label(1), "4");
    EXPECT_EQ(label(2), "2");
    EXPECT_EQ(label(3), "");
    EXPECT_EQ(label(5), "");
    // Each plate sinks by its weight's mass times the drop amount, the weight standing on it.
    EXPECT_DOUBLE_EQ(plate(4)->getY(), rest() + 2 * 4);
    // A weight's y is 25 less than its plate's. Weight 4 has mass 2 and the drop amount is 4, so
    // the plate is at rest + 8 and the weight at rest - 17.
    EXPECT_DOUBLE_EQ(weight(4)->getY(), rest() + 2 * 4 - 25);
    EXPECT_DOUBLE_EQ(plate(5)->getY(), rest() + 4 * 4);
    EXPECT_DOUBLE_EQ(plate(1)->getY(), rest());
}

// The tries run: the plate's own slot, one before, two before, one after, two after, then the
// first free slot. Near plate 3 with slots 2, 3 and 5 full, slot 1 wins over slot 4 because two
// before is tried earlier. Near plate 5 with slots 3 to 5 full, every neighbour is taken or off
// the end, so slot 1 is found by the last rule.
TEST_F(TempleWeightPuzzle, AWeightTakesTheNearestFreeSlotByTheOrderOfTries) {
    struct Case {
        const char* start;
        std::vector<int> alreadyPlaced;
        int nearest;
        int slot;
    };
    const std::vector<Case> cases = {
        {R"(["none","none","none",4,5])", {}, 1, 1},  // the plate's own slot
        {R"(["none","none","none",4,5])", {}, 4, 3},  // one before
        {R"(["none","none","none",4,5])", {}, 5, 3},  // two before
        {R"(["none",4,5,"none",2])", {2}, 3, 1},      // two before comes ahead of one after
        {R"([4,"none",5,"none","none"])", {}, 1, 2},  // one after
        {R"([4,5,"none","none","none"])", {}, 1, 3},  // two after
        {R"(["none","none",4,5,2])", {2}, 5, 1},      // the first free slot
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " near " + std::to_string(c.nearest));
        // Flags and inventory outlast a change of stage. Without the reset, weight 1 would still
        // count as placed from the case before.
        kivo->flags->reset();
        kivo->inventory->dropAllItems(true);
        setOrder(c.start);
        for (int n : c.alreadyPlaced) placed({n});
        enter(kScale);
        ASSERT_TRUE(putOn("weight1", c.nearest));
        EXPECT_EQ(order()[static_cast<std::size_t>(c.slot - 1)], Json(1));
        EXPECT_TRUE(isOn("weight1Placed", kScale));
        EXPECT_FALSE(held("weight1"));
        EXPECT_TRUE(weight(1)->isVisible());
        // With the two frames in putOn this gives the weight 12 frames to reach its slot. Its mass
        // of 3 then holds the plate 12 units below rest.
        stepFrames(10);
        EXPECT_DOUBLE_EQ(weight(1)->getX(), plate(c.slot)->getX());
        EXPECT_DOUBLE_EQ(plate(c.slot)->getY(), rest() + 3 * 4);
    }
}

TEST_F(TempleWeightPuzzle, OnlyTheThreeScaleWeightsArePutDown) {
    enter(kScale);
    const Json before = order();
    // The first two are real weights that already stand on the scale. The others come close to a
    // valid name: no number, two digits, a longer word and a different beginning. None is picked
    // up first, so the id alone decides.
    for (const char* id : {"weight4", "weight5", "weight", "weight12", "weightless", "paperweight"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(stage().useItem(id, *plate(1), contentOf(*plate(1))));
        EXPECT_EQ(order(), before);
    }
    EXPECT_TRUE(putOn("weight2", 1));
    EXPECT_FALSE(isOn("allWeightsPlaced", kScale));
    // A second copy of a weight already standing there is refused and kept.
    kivo->inventory->pickupItem("weight2", true);
    EXPECT_FALSE(stage().useItem("weight2", *plate(2), contentOf(*plate(2))));
    EXPECT_TRUE(held("weight2"));
    kivo->inventory->dropItem("weight2");
    // The finished order is 2, 1, 3, 4, 5, which is not the solution: allWeightsPlaced records
    // that the weights are there, not that they stand correctly.
    EXPECT_TRUE(putOn("weight1", 2));
    EXPECT_TRUE(putOn("weight3", 3));
    EXPECT_TRUE(isOn("allWeightsPlaced", kScale));
}

TEST_F(TempleWeightPuzzle, TheLabelsMirrorTheSlots) {
    placed({1, 2});
    // The order is lopsided on purpose. Read without mirroring, labels 1 and 5 would show "3" and
    // "5" instead of "5" and "3"; only the middle label is the same both ways.
    setOrder(R"([1,"none",4,5,2])");
    enter(kScale);
    // Slot s carries weight n; label 6 - s shows weight n's value.
    EXPECT_EQ(label(5), "3");  // slot 1: weight 1
    EXPECT_EQ(label(4), "");   // slot 2: empty
    EXPECT_EQ(label(3), "2");  // slot 3: weight 4
    EXPECT_EQ(label(2), "4");  // slot 4: weight 5
    EXPECT_EQ(label(1), "5");  // slot 5: weight 2
}

TEST_F(TempleWeightPuzzle, DraggingSwapsMovesOrPutsBack) {
    placed({1});
    setOrder(R"([1,"none","none",4,5])");
    enter(kScale);
    // Each drag starts from the order the one before left, so the steps can't be rearranged.
    drag(4, 1);  // onto a full plate: the two swap
    EXPECT_EQ(order(), Json::parse(R"([4,"none","none",1,5])"));
    EXPECT_DOUBLE_EQ(weight(1)->getX(), plate(4)->getX());
    EXPECT_DOUBLE_EQ(weight(4)->getX(), plate(1)->getX());
    EXPECT_EQ(label(2), "3");
    drag(5, 2);  // onto an empty plate: the source is left empty and its plate level
    EXPECT_EQ(order(), Json::parse(R"([4,5,"none",1,"none"])"));
    // The plate that lost its weight has to come back to rest, while plate 2 now carries weight 5
    // with mass 4 and sinks by 16.
    EXPECT_DOUBLE_EQ(plate(5)->getY(), rest());
    EXPECT_DOUBLE_EQ(plate(2)->getY(), rest() + 4 * 4);
    EXPECT_EQ(label(1), "");
    drag(5, 2);  // its own plate: back where it stood
    EXPECT_EQ(order(), Json::parse(R"([4,5,"none",1,"none"])"));
    EXPECT_DOUBLE_EQ(weight(5)->getY(), rest() + 4 * 4 - 25);
    // The order lasts.
    enter(kLit);
    // Coming back rebuilds the scale from the stored order. No frame is stepped before the check,
    // so weight 1 has to stand on plate 4 from the start.
    enter(kScale);
    EXPECT_EQ(order(), Json::parse(R"([4,5,"none",1,"none"])"));
    EXPECT_DOUBLE_EQ(weight(1)->getX(), plate(4)->getX());
}

TEST_F(TempleWeightPuzzle, AGrabLiftsTheWeightsPlateAndHidesItsLabel) {
    enter(kScale);
    Prop& w = *weight(4);
    kivo->theatre->input(contentOf(w, "justPressed"));
    stepFrames(10);
    EXPECT_DOUBLE_EQ(plate(4)->getY(), rest());
    EXPECT_EQ(label(2), "");
    EXPECT_EQ(label(1), "4");
    // The weight is let go where it is, with no move in between, so it returns to its own slot and
    // its plate sinks by 2 * 4 = 8 again.
    kivo->theatre->input(contentOf(w, "justReleased"));
    stepFrames(10);
    EXPECT_DOUBLE_EQ(plate(4)->getY(), rest() + 8);
    EXPECT_EQ(label(2), "2");
}

TEST_F(TempleWeightPuzzle, NoDragWhileAnItemIsSelected) {
    enter(kScale);
    kivo->inventory->pickupItem("weight1", true);
    kivo->inventory->refresh();
    // Asserted because without a selected item the same press and move would start a drag, and the
    // checks below would no longer be about the selection.
    ASSERT_TRUE(kivo->inventory->selectItem("weight1", true));
    const double x = weight(4)->getX();
    Prop& w = *weight(4);
    kivo->theatre->input(contentOf(w, "justPressed"));
    stepFrames(1);
    kivo->theatre->input(contentOf(*plate(2), "pressed"));
    stepFrames(2);
    EXPECT_DOUBLE_EQ(weight(4)->getX(), x);
    EXPECT_EQ(order(), Json::parse(R"(["none","none","none",4,5])"));
}

TEST_F(TempleWeightPuzzle, TheRightOrderOpensTheTestingDoorAndLocksTheScale) {
    // Solved by the last drag.
    placed({1, 2, 3});
    setOrder("[3,4,1,2,5]");
    enter(kScale);
    // Swapping slots 4 and 5 turns 3, 4, 1, 2, 5 into the solution 3, 4, 1, 5, 2. Both lobby flags
    // are set by the end of the drag, and the stage changes within 25 more frames.
    drag(2, 5);
    EXPECT_EQ(order(), Json::parse("[3,4,1,5,2]"));
    EXPECT_TRUE(isOn("testingDoorUnlocked", "world-temple-mindLobby"));
    EXPECT_TRUE(isOn("testingDoorJustUnlocked", "world-temple-mindLobby"));
    stepFrames(25);
    EXPECT_EQ(current(), kLit);
    // Locked: the weights no longer move.
    enter(kScale);
    // On an unlocked scale this drag would swap slots 1 and 2 and give 4, 3, 1, 5, 2.
    drag(3, 2);
    EXPECT_EQ(order(), Json::parse("[3,4,1,5,2]"));

    // Solved by the last weight put down.
    kivo->flags->reset();
    placed({1, 2});
    setOrder(R"(["none",4,1,5,2])");
    enter(kScale);
    EXPECT_TRUE(putOn("weight3", 1));
    EXPECT_TRUE(isOn("testingDoorUnlocked", "world-temple-mindLobby"));
}

TEST_F(TempleWeightPuzzle, ADamagedOrderIsMendedWithEveryStandingWeightOnce) {
    struct Case {
        Json stored;
        std::vector<int> onScale;
    };
    const std::vector<Case> cases = {
        {Json("junk"), {4, 5}},
        {Json::parse("[4,4,4,4,4]"), {4, 5}},
        {Json::parse(R"(["none","none","none","none","none"])"), {4, 5}},
        {Json::parse(R"([1,"x",null,4,5,6])"), {1, 4, 5}},
    };
    // The mended order is read back from the flag after entry, so the repair has to be stored and
    // not just drawn. Five copies of 4 become one, and the absent 5 is added. In the last case 1
    // is kept although weight1Placed is unset, while "x", null and 6 are dropped. Which slots the
    // weights end up in is left open.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        kivo->flags->reset();
        setFlag("currentOrder", c.stored, kScale);
        enter(kScale);
        const Json o = order();
        ASSERT_TRUE(o.is_array());
        ASSERT_EQ(o.size(), 5u);
        for (int n = 1; n <= 5; ++n) {
            int times = 0;
            for (const auto& entry : o) times += entry == Json(n) ? 1 : 0;
            const bool expected = std::find(c.onScale.begin(), c.onScale.end(), n) != c.onScale.end();
            EXPECT_EQ(times, expected ? 1 : 0) << n;
        }
    }
}

}  // namespace
