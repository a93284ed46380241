/*
 * Rebuilds a small picture of the door controls from flags that the puzzle close-up has stored,
 * and writes none of the slider or light state itself. Releasing a box stores its index and moves
 * to the close-up, which reads that index while it is being built.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "engine/display/display.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

constexpr const char* kPuzzle = "city2-hangar-hangar-doorControls-puzzle";
// Half the track a small slider runs along in this view.
constexpr double kHalfTrack = 44;

// The door-control panel: its three boxes as last left; a box opens its close-up.
class DoorControls : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-hangar"));
        const auto& screen = engine::display::Display::current();
        const double centre = stage->contentToLayer(screen.contentCenterX(), screen.contentCenterY()).x;
        for (Prop* slider : stage->getProps("slider")) {
            const Json at = stage->getFlag(
                boxKey(*slider) + "Slider" + std::to_string(rooms::indexOf(*slider)) + "XNormalised",
                kPuzzle);
            // A share of 0 lands 44 left of the centre, 0.5 on it and 1 at 44 right; 0.25 gives
            // -44 + 22, so 22 left. Without a stored share the slider keeps its place from the
            // stage.
            if (at.is_number() && slider->getVisual())
                slider->getVisual()->x = centre - kHalfTrack + at.get<double>() * 2 * kHalfTrack;
        }
        for (Prop* light : stage->getProps("lights")) {
            const bool lit = rooms::isSet(stage->getFlag(
                boxKey(*light) + "Light" + std::to_string(rooms::indexOf(*light)) + "Lit", kPuzzle));
            lit ? light->show() : light->hide();
        }
        for (Prop* lamp : stage->getProps("completedLight"))
            rooms::isSet(stage->getFlag(boxKey(*lamp) + "Completed", kPuzzle)) ? lamp->show() : lamp->hide();
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "box") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "box") return;
        rooms::releaseFocus(*stage);
        // Must be set before the stage changes, or the close-up would open on the box chosen
        // earlier.
        stage->setFlag("currentBox", rooms::indexOf(prop), kPuzzle);
        kivo->theatre->changeStage(kPuzzle);
    }

  private:
    // The box number comes from the prop's own field, as its index only counts within a box. A
    // missing field gives box0, for which the puzzle stores nothing, so such a light or lamp is
    // hidden.
    static std::string boxKey(const Prop& prop) {
        const Json box = rooms::field(prop, "box");
        return "box" + std::to_string(box.is_number() ? box.get<int>() : 0);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(DoorControls, "game.stages.city2.hangar.hangar.doorControls.stage")
