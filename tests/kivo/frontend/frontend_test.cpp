/*
 * Starts the whole game in-process and checks, through the global kivo, what is open, in front,
 * blurred, saved or offered after a click, a toggle, a reset or a change of window size. Injected
 * input is taken up when engine::runtime().step() runs a frame, so those tests inject, step and
 * then assert. The game fixtures share one start, loadCore() and a step, after which hidePopup()
 * answers the full-screen offer unless the offer itself is measured. The font and configuration
 * tests need no running game and build a Frontend from JSON.
 */
#include "kivo/frontend/frontend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "engine/display/display.h"
#include "engine/input/input_events.h"
#include "engine/platform/profile.h"
#include "engine/render/image_io.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/elements/button.h"
#include "kivo/frontend/screens/load_game.h"
#include "kivo/frontend/screens/main_menu.h"
#include "kivo/frontend/slot_thumbnail.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

namespace {

class FrontendMenu : public ::testing::Test {
  protected:
    // A fatal assertion here ends SetUp and GoogleTest then skips the test body, so no test goes
    // on with a null kivo or a closed menu.
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        engine::runtime().step();
        ASSERT_TRUE(kivo->frontend->isOpen());
        // The fresh slot's full-screen offer stands over the menu; the tests of popups answer it.
        kivo->frontend->hidePopup();
    }
    MainMenu& menu() { return *dynamic_cast<MainMenu*>(kivo->frontend->getScreen("mainMenu")); }
    // A press and a release of the mouse on the menu's play button.
    void clickPlay() {
        auto play = menu().playButton()->getVisual();
        // The press and the release each get a frame of their own: both injected before a single
        // step would leave only the last state to be seen. The second injectMouse passes no
        // buttons, which is the release.
        engine::MouseButtons down;
        down.primary = true;
        engine::input().injectMouse(play->x, play->y, down);
        engine::runtime().step();
        engine::input().injectMouse(play->x, play->y);
        engine::runtime().step();
    }
    // Members are built before SetUp runs, so the temporary directories are in place when
    // loadCore() starts the game.
    testing_support::TempDirs dirs;
};

TEST_F(FrontendMenu, TheMenusStandInFrontOfTheRoom) {
    const auto& stage = *engine::display::Display::current().stage();
    Stage* room = kivo->theatre->getCurrentStage();
    ASSERT_NE(room, nullptr);
    // Later children of the stage are drawn over earlier ones, so the indices must rise from the
    // room to the frontend's visual to the menu screen. The background stage sits inside the
    // frontend's visual and so stays behind the menu too.
    EXPECT_GT(stage.indexOf(kivo->frontend->getVisual().get()), stage.indexOf(room->getContainer().get()));
    EXPECT_GT(stage.indexOf(menu().getVisual().get()), stage.indexOf(kivo->frontend->getVisual().get()));
    ASSERT_NE(kivo->frontend->getBackgroundStage(), nullptr);
    EXPECT_EQ(kivo->frontend->getBackgroundStage()->getContainer()->parent(),
              kivo->frontend->getVisual().get());
}

TEST_F(FrontendMenu, AClickOnPlayStartsTheGame) {
    clickPlay();
    EXPECT_FALSE(kivo->frontend->isOpen());
    EXPECT_TRUE(kivo->gameStarted());
    Stage* room = kivo->theatre->getCurrentStage();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isVisible());
}

// A new game whose first stage has no definition stays in the menu, never an empty screen.
TEST_F(FrontendMenu, PlayWithoutAFirstStageKeepsTheMenu) {
    // The flag is cleared as well as the theatre replaced: a stored current stage could otherwise
    // be resumed, and the missing first stage would not be asked for.
    kivo->theatre = std::make_unique<Theatre>(Json{{"firstStage", "gone"}});
    kivo->flags->set("theatre-currentStage", nullptr);
    testing_support::PrintCapture prints;
    clickPlay();
    EXPECT_TRUE(kivo->frontend->isOpen());
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "mainMenu");
    EXPECT_NE(kivo->frontend->getBackgroundStage(), nullptr);
    EXPECT_FALSE(kivo->gameStarted());
    EXPECT_EQ(kivo->theatre->getCurrentStage(), nullptr);
    EXPECT_TRUE(prints.contains("Stage error: the first stage 'gone' has no definition file"));
    // The global kivo holds the theatre, so the one that cannot start is swapped out before the
    // test ends.
    kivo->theatre = std::make_unique<Theatre>();
}

// The same press and release as clickPlay(), two frames included, so that only the position can
// explain the different outcome.
TEST_F(FrontendMenu, AClickElsewhereStartsNothing) {
    engine::MouseButtons down;
    down.primary = true;
    engine::input().injectMouse(10, 10, down);
    engine::runtime().step();
    engine::input().injectMouse(10, 10);
    engine::runtime().step();
    EXPECT_TRUE(kivo->frontend->isOpen());
    EXPECT_FALSE(kivo->gameStarted());
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The game on a real GL context, so that opening the menus can capture the room.
class FrontendToggle : public ::testing::Test {
  protected:
    // The first toggle goes into play before the listener is added, so its "closed" event does not
    // reach the list and each test begins with no events and no saves counted.
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        loadCore();
        ASSERT_NE(kivo, nullptr);
        engine::runtime().step();
        kivo->frontend->hidePopup();
        kivo->frontend->toggle();  // into play
        ASSERT_FALSE(kivo->frontend->isOpen());
        listener = engine::runtime().events().addEventListener("kivo", [this](const Json& e) {
            const std::string type = e.value("type", "");
            if (type == "frontend") events.push_back(e.value("phase", ""));
            if (type == "save" && e.value("phase", "") == "began") ++saves;
            return false;
        });
    }
    // The listener captures this and has to go before the fixture does. The platform is put back
    // because cases of ToggleOpen change it for the whole process, and the font cases further down
    // expect their "linux" keys to match.
    void TearDown() override {
        engine::runtime().events().removeEventListener(listener);
        engine::setPlatform(*engine::profileForName("linux"));
    }
    // Declared first, so the context is made before the other members and destroyed after them.
    testing_support::GlContext gl{569, 320};
    testing_support::TempDirs dirs;
    engine::ListenerId listener = 0;
    std::vector<std::string> events;
    int saves = 0;
};

// What happens between play and the toggle under test. The last three set a platform profile and
// then reset, while Reset keeps the running platform.
enum class Before { Nothing, Reset, ResetOnMacos, ResetOnAPhone, ResetOnTheConsole };
struct ToggleCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    Before before;
    // The remaining three are the outcomes after the toggle: the room is blurred, an image name is
    // stored in the slot, and the full-screen popup stands.
    bool blurred;
    bool thumbnail;
    bool offered;
};

// Null for Nothing and Reset, which tells the caller to leave the profile alone.
const char* platformOf(Before before) {
    switch (before) {
        case Before::ResetOnMacos:
            return "macos";
        case Before::ResetOnAPhone:
            return "ios";
        case Before::ResetOnTheConsole:
            return "switch";
        default:
            return nullptr;
    }
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const ToggleCase& c, std::ostream* os) {
    *os << c.name;
}

// FrontendToggle is a plain fixture used by TEST_F as well, so the parameter comes in through
// WithParamInterface rather than TestWithParam.
class ToggleOpen : public FrontendToggle, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleOpen, OpensOverTheRoomAndOffersFullScreenOncePerSlot) {
    if (const char* platform = platformOf(GetParam().before))
        engine::setPlatform(*engine::profileForName(platform));
    // The profile is already switched at this point, so the new slot begins on the platform of the
    // case. Events and saves are cleared afterwards, leaving only what the toggle causes.
    if (GetParam().before != Before::Nothing) kivo->reset();
    events.clear();
    saves = 0;
    kivo->frontend->toggle();
    EXPECT_TRUE(kivo->frontend->isOpen());
    EXPECT_EQ(events, std::vector<std::string>{"opened"});
    EXPECT_GE(saves, 1);
    ASSERT_NE(kivo->frontend->getBackgroundStage(), nullptr);
    EXPECT_TRUE(kivo->frontend->getVisual()->isVisible);
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "mainMenu");
    Stage* room = kivo->theatre->getCurrentStage();
    // After a reset there is no room, and the && turns the null pointer into false, the value
    // those rows expect.
    EXPECT_EQ(room && room->isBlurred(), GetParam().blurred);
    const Json image = kivo->flags->get("game-slotImage");
    EXPECT_EQ(image.is_string(), GetParam().thumbnail);
    if (image.is_string()) {
        EXPECT_TRUE(slot_thumbnail::isThumbnailName(image.get<std::string>(), 1));
        EXPECT_TRUE(fs::exists(dirs.documents() / image.get<std::string>()));
    }
    // A null popup counts as not offered, and so does a popup of another name.
    Popup* popup = kivo->frontend->getCurrentPopup();
    EXPECT_EQ(popup && popup->getName() == "enableFullscreen", GetParam().offered);
    // The slot in the Nothing row had its offer at start-up, so its flag is already true although
    // nothing is offered now. The reset rows start without the flag: "afterANewGame" gains it with
    // the offer, and the three platform rows must not have it set.
    EXPECT_EQ(kivo->flags->get("game-fullScreenOffered") == true,
              GetParam().offered || GetParam().before == Before::Nothing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToggleOpen,
    ::testing::Values(ToggleCase{"overTheRoom", Before::Nothing, true, true, false},
                      // A new game has no room yet and a slot without the flag.
                      ToggleCase{"afterANewGame", Before::Reset, false, false, true},
                      ToggleCase{"afterANewGameOnMacos", Before::ResetOnMacos, false, false, false},
                      // No windowed mode to leave: nothing to offer.
                      ToggleCase{"afterANewGameOnAPhone", Before::ResetOnAPhone, false, false, false},
                      ToggleCase{"afterANewGameOnTheConsole", Before::ResetOnTheConsole, false, false,
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// The tile shows the room as the player saw it: the content area's shape, with no black
// margin from the capture reaching past the screen.
TEST_F(FrontendToggle, TheThumbnailIsTheRoomFromEdgeToEdge) {
    kivo->frontend->toggle();
    const Json name = kivo->flags->get("game-slotImage");
    ASSERT_TRUE(name.is_string());
    auto picture = engine::render::loadImageFile(dirs.documents() / name.get<std::string>());
    ASSERT_NE(picture, nullptr);
    const auto& area = engine::display::Display::current();
    // A quarter of the content area on each axis, give or take 2 pixels for rounding: 568 by 320
    // would give 142 by 80.
    EXPECT_NEAR(picture->width(), area.contentWidth() / 4, 2);
    EXPECT_NEAR(picture->height(), area.contentHeight() / 4, 2);
    // One pixel in from two opposite corners, which together touch all four edges. Black sums to 0
    // over the three channels, so more than 40 tells even a dark room from a margin.
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{picture->width() - 2, picture->height() - 2}}) {
        const auto p = testing_support::pixelAt(*picture, x, y);
        EXPECT_GT(p[0] + p[1] + p[2], 40) << "at " << x << ", " << y;
    }
}

TEST_F(FrontendToggle, ReopeningKeepsOneThumbnailAndClosingStartsPlay) {
    kivo->frontend->toggle();
    const Json first = kivo->flags->get("game-slotImage");
    ASSERT_TRUE(first.is_string());
    // This toggle closes the menus, which must drop the background stage and give the room back
    // unblurred. The next one opens them again and stores a thumbnail a second time.
    kivo->frontend->toggle();
    EXPECT_FALSE(kivo->frontend->isOpen());
    EXPECT_EQ(kivo->frontend->getBackgroundStage(), nullptr);
    ASSERT_NE(kivo->theatre->getCurrentStage(), nullptr);
    EXPECT_FALSE(kivo->theatre->getCurrentStage()->isBlurred());
    EXPECT_TRUE(kivo->theatre->getCurrentStage()->isVisible());
    EXPECT_TRUE(kivo->gameStarted());
    kivo->frontend->toggle();
    // Within the same second the name repeats and the file stays; otherwise the old one is gone.
    const Json second = kivo->flags->get("game-slotImage");
    ASSERT_TRUE(second.is_string());
    EXPECT_TRUE(fs::exists(dirs.documents() / second.get<std::string>()));
    if (second != first) {
        EXPECT_FALSE(fs::exists(dirs.documents() / first.get<std::string>()));
    }
    // Three toggles, three events; the toggle in SetUp came before the listener.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed", "opened"}));
}

// close() is narrower than the closing half of toggle(), which drops the background stage and
// sends "closed".
TEST_F(FrontendToggle, CloseKeepsThePopupAndTheBackgroundAndSendsNoEvent) {
    kivo->frontend->toggle();
    kivo->frontend->showPopup("deletePhoto");
    events.clear();
    kivo->frontend->close();
    EXPECT_FALSE(kivo->frontend->isOpen());
    EXPECT_NE(kivo->frontend->getBackgroundStage(), nullptr);
    ASSERT_NE(kivo->frontend->getCurrentPopup(), nullptr);
    // The list takes in frontend phases alone, so a save made by close() would not show here.
    EXPECT_TRUE(events.empty());
    kivo->frontend->hidePopup();
}

struct FontCase {
    const char* name;
    // A role's entry: name and size are each either a plain value or a map from platform name to
    // value, with "default" for platforms not listed.
    Json record;
    Json expectedName;
    Json expectedSize;
};

void PrintTo(const FontCase& c, std::ostream* os) {
    *os << c.name;
}

class FrontendFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(FrontendFont, ResolvesNameAndSizeForTheRunningPlatform) {
    Frontend frontend(Json{{"fonts", {{"role", GetParam().record}}}});
    // Starts before getFont() so that its message is caught. A record where both name and size
    // fail still prints a single line. The expected name doubles as the mark of a fallback, so no
    // case may name the default font outright.
    testing_support::PrintCapture printed;
    const Json font = frontend.getFont("role");
    // A fallback says so, once.
    EXPECT_EQ(printed.lines().size(), GetParam().expectedName == Frontend::kDefaultFont ? 1u : 0u);
    EXPECT_EQ(font["name"], GetParam().expectedName);
    EXPECT_EQ(font["size"], GetParam().expectedSize);
    // A copy: changing it changes nothing in the configuration.
    Json changed = font;
    changed["size"] = 99;
    EXPECT_EQ(frontend.getFont("role")["size"], GetParam().expectedSize);
}

// On linux, "thisPlatform" takes "a" over the default "b" and size 7, which needs no default.
// "otherPlatformTakesDefault" lists only ios, so it ends at "b" and 9.
INSTANTIATE_TEST_SUITE_P(
    Records, FrontendFont,
    ::testing::Values(
        FontCase{"plain", {{"name", "fenwoldBold"}, {"size", 12}}, "fenwoldBold", 12},
        FontCase{
            "thisPlatform", {{"name", {{"linux", "a"}, {"default", "b"}}}, {"size", {{"linux", 7}}}}, "a", 7},
        FontCase{"otherPlatformTakesDefault",
                 {{"name", {{"ios", "a"}, {"default", "b"}}}, {"size", {{"ios", 7}, {"default", 9}}}},
                 "b",
                 9},
        // Neither: the default font at size 10, never no font.
        FontCase{"neither", {{"name", {{"ios", "a"}}}, {"size", {{"ios", 7}}}}, Frontend::kDefaultFont, 10},
        FontCase{"missingRole", nullptr, Frontend::kDefaultFont, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrontendConfig, GettersFallBackToTheirDefaults) {
    Frontend bare(Json::object());
    EXPECT_DOUBLE_EQ(bare.getButtonGap(), 1.6);
    EXPECT_DOUBLE_EQ(bare.getButtonOffset(), 0);
    EXPECT_FALSE(bare.placeSocialButtonsAtBottom());
    EXPECT_TRUE(bare.getTitleImage().is_null());
    // Colours are three fractions from 0 to 1, so the green of 163 out of 255 is about 0.639. The
    // size is asserted first because the lines after it index into the array.
    const Json primary = bare.getColours()["primary"];
    ASSERT_EQ(primary.size(), 3u);
    EXPECT_DOUBLE_EQ(primary[0].get<double>(), 1.0);
    EXPECT_NEAR(primary[1].get<double>(), 163 / 255.0, 1e-9);
    // A configured colour replaces the default of the same name, and other names in the record are
    // kept beside it.
    Frontend given(Json{{"colours", {{"primary", {0, 1, 0}}, {"other", {1, 1, 1}}}}, {"buttonGap", 2}});
    EXPECT_EQ(given.getColours()["primary"], Json::array({0, 1, 0}));
    EXPECT_TRUE(given.getColours().contains("other"));
    EXPECT_DOUBLE_EQ(given.getButtonGap(), 2);
}

// --- any window size ---------------------------------------------------------------------------

struct WindowSize {
    int width;
    int height;
};

void PrintTo(const WindowSize& size, std::ostream* os) {
    *os << size.width << "x" << size.height;
}

// The game started at one size and the window given another, as a stored size or the player's
// resize gives it: everything is placed for the size the window has, from the next frame on.
class FrontendWindowSizes : public ::testing::TestWithParam<WindowSize> {
  protected:
    // The offer is left standing because PopupsStandAtTheCentre measures it; the other tests hide
    // it themselves. The step after configure() gives the menus a frame in which to take up the
    // new size.
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        engine::runtime().step();
        engine::display::Display::current().configure(GetParam().width, GetParam().height);
        engine::runtime().step();
    }
    // The display is shared by the whole process, so a size left behind would carry over into
    // later tests.
    void TearDown() override { engine::display::Display::current().configure(480, 360); }

    // The safe area need not begin at 0, so the edge is its origin plus its width, in content
    // units.
    static double right() {
        const auto& a = engine::display::Display::current();
        return a.safeScreenOriginX() + a.safeActualContentWidth();
    }
    static double bottom() {
        const auto& a = engine::display::Display::current();
        return a.safeScreenOriginY() + a.safeActualContentHeight();
    }
    testing_support::TempDirs dirs;
};

TEST_P(FrontendWindowSizes, PopupsStandAtTheCentre) {
    const auto& area = engine::display::Display::current();
    Popup* offer = kivo->frontend->getCurrentPopup();
    ASSERT_NE(offer, nullptr);
    // The middle of the bounds is taken rather than the visual's own x and y, so the result does
    // not depend on how the caption is anchored.
    const auto caption = offer->getCaption()->getVisual()->contentBounds();
    EXPECT_NEAR((caption.xMin + caption.xMax) / 2, area.contentCenterX(), 1);
    EXPECT_NEAR((caption.yMin + caption.yMax) / 2, area.contentCenterY(), 1);
}

TEST_P(FrontendWindowSizes, TheVersionLineAndTheLinksStayInsideTheWindow) {
    kivo->frontend->hidePopup();
    Screen& menu = *kivo->frontend->getScreen("mainMenu");
    // The version line is expected to be the first element of a screen; the overlap test below
    // relies on that too.
    const auto version = menu.getElements().front()->getVisual()->contentBounds();
    // It ends 5 units short of the safe right edge and lies wholly within the footer band, between
    // footerTop() and the bottom.
    EXPECT_NEAR(version.xMax, right() - 5, 1);
    EXPECT_LE(version.yMax, bottom());
    EXPECT_GE(version.yMin, Screen::footerTop());
    for (const auto& link : menu.getSocialButtons()) {
        if (!link->isVisible()) continue;
        const auto b = link->back()->contentBounds();
        EXPECT_LE(b.xMax, right() + 0.5);
        EXPECT_GE(b.yMin, engine::display::Display::current().safeScreenOriginY());
    }
}

TEST_P(FrontendWindowSizes, TheLoadScreenCentresItsTilesAndKeepsBackAboveTheFooter) {
    kivo->frontend->hidePopup();
    kivo->frontend->showScreen("loadGame");
    engine::runtime().step();
    // Casting to a reference throws if another screen is showing, which fails the test instead of
    // leaving a null pointer to read.
    auto& load = dynamic_cast<LoadGame&>(*kivo->frontend->getCurrentScreen());
    const auto& area = engine::display::Display::current();
    // Tile 5 stands in the middle column, so its own centre shows whether the columns are centred.
    // Its sides are a fifth of the content area: 568 by 320 would give 113.6 by 64.
    const auto middle = load.getTile(5)->rect()->contentBounds();
    EXPECT_NEAR((middle.xMin + middle.xMax) / 2, area.contentCenterX(), 0.5);
    // Sized to the content area, outline included.
    EXPECT_NEAR(middle.width(), area.contentWidth() / 5, 1.5);
    EXPECT_NEAR(middle.height(), area.contentHeight() / 5, 1.5);
    const auto back = load.backButton()->back()->contentBounds();
    // y grows downwards, so yMax is the button's lower edge.
    EXPECT_LE(back.yMax, Screen::footerTop() + 0.5);
    EXPECT_GT(back.yMin, area.contentCenterY());
}

// The footer band holds the "Saving game..." notice at the left and the version line at the
// right; Back and its neighbours stand above it. On every screen none of them covers another.
TEST_P(FrontendWindowSizes, TheSavingNoticeTheVersionLineAndTheButtonsNeverOverlap) {
    kivo->frontend->hidePopup();
    for (const char* name : {"mainMenu", "loadGame", "settings", "credits"}) {
        kivo->frontend->showScreen(name);
        engine::runtime().step();
        // Saved anew on each screen, with a step after it, so that the notice is up while this
        // screen's parts are measured.
        kivo->save();
        engine::runtime().step();
        ASSERT_NE(kivo->_savingIcon, nullptr);
        ASSERT_TRUE(kivo->_savingIcon->isVisible);
        // Part 0 is the notice, part 1 the version line and the rest are buttons; failure messages
        // use these numbers.
        std::vector<engine::display::Bounds> parts = {kivo->_savingIcon->contentBounds()};
        Screen& screen = *kivo->frontend->getCurrentScreen();
        parts.push_back(screen.getElements().front()->getVisual()->contentBounds());
        for (const auto& element : screen.getElements()) {
            auto button = std::dynamic_pointer_cast<elements::Button>(element);
            if (!button || !button->isVisible() || !button->back()) continue;
            // Only what stands by the footer: the main menu's column is far above it.
            const auto b = button->back()->contentBounds();
            // The lower edge decides, within 40 units of the footer: with footerTop() at 300, a
            // button ending at 270 is compared and one ending at 250 is not.
            if (b.yMax > Screen::footerTop() - 40) parts.push_back(b);
        }
        // Every screen but the main menu has its Back there.
        ASSERT_GE(parts.size(), std::string_view(name) == "mainMenu" ? 2u : 3u) << name;
        // Takes each pair once: three parts give 0-1, 0-2 and 1-2. The assertion on the count
        // keeps the loop from passing merely because no button was found.
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const auto& a = parts[i];
                const auto& c = parts[j];
                // Two boxes are apart when they are separate on at least one axis. Touching counts
                // as apart: x from 0 to 10 beside x from 10 to 20 passes.
                const bool apart =
                    a.xMax <= c.xMin || c.xMax <= a.xMin || a.yMax <= c.yMin || c.yMax <= a.yMin;
                EXPECT_TRUE(apart) << name << ": part " << i << " covers part " << j;
            }
    }
}

// Two 16:9 and two 4:3 windows, so each shape is tried at a smaller and a larger size.
INSTANTIATE_TEST_SUITE_P(Sizes, FrontendWindowSizes,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{1024, 768},
                                           WindowSize{1920, 1080}, WindowSize{800, 600}),
                         [](const auto& info) {
                             // Joined with an "x", as in 1280x720, because test names take only
                             // letters, digits and underscores.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
