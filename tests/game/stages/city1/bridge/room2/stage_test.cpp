// The second room, lit and dark, on its real definitions: the item rules at the bracket in their
// order, the wrecking ball, the light switch and the screen's frame carried across it.

#include "kivo/stage/stage.h"

#include <ostream>

#include "kivo/presentation/cinematic.h"
#include "kivo/stage/props/animation.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Checks the second room and its close-ups by setting flags, entering a stage, acting on props by
// name, then comparing flags, inventory, remarks and visible props. Two tables cover using items
// in the room and at the bracket, one row per rule. The longer plays follow state across stages:
// what one view records in flags decides what the next one shows. Flags meant as a starting state
// are therefore set before the stage is entered. Waits are counted in frames, about 60 to the
// second.
constexpr const char* kRoom = "city1-bridge-room2";
constexpr const char* kBracket = "city1-bridge-room2-bracket";
constexpr const char* kChainRemark = "|Hang in there chain buddy, it'll be ok.|";
constexpr const char* kBaller = "|What a baller.|";

// One row is a starting state, one use of an item on a target, and the state expected afterwards.
// The two placed flags belong to the bracket close-up, although the item is used in the room.
struct ItemRule {
    const char* name;
    bool chainPlaced;
    bool ballPlaced;
    const char* item;
    const char* target;
    const char* landsIn;  // the stage after the use
    bool chainAfter;
    bool ballAfter;
    bool kept;           // the item is still held
    const char* remark;  // nullptr: none
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; failures then print the case name instead of raw bytes.
void PrintTo(const ItemRule& r, std::ostream* os) {
    *os << r.name;
}

class Room2ItemRules : public RoomFixture, public ::testing::WithParamInterface<ItemRule> {};

TEST_P(Room2ItemRules, TheFirstMatchingRuleActs) {
    const ItemRule& r = GetParam();
    setFlag("chainPlaced", r.chainPlaced, kBracket);
    setFlag("ballPlaced", r.ballPlaced, kBracket);
    // The item is in hand and the flags are set before entering, so the room is built in the state
    // the row describes.
    kivo->inventory->pickupItem(r.item, true);
    enter(kRoom);
    use(r.item, r.target);
    // A rule may send the player to the close-up, so a few frames pass before the current stage is
    // read.
    stepFrames(5);
    EXPECT_EQ(current(), r.landsIn);
    EXPECT_EQ(isOn("chainPlaced", kBracket), r.chainAfter);
    EXPECT_EQ(isOn("ballPlaced", kBracket), r.ballAfter);
    EXPECT_EQ(held(r.item), r.kept);
    // A null remark skips this check; it does not assert silence.
    if (r.remark) {
        EXPECT_TRUE(said(r.remark)) << r.remark;
    }
    // The props below belong to the room, so they are checked only when the use did not lead to
    // the close-up.
    if (current() == kRoom) {
        // The chain is a prop of its own only while it hangs without the ball. Once both are
        // placed, the combined prop stands in for the chain and the bracket.
        if (r.chainAfter && !r.ballAfter) {
            EXPECT_TRUE(shown("chain"));
        }
        EXPECT_EQ(shown("ballAndChain"), r.ballAfter);
        EXPECT_EQ(shown("bracket"), !r.ballAfter);
    }
}

// The starting flags decide between rows with the same gesture: the metal ball on the bracket
// opens the close-up and stays in hand while no chain hangs, but is attached and used up once one
// does. The ball and chain together set both flags in one use.
INSTANTIATE_TEST_SUITE_P(
    InOrder, Room2ItemRules,
    ::testing::Values(ItemRule{"ChainOnBracket", false, false, "looseChain", "bracket", kRoom, true, false,
                               false, kChainRemark},
                      ItemRule{"BallOnBracketOnceTheChainHangs", true, false, "metalBall", "bracket", kRoom,
                               true, true, false, kBaller},
                      ItemRule{"BallOnTheHangingChain", true, false, "metalBall", "chain", kRoom, true, true,
                               false, kBaller},
                      ItemRule{"BallAndChainOnBracket", false, false, "metalBallAndChain", "bracket", kRoom,
                               true, true, false, kChainRemark},
                      ItemRule{"BallBeforeTheChainGoesToTheCloseUp", false, false, "metalBall", "bracket",
                               kBracket, false, false, true, nullptr},
                      ItemRule{"AnyOtherItemOnBracketGoesToTheCloseUp", false, false, "chainKey", "bracket",
                               kBracket, false, false, true, nullptr},
                      ItemRule{"BallOnWall", false, false, "metalBall", "wall", kRoom, false, false, true,
                               "|The ball alone doesn't have the momentum to break this.|"},
                      ItemRule{"BallOnExit", false, false, "metalBall", "exit", kRoom, false, false, true,
                               "|Throwing the ball at the door won't get me anywhere.|"},
                      ItemRule{"ChainOnWallIsNoUse", false, false, "looseChain", "wall", kRoom, false, false,
                               true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

class Room2Play : public RoomFixture {
  protected:
    // The cast result is dereferenced unchecked, so call this only in a stage whose
    // screenAnimation prop is an Animation, as in the lit and dark views.
    static Animation& screen() { return *dynamic_cast<Animation*>(prop("screenAnimation")); }
    // The wall's name follows the story: cracked at first, damaged once the dark view has shown
    // the cracks, and a hole after the ball has swung.
    static std::string wallName() { return prop("wall")->getName(); }
};

TEST_F(Room2Play, TheWreckingBallBreaksTheWallOnceUnderTheCinematicMode) {
    setFlag("chainPlaced", true, "city1-bridge-room2-bracket");
    setFlag("ballPlaced", true, "city1-bridge-room2-bracket");
    enter("city1-bridge-room2");
    ASSERT_TRUE(shown("ballAndChain"));
    EXPECT_FALSE(shown("bracket"));
    EXPECT_FALSE(shown("brokenWall"));
    EXPECT_FALSE(shown("ballAnimation"));
    // The tap only starts the cinematic mode; the flag for the broken wall must still be off right
    // after it.
    tap("ballAndChain");
    EXPECT_TRUE(kivo->cinematic->isStarted());
    EXPECT_FALSE(isOn("wallBroken", "city1-bridge-room2"));
    // The bars are in after half a second: the ball swings and the wall counts as broken.
    stepFrames(40);
    EXPECT_TRUE(isOn("wallBroken", "city1-bridge-room2"));
    EXPECT_TRUE(shown("ballAnimation"));
    EXPECT_FALSE(shown("ballAndChain"));
    EXPECT_FALSE(shown("chain"));
    // The scene outlasts the fade to black and back; then the hole shows and the bars go.
    int frames = 0;
    // The limit of 900 frames turns a scene that never ends into a failure of the brokenWall check
    // below instead of a hang.
    while (!shown("brokenWall") && frames < 900) {
        stepFrames(1);
        ++frames;
    }
    // The count starts after the 40 frames above, so the hole has to stay hidden for more than
    // another five seconds.
    EXPECT_GT(frames, 300);
    EXPECT_TRUE(shown("brokenWall"));
    EXPECT_FALSE(stage().getTransition("fade"));
    EXPECT_EQ(wallName(), "|newly constructed hole|");
    // The cinematic mode outlasts the first sight of the hole, so it gets another second to end.
    stepFrames(60);
    EXPECT_FALSE(kivo->cinematic->isStarted());
    tap("ballAndChain");
    EXPECT_FALSE(kivo->cinematic->isStarted()) << "the ball swings once";
    // Every later build shows the hole, and the dark view has no crack any more.
    enter("city1-bridge-room2");
    EXPECT_TRUE(shown("brokenWall"));
    EXPECT_EQ(wallName(), "|newly constructed hole|");
    enter("city1-bridge-room2-dark");
    EXPECT_FALSE(shown("crack"));
    EXPECT_TRUE(shown("brokenWall"));
    tap("brokenWall");
    EXPECT_EQ(kivo->theatre->getCurrentStage()->getName(), "city1-bridge-room2-dark")
        << "the tunnel is not built here, so the link has nowhere to go";
}

TEST_F(Room2Play, TheSwitchFlipsTheViewsAndTheScreenKeepsItsFrame) {
    enter("city1-bridge-room2");
    EXPECT_EQ(screen().getFrame(), 1);
    EXPECT_EQ(wallName(), "|cracked wall|");
    for (int flip = 0; flip < 4; ++flip) {
        // The waits are 20, 35, 50 and 65 frames, so each flip catches the animation at a
        // different point and a restart at frame 1 would be noticed.
        stepFrames(20 + 15 * flip);
        // The frame and the view are both read before the tap, because the tap replaces the stage
        // and its animation prop.
        const int frame = screen().getFrame();
        const bool lit = current() == "city1-bridge-room2";
        tap("switch");
        // A single frame completes the switch; a longer wait could let the animation move on and
        // spoil the comparison.
        stepFrames(1);
        ASSERT_EQ(current(), lit ? "city1-bridge-room2-dark" : "city1-bridge-room2");
        EXPECT_EQ(screen().getFrame(), frame) << "flip " << flip;
        // Leaving the lit view must set the flag and leaving the dark one must clear it, so it
        // equals the view before the tap. Four flips end in the lit room.
        EXPECT_EQ(isOn("lightOff", "city1-bridge-room2"), lit);
    }
    // The dark view showed the cracks: the lit room names the wall by them now.
    EXPECT_EQ(current(), "city1-bridge-room2");
    EXPECT_TRUE(isOn("crackSeen", "city1-bridge-room2-dark"));
    EXPECT_EQ(wallName(), "|damaged wall|");
}

TEST_F(Room2Play, TheHoleLeadsToTheBoxAsItWasLeft) {
    enter("city1-bridge-room2");
    tap("hole");
    ASSERT_EQ(current(), "city1-bridge-room2-hole");
    EXPECT_TRUE(shown("chainedBox"));
    EXPECT_FALSE(shown("box"));
    EXPECT_FALSE(shown("looseChain"));
    kivo->inventory->pickupItem("chainKey", true);
    // The key is used up and the flag set at once, but the chained box stays visible until the
    // chain has fallen, within the next 35 frames.
    use("chainKey", "chainedBox");
    EXPECT_TRUE(isOn("boxUnlocked", "city1-bridge-room2-hole"));
    EXPECT_FALSE(held("chainKey"));
    EXPECT_TRUE(shown("chainedBox"));
    stepFrames(35);
    EXPECT_FALSE(shown("chainedBox"));
    EXPECT_TRUE(shown("box"));
    tap("looseChain");
    EXPECT_TRUE(held("looseChain"));
    // With the box unlocked and the loose chain taken, the same hole link now leads to the open
    // box instead of the closed one.
    enter("city1-bridge-room2");
    tap("hole");
    EXPECT_EQ(current(), "city1-bridge-room2-hole-open");
}

TEST_F(Room2Play, LeftBeforeTheChainFallsTheBoxIsOpenNextTime) {
    enter("city1-bridge-room2-hole");
    kivo->inventory->pickupItem("chainKey", true);
    use("chainKey", "chainedBox");
    // The room is left with no frames run after the unlocking, so the chain has not fallen yet.
    // The flag alone must bring up the opened box on return, with the loose chain still there to
    // take.
    enter("city1-bridge-room2");
    stepFrames(40);
    enter("city1-bridge-room2-hole");
    EXPECT_FALSE(shown("chainedBox"));
    EXPECT_TRUE(shown("box"));
    EXPECT_TRUE(shown("looseChain"));
}

// Unlike the room's table, a row never changes stage and has no ball placed beforehand; whether
// the key was already taken matters instead.
struct BracketRule {
    const char* name;
    bool keyTaken;
    bool chainPlaced;
    const char* item;
    const char* target;
    bool chainAfter;
    bool ballAfter;
    bool kept;
    const char* remark;
};

void PrintTo(const BracketRule& r, std::ostream* os) {
    *os << r.name;
}

class BracketItemRules : public RoomFixture, public ::testing::WithParamInterface<BracketRule> {};

TEST_P(BracketItemRules, TheFirstMatchingRuleActs) {
    const BracketRule& r = GetParam();
    // Picking the key up and dropping it again leaves it taken but no longer held, which is the
    // state after it has been used elsewhere.
    if (r.keyTaken) {
        kivo->inventory->pickupItem("chainKey", true);
        kivo->inventory->dropItem("chainKey");
    }
    setFlag("chainPlaced", r.chainPlaced, "city1-bridge-room2-bracket");
    kivo->inventory->pickupItem(r.item, true);
    enter("city1-bridge-room2-bracket");
    use(r.item, r.target);
    EXPECT_EQ(isOn("chainPlaced", "city1-bridge-room2-bracket"), r.chainAfter);
    EXPECT_EQ(isOn("ballPlaced", "city1-bridge-room2-bracket"), r.ballAfter);
    EXPECT_EQ(held(r.item), r.kept);
    // The remark is checked without a null test, so every row must give one.
    EXPECT_TRUE(said(r.remark)) << r.remark;
    EXPECT_EQ(shown("chain"), r.chainAfter);
}

// The ball on the carabiner has three outcomes: attached when the chain hangs, refused for lack of
// a chain once the key is taken, and refused as no help in reaching the key before that. The ball
// and chain used on the key place both parts at once.
INSTANTIATE_TEST_SUITE_P(
    InOrder, BracketItemRules,
    ::testing::Values(BracketRule{"ChainOnCarabiner", true, false, "looseChain", "carabiner", true, false,
                                  false, "|Hang in there chain buddy, it'll be ok.|"},
                      BracketRule{"BallOnceTheChainHangs", true, true, "metalBall", "carabiner", true, true,
                                  false, "|What a baller.|"},
                      BracketRule{"BallAndChainOnTheKey", false, false, "metalBallAndChain", "key", true,
                                  true, false, "|What a baller.|"},
                      BracketRule{"BallWithoutChainAfterTheKey", true, false, "metalBall", "carabiner", false,
                                  false, true, "|I can't attach the ball to the carabiner directly.|"},
                      BracketRule{"BallWithoutChainBeforeTheKey", false, false, "metalBall", "carabiner",
                                  false, false, true, "|I don't need the ball to reach the key.|"},
                      BracketRule{"ChainOnTheKey", false, false, "looseChain", "key", false, false, true,
                                  "|I don't need the chain to reach the key.|"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Room2Play, TheBracketsKeyGivesTheSmallKeyAndFreesTheCarabiner) {
    enter("city1-bridge-room2-bracket");
    EXPECT_EQ(prop("carabiner")->getDescription(),
              Json("|A key hangs off the carabiner, just out of reach of the short.|"));
    tap("key");
    EXPECT_TRUE(held("chainKey"));
    // The description is read again from the same stage, so it has to change as soon as the key is
    // taken, without a new entry.
    EXPECT_EQ(prop("carabiner")->getDescription(), Json("|The carabiner is free to hold other things now.|"));
    enter("city1-bridge-room2");
    // The room shows the same key, and taking it in the close-up must remove it there too.
    EXPECT_FALSE(shown("key"));
}

// The two screen close-ups scroll alike: the leader moves left by the speed each frame, the
// follower sits right behind it, and past the cut-off they swap.
class ScreenScroll : public RoomFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreenScroll, TheImagesRunLeftForeverAndSwapPastTheCutOff) {
    enter(GetParam());
    auto screens = stage().getProps("screen");
    ASSERT_EQ(screens.size(), 2u);
    // These pointers are kept through the whole run, so they go on naming the same two images
    // after the lead has changed.
    auto first = screens[0]->getVisual(), second = screens[1]->getVisual();
    const double start = first->x;
    stepFrames(100);
    // About 1.02 a frame gives 102 in 100 frames; the tolerance of 3 absorbs a small difference in
    // timing.
    EXPECT_NEAR(first->x, start - 102, 3);
    EXPECT_DOUBLE_EQ(second->x, first->x + 700);
    // Past -700 from the centre the second image leads and the first follows it.
    stepFrames(700 - 102 + 5);
    // In all 703 frames have run, about 717 of travel, which is just past the cut-off. The
    // follower has become the leader, and the first image now sits 700 to its right.
    EXPECT_DOUBLE_EQ(first->x, second->x + 700);
    EXPECT_GT(first->x, second->x);
}

INSTANTIATE_TEST_SUITE_P(BothViews, ScreenScroll,
                         ::testing::Values("city1-bridge-room2-screen", "city1-bridge-room2-dark-screen"),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a case
                             // name, so the stage names with their hyphens cannot be used as they
                             // are.
                             return std::string(info.param).find("dark") != std::string::npos ? "Dark"
                                                                                              : "Lit";
                         });

}  // namespace
