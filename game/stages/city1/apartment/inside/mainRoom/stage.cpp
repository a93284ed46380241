/*
 * Runs the hub room. Building it restores what the flags say about the safe, its pieces, the login
 * and the box; releases on props then uncover the safe, show a clipping or move to another stage.
 * Flags of the safe, the box and the computer are stored under those stages' names, not this
 * room's. A counter runs on each update while the screen saver is off, starts it at 600 and is
 * saved when the room is destroyed, so it goes on at the next visit.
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
#include "kivo/tools/inventory/inventory.h"

namespace {

using namespace mainroom;

const char* const kSafe = "city1-apartment-inside-mainRoom-painting-safe";
const char* const kBox = "city1-apartment-inside-mainRoom-coffeeTable-box-puzzle";

// The flat's main room: the hub, the painting over the safe, the newspaper's clippings and the
// computer whose screen saver comes back after ten seconds here.
class MainRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-floor1"));
        // The street's, alley's and foyer's tools are done with.
        for (const char* item :
             {"charcoal", "umbrella", "rollOfTape", "paintScraper", "emptyCup", "filledCup", "postcard"})
            kivo->inventory->dropItem(item);
        for (const char* clipping : {"clipping1", "clipping2", "clipping3"}) stage->hideProp(clipping);
        stage->setFlag("radioOff", true, "city1-apartment-inside-bedroom");
        if (on("safeRevealed")) {
            if (Prop* painting = stage->getProp("painting")) painting->setName("|hidden safe|");
        } else {
            stage->hideProp("safe");
        }
        for (Prop* piece : stage->getProps("piece")) {
            // Piece 3, for instance, is shown when "piece3Replaced" is set under the safe's name.
            if (rooms::isSet(stage->getFlag("piece" + indexOf(*piece) + "Replaced", kSafe)))
                piece->show();
            else
                piece->hide();
        }
        if (on("loggedIn", kComputer) && on("rememberMeTicked", kComputer)) stage->hideProp("login");
        if (!on("boxOpen", kBox)) stage->hideProp("boxOpen");
        const Json frames = stage->getFlag("screensaverFrames", kComputer);
        // A first visit finds no number and starts from zero.
        _frames = frames.is_number() ? frames.get<long>() : 0;
        restoreScreensaver(*stage);
        if (!on("introTextSeen")) {
            // Set at once rather than when the sound plays, so a later visit does not schedule it
            // again.
            stage->setFlag("introTextSeen", true);
            stage->performWithDelay(
                500, [](const Json&) { kivo->audio->play("will-locations-will_apartment_home"); });
        }
    }

    void onUpdate(double) override {
        if (isScreensaverActive(*stage)) return;
        // Counts updates, not time: 600 of them are ten seconds at 60 a second. Leaving with 450
        // counted means 150 more on return.
        if (++_frames >= 600) {
            resumeScreensaver(*stage);
            _frames = 0;
        }
    }

    void onDestroy() override { stage->setFlag("screensaverFrames", _frames, kComputer); }

    void onPropPress(Prop& prop, const Json&) override {
        const std::string id = prop.getID();
        if (id == "newspaper" || id.find("clipping") != std::string::npos) rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string id = prop.getID();
        if (id == "painting") {
            releasePainting(prop);
        } else if (id == "computer") {
            // A code that was sent but not entered yet takes the player straight to the page for
            // entering it.
            const bool pinPending = on("2faSent", kComputer) && !on("2faEntered", kComputer);
            kivo->theatre->changeStage(pinPending ? std::string(kComputer) + "-fenwoldMail-2fa-enterPin"
                                                  : std::string(kComputer));
        } else if (id == "newspaper") {
            rooms::releaseFocus(*stage);
            showClipping(prop.getProperty("index"));
        } else if (id.find("clipping") != std::string::npos) {
            rooms::releaseFocus(*stage);
            hideClipping(false);
        }
    }

  private:
    bool on(const char* flag, const char* stageName = nullptr) const {
        return rooms::isSet(stageName ? stage->getFlag(flag, stageName) : stage->getFlag(flag));
    }
    static std::string indexOf(const Prop& prop) {
        const Json index = prop.getProperty("index");
        return index.is_number() ? std::to_string(index.get<int>()) : std::string();
    }

    void releasePainting(Prop& painting) {
        // The first release only uncovers the safe and stays in the room; from the second on, the
        // painting leads to the safe, open or locked.
        if (on("safeRevealed")) {
            kivo->theatre->changeStage(on("safeUnlocked", kSafe) ? std::string(kSafe) + "-open"
                                                                 : std::string(kSafe));
            return;
        }
        stage->setFlag("safeRevealed", true);
        stage->showProp("safe");
        kivo->audio->play("apartment-inside-mainRoom-paintingThud");
        painting.setName("|hidden safe|");
    }

    void showClipping(const Json& number) {
        if (!number.is_number()) return;
        kivo->audio->play("generic-paper");
        // Hides the clipping on show without a second paper sound. It must come before _clipping
        // is set, because it resets it to 0.
        hideClipping(true);
        _clipping = number.get<int>();
        stage->showProp("clipping" + std::to_string(_clipping));
    }

    void hideClipping(bool silent) {
        if (!silent) kivo->audio->play("generic-paper");
        if (_clipping) stage->hideProp("clipping" + std::to_string(_clipping));
        _clipping = 0;
    }

    long _frames = 0;
    // Number of the clipping on show; 0 means none, and hideClipping then leaves the props alone.
    int _clipping = 0;
};

}  // namespace

KIVO_ROOM_SCRIPT(MainRoom, "game.stages.city1.apartment.inside.mainRoom.stage")
