/*
 * Ends the car alarm, redraws the toolbox's four rows of switches and picks the toolbox's look
 * when the van is built. A click on the toolbox then leads to the puzzle or the opened box,
 * depending on a flag the puzzle sets under this stage's name. The switch states are shared with
 * the puzzle, so what is drawn here is also what the panel shows.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/street_names.h"
#include "game/stages/city1/apartment/street/van/toolbox.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

using namespace street;

// The van's open back: opening it ends the alarm; the toolbox's switches show from here.
class Van : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kVanOutside));
        const auto& last = kivo->theatre->getLastVisitedStageID();
        if (last && *last == stageID(kVanOutside)) kivo->audio->play("street-vanOpen");
        // A row without a kept switch draws 2 or 3 here, and updateButtonVisual stores it at once.
        // If row 1 draws 3, the puzzle later finds 3 and does not draw again.
        for (int row = 1; row <= 4; ++row)
            toolbox::updateButtonVisual(*stage, row, toolbox::rowState(*stage, row, 2));
        if (!rooms::isSet(stage->getFlag("alarmStopped", kAlarmPart))) {
            stage->setFlag("alarmStopped", true, kAlarmPart);
            kivo->audio->stop("street-carAlarm-quiet");
        }
        if (!rooms::isSet(stage->getFlag("toolboxOpen"))) stage->hideProp("open");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "toolbox") return;
        kivo->theatre->changeStage(rooms::isSet(stage->getFlag("toolboxOpen")) ? kToolboxOpen
                                                                               : kToolboxPuzzle);
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        // A remark only: the inventory's own answer to a use that did nothing follows it.
        if (item == "paintScraper" && prop.getID() == "clue")
            kivo->messages->show("|I'm not going to ruin someone else's vandalism.|");
        return false;
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Van, "game.stages.city1.apartment.street.van.stage")
