/*
 * Drives the input service's points of interest, its cursor switches and its key bindings through
 * the loaded core, then through the real game binary. The fixture makes "test" the current
 * section, centres the cursor and records the "kivo" events of type input. Tests place points
 * relative to that centre, trigger a jump, and compare the service's current point, the recorded
 * event and the cursor's position. A call to update ends the current jump and may pick another
 * section, so tests that need the "test" section jump before updating. The last test replays a key
 * script and looks for the arrow in screenshots.
 */
#include "kivo/services/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/rect.h"
#include "engine/render/image_io.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

namespace {

using engine::display::DisplayObjectPtr;

class FrameworkInput : public ::testing::Test {
  protected:
    // The section has to be set before any point is made, because point registers under an empty
    // section name, which means the current one. If the core fails to load, the fatal assertion
    // ends the set-up here and the test body is skipped.
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        input().setCurrentPOISection("test");
        Pockle.Cursor.enable();
        Pockle.Cursor.setPosition(cx(), cy());
        // The callback captures the fixture, so TearDown must remove it before the fixture is
        // destroyed; otherwise the next event would write to a dead jumps vector.
        _listener = engine::runtime().events().addEventListener("kivo", [this](const Json& e) {
            if (e.value("type", "") == "input") jumps.push_back(e);
            return false;
        });
    }
    void TearDown() override { engine::runtime().events().removeEventListener(_listener); }

    static Input& input() { return *kivo->input; }
    static double cx() { return engine::display::Display::current().contentCenterX(); }
    static double cy() { return engine::display::Display::current().contentCenterY(); }

    // A small square at content x, y, registered in the current section.
    DisplayObjectPtr point(const std::string& id, double x, double y, bool visible = true) {
        auto object = std::make_shared<engine::display::Rect>(4, 4);
        object->x = x;
        object->y = y;
        object->isVisible = visible;
        input().registerPointOfInterest({}, object, id);
        // The registry does not keep objects alive, so the fixture holds them. Without this, a
        // point whose return value is ignored would vanish from its section at once.
        objects.push_back(object);
        return object;
    }
    // No current jump and an empty id both read as "", which lets the scan table use "" for "no
    // jump".
    static std::string landedOn() {
        const auto& jump = input().getCurrentPOIPosition();
        return jump ? jump->id : std::string();
    }

    testing_support::TempDirs dirs;
    std::vector<DisplayObjectPtr> objects;
    std::vector<Json> jumps;

  private:
    engine::ListenerId _listener{};
};

// ---- the directional jump's scan ----------------------------------------------------------

struct Spot {
    const char* id;
    double dx;  // from the cursor, content units
    double dy;
    bool visible = true;
};

struct ScanCase {
    const char* name;
    // Degrees clockwise from up: 0 is up, 90 right, 180 down and 270 left.
    double angle;
    std::vector<Spot> spots;
    const char* expected;  // "" = no jump
    bool hudShown = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

class JumpScan : public FrameworkInput, public ::testing::WithParamInterface<ScanCase> {};

// Each scan looks at a fan of 120 degrees centred on an angle, and an empty fan turns 45 degrees
// clockwise for the next. Pressing right starts at 90, so 30 to 150; the second scan is centred on
// 135, so 75 to 195. Distance decides only within one fan: a point 20 units straight below loses
// to one 100 units to the right, because the first fan never sees it.
TEST_P(JumpScan, LandsOnTheNearestPointOfTheFirstFanThatHasOne) {
    const auto& c = GetParam();
    if (c.hudShown) {
        // The HUD shows only while the menus are closed.
        kivo->frontend->close();
        kivo->frontend->hidePopup();
        kivo->hud->show();
    } else
        kivo->hud->hide();
    // The content width is known only once the core is loaded, while the case table is built
    // before that, so the table carries a marker that is resolved here.
    const double reach = engine::display::Display::current().contentWidth();
    for (const auto& s : c.spots) {
        // A dx of 1000 stands for "just beyond the content area's width".
        const double dx = s.dx == 1000 ? reach + 1 : s.dx;
        point(s.id, cx() + dx, cy() + s.dy, s.visible);
    }

    input().jumpToNearestPointOfInterest(c.angle);

    EXPECT_EQ(landedOn(), c.expected);
    // Tests the first character, so this branch runs for a non-empty expected id.
    if (*c.expected) {
        // Fatal, because the lines below index jumps[0]; it also proves that one press makes one
        // jump, however many fans were scanned.
        ASSERT_EQ(jumps.size(), 1u);
        EXPECT_EQ(jumps[0].value("phase", ""), "poiJump");
        EXPECT_EQ(jumps[0].value("id", ""), c.expected);
        auto it = std::find_if(c.spots.begin(), c.spots.end(),
                               [&](const Spot& s) { return std::string(s.id) == c.expected; });
        ASSERT_NE(it, c.spots.end());
        // Uses the table's raw offset, so a row that expects a landing must not put the 1000
        // marker on the expected spot. The one row using it expects no jump.
        EXPECT_DOUBLE_EQ(jumps[0].value("x", 0.0), cx() + it->dx);
        EXPECT_DOUBLE_EQ(jumps[0].value("y", 0.0), cy() + it->dy);
        EXPECT_DOUBLE_EQ(Pockle.Cursor.getPosition().x, cx() + it->dx);
        EXPECT_DOUBLE_EQ(Pockle.Cursor.getPosition().y, cy() + it->dy);
    } else {
        EXPECT_TRUE(jumps.empty());
        // A failed scan must leave the cursor exactly where it was, not merely keep quiet about a
        // move.
        EXPECT_DOUBLE_EQ(Pockle.Cursor.getPosition().x, cx());
        EXPECT_DOUBLE_EQ(Pockle.Cursor.getPosition().y, cy());
    }
}

// y grows downwards: "above" is a negative dy.
INSTANTIATE_TEST_SUITE_P(
    FrameworkInput, JumpScan,
    ::testing::Values(
        ScanCase{"RightFindsThePointToTheRight", 90, {{"a", 60, 0}}, "a"},
        ScanCase{"RightTakesTheNearestInsideTheFan", 90, {{"far", 120, 10}, {"near", 50, -20}}, "near"},
        ScanCase{
            "ANearerPointOutsideTheFanLosesToOneInside", 90, {{"below", 0, 20}, {"right", 100, 0}}, "right"},
        // 30 to 150 degrees misses, 75 to 195 finds it.
        ScanCase{"RightReachesAPointStraightBelowOnTheSecondScan", 90, {{"below", 0, 40}}, "below"},
        // The fourth scan, 165 to 285.
        ScanCase{"RightReachesAPointStraightLeftOnTheFourthScan", 90, {{"left", -40, 0}}, "left"},
        // The seventh scan, 300 to 60.
        ScanCase{"RightReachesAPointStraightAboveOnTheSeventhScan", 90, {{"above", 0, -40}}, "above"},
        ScanCase{
            "ClockwiseOfThePressedDirectionComesFirst", 90, {{"above", 0, -40}, {"below", 0, 40}}, "below"},
        ScanCase{"LeftTurnsClockwiseTowardsUp", 270, {{"above", 0, -40}, {"below", 0, 40}}, "above"},
        ScanCase{"UpFindsThePointAbove", 0, {{"above", 10, -60}, {"below", 0, 30}}, "above"},
        ScanCase{"DownFindsThePointBelow", 180, {{"above", 0, -30}, {"below", -10, 60}}, "below"},
        ScanCase{"APointUnderTheCursorIsNeverChosen", 90, {{"here", 3, 0}}, ""},
        ScanCase{"APointUnderTheCursorGivesWayToTheNextOne", 90, {{"here", 4, 1}, {"next", 80, 0}}, "next"},
        ScanCase{"APointBeyondTheContentWidthIsNoCandidate", 90, {{"far", 1000, 0}}, ""},
        ScanCase{"AnInvisiblePointIsSkipped", 90, {{"hidden", 40, 0, false}, {"shown", 90, 0}}, "shown"},
        ScanCase{"HudButtonsAreSkippedWhileTheHudIsHidden",
                 90,
                 {{"hud-back", 40, 0}, {"prop-a", 90, 0}},
                 "prop-a"},
        ScanCase{"HudButtonsCountWhileTheHudShows",
                 90,
                 {{"hud-back", 40, 0}, {"prop-a", 90, 0}},
                 "hud-back",
                 true},
        ScanCase{"NoPointAtAllLeavesTheCursor", 90, {}, ""}));

TEST_F(FrameworkInput, AnEmptyCurrentSectionOrNoneAtAllMakesNoJump) {
    point("a", cx() + 50, cy());
    // The point sits in "test", so with "elsewhere" current there is nothing to find. Switching
    // back below finds it again, which shows that changing sections does not drop registrations.
    input().setCurrentPOISection("elsewhere");
    input().jumpToNearestPointOfInterest(90);
    EXPECT_TRUE(jumps.empty());
    input().setCurrentPOISection("test");
    input().jumpToNearestPointOfInterest(90);
    EXPECT_EQ(landedOn(), "a");
}

// ---- navigation actions -------------------------------------------------------------------

TEST_F(FrameworkInput, ANavigationActionJustPressedJumpsThatWay) {
    point("left", cx() - 50, cy());
    point("right", cx() + 50, cy());
    // A button that is merely held must not jump, or the cursor would run from point to point for
    // as long as the key is down.
    input().button({{"button", "navigation-left"}, {"state", "pressed"}});
    EXPECT_TRUE(jumps.empty());
    input().button({{"button", "navigation-left"}, {"state", "justPressed"}});
    EXPECT_EQ(landedOn(), "left");
    // The cursor now rests on the left point, which is therefore under it and no candidate. The
    // right one lies 100 units away, in the first fan.
    input().button({{"button", "navigation-right"}, {"state", "justPressed"}});
    EXPECT_EQ(landedOn(), "right");
    input().button({{"button", "interact"}, {"state", "justPressed"}});
    // Two jumps from the two navigation presses; interact added none.
    EXPECT_EQ(jumps.size(), 2u);
}

TEST_F(FrameworkInput, NoJumpWhileManualCursorMovementIsHeld) {
    point("right", cx() + 50, cy());
    // Takes whichever key the configuration binds first, so the test does not depend on a
    // particular binding. The action needs at least one.
    const auto held = Pockle.Input.getAction("manualCursorMovement").front();
    Pockle.Input.setButtonState(held, "pressed");
    input().button({{"button", "navigation-right"}, {"state", "justPressed"}});
    // The button state lives in the shared Pockle object, so it is released before the second
    // press, which must differ from the first in nothing else.
    Pockle.Input.setButtonState(held, "released");
    EXPECT_TRUE(jumps.empty());
    input().button({{"button", "navigation-right"}, {"state", "justPressed"}});
    EXPECT_EQ(landedOn(), "right");
}

// ---- jumping to one point -----------------------------------------------------------------

TEST_F(FrameworkInput, JumpToOnePointByObjectOrListPosition) {
    auto a = point("a", cx() - 30, cy() + 10);
    auto hidden = point("b", cx() + 30, cy(), false);
    // A null object and a position past the end of the list both answer true without jumping,
    // while a known but hidden point answers false. The result therefore cannot be read as "a jump
    // took place".
    EXPECT_TRUE(input().jumpToPointOfInterest(nullptr));
    EXPECT_TRUE(input().jumpToPointOfInterest(99));
    EXPECT_TRUE(jumps.empty());
    EXPECT_FALSE(input().jumpToPointOfInterest(hidden));
    EXPECT_TRUE(jumps.empty());

    EXPECT_TRUE(input().jumpToPointOfInterest(std::size_t{0}));
    ASSERT_EQ(jumps.size(), 1u);
    // Compares the whole event, so an added or missing key fails as well as a wrong value.
    EXPECT_EQ(jumps[0], (Json{{"name", "kivo"},
                              {"type", "input"},
                              {"phase", "poiJump"},
                              {"x", cx() - 30},
                              {"y", cy() + 10},
                              {"id", "a"}}));
    EXPECT_EQ(input().getCurrentPOIPosition(), (Input::Position{cx() - 30, cy() + 10, "a"}));
    EXPECT_TRUE(Pockle.Cursor.isAwake());
    // Over the open menus the cursor is woken but not shown; over play it shows.
    ASSERT_TRUE(kivo->frontend->isOpen());
    EXPECT_FALSE(Pockle.Cursor.isVisible());
    // With the menus closed, the same jump also shows the cursor, which the open menus had kept
    // from happening.
    kivo->frontend->close();
    EXPECT_TRUE(input().jumpToPointOfInterest(a));
    EXPECT_TRUE(Pockle.Cursor.isVisible());
    // The jump holds until the next update.
    input().update(1);
    EXPECT_FALSE(input().getCurrentPOIPosition());
}

TEST_F(FrameworkInput, APointInAGroupJumpsToItsContentPosition) {
    // The section that update picks from what is open (if any) is the one refreshed.
    input().update(1);
    // The update may leave no section current, and an empty section name needs one to register in.
    if (!input().getCurrentPOISection()) input().setCurrentPOISection("test");
    auto group = std::make_shared<engine::display::Group>();
    group->x = 40;
    group->y = 20;
    auto object = std::make_shared<engine::display::Rect>(4, 4);
    object->x = 10;
    object->y = 5;
    group->insert(object);
    input().registerPointOfInterest({}, object, "grouped");
    input().update(1);
    EXPECT_TRUE(input().jumpToPointOfInterest(object));
    // The object's own position is 10, 5 and the group adds 40, 20, giving 50, 25. A jump that
    // ignored the parent would land on 10, 5.
    EXPECT_EQ(input().getCurrentPOIPosition(), (Input::Position{50, 25, "grouped"}));
}

TEST_F(FrameworkInput, DuringPlayTheCurrentStagesPropsAreTheTargets) {
    kivo->frontend->close();
    kivo->frontend->hidePopup();
    // Start-up builds the first stage, the lobby, behind the menus.
    Stage* stage = kivo->theatre->getCurrentStage();
    if (!stage) stage = kivo->theatre->loadStage("test/lobby");
    ASSERT_NE(stage, nullptr);
    // The menus have to be closed first: this update chooses the section from what is open, and
    // with nothing in front it replaces "test" with the stage's own.
    input().update(1);
    ASSERT_TRUE(input().getCurrentPOISection());
    EXPECT_EQ(*input().getCurrentPOISection(), "stage-game-stages-test-lobby");
    // The lamp and the two doors beside the HUD's buttons; scenery is no target. (A shown prop
    // registers its visual once more under its own id, beside the stage's "prop-" one.)
    const auto targets = input().getPointsOfInterest();
    // A set, because a shown prop is listed twice with the same object; duplicates fold into one
    // entry and the count below is of distinct targets.
    std::set<DisplayObjectPtr> props(targets.begin(), targets.end());
    for (const auto& [name, button] : kivo->hud->getButtons()) {
        EXPECT_TRUE(props.count(button)) << name;
        // Takes the HUD's buttons out, so that what is left are the stage's props: one lamp and
        // two doors.
        props.erase(button);
    }
    EXPECT_EQ(props.size(), 3u);
    // The HUD's buttons are targets only while it shows.
    const bool hudShown = kivo->hud->isVisible();
    kivo->hud->hide();
    input().jumpToNearestPointOfInterest(270);
    // rfind from position 0 is a starts-with test. Only the prefix is compared, since the id goes
    // on after it.
    EXPECT_EQ(landedOn().rfind("prop-lamp-", 0), 0u) << landedOn();
    // Starts from the lamp, where the previous jump left the cursor, not from the centre.
    input().jumpToNearestPointOfInterest(90);
    EXPECT_EQ(landedOn().rfind("prop-door-", 0), 0u) << landedOn();
    // Puts the HUD back as it was found, since hiding it above was only for the scan.
    if (hudShown) kivo->hud->show();
}

TEST_F(FrameworkInput, TheCursorDisabledSettingWinsOverEnableUntilItIsOff) {
    Pockle.Settings.set("cursorDisabled", true, true);
    input().disable();
    input().enable();
    // The service's own switch and the cursor's state are separate: enable clears the first, but
    // the setting still holds the cursor off.
    EXPECT_FALSE(input().isDisabled());
    EXPECT_FALSE(Pockle.Cursor.isEnabled());
    // Goes round the service and enables the cursor directly; the next update has to notice the
    // setting and switch it off again.
    Pockle.Cursor.enable();
    input().update(1);
    EXPECT_FALSE(Pockle.Cursor.isEnabled());
    Pockle.Settings.set("cursorDisabled", false, true);
    input().enable();
    EXPECT_TRUE(Pockle.Cursor.isEnabled());
}

// ---- the registry -------------------------------------------------------------------------

TEST_F(FrameworkInput, SectionsKeepOneObjectPerIdAndForgetWhatDies) {
    auto first = point("a", 1, 1);
    auto second = point("a", 2, 2);
    point("b", 3, 3);
    EXPECT_EQ(input().getPointsOfInterest().size(), 2u);
    // The later registration of "a" took over the id. The fixture still holds the first object, so
    // its empty id below comes from being replaced, not from having died.
    EXPECT_EQ(input().getPointOfInterestID(second), "a");
    EXPECT_EQ(input().getPointOfInterestID(first), "");

    // A null object or an empty id is ignored, and neither call leaves an entry behind.
    input().registerPointOfInterest("other", nullptr, "x");
    input().registerPointOfInterest("other", second, "");
    EXPECT_TRUE(input().getPointsOfInterest("other").empty());
    // One object may belong to several sections under different ids; here it is "a" in "test" and
    // "x" in "other".
    input().registerPointOfInterest("other", second, "x");
    EXPECT_EQ(input().getPointsOfInterest("other").size(), 1u);

    input().removePointOfInterest({}, "missing");
    // With a null object the id alone selects the entry. Only "b" remains in "test", and the
    // object's entry in "other" is untouched.
    input().removePointOfInterest("test", nullptr, "a");
    EXPECT_EQ(input().getPointsOfInterest().size(), 1u);
    // Sections other than the current one keep their objects.
    input().clearPointsOfInterest();
    EXPECT_TRUE(input().getPointsOfInterest().empty());
    EXPECT_EQ(input().getPointsOfInterest("other").size(), 1u);
    // Asking for an unknown section gives an empty list, so callers need not check that it exists.
    EXPECT_TRUE(input().getPointsOfInterest("never").empty());

    // A visual its stage let go of is no target any more.
    auto gone = std::make_shared<engine::display::Rect>(4, 4);
    // The local pointer is the sole owner. Had the registry kept a strong reference, the count
    // would stay at 2 after the reset.
    input().registerPointOfInterest("other", gone, "gone");
    EXPECT_EQ(input().getPointsOfInterest("other").size(), 2u);
    gone.reset();
    EXPECT_EQ(input().getPointsOfInterest("other").size(), 1u);
    input().clearPointsOfInterest("other");
}

// ---- configuration and switches -----------------------------------------------------------

TEST_F(FrameworkInput, TheGameBindingsAreRegisteredWithoutTheMousePrefix) {
    const auto interact = Pockle.Input.getAction("interact");
    EXPECT_NE(std::find(interact.begin(), interact.end(), "primary"), interact.end());
    EXPECT_NE(std::find(interact.begin(), interact.end(), "buttonA"), interact.end());
    for (const auto& key : interact) EXPECT_EQ(key.find("mouse-"), std::string::npos) << key;
    // Arrow keys and the controller's pad share their names.
    EXPECT_EQ(Pockle.Input.getAction("navigation-left"), std::vector<std::string>{"left"});
    EXPECT_EQ(Pockle.Input.getAction("navigation-down"), std::vector<std::string>{"down"});
    // Fails if the lookup merely hands the action's own name back in place of real bindings.
    EXPECT_NE(Pockle.Input.getAction("goToPreviousStage"), std::vector<std::string>{"goToPreviousStage"});
    EXPECT_NE(Pockle.Cursor.getState("look"), Pockle.Cursor.getState("default"));
    EXPECT_EQ(Pockle.Cursor.getCurrentState(), "default");
}

TEST_F(FrameworkInput, DisableHidesTheCursorAndEnableBringsItBack) {
    // Shown first, so that finding it hidden after disable proves that disable did it.
    Pockle.Cursor.show();
    input().disable();
    EXPECT_TRUE(input().isDisabled());
    EXPECT_FALSE(Pockle.Cursor.isEnabled());
    EXPECT_FALSE(Pockle.Cursor.isVisible());
    input().enable();
    EXPECT_FALSE(input().isDisabled());
    EXPECT_TRUE(Pockle.Cursor.isEnabled());

    input().disableKeyboard();
    EXPECT_TRUE(input().isKeyboardDisabled());
    input().enableKeyboard();
    EXPECT_FALSE(input().isKeyboardDisabled());
}

// ---- in the running game ------------------------------------------------------------------

namespace fs = std::filesystem;

using testing_support::gameBinary;

// Plays the arrow-key script up to a frame and answers the screenshot.
std::shared_ptr<engine::render::Texture> shotAfter(const testing_support::TempDirs& dirs, int frame) {
    // The frame number goes into both the documents folder and the picture's name, so no run picks
    // up documents or a screenshot from another.
    return testing_support::screenshotAfter(fs::path(SKELMIRA_FIXTURES) / "input" / "lobby_jumps.input",
                                            frame, dirs.documents() / std::to_string(frame),
                                            dirs.root() / ("jumps" + std::to_string(frame) + ".png"));
}

// The arrow's body: white, or the highlight colour while it rests on a prop the action phrase names.
bool whiteAt(const engine::render::Texture& image, int x, int y) {
    // Red and green must be high while blue is either very high or low: 255, 255, 255 passes as
    // white and 255, 220, 90 as the highlight. A pale 255, 255, 180 falls between the two and
    // fails, as does anything dark.
    const auto p = testing_support::pixelAt(image, x, y);
    return p[0] > 230 && p[1] > 200 && (p[2] > 230 || p[2] < 130);
}

TEST(InputPlay, TheArrowKeysAndThePadJumpTheCursorBetweenTheLobbysProps) {
    // The test needs the built game, so it is skipped, not failed, where only the tests were
    // built.
    if (!fs::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
    testing_support::TempDirs dirs;
    // Window pixels of the arrow's body just below and right of each prop's centre (content
    // 568 by 320 in a 1280 by 720 window); the props themselves are dark.
    struct Stop {
        int frame;
        std::array<int, 2> at;    // where the cursor is
        // Checking the spot left behind shows that the arrow really moved, and that the spot is
        // not simply bright by itself.
        std::array<int, 2> not_;  // the stop before, now without it
    };
    const std::array<int, 2> lamp{164, 160}, hallDoor{404, 170}, propsDoor{484, 190};
    auto window = [](const std::array<int, 2>& content) {
        // One scale serves both axes, as 320 times 1280 / 568 is about 721. The added 3 and 7
        // content units step from the prop's centre into the arrow's body: the lamp at 164, 160
        // gives 167, 167, which is window pixel 376, 376.
        const double scale = 1280.0 / 568.0;
        return std::array<int, 2>{static_cast<int>((content[0] + 3) * scale),
                                  static_cast<int>((content[1] + 7) * scale)};
    };
    // From the second row on, not_ is the at of the row before, so a new stop has to keep that
    // chain.
    const Stop stops[] = {{45, hallDoor, propsDoor},
                          {55, propsDoor, hallDoor},
                          {65, hallDoor, propsDoor},
                          {75, lamp, hallDoor},
                          {85, hallDoor, lamp}};
    for (const auto& stop : stops) {
        // Every stop replays the script from its beginning in a fresh run, so a late frame depends
        // on all the jumps before it.
        auto image = shotAfter(dirs, stop.frame);
        if (!image) continue;
        const auto at = window(stop.at);
        const auto before = window(stop.not_);
        EXPECT_TRUE(whiteAt(*image, at[0], at[1])) << "frame " << stop.frame;
        EXPECT_FALSE(whiteAt(*image, before[0], before[1])) << "frame " << stop.frame;
    }
}

}  // namespace
