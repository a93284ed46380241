/*
 * Tests the flyers, pictures laid over the game that can be dragged, scaled, snapped together in
 * groups and thrown away. The fixture loads the core, closes the front end and swaps in a Flyers
 * object built from the test configuration, while a listener records group locks and position
 * writes. Tests move flyers with setCentre() or send input, then step a frame, because snapping,
 * following and the writing of positions happen as frames run. Locks and positions are kept in the
 * flags, which is how they outlast a flyer and change with the slot. The last test plays the built
 * game and looks at its pixels.
 */
#include "kivo/navigation/flyers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/shape.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/ui/button.h"
#include "kivo/tools/ui/style.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

using testing_support::stepFrames;

constexpr const char* kCard = "tests/fixtures/map/images/card.png";
constexpr const char* kHuge = "tests/fixtures/map/images/huge.png";

// The core is global and outlives each test, so what SetUp() replaces or registers there is undone
// in TearDown().
class FlyersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        engine::runtime().step();
        // The front end is open after loading; it is toggled shut so that the tests run as in
        // play.
        kivo->frontend->toggle();
        ASSERT_FALSE(kivo->frontend->isOpen());
        // Replaces the core's own flyers with the test's groups. If the record cannot be read an
        // empty object is used, and the tests that need its groups then fail.
        kivo->flyers = std::make_unique<Flyers>(
            readResourceRecord("tests/fixtures/map/flyers.cfg").value_or(Json::object()));
        // Added after the flyers are made, so the counts cover what the test itself causes. It
        // returns false and only watches the events go by.
        listener = engine::runtime().events().addEventListener("kivo", [this](const Json& e) {
            const std::string type = e.value("type", "");
            if (type == "flyer" && e.value("phase", "") == "groupLocked")
                locked.push_back(e.value("group", ""));
            if (type == "flag" && e.value("flag", "") == "flyers-flyerPositions") ++positionWrites;
            return false;
        });
    }
    void TearDown() override {
        // The callback holds this fixture's address, so it must be gone before the fixture is; the
        // core would go on calling it otherwise.
        engine::runtime().events().removeEventListener(listener);
        kivo->flyers = std::make_unique<Flyers>();
        kivo->flags->reset();
    }

    Flyers& flyers() { return *kivo->flyers; }
    // Gives null when nothing was made, as for a name already in use, so tests can assert on the
    // pointer.
    std::shared_ptr<Flyer> make(const std::string& name, const char* path = kCard) {
        auto made = flyers().createFlyer(std::string(path), name);
        return made ? made->flyer : nullptr;
    }
    // Leaves out the phase and the id when they are not given, so at(x, y) stands for a pointer
    // that merely hovers.
    static Json at(double x, double y, const char* phase = nullptr, const char* id = nullptr) {
        Json e = {{"x", x}, {"y", y}};
        if (phase) e["phase"] = phase;
        if (id) e["id"] = id;
        return e;
    }

    testing_support::TempDirs dirs;
    engine::ListenerId listener = 0;
    std::vector<std::string> locked;
    // Counts changes of the positions flag, not flyers moved: two flyers placed in the same frame
    // add one.
    int positionWrites = 0;
};

TEST_F(FlyersTest, TheFirstFlyerIsCentredAndANameInUseMakesNothing) {
    const auto& screen = engine::display::Display::current();
    auto first = make("left");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getCentre(), (std::pair{screen.contentCenterX(), screen.contentCenterY()}));
    EXPECT_FALSE(flyers().createFlyer(std::string(kCard), "left"));
    EXPECT_EQ(flyers().countFlyers(), 1);
    EXPECT_TRUE(flyers().isFlyerVisible("left"));
    // A new flyer counts as the last touched one. Tests that need another in that role have to set
    // it themselves.
    EXPECT_EQ(flyers()._lastTouchedFlyer, first);
}

TEST_F(FlyersTest, AFlyerLargerThanTheRoomTakesTheCentre) {
    make("left");
    auto huge = flyers().createFlyer(std::string(kHuge));
    ASSERT_TRUE(huge);
    // Clamped into the panel afterwards, but from the centre: it is aligned with the panel's top left.
    const auto bounds = *flyers().getBounds();
    const auto [x, y] = huge->flyer->getCentre();
    // The centre less half the size is the left edge, and the next line does the same for the top.
    // Both must meet the panel's edges within 2 units.
    EXPECT_NEAR(x - huge->flyer->realWidth() / 2, bounds.xMin, 2);
    EXPECT_NEAR(y - huge->flyer->realHeight() / 2, bounds.yMin, 2);
}

TEST_F(FlyersTest, AMissingImageStillGivesAnUntouchableFlyer) {
    auto empty = make("ghost", "tests/fixtures/map/images/none.png");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(flyers().isFlyerVisible("ghost"));
    // The flyer exists and counts as visible, but it has no content, so no point can hit it.
    EXPECT_FALSE(empty->getContent());
    EXPECT_FALSE(flyers().pointInBounds(empty->getCentre().first, empty->getCentre().second));
}

// One placing of the right piece: the offset is its distance from the exact fit, and connects says
// whether one frame joins the pair.
struct SnapCase {
    const char* name;
    double offset;  // beyond the pair's "x"
    bool connects;
};

void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.name;
}

class Snapping : public FlyersTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(Snapping, PiecesConnectOnlyWithinTheMarginOfError) {
    auto left = make("left");
    auto right = make("right");
    ASSERT_TRUE(left && right);
    left->setCentre(150, 150);
    // The pair fits 60 apart, so the exact place is 210. An offset of 4.5 puts the piece at 214.5,
    // which still snaps; 5 puts it at 215, which does not.
    right->setCentre(150 + 60 + GetParam().offset, 150);
    // Turned on purpose: a snap sets the rotation back to 0, while a piece that stays loose keeps
    // its 30.
    right->getVisual()->rotation = 30;
    stepFrames(1);
    // A null answer means the pair is not connected. Joining it also locks "pieces", which the
    // next line checks.
    EXPECT_EQ(!flyers().connectionExists("pieces", "left", "right").is_null(), GetParam().connects);
    EXPECT_EQ(flyers().isGroupLocked("pieces"), GetParam().connects);
    EXPECT_EQ(right->getVisual()->rotation, GetParam().connects ? 0 : 30);
    EXPECT_EQ(left->isAttached(*right), GetParam().connects);
}

INSTANTIATE_TEST_SUITE_P(Cases, Snapping,
                         ::testing::Values(SnapCase{"exact", 0, true}, SnapCase{"justInside", 4.5, true},
                                           SnapCase{"atTheMargin", 5, false}, SnapCase{"farAway", 80, false},
                                           SnapCase{"justInsideBelow", -4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyersTest, AConnectedSecondaryFollowsItsHandledPrimary) {
    auto left = make("left");
    auto right = make("right");
    left->setCentre(150, 150);
    right->setCentre(210, 150);
    stepFrames(1);
    // The right piece was made last and so counts as last touched. The left one must take that
    // role, since the piece being handled leads and the other follows.
    flyers()._lastTouchedFlyer = left;
    left->setCentre(170, 160);
    stepFrames(1);
    // The left piece went from (150, 150) to (170, 160), so the right one must go from (210, 150)
    // to (230, 160).
    EXPECT_EQ(right->getCentre(), (std::pair{230.0, 160.0}));
}

TEST_F(FlyersTest, AGroupLocksOnceAndAGroupWithoutPairsLocksAtOnce) {
    stepFrames(1);
    // The group "empty" has no pairs left to connect, so the first frame locks it and reports it.
    EXPECT_EQ(locked, std::vector<std::string>{"empty"});
    auto left = make("left");
    flyers().lockGroup("pieces");
    // The second call must not report again; the list below holds "pieces" once.
    flyers().lockGroup("pieces");
    stepFrames(2);
    EXPECT_EQ(locked, (std::vector<std::string>{"empty", "pieces"}));
    EXPECT_EQ(kivo->flags->get("flyers-locks")["pieces"], true);
    flyers().lockGroup("unknown");
    // A name that is not in the configuration is neither locked nor remembered, even when asked
    // for with the second argument.
    EXPECT_FALSE(flyers().isGroupLocked("unknown", true));
}

TEST_F(FlyersTest, ALockedGroupComesBackWithTheNextFlyer) {
    make("left");
    flyers().lockGroup("pieces");
    flyers().removeAllFlyers();
    // With its flyers gone the group no longer counts as locked, but the second argument also asks
    // for the remembered lock, which stays.
    EXPECT_FALSE(flyers().isGroupLocked("pieces"));
    EXPECT_TRUE(flyers().isGroupLocked("pieces", true));
    // Making any flyer brings back the pieces of a remembered locked group, so "left" returns
    // though "third" was asked for.
    make("third");
    EXPECT_TRUE(flyers().isFlyerVisible("left"));
    EXPECT_TRUE(flyers().isGroupLocked("pieces"));
}

TEST_F(FlyersTest, PositionsAreWrittenOnceAFrameAndOnlyWhenTheyChange) {
    auto left = make("left");
    auto right = make("right");
    stepFrames(1);
    // Two new flyers in one frame make a single write, and the three idle frames that follow make
    // none.
    EXPECT_EQ(positionWrites, 1);
    stepFrames(3);
    EXPECT_EQ(positionWrites, 1);
    left->setCentre(100, 100);
    stepFrames(1);
    EXPECT_EQ(positionWrites, 2);
    EXPECT_EQ(kivo->flags->get("flyers-flyerPositions")["left"], (Json{{"x", 100.0}, {"y", 100.0}}));
}

TEST_F(FlyersTest, AFlyerMadeAgainComesBackWhereItWasLeft) {
    auto left = make("left");
    left->setCentre(120, 130);
    // The frame writes the position into the flags; the next flyer of that name takes it from
    // there and not from the centre.
    stepFrames(1);
    flyers().removeFlyer("left");
    auto again = make("left");
    EXPECT_EQ(again->getCentre(), (std::pair{120.0, 130.0}));
}

TEST_F(FlyersTest, LocksAndPositionsBelongToTheirSlot) {
    auto left = make("left");
    left->setCentre(120, 130);
    flyers().lockGroup("pieces");
    stepFrames(1);
    // Saved before the switch, so that slot 1 has the lock and the position to give back when it
    // is loaded again.
    kivo->save();
    kivo->load(2);
    // Slot 2 begins with no flyers, no remembered locks and no positions, so nothing carries over
    // from slot 1.
    EXPECT_EQ(flyers().countFlyers(), 0);
    EXPECT_FALSE(flyers().isGroupLocked("pieces", true));
    EXPECT_FALSE(flyers().rememberedPositions().contains("left"));
    kivo->load(1);
    EXPECT_TRUE(flyers().isGroupLocked("pieces", true));
    ASSERT_TRUE(flyers().rememberedPositions().contains("left"));
    EXPECT_EQ(flyers().rememberedPositions()["left"], (Json{{"x", 120.0}, {"y", 130.0}}));
}

TEST_F(FlyersTest, AReleaseOutsideThePanelClosesEveryFlyer) {
    auto left = make("left");
    stepFrames(1);
    ASSERT_TRUE(flyers().backPanel()->isVisible);
    const auto bounds = *flyers().getBounds();
    const auto [x, y] = left->getCentre();
    // The press on the flyer makes it primary, and the drag that follows moves it by the same 10
    // units as the pointer.
    EXPECT_TRUE(flyers().input(at(x, y, "justPressed")));
    EXPECT_TRUE(flyers()._primaryFlyer);
    EXPECT_TRUE(flyers().input(at(x + 10, y, "pressed")));
    EXPECT_EQ(left->getCentre().first, x + 10);
    // Just 2 units left of the panel. A release out there closes everything, even though the press
    // began on a flyer inside.
    flyers().input(at(bounds.xMin - 2, y, "justReleased"));
    EXPECT_EQ(flyers().countFlyers(), 0);
}

TEST_F(FlyersTest, AnImageFlyerTakesItsCompanionMaskAndTheColourMode) {
    Pockle.Settings.set("graphicsGrayscaleModeEnabled", true, true);
    auto card = make("left");
    // Switched off again before any assertion can leave the test, so the setting does not reach
    // the tests after it. The flyer keeps the effect it was given when made.
    Pockle.Settings.set("graphicsGrayscaleModeEnabled", false, true);
    ASSERT_TRUE(card && card->getContent());
    EXPECT_NE(card->getContent()->mask(), nullptr);
    auto content = std::dynamic_pointer_cast<engine::display::ShapeObject>(card->getContent());
    ASSERT_TRUE(content && content->effect());
    EXPECT_EQ(content->effect()->name(), "filter.grayscale");
}

TEST_F(FlyersTest, WithTheBarClosedTheBackPanelStaysOnScreen) {
    // States what the test rests on: with the inventory bar closed there is no bar height to keep
    // the panel away from the screen's edge.
    ASSERT_EQ(kivo->inventory->getIconsHeight(), 0);
    make("left");
    stepFrames(1);
    const auto& screen = engine::display::Display::current();
    const double top = screen.screenOriginY();
    const double bottom = top + screen.actualContentHeight();
    const auto bounds = *flyers().getBounds();
    EXPECT_GE(bounds.yMin, top);
    EXPECT_LE(bounds.yMax, bottom);
    const auto close = flyers().closeButton();
    EXPECT_GE(close->contentBounds().yMin, top);
}

TEST_F(FlyersTest, TheCloseButtonClosesOnlyWhenPressedAndReleasedOnIt) {
    make("left");
    stepFrames(1);
    const auto close = flyers().closeButton();
    const auto bounds = *flyers().getBounds();
    // A point inside the panel's lower left corner, away from the button. The three pairs of
    // events below press on and release off, press off and release on, then do both on the button.
    const double inX = bounds.xMin + 5, inY = bounds.yMax - 5;
    flyers().input(at(close->x, close->y, "justPressed"));
    flyers().input(at(inX, inY, "justReleased"));
    EXPECT_EQ(flyers().countFlyers(), 1);
    flyers().input(at(inX, inY, "justPressed"));
    flyers().input(at(close->x, close->y, "justReleased"));
    EXPECT_EQ(flyers().countFlyers(), 1);
    flyers().input(at(close->x, close->y, "justPressed"));
    flyers().input(at(close->x, close->y, "justReleased"));
    EXPECT_EQ(flyers().countFlyers(), 0);
}

TEST_F(FlyersTest, ADoubleTapThrowsThePrimaryFlyerAwayAndAFadedOneIsGoneAtOnce) {
    auto left = make("left");
    auto right = make("right");
    // Moved away from the centre, so that a tap there meets the left flyer alone and (60, 60)
    // meets just this one.
    right->setCentre(60, 60);
    stepFrames(1);
    const auto [x, y] = left->getCentre();
    const Json doubleTap = {{"x", x}, {"y", y}, {"numTaps", 2}};
    // Over the visible panel a flyer that is not being handled is shielded.
    EXPECT_TRUE(flyers().tap(doubleTap));
    EXPECT_TRUE(flyers().isFlyerVisible("left"));
    // Made primary by hand, without a press, which turns the same tap from shielded into a throw.
    flyers()._primaryFlyer = left;
    EXPECT_TRUE(flyers().tap(doubleTap));
    EXPECT_FALSE(flyers().isFlyerVisible("left"));
    // With a fade of 500 ms the name is free at once, but the picture can still be hit until the
    // fade has ended. Forty frames at 60 a second are about 667 ms, enough to finish it.
    flyers().removeFlyer("right", 500);
    EXPECT_FALSE(flyers().isFlyerVisible("right"));
    EXPECT_TRUE(flyers().pointInBounds(60, 60));
    stepFrames(40);
    EXPECT_FALSE(flyers().pointInBounds(60, 60));
}

TEST_F(FlyersTest, APinchWhoseTouchesBeganAtOnePointKeepsTheScale) {
    auto made = flyers().createFlyer(std::string(kCard), "left", false, std::nullopt, true);
    auto left = made->flyer;
    const auto [x, y] = left->getCentre();
    // Both touches start at the same point, so their first distance is 0 and there is no ratio to
    // scale by. The flyer must count as resizing and still keep its scale of 1.
    left->input(at(x, y, "justPressed", "1"));
    left->input(at(x, y, "justPressed", "2"));
    left->input(at(x + 20, y, "pressed", "2"));
    EXPECT_DOUBLE_EQ(left->getVisual()->xScale, 1);
    EXPECT_TRUE(left->isResizing());
    left->input(at(x + 20, y, "justReleased", "2"));

    // Touches that began apart scale by the ratio of their distances.
    left->input(at(x - 10, y, "justPressed", "1"));
    left->input(at(x + 10, y, "justPressed", "2"));
    // The touches began 20 apart, from x - 10 to x + 10, and are now 40 apart, so the scale is 40
    // / 20 = 2.
    left->input(at(x + 30, y, "pressed", "2"));
    EXPECT_DOUBLE_EQ(left->getVisual()->xScale, 2);
}

TEST_F(FlyersTest, TheScaleButtonStopsAtASmallLowerBound) {
    auto made = flyers().createFlyer(std::string(kCard), "pop", true, std::nullopt, true, true);
    ASSERT_TRUE(made);
    auto flyer = made->flyer;
    stepFrames(1);
    ASSERT_TRUE(flyer->_scaleButton);
    // The button's middle in content coordinates, where the press has to land for the drag to
    // scale the flyer.
    const auto b = flyer->_scaleButton->localToContent(0, 0);
    flyer->input(at(b.x, b.y, "justPressed"));
    // Taken at full size, before the drag. Going right by its width and up by its height leads
    // from the button to the opposite corner, the reference point.
    const auto shown = flyer->getContent()->contentBounds();
    // Onto the reference point: the distance, and with it the scale, would be 0.
    flyer->input(at(b.x + shown.width(), b.y - shown.height(), "pressed"));
    EXPECT_DOUBLE_EQ(flyer->getVisual()->xScale, Flyer::kMinimumScale);
    flyer->input(at(b.x + shown.width(), b.y - shown.height(), "justReleased"));
}

// The buttons of a free-roaming flyer: a press on close or delete fires wherever the release
// lands, a press begun elsewhere fires nothing, and a disabled button covers its area unfired.
enum class Spot { Close, Delete, Rotate, Body, Away };

// One press and one release, each at a named spot. thrownAway says whether the flyer is gone
// afterwards, and reported lists the ids the callback received, in order.
struct FlyerButtonCase {
    const char* name;
    Spot press, release;
    bool deleteDisabled;
    bool thrownAway;
    std::vector<std::string> reported;
};

void PrintTo(const FlyerButtonCase& c, std::ostream* os) {
    *os << c.name;
}

// Works out where the buttons are from the flyer's size, so the cases can name a spot without
// knowing the picture.
class FlyerButtons : public FlyersTest, public ::testing::WithParamInterface<FlyerButtonCase> {
  protected:
    // A spot in content units, from the content's size as the buttons are placed around it.
    static Json spot(const Flyer& flyer, Spot where, const char* phase) {
        // A button is a tenth of the content's width and sits just outside a corner. For content
        // 100 by 100, s is 10 and Close is at (55, -55) from the middle, Away at (100, 100), past
        // the Rotate button at (55, 55).
        const double w = flyer.realWidth(), h = flyer.realHeight(), s = w / 10;
        double x = 0, y = 0;
        switch (where) {
            case Spot::Close:
                x = w / 2 + s / 2, y = -h / 2 - s / 2;
                break;
            case Spot::Delete:
                x = -w / 2 - s / 2, y = -h / 2 - s / 2;
                break;
            case Spot::Rotate:
                x = w / 2 + s / 2, y = h / 2 + s / 2;
                break;
            case Spot::Body:
                break;
            case Spot::Away:
                x = w, y = h;
                break;
        }
        // Goes through the flyer's own coordinates, so its place, scale and turn on screen are
        // taken into account.
        const auto p =
            flyer.getVisual()->localToContent(flyer.getContent()->x + x, flyer.getContent()->y + y);
        return at(p.x, p.y, phase);
    }
};

TEST_P(FlyerButtons, APressOnAButtonFiresOnItsReleaseAnywhere) {
    const auto& c = GetParam();
    std::vector<std::string> reported;
    // The callback writes into a local vector, which is declared before the flyer is made and so
    // is there for every event sent below.
    auto made = flyers().createFlyer(std::string(kCard), "pop", true, std::nullopt, true, true,
                                     [&](const Json& e) { reported.push_back(e.value("id", "")); });
    ASSERT_TRUE(made);
    auto flyer = made->flyer;
    stepFrames(1);
    if (c.deleteDisabled) flyer->_deleteButton->disable();
    // True for a disabled button as well: it still takes the press, which then does not fall
    // through to whatever lies beneath.
    EXPECT_TRUE(flyer->input(spot(*flyer, c.press, "justPressed")));
    flyer->input(spot(*flyer, c.release, "pressed"));
    flyer->input(spot(*flyer, c.release, "justReleased"));
    EXPECT_EQ(flyers().isFlyerVisible("pop"), !c.thrownAway);
    EXPECT_EQ(reported, c.reported);
}

// Close and Delete throw the flyer away and report it, even when released elsewhere. Rotate
// reports and leaves the flyer in place. A press on the body that ends on Close, or one on a
// disabled Delete, does neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlyerButtons,
    ::testing::Values(
        FlyerButtonCase{"closeReleasedAway", Spot::Close, Spot::Away, false, true, {"close"}},
        FlyerButtonCase{"deleteReleasedAway", Spot::Delete, Spot::Away, false, true, {"delete"}},
        FlyerButtonCase{"rotateReportsOnly", Spot::Rotate, Spot::Rotate, false, false, {"rotate"}},
        FlyerButtonCase{"pressedOnTheBodyReleasedOnClose", Spot::Body, Spot::Close, false, false, {}},
        FlyerButtonCase{"disabledDeleteNeverFires", Spot::Delete, Spot::Delete, true, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyersTest, AFlyerButtonLightsInTheKitsLookAndHighlightsTheCursor) {
    Pockle.Settings.set("cursorHighlightOnInterest", true, true);
    // Starts from an unlit cursor, so that the highlight seen after hovering comes from the
    // button.
    Pockle.Cursor.unhighlight();
    auto made = flyers().createFlyer(std::string(kCard), "pop", true, std::nullopt, true, true);
    ASSERT_TRUE(made);
    auto flyer = made->flyer;
    stepFrames(1);
    auto& close = *flyer->_closeButton;
    const auto p = close.localToContent(0, 0);
    // No phase is given, so this is hovering: it lights the cursor, while the button itself is
    // checked after the press.
    flyer->input(at(p.x, p.y));
    EXPECT_TRUE(Pockle.Cursor.isHighlighted());
    flyer->input(at(p.x, p.y, "justPressed"));
    EXPECT_TRUE(close.isHighlighted());
    EXPECT_EQ(close.back()->fill().colour, ui::style::palette::amber);
    flyer->input(at(p.x + 200, p.y + 200, "justReleased"));
    // The cursor and the settings are shared by the whole program, so both are put back for the
    // tests that follow.
    Pockle.Cursor.unhighlight();
    Pockle.Settings.reset("cursorHighlightOnInterest", true);
}

TEST_F(FlyersTest, TheCursorGoesToTheTopmostFlyerWhichBecomesPrimary) {
    auto left = make("left");
    auto right = make("right");
    left->setCentre(150, 150);
    right->setCentre(160, 150);
    // The point at 155 is 5 units from either centre and so on both cards; the order on screen has
    // to decide between them.
    right->toFront();
    EXPECT_TRUE(flyers().cursorInput(at(155, 150, "justPressed")));
    EXPECT_EQ(flyers()._primaryFlyer, right);
    EXPECT_TRUE(right->isPrimary());
    EXPECT_FALSE(left->isPrimary());
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Each call plays the same script from the start up to the given frame. The frame number goes into
// the documents directory and the picture's name, so one run cannot see what another saved.
std::shared_ptr<engine::render::Texture> lettersShot(const testing_support::TempDirs& dirs, int frame) {
    return testing_support::screenshotAfter(fs::path(SKELMIRA_FIXTURES) / "map" / "map_letters.input", frame,
                                            dirs.documents() / std::to_string(frame),
                                            dirs.root() / ("letters" + std::to_string(frame) + ".png"));
}

// Tells the paper of a letter piece from the dark panel: red, green and blue must each be less
// than 8 away from (236, 226, 196), so a red of 229 passes and 228 does not.
bool paper(const std::array<int, 4>& p) {
    return std::abs(p[0] - 236) < 8 && std::abs(p[1] - 226) < 8 && std::abs(p[2] - 196) < 8;
}

TEST(FlyersPlay, TwoLetterPiecesDraggedTogetherSnapAndMoveAsOne) {
    if (!fs::exists(testing_support::gameBinary())) GTEST_SKIP() << "no game binary";
    testing_support::TempDirs dirs;
    // The right piece dropped at the left one's edge, both over the dark back panel.
    auto dropped = lettersShot(dirs, 185);
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(paper(testing_support::pixelAt(*dropped, 680, 440)));
    EXPECT_TRUE(paper(testing_support::pixelAt(*dropped, 420, 440)));
    // Not paper yet at this lower point, so finding paper there in the later picture shows that
    // the right piece really moved down.
    EXPECT_FALSE(paper(testing_support::pixelAt(*dropped, 680, 560)));
    // Dragging the left piece down brings the right one with it.
    auto moved = lettersShot(dirs, 230);
    ASSERT_TRUE(moved);
    // The script drags the left piece alone; paper under the right one's new place shows that the
    // two had snapped together.
    EXPECT_TRUE(paper(testing_support::pixelAt(*moved, 680, 560)));
    EXPECT_TRUE(paper(testing_support::pixelAt(*moved, 420, 560)));
}

}  // namespace
