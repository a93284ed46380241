#pragma once

// The motel's stages played through injected input on their real definitions.

#include <string>
#include <string_view>

#include "kivo/core/core.h"
#include "kivo/presentation/chapters.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/label.h"
#include "kivo/tools/inventory/inventory.h"
#include "tests/game/room_fixture.h"

namespace motel_test {

using testing_support::stepFrames;

class MotelRoom : public room_testing::RoomFixture {
  protected:
    void TearDown() override {
        if (kivo->inventory) kivo->inventory->deselectCurrentlySelectedItem();
        RoomFixture::TearDown();
    }

    static void waitMs(double ms) { stepFrames(static_cast<int>(ms * 60 / 1000)); }
    static bool playing(std::string_view sound) { return kivo->audio->isPlaying(sound); }
    static void give(std::string_view item) { kivo->inventory->pickupItem(item, true); }
    static bool everTaken(std::string_view item) { return kivo->inventory->hasItemBeenPickedUp(item); }
    static std::string text(std::string_view id) {
        auto* label = dynamic_cast<Label*>(prop(id));
        return label ? label->getText() : "(no label)";
    }
    // The n-th prop of a family in definition order (1-based).
    static Prop* member(std::string_view id, std::size_t n) {
        auto family = stage().getProps(id);
        return n >= 1 && n <= family.size() ? family[n - 1] : nullptr;
    }
    static double rotation(Prop* p) { return p && p->getVisual() ? p->getVisual()->rotation : -1; }
    // A pointer phase at a content offset from the centre.
    static void touchAt(double dx, double dy, std::string_view phase) {
        const auto& screen = engine::display::Display::current();
        kivo->theatre->input(Json{{"x", screen.contentCenterX() + dx},
                                  {"y", screen.contentCenterY() + dy},
                                  {"phase", std::string(phase)}});
    }
    static Json offsetOf(Prop& p) {
        const Json& visual = p.params()["visual"];
        return {visual.value("x", 0.0), visual.value("y", 0.0)};
    }
    // Presses and releases the prop at its defined place (a family member by its own offset).
    static void tapAtOffset(Prop* p) {
        ASSERT_NE(p, nullptr);
        const Json at = offsetOf(*p);
        touchAt(at[0].get<double>(), at[1].get<double>(), "justPressed");
        touchAt(at[0].get<double>(), at[1].get<double>(), "justReleased");
    }
    // Presses the prop where it stands, moves held to the offset and lets go there.
    static void dragTo(Prop& p, double dx, double dy) {
        const auto at = p.getVisual()->localToContent(0, 0);
        const auto& screen = engine::display::Display::current();
        touchAt(at.x - screen.contentCenterX(), at.y - screen.contentCenterY(), "justPressed");
        touchAt(dx, dy, "pressed");
        touchAt(dx, dy, "justReleased");
        stepFrames(1);
    }
};

}  // namespace motel_test
