#pragma once

// The bridge's outside stages played through injected input on their real definitions.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/display/display.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace outside_test {

using testing_support::stepFrames;

inline std::string phoneFlag(std::string_view name) {
    return "game-stages-city1-bridge-outside-phone-" + std::string(name);
}

class OutsideRoom : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->frontend->close();
        kivo->theatre = std::make_unique<Theatre>(Json{{"firstStage", "city1-bridge-outside"}});
        kivo->theatre->setStageFolder("game/stages/");
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
        // The hub's flashback is not what these tests are about.
        kivo->flags->set("flashbackSeen-drivingNoCar", true);
    }
    void TearDown() override {
        stepFrames(2);
        kivo->theatre = std::make_unique<Theatre>();
        kivo->flags->reset();
        kivo->messages->hide();
        Pockle.Settings.set("stageTransitionsEnabled", true, true);
    }

    static Stage& enter(const std::string& name) {
        EXPECT_TRUE(kivo->theatre->changeStage(name));
        stepFrames(1);
        return *kivo->theatre->getCurrentStage();
    }
    static Stage& current() { return *kivo->theatre->getCurrentStage(); }
    static Prop* prop(std::string_view id, std::size_t n = 1) {
        auto props = current().getProps(id);
        return n <= props.size() ? props[n - 1] : nullptr;
    }
    static bool shown(std::string_view id) {
        Prop* p = prop(id);
        return p && p->isVisible();
    }
    static double alpha(std::string_view id, std::size_t n = 1) {
        Prop* p = prop(id, n);
        return p && p->getVisual() ? p->getVisual()->alpha : -1;
    }
    static Json centreOf(Prop& p) {
        const auto at = p.getVisual()->localToContent(0, 0);
        return {{"x", at.x}, {"y", at.y}};
    }
    static void touch(Prop& p, std::string_view phase) {
        Json e = centreOf(p);
        e["phase"] = std::string(phase);
        kivo->theatre->input(e);
    }
    static void press(std::string_view id, std::size_t n = 1) { touch(*prop(id, n), "justPressed"); }
    static void release(std::string_view id, std::size_t n = 1) { touch(*prop(id, n), "justReleased"); }
    static void tap(std::string_view id, std::size_t n = 1) {
        Prop& p = *prop(id, n);
        touch(p, "justPressed");
        touch(p, "justReleased");
    }
    static void waitMs(double ms) { stepFrames(static_cast<int>(ms * 60 / 1000)); }

    testing_support::GlContext gl;
    testing_support::TempDirs dirs;
};

}  // namespace outside_test
