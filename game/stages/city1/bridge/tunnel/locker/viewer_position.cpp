/*
 * Checks the stored light number and turns such a number into a position for the viewer; lights
 * count from 1, so light 3 reads positions[2].
 */
#include "game/stages/city1/bridge/tunnel/locker/viewer_position.h"

#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"

namespace tunnel {

int viewerLight(const Stage& stage, int lights) {
    const Json stored = stage.getFlag("viewerIndex", kLocker);
    const int index = stored.is_number_integer() ? stored.get<int>() : 1;
    // With 6 lights a stored 7 gives 1; the flag itself is left as it is.
    return index >= 1 && index <= lights ? index : 1;
}

void placeViewer(Prop& viewer, const Json& positions, int light) {
    if (!positions.is_array() || light < 1 || light > static_cast<int>(positions.size())) return;
    const Json& offset = positions[light - 1];
    if (offset.is_array() && offset.size() >= 2 && offset[0].is_number() && offset[1].is_number())
        viewer.setPosition(offset[0].get<double>(), offset[1].get<double>(), true);
}

}  // namespace tunnel
