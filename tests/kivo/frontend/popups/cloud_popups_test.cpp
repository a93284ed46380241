#include "kivo/frontend/popups/cloud_popups.h"

#include <gtest/gtest.h>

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

namespace {

using frontend_testing::FrontendFixture;
using testing_support::HttpServer;
using testing_support::stepUntil;

class CloudPopups : public FrontendFixture {
  protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        Pockle.Cloud.setAPIUrl({{"upload", server.url("/pockle/cloud/upload.php")},
                                {"download", server.url("/pockle/cloud/download.php")}});
    }

    popups::ImportGame& showImport() {
        kivo->frontend->showPopup("importGame");
        auto* popup = dynamic_cast<popups::ImportGame*>(kivo->frontend->getCurrentPopup());
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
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
        const std::size_t sent = server.requests().size();
        press(popup, 2);
        EXPECT_EQ(kivo->frontend->getCurrentPopup(), nullptr);
        ASSERT_TRUE(stepUntil([&] {
            return server.requests().size() == sent + 1 && engine::net::Http::instance().inFlight() == 0;
        }));
        steps(1);
    }
    void serve(const Json& record) {
        server.reply("/pockle/cloud/download.php", HttpServer::Reply().withBody(record.dump()));
    }
    std::string currentStageID() {
        Stage* stage = kivo->theatre->getCurrentStage();
        return stage ? stage->getID() : std::string("<none>");
    }

    HttpServer server;
};

TEST_F(CloudPopups, TheTypedIdIsSentWithoutBlanksInUpperCaseAndAtMostTenCharacters) {
    serve(Json::object());
    struct Case {
        const char* typed;
        const char* query;
    };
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
    const Json record = {{"time", 1}, {"data", kivo->export_()}};
    kivo->reset();
    kivo->frontend->toggle();
    kivo->frontend->showScreen("loadGame");
    kivo->frontend->hidePopup();
    ASSERT_TRUE(kivo->flags->get("game-stages-test-lobby-lampOn").is_null());

    serve(record);
    importTyped("ab12");
    EXPECT_EQ(kivo->flags->get("game-stages-test-lobby-lampOn"), true);
    EXPECT_FALSE(kivo->frontend->isOpen());
    steps(40);
    EXPECT_EQ(currentStageID(), "game-stages-test-hall");
    EXPECT_TRUE(kivo->hud->isVisible());
    // Saved: the slot read back from disk holds it.
    kivo->load(1);
    EXPECT_EQ(kivo->flags->get("game-stages-test-lobby-lampOn"), true);
}

TEST_F(CloudPopups, AnImportWhoseStageIsGoneStartsAtTheFirstStage) {
    for (const Json& stage : {Json("no/such/room"), Json()}) {
        SCOPED_TRACE(stage.dump());
        kivo->theatre->changeStage("test/hall");
        steps(40);
        ASSERT_EQ(currentStageID(), "game-stages-test-hall");
        kivo->flags->set("theatre-currentStage", stage);
        serve({{"time", 1}, {"data", kivo->export_()}});
        importTyped("AB12");
        steps(40);
        EXPECT_EQ(currentStageID(), "game-stages-test-lobby");
    }
}

TEST_F(CloudPopups, ARecordTheCoreRefusesChangesNothing) {
    kivo->flags->set("game-stages-test-lobby-lampOn", true);
    const std::string before = currentStageID();
    for (const Json& record : {Json{{"time", 1}}, Json{{"time", 1}, {"data", {{"flags", "!!"}}}}}) {
        serve(record);
        importTyped("AB12");
        EXPECT_EQ(kivo->flags->get("game-stages-test-lobby-lampOn"), true);
        EXPECT_EQ(currentStageID(), before);
        EXPECT_EQ(kivo->frontend->getCurrentPopup(), nullptr);
    }
}

TEST_F(CloudPopups, TheExportedIdIsShownAndOnTheConsoleTheClipboardIsNotMentioned) {
    kivo->frontend->showPopup("gameExported", nullptr, {{"id", "AB12CD"}});
    Popup* popup = kivo->frontend->getCurrentPopup();
    ASSERT_NE(popup, nullptr);
    const std::string caption = popup->getCaption()->getText();
    EXPECT_EQ(caption.rfind("ID: AB12CD\nYou will need this to import it on other devices", 0), 0u)
        << caption;
    const bool onClipboard = caption.find("clipboard") != std::string::npos;
    EXPECT_EQ(onClipboard, Pockle.Clipboard.copy("AB12CD"));
    press(*popup, 1);
    EXPECT_EQ(kivo->frontend->getCurrentPopup(), nullptr);

    engine::setPlatform(*engine::profileForName("switch"));
    kivo->frontend->showPopup("gameExported", nullptr, {{"id", "XY9"}});
    EXPECT_EQ(kivo->frontend->getCurrentPopup()->getCaption()->getText(),
              "ID: XY9\nYou will need this to import it on other devices.");
}

}  // namespace
