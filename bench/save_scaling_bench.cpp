// Saves that scale: reading a box of many keys, and the cost of one set into it (the core sets
// "game-playTime" in every frame of play) at 100 keys and at 100,000. Goals: a 100,000-key box
// loads in under 0.5 s; a set costs about the same at both sizes. Also the first set after loading
// the large box against a later one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/files/files.h"
#include "engine/formats/base64.h"
#include "kivo/core/flags.h"
#include "kivo/libs/data/container.h"
#include "kivo/libs/inventory/inventory.h"
#include "kivo/libs/utilities/json_text.h"

namespace {

constexpr double kLoadGoalSeconds = 0.5;
// A set at 100,000 keys may cost this many times one at 100 and still count as the same.
constexpr double kSetRatioGoal = 3.0;

// Documents in a folder of the benchmark's own, removed at exit.
struct Documents {
    Documents() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "skelmira-bench-XXXXXX").string();
        root = ::mkdtemp(tmpl.data()) ? tmpl : std::filesystem::temp_directory_path().string();
        engine::files::Directories d = engine::files::directories();
        d.documents = std::filesystem::path(root) / "documents";
        d.temporary = std::filesystem::path(root) / "tmp";
        engine::files::configure(d);
    }
    ~Documents() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string root;
};

Documents& documents() {
    static Documents d;
    return d;
}

std::string key(int i) {
    return "game-stages-room" + std::to_string(i % 97) + "-prop" + std::to_string(i);
}

// A container file whose box "flags" holds n keys, as a save writes it.
std::string writeBox(int n) {
    documents();
    const std::string name = "box" + std::to_string(n);
    Json data = Json::object();
    for (int i = 0; i < n; ++i) data[key(i)] = i;
    Json boxes = {{"flags", {{"data", std::move(data)}, {"header", {{"version", 0.1}, {"name", "flags"}}}}}};
    engine::files::writeAtomic(
        engine::files::directory(engine::files::Base::Documents) / (name + pockle::Container::kExtension),
        pockle::Container::encodeFile(boxes, false));
    return name;
}

double loadSeconds(const std::string& name) {
    const auto start = std::chrono::steady_clock::now();
    pockle::Container c(name);
    c.load();
    benchmark::DoNotOptimize(c.getAll("flags"));
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count();
}

void BM_LoadBox(benchmark::State& state) {
    const std::string name = writeBox(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pockle::Container c(name);
        c.load();
        benchmark::DoNotOptimize(c.getAll("flags"));
    }
    state.counters["keys"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LoadBox)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The per-frame play-time set of the core, quiet, into a slot holding n other flags.
void BM_FlagSet(benchmark::State& state) {
    const std::string name = writeBox(static_cast<int>(state.range(0)));
    Flags flags;
    flags.load(name);
    int frame = 0;
    for (auto _ : state) flags.set("game-playTime", ++frame, {}, true);
    state.counters["keys"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FlagSet)->Arg(100)->Arg(2'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// A set of a new key followed by its removal, so the box keeps its size.
void BM_ContainerSetNewKey(benchmark::State& state) {
    const std::string name = writeBox(static_cast<int>(state.range(0)));
    pockle::Container c(name);
    c.load();
    for (auto _ : state) {
        c.set("fresh", true, "flags");
        c.set("fresh", nullptr, "flags");
    }
    state.counters["keys"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ContainerSetNewKey)->Arg(100)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void BM_InventoryPickup(benchmark::State& state) {
    pockle::Inventory store("bench");
    for (int i = 0; i < state.range(0); ++i) store.pickupItem("item" + std::to_string(i));
    for (auto _ : state) store.pickupItem("item7");
    state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_InventoryPickup)->Arg(100)->Arg(100'000)->Unit(benchmark::kMicrosecond);

double setMicroseconds(int keys) {
    const std::string name = writeBox(keys);
    Flags flags;
    flags.load(name);
    constexpr int kSets = 20'000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSets; ++i) flags.set("game-playTime", i, {}, true);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kSets;
}

// The first set after loading against a later one: the first must not pay for the box growing.
std::pair<double, double> firstAndLaterSetMicroseconds(int keys) {
    const std::string name = writeBox(keys);
    Flags flags;
    flags.load(name);
    auto timed = [&](int value) {
        const auto start = std::chrono::steady_clock::now();
        flags.set("game-playTime", value, {}, true);
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        return spent.count();
    };
    const double first = timed(1);
    double later = 0;
    constexpr int kLater = 1000;
    for (int i = 0; i < kLater; ++i) later += timed(i + 2);
    return {first, later / kLater};
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double load = loadSeconds(writeBox(100'000));
    const double small = setMicroseconds(100);
    const double large = setMicroseconds(100'000);
    const auto [first, later] = firstAndLaterSetMicroseconds(100'000);
    const bool loadOk = load < kLoadGoalSeconds;
    const bool setOk = large < small * kSetRatioGoal;
    std::printf("save scaling: 100,000-key box loads in %.3f s (goal %.1f s): %s\n", load, kLoadGoalSeconds,
                loadOk ? "ok" : "TOO SLOW");
    std::printf(
        "save scaling: flag set %.2f us at 100 keys, %.2f us at 100,000 keys (goal under %.0fx): %s\n", small,
        large, kSetRatioGoal, setOk ? "ok" : "TOO SLOW");
    std::printf("save scaling: the first flag set after loading 100,000 keys %.2f us, %.1fx a later one\n",
                first, first / std::max(later, 1e-9));
    return loadOk && setOk ? 0 : 1;
}
