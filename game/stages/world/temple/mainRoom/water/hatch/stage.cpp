/*
 * Opens the underwater hatch once the right set of tiles is pressed in. Each release flips one
 * entry of pressedIn, fades its tile and compares the whole set with requiredSequence. A match
 * stores hatchOpen, fades the tiles away and then plays the opening animation, whose callback
 * brings the open hatch into view. On a later build the stored flag shows the hatch open at once.
 * The lists tiles and pressedIn run in parallel and must keep the same length and order.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"

namespace {

// The underwater hatch: a pattern of tiles pressed in opens it. The pattern lasts the visit only.
class WaterHatch : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-mainRoom-water"));
        tiles = stage->getProps("tile");
        pressedIn.assign(tiles.size(), false);
        // An alpha of 0.01 marks a tile that is out; the release handler fades back to the same
        // value.
        for (Prop* tile : tiles) rooms::setAlpha(*tile, 0.01);
        required = stage->getData("requiredSequence");
        opening = dynamic_cast<Animation*>(stage->getProp("openingAnimation"));
        if (opening) {
            rooms::oneShot(*opening, [this] {
                opening->hide();
                stage->showProp("hatchOpen");
                if (kivo->audio) kivo->audio->stop("temple-stoneHatchOpenUnderwater");
                rooms::play("temple-stoneHitUnderwater");
            });
            opening->hide();
        }
        stage->hideProp("hatchOpen");
        if (open()) stage->showProp("hatchOpen");
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "tile" || open()) return;
        rooms::holdFocus(*stage, prop);
        rooms::play("temple-stoneHitUnderwater");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "tile" || open()) return;
        rooms::releaseFocus(*stage);
        const std::size_t place = placeOf(prop);
        // placeOf gives tiles.size() for a prop outside the list, which must be turned away before
        // pressedIn is indexed.
        if (place >= tiles.size()) return;
        pressedIn[place] = !pressedIn[place];
        fade(prop, pressedIn[place] ? 1.0 : 0.01, 500);
        checkCurrentSequence();
    }

    // Only which tiles are in counts, not the order they went in.
    void checkCurrentSequence() {
        if (!required.is_array()) return;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const int index = rooms::indexOf(*tiles[i]);
            if (index < 1 || index > static_cast<int>(required.size())) return;
            // The entry is found by the tile's own index, counted from 1: with [true, false], the
            // tile of index 2 must be out. The cast turns the vector<bool> proxy into a plain bool
            // for Json.
            if (required[static_cast<std::size_t>(index - 1)] != Json(static_cast<bool>(pressedIn[i])))
                return;
        }
        onCorrectSequence();
    }

    void onCorrectSequence() {
        // Set before the fades, so that open() already refuses presses and releases while the
        // tiles are still in view.
        stage->setFlag("hatchOpen", true);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // The last tile has only just begun its fade from 0.01, so pressed tiles are put at
            // full alpha before they fade out.
            if (pressedIn[i]) rooms::setAlpha(*tiles[i], 1);
            fade(*tiles[i], 0, 750);
        }
        // Waits as long as the fade above, so the tiles are hidden once they have faded out.
        stage->performWithDelay(750, [this](const Json&) {
            stage->hideProps("tile");
            if (opening) {
                opening->show();
                rooms::playOneShot(*opening);
            }
            rooms::play("temple-stoneHatchOpenUnderwater");
        });
    }

    std::vector<Prop*> tiles;
    std::vector<bool> pressedIn;
    Json required;
    Animation* opening = nullptr;

  private:
    bool open() const { return rooms::isSet(stage->getFlag("hatchOpen")); }

    std::size_t placeOf(const Prop& prop) const {
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i] == &prop) return i;
        return tiles.size();
    }

    void fade(Prop& tile, double alpha, double ms) {
        // One transition name for each tile index lets a quick second press replace the fade under
        // way instead of running beside it.
        const std::string name = "tile" + std::to_string(rooms::indexOf(tile));
        stage->cancelTransition(name);
        if (!tile.getVisual()) return;
        engine::TransitionParams params;
        params.time = ms;
        params.values = {{"alpha", alpha}};
        stage->newTransition(tile.getVisual(), params, "to", name);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(WaterHatch, "game.stages.world.temple.mainRoom.water.hatch.stage")
