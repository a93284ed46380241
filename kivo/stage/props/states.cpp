/*
 * Switches a prop between named display objects by showing one and hiding the rest. The factory
 * fills the map while the visual is made, and setState then works on that map alone. An image fill
 * is put on when its state is chosen and comes off at the next switch.
 */
#include "kivo/stage/props/states.h"

#include "engine/display/shape.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/props/visuals/factories.h"

States::States(std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory)
    : Prop(id, stage, definition, baseDirectory) {
    build();
}

Prop::DisplayObjectPtr States::_initVisual(Json& v) {
    // A rebuild starts with no entries and no chosen name, so the map keeps no object of an
    // earlier visual.
    _states.clear();
    _state.reset();
    return prop_visuals::newStates(v, *this);
}

void States::setState(std::string_view name) {
    _state = std::string(name);
    // Image fills come off every state first, so that afterwards only the chosen one carries its
    // image.
    for (auto& [stateName, state] : _states) {
        auto shape = std::dynamic_pointer_cast<engine::display::ShapeObject>(state.object);
        if (state.paint && shape) shape->setFill(engine::display::Paint::none());
    }
    auto it = _states.find(name);
    if (it != _states.end() && it->second.paint) {
        if (auto shape = std::dynamic_pointer_cast<engine::display::ShapeObject>(it->second.object)) {
            shape->setFill(*it->second.paint);
            if (::kivo) ::kivo->applyModeFilter(shape);
        }
    }
    for (auto& [stateName, state] : _states)
        if (state.object) state.object->isVisible = stateName == name;
}

bool States::kivo(const Json& event) {
    // This event ends here with false and is not passed to Prop. A snapshot setting that is not a
    // boolean counts as off, so the filters are applied.
    if (event.value("type", "") == "refreshModeFilter") {
        const Json snapshots = Pockle.Settings.get("graphicsUseSnapshots");
        if (!(snapshots.is_boolean() && snapshots.get<bool>())) {
            for (auto& [name, state] : _states) {
                // Image states show their image only while shown.
                if (state.paint && (!_state || *_state != name)) continue;
                if (::kivo) ::kivo->applyModeFilter(state.object);
            }
        }
        return false;
    }
    return Prop::kivo(event);
}
