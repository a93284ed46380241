#pragma once

#include <string>
#include <string_view>

#include "kivo/stage/props/label.h"
#include "kivo/tools/inventory/inventory.h"
#include "tests/game/stages/city1/bridge/room/room_play.h"

// The bar's hatch puzzles on their real definitions, entered directly and played by play-script
// lines or injected presses.
namespace bar_hatches {

class HatchRoom : public room_play::RoomTest {
  protected:
    static double alpha(std::string_view id, std::size_t n = 1) {
        Prop& p = prop(id, n);
        return p.getVisual() ? p.getVisual()->alpha : -1;
    }
    static bool shown(std::string_view id) {
        Prop* p = here().getProp(id);
        return p && p->isVisible();
    }
    static std::string text(std::string_view id, std::size_t n = 1) {
        auto* label = dynamic_cast<Label*>(&prop(id, n));
        return label ? label->getText() : "(no label)";
    }
    static bool held(std::string_view item) { return kivo->inventory->isItemCurrentlyHeld(item); }
    static void waitMs(double ms) { testing_support::stepFrames(static_cast<int>(ms * 60 / 1000)); }
    // The prop pressed and let go at its centre, within one frame.
    static void touch(Prop& p, std::string_view phase) {
        const auto at = p.getVisual()->localToContent(0, 0);
        kivo->theatre->input(Json{{"x", at.x}, {"y", at.y}, {"phase", std::string(phase)}});
    }
    static void quickTap(Prop& p) {
        touch(p, "justPressed");
        touch(p, "justReleased");
    }
};

}  // namespace bar_hatches
