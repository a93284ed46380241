// Long headless runs on the software renderer, each in a child process of its own:
//   game, demo  N frames of the game (main menu) or the engine demo; resident memory after a
//               warm-up and at the end, growth per frame, and the time from the last frame to
//               the process having exited.
//   vertices    a 100-image frame before and after one frame of 100,000 images.
//   rooms       the drawn rooms with the most picture data, each in a process of its own: the
//               menu, the game started from it, then the room built in its place, drawn as a
//               window is. The stage's build time (the game's own timing) against the goal of
//               20 ms, and resident memory after its frames against the goal of 150 MiB at
//               1280x720.
// SKELMIRA_BENCH_FRAMES sets N for the game (20000 by default); the demo runs a quarter of it, a
// room a thirtieth after a twentieth on the menu.
// Run from the repository root.
#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/command_line.h"
#include "engine/app/demo_scene.h"
#include "engine/app/gl_window.h"
#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/render/gl_renderer.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/frontend/frontend.h"
#include "kivo/stage/theatre.h"

using Clock = std::chrono::steady_clock;

namespace {

double residentMiB() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

constexpr double kRoomResidentGoalMiB = 150.0;
constexpr double kRoomBuildGoalMs = 20.0;
// The stages with the most picture data at 1280x720, one of each area that has such rooms.
constexpr const char* kRooms[] = {"city1-bridge-room2-screen", "city1-bar-inside-quizMachine",
                                  "city1-apartment-inside-mainRoom", "city2-hangar-outside",
                                  "world-temple-hiddenRoom"};

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

long framesWanted() {
    const char* v = std::getenv("SKELMIRA_BENCH_FRAMES");
    long n = v ? std::atol(v) : 20000;
    return n > 200 ? n : 200;
}

// A documents folder of the run's own, removed at the end: the game saves as it plays, and the
// player's own save folder must never see a benchmark.
class ScratchDocuments {
  public:
    ScratchDocuments() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skelmira-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~ScratchDocuments() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    const std::string& path() const { return _path; }

  private:
    std::string _path;
};

// The game's menu or the demo: resident memory after a warm-up and at the end.
int runGame(engine::app::Application& app, const std::string& what, long frames) {
    const long warmUp = 100;
    double start = 0;
    auto t0 = Clock::now();
    for (long i = 0; i < frames && app.frame(); ++i)
        if (i + 1 == warmUp) {
            start = residentMiB();
            t0 = Clock::now();
        }
    double end = residentMiB();
    double perFrame = msSince(t0) / static_cast<double>(frames - warmUp);
    std::printf(
        "%s: %ld frames, %.2f ms a frame, resident %.1f MiB after %ld frames, %.1f MiB at the end "
        "(%.2f KiB a frame)\n",
        what.c_str(), frames, perFrame, start, warmUp, end,
        (end - start) * 1024.0 / static_cast<double>(frames - warmUp));
    std::printf("last frame\n");
    std::fflush(stdout);
    return 0;
}

// The menu's warm-up, then the room in its place and its frames.
int runRoom(engine::app::Application& app, const std::string& stage, long warmUp, long frames) {
    // Drawn as a player's window is, so every picture on screen is in the renderer's memory too.
    if (app.window()) app.window()->renderer().setDrawsScreen(true);
    for (long i = 0; i < warmUp && app.frame(); ++i) {
    }
    if (!kivo || !kivo->theatre) return 1;
    // As a player leaves the menu: the game starts in its first room, and the room asked for
    // then takes its place.
    kivo->frontend->toggle();
    for (int i = 0; i < 60 && app.frame(); ++i) {
    }
    const auto t0 = Clock::now();
    const bool built = kivo->theatre->changeStage(stage).has_value();
    const double buildMs = msSince(t0);
    if (!built) {
        std::printf("room:%s: does not build\n", stage.c_str());
        return 1;
    }
    for (long i = 0; i < frames && app.frame(); ++i) {
    }
    std::printf(
        "room:%s: changed to in %.1f ms (with the transition's captures), resident %.1f MiB after %ld "
        "frames\n",
        stage.c_str(), buildMs, residentMiB(), frames);
    std::printf("last frame\n");
    std::fflush(stdout);
    return 0;
}

// The child: runs the frames, then prints "last frame" and tears down as the game's main does.
int runFrames(const std::string& what, long frames) {
    ScratchDocuments documents;
    if (documents.path().empty()) return 1;
    const bool room = what.rfind("room:", 0) == 0;
    // A room starts once the splash has given way to the menu.
    const long menuFrames = room ? std::max(60L, framesWanted() / 20) : 0;
    std::vector<std::string> args{"--headless", "--frames", std::to_string(menuFrames + frames),
                                  "--documents", documents.path()};
    if (what == "demo") args.insert(args.end(), {"--demo", "engine"});
    int rc = 0;
    auto options = engine::app::parseCommandLine(args);
    if (!options || !engine::app::applyOptions(*options)) return 1;
    {
        engine::app::Application app(*options);
        if (!app.start()) return 1;
        if (what == "demo")
            engine::app::buildDemoScene(*engine::display::Display::current().stage());
        else
            loadCore();
        rc = room ? runRoom(app, what.substr(5), menuFrames, frames) : runGame(app, what, frames);
    }
    SDL_Quit();
    return rc;
}

double timeFrames(engine::render::GlRenderer& renderer, int n) {
    auto t = Clock::now();
    for (int i = 0; i < n; ++i) {
        engine::display::Display::current().render();
        renderer.finish();
    }
    return msSince(t) / n;
}

int runVertices() {
    using namespace engine::display;
    auto window = engine::app::GlWindow::open("bench", 1280, 720, true);
    if (!window) return 1;
    Display& d = Display::current();
    d.configure(1280, 720);
    d.setRenderer(&window->renderer());
    auto texture = engine::render::Texture::fromPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200));
    for (int i = 0; i < 100; ++i) {
        auto img = std::make_shared<Image>(texture, 10, 10);
        img->x = (i % 20) * 20;
        img->y = (i / 20) * 20;
        d.stage()->insert(img);
    }
    timeFrames(window->renderer(), 20);
    double before = timeFrames(window->renderer(), 200);
    auto heavy = newGroup(nullptr);
    for (int i = 0; i < 100000; ++i) {
        auto img = std::make_shared<Image>(texture, 2, 2);
        img->x = i % 480;
        img->y = (i / 480) % 320;
        heavy->insert(img);
    }
    double heavyMs = timeFrames(window->renderer(), 1);
    heavy->removeSelf();
    heavy.reset();
    double after = timeFrames(window->renderer(), 20);
    double later = timeFrames(window->renderer(), 600);
    std::printf(
        "vertices: a 100-image frame %.3f ms; one 100,000-image frame %.1f ms; then %.3f ms over the "
        "next 20 frames and %.3f ms over the 600 after (buffer %zu KiB)\n",
        before, heavyMs, after, later, window->renderer().vertexBufferCapacity() / 1024);
    d.setRenderer(nullptr);
    window.reset();
    SDL_Quit();
    return 0;
}

// Runs a child and reports how long it took to exit after its last frame.
bool runChild(const char* self, const std::string& what, long frames,
              std::vector<std::string>* lines = nullptr) {
    std::string cmd = std::string("'") + self + "' --child " + what + " " + std::to_string(frames);
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    char line[512];
    Clock::time_point last{};
    bool sawLast = false;
    while (std::fgets(line, sizeof line, p)) {
        if (std::strcmp(line, "last frame\n") == 0) {
            last = Clock::now();
            sawLast = true;
            continue;
        }
        // The game's own timing of each stage build, for whoever asked for the lines.
        if (lines && std::strncmp(line, "Stage built: ", 13) == 0) lines->emplace_back(line);
        if (std::strstr(line, what.c_str()) != line) continue;
        std::fputs(line, stdout);
        if (lines) lines->emplace_back(line);
    }
    int status = pclose(p);
    if (sawLast) std::printf("%s: exited %.0f ms after its last frame\n", what.c_str(), msSince(last));
    std::fflush(stdout);
    return status == 0 && (sawLast || what == "vertices");
}

// Each drawn room in a child of its own; the goals are judged on the largest and the slowest.
bool runRooms(const char* self) {
    double most = 0, slowest = 0;
    std::string mostRoom, slowestRoom;
    bool ran = true;
    for (const char* room : kRooms) {
        std::vector<std::string> lines;
        const std::string what = std::string("room:") + room;
        ran &= runChild(self, what, std::max(60L, framesWanted() / 30), &lines);
        const std::string built = std::string("Stage built: game-stages-") + room + " = %lf ms";
        for (const auto& line : lines) {
            double ms = 0, mib = 0;
            if (std::sscanf(line.c_str(), built.c_str(), &ms) == 1) {
                std::printf("%s: the stage built in %.1f ms\n", what.c_str(), ms);
                if (ms > slowest) slowest = ms, slowestRoom = room;
            }
            const char* at = std::strstr(line.c_str(), "resident ");
            if (line.rfind(what, 0) == 0 && at && std::sscanf(at, "resident %lf MiB", &mib) == 1 &&
                mib > most)
                most = mib, mostRoom = room;
        }
    }
    const bool memoryOk = most < kRoomResidentGoalMiB, buildOk = slowest < kRoomBuildGoalMs;
    std::printf("rooms: most resident %.1f MiB (%s), %.2fx the goal of %.0f MiB: %s\n", most,
                mostRoom.c_str(), most / kRoomResidentGoalMiB, kRoomResidentGoalMiB,
                memoryOk ? "met" : "MISSED");
    std::printf("rooms: slowest build %.1f ms (%s), %.2fx the goal of %.0f ms: %s\n", slowest,
                slowestRoom.c_str(), slowest / kRoomBuildGoalMs, kRoomBuildGoalMs,
                buildOk ? "met" : "MISSED");
    // The goals are figures to read, as the machine is shared: only a run that failed fails.
    return ran;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--child") {
        std::string what = argv[2];
        if (what == "vertices") return runVertices();
        return runFrames(what, argc >= 4 ? std::atol(argv[3]) : framesWanted());
    }
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) std::strncpy(self, argv[0], sizeof self - 1);
    bool ok = true;
    ok &= runChild(self, "vertices", 0);
    ok &= runChild(self, "game", framesWanted());
    ok &= runChild(self, "demo", framesWanted() / 4);
    ok &= runRooms(self);
    return ok ? 0 : 1;
}
