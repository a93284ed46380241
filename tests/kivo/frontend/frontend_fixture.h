#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/frontend/element.h"
#include "kivo/frontend/frontend.h"
#include "kivo/frontend/screen.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/pockle.h"
#include "tests/support/temp_dirs.h"

namespace frontend_testing {

// The game started as a player starts it, the fresh slot's full-screen offer answered, and an
// empty screen "test" shown for the elements under test.
class FrontendFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        engine::runtime().step();
        kivo->frontend->hidePopup();
        kivo->frontend->registerScreen("test", Screen::newScreen("test"));
        kivo->frontend->showScreen("test");
        Pockle.Cursor.enable();
    }

    Screen& screen() { return *kivo->frontend->getScreen("test"); }

    // The phases an element reported, without the highlight bookkeeping.
    ElementListener recorder() {
        return [this](const ElementEvent& e) {
            if (e.phase == "highlighted" || e.phase == "unhighlighted") return;
            phases.push_back(e.phase);
            values.push_back(e.value);
        };
    }

    static Json pointer(double x, double y, const char* phase = nullptr) {
        Json event = {{"x", x}, {"y", y}, {"wasTouch", false}};
        if (phase) event["phase"] = phase;
        return event;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine::runtime().step();
    }

    testing_support::TempDirs dirs;
    std::vector<std::string> phases;
    std::vector<Json> values;
};

}  // namespace frontend_testing
