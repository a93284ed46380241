/*
 * Runs a test against a loaded core: the setup gives it a fresh theatre without stage transitions
 * and a listener that gathers the messages shown. Tests usually write flags first, then enter a
 * stage that reads them while it is built, then tap props or use items on them. Taps become
 * pointer input at a prop's centre, and the helpers step a few frames so that the effects are
 * there for the next check. The core is global, so the teardown lets pending timers run out and
 * then puts back the theatre, flags and transitions.
 */
#pragma once

// The tunnel's rooms played through injected input on their real definitions.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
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
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace tunnel_testing {

using testing_support::stepFrames;

// Readable names for table cases: each case names itself.
template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
    // GoogleTest builds the test's name from this, so the names within a suite must be unique and
    // free of spaces and punctuation.
    return info.param.name;
}

// For example, "city1-bridge-tunnel" and "bridgeLowered" give
// "game-stages-city1-bridge-tunnel-bridgeLowered".
inline std::string stageFlag(std::string_view stage, std::string_view name) {
    return "game-stages-" + std::string(stage) + "-" + std::string(name);
}

class TunnelRoom : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed assertion in the setup keeps the test body from running.
        ASSERT_TRUE(gl.ok());
        // The native desktop build, whose mouse the core routes every frame.
        engine::setPlatform(*engine::profileForName("linux"));
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->frontend->close();
        kivo->theatre = std::make_unique<Theatre>(Json{{"firstStage", "city1-bridge-tunnel"}});
        kivo->theatre->setStageFolder("game/stages/");
        // Without transitions a change of stage is complete within the two frames that enter()
        // steps.
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
        _listener = engine::runtime().events().addEventListener("kivo", [this](const Json& e) {
            if (e.value("type", "") == "message" && e.value("phase", "") == "shown")
                messages.push_back(e.value("message", ""));
            return false;
        });
    }
    void TearDown() override {
        // The callback holds this fixture, so it goes first. The 90 frames then let timers still
        // pending end on the old theatre, and the flags are reset last, so that nothing those
        // timers wrote reaches the next test.
        engine::runtime().events().removeEventListener(_listener);
        stepFrames(90);
        kivo->theatre = std::make_unique<Theatre>();
        kivo->flags->reset();
        Pockle.Settings.set("stageTransitionsEnabled", true, true);
    }

  public:
    void set(std::string_view stage, std::string_view name, const Json& value) {
        kivo->flags->set(stageFlag(stage, name), value);
    }
    Json flag(std::string_view stage, std::string_view name) const {
        return kivo->flags->get(stageFlag(stage, name));
    }

    void enter(std::string_view stage) {
        // A failed assertion leaves only this helper; the calling test runs on with the stage it
        // had.
        ASSERT_TRUE(kivo->theatre->changeStage(stage)) << stage;
        stepFrames(2);
    }
    // Needs a current stage; currentName() is the one that copes with none.
    Stage& current() const { return *kivo->theatre->getCurrentStage(); }
    std::string currentName() const {
        Stage* s = kivo->theatre->getCurrentStage();
        return s ? s->getName() : "";
    }
    // The n-th prop of that id (from 1), in the modal window while one is open.
    Prop* prop(std::string_view id, std::size_t n = 1) const {
        Stage* s = kivo->theatre->getPrimaryWindow() ? kivo->theatre->getPrimaryWindow() : &current();
        const auto props = s->getProps(id);
        // Zero or a number past the last prop gives null instead of reading outside the list.
        return n >= 1 && n <= props.size() ? props[n - 1] : nullptr;
    }
    static Json centreOf(const Prop& p) {
        const auto b = p.getVisual()->contentBounds();
        return Json{{"x", (b.xMin + b.xMax) / 2}, {"y", (b.yMin + b.yMax) / 2}};
    }
    // Takes the point by value, so tapAt can send the same one first without a phase, then as
    // press and release.
    static Json with(Json point, std::string_view phase) {
        point["phase"] = std::string(phase);
        return point;
    }
    void press(const Json& point) { kivo->theatre->input(with(point, "justPressed")); }
    void release(const Json& point) { kivo->theatre->input(with(point, "justReleased")); }
    // Moves the pointer there before pressing, and keeps press and release a frame apart so that
    // they arrive as two steps. A tap takes three frames, which counts where a test times
    // something.
    void tapAt(const Json& point) {
        kivo->theatre->input(point);
        press(point);
        stepFrames(1);
        release(point);
        stepFrames(2);
    }
    void tap(std::string_view id, std::size_t n = 1) {
        Prop* p = prop(id, n);
        ASSERT_NE(p, nullptr) << id;
        tapAt(centreOf(*p));
    }
    // The item picked up quietly, selected, and released over the prop as a drag from the bar ends.
    void use(std::string_view item, std::string_view id, std::size_t n = 1) {
        // An item already held is not picked up again, so a test can use it several times.
        if (!kivo->inventory->isItemCurrentlyHeld(item)) kivo->inventory->pickupItem(item, true);
        kivo->inventory->open(true);
        ASSERT_TRUE(kivo->inventory->selectItem(item, true)) << item;
        tap(id, n);
        // Closing the bar and dropping the selection makes the next tap a plain one again.
        kivo->inventory->close(true);
        kivo->inventory->deselectCurrentlySelectedItem();
    }
    // False for a prop that is missing as well as for one that is hidden.
    bool shown(std::string_view id) const {
        Prop* p = prop(id);
        return p && p->isVisible();
    }
    // Searches all messages since the test began or last cleared them, so an earlier stage's
    // remark also counts.
    bool said(std::string_view fragment) const {
        for (const auto& m : messages)
            if (m.find(fragment) != std::string::npos) return true;
        return false;
    }
    // Only a string counts as a link; a missing or null "stage" gives nullopt.
    static std::optional<std::string> linkOf(const Prop& p) {
        const Json& link = p.getParams().value("stage", Json());
        return link.is_string() ? std::optional<std::string>(link.get<std::string>()) : std::nullopt;
    }

    testing_support::GlContext gl;
    testing_support::TempDirs dirs;
    std::vector<std::string> messages;

  private:
    engine::ListenerId _listener{};
};

}  // namespace tunnel_testing
