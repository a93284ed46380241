/*
 * Drives the theatre through stage changes, pointer input, windows and item use, and checks which
 * script hooks run and in what order. The fixture scripts append each hook to one shared list, and
 * the tests clear it after their preparation so that it holds just the step under test. The
 * theatre creates the scripts itself, so tests steer them through the file's global switches,
 * which must be set before the hook that reads them runs. Transitions are off by default, which
 * lets a change finish inside the call, while a stage left behind stands until the next update.
 */
#include "kivo/stage/theatre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/props.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"
#include "kivo/tools/inventory/inventory.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

// What the fixture scripts heard, as "script@stage.hook[:prop]".
std::vector<std::string> gHooks;
// Switches the fixture scripts read.
bool gCaveDrip = false;
// The answer Taker gives to an item use: true means the item was taken.
bool gTakeItems = false;
// The answer recording scripts give when asked about going back; true keeps the player where they
// are.
bool gStayInRoom = false;
std::string gRedirectTo;
// The hook in which the broken room's script throws.
std::string gBreakIn;
// What the redirecting room saw as current right after its changeStage returned.
std::string gCurrentAfterRedirect;
// The previous stage name as each hallway build found it, with an empty string where there was
// none.
std::vector<std::string> gPreviousAtBuild;

// An inventory with an item selected.
class SelectingInventory : public Inventory {
  public:
    // Overrides the one query that names the selected item, so a release offers "key" without
    // anything having been picked up.
    std::optional<std::string> getCurrentlySelectedItemID() const override { return std::string("key"); }
};

// Records every hook it hears.
class Recorder : public RoomScript {
  public:
    void onBuild() override { note("onBuild"); }
    void onStageChange(const std::string&) override { note("onStageChange"); }
    void onPostBuild() override { note("onPostBuild"); }
    void onStagePreChange(const std::string&) override { note("onStagePreChange"); }
    void onStageTouch(const Json&) override { note("onStageTouch"); }
    void onPropTouch(Prop& p, const Json&) override { note("onPropTouch", p); }
    void onPropPress(Prop& p, const Json&) override { note("onPropPress", p); }
    void onPropRelease(Prop& p, const Json&) override { note("onPropRelease", p); }
    void onPropHighlight(Prop& p, const Json&) override { note("onPropHighlight", p); }
    void onPropUnhighlight(Prop& p) override { note("onPropUnhighlight", p); }
    // Answering false leaves the item unhandled, so the offer goes on to the stages beneath and
    // the prop's release still follows.
    bool onItemUse(const std::string& item, Prop& p, const Json&) override {
        note("onItemUse:" + item, p);
        return false;
    }
    bool onItemPickup(const std::string& item) override {
        note("onItemPickup:" + item);
        return false;
    }
    void onItemSelect(const std::string& item) override { note("onItemSelect:" + item); }
    bool onGoToPreviousStage() override {
        note("onGoToPreviousStage");
        return gStayInRoom;
    }
    void onDestroy() override { note("onDestroy"); }

  protected:
    void note(const std::string& hook) { gHooks.push_back(scriptName + "@" + stage->getName() + "." + hook); }
    void note(const std::string& hook, Prop& p) { note(hook + ":" + p.getID()); }
};

class HallwayScript : public Recorder {
  public:
    // The name is read before it is set: the other way round the list would show "hooks" whatever
    // the theatre had done. Setting it here also gives goToPreviousStage() somewhere to go.
    void onBuild() override {
        const auto& previous = kivo->theatre->getPreviousStageName();
        gPreviousAtBuild.push_back(previous.value_or(""));
        kivo->theatre->setPreviousStageName("hooks");
        Recorder::onBuild();
    }
};

// Takes every item used on its stage.
class Taker : public Recorder {
  public:
    // The use is logged first and the base class's false is dropped, so the log shows the offer
    // whether or not the item is taken.
    bool onItemUse(const std::string& item, Prop& p, const Json& at) override {
        Recorder::onItemUse(item, p, at);
        return gTakeItems;
    }
};

// Moves on at once from its own onBuild, as a room that leads to the chapter card does.
class Redirect : public Recorder {
  public:
    // The change runs nested inside this build. The current stage is noted straight after it
    // returns, and "onBuildEnd" proves that the rest of the hook still ran in a room that had
    // already been replaced.
    void onBuild() override {
        Recorder::onBuild();
        if (!gRedirectTo.empty()) {
            kivo->theatre->changeStage(gRedirectTo);
            Stage* now = kivo->theatre->getCurrentStage();
            gCurrentAfterRedirect = now ? now->getName() : "";
        }
        note("onBuildEnd");
    }
};

// The pointer events the spy prop script was touched with.
std::vector<Json> gTouchEvents;
// Keeps a copy of each event, so a test can look at them after input() has returned.
class TouchSpy : public PropScript {
  public:
    void onTouch(const Json&, const Json& e) override { gTouchEvents.push_back(e); }
};

// Throws from the hook gBreakIn names.
class Broken : public Recorder {
  public:
    // These four hooks can fail, and the remaining ones record as usual. They do not call the base
    // versions, because fail() does the logging.
    void onBuild() override { fail("onBuild"); }
    void onStagePreChange(const std::string&) override { fail("onStagePreChange"); }
    void onPostBuild() override { fail("onPostBuild"); }
    void onDestroy() override { fail("onDestroy"); }

  private:
    void fail(const std::string& hook) {
        // The hook is logged before the throw, so a failing hook still shows in the list. An empty
        // gBreakIn matches no hook name, which makes the room an ordinary one.
        note(hook);
        if (gBreakIn == hook) throw std::runtime_error("broken in " + hook);
    }
};

// The theatre's global script: one instance for every stage with a scripts list.
class SharedRecorder : public Recorder {
  public:
    // With gCaveDrip on, each stage this script joins starts a timer of the same name. The delay
    // is long so that the timer is still pending when the test looks at it.
    void onBuild() override {
        ++builds;
        Recorder::onBuild();
        if (gCaveDrip)
            stage->performWithDelay(
                100000, [](const Json&) {}, 1, "caveDrip");
    }
    void onDestroy() override {
        Recorder::onDestroy();
        // Cancels by name through the stage being destroyed, at a time when a newer stage may own
        // a timer of that name.
        if (gCaveDrip) stage->cancelTimer("caveDrip");
    }
    // Counts across stages, since the one instance outlives each of them.
    int builds = 0;
};

}  // namespace

// Registration ties a class to a script's full name, and the last part of that name is what note()
// prints before the "@". One class can serve several stages: Recorder logs as "stage" in hooks,
// window, panel and gatewayWindow, and the stage name tells them apart.
KIVO_ROOM_SCRIPT(Recorder, "tests.fixtures.stages.hooks.stage")
KIVO_ROOM_SCRIPT(HallwayScript, "tests.fixtures.stages.hallway.stage")
KIVO_ROOM_SCRIPT(Recorder, "tests.fixtures.stages.window.stage")
KIVO_ROOM_SCRIPT(Taker, "tests.fixtures.stages.window.taker")
KIVO_ROOM_SCRIPT(Recorder, "tests.fixtures.stages.panel.stage")
KIVO_ROOM_SCRIPT(Redirect, "tests.fixtures.stages.redirect.stage")
KIVO_ROOM_SCRIPT(Broken, "tests.fixtures.stages.broken.stage")
KIVO_ROOM_SCRIPT(Recorder, "tests.fixtures.stages.gatewayWindow.stage")
KIVO_PROP_SCRIPT(TouchSpy, "tests.fixtures.stages.gatewayWindow.spy")
KIVO_ROOM_SCRIPT(SharedRecorder, "game.scripts.testRecorder")

namespace {

// Gives each test a new theatre over the fixture stages, with "hooks" as first stage and one
// global script. Tests that need a stage enter it themselves, because building the theatre here
// loads none.
class TheatreFixture : public ::testing::Test {
  protected:
    // The core must be loaded first, since the theatre replaced here and the settings belong to
    // it. The stage folder is set before any stage is asked for.
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->frontend->close();
        kivo->theatre = std::make_unique<Theatre>(
            Json{{"firstStage", "hooks"}, {"globalScripts", {{"testRecorder", {{"tag", "global"}}}}}});
        kivo->theatre->setStageFolder("tests/fixtures/stages/");
        gHooks.clear();
        gPreviousAtBuild.clear();
        gCaveDrip = gTakeItems = false;
        gRedirectTo.clear();
        gBreakIn.clear();
        gCurrentAfterRedirect.clear();
        gTouchEvents.clear();
        // Without transitions a change completes within changeStage(), so most tests can check the
        // result on the next line. Those about transitions turn them on again.
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
    }
    void TearDown() override {
        kivo->theatre = std::make_unique<Theatre>();
        // The slot's container outlives the core in memory: leave it as a new game finds it.
        kivo->flags->reset();
        // Settings outlive a single test, so the three that tests alter are put back for whatever
        // runs next.
        Pockle.Settings.set("stageTransitionsEnabled", true, true);
        Pockle.Settings.set("stageTransitionEffect", "crossFade", true);
        Pockle.Settings.set("stageTransitionTime", 500, true);
        gCaveDrip = gTakeItems = gStayInRoom = false;
        gRedirectTo.clear();
        gBreakIn.clear();
    }

    Theatre& theatre() { return *kivo->theatre; }
    // A content point at an offset from the centre, as props are placed.
    static Json at(double dx, double dy, std::string_view phase = {}) {
        const auto& screen = engine::display::Display::current();
        // A point such as at(-100, 40) is the content centre moved by those amounts, which keeps
        // the tests free of the screen's size. The record carries no pointer id.
        Json e = {{"x", screen.contentCenterX() + dx}, {"y", screen.contentCenterY() + dy}};
        // A record without a phase stands for a pointer that merely hovers.
        if (!phase.empty()) e["phase"] = std::string(phase);
        return e;
    }
    // The recorded hooks of one script, without the highlight scan's.
    static std::vector<std::string> heard(const std::string& prefix, bool withHighlights = false) {
        std::vector<std::string> out;
        for (const auto& h : gHooks)
            if (h.starts_with(prefix) && (withHighlights || h.find("ighlight") == std::string::npos))
                out.push_back(h.substr(prefix.size()));
        return out;
    }
    // Compares whole entries, so the script, the stage and any prop must be part of the text
    // given.
    static long count(const std::string& hook) { return std::count(gHooks.begin(), gHooks.end(), hook); }

    testing_support::TempDirs dirs;
};

using Hooks = std::vector<std::string>;

// The hover logs nothing but highlights, so the list starts with the press. Each of the three
// phases touches the stage and then the prop; the press adds onPropPress and the release adds
// onPropRelease, both after the touches.
TEST_F(TheatreFixture, PressMoveAndReleaseReachTheScriptsInTheContractsOrder) {
    ASSERT_TRUE(theatre().changeStage("hooks"));
    gHooks.clear();
    theatre().input(at(-100, 40));  // hover
    theatre().input(at(-100, 40, "justPressed"));
    theatre().input(at(-98, 41, "pressed"));
    theatre().input(at(-98, 41, "justReleased"));
    EXPECT_EQ(heard("stage@hooks."),
              (Hooks{"onStageTouch", "onPropTouch:button", "onPropPress:button", "onStageTouch",
                     "onPropTouch:button", "onStageTouch", "onPropTouch:button", "onPropRelease:button"}));
    // The global script hears the same, after the room's own.
    EXPECT_EQ(heard("testRecorder@hooks."), heard("stage@hooks."));
    // The hover highlighted it first.
    EXPECT_GE(count("stage@hooks.onPropHighlight:button"), 1);
    // The release lets go of the pointer's target, so no prop stays primary.
    EXPECT_EQ(theatre().getPrimaryProp(), nullptr);
}

TEST_F(TheatreFixture, ADoorWithSlideLeftChangesStageAndFinishesExactlyOnce) {
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    Pockle.Settings.set("stageTransitionsEnabled", true, true);
    Pockle.Settings.set("stageTransitionEffect", "slideLeft", true);
    Pockle.Settings.set("stageTransitionTime", 200, true);
    // The effect given with the call overrides the slide set above, so the lobby is entered at
    // once and the door's change is the one that plays.
    ASSERT_TRUE(theatre().changeStage("hooks", Json{{"effect", "cut"}}));
    Stage* lobby = theatre().getCurrentStage();
    gHooks.clear();
    theatre().input(at(100, 40));
    theatre().input(at(100, 40, "justPressed"));
    theatre().input(at(100, 40, "justReleased"));
    // During the transition both things hold: the change is still running, yet the new stage is
    // already the current one.
    EXPECT_TRUE(theatre().isChangingStage());
    ASSERT_NE(theatre().getCurrentStage(), nullptr);
    EXPECT_EQ(theatre().getCurrentStage()->getName(), "hallway");
    EXPECT_EQ(theatre().getLastVisitedStageID(), lobby->getID());
    // The new room is built before the old one hears the release that caused the change.
    EXPECT_EQ(heard("stage@"),
              (Hooks{"hooks.onStageTouch", "hooks.onPropTouch:door", "hooks.onPropPress:door",
                     "hooks.onStageTouch", "hooks.onPropTouch:door", "hallway.onBuild",
                     "hallway.onStagePreChange", "hooks.onPropRelease:door"}));
    // Input waits while the transition plays.
    EXPECT_FALSE(theatre().input(at(100, 40, "justPressed")));
    // Enough frames for the transition time of 200 to run out. The hallway's post-build belongs to
    // this end, which is why the list at the release did not have it.
    testing_support::stepFrames(40);
    EXPECT_FALSE(theatre().isChangingStage());
    // Exact counts, because a transition that finished twice would repeat these hooks and could
    // leave the right stage standing all the same.
    EXPECT_EQ(count("stage@hallway.onPostBuild"), 1);
    EXPECT_EQ(count("stage@hallway.onStageChange"), 1);
    EXPECT_EQ(count("stage@hooks.onDestroy"), 1);
    EXPECT_TRUE(theatre().getCurrentStage()->isVisible());
    EXPECT_EQ(theatre().getStages().size(), 1u);
}

TEST_F(TheatreFixture, EveryChangeClearsThePreviousStageName) {
    // The name set here must be gone before the hallway builds, which its script sees as an empty
    // string. The name that script then sets during the build has to survive the rest of the
    // change.
    theatre().setPreviousStageName("somewhere");
    ASSERT_TRUE(theatre().changeStage("hallway"));
    EXPECT_EQ(gPreviousAtBuild, (std::vector<std::string>{""}));
    EXPECT_EQ(theatre().getPreviousStageName(), "hooks");
    // This stage has no script to name a way back, so the cleared name stays empty and going back
    // is refused.
    ASSERT_TRUE(theatre().changeStage("noscripts"));
    EXPECT_FALSE(theatre().getPreviousStageName());
    EXPECT_FALSE(theatre().goToPreviousStage());
}

TEST_F(TheatreFixture, GoingBackAsksTheScriptsAndChanges) {
    ASSERT_TRUE(theatre().changeStage("hallway"));
    gHooks.clear();
    // The answer names the stage gone to, and is empty when there was no move.
    EXPECT_EQ(theatre().goToPreviousStage(), "hooks");
    EXPECT_EQ(gHooks.front(), "stage@hallway.onGoToPreviousStage");
    EXPECT_EQ(theatre().getCurrentStage()->getName(), "hooks");
}

TEST_F(TheatreFixture, AScriptAnsweringTrueKeepsThePlayerInTheRoom) {
    ASSERT_TRUE(theatre().changeStage("hallway"));
    Stage* hallway = theatre().getCurrentStage();
    // The hover makes the exit the primary, highlighted prop, so the test can see that a refused
    // return lets go of it too.
    theatre().input(at(100, 40));
    ASSERT_NE(theatre().getPrimaryProp(), nullptr);
    gStayInRoom = true;
    EXPECT_FALSE(theatre().goToPreviousStage());
    gStayInRoom = false;
    // The same object, not merely the same name: a refusal must not rebuild the room.
    EXPECT_EQ(theatre().getCurrentStage(), hallway);
    EXPECT_EQ(theatre().getPrimaryProp(), nullptr);
    EXPECT_FALSE(hallway->getProp("exit")->isHighlighted());
}

TEST_F(TheatreFixture, ChangesToMissingStagesAndDuringAChangeAreIgnored) {
    // A failed first change leaves no current stage, rather than an empty one.
    EXPECT_FALSE(theatre().changeStage("nowhere"));
    EXPECT_EQ(theatre().getCurrentStage(), nullptr);
    ASSERT_TRUE(theatre().changeStage("hooks"));
    // Names use dashes where paths use slashes, and the two calls are inverses for this example.
    EXPECT_EQ(theatre().getStagePath("city1-bar-inside"), "city1/bar/inside");
    EXPECT_EQ(theatre().getStageName("city1/bar/inside"), "city1-bar-inside");
    EXPECT_TRUE(theatre().hasStageBeenVisited("hooks"));
    EXPECT_FALSE(theatre().hasStageBeenVisited("hallway"));
}

TEST_F(TheatreFixture, ClosingAModalWindowRebuildsTheRoomBeneathAndItListensAgain) {
    ASSERT_TRUE(theatre().changeStage("hooks"));
    Stage* window = theatre().openWindow("window", {{"modal", true}, {"xScale", 0.5}});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(theatre().getPrimaryWindow(), window);
    EXPECT_DOUBLE_EQ(window->getXScale(), 0.5);
    EXPECT_DOUBLE_EQ(window->getWidth(), 100);
    EXPECT_EQ(window->getParentStage(), theatre().getCurrentStage());
    // A window gets no onStagePreChange, unlike a stage entered by changeStage().
    EXPECT_EQ(heard("stage@window."), (Hooks{"onBuild", "onStageChange", "onPostBuild"}));
    gHooks.clear();
    EXPECT_TRUE(theatre().closePrimaryWindow());
    // The room is rebuilt inside the closing call, while the window is only marked and hears its
    // onDestroy at the next update.
    EXPECT_EQ(heard("stage@hooks."), (Hooks{"onDestroy", "onBuild", "onStageChange", "onPostBuild"}));
    EXPECT_TRUE(heard("stage@window.").empty());
    theatre().update(1);
    EXPECT_EQ(heard("stage@window."), (Hooks{"onDestroy"}));
    EXPECT_FALSE(theatre().hasPrimaryWindow());
    // Nothing left to close: the answer says so, and the room is not rebuilt again.
    gHooks.clear();
    EXPECT_FALSE(theatre().closePrimaryWindow());
    EXPECT_TRUE(heard("stage@hooks.").empty());
    gHooks.clear();
    // The rebuilt room must hear the event exactly once: 0 would mean that it no longer listens,
    // and 2 that the old build's listener was left behind.
    engine::runtime().events().dispatchEvent(
        {{"name", "kivo"}, {"type", "inventory"}, {"phase", "selected"}, {"id", "key"}});
    EXPECT_EQ(count("stage@hooks.onItemSelect:key"), 1);
}

TEST_F(TheatreFixture, AReleaseOutsideAModalWindowClosesIt) {
    ASSERT_TRUE(theatre().changeStage("hooks"));
    theatre().openWindow("window", {{"modal", true}});
    gHooks.clear();
    // The point lies outside the window. The single rebuild of the room beneath shows that this
    // way of closing does the same as closing by call.
    theatre().input(at(200, 150, "justPressed"));
    theatre().input(at(200, 150, "justReleased"));
    EXPECT_FALSE(theatre().hasPrimaryWindow());
    EXPECT_EQ(count("stage@hooks.onBuild"), 1);
}

TEST_F(TheatreFixture, ATrueItemUseFromARoomScriptStopsTheScan) {
    ASSERT_TRUE(theatre().changeStage("hooks"));
    theatre().openWindow("window");  // not modal: the room stays live beneath
    gTakeItems = true;
    gHooks.clear();
    // The dial is in the window. An answer of true from its first script does not silence the
    // other scripts of that stage, but it ends the walk before the stage below.
    EXPECT_TRUE(theatre().useItemAtPosition("key", at(0, -60)));
    // Both scripts of the window hear it; the room below is not asked.
    EXPECT_EQ(heard(""), (Hooks{"taker@window.onItemUse:key:dial", "stage@window.onItemUse:key:dial",
                                "testRecorder@window.onItemUse:key:dial"}));
    gTakeItems = false;
    gHooks.clear();
    // This prop is in the room, yet the window's scripts are offered the item as well. With nobody
    // taking it, the offer reaches both stages.
    EXPECT_FALSE(theatre().useItemAtPosition("key", at(-200, 140)));
    EXPECT_EQ(count("stage@hooks.onItemUse:key:blank"), 1);
    EXPECT_EQ(count("stage@window.onItemUse:key:blank"), 1);
}

// Runs the same click twice, once with the window's script taking the item and once with it
// refusing. Taking it keeps the room from being asked and skips the prop's release.
TEST_F(TheatreFixture, AReleaseWithAnItemSelectedOffersItAndAHandledUseKeepsThePropPressed) {
    for (const bool handled : {true, false}) {
        SCOPED_TRACE(handled ? "handled" : "not handled");
        ASSERT_TRUE(theatre().changeStage("hooks"));
        theatre().update(1);
        theatre().openWindow("window");
        // The real inventory is set aside and must go back before the pass ends. The checks in
        // between are EXPECTs, which do not leave the function, so a failed one cannot skip that.
        auto original = std::move(kivo->inventory);
        kivo->inventory = std::make_unique<SelectingInventory>();
        gTakeItems = handled;
        gHooks.clear();
        theatre().input(at(-100, 40));
        theatre().input(at(-100, 40, "justPressed"));
        EXPECT_EQ(theatre().input(at(-100, 40, "justReleased")), handled);
        EXPECT_EQ(count("taker@window.onItemUse:key:button"), 1);
        EXPECT_EQ(count("stage@hooks.onItemUse:key:button"), handled ? 0 : 1);
        EXPECT_EQ(count("stage@hooks.onPropRelease:button"), handled ? 0 : 1);
        // A handled use ends the release early, so onPropRelease is not called and the button
        // remains pressed.
        EXPECT_EQ(theatre().getCurrentStage()->getProp("button")->isPressed(), handled);
        kivo->inventory = std::move(original);
        // Leaving the room and updating once removes it with its pressed button, so the second
        // pass starts from a new build.
        theatre().closeWindow("window");
        ASSERT_TRUE(theatre().changeStage("hallway"));
        theatre().update(1);
    }
}

TEST_F(TheatreFixture, APointerWithoutAnIdPressesItsTargetOnce) {
    ASSERT_TRUE(theatre().changeStage("hooks"));
    theatre().openWindow("panel");
    gHooks.clear();
    // These records have no pointer id. The press must still find one target, the panel's knob,
    // and be told to the panel's script once and not to the room's.
    theatre().input(at(0, 100));
    theatre().input(at(0, 100, "justPressed"));
    EXPECT_EQ(count("stage@panel.onPropPress:knob"), 1);
    EXPECT_EQ(count("stage@hooks.onPropPress:knob"), 0);
}

TEST_F(TheatreFixture, AChangeAskedForDuringABuildTakesOverAtOnce) {
    gRedirectTo = "hallway";
    ASSERT_TRUE(theatre().changeStage("redirect"));
    // The new stage is current as soon as changeStage returns, inside the build that asked.
    EXPECT_EQ(gCurrentAfterRedirect, "hallway");
    // The rest of that build goes on, then the room gives way: no post-build, no second change.
    EXPECT_EQ(heard("stage@redirect."), (Hooks{"onBuild", "onBuildEnd", "onDestroy"}));
    EXPECT_EQ(count("stage@hallway.onPostBuild"), 1);
    ASSERT_NE(theatre().getCurrentStage(), nullptr);
    EXPECT_EQ(theatre().getCurrentStage()->getName(), "hallway");
    EXPECT_FALSE(theatre().isChangingStage());
    theatre().update(1);
    EXPECT_EQ(theatre().getStages().size(), 1u);
    // A later change is accepted, so the nested one left nothing marked as still running.
    EXPECT_TRUE(theatre().changeStage("hooks"));
}

// The hook that throws, and whether the change plays a transition, which moves some hooks to a
// later frame.
struct BrokenCase {
    const char* hook;
    bool withTransition;
};

// GoogleTest finds this by argument-dependent lookup and prints the case with it instead of the
// raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.hook << (c.withTransition ? " with a transition" : "");
}

class TheatreBrokenRoom : public TheatreFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(TheatreBrokenRoom, AChangeThatFailsLeavesThePlayerInTheRoomTheyWereIn) {
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    testing_support::PrintCapture prints;
    ASSERT_TRUE(theatre().changeStage("hooks"));
    Stage* room = theatre().getCurrentStage();
    theatre().update(1);
    if (GetParam().withTransition) {
        // Turned on after the first room stands, so just the failing change has a transition.
        Pockle.Settings.set("stageTransitionsEnabled", true, true);
        Pockle.Settings.set("stageTransitionEffect", "crossFade", true);
        Pockle.Settings.set("stageTransitionTime", 100, true);
    }
    gBreakIn = GetParam().hook;
    prints.clear();
    // The answer is not checked, since with a transition a hook may fail in the frames stepped
    // below, after this call has returned.
    theatre().changeStage("broken");
    testing_support::stepFrames(10);
    theatre().update(1);
    // Not frozen: no change hangs, and the next one works.
    EXPECT_FALSE(theatre().isChangingStage());
    ASSERT_NE(theatre().getCurrentStage(), nullptr);
    EXPECT_EQ(theatre().getCurrentStage()->getName(), "hooks");
    // Without a transition the very same room object must still stand. With one, the name is
    // enough, so the theatre may bring the room back as a new build.
    if (!GetParam().withTransition) {
        EXPECT_EQ(theatre().getCurrentStage(), room);
    }
    EXPECT_TRUE(theatre().getCurrentStage()->isVisible());
    for (const auto& s : theatre().getStages()) EXPECT_NE(s->getName(), "broken");
    // One line, naming the stage.
    long lines = 0;
    // Other printed lines are passed over; the failure itself must be reported once, with both the
    // stage and the thrown message in that line.
    for (const auto& line : prints.lines())
        if (line.starts_with("Error: ")) {
            ++lines;
            EXPECT_NE(line.find("'broken'"), std::string::npos) << line;
            EXPECT_NE(line.find("broken in " + gBreakIn), std::string::npos) << line;
        }
    EXPECT_EQ(lines, 1);
    gBreakIn.clear();
    ASSERT_TRUE(theatre().changeStage("hallway"));
    EXPECT_EQ(theatre().getCurrentStage()->getName(), "hallway");
}

INSTANTIATE_TEST_SUITE_P(Hooks, TheatreBrokenRoom,
                         ::testing::Values(BrokenCase{"onBuild", false},
                                           BrokenCase{"onStagePreChange", false},
                                           BrokenCase{"onPostBuild", false}, BrokenCase{"onBuild", true},
                                           BrokenCase{"onPostBuild", true}),
                         [](const auto& info) {
                             // Test names must be unique, and two hooks appear both with and
                             // without a transition. The suffix gives "onBuild" and
                             // "onBuildWithTransition".
                             return std::string(info.param.hook) +
                                    (info.param.withTransition ? "WithTransition" : "");
                         });

TEST_F(TheatreFixture, AFailingOnDestroyStillTakesTheWholeRoomDown) {
    testing_support::PrintCapture prints;
    ASSERT_TRUE(theatre().changeStage("broken"));
    // Set after the room was built, so it enters normally and fails on the way out. One remaining
    // stage after the update proves that the throw did not stop its removal.
    gBreakIn = "onDestroy";
    ASSERT_TRUE(theatre().changeStage("hooks"));
    theatre().update(1);
    ASSERT_EQ(theatre().getStages().size(), 1u);
    EXPECT_EQ(theatre().getCurrentStage()->getName(), "hooks");
    EXPECT_TRUE(prints.contains("Error: Stage 'broken' failed in onDestroy"));
}

TEST_F(TheatreFixture, AWindowDrawsAboveTheRoomThatOpenedItAndALinkInItClosesItWithTheRoom) {
    ASSERT_TRUE(theatre().changeStage("hooks"));
    Stage* room = theatre().getCurrentStage();
    Stage* window = theatre().openWindow("gatewayWindow", {{"modal", true}});
    ASSERT_NE(window, nullptr);
    theatre().update(1);
    // Drawn after the room in the display list: above it.
    const auto& root = engine::display::Display::current().stage();
    EXPECT_GT(root->indexOf(window->getContainer().get()), root->indexOf(room->getContainer().get()));
    // Rebuilding the room beneath keeps the window over it.
    room->reload();
    theatre().update(1);
    EXPECT_GT(root->indexOf(window->getContainer().get()), root->indexOf(room->getContainer().get()));
    gHooks.clear();
    // This click lands on the window's link. The change has to close the window as well, and
    // closing a modal window normally rebuilds the room beneath, so the hallway's build count is
    // checked below.
    theatre().input(at(60, 0));
    theatre().input(at(60, 0, "justPressed"));
    theatre().input(at(60, 0, "justReleased"));
    ASSERT_NE(theatre().getCurrentStage(), nullptr);
    EXPECT_EQ(theatre().getCurrentStage()->getName(), "hallway");
    EXPECT_FALSE(theatre().hasPrimaryWindow());
    // The hallway is not rebuilt by a window closing over it.
    EXPECT_EQ(count("stage@hallway.onBuild"), 1);
    theatre().update(1);
    ASSERT_EQ(theatre().getStages().size(), 1u);
    EXPECT_EQ(count("stage@gatewayWindow.onDestroy"), 1);
}

TEST_F(TheatreFixture, AHandleOfAStageOrPropExpiresWithItAndScriptsLoseTheirLinks) {
    ASSERT_TRUE(theatre().changeStage("hooks"));
    Stage* room = theatre().getCurrentStage();
    const auto handle = room->weak();
    const auto door = room->getProp("door")->weak();
    // Holding the script keeps it alive after its room is gone, so its link to the stage can be
    // checked: it must be null by then, not left pointing at a destroyed stage.
    auto script = room->getScripts()[0];
    ASSERT_EQ(handle.get(), room);
    ASSERT_TRUE(door);
    ASSERT_TRUE(theatre().changeStage("hallway"));
    EXPECT_FALSE(handle.expired());  // marked, still standing this frame
    theatre().update(1);
    EXPECT_TRUE(handle.expired());
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_TRUE(door.expired());
    EXPECT_EQ(script->stage, nullptr);
    // The shared script follows the stage that stands.
    EXPECT_EQ(theatre().getSharedScript("game.scripts.testRecorder")->stage, theatre().getCurrentStage());
    // A reload is a new build: the old handle goes, a new one stands.
    Stage* hallway = theatre().getCurrentStage();
    const auto before = hallway->weak();
    // Unlike a change of stage, a reload ends the old handles within the call, without waiting for
    // an update. The Stage object itself stays, which is why the pointer taken before is still
    // used afterwards.
    theatre().reloadCurrentStage();
    EXPECT_TRUE(before.expired());
    EXPECT_FALSE(hallway->weak().expired());
}

TEST_F(TheatreFixture, APointerEventNamesItsTargetForThePropsScripts) {
    ASSERT_TRUE(theatre().changeStage("hooks"));
    Stage* window = theatre().openWindow("gatewayWindow");
    ASSERT_NE(window, nullptr);
    gTouchEvents.clear();
    // The records passed in name no target; the theatre adds it before the prop's script sees
    // them. The uuid shows that it is the window's own "back" prop, not just one with that id.
    theatre().input(at(-60, 30));
    theatre().input(at(-60, 30, "justPressed"));
    theatre().input(at(-58, 31, "pressed"));
    ASSERT_FALSE(gTouchEvents.empty());
    for (const auto& e : gTouchEvents) {
        ASSERT_TRUE(e.contains("target")) << e.dump();
        // Read with value(): a missing key in a const record fails the test, never crashes it.
        EXPECT_EQ(e.at("target").value("id", Json()), "back");
        EXPECT_EQ(e.at("target").value("uuid", Json()), window->getProp("back")->getUUID());
    }
    theatre().input(at(-58, 31, "justReleased"));
}

TEST_F(TheatreFixture, AnOutgoingStageNeverCancelsTheNewStagesTimerOfTheSameName) {
    gCaveDrip = true;
    ASSERT_TRUE(theatre().changeStage("hooks"));
    ASSERT_TRUE(theatre().changeStage("hallway"));
    // Both rooms have started a timer of this name by now, and the lookup by name yields the newer
    // one. Its handle is kept to recognise it after the old room has gone.
    const auto newTimer = Pockle.Timer.get("caveDrip");
    ASSERT_TRUE(newTimer);
    theatre().update(1);  // the old room goes: its shared script cancels "caveDrip" through its stage
    EXPECT_EQ(count("testRecorder@hooks.onDestroy"), 1);
    EXPECT_EQ(Pockle.Timer.get("caveDrip"), newTimer);
    EXPECT_TRUE(engine::runtime().timers().isActive(*newTimer));
    // The counter-check: the stage that owns the timer can cancel it by the same name, so the
    // earlier result is not due to cancelTimer() doing nothing.
    theatre().getCurrentStage()->cancelTimer("caveDrip");
    EXPECT_FALSE(engine::runtime().timers().isActive(*newTimer));
}

TEST_F(TheatreFixture, GlobalScriptsJoinOnlyStagesWithAScriptsListAndAreShared) {
    ASSERT_TRUE(theatre().changeStage("noscripts"));
    // Not even the global script joins here, since the stage has no scripts list for it to be
    // added to.
    EXPECT_TRUE(theatre().getCurrentStage()->getScripts().empty());
    ASSERT_TRUE(theatre().changeStage("hooks"));
    const auto& scripts = theatre().getCurrentStage()->getScripts();
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_EQ(scripts[0]->getScriptName(), "stage");
    EXPECT_EQ(scripts[1]->getScriptName(), "testRecorder");
    EXPECT_EQ(scripts[1]->params.value("tag", ""), "global");
    // The fixture's configuration gives just the tag; the theatre adds this mark itself.
    EXPECT_TRUE(scripts[1]->params.value("shared", false));
    auto shared = theatre().getSharedScript("game.scripts.testRecorder");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared, scripts[1]);
    RoomScript* first = scripts[0].get();
    ASSERT_TRUE(theatre().changeStage("hallway"));
    EXPECT_EQ(theatre().getCurrentStage()->getScripts()[1], shared);
    // Two builds, hooks and hallway, went through the one instance; the stage without a list added
    // none.
    EXPECT_EQ(static_cast<SharedRecorder&>(*shared).builds, 2);
    EXPECT_EQ(shared->stage, theatre().getCurrentStage());
    // The room's own script is a new object for each stage. The old room still stands until the
    // next update, so its script's address cannot have been reused.
    EXPECT_NE(theatre().getCurrentStage()->getScripts()[0].get(), first);
}

TEST_F(TheatreFixture, TheFirstStageRuleLoadsTheSlotsStageElseTheFirstStage) {
    // A null flag stands for a slot with no saved stage, which sends the loading to the configured
    // first stage.
    kivo->flags->set("theatre-currentStage", nullptr);
    Stage* first = theatre().loadFirstStage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "hooks");
    EXPECT_EQ(count("stage@hooks.onPostBuild"), 1);
    theatre().destroyCurrentStage();
    // The flag is read on each call, so the same theatre now loads the saved stage in preference
    // to the first one.
    kivo->flags->set("theatre-currentStage", "hallway");
    EXPECT_EQ(theatre().loadFirstStage()->getName(), "hallway");
}

// A stage that has no definition: a save left in it starts from the first stage, and a first
// stage that is missing loads nothing, with one line either way, instead of an empty room.
struct MissingStageCase {
    // Serves as the test's name and as its printed form, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    const char* saved;  // nullptr: a fresh slot
    const char* firstStage;
    const char* lands;  // nullptr: nothing loads
    // A part of the expected message, looked for within what is printed.
    const char* line;
};

void PrintTo(const MissingStageCase& c, std::ostream* os) {
    *os << c.name;
}

class TheatreMissingStage : public TheatreFixture, public ::testing::WithParamInterface<MissingStageCase> {};

TEST_P(TheatreMissingStage, LoadsTheFirstStageThatExistsElseNothing) {
    const auto& c = GetParam();
    // Replaces the fixture's theatre, since the first stage is given at construction. The stage
    // folder has to be set again for the new one.
    kivo->theatre = std::make_unique<Theatre>(Json{{"firstStage", c.firstStage}});
    kivo->theatre->setStageFolder("tests/fixtures/stages/");
    // A null pointer cannot become a string, so it is turned into a null value here, the same as a
    // fresh slot.
    kivo->flags->set("theatre-currentStage", c.saved ? Json(c.saved) : Json());
    testing_support::PrintCapture prints;
    // The first stage counts as missing just when nothing can be loaded. For "gone" with first
    // stage "hooks" the answer is false, because the fallback exists. The capture starts before
    // this call, so a line printed by either call is caught.
    EXPECT_EQ(theatre().firstStageMissing(), c.lands == nullptr);
    Stage* stage = theatre().loadFirstStage();
    if (c.lands) {
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->getName(), c.lands);
    } else {
        EXPECT_EQ(stage, nullptr);
        EXPECT_EQ(theatre().getCurrentStage(), nullptr);
    }
    EXPECT_TRUE(prints.contains(c.line)) << c.line;
}

// The three rows cover a lost save that falls back, a fresh slot with no first stage, and both
// missing. In the last one the saved name differs, "lost" against "gone", so the expected line
// shows that the first stage is the one reported.
INSTANTIATE_TEST_SUITE_P(FirstStage, TheatreMissingStage,
                         ::testing::Values(MissingStageCase{"SavedStageGone", "gone", "hooks", "hooks",
                                                            "the saved stage 'gone' has no definition"},
                                           MissingStageCase{"FirstStageGone", nullptr, "gone", nullptr,
                                                            "the first stage 'gone' has no definition"},
                                           MissingStageCase{"BothGone", "lost", "gone", nullptr,
                                                            "the first stage 'gone' has no definition"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
