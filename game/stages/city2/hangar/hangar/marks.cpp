/*
 * Reads the stored puzzle state and applies it to whatever sign and crate props the caller passes
 * in, so that different stages can show the same state. Stored values are checked first, and
 * unusable ones give way to dark lamps or a crate's initial state.
 */
#include "game/stages/city2/hangar/hangar/marks.h"

#include <string>

#include "engine/log.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/stage.h"

namespace hangar_marks {

namespace {
constexpr std::size_t kSignCount = 15;
}  // namespace

std::string crateFlag(int n) {
    return "crate" + std::to_string(n) + "State";
}

Json lamps(Stage& stage) {
    Json code = stage.getFlag("currentCode", kSigns);
    if (!code.is_array() || code.size() != kSignCount) {
        if (!code.is_null()) engine::print("Signs: stored lamps unreadable, all dark");
        code = Json(std::vector<bool>(kSignCount, false));
    }
    stage.setFlag("currentCode", code, kSigns);
    return code;
}

void showLamps(const std::vector<Prop*>& signs, const Json& lamps) {
    // Signs beyond the end of the list stay dark, as does one whose entry is anything but true.
    for (std::size_t n = 0; n < signs.size(); ++n)
        rooms::setAlpha(*signs[n], n < lamps.size() && lamps[n] == Json(true) ? 1 : 0.01);
}

void restoreCrates(const Stage& stage, const std::vector<Prop*>& crates) {
    for (std::size_t n = 1; n <= crates.size(); ++n) {
        // A prop that is not a States is skipped but still uses up its number, so the crates after
        // it keep their flags.
        auto* crate = dynamic_cast<States*>(crates[n - 1]);
        if (!crate) continue;
        const Json stored = stage.getFlag(crateFlag(static_cast<int>(n)), kCrates);
        const Json initial = rooms::field(*crate, "initialState");
        // A stored name is used only if this crate has such a state; with no usable initial state
        // either, the crate stays as it is.
        if (stored.is_string() && crate->getStates().count(stored.get<std::string>()))
            crate->setState(stored.get<std::string>());
        else if (initial.is_string())
            crate->setState(initial.get<std::string>());
    }
}

}  // namespace hangar_marks
