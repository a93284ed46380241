#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/input/input_events.h"
#include "engine/json.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/wendle/core.h"
#include "kivo/libs/wendle/splash_art.h"
#include "tests/support/temp_dirs.h"

namespace wendle_testing {

// The kit on the stepped clock, with a listener that records each phase and when it came.
class WendleTest : public ::testing::Test {
  protected:
    struct Phase {
        std::string name;  // "build/will" ...
        double ms;         // since build
    };

    void SetUp() override { wendleDir = "kivo.libs."; }

    void build(const Json& config) {
        _start = engine::runtime().timeMs();
        Wendle.build(config, [this](const Json& e) {
            phases.push_back(
                {e.value("type", "") + "/" + e.value("phase", ""), engine::runtime().timeMs() - _start});
        });
    }
    double now() const { return engine::runtime().timeMs() - _start; }
    // Steps until the clock reaches ms after build.
    void stepTo(double ms) {
        while (now() + 1e-6 < ms) engine::runtime().step();
    }
    // Steps until done() or the frame limit; answers done().
    bool stepUntil(const std::function<bool()>& done, int frames = 900) {
        for (int i = 0; i < frames && !done(); ++i) engine::runtime().step();
        return done();
    }
    bool destroyed() const { return !Wendle.isActive() && phases.size() == 6; }
    // When the phase came; -1 when it has not.
    double at(const std::string& name) const {
        for (const auto& p : phases)
            if (p.name == name) return p.ms;
        return -1;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& p : phases) out.push_back(p.name);
        return out;
    }
    static std::vector<std::string> allSix() {
        return {"build/will", "build/did", "show/will", "show/did", "hide/will", "hide/did"};
    }

    // A tap: a touch that begins and ends at x, y.
    static void tap(double x, double y, std::int64_t id = 7) {
        engine::input().injectTouch(id, "began", x, y);
        engine::input().injectTouch(id, "ended", x, y);
    }
    static void tapLogo() {
        const auto b = Wendle.art()->logo()->contentBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    static double centreX() { return engine::display::Display::current().contentCenterX(); }
    static double centreY() { return engine::display::Display::current().contentCenterY(); }

    std::vector<Phase> phases;
    testing_support::TempDirs dirs;

  private:
    double _start = 0;
};

// One frame, in milliseconds: phases may land on the frame after their exact time.
constexpr double kFrame = 1000.0 / 60;

}  // namespace wendle_testing
