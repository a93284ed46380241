/*
 * Checks the HUD from its rules down to its pixels. The row cases pass a Hud::State straight to
 * buttonRows() and compare the names that come back on, while the room tests feed pointer, button
 * and photo events to a live HUD and read the result from the stage, the windows and the buttons.
 * State is shared through the global kivo, filled by loadCore(), and through Pockle.Settings, so a
 * test loads the core first and then sets the options it depends on. Changes to stages and layout
 * need frames stepped before they can be read. The last test replays recorded input through the
 * game binary and samples screenshots.
 */
#include "kivo/tools/hud.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/platform/profile.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/services/input.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hints.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;
using testing_support::stepFrames;
using State = Hud::State;

// Drops the names whose flag is false, so a button that is missing from the map and one that is
// mapped to false compare as equal.
std::set<std::string> shown(const std::map<std::string, bool>& rows) {
    std::set<std::string> names;
    for (const auto& [name, on] : rows)
        if (on) names.insert(name);
    return names;
}

// One row of the visibility table. The expected set is complete, not a list of things to look for,
// so a button that shows without being named fails the case as well.
struct RowCase {
    const char* name;
    State state;
    std::vector<std::pair<const char*, bool>> settings;
    std::set<std::string> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter,
// which would otherwise appear as a dump of raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

// Starts from a default State, so a case spells out just the fields that differ from "nothing
// yet". The parameter is declared auto, which lets each lambda be passed without a std::function.
State with(auto change) {
    State s;
    change(s);
    return s;
}

// What a default State shows under the base settings. The name is a little strong for the last
// entry: cases below erase inventory-closed when the bar is open or hides while empty.
const std::set<std::string> kAlways = {"hints", "menu", "inventory-closed"};

// Takes the base by value, so kAlways itself stays as it is. Additions come before removals, so a
// name in both lists ends up absent, and erasing a name that isn't there does nothing.
std::set<std::string> plus(std::set<std::string> base, std::initializer_list<const char*> more,
                           std::initializer_list<const char*> less = {}) {
    for (const char* m : more) base.insert(m);
    for (const char* l : less) base.erase(l);
    return base;
}

class HudRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(HudRows, EachButtonShowsExactlyWhenItsRowSaysSo) {
    testing_support::TempDirs dirs;
    loadCore();
    ASSERT_NE(kivo, nullptr);
    // These three options are pinned before the case applies its own, so no expectation rests on a
    // default. The order matters: "one location, setting off" turns the second one back to false,
    // and would lose that if the base came last.
    Pockle.Settings.set("hudVisibleBackButtonEnabled", true, true);
    Pockle.Settings.set("locationsHideButtonWhenOnlyOneLocationUnlocked", true, true);
    Pockle.Settings.set("inventoryHidesWhenEmpty", false, true);
    for (const auto& [key, value] : GetParam().settings) Pockle.Settings.set(key, value, true);
    EXPECT_EQ(shown(kivo->hud->buttonRows(GetParam().state)), GetParam().expected);
}

// Most cases sit beside a near miss that differs in one field or setting. One unlocked location
// stays hidden, the same location shows with the setting off, and two show with the setting on.
// For the inventory, one item to display brings inventory-closed back although hiding when empty
// is on.
INSTANTIATE_TEST_SUITE_P(
    States, HudRows,
    ::testing::Values(
        RowCase{"nothing yet", State{}, {}, kAlways},
        RowCase{"camera picked up",
                with([](State& s) { s.cameraPickedUp = true; }),
                {},
                plus(kAlways, {"camera"})},
        RowCase{"photos, album closed",
                with([](State& s) { s.photoCount = 2; }),
                {},
                plus(kAlways, {"photoAlbum-closed"})},
        RowCase{"album open without photos", with([](State& s) { s.albumOpen = true; }), {}, kAlways},
        RowCase{"album open with a photo and a previous stage",
                with([](State& s) {
                    // The photo is what makes photoAlbum-open appear, as the case above has the
                    // album open with none. The previous stage is set to show that an open album
                    // also takes the back button away.
                    s.albumOpen = true;
                    s.photoCount = 1;
                    s.previousStageSet = true;
                }),
                {},
                plus(kAlways, {"photoAlbum-open"})},
        RowCase{"one location, hidden by the setting",
                with([](State& s) { s.locationsUnlocked = 1; }),
                {},
                kAlways},
        RowCase{"one location, setting off",
                with([](State& s) { s.locationsUnlocked = 1; }),
                {{"locationsHideButtonWhenOnlyOneLocationUnlocked", false}},
                plus(kAlways, {"locations"})},
        RowCase{"two locations",
                with([](State& s) { s.locationsUnlocked = 2; }),
                {},
                plus(kAlways, {"locations"})},
        RowCase{"locations disabled",
                with([](State& s) {
                    // Three unlocked locations would be more than enough to show the button, so
                    // its absence can come from the disabled flag alone.
                    s.locationsUnlocked = 3;
                    s.locationsDisabled = true;
                }),
                {},
                kAlways},
        RowCase{
            "previous stage", with([](State& s) { s.previousStageSet = true; }), {}, plus(kAlways, {"back"})},
        RowCase{"previous stage, visible back button off",
                with([](State& s) { s.previousStageSet = true; }),
                {{"hudVisibleBackButtonEnabled", false}},
                kAlways},
        RowCase{"previous stage under a window",
                with([](State& s) {
                    // previousStageSet on its own shows back, as the first back case proves. From
                    // here each case adds a single thing lying over the stage, and that one thing
                    // has to be enough to remove the button.
                    s.previousStageSet = true;
                    s.windowOpen = true;
                }),
                {},
                kAlways},
        RowCase{"previous stage, map open",
                with([](State& s) {
                    s.previousStageSet = true;
                    s.mapOpen = true;
                }),
                {},
                kAlways},
        RowCase{"previous stage, hints open",
                with([](State& s) {
                    s.previousStageSet = true;
                    s.hintsOpen = true;
                }),
                {},
                kAlways},
        RowCase{"previous stage with a close-up flyer",
                with([](State& s) {
                    // fixedFlyers is a count rather than a flag, and a single flyer already hides
                    // the back button.
                    s.previousStageSet = true;
                    s.fixedFlyers = 1;
                }),
                {},
                kAlways},
        RowCase{"inventory open",
                with([](State& s) { s.inventoryOpen = true; }),
                {},
                plus(kAlways, {"inventory-open"}, {"inventory-closed"})},
        RowCase{"empty inventory that hides",
                State{},
                {{"inventoryHidesWhenEmpty", true}},
                plus(kAlways, {}, {"inventory-closed"})},
        RowCase{"open empty inventory that hides",
                with([](State& s) { s.inventoryOpen = true; }),
                {{"inventoryHidesWhenEmpty", true}},
                plus(kAlways, {}, {"inventory-closed"})},
        RowCase{"an item to show, hiding on",
                with([](State& s) { s.itemsToDisplay = 1; }),
                {{"inventoryHidesWhenEmpty", true}},
                kAlways}));

// A core at play in the tools fixture room, its previous stage the hall.
class HudInRoom : public ::testing::Test {
  protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test goes on to use a null
    // kivo or starts from the wrong stage.
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->frontend->close();
        kivo->frontend->hidePopup();  // the fresh slot's full-screen offer
        // Without transitions the stage change is complete after the two frames stepped below. The
        // tests that change stage themselves rely on the same two frames.
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
        Pockle.Settings.set("hudInvisibleBackButtonEnabled", true, true);
        kivo->theatre->changeStage("test-tools");
        stepFrames(2);
        // changeStage() takes the short name, while getID() gives it back with the game-stages-
        // prefix. Comparisons of stages in these tests use the long form.
        ASSERT_EQ(currentStage(), "game-stages-test-tools");
        kivo->hud->show();
        // Lets the HUD work out its buttons for the new stage now, so that isVisible on back or
        // hints is current when the test body begins.
        kivo->hud->update(1);
    }

    // Gives an empty string when there is no stage, so a comparison fails with a readable message
    // instead of dereferencing null.
    static std::string currentStage() {
        Stage* stage = kivo->theatre->getCurrentStage();
        return stage ? stage->getID() : std::string();
    }
    static Hud& hud() { return *kivo->hud; }
    // Builds the event that Hud::input() reads. The phase is a plain string, and these tests use
    // justPressed and justReleased.
    static Json pointer(double x, double y, const char* phase) {
        return {{"x", x}, {"y", y}, {"phase", phase}};
    }
    // A point of the zone clear of the back button.
    static Json zone(const char* phase) {
        // At 30% of the width the point is inside the zone, which runs from 20% to 80%, and 4
        // units above the bottom edge. On a screen 1280 wide that is x = 384, in a zone from 256
        // to 1024 whose middle is 640.
        const auto& screen = engine::display::Display::current();
        return pointer(screen.contentWidth() * 0.3, screen.contentHeight() - 4, phase);
    }

    // A member rather than a local, so it exists before SetUp() loads the core and is destroyed
    // after TearDown().
    testing_support::TempDirs dirs;
};

// The release is sent first and given its two frames, so a stage change wrongly started by it
// would show before the press is tried.
TEST_F(HudInRoom, TheBackZoneGoesBackOnAPressAndNothingOnARelease) {
    EXPECT_FALSE(hud().input(zone("justReleased")));
    stepFrames(2);
    EXPECT_EQ(currentStage(), "game-stages-test-tools");
    EXPECT_TRUE(hud().input(zone("justPressed")));
    stepFrames(2);
    EXPECT_EQ(currentStage(), "game-stages-test-hall");
}

// One press does one thing: it closes the window and is used up, although a previous stage is
// waiting. Going back would take a second press.
TEST_F(HudInRoom, TheBackZoneClosesAWindowFirstAndStaysInTheStage) {
    ASSERT_NE(kivo->theatre->openWindow("test/lobby", Json{{"modal", true}}), nullptr);
    ASSERT_TRUE(kivo->theatre->hasPrimaryWindow());
    EXPECT_TRUE(hud().input(zone("justPressed")));
    stepFrames(2);
    EXPECT_FALSE(kivo->theatre->hasPrimaryWindow());
    EXPECT_EQ(currentStage(), "game-stages-test-tools");
}

// The mark takes away the step back but not the zone. The second press, with no window left to
// close, still returns true, so the HUD consumes it even though the stage stays.
TEST_F(HudInRoom, WithBackMarkedDisabledTheZoneClosesWindowsButNeverGoesBack) {
    hud().markButtonAsDisabled("back");
    ASSERT_NE(kivo->theatre->openWindow("test/lobby", Json{{"modal", true}}), nullptr);
    EXPECT_TRUE(hud().input(zone("justPressed")));
    stepFrames(2);
    EXPECT_FALSE(kivo->theatre->hasPrimaryWindow());
    EXPECT_TRUE(hud().input(zone("justPressed")));
    stepFrames(2);
    EXPECT_EQ(currentStage(), "game-stages-test-tools");
}

TEST_F(HudInRoom, TheZoneDoesNothingWhileTheHintsPanelIsOpenOrTheHudIsHidden) {
    kivo->hints->open();
    ASSERT_TRUE(kivo->hints->isOpen());
    EXPECT_FALSE(hud().input(zone("justPressed")));
    // The panel is closed before the HUD is hidden, so the second refusal can't be caused by the
    // panel still being open.
    kivo->hints->close();
    hud().hide();
    EXPECT_FALSE(hud().input(zone("justPressed")));
    stepFrames(2);
    EXPECT_EQ(currentStage(), "game-stages-test-tools");
}

// The press captures the button and the release triggers it. Between the two the panel must still
// be shut, which rules out acting on the press.
TEST_F(HudInRoom, AButtonActsOnReleaseWhereverThePointerThenIs) {
    auto hints = hud().getButton("hints");
    ASSERT_TRUE(hints && hints->isVisible);
    const auto b = hints->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    EXPECT_TRUE(hud().input(pointer(x, y, "justPressed")));
    EXPECT_TRUE(hints->isPressed());
    EXPECT_FALSE(kivo->hints->isOpen());
    // Moves 200 units left and 100 down from the centre before letting go. The release still
    // belongs to the button that took the press, so the panel opens.
    hud().input(pointer(x - 200, y + 100, "justReleased"));
    EXPECT_FALSE(hints->isPressed());
    EXPECT_TRUE(kivo->hints->isOpen());
    kivo->hints->close();
}

// The first button stays the active one until a release arrives. None is sent here, so the press
// on menu must leave both pressed states as they were.
TEST_F(HudInRoom, APressOnOneButtonWhileAnotherIsActivePressesNothing) {
    auto hints = hud().getButton("hints");
    auto menu = hud().getButton("menu");
    auto centre = [](const Hud::ButtonPtr& b) {
        const auto r = b->contentBounds();
        return std::pair{(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2};
    };
    auto [hx, hy] = centre(hints);
    auto [mx, my] = centre(menu);
    hud().input(pointer(hx, hy, "justPressed"));
    hud().input(pointer(mx, my, "justPressed"));
    EXPECT_TRUE(hints->isPressed());
    EXPECT_FALSE(menu->isPressed());
}

// Hidden and disabled are separate marks. The hidden one is read through isVisible after an
// update, the disabled one through its own query, and loading a stage clears both.
TEST_F(HudInRoom, MarksHideButtonsUntilTheNextStageLoads) {
    ASSERT_TRUE(hud().getButton("back")->isVisible);
    hud().markButtonAsHidden("back");
    hud().markButtonAsDisabled("menu");
    hud().update(1);
    EXPECT_FALSE(hud().getButton("back")->isVisible);
    EXPECT_TRUE(hud().isButtonMarkedAsDisabled("menu"));
    // The same stage is loaded again on purpose: it is the load that clears the marks, not a
    // change of name.
    kivo->theatre->changeStage("test-tools");
    stepFrames(2);
    hud().update(1);
    EXPECT_TRUE(hud().getButton("back")->isVisible);
    EXPECT_FALSE(hud().isButtonMarkedAsDisabled("menu"));
}

// prePhoto hides the HUD and postPhoto puts back what was there before, not simply "visible". The
// events go through the runtime's dispatcher, so this also covers the HUD listening for them.
TEST_F(HudInRoom, APhotoTakenWhileTheHudIsHiddenLeavesItHidden) {
    auto photo = [](const char* phase) {
        engine::runtime().events().dispatchEvent({{"name", "kivo"}, {"type", "camera"}, {"phase", phase}});
    };
    photo("prePhoto");
    EXPECT_FALSE(hud().isVisible());
    photo("postPhoto");
    EXPECT_TRUE(hud().isVisible());
    // Second round from a hidden HUD. If postPhoto showed it unconditionally, the last check would
    // fail.
    hud().hide();
    photo("prePhoto");
    photo("postPhoto");
    EXPECT_FALSE(hud().isVisible());
}

// The setting and the visibility move together and in opposite directions, so both are checked
// after a toggle. The start value is set explicitly because the button flips whatever it finds.
TEST_F(HudInRoom, ToggleHudFlipsImmersiveModeUnlessTheKeyboardIsDisabled) {
    const Json toggle = {{"button", "toggleHud"}, {"state", "justPressed"}};
    Pockle.Settings.set("hudImmersiveModeEnabled", false, true);
    // While the keyboard is disabled the toggle must change neither of the two. The same event is
    // sent again once it is enabled, so the difference comes from the keyboard alone.
    kivo->input->disableKeyboard();
    hud().button(toggle);
    EXPECT_TRUE(hud().isVisible());
    EXPECT_FALSE(settingOn("hudImmersiveModeEnabled"));
    kivo->input->enableKeyboard();
    hud().button(toggle);
    EXPECT_FALSE(hud().isVisible());
    EXPECT_TRUE(settingOn("hudImmersiveModeEnabled"));
    hud().show();
    EXPECT_FALSE(hud().isVisible());  // immersive keeps it hidden
    // Turning immersive mode off brings the HUD back by itself, with no further call to show().
    hud().button(toggle);
    EXPECT_TRUE(hud().isVisible());
}

TEST_F(HudInRoom, TheDebugReadoutsBackingGrowsWithItsWidestTextAndNeverShrinks) {
    Pockle.Settings.set("debugMenuEnabled", true, true);
    // All eight parts are switched off before one is switched on, so the first width is measured
    // on a label holding the FPS text alone. FPS is in the list too, which is why it is enabled
    // after the loop.
    for (const char* part : {"debugMenuMemory", "debugMenuFPS", "debugMenuAudio", "debugMenuPhotos",
                             "debugMenuInventory", "debugMenuStage", "debugMenuGame", "debugMenuScreen"})
        Pockle.Settings.set(part, false, true);
    Pockle.Settings.set("debugMenuFPS", true, true);
    hud().update(1);
    const double narrow = hud().debugBacking()->width();
    EXPECT_NE(hud().debugLabel()->text().find("FPS:"), std::string::npos);
    // Adds a longer text to the label, which has to widen the backing. The prop count in the
    // expected string belongs to the fixture room and changes with its contents.
    Pockle.Settings.set("debugMenuStage", true, true);
    hud().update(1);
    EXPECT_NE(hud().debugLabel()->text().find("Stage: game-stages-test-tools - Props: 4"), std::string::npos);
    const double wide = hud().debugBacking()->width();
    EXPECT_GT(wide, narrow);
    // The label is back to its short text, but the width must stay at the widest so far. It is
    // compared exactly because a kept value has no rounding to allow for.
    Pockle.Settings.set("debugMenuStage", false, true);
    hud().update(1);
    EXPECT_DOUBLE_EQ(hud().debugBacking()->width(), wide);
}

// The window changing its size in play (a drag of its edge, full screen): what sits along the
// edges is placed for the area the window has now, on the next frame.
struct ResizeCase {
    // Window sizes in pixels, as Display::configure() takes them: the first pair is in force while
    // the core loads, the second arrives during play.
    int fromWidth, fromHeight, toWidth, toHeight;
};

void PrintTo(const ResizeCase& c, std::ostream* os) {
    *os << c.fromWidth << "x" << c.fromHeight << " to " << c.toWidth << "x" << c.toHeight;
}

// HudInRoom already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class HudResize : public HudInRoom, public ::testing::WithParamInterface<ResizeCase> {
  protected:
    // The current size is saved first, because the display is shared with other tests, and the
    // starting size is set before the base SetUp() so that the core loads into it.
    void SetUp() override {
        const auto& area = engine::display::Display::current().area();
        before = {area.pixelWidth, area.pixelHeight};
        engine::display::Display::current().configure(GetParam().fromWidth, GetParam().fromHeight);
        HudInRoom::SetUp();
        hud().reload();
        hud().show();
    }
    // GoogleTest runs this after a failed assertion too, so the old size returns in either case.
    // The extra frame lets the layout follow it before the next test.
    void TearDown() override {
        kivo->messages->hide();
        engine::display::Display::current().configure(before.first, before.second);
        stepFrames(1);
    }
    std::pair<int, int> before;
};

TEST_P(HudResize, TheZoneButtonsBarAndCaptionFollowTheNewArea) {
    // An item gives the bar a row to centre. Opening and closing at once leaves a shut bar that
    // has been laid out for the old size, which is the state a resize has to correct.
    kivo->inventory->pickupItem("rope", true);
    kivo->inventory->open(true);
    kivo->inventory->close(true);
    kivo->messages->show("|Lamp|");
    // One frame settles everything at the old size. After configure() there is again a single
    // frame, so a layout that needed longer, or a reload, would fail.
    stepFrames(1);
    auto& screen = engine::display::Display::current();
    screen.configure(GetParam().toWidth, GetParam().toHeight);
    stepFrames(1);
    // Read after the resize, so the expectations below are worked out for the new area.
    const double W = screen.contentWidth(), H = screen.contentHeight();
    const auto zone = hud().previousStageZone()->contentBounds();
    // With W at 1000 the zone would run from 200 to 800. Half a unit of tolerance here and below
    // leaves room for rounding but not for a position kept from the old size.
    EXPECT_NEAR(zone.xMin, 0.2 * W, 0.5);
    EXPECT_NEAR(zone.xMax, 0.8 * W, 0.5);
    EXPECT_NEAR(zone.yMax, H, 0.5);
    const double s = Hud::buttonSize();
    // The button's centre lies 0.6 of a button in from the right edge, moved by the safe area's
    // origin. With a button size of 100 and an origin of 0 that is W - 60.
    EXPECT_NEAR(hud().getButton("hints")->x, W - 0.6 * s - screen.safeScreenOriginX(), 0.5);
    // Vertically the same 0.6 is used, but just a quarter of the safe origin counts, and with the
    // opposite sign.
    EXPECT_NEAR(hud().getButton("inventory-closed")->y, H - 0.6 * s + 0.25 * screen.safeScreenOriginY(), 0.5);
    // The main area leaves one button size free on each side, hence twice s.
    EXPECT_NEAR(hud().mainArea()->contentBounds().width(), W - 2 * s, 0.5);
    EXPECT_NEAR(hud().buildLabel()->x, W / 2, 0.5);
    // The shut bar lies just below the screen, its rows centred.
    EXPECT_NEAR(kivo->inventory->getY(), H - screen.safeScreenOriginY(), 0.5);
    EXPECT_NEAR(kivo->inventory->visual()->x, W / 2, 0.5);
    // Asserted rather than expected, since the next line dereferences the caption.
    ASSERT_TRUE(kivo->messages->current());
    EXPECT_NEAR(kivo->messages->current()->x, W / 2, 0.5);
}

// The two cases go from 16:9 to 4:3 and back, so the proportions change as well as the size and a
// layout that merely scaled would be noticed.
INSTANTIATE_TEST_SUITE_P(Sizes, HudResize,
                         ::testing::Values(ResizeCase{1280, 720, 1024, 768},
                                           ResizeCase{1024, 768, 1280, 720}),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in a parameter's
                             // name, so the spaced text of PrintTo() can't serve here. The first
                             // case becomes 1280x720to1024x768.
                             const auto& c = info.param;
                             return std::to_string(c.fromWidth) + "x" + std::to_string(c.fromHeight) + "to" +
                                    std::to_string(c.toWidth) + "x" + std::to_string(c.toHeight);
                         });

// Builds a Hud straight from its configuration, with no core loaded. The second stage name is the
// beginning of the listed one, so matching has to cover the whole name and not just its start.
TEST(HudStages, AListedStageMatchesWithoutItsPrefix) {
    testing_support::TempDirs dirs;
    Hud hud(Json{{"previousStageZone", {{"height", 0.1}}}, {"hiddenInStages", {"city1-bar-inside"}}});
    EXPECT_TRUE(hud.shouldBeHiddenInStage("game-stages-city1-bar-inside"));
    EXPECT_FALSE(hud.shouldBeHiddenInStage("game-stages-city1-bar"));
    // The configuration above names no theme, so this is the one the HUD falls back to.
    EXPECT_EQ(hud.getTheme(), "fenwold");
}

// Positions are compared with the middle of the screen instead of exact numbers, so the test holds
// the arrangement of the columns and not their margins.
TEST(HudLayout, LeftHandedMirrorsTheColumnsAndOneHandedGathersThem) {
    testing_support::TempDirs dirs;
    loadCore();
    const double W = engine::display::Display::current().contentWidth();
    // Looks the button up on each call, because reload() may replace the buttons and a pointer
    // kept from before would still report its old place.
    auto xOf = [](const char* name) { return kivo->hud->getButton(name)->x; };
    EXPECT_LT(xOf("inventory-closed"), W / 2);
    EXPECT_GT(xOf("camera"), W / 2);
    EXPECT_GT(xOf("hints"), W / 2);
    EXPECT_LT(xOf("menu"), W / 2);
    Pockle.Settings.set("accessibilityLeftHanded", true, true);
    kivo->hud->reload();
    EXPECT_GT(xOf("inventory-closed"), W / 2);
    EXPECT_LT(xOf("camera"), W / 2);
    EXPECT_LT(xOf("hints"), W / 2);
    // Left-handed goes off before one-handed goes on, so the last layout is the work of one
    // option. Neither takes effect here until reload().
    Pockle.Settings.set("accessibilityLeftHanded", false, true);
    Pockle.Settings.set("accessibilityOneHandedOperation", true, true);
    kivo->hud->reload();
    EXPECT_GT(xOf("inventory-closed"), W / 2);
    EXPECT_GT(xOf("camera"), W / 2);
    // Both columns are now on the right half, camera inside and inventory outside. Menu and hints
    // share one column, with hints lower since y grows downwards.
    EXPECT_LT(xOf("camera"), xOf("inventory-closed"));
    EXPECT_DOUBLE_EQ(xOf("menu"), xOf("hints"));
    EXPECT_GT(kivo->hud->getButton("hints")->y, kivo->hud->getButton("menu")->y);
}

// The buttons' alpha after the pointer rested in the middle of the screen, then at its edge.
std::pair<double, double> fadeAfterPointer() {
    kivo->frontend->close();
    kivo->frontend->hidePopup();  // the fresh slot's full-screen offer
    // Auto-hide is the behaviour under test. Immersive mode has to be off, because it would keep
    // the HUD hidden whatever the pointer did.
    Pockle.Settings.set("hudAutoShowHide", true, true);
    Pockle.Settings.set("hudImmersiveModeEnabled", false, true);
    kivo->hud->reload();
    kivo->hud->show();
    const auto& screen = engine::display::Display::current();
    // The event carries no phase: a pointer that merely rests somewhere is enough to drive the
    // fade.
    kivo->hud->input({{"x", screen.contentCenterX()}, {"y", screen.contentCenterY()}});
    // Thirty frames let the fade run to its end, which is why the callers can compare alpha with
    // exactly 0 and 1.
    stepFrames(30);
    const double middle = kivo->hud->buttonGroup()->alpha;
    kivo->hud->input({{"x", 1}, {"y", 1}});
    stepFrames(30);
    return {middle, kivo->hud->buttonGroup()->alpha};
}

// The second value matters as much as the first: it shows that the fade reverses when the pointer
// moves to the edge.
TEST(HudFade, OnDesktopTheButtonsFadeWhileThePointerIsInTheMiddle) {
    testing_support::TempDirs dirs;
    loadCore();
    const auto [middle, edge] = fadeAfterPointer();
    EXPECT_DOUBLE_EQ(middle, 0);
    EXPECT_DOUBLE_EQ(edge, 1);
}

TEST(HudFade, OnAPhoneTheButtonsNeverFade) {
    testing_support::TempDirs dirs;
    // The profile is set before the core loads, so the HUD starts up as on a phone. The rest of
    // the routine is the same as in the desktop test, auto-hide included.
    engine::setPlatform(*engine::profileForName("ios"));
    loadCore();
    const auto [middle, edge] = fadeAfterPointer();
    EXPECT_DOUBLE_EQ(middle, 1);
    EXPECT_DOUBLE_EQ(edge, 1);
}

// The tools room played as a player would: the HUD shows over it, its note drops in and is
// pressed away, the hints button opens the panel with a step, and the back zone leads home.
std::shared_ptr<engine::render::Texture> shotAt(const testing_support::TempDirs& dirs, int frame) {
    // The frame number is part of both the documents folder and the image name, so the four shots
    // of one test neither share saved state nor overwrite each other.
    return testing_support::screenshotAfter(fs::path(SKELMIRA_FIXTURES) / "tools" / "tools_play.input", frame,
                                            dirs.documents() / std::to_string(frame),
                                            dirs.root() / ("shot" + std::to_string(frame) + ".png"));
}

// The frame numbers follow the recorded input and rise with it: the note at 165, the cleared room
// at 200, the panel at 208 and the hall at 255. Changing the recording or the timing of the game
// means choosing them again.
TEST(HudPlay, TheToolsRoomShowsTheHudANoteAndTheHintsAndItsBackZoneLeadsToTheHall) {
    // Without a built game there is nothing to photograph, so the test is reported as skipped
    // rather than failed.
    if (!fs::exists(testing_support::gameBinary())) GTEST_SKIP() << "no game binary";
    testing_support::TempDirs dirs;
    using testing_support::pixelAt;
    // In a 1280 by 720 window: the note's dark box, the light glyphs of the hints and back buttons.
    auto first = shotAt(dirs, 165);
    ASSERT_TRUE(first);
    EXPECT_LT(pixelAt(*first, 640, 90)[0], 40);
    EXPECT_LT(pixelAt(*first, 640, 90)[2], 50);
    EXPECT_GT(pixelAt(*first, 1237, 44)[0], 230);
    EXPECT_GT(pixelAt(*first, 640, 693)[0], 230);
    // Pressed away: the room's own colour is back where the note was.
    auto cleared = shotAt(dirs, 200);
    ASSERT_TRUE(cleared);
    // The room's red and blue, within 6 of 66 and 91. They also give the next shot something to be
    // darker than.
    EXPECT_NEAR(pixelAt(*cleared, 640, 90)[0], 66, 6);
    EXPECT_NEAR(pixelAt(*cleared, 640, 90)[2], 91, 6);
    // The panel lists a step: its night-blue header box, darker than the room.
    auto panel = shotAt(dirs, 208);
    ASSERT_TRUE(panel);
    const auto header = pixelAt(*panel, 300, 220);
    // Red under 50 and below blue, blue under 80. A pixel with red 30 and blue 60 passes, while
    // the bare room with 66 and 91 fails the first and last checks.
    EXPECT_LT(header[0], 50);
    EXPECT_GT(header[2], header[0]);
    EXPECT_LT(header[2], 80);
    // The zone's press went back to the hall's green.
    auto hall = shotAt(dirs, 255);
    ASSERT_TRUE(hall);
    // All three channels are checked because green has to be the strongest: 76 against 46 and 51.
    EXPECT_NEAR(pixelAt(*hall, 640, 650)[0], 46, 6);
    EXPECT_NEAR(pixelAt(*hall, 640, 650)[1], 76, 6);
    EXPECT_NEAR(pixelAt(*hall, 640, 650)[2], 51, 6);
}

}  // namespace
