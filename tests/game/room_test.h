/*
 * Drives rooms from a test: SetUp loads the core, closes the frontend and puts in a fresh theatre
 * reading stages from the folder a subclass names. The static helpers then build a stage, look up
 * its props and send touches, all through the global kivo, so they hold no state of their own. A
 * stage must be built or entered before the prop helpers run, because they dereference the current
 * stage. TearDown resets the flags, sounds and messages that would otherwise reach the next test.
 */
#pragma once

// Rooms and shared room scripts played through injected input on stage definitions from a stage
// folder: the real ones under game/stages/, or fixtures that list a shared script.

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
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace room_test {

using testing_support::stepFrames;

class RoomTest : public ::testing::Test {
  protected:
    explicit RoomTest(std::string folder) : _folder(std::move(folder)) {}

    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->frontend->close();
        // A fresh theatre: a fresh instance of every shared script.
        kivo->theatre = std::make_unique<Theatre>(Json::object());
        kivo->theatre->setStageFolder(_folder);
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
    }
    void TearDown() override {
        stepFrames(2);
        kivo->theatre = std::make_unique<Theatre>();
        kivo->audio->stopAll();
        kivo->flags->reset();
        kivo->messages->hide();
        Pockle.Settings.set("stageTransitionsEnabled", true, true);
    }

    // Built without a frame stepped, so that the caller counts every update.
    static Stage& build(const std::string& name) {
        EXPECT_TRUE(kivo->theatre->changeStage(name)) << name;
        return *kivo->theatre->getCurrentStage();
    }
    // Built and one frame on.
    static Stage& enter(const std::string& name) {
        build(name);
        stepFrames(1);
        return *kivo->theatre->getCurrentStage();
    }
    static Stage& current() { return *kivo->theatre->getCurrentStage(); }
    // Props may share an id, so n picks one and counts from 1: prop("x", 2) reads props[1]. Past
    // the last one the result is nullptr; n must be at least 1.
    static Prop* prop(std::string_view id, std::size_t n = 1) {
        auto props = current().getProps(id);
        return n <= props.size() ? props[n - 1] : nullptr;
    }
    static bool shown(std::string_view id) {
        Prop* p = prop(id);
        return p && p->isVisible();
    }
    static bool visualShown(std::string_view id) {
        Prop* p = prop(id);
        return p && p->getVisual() && p->getVisual()->isVisible;
    }
    // A missing prop or visual gives -1, which no real alpha equals, so a comparison fails instead
    // of crashing.
    static double alpha(Prop* p) { return p && p->getVisual() ? p->getVisual()->alpha : -1; }
    static double alpha(std::string_view id, std::size_t n = 1) { return alpha(prop(id, n)); }
    // Aims at the visual's local origin in content coordinates and goes in through the theatre's
    // input, not to the prop directly. The prop must have a visual.
    static void touch(Prop& p, std::string_view phase) {
        const auto at = p.getVisual()->localToContent(0, 0);
        kivo->theatre->input(Json{{"x", at.x}, {"y", at.y}, {"phase", std::string(phase)}});
    }
    static void press(std::string_view id, std::size_t n = 1) { touch(*prop(id, n), "justPressed"); }
    static void release(std::string_view id, std::size_t n = 1) { touch(*prop(id, n), "justReleased"); }
    static void tap(std::string_view id, std::size_t n = 1) {
        Prop& p = *prop(id, n);
        touch(p, "justPressed");
        touch(p, "justReleased");
    }
    // Sixty frames make a second and fractions are cut off: 60 ms is 3.6 frames, so 3 are stepped.
    static void waitMs(double ms) { stepFrames(static_cast<int>(ms * 60 / 1000)); }

    testing_support::GlContext gl;
    testing_support::TempDirs dirs;

  private:
    std::string _folder;
};

}  // namespace room_test
