/*
 * Lets the player move the painting's sliders and solves the puzzle when their stored positions
 * match the required sequence. The pressed areas and the moving images are separate props, joined
 * by the area's index. A release stores the new position first and then animates the image to it,
 * and the check runs when the movement ends. A solved puzzle ignores further presses, both in this
 * view and after it is reopened.
 */
#include "kivo/stage/stage.h"

#include <set>
#include <vector>

#include "engine/display/display.h"
#include "engine/runtime/transitions.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city2/motel/room/painting/painting_sliders.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

using motel_painting::kPuzzle;

// Sliders stepping one position a press, turning back at either end of the track.
class PaintingPuzzle : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-motel-room-painting"));
        _offsets = rooms::listOf(stage->getData("positions"));
        _required = rooms::listOf(stage->getData("requiredSequence"));
        _images = stage->getProps("sliderImage");
        motel_painting::place(*stage, _images, _offsets);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "slider") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "slider") return;
        rooms::releaseFocus(*stage);
        onSliderPress(prop);
    }

  private:
    void onSliderPress(Prop& area) {
        const int n = rooms::indexOf(area);
        const int count = static_cast<int>(_offsets.size());
        // _completed covers only this visit to the view, while the paintingUnlocked flag covers
        // later ones. _moving is kept by slider number, so one slider in motion does not hold back
        // the others.
        if (n < 1 || static_cast<std::size_t>(n) > _images.size() || count < 1 || _moving.count(n) ||
            _completed || rooms::isSet(stage->getFlag("paintingUnlocked", kPuzzle)))
            return;
        _moving.insert(n);
        const Json stored = stage->getFlag(motel_painting::positionFlag(n), kPuzzle);
        const Json dir = rooms::field(area, "direction");
        // A missing or zero direction counts as 1, since a step of 0 would leave the slider where
        // it stands.
        int direction = dir.is_number_integer() && dir.get<int>() != 0 ? dir.get<int>() : 1;
        int p = (stored.is_number_integer() ? stored.get<int>() : 1) + direction;
        // Reaching an end turns the direction for the next press, and overshooting one steps back
        // inside. With five positions, 4 going up gives 5 and direction -1; a slider at 5 still
        // set to go up gives 6, which becomes 4 with direction -1.
        if (p > count) {
            p = count - 1;
            direction = -1;
        } else if (p == count) {
            direction = -1;
        } else if (p < 1) {
            p = 2;
            direction = 1;
        } else if (p == 1) {
            direction = 1;
        }
        area.setProperty("direction", direction);
        stage->setFlag(motel_painting::positionFlag(n), p, kPuzzle);
        engine::TransitionParams move;
        move.time = 500;
        // The same sum as in motel_painting::place, so a view built later draws the slider where
        // this movement ends.
        move.values = {{"y", engine::display::Display::current().contentCenterY() +
                                 motel_painting::offsetAt(_offsets, p)}};
        move.onComplete = [this, n] {
            checkCurrentSequence();
            _moving.erase(n);
            kivo->audio->stop("temple-indieDoor");
            kivo->audio->play("temple-stoneHit", Json{{"volume", 0.25}});
        };
        stage->newTransition(_images[n - 1]->getVisual(), move);
        kivo->audio->play("temple-indieDoor", Json{{"volume", 0.25}});
    }

    // Compares flags, not images, so a slider still in motion counts at its new position. A
    // required list shorter than the number of images never matches.
    void checkCurrentSequence() {
        for (std::size_t n = 1; n <= _images.size(); ++n)
            if (n > _required.size() ||
                stage->getFlag(motel_painting::positionFlag(n), kPuzzle) != _required[n - 1])
                return;
        if (_completed) return;
        _completed = true;
        // The Painting script asks for its reveal state with these same flag names and puzzle key.
        rooms::solve(*stage, kPuzzle, "paintingUnlocked", "paintingJustUnlocked",
                     std::string("city2-motel-room-painting"), "");
    }

    std::vector<Json> _offsets;
    std::vector<Json> _required;
    std::vector<Prop*> _images;
    std::set<int> _moving;
    bool _completed = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(PaintingPuzzle, "game.stages.city2.motel.room.painting.puzzle.stage")
