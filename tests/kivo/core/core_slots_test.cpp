/*
 * Checks how the running core keeps its save slots: switching, saving on suspend, quit and
 * autosave, new games, export and import, and the way between front end and play. Each test gets
 * temporary folders, a freshly loaded core and a clock that moves only when the test moves it,
 * while frames are stepped by hand. A listener counts the saves that begin, so tests set the
 * counter to zero just before the step they examine. What reached the disk is read back through
 * separate containers or the files themselves, because the core's own flags would also show
 * unsaved changes.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <ostream>

#include "engine/app/event_routing.h"
#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/formats/base64.h"
#include "engine/input/input_events.h"
#include "engine/runtime/runtime.h"
#include "engine/system/system_events.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/frontend/screens/main_menu.h"
#include "kivo/libs/data/container.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/inventory/inventory.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/navigation/locations.h"
#include "kivo/tools/inventory/inventory.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;

class CoreSlots : public ::testing::Test {
  protected:
    // The clock is replaced before loadCore so that the core starts on the test's time, and the
    // listener comes after it, so saves made while loading are not counted.
    void SetUp() override {
        pockle::setEpochSecondsForTesting([this] { return now; });
        loadCore();
        ASSERT_NE(kivo, nullptr);
        _listener = engine::runtime().events().addEventListener("kivo", [this](const Json& e) {
            if (e.value("type", "") == "save" && e.value("phase", "") == "began") ++saves;
            return false;
        });
    }
    // Both the listener and the clock hold this fixture's address, and the runtime and the clock
    // setting outlast it, so they have to go before it is destroyed.
    void TearDown() override {
        engine::runtime().events().removeEventListener(_listener);
        pockle::setEpochSecondsForTesting(nullptr);
    }

    std::string currentSlotFile() const {
        auto t = engine::files::readTextIfExists(dirs.documents() / "currentSlot.dat");
        return t ? *t : "<missing>";
    }
    // One step is a frame of a sixtieth of a second: 30 frames make 500 ms, 66 make 1100.
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) engine::runtime().step();
    }

    testing_support::TempDirs dirs;
    std::int64_t now = 1'700'000'000;
    int saves = 0;
    engine::ListenerId _listener = 0;
};

TEST_F(CoreSlots, SaveAndLoadRoundTripAcrossTwoSlots) {
    kivo->flags->set("door", true);
    kivo->_playTime = 42;
    kivo->load(2, true);
    EXPECT_EQ(currentSlotFile(), "2");
    EXPECT_EQ(kivo->getCurrentSlotIndex(), 2);
    EXPECT_TRUE(kivo->flags->get("door").is_null());
    EXPECT_TRUE(fs::exists(dirs.documents() / "slot1.pockleData"));
    // The slot left behind got its play time and was written.
    EXPECT_EQ(kivo->flags->get("game-playTime", 1), 42);
    // A slot number as second argument reads that slot without making it current.
    EXPECT_EQ(kivo->flags->get("door", 1), true);
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "loadGame");

    kivo->flags->set("key", 5);
    kivo->_playTime = 7;
    kivo->load(1);
    EXPECT_EQ(currentSlotFile(), "1");
    EXPECT_EQ(kivo->flags->get("door"), true);
    EXPECT_EQ(kivo->flags->get("key", 2), 5);
    EXPECT_DOUBLE_EQ(*kivo->_playTime, 42);
    EXPECT_TRUE(kivo->frontend->isOpen());
}

TEST_F(CoreSlots, ASavedSlotIsReadBackFromItsFile) {
    kivo->flags->set("drawerOpened", true);
    kivo->save();
    // A fresh container of the same file, as the next run would read it.
    pockle::Container fresh("slot1");
    fresh.load();
    EXPECT_EQ(fresh.get("drawerOpened", "flags"), true);
    EXPECT_EQ(fresh.get("game-lastSave", "flags"), now);
}

TEST_F(CoreSlots, ASuspendSaves) {
    saves = 0;
    // The save has to be done when dispatchEvent returns, since no frame follows; after a suspend
    // there may be none.
    engine::runtime().events().dispatchEvent({{"name", "system"}, {"type", "applicationSuspend"}});
    EXPECT_EQ(saves, 1);
}

TEST_F(CoreSlots, MinimisingTheWindowSavesTheSlotToDisk) {
    kivo->flags->set("drawerOpened", true);
    saves = 0;
    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    engine::system::handleSdlEvent(minimised);
    EXPECT_EQ(saves, 1);
    pockle::Container fresh("slot1");
    fresh.load();
    EXPECT_EQ(fresh.get("drawerOpened", "flags"), true);
    // Other system events save nothing.
    SDL_Event restored = minimised;
    restored.window.event = SDL_WINDOWEVENT_RESTORED;
    engine::system::handleSdlEvent(restored);
    EXPECT_EQ(saves, 1);
}

// The ways a player quits, each ending in the same save as a suspend.
struct QuitCase {
    const char* name;
    std::function<bool()> quit;  // false: the route cannot be taken in this process
};

// GoogleTest finds this through the argument's namespace; without it a failing case would be shown
// as the bytes of the struct.
void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

std::string quitCaseName(const testing::TestParamInfo<QuitCase>& info) {
    return info.param.name;
}

// Pumping lets SDL turn a caught signal into an event. Only events of the quit type are then taken
// from the queue, so other events stay for whoever reads them next.
void routeQueuedQuit() {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) == 1)
        engine::app::routeSdlEvent(event);
}

class CoreQuit : public CoreSlots, public testing::WithParamInterface<QuitCase> {};

TEST_P(CoreQuit, SavesEveryChangeSinceTheLastSave) {
    // This save writes the starting state, so the changes that the fresh readers find later can
    // only have come from the quit.
    kivo->save();
    // Changes kept in memory only until the next save: flags, flyer state, an item.
    kivo->flags->set("photos", Json::array({"photo-0007"}), {}, true);
    kivo->flags->set("flyers-locks", Json{{"note", true}}, {}, true);
    kivo->flags->set("flyers-flyerPositions", Json{{"note", {{"x", 12}, {"y", 34}}}}, {}, true);
    kivo->inventory->pickupItem("brassKey", true);
    saves = 0;
    if (!GetParam().quit()) GTEST_SKIP() << "this route is not open in the test process";
    EXPECT_EQ(saves, 1);
    pockle::Container fresh("slot1");
    fresh.load();
    EXPECT_EQ(fresh.get("photos", "flags"), Json::array({"photo-0007"}));
    EXPECT_EQ(fresh.get("flyers-locks", "flags"), (Json{{"note", true}}));
    EXPECT_EQ(fresh.get("flyers-flyerPositions", "flags"), (Json{{"note", {{"x", 12}, {"y", 34}}}}));
    // Items live in a file of their own, so the slot's container alone would not show that they
    // were saved.
    pockle::Inventory items("slot1");
    items.load();
    EXPECT_TRUE(items.isItemCurrentlyHeld("brassKey"));
}

INSTANTIATE_TEST_SUITE_P(
    Routes, CoreQuit,
    testing::Values(QuitCase{"WindowClose",
                             [] {
                                 SDL_Event quit{};
                                 quit.type = SDL_QUIT;
                                 engine::app::routeSdlEvent(quit);
                                 return true;
                             }},
                    // What the Exit button calls.
                    QuitCase{"ExitButton",
                             [] {
                                 engine::system::requestExit();
                                 return true;
                             }},
                    // SDL turns a termination signal into a quit event once its event loop runs.
                    QuitCase{"TerminationSignal",
                             [] {
                                 // Starting the events part of SDL is what puts its signal
                                 // handlers in place.
                                 if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
                                 struct sigaction current {};
                                 ::sigaction(SIGTERM, nullptr, &current);
                                 // Raising the signal under the default action would end the test
                                 // process, and an ignored one would never become an event, so the
                                 // route is given up here and the start of SDL undone.
                                 if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) {
                                     SDL_QuitSubSystem(SDL_INIT_EVENTS);
                                     return false;
                                 }
                                 // Throws away quit events already waiting, which would otherwise
                                 // be routed as if the signal had caused them and could raise the
                                 // count of saves.
                                 SDL_FlushEvent(SDL_QUIT);
                                 ::raise(SIGTERM);
                                 // Must come before SDL_QuitSubSystem, which may shut down the
                                 // queue that holds the event.
                                 routeQueuedQuit();
                                 SDL_QuitSubSystem(SDL_INIT_EVENTS);
                                 return true;
                             }}),
    quitCaseName);

TEST_F(CoreSlots, TheSavingNoticeStaysUpUntilASecondAfterTheLastSave) {
    kivo->save();
    auto notice = kivo->_savingIcon;
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text(), "Saving game...");
    EXPECT_DOUBLE_EQ(notice->alpha, 0.75);
    EXPECT_TRUE(notice->isVisible);
    EXPECT_EQ(notice->parent(), engine::display::Display::current().stage().get());
    stepFrames(30);  // 500 ms
    kivo->save();
    // The second save came at 500 ms, so 900 ms later its second is not over, while a notice timed
    // from the first save would have gone at 1000 ms. Twelve more frames bring it to 1100 ms after
    // the second save.
    stepFrames(54);  // 1400 ms after the first save
    EXPECT_TRUE(notice->isVisible);
    stepFrames(12);
    EXPECT_FALSE(notice->isVisible);
    EXPECT_EQ(kivo->_savingIcon, notice);  // made once
}

TEST_F(CoreSlots, ATimerOfACoreAlreadyReplacedNeverReachesIt) {
    // A new core starts while the old one still lives and clears the timer names; the old one's
    // destroy must still cancel its own timers, and only those.
    kivo->save();
    // Taken before the new core loads, because the name is cleared then and the timer could no
    // longer be found by it.
    auto old = Pockle.Timer.get("kivo-savingNotice");
    ASSERT_TRUE(old);
    loadCore();
    ASSERT_NE(kivo, nullptr);
    EXPECT_FALSE(engine::runtime().timers().isActive(*old));
    kivo->save();
    auto notice = kivo->_savingIcon;
    ASSERT_TRUE(notice);
    stepFrames(66);  // 1100 ms
    EXPECT_FALSE(notice->isVisible);
}

TEST_F(CoreSlots, TheMapsAreaTimerOfACoreAlreadyReplacedNeverReachesIt) {
    // The map sets its area a moment later; a core replaced in that moment is gone by then.
    kivo->locations->setArea(std::string("city1"));
    auto old = Pockle.Timer.get("setArea");
    ASSERT_TRUE(old);
    loadCore();
    ASSERT_NE(kivo, nullptr);
    EXPECT_FALSE(engine::runtime().timers().isActive(*old));
    // The new core's own timer must still work: after six frames, 100 ms, the area stands in the
    // flags.
    kivo->locations->setArea(std::string("city1"));
    auto current = Pockle.Timer.get("setArea");
    ASSERT_TRUE(current);
    EXPECT_TRUE(engine::runtime().timers().isActive(*current));
    stepFrames(6);
    EXPECT_EQ(kivo->flags->get("locations-currentArea"), "city1");
}

TEST_F(CoreSlots, TheSavingNoticeSitsBottomLeftInTheGamesOwnFont) {
    kivo->save();
    auto notice = kivo->_savingIcon;
    ASSERT_TRUE(notice);
    const auto& screen = engine::display::Display::current();
    EXPECT_DOUBLE_EQ(notice->fontSize(), 8);
    EXPECT_DOUBLE_EQ(notice->width(), 100);
    EXPECT_EQ(notice->align(), "left");
    // The position is the centre of the text: half the width of 100 plus a margin of 5 puts its
    // left edge 5 inside the safe area, and the line below puts its lower edge 1 above the bottom
    // of the content.
    EXPECT_DOUBLE_EQ(notice->x, screen.safeScreenOriginX() + 50 + 5);
    EXPECT_DOUBLE_EQ(notice->y, screen.contentHeight() - notice->height() / 2 - 1);
    EXPECT_GT(notice->height(), 0);
    // "fenwold" names an installed font file, so text opens it rather than falling back.
    auto font = Pockle.Fonts.get("fenwold");
    ASSERT_TRUE(font);
    EXPECT_TRUE(fs::exists(*font)) << *font;
    // Every frame it comes back to the front.
    engine::display::newGroup(nullptr);
    // The group just made was added last and so lies in front of the notice; one frame has to move
    // the notice back to the end of the list, which is the front.
    stepFrames(1);
    EXPECT_EQ(screen.stage()->children().back(), notice);
}

// One autosave setting and the time waited under it: frequency counts minutes, elapsedSeconds
// seconds, and saves tells whether a save is expected.
struct AutosaveCase {
    const char* name;
    bool enabled;
    double frequency;
    int elapsedSeconds;
    bool saves;
};

// The case by its name in test output, not as raw bytes.
void PrintTo(const AutosaveCase& c, std::ostream* os) {
    *os << c.name;
}

class Autosave : public CoreSlots, public ::testing::WithParamInterface<AutosaveCase> {};

TEST_P(Autosave, SavesOnceTheMinutesSinceTheLastSaveReachTheFrequency) {
    const auto& c = GetParam();
    Pockle.Settings.set("autosaveEnabled", c.enabled, true);
    Pockle.Settings.set("autosaveFrequency", c.frequency, true);
    // Lets a frame pass under the new settings before counting, so that only the jump in time can
    // cause the save counted below.
    stepFrames(1);
    saves = 0;
    // The clock jumps while only one frame runs. With a frequency of 10 the limit is 10 * 60 = 600
    // seconds: 599 does not save, 600 does. Half a minute gives 30, so the frequency may not be
    // rounded to whole minutes.
    now += c.elapsedSeconds;
    stepFrames(1);
    EXPECT_EQ(saves, c.saves ? 1 : 0);
    if (!c.saves) return;
    // The save restarts the count.
    stepFrames(1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(*kivo->_lastSaveTime, now);
}

INSTANTIATE_TEST_SUITE_P(Cases, Autosave,
                         ::testing::Values(AutosaveCase{"before", true, 10, 599, false},
                                           AutosaveCase{"at", true, 10, 600, true},
                                           AutosaveCase{"oneMinute", true, 1, 60, true},
                                           AutosaveCase{"justShort", true, 1, 59, false},
                                           AutosaveCase{"halfMinute", true, 0.5, 30, true},
                                           AutosaveCase{"halfMinuteShort", true, 0.5, 29, false},
                                           AutosaveCase{"off", false, 10, 6000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreSlots, NoAutosaveBeforeTheFirstSaveOfTheRun) {
    // With no last save there is nothing to count from, so even 100000 seconds, over 1666 minutes,
    // may not start a save.
    kivo->_lastSaveTime.reset();
    saves = 0;
    now += 100000;
    stepFrames(2);
    EXPECT_EQ(saves, 0);
}

TEST_F(CoreSlots, ANewGameKeepsTheOriginalVersionAndStartsUnplayed) {
    kivo->flags->set("originalVersion", "1.0.0");
    kivo->flags->set("door", true);
    kivo->startGame();
    EXPECT_TRUE(kivo->gameStarted());
    kivo->reset();
    EXPECT_EQ(kivo->originalVersion(), "1.0.0");
    EXPECT_TRUE(kivo->flags->get("door").is_null());
    EXPECT_FALSE(kivo->gameStarted());
    EXPECT_EQ(kivo->flags->get("frontendClosed"), false);
    EXPECT_DOUBLE_EQ(*kivo->_playTime, 0);
}

TEST_F(CoreSlots, ANewGameDeletesTheSlotThumbnailButNothingOutsideTheDocuments) {
    const fs::path thumb = dirs.documents() / "slot1-123.jpg";
    std::ofstream(thumb) << "jpg";
    kivo->flags->set("game-slotImage", "slot1-123.jpg");
    kivo->reset();
    EXPECT_FALSE(fs::exists(thumb));

    const fs::path outside = dirs.root() / "keep.jpg";
    std::ofstream(outside) << "jpg";
    // The name has an image's ending, so only the way out of the documents folder can be the
    // reason to keep the file.
    kivo->flags->set("game-slotImage", "../keep.jpg");
    kivo->reset();
    EXPECT_TRUE(fs::exists(outside));
}

// The thumbnail name is data (it arrives with imported saves too): a new game deletes a thumbnail,
// never another slot's save, the settings or a folder that the flag happens to name.
TEST_F(CoreSlots, ANewGameDeletesOnlyAThumbnailImage) {
    // Slot 2 is visited and saved so that its files exist; the resets must then run on slot 1.
    kivo->load(2);
    kivo->flags->set("door", true);
    kivo->save();
    kivo->load(1);
    std::ofstream(dirs.documents() / "settings.ini") << "audioMuted:true,\n";
    fs::create_directories(dirs.documents() / "photos");
    const std::vector<std::string> kept = {"slot2.pockleData", "slot2.pockleInventory", "settings.ini",
                                           "currentSlot.dat", "photos"};
    for (const auto& name : kept) {
        ASSERT_TRUE(fs::exists(dirs.documents() / name)) << name;
        kivo->flags->set("game-slotImage", name);
        kivo->reset();
        EXPECT_TRUE(fs::exists(dirs.documents() / name)) << name;
    }
    EXPECT_EQ(kivo->flags->get("door", 2), true);
    // Endings other than jpg count as images too, and their case does not matter.
    for (const char* name : {"slot1-1700000000.png", "slot1-1700000000.JPG"}) {
        std::ofstream(dirs.documents() / name) << "image";
        kivo->flags->set("game-slotImage", name);
        kivo->reset();
        EXPECT_FALSE(fs::exists(dirs.documents() / name)) << name;
    }
}

TEST_F(CoreSlots, ExportAndImportRoundTrip) {
    kivo->flags->set("door", true);
    kivo->flags->set("game-playTime", 321);
    kivo->inventory->store()->pickupItem("brassKey");
    Pockle.Settings.set("messagesSpeed", 2, true);
    Json data = kivo->export_();
    ASSERT_TRUE(data["flags"].is_string());
    ASSERT_TRUE(data["inventory"].is_string());
    ASSERT_TRUE(data["settings"].is_string());

    kivo->reset();
    // The setting is changed by hand as well, or the 2 found later could be one that was there all
    // along.
    Pockle.Settings.set("messagesSpeed", 1, true);
    ASSERT_TRUE(kivo->flags->get("door").is_null());
    ASSERT_FALSE(kivo->inventory->store()->isItemCurrentlyHeld("brassKey"));

    EXPECT_TRUE(kivo->import_(data));
    EXPECT_EQ(kivo->flags->get("door"), true);
    EXPECT_TRUE(kivo->inventory->store()->isItemCurrentlyHeld("brassKey"));
    EXPECT_EQ(Pockle.Settings.get("messagesSpeed"), 2);
    EXPECT_DOUBLE_EQ(*kivo->_playTime, 321);
}

TEST_F(CoreSlots, ADamagedImportChangesNothing) {
    kivo->flags->set("door", true);
    kivo->inventory->store()->pickupItem("brassKey");
    kivo->save();
    const Json good = kivo->export_();
    const std::string onDisk = *engine::files::readTextIfExists(dirs.documents() / "slot1.pockleData");

    // Takes a copy of the good export per case, so one spoilt part stands beside two sound ones; a
    // part that passes must not be taken over when another fails.
    auto with = [&](const char* key, const Json& value) {
        Json d = good;
        d[key] = value;
        return d;
    };
    Json missingSettings = good;
    missingSettings.erase("settings");
    // The cases fail at different depths: a wrong type, text that is not Base64, Base64 of
    // something that is not JSON, and JSON that is a list where a record belongs. The last one is
    // valid JSON, 300 lists deep, and must be turned down for its depth alone.
    const std::vector<std::pair<const char*, Json>> bad = {
        {"not a record", Json("text")},
        {"no settings", missingSettings},
        {"flags not Base64", with("flags", "%%%")},
        {"flags not a box", with("flags", engine::base64Encode("[1,2]"))},
        {"inventory garbage", with("inventory", "@@@")},
        {"settings not JSON", with("settings", engine::base64Encode("{oops"))},
        {"settings a list", with("settings", engine::base64Encode("[1]"))},
        {"flags a number", with("flags", 5)},
        {"settings nested too deep", with("settings", engine::base64Encode("{\"a\":" + std::string(300, '[') +
                                                                           std::string(300, ']') + "}"))},
    };
    for (const auto& [name, data] : bad) {
        testing_support::PrintCapture printed;
        saves = 0;
        EXPECT_FALSE(kivo->import_(data)) << name;
        EXPECT_TRUE(printed.contains("File error")) << name;
        EXPECT_EQ(saves, 0) << name;
        EXPECT_EQ(kivo->flags->get("door"), true) << name;
        EXPECT_TRUE(kivo->inventory->store()->isItemCurrentlyHeld("brassKey")) << name;
    }
    EXPECT_EQ(*engine::files::readTextIfExists(dirs.documents() / "slot1.pockleData"), onDisk);
}

TEST_F(CoreSlots, TheFrontEndTogglesIntoPlayAndBack) {
    ASSERT_TRUE(kivo->frontend->isOpen());
    // Closing the front end is what starts the game, and the theatre has to exist from then on.
    kivo->frontend->toggle();
    EXPECT_FALSE(kivo->frontend->isOpen());
    EXPECT_TRUE(kivo->gameStarted());
    ASSERT_NE(kivo->theatre, nullptr);
    saves = 0;
    kivo->frontend->toggle();
    EXPECT_TRUE(kivo->frontend->isOpen());
    EXPECT_GE(saves, 1);
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "mainMenu");
}

TEST_F(CoreSlots, AClickOnPlayStartsTheGame) {
    kivo->frontend->hidePopup();  // the full-screen offer of the fresh slot
    auto* menu = dynamic_cast<MainMenu*>(kivo->frontend->getScreen("mainMenu"));
    ASSERT_NE(menu, nullptr);
    auto play = menu->playButton()->getVisual();
    engine::MouseButtons down;
    down.primary = true;
    // A click needs the button down in one frame and up at the same place in a later one, so a
    // step follows each injected state; the second call names no buttons, which means released.
    engine::input().injectMouse(play->x, play->y, down);
    engine::runtime().step();
    engine::input().injectMouse(play->x, play->y);
    engine::runtime().step();
    EXPECT_FALSE(kivo->frontend->isOpen());
    EXPECT_TRUE(kivo->gameStarted());
}

}  // namespace
