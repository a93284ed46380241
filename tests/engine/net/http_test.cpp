/*
 * Drives the HTTP client through real requests to a scripted HttpServer and checks what the server
 * received, what the callback got and what was printed. A typical test registers a reply for a
 * path, starts a request on the shared Http::instance() with Result::callback(), then pumps the
 * runtime with stepUntil until the callback has run. Callbacks arrive through that pumping, so a
 * response read before it is still an empty optional. Since the client outlives the single test,
 * an activity hook must be cleared before the locals it captures go away. Two parameterized suites
 * run tables of bad replies, one for plain requests and one for downloads.
 */
#include "engine/net/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "engine/files/files.h"
#include "engine/runtime/runtime.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dirs.h"

using engine::net::Http;
using engine::net::Options;
using engine::net::Progress;
using engine::net::Response;
using testing_support::HttpServer;
using testing_support::PrintCapture;
using testing_support::stepUntil;
using testing_support::TempDirs;
namespace fs = std::filesystem;

namespace {

// Collects the one callback of a request.
struct Result {
    // Empty until the callback runs. A second call would overwrite it unnoticed, which is why the
    // calls are counted separately.
    std::optional<Response> response;
    int calls = 0;
    // The returned function holds the address of this Result, so the object must neither move nor
    // die while its request can still call back.
    engine::net::Callback callback() {
        return [this](const Response& r) {
            response = r;
            ++calls;
        };
    }
    bool arrived() const { return calls > 0; }
};

// The hook captures the test's locals; it must not outlive the test.
struct ActivityHookReset {
    // A failed ASSERT returns from the test early and skips any reset at its end; the destructor
    // still runs. Declare this after the variables the hook captures, so that it is destroyed
    // before them.
    ~ActivityHookReset() { Http::instance().setActivityHook(nullptr); }
};

// The error_code form of the iterator turns a directory that cannot be opened into an empty range,
// so a missing directory lists as empty instead of throwing.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path().filename().string());
    return out;
}

// A cancelled download's partial file is removed by the network worker when it takes the
// cancel, which on a loaded machine can come a little after the main thread has moved on.
bool emptiesWithin(const fs::path& dir, std::chrono::milliseconds limit) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!entries(dir).empty()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Stepping while waiting also runs tasks already posted to the main thread, so a callback
        // that should have been dropped would get its chance to show up here.
        engine::runtime().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace

TEST(HttpRequests, GetDeliversStatusAndBodyOnTheMainThreadBetweenFrames) {
    HttpServer server;
    server.reply("/hello", HttpServer::Reply().withStatus(200).withBody("hi there"));
    Result result;
    // The first value contains a space, an ampersand and an equals sign, the characters that would
    // break the query apart if they were sent raw.
    Http::instance().get(server.url("/hello"), {{"id", "AB 12&x=y"}, {"lang", "en"}}, result.callback());
    EXPECT_FALSE(result.arrived());  // never synchronous
    ASSERT_TRUE(stepUntil([&] { return result.arrived(); }));
    EXPECT_TRUE(result.response->ok);
    EXPECT_EQ(result.response->status, 200);
    EXPECT_EQ(result.response->body, "hi there");
    EXPECT_TRUE(result.response->error.empty());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    // The space becomes %20, & becomes %26 and = becomes %3D, so the server sees two pairs and not
    // three. The pairs keep the order they were given in.
    EXPECT_EQ(server.requests()[0].query, "id=AB%2012%26x%3Dy&lang=en");
}

// The address already carries ?a=1, so the new pair has to be joined with & and not with a second
// question mark.
TEST(HttpRequests, QueryIsAppendedToAnAddressThatAlreadyHasOne) {
    HttpServer server;
    server.reply("/q", HttpServer::Reply().withBody("ok"));
    Result result;
    Http::instance().get(server.url("/q?a=1"), {{"b", "2"}}, result.callback());
    ASSERT_TRUE(stepUntil([&] { return result.arrived(); }));
    EXPECT_EQ(server.requests().at(0).query, "a=1&b=2");
}

TEST(HttpRequests, PostJsonSendsTheTextWithItsContentType) {
    HttpServer server;
    server.reply("/pockle/error/log.php", HttpServer::Reply().withBody("1"));
    Json record = {{"message", "boom"}, {"n", 3}};
    Result result;
    Http::instance().postJson(server.url("/pockle/error/log.php"), record, result.callback());
    ASSERT_TRUE(stepUntil([&] { return result.arrived(); }));
    EXPECT_TRUE(result.response->ok);
    EXPECT_EQ(result.response->body, "1");
    const auto req = server.requests().at(0);
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.body, record.dump());
    // Header names are looked up in lower case here, whatever case the client sent them in.
    EXPECT_EQ(req.headers.at("content-type"), "application/json");
}

TEST(HttpRequests, PostJsonOfTextThatIsNotUtf8IsSentNotThrown) {
    HttpServer server;
    server.reply("/log", HttpServer::Reply().withBody("1"));
    // The byte e9 would open a three-byte UTF-8 sequence, but the string ends there, so the text
    // is invalid. A strict JSON writer throws on it, and an error record must not fail that way.
    Json record = {{"message", std::string("caf\xe9")}};
    Result result;
    EXPECT_NO_THROW(Http::instance().postJson(server.url("/log"), record, result.callback()));
    ASSERT_TRUE(stepUntil([&] { return result.arrived(); }));
    EXPECT_TRUE(result.response->ok);
    // The body merely has to parse as JSON; what stands in for the bad byte is left open.
    EXPECT_TRUE(Json::accept(server.requests().at(0).body));
}

TEST(HttpRequests, PostFileSendsTheFileAsTheBody) {
    TempDirs dirs;
    HttpServer server;
    server.reply("/pockle/cloud/upload.php", HttpServer::Reply().withBody("ABC123"));
    const auto file = engine::files::directory(engine::files::Base::Temporary) / "1700000000.cloud";
    ASSERT_TRUE(engine::files::writeAtomic(file, R"({"time":1,"data":{"x":"\u00e9"}})"));
    std::vector<Progress> progress;
    Options options;
    options.progress = [&](const Progress& p) { progress.push_back(p); };
    Result result;
    Http::instance().postFile(server.url("/pockle/cloud/upload.php"), file, "application/json",
                              result.callback(), options);
    ASSERT_TRUE(stepUntil([&] { return result.arrived(); }));
    EXPECT_EQ(result.response->body, "ABC123");
    EXPECT_EQ(server.requests().at(0).body, *engine::files::readText(file));
    EXPECT_EQ(server.requests().at(0).headers.at("content-type"), "application/json");
    ASSERT_FALSE(progress.empty());
    // For an upload the progress counts the bytes sent: the last report must be the file's 32
    // bytes, not the 6 of the reply.
    EXPECT_EQ(progress.back().transferred, engine::files::readText(file)->size());
}

TEST(HttpRequests, PostOfAnUnreadableFileFailsWithOneFileLine) {
    TempDirs dirs;
    PrintCapture print;
    Result result;
    // The file does not exist, so the failure has to come from reading it. It still arrives
    // through the callback after stepping, and it is printed as a file error with no network error
    // beside it.
    Http::instance().postFile("http://127.0.0.1:9/x", dirs.root() / "missing.cloud", "application/json",
                              result.callback());
    ASSERT_TRUE(stepUntil([&] { return result.arrived(); }));
    EXPECT_FALSE(result.response->ok);
    ASSERT_EQ(print.lines().size(), 1u);
    EXPECT_TRUE(print.contains("File error: "));
}

// Every way a request can fail: ok false, one "Network error: " line, the callback once.
struct FailureCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // characters that GoogleTest accepts there.
    const char* name;
    HttpServer::Reply reply;
    long timeoutMs;
    // The status expected in the response: the server's own code when a full reply came in, even
    // if its content was then refused, and 0 when the transfer itself failed or was cut off.
    long status;
    const char* errorFragment;
    // Optional change to the Options before the request starts; a case that leaves it out runs
    // without a cap or a JSON check.
    std::function<void(Options&)> limits = {};
};

// A reply cap, and a reply that must decode as JSON and be a list.
void capped(Options& options) {
    // Both capped cases in each table send 5000 bytes, five times this limit.
    options.maxBytes = 1000;
}
void jsonList(Options& options) {
    options.parseJson = true;
    // The check runs on the decoded value, and the text it returns for a refused one ends up in
    // the response's error. An object such as {"a": 1} is valid JSON and still fails here.
    options.check = [](const Json& value) { return value.is_array() ? "" : "not a list"; };
}

// GoogleTest finds this overload through the type's namespace and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(HttpFailures, EndNotOkWithOnePrintedLine) {
    const auto& c = GetParam();
    HttpServer server;
    server.reply("/r", c.reply);
    PrintCapture print;
    Options options;
    options.timeoutMs = c.timeoutMs;
    if (c.limits) c.limits(options);
    Result result;
    // The query holds a recognizable word so that the printed line can be searched for it below.
    Http::instance().get(server.url("/r?secret=token"), result.callback(), options);
    ASSERT_TRUE(stepUntil([&] { return result.arrived(); }));
    // Pumps on for a while after the first callback, since a second callback or a second printed
    // line could come to light only while the runtime is stepping.
    stepUntil([] { return false; }, 50);
    EXPECT_EQ(result.calls, 1);
    EXPECT_FALSE(result.response->ok);
    EXPECT_EQ(result.response->status, c.status);
    EXPECT_NE(result.response->error.find(c.errorFragment), std::string::npos) << result.response->error;
    ASSERT_EQ(print.lines().size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this is a test for the
    // prefix.
    EXPECT_EQ(print.lines()[0].rfind("Network error: ", 0), 0u);
    EXPECT_EQ(print.lines()[0].find("secret"), std::string::npos);  // the query stays out of the log
}

// The two timeout cases allow 300 ms against a server that stays silent or waits 2000 before it
// answers. The others allow 5000, so that the expected fault and not the clock ends them. A reply
// refused for its content keeps status 200, while one over the cap reports 0, even when the server
// answered normally.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpFailures,
    testing::Values(
        FailureCase{"NotFound", HttpServer::Reply().withStatus(404).withBody("gone"), 5000, 404, "HTTP 404"},
        FailureCase{"ServerError", HttpServer::Reply().withStatus(500).withBody("x"), 5000, 500, "HTTP 500"},
        FailureCase{"TimedOut", HttpServer::Reply().withKind(HttpServer::Kind::Silent), 300, 0, "timed out"},
        FailureCase{"SlowReply", HttpServer::Reply().withBody("late").withDelay(2000), 300, 0, "timed out"},
        FailureCase{"Malformed", HttpServer::Reply().withKind(HttpServer::Kind::Malformed), 5000, 0, ""},
        FailureCase{
            "Truncated",
            HttpServer::Reply().withBody(std::string(1000, 'x')).withKind(HttpServer::Kind::Truncated), 5000,
            0, ""},
        FailureCase{"LargerThanTheCap", HttpServer::Reply().withBody(std::string(5000, 'x')), 5000, 0,
                    "reply too large", capped},
        // No length announced: the cap is met while the reply streams in.
        FailureCase{"LargerThanTheCapInChunks",
                    HttpServer::Reply().withBody(std::string(5000, 'x')).withChunks(500), 5000, 0,
                    "reply too large", capped},
        FailureCase{"NotJson", HttpServer::Reply().withBody("<html>hello</html>"), 5000, 200,
                    "reply is not JSON", jsonList},
        FailureCase{"RefusedByTheCheck", HttpServer::Reply().withBody(R"({"a": 1})"), 5000, 200, "not a list",
                    jsonList}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpRequests, AJsonReplyArrivesDecoded) {
    TempDirs dirs;
    HttpServer server;
    server.reply("/r", HttpServer::Reply().withBody(R"([1, {"b": 2}])"));
    server.reply("/f", HttpServer::Reply().withBody(R"([3])"));
    Options options;
    jsonList(options);
    Result get, download;
    Http::instance().get(server.url("/r"), get.callback(), options);
    // A download with JSON options gives two results: the decoded value in the response and the
    // file on disk with the text as it was sent.
    Http::instance().download(server.url("/f"), "list.json", engine::files::Base::Temporary,
                              download.callback(), options);
    ASSERT_TRUE(stepUntil([&] { return get.arrived() && download.arrived(); }));
    ASSERT_TRUE(get.response->ok);
    EXPECT_EQ(get.response->json, Json::parse(R"([1, {"b": 2}])"));
    ASSERT_TRUE(download.response->ok);
    EXPECT_EQ(download.response->json, Json::array({3}));
    // With value_or a missing file compares as different text and fails the expectation, where
    // dereferencing an empty optional would be undefined.
    EXPECT_EQ(engine::files::readTextIfExists(engine::files::directory(engine::files::Base::Temporary) /
                                              "list.json")
                  .value_or(""),
              "[3]");
}

// A GET may follow a redirect; a POST never does, so the record goes nowhere it was not sent.
TEST(HttpRequests, OnlyAGetFollowsARedirect) {
    HttpServer server;
    // Status 307 tells a client to repeat the same method and body at the new address, so a POST
    // that followed it would hand the record to /elsewhere.
    server.reply("/moved",
                 HttpServer::Reply().withStatus(307).withHeader("Location: " + server.url("/elsewhere")));
    server.reply("/elsewhere", HttpServer::Reply().withBody("taken"));
    PrintCapture print;
    Result get, post;
    Http::instance().get(server.url("/moved"), get.callback());
    ASSERT_TRUE(stepUntil([&] { return get.arrived(); }));
    EXPECT_TRUE(get.response->ok);
    EXPECT_EQ(get.response->body, "taken");

    Http::instance().postJson(server.url("/moved"), Json{{"record", 1}}, post.callback());
    ASSERT_TRUE(stepUntil([&] { return post.arrived(); }));
    EXPECT_FALSE(post.response->ok);
    // The redirect itself is the final answer for the POST, and a 307 counts as a failure.
    EXPECT_EQ(post.response->status, 307);
    std::size_t posted = 0;
    // The GET has already visited /elsewhere, so the path alone proves nothing; the method has to
    // match too.
    for (const auto& request : server.requests())
        if (request.path == "/elsewhere" && request.method == "POST") ++posted;
    EXPECT_EQ(posted, 0u);
    // One line for both requests together: the failed POST printed it, the followed GET printed
    // nothing.
    EXPECT_EQ(print.lines().size(), 1u);
}

TEST(HttpRequests, ARefusedConnectionIsANetworkError) {
    PrintCapture print;
    Result result;
    Http::instance().get("http://127.0.0.1:" + std::to_string(HttpServer::closedPort()) + "/x",
                         result.callback());
    ASSERT_TRUE(stepUntil([&] { return result.arrived(); }));
    EXPECT_FALSE(result.response->ok);
    EXPECT_TRUE(result.response->isNetworkError());
    EXPECT_EQ(print.lines().size(), 1u);
    EXPECT_TRUE(print.contains("Network error: "));
}

TEST(HttpRequests, OnlyWebAddressesAreRequested) {
    // Other schemes, an empty address and one with no scheme at all. libcurl on its own can read
    // file: addresses and guesses a protocol when none is given, so the refusal cannot be left to
    // it.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "127.0.0.1/x", "gopher://x"}) {
        // Made anew for each address, so the count of one line below applies to that address
        // alone.
        PrintCapture print;
        Result result;
        Http::instance().get(url, result.callback());
        ASSERT_TRUE(stepUntil([&] { return result.arrived(); })) << url;
        EXPECT_FALSE(result.response->ok) << url;
        EXPECT_TRUE(result.response->body.empty()) << url;
        EXPECT_EQ(print.lines().size(), 1u) << url;
    }
}

TEST(HttpRequests, PrintErrorsFalseKeepsAFailureSilent) {
    HttpServer server;
    PrintCapture print;
    Options options;
    options.printErrors = false;
    Result result;
    // No reply is registered for this path, and the server answers it with 404.
    Http::instance().get(server.url("/nothing-here"), result.callback(), options);
    ASSERT_TRUE(stepUntil([&] { return result.arrived(); }));
    EXPECT_EQ(result.response->status, 404);
    EXPECT_TRUE(print.lines().empty());
}

TEST(HttpRequests, HeadersArePassedThrough) {
    HttpServer server;
    server.reply("/h", HttpServer::Reply().withBody("ok"));
    Options options;
    options.headers = {{"X-Game", "skelmira"}};
    Result result;
    Http::instance().get(server.url("/h"), result.callback(), options);
    ASSERT_TRUE(stepUntil([&] { return result.arrived(); }));
    EXPECT_EQ(server.requests().at(0).headers.at("x-game"), "skelmira");
}

TEST(HttpRequests, ManyRequestsRunAtOnceAndEachGetsItsOwnReply) {
    HttpServer server;
    // The bodies are the squares 0, 1, 4 up to 49. They all differ, so a reply delivered to the
    // wrong request shows.
    for (int i = 0; i < 8; ++i)
        server.reply("/n" + std::to_string(i),
                     HttpServer::Reply().withBody(std::to_string(i * i)).withDelay(100));
    // Sized once before any request starts: growing the vector later would move the elements whose
    // addresses the callbacks hold.
    std::vector<Result> results(8);
    for (int i = 0; i < 8; ++i)
        Http::instance().get(server.url("/n" + std::to_string(i)), results[i].callback());
    ASSERT_TRUE(stepUntil([&] {
        for (auto& r : results)
            if (!r.arrived()) return false;
        return true;
    }));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(results[i].response->body, std::to_string(i * i));
}

TEST(HttpActivity, HookSeesZeroToOneAndBackOnly) {
    HttpServer server;
    server.reply("/a", HttpServer::Reply().withBody("a").withDelay(100));
    std::vector<bool> changes;
    ActivityHookReset resetHook;
    // The hook is told about changes between idle and busy, not about single requests.
    Http::instance().setActivityHook([&](bool active) { changes.push_back(active); });
    Result a, b;
    Http::instance().get(server.url("/a"), a.callback());
    Http::instance().get(server.url("/a"), b.callback());
    // Both requests count as in flight as soon as get returns, before the runtime has stepped.
    EXPECT_EQ(Http::instance().inFlight(), 2u);
    ASSERT_TRUE(stepUntil([&] { return a.arrived() && b.arrived(); }));
    // The second start (1 to 2) and the first finish (2 to 1) must not reach the hook; only 0 to 1
    // and 1 to 0 do.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(Http::instance().inFlight(), 0u);
    Http::instance().setActivityHook(nullptr);
}

TEST(HttpActivity, IndicatorIsOffWhenTheCallbackRuns) {
    HttpServer server;
    server.reply("/a", HttpServer::Reply().withBody("a"));
    bool active = false;
    // Starts as true, so the final expectation passes only if the callback really ran and saw the
    // indicator off.
    bool activeInCallback = true;
    ActivityHookReset resetHook;
    Http::instance().setActivityHook([&](bool on) { active = on; });
    bool done = false;
    Http::instance().get(server.url("/a"), [&](const Response&) {
        activeInCallback = active;
        done = true;
    });
    // No step has run yet, so the hook must have been called from within get itself.
    EXPECT_TRUE(active);
    ASSERT_TRUE(stepUntil([&] { return done; }));
    EXPECT_FALSE(activeInCallback);
    Http::instance().setActivityHook(nullptr);
}

TEST(HttpDownload, WritesTheFileAndReportsGrowingProgress) {
    TempDirs dirs;
    HttpServer server;
    std::string body;
    // The alphabet repeats every 26 bytes, which does not divide the chunk size of 1000: the
    // second chunk starts at 1000 % 26 = 12, an m. A chunk lost or out of order would therefore
    // change the text.
    for (int i = 0; i < 4000; ++i) body += static_cast<char>('a' + i % 26);
    // Four chunks with a pause of 30 between them give the progress callback a chance to report
    // more than once.
    server.reply("/wendle/puzzles.json", HttpServer::Reply().withBody(body).withChunks(1000, 30));
    std::vector<Progress> progress;
    Options options;
    options.progress = [&](const Progress& p) { progress.push_back(p); };
    Result result;
    const auto id = Http::instance().download(server.url("/wendle/puzzles.json"), "puzzles.json",
                                              engine::files::Base::Temporary, result.callback(), options);
    ASSERT_TRUE(stepUntil([&] { return result.arrived(); }));
    ASSERT_TRUE(result.response->ok) << result.response->error;
    const auto target = engine::files::directory(engine::files::Base::Temporary) / "puzzles.json";
    EXPECT_EQ(result.response->file, target);
    EXPECT_EQ(*engine::files::readText(target), body);
    // The content of a download goes to the file and is not also kept in the response.
    EXPECT_TRUE(result.response->body.empty());
    ASSERT_GE(progress.size(), 2u);
    // Equal neighbours are allowed, as a report may come without new bytes; the count must just
    // never go back.
    for (std::size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i].transferred, progress[i - 1].transferred);
    EXPECT_EQ(progress.back().transferred, body.size());
    EXPECT_EQ(progress.back().id, id);
    EXPECT_EQ(entries(target.parent_path()), std::vector<std::string>{"puzzles.json"});  // no partial left
}

TEST(HttpDownload, IntoTheDocumentsDirectoryAndASubfolder) {
    TempDirs dirs;
    HttpServer server;
    server.reply("/promo/config.json", HttpServer::Reply().withBody(R"({"promotions":{}})"));
    Result result;
    // The name may contain a subfolder. The test does not create promo itself and expects the file
    // to appear inside it.
    Http::instance().download(server.url("/promo/config.json"), "promo/pocklePromo.config",
                              engine::files::Base::Documents, result.callback());
    ASSERT_TRUE(stepUntil([&] { return result.arrived(); }));
    ASSERT_TRUE(result.response->ok);
    EXPECT_EQ(*engine::files::readText(dirs.documents() / "promo/pocklePromo.config"),
              R"({"promotions":{}})");
}

// A download that fails in any way leaves the earlier file untouched and no partial file.
struct DownloadFailure {
    const char* name;
    HttpServer::Reply reply;
    std::function<void(Options&)> limits = {};
};

void PrintTo(const DownloadFailure& c, std::ostream* os) {
    *os << c.name;
}

class HttpDownloadFailures : public testing::TestWithParam<DownloadFailure> {};

TEST_P(HttpDownloadFailures, KeepTheOldTargetAndLeaveNoPartialFile) {
    TempDirs dirs;
    HttpServer server;
    server.reply("/f", GetParam().reply);
    const auto target = dirs.documents() / "pocklePromo.config";
    // Known earlier content makes both an overwritten and a deleted target visible afterwards.
    ASSERT_TRUE(engine::files::writeAtomic(target, "old"));
    PrintCapture print;
    Options options;
    // Short enough to stop TimedOutMidway in the middle: its three chunks of 1000 bytes come 400
    // ms apart, so the limit passes after data has begun to arrive but before the last chunk.
    options.timeoutMs = 500;
    if (GetParam().limits) GetParam().limits(options);
    Result result;
    Http::instance().download(server.url("/f"), "pocklePromo.config", engine::files::Base::Documents,
                              result.callback(), options);
    ASSERT_TRUE(stepUntil([&] { return result.arrived(); }));
    EXPECT_FALSE(result.response->ok);
    EXPECT_TRUE(result.response->file.empty());
    EXPECT_EQ(*engine::files::readText(target), "old");
    // Comparing the whole listing catches a leftover partial file under any name, without the test
    // knowing how such files are called.
    EXPECT_EQ(entries(dirs.documents()), std::vector<std::string>{"pocklePromo.config"});
    EXPECT_EQ(print.lines().size(), 1u);
}

// These cases fail at different moments: on the status, during the transfer, at the cap, or after
// the complete body has been read and refused. In the last group all the bytes have arrived, and
// the old file must still not be replaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpDownloadFailures,
    testing::Values(
        DownloadFailure{"NotFound", HttpServer::Reply().withStatus(404).withBody("<html>missing</html>")},
        DownloadFailure{
            "Truncated",
            HttpServer::Reply().withBody(std::string(5000, 'z')).withKind(HttpServer::Kind::Truncated)},
        DownloadFailure{"Malformed", HttpServer::Reply().withKind(HttpServer::Kind::Malformed)},
        DownloadFailure{"TimedOutMidway",
                        HttpServer::Reply().withBody(std::string(3000, 'q')).withChunks(1000, 400)},
        DownloadFailure{"LargerThanTheCap", HttpServer::Reply().withBody(std::string(5000, 'z')), capped},
        DownloadFailure{"LargerThanTheCapInChunks",
                        HttpServer::Reply().withBody(std::string(5000, 'z')).withChunks(500), capped},
        DownloadFailure{"NotJson", HttpServer::Reply().withBody("<html>missing</html>"), jsonList},
        DownloadFailure{"RefusedByTheCheck", HttpServer::Reply().withBody("{}"), jsonList}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpDownload, ANameThatLeavesItsDirectoryIsRefused) {
    TempDirs dirs;
    HttpServer server;
    server.reply("/f", HttpServer::Reply().withBody("x"));
    PrintCapture print;
    Result result;
    Http::instance().download(server.url("/f"), "../escape.txt", engine::files::Base::Documents,
                              result.callback());
    ASSERT_TRUE(stepUntil([&] { return result.arrived(); }));
    EXPECT_FALSE(result.response->ok);
    EXPECT_FALSE(fs::exists(dirs.root() / "escape.txt"));
    // The name is refused before anything is sent, so the server never hears of the request.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(print.lines().size(), 1u);
}

TEST(HttpDownload, RemoteImageLandsInTheTemporaryDirectory) {
    TempDirs dirs;
    HttpServer server;
    // The length 13 counts the bytes of the literal. They include a carriage return, line feeds
    // and a byte above 7f, so any text conversion on the way to disk would change the file.
    const std::string png("\x89PNG\r\n\x1a\n fake", 13);
    server.reply("/promo/banner.png", HttpServer::Reply().withBody(png).withContentType("image/png"));
    Result result;
    Http::instance().loadRemoteImage(server.url("/promo/banner.png"), "banner.png", result.callback());
    ASSERT_TRUE(stepUntil([&] { return result.arrived(); }));
    ASSERT_TRUE(result.response->ok);
    EXPECT_EQ(result.response->file, engine::files::directory(engine::files::Base::Temporary) / "banner.png");
    EXPECT_EQ(*engine::files::readText(result.response->file), png);
}

TEST(HttpCancel, ACancelledRequestNeverCallsBackAndLeavesNoFile) {
    TempDirs dirs;
    HttpServer server;
    // Six chunks of 500 bytes, 100 ms apart, keep the transfer running for about half a second,
    // long enough to cancel it midway.
    server.reply("/slow", HttpServer::Reply().withBody(std::string(3000, 's')).withChunks(500, 100));
    std::vector<bool> changes;
    ActivityHookReset resetHook;
    Http::instance().setActivityHook([&](bool on) { changes.push_back(on); });
    int progressCalls = 0;
    Options options;
    options.progress = [&](const Progress&) { ++progressCalls; };
    Result result;
    const auto id = Http::instance().download(server.url("/slow"), "slow.bin", engine::files::Base::Temporary,
                                              result.callback(), options);
    // Waiting for the first progress report makes sure the cancel hits a transfer that is already
    // receiving data.
    ASSERT_TRUE(stepUntil([&] { return progressCalls > 0; }));
    EXPECT_TRUE(Http::instance().cancel(id));
    // The first cancel has forgotten the id, so a second one finds nothing to stop.
    EXPECT_FALSE(Http::instance().cancel(id));
    // The count drops at once on the main thread, without waiting for the worker to let go of the
    // transfer.
    EXPECT_EQ(Http::instance().inFlight(), 0u);
    const int progressAtCancel = progressCalls;
    // Longer than the rest of the reply would take, so a late callback or progress report from an
    // unstopped transfer would be seen.
    stepUntil([] { return false; }, 800);
    EXPECT_FALSE(result.arrived());
    EXPECT_EQ(progressCalls, progressAtCancel);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(
        emptiesWithin(engine::files::directory(engine::files::Base::Temporary), std::chrono::seconds(5)));
    Http::instance().setActivityHook(nullptr);
}

TEST(HttpCancel, CancelAfterTheReplyArrivedButBeforeItsCallbackDropsIt) {
    TempDirs dirs;
    HttpServer server;
    server.reply("/f", HttpServer::Reply().withBody("data"));
    Result result;
    const auto id = Http::instance().download(server.url("/f"), "f.bin", engine::files::Base::Temporary,
                                              result.callback());
    // Let the transfer finish on the worker without running posted tasks.
    for (int i = 0; i < 200 && server.requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The server records a request before the client has the whole reply, so the worker gets a
    // little more time to finish. The thread sleeps and does not step, which leaves the finished
    // result waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Still true although the transfer has ended: until its callback has run, a request can be
    // cancelled.
    EXPECT_TRUE(Http::instance().cancel(id));
    stepUntil([] { return false; }, 200);
    EXPECT_FALSE(result.arrived());
    EXPECT_TRUE(
        emptiesWithin(engine::files::directory(engine::files::Base::Temporary), std::chrono::seconds(5)));
    // Asked again because emptiesWithin may have stepped the runtime in the meantime.
    EXPECT_FALSE(result.arrived());
}

TEST(HttpCancel, UnknownIdIsFalse) {
    EXPECT_FALSE(Http::instance().cancel(424242));
}

TEST(HttpQuery, EncodingKeepsUnreservedCharactersOnly) {
    EXPECT_EQ(Http::encodeQuery({{"k", "a-b_c.d~e"}}), "k=a-b_c.d~e");
    // Keys are encoded as well as values. The é is two bytes in UTF-8, and each is written on its
    // own with capital hex digits, giving %C3%A9.
    EXPECT_EQ(Http::encodeQuery({{"a b", "x/y?z#"}, {"e", "\xc3\xa9"}}), "a%20b=x%2Fy%3Fz%23&e=%C3%A9");
    EXPECT_EQ(Http::encodeQuery({}), "");
}

// A reply that keeps trickling in is cut off by the total timeout, whatever kind the request is:
// no request can hang on a server that never finishes. Without a say from the caller the
// timeout is the default, never unlimited.
TEST(HttpTimeout, EveryKindOfRequestEndsAtItsTotalTimeout) {
    // Pins the default to the constant and then bounds the constant, so its value may be tuned
    // within a minute but cannot become zero, which libcurl takes as no limit.
    EXPECT_EQ(Options().timeoutMs, engine::net::kTotalTimeoutMs);
    EXPECT_GT(engine::net::kTotalTimeoutMs, 0);
    EXPECT_LE(engine::net::kTotalTimeoutMs, 60000);
    TempDirs dirs;
    HttpServer server;
    // 3 seconds of chunks, 100 ms apart: never idle long, but far over the limit.
    server.reply("/trickle", HttpServer::Reply().withBody(std::string(3000, 't')).withChunks(100, 100));
    const auto upload = dirs.root() / "upload.txt";
    ASSERT_TRUE(engine::files::writeAtomic(upload, "payload"));
    Options options;
    options.timeoutMs = 400;
    // Five failures are expected here, and they would otherwise fill the test's output with error
    // lines.
    options.printErrors = false;
    auto& http = Http::instance();
    Result get, postJson, post, postFile, download;
    http.get(server.url("/trickle"), get.callback(), options);
    http.postJson(server.url("/trickle"), Json{{"a", 1}}, postJson.callback(), options);
    http.post(server.url("/trickle"), "text", "text/plain", post.callback(), options);
    http.postFile(server.url("/trickle"), upload, "text/plain", postFile.callback(), options);
    http.download(server.url("/trickle"), "trickle.bin", engine::files::Base::Temporary, download.callback(),
                  options);
    // The limit of 2500 lies between the 400 ms timeout and the 3 seconds the full reply takes. A
    // kind of request that ignored its timeout would still be receiving when the wait gives up.
    ASSERT_TRUE(stepUntil(
        [&] {
            return get.arrived() && postJson.arrived() && post.arrived() && postFile.arrived() &&
                   download.arrived();
        },
        2500));
    for (const Result* r : {&get, &postJson, &post, &postFile, &download}) {
        EXPECT_FALSE(r->response->ok);
        EXPECT_NE(r->response->error.find("timed out"), std::string::npos) << r->response->error;
    }
}
