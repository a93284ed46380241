/*
 * Offers a single next button: the press takes the focus and lights it, and the release gives the
 * focus back, records the login and opens the mailbox.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/inside/mainRoom/screensaver.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

using namespace mainroom;

// The mail login after the code: one "next" into the mailbox.
class MailLogin : public RoomScript {
  public:
    void onBuild() override { rooms::openingLines(std::string(kComputer)); }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "next") return;
        rooms::holdFocus(*stage, prop);
        rooms::setAlpha(prop, 1);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "next") return;
        rooms::releaseFocus(*stage);
        kivo->audio->play("generic-mouseClick");
        rooms::setAlpha(prop, 0.01);
        // Stored under the computer's stage, where the mail icon reads it: from then on the icon
        // opens the mailbox directly instead of this stage.
        stage->setFlag("emailLoggedIn", true, kComputer);
        kivo->theatre->changeStage("city1-apartment-inside-mainRoom-computer-fenwoldMail-email");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(MailLogin, "game.stages.city1.apartment.inside.mainRoom.computer.fenwoldMail.login.stage")
