/*
 * Compares the taped buttons with the stage's required sequence and switches the bin's light by
 * the result. Each button has a taped flag under kTapePart; placing or removing tape changes one
 * flag and then calls updateTapeVisuals, which redraws the tapes, stores "lightOn" for the bin and
 * reports a match. A match after either action goes to lightComesOn, which leads to the bin.
 * Pressing a button by hand leaves the flags alone.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/street/street_names.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

using namespace street;

// Buttons count from 1, so 0 stands for a prop without a number.
int indexOf(const Prop& prop) {
    const Json index = prop.getProperty("index");
    return index.is_number() ? index.get<int>() : 0;
}

std::string tapedFlag(int button) {
    return "button" + std::to_string(button) + "Taped";
}

// The wire box: tape holds some of its buttons in, and the bin's light works only while exactly
// the right ones are taped.
class WireBox : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kAlley));
        for (Prop* button : stage->getProps("button")) rooms::setAlpha(*button, 0.01);
        const Json required = stage->getData("requiredSequence");
        // Entry 0 belongs to button 1; anything but true counts as false.
        if (required.is_array())
            for (const auto& entry : required) _required.push_back(entry.is_boolean() && entry.get<bool>());
        updateTapeVisuals();
    }

    void onPropTouch(Prop& prop, const Json& touch) override {
        if (prop.getID() != "button" || kivo->inventory->getCurrentlySelectedItemID()) return;
        const std::string phase = touch.value("phase", "");
        if (phase == "justPressed") {
            rooms::pressLitButton(prop, "street-lightButtonIn");
            rooms::holdFocus(*stage, prop);
            // Kept so that only the release of the button pressed last gives the remark and the
            // sound.
            _held = &prop;
        } else if (phase == "justReleased" && _held == &prop) {
            _held = nullptr;
            rooms::releaseLitButton(prop);
            rooms::releaseFocus(*stage);
            kivo->messages->show("|It won't stay in by itself.|");
            kivo->audio->play("street-lightButtonOut");
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "tape" || !prop.isVisible()) return;
        // Once the light works no tape comes off, so the solved state cannot be undone here.
        if (rooms::isSet(stage->getFlag("lightOn", kBinLeft))) {
            kivo->messages->show("|The light works now. The tape stays where it is.|");
            return;
        }
        // Two item names let both starting tapes be held at once.
        kivo->inventory->pickupItem(kivo->inventory->isItemCurrentlyHeld("pieceOfTape1") ? "pieceOfTape2"
                                                                                         : "pieceOfTape1");
        // Stored as false, not cleared: updateTapeVisuals puts tape back on button 1 or 8 when the
        // flag is null.
        stage->setFlag(tapedFlag(indexOf(prop)), false, kTapePart);
        const bool right = updateTapeVisuals();
        kivo->audio->play("street-tapeRemove");
        if (right) lightComesOn();
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        const int button = indexOf(prop);
        if (item.find("pieceOfTape") == std::string::npos || button < 1 || taped(button)) return false;
        stage->setFlag(tapedFlag(button), true, kTapePart);
        if (updateTapeVisuals()) lightComesOn();
        // The stage changes a second later, so the item is still dropped and the sounds still
        // start here.
        kivo->inventory->dropItem(item);
        kivo->audio->play("street-lightButtonIn");
        kivo->audio->play("street-tapePlace");
        return true;
    }

    // Tapes start on buttons 1 and 8; answers whether the taping is the required one, which is
    // what lights the bin.
    bool updateTapeVisuals() {
        for (Prop* tape : stage->getProps("tape")) {
            const int button = indexOf(*tape);
            if ((button == 1 || button == 8) && stage->getFlag(tapedFlag(button), kTapePart).is_null())
                stage->setFlag(tapedFlag(button), true, kTapePart);
        }
        for (Prop* tape : stage->getProps("tape")) {
            if (taped(indexOf(*tape)))
                tape->show();
            else
                tape->hide();
        }
        // A list of true, false, true is met by tape on 1 and 3 with 2 bare. An empty list never
        // matches, so missing data cannot light the bin.
        bool right = !_required.empty();
        for (std::size_t n = 1; n <= _required.size(); ++n)
            if (taped(static_cast<int>(n)) != _required[n - 1]) right = false;
        stage->setFlag("lightOn", right, kBinLeft);
        return right;
    }

  private:
    // A flag not set yet is null and counts as untaped, like false.
    bool taped(int button) const { return stage->getFlag(tapedFlag(button), kTapePart) == Json(true); }

    void lightComesOn() {
        kivo->audio->play("street-lightSpark");
        stage->performWithDelay(1000, [](const Json&) { kivo->theatre->changeStage(kBinLeft); });
    }

    std::vector<bool> _required;
    Prop* _held = nullptr;
};

}  // namespace

KIVO_ROOM_SCRIPT(WireBox, "game.stages.city1.apartment.street.alley.wireBox.stage")
