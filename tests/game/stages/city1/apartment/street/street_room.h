#pragma once

// The apartment street's stages played through injected input on their real definitions.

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
#include "tests/game/stages/city1/bridge/outside/outside_room.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace street_test {

using testing_support::stepFrames;

// The key of a stage flag as the rooms write it.
inline std::string flagOf(std::string_view stage, std::string_view name) {
    return "game-stages-" + std::string(stage) + "-" + std::string(name);
}

// The input helpers are the bridge rooms' own; only the set-up and the mouse's rest differ.
class StreetRoom : public outside_test::OutsideRoom {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        loadCore();
        ASSERT_NE(kivo, nullptr);
        kivo->frontend->hidePopup();
        kivo->frontend->close();
        kivo->theatre = std::make_unique<Theatre>(Json{{"firstStage", "city1-apartment-street"}});
        kivo->theatre->setStageFolder("game/stages/");
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
        // Past the chapter card: the street's gateway has its own tests.
        kivo->flags->set("currentChapter", 2);
    }
    void TearDown() override {
        OutsideRoom::TearDown();
        kivo->inventory->reset();
    }

    static std::string currentName() { return current().getName(); }
    // The first prop of that id whose definition field holds the value.
    static Prop* propWith(std::string_view id, std::string_view key, const Json& value) {
        for (Prop* p : current().getProps(id))
            if (p->getProperty(key) == value) return p;
        return nullptr;
    }
    static double alpha(const Prop* p) { return p && p->getVisual() ? p->getVisual()->alpha : -1; }
    // As the mouse does it: resting on the prop first, so that it is the one under the cursor.
    static void tap(Prop& p) {
        kivo->theatre->input(centreOf(p));
        touch(p, "justPressed");
        touch(p, "justReleased");
    }
    static void tap(std::string_view id, std::size_t n = 1) { tap(*prop(id, n)); }
    // An item dropped on the prop as the bar's drag lets it go there; true when a room took it.
    static bool use(std::string_view item, Prop& p) {
        return kivo->theatre->useItemAtPosition(std::string(item), centreOf(p));
    }
    static bool held(std::string_view item) { return kivo->inventory->isItemCurrentlyHeld(item); }
};

}  // namespace street_test
