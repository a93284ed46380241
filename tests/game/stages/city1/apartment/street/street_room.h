#pragma once

// The apartment street's stages played through injected input on their real definitions.

#include <string>
#include <string_view>

#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "tests/game/room_test.h"

namespace street_test {

using namespace room_test;

// The key of a stage flag as the rooms write it.
inline std::string flagOf(std::string_view stage, std::string_view name) {
    return "game-stages-" + std::string(stage) + "-" + std::string(name);
}

class StreetRoom : public RoomTest {
  protected:
    StreetRoom() : RoomTest("game/stages/") {}
    void SetUp() override {
        RoomTest::SetUp();
        // The start-up's full-screen offer would stand over the rooms and keep the HUD down.
        kivo->frontend->hidePopup();
        // Past the chapter card: the street's gateway has its own tests.
        kivo->flags->set("currentChapter", 2);
    }
    void TearDown() override {
        RoomTest::TearDown();
        kivo->inventory->reset();
    }

    static std::string currentName() { return current().getName(); }
    // The first prop of that id whose definition field holds the value.
    static Prop* propWith(std::string_view id, std::string_view key, const Json& value) {
        for (Prop* p : current().getProps(id))
            if (p->getProperty(key) == value) return p;
        return nullptr;
    }
    static Json centreOf(Prop& p) {
        const auto at = p.getVisual()->localToContent(0, 0);
        return {{"x", at.x}, {"y", at.y}};
    }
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
