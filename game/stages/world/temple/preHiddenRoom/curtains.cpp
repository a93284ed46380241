/*
 * Keeps two curtains in step with flags stored under kRoom. toggle and hang change a flag and then
 * redraw through updateCurtainVisuals, which works from the flags alone, so two stages can each
 * pass their own Stage and get the same picture.
 */
#include "game/stages/world/temple/preHiddenRoom/curtains.h"

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"

namespace temple::curtains {

namespace {

void drawSide(Stage& stage, const char* flag, const char* open, const char* closed) {
    const bool isOpen = rooms::isSet(stage.getFlag(flag, kRoom));
    if (isOpen) {
        stage.showProp(open);
        stage.hideProp(closed);
    } else {
        stage.showProp(closed);
        stage.hideProp(open);
    }
}

// The flag of the side a curtain prop belongs to, or none.
const char* sideFlag(const Prop& prop) {
    const std::string& id = prop.getID();
    if (id == "curtainLeftClosed" || id == "curtainLeftOpen") return "leftCurtainOpen";
    if (id == "curtainRightClosed" || id == "curtainRightOpen") return "rightCurtainOpen";
    return nullptr;
}

}  // namespace

void updateCurtainVisuals(Stage& stage) {
    drawSide(stage, "leftCurtainOpen", "curtainLeftOpen", "curtainLeftClosed");
    drawSide(stage, "rightCurtainOpen", "curtainRightOpen", "curtainRightClosed");
    // Has to come after drawSide, which has just shown one of the left props; until the curtain is
    // hung, both are hidden again.
    if (!rooms::isSet(stage.getFlag("curtainReplaced", kRoom))) {
        stage.hideProp("curtainLeftOpen");
        stage.hideProp("curtainLeftClosed");
    }
}

bool isCurtain(const Prop& prop) {
    // The known id matters as much as the field: it guarantees toggle a flag name that isn't null.
    return rooms::isSet(rooms::field(prop, "isCurtain")) && sideFlag(prop);
}

std::optional<bool> toggle(Stage& stage, const Prop& prop) {
    if (!isCurtain(prop)) return std::nullopt;
    const char* flag = sideFlag(prop);
    // A missing flag counts as closed, so the first toggle opens the side.
    const bool open = !rooms::isSet(stage.getFlag(flag, kRoom));
    stage.setFlag(flag, open, kRoom);
    updateCurtainVisuals(stage);
    return open;
}

bool hang(Stage& stage, std::string_view item) {
    if (item != "curtain") return false;
    rooms::useUp(item);
    stage.setFlag("curtainReplaced", true, kRoom);
    updateCurtainVisuals(stage);
    return true;
}

}  // namespace temple::curtains
