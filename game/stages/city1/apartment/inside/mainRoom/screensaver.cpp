/*
 * Keeps the screen saver's flag and the current stage's animation in step; the flag is stored
 * under the computer's name, so the main room and the close-up read the same one.
 */
#include "game/stages/city1/apartment/inside/mainRoom/screensaver.h"

#include "game/scripts/room_idioms.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/stage.h"

namespace mainroom {

namespace {

Animation* animation(Stage& stage) {
    return dynamic_cast<Animation*>(stage.getProp("screensaverAnim"));
}

}  // namespace

bool isScreensaverActive(const Stage& stage) {
    return rooms::isSet(stage.getFlag("screensaverActive", kComputer));
}

void resumeScreensaver(Stage& stage) {
    stage.setFlag("screensaverActive", true, kComputer);
    // The lookup gives null where the stage has no such animation; the flag has been changed by
    // then all the same.
    if (Animation* anim = animation(stage)) {
        anim->resume();
        anim->show();
    }
}

void stopScreensaver(Stage& stage) {
    stage.setFlag("screensaverActive", false, kComputer);
    if (Animation* anim = animation(stage)) {
        anim->pause();
        anim->hide();
    }
}

void restoreScreensaver(Stage& stage) {
    if (isScreensaverActive(stage))
        resumeScreensaver(stage);
    else
        stopScreensaver(stage);
}

}  // namespace mainroom
