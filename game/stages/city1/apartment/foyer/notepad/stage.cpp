/*
 * Shows a notepad whose hidden writing appears when charcoal is used on it. The script lays its
 * own front image over the stage and raises it in each update, with the clue above it. The
 * notepadClueRevealed flag decides whether the clue is visible on entry and what a touch on the
 * paper says, and the mailboxes and the foyer read it too.
 */
#include "kivo/stage/stage.h"

#include <memory>
#include <string>

#include "engine/display/display.h"
#include "engine/display/image.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

namespace d = engine::display;

// The notepad by the mailboxes: charcoal rubbed over it brings out the parcel box code.
class Notepad : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-foyer-mailboxes"));
        auto& screen = d::Display::current();
        const std::string folder = stage->getPath();
        // The slash is added just when there is a folder, so an empty path gives plain
        // "front.png".
        _front = d::Image::fromFile(folder + (folder.empty() ? "" : "/") + "front.png", 700, 360);
        // If no image was loaded the pointer stays null, which the later uses test for.
        if (_front) {
            _front->x = screen.contentCenterX();
            _front->y = screen.contentCenterY();
            screen.stage()->insert(_front);
        }
        if (!revealed()) stage->hideProp("clue");
    }

    void onUpdate(double) override {
        // The order matters: the front goes on top first, then the clue over it. The other way
        // round the front would cover the clue.
        if (_front) _front->toFront();
        if (Prop* clue = stage->getProp("clue"); clue && clue->getVisual()) clue->getVisual()->toFront();
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "paper") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "paper") return;
        rooms::releaseFocus(*stage);
        // With charcoal in hand the touch shows no message; using it is handled in onItemUse.
        if (kivo->inventory->getCurrentlySelectedItemID() == std::optional<std::string>("charcoal")) return;
        kivo->messages->show(
            revealed() ? "|That's the code for the parcel box.|"
                       : "|Something was written on the page above this one. It's pressed into the paper.|");
    }

    bool onItemUse(const std::string& item, Prop&, const Json&) override {
        // The prop is not tested, so the charcoal works anywhere on this stage.
        if (item != "charcoal") return false;
        kivo->audio->play("apartment-foyer-pencilScratchShort");
        // Saved as well as shown, so the clue is left visible on the next build.
        stage->setFlag("notepadClueRevealed", true);
        kivo->inventory->dropItem("charcoal");
        stage->showProp("clue");
        return true;
    }

    void onDestroy() override {
        // The image was inserted straight into the display and is not one of the stage's props, so
        // the script takes it out itself.
        if (_front) _front->removeSelf();
        _front = nullptr;
        stage->setFlag("chalkImageData", nullptr);
        stage->setFlag("textAlpha", 0.01);
    }

  private:
    bool revealed() const { return rooms::isSet(stage->getFlag("notepadClueRevealed")); }

    std::shared_ptr<d::Image> _front;
};

}  // namespace

KIVO_ROOM_SCRIPT(Notepad, "game.stages.city1.apartment.foyer.notepad.stage")
