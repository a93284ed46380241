/*
 * Runs the cloud library's upload and download against a test HTTP server and checks what is sent,
 * what the callback receives and what stays on disk. The fixture points both addresses at that
 * server and fixes the clock. A test sets the reply for a path, starts the exchange and steps the
 * engine until the callback has filled an optional. Printed lines are captured so that failures
 * can be counted as well. The library object is shared, so SetUp initialises it again for each
 * fixture test.
 */
#include "kivo/libs/cloud/cloud.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>

#include "engine/files/files.h"
#include "engine/net/http.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace files = engine::files;
using pockle::CloudLibrary;
using testing_support::HttpServer;
using testing_support::stepUntil;

constexpr const char* kUpload = "/pockle/cloud/upload.php";
constexpr const char* kDownload = "/pockle/cloud/download.php";

class CloudExchange : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fixed second equals the time in the records and the name 1700000000.cloud used
        // below, so results do not depend on when the tests run.
        pockle::setEpochSecondsForTesting([] { return std::int64_t{1700000000}; });
        cloud.init({{"apiUrl", {{"upload", server.url(kUpload)}, {"download", server.url(kDownload)}}}});
    }

    // Keeps the names with the upload extension, so other temporary files do not count. An empty
    // result means no upload file is left.
    std::vector<std::string> uploadFiles() const {
        std::vector<std::string> names;
        for (const auto& n : files::list(files::directory(files::Base::Temporary)))
            if (n.ends_with(CloudLibrary::kUploadExtension)) names.push_back(n);
        return names;
    }

    // The reply comes in while the engine steps, so a check right after upload() would still find
    // nothing. If stepUntil gives up, the caller gets an empty optional, which is why call sites
    // assert the result before reading it.
    std::optional<CloudLibrary::UploadResult> uploadAndWait(const Json& record) {
        std::optional<CloudLibrary::UploadResult> got;
        cloud.upload(record, [&](const CloudLibrary::UploadResult& r) { got = r; });
        EXPECT_TRUE(stepUntil([&] { return got.has_value(); }));
        return got;
    }

    // The result has two levels: an empty optional means the callback did not run, a null Json
    // inside it means it ran and the download failed. It also expects download() to return true,
    // so it does not suit a blank id.
    std::optional<Json> downloadAndWait(std::string_view id) {
        std::optional<Json> got;
        EXPECT_TRUE(cloud.download(id, [&](const Json& r) { got = r; }));
        EXPECT_TRUE(stepUntil([&] { return got.has_value(); }));
        return got;
    }

    // Members are destroyed in reverse order, so dirs outlives the print capture and the server
    // declared after it.
    testing_support::TempDirs dirs;
    testing_support::PrintCapture prints;
    HttpServer server;
    CloudLibrary& cloud = Pockle.Cloud;
    const Json record = {{"time", 1700000000}, {"data", {{"flags", "Zmxh"}, {"inventory", "e30="}}}};
};

// However the exchange ends, no upload file stays behind (nothing would ever send it again), and
// an id the service ends with a line break is still an id.
TEST_F(CloudExchange, UploadPostsTheRecordAndLeavesNoFile) {
    struct Case {
        const char* name;
        HttpServer::Reply reply;
        bool success;
        const char* id;
    };
    // Blanks around the body go first, so "  7QX9 \n" yields "7QX9" and "0\n" still counts as the
    // refusal "0". Status 200 alone is no success, as the error text shows.
    const Case cases[] = {
        {"id", HttpServer::Reply().withBody("AB12CD"), true, "AB12CD"},
        {"id and a line break", HttpServer::Reply().withBody("AB12CD\r\n"), true, "AB12CD"},
        {"id between blanks", HttpServer::Reply().withBody("  7QX9 \n"), true, "7QX9"},
        {"refused", HttpServer::Reply().withBody("0"), false, ""},
        {"refused and a line break", HttpServer::Reply().withBody("0\n"), false, ""},
        {"server error page", HttpServer::Reply().withStatus(500).withBody("<html>oops</html>"), false, ""},
        {"error text with 200", HttpServer::Reply().withBody("Warning: mysql down"), false, ""},
        {"no reply", HttpServer::Reply().withKind(HttpServer::Kind::Malformed), false, ""},
        {"a reply past the cap", HttpServer::Reply().withBody(std::string(5 * 1024 * 1024, 'A')), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing per case makes the count below cover one exchange: no line for a success, one
        // for a failure.
        prints.clear();
        server.reply(kUpload, c.reply);
        auto result = uploadAndWait(record);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->success, c.success);
        EXPECT_EQ(result->id, c.id);
        EXPECT_TRUE(uploadFiles().empty());
        EXPECT_EQ(prints.lines().size(), c.success ? 0u : 1u);
        const auto sent = server.requests().back();
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.headers.at("content-type"), "application/json");
        EXPECT_EQ(Json::parse(sent.body), record);
    }
    // A retry after a failed case would push this count above the number of cases.
    EXPECT_EQ(server.requests().size(), std::size(cases));
}

TEST_F(CloudExchange, TwoUploadsInOneSecondKeepTheirOwnFiles) {
    // The delay holds the first exchange open while the second starts, so both files exist at
    // once. With a shared name the second record would overwrite the first and the same body could
    // go out twice.
    server.reply(kUpload, HttpServer::Reply().withBody("0").withDelay(200));
    const Json second = {{"time", 1700000000}, {"data", "other"}};
    int replies = 0;
    cloud.upload(record, [&](const CloudLibrary::UploadResult&) { ++replies; });
    cloud.upload(second, [&](const CloudLibrary::UploadResult&) { ++replies; });
    EXPECT_EQ(uploadFiles().size(), 2u);
    ASSERT_TRUE(stepUntil([&] { return replies == 2; }));
    EXPECT_TRUE(uploadFiles().empty());
    std::vector<Json> bodies;
    for (const auto& r : server.requests()) bodies.push_back(Json::parse(r.body));
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_NE(bodies[0], bodies[1]);
    EXPECT_TRUE(bodies[0] == record || bodies[1] == record);
}

TEST_F(CloudExchange, AnUnwritableUploadFileIsNotPosted) {
    server.reply(kUpload, HttpServer::Reply().withBody("AB12"));
    // An older file of the same name must not go out in place of this record.
    files::writeAtomic(files::directory(files::Base::Temporary) / "1700000000.cloud", R"({"old":true})");
    // Set after the older file is written, because the hook would make that write fail too.
    files::setWriteFaultForTesting([](const files::Path&) { return false; });
    std::optional<CloudLibrary::UploadResult> got;
    EXPECT_FALSE(cloud.upload(record, [&](const CloudLibrary::UploadResult& r) { got = r; }));
    // The hook is global, so it is removed before the ASSERT below, which can leave the test early
    // and would let later writes go on failing.
    files::setWriteFaultForTesting(nullptr);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->success);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(prints.contains("File error"));
}

TEST_F(CloudExchange, DownloadSendsTheIdWithoutBlanksAndEncoded) {
    server.reply(kDownload, HttpServer::Reply().withBody(record.dump()));
    struct Case {
        const char* typed;
        const char* query;
    };
    // Blanks inside the id are dropped as well as those around it. The rest is percent-encoded, so
    // a typed & or = cannot add a query field and # cannot cut the query short: "A&id=B" arrives
    // as one value.
    const Case cases[] = {
        {"  AB 12\tCD ", "id=AB12CD"},
        {"A&id=B", "id=A%26id%3DB"},
        {"A#B", "id=A%23B"},
        {"50%", "id=50%25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto got = downloadAndWait(c.typed);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, record);
        EXPECT_EQ(server.requests().back().query, c.query);
    }
}

// Every failure is one printed line and reaches the caller as nothing.
TEST_F(CloudExchange, DownloadTakesOnlyAJsonRecordOfASuccessfulReply) {
    struct Case {
        const char* name;
        HttpServer::Reply reply;
        bool decoded;
    };
    // A good record under status 404 still fails, and so does valid JSON that is an array. The
    // chunked case sends 5 * 1024 * 1024 / 65536 = 80 full pieces and a remainder; such a reply
    // need not announce its length, so the cap has to hold while bytes arrive.
    const Case cases[] = {
        {"200 record", HttpServer::Reply().withBody(record.dump()), true},
        {"404 with JSON", HttpServer::Reply().withStatus(404).withBody(record.dump()), false},
        {"not JSON", HttpServer::Reply().withBody("<html>no</html>"), false},
        {"JSON but no record", HttpServer::Reply().withBody("[1,2]"), false},
        {"no reply", HttpServer::Reply().withKind(HttpServer::Kind::Malformed), false},
        {"a record past the cap",
         HttpServer::Reply().withBody(Json{{"data", std::string(5 * 1024 * 1024, 'x')}}.dump()), false},
        {"past the cap, sent in chunks",
         HttpServer::Reply()
             .withBody(Json{{"data", std::string(5 * 1024 * 1024, 'x')}}.dump())
             .withChunks(65536),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prints.clear();
        server.reply(kDownload, c.reply);
        auto got = downloadAndWait("AB12");
        ASSERT_TRUE(got);
        EXPECT_EQ(got->is_null(), !c.decoded);
        EXPECT_EQ(prints.lines().size(), c.decoded ? 0u : 1u);
        // EXPECT does not stop the test, so this guard keeps lines()[0] from being read when
        // nothing was printed. Searching with rfind from position 0 can match only at the start,
        // which makes it a prefix test.
        if (!c.decoded && !prints.lines().empty()) {
            EXPECT_EQ(prints.lines()[0].rfind("Network error: ", 0), 0u);
        }
    }
}

TEST_F(CloudExchange, AnEmptyIdSendsNothing) {
    bool called = false;
    EXPECT_FALSE(cloud.download(" \t ", [&](const Json&) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(CloudExchange, WithoutAnAddressNothingIsSentAndTheCallerHearsAtOnce) {
    // Replaces the addresses from SetUp. The callbacks must run inside the two calls, since no
    // engine step follows before the results are asserted.
    cloud.init({{"apiUrl", {{"upload", ""}, {"download", ""}}}});
    std::optional<CloudLibrary::UploadResult> uploaded;
    std::optional<Json> downloaded;
    cloud.upload(record, [&](const CloudLibrary::UploadResult& r) { uploaded = r; });
    cloud.download("AB12", [&](const Json& r) { downloaded = r; });
    ASSERT_TRUE(uploaded);
    EXPECT_FALSE(uploaded->success);
    ASSERT_TRUE(downloaded);
    EXPECT_TRUE(downloaded->is_null());
    EXPECT_TRUE(uploadFiles().empty());
    EXPECT_EQ(engine::net::Http::instance().inFlight(), 0u);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(prints.contains("Network error"));
}

// An id has one to ten letters or digits: "ABCDEFGHIJ" with ten passes, "ABCDEFGHIJK" with eleven
// does not. A lone "0" is excluded because the service answers a refused upload with it, while
// "00" is an ordinary id.
TEST(CloudSaveId, OnlyShortLettersAndDigitsButZeroAreIds) {
    for (const char* good : {"A", "ab12", "ABCDEFGHIJ", "00"})
        EXPECT_TRUE(CloudLibrary::isSaveId(good)) << good;
    for (const char* bad : {"", "0", "ABCDEFGHIJK", "AB 12", "<html>", "Error:", "AB-12"})
        EXPECT_FALSE(CloudLibrary::isSaveId(bad)) << bad;
}

}  // namespace
