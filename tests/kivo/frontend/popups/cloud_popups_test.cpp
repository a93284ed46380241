/*
 * Plays the cloud import and export popups against a local HTTP server that stands in for the
 * upload and download addresses. An import test prepares a reply, types an id, presses Import and
 * steps frames until the request has been answered, then compares flags, stage, menus and HUD with
 * what they were. Records are made by exporting the running game, so a flag is set, exported and
 * removed again to show whether an import brought it back. A derived fixture delays the reply so
 * that the game can change while the request is under way.
 */
#include "kivo/frontend/popups/cloud_popups.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/net/http.h"
#include "engine/platform/profile.h"
#include "kivo/core/flags.h"
#include "kivo/libs/clipboard/clipboard.h"
#include "kivo/libs/cloud/cloud.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "tests/kivo/frontend/frontend_fixture.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dirs.h"

namespace {

using frontend_testing::FrontendFixture;
using testing_support::HttpServer;
using testing_support::stepUntil;

class CloudPopups : public FrontendFixture {
  protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        // Set before a popup can send anything. The server is a member, so it already exists and
        // has an address when SetUp() runs.
        Pockle.Cloud.setAPIUrl({{"upload", server.url("/pockle/cloud/upload.php")},
                                {"download", server.url("/pockle/cloud/download.php")}});
    }

    // The reference stays usable after the popup closes: the Cancel test reads getField() through
    // it after hiding and again after a second showing, which also means both showings use one
    // object.
    popups::ImportGame& showImport() {
        kivo->frontend->showPopup("importGame");
        auto* popup = dynamic_cast<popups::ImportGame*>(kivo->frontend->getCurrentPopup());
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Buttons are counted from 1, as in the records that popups report: 1 is Cancel and 2 is
    // Import in the import popup.
    void press(Popup& popup, int button) {
        const auto at = popup.getButtons().at(button - 1)->getVisual()->localToContent(0, 0);
        kivo->frontend->input(pointer(at.x, at.y, "justPressed"));
        kivo->frontend->input(pointer(at.x, at.y, "justReleased"));
    }
    // Types into the id field and presses Import; waits for the answer to be handled.
    void importTyped(const std::string& typed) {
        auto& popup = showImport();
        popup.getField()->nativeField().setText(typed);
        steps(1);
        // The server keeps the requests of earlier rounds, so a test that imports in a loop has to
        // wait for one more than before, not for a first one.
        const std::size_t sent = server.requests().size();
        press(popup, 2);
        EXPECT_EQ(kivo->frontend->getCurrentPopup(), nullptr);
        // Both conditions are needed. Nothing is in flight before the request starts either, and a
        // request the server has logged may still be waiting for its reply to reach the game.
        ASSERT_TRUE(stepUntil([&] {
            return server.requests().size() == sent + 1 && engine::net::Http::instance().inFlight() == 0;
        }));
        // One more frame after the transfer ends, so that the game has acted on the answer when
        // the caller looks.
        steps(1);
    }
    void serve(const Json& record) {
        server.reply("/pockle/cloud/download.php", HttpServer::Reply().withBody(record.dump()));
    }
    std::string currentStageID() {
        Stage* stage = kivo->theatre->getCurrentStage();
        // A text in place of the missing id lets a comparison fail with a readable message when
        // there is no stage.
        return stage ? stage->getID() : std::string("<none>");
    }

    HttpServer server;
};

TEST_F(CloudPopups, TheTypedIdIsSentWithoutBlanksInUpperCaseAndAtMostTenCharacters) {
    // What becomes of this empty record does not matter here; only the query that asked for it is
    // compared.
    serve(Json::object());
    struct Case {
        const char* typed;
        const char* query;
    };
    // The order of the two steps shows in the last case. "a b c d e f g" has 13 characters, the
    // first ten are "a b c d e " and five letters remain; removing blanks first would have given
    // ABCDEFG. The first case is exactly ten characters long with its blanks, so nothing is cut
    // from it.
    const Case cases[] = {
        {" ab 12\tcd ", "id=AB12CD"},
        {"abcdefghijkl", "id=ABCDEFGHIJ"},
        // Blanks count towards the ten.
        {"a b c d e f g", "id=ABCDE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        importTyped(c.typed);
        EXPECT_EQ(server.requests().back().query, c.query);
    }
}

TEST_F(CloudPopups, CancelAsksNothingAndDropsTheField) {
    auto& popup = showImport();
    ASSERT_NE(popup.getField(), nullptr);
    popup.getField()->nativeField().setText("AB12");
    press(popup, 1);
    // The steps give a wrongly sent request time to show up, and the field time to be dropped.
    steps(2);
    EXPECT_EQ(kivo->frontend->getCurrentPopup(), nullptr);
    EXPECT_EQ(popup.getField(), nullptr);
    EXPECT_TRUE(server.requests().empty());
    // Shown again, the field starts empty.
    showImport();
    EXPECT_EQ(popup.getField()->nativeField().text(), "");
}

TEST_F(CloudPopups, AnImportedSlotIsSavedAndPlayedWhereItStood) {
    kivo->theatre->changeStage("test/hall");
    steps(2);
    kivo->flags->set("game-stages-test-lobby-lampOn", true);
    // Exported while the hall is the current stage and the lamp is on, so the record carries both
    // the flag and the place to resume.
    const Json record = {{"time", 1}, {"data", kivo->export_()}};
    kivo->reset();
    kivo->frontend->toggle();
    kivo->frontend->showScreen("loadGame");
    kivo->frontend->hidePopup();
    // The flag has to be gone from the running game here, or the check after the import would pass
    // without anything having been imported.
    ASSERT_TRUE(kivo->flags->get("game-stages-test-lobby-lampOn").is_null());

    serve(record);
    importTyped("ab12");
    EXPECT_EQ(kivo->flags->get("game-stages-test-lobby-lampOn"), true);
    EXPECT_FALSE(kivo->frontend->isOpen());
    // Time for the stage change to finish; the flags and the closed menus are already checked
    // before it.
    steps(40);
    EXPECT_EQ(currentStageID(), "game-stages-test-hall");
    EXPECT_TRUE(kivo->hud->isVisible());
    // Saved: the slot read back from disk holds it.
    kivo->load(1);
    EXPECT_EQ(kivo->flags->get("game-stages-test-lobby-lampOn"), true);
}

TEST_F(CloudPopups, AnImportWhoseStageIsGoneStartsAtTheFirstStage) {
    // A name that leads to no stage and a null take the same way out.
    for (const Json& stage : {Json("no/such/room"), Json()}) {
        SCOPED_TRACE(stage.dump());
        kivo->theatre->changeStage("test/hall");
        steps(40);
        ASSERT_EQ(currentStageID(), "game-stages-test-hall");
        // Written after the stage change has settled, so that the export carries this value and
        // not the hall. The running game still stands in the hall, which makes arriving in the
        // lobby a visible effect of the import.
        kivo->flags->set("theatre-currentStage", stage);
        serve({{"time", 1}, {"data", kivo->export_()}});
        importTyped("AB12");
        steps(40);
        EXPECT_EQ(currentStageID(), "game-stages-test-lobby");
    }
}

// A refused or failed import changes nothing and says so in a short message.
TEST_F(CloudPopups, ARecordTheCoreRefusesChangesNothing) {
    kivo->flags->set("game-stages-test-lobby-lampOn", true);
    const std::string before = currentStageID();
    // Four ways to fail: a record without data, one whose flags are the string "!!", a body that
    // is not JSON, and an error status with a body that parses.
    const HttpServer::Reply replies[] = {
        HttpServer::Reply().withBody(Json{{"time", 1}}.dump()),
        HttpServer::Reply().withBody(Json{{"time", 1}, {"data", {{"flags", "!!"}}}}.dump()),
        HttpServer::Reply().withBody("<html>gone</html>"),
        HttpServer::Reply().withStatus(404).withBody("{}"),
    };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.body);
        server.reply("/pockle/cloud/download.php", reply);
        importTyped("AB12");
        // Set before the loop and expected after each reply, so a refusal must come before any
        // part of the running game is cleared.
        EXPECT_EQ(kivo->flags->get("game-stages-test-lobby-lampOn"), true);
        EXPECT_EQ(currentStageID(), before);
        Popup* popup = kivo->frontend->getCurrentPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getName(), "cloudFailed");
        EXPECT_EQ(popup->getCaption()->getText(), "The game could not be imported.");
        // Closes the message, so the next round starts without a popup.
        press(*popup, 1);
        EXPECT_EQ(kivo->frontend->getCurrentPopup(), nullptr);
    }
}

// The reply comes a while after Import was pressed; the player may have moved on meanwhile.
class CloudPopupsLateReply : public CloudPopups {
  protected:
    // The flag is exported while set and then removed, so afterwards it can be present only if the
    // late record was applied. `meanwhile` runs straight after the press and before any further
    // frame.
    void pressImportAndWait(const std::function<void()>& meanwhile) {
        kivo->flags->set("game-stages-test-lobby-lampOn", true);
        const Json record = {{"time", 1}, {"data", kivo->export_()}};
        kivo->flags->set("game-stages-test-lobby-lampOn", nullptr);
        // The 300 ms delay keeps the request open while `meanwhile` changes the game; an immediate
        // reply could arrive first and be imported normally.
        server.reply("/pockle/cloud/download.php",
                     HttpServer::Reply().withBody(record.dump()).withDelay(300));
        auto& popup = showImport();
        popup.getField()->nativeField().setText("AB12");
        steps(1);
        press(popup, 2);
        meanwhile();
        ASSERT_TRUE(stepUntil([&] { return engine::net::Http::instance().inFlight() == 0; }));
        steps(1);
    }
    testing_support::PrintCapture prints;
};

TEST_F(CloudPopupsLateReply, IsRefusedOnceItsSlotIsNoLongerCurrent) {
    pressImportAndWait([] { kivo->load(2, true); });
    EXPECT_EQ(kivo->getCurrentSlotIndex(), 2);
    EXPECT_TRUE(kivo->flags->get("game-stages-test-lobby-lampOn").is_null());
    // The read before this one looks in the current slot, 2; this one looks in slot 1, which asked
    // for the import. Neither may have received the record.
    EXPECT_TRUE(kivo->flags->get("game-stages-test-lobby-lampOn", 1).is_null());
    EXPECT_TRUE(prints.contains("Cloud error: the import asked for slot 1 arrived in slot 2"));
    ASSERT_NE(kivo->frontend->getCurrentPopup(), nullptr);
    EXPECT_EQ(kivo->frontend->getCurrentPopup()->getName(), "cloudFailed");
}

TEST_F(CloudPopupsLateReply, AfterTheMenusWereLeftShowsNothingAndLeavesTheHud) {
    // The HUD is hidden by hand because a successful import ends with it visible. If it is still
    // hidden at the end, the late reply did not touch it.
    pressImportAndWait([] {
        kivo->frontend->toggle();
        kivo->hud->hide();
    });
    EXPECT_FALSE(kivo->frontend->isOpen());
    // Unlike a reply for the wrong slot, this one opens no failure popup; the printed line is the
    // sole sign of it.
    EXPECT_EQ(kivo->frontend->getCurrentPopup(), nullptr);
    EXPECT_FALSE(kivo->hud->isVisible());
    EXPECT_TRUE(kivo->flags->get("game-stages-test-lobby-lampOn").is_null());
    EXPECT_TRUE(prints.contains("arrived after the menus were left"));
}

TEST_F(CloudPopups, TheExportedIdIsShownAndOnTheConsoleTheClipboardIsNotMentioned) {
    kivo->frontend->showPopup("gameExported", nullptr, {{"id", "AB12CD"}});
    Popup* popup = kivo->frontend->getCurrentPopup();
    ASSERT_NE(popup, nullptr);
    const std::string caption = popup->getCaption()->getText();
    // rfind() with position 0 matches at the start or not at all, so this is a "begins with" test
    // and leaves the rest of the caption open.
    EXPECT_EQ(caption.rfind("ID: AB12CD\nYou will need this to import it on other devices", 0), 0u)
        << caption;
    const bool onClipboard = caption.find("clipboard") != std::string::npos;
    // Whether copying works depends on the machine running the test. The caption has to agree with
    // the result of a real copy, so the test holds with and without a clipboard.
    EXPECT_EQ(onClipboard, Pockle.Clipboard.copy("AB12CD"));
    press(*popup, 1);
    EXPECT_EQ(kivo->frontend->getCurrentPopup(), nullptr);

    // Switched before the popup is shown again, since the caption depends on the platform at that
    // time. The full text is compared here, so even a trailing hint about the clipboard would
    // fail.
    engine::setPlatform(*engine::profileForName("switch"));
    kivo->frontend->showPopup("gameExported", nullptr, {{"id", "XY9"}});
    EXPECT_EQ(kivo->frontend->getCurrentPopup()->getCaption()->getText(),
              "ID: XY9\nYou will need this to import it on other devices.");
}

}  // namespace
