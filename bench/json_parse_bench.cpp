// Parsing a stage definition whose large member comes first against the same definition with it
// last. Growing a record moves its members, so the order costs nothing; when growth copied them,
// every later top-level key copied the whole props list again (five times slower). Goal: the two
// orders within 1.5x of each other.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/formats/json_io.h"

namespace {

constexpr double kOrderRatioGoal = 1.5;
constexpr int kProps = 2'000;
constexpr int kKeys = 64;

// A stage.cfg with kProps props and kKeys small top-level members, the props first or last.
std::string stageText(bool propsFirst) {
    std::string props = "\"props\": [";
    for (int i = 0; i < kProps; ++i) {
        if (i) props += ",";
        props += R"({"id": "prop)" + std::to_string(i) +
                 R"(", "isScenery": false, "visual": {"type": "shape", "width": 40, "height": 40, "x": )" +
                 std::to_string(i % 300) + R"(, "y": 12, "hotspot": {"radius": 20}}})";
    }
    props += "]";
    std::string keys;
    for (int i = 0; i < kKeys; ++i)
        keys += (i ? ", " : "") + ("\"key" + std::to_string(i) + "\": " + std::to_string(i));
    return "{" + (propsFirst ? props + ", " + keys : keys + ", " + props) + "}";
}

void BM_ParseStage(benchmark::State& state) {
    const std::string text = stageText(state.range(0) == 1);
    for (auto _ : state) benchmark::DoNotOptimize(engine::parseJson(text));
    state.SetLabel(state.range(0) == 1 ? "props first" : "props last");
}
BENCHMARK(BM_ParseStage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The best of many runs of each order, taken in turn so that the shared machine's load falls on
// both alike.
std::pair<double, double> parseMilliseconds() {
    const std::string first = stageText(true);
    const std::string last = stageText(false);
    auto timed = [](const std::string& text) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(engine::parseJson(text));
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        return spent.count();
    };
    double bestFirst = 1e9, bestLast = 1e9;
    for (int run = 0; run < 40; ++run) {
        bestFirst = std::min(bestFirst, timed(first));
        bestLast = std::min(bestLast, timed(last));
    }
    return {bestFirst, bestLast};
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const auto [first, last] = parseMilliseconds();
    const double ratio = first / last;
    const bool ok = ratio < kOrderRatioGoal;
    std::printf(
        "json parse: stage.cfg with its props first %.2f ms, last %.2f ms: %.2fx (goal under %.1fx): %s\n",
        first, last, ratio, kOrderRatioGoal, ok ? "ok" : "TOO SLOW");
    return ok ? 0 : 1;
}
