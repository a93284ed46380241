/*
 * Drives the feedback panel from opening to the fate of a remark. F12 or open() shows it, and
 * submit() or a rating button closes it and stores the remark as a .feedback record, which is
 * posted when an address is set. A reply of 1 deletes the record, while another reply or a failure
 * keeps it, and init() sends such leftovers again. Requests advance only while the runtime is
 * stepped, so the tests wait with stepUntil(). The library object is shared, so every fixture test
 * starts with init() and ends with destroy().
 */
#include "kivo/libs/feedback/feedback.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/display/display.h"
#include "engine/files/files.h"
#include "engine/input/input_events.h"
#include "engine/net/http.h"
#include "engine/platform/profile.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "tests/support/gl_context.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace files = engine::files;
using pockle::FeedbackLibrary;
using testing_support::HttpServer;
using testing_support::stepUntil;

constexpr const char* kPath = "/feedback";

class FeedbackPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setPlatform(*engine::profileForName("linux"));
        // A fixed clock makes the file names predictable and puts all remarks of a test into the
        // same second.
        pockle::setEpochSecondsForTesting([] { return std::int64_t{1700000000}; });
    }
    // The library object outlives the test, but its folders and server do not. One test has
    // already called destroy() by this point, so a repeated call has to be harmless.
    void TearDown() override { feedback.destroy(); }

    std::set<std::string> records() const {
        std::set<std::string> names;
        for (const auto& n : files::list(dirs.documents()))
            if (n.ends_with(".feedback")) names.insert(n);
        return names;
    }
    // Sends only the key press without a release; each call toggles the panel.
    void f12() { engine::input().injectKey("f12", "down"); }

    testing_support::TempDirs dirs;
    testing_support::PrintCapture prints;
    HttpServer server;
    FeedbackLibrary& feedback = Pockle.Feedback;
};

TEST_F(FeedbackPanel, F12OpensWithACaptureAndClosesDeletingIt) {
    // Gives the screen capture something to read from. The other tests open the panel without a
    // context and do not look at the capture.
    testing_support::GlContext gl;
    ASSERT_TRUE(gl.ok());
    feedback.init();
    ASSERT_FALSE(feedback.isOpen());
    f12();
    ASSERT_TRUE(feedback.isOpen());
    EXPECT_TRUE(feedback.panel()->isVisible);
    EXPECT_TRUE(feedback.textBox()->input().hasFocus());
    // Copied while the panel is open, because the path is still needed after closing to see that
    // the file is gone.
    const files::Path capture = feedback.capturePath();
    ASSERT_FALSE(capture.empty());
    EXPECT_EQ(capture.filename(), "pockleFeedback-1700000000.jpg");
    EXPECT_TRUE(files::exists(capture));
    f12();
    EXPECT_FALSE(feedback.isOpen());
    EXPECT_FALSE(feedback.panel()->isVisible);
    EXPECT_FALSE(feedback.textBox()->input().hasFocus());
    EXPECT_FALSE(files::exists(capture));
}

TEST_F(FeedbackPanel, TheTextBoxStandsInItsFrameOnScreen) {
    feedback.init();
    feedback.open();
    const auto frame = feedback.textFrame()->contentBounds();
    const auto box = feedback.textBox()->contentBounds();
    // One unit of slack on each side lets the box touch or slightly overlap the frame's edge.
    EXPECT_GE(box.xMin, frame.xMin - 1);
    EXPECT_LE(box.xMax, frame.xMax + 1);
    EXPECT_GE(box.yMin, frame.yMin - 1);
    EXPECT_LE(box.yMax, frame.yMax + 1);
    const auto& screen = engine::display::Display::current();
    EXPECT_LT(box.yMax, screen.contentHeight());
    EXPECT_GT(box.yMin, 0);
}

TEST_F(FeedbackPanel, ARecordGoesOnlyOnceTheServiceStoredIt) {
    struct Case {
        const char* name;
        HttpServer::Reply reply;
        bool kept;
    };
    const Case cases[] = {
        {"stored", HttpServer::Reply().withBody("1"), false},
        {"other reply", HttpServer::Reply().withBody("0"), true},
        {"error status", HttpServer::Reply().withStatus(500).withBody("1"), true},
        {"no reply", HttpServer::Reply().withKind(HttpServer::Kind::Malformed), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases that keep their record leave it behind, and init() would post it again and upset
        // the request count below.
        for (const auto& n : records()) files::remove(dirs.documents() / n);
        server.reply(kPath, c.reply);
        feedback.init({{"apiUrl", server.url(kPath)}, {"buttonCount", 3}}, [] {
            return Json{{"stage", "bar"}};
        });
        // One server serves all cases and its request list keeps growing, so each case counts from
        // here.
        const std::size_t before = server.requests().size();
        feedback.open();
        feedback.textBox()->setText("the door sticks");
        feedback.submit(2);
        EXPECT_FALSE(feedback.isOpen());
        ASSERT_TRUE(stepUntil([&] { return engine::net::Http::instance().inFlight() == 0; }));
        ASSERT_EQ(server.requests().size(), before + 1);
        const Json sent = Json::parse(server.requests().back().body);
        EXPECT_EQ(sent["text"], "the door sticks");
        EXPECT_EQ(sent["buttonIndex"], 2);
        // The callback given to init() adds its fields to the body that is sent.
        EXPECT_EQ(sent["stage"], "bar");
        EXPECT_EQ(records().size(), c.kept ? 1u : 0u);
        feedback.destroy();
    }
}

TEST_F(FeedbackPanel, TwoRemarksInOneSecondKeepTheirOwnRecords) {
    // A refusal keeps both records on disk, where they can be counted; with a reply of 1 they
    // would be deleted.
    server.reply(kPath, HttpServer::Reply().withBody("0"));
    feedback.init({{"apiUrl", server.url(kPath)}});
    for (const char* text : {"first", "second"}) {
        feedback.open();
        feedback.textBox()->setText(text);
        feedback.submit(1);
    }
    ASSERT_TRUE(stepUntil([&] { return server.requests().size() == 2; }));
    EXPECT_EQ(records().size(), 2u);
    std::set<std::string> texts;
    for (const auto& r : server.requests()) texts.insert(Json::parse(r.body)["text"].get<std::string>());
    EXPECT_EQ(texts, (std::set<std::string>{"first", "second"}));
}

TEST_F(FeedbackPanel, WithoutAnAddressTheRecordStaysAndNothingIsSent) {
    feedback.init();
    feedback.open();
    feedback.submit(5);
    EXPECT_EQ(records().size(), 1u);
    // Checked without stepping the loop, so no request may even have been started.
    EXPECT_EQ(engine::net::Http::instance().inFlight(), 0u);
}

TEST_F(FeedbackPanel, TheResendPostsOnlyItsOwnRecords) {
    server.reply(kPath, HttpServer::Reply().withBody("1"));
    const auto& docs = dirs.documents();
    // These two have valid record names and are posted exactly as stored. The others must stay
    // unsent: one lies in a subfolder, one ends in .bak, and slot1 is not made of digits.
    files::writeAtomic(docs / "1699999990.feedback", R"({"text":"old"})");
    files::writeAtomic(docs / "1699999990-2.feedback", R"({"text":"old two"})");
    files::makeDirectories(docs / "photos");
    files::writeAtomic(docs / "photos" / "1.feedback", R"({"text":"stray"})");
    files::writeAtomic(docs / "notes.feedback.bak", "x");
    files::writeAtomic(docs / "slot1.feedback", "slot");
    feedback.init({{"apiUrl", server.url(kPath)}});
    ASSERT_TRUE(stepUntil([&] { return engine::net::Http::instance().inFlight() == 0; }));
    std::set<std::string> bodies;
    for (const auto& r : server.requests()) bodies.insert(r.body);
    EXPECT_EQ(bodies, (std::set<std::string>{R"({"text":"old"})", R"({"text":"old two"})"}));
    EXPECT_EQ(records(), (std::set<std::string>{"slot1.feedback"}));
    EXPECT_TRUE(files::exists(docs / "photos" / "1.feedback"));
}

TEST_F(FeedbackPanel, ARatingButtonSubmitsItsNumber) {
    server.reply(kPath, HttpServer::Reply().withBody("1"));
    feedback.init({{"apiUrl", server.url(kPath)}});
    feedback.open();
    // The list counts from 0 but the submitted number from 1, so at(2) is the third button and
    // must send 3.
    const auto third = feedback.buttons().at(2)->contentBounds();
    const double x = (third.xMin + third.xMax) / 2, y = (third.yMin + third.yMax) / 2;
    // Both halves of the touch are at the button's centre, so together they count as a press on
    // it.
    engine::input().injectTouch(1, "began", x, y);
    engine::input().injectTouch(1, "ended", x, y);
    EXPECT_FALSE(feedback.isOpen());
    ASSERT_TRUE(stepUntil([&] { return !server.requests().empty(); }));
    EXPECT_EQ(Json::parse(server.requests()[0].body)["buttonIndex"], 3);
}

TEST(FeedbackRecordName, OnlySecondsAndTheExtension) {
    for (const char* good : {"1700000000.feedback", "1700000000-3.feedback"})
        EXPECT_TRUE(FeedbackLibrary::isRecordName(good)) << good;
    for (const char* bad :
         {".feedback", "x.feedback", "1.feedback.bak", "a/1.feedback", "1-.feedback", "1-x.feedback"})
        EXPECT_FALSE(FeedbackLibrary::isRecordName(bad)) << bad;
}

}  // namespace
