// The tunnel hub and the footbridge: the bridge's state at build, the item rules of the two sets
// of controls, crossing, and the library timers that outlive their stage.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/display/display.h"
#include "kivo/navigation/locations.h"
#include "kivo/presentation/chapters.h"
#include "tests/game/stages/city1/bridge/tunnel/tunnel_fixture.h"

namespace {

using tunnel_testing::stepFrames;
using tunnel_testing::TunnelRoom;

constexpr const char* kHub = "city1-bridge-tunnel";
constexpr const char* kFootbridge = "city1-bridge-tunnel-footbridge";
constexpr const char* kClocks = "city1-bridge-tunnel-clockRoom-clocks";

class TunnelHub : public TunnelRoom {};

struct BridgeCase {
    const char* name;
    friend void PrintTo(const BridgeCase& c, std::ostream* os) { *os << c.name; }
    bool lowered;
    bool justLowered;
    bool upAtBuild;    // "bridgeUp" right after the build
    bool upLater;      // and 600 ms later
    bool downAtBuild;  // "bridgeDown"
    bool linksOn;      // the far side's doors lead on
};

class TunnelBridgeAtBuild : public TunnelRoom, public testing::WithParamInterface<BridgeCase> {};

TEST_P(TunnelBridgeAtBuild, ShowsTheBridgeAndSwitchesTheFarDoors) {
    const BridgeCase& c = GetParam();
    if (c.lowered) set(kHub, "bridgeLowered", true);
    if (c.justLowered) set(kHub, "bridgeJustLowered", true);
    enter(kHub);
    EXPECT_EQ(shown("bridgeUp"), c.upAtBuild);
    EXPECT_EQ(shown("bridgeDown"), c.downAtBuild);
    for (const char* door : {"greenDoor", "greenDoorLeft"})
        EXPECT_EQ(linkOf(*prop(door)).has_value(), c.linksOn) << door;
    EXPECT_FALSE(flag(kHub, "bridgeJustLowered") == Json(true));
    stepFrames(36);
    EXPECT_EQ(shown("bridgeUp"), c.upLater);
    EXPECT_EQ(said("I'm a genius."), c.justLowered);
    // The green door: a remark while the bridge is up, else the clock room.
    tap("greenDoor");
    stepFrames(2);
    if (c.linksOn) {
        EXPECT_EQ(currentName(), "city1-bridge-tunnel-clockRoom");
    } else {
        EXPECT_EQ(currentName(), kHub);
        EXPECT_TRUE(said("With the bridge up I can't get there."));
    }
}

INSTANTIATE_TEST_SUITE_P(States, TunnelBridgeAtBuild,
                         testing::Values(BridgeCase{"Up", false, false, true, true, false, false},
                                         BridgeCase{"Lowered", true, false, false, false, true, true},
                                         BridgeCase{"JustLowered", true, true, true, false, true, true}),
                         tunnel_testing::caseName<BridgeCase>);

struct ItemCase {
    const char* name;
    friend void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }
    const char* stage;
    const char* item;
    const char* target;
    const char* remark;  // nullptr: the use lowers the bridge
};

class TunnelItemRules : public TunnelRoom, public testing::WithParamInterface<ItemCase> {};

TEST_P(TunnelItemRules, EachTargetAnswersItsItem) {
    const ItemCase& c = GetParam();
    enter(c.stage);
    use(c.item, c.target);
    // From the footbridge: its change of stage at 500 ms, then the hub's reveal 500 ms later.
    stepFrames(75);
    if (c.remark) {
        EXPECT_TRUE(said(c.remark)) << (messages.empty() ? "no message" : messages.back());
        EXPECT_FALSE(flag(kHub, "bridgeLowered") == Json(true));
        EXPECT_TRUE(kivo->inventory->isItemCurrentlyHeld(c.item));
        EXPECT_EQ(currentName(), c.stage);
    } else {
        EXPECT_EQ(flag(kHub, "bridgeLowered"), Json(true));
        EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld(c.item));
        EXPECT_TRUE(said("I'm a genius."));
        // Both ways end in the hub with the bridge down.
        EXPECT_EQ(currentName(), kHub);
        EXPECT_TRUE(shown("bridgeDown"));
        EXPECT_FALSE(shown("bridgeUp"));
        EXPECT_TRUE(linkOf(*prop("greenDoor")).has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, TunnelItemRules,
    testing::Values(
        ItemCase{"HubPoleOnBrokenControls", kHub, "pole", "brokenBridgeControls", "rarely fixes"},
        ItemCase{"HubCardOnBrokenControls", kHub, "bridgeCard", "brokenBridgeControls", "very broken"},
        ItemCase{"HubCombinedOnBrokenControls", kHub, "poleAndBridgeCard", "brokenBridgeControls",
                 "further away"},
        ItemCase{"HubPoleOnSparks", kHub, "pole", "sparks", "why the other controls"},
        ItemCase{"HubCardOnWorkingControls", kHub, "bridgeCard", "workingBridgeControls", "out of reach"},
        ItemCase{"HubCombinedOnWorkingControls", kHub, "poleAndBridgeCard", "workingBridgeControls", nullptr},
        ItemCase{"HubCombinedOnSmoke", kHub, "poleAndBridgeCard", "smoke", nullptr},
        ItemCase{"FootbridgeCardOnBrokenControls", kFootbridge, "bridgeCard", "brokenBridgeControls",
                 "very broken"},
        ItemCase{"FootbridgePoleOnTheRaisedBridge", kFootbridge, "pole", "bridgeUp",
                 "why the other controls"},
        ItemCase{"FootbridgeCardOnTheOtherSide", kFootbridge, "bridgeCard", "otherSide", "out of reach"},
        ItemCase{"FootbridgeCombinedOnTheOtherSide", kFootbridge, "poleAndBridgeCard", "otherSide", nullptr},
        ItemCase{"FootbridgeCombinedOnWorkingControls", kFootbridge, "poleAndBridgeCard",
                 "workingBridgeControls", nullptr}),
    tunnel_testing::caseName<ItemCase>);

TEST_F(TunnelHub, AnItemWithoutARuleIsNotTaken) {
    enter(kHub);
    use("toothpick", "workingBridgeControls");
    // The working controls' own description answers instead of a remark of the rules.
    EXPECT_TRUE(said("on the other side"));
    EXPECT_TRUE(kivo->inventory->isItemCurrentlyHeld("toothpick"));
}

TEST_F(TunnelHub, TheRaisedBridgeAndTheBrokenControlsLeadToTheFootbridgeOnlyWhileUp) {
    for (const char* target : {"bridge", "brokenBridgeControls"}) {
        SCOPED_TRACE(target);
        enter(kHub);
        tap(target);
        stepFrames(2);
        EXPECT_EQ(currentName(), kFootbridge);
    }
    // Lowered, the bridge lying across is the way (its own link); the broken controls only remark.
    set(kHub, "bridgeLowered", true);
    enter(kHub);
    tap("brokenBridgeControls");
    stepFrames(2);
    EXPECT_EQ(currentName(), kHub);
    EXPECT_TRUE(said("completely broken"));
}

TEST_F(TunnelHub, CrossingFromTheFootbridgeMovesTheMarkerAndLeadsBackThere) {
    set(kHub, "bridgeLowered", true);
    enter(kFootbridge);
    tap("otherSide");
    stepFrames(2);
    ASSERT_EQ(currentName(), kHub);
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(kFootbridge));
    EXPECT_TRUE(flag(kFootbridge, "justCrossedBridge").is_null());
    stepFrames(9);
    EXPECT_EQ(kivo->flags->get("playerMarker-currentPositionName"), Json("justCrossedBrige"));
    EXPECT_TRUE(prop("playerMarker")->isVisible());
    // Back from the footbridge without crossing: the way back is the second room.
    enter(kFootbridge);
    kivo->theatre->changeStage(kHub);
    stepFrames(12);
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>("city1-bridge-room2"));
    EXPECT_EQ(kivo->flags->get("playerMarker-currentPositionName"),
              Json("game-stages-city1-bridge-tunnel-footbridge"));
}

TEST_F(TunnelHub, TheWayBackFollowsTheSecondRoomsLight) {
    set("city1-bridge-room2", "lightOff", true);
    enter(kHub);
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>("city1-bridge-room2-dark"));
}

TEST_F(TunnelHub, TheFootbridgeRefusesTheCrossingWhileTheBridgeIsUp) {
    enter(kFootbridge);
    EXPECT_FALSE(shown("bridgeDown"));
    tap("otherSide");
    stepFrames(2);
    EXPECT_EQ(currentName(), kFootbridge);
    EXPECT_TRUE(said("I can't get across while the bridge is up."));
}

// Library timers run on after their stage is gone but must leave its props alone.
TEST_F(TunnelHub, TimersOutlivingTheirStageRunOnWithoutTouchingIt) {
    struct Leave {
        const char* name;
        std::function<void(TunnelHub&)> start;
        int frames;
        std::function<void(TunnelHub&)> check;
    };
    const Leave cases[] = {
        {"reveal",
         [](TunnelHub& t) {
             t.set(kHub, "bridgeLowered", true);
             t.set(kHub, "bridgeJustLowered", true);
             t.enter(kHub);
         },
         40, [](TunnelHub& t) { EXPECT_TRUE(t.said("I'm a genius.")); }},
        {"hubLowering",
         [](TunnelHub& t) {
             t.enter(kHub);
             t.use("poleAndBridgeCard", "workingBridgeControls");
         },
         40, [](TunnelHub& t) { EXPECT_TRUE(t.said("I'm a genius.")); }},
        {"marker",
         [](TunnelHub& t) {
             t.set(kHub, "bridgeLowered", true);
             t.enter(kFootbridge);
             t.tap("otherSide");
         },
         12, [](TunnelHub&) {}},
        {"footbridgeChange",
         [](TunnelHub& t) {
             t.enter(kFootbridge);
             t.use("poleAndBridgeCard", "workingBridgeControls");
         },
         40,
         [](TunnelHub& t) {
             // The change of stage still comes, from wherever the player went.
             EXPECT_EQ(t.currentName(), kHub);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kivo->flags->reset();
        messages.clear();
        c.start(*this);
        // Gone before the timer fires: the end room stands in for anywhere else.
        ASSERT_TRUE(kivo->theatre->changeStage("city1-bridge-tunnel-endRoom"));
        stepFrames(c.frames);
        c.check(*this);
        ASSERT_NE(kivo->theatre->getCurrentStage(), nullptr);
    }
}

TEST_F(TunnelHub, TheViewerIsDrawnOnceAndKeptForTheLocker) {
    enter(kHub);
    const Json index = flag("city1-bridge-tunnel-locker", "viewerIndex");
    ASSERT_TRUE(index.is_number_integer());
    EXPECT_GE(index.get<int>(), 1);
    EXPECT_LE(index.get<int>(), 6);
    enter("city1-bridge-tunnel-endRoom");
    enter(kHub);
    EXPECT_EQ(flag("city1-bridge-tunnel-locker", "viewerIndex"), index);
    // Its place is that light's entry of the hub's positions.
    const Json offset = current().getData("viewerPositions")[index.get<int>() - 1];
    EXPECT_NEAR(prop("viewer")->getX() - engine::display::Display::current().contentCenterX(),
                offset[0].get<double>(), 0.01);
}

struct DoorCase {
    const char* name;
    friend void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }
    bool lowered;
    bool clocks;
    int chapter;
    const char* remark;      // nullptr: no remark
    const char* stageAfter;  // the stage the door leads to, or nullptr for staying
    int chapterAfter;
};

class TunnelRedDoor : public TunnelRoom, public testing::WithParamInterface<DoorCase> {};

TEST_P(TunnelRedDoor, EndsThePrologueOnlyOnceOpen) {
    const DoorCase& c = GetParam();
    if (c.lowered) set(kHub, "bridgeLowered", true);
    if (c.clocks) set(kClocks, "clocksCorrect", true);
    if (c.chapter) kivo->flags->set("currentChapter", c.chapter);
    enter(kHub);
    EXPECT_EQ(shown("doorOpen"), c.clocks);
    tap("redDoorLeft");
    stepFrames(2);
    if (c.remark) {
        EXPECT_TRUE(said(c.remark));
    }
    EXPECT_EQ(kivo->chapters->getCurrent(), c.chapterAfter);
    if (!c.stageAfter) {
        EXPECT_EQ(currentName(), kHub);
    } else if (c.chapter == 0) {
        // The chapter card leads on to the bridge outside.
        EXPECT_EQ(kivo->flags->get("stageAfterChapter"), Json(c.stageAfter));
    } else {
        EXPECT_EQ(currentName(), c.stageAfter);
        EXPECT_TRUE(kivo->flags->get("stageAfterChapter").is_null());
        // The bridge outside starts its arrival flashback, whose own timers play it out.
        stepFrames(300);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Doors, TunnelRedDoor,
    testing::Values(DoorCase{"BridgeUp", false, true, 0, "With the bridge up", nullptr, 0},
                    DoorCase{"Locked", true, false, 0, "It's locked.", nullptr, 0},
                    DoorCase{"OpenInThePrologue", true, true, 0, nullptr, "city1-bridge-outside", 1},
                    DoorCase{"OpenLater", true, true, 1, nullptr, "city1-bridge-outside", 1}),
    tunnel_testing::caseName<DoorCase>);

TEST_F(TunnelHub, TheClocksRevealOpensTheDoorASecondAfterArrival) {
    set(kHub, "bridgeLowered", true);
    set(kClocks, "clocksCorrect", true);
    set(kClocks, "clocksJustCorrect", true);
    enter(kHub);
    EXPECT_FALSE(shown("doorOpen"));
    EXPECT_EQ(flag(kClocks, "clocksJustCorrect"), Json(false));
    stepFrames(62);
    EXPECT_TRUE(shown("doorOpen"));
}

// The prologue ends only at the red door: neither the hub nor the footbridge may open the bridge
// on the map, or the map would skip the door and the chapter would never step.
TEST_F(TunnelHub, ThePrologueRoomsLeaveTheBridgeLockedOnTheMap) {
    for (const char* room : {kHub, kFootbridge}) {
        enter(room);
        // The area is applied 50 ms after the build.
        stepFrames(6);
        EXPECT_TRUE(kivo->locations->isLocationUnlocked("tunnel")) << room;
        EXPECT_FALSE(kivo->locations->isLocationUnlocked("bridge")) << room;
        EXPECT_EQ(kivo->locations->getLocation(), std::optional<std::string>("tunnel")) << room;
    }
    EXPECT_EQ(kivo->flags->get("locations-currentArea"), Json("city1"));
}

}  // namespace
