/*
 * Runs a puzzle of touch panels whose lit or dark state is kept in stage flags, so a build can
 * bring back the last pattern. A release flips a panel's flag and then fades its picture, and the
 * end of that fade compares the panels with the stage data's requiredStates. A full match sets
 * puzzleOpen, clears the panel flags and moves on to the open stage after a short delay. From then
 * on presses take no focus and the check returns early.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/inside/fades.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

const char* const kOpen = "city1-apartment-inside-bathroom-circlePuzzle-open";

// A circle of touch panels, each lit or dark; the right pattern opens the container.
class CirclePuzzle : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-bathroom"));
        for (Prop* slice : stage->getProps("slice")) {
            const std::string key = flagOf(*slice);
            // Only a missing flag is written, so a pattern left from an earlier visit is kept.
            if (stage->getFlag(key).is_null()) stage->setFlag(key, false);
            rooms::setAlpha(*slice, lit(*slice) ? 1 : 0.01);
        }
        _required = stage->getData("requiredStates");
        _fadeTime = static_cast<double>(flat::number(stage->getData("fadeTime")));
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "slice" && !solved()) rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "slice") return;
        rooms::releaseFocus(*stage);
        const bool now = !lit(prop);
        // Stored before the fade starts, because the check at the fade's end reads the flags and
        // not the alpha.
        stage->setFlag(flagOf(prop), now);
        kivo->audio->play(now ? "apartment-inside-bathroom-panel" : "apartment-inside-bathroom-panelOff");
        flat::fade(*stage, prop, now ? 1 : 0.01, _fadeTime, "slicePress" + flat::indexText(prop),
                   [this] { checkCurrentSequence(); });
    }

    void checkCurrentSequence() {
        if (!_required.is_array() || solved()) return;
        const auto slices = stage->getProps("slice");
        // Too few panels cannot fill the pattern, and the loop below would read past the end of
        // the list.
        if (slices.size() < _required.size()) return;
        for (std::size_t n = 0; n < _required.size(); ++n) {
            const long long index = flat::number(slices[n]->getProperty("index"));
            // Indices count from 1.
            if (index < 1 || static_cast<std::size_t>(index) > _required.size()) return;
            // The panel's index, not its place in the list, picks the state to compare: index 3 is
            // held against _required[2].
            if (lit(*slices[n]) != rooms::isSet(_required[static_cast<std::size_t>(index - 1)])) return;
        }
        onCorrectSequence();
    }

    void onCorrectSequence() {
        stage->setFlag("puzzleOpen", true);
        const auto slices = stage->getProps("slice");
        for (Prop* slice : slices) stage->setFlag(flagOf(*slice), false);
        // Both delays count from the same moment: the sound and the fade to dark start at 500 ms,
        // and the stage changes at 1000 ms, half a second later.
        stage->performWithDelay(500, [this](const Json&) {
            kivo->audio->play("apartment-inside-bedroom-boxUnlock");
            for (Prop* slice : stage->getProps("slice"))
                flat::fade(*stage, *slice, 0.01, _fadeTime, "slicePress" + flat::indexText(*slice));
        });
        stage->performWithDelay(1000, [](const Json&) { kivo->theatre->changeStage(kOpen); });
    }

  private:
    static std::string flagOf(const Prop& slice) { return "slice" + flat::indexText(slice) + "Pressed"; }
    bool lit(const Prop& slice) const { return rooms::isSet(stage->getFlag(flagOf(slice))); }
    bool solved() const { return rooms::isSet(stage->getFlag("puzzleOpen")); }

    Json _required;
    double _fadeTime = 0;
};

}  // namespace

KIVO_ROOM_SCRIPT(CirclePuzzle, "game.stages.city1.apartment.inside.bathroom.circlePuzzle.stage")
