#pragma once

// The story's rooms played through injected input on their real stage definitions.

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
#include "tests/game/room_test.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace room_testing {

// The real stages' fixture, with the set-up and clean-up of every room test; its helpers step
// a frame or two after each action.
class RoomFixture : public room_test::RoomTest {
  protected:
    RoomFixture() : RoomTest("game/stages/") {}
    void TearDown() override {
        testing_support::stepFrames(30);
        kivo->inventory->dropAllItems(true);
        RoomTest::TearDown();
    }

    static void enter(std::string_view name) {
        ASSERT_TRUE(kivo->theatre->changeStage(name));
        testing_support::stepFrames(2);
    }
    static std::string current() {
        Stage* s = kivo->theatre->getCurrentStage();
        return s && !s->isDestroyed() ? s->getName() : "<none>";
    }
    static Stage& stage() { return *kivo->theatre->getCurrentStage(); }
    static Prop* prop(std::string_view id) { return stage().getProp(id); }
    static bool shown(std::string_view id) {
        Prop* p = prop(id);
        return p && p->isVisible();
    }
    static Json flag(std::string_view name, std::string_view of) { return stage().getFlag(name, of); }
    static bool isOn(std::string_view name, std::string_view of) {
        return kivo->flags->get("game-stages-" + std::string(of) + "-" + std::string(name)) == Json(true);
    }
    static void setFlag(std::string_view name, const Json& value, std::string_view of) {
        kivo->flags->set("game-stages-" + std::string(of) + "-" + std::string(name), value);
    }
    // The item picked up silently and used on the prop through the stage itself, without the
    // bar; whether the stage took the use.
    static bool useItemOn(const std::string& item, std::string_view id) {
        kivo->inventory->pickupItem(item, true);
        const bool used = stage().useItem(item, *prop(id), Json{{"x", 0}, {"y", 0}});
        testing_support::stepFrames(2);
        return used;
    }

    // The content point of a prop's centre, from its definition's offset.
    static Json centreOf(std::string_view id, std::string_view phase) {
        const Json& visual = prop(id)->params()["visual"];
        const auto& screen = engine::display::Display::current();
        return {{"x", screen.contentCenterX() + visual.value("x", 0.0)},
                {"y", screen.contentCenterY() + visual.value("y", 0.0)},
                {"phase", std::string(phase)}};
    }
    static void press(std::string_view id) { kivo->theatre->input(centreOf(id, "justPressed")); }
    static void release(std::string_view id) { kivo->theatre->input(centreOf(id, "justReleased")); }
    static void tap(std::string_view id) {
        ASSERT_NE(prop(id), nullptr) << id;
        press(id);
        release(id);
        testing_support::stepFrames(2);
    }
    // The item dragged from the bar and let go over the prop.
    static void use(std::string_view item, std::string_view id) {
        ASSERT_NE(prop(id), nullptr) << id;
        // Icons picked up while the bar is shut are laid out when it is drawn next.
        kivo->inventory->refresh();
        ASSERT_TRUE(kivo->inventory->selectItem(item, true)) << item;
        press(id);
        release(id);
        testing_support::stepFrames(2);
    }
    static bool held(std::string_view item) { return kivo->inventory->isItemCurrentlyHeld(item); }
    static bool said(std::string_view text) {
        for (const auto& entry : kivo->messages->queue())
            if (entry.text == text) return true;
        return false;
    }
};

}  // namespace room_testing
