// The corridor's close-ups: the bookcase's action window, the cat's bowls, the sleeping cat and
// the laser door.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/text.h"
#include "kivo/stage/props/animation.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Plays the corridor's close-ups through the room fixture: a test enters a stage by name, sends
// presses, releases or items to its props, steps frames so that animations and stage changes can
// run, and then reads flags, messages, inventory and the current stage. Flags are looked up by
// stage name, and rooms share them that way: the bookcase's result is read from the corridor, and
// the cat's room shows its key by a flag of the bowls. Where a room's look depends on a flag, the
// flag is set first and the room entered afterwards.
const char* const kBookcase = "world-island-house-corridor-bookcase";
const char* const kCorridor = "world-island-house-corridor";
const char* const kBowls = "world-island-house-corridor-bowls";
const char* const kLaserDoor = "world-island-house-corridor-laserDoor";

class IslandCorridor : public RoomFixture {
  protected:
    // A handling: press and release, then the object's animation to its end.
    void handle(std::string_view id) {
        // A disabled prop would make the handling meaningless, so it is ruled out first. A fatal
        // assertion leaves only this helper, not the calling test, which goes on with its next
        // handling.
        ASSERT_TRUE(prop(id)->isEnabled()) << id;
        press(id);
        release(id);
        // Forty frames outlast the object's animation; with fewer, the next handling of the same
        // object could find it still disabled.
        stepFrames(40);
    }
};

// Handlings and whether the bookcase then opens.
struct SequenceCase {
    const char* name;
    // Prop ids in the order they are handled. The action each one stands for depends on the
    // object's state, so a repeated id need not repeat the action.
    std::vector<const char*> handlings;
    bool unlocks;
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

class BookcaseSequence : public IslandCorridor, public ::testing::WithParamInterface<SequenceCase> {};

// The data asks for open, spin, glow, grow, slide.
TEST_P(BookcaseSequence, OnlyTheLastActionsCount) {
    enter(kBookcase);
    for (const char* id : GetParam().handlings) handle(id);
    // Time for the change back to the corridor that follows a correct last action.
    stepFrames(40);
    // The flag belongs to the corridor, whose bookcase it opens, although the puzzle is played in
    // the close-up.
    EXPECT_EQ(isOn("bookcaseUnlocked", kCorridor), GetParam().unlocks);
    if (GetParam().unlocks) {
        EXPECT_EQ(current(), kCorridor);
        EXPECT_FALSE(isOn("bookcaseJustUnlocked", kCorridor));  // the corridor played its reveal
    }
}

// The judged window is the last five actions. In the second case four stray handlings come first
// and the final five still match. In the last case the second box handling closes it, so the
// actions run open, close, spin, glow, grow, slide, and the final five begin with close instead of
// open.
INSTANTIATE_TEST_SUITE_P(
    Handlings, BookcaseSequence,
    ::testing::Values(
        SequenceCase{"TheSequence", {"box", "globe", "jar", "plant", "beer"}, true},
        SequenceCase{"AfterWrongActions",
                     {"globe", "beer", "jar", "jar", "box", "globe", "jar", "plant", "beer"},
                     true},
        SequenceCase{"OneOutOfPlace", {"box", "jar", "globe", "plant", "beer"}, false},
        SequenceCase{"BoxClosesOnItsSecondHandling", {"box", "box", "globe", "jar", "plant", "beer"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IslandCorridor, AnObjectIgnoresInputWhileItsAnimationRunsButTheJarNever) {
    enter(kBookcase);
    press("box");
    release("box");
    // Two frames land in the middle of the box's animation, where further input has to be refused.
    stepFrames(2);
    EXPECT_FALSE(prop("box")->isEnabled());
    stepFrames(40);
    EXPECT_TRUE(prop("box")->isEnabled());
    EXPECT_EQ(prop("box")->getVerb(), Json("close"));
    // No frame is stepped between these presses, so a jar that waited for an animation would
    // refuse the second. Three is odd, so a jar that toggles ends up lit.
    for (int i = 0; i < 3; ++i) {
        press("jar");
        release("jar");
    }
    EXPECT_TRUE(isOn("jarOn", kBookcase));
    EXPECT_TRUE(prop("jar")->isEnabled());
}

TEST_F(IslandCorridor, ObjectsKeepTheirStatesButActionsStartAgainOnReturn) {
    enter(kBookcase);
    handle("box");
    handle("globe");
    handle("jar");
    // Leaving after three correct actions is the point of the test: the objects' flags survive the
    // visit, the list of actions does not.
    enter(kCorridor);
    enter(kBookcase);
    EXPECT_TRUE(isOn("boxOpen", kBookcase));
    EXPECT_TRUE(isOn("jarOn", kBookcase));
    EXPECT_EQ(alpha("jar"), 1);
    auto* box = dynamic_cast<Animation*>(prop("box"));
    // The frame number equals the count on the last picture, which is the open box.
    EXPECT_EQ(box->getFrame(), box->countFrames());
    // Together with the three handlings before the visit to the corridor these would complete the
    // order. The bookcase stays locked because the new visit has seen just two actions.
    handle("plant");
    handle("beer");
    EXPECT_FALSE(isOn("bookcaseUnlocked", kCorridor));
}

TEST_F(IslandCorridor, TheFishGoesInWhereverItIsUsedAndTheFoodNever) {
    enter(kBowls);
    EXPECT_FALSE(shown("fish"));
    // The background is the target for both items, so the different outcome comes from the item
    // and not from where it is used.
    useItemOn("fishFood", "background");
    EXPECT_TRUE(kivo->inventory->isItemCurrentlyHeld("fishFood"));
    EXPECT_FALSE(isOn("fishPlaced", kBowls));
    useItemOn("fish", "background");
    EXPECT_TRUE(shown("fish"));
    EXPECT_TRUE(isOn("fishPlaced", kBowls));
    EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld("fish"));
}

// The three states follow the story: empty bowl, fish placed, fish eaten. The placed flag stays
// set after the meal, so the eaten flag has to take precedence.
TEST_F(IslandCorridor, TheBowlRemarksFollowTheFish) {
    const std::vector<std::pair<bool, bool>> states = {{false, false}, {true, false}, {true, true}};
    std::vector<std::string> remarks;
    for (const auto& [placed, eaten] : states) {
        setFlag("fishPlaced", placed, kBowls);
        setFlag("fishEaten", eaten, kBowls);
        enter(kBowls);
        // Clears a remark left over from the previous pass or from entering, so the caption read
        // below belongs to this press.
        kivo->messages->hide();
        press("foodBowl");
        release("foodBowl");
        ASSERT_TRUE(kivo->messages->isVisible());
        remarks.push_back(kivo->messages->caption()->text());
    }
    EXPECT_NE(remarks[0], remarks[1]);
    EXPECT_NE(remarks[1], remarks[2]);
    // The last pass left the room built with both flags set.
    EXPECT_EQ(shown("fish"), false);  // eaten
}

TEST_F(IslandCorridor, TheKeyLiesBesideTheFedCatUntilTaken) {
    enter("world-island-house-corridor-cat");
    EXPECT_FALSE(shown("key"));
    // Set while the cat's room is open, so the room is entered again before the key is looked for.
    setFlag("fishEaten", true, kBowls);
    enter("world-island-house-corridor-cat");
    EXPECT_TRUE(shown("key"));
    tap("key");
    stepFrames(5);
    // The prop is called key but the item islandKey. The record of the pickup is what is checked
    // here, and the key stays away on the next visit.
    EXPECT_TRUE(kivo->inventory->hasItemBeenPickedUp("islandKey"));
    enter("world-island-house-corridor-cat");
    EXPECT_FALSE(shown("key"));
}

TEST_F(IslandCorridor, TheLasersBurnUntilTheKeyIsTurned) {
    enter(kLaserDoor);
    EXPECT_FALSE(shown("keyInserted"));
    // With the lasers burning the door answers with a message and the player stays where they are.
    press("door");
    release("door");
    stepFrames(2);
    EXPECT_TRUE(kivo->messages->isVisible());
    EXPECT_EQ(current(), kLaserDoor);
    // Using the key takes two steps: this one puts it in the lock and removes it from the
    // inventory, and the press on the inserted key below turns the lasers off.
    useItemOn("weirdKey", "door");
    EXPECT_TRUE(shown("keyInserted"));
    EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld("weirdKey"));
    press("keyInserted");
    release("keyInserted");
    stepFrames(3);
    EXPECT_TRUE(isOn("lasersOff", kLaserDoor));
    EXPECT_EQ(current(), "world-island-house-corridor-laserDoor-lasersOff");
    // With the lasers off the stairs lead straight past the door.
    enter("world-island-house-corridor-stairs");
    tap("steps");
    stepFrames(3);
    EXPECT_EQ(current(), "world-island-house-corridor-laserDoor-lasersOff");
}

// The order is the writing desk's paper's to tell: nothing in the bookcase spells it out.
TEST_F(IslandCorridor, TheBookcaseDoesNotPrintItsOwnOrder) {
    enter(kBookcase);
    const Json order = stage().getData("requiredSequence");
    ASSERT_TRUE(order.is_array());
    // With a single step, one stray word in a clue would count as the whole order; two or more
    // make the sequence worth searching for.
    ASSERT_GE(order.size(), 2u);
    for (Prop* p : stage().getProps()) {
        // A prop without a clue yields an empty string, in which no step is found, so it passes
        // with a count of zero.
        const std::string clue = p->getParams().value("clue", "");
        std::size_t at = 0;
        std::size_t found = 0;
        // Counts how many steps appear in the clue in the right order, each search starting from
        // the previous match. For "open it, then spin" the order open, spin, glow, grow, slide
        // matches two and stops at glow, and 2 is below 5. Other words in between do not hide the
        // order.
        for (const auto& step : order) {
            at = clue.find(step.get<std::string>(), at);
            if (at == std::string::npos) break;
            ++found;
        }
        EXPECT_LT(found, order.size()) << p->getID() << " reads " << clue;
    }
}

}  // namespace
