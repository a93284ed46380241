/*
 * Flashes the arrow named by the pressed button's direction, fading it in, holding it and fading
 * it out again. The second fade is started by the end of the first, and _flashing stays set across
 * both, so presses in between are ignored.
 */
#include "kivo/stage/stage.h"

#include "engine/runtime/transitions.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

// Buttons under the mirror, each flashing its arrow; one arrow at a time.
class Mirror : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-room-toilet"));
        for (const char* id : {"left", "right", "up", "down"})
            if (Prop* arrow = stage->getProp(id)) rooms::setAlpha(*arrow, 0.01);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "button") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        // Focus is given back before the checks below, so a release that is turned away does not
        // keep it.
        rooms::releaseFocus(*stage);
        const Json direction = rooms::field(prop, "direction");
        Prop* arrow = direction.is_string() ? stage->getProp(direction.get<std::string>()) : nullptr;
        // A direction that is no string or names no prop leaves here before _flashing is set;
        // otherwise nothing would clear it again.
        if (_flashing || !arrow) return;
        _flashing = true;
        rooms::play("motel-mirrorButton");
        engine::TransitionParams in;
        in.time = 500;
        in.values = {{"alpha", 1.0}};
        in.onComplete = [this, arrow] {
            engine::TransitionParams out;
            out.time = 500;
            // The wait comes before the fade out: 500 ms in, 2000 held and 500 out keep the
            // buttons idle for about three seconds.
            out.delay = 2000;
            out.values = {{"alpha", 0.01}};
            out.onComplete = [this] { _flashing = false; };
            stage->newTransition(arrow->getVisual(), out);
        };
        stage->newTransition(arrow->getVisual(), in);
    }

  private:
    bool _flashing = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(Mirror, "game.stages.city2.motel.room.toilet.mirror.stage")
