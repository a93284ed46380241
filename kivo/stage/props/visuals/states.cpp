/*
 * Builds one display object per named state and gathers them in a group. A definition with its own
 * width and height makes every state a shape of that size, perhaps with an image; otherwise each
 * state names a visual type and goes through the factory table. The objects are also entered by
 * name in the States prop, whose setState later picks the one to show.
 */
#include "kivo/stage/props/states.h"

#include "engine/display/factory.h"
#include "engine/display/image.h"
#include "kivo/core/core.h"
#include "kivo/stage/props/visuals/factories.h"
#include "kivo/stage/props/visuals/prop_visuals.h"

namespace prop_visuals {

DisplayObjectPtr newStates(Json& v, Prop& prop) {
    auto* kind = dynamic_cast<States*>(&prop);
    auto group = std::make_shared<engine::display::Group>();
    // With no states the prop still gets an empty group on the layer.
    if (!prop.read(v, "visual").record("states")) {
        if (auto* layer = stageLayer(prop)) layer->insert(group);
        return group;
    }
    const bool sized = v.contains("width") && v.contains("height");
    for (auto it = v["states"].begin(); it != v["states"].end(); ++it) {
        Json& record = it.value();
        if (!record.is_object()) continue;
        States::State state;
        if (sized) {
            // Written into the record because newShape reads the size there; with both values set
            // it makes a rectangle, whatever else the record holds.
            record["width"] = v["width"];
            record["height"] = v["height"];
            state.object = newShape(record, prop);
            // Image states take their image from the top of the resources, and only while shown.
            if (record.contains("path") && record["path"].is_string()) {
                auto image = engine::display::Image::fromFile(record["path"].get<std::string>());
                // The fill is only remembered here; setState puts it on the shape.
                if (!image->isStandIn()) state.paint = image->fill();
            }
        } else {
            const std::string type = prop.read(record, "visual.states." + it.key()).text("type");
            state.object = PropVisuals::make(type, record, prop);
            // The prop colours only its own group; a typed state is a visual of its own.
            if (state.object)
                applyColours(record, *state.object, prop.read(record, "visual.states." + it.key()));
        }
        // A state whose factory made nothing is left out of the map too, so its name is unknown to
        // setState.
        if (!state.object) continue;
        // Added to the position the factory gave, not put in its place.
        state.object->x += prop.read(record, "visual.states." + it.key()).number("x");
        state.object->y += prop.read(record, "visual.states." + it.key()).number("y");
        if (kivo) kivo->applyModeFilter(state.object);
        group->insert(state.object);
        // Comes last because the move empties state, and the lines above still use its object.
        if (kind) kind->states()[it.key()] = std::move(state);
    }
    if (auto* layer = stageLayer(prop)) layer->insert(group);
    return group;
}

}  // namespace prop_visuals
