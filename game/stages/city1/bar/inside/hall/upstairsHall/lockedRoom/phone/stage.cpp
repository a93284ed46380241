/*
 * Shows one phone screen at a time, with the stage's screen flag deciding which. Presses on the
 * back button or a message write that flag and call updateScreen, which swaps the props and marks
 * the screen as seen. The locked room reads the screen and seen flags under bar::kPhone.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bar/bar_names.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/messages.h"

namespace {

// The damaged phone: it opens on the last screen; "home" lists the messages, each opens its own.
class Phone : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(bar::kLockedRoom));
        updateScreen();
    }

    void onPropPress(Prop& prop, const Json&) override {
        const std::string id = prop.getID();
        if (id == "backButton") {
            stage->setFlag("screen", "home");
            updateScreen();
        } else if (id == "message") {
            const Json target = prop.getProperty("message");
            // A message without a text target leaves the current screen alone.
            if (!target.is_string()) return;
            stage->setFlag("screen", target);
            updateScreen();
        } else if (id == "phone") {
            kivo->messages->show(remark(screen()));
        }
    }

    void updateScreen() {
        const std::string shown = screen();
        // Writes the fallback back too, so the flag holds a string after the first build.
        stage->setFlag("screen", shown);
        for (const char* id : {"carRepair", "mind", "dad"}) stage->hideProp(id);
        stage->showProp("backButton");
        stage->hideProps("message");
        if (shown == "home") {
            stage->showProps("message");
            // The list of messages and the back button never show together: home is where the
            // button leads.
            stage->hideProp("backButton");
        }
        // With nothing stored the phone opens on "mind", so the first build alone sets mindSeen.
        stage->setFlag(shown + "Seen", true);
        stage->showProp(shown);
    }

  private:
    std::string screen() const {
        const Json stored = stage->getFlag("screen");
        return stored.is_string() ? stored.get<std::string>() : "mind";
    }

    static const char* remark(const std::string& screen) {
        if (screen == "carRepair") return "|So this is where he lives.|";
        if (screen == "home") return "|The phone is badly damaged.|";
        if (screen == "dad") return "|Why would he delete all of these messages?|";
        return "|He paid a lot of money to someone who goes only by initials.|";
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Phone, "game.stages.city1.bar.inside.hall.upstairsHall.lockedRoom.phone.stage")
