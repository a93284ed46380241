/*
 * Starts the core in temporary folders and checks what start-up leaves behind in the global core,
 * the event listeners, the display and the slot files. Files written before `loadCore()` steer the
 * start-up, and `engine::runtime().step()` then moves it on one frame at a time. The
 * `OwnResources` fixture swaps the resource folder for an empty one, so its tests decide by the
 * `wendle.cfg` they write, or leave out, whether the splash plays. The parametrised suite at the
 * end needs no core: it feeds slot file contents to a static reader.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/formats/base64.h"
#include "engine/input/input_events.h"
#include "engine/platform/profile.h"
#include "engine/render/image_io.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/window_control.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/core/seams.h"
#include "kivo/frontend/frontend.h"
#include "kivo/frontend/screens/main_menu.h"
#include "kivo/libs/data/container.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/wendle/core.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;

// Parent folders are made first because an output stream does not create them and would fail
// silently on a path such as `game/stages/room/stage.cfg`. The stream is a temporary, so the text
// is flushed and the file closed before the function returns, ready for `loadCore()` to read.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A missing file gives "<missing>", which keeps it apart from an empty one. The marker itself is
// not empty, so a check for non-empty text does not show that a file exists.
std::string readFile(const fs::path& path) {
    auto t = engine::files::readTextIfExists(path);
    return t ? *t : std::string("<missing>");
}

TEST(CoreStartup, WithTheSplashDisabledTheFirstFrameShowsTheMainMenuOverTheSavedSlot) {
    testing_support::TempDirs dirs;
    // The slot file has to be there before `loadCore()`, because the slot is chosen during
    // start-up. Here "3" leads to index 3 and to the flags container named "slot3".
    writeFile(dirs.documents() / "currentSlot.dat", "3");
    loadCore();
    ASSERT_NE(kivo, nullptr);
    engine::runtime().step();

    EXPECT_EQ(kivo->getCurrentSlotIndex(), 3);
    EXPECT_EQ(kivo->flags->currentName(), "slot3");
    EXPECT_TRUE(kivo->frontend->isOpen());
    ASSERT_NE(kivo->frontend->getCurrentScreen(), nullptr);
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "mainMenu");
    // The cast gives null when the current screen is of another class, and the assertion then ends
    // the test before `menu` is used.
    auto* menu = dynamic_cast<MainMenu*>(kivo->frontend->getCurrentScreen());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->getVisual()->parent(), engine::display::Display::current().stage().get());
    ASSERT_TRUE(menu->playButton());
    // The shipped English table takes the bars off.
    EXPECT_EQ(menu->playButton()->label()->getText(), "New Game");
    ASSERT_TRUE(menu->titleLabel());
    EXPECT_EQ(menu->titleLabel()->getText(), "Skelmira");
    // The slot's stage is built but hidden behind the menu.
    ASSERT_NE(kivo->theatre->getCurrentStage(), nullptr);
    EXPECT_FALSE(kivo->theatre->getCurrentStage()->isVisible());
    EXPECT_EQ(kivo->getFrames(), 1);
}

TEST(CoreStartup, AFirstRunLoadsSlotOneAndStampsTheOriginalVersion) {
    testing_support::TempDirs dirs;
    // No frame is stepped in this test: choosing slot 1, stamping the version, writing
    // `currentSlot.dat` and recording the first stage must all be finished when `loadCore()`
    // returns.
    loadCore();
    EXPECT_EQ(kivo->getCurrentSlotIndex(), 1);
    EXPECT_EQ(kivo->flags->get("originalVersion"), "1.1.3");
    EXPECT_EQ(kivo->originalVersion(), "1.1.3");
    EXPECT_FALSE(kivo->gameStarted());
    EXPECT_EQ(readFile(dirs.documents() / "currentSlot.dat"), "1");
    EXPECT_EQ(kivo->flags->get("theatre-currentStage"), kivo->theatre->getFirstStage());
}

TEST(CoreStartup, AHeadlessRunWritesTheSlotFilesWithinFiveFrames) {
    testing_support::TempDirs dirs;
    loadCore();
    for (int i = 0; i < 5; ++i) engine::runtime().step();
    EXPECT_EQ(kivo->getFrames(), 5);
    EXPECT_TRUE(fs::exists(dirs.documents() / "currentSlot.dat"));
    EXPECT_TRUE(fs::exists(dirs.documents() / "slot1.pockleData"));
    EXPECT_FALSE(readFile(dirs.documents() / "slot1.pockleData").empty());
}

// A first run on a new machine: the documents folder does not exist yet, and nothing else makes it.
TEST(CoreStartup, AFirstRunWithoutADocumentsFolderStillKeepsTheSlot) {
    testing_support::TempDirs dirs;
    // Takes away the documents folder that `dirs` set up, so the save below succeeds only if the
    // saving code makes the folder again.
    ASSERT_TRUE(engine::files::removeAll(dirs.documents()));
    loadCore();
    kivo->flags->set("drawerOpened", true);
    EXPECT_EQ(kivo->flags->get("drawerOpened"), true);
    kivo->save();
    EXPECT_EQ(readFile(dirs.documents() / "currentSlot.dat"), "1");
    // A second container reads the slot from disk. Asking `kivo->flags` again would only show the
    // value held in memory, not that `save()` wrote it.
    pockle::Container fresh("slot1");
    fresh.load();
    EXPECT_EQ(fresh.get("drawerOpened", "flags"), true);
}

TEST(CoreStartup, TheSixListenersAndTheTerminalCommandsAreRegistered) {
    testing_support::TempDirs dirs;
    auto& events = engine::runtime().events();
    loadCore();
    // The check is for at least one listener, not an exact number, because other objects may
    // listen to the same event; the theatre, for one, has its own "button" listener.
    for (const char* name : {"enterFrame", "button", "system", "tap", "kivo"})
        EXPECT_GE(events.listenerCount(name), 1u) << name;
    auto& terminal = Pockle.Terminal;
    for (const char* c : {"takeScreenshot", "resetGame", "importGame", "exportGame", "setFlag", "getFlag",
                          "resetFlags", "loadStage", "help", "print"})
        EXPECT_TRUE(terminal.hasCommand(c)) << c;
    const std::map<std::string, std::string> help = {{"takeScreenshot", "Take a screenshot."},
                                                     {"resetGame", "Reset the game."},
                                                     {"importGame", "Import a game."},
                                                     {"exportGame", "Export a game."}};
    for (const auto& [name, text] : help) EXPECT_EQ(terminal.getCommand(name)->description, text) << name;
    // Outside the simulator the terminal never opens.
    EXPECT_TRUE(terminal.isDisabled());
    // Down and up together make one whole key press. The step gives the terminal a frame in which
    // it could react, so a panel that is still null means the key was ignored.
    engine::input().injectKey("tab", "down");
    engine::input().injectKey("tab", "up");
    engine::runtime().step();
    EXPECT_EQ(terminal.panel(), nullptr);
    EXPECT_TRUE(seams().multitouch());
    EXPECT_TRUE(seams().statusBarHidden());
    EXPECT_TRUE(Pockle.Input.shouldBackButtonBeCaught());
    // Counts are taken while the core is alive and compared after `destroy()`, so listeners that
    // belong to others do not disturb the result. With three "button" listeners before, one must
    // remain; with three "tap" listeners, two.
    std::map<std::string, std::size_t> before;
    for (const char* name : {"enterFrame", "button", "system", "tap", "kivo"})
        before[name] = events.listenerCount(name);
    const std::size_t touches = events.listenerCount("touch");
    kivo->destroy();
    // The theatre goes down with the core and takes its own button listener along.
    for (auto& [name, count] : before)
        EXPECT_EQ(events.listenerCount(name), count - (name == "button" ? 2 : 1)) << name;
    // Touches are listened for on phones and the console only.
    EXPECT_EQ(events.listenerCount("touch"), touches);
}

TEST(CoreStartup, TouchIsListenedForOnThePhonesAndTheConsole) {
    for (const char* name : {"ios", "android", "switch"}) {
        testing_support::TempDirs dirs;
        // The platform is set before the core is constructed, since the constructor is the only
        // step between this line and the count. That count already includes the core's own touch
        // listener, so `destroy()` must lower it by exactly one.
        engine::setPlatform(*engine::profileForName(name));
        auto core = std::make_unique<Core>();
        const std::size_t touches = engine::runtime().events().listenerCount("touch");
        core->destroy();
        EXPECT_EQ(engine::runtime().events().listenerCount("touch"), touches - 1) << name;
    }
}

TEST(CoreStartup, ASubsystemConstructorFindsNoCoreYet) {
    testing_support::TempDirs dirs;
    struct Peek : Hud {
        // The `Hud` base is constructed before this body runs, so the flag records whether the
        // global was set while the subsystem was being made. The leading `::` picks the global
        // `kivo`.
        Peek(bool& seen) { seen = ::kivo != nullptr; }
    };
    bool seenInConstructor = true;
    corePhase({{"type", "build"}, {"phase", "will"}});
    kivo->hud = std::make_unique<Peek>(seenInConstructor);
    EXPECT_TRUE(seenInConstructor);  // made after build/will: kivo is set by then
    kivo = nullptr;
    // Starts as true so that the false expected below can only come from the constructor having
    // written it.
    bool seenBefore = true;
    Peek early(seenBefore);
    EXPECT_FALSE(seenBefore);
}

TEST(CoreStartup, TheSafeAreaIsOutlinedInGreenAndShowsInDebugModeOnly) {
    testing_support::TempDirs dirs;
    loadCore();
    auto area = kivo->_safeArea;
    ASSERT_TRUE(area);
    const auto& screen = engine::display::Display::current();
    EXPECT_EQ(area->fill().kind, engine::display::Paint::Kind::None);
    EXPECT_DOUBLE_EQ(area->strokeWidth(), 1);
    EXPECT_EQ(area->strokeColor(), (engine::render::Rgba{0, 1, 0, 1}));
    EXPECT_DOUBLE_EQ(area->width(), screen.safeActualContentWidth());
    EXPECT_DOUBLE_EQ(area->height(), screen.safeActualContentHeight());
    // `x` and `y` are the rectangle's centre, so half the size is taken off to reach the top left
    // corner. A width of 100 centred on x 50, for instance, starts at 0.
    EXPECT_DOUBLE_EQ(area->x - area->width() / 2, screen.safeScreenOriginX());
    EXPECT_DOUBLE_EQ(area->y - area->height() / 2, screen.safeScreenOriginY());
    engine::runtime().step();
    EXPECT_FALSE(area->isVisible);
    // A frame is stepped after each debug switch before visibility is read, so the test does not
    // require the outline to change within the call itself.
    kivo->enableDebug();
    engine::runtime().step();
    EXPECT_TRUE(area->isVisible);
    kivo->disableDebug();
    engine::runtime().step();
    EXPECT_FALSE(area->isVisible);
}

// Tests that bring their own resource files. `dirs` is a member, so the temporary folders exist
// before `SetUp()` runs and last until the test body is done.
class OwnResources : public ::testing::Test {
  protected:
    void SetUp() override {
        // The current directories are copied and only the resource entry is replaced, which leaves
        // the documents folder where `dirs` put it.
        engine::files::Directories d = engine::files::directories();
        d.resource = dirs.root() / "resources";
        fs::create_directories(d.resource);
        engine::files::configure(d);
    }
    fs::path resource() const { return dirs.root() / "resources"; }
    testing_support::TempDirs dirs;
};

// Steps until the splash has destroyed itself; false when it is still up after 600 frames.
bool stepPastTheSplash() {
    // The limit of 600 turns a splash that never ends into a failed assertion in the caller
    // instead of an endless loop.
    for (int i = 0; i < 600 && Wendle.isActive(); ++i) engine::runtime().step();
    return !Wendle.isActive();
}

// With no current screen the result is an empty string, so this can be called while the splash is
// still up.
std::string currentScreenName() {
    auto* screen = kivo->frontend->getCurrentScreen();
    return screen ? screen->getName() : std::string();
}

// Start-up needs the phases whatever the file holds: without a usable file the splash plays.
void expectTheSplashToPlay() {
    // A failed ASSERT here returns from this helper only, not from the test that called it. Both
    // callers make the call their last statement, so nothing runs on after a failure.
    loadCore();
    ASSERT_NE(kivo, nullptr);
    EXPECT_TRUE(Wendle.isActive());
    EXPECT_NE(currentScreenName(), "mainMenu");
    ASSERT_TRUE(stepPastTheSplash());
    EXPECT_EQ(currentScreenName(), "mainMenu");
}

TEST_F(OwnResources, AMissingSplashConfigurationPlaysTheSplash) {
    expectTheSplashToPlay();
}

TEST_F(OwnResources, AnUndecodableSplashConfigurationPlaysTheSplash) {
    writeFile(resource() / "wendle.cfg", "{ not json");
    expectTheSplashToPlay();
}

TEST_F(OwnResources, AnEnabledSplashDrivesThePhasesAndHoldsTheFrameWork) {
    writeFile(resource() / "wendle.cfg", R"({"disabled": false})");
    loadCore();
    ASSERT_NE(kivo, nullptr);
    ASSERT_TRUE(Wendle.isActive());
    testing_support::stepFrames(30);
    EXPECT_EQ(kivo->getFrames(), 0);
    EXPECT_FALSE(kivo->frontend->isOpen());
    ASSERT_TRUE(stepPastTheSplash());
    EXPECT_EQ(currentScreenName(), "mainMenu");
    // The splash may end inside the last step of the loop. One more step gives the core a frame of
    // its own to count, and the check asks for more than zero, not for an exact number.
    engine::runtime().step();
    EXPECT_GT(kivo->getFrames(), 0);
}

// A suspend while the splash is still up comes before any slot is current: it must not write a
// slot the player is not in (nor start the autosave clock), and the start-up goes on unharmed.
TEST_F(OwnResources, ASuspendDuringTheSplashWritesNoSlot) {
    writeFile(resource() / "wendle.cfg", R"({"disabled": false})");
    // The saved slot is 3 while the file prepared below belongs to slot 1, the slot used when none
    // is named. A save made too early under that default would change the bytes of slot 1.
    writeFile(dirs.documents() / "currentSlot.dat", "3");
    // A slot file is base64 text around a JSON object, with one entry per box holding its `data`
    // and `header`. The text is kept so the file can be compared byte for byte later.
    const std::string slot1 = engine::base64Encode(
        R"({"flags":{"data":{"door":true,"game-lastSave":1},"header":{"name":"flags","version":0.1,"created":1}}})");
    writeFile(dirs.documents() / "slot1.pockleData", slot1);
    loadCore();
    ASSERT_NE(kivo, nullptr);
    ASSERT_TRUE(Wendle.isActive());

    int saves = 0;
    // The callback counts saves as they begin, so even one that ends up writing nothing is
    // noticed. It holds a reference to the local `saves` and is removed before the splash is
    // stepped.
    auto id = engine::runtime().events().addEventListener("kivo", [&](const Json& e) {
        if (e.value("type", "") == "save" && e.value("phase", "") == "began") ++saves;
        return false;
    });
    engine::runtime().events().dispatchEvent({{"name", "system"}, {"type", "applicationSuspend"}});
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(readFile(dirs.documents() / "slot1.pockleData"), slot1);
    EXPECT_FALSE(fs::exists(dirs.documents() / "slot1.pockleInventory"));
    EXPECT_FALSE(kivo->_lastSaveTime);
    engine::runtime().events().removeEventListener(id);

    ASSERT_TRUE(stepPastTheSplash());
    EXPECT_EQ(kivo->getCurrentSlotIndex(), 3);
    EXPECT_EQ(readFile(dirs.documents() / "slot1.pockleData"), slot1);
    EXPECT_TRUE(fs::exists(dirs.documents() / "slot3.pockleData"));
}

TEST_F(OwnResources, TheTrailerOverlayKeepsTheHudHiddenAndTheStageAtItsOffset) {
    writeFile(resource() / "wendle.cfg", R"({"disabled": true})");
    writeFile(resource() / "game/config/overlay.cfg",
              R"({"enabled": true, "path": "overlay.png", "xOffset": 12, "yOffset": -4})");
    writeFile(resource() / "game/config/theatre.cfg", R"({"firstStage": "room"})");
    writeFile(resource() / "game/stages/room/stage.cfg", "{}");
    // Four by four pixels of four bytes make 64 bytes, all at 255. The loop visits 1, 5, 9 and so
    // on up to 61 and clears that byte and the next, which leaves red and alpha full.
    std::vector<std::uint8_t> red(4 * 4 * 4, 255);
    for (std::size_t i = 1; i < red.size(); i += 4) red[i] = red[i + 1] = 0;
    ASSERT_TRUE(engine::render::saveImageFile(*engine::render::Texture::fromStraightPixels(4, 4, red),
                                              resource() / "overlay.png"));
    loadCore();
    kivo->frontend->toggle();  // starts play: the stage shows, the HUD shows
    ASSERT_TRUE(kivo->hud->isVisible());
    // The HUD was visible right after `toggle()`. It is the frame step that hides it again and
    // moves the stage to 12, -4, so the checks must come after this line.
    engine::runtime().step();
    Stage* stage = kivo->theatre->getCurrentStage();
    ASSERT_NE(stage, nullptr);
    EXPECT_DOUBLE_EQ(stage->getVisual()->x, 12);
    EXPECT_DOUBLE_EQ(stage->getVisual()->y, -4);
    EXPECT_FALSE(kivo->hud->isVisible());
    const auto& screen = engine::display::Display::current();
    ASSERT_TRUE(kivo->overlay());
    EXPECT_EQ(screen.stage()->children().back(), kivo->overlay());
    EXPECT_DOUBLE_EQ(kivo->overlay()->xScale, screen.contentWidth() / 700);
    EXPECT_DOUBLE_EQ(kivo->overlay()->yScale, screen.contentHeight() / 360);
    EXPECT_DOUBLE_EQ(kivo->overlay()->x, screen.contentCenterX());
    EXPECT_FALSE(engine::system::WindowControl::instance().cursorVisible());
    // Whatever is put on screen later, the overlay is back on top next frame.
    engine::display::newRect(nullptr, 0, 0, 10, 10);
    // The new rectangle was added after the overlay; the step is what makes the overlay the last
    // child again.
    engine::runtime().step();
    EXPECT_EQ(screen.stage()->children().back(), kivo->overlay());
}

TEST_F(OwnResources, AnOverlayWhosePictureIsMissingIsLeftOutAndSaidSo) {
    writeFile(resource() / "wendle.cfg", R"({"disabled": true})");
    writeFile(resource() / "game/config/overlay.cfg", R"({"enabled": true, "path": "gone.png"})");
    // The capture has to exist before `loadCore()`, because the line naming the picture is printed
    // during start-up.
    testing_support::PrintCapture printed;
    loadCore();
    EXPECT_FALSE(kivo->overlay());
    EXPECT_TRUE(printed.contains("gone.png"));
    // The checkered stand-in the engine draws for a missing picture is not left on screen.
    for (const auto& child : engine::display::Display::current().stage()->children())
        EXPECT_EQ(std::dynamic_pointer_cast<engine::display::Image>(child), nullptr);
}

// A null `content` and an empty string are different cases: no file at all, and a file with
// nothing in it. Both lead to slot 1.
struct SlotFileCase {
    const char* content;  // nullptr: no file
    int slot;
};

// The case by its name in test output, not as raw bytes.
void PrintTo(const SlotFileCase& c, std::ostream* os) {
    *os << (c.content ? "\"" + std::string(c.content) + "\"" : std::string("no file")) << " -> slot "
        << c.slot;
}

class CurrentSlotFile : public ::testing::TestWithParam<SlotFileCase> {};

// White space around the digit is accepted, so "9\n" gives 9 and " 7 " gives 7. Anything else
// falls back to 1: "10" is out of range, and "2.5" is refused, not cut down to 2.
TEST_P(CurrentSlotFile, OnlyAWholeNumberFromOneToNineNamesASlot) {
    testing_support::TempDirs dirs;
    if (GetParam().content) writeFile(dirs.documents() / "currentSlot.dat", GetParam().content);
    EXPECT_EQ(Core::readCurrentSlotFile(), GetParam().slot)
        << (GetParam().content ? GetParam().content : "none");
}

// Names are built from the index, "case0" for the missing file onwards, because GoogleTest allows
// only letters, digits and underscores in them and contents such as "../x" would not do.
INSTANTIATE_TEST_SUITE_P(Contents, CurrentSlotFile,
                         ::testing::Values(SlotFileCase{nullptr, 1}, SlotFileCase{"3", 3},
                                           SlotFileCase{"9\n", 9}, SlotFileCase{" 7 ", 7},
                                           SlotFileCase{"0", 1}, SlotFileCase{"10", 1}, SlotFileCase{"-2", 1},
                                           SlotFileCase{"2.5", 1}, SlotFileCase{"../x", 1},
                                           SlotFileCase{"abc", 1}, SlotFileCase{"", 1}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
