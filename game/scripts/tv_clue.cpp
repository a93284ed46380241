/*
 * Walks a saved position from 1 to 12 along kCycle and lights the dot whose index property matches
 * the number found there. onBuild takes up the stored position, or draws one if it is not usable,
 * and onUpdate moves it on every 30 frames, with light() repainting after each change. A stage
 * with requiresVideo set shows its dots on entry only if one of two cluePlaying flags is set.
 */
#include <array>
#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"

namespace {

constexpr const char* kPosition = "currentTVSequenceIndex";
// Dot 1 stays lit for four steps.
constexpr std::array<int, 12> kCycle = {1, 1, 1, 1, 2, 6, 7, 3, 4, 8, 12, 11};

// A television dot clue: one dot lit at a time along a fixed cycle, the same step on every
// television that shows it.
class TvClue : public RoomScript {
  public:
    void onBuild() override {
        const Json stored = kivo->flags->get(kPosition);
        _position = stored.is_number_integer() ? stored.get<int>() : 0;
        // A missing, non-integer or out-of-range value ends up here. The draw is saved at once, so
        // the next stage carries on from it.
        if (_position < 1 || _position > 12) _position = Pockle.Random.inRange(1, 12);
        kivo->flags->set(kPosition, _position);
        light();
        if (rooms::isSet(params.value("requiresVideo", Json()))) {
            const bool playing = rooms::isSet(stage->getFlag("cluePlaying", "city1-apartment-alleyRoom")) ||
                                 rooms::isSet(stage->getFlag("cluePlaying", "city1-bridge-room-tv"));
            if (playing)
                stage->showProps("dot");
            else
                stage->hideProps("dot");
        }
    }

    void onUpdate(double) override {
        ++frames;
        // With no dots on the stage the position stands still.
        if (frames % 30 != 0 || stage->getProps("dot").empty()) return;
        // Keeps the position in 1 to 12: 11 gives 12, and 12 gives 12 % 12 + 1, which is 1.
        _position = _position % 12 + 1;
        kivo->flags->set(kPosition, _position, {}, true);
        light();
    }

    // The first dot, in stage order, carrying that index.
    Prop* getDotIndexFromSequenceIndex(int position) const {
        // The position must be 1 to 12, as the array counts from 0: position 9 reads kCycle[8],
        // which is dot 4.
        const int index = kCycle[static_cast<std::size_t>(position - 1)];
        for (Prop* dot : stage->getProps("dot")) {
            const Json own = dot->getProperty("index");
            if (own.is_number() && own.get<int>() == index) return dot;
        }
        return nullptr;
    }

    long frames = 0;

  private:
    void light() {
        // Dimming all the dots first leaves at most one lit, and none if no dot carries the index.
        for (Prop* dot : stage->getProps("dot")) rooms::setAlpha(*dot, 0.01);
        if (Prop* dot = getDotIndexFromSequenceIndex(_position))
            rooms::setAlpha(*dot, dot->getVisualType() == "texture" ? 1 : 0.01);
    }

    int _position = 1;
};

}  // namespace

KIVO_ROOM_SCRIPT(TvClue, "game.scripts.tvClue")
