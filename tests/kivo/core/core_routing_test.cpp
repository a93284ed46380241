/*
 * Loads the core for a named platform and checks which subsystems an event or a frame reaches, and
 * in what order. A typical test calls start(), sets fields on the probes, dispatches an event or
 * steps the runtime, then compares the shared log with an expected list. Touches, taps and buttons
 * are checked right after dispatch, while the cursor chain and the updates come with a frame and
 * need a step(). start() must come before any use of probes, whose pointers are null until then,
 * and clearing the log between steps keeps earlier calls out of a check.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/files/files.h"
#include "engine/input/input_events.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/error/error.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/stage/theatre.h"
#include "tests/kivo/core/core_probes.h"
#include "tests/support/temp_dirs.h"

namespace {

using Calls = std::vector<std::string>;

class CoreRouting : public ::testing::Test {
  protected:
    // Must stay void, since the ASSERT macros return without a value. The platform is set before
    // loadCore() so that the core starts up on it, and install() needs the kivo that loadCore()
    // makes.
    void start(const std::string& platformName, bool withStage = true) {
        auto profile = engine::profileForName(platformName);
        ASSERT_TRUE(profile) << platformName;
        engine::setPlatform(*profile);
        loadCore();
        ASSERT_NE(kivo, nullptr);
        probes = probes::install(log);
        // Without a stage the probe answers null, which takes receivers such as the flyers out of
        // the chains.
        if (withStage) probes.theatre->stage = kivo->theatre->loadStage("test/room");
        log.clear();
    }

    // Runs before the members are destroyed, so log is still alive while the probes are released.
    // kivo can be null here if start() failed.
    void TearDown() override {
        // The probes write to this fixture's log; none may outlive it.
        if (kivo) kivo->useRoles({});
    }

    void addFlyers() { probes.flyers->flyers = {"a", "b"}; }

    // The receivers have run by the time this returns; tests read the log right after it, with no
    // step() between.
    static void dispatch(const Json& event) { engine::runtime().events().dispatchEvent(event); }
    // The mouse as the platform reports it, so Pockle.Input sees what a player does.
    static void mouse(double x, double y, bool primaryDown = false) {
        engine::MouseButtons buttons;
        // The button state travels with each report, so mouse(50, 60) after mouse(50, 60, true) is
        // the release.
        buttons.primary = primaryDown;
        engine::input().injectMouse(x, y, buttons);
    }
    static double cursorX() { return Pockle.Cursor.getPosition().x; }
    static double cursorY() { return Pockle.Cursor.getPosition().y; }

    testing_support::TempDirs dirs;
    probes::Log log;
    probes::Installed probes;
};

// ---- touch chain --------------------------------------------------------------------------

struct TouchCase {
    const char* platform;
    const char* taker;  // "" = nobody
    Calls expected;
    // True where both stop and hide must be logged, as when nobody takes the touch.
    bool messageStopped;
};

// The case by its name in test output, not as raw bytes.
void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.platform << " taken by " << (*c.taker ? c.taker : "nobody");
}

// The flyers show up as one name here, because a touch goes through input() and not cursorInput().
const Calls kTouchAll = {"frontend", "cinematic", "notifications", "photoAlbum", "messages", "flyers",
                         "hud",      "locations", "hints",         "inventory",  "theatre"};

class TouchChain : public CoreRouting, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchChain, AsksInOrderAndStopsAtTheFirstTaker) {
    const auto& c = GetParam();
    start(c.platform);
    // With an empty taker nothing is inserted, so each receiver answers false and the event runs
    // through to the theatre.
    if (*c.taker) log.takers.insert(std::string(c.taker) + ".input");
    dispatch({{"name", "touch"}, {"phase", "began"}, {"x", 40}, {"y", 50}, {"id", 7}});
    EXPECT_EQ(log.only("input"), c.expected);
    const bool stopped = !log.only("stop").empty() && !log.only("hide").empty();
    EXPECT_EQ(stopped, c.messageStopped);
    // The receivers see a pointer event with the mapped phase.
    ASSERT_FALSE(log.events.empty());
    // The first record is the one given to the frontend. "began" arrives as "justPressed", while
    // the touch's id is carried over.
    EXPECT_EQ(log.events.front()["phase"], "justPressed");
    EXPECT_EQ(log.events.front()["wasTouch"], true);
    EXPECT_EQ(log.events.front()["id"], 7);
}

// Where there is a taker, the expected list is kTouchAll cut after it: ten names for "inventory",
// leaving out the theatre alone.
INSTANTIATE_TEST_SUITE_P(
    Platforms, TouchChain,
    ::testing::Values(
        TouchCase{"ios", "", kTouchAll, true}, TouchCase{"android", "", kTouchAll, true},
        TouchCase{"switch", "", kTouchAll, true}, TouchCase{"ios", "frontend", {"frontend"}, false},
        TouchCase{
            "ios", "messages", {"frontend", "cinematic", "notifications", "photoAlbum", "messages"}, false},
        TouchCase{"android",
                  "flyers",
                  {"frontend", "cinematic", "notifications", "photoAlbum", "messages", "flyers"},
                  false},
        TouchCase{"switch",
                  "hud",
                  {"frontend", "cinematic", "notifications", "photoAlbum", "messages", "flyers", "hud"},
                  false},
        TouchCase{"ios",
                  "inventory",
                  {"frontend", "cinematic", "notifications", "photoAlbum", "messages", "flyers", "hud",
                   "locations", "hints", "inventory"},
                  false}),
    [](const auto& info) {
        // GoogleTest wants unique names of letters, digits and underscores, so an empty taker is
        // spelled out: "ios_nobody" beside "ios_frontend".
        return std::string(info.param.platform) + "_" + (*info.param.taker ? info.param.taker : "nobody");
    });

// Two conditions at once, measured against kTouchAll: the missing stage removes the flyers, and
// the open album removes inventory and theatre. The other eight keep their order.
TEST_F(CoreRouting, TouchWithoutAStageSkipsTheFlyersAndAnOpenAlbumSkipsInventoryAndTheatre) {
    start("ios", false);
    probes.photoAlbum->open = true;
    dispatch({{"name", "touch"}, {"phase", "began"}, {"x", 1}, {"y", 2}, {"id", 1}});
    EXPECT_EQ(log.only("input"), (Calls{"frontend", "cinematic", "notifications", "photoAlbum", "messages",
                                        "hud", "locations", "hints"}));
}

TEST_F(CoreRouting, TouchPhasesAreMappedAndTheFollowedTouchEndsOnRelease) {
    start("android");
    dispatch({{"name", "touch"}, {"phase", "began"}, {"x", 10}, {"y", 20}, {"id", 1}});
    dispatch({{"name", "touch"}, {"phase", "moved"}, {"x", 12}, {"y", 22}, {"id", 1}});
    // A cancelled touch reaches the receivers as "justReleased", so they see an end to the press.
    dispatch({{"name", "touch"}, {"phase", "cancelled"}, {"x", 12}, {"y", 22}, {"id", 1}});
    std::vector<std::string> phases;
    for (const auto& e : log.eventsOf("frontend.input")) phases.push_back(e["phase"]);
    EXPECT_EQ(phases, (Calls{"justPressed", "pressed", "justReleased"}));
    // The release is handed out during dispatch, but _touchEvent stays set until the next frame
    // clears it, hence a check on both sides of step().
    ASSERT_TRUE(kivo->_touchEvent);
    engine::runtime().step();
    EXPECT_FALSE(kivo->_touchEvent);
}

TEST_F(CoreRouting, NoTouchIsRoutedOrFollowedWhileInputIsDisabled) {
    start("ios");
    // Disabled input stops both events ahead of the first receiver, and a press that starts in
    // this state leaves no _touchEvent behind.
    probes.input->disabled = true;
    dispatch({{"name", "touch"}, {"phase", "began"}, {"x", 1}, {"y", 2}, {"id", 1}});
    dispatch({{"name", "tap"}, {"x", 1}, {"y", 2}, {"numTaps", 1}});
    EXPECT_TRUE(log.only("input").empty());
    EXPECT_TRUE(log.only("tap").empty());
    EXPECT_FALSE(kivo->_touchEvent);
}

// ---- "interact" as a pointer event ----------------------------------------------------------

struct InteractCase {
    const char* platform;
    bool routed;
    bool theatreAsked;
};

// The case by its name in test output, not as raw bytes.
void PrintTo(const InteractCase& c, std::ostream* os) {
    *os << c.platform;
}

class InteractButton : public CoreRouting, public ::testing::WithParamInterface<InteractCase> {};

TEST_P(InteractButton, RoutesThroughTheTouchChainAtThePointer) {
    const auto& c = GetParam();
    start(c.platform);
    // Mouse and Pockle.Cursor are put at the same point, so x is 30 whichever of them a platform
    // takes its pointer from.
    mouse(30, 40);
    Pockle.Cursor.setPosition(30, 40);
    dispatch({{"name", "button"}, {"button", "interact"}, {"state", "justPressed"}});
    auto asked = log.only("input");
    EXPECT_EQ(!asked.empty(), c.routed);
    // front() and back() below need something in the log, so the unrouted platforms leave here.
    if (!c.routed) return;
    EXPECT_EQ(asked.front(), "frontend");
    EXPECT_EQ(std::find(asked.begin(), asked.end(), "theatre") != asked.end(), c.theatreAsked);
    EXPECT_EQ(log.events.back()["wasFromButton"], true);
    EXPECT_EQ(log.events.back()["phase"], "justPressed");
    EXPECT_EQ(log.events.back()["x"], 30);
    // Off desktop a press nobody takes hides the message; those platforms also ask the theatre.
    EXPECT_EQ(!log.only("stop").empty(), c.theatreAsked);
}

// Three outcomes: linux and windows route without the theatre; web, tvos and switch go through to
// it; ios, android and amazontv don't route the button at all.
INSTANTIATE_TEST_SUITE_P(
    Platforms, InteractButton,
    ::testing::Values(InteractCase{"linux", true, false}, InteractCase{"windows", true, false},
                      InteractCase{"web", true, true}, InteractCase{"tvos", true, true},
                      InteractCase{"switch", true, true}, InteractCase{"ios", false, false},
                      InteractCase{"android", false, false}, InteractCase{"amazontv", false, false}),
    [](const auto& info) { return std::string(info.param.platform); });

TEST_F(CoreRouting, DesktopInteractUsesTheForcedPositionOfAPointOfInterestJumpUntilTheMouseMoves) {
    start("linux");
    // The mouse has a known place, (5, 5), before the jump, so an x of 100 later shows that the
    // forced position wins over it.
    mouse(5, 5);
    dispatch(
        {{"name", "kivo"}, {"type", "input"}, {"phase", "poiJump"}, {"x", 100}, {"y", 120}, {"id", "hud-x"}});
    engine::runtime().step();
    EXPECT_DOUBLE_EQ(cursorX(), 100);
    EXPECT_DOUBLE_EQ(cursorY(), 120);
    // The step above ran the cursor chain as well; clearing leaves only the button's records to
    // look at.
    log.clear();
    dispatch({{"name", "button"}, {"button", "interact"}, {"state", "justPressed"}});
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.back()["x"], 100);

    // One unit along x, from 5 to 6, is enough to count as movement and end the forced position.
    mouse(6, 5);
    engine::runtime().step();
    EXPECT_DOUBLE_EQ(cursorX(), 6);
    EXPECT_FALSE(kivo->_forcedMousePosition);
}

// ---- cursor chain ---------------------------------------------------------------------------

const Calls kCursorAll = {"frontend", "cinematic", "hud",           "flyer.a",    "flyer.b",   "locations",
                          "hints",    "messages",  "notifications", "photoAlbum", "inventory", "theatre"};

struct CursorCase {
    const char* platform;
    bool runs;
};

// The case by its name in test output, not as raw bytes.
void PrintTo(const CursorCase& c, std::ostream* os) {
    *os << c.platform;
}

class CursorChain : public CoreRouting, public ::testing::WithParamInterface<CursorCase> {};

// The cursor's order differs from kTouchAll: the hud comes before the flyers, and messages,
// notifications and the album come after the hints.
TEST_P(CursorChain, RunsEveryFrameOnPlatformsWithACursor) {
    const auto& c = GetParam();
    start(c.platform);
    addFlyers();
    mouse(50, 60);
    engine::runtime().step();
    if (!c.runs) {
        EXPECT_TRUE(log.only("input").empty());
        return;
    }
    EXPECT_EQ(log.only("input"), kCursorAll);
}

INSTANTIATE_TEST_SUITE_P(Platforms, CursorChain,
                         ::testing::Values(CursorCase{"linux", true}, CursorCase{"macos", true},
                                           CursorCase{"web", true}, CursorCase{"tvos", true},
                                           CursorCase{"amazontv", true}, CursorCase{"switch", true},
                                           CursorCase{"ios", false}, CursorCase{"android", false},
                                           CursorCase{"kindle", false}),
                         [](const auto& info) { return std::string(info.param.platform); });

TEST_F(CoreRouting, CursorChainStopsAtTheHudAndHandsTheTheatreThePressState) {
    start("linux");
    mouse(50, 60);
    log.takers.insert("hud.input");
    engine::runtime().step();
    EXPECT_EQ(log.only("input"), (Calls{"frontend", "cinematic", "hud"}));

    log.takers.clear();
    mouse(50, 60, true);
    engine::runtime().step();  // justPressed
    engine::runtime().step();  // pressed
    // Two frames bring the button from justPressed to a steady pressed; the log is cleared so that
    // the third is seen alone.
    log.clear();
    engine::runtime().step();
    // The theatre is asked last and the inventory just before it, so the last record is the
    // theatre's and the one before it the inventory's.
    ASSERT_EQ(log.only("input").back(), "theatre");
    EXPECT_EQ(log.events.back()["phase"], "pressed");
    // The inventory hears of the press while interact is held.
    EXPECT_EQ(log.events[log.events.size() - 2]["phase"], "pressed");

    // Same place with the button up makes this the release frame. The theatre hears justReleased,
    // while the inventory's record has no phase, since interact is no longer held.
    mouse(50, 60);
    log.clear();
    engine::runtime().step();
    ASSERT_EQ(log.only("input").back(), "theatre");
    EXPECT_EQ(log.events.back()["phase"], "justReleased");
    EXPECT_FALSE(log.events[log.events.size() - 2].contains("phase"));
    // The release also went down the touch chain as "interact"; the cursor chain's record
    // carries the button's state.
    const std::vector<Json> frontendEvents = log.eventsOf("frontend.input");
    // The button event goes out before the cursor chain runs, so its record comes first.
    ASSERT_EQ(frontendEvents.size(), 2u);
    EXPECT_EQ(frontendEvents[0]["wasFromButton"], true);
    EXPECT_EQ(frontendEvents[1]["state"], "justReleased");
}

TEST_F(CoreRouting, AFlyerThatTakesTheCursorBecomesPrimaryAndIsAskedFirstNextFrame) {
    start("linux");
    addFlyers();
    mouse(50, 60);
    // flyer.a is asked first and declines; flyer.b takes the event and the chain ends there, short
    // of the locations.
    log.takers.insert("flyer.b.input");
    engine::runtime().step();
    EXPECT_EQ(log.only("input"), (Calls{"frontend", "cinematic", "hud", "flyer.a", "flyer.b"}));
    EXPECT_EQ(probes.flyers->primary, "b");

    log.clear();
    // b is primary now, so it is asked first and takes the event again, and a isn't asked. The
    // entry in takers survived the clear().
    engine::runtime().step();
    EXPECT_EQ(log.only("input"), (Calls{"frontend", "cinematic", "hud", "flyer.b"}));
}

TEST_F(CoreRouting, CursorOverAFlyerClearsTheTheatresPrimaryProp) {
    start("linux");
    // No flyer is listed, so none can take the cursor; being in bounds is enough to clear the
    // prop, once in this frame.
    probes.flyers->overFlyer = true;
    mouse(50, 60);
    engine::runtime().step();
    EXPECT_EQ(log.only("clearPrimaryProp").size(), 1u);
}

TEST_F(CoreRouting, CursorChainWaitsWhileInputIsDisabled) {
    start("linux");
    mouse(50, 60);
    probes.input->disabled = true;
    engine::runtime().step();
    EXPECT_TRUE(log.only("input").empty());
}

TEST_F(CoreRouting, ConsoleSticksMoveTheCursorAndStillSticksLeaveItAlone) {
    start("switch");
    Pockle.Cursor.setPosition(100, 100);
    Pockle.Cursor.hide();
    // With the sticks at rest the cursor keeps its place and stays hidden, so its return further
    // down is due to the sticks.
    engine::runtime().step();
    EXPECT_DOUBLE_EQ(cursorX(), 100);
    EXPECT_FALSE(Pockle.Cursor.isVisible());

    // A reference, so the assignments change the input library's own values. A y of -1 points up,
    // toward smaller y.
    auto& left = Pockle.Input.getStickValues("left");
    left.x = 0.5;
    left.y = -1;
    engine::runtime().step();
    // The first frame's delta may differ from 1; the direction is what matters.
    EXPECT_GT(cursorX(), 100);
    EXPECT_LT(cursorY(), 100);
    EXPECT_TRUE(Pockle.Cursor.isVisible());
}

TEST_F(CoreRouting, ManualCursorMovementSteersWithTheNavigationActions) {
    start("switch");
    Pockle.Cursor.setPosition(100, 100);
    engine::runtime().step();
    // getAction() gives the buttons bound to an action, and the first of them stands for it here.
    // The steering button and the direction are held together, and moving left leaves y exactly
    // where it was.
    Pockle.Input.setButtonState(Pockle.Input.getAction("manualCursorMovement").front(), "pressed");
    Pockle.Input.setButtonState(Pockle.Input.getAction("navigation-left").front(), "pressed");
    engine::runtime().step();
    EXPECT_LT(cursorX(), 100);
    EXPECT_DOUBLE_EQ(cursorY(), 100);
}

// ---- tap chain ------------------------------------------------------------------------------

TEST_F(CoreRouting, TapChainOrderAndAPrimaryFlyerKeepsTapsOffTheHud) {
    start("linux");
    dispatch({{"name", "tap"}, {"x", 1}, {"y", 2}, {"numTaps", 1}});
    // The album is asked twice: once ahead of the hud and again after the hints.
    EXPECT_EQ(log.only("tap"),
              (Calls{"frontend", "cinematic", "messages", "notifications", "photoAlbum", "hud", "flyers",
                     "locations", "hints", "photoAlbum", "inventory", "theatre"}));
    log.clear();
    // The name needn't be in flyers, since hasPrimaryFlyer() looks only at whether primary is set.
    // That takes the hud out of the chain.
    probes.flyers->primary = "held";
    dispatch({{"name", "tap"}, {"x", 1}, {"y", 2}, {"numTaps", 1}});
    EXPECT_EQ(log.only("tap"), (Calls{"frontend", "cinematic", "messages", "notifications", "photoAlbum",
                                      "flyers", "locations", "hints", "photoAlbum", "inventory", "theatre"}));
}

TEST_F(CoreRouting, TapStopsAtTheFirstTakerAndSkipsStageReceiversWithoutAStage) {
    // For a tap, a missing stage removes both the hud and the flyers, whereas a touch without a
    // stage still asks the hud.
    start("ios", false);
    dispatch({{"name", "tap"}, {"x", 1}, {"y", 2}, {"numTaps", 1}});
    EXPECT_EQ(log.only("tap"), (Calls{"frontend", "cinematic", "messages", "notifications", "photoAlbum",
                                      "locations", "hints", "photoAlbum", "inventory", "theatre"}));
    log.clear();
    log.takers.insert("notifications.tap");
    dispatch({{"name", "tap"}, {"x", 1}, {"y", 2}, {"numTaps", 1}});
    EXPECT_EQ(log.only("tap"), (Calls{"frontend", "cinematic", "messages", "notifications"}));
}

// ---- buttons --------------------------------------------------------------------------------

TEST_F(CoreRouting, EveryButtonEventReachesTheButtonReceiversInOrder) {
    start("linux");
    dispatch({{"name", "button"}, {"button", "toggleHints"}, {"state", "justPressed"}});
    // button() returns nothing, so no receiver can stop the event by taking it.
    EXPECT_EQ(log.only("button"), (Calls{"input", "inventory", "hud", "locations", "hints", "photoAlbum"}));
}

struct PreviousStageCase {
    const char* name;
    bool frontendOpen;
    bool albumOpen;
    bool window;
    bool keyboardDisabled;
    const char* expected;  // "" = nothing
};

// The case by its name in test output, not as raw bytes.
void PrintTo(const PreviousStageCase& c, std::ostream* os) {
    *os << c.name;
}

class GoToPreviousStage : public CoreRouting, public ::testing::WithParamInterface<PreviousStageCase> {};

TEST_P(GoToPreviousStage, GoesBackOrClosesTheWindowOnlyWhenNothingCovers) {
    const auto& c = GetParam();
    start("linux");
    probes.frontend->open = c.frontendOpen;
    probes.photoAlbum->open = c.albumOpen;
    probes.theatre->window = c.window;
    if (c.keyboardDisabled) probes.input->keyboardDisabled = true;
    dispatch({{"name", "button"}, {"button", "goToPreviousStage"}, {"state", "justPressed"}});
    auto back = log.only("goToPreviousStage");
    auto closed = log.only("closePrimaryWindow");
    // Turns the two possible calls into one word to compare with expected; if neither was logged
    // the result is the empty string.
    std::string got = !back.empty() ? "back" : !closed.empty() ? "close" : "";
    EXPECT_EQ(got, c.expected) << c.name;
}

// Each condition is tried alone: an open menu, an open album or a disabled keyboard gives nothing,
// and a window is closed in place of going back.
INSTANTIATE_TEST_SUITE_P(Cases, GoToPreviousStage,
                         ::testing::Values(PreviousStageCase{"plain", false, false, false, false, "back"},
                                           PreviousStageCase{"window", false, false, true, false, "close"},
                                           PreviousStageCase{"menu", true, false, false, false, ""},
                                           PreviousStageCase{"album", false, true, false, false, ""},
                                           PreviousStageCase{"typing", false, false, false, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreRouting, ToggleMainMenuOnlyOnJustPressedWithTheKeyboardEnabled) {
    start("linux");
    // A button still held reports "pressed", which mustn't toggle the menu.
    dispatch({{"name", "button"}, {"button", "toggleMainMenu"}, {"state", "pressed"}});
    EXPECT_TRUE(log.only("toggle").empty());
    dispatch({{"name", "button"}, {"button", "toggleMainMenu"}, {"state", "justPressed"}});
    EXPECT_EQ(log.only("toggle").size(), 1u);
    probes.input->keyboardDisabled = true;
    // The log isn't cleared in between, so a count still at one means this press was ignored.
    dispatch({{"name", "button"}, {"button", "toggleMainMenu"}, {"state", "justPressed"}});
    EXPECT_EQ(log.only("toggle").size(), 1u);
}

TEST_F(CoreRouting, ToggleDebugWorksInTheSimulatorOnly) {
    // Loads the core by hand, because start() has no way to change the environment. The copied
    // profile is edited before setPlatform() and loadCore(), so the core starts as a simulator; no
    // probes are installed.
    auto profile = *engine::profileForName("linux");
    profile.environment = "simulator";
    engine::setPlatform(profile);
    loadCore();
    dispatch({{"name", "button"}, {"button", "toggleDebug"}, {"state", "justPressed"}});
    EXPECT_TRUE(kivo->isDebugEnabled());
    engine::runtime().step();
    EXPECT_TRUE(kivo->_safeArea->isVisible);
}

TEST_F(CoreRouting, ToggleDebugIsIgnoredOnADevice) {
    start("linux");
    dispatch({{"name", "button"}, {"button", "toggleDebug"}, {"state", "justPressed"}});
    EXPECT_FALSE(kivo->isDebugEnabled());
}

// ---- frame loop -----------------------------------------------------------------------------

TEST_F(CoreRouting, EachFrameUpdatesTheSubsystemsInOrder) {
    start("ios");
    engine::runtime().step();
    // Not the order of the event chains: the frontend, asked first there, is updated last, and the
    // theatre, asked last there, is updated second.
    EXPECT_EQ(log.only("update"),
              (Calls{"analytics", "theatre", "hud", "inventory", "locations", "hints", "camera", "flyers",
                     "photoAlbum", "input", "messages", "notifications", "audio", "cinematic", "frontend"}));
    EXPECT_EQ(kivo->getFrames(), 1);
}

TEST_F(CoreRouting, PlayTimeGrowsOnlyWhileTheFrontEndIsClosed) {
    start("linux");
    const double before = *kivo->_playTime;
    // The open frame goes first: a first frame's delta may differ from 1, and here it adds
    // nothing. The two closed frames then add 1 each, giving before + 2.
    probes.frontend->open = true;
    engine::runtime().step();
    EXPECT_DOUBLE_EQ(*kivo->_playTime, before);
    probes.frontend->open = false;
    engine::runtime().step();
    engine::runtime().step();
    EXPECT_DOUBLE_EQ(*kivo->_playTime, before + 2);
    EXPECT_EQ(kivo->flags->get("game-playTime"), before + 2);
}

TEST_F(CoreRouting, AnExceptionInAFrameIsCaughtAndTheNextFrameRuns) {
    start("linux");
    struct Throwing : Subsystem {
        void update(double) override { throw std::runtime_error("boom"); }
    };
    CoreRoles given;
    // install() keeps a role that is already set, so this one takes the place of the hints probe,
    // sixth in the update order.
    given.hints = std::make_unique<Throwing>();
    // The second install replaces the probes from start(), so probes is assigned again; the old
    // pointers must not be used any more.
    probes = probes::install(log, std::move(given));
    Pockle.Error.setAPIUrl("");  // no upload from a test
    engine::runtime().step();
    engine::runtime().step();
    EXPECT_EQ(kivo->getFrames(), 2);
    int records = 0;
    for (const auto& name : engine::files::list(dirs.documents())) {
        if (!name.ends_with(".error")) continue;
        ++records;
        // "<seconds>.error" (a second one in the same second gets "-2").
        const std::string stem = name.substr(0, name.size() - 6);
        EXPECT_FALSE(stem.empty());
        EXPECT_EQ(stem.find_first_not_of("0123456789-"), std::string::npos) << name;
    }
    EXPECT_GE(records, 1);
    // Hides the fixture's log for the rest of the test. This one text file gathers the errors of
    // both frames, beside the separate .error records.
    auto log = engine::files::readTextIfExists(dirs.documents() / "pockle.pockleError");
    ASSERT_TRUE(log);
    // One match shows the message was written. find() and rfind() then give different positions
    // only if the text occurs at least twice, as it does when both frames report.
    EXPECT_NE(log->find("boom"), std::string::npos);
    // The work after the throwing subsystem is skipped that frame, the frame after runs again.
    EXPECT_NE(log->find("boom"), log->rfind("boom"));
}

}  // namespace
