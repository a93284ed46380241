// The temple's main room: diving with the goggles, the pillars round the statue and their close
// views, the water room's wheel, frame and hatch, and the tile pattern that opens the hatch.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/group.h"
#include "kivo/stage/props/animation.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

const char* const kMain = "world-temple-mainRoom";
const char* const kPillars = "world-temple-mainRoom-pillars";
const char* const kUp = "world-temple-mainRoom-pillars-zoom-up";
const char* const kDown = "world-temple-mainRoom-pillars-zoom-down";
const char* const kWater = "world-temple-mainRoom-water";
const char* const kHatch = "world-temple-mainRoom-water-hatch";

// Several props share the name "pillar", so the index property tells them apart. The result is
// null when the current stage has no pillar of that index, as in a close view that shows another
// pair. The pointer belongs to the stage current at the call, so fetch it again after each enter.
Animation* pillar(int index) {
    for (Prop* p : kivo->theatre->getCurrentStage()->getProps("pillar"))
        if (p->getProperty("index") == Json(index)) return dynamic_cast<Animation*>(p);
    return nullptr;
}

class TempleMainRoom : public RoomFixture {};

TEST_F(TempleMainRoom, TheFloorAnswersByTheGoggles) {
    struct Case {
        bool picked;
        bool used;
        const char* message;  // empty: the dive
    };
    const std::vector<Case> cases = {
        {false, false, "|I can't go under water without some form of diving apparatus.|"},
        {true, false,
         "|I feel like I need to use some form of diving apparatus on this water before I can dive in.|"},
        {true, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The cases share one fixture, so items, flags and the caption of the round before are
        // cleared first; otherwise goggles from the second case would still be held whatever the
        // next one asked for.
        kivo->inventory->dropAllItems(true);
        kivo->flags->reset();
        kivo->messages->hide();
        if (c.picked) kivo->inventory->pickupItem("goggles", true);
        setFlag("gogglesUsed", c.used, kMain);
        enter(kMain);
        tap("floor");
        stepFrames(2);
        // The empty message stands for the dive, so the case is judged by the room reached instead
        // of by a caption.
        if (*c.message) {
            EXPECT_EQ(current(), kMain);
            EXPECT_TRUE(said(c.message));
        } else {
            EXPECT_EQ(current(), kWater);
        }
    }
}

TEST_F(TempleMainRoom, TheGogglesOnTheWaterDiveOnceAndAreKept) {
    enter(kMain);
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>("world-temple-entrance"));
    kivo->inventory->pickupItem("goggles", true);
    // The goggles are refused on the pillars while the same item works on the floor, so the prop
    // decides as well as the item.
    EXPECT_FALSE(stage().useItem("goggles", *prop("pillars"), Json{{"x", 0}, {"y", 0}}));
    // True does not mean consumed here: the goggles are still held after the dive, and gogglesUsed
    // is what lets the later plain tap on the floor dive again.
    EXPECT_TRUE(useItemOn("goggles", "floor"));
    EXPECT_EQ(current(), kWater);
    EXPECT_TRUE(held("goggles"));
    EXPECT_TRUE(isOn("gogglesUsed", kMain));
    enter(kMain);
    tap("floor");
    EXPECT_EQ(current(), kWater);
}

// The three pillar views share one set of flags, pillar1Frame to pillar4Frame, stored under the
// wide view's name. The helpers pass that name, so they work whichever view is current.
class TempleMainPillars : public RoomFixture {
  protected:
    // The list counts from 0 and the pillars from 1: faces({3, 1, 4, 1}) stores 3 for pillar 1 and
    // 4 for pillar 3. The tests call it before entering a view, so that the view is set up with
    // these faces.
    static void faces(const std::vector<int>& frames) {
        for (std::size_t i = 0; i < frames.size(); ++i)
            setFlag("pillar" + std::to_string(i + 1) + "Frame", frames[i], kPillars);
    }
    static Json face(int index) { return flag("pillar" + std::to_string(index) + "Frame", kPillars); }
    static void tapPillar(int index) {
        Animation* p = pillar(index);
        // A failed ASSERT returns from this helper alone, not from the test that called it, and
        // needs the helper to return void.
        ASSERT_NE(p, nullptr);
        RoomFixture::touch(*p, "justPressed");
        RoomFixture::touch(*p, "justReleased");
        stepFrames(2);
    }
};

TEST_F(TempleMainPillars, TheFirstViewDrawsTheFacesAndEveryViewShowsThem) {
    for (const char* first : {kPillars, kUp, kDown}) {
        SCOPED_TRACE(first);
        // Without the reset the second and third rounds would find the faces drawn in the first,
        // and those views would never be tested as the first one entered.
        kivo->flags->reset();
        enter(first);
        enter(kPillars);
        // The faces are noted in the wide view and compared again in the close ones, pillars 1 and
        // 2 above, 3 and 4 below, so that a fresh draw on a later entry would show up as a
        // mismatch.
        std::vector<Json> drawn;
        for (int i = 1; i <= 4; ++i) {
            drawn.push_back(face(i));
            ASSERT_TRUE(face(i).is_number_integer());
            EXPECT_GE(face(i).get<int>(), 1);
            EXPECT_LE(face(i).get<int>(), 4);
            EXPECT_EQ(pillar(i)->getFrame(), face(i).get<int>());
            EXPECT_TRUE(pillar(i)->isPaused());
        }
        enter(kUp);
        EXPECT_EQ(pillar(1)->getFrame(), drawn[0].get<int>());
        EXPECT_EQ(pillar(2)->getFrame(), drawn[1].get<int>());
        enter(kDown);
        EXPECT_EQ(pillar(3)->getFrame(), drawn[2].get<int>());
        EXPECT_EQ(pillar(4)->getFrame(), drawn[3].get<int>());
    }
}

TEST_F(TempleMainPillars, ADamagedStoredFaceIsDrawnAfresh) {
    // One value of the wrong type, one below the range of 1 to 4, one above it, and one inside it
    // that is not a whole number.
    for (const Json& stored : {Json("two"), Json(0), Json(9), Json(2.5)}) {
        SCOPED_TRACE(stored.dump());
        setFlag("pillar1Frame", stored, kPillars);
        enter(kPillars);
        ASSERT_TRUE(face(1).is_number_integer());
        EXPECT_GE(face(1).get<int>(), 1);
        EXPECT_LE(face(1).get<int>(), 4);
        EXPECT_EQ(pillar(1)->getFrame(), face(1).get<int>());
    }
}

TEST_F(TempleMainPillars, ATurnGoesToTheNextFaceAndTheLastWrapsToTheFirst) {
    struct Case {
        const char* view;
        int index;
    };
    for (const Case& c : {Case{kPillars, 1}, Case{kUp, 2}, Case{kDown, 3}}) {
        SCOPED_TRACE(c.view);
        faces({1, 2, 1, 1});  // far from the solution
        // Starting from 3, the turns give 4, then 1 by wrapping, then 2. The other pillars must
        // keep the view unsolved throughout, because a solved view takes no more turns: in the
        // upper view pillar 2 does pass its solving face 1, but pillar 1 stands at 1 instead of 3.
        setFlag("pillar" + std::to_string(c.index) + "Frame", 3, kPillars);
        enter(c.view);
        std::vector<int> seen;
        for (int turn = 0; turn < 3; ++turn) {
            tapPillar(c.index);
            seen.push_back(pillar(c.index)->getFrame());
            EXPECT_EQ(face(c.index), Json(seen.back()));
        }
        EXPECT_EQ(seen, (std::vector<int>{4, 1, 2}));
    }
}

TEST_F(TempleMainPillars, AZoomViewIsSolvedByItsOwnPillarsAlone) {
    struct Case {
        const char* view;
        std::vector<int> start;  // one turn from its own pair's solution, the other pair wrong
        int turned;
    };
    // The upper pair is solved by 3 and 1, the lower by 4 and 2. So {2, 1, 1, 1} needs one turn of
    // pillar 1 and {1, 2, 4, 1} one turn of pillar 4, while the pair out of view stays wrong.
    const std::vector<Case> cases = {{kUp, {2, 1, 1, 1}, 1}, {kDown, {1, 2, 4, 1}, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        kivo->flags->reset();
        faces(c.start);
        enter(c.view);
        tapPillar(c.turned);
        EXPECT_TRUE(isOn("pillarUnlocked", kPillars));
        // This second flag carries the news to the wide view, where the statue stands; it is
        // cleared once that view has been entered.
        EXPECT_TRUE(isOn("pillarJustUnlocked", kPillars));
        tapPillar(c.turned);  // solved: no more turns
        // The expected face is the starting one plus a single turn, 2 + 1 = 3 above and 1 + 1 = 2
        // below. A second turn would have given 4 or 3.
        EXPECT_EQ(face(c.turned), Json(c.start[static_cast<std::size_t>(c.turned - 1)] + 1));
        stepFrames(32);
        EXPECT_EQ(current(), kPillars);
        // The statue rises half a second after the return, once.
        EXPECT_FALSE(isOn("pillarJustUnlocked", kPillars));
        // Looked up after the return, because the statue is a prop of the wide view and not of the
        // close one.
        auto* statue = dynamic_cast<Animation*>(prop("statueRaisingAnimation"));
        EXPECT_TRUE(statue->isPaused());
        stepFrames(32);
        EXPECT_FALSE(statue->isPaused());
        // Two seconds at 60 frames a second; being paused again afterwards shows that the
        // animation ran to an end and does not loop.
        stepFrames(120);
        EXPECT_TRUE(statue->isPaused());
    }
}

TEST_F(TempleMainPillars, TheFourPillarsRaiseTheStatueInPlace) {
    faces({3, 1, 4, 1});
    enter(kPillars);
    // The turn takes pillar 4 from 1 to 2 and completes 3, 1, 4, 2. The statue is in this same
    // view, so pillarJustUnlocked is not needed and stays off.
    tapPillar(4);
    EXPECT_TRUE(isOn("pillarUnlocked", kPillars));
    EXPECT_FALSE(isOn("pillarJustUnlocked", kPillars));
    auto* statue = dynamic_cast<Animation*>(prop("statueRaisingAnimation"));
    // The tap has already used 2 frames, so this check falls at frame 27, before the half second
    // of 30 frames is over, and the next at frame 37, after it.
    stepFrames(25);
    EXPECT_TRUE(statue->isPaused());
    stepFrames(10);
    EXPECT_FALSE(statue->isPaused());
    stepFrames(120);
    EXPECT_EQ(current(), kPillars);
    EXPECT_TRUE(statue->isPaused());
}

TEST_F(TempleMainPillars, TheStatueAndTheCloseViewsFollowThePillarsState) {
    faces({1, 1, 1, 1});
    enter(kPillars);
    auto* statue = dynamic_cast<Animation*>(prop("statueRaisingAnimation"));
    EXPECT_EQ(statue->getFrame(), 1);
    tap("statue");
    EXPECT_TRUE(
        said("|Despite being in the centre of my eye line I get the feeling this statue isn't that "
             "important.|"));
    tap("topPillar");
    EXPECT_EQ(current(), kUp);
    enter(kPillars);
    tap("bottomPillar");
    EXPECT_EQ(current(), kDown);

    // Solved: raised at once on the next build, no pillar turns, the close views are closed.
    setFlag("pillarUnlocked", true, kPillars);
    enter(kPillars);
    // Entering the view again replaces its props, so the earlier pointer must not be used any
    // more.
    statue = dynamic_cast<Animation*>(prop("statueRaisingAnimation"));
    EXPECT_EQ(statue->getFrame(), 4);
    EXPECT_TRUE(statue->isPaused());
    tapPillar(2);
    EXPECT_EQ(face(2), Json(1));
    kivo->messages->hide();
    tap("topPillar");
    EXPECT_EQ(current(), kPillars);
    EXPECT_TRUE(said("|I don't need to turn these anymore.|"));
    // The same tap that gave a remark before the solution now leads into the statue's box.
    tap("statue");
    EXPECT_EQ(current(), "world-temple-mainRoom-pillars-statueBox");
    tap("weight1");
    EXPECT_TRUE(held("weight1"));
    enter(kPillars);
    enter("world-temple-mainRoom-pillars-statueBox");
    EXPECT_FALSE(shown("weight1"));
}

// Every view of the cluster leads back where the player came from.
TEST_F(TempleMainPillars, EveryViewKeepsItsBackAction) {
    const std::vector<std::pair<const char*, const char*>> backs = {
        {kMain, "world-temple-entrance"},
        {kPillars, kMain},
        {kUp, kPillars},
        {kDown, kPillars},
        {"world-temple-mainRoom-pillars-statueBox", kPillars},
        {kWater, kMain},
        {kHatch, kWater},
        {"world-temple-mindLobby", kWater},
        {"world-temple-mindLobby-lightsOn", kWater},
        {"world-temple-mindLobby-weightPuzzle", "world-temple-mindLobby-lightsOn"},
    };
    for (const auto& [name, back] : backs) {
        SCOPED_TRACE(name);
        enter(name);
        EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(back));
    }
    // After a close view's solution the way back still leads to the main room.
    faces({2, 1, 1, 1});
    // Here the solution itself changes the room, not a step back by the player. The wide view must
    // still lead to the main room and not back into the close view just left.
    enter(kUp);
    tapPillar(1);
    stepFrames(32);
    ASSERT_EQ(current(), kPillars);
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(kMain));
}

class TempleMainWater : public RoomFixture {
  protected:
    // The frame the room lays over its props: the one child of the stage's layer that is no
    // prop's picture or hit area.
    // Held, so that after the room is left the test can still ask where the frame went.
    static std::shared_ptr<engine::display::DisplayObject> front() {
        const auto& layer = *stage().getVisual();
        for (const auto& child : layer.children()) {
            bool isProp = false;
            // A prop can own two objects in the layer, its picture and its hit area, so both have
            // to be ruled out before a child counts as the frame.
            for (Prop* p : stage().getProps())
                if (p->getVisual() == child || p->getHotspot() == child) isProp = true;
            if (!isProp) return child;
        }
        return nullptr;
    }
};

TEST_F(TempleMainWater, TheFrameStaysOnTopOfTheRoomAndUnderTheHud) {
    enter(kWater);
    stepFrames(10);
    const auto frame = front();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->parent(), stage().getVisual().get());
    // Later children are drawn over earlier ones, so the last child is the one on top.
    EXPECT_EQ(stage().getVisual()->children().back(), frame);
    // Nothing of the room reaches the top of the display, where the HUD and captions live.
    const auto& top = *engine::display::Display::current().stage();
    for (const auto& child : top.children()) EXPECT_NE(child, frame);
    // A caption is put up to see that showing one does not change the order within the room's
    // layer.
    kivo->messages->show("|A caption|");
    stepFrames(5);
    EXPECT_EQ(stage().getVisual()->children().back(), frame);
    enter(kMain);
    stepFrames(2);
    // The shared pointer keeps the frame alive, so a null parent shows that it was taken out of
    // the display when the room was left.
    EXPECT_EQ(frame->parent(), nullptr);
}

TEST_F(TempleMainWater, TheWheelIsTakenOnce) {
    enter(kWater);
    EXPECT_TRUE(shown("wheel"));
    EXPECT_TRUE(shown("backWithWheel"));
    // One tap has to clear two props, the wheel and the backWithWheel picture behind it.
    tap("wheel");
    EXPECT_TRUE(held("stoneWheel"));
    EXPECT_FALSE(shown("wheel"));
    EXPECT_FALSE(shown("backWithWheel"));
    kivo->inventory->dropItem("stoneWheel");  // used in the wheel room: still taken
    enter(kMain);
    enter(kWater);
    EXPECT_FALSE(shown("wheel"));
    EXPECT_FALSE(shown("backWithWheel"));
}

TEST_F(TempleMainWater, TheHatchLeadsByItsStateAndTheLitLobby) {
    struct Case {
        // The state of the hatch is asked first: having seen the lit lobby changes nothing while
        // the hatch is closed, and decides between the two lobbies once it is open.
        bool open;
        bool litSeen;
        const char* target;
    };
    // The lit lobby is never seen in the first two.
    const std::vector<Case> cases = {{false, false, kHatch},
                                     {true, false, "world-temple-mindLobby"},
                                     {false, true, kHatch},
                                     {true, true, "world-temple-mindLobby-lightsOn"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        kivo->flags->reset();
        // The lobby counts as seen by being entered, so the test goes there instead of setting a
        // flag, and does so after the reset that would wipe it.
        if (c.litSeen) enter("world-temple-mindLobby-lightsOn");
        setFlag("hatchOpen", c.open, kHatch);
        enter(kWater);
        tap("hatch");
        EXPECT_EQ(current(), c.target);
    }
}

class TempleWaterHatch : public RoomFixture {
  protected:
    static Prop* tile(int index) {
        for (Prop* p : stage().getProps("tile"))
            if (p->getProperty("index") == Json(index)) return p;
        return nullptr;
    }
    // Each press toggles its tile, so a number listed twice leaves that tile out again. The two
    // frames after each release let the room handle one press before the next.
    static void press(const std::vector<int>& tiles) {
        for (int index : tiles) {
            Prop* t = tile(index);
            ASSERT_NE(t, nullptr);
            RoomFixture::touch(*t, "justPressed");
            RoomFixture::touch(*t, "justReleased");
            stepFrames(2);
        }
    }
};

TEST_F(TempleWaterHatch, OnlyWhichTilesAreInOpensTheHatch) {
    struct Case {
        std::vector<int> presses;
        bool opens;
    };
    // The pattern is exactly the odd tiles. In the third case tile 2 is still in after 9, so the
    // hatch stays shut until the seventh press takes it out. In the fifth all the odd tiles are
    // in, but 8 spoils the pattern.
    const std::vector<Case> cases = {
        {{1, 3, 5, 7, 9}, true},
        {{9, 7, 5, 3, 1}, true},
        {{1, 2, 3, 5, 7, 9, 2}, true},  // 2 pressed twice is back out
        {{1, 3, 5, 7}, false},
        {{8, 1, 3, 5, 7, 9}, false},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.presses));
        kivo->flags->reset();
        enter(kHatch);
        press(c.presses);
        EXPECT_EQ(isOn("hatchOpen", kHatch), c.opens);
    }
}

TEST_F(TempleWaterHatch, ATileFadesInAndOutAndThePatternLastsTheVisitOnly) {
    enter(kHatch);
    // A tile that is out rests at an alpha of 0.01, not 0; the 32 frames after each press are
    // enough for the whole fade either way.
    EXPECT_NEAR(RoomFixture::alpha(tile(1)), 0.01, 1e-6);
    press({1});
    stepFrames(32);
    EXPECT_NEAR(RoomFixture::alpha(tile(1)), 1, 1e-6);
    press({1});
    stepFrames(32);
    EXPECT_NEAR(RoomFixture::alpha(tile(1)), 0.01, 1e-6);
    press({1, 3, 5, 7});
    enter(kWater);
    enter(kHatch);
    EXPECT_NEAR(RoomFixture::alpha(tile(1)), 0.01, 1e-6);
    // Tile 9 would complete the pattern if the four pressed in the earlier visit still counted.
    press({9});
    EXPECT_FALSE(isOn("hatchOpen", kHatch));
}

TEST_F(TempleWaterHatch, TheHatchOpensOnceAndStaysOpen) {
    enter(kHatch);
    EXPECT_FALSE(shown("hatchOpen"));
    EXPECT_FALSE(shown("openingAnimation"));
    press({1, 3, 5, 7, 9});
    EXPECT_GT(RoomFixture::alpha(tile(1)), 0.9);  // in at once, then fading with the rest
    // Including the two frames after the last press this is frame 22, in the middle of the fade,
    // so the alpha has to lie strictly between its two ends.
    stepFrames(20);
    EXPECT_GT(RoomFixture::alpha(tile(1)), 0.1);  // fading out with the rest
    EXPECT_LT(RoomFixture::alpha(tile(1)), 0.9);
    // By frame 52 the tiles have gone and the opening animation has taken their place; it later
    // gives way to the hatchOpen prop without a change of room.
    stepFrames(30);
    EXPECT_FALSE(shown("tile"));
    EXPECT_TRUE(shown("openingAnimation"));
    EXPECT_FALSE(dynamic_cast<Animation*>(prop("openingAnimation"))->isPaused());
    stepFrames(120);
    EXPECT_FALSE(shown("openingAnimation"));
    EXPECT_TRUE(shown("hatchOpen"));
    EXPECT_EQ(current(), kHatch);

    // Later visits: open at once, no opening, and the tiles take no presses.
    enter(kWater);
    enter(kHatch);
    EXPECT_TRUE(shown("hatchOpen"));
    EXPECT_FALSE(shown("openingAnimation"));
    press({2});
    // Longer than the 32 frames a fade needs, so a press that had been taken would be visible by
    // now.
    stepFrames(40);
    EXPECT_NEAR(RoomFixture::alpha(tile(2)), 0.01, 1e-6);
    EXPECT_FALSE(shown("openingAnimation"));
}

}  // namespace
