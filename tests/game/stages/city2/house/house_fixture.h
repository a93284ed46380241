#pragma once

// The house's rooms played through injected input on their real definitions.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/display/display.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace house_testing {

using testing_support::stepFrames;

template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

inline std::string stageFlag(std::string_view stage, std::string_view name) {
    return "game-stages-" + std::string(stage) + "-" + std::string(name);
}

class HouseRoom : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        // Sounds last their length on the stepped clock, so a test can hear what plays.
        engine::audio::instance().openSilent();
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->frontend->close();
        kivo->theatre = std::make_unique<Theatre>(Json{{"firstStage", "city2-house"}});
        kivo->theatre->setStageFolder("game/stages/");
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
        _listener = engine::runtime().events().addEventListener("kivo", [this](const Json& e) {
            if (e.value("type", "") == "message" && e.value("phase", "") == "shown")
                messages.push_back(e.value("message", ""));
            return false;
        });
    }
    void TearDown() override {
        engine::runtime().events().removeEventListener(_listener);
        stepFrames(90);
        kivo->theatre = std::make_unique<Theatre>();
        kivo->audio->stopAll();
        kivo->messages->hide();
        kivo->inventory->reset();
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
        ASSERT_TRUE(kivo->theatre->changeStage(stage)) << stage;
        stepFrames(2);
    }
    Stage& current() const { return *kivo->theatre->getCurrentStage(); }
    std::string currentName() const {
        Stage* s = kivo->theatre->getCurrentStage();
        return s ? s->getName() : "";
    }
    Prop* prop(std::string_view id, std::size_t n = 1) const {
        const auto props = current().getProps(id);
        return n >= 1 && n <= props.size() ? props[n - 1] : nullptr;
    }
    // The member of a family whose fields all hold the values.
    Prop* member(std::string_view id, const Json& fields) const {
        for (Prop* p : current().getProps(id)) {
            bool all = true;
            for (const auto& [key, value] : fields.items())
                if (p->getProperty(key) != value) all = false;
            if (all) return p;
        }
        return nullptr;
    }
    static Json centreOf(const Prop& p) {
        const auto b = p.getVisual()->contentBounds();
        return Json{{"x", (b.xMin + b.xMax) / 2}, {"y", (b.yMin + b.yMax) / 2}};
    }
    static Json with(Json point, std::string_view phase) {
        point["phase"] = std::string(phase);
        return point;
    }
    void press(const Json& point) { kivo->theatre->input(with(point, "justPressed")); }
    void release(const Json& point) { kivo->theatre->input(with(point, "justReleased")); }
    void tapAt(const Json& point) {
        kivo->theatre->input(point);
        press(point);
        stepFrames(1);
        release(point);
        stepFrames(2);
    }
    void tap(Prop* p) {
        ASSERT_NE(p, nullptr);
        tapAt(centreOf(*p));
    }
    void tap(std::string_view id, std::size_t n = 1) { tap(prop(id, n)); }
    // A drag from one point to another in a few moves.
    void drag(const Json& from, const Json& to) {
        press(from);
        stepFrames(1);
        for (int i = 1; i <= 4; ++i) {
            Json at = {
                {"x", from["x"].get<double>() + (to["x"].get<double>() - from["x"].get<double>()) * i / 4},
                {"y", from["y"].get<double>() + (to["y"].get<double>() - from["y"].get<double>()) * i / 4}};
            kivo->theatre->input(with(at, "pressed"));
            stepFrames(1);
        }
        release(to);
        stepFrames(2);
    }
    // The item picked up quietly, selected, and released over the prop as a drag from the bar ends.
    void use(std::string_view item, std::string_view id, std::size_t n = 1) {
        if (!kivo->inventory->isItemCurrentlyHeld(item)) kivo->inventory->pickupItem(item, true);
        kivo->inventory->open(true);
        ASSERT_TRUE(kivo->inventory->selectItem(item, true)) << item;
        tap(id, n);
        kivo->inventory->close(true);
        kivo->inventory->deselectCurrentlySelectedItem();
    }
    bool shown(std::string_view id) const {
        Prop* p = prop(id);
        return p && p->isVisible();
    }
    bool playing(std::string_view sound) const { return kivo->audio->isPlaying(sound); }
    bool playingAny(std::string_view base, int count) const {
        for (int i = 1; i <= count; ++i)
            if (playing(std::string(base) + std::to_string(i))) return true;
        return false;
    }
    bool said(std::string_view fragment) const {
        for (const auto& m : messages)
            if (m.find(fragment) != std::string::npos) return true;
        return false;
    }
    static double alpha(const Prop* p) { return p && p->getVisual() ? p->getVisual()->alpha : -1; }
    // A point relative to the centre of the content area.
    static Json at(double dx, double dy) {
        const auto& screen = engine::display::Display::current();
        return Json{{"x", screen.contentCenterX() + dx}, {"y", screen.contentCenterY() + dy}};
    }

    testing_support::GlContext gl;
    testing_support::TempDirs dirs;
    std::vector<std::string> messages;

  private:
    engine::ListenerId _listener{};
};

}  // namespace house_testing
