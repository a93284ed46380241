/*
 * Runs a drop-down of devices and a next button. The choice is kept in the selectedDevice flag,
 * and the same text names the marker prop that shows it, so onBuild can light the marker of an
 * earlier choice. Next goes on to the PIN stage whichever device is chosen, but sets 2faSent on
 * the computer stage for the smart one alone.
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

const char* const kOptions[] = {"dropdown-phone", "dropdown-smart", "dropdown-email"};

// Where the login code goes: only the smart device really gets it.
class ChooseDevice : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kComputer));
        if (Prop* marker = currentMarker()) rooms::setAlpha(*marker, 1);
        for (const char* option : kOptions) stage->hideProp(option);
    }

    void onPropPress(Prop& prop, const Json&) override {
        const std::string id = prop.getID();
        if (_open && (id == "dropdown" || isOption(id))) {
            rooms::setAlpha(prop, 1);
            kivo->audio->play("generic-mouseClick");
        } else if (!_open && id == "next") {
            rooms::setAlpha(prop, 1);
        }
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string id = prop.getID();
        if (id == "next") {
            rooms::setAlpha(prop, 0.01);
            const std::string device = selected();
            // With no device chosen, next only fades back: no sound and no stage change.
            if (device.empty()) return;
            kivo->audio->play("generic-mouseClick");
            if (device == "smart") stage->setFlag("2faSent", true, kComputer);
            kivo->theatre->changeStage("city1-apartment-inside-mainRoom-computer-fenwoldMail-2fa-enterPin");
        } else if (id == "dropdown") {
            kivo->audio->play("generic-mouseClick");
            // Releasing the drop-down again only clicks; the list closes when an option is
            // released.
            if (_open) return;
            // The old choice's marker is dimmed while the list is open; the option's release
            // lights the marker of the new one.
            if (Prop* marker = currentMarker()) rooms::setAlpha(*marker, 0.01);
            rooms::setAlpha(prop, 1);
            _open = true;
            for (const char* option : kOptions) stage->showProp(option);
        } else if (_open && isOption(id)) {
            if (Prop* dropdown = stage->getProp("dropdown")) rooms::setAlpha(*dropdown, 0.01);
            rooms::setAlpha(prop, 0.01);
            _open = false;
            // "dropdown-smart" is stored as "smart", whose marker is the prop "smart-selected".
            // The flag must be set before currentMarker() is called below, because that reads it.
            stage->setFlag("selectedDevice", id.substr(std::string("dropdown-").size()));
            if (Prop* marker = currentMarker()) rooms::setAlpha(*marker, 1);
            for (const char* option : kOptions) stage->hideProp(option);
        }
    }

  private:
    // Searching back from position 0 tests the prefix alone. The id "dropdown" itself does not
    // match, as it lacks the hyphen.
    static bool isOption(const std::string& id) { return id.rfind("dropdown-", 0) == 0; }
    std::string selected() const {
        const Json device = stage->getFlag("selectedDevice");
        return device.is_string() ? device.get<std::string>() : std::string();
    }
    Prop* currentMarker() const {
        const std::string device = selected();
        return device.empty() ? nullptr : stage->getProp(device + "-selected");
    }

    bool _open = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(ChooseDevice,
                 "game.stages.city1.apartment.inside.mainRoom.computer.fenwoldMail.2fa.chooseDevice.stage")
