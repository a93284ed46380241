/*
 * Turns saved slider positions into places on screen, for both the painting and its puzzle view.
 * Because place writes back what it used, the view opened second finds the positions drawn by the
 * first.
 */
#include "game/stages/city2/motel/room/painting/painting_sliders.h"

#include "engine/display/display.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"

namespace motel_painting {

std::string positionFlag(std::size_t n) {
    return "slider" + std::to_string(n) + "Position";
}

// Positions count from 1, so position 2 reads offsets[1]. A position outside the list or an entry
// that is not a number gives 0, which leaves the slider at the content centre.
double offsetAt(const std::vector<Json>& offsets, int position) {
    if (position < 1 || static_cast<std::size_t>(position) > offsets.size()) return 0;
    const Json& offset = offsets[position - 1];
    return offset.is_number() ? offset.get<double>() : 0;
}

std::vector<int> place(Stage& stage, const std::vector<Prop*>& sliders, const std::vector<Json>& offsets) {
    const int count = static_cast<int>(offsets.size());
    std::vector<int> out;
    for (std::size_t n = 1; n <= sliders.size(); ++n) {
        const Json stored = stage.getFlag(positionFlag(n), kPuzzle);
        int p = stored.is_number_integer() ? stored.get<int>() : 0;
        // An out-of-range position is redrawn like a missing one; with no offsets there is nothing
        // to draw from, so 1 is used.
        if (p < 1 || p > count) p = count > 0 ? static_cast<int>(Pockle.Random.inRange(1, count)) : 1;
        if (auto& visual = sliders[n - 1]->getVisual())
            visual->y = engine::display::Display::current().contentCenterY() + offsetAt(offsets, p);
        stage.setFlag(positionFlag(n), p, kPuzzle);
        out.push_back(p);
    }
    return out;
}

}  // namespace motel_painting
