#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "engine/runtime/transitions.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/tools/inventory/inventory.h"

// Pieces the bathroom's and bedroom's puzzles share.
namespace flat {

// A prop's `index` as the text flag names are built from ("" when it has none).
inline std::string indexText(const Prop& prop) {
    const Json index = prop.getProperty("index");
    if (index.is_number_integer()) return std::to_string(index.get<long long>());
    if (index.is_number()) return std::to_string(static_cast<long long>(index.get<double>()));
    return index.is_string() ? index.get<std::string>() : std::string();
}

// A whole number from stage data, a flag or an index (numbers or numeric texts); nothing else is 0.
inline long long number(const Json& value) {
    if (value.is_number()) return static_cast<long long>(value.get<double>());
    if (!value.is_string()) return 0;
    try {
        return std::stoll(value.get<std::string>());
    } catch (...) {
        return 0;
    }
}

// A drawer dial's stored state, "1" to "5"; a missing or stray one is drawn at random and stored.
inline std::string dialState(Stage& stage, const std::string& key, std::string_view of) {
    const Json stored = stage.getFlag(key, of);
    const long long state = stored.is_string() ? number(stored) : 0;
    if (state >= 1 && state <= 5) return stored.get<std::string>();
    const std::string drawn = std::to_string(Pockle.Random.inRange(1, 5));
    stage.setFlag(key, drawn, of);
    return drawn;
}

// An opened container's frame: "open" shows while it is open, and its item's prop while the item
// has never been picked up; closed, both are hidden.
inline void showOpened(Stage& stage, bool open, std::string_view itemProp, std::string_view item) {
    if (!open) {
        stage.hideProp("open");
        stage.hideProp(itemProp);
        return;
    }
    stage.showProp("open");
    if (kivo->inventory->hasItemBeenPickedUp(item))
        stage.hideProp(itemProp);
    else
        stage.showProp(itemProp);
}

// A named stage fade of the prop's alpha: a new fade under the same name replaces a running one.
inline void fade(Stage& stage, Prop& prop, double alpha, double timeMs, const std::string& name,
                 std::function<void()> onComplete = nullptr, double delayMs = 0) {
    if (!prop.getVisual()) return;
    stage.cancelTransition(name);
    engine::TransitionParams params;
    params.time = timeMs;
    params.delay = delayMs;
    params.values = {{"alpha", alpha}};
    if (onComplete) params.onComplete = std::move(onComplete);
    stage.newTransition(prop.getVisual(), params, "to", name);
}

}  // namespace flat
