/*
 * Keeps one chosen switch for each row in a flag and compares all required rows with
 * requiredSequence after each click. A full match records the open toolbox under the van's stage
 * name at once and shows the lid half a second later. From then on clicks bring only a message.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/street_names.h"
#include "game/stages/city1/apartment/street/van/toolbox.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/messages.h"

namespace {

using namespace street;

// The toolbox's switch panel: each row is a set of radio buttons, and the lid opens once every
// row shows its wanted switch.
class ToolboxPuzzle : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kVan));
        _required = rooms::intList(stage->getData("requiredSequence"));
        for (int row = 1; row <= static_cast<int>(_required.size()); ++row)
            toolbox::updateButtonVisual(*stage, row, toolbox::rowState(*stage, row, 1));
        stage->hideProp("open");
        // On a later visit the switches take their opened look, but the lid prop stays hidden.
        if (open()) showOpened(false);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        if (open()) {
            kivo->messages->show("|The switches don't need any more pressing.|");
            return;
        }
        const int row = toolbox::numberOf(prop.getProperty("index"));
        const int value = toolbox::numberOf(prop.getProperty("value"));
        // A missing or non-numeric index reads as 0, which is no row, so nothing is stored for it.
        if (row < 1) return;
        toolbox::updateButtonVisual(*stage, row, value);
        kivo->audio->play("street-vanToolboxClick");
        checkSequence();
    }

  private:
    bool open() const { return rooms::isSet(stage->getFlag("toolboxOpen", kVan)); }

    void checkSequence() {
        // Without this an empty list would pass the loop unchecked and open the toolbox at the
        // first click.
        if (_required.empty()) return;
        // Rows count from 1 and the list from 0, so row 1 is held against _required[0].
        for (int row = 1; row <= static_cast<int>(_required.size()); ++row)
            if (stage->getFlag(toolbox::rowFlag(row)) != Json(_required[row - 1])) return;
        // Set before the delay: the solution is kept even if the player leaves, and a click during
        // the wait is refused by open() instead of changing a row.
        stage->setFlag("toolboxOpen", true, kVan);
        stage->performWithDelay(500, [this](const Json&) {
            kivo->audio->play("street-vanToolboxOpen", Json{{"volume", 1.5}});
            showOpened(true);
        });
    }

    // The lid open: every switch but the first of each row lit for good.
    void showOpened(bool lid) {
        for (Prop* button : stage->getProps("button")) {
            if (toolbox::numberOf(button->getProperty("value")) == 1) {
                button->hide();
            } else {
                rooms::setAlpha(*button, 1);
                button->show();
            }
        }
        if (lid) stage->showProp("open");
    }

    std::vector<int> _required;
};

}  // namespace

KIVO_ROOM_SCRIPT(ToolboxPuzzle, "game.stages.city1.apartment.street.van.toolboxPuzzle.stage")
