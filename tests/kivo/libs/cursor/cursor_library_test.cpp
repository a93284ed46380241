/*
 * Checks the cursor the library draws: a display group whose children are named states, with the
 * current one shown. Placing, visibility, idle sleep and highlighting all act on that group or its
 * current state. Idle time and fades run on the engine's step clock, so tests step frames instead
 * of waiting. update() lifts the group to the top of the stage and wakes the cursor when no
 * position is on record, as after init. The cursor is one shared object, which SetUp initialises
 * again for each test.
 */
#include "kivo/libs/cursor/cursor_library.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/platform/profile.h"
#include "engine/render/image_io.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/window_control.h"
#include "kivo/libs/pockle.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

using testing_support::stepFrames;

using pockle::CursorLibrary;
namespace display = engine::display;

namespace {

constexpr int kFramesPerSecond = engine::Runtime::kFramesPerSecond;

// Rounds up to whole frames and adds one, so at least ms have passed after that many steps. At 60
// frames a second, 250 ms would be 15 frames plus 1, which makes 16.
int framesFor(double ms) {
    return static_cast<int>(std::ceil(ms * kFramesPerSecond / 1000.0)) + 1;
}

// Casting to a reference throws std::bad_cast when the object is no shape, so a wrong type fails
// the test instead of giving a null pointer to read through.
display::Rgba fillOf(const display::DisplayObjectPtr& object) {
    return dynamic_cast<display::ShapeObject&>(*object).fill().colour;
}

class CursorTest : public ::testing::Test {
  protected:
    CursorLibrary& cursor = Pockle.Cursor;
    testing_support::TempDirs dirs;

    void SetUp() override { cursor.init(); }

    // A 16 by 16 state image on disk.
    engine::files::Path imageFile(const char* name) {
        // 2 by 2 pixels of four bytes each need 16 bytes. The states still measure 16 across on
        // screen in the tests below, so that size is not the file's pixel count.
        auto texture = engine::render::Texture::fromPixels(2, 2, std::vector<std::uint8_t>(16, 255));
        auto path = dirs.root() / name;
        EXPECT_TRUE(engine::render::saveImageFile(*texture, path));
        return path;
    }
    // Writes the image file first, then lays the entries of extra over the definition, so they can
    // add an offset or a fillColour and would also replace the name or image.
    Json stateDefinition(const char* name, Json extra = Json::object()) {
        Json d{{"name", name}, {"image", imageFile((std::string(name) + ".png").c_str()).string()}};
        for (auto& [k, v] : extra.items()) d[k] = v;
        return d;
    }
    // The first update after init finds no position on record and takes that as a move, which
    // wakes the cursor and starts the idle timer if it is on.
    void awake() {
        cursor.enable();
        cursor.show();
        cursor.update();
    }
};

}  // namespace

TEST_F(CursorTest, ReachedThroughThePockleTable) {
    EXPECT_EQ(&Pockle.Cursor, &CursorLibrary::instance());
}

// ---- start ----

TEST_F(CursorTest, InitMakesAHiddenGroupAtTheCentreWithTheDefaultCircle) {
    const auto& screen = display::Display::current();
    EXPECT_DOUBLE_EQ(cursor.group()->x, screen.contentCenterX());
    EXPECT_DOUBLE_EQ(cursor.group()->y, screen.contentCenterY());
    EXPECT_FALSE(cursor.group()->isVisible);
    EXPECT_EQ(cursor.group()->parent(), screen.stage().get());
    EXPECT_EQ(cursor.getCurrentState(), "default");
    auto circle = std::dynamic_pointer_cast<display::Circle>(cursor.getState());
    ASSERT_NE(circle, nullptr);
    EXPECT_DOUBLE_EQ(circle->contentBounds().width(), 10);
    EXPECT_TRUE(cursor.isEnabled());
    EXPECT_FALSE(cursor.isIdle());
    EXPECT_FALSE(cursor.getHighlightColour().has_value());
    EXPECT_FALSE(engine::system::WindowControl::instance().cursorVisible());  // desktop draws its own
}

TEST_F(CursorTest, InitOptions) {
    // With hideWhenIdle the cursor starts out asleep at idle opacity, before idleTime has run at
    // all. A highlight colour of three channels gets an opacity of 1.
    cursor.init(Json{{"highlightColour", {1, 0.5, 0}}, {"hideWhenIdle", true}, {"idleTime", 1000}});
    EXPECT_EQ(cursor.getHighlightColour(), (CursorLibrary::Colour{1, 0.5, 0, 1}));
    EXPECT_TRUE(cursor.isIdleTimerEnabled());
    EXPECT_TRUE(cursor.isIdle());
    EXPECT_DOUBLE_EQ(cursor.group()->alpha, CursorLibrary::kIdleAlpha);
    EXPECT_EQ(cursor.options()["idleTime"], 1000);
}

TEST_F(CursorTest, OnAPhoneItStaysOffForGood) {
    // SetUp's init has already run, so a second one is needed to pick up this profile. The system
    // pointer stays visible here, and neither enable() nor show() overrules that.
    engine::setPlatform(*engine::profileForName("android"));
    cursor.init();
    EXPECT_FALSE(cursor.isEnabled());
    EXPECT_TRUE(engine::system::WindowControl::instance().cursorVisible());
    cursor.enable();
    cursor.show();
    EXPECT_FALSE(cursor.isEnabled());
    EXPECT_FALSE(cursor.isVisible());
    EXPECT_TRUE(cursor.onMobile());
    EXPECT_FALSE(cursor.onDesktop());
}

TEST_F(CursorTest, PlatformClasses) {
    struct Case {
        const char* platform;
        bool mobile, desktop, console;
    };
    // The tvos profile belongs to none of the three classes, so "not mobile" must not be read as
    // "desktop".
    for (const Case& c : {Case{"linux", false, true, false}, Case{"windows", false, true, false},
                          Case{"ios", true, false, false}, Case{"switch", false, false, true},
                          Case{"tvos", false, false, false}}) {
        engine::setPlatform(*engine::profileForName(c.platform));
        EXPECT_EQ(cursor.onMobile(), c.mobile) << c.platform;
        EXPECT_EQ(cursor.onDesktop(), c.desktop) << c.platform;
        EXPECT_EQ(cursor.onConsole(), c.console) << c.platform;
    }
    EXPECT_FALSE(cursor.inSimulator());
    // The answer comes from the profile's environment field, not its name: this copy of linux
    // differs in that field alone.
    auto simulator = *engine::profileForName("linux");
    simulator.environment = "simulator";
    engine::setPlatform(simulator);
    EXPECT_TRUE(cursor.inSimulator());
}

// ---- visibility ----

TEST_F(CursorTest, SeenOnlyWhenEnabledShownAndAwake) {
    cursor.show();
    EXPECT_TRUE(cursor.isVisible());
    cursor.sleep(true);
    // Sleep works through opacity and leaves the group's own flag set, so isVisible() has to look
    // beyond that flag. Passing true skips the fade, so no frames need to be stepped.
    EXPECT_TRUE(cursor.group()->isVisible);
    EXPECT_FALSE(cursor.isVisible());  // faded to 0.01
    cursor.wakeUp();
    EXPECT_TRUE(cursor.isVisible());
    cursor.disable();
    EXPECT_FALSE(cursor.isVisible());
    // A show() while disabled is dropped, not kept for later: after enable() the cursor stays
    // unseen until show() is called again.
    cursor.show();
    EXPECT_FALSE(cursor.isVisible());
    cursor.enable();
    EXPECT_FALSE(cursor.isVisible());  // enabling does not show
    cursor.show();
    EXPECT_TRUE(cursor.isVisible());
    cursor.hide();
    EXPECT_TRUE(cursor.isEnabled());
}

TEST_F(CursorTest, UpdateKeepsTheCursorOnTop) {
    // A new object is added at the end of the stage's children, which puts it in front of the
    // cursor until the next update.
    auto other = display::newRect(nullptr, 0, 0, 5, 5);
    EXPECT_NE(display::Display::current().stage()->children().back(), cursor.group());
    cursor.update();
    EXPECT_EQ(display::Display::current().stage()->children().back(), cursor.group());
}

// ---- idle ----

TEST_F(CursorTest, IdleSleepAndFadeOnTheStepClock) {
    cursor.init(Json{{"hideWhenIdle", true}, {"idleTime", 1000}, {"idleFadeOutTime", 250}});
    ASSERT_TRUE(cursor.isIdle());
    awake();  // the first update wakes it
    EXPECT_TRUE(cursor.isAwake());
    EXPECT_DOUBLE_EQ(cursor.group()->alpha, 1);

    // The two steps bracket the limit. At 60 frames a second framesFor(1000) is 61, so the cursor
    // must be awake after 58 frames and asleep after 61.
    stepFrames(framesFor(1000) - 3);
    EXPECT_TRUE(cursor.isAwake());
    stepFrames(3);
    EXPECT_TRUE(cursor.isIdle());  // asleep, still fading
    EXPECT_GT(cursor.group()->alpha, CursorLibrary::kIdleAlpha);
    stepFrames(framesFor(250));
    EXPECT_DOUBLE_EQ(cursor.group()->alpha, CursorLibrary::kIdleAlpha);
    EXPECT_FALSE(cursor.isVisible());

    cursor.setPosition(100, 100);  // a move wakes it at once
    EXPECT_TRUE(cursor.isAwake());
    EXPECT_DOUBLE_EQ(cursor.group()->alpha, 1);
}

TEST_F(CursorTest, MovesWhileAwakeDoNotPostponeTheSleep) {
    cursor.init(Json{{"hideWhenIdle", true}, {"idleTime", 1000}});
    awake();
    // Runs as many frames as the test above, but with a move before each. The timer counts from
    // the wake, and moving an awake cursor does not restart it.
    for (int i = 0; i < framesFor(1000) - 3; ++i) {
        cursor.setPosition(50 + i, 80);
        engine::runtime().step();
    }
    EXPECT_TRUE(cursor.isAwake());
    stepFrames(3);  // 1000 ms after it woke, though it moved a moment ago
    EXPECT_TRUE(cursor.isIdle());
}

TEST_F(CursorTest, WakeUpRestoresOpacityMidFade) {
    cursor.init(Json{{"hideWhenIdle", true}, {"idleTime", 500}, {"idleFadeOutTime", 250}});
    awake();
    // A few frames past the idle time falls inside the 250 ms fade, so wakeUp() has a running fade
    // to cancel.
    stepFrames(framesFor(500) + 3);
    ASSERT_TRUE(cursor.isIdle());
    cursor.wakeUp();
    stepFrames(framesFor(250));
    EXPECT_DOUBLE_EQ(cursor.group()->alpha, 1);  // the fade was cancelled
    stepFrames(framesFor(500));
    EXPECT_TRUE(cursor.isIdle());  // and the timer restarted
}

TEST_F(CursorTest, SleepOnAnIdleCursorStartsNoNewFade) {
    cursor.sleep();
    stepFrames(framesFor(250));
    ASSERT_DOUBLE_EQ(cursor.group()->alpha, CursorLibrary::kIdleAlpha);
    // The 0.5 is a marker: a new fade would pull it down to idle opacity within the frames stepped
    // below. The later sleep(true) does set the opacity, even though the cursor is already asleep.
    cursor.group()->alpha = 0.5;
    cursor.sleep();
    stepFrames(framesFor(250));
    EXPECT_DOUBLE_EQ(cursor.group()->alpha, 0.5);
    cursor.sleep(true);
    EXPECT_DOUBLE_EQ(cursor.group()->alpha, CursorLibrary::kIdleAlpha);
}

TEST_F(CursorTest, IdleTimerSwitches) {
    EXPECT_FALSE(cursor.isIdleTimerEnabled());
    awake();
    stepFrames(framesFor(3000));
    EXPECT_TRUE(cursor.isAwake());  // off: never sleeps by itself

    cursor.enableIdleTimer(400, 100);
    EXPECT_TRUE(cursor.isIdleTimerEnabled());
    cursor.sleep(true);
    cursor.update();  // the position record was forgotten: wakes and starts the timer
    EXPECT_TRUE(cursor.isAwake());
    stepFrames(framesFor(400));
    EXPECT_TRUE(cursor.isIdle());

    cursor.wakeUp();
    // wakeUp() has just started the timer, so switching it off must also stop the one already
    // running.
    cursor.disableIdleTimer();
    stepFrames(framesFor(400));
    EXPECT_TRUE(cursor.isAwake());
}

TEST_F(CursorTest, DisabledCursorDoesNotWakeFromIdle) {
    // The order matters: the cursor must be asleep before it is disabled, so that the ignored
    // wakeUp() leaves something to see.
    cursor.sleep(true);
    cursor.disable();
    cursor.wakeUp();
    EXPECT_TRUE(cursor.isIdle());
}

// ---- placing ----

struct ClampCase {
    const char* name;
    double x, y;
    double scale;
    double expectX, expectY;
};

TEST_F(CursorTest, PositionIsClampedIntoTheSafeArea) {
    const auto& screen = display::Display::current();
    // The far edges lie at W + X0 and H + Y0, because the visible area need not start at 0. The
    // limit keeps half the cursor's width inside: 10 / 2 = 5 at scale 1 and 10 at scale 2, hence W
    // + X0 - 10 in the last case.
    const double W = screen.actualContentWidth(), H = screen.actualContentHeight();
    const double X0 = screen.safeScreenOriginX(), Y0 = screen.safeScreenOriginY();
    // The default circle is 10 wide, centred on the group's origin.
    const std::vector<ClampCase> cases = {
        {"Inside", 100, 120, 1, 100, 120},
        {"BeyondRight", W + X0 + 50, 120, 1, W + X0 - 5, 120},
        {"BeyondLeft", X0 - 50, 120, 1, X0 + 5, 120},
        {"BelowBottom", 100, H + Y0 + 50, 1, 100, H + Y0 - 5},
        {"AboveTop", 100, Y0 - 3, 1, 100, Y0 + 5},
        {"CornerScaled", W + X0 + 1, H + Y0 + 1, 2, W + X0 - 10, H + Y0 - 10},
    };
    for (const auto& c : cases) {
        // Scale comes first because the clamp works with the size at the time of the move.
        // getPosition() then reports the clamped point, not the one asked for.
        cursor.setScale(c.scale);
        cursor.setPosition(c.x, c.y);
        EXPECT_DOUBLE_EQ(cursor.getPosition().x, c.expectX) << c.name;
        EXPECT_DOUBLE_EQ(cursor.getPosition().y, c.expectY) << c.name;
        EXPECT_DOUBLE_EQ(cursor.group()->x, c.expectX) << c.name;
        EXPECT_DOUBLE_EQ(cursor.group()->y, c.expectY) << c.name;
    }
}

TEST_F(CursorTest, ClampPutsAnOffsetImagesEdgeOnTheScreenEdge) {
    const auto& screen = display::Display::current();
    const double right = screen.actualContentWidth() + screen.safeScreenOriginX();
    const double bottom = screen.actualContentHeight() + screen.safeScreenOriginY();
    // The offset is a share of the image's size: 0.5 * 16 = 8 across and 0.25 * 16 = 4 down. That
    // moves the image off the group's origin, so a clamp by half the width would miss the screen
    // edge.
    cursor.createState(stateDefinition("pointer", Json{{"offset", {{"x", 0.5}, {"y", 0.25}}}}));
    cursor.setState("pointer");
    auto image = cursor.getState();
    EXPECT_DOUBLE_EQ(image->x, 8);
    EXPECT_DOUBLE_EQ(image->y, 4);
    cursor.setPosition(right + 40, bottom + 40);
    EXPECT_NEAR(image->contentBounds().xMax, right, 1e-9);
    EXPECT_NEAR(image->contentBounds().yMax, bottom, 1e-9);
}

TEST_F(CursorTest, DisabledCursorRemembersWhereItWouldStand) {
    cursor.setPosition(100, 100);
    cursor.disable();
    // While disabled the new point is recorded but the group stays at 100. Enabling does not catch
    // up either; the group moves with the next setPosition() to a different point.
    cursor.setPosition(150, 160);
    EXPECT_DOUBLE_EQ(cursor.group()->x, 100);
    EXPECT_EQ(cursor.getPosition(), (CursorLibrary::Point{150, 160}));
    cursor.enable();
    EXPECT_DOUBLE_EQ(cursor.group()->x, 100);
    cursor.setPosition(170, 160);
    EXPECT_DOUBLE_EQ(cursor.group()->x, 170);
}

TEST_F(CursorTest, NoWakeKeepsASleepingCursorAsleep) {
    cursor.setPosition(100, 100);
    cursor.sleep(true);
    // The third argument moves the cursor without waking it. The point is still recorded, so
    // repeating 120, 100 below is no move, while 121 is one.
    cursor.setPosition(120, 100, true);
    EXPECT_TRUE(cursor.isIdle());
    EXPECT_DOUBLE_EQ(cursor.group()->x, 120);
    cursor.setPosition(120, 100);  // the same point: no move, no wake
    EXPECT_TRUE(cursor.isIdle());
    cursor.setPosition(121, 100);
    EXPECT_TRUE(cursor.isAwake());
}

// ---- states ----

TEST_F(CursorTest, ConfiguredStatesShowOneAtATime) {
    cursor.createState(stateDefinition("hand"));
    cursor.createState(stateDefinition("look"));
    EXPECT_EQ(cursor.getCurrentState(), "default");
    EXPECT_TRUE(cursor.getState("default")->isVisible);
    EXPECT_FALSE(cursor.getState("hand")->isVisible);
    EXPECT_FALSE(cursor.getState("look")->isVisible);
    cursor.setState("hand");
    EXPECT_FALSE(cursor.getState("default")->isVisible);
    EXPECT_TRUE(cursor.getState("hand")->isVisible);
    EXPECT_DOUBLE_EQ(cursor.getState("hand")->contentBounds().width(), 16);
    // An unknown name leaves the current state in place, and getState() with such a name returns
    // the current state. A missing state is therefore recognised by comparing with getState(), not
    // with null.
    cursor.setState("nosuch");
    EXPECT_EQ(cursor.getCurrentState(), "hand");
    EXPECT_TRUE(cursor.getState("hand")->isVisible);
    EXPECT_EQ(cursor.getState("nosuch"), cursor.getState("hand"));
    EXPECT_EQ(cursor.getState(), cursor.getState("hand"));
}

TEST_F(CursorTest, StateDefinitions) {
    // Counting children reveals leftovers: noImage adds none, replacing tinted leaves before + 1,
    // and destroying it returns to before.
    const std::size_t before = cursor.group()->numChildren();
    cursor.createState(Json{{"name", "noImage"}});
    EXPECT_EQ(cursor.group()->numChildren(), before);
    EXPECT_EQ(cursor.getState("noImage"), cursor.getState());

    cursor.createState(stateDefinition("tinted", Json{{"fillColour", {0.2, 0.4, 0.6}}}));
    EXPECT_EQ(fillOf(cursor.getState("tinted")), (display::Rgba{0.2f, 0.4f, 0.6f, 1}));

    // A state of an existing name replaces it.
    auto first = cursor.getState("tinted");
    cursor.createState(stateDefinition("tinted"));
    EXPECT_NE(cursor.getState("tinted"), first);
    // The local shared pointer keeps the replaced object alive, so its missing parent can be
    // checked.
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(cursor.group()->numChildren(), before + 1);

    cursor.destroyState("tinted");
    EXPECT_EQ(cursor.group()->numChildren(), before);
    EXPECT_EQ(cursor.getState("tinted"), cursor.getState());
}

TEST_F(CursorTest, ChangeOfStateReappliesIdleOpacity) {
    cursor.createState(stateDefinition("hand"));
    cursor.sleep(true);
    cursor.group()->alpha = 0.7;  // as if a fade were under way
    cursor.setState("hand");
    EXPECT_DOUBLE_EQ(cursor.group()->alpha, CursorLibrary::kIdleAlpha);
    EXPECT_TRUE(cursor.isIdle());
}

// ---- highlight ----

TEST_F(CursorTest, HighlightTintsTheCurrentAndEveryNewState) {
    cursor.createState(stateDefinition("hand", Json{{"fillColour", {0, 1, 0}}}));
    cursor.setHighlightColour(1, 0, 0);
    // Sleeping first shows that highlight() wakes the cursor as well as tinting it.
    cursor.sleep(true);
    cursor.highlight();
    EXPECT_TRUE(cursor.isHighlighted());
    EXPECT_TRUE(cursor.isAwake());
    EXPECT_EQ(fillOf(cursor.getState("default")), (display::Rgba{1, 0, 0, 1}));
    // The tint has to be applied on the switch, since hand was not the current state when
    // highlight() ran.
    cursor.setState("hand");
    EXPECT_EQ(fillOf(cursor.getState("hand")), (display::Rgba{1, 0, 0, 1}));
    cursor.unhighlight();
    EXPECT_FALSE(cursor.isHighlighted());
    EXPECT_EQ(fillOf(cursor.getState("hand")), (display::Rgba{1, 1, 1, 1}));  // white, not its own green
}

TEST_F(CursorTest, HighlightWithoutColourOnlyMarks) {
    // Init left no highlight colour, so the mark is set while the fill stays white.
    cursor.highlight();
    EXPECT_TRUE(cursor.isHighlighted());
    EXPECT_EQ(fillOf(cursor.getState()), (display::Rgba{1, 1, 1, 1}));
}

TEST_F(CursorTest, DestroyRemovesTheGroup) {
    // Holding the group here keeps it alive past destroy(), so its parent and children can still
    // be read.
    auto group = cursor.group();
    cursor.destroy();
    EXPECT_EQ(group->parent(), nullptr);
    EXPECT_EQ(group->numChildren(), 0u);
}
