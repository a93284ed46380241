// The gear train: cogs carried from the rack into five slots, the drive from the motor slot
// through whole chains only, the cog items, and the arrangement that opens the TV cabinet.

#include <gtest/gtest.h>

#include <set>

#include "engine/display/image.h"
#include "tests/game/stages/city2/house/inside/house_room.h"

namespace {

using namespace house_test;

// Each test arranges a save, enters the stage and checks the result from three sides: the flags,
// the rack props' name and alpha, and the cog images drawn on the slots. Flags filled in ahead of
// enter() stand for a saved train, while drags and item uses change a running one. Motion is
// measured by comparing image rotations some frames apart. A cog is hung, in a slot or in the
// player's hand, so most moves are checked at both the place it left and the place it reached.
const char* const kTrain = "city2-house-inside-bedroom-gears-open";
const char* const kHatch = "city2-house-inside-bedroom-gears";

class GearTrain : public HouseRoom {
  protected:
    // The stage's images that no prop owns: the cogs the script draws.
    static std::vector<std::shared_ptr<engine::display::DisplayObject>> cogImages() {
        // Ownership is compared by raw pointer: a child of the stage's visual that is also some
        // prop's visual is left out, and of the rest only Image objects count as cogs.
        std::set<const engine::display::DisplayObject*> owned;
        for (Prop* p : stage().getProps())
            if (p->getVisual()) owned.insert(p->getVisual().get());
        std::vector<std::shared_ptr<engine::display::DisplayObject>> out;
        for (const auto& child : stage().getVisual()->children())
            if (!owned.count(child.get()) && std::dynamic_pointer_cast<engine::display::Image>(child))
                out.push_back(child);
        return out;
    }
    // The cog image standing on slot s, or nullptr.
    static std::shared_ptr<engine::display::DisplayObject> imageOn(int s) {
        // The match is exact, so a cog counts as standing on a slot only when it has the slot's
        // own coordinates. One held away from the slot by a drag is not found.
        const auto& at = prop("slot", s)->getVisual();
        for (const auto& image : cogImages())
            if (image->x == at->x && image->y == at->y) return image;
        return nullptr;
    }
    // An empty slot gives -999, so it reads the same before and after and cannot look like a turn.
    static double turnOf(int s) {
        const auto image = imageOn(s);
        return image ? image->rotation : -999;
    }
    // Which slots turn over a few frames.
    static std::string turning() {
        // Slots are numbered from 1, so index 0 stays unused.
        double before[6] = {};
        for (int s = 1; s <= 5; ++s) before[s] = turnOf(s);
        stepFrames(3);
        std::string out;
        // Digits come out in slot order, not drive order: a drive through 1, 4 and 2 reads "124".
        // The imageOn check drops a slot whose cog went away during the three frames, since its
        // change to -999 would otherwise pass for a turn.
        for (int s = 1; s <= 5; ++s)
            if (imageOn(s) && turnOf(s) != before[s]) out += std::to_string(s);
        return out;
    }
    static Json slotFlag(int s) { return flag("cogInSlot" + std::to_string(s), kTrain); }
    static Json rackedFlag(int n) { return flag("cog" + std::to_string(n) + "Racked", kTrain); }
    // Pairs are slot first, then cog. Only the slot flags are written; a test that cares about the
    // rack must clear the matching racked flags itself.
    void fill(std::initializer_list<std::pair<int, int>> slotsAndCogs) {
        for (auto [s, cog] : slotsAndCogs) setFlag("cogInSlot" + std::to_string(s), cog, kTrain);
    }
    // The rack props are indexed by cog number, so peg 6 is where cog 6 hangs.
    void carryCogToSlot(int cog, int s) {
        const auto [fx, fy] = offsetOf("rackedCog", cog);
        const auto [tx, ty] = offsetOf("slot", s);
        drag(fx, fy, tx, ty);
    }
    // Marks the three cog items as already used, for a test that starts with their cogs in play.
    static void allItemsUsed() {
        for (const char* f : {"cog1Placed", "cog2Placed", "cog3Placed"}) setFlag(f, true, kTrain);
    }
};

TEST_F(GearTrain, ANewSaveShowsPegsEightTwoAndOneEmpty) {
    enter(kTrain);
    for (int n = 1; n <= 8; ++n) {
        Prop* cog = prop("rackedCog", n);
        // These three pegs wait for the inventory items: cog1 hangs as number 8, cog2 as 2 and
        // cog3 as 1, as the item tests below show.
        const bool empty = n == 8 || n == 2 || n == 1;
        EXPECT_EQ(cog->getName(), empty ? "|peg|" : "|cog|") << n;
        EXPECT_EQ(cog->getVerb(), empty ? "lookAt" : "pickUp") << n;
        EXPECT_DOUBLE_EQ(propAlpha("rackedCog", n), empty ? 0.01 : 1.0) << n;
        EXPECT_EQ(rackedFlag(n), Json(!empty)) << n;
    }
    EXPECT_TRUE(cogImages().empty());
}

TEST_F(GearTrain, AHungCogCarriedToASlotLeavesItsPegEmpty) {
    enter(kTrain);
    // Called to empty the sound log, so that the later call returns only what the drag played.
    sounds();
    carryCogToSlot(6, 3);
    EXPECT_EQ(slotFlag(3), 6);
    EXPECT_EQ(rackedFlag(6), false);
    EXPECT_DOUBLE_EQ(propAlpha("rackedCog", 6), 0.01);
    EXPECT_EQ(prop("rackedCog", 6)->getName(), "|peg|");
    ASSERT_NE(imageOn(3), nullptr);
    EXPECT_EQ(cogImages().size(), 1u);
    bool clinked = false;
    // rfind with position 0 tests for a prefix, so any sound whose name begins with house-clink is
    // accepted.
    for (const auto& s : sounds()) clinked |= s.rfind("house-clink", 0) == 0;
    EXPECT_TRUE(clinked);
}

TEST_F(GearTrain, ACogDroppedOutsideEverySlotHangsAgain) {
    enter(kTrain);
    const auto [fx, fy] = offsetOf("rackedCog", 5);
    // The point 0, 95 lies outside every slot and serves throughout these tests as the place to
    // let go of a cog or use an item on nothing.
    drag(fx, fy, 0, 95);
    EXPECT_DOUBLE_EQ(propAlpha("rackedCog", 5), 1.0);
    EXPECT_EQ(rackedFlag(5), true);
    // An empty slot reads as null, not as zero or false.
    for (int s = 1; s <= 5; ++s) EXPECT_TRUE(slotFlag(s).is_null()) << s;
    EXPECT_TRUE(cogImages().empty());
}

TEST_F(GearTrain, ACogCarriedOntoAFullSlotSendsItsCogBackToItsPeg) {
    enter(kTrain);
    carryCogToSlot(6, 3);
    carryCogToSlot(4, 3);
    EXPECT_EQ(slotFlag(3), 4);
    EXPECT_EQ(rackedFlag(6), true);
    EXPECT_DOUBLE_EQ(propAlpha("rackedCog", 6), 1.0);
    // One image left shows that the displaced cog's picture was removed and not merely covered by
    // the new one.
    EXPECT_EQ(cogImages().size(), 1u);
}

TEST_F(GearTrain, SlotCogsSwapMoveOrGoBackToTheRack) {
    fill({{1, 5}, {2, 6}});
    // Without these two lines cogs 5 and 6 would be recorded both on their pegs and in slots.
    setFlag("cog5Racked", false, kTrain);
    setFlag("cog6Racked", false, kTrain);
    enter(kTrain);
    stepFrames(2);
    // Onto a full slot: the two swap.
    auto [ax, ay] = offsetOf("slot", 1);
    auto [bx, by] = offsetOf("slot", 2);
    // From here the cogs go: slots 1 and 2 hold 5 and 6, the swap makes them 6 and 5, then cog 5
    // moves from slot 2 to slot 4 and from there to its peg. Cog 6 stays in slot 1, which is the
    // single image left at the end.
    drag(ax, ay, bx, by);
    EXPECT_EQ(slotFlag(1), 6);
    EXPECT_EQ(slotFlag(2), 5);
    // Onto an empty slot: it moves.
    auto [cx, cy] = offsetOf("slot", 4);
    drag(bx, by, cx, cy);
    EXPECT_EQ(slotFlag(4), 5);
    EXPECT_TRUE(slotFlag(2).is_null());
    // Onto nothing: back on its peg.
    drag(cx, cy, 0, 95);
    EXPECT_TRUE(slotFlag(4).is_null());
    EXPECT_EQ(rackedFlag(5), true);
    EXPECT_DOUBLE_EQ(propAlpha("rackedCog", 5), 1.0);
    EXPECT_EQ(cogImages().size(), 1u);
    ASSERT_NE(imageOn(1), nullptr);
}

TEST_F(GearTrain, ASlotCogLetGoOnItsOwnSlotStaysThere) {
    fill({{2, 6}});
    setFlag("cog6Racked", false, kTrain);
    enter(kTrain);
    stepFrames(2);
    auto [x, y] = offsetOf("slot", 2);
    // The release point is 10 across and 5 down from the start, still inside the same slot, so the
    // cog must neither return to the rack nor lose its image.
    drag(x, y, x + 10, y + 5);
    EXPECT_EQ(slotFlag(2), 6);
    EXPECT_EQ(rackedFlag(6), false);
    EXPECT_NE(imageOn(2), nullptr);
}

// Which slots turn for a filling of the slots: the drive runs 1 -> 4 -> 2 -> 5 -> 3.
struct ChainCase {
    const char* name;
    std::vector<int> filled;
    const char* turning;
};

// GoogleTest finds this by its name and signature and prints the case's name in failure messages.
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

class Drive : public GearTrain, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(Drive, OnlySlotsWithAWholeChainToTheMotorTurn) {
    const auto& c = GetParam();
    // Cogs are handed out from 3 upwards in the order of filling, so the whole chain puts 3, 4, 5,
    // 6 and 7 in slots 1, 4, 2, 5 and 3. Slot 1 then never holds the cog 8 of the solution, and no
    // case completes the train by accident.
    int cog = 3;
    for (int s : c.filled) setFlag("cogInSlot" + std::to_string(s), cog++, kTrain);
    enter(kTrain);
    stepFrames(2);
    EXPECT_EQ(turning(), c.turning);
    // The turning sound must play exactly when at least one slot turns.
    EXPECT_EQ(kivo->audio->isPlaying("house-gears"), std::string(c.turning).size() > 0);
}

// GapAtFive shows the rule best: 1 drives 4 and 4 drives 2, but slot 5 is empty, so the cog in
// slot 3 gets no drive and the result is "124". With NoMotor four cogs are in place and none
// turns.
INSTANTIATE_TEST_SUITE_P(
    Fillings, Drive,
    ::testing::Values(ChainCase{"Empty", {}, ""}, ChainCase{"MotorAlone", {1}, "1"},
                      ChainCase{"ThirdWithoutItsDriver", {3}, ""}, ChainCase{"MotorAndFour", {1, 4}, "14"},
                      ChainCase{"TwoWithoutFour", {1, 2}, "1"}, ChainCase{"UpToTwo", {1, 4, 2}, "124"},
                      ChainCase{"UpToFive", {1, 4, 2, 5}, "1245"},
                      ChainCase{"Whole", {1, 4, 2, 5, 3}, "12345"},
                      ChainCase{"GapAtFive", {1, 4, 2, 3}, "124"}, ChainCase{"NoMotor", {4, 2, 5, 3}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GearTrain, NeighboursTurnInOppositeSenses) {
    fill({{1, 3}, {4, 4}, {2, 5}});
    enter(kTrain);
    stepFrames(20);
    // Slots 1, 4 and 2 follow one another in the drive, so the sign of the rotation must alternate
    // along them.
    EXPECT_GT(turnOf(1), 0);
    EXPECT_LT(turnOf(4), 0);
    EXPECT_GT(turnOf(2), 0);
}

TEST_F(GearTrain, DraggingTheCogOutOfSlotFourStopsEverythingPastIt) {
    fill({{1, 3}, {4, 4}, {2, 5}, {5, 6}, {3, 7}});
    enter(kTrain);
    stepFrames(2);
    EXPECT_EQ(turning(), "12345");
    const auto [x, y] = offsetOf("slot", 4);
    // The pointer is driven phase by phase instead of through drag(), because the turning has to
    // be measured while the cog is still held.
    pointer(x, y, "justPressed");
    stepFrames(1);
    pointer(x, y - 40, "pressed");
    stepFrames(1);
    double before[6] = {};
    // Slot 4 is left out, as its image is away from the slot. The motor cog is read separately
    // because it must go on turning, and with it the sound.
    for (int s : {2, 5, 3}) before[s] = turnOf(s);
    const double motor = turnOf(1);
    stepFrames(5);
    for (int s : {2, 5, 3}) EXPECT_EQ(turnOf(s), before[s]) << s;
    EXPECT_NE(turnOf(1), motor);
    EXPECT_TRUE(kivo->audio->isPlaying("house-gears"));
    pointer(x, y - 40, "justReleased");
    stepFrames(2);
}

TEST_F(GearTrain, ACogItemUsedOutsideTheSlotsHangsItsCogAndStaysHung) {
    enter(kTrain);
    give("cog1");
    useAt("cog1", 0, 95);
    EXPECT_FALSE(held("cog1"));
    EXPECT_TRUE(isOn("cog1Placed", kTrain));
    EXPECT_EQ(rackedFlag(8), true);
    EXPECT_DOUBLE_EQ(propAlpha("rackedCog", 8), 1.0);
    // Leaving and entering again rebuilds the stage from the save, which shows that the hung cog
    // was stored and not just drawn.
    enter(kHatch);
    enter(kTrain);
    EXPECT_EQ(rackedFlag(8), true);
    EXPECT_EQ(prop("rackedCog", 8)->getName(), "|cog|");
}

TEST_F(GearTrain, ACogItemUsedOnAFullSlotTakesItsPlace) {
    enter(kTrain);
    carryCogToSlot(4, 2);
    give("cog2");
    const auto [x, y] = offsetOf("slot", 2);
    useAt("cog2", x, y);
    EXPECT_EQ(slotFlag(2), 2);
    EXPECT_EQ(rackedFlag(4), true);
    // An item used straight on a slot never hangs, so its racked flag stays false, while the
    // ousted cog 4 goes to its peg.
    EXPECT_EQ(rackedFlag(2), false);
    // This flag needs all three items used, in any order: here cog2, then cog3, then cog1,
    // wherever each of them ended up.
    EXPECT_FALSE(isOn("allCogsPlaced", kTrain));
    give("cog3");
    useAt("cog3", 0, 95);
    EXPECT_EQ(rackedFlag(1), true);
    give("cog1");
    useAt("cog1", 0, 95);
    EXPECT_TRUE(isOn("allCogsPlaced", kTrain));
}

TEST_F(GearTrain, OtherItemsAreNotTaken) {
    enter(kTrain);
    give("ring");
    useAt("ring", 0, 95);
    EXPECT_TRUE(held("ring"));
}

TEST_F(GearTrain, TheRightFiveOpenTheCabinetAndLeadToTheCupboard) {
    allItemsUsed();
    // Slots 1 to 5 need cogs 8, 1, 6, 2, 3: four in place, cog 3 still on its peg.
    fill({{1, 8}, {2, 1}, {3, 6}, {4, 2}});
    for (int n : {8, 1, 6, 2}) setFlag("cog" + std::to_string(n) + "Racked", false, kTrain);
    enter(kTrain);
    stepFrames(2);
    // Four right cogs and an empty slot 5 are not enough; the drag of cog 3 below completes the
    // set.
    EXPECT_FALSE(isOn("gearsCompleted", kTrain));
    carryCogToSlot(3, 5);
    EXPECT_TRUE(isOn("gearsCompleted", kTrain));
    EXPECT_TRUE(isOn("tvCabinetUnlocked", kTrain));
    EXPECT_TRUE(isOn("tvCabinetJustUnlocked", kTrain));
    // The train takes no more drags.
    const auto [x, y] = offsetOf("slot", 1);
    drag(x, y, 0, 95);
    EXPECT_EQ(slotFlag(1), 8);
    // The change of stage comes after a delay, which 32 frames outlast.
    stepFrames(32);
    EXPECT_EQ(current(), "city2-house-inside-bedroom-tvCupboard");
}

TEST_F(GearTrain, ArrivingFromTheHatchOpensItAndGoingBackClosesIt) {
    enter(kHatch);
    sounds();
    enter(kTrain);
    EXPECT_TRUE(has(sounds(), "house-cogHatchOpen"));
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), kHatch);
    kivo->theatre->goToPreviousStage();
    // The steps let the requested stage change take effect before the sound and the current stage
    // are read.
    stepFrames(2);
    EXPECT_TRUE(has(sounds(), "house-cogHatchClose"));
    EXPECT_EQ(current(), kHatch);
}

TEST_F(GearTrain, LeavingStopsTheTurningSound) {
    fill({{1, 3}});
    enter(kTrain);
    stepFrames(3);
    EXPECT_TRUE(kivo->audio->isPlaying("house-gears"));
    // The sound is started by the train's stage, so it has to be stopped when that stage is left
    // or it would run on in the next room.
    enter(kHatch);
    stepFrames(2);
    EXPECT_FALSE(kivo->audio->isPlaying("house-gears"));
}

}  // namespace
