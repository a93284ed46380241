#pragma once

#include "game/scripts/room_idioms.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/stage.h"

// The TV's picture, the same in the starting room and its close-up: static, or the recorded clue.
inline void showTvState(Stage& stage) {
    if (rooms::isSet(stage.getFlag("cluePlaying", "city1-bridge-room-tv"))) {
        if (auto* anim = dynamic_cast<Animation*>(stage.getProp("tvAnim"))) anim->stop();
        stage.hideProp("tvAnim");
    } else {
        stage.hideProps("dot");
        stage.hideProp("clueBackground");
    }
}
