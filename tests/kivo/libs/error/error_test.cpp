/*
 * Follows Pockle.Error from a fault to its traces: a JSON record file in the documents folder, a
 * block appended to a text log, and a POST of the record to a service. Only a successful reply
 * whose body is exactly 1 deletes the record; otherwise it stays and a later init() sends it
 * again. Faults enter through unhandledError(), runGuarded(), the runtime loop, a fatal signal or
 * std::terminate. Network work advances while the runtime is stepped, so the tests step it
 * themselves. The library object is shared, and each test calls init() to set its address and
 * callback before raising a fault.
 */
#include "kivo/libs/error/error.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <set>
#include <stdexcept>

#include "engine/files/files.h"
#include "engine/formats/json_io.h"
#include "engine/input/input_events.h"
#include "engine/net/http.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/pockle.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace files = engine::files;
using pockle::ErrorLibrary;
using testing_support::HttpServer;

constexpr const char* kPath = "/pockle/error/log.php";

// The temporary folders and the print capture are members, so they exist before the test body
// calls init() and last until it is over. error is only a reference to the library object that all
// these tests share.
class ErrorReporting : public ::testing::Test {
  protected:
    // Installing the profile again also drops fields an earlier test changed, such as targetStore,
    // on which the expected log text depends.
    void SetUp() override { engine::setPlatform(*engine::profileForName("linux")); }

    // Lists names ending in .error directly in the documents folder. The size check leaves out a
    // file called just .error, which is six characters long. This is wider than what the library
    // sends: save.error is counted here although it is never posted.
    std::vector<std::string> recordFiles() const {
        std::vector<std::string> names;
        for (const auto& n : files::list(dirs.documents()))
            if (n.size() > 6 && n.ends_with(".error")) names.push_back(n);
        return names;
    }
    Json readRecord(const std::string& name) const {
        return engine::readJsonFile(dirs.documents() / name).value_or(Json());
    }
    // A missing log reads as empty text, so a test that must tell the two apart asks files::exists
    // instead.
    std::string logText() const {
        return files::readTextIfExists(dirs.documents() / ErrorLibrary::kLogName).value_or("");
    }

    testing_support::TempDirs dirs;
    testing_support::PrintCapture prints;
    ErrorLibrary& error = Pockle.Error;
};

// The trace has a heading line, a leading tab and trailing blanks on purpose. The record must hold
// only "room.cpp:12: in onPress".
const Json kEvent = {{"name", "unhandledError"},
                     {"message", "attempt to index nil"},
                     {"stackTrace", "stack traceback:\n\troom.cpp:12: in onPress\n  "}};

TEST_F(ErrorReporting, RecordHoldsEveryFieldAndTheCallbacksLast) {
    engine::platform().targetStore = "steam";
    engine::platform().osVersion = "6.1.0";
    error.init(Json::object(), [](const Json& event) -> std::optional<Json> {
        // model collides with a field the library fills itself, which shows that the callback's
        // values are merged last and win. seen proves that the callback is handed the original
        // event.
        return Json{{"stage", "bar"}, {"model", "Overridden"}, {"seen", event.value("message", "")}};
    });
    EXPECT_TRUE(error.unhandledError(kEvent));
    auto names = recordFiles();
    ASSERT_EQ(names.size(), 1u);
    const Json r = readRecord(names[0]);
    for (const char* field :
         {"date", "message", "stackTrace", "appName", "appVersionString", "architectureInfo", "engineBuild",
          "textureMemoryUsed", "manufacturer", "model", "platform", "platformVersion", "targetAppStore"})
        EXPECT_TRUE(r.contains(field)) << field;
    EXPECT_FALSE(r["date"].get<std::string>().empty());
    EXPECT_EQ(r["message"], "attempt to index nil");
    EXPECT_EQ(r["stackTrace"], "room.cpp:12: in onPress");
    EXPECT_EQ(r["appName"], engine::platform().appName);
    EXPECT_EQ(r["appVersionString"], engine::platform().appVersion);
    EXPECT_EQ(r["engineBuild"], engine::platform().build);
    EXPECT_EQ(r["platform"], "linux");
    EXPECT_EQ(r["platformVersion"], "6.1.0");
    EXPECT_EQ(r["targetAppStore"], "steam");
    EXPECT_EQ(r["model"], "Overridden");
    EXPECT_EQ(r["stage"], "bar");
    EXPECT_EQ(r["seen"], "attempt to index nil");
    // Named by the time of the error.
    const auto seconds = std::stoll(names[0]);
    // stoll stops at the first character that is not a digit, so 1700000000.error gives
    // 1700000000. The five seconds allow for the time between the error and this check.
    EXPECT_NEAR(static_cast<double>(seconds), static_cast<double>(std::time(nullptr)), 5);
}

TEST_F(ErrorReporting, LogBlockLayout) {
    error.init();
    error.setCallback([](const Json&) -> std::optional<Json> { return Json{{"stage", "secretStage"}}; });
    error.unhandledError(kEvent);
    const Json r = readRecord(recordFiles().at(0));
    // The date is copied from the record, so the expected text needs no clock of its own; the rest
    // comes from the current profile, the event and fixed labels. Even a single space or line
    // break that moves makes the comparison fail.
    const std::string want = "\n" + std::string(100, '-') + "\n\n" + r["date"].get<std::string>() + " - " +
                             engine::platform().appName + " attempt to index nil\n" +
                             "room.cpp:12: in onPress\n\n" + "App Version: " + engine::platform().appVersion +
                             "\n" + "System Arch: " + engine::platform().architecture + "\n" +
                             "Engine Build: " + engine::platform().build + "\n" + "Tex Mem: unknown\n" +
                             "Manufacturer: " + engine::platform().manufacturer + "\n" + "Model: Desktop\n" +
                             "Platform: linux\n" + "Platform Version: " + engine::platform().osVersion +
                             "\n" + "App Store: none\n";
    EXPECT_EQ(logText(), want);
    // Fields added by the callback go into the record but not into the log block.
    EXPECT_EQ(logText().find("secretStage"), std::string::npos);
    // A second error appends.
    error.unhandledError(kEvent);
    // Comparing lengths and not text lets the second block carry a later date; both dates need
    // only be equally long.
    EXPECT_EQ(logText().size(), want.size() * 2);
}

TEST_F(ErrorReporting, ListenersSeeTheRecordBeforeAnythingIsWritten) {
    error.init();
    int calls = 0;
    error.addEventListener([&](const Json& record, const Json& event) {
        ++calls;
        EXPECT_EQ(record["message"], "attempt to index nil");
        EXPECT_EQ(event, kEvent);
        // The listener looks at the disk while it is being called, which pins the order: listeners
        // first, then the record file and the log.
        EXPECT_TRUE(recordFiles().empty());
        EXPECT_EQ(logText(), "");
    });
    // An exception from a listener must neither escape unhandledError() nor stop the record from
    // being written.
    error.addEventListener([](const Json&, const Json&) { throw std::runtime_error("listener broke"); });
    EXPECT_TRUE(error.unhandledError(kEvent));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(recordFiles().size(), 1u);
}

TEST_F(ErrorReporting, TwoErrorsInOneSecondKeepTheirOwnFiles) {
    error.init();
    Json second = kEvent;
    second["message"] = "second";
    error.unhandledError(kEvent);
    error.unhandledError(second);
    // The last two events are identical and must still get separate files. Should the clock tick
    // between the calls, the names differ anyway, so the result does not depend on timing.
    error.unhandledError(second);
    auto names = recordFiles();
    ASSERT_EQ(names.size(), 3u);
    // A plain set would merge the two equal messages and hide a lost file.
    std::multiset<std::string> messages;
    for (const auto& n : names) messages.insert(readRecord(n)["message"].get<std::string>());
    EXPECT_EQ(messages.count("attempt to index nil"), 1u);
    EXPECT_EQ(messages.count("second"), 2u);
}

TEST_F(ErrorReporting, FileWritingOffStillCallsListenersAndSendsNothing) {
    // The server is ready to answer and its address is configured, so the absence of requests can
    // only come from the disabled file writing.
    HttpServer server;
    server.reply(kPath, HttpServer::Reply().withBody("1"));
    error.init(Json{{"apiUrl", server.url(kPath)}, {"disableFileWriting", true}});
    bool called = false;
    error.addEventListener([&](const Json&, const Json&) { called = true; });
    EXPECT_TRUE(error.unhandledError(kEvent));
    EXPECT_TRUE(called);
    error.log("by hand");
    // There is no event to wait for when nothing should happen, so the loop gets a fixed number of
    // steps in which a request could have gone out.
    for (int i = 0; i < 20; ++i) engine::runtime().step();
    EXPECT_TRUE(recordFiles().empty());
    EXPECT_FALSE(files::exists(dirs.documents() / ErrorLibrary::kLogName));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ErrorReporting, WithoutAServiceTheRecordIsKept) {
    error.init();
    EXPECT_EQ(error.getAPIUrl(), "");
    error.unhandledError(kEvent);
    for (int i = 0; i < 10; ++i) engine::runtime().step();
    EXPECT_EQ(recordFiles().size(), 1u);
    EXPECT_NE(logText(), "");
}

TEST_F(ErrorReporting, ServiceReplyOneDeletesTheRecord) {
    HttpServer server;
    server.reply(kPath, HttpServer::Reply().withBody("1"));
    error.init(Json{{"apiUrl", server.url(kPath)}});
    error.unhandledError(kEvent);
    const auto names = recordFiles();
    ASSERT_EQ(names.size(), 1u);
    // Read before the loop is stepped, because the reply deletes the file. The posted body must
    // equal the file's text byte for byte.
    const std::string sent = files::readText(dirs.documents() / names[0]).value();
    ASSERT_TRUE(testing_support::stepUntil([&] { return recordFiles().empty(); }));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, kPath);
    EXPECT_EQ(requests[0].headers["content-type"], "application/json");
    EXPECT_EQ(requests[0].body, sent);
}

TEST_F(ErrorReporting, AnyOtherReplyKeepsTheRecord) {
    // The body is compared as a whole and not read as a number or a prefix: "1 " and "11" both
    // count as refusals. The last case shows that the right body does not help when the status is
    // an error.
    const HttpServer::Reply replies[] = {
        HttpServer::Reply().withBody("1 "),
        HttpServer::Reply().withBody("0"),
        HttpServer::Reply().withBody(""),
        HttpServer::Reply().withBody("11"),
        HttpServer::Reply().withStatus(500).withBody("1"),
    };
    for (const auto& reply : replies) {
        HttpServer server;
        server.reply(kPath, reply);
        // The round before leaves its record on disk, and init() would send it again. Without this
        // removal the server would see two requests and the count of one would fail.
        for (const auto& n : recordFiles()) files::remove(dirs.documents() / n);
        error.init(Json{{"apiUrl", server.url(kPath)}});
        error.unhandledError(kEvent);
        // Success here means that the file stays, which gives nothing to wait for, so the test
        // waits for the request to finish instead.
        ASSERT_TRUE(
            testing_support::stepUntil([&] { return engine::net::Http::instance().inFlight() == 0; }));
        EXPECT_EQ(server.requests().size(), 1u) << '"' << reply.body << '"';
        EXPECT_EQ(recordFiles().size(), 1u) << '"' << reply.body << '"' << " status " << reply.status;
    }
}

TEST_F(ErrorReporting, UnreachableServiceKeepsTheRecordAndSaysSo) {
    error.init(Json{{"apiUrl", "http://127.0.0.1:" + std::to_string(HttpServer::closedPort()) + kPath}});
    error.unhandledError(kEvent);
    ASSERT_TRUE(testing_support::stepUntil([&] { return engine::net::Http::instance().inFlight() == 0; }));
    EXPECT_EQ(recordFiles().size(), 1u);
    EXPECT_TRUE(prints.contains("Network error: "));
}

TEST_F(ErrorReporting, PendingRecordsAreSentAgainAtStart) {
    // Both forms of record name are covered: seconds alone, and seconds with a number after a
    // dash. The files below must be left alone: one has another ending, one has no digits in its
    // name, and one lies in a subfolder.
    for (const char* name : {"1700000000.error", "1700000001-2.error"})
        std::ofstream(dirs.documents() / name) << Json{{"message", name}}.dump();
    std::ofstream(dirs.documents() / "notes.error.txt") << "x";
    std::ofstream(dirs.documents() / "save.error") << "x";
    files::makeDirectories(dirs.documents() / "photos");
    std::ofstream(dirs.documents() / "photos" / "1700000002.error") << "x";

    HttpServer server;
    server.reply(kPath, HttpServer::Reply().withBody("1"));
    error.init(Json{{"apiUrl", server.url(kPath)}});
    // Both conditions are needed, since the server sees a request before its reply has led to the
    // deletion. One name remains because recordFiles() also counts save.error.
    ASSERT_TRUE(testing_support::stepUntil(
        [&] { return server.requests().size() == 2 && recordFiles().size() == 1; }));
    EXPECT_EQ(recordFiles(), std::vector<std::string>{"save.error"});
    EXPECT_TRUE(files::exists(dirs.documents() / "notes.error.txt"));
    EXPECT_TRUE(files::exists(dirs.documents() / "photos" / "1700000002.error"));
    std::set<std::string> bodies;
    for (const auto& r : server.requests()) bodies.insert(r.body);
    EXPECT_TRUE(bodies.count(Json{{"message", "1700000000.error"}}.dump()));
}

TEST_F(ErrorReporting, NeverSentOnTheConsole) {
    // A record left from an earlier run, so that both ways of sending are tried: the one at start
    // and the one after a new error. Both files must still be there at the end.
    std::ofstream(dirs.documents() / "1700000000.error") << "{}";
    HttpServer server;
    server.reply(kPath, HttpServer::Reply().withBody("1"));
    // Has to come before init(), which is where pending records would be sent.
    engine::setPlatform(*engine::profileForName("switch"));
    error.init(Json{{"apiUrl", server.url(kPath)}});
    error.unhandledError(kEvent);
    for (int i = 0; i < 20; ++i) engine::runtime().step();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(recordFiles().size(), 2u);
}

TEST_F(ErrorReporting, GuardedFrameRecordsTheExceptionAndTheGameGoesOn) {
    error.init();
    int frames = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = error.runGuarded([&] {
            // Counted before the throw, so the failing second frame is included and the total
            // reaches 3. Only that frame makes runGuarded() return false.
            ++frames;
            if (frames == 2) throw std::out_of_range("slot 12 of 9");
        });
        EXPECT_EQ(ok, frames != 2) << frames;
    }
    EXPECT_EQ(frames, 3);
    auto names = recordFiles();
    ASSERT_EQ(names.size(), 1u);
    const Json r = readRecord(names[0]);
    // The message is the exception's type name, a colon and its what() text.
    EXPECT_EQ(r["message"], "std::out_of_range: slot 12 of 9");
    EXPECT_FALSE(r["stackTrace"].get<std::string>().empty());
    EXPECT_NE(logText().find("std::out_of_range: slot 12 of 9"), std::string::npos);
}

TEST_F(ErrorReporting, AThrowFromWhatTheLoopCallsIsRecordedAndTheGameGoesOn) {
    error.init();
    engine::runtime().timers().performWithDelay(0,
                                                [](const Json&) { throw std::runtime_error("timer fault"); });
    auto tap = engine::runtime().events().addEventListener(
        "tap", [](const Json&) -> bool { throw std::logic_error("tap fault"); });
    engine::input().injectTap(5, 5);
    engine::runtime().step();
    // Taken off the shared runtime once it has thrown, so that it cannot fire again. The further
    // step shows that the loop still runs after both faults.
    engine::runtime().events().removeEventListener(tap);
    engine::runtime().step();
    std::multiset<std::string> messages;
    for (const auto& n : recordFiles()) messages.insert(readRecord(n)["message"].get<std::string>());
    // Each fault must be recorded exactly once; which of the two comes first is left open.
    EXPECT_EQ(messages,
              (std::multiset<std::string>{"std::logic_error: tap fault", "std::runtime_error: timer fault"}));
    EXPECT_NE(logText().find("timer fault"), std::string::npos);
    // One printed line each, besides the record.
    EXPECT_EQ(std::multiset<std::string>(prints.lines().begin(), prints.lines().end()),
              (std::multiset<std::string>{"Error: std::logic_error: tap fault",
                                          "Error: std::runtime_error: timer fault"}));
}

TEST_F(ErrorReporting, GuardedFrameCatchesAnythingThrown) {
    error.init();
    // Neither value derives from std::exception, so there is no what() to read and the message is
    // the type name alone; 42 and "text" are not recorded. The string's name below is spelled as
    // libstdc++ with its C++11 ABI gives it, so another standard library would need other text.
    EXPECT_FALSE(error.runGuarded([] { throw 42; }));
    EXPECT_FALSE(error.runGuarded([] { throw std::string("text"); }));
    std::multiset<std::string> messages;
    for (const auto& n : recordFiles()) messages.insert(readRecord(n)["message"].get<std::string>());
    EXPECT_EQ(messages,
              (std::multiset<std::string>{"int",
                                          "std::__cxx11::basic_string<char, std::char_traits<char>, "
                                          "std::allocator<char> >"}));
}

TEST_F(ErrorReporting, PlatformUnhandledErrorEventIsHandled) {
    error.init();
    // The event's name, unhandledError, routes it to the library, and true means that a listener
    // handled it. After destroy() the same event returns false and adds no record, so the listener
    // is gone.
    EXPECT_TRUE(engine::runtime().events().dispatchEvent(kEvent));
    EXPECT_EQ(recordFiles().size(), 1u);
    error.destroy();
    EXPECT_FALSE(engine::runtime().events().dispatchEvent(kEvent));
    EXPECT_EQ(recordFiles().size(), 1u);
}

TEST_F(ErrorReporting, EventWithoutFieldsStillRecords) {
    error.init();
    // Missing fields become empty strings in the record; they do not make the reporting itself
    // fail.
    EXPECT_TRUE(error.unhandledError(Json::object()));
    const Json r = readRecord(recordFiles().at(0));
    EXPECT_EQ(r["message"], "");
    EXPECT_EQ(r["stackTrace"], "");
}

TEST_F(ErrorReporting, LogThatCannotBeWrittenSaysFileError) {
    error.init();
    files::makeDirectories(dirs.documents() / ErrorLibrary::kLogName);  // a folder in the log's place
    // Drops whatever was printed so far, so the message found below must come from this log()
    // call.
    prints.clear();
    error.log("line");
    EXPECT_TRUE(prints.contains("File error: "));
}

using ErrorCrashDeathTest = ErrorReporting;

// GoogleTest runs suites whose names end in DeathTest before the others, which is why the fixture
// gets this second name.
TEST_F(ErrorCrashDeathTest, FatalSignalWritesARecordThenDies) {
    // In the fast style the forked child runs the statement directly and shares the parent's
    // temporary folder, where the record is read afterwards. The threadsafe style would start the
    // program again and build a fixture of its own.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The process must still die of SIGSEGV once the record is written, and not exit with a code
    // of its own.
    EXPECT_EXIT(
        {
            Pockle.Error.init();
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    auto names = recordFiles();
    ASSERT_EQ(names.size(), 1u);
    const Json r = readRecord(names[0]);
    EXPECT_EQ(r["message"], "Fatal signal SIGSEGV (invalid memory access)");
    EXPECT_EQ(r["platform"], "linux");
    EXPECT_EQ(r["appName"], engine::platform().appName);
    EXPECT_FALSE(r["date"].get<std::string>().empty());
    EXPECT_NE(logText().find("Fatal signal SIGSEGV"), std::string::npos);
    EXPECT_NE(logText().find("Platform: linux"), std::string::npos);
}

TEST_F(ErrorCrashDeathTest, UncaughtExceptionIsRecordedOnce) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_DEATH(
        {
            Pockle.Error.init();
            try {
                // terminate is called inside the handler, while the exception is still the current
                // one and can be named. A throw that left the statement would be caught by the
                // death test macro and never reach terminate.
                throw std::logic_error("nobody caught me");
            } catch (...) {
                std::terminate();
            }
        },
        "");
    auto names = recordFiles();
    // std::terminate normally ends in abort and so in SIGABRT, which must not add a second record
    // for the same fault.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(readRecord(names[0])["message"], "Uncaught exception std::logic_error: nobody caught me");
}

}  // namespace
