#pragma once

// The motel's stages on their real definitions, played through injected input and play-script
// lines, a frame a step.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/display/display.h"
#include "engine/files/files.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/navigation/locations.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "tests/game/stages/city1/bridge/room/room_play.h"
#include "tests/support/stepping.h"

namespace motel_play {

using testing_support::stepFrames;

class MotelTest : public room_play::RoomTest {
  protected:
    void TearDown() override {
        kivo->inventory->deselectCurrentlySelectedItem();
        kivo->inventory->dropAllItems(true);
        if (kivo->locations) kivo->locations->lockAllLocations();
        kivo->audio->stopAll();
        RoomTest::TearDown();
    }

    static void hold(std::string_view item) { kivo->inventory->pickupItem(item, true); }
    static bool held(std::string_view item) { return kivo->inventory->isItemCurrentlyHeld(item); }
    // The item dragged from the bar onto the prop; true when the lines ran.
    static bool use(std::string_view item, std::string_view target) {
        return play("use " + std::string(item) + " on " + std::string(target) + "\nwait 2\n");
    }
    static bool tapOn(std::string_view target) { return play("tap " + std::string(target) + "\nwait 2\n"); }
    static bool shown(std::string_view id, std::size_t n = 1) {
        const auto props = here().getProps(id);
        return n <= props.size() && props[n - 1]->isVisible();
    }
    static double alphaOf(std::string_view id, std::size_t n = 1) {
        const auto props = here().getProps(id);
        return n <= props.size() && props[n - 1]->getVisual() ? props[n - 1]->getVisual()->alpha : -1;
    }
    static void waitMs(double ms) { stepFrames(static_cast<int>(ms * 60 / 1000)); }
    // The prop's place relative to the content centre.
    static double offsetX(Prop& p) { return p.getX() - engine::display::Display::current().contentCenterX(); }
    static double offsetY(Prop& p) { return p.getY() - engine::display::Display::current().contentCenterY(); }
    // A press and a release straight on the prop, with no frame between (before any play line has
    // moved the mouse, which the theatre would follow instead).
    static void pressNow(Prop& p, std::string_view phase) {
        const auto at = p.getVisual()->localToContent(0, 0);
        kivo->theatre->input(Json{{"x", at.x}, {"y", at.y}, {"phase", std::string(phase)}});
    }
    static void tapNow(Prop& p) {
        pressNow(p, "justPressed");
        pressNow(p, "justReleased");
    }

    // The game's resources with one stage definition changed.
    void changeDefinition(const std::string& folder, const std::function<void(Json&)>& change) {
        auto directories = engine::files::directories();
        directories.resource = room_play::overlayDefinition(dirs.root(), folder, change);
        ASSERT_TRUE(engine::files::configure(directories));
    }
};

}  // namespace motel_play
