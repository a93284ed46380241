/*
 * Holds the item rules and small helpers for the bridge controls. useOnControls() ties the rules
 * together: it first asks lowers() whether the combined item fits, then looks for a remark through
 * itemRemark(), and otherwise leaves the use to the caller. Callers pass the names of their
 * working targets, so the same rules can serve different stages.
 */
#include "game/stages/city1/bridge/tunnel/bridge_controls.h"

#include <algorithm>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/tools/messages.h"

namespace tunnel {

bool bridgeLowered(const Stage& stage) {
    return rooms::isSet(stage.getFlag("bridgeLowered", kHub));
}

namespace {
bool among(std::string_view target, const std::vector<std::string_view>& targets) {
    return std::find(targets.begin(), targets.end(), target) != targets.end();
}
}  // namespace

std::optional<std::string> itemRemark(std::string_view item, std::string_view target,
                                      const std::vector<std::string_view>& workingTargets) {
    // The broken controls are settled before the list is looked at, so they get their own remarks
    // even if a caller lists them.
    if (target == "brokenBridgeControls") {
        if (item == "pole") return "|Hitting things with poles rarely fixes them.|";
        if (item == "bridgeCard") return "|The card looks brand new, but these controls are very broken.|";
        if (item == "poleAndBridgeCard") return "|These controls don't work from further away either.|";
        return std::nullopt;
    }
    if (!among(target, workingTargets)) return std::nullopt;
    if (item == "pole") return "|Maybe someone with a pole is why the other controls are broken.|";
    if (item == "bridgeCard") return "|The controls are out of reach from here.|";
    return std::nullopt;
}

bool lowers(std::string_view item, std::string_view target,
            const std::vector<std::string_view>& workingTargets) {
    return item == "poleAndBridgeCard" && among(target, workingTargets);
}

bool useOnControls(std::string_view item, std::string_view target,
                   const std::vector<std::string_view>& workingTargets, const std::function<void()>& lower) {
    if (lowers(item, target, workingTargets)) {
        lower();
        return true;
    }
    const auto remark = itemRemark(item, target, workingTargets);
    if (!remark) return false;
    kivo->messages->show(*remark);
    return true;
}

void blinkError(Stage& stage, bool soundOnShow, std::string_view sound) {
    Prop* error = stage.getProp("error");
    if (!error) return;
    // The prop's own visibility holds the blink state, so no counter is needed and repeated calls
    // alternate between on and off.
    const bool show = !error->isVisible();
    if (show)
        error->show();
    else
        error->hide();
    // With soundOnShow false, a visible light gives show false; the two match and the sound plays
    // as the light goes out.
    if (show == soundOnShow) kivo->audio->play(sound, Json{{"volume", 0.5}});
}

int intField(const Prop& prop, const char* name) {
    const Json value = prop.getProperty(name);
    return value.is_number_integer() ? value.get<int>() : 0;
}

void describeLowered(Stage& stage) {
    if (Prop* bridge = stage.getProp("bridge"))
        bridge->setDescription("|The bridge is down. No need to touch it.|");
    if (Prop* controls = stage.getProp("workingBridgeControls"))
        controls->setDescription("|The bridge is down. I don't need the controls any more.|");
}

void afterDelay(Stage& stage, double delayMs, std::function<void(Stage*)> step) {
    // A weak handle is captured because the timer can outlast the stage. A stage that is still
    // reachable may already be marked destroyed, so both are tested, and step has to cope with
    // nullptr.
    Pockle.Timer.performWithDelay(delayMs, [self = stage.weak(), step = std::move(step)](const Json&) {
        Stage* standing = self.get();
        step(standing && !standing->isDestroyed() ? standing : nullptr);
    });
}

}  // namespace tunnel
