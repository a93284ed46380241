/*
 * Maps visual type names to their factories and holds the helpers those factories share. A caller
 * gives make a type and a definition; the factory found in the table builds the object, using the
 * stage's folder and layer where it needs them. Colours are a separate step on the finished
 * object, through applyColours.
 */
#include "kivo/stage/props/visuals/prop_visuals.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/display/shape.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/visuals/factories.h"
#include "kivo/stage/stage.h"

namespace prop_visuals {

std::string stageFolder(const Prop& prop) {
    if (!prop.getStage()) return "";
    std::string folder = prop.getStage()->getPath();
    // Backslashes become slashes, so "stages\intro" gives "stages/intro" and callers can join
    // paths with "/".
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder;
}

// The pointer does not own the group; it is for use right away, not for keeping.
engine::display::Group* stageLayer(const Prop& prop) {
    return prop.getStage() ? prop.getStage()->getVisual().get() : nullptr;
}

namespace {

// A colour from a component list or a hex text; nullopt for anything else.
std::optional<std::vector<double>> colourComponents(const Json& value) {
    if (value.is_string()) {
        auto rgb = pockle::ColourLibrary::hexToRGB(value);
        if (!rgb) return std::nullopt;
        return std::vector<double>(rgb->begin(), rgb->end());
    }
    // One entry that is not a number rejects the whole list, so a colour is never half applied.
    if (!value.is_array() || value.size() < 3) return std::nullopt;
    std::vector<double> out;
    for (const auto& c : value) {
        if (!c.is_number()) return std::nullopt;
        out.push_back(c.get<double>());
    }
    return out;
}

// Needs at least three components. A fourth is the alpha, 1 when absent, and further ones are
// ignored.
engine::display::Rgba toRgba(const std::vector<double>& c) {
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
            c.size() > 3 ? static_cast<float>(c[3]) : 1.0f};
}

}  // namespace

void applyColours(Json& v, engine::display::DisplayObject& object, const DataReader& read) {
    if (!v.is_object()) return;
    auto* shape = dynamic_cast<engine::display::ShapeObject*>(&object);
    constexpr const char* kColour = "a colour (three or four numbers, or a hex text)";
    // The key's presence decides, not its value: a null "fillColor" still hides a "fillColour"
    // beside it.
    const char* fillKey = v.contains("fillColor") ? "fillColor" : "fillColour";
    const Json fill = v.value(fillKey, Json());
    if (auto c = colourComponents(fill)) {
        // The components go under "fillColour" even when the hex text came from "fillColor". An
        // object that is no shape gets this too, but is not painted.
        if (fill.is_string()) v["fillColour"] = *c;
        if (shape) shape->setFillColor(toRgba(*c));
    } else if (!fill.is_null()) {
        read.reportMistyped(fillKey, kColour);
    }
    const char* strokeKey = v.contains("strokeColor") ? "strokeColor" : "strokeColour";
    const Json stroke = v.value(strokeKey, Json());
    if (auto c = colourComponents(stroke)) {
        if (stroke.is_string()) v["strokeColour"] = *c;
        if (shape) shape->setStrokeColor(toRgba(*c));
    } else if (!stroke.is_null()) {
        read.reportMistyped(strokeKey, kColour);
    }
}

}  // namespace prop_visuals

const std::map<std::string, PropVisuals::Factory, std::less<>>& PropVisuals::table() {
    // Built on the first call, so it does not depend on the order in which other static objects
    // start. The transparent comparison lets a string_view be looked up without making a string.
    static const std::map<std::string, Factory, std::less<>> factories = {
        {"animation", prop_visuals::newAnimation}, {"emitter", prop_visuals::newEmitter},
        {"group", prop_visuals::newGroup},         {"label", prop_visuals::newLabel},
        {"shape", prop_visuals::newShape},         {"sprite", prop_visuals::newSprite},
        {"states", prop_visuals::newStates},       {"textField", prop_visuals::newTextField},
        {"texture", prop_visuals::newTexture},     {"video", prop_visuals::newVideo},
    };
    return factories;
}

bool PropVisuals::has(std::string_view type) {
    return table().find(type) != table().end();
}

engine::display::DisplayObjectPtr PropVisuals::make(std::string_view type, Json& visualDefinition,
                                                    Prop& prop) {
    auto it = table().find(type);
    // nullptr also comes from a known factory that made nothing; has tells the two cases apart.
    return it == table().end() ? nullptr : it->second(visualDefinition, prop);
}
