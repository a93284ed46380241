/*
 * Picks a rectangle, circle or polygon by the keys present in the definition. Width with height
 * wins over radius, and radius over vertices; with none of them there is no shape. Circles and
 * polygons also write a matching hotspot into the definition, unless it already has one.
 */
#include "engine/display/factory.h"
#include "kivo/stage/props/visuals/factories.h"

namespace prop_visuals {

DisplayObjectPtr newShape(Json& v, Prop& prop) {
    const DataReader read = prop.read(v, "visual");
    auto* layer = stageLayer(prop);
    const bool hasHotspot = v.contains("hotspot") && v["hotspot"].is_object();
    if (v.contains("width") && v.contains("height")) {
        const double w = read.number("width", 0.0);
        const double h = read.number("height", 0.0);
        if (v.contains("cornerRadius"))
            return engine::display::newRoundedRect(layer, 0, 0, w, h, read.number("cornerRadius", 0.0));
        return engine::display::newRect(layer, 0, 0, w, h);
    }
    if (v.contains("radius")) {
        if (!hasHotspot) v["hotspot"] = {{"radius", v["radius"]}, {"x", 0}, {"y", 0}};
        return engine::display::newCircle(layer, 0, 0, read.number("radius", 0.0));
    }
    if (v.contains("vertices") && v["vertices"].is_array()) {
        std::vector<double> flat;
        for (const auto& n : v["vertices"])
            if (n.is_number()) flat.push_back(n.get<double>());
        // Six numbers are three points, the least for a polygon: [0, 0, 10, 0, 5, 8] is a
        // triangle. Entries that are not numbers were skipped and do not count.
        if (flat.size() < 6) return nullptr;
        if (!hasHotspot) v["hotspot"] = {{"vertices", v["vertices"]}, {"x", 0}, {"y", 0}};
        return engine::display::newPolygon(layer, 0, 0, flat);
    }
    return nullptr;
}

}  // namespace prop_visuals
