/*
 * Runs the shelf objects, all but the globe switching between two states, and opens the bookcase
 * when the player's latest moves match the stage's requiredSequence. A release plays the change,
 * updates a saved flag where there is one and passes a word to action(), which keeps the recent
 * words and checks them. Animated objects are disabled while they play and enabled again by the
 * listener from listen(), so each move counts once. The flags carry over to the next build but the
 * words do not: onBuild() restores the objects' states and starts an empty sequence.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"

namespace {

const char* const kOwn = "world-island-house-corridor-bookcase";
const char* const kCorridor = "world-island-house-corridor";

// The bookcase's shelves: five objects whose handling spells the word sequence that opens it.
class Bookcase : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string(kCorridor));
        requiredSequence = stage->getData("requiredSequence");
        currentSequence.clear();
        rest("box", "boxOpen");
        rest("beer", "beerRight");
        rest("plant", "plantGrown");
        if (auto* globe = anim("globe")) globe->pause();
        showJar();
        verbs();
        listen("box", [this] { verbs(); });
        listen("globe", nullptr);
        listen("beer", nullptr);
        listen("plant", [this] { verbs(); });
    }

    void onPropPress(Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        if (id == "box" || id == "globe" || id == "beer" || id == "jar") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        rooms::releaseFocus(*stage);
        const std::string& id = prop.getID();
        if (id == "box") {
            // Read before toggle() flips it, as the sequence, sound and word all describe the move
            // away from the old state.
            const bool open = on("boxOpen");
            playOnce(prop, open ? "close" : "open");
            toggle("boxOpen");
            rooms::play(open ? "island-boxClose" : "island-boxOpen");
            action(open ? "close" : "open");
        } else if (id == "globe") {
            if (auto* globe = anim("globe")) {
                globe->setFrame(1, true);
                globe->resume();
            }
            prop.disable();
            rooms::play("island-globeSpin");
            action("spin");
        } else if (id == "beer") {
            playOnce(prop, on("beerRight") ? "left" : "right");
            toggle("beerRight");
            // Read after the toggle, unlike the sequence above: on a move to the right the flag is
            // unset for playOnce() and set here, so both say right.
            rooms::play(on("beerRight") ? "island-boxSlideRight" : "island-boxSlideLeft");
            // Both directions give the same word, so a slide counts the same either way.
            action("slide");
        } else if (id == "jar") {
            toggle("jarOn");
            showJar();
            rooms::play(on("jarOn") ? "island-jarOn" : "island-jarOff");
            action(on("jarOn") ? "glow" : "off");
        } else if (id == "plant") {
            const bool grown = on("plantGrown");
            playOnce(prop, grown ? "shrink" : "grow");
            toggle("plantGrown");
            rooms::play(grown ? "island-plantShrink" : "island-plantGrow");
            action(grown ? "shrink" : "grow");
        }
    }

    bool checkCurrentSequence() const { return rooms::everyPiece(currentSequence, requiredSequence); }

    void onCorrectSequence() {
        completed = true;
        // These are the flag names the corridor passes to revealState() to choose between a
        // closed, an opening and an open bookcase.
        rooms::solve(*stage, kCorridor, "bookcaseUnlocked", "bookcaseJustUnlocked", std::string(kCorridor),
                     "");
    }

    Json requiredSequence;
    std::vector<Json> currentSequence;
    bool completed = false;

  private:
    Animation* anim(std::string_view id) const { return dynamic_cast<Animation*>(stage->getProp(id)); }
    bool on(const char* flag) const { return rooms::isSet(stage->getFlag(flag, kOwn)); }
    void toggle(const char* flag) { stage->setFlag(flag, !on(flag), kOwn); }

    // A two-state object rests on its last picture when the flag is set, else on its first.
    void rest(std::string_view id, const char* flag) {
        auto* a = anim(id);
        if (!a) return;
        if (on(flag))
            a->setFrame(a->countFrames(), true);
        else
            a->setFrame(1, true);
        a->pause();
    }

    void listen(std::string_view id, std::function<void()> after) {
        auto* a = anim(id);
        if (!a) return;
        a->setListener([after = std::move(after)](const Json& notice, Animation& self) {
            if (notice.value("phase", "") != "ended") return;
            // Held on the sequence's last picture until the next handling.
            self.pause();
            self.setFrame(self.countFrames(self.getCurrentSequence()), true);
            self.pause();
            self.enable();
            // Box and plant refresh their verbs here, once the picture shows the new state.
            if (after) after();
        });
    }

    void playOnce(Prop& prop, std::string_view sequence) {
        // Relies on a listener set by listen(), without which the prop would stay disabled after
        // its first move.
        prop.disable();
        if (auto* a = dynamic_cast<Animation*>(&prop)) rooms::playOneShot(*a, sequence);
    }

    void showJar() {
        if (Prop* jar = stage->getProp("jar")) rooms::setAlpha(*jar, on("jarOn") ? 1 : 0.01);
    }

    void verbs() {
        if (Prop* p = stage->getProp("box")) p->setVerb(on("boxOpen") ? "close" : "open");
        if (Prop* p = stage->getProp("jar")) p->setVerb(on("jarOn") ? "switchOff" : "switchOn");
        if (Prop* p = stage->getProp("plant")) p->setVerb(on("plantGrown") ? "shrink" : "grow");
    }

    void action(const char* word) {
        currentSequence.push_back(word);
        const std::size_t size = requiredSequence.is_array() ? requiredSequence.size() : 0;
        // Keeps the last words up to the required length, so a wrong start needs no reset: with
        // open, spin, slide required, the moves close, open, spin, slide drop close and match.
        // Without a required array no word is kept.
        while (currentSequence.size() > size && !currentSequence.empty())
            currentSequence.erase(currentSequence.begin());
        // completed stops a second solve when the player goes on handling the objects and matches
        // again.
        if (!completed && checkCurrentSequence()) onCorrectSequence();
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(Bookcase, "game.stages.world.island.house.corridor.bookcase.stage")
