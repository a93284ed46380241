// A room's cost against its number of props: rooms of 0, 100 and 1,000 shape and texture props,
// built from stage.cfg files written into a scratch resources folder, played headless on the
// software renderer with the game running (the core counting play time every frame).
//   build       changing into the room from an empty one, transitions off
//   change      changing from the room into a twin of it with the default transition: the call
//               (captures, old room out, new room built) and the frame after it
//   frame       main-thread CPU a frame once the room stands
// Each figure is the quietest of three runs, and the goals are judged on main-thread CPU: the
// machine is shared, and on a busy one the clock counts other processes' turns (the stage change
// also waits for the autosave's write to reach the disk).
// Goals: the cost a prop at 1,000 within 1.3x of that at 100; a 100-prop room under 2 ms a
// frame; a stage change of a 100-prop room under 50 ms. Run from the repository root.
#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/command_line.h"
#include "engine/render/image_io.h"
#include "engine/render/texture.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/theatre.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kPerPropRatioGoal = 1.3;
constexpr double kFrameGoalMs = 2.0;
constexpr double kChangeGoalMs = 50.0;
constexpr int kSizes[] = {0, 100, 1000};
constexpr int kFrames = 200;
constexpr int kRuns = 3;
constexpr const char* kRoomFolder = "benchrooms";

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The run's own resources (the repository seen through links, the splash off, the rooms beside
// it), documents and temporary folders, removed at the end: the player's folders never see it.
class Scratch {
  public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "skelmira-room-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        _root = pattern;
        std::error_code ec;
        fs::create_directories(resources() / kRoomFolder, ec);
        fs::create_directories(documents(), ec);
        for (const auto& entry : fs::directory_iterator(fs::current_path(), ec)) {
            const auto name = entry.path().filename();
            if (name == "wendle.cfg" || name == "build" || name == ".git") continue;
            std::error_code linkError;
            fs::create_symlink(entry.path(), resources() / name, linkError);
        }
        std::ofstream(resources() / "wendle.cfg") << "{\n    \"disabled\": true\n}\n";
    }
    ~Scratch() {
        std::error_code ignored;
        if (!_root.empty()) fs::remove_all(_root, ignored);
    }
    bool ok() const { return !_root.empty() && fs::exists(resources() / "game"); }
    fs::path resources() const { return _root / "resources"; }
    fs::path documents() const { return _root / "documents"; }

  private:
    fs::path _root;
};

// "room100a": props alternately shapes and textures on a grid, every one pressable.
std::string writeRoom(const Scratch& scratch, int props, char twin) {
    const std::string name = "room" + std::to_string(props) + twin;
    const fs::path folder = scratch.resources() / kRoomFolder / name;
    fs::create_directories(folder / "images");
    std::vector<std::uint8_t> px(16 * 16 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(i % 251);
        px[i + 1] = 120;
        px[i + 2] = 200;
        px[i + 3] = 255;
    }
    engine::render::saveImageFile(*engine::render::Texture::fromPixels(16, 16, std::move(px)),
                                  folder / "images" / "tile.png");
    std::ofstream out(folder / "stage.cfg");
    out << "{\n    \"props\": [";
    for (int i = 0; i < props; ++i) {
        const int x = -260 + (i % 40) * 13, y = -140 + (i / 40) * 11;
        out << (i ? ",\n" : "\n") << "        {\"id\": \"p" << i << "\", \"visual\": {";
        if (i % 2 == 0)
            out << "\"type\": \"shape\", \"width\": 10, \"height\": 8, \"fillColour\": [0.2, 0.6, 0.9, 1]";
        else
            out << "\"type\": \"texture\", \"path\": \"images/tile.png\"";
        out << ", \"x\": " << x << ", \"y\": " << y << "}}";
    }
    out << "\n    ]\n}\n";
    return name;
}

struct Figures {
    double buildMs = 1e9;
    double changeMs = 1e9;
    double changeCpuMs = 1e9;
    double frameCpuMs = 1e9;
};

bool step(engine::app::Application& app, int frames) {
    for (int i = 0; i < frames; ++i)
        if (!app.frame()) return false;
    return true;
}

bool settle(engine::app::Application& app) {
    for (int i = 0; i < 600 && kivo->theatre->isChangingStage(); ++i)
        if (!app.frame()) return false;
    return !kivo->theatre->isChangingStage() && step(app, 5);
}

bool measure(engine::app::Application& app, const Scratch& scratch, int props, Figures& out) {
    Theatre& theatre = *kivo->theatre;
    const std::string a = writeRoom(scratch, props, 'a'), b = writeRoom(scratch, props, 'b');
    for (int run = 0; run < kRuns; ++run) {
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
        if (!theatre.changeStage("empty") || !settle(app)) return false;
        auto t = Clock::now();
        if (!theatre.changeStage(a)) return false;
        out.buildMs = std::min(out.buildMs, msSince(t));
        if (!settle(app)) return false;

        Pockle.Settings.set("stageTransitionsEnabled", true, true);
        t = Clock::now();
        const double cpu = threadCpuMs();
        if (!theatre.changeStage(b) || !app.frame()) return false;
        out.changeMs = std::min(out.changeMs, msSince(t));
        out.changeCpuMs = std::min(out.changeCpuMs, threadCpuMs() - cpu);
        if (!settle(app) || !theatre.getCurrentStage() || theatre.getCurrentStage()->getName() != b)
            return false;
    }

    if (!step(app, 30)) return false;
    for (int run = 0; run < kRuns; ++run) {
        const double cpu = threadCpuMs();
        if (!step(app, kFrames)) return false;
        out.frameCpuMs = std::min(out.frameCpuMs, (threadCpuMs() - cpu) / kFrames);
    }
    return true;
}

}  // namespace

int main() {
    Scratch scratch;
    if (!scratch.ok()) {
        std::fprintf(stderr, "room bench: no scratch folder (run from the repository root)\n");
        return 1;
    }
    writeRoom(scratch, 0, 'x');
    fs::rename(scratch.resources() / kRoomFolder / "room0x", scratch.resources() / kRoomFolder / "empty");
    auto options = engine::app::parseCommandLine({"--headless", "--documents", scratch.documents().string(),
                                                  "--resources", scratch.resources().string()});
    if (!options || !engine::app::applyOptions(*options)) return 1;
    std::vector<Figures> figures;
    bool ran = true;
    {
        engine::app::Application app(*options);
        if (!app.start()) return 1;
        loadCore();
        if (!kivo || !kivo->theatre) return 1;
        kivo->load(1, false);
        if (kivo->frontend) kivo->frontend->close();
        kivo->theatre->setStageFolder(std::string(kRoomFolder) + "/");
        step(app, 10);
        for (int props : kSizes) {
            Figures f;
            if (!measure(app, scratch, props, f)) {
                std::fprintf(stderr, "room bench: the %d-prop room did not run\n", props);
                ran = false;
                break;
            }
            std::printf(
                "room bench: %4d props: build %6.2f ms, stage change %6.2f ms (%6.2f ms main-thread CPU), "
                "%6.3f ms CPU a frame\n",
                props, f.buildMs, f.changeMs, f.changeCpuMs, f.frameCpuMs);
            std::fflush(stdout);
            figures.push_back(f);
        }
        Pockle.Settings.set("stageTransitionsEnabled", true, true);
    }
    SDL_Quit();
    if (!ran) return 1;

    const double perProp100 = (figures[1].frameCpuMs - figures[0].frameCpuMs) / 100;
    const double perProp1000 = (figures[2].frameCpuMs - figures[0].frameCpuMs) / 1000;
    const double ratio = perProp1000 / std::max(perProp100, 1e-9);
    const bool ratioOk = ratio <= kPerPropRatioGoal;
    const bool frameOk = figures[1].frameCpuMs < kFrameGoalMs;
    const bool changeOk = figures[1].changeCpuMs < kChangeGoalMs;
    std::printf(
        "room bench: a prop costs %.2f us a frame at 100 props, %.2f us at 1,000: %.2fx (goal %.1fx): %s\n",
        perProp100 * 1e3, perProp1000 * 1e3, ratio, kPerPropRatioGoal, ratioOk ? "ok" : "TOO SLOW");
    std::printf("room bench: 100-prop room %.3f ms CPU a frame (goal %.0f ms): %s\n", figures[1].frameCpuMs,
                kFrameGoalMs, frameOk ? "ok" : "TOO SLOW");
    std::printf(
        "room bench: 100-prop stage change %.2f ms of main-thread CPU, %.2f ms on the clock (goal %.0f ms): "
        "%s\n",
        figures[1].changeCpuMs, figures[1].changeMs, kChangeGoalMs, changeOk ? "ok" : "TOO SLOW");
    return ratioOk && frameOk && changeOk ? 0 : 1;
}
