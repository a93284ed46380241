/*
 * Builds stages from fixture folders and checks what a stage offers its room: flags, hit tests,
 * merged prop files, named timers and transitions, fades, flashes and the magnifier. Much of this
 * goes through state shared by the whole game, such as the flags, the settings, the cursor and the
 * transitions kept by name. Many tests therefore destroy a stage and check that it takes back what
 * it owns and nothing else. The fixtures reset what they changed, so that one test does not colour
 * the next.
 */
#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/image.h"
#include "engine/display/rect.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transitions.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/services/input.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/props.h"
#include "kivo/stage/theatre.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

// The core is loaded anew for each test, and stages are built directly instead of being entered
// through the theatre. A stage held by a test's local variable is gone before TearDown replaces
// the theatre.
class StageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->theatre->setStageFolder("tests/fixtures/stages/");
    }
    void TearDown() override {
        // The stage folder set in SetUp goes away with the old theatre.
        kivo->theatre = std::make_unique<Theatre>();
        // The slot's container outlives the core in memory: leave it as a new game finds it.
        kivo->flags->reset();
    }

    // The caller owns the stage. A folder without a definition still gives a stage, an empty one,
    // so the result is not null.
    std::unique_ptr<Stage> built(const std::string& name) {
        auto stage = std::make_unique<Stage>("tests/fixtures/stages/" + name);
        stage->build();
        return stage;
    }
    // The hit tests give their points as offsets from this centre, which keeps them independent of
    // the screen's size.
    static double cx() { return engine::display::Display::current().contentCenterX(); }
    static double cy() { return engine::display::Display::current().contentCenterY(); }

    testing_support::TempDirs dirs;
};

struct FlagKeyCase {
    const char* name;
    const char* stageName;  // nullptr: the stage's own id
    const char* key;
};

// GoogleTest finds this by argument lookup and uses it in failure messages; without it the case
// would be printed as raw bytes.
void PrintTo(const FlagKeyCase& c, std::ostream* os) {
    *os << "\"" << c.name << "\" of " << (c.stageName ? c.stageName : "the stage's own id");
}

class StageFlagKeys : public StageFixture, public ::testing::WithParamInterface<FlagKeyCase> {};

TEST_P(StageFlagKeys, ThePrefixIsTheGivenNameOrTheIdWithTheGamePrefix) {
    auto stage = built("hooks");
    const auto& c = GetParam();
    // A null name has to take the call with one argument, because a string_view must not be made
    // from a null pointer.
    const std::string key =
        c.stageName ? stage->flagKey(c.name, std::string_view(c.stageName)) : stage->flagKey(c.name);
    EXPECT_EQ(key, c.key);
}

// "city2-motel" gets "game-stages-" put in front, while a name that already starts with it is left
// alone. The last case holds it in the middle and is left alone too, so a test of the start only
// would break it. No stage of the given name has to exist, and an empty flag name leaves the key
// with its closing dash.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageFlagKeys,
    ::testing::Values(FlagKeyCase{"coinInserted", nullptr,
                                  "game-stages-tests-fixtures-stages-hooks-coinInserted"},
                      FlagKeyCase{"coinInserted", "game-stages-city2-motel-newspaperMachine",
                                  "game-stages-city2-motel-newspaperMachine-coinInserted"},
                      FlagKeyCase{"coinInserted", "city2-motel-newspaperMachine",
                                  "game-stages-city2-motel-newspaperMachine-coinInserted"},
                      FlagKeyCase{"", "city2-motel", "game-stages-city2-motel-"},
                      FlagKeyCase{"x", "notAStage", "game-stages-notAStage-x"},
                      FlagKeyCase{"x", "kivo-game-stages-card", "kivo-game-stages-card-x"}),
    [](const auto& info) { return std::to_string(info.index) + "_" + info.param.name; });

TEST_F(StageFixture, AFlagSetOnOneStageIsReadByNameFromAnother) {
    auto hooks = built("hooks");
    auto other = built("hits");
    // The id is the folder's path with its slashes turned into dashes, and it is what other stages
    // give to reach this stage's flags.
    EXPECT_EQ(hooks->getID(), "tests-fixtures-stages-hooks");
    hooks->setFlag("coinInserted", true);
    EXPECT_EQ(kivo->flags->get("game-stages-tests-fixtures-stages-hooks-coinInserted"), true);
    EXPECT_EQ(other->getFlag("coinInserted", std::string_view("tests-fixtures-stages-hooks")), true);
    EXPECT_TRUE(other->isFlag("coinInserted", true, std::string_view("tests-fixtures-stages-hooks")));
    // Without a stage name the key is made from the reader's own id, so the flag of the other
    // stage is not seen.
    EXPECT_TRUE(other->getFlag("coinInserted").is_null());
    EXPECT_EQ(hooks->getData("code"), 1234);
    EXPECT_TRUE(hooks->getData("missing").is_null());
    EXPECT_TRUE(other->getData().is_object());
}

// dx and dy are counted from the centre of the content, with y growing downwards.
struct HitCase {
    const char* name;
    double dx, dy;
    const char* expected;  // "" for none
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class StageHits : public StageFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(StageHits, TheTopmostPropUnderThePointByHotspotForm) {
    auto stage = built("hits");
    // Disabled before the hit test, so that the point at the centre falls through to the prop
    // "under".
    stage->disableProp("disabledTop");
    const auto& c = GetParam();
    Prop* hit = stage->getPropAtPosition(cx() + c.dx, cy() + c.dy);
    // A missing hit becomes an empty text, which lets one comparison serve both the hits and the
    // misses.
    EXPECT_EQ(hit ? hit->getID() : std::string(), c.expected);
}

// The misses matter as much as the hits. Seen from (0, 100), the ring is hit about 14 units away
// at (10, 110) but not about 25 away at (18, 118), where a test of its box would still answer. At
// the height of 120 the notched polygon is hit at 73, in its left leg, and missed at 100, between
// the legs.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageHits,
    ::testing::Values(HitCase{"equalZKeepsTheEarlier", -100, 0, "lowerA"},
                      HitCase{"disabledLetsTheOneBelowThrough", 0, 0, "under"},
                      HitCase{"alongATurnedRectangle", 115, 15, "turned"},
                      HitCase{"inItsBoxButOffATurnedRectangle", 120, -20, ""},
                      HitCase{"insideACircle", 10, 110, "ring"}, HitCase{"inACirclesBoxCorner", 18, 118, ""},
                      HitCase{"polygonBody", 100, 80, "notch"}, HitCase{"polygonLeftLeg", 73, 120, "notch"},
                      HitCase{"polygonNotchIsOutside", 100, 120, ""},
                      HitCase{"sceneryIsLeftOut", -100, 100, ""}, HitCase{"nothing", -200, -140, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageFixture, HitTestsTakeSceneryAndHiddenPropsOnlyWhenAsked) {
    auto stage = built("hits");
    // The third argument lets scenery in and the fourth lets hidden props in; both are off unless
    // given.
    EXPECT_EQ(stage->getPropAtPosition(cx() - 100, cy() + 100, true)->getID(), "scenery");
    stage->hideProp("ring");
    EXPECT_EQ(stage->getPropAtPosition(cx(), cy() + 100), nullptr);
    EXPECT_EQ(stage->getPropAtPosition(cx(), cy() + 100, false, true)->getID(), "ring");
    // The list holds both overlapping props, where getPropAtPosition at the same point gives
    // lowerA alone.
    EXPECT_EQ(stage->getPropsAtPosition(cx() - 100, cy()).size(), 2u);
}

TEST_F(StageFixture, PropsOfEqualZKeepTheirDefinitionOrder) {
    auto stage = built("hits");
    std::vector<std::string> ids;
    for (Prop* p : stage->getProps()) ids.push_back(p->getID());
    // The whole list is compared, so a sort that swaps equal props would show here. The hit test
    // leans on this order: lowerA wins over lowerB because it was defined first.
    EXPECT_EQ(ids, (std::vector<std::string>{"turned", "ring", "notch", "scenery", "lowerA", "lowerB",
                                             "under", "disabledTop"}));
}

TEST_F(StageFixture, APropFileIsMergedWithItsEntryAndMissingOnesAreDropped) {
    auto stage = built("configmerge");
    // Only door2 and door3 remain: an entry whose file is missing is dropped, not kept as an empty
    // prop.
    ASSERT_EQ(stage->countProps(), 2u);
    Prop* door2 = stage->getProp("door2");
    ASSERT_NE(door2, nullptr);
    EXPECT_EQ(door2->getParams().value("stage", ""), "hallway");
    EXPECT_EQ(door2->getParams()["visual"].value("width", 0), 30);
    Prop* door3 = stage->getProp("door3");
    ASSERT_NE(door3, nullptr);
    // The entry's visual replaces the file's whole visual.
    EXPECT_FALSE(door3->getParams()["visual"].contains("width"));
    EXPECT_EQ(door3->getHotspotForm(), Prop::HotspotForm::Circle);
    EXPECT_EQ(stage->getProp("ghost"), nullptr);
}

TEST_F(StageFixture, AFolderWithoutADefinitionGivesAnEmptyStage) {
    auto stage = built("nowhere");
    EXPECT_TRUE(stage->getID().empty());
    EXPECT_EQ(stage->getVisual(), nullptr);
    EXPECT_EQ(stage->countProps(), 0u);
    // The pair of -1 stands for a stage that was not built, although build() was called and
    // returned normally.
    EXPECT_EQ(stage->getBuildTime(), std::make_pair(-1.0, -1.0));
}

TEST_F(StageFixture, NamedTimersAndTransitionsEndWithTheirStageOnly) {
    auto a = built("hooks");
    auto b = built("hallway");
    int firedA = 0, firedB = 0;
    a->performWithDelay(
        50, [&](const Json&) { ++firedA; }, 1, "blink");
    // Both stages use the name "blink" on purpose: a cancel by name alone would take the timer of
    // b along with that of a.
    b->performWithDelay(
        50, [&](const Json&) { ++firedB; }, 1, "blink");
    // A timer without a name gets a generated one of ten characters and still belongs to its
    // stage, so destroy() has to stop it as well.
    const std::string generated = a->performWithDelay(50, [&](const Json&) { ++firedA; });
    EXPECT_EQ(generated.size(), 10u);
    a->fadeOut(100);
    a->destroy();
    testing_support::stepFrames(10);
    EXPECT_EQ(firedA, 0);
    // That b's timer fired proves that enough time has passed for those of a, which makes the zero
    // above meaningful.
    EXPECT_EQ(firedB, 1);
    EXPECT_FALSE(Pockle.Transition.get("fade"));
    b->flash();
    EXPECT_TRUE(b->getTransition("flash"));
    b->destroy();
    // These frames give anything the flash left behind its chance to run after the stage is
    // destroyed.
    testing_support::stepFrames(40);
}

// Two rooms that blink a prompt under one transition name: the room left is destroyed a frame
// after the next one is built, and must not stop the new room's blinking.
TEST_F(StageFixture, ALeavingStageCancelsOnlyTheBlinkingItStillOwns) {
    auto left = built("hooks");
    auto next = built("hallway");
    auto target = std::make_shared<engine::display::Rect>(10, 10);
    int leftBlinks = 0, nextBlinks = 0;
    // A std::function, because the lambda has to call itself. Each completion starts the next
    // transition, so the chain goes on until it is cancelled. The stage, the counter and blink
    // itself are held by reference and have to outlive it.
    std::function<void(Stage&, int&)> blink = [&](Stage& stage, int& count) {
        engine::TransitionParams params;
        params.time = 100;
        // The target goes to 1.0 on even counts and to 0.01 on odd ones.
        params.values = {{"alpha", count % 2 ? 0.01 : 1.0}};
        params.onComplete = [&stage, &count, &blink] {
            ++count;
            blink(stage, count);
        };
        stage.newTransition(target, params, "to", "tapToBegin");
    };
    blink(*left, leftBlinks);
    testing_support::stepFrames(20);
    // Shows that the first stage really was blinking; otherwise its later standstill would prove
    // nothing.
    ASSERT_GT(leftBlinks, 0);
    // Starting under the same name takes "tapToBegin" over from the first stage, which owns it no
    // longer when it is destroyed below.
    blink(*next, nextBlinks);
    testing_support::stepFrames(1);
    left->destroy();
    testing_support::stepFrames(30);
    EXPECT_GT(nextBlinks, 2) << "the new room's prompt still blinks";
    // Read after the first stage is gone, so any further rise would mean that its chain survived.
    const int before = leftBlinks;
    testing_support::stepFrames(30);
    EXPECT_EQ(leftBlinks, before);
    // A timer of the same name likewise.
    int fired = 0;
    auto third = built("hooks");
    next->performWithDelay(
        100, [&](const Json&) { ++fired; }, 1, "tapToBegin");
    // Adding 10 instead of 1 makes the sum tell which timer ran: 1 would be the replaced one, 11
    // both, 0 neither.
    third->performWithDelay(
        100, [&](const Json&) { fired += 10; }, 1, "tapToBegin");
    // The stage next gave the name to a timer first, but third has taken it since, so this
    // destroy() has to leave the running timer alone.
    next->destroy();
    testing_support::stepFrames(10);
    EXPECT_EQ(fired, 10);
    third->destroy();
    // By now each stage that blinked has been destroyed, and the shared list holds no transition
    // of that name.
    EXPECT_FALSE(Pockle.Transition.get("tapToBegin"));
}

TEST_F(StageFixture, FadeOutTwiceCoversOnceAndFadesBackIn) {
    auto stage = built("hooks");
    const std::size_t before = stage->getVisual()->numChildren();
    stage->fadeOut(50);
    stage->fadeOut(50);
    // The cover is one extra child of the stage's visual; the second fadeOut has to use it again,
    // or fadeIn would leave one behind.
    EXPECT_EQ(stage->getVisual()->numChildren(), before + 1);
    testing_support::stepFrames(5);
    bool done = false;
    stage->fadeIn(50, [&] { done = true; });
    testing_support::stepFrames(10);
    EXPECT_TRUE(done);
    // The cover is removed at the end of the fade, not merely made invisible.
    EXPECT_EQ(stage->getVisual()->numChildren(), before);
    stage->destroy();
}

TEST_F(StageFixture, WindowBoundsComeFromItsBackProp) {
    auto stage = built("window");
    // The result is optional, so comparing with true also demands that there is an answer.
    EXPECT_EQ(stage->pointInBounds(cx(), cy() - 60), true);
    EXPECT_EQ(stage->pointInBounds(cx() + 150, cy()), false);
    auto hooks = built("hooks");
    // A stage without a back prop has no bounds to answer with, which callers have to tell apart
    // from a point that is outside.
    EXPECT_FALSE(hooks->pointInBounds(cx(), cy()).has_value());
}

}  // namespace

namespace {

TEST_F(StageFixture, DestroyClearsTheStagesPointsOfInterest) {
    auto stage = built("hooks");
    // This has to be the very name that destroy() clears, made from "stage-" and the stage's id.
    const std::string section = "stage-" + stage->getID();
    kivo->input->registerPointOfInterest(section, stage->getProp("button")->getVisual(), "kept-elsewhere");
    // Holding the visual keeps it alive past destroy(), so the empty list below cannot come from
    // the object having vanished.
    auto keep = stage->getProp("button")->getVisual();
    ASSERT_FALSE(kivo->input->getPointsOfInterest(section).empty());
    stage->destroy();
    EXPECT_TRUE(kivo->input->getPointsOfInterest(section).empty());
}

}  // namespace

namespace {

struct FlashModeCase {
    const char* name;
    bool grey, sepia, snapshots;
    Json colour;  // null: the default white
    std::array<float, 4> expected;
};

void PrintTo(const FlashModeCase& c, std::ostream* os) {
    *os << c.name;
}

class StageFlashModes : public StageFixture, public ::testing::WithParamInterface<FlashModeCase> {
  protected:
    void TearDown() override {
        // The settings are shared by the whole program, so a mode left on would tint what later
        // tests draw.
        Pockle.Settings.reset(std::vector<std::string>{"graphicsGrayscaleModeEnabled",
                                                       "graphicsSepiaModeEnabled", "graphicsUseSnapshots"},
                              true);
        StageFixture::TearDown();
    }
};

TEST_P(StageFlashModes, TheFlashTakesTheColourModeWithoutSnapshots) {
    const auto& c = GetParam();
    // The modes are set before the stage is built and before the flash picks its colour.
    Pockle.Settings.set("graphicsGrayscaleModeEnabled", c.grey, true);
    Pockle.Settings.set("graphicsSepiaModeEnabled", c.sepia, true);
    Pockle.Settings.set("graphicsUseSnapshots", c.snapshots, true);
    auto stage = built("hooks");
    stage->flash(nullptr, 500, c.colour);
    auto* group = dynamic_cast<engine::display::Group*>(stage->getVisual().get());
    ASSERT_NE(group, nullptr);
    // The flash is added last and so is the topmost child. No frame is stepped, so the colour is
    // read as the flash begins.
    auto* rect = dynamic_cast<engine::display::Rect*>(group->child(group->numChildren() - 1).get());
    ASSERT_NE(rect, nullptr);
    const auto fill = rect->fill().colour;
    EXPECT_NEAR(fill.r, c.expected[0], 1e-3);
    EXPECT_NEAR(fill.g, c.expected[1], 1e-3);
    EXPECT_NEAR(fill.b, c.expected[2], 1e-3);
    EXPECT_NEAR(fill.a, c.expected[3], 1e-3);
    stage->destroy();
}

// Grey is the plain average of the three channels: red gives 1/3 and {0, 0.3, 0.9} gives 0.4.
// Sepia weighs them and stops at 1: white would give 1.351, 1.203 and 0.937, hence {1, 1, 0.937}.
// Alpha passes through both unchanged. With snapshots on, the colour stays as given even in grey
// mode, since tinting it here as well would apply the mode twice.
INSTANTIATE_TEST_SUITE_P(
    Stage, StageFlashModes,
    ::testing::Values(
        FlashModeCase{"no mode leaves white", false, false, false, nullptr, {1, 1, 1, 1}},
        FlashModeCase{"grey turns red into a third",
                      true,
                      false,
                      false,
                      Json::array({1, 0, 0}),
                      {1 / 3.0f, 1 / 3.0f, 1 / 3.0f, 1}},
        FlashModeCase{"sepia tints white", false, true, false, nullptr, {1, 1, 0.937f, 1}},
        FlashModeCase{"sepia keeps the alpha",
                      false,
                      true,
                      false,
                      Json::array({0.2, 0.4, 0.6, 0.5}),
                      {0.2 * 0.393 + 0.4 * 0.769 + 0.6 * 0.189, 0.2 * 0.349 + 0.4 * 0.686 + 0.6 * 0.168,
                       0.2 * 0.272 + 0.4 * 0.534 + 0.6 * 0.131, 0.5f}},
        FlashModeCase{
            "grey wins over sepia", true, true, false, Json::array({0, 0.3, 0.9}), {0.4f, 0.4f, 0.4f, 1}},
        FlashModeCase{"snapshots leave the colour to the filter",
                      true,
                      false,
                      true,
                      Json::array({1, 0, 0}),
                      {1, 0, 0, 1}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest takes only letters, digits and underscores in these names, so "no mode leaves
        // white" becomes "no_mode_leaves_white".
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The magnifier needs real captures: a GL context one pixel a content unit.
class StageZoom : public StageFixture {
  protected:
    void SetUp() override {
        // Checked first, because without a context there is nothing to capture from.
        ASSERT_TRUE(gl.ok());
        StageFixture::SetUp();
        auto& cursor = Pockle.Cursor;
        // A large red mark on the cursor, so a capture that holds it shows.
        marker = engine::display::newRect(cursor.group().get(), 0, 0, 30, 30);
        marker->setFillColor({1, 0, 0, 1});
        cursor.enable();
        cursor.show();
        // The red mark sits exactly where the tests zoom, so it would fill the middle of a capture
        // that failed to leave it out.
        cursor.setPosition(x, y);
    }
    void TearDown() override {
        // The cursor's group is shared and outlives the test, so the mark has to be taken off it
        // by hand.
        marker->removeSelf();
        Pockle.Settings.reset("debugTrailerModeEnabled", true);
        StageFixture::TearDown();
    }
    // The capture the stage put over the screen: the display's topmost image.
    std::shared_ptr<engine::display::Image> zoomCapture() const {
        auto* root = engine::display::Display::current().stage().get();
        // Later children are drawn on top, so the search runs from the end. The decrement inside
        // the condition lets the unsigned index visit 0 and then stop without wrapping round.
        for (std::size_t i = root->numChildren(); i-- > 0;)
            if (auto image = std::dynamic_pointer_cast<engine::display::Image>(root->child(i))) return image;
        return nullptr;
    }

    testing_support::GlContext gl{569, 320};
    std::shared_ptr<engine::display::Rect> marker;
    // Whole numbers, so that cutting a fraction off a nearby point leads back to exactly these.
    const double x = 200, y = 150;
};

TEST_F(StageZoom, TheCursorIsLeftOutOfTheCaptureAndShownAgain) {
    auto stage = built("hooks");
    // On top, as each frame puts it.
    Pockle.Cursor.toFront();
    // Captured as it stands the cursor shows red at the point.
    auto plain = engine::display::Display::current().captureBoundsTexture(
        engine::display::Bounds::of(x - 50, y - 50, x + 50, y + 50));
    ASSERT_NE(plain, nullptr);
    // This is the control: it proves that the mark does reach a capture, without which its absence
    // further down would mean nothing.
    EXPECT_GT(testing_support::pixelAt(*plain, 50, 50)[0], 200);
    EXPECT_LT(testing_support::pixelAt(*plain, 50, 50)[1], 50);
    // zoomArea cuts the fractions off and writes the result back into the record: 200.7 becomes
    // 200, where rounding would give 201.
    Json point = {{"x", x + 0.7}, {"y", y + 0.2}};
    stage->zoomArea(point, 2, 50);
    EXPECT_EQ(point["x"], static_cast<int>(x));
    EXPECT_EQ(point["y"], static_cast<int>(y));
    auto image = zoomCapture();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->texture(), nullptr);
    const auto seen = testing_support::pixelAt(*image->texture(), 50, 50);
    // High red alone would also be true of white, so low green is needed to recognise the mark.
    EXPECT_FALSE(seen[0] > 200 && seen[1] < 50) << "the cursor's red shows in the capture";
    EXPECT_DOUBLE_EQ(image->xScale, 2);
    EXPECT_DOUBLE_EQ(image->x, x);
    EXPECT_DOUBLE_EQ(image->y, y);
    EXPECT_TRUE(Pockle.Cursor.isVisible());
    stage->destroy();
    // The test's own pointer keeps the image alive, so a null parent shows that it was taken off
    // the display.
    EXPECT_EQ(image->parent(), nullptr);
}

TEST_F(StageZoom, TrailerModeKeepsTheCursorHidden) {
    Pockle.Settings.set("debugTrailerModeEnabled", true, true);
    auto stage = built("hooks");
    Json point = {{"x", x}, {"y", y}};
    stage->zoomArea(point);
    // SetUp showed the cursor. Unlike in the test above, it is not shown again after the zoom.
    EXPECT_FALSE(Pockle.Cursor.isVisible());
    stage->destroy();
}

TEST_F(StageZoom, TheSamePositionCapturesOnceAndClearZoomRemovesIt) {
    auto stage = built("hooks");
    Json point = {{"x", x}, {"y", y}};
    stage->zoomArea(point);
    auto first = zoomCapture();
    ASSERT_NE(first, nullptr);
    // 200.9 is cut to 200, the position already captured, so the same image has to stay in place.
    Json again = {{"x", x + 0.9}, {"y", y}};
    stage->zoomArea(again);
    EXPECT_EQ(zoomCapture(), first);
    // An ordinary frame must neither drop the capture nor make a new one.
    stage->update(16);
    EXPECT_EQ(zoomCapture(), first);
    Json moved = {{"x", x + 5}, {"y", y}};
    stage->zoomArea(moved);
    auto second = zoomCapture();
    EXPECT_NE(second, first);
    // The old capture leaves the display when the new one comes, so they do not pile up as the
    // pointer moves.
    EXPECT_EQ(first->parent(), nullptr);
    stage->clearZoom();
    EXPECT_EQ(second->parent(), nullptr);
    stage->destroy();
}

struct ZoomMaskCase {
    const char* name;
    const char* platform;
    double maskScale;
};

void PrintTo(const ZoomMaskCase& c, std::ostream* os) {
    *os << c.name;
}

class StageZoomMask : public StageZoom, public ::testing::WithParamInterface<ZoomMaskCase> {};

TEST_P(StageZoomMask, TheMaskIsLoadedOnceAStageAtItsPlatformsScale) {
    // Set before the stage is built, so the whole test runs under the chosen platform.
    engine::setPlatform(*engine::profileForName(GetParam().platform));
    auto stage = built("hooks");
    Json point = {{"x", x}, {"y", y}};
    stage->zoomArea(point);
    auto first = zoomCapture();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->mask(), nullptr);
    EXPECT_DOUBLE_EQ(first->maskScaleX, GetParam().maskScale);
    EXPECT_DOUBLE_EQ(first->maskScaleY, GetParam().maskScale);
    Json moved = {{"x", x + 10}, {"y", y + 10}};
    stage->zoomArea(moved);
    // The image is a new one but the mask is the same object, so moving the magnifier does not
    // load the file again.
    EXPECT_EQ(zoomCapture()->mask(), first->mask());
    stage->destroy();
}

INSTANTIATE_TEST_SUITE_P(Stage, StageZoomMask,
                         ::testing::Values(ZoomMaskCase{"desktop", "linux", 1.25},
                                           ZoomMaskCase{"console", "switch", 1.15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageZoom, WithoutAMaskFileTheCaptureIsUnmasked) {
    const engine::files::Directories kept = engine::files::directories();
    engine::files::Directories empty = kept;
    // Resources now point to a folder that exists but is empty, so the mask file cannot be found.
    empty.resource = dirs.root() / "noResources";
    std::filesystem::create_directories(empty.resource);
    engine::files::configure(empty);
    // build() is not called: the magnifier works without a definition or any props.
    Stage stage("nowhere");
    Json point = {{"x", x}, {"y", y}};
    stage.zoomArea(point);
    auto image = zoomCapture();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mask(), nullptr);
    // The capture is taken down before the directories are put back.
    stage.clearZoom();
    engine::files::configure(kept);
}

}  // namespace
