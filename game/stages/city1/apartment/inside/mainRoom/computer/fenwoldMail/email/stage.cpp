/*
 * Runs the mailbox's buttons, which the isTab property divides into tabs and others. A tab's
 * command names its content: releasing the tab lights it, shows the screens whose content equals
 * the command and hides the rest. The close command leads back to the computer.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/inside/mainRoom/screensaver.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

using namespace mainroom;

// The mailbox: no tab is chosen on entry; a tab shows the screens of its content.
class Mailbox : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kComputer));
        for (Prop* button : stage->getProps("button"))
            if (rooms::isSet(button->getProperty("isTab"))) _tabs.push_back(button);
        stage->hideProps("screen");
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::holdFocus(*stage, prop);
        // The press lights any button; on release a tab stays lit, while close is dimmed again.
        rooms::setAlpha(prop, 1);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::releaseFocus(*stage);
        const Json command = prop.getProperty("command");
        if (command == Json("close")) {
            kivo->audio->play("generic-mouseClick");
            rooms::setAlpha(prop, 0.01);
            kivo->theatre->changeStage(kComputer);
        } else if (rooms::isSet(prop.getProperty("isTab"))) {
            kivo->audio->play("generic-mouseClick");
            // The tabs are dimmed before the released one is lit, since that one is in the list
            // too.
            for (Prop* tab : _tabs) rooms::setAlpha(*tab, 0.01);
            rooms::setAlpha(prop, 1);
            for (Prop* screen : stage->getProps("screen")) {
                if (screen->getProperty("content") == command)
                    screen->show();
                else
                    screen->hide();
            }
        }
    }

  private:
    // Pointers to props of the stage, which this class does not delete; gathered once in onBuild.
    std::vector<Prop*> _tabs;
};

}  // namespace

KIVO_ROOM_SCRIPT(Mailbox, "game.stages.city1.apartment.inside.mainRoom.computer.fenwoldMail.email.stage")
