/*
 * Rebuilds the room from flags and the inventory on every visit, then turns presses, releases and
 * item use into messages, stage changes and new flags. Puzzle results are read from the flags of
 * the puzzles' own stages, while the door, the steam and the intro use flags of this one. Presses
 * open links and report what is blocked; releases pick up the card and handle the note. On the
 * first visit welcome() plays a voice line and then asks about the tutorial.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/room/tv_state.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

// These IDs serve both as targets for changeStage() and as the owners of the flags read with
// getFlag(), so they must match the puzzle stages exactly.
const char* const kPizza = "city1-bridge-room-pizzaPuzzle";
const char* const kSliderBox = "city1-bridge-room-sliderBox";
const char* const kPizzaDescription = "|There's no need to go any closer to the pizza now.|";

// The prologue's hub: its props show what the three puzzles, the TV and the door have come to.
class StartingRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::nullopt);
        // The card starts hidden and disabled, and comes back below only if the pizza is solved
        // and the card has not been taken.
        if (Prop* card = stage->getProp("bridgeCard")) {
            card->setVerb("pickUp");
            card->hide();
            card->disable();
        }
        stage->hideProp("noteBig");
        stage->hideProp("puzzleOpen");
        if (isSet(stage->getFlag("pizzleUnlocked", kPizza))) {
            pizzaDone();
            stage->showProp("puzzleOpen");
            if (!kivo->inventory->hasItemBeenPickedUp("bridgeCard"))
                if (Prop* card = stage->getProp("bridgeCard")) {
                    card->show();
                    card->enable();
                }
        }
        if (steamOff())
            if (Prop* pipe = stage->getProp("pipe"))
                pipe->setDescription("|It's safe to go near the pipe now.|");

        const auto slices = stage->getProps("slice");
        // Counts from 1 to match the puzzle's flag names. Slice 4 has no need of a flag because it
        // is the puzzle's default initial slice; another initialSlice in that stage's data would
        // need a change here.
        for (std::size_t n = 1; n <= slices.size(); ++n) {
            const bool pressed =
                n == 4 || isSet(stage->getFlag("pizzaSlice" + std::to_string(n) + "Pressed", kPizza));
            pressed ? slices[n - 1]->show() : slices[n - 1]->hide();
        }

        showTvState(*stage);
        if (!isSet(stage->getFlag("doorOpen"))) stage->hideProp("doorOpen");

        const bool particles = isSet(Pockle.Settings.get("graphicsParticlesEnabled"));
        // Steam is drawn either by an animation or by an emitter, depending on the particle
        // setting. With particles on the animation goes, with them off the emitter goes, and once
        // the steam is off both do.
        if (particles || steamOff())
            if (auto* anim = dynamic_cast<Animation*>(stage->getProp("steamAnim"))) {
                anim->stop();
                anim->disable();
                anim->hide();
            }
        // The emitter is the other twin; it goes with the steam too.
        if (!particles || steamOff()) stage->hideProp("steamParticles");

        stage->hideProp("boxOpen");
        stage->hideProp("boxCamera");
        if (isSet(stage->getFlag("boxUnlocked", kSliderBox))) {
            stage->showProp("boxOpen");
            if (!kivo->inventory->hasItemBeenPickedUp("cameraAndPhotoAlbum")) stage->showProp("boxCamera");
        }

        // Having had the key while the door is still shut means it has yet to be used or the door
        // has yet to open.
        if (kivo->inventory->hasItemBeenPickedUp("firstRoomKey") && !isSet(stage->getFlag("doorOpen")))
            stage->setFlag("showItemNotification", true, "startingRoom");

        if (!isSet(stage->getFlag("introTextSeen"))) {
            // Set before the delay, so leaving during that half second does not start the welcome
            // again on the next visit.
            stage->setFlag("introTextSeen", true);
            stage->performWithDelay(500, [this](const Json&) { welcome(); });
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        const std::string id = prop.getID();
        if (id == "bridgeCard") {
            pizzaDone();
        } else if (id == "pizza") {
            if (!steamOff())
                kivo->messages->show("|I can't get close to it with this steam shooting out.|");
            else if (isSet(stage->getFlag("pizzleUnlocked", kPizza)))
                kivo->messages->show(prop.getDescription());
            else
                kivo->theatre->changeStage(kPizza);
        } else if (id == "door") {
            if (isSet(stage->getFlag("doorUnlocked"))) {
                // The door can be unlocked but still shut, because onItemUse() sets the first flag
                // at once and opens it a second later. A press in that gap, or on a return after
                // leaving during it, opens it here.
                if (!isSet(stage->getFlag("doorOpen"))) openDoor();
            } else if (kivo->inventory->getCurrentlySelectedItemID() != "firstRoomKey") {
                kivo->messages->show("|It's locked.|");
                kivo->audio->play("generic-doorLocked");
            }
        } else if (id == "sliderBox") {
            kivo->theatre->changeStage(isSet(stage->getFlag("boxUnlocked", kSliderBox))
                                           ? "city1-bridge-room-sliderBox-open"
                                           : kSliderBox);
        } else if (id == "note" || id == "noteBig") {
            rooms::holdFocus(*stage, prop);
        }
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string id = prop.getID();
        // The inventory check keeps a second release from adding the card twice.
        if (id == "bridgeCard" && !kivo->inventory->hasItemBeenPickedUp("bridgeCard")) {
            kivo->inventory->pickupItem("bridgeCard", true);
            kivo->messages->show("|I picked up a Security Card.|");
            prop.hide();
            prop.disable();
            kivo->audio->play("inventory-pickupItem");
        }
        if (id == "note") {
            rooms::releaseFocus(*stage);
            stage->showProp("noteBig");
            kivo->audio->play("generic-paper");
            // Returning here matters: the last line of this method hides noteBig, which has only
            // just been shown. A release on any other prop, noteBig included, reaches that line
            // and puts the note away.
            return;
        }
        if (id == "noteBig") {
            rooms::releaseFocus(*stage);
            kivo->audio->play("generic-paper");
        }
        stage->hideProp("noteBig");
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        if (item != "firstRoomKey" || prop.getID() != "door") return false;
        // The unlocked flag is set before the key is dropped and the timers start, so the player
        // is never left without both key and open lock.
        stage->setFlag("doorUnlocked", true);
        kivo->inventory->dropItem("firstRoomKey");
        kivo->audio->play("generic-keyInsert");
        stage->performWithDelay(500, [](const Json&) { kivo->audio->play("generic-doorUnlock"); });
        stage->performWithDelay(1000, [this](const Json&) { openDoor(); });
        return true;
    }

  private:
    static bool isSet(const Json& value) { return rooms::isSet(value); }
    bool steamOff() const { return isSet(stage->getFlag("steamOff")); }

    void pizzaDone() {
        // The press on the card also calls this, so the flag is checked here and not left to the
        // callers.
        if (!isSet(stage->getFlag("pizzleUnlocked", kPizza))) return;
        if (Prop* pizza = stage->getProp("pizza")) rooms::switchOffLink(*pizza, kPizzaDescription);
    }

    void openDoor() {
        stage->setFlag("doorOpen", true);
        stage->hideProp("door");
        stage->showProp("doorOpen");
        kivo->audio->play("generic-doorOpen");
    }

    // A voice that cannot play never reports an end: the question then follows as if it had.
    void welcome() {
        // The voice may end after the stage is gone, so the callback holds a weak reference and
        // asks nothing if the stage no longer exists.
        const auto self = stage->weak();
        auto ask = [self] {
            Stage* s = self.get();
            if (!s) return;
            s->performWithDelay(500, [](const Json&) {
                kivo->frontend->showPopup("enableTutorial", [](const Json& answer) {
                    if (kivo->hud) kivo->hud->show();
                    // The flag goes through whichever stage is current when the answer comes, as
                    // it may differ from the one that asked. Only index 2 turns the tutorial on;
                    // the HUD returns with any answer.
                    if (answer.value("index", 0) == 2 && kivo->theatre->getCurrentStage())
                        kivo->theatre->getCurrentStage()->setFlag("showTutorial", true, "game");
                });
            });
        };
        pockle::AudioPlayOptions options;
        // The callback keeps its own copy of ask, so the direct call below still works after
        // options has been moved away.
        options.onComplete = [ask](const engine::audio::Completion&) { ask(); };
        if (!kivo->audio->play("will-locations-will_explainsAllTheBlood", std::move(options))) ask();
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(StartingRoom, "game.stages.city1.bridge.room.stage")
