/*
 * Gives the prop an empty group on its stage's layer.
 */
#include "engine/display/factory.h"
#include "kivo/stage/props/visuals/factories.h"

namespace prop_visuals {

DisplayObjectPtr newGroup(Json&, Prop& prop) {
    return engine::display::newGroup(stageLayer(prop));
}

}  // namespace prop_visuals
