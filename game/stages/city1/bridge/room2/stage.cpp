/*
 * Runs the lit room, from hanging up the chain and ball to breaking the wall. onBuild() derives
 * the visible props from flags, some of them held by the bracket and dark stages, so progress made
 * there shows up here. Pressing the hung ball starts a series of callbacks: the cinematic calls
 * swing(), the animation's notices step through pullBack, smash and finish, and the last one ends
 * the cinematic and reveals the broken wall. Leaving by the switch stores the screen frame for the
 * dark view.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/room2/room2.h"
#include "kivo/core/core.h"
#include "kivo/presentation/cinematic.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

using namespace room2;

// The second room, lit: the bracket where the chain and the ball make a wrecking ball that
// smashes the cracked wall, the hole with the chained box, and the light switch.
class Room2 : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kCorridor));
        if (!flag("chainPlaced", kBracket)) stage->hideProp("chain");
        // The empty bracket and the hung ball stand in for each other, so one of the two is
        // hidden.
        stage->hideProp(flag("ballPlaced", kBracket) ? "bracket" : "ballAndChain");
        if (kivo->inventory->hasItemBeenPickedUp("chainKey")) stage->hideProp("key");
        if (!flag("wallBroken")) stage->hideProp("brokenWall");
        carryScreenFrame(*stage);
        if (auto* ball = animation("ballAnimation")) {
            ball->setFrame(1, true);
            ball->pause();
            ball->hide();
            // The swing is driven from these notices; without the listener it would not get past
            // pullBack.
            ball->setListener([this](const Json& notice, Animation& prop) { onBallNotice(notice, prop); });
        }
        stage->setFlag("lightOff", false, kRoom);
        if (Prop* wall = stage->getProp("wall")) {
            if (flag("wallBroken")) {
                wall->setName("|newly constructed hole|");
            } else if (flag("crackSeen", kDark)) {
                wall->setName("|damaged wall|");
                wall->setDescription("|Now that I know where to look, the cracks are obvious.|");
            }
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        // _swinging blocks a second press in the time before swing() sets wallBroken, and stays
        // true for the rest of this build.
        if (prop.getID() != "ballAndChain" || flag("wallBroken") || _swinging) return;
        _swinging = true;
        kivo->inventory->close();
        kivo->cinematic->start([this] { swing(); });
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        if (id == "hole") {
            kivo->theatre->changeStage(flag("boxUnlocked", kHole) ? kHoleOpen : kHole);
        } else if (id == "switch") {
            storeScreenFrame(*stage);
            kivo->theatre->changeStage(kDark);
        }
    }

    bool onItemUse(const std::string& item, Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        const bool onBracket = id == "bracket";
        if (item == "looseChain" && onBracket) {
            stage->setFlag("chainPlaced", true, kBracket);
            stage->showProp("chain");
            kivo->messages->show(kChainRemark);
            kivo->inventory->dropItem("looseChain");
            kivo->audio->play("startingRoom-chainPlace");
        } else if (item == "metalBall" && (onBracket || id == "chain") && flag("chainPlaced", kBracket)) {
            stage->setFlag("ballPlaced", true, kBracket);
            stage->showProp("ballAndChain");
            kivo->messages->show(kBallerRemark);
            kivo->inventory->dropItem("metalBall");
            stage->hideProp("bracket");
            kivo->audio->play("startingRoom-ballPlace");
        } else if (item == "metalBallAndChain" && onBracket) {
            kivo->inventory->dropItem("metalBallAndChain");
            stage->setFlag("chainPlaced", true, kBracket);
            stage->setFlag("ballPlaced", true, kBracket);
            kivo->messages->show(kChainRemark);
            kivo->audio->play("startingRoom-chainPlace");
            kivo->audio->play("startingRoom-ballPlace");
            stage->hideProp("bracket");
            stage->showProp("ballAndChain");
        } else if (onBracket) {
            // Any other item used on the bracket opens the close-up, including a metalBall while
            // no chain is placed. This case must stay below the ones that place something, or it
            // would take their items.
            kivo->theatre->changeStage(kBracket);
        } else if (item == "metalBall" && id == "wall") {
            kivo->messages->show(kMomentumRemark);
        } else if (item == "metalBall" && id == "exit") {
            kivo->messages->show("|Throwing the ball at the door won't get me anywhere.|");
        } else {
            return false;
        }
        return true;
    }

  private:
    // Without a stage name the flag is read from the lit room itself.
    bool flag(std::string_view name, std::optional<std::string_view> of = std::nullopt) const {
        return rooms::isSet(stage->getFlag(name, of ? *of : std::string_view(kRoom)));
    }
    Animation* animation(std::string_view id) const { return dynamic_cast<Animation*>(stage->getProp(id)); }

    // The bars are in: the ball swings.
    void swing() {
        Animation* ball = animation("ballAnimation");
        if (!ball) return;
        ball->show();
        stage->hideProp("chain");
        stage->hideProp("ballAndChain");
        play(*ball, "pullBack");
        // Set as the swing begins rather than at its end, so a stage rebuilt midway already has
        // the broken wall.
        stage->setFlag("wallBroken", true, kRoom);
    }

    static void play(Animation& ball, std::string_view sequence) {
        ball.stop();
        ball.setSequence(sequence);
        ball.resume();
    }

    void onBallNotice(const Json& notice, Animation& ball) {
        // Just the end of a sequence moves the swing on; notices of other phases are dropped.
        if (notice.value("phase", "") != "ended") return;
        const std::string sequence = notice.value("sequence", "");
        if (sequence == "pullBack") {
            play(ball, "smash");
        } else if (sequence == "smash") {
            play(ball, "finish");
            // The fade runs beside the finish sequence: one second out, three seconds of waiting,
            // then one second in. The wall is changed when the sequence ends, not when the fade
            // does.
            stage->fadeOut(1000, [this] {
                stage->performWithDelay(3000, [this](const Json&) { stage->fadeIn(1000); });
            });
        } else if (sequence == "finish") {
            ball.stop();
            kivo->cinematic->stop(nullptr);
            stage->showProp("brokenWall");
            // onBuild() gives the wall this name on later builds; here it is set directly because
            // the current stage stays up.
            if (Prop* wall = stage->getProp("wall")) wall->setName("|newly constructed hole|");
        }
    }

    bool _swinging = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(Room2, "game.stages.city1.bridge.room2.stage")
