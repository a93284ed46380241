/*
 * Runs a motel front whose two signs animate themselves by timers while the doors wait for input.
 * onBuild clears the sign props and starts both loops: the vacancy pair keep scheduling each
 * other, and flashName queues a pass of letterStep calls whose last one queues flashName again.
 * The room door opens by the roomUnlocked flag, which using the key sets; both routes go through
 * enterRoom.
 */
#include "kivo/stage/stage.h"

#include <map>
#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

const char* const kFront = "city2-motel";
const char* const kRoom = "city2-motel-room";
const char* const kLetters[] = {"m", "o", "t", "e", "l"};

// The names the neon sign can spell, letter prop by letter prop.
const std::map<std::string, std::vector<std::string>, std::less<>>& names() {
    // Entries list letters in the order they light, and use only those in kLetters, since
    // letterStep hides just those props; a new letter outside that set would stay lit.
    static const std::map<std::string, std::vector<std::string>, std::less<>> table = {
        {"motel", {"m", "o", "t", "e", "l"}},
        {"otto", {"o", "t", "t", "o"}},
        {"elle", {"e", "l", "l", "e"}},
        {"lee", {"l", "e", "e"}},
        {"moe", {"m", "o", "e"}},
        {"tom", {"t", "o", "m"}},
        {"mel", {"m", "e", "l"}}};
    return table;
}

// The motel front: the blinking VACANCY sign, the neon name and the two doors.
class MotelFront : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::nullopt);
        // The house's tools stay behind; dropItem never takes a count below zero.
        if (kivo->inventory)
            for (const char* item : {"glowingBall", "gun", "bb", "screwdriver"})
                if (kivo->inventory->hasItemBeenPickedUp(item)) kivo->inventory->dropItem(item);
        vacancyOff();
        stage->hideProp("motelLights");
        for (const char* letter : kLetters) stage->hideProp(letter);
        const Json chosen = stage->getFlag("namePlayingInLights", kFront);
        // A flag that is unset or not a string falls back to motel. Motel gets a 1 ms dark gap, so
        // its letters run on; other names get 100 ms, which makes the double t in otto show as two
        // flashes.
        const std::string name = chosen.is_string() ? chosen.get<std::string>() : "motel";
        flashName(name, name == "motel" ? 1 : 100);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string id = prop.getID();
        if (id == "reception") {
            kivo->theatre->changeStage("city2-motel-receptionEntrance");
        } else if (id == "room") {
            if (rooms::isSet(stage->getFlag("roomUnlocked", kFront))) {
                enterRoom();
            } else {
                kivo->messages->show("|It's locked.|");
                rooms::play(rooms::sounds::locked);
            }
        }
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        if (item != "roomKey" || prop.getID() != "room") return false;
        // The flag is set before the delayed entry, so the door already counts as unlocked if it
        // is released during the 500 ms.
        stage->setFlag("roomUnlocked", true, kFront);
        rooms::useUp(item);
        rooms::play("generic-keyInsert");
        stage->performWithDelay(500, [](const Json&) {
            enterRoom();
            rooms::play(rooms::sounds::unlock);
        });
        return true;
    }

  private:
    static void enterRoom() { rooms::exitGateway(4, kRoom); }

    void vacancyOff() {
        stage->hideProp("vacancy");
        stage->performWithDelay(500, [this](const Json&) { vacancyOn(); });
    }
    void vacancyOn() {
        stage->showProp("vacancy");
        stage->performWithDelay(500, [this](const Json&) { vacancyOff(); });
    }

    void flashName(const std::string& name, double gap) {
        stage->showProp("motelLights");
        const auto found = names().find(name);
        // An unknown name leaves motelLights lit and queues nothing.
        if (found == names().end()) return;
        const auto& letters = found->second;
        // One extra step past the last letter carries an empty string and blanks the sign. For
        // tom, the letters come at 1, 2 and 3 s, the blank at 4 s and the restart at 5 s, when
        // motelLights is lit until the next first letter.
        for (std::size_t i = 1; i <= letters.size() + 1; ++i) {
            const std::string letter = i <= letters.size() ? letters[i - 1] : std::string();
            const bool last = i == letters.size() + 1;
            stage->performWithDelay(
                1000.0 * static_cast<double>(i),
                [this, letter, last, name, gap](const Json&) { letterStep(letter, last, name, gap); }, 1,
                "flashLetter" + std::to_string(i));
        }
    }

    void letterStep(const std::string& letter, bool last, const std::string& name, double gap) {
        stage->cancelTimer("flashLetter");
        stage->cancelTimer("flashLetterLast");
        stage->hideProp("motelLights");
        for (const char* each : kLetters) stage->hideProp(each);
        stage->performWithDelay(
            gap,
            [this, letter](const Json&) {
                if (!letter.empty()) stage->showProp(letter);
            },
            1, "flashLetter");
        if (last)
            stage->performWithDelay(
                1000, [this, name, gap](const Json&) { flashName(name, gap); }, 1, "flashLetterLast");
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(MotelFront, "game.stages.city2.motel.stage")
