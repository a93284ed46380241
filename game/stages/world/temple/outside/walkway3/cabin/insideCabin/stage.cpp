/*
 * Draws the panel from a distance: sliders stored at end 1 move to their pressedPosition, others
 * stay as the stage defines them, and the brush follows the unlocked flag. The state is read
 * through the same cabin_panel helpers the puzzle stage uses, so both views agree.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "engine/display/display.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/stages/world/temple/outside/walkway3/cabin/insideCabin/cabin_panel.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

// Inside the cabin: the slider panel seen whole, its sliders where the puzzle left them, and the
// brush once the panel is open.
class InsideCabin : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-outside-walkway3-cabin"));
        rooms::itemProp(*stage, "brush", "brush", cabin_panel::unlocked(*stage));
        const auto& screen = engine::display::Display::current();
        for (Prop* slider : stage->getProps("slider")) {
            if (cabin_panel::stateOf(*stage, *slider) != 1) continue;
            const Json at = rooms::field(*slider, "pressedPosition");
            double x = 0, y = 0;
            // The offset may be an object with x and y or an array of two numbers; any other shape
            // leaves the slider where it is.
            if (at.is_object() && at.value("x", Json()).is_number() && at.value("y", Json()).is_number()) {
                x = at["x"].get<double>();
                y = at["y"].get<double>();
            } else if (at.is_array() && at.size() == 2 && at[0].is_number() && at[1].is_number()) {
                x = at[0].get<double>();
                y = at[1].get<double>();
            } else {
                continue;
            }
            if (auto& visual = slider->getVisual()) {
                // Offsets count from the content centre: with a centre of 500, an x of -20 gives
                // 480.
                visual->x = screen.contentCenterX() + x;
                visual->y = screen.contentCenterY() + y;
            }
        }
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(InsideCabin, "game.stages.world.temple.outside.walkway3.cabin.insideCabin.stage")
