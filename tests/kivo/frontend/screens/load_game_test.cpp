/*
 * Drives the load screen through the game's frontend: pointer events, injected keys and stepped
 * frames go in, and tile texts, the current slot, files and the screen or popup on show are read
 * back. Slot flags are written before the screen is shown, because a tile reads its slot at that
 * moment. Slot 1 is the current slot at the start of a test, so a change of index proves that a
 * load took place. Separate fixtures replace what the plain one fixes: the platform, the cloud
 * service, the window size and the GL context.
 */
#include "kivo/frontend/screens/load_game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/input/input_events.h"
#include "engine/net/http.h"
#include "engine/platform/profile.h"
#include "engine/render/image_io.h"
#include "kivo/core/flags.h"
#include "kivo/libs/cloud/cloud.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/services/input.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "tests/kivo/frontend/frontend_fixture.h"
#include "tests/support/gl_context.h"
#include "tests/support/http_server.h"

namespace {

namespace fs = std::filesystem;
using frontend_testing::FrontendFixture;
using testing_support::HttpServer;
using testing_support::stepUntil;

// The local zone pinned for the dates, put back afterwards.
class ZoneScope {
  public:
    explicit ZoneScope(const char* zone) {
        // The value is copied into a string because the pointer from getenv may no longer hold
        // after setenv. With TZ unset the optional stays empty, which the destructor needs to tell
        // "unset" from "set to nothing".
        if (const char* tz = std::getenv("TZ")) _previous = tz;
        setenv("TZ", zone, 1);
        // The C library keeps its own copy of the zone; tzset makes it read the new TZ before a
        // date is formatted.
        tzset();
    }
    ~ZoneScope() {
        if (_previous)
            setenv("TZ", _previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> _previous;
};

class LoadGameScreen : public FrontendFixture {
  protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        kivo->frontend->showScreen("loadGame");
        // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on the
        // load screen being the current one.
        ASSERT_EQ(kivo->frontend->getCurrentScreen()->getName(), "loadGame");
    }

    // The cast is unchecked: it holds as long as the screen registered under this name is a
    // LoadGame. The lookup goes by name, so it also works when another screen is current.
    LoadGame& load() { return static_cast<LoadGame&>(*kivo->frontend->getScreen("loadGame")); }
    // n is a slot number counted from 1 to LoadGame::kSlots, not an index from 0.
    LoadGame::SlotTile& tile(int n) { return *load().getTile(n); }

    // Shows the screen again, so every tile reads its slot anew.
    void reshow() { kivo->frontend->showScreen("loadGame"); }

    // Takes the object's local origin as its centre, so it suits objects whose origin lies in
    // their middle.
    static engine::display::Point centreOf(const engine::display::DisplayObjectPtr& object) {
        return object->localToContent(0, 0);
    }
    // Sends one pointer event at the object's centre. A null phase is a plain move with nothing
    // pressed, and touch marks the event as coming from a finger instead of a mouse.
    void at(const engine::display::DisplayObjectPtr& object, const char* phase, bool touch = false) {
        const auto p = centreOf(object);
        Json event = pointer(p.x, p.y, phase);
        event["wasTouch"] = touch;
        kivo->frontend->input(event);
    }
    void click(const engine::display::DisplayObjectPtr& object) {
        at(object, "justPressed");
        at(object, "justReleased");
    }
};

// Play time is stored at 60 counts to the second. Slot 3 holds 90190 * 60 counts, so 90190
// seconds, shown as 25:03:10. Slot 4 holds 59.99 seconds, cut down to 59 and not rounded up to a
// minute. Text in place of a number counts as zero. The header follows the last save alone, so
// slots 4 to 6 read "Empty Slot" whatever their play time.
TEST_F(LoadGameScreen, TilesShowTheSlotsLastSaveAndPlayTime) {
    // The expected header is 1700000000 as a UTC date; in another zone the same save would show a
    // different hour.
    ZoneScope zone("UTC");
    kivo->flags->set("game-lastSave", 1700000000, Flags::Slot(3), true);
    kivo->flags->set("game-playTime", (25 * 3600 + 3 * 60 + 10) * 60, Flags::Slot(3), true);
    kivo->flags->set("game-playTime", 59.99 * 60, Flags::Slot(4), true);
    kivo->flags->set("game-playTime", "junk", Flags::Slot(5), true);
    kivo->flags->set("game-playTime", 1e300, Flags::Slot(6), true);
    reshow();
    struct Case {
        int slot;
        const char* header;
        const char* footer;
    };
    const Case cases[] = {
        {2, "Empty Slot", "00:00:00"},
        // Whole hours past a day, not the time of day they add up to.
        {3, "14/11/23 - 22:13:20", "25:03:10"},
        {4, "Empty Slot", "00:00:59"},
        {5, "Empty Slot", "00:00:00"},
        // Beyond what the tile can show: the longest time it can.
        {6, "Empty Slot", "999:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(tile(c.slot).header()->getText(), c.header);
        EXPECT_EQ(tile(c.slot).footer()->getText(), c.footer);
    }
}

// A tile shows a picture only if its flag names an existing file of its own slot, inside the
// documents folder. Slot 2 meets all of this, slot 1 has no flag, and the other three each break
// the rule in their own way.
TEST_F(LoadGameScreen, OnlyThisSlotsThumbnailInTheDocumentsFolderIsShown) {
    const fs::path png = fs::path(SKELMIRA_SOURCE_DIR) / "kivo/assets/images/photoAlbum/photo-back.png";
    ASSERT_TRUE(fs::exists(png));
    fs::copy_file(png, dirs.documents() / "slot2-100.png");
    // This file is real, so tile 6, whose flag names it, stays blank because the picture belongs
    // to slot 5 and not because it is missing.
    fs::copy_file(png, dirs.documents() / "slot5-100.png");
    fs::create_directories(dirs.root() / "elsewhere");
    // Also a real picture, but outside the documents folder, so slot 4's flag puts the path itself
    // to the test.
    fs::copy_file(png, dirs.root() / "elsewhere" / "slot4-100.png");
    kivo->flags->set("game-slotImage", "slot2-100.png", Flags::Slot(2), true);
    kivo->flags->set("game-slotImage", "slot9-100.png", Flags::Slot(3), true);  // missing file
    kivo->flags->set("game-slotImage", "../elsewhere/slot4-100.png", Flags::Slot(4), true);
    kivo->flags->set("game-slotImage", "slot5-100.png", Flags::Slot(6), true);  // another slot's
    reshow();
    EXPECT_TRUE(tile(2).showsThumbnail());
    for (int n : {1, 3, 4, 6}) EXPECT_FALSE(tile(n).showsThumbnail()) << n;
}

TEST_F(LoadGameScreen, TheCurrentSlotsTileIsSelectedWhenShown) {
    // Highlight is checked beside selection because the selected tile is lit without any pointer
    // over it.
    for (int n = 1; n <= LoadGame::kSlots; ++n) {
        EXPECT_EQ(tile(n).isSelected(), n == 1) << n;
        EXPECT_EQ(tile(n).isHighlighted(), n == 1) << n;
    }
}

TEST_F(LoadGameScreen, APressAndReleaseOnOneTileLoadsItsSlotAndPlays) {
    click(tile(2).rect());
    EXPECT_EQ(kivo->getCurrentSlotIndex(), 2);
    EXPECT_FALSE(kivo->frontend->isOpen());
    ASSERT_NE(kivo->theatre->getCurrentStage(), nullptr);
    // value_or turns a missing file into an empty text, which fails the comparison instead of
    // reading an empty optional.
    EXPECT_EQ(engine::files::readTextIfExists(dirs.documents() / "currentSlot.dat").value_or(""), "2");
    // The slot left was written with its play time.
    EXPECT_FALSE(kivo->flags->get("game-lastSave", Flags::Slot(1)).is_null());
    // The screen is not shown again here: the load itself has to move the mark from tile 1 to tile
    // 2.
    EXPECT_TRUE(tile(2).isSelected());
    EXPECT_FALSE(tile(1).isSelected());
}

TEST_F(LoadGameScreen, TheCurrentSlotsTileResumesPlayWhereTheSlotStood) {
    kivo->theatre->changeStage("test/hall");
    // Forty frames, about two thirds of a second, let the stage change finish, so the hall is
    // where the slot stands when it is resumed.
    steps(40);
    // Set right before the click, so that it is progress the resume must carry over.
    kivo->flags->set("game-stages-test-hall-seen", true);
    click(tile(1).rect());
    EXPECT_EQ(kivo->getCurrentSlotIndex(), 1);
    EXPECT_FALSE(kivo->frontend->isOpen());
    ASSERT_NE(kivo->theatre->getCurrentStage(), nullptr);
    EXPECT_EQ(kivo->theatre->getCurrentStage()->getID(), "game-stages-test-hall");
    // Written before it was read back.
    EXPECT_EQ(kivo->flags->get("game-stages-test-hall-seen"), true);
}

TEST_F(LoadGameScreen, AReleaseWithoutAPressOnThatTileLoadsNothing) {
    at(tile(4).rect(), "justReleased");
    EXPECT_EQ(kivo->getCurrentSlotIndex(), 1);
    // Pressed on one tile, released on another.
    at(tile(2).rect(), "justPressed");
    // The press on tile 2 must not count for tile 3, and the release on tile 3 must not complete
    // the press on tile 2.
    at(tile(3).rect(), "justReleased");
    EXPECT_EQ(kivo->getCurrentSlotIndex(), 1);
    // Pressed off the tiles.
    kivo->frontend->input(pointer(1, 1, "justPressed"));
    at(tile(5).rect(), "justReleased");
    EXPECT_EQ(kivo->getCurrentSlotIndex(), 1);
    EXPECT_TRUE(kivo->frontend->isOpen());
    // Compares addresses: the very same screen object is still current, not just one of the same
    // name.
    EXPECT_EQ(kivo->frontend->getCurrentScreen(), &load());
}

TEST_F(LoadGameScreen, HoverHighlightsOnlyWithTheSoftwareCursorWhileTouchesAlwaysAct) {
    at(tile(5).rect(), nullptr);
    EXPECT_TRUE(tile(5).isHighlighted());
    // Moving on: an unselected tile loses its highlight, the selected one keeps it.
    at(tile(6).rect(), nullptr);
    EXPECT_FALSE(tile(5).isHighlighted());
    EXPECT_TRUE(tile(1).isHighlighted());

    // From here a mouse pointer has no effect on the tiles: the move does not light tile 7, and a
    // mouse press and release leaves slot 1 current.
    Pockle.Cursor.disable();
    at(tile(7).rect(), nullptr);
    EXPECT_FALSE(tile(7).isHighlighted());
    at(tile(7).rect(), "justPressed");
    at(tile(7).rect(), "justReleased");
    EXPECT_EQ(kivo->getCurrentSlotIndex(), 1);
    // The same press and release sent as a touch gets through with the cursor still off, and loads
    // slot 7.
    at(tile(7).rect(), "justPressed", true);
    at(tile(7).rect(), "justReleased", true);
    EXPECT_EQ(kivo->getCurrentSlotIndex(), 7);
    // The checks above are EXPECTs, which carry on after a failure, so the cursor is switched on
    // again even when one of them fails.
    Pockle.Cursor.enable();
}

TEST_F(LoadGameScreen, KeysAndPadLightTheTileTheyMoveTo) {
    ASSERT_TRUE(tile(1).isSelected());
    // A frame places the jump points, as in play.
    steps(1);
    // Fatal, because the key press below needs a known start: "right" from slot 5 is what leads to
    // slot 6.
    ASSERT_TRUE(kivo->input->jumpToPointOfInterest(tile(5).rect(), "frontend-loadGame"));
    steps(1);
    EXPECT_TRUE(tile(5).isHighlighted());
    // The key is held for one frame and let go for one, so that the frame loop meets both the
    // press and the release.
    engine::input().injectKey("right", "down");
    steps(1);
    engine::input().injectKey("right", "up");
    steps(1);
    ASSERT_EQ(kivo->input->getCurrentPOIPosition()->id, "slot-6");
    EXPECT_TRUE(tile(6).isHighlighted());
    EXPECT_FALSE(tile(5).isHighlighted());
    // The current slot keeps its mark; the others stay dark.
    EXPECT_TRUE(tile(1).isHighlighted());
    // Tile 5 is checked above, and tiles 1 and 6 are the two that may be lit, so this list covers
    // the rest.
    for (int i : {2, 3, 4, 7, 8, 9}) EXPECT_FALSE(tile(i).isHighlighted()) << i;
}

// At 60 frames a second a tenth of a second is 6 frames. After the click on Back the screen is
// still there at 5 frames and gone at 7. For the key the frames count from its press: 1 + 4 makes
// 5, still there, and 4 more make 9, by then gone.
TEST_F(LoadGameScreen, BackAndCancelReturnToTheMainMenuAfterATenthOfASecond) {
    click(load().backButton()->getVisual());
    steps(5);  // 83 ms
    EXPECT_EQ(kivo->frontend->getCurrentScreen(), &load());
    steps(2);
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "mainMenu");

    reshow();
    engine::input().injectKey("deleteBack", "down");
    steps(1);
    engine::input().injectKey("deleteBack", "up");
    steps(4);
    EXPECT_EQ(kivo->frontend->getCurrentScreen(), &load());
    steps(4);
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "mainMenu");
}

TEST_F(LoadGameScreen, TheCancelKeyTypedIntoAPopupStaysOnTheScreen) {
    kivo->frontend->showPopup("importGame");
    engine::input().injectKey("deleteBack", "down");
    steps(1);
    engine::input().injectKey("deleteBack", "up");
    // Ten frames are well past the 6 that the return takes, so a cancel that had reached the
    // screen would show by now.
    steps(10);
    EXPECT_EQ(kivo->frontend->getCurrentScreen(), &load());
    EXPECT_NE(kivo->frontend->getCurrentPopup(), nullptr);
}

class LoadGameOnTheConsole : public FrontendFixture {
  protected:
    void SetUp() override {
        // The platform is set before the base set-up, so whatever that builds already finds the
        // console.
        engine::setPlatform(*engine::profileForName("switch"));
        FrontendFixture::SetUp();
    }
};

TEST_F(LoadGameOnTheConsole, TheScreenHasNoCloudButtons) {
    kivo->frontend->showScreen("loadGame");
    auto& screen = static_cast<LoadGame&>(*kivo->frontend->getScreen("loadGame"));
    EXPECT_FALSE(screen.exportButton()->isVisible());
    EXPECT_FALSE(screen.importButton()->isVisible());
    // The back button is the counter-check: the cloud buttons are hidden one by one, not along
    // with the whole screen.
    EXPECT_TRUE(screen.backButton()->isVisible());
}

TEST_F(LoadGameScreen, TheCloudButtonsShowOffTheConsole) {
    EXPECT_TRUE(load().exportButton()->isVisible());
    EXPECT_TRUE(load().importButton()->isVisible());
    click(load().importButton()->getVisual());
    ASSERT_NE(kivo->frontend->getCurrentPopup(), nullptr);
    EXPECT_EQ(kivo->frontend->getCurrentPopup()->getName(), "importGame");
}

// The export against a local service answering each reply in turn.
class LoadGameExport : public LoadGameScreen {
  protected:
    // Presses Export and waits for the service's answer to be handled.
    void exportAnswered(HttpServer::Reply reply) {
        // The reply is in place before the click, since the request may arrive as soon as frames
        // are stepped.
        server.reply("/pockle/cloud/upload.php", std::move(reply));
        Pockle.Cloud.setAPIUrl({{"upload", server.url("/pockle/cloud/upload.php")},
                                {"download", server.url("/pockle/cloud/download.php")}});
        // Counted before the click, so the helper can be called several times in one test on the
        // same server.
        const std::size_t sent = server.requests().size();
        click(load().exportButton()->getVisual());
        // Both conditions are needed: the server records a request before the client has finished
        // with the answer. A fatal failure here ends this helper, not the test that called it.
        ASSERT_TRUE(stepUntil([&] {
            return server.requests().size() == sent + 1 && engine::net::Http::instance().inFlight() == 0;
        }));
        steps(1);
    }
    HttpServer server;
};

TEST_F(LoadGameExport, AStoredRecordsIdIsShownAndCarriesTheSlot) {
    kivo->flags->set("game-stages-test-lobby-lampOn", true);
    exportAnswered(HttpServer::Reply().withBody("AB12CD"));
    Popup* popup = kivo->frontend->getCurrentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getName(), "gameExported");
    // The line break after the id proves that nothing else was appended to it.
    EXPECT_NE(popup->getCaption()->getText().find("ID: AB12CD\n"), std::string::npos);
    const Json sent = Json::parse(server.requests().back().body);
    EXPECT_TRUE(sent["time"].is_number());
    // The flag set at the start gives the slot content of its own, so this compares more than a
    // bare slot. The time changes from run to run, hence only its type is checked.
    EXPECT_EQ(sent["data"], kivo->export_());
}

// No id: a line, and a short message in place of the id.
TEST_F(LoadGameExport, NoIdShowsAShortMessage) {
    struct Case {
        const char* name;
        HttpServer::Reply reply;
    };
    // The third case carries a body that could pass for an id, so there the status alone must
    // decide. In the last the status is fine and the body has to be turned down for its form.
    const Case cases[] = {
        {"refused", HttpServer::Reply().withBody("0")},
        {"empty", HttpServer::Reply().withBody("")},
        {"server error", HttpServer::Reply().withStatus(500).withBody("AB12")},
        {"error page", HttpServer::Reply().withBody("<html>Fatal error</html>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round, so the count of lines below belongs to one export alone.
        testing_support::PrintCapture prints;
        exportAnswered(c.reply);
        Popup* popup = kivo->frontend->getCurrentPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getName(), "cloudFailed");
        EXPECT_EQ(popup->getCaption()->getText(), "The game could not be exported.");
        // Closed before the next round, so that the popup found there is the one its own export
        // opened.
        kivo->frontend->hidePopup();
        // One failure, one line: the cloud's, which says why.
        ASSERT_EQ(prints.lines().size(), 1u) << prints.lines().back();
        EXPECT_EQ(prints.lines().front().rfind("Network error: ", 0), 0u) << prints.lines().front();
    }
}

struct WindowCase {
    const char* name;
    int width;
    int height;
};

// GoogleTest finds this overload by the argument's type and prints the case by name instead of as
// raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

// The screen made afresh in a window of that size, where its texts are laid out at its scale.
class LoadGameLabels : public FrontendFixture, public ::testing::WithParamInterface<WindowCase> {
  protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        const auto& area = engine::display::Display::current().area();
        // area is a reference to the display's own data, so the sizes are copied out before
        // configure changes them.
        savedWidth = area.pixelWidth;
        savedHeight = area.pixelHeight;
        engine::display::Display::current().configure(GetParam().width, GetParam().height);
        kivo->frontend->registerScreen("loadGame", std::make_unique<LoadGame>());
        kivo->frontend->showScreen("loadGame");
    }
    void TearDown() override {
        // The window goes back first, so that the replacement screen is laid out at the old size.
        // TearDown runs even if SetUp failed, hence the checks on kivo and its frontend.
        engine::display::Display::current().configure(savedWidth, savedHeight);
        if (kivo && kivo->frontend) kivo->frontend->registerScreen("loadGame", std::make_unique<LoadGame>());
        FrontendFixture::TearDown();
    }
    int savedWidth = 0;
    int savedHeight = 0;
};

// A label passes if it stays on one line and still holds its last word. The brackets in the
// failure text show where a line was broken; a break at the space would also lose the match for "
// Game".
TEST_P(LoadGameLabels, TheCloudButtonsShowTheirWholeLabels) {
    auto& screen = static_cast<LoadGame&>(*kivo->frontend->getScreen("loadGame"));
    for (const auto& button : {screen.exportButton(), screen.importButton()}) {
        ASSERT_TRUE(button && button->label() && button->label()->text());
        const auto& text = *button->label()->text();
        std::string shown;
        for (const auto& line : text.lines()) shown += "[" + line + "]";
        EXPECT_EQ(text.lines().size(), 1u) << shown;
        EXPECT_NE(shown.find(" Game"), std::string::npos) << shown;
    }
}

// One 4:3 window and two 16:9 ones. The case names become part of the test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, LoadGameLabels,
                         ::testing::Values(WindowCase{"Xga", 1024, 768}, WindowCase{"Hd720", 1280, 720},
                                           WindowCase{"Hd1080", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

class LoadGameRender : public FrontendFixture {
  protected:
    // A member is constructed before SetUp runs, so the context is there before the game is set
    // up.
    testing_support::GlContext gl{569, 320};
};

TEST_F(LoadGameRender, TheScreenLooksAsItsReference) {
    if (!gl.ok()) GTEST_SKIP() << "no GL context";
    ZoneScope zone("UTC");
    // Saved before the screen is shown, or tile 2 would find no file for its thumbnail.
    ASSERT_TRUE(
        engine::render::saveImageFile(*testing_support::testPicture(64), dirs.documents() / "slot2-100.png"));
    kivo->flags->set("game-slotImage", "slot2-100.png", Flags::Slot(2), true);
    kivo->flags->set("game-lastSave", 1700000000, Flags::Slot(1), true);
    kivo->flags->set("game-lastSave", 1700003600, Flags::Slot(2), true);
    // 90 * 60 * 60 counts at 60 to the second are 5400 seconds, an hour and a half.
    kivo->flags->set("game-playTime", 90 * 60 * 60, Flags::Slot(2), true);
    kivo->frontend->showScreen("loadGame");
    auto& screen = *kivo->frontend->getScreen("loadGame");
    // The version label carries the build time.
    for (const auto& element : screen.getElements())
        if (auto* label = dynamic_cast<elements::Label*>(element.get());
            label && label->getText().rfind("v", 0) == 0)
            label->hide();
    screen.update(1);
    // On black, so the white texts and outlines show in the picture.
    const auto& display = engine::display::Display::current();
    auto back = engine::display::newRect(nullptr, display.contentCenterX(), display.contentCenterY(),
                                         display.actualContentWidth(), display.actualContentHeight());
    back->setFillColor({0, 0, 0, 1});
    // Index 0 is the back of the group, so the black lies behind everything the screen draws.
    screen.getVisual()->insert(0, back);
    auto image = engine::display::Display::current().captureObjectTexture(*screen.getVisual());
    back->removeSelf();
    ASSERT_TRUE(image);
    EXPECT_TRUE(testing_support::matchesReference(*image, "frontend-loadGame", 8));
}

}  // namespace
