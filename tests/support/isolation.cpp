#include "tests/support/isolation.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/display/display.h"
#include "engine/display/fonts.h"
#include "engine/display/localiser.h"
#include "engine/files/files.h"
#include "engine/input/input_events.h"
#include "engine/log.h"
#include "engine/net/http.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/profile.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/runtime.h"
#include "engine/system/system_events.h"
#include "engine/system/window_control.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/seams.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/libs/utilities/module_registry.h"

extern char** environ;

namespace testing_support {

void releaseServices();

namespace {

// What the process had before the first test, to go back to after each.
struct Initial {
    std::map<std::string, std::string> environment;
    std::filesystem::path workingDirectory;
    rlimit fileSizeLimit{};
    engine::PlatformProfile platform;
    engine::files::Directories directories;

    Initial() {
        for (char** e = environ; e && *e; ++e) {
            std::string entry(*e);
            const auto eq = entry.find('=');
            if (eq != std::string::npos) environment[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
        std::error_code ec;
        workingDirectory = std::filesystem::current_path(ec);
        getrlimit(RLIMIT_FSIZE, &fileSizeLimit);
        platform = engine::platform();
        directories = engine::files::directories();
    }
};

std::optional<Initial>& initial() {
    static std::optional<Initial> state;
    return state;
}

void restoreEnvironment(const std::map<std::string, std::string>& wanted) {
    std::map<std::string, std::string> now;
    for (char** e = environ; e && *e; ++e) {
        std::string entry(*e);
        const auto eq = entry.find('=');
        if (eq != std::string::npos) now[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : now)
        if (!wanted.count(name)) unsetenv(name.c_str());
    for (const auto& [name, value] : wanted) {
        auto it = now.find(name);
        if (it == now.end() || it->second != value) setenv(name.c_str(), value.c_str(), 1);
    }
}

// What a test may leave behind by mistake: each is a callback into a test that has ended.
struct Leaks {
    std::size_t listeners = 0;
    std::size_t timers = 0;
    std::size_t transitions = 0;
    bool activityHook = false;

    static Leaks now() {
        auto& r = engine::runtime();
        return {r.events().listenerCount(), r.timers().count(), r.transitions().count(),
                engine::net::Http::instance().hasActivityHook()};
    }
};

// Resets after every test, once the fixture is gone, and fails the test that left a listener,
// a timer, a transition or an activity hook behind. Listed last, so its end runs before the
// printer reports the test.
class IsolationListener : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override { _before = Leaks::now(); }

    void OnTestEnd(const ::testing::TestInfo&) override {
        releaseServices();
        const Leaks after = Leaks::now();
        if (after.listeners > _before.listeners) {
            std::string names;
            for (const auto& n : engine::runtime().events().listenerNames()) names += " " + n;
            ADD_FAILURE() << "the test left " << after.listeners - _before.listeners
                          << " runtime listener(s); listening now:" << names;
        }
        if (after.timers > _before.timers)
            ADD_FAILURE() << "the test left " << after.timers - _before.timers << " timer(s) running";
        if (after.transitions > _before.transitions)
            ADD_FAILURE() << "the test left " << after.transitions - _before.transitions << " transition(s)";
        if (after.activityHook && !_before.activityHook)
            ADD_FAILURE() << "the test left an HTTP activity hook";
        resetGlobals();
    }

  private:
    Leaks _before;
};

}  // namespace

// What the libraries and engine services hold for themselves goes first: their listeners call
// only objects that outlive every test, so what is left afterwards is the test's.
void releaseServices() {
    unloadCoreForTesting();
    // Fresh libraries in place of the old: the old ones' containers, playlists and panels go.
    resetPockleForTesting();
    // The master volume outlives a closed device; a test that muted leaves it at 0.
    engine::audio::instance().setVolume(1.0f, 0);
    engine::audio::instance().close();
    engine::physics::world().stop();
    // The stage holds emitters and videos that listen to the frame.
    auto& display = engine::display::Display::current();
    display.setRenderer(nullptr);
    display.reset();
}

void resetGlobals() {
    if (!initial()) initial().emplace();
    const Initial& start = *initial();

    kivo = nullptr;
    engine::net::Http::instance().resetForTesting();
    releaseServices();
    engine::runtime().resetForTesting();
    // Fresh libraries listen again from here.
    resetPockleForTesting();
    setSeams(std::make_unique<Seams>());
    pockle::ModuleRegistry::instance().resetForTesting();
    pockle::setEpochSecondsForTesting(nullptr);

    engine::input().resetForTesting();
    engine::system::resetForTesting();
    engine::system::WindowControl::instance().resetForTesting();
    engine::display::Fonts::instance().resetForTesting();
    engine::display::setLocaliser({});
    engine::setPlatform(start.platform);
    engine::render::TextureCache::instance().clear();
    engine::render::setDefaultTextureFilter(engine::render::TextureFilter::Linear);
    // A test's window may have brought the video subsystem up; the next test starts without it.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);

    engine::files::setWriteFaultForTesting(nullptr);
    engine::files::setReadFaultForTesting(nullptr);
    engine::files::configure(start.directories);
    engine::setPrintHook(nullptr);

    restoreEnvironment(start.environment);
    std::error_code ec;
    std::filesystem::current_path(start.workingDirectory, ec);
    setrlimit(RLIMIT_FSIZE, &start.fileSizeLimit);
}

}  // namespace testing_support

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::initial().emplace();
    // Sounds end on the stepped clock; a test of the device opens it itself.
    engine::audio::instance().setOpensSilentByDefault(true);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::IsolationListener);
    return RUN_ALL_TESTS();
}
