// The core's outside services on the running core: the terminal's cloud export and import, with
// and without a service address.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/files/files.h"
#include "engine/formats/base64.h"
#include "engine/net/http.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/core/seams.h"
#include "kivo/libs/cloud/cloud.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/promo/promo.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace files = engine::files;
using testing_support::HttpServer;
using testing_support::stepUntil;

// tools/dev-services on a free loopback port, for as long as the object lives.
class DevServices {
  public:
    // Forks a child whose standard output is the pipe, then blocks until its first line arrives
    // and cuts the address out of it. When the pipe, the fork or the start fails, _base stays
    // empty, which is what the caller has to check.
    DevServices() {
        int out[2];
        if (pipe(out) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const std::string tool = std::string(SKELMIRA_SOURCE_DIR) + "/tools/dev-services";
            execlp("python3", "python3", tool.c_str(), "--port", "0", static_cast<char*>(nullptr));
            // Reached only when execlp fails. _exit leaves without running the exit handlers or
            // flushing the buffers copied from the test process.
            _exit(127);
        }
        // The parent has to drop its own write end: while it is open, fgets would wait forever on
        // a child that died without printing, instead of seeing the end of the pipe.
        close(out[1]);
        FILE* in = fdopen(out[0], "r");
        char line[256] = {};
        // "dev-services on http://127.0.0.1:PORT"
        if (in && fgets(line, sizeof line, in)) {
            std::string text(line);
            auto at = text.find("http://");
            if (at != std::string::npos) _base = text.substr(at, text.find_first_of("\r\n", at) - at);
        }
        if (in) fclose(in);
    }
    // Waits after the signal so that no zombie is left. The test for a positive id matters: after
    // a failed pipe or fork it is -1, and kill with -1 would signal every process the user may
    // signal.
    ~DevServices() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    const std::string& base() const { return _base; }

  private:
    pid_t _pid = -1;
    std::string _base;
};

class CoreServices : public ::testing::Test {
  protected:
    // The profile goes in before loadCore, so the core starts under it. A failed assertion here
    // keeps the test body from running with a null kivo.
    void SetUp() override {
        auto profile = *engine::profileForName("linux");
        profile.environment = "simulator";
        engine::setPlatform(profile);
        loadCore();
        ASSERT_NE(kivo, nullptr);
        engine::runtime().step();
    }
    void pointCloudAt(const std::string& base) {
        Pockle.Cloud.setAPIUrl({{"upload", base + "/pockle/cloud/upload.php"},
                                {"download", base + "/pockle/cloud/download.php"}});
    }
    // Matches only at the start of a line and looks through the whole history, so a line from an
    // earlier step of the same test counts too.
    static bool printed(std::string_view start) {
        for (const auto& line : Pockle.Terminal.history())
            if (line.rfind(start, 0) == 0) return true;
        return false;
    }
    static std::string lastLineStarting(std::string_view start) {
        const auto& h = Pockle.Terminal.history();
        for (auto it = h.rbegin(); it != h.rend(); ++it)
            if (it->rfind(start, 0) == 0) return *it;
        return {};
    }
    std::string slotFile() const {
        return files::readTextIfExists(dirs.documents() / "slot1.pockleData").value_or("");
    }

    testing_support::TempDirs dirs;
};

TEST_F(CoreServices, WithoutAnAddressNoRequestLeavesTheGame) {
    // Started afresh while every request the engine makes is counted.
    int requests = 0;
    unloadCoreForTesting();
    // The hook adds 1 for true and 0 for false, so only the calls that report activity count. It
    // holds a reference to a local variable and has to be taken off before the test returns.
    engine::net::Http::instance().setActivityHook([&](bool active) { requests += active; });
    loadCore();
    ASSERT_NE(kivo, nullptr);
    for (int i = 0; i < 10; ++i) engine::runtime().step();
    // The shipped services.cfg names no address.
    EXPECT_EQ(Pockle.Cloud.getAPIUrl()["upload"], "");
    EXPECT_EQ(Pockle.Cloud.getAPIUrl()["download"], "");
    EXPECT_FALSE(Pockle.Promo.isEnabled());
    EXPECT_EQ(engine::net::Http::instance().inFlight(), 0u);

    testing_support::PrintCapture prints;
    Pockle.Terminal.execute("exportGame");
    Pockle.Terminal.execute("importGame AB12");
    bool uploaded = false, downloaded = false;
    // Both callbacks must have run by the time the calls return, since no frame is stepped before
    // the checks; failure arrives as an empty id or a null record.
    seams().cloudUpload({{"data", 1}}, [&](const std::string& id) { uploaded = id.empty(); });
    seams().cloudDownload("AB12", [&](const Json& record) { downloaded = record.is_null(); });
    EXPECT_TRUE(uploaded);
    EXPECT_TRUE(downloaded);
    for (int i = 0; i < 10; ++i) engine::runtime().step();
    EXPECT_EQ(engine::net::Http::instance().inFlight(), 0u);
    EXPECT_TRUE(printed("Game not exported:"));
    EXPECT_FALSE(printed("Game Exported:"));
    EXPECT_FALSE(printed("Game Imported:"));
    EXPECT_EQ(requests, 0);
    engine::net::Http::instance().setActivityHook(nullptr);
}

TEST_F(CoreServices, ExportGamePrintsAnIdAndImportGameBringsTheSlotBack) {
    DevServices service;
    ASSERT_FALSE(service.base().empty()) << "tools/dev-services did not start";
    pointCloudAt(service.base());

    kivo->flags->set("game-stages-test-lobby-lampOn", true);
    kivo->save();
    Pockle.Terminal.execute("exportGame");
    // Waiting for either outcome ends the wait at a refusal too, and the assertion on the line
    // then shows the refusal's own text.
    ASSERT_TRUE(stepUntil([] { return printed("Game Exported:") || printed("Game not exported:"); }));
    const std::string line = lastLineStarting("Game Exported:");
    ASSERT_FALSE(line.empty()) << lastLineStarting("Game not exported:");
    std::string id = line.substr(line.find_last_of(" \t") + 1);
    ASSERT_TRUE(pockle::CloudLibrary::isSaveId(id)) << id;

    // Clears the flag, so that its return can only come from the import.
    kivo->reset();
    ASSERT_TRUE(kivo->flags->get("game-stages-test-lobby-lampOn").is_null());
    // The id is typed back in lower case, which the import has to accept. The cast to unsigned
    // char is needed because tolower is undefined for negative values.
    for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Pockle.Terminal.execute("importGame " + id);
    ASSERT_TRUE(stepUntil([] { return printed("Game Imported:"); }));
    EXPECT_EQ(kivo->flags->get("game-stages-test-lobby-lampOn"), true);
    // Saved after the import: the slot read back from disk holds it.
    kivo->load(1);
    EXPECT_EQ(kivo->flags->get("game-stages-test-lobby-lampOn"), true);
}

TEST_F(CoreServices, ADamagedRecordLeavesTheSlotOnDiskAsItWas) {
    kivo->flags->set("game-stages-test-lobby-lampOn", true);
    kivo->save();
    const std::string before = slotFile();
    ASSERT_FALSE(before.empty());
    const Json good = kivo->export_();
    // Copies the good export and replaces one key, so each record built this way is damaged in a
    // single place and a refusal can be put down to that.
    auto with = [&](const char* key, const Json& value) {
        Json data = good;
        data[key] = value;
        return Json{{"time", 1}, {"data", data}};
    };
    struct Case {
        const char* name;
        Json record;
    };
    const Case cases[] = {
        {"no data", {{"time", 1}}},
        {"data not a record", {{"time", 1}, {"data", "x"}}},
        {"flags not Base64", with("flags", "!!not base64!!")},
        {"flags missing", with("flags", Json())},
        {"inventory not JSON", with("inventory", engine::base64Encode("{broken"))},
        {"settings not a record", with("settings", engine::base64Encode("[1]"))},
    };
    HttpServer server;
    pointCloudAt(server.url(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply("/pockle/cloud/download.php", HttpServer::Reply().withBody(c.record.dump()));
        const std::size_t sent = server.requests().size();
        Pockle.Terminal.execute("importGame AB12");
        // One more request than before shows that this command reached the server, and nothing in
        // flight that its answer is in. The further step gives work put off to the next frame its
        // chance before the slot is compared.
        ASSERT_TRUE(stepUntil([&] {
            return server.requests().size() == sent + 1 && engine::net::Http::instance().inFlight() == 0;
        }));
        engine::runtime().step();
        EXPECT_EQ(slotFile(), before);
        EXPECT_EQ(kivo->flags->get("game-stages-test-lobby-lampOn"), true);
        EXPECT_FALSE(printed("Game Imported:"));
    }
}

TEST_F(CoreServices, OnlyKnownSettingsOfTheirOwnKindComeIn) {
    Json data = kivo->export_();
    Json settings = Json::parse(*engine::base64Decode(data["settings"].get<std::string>()));
    ASSERT_TRUE(settings.contains("autosaveFrequency"));
    ASSERT_TRUE(settings.contains("stageTransitionsEnabled"));
    settings["autosaveFrequency"] = 3;
    settings["stageTransitionsEnabled"] = "yes please";  // a text where a switch belongs
    settings["injectedKey"] = "anything";
    data["settings"] = engine::base64Encode(settings.dump());
    // The import succeeds as a whole although two entries are unfit: those are dropped one by one,
    // and the valid frequency of 3 still comes in.
    ASSERT_TRUE(kivo->import_(data));
    EXPECT_EQ(Pockle.Settings.get("autosaveFrequency"), 3);
    EXPECT_NE(Pockle.Settings.get("stageTransitionsEnabled"), "yes please");
    EXPECT_TRUE(Pockle.Settings.get("injectedKey").is_null());
}

}  // namespace
