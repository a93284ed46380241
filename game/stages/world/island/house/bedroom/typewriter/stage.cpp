/*
 * Simulates a typewriter whose carriage moves left under a fixed printing point, driven by the
 * drawn keys or, on a desktop, by the real keyboard. Both inputs meet in onKeyPress(), which
 * lights the key, shows an arm and calls type() to shift the carriage and print the letter after
 * any swap. A full line or a pull of the lever goes through endOfLine(), which feeds the paper and
 * has resetRunner() slide the carriage back. While a full line is returning, endOfLineReached and
 * resetting make onKeyPress() ignore keys.
 */
#include "kivo/stage/stage.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/text.h"
#include "engine/runtime/runtime.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/services/fonts.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"

namespace d = engine::display;

namespace {

// The split follows an AZERTY layout, with y on the left. It selects the arm from the key pressed,
// not from the letter printed; a space is in neither list, so it shows no arm and plays no key
// sound.
const std::vector<std::string> kLeft = {"a", "z", "e", "r", "t", "y", "q", "s",
                                        "d", "f", "g", "w", "x", "c", "v", "b"};
const std::vector<std::string> kRight = {"u", "i", "o", "p", "h", "j", "k", "l", "m", "n"};

// The typewriter: some keys print another letter than their own, and typing shows which.
class Typewriter : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-island-house-bedroom"));
        hideArms();
        keys = stage->getProps("key");
        if (Pockle.Device.isDesktop() && !Pockle.Device.isConsole()) {
            // The listener captures this, so it has to be removed before the object goes; its id
            // is kept for stopListening().
            _keyListener = engine::runtime().events().addEventListener("key", [this](const Json& e) {
                key(e);
                return false;
            });
            quietShortcuts();
        }
        const Json movement = stage->getData("paperMovement");
        _stepX = number(movement, "x");
        _feedY = number(movement, "y");
        _paperOriginX = number(stage->getData("paperOrigin"), "x");
        const Json label = stage->getData("labelOrigin");
        _labelX = number(label, "x");
        _labelY = number(label, "y");
        _leverOriginX = number(stage->getData("leverOrigin"), "x");
        const Json chars = stage->getData("charsPerLine");
        // At least 1, so that a line takes a letter before it counts as full; 20 when the stage
        // gives no number.
        charsPerLine = chars.is_number() ? std::max(1, chars.get<int>()) : 20;
        keySwaps = stage->getData("keySwaps");
        if (Prop* w = stage->getProp("writing"))
            writing = std::dynamic_pointer_cast<d::Group>(w->getVisual());
        // Letters are placed from the content centre, so the group starts at the layer's origin.
        if (writing) writing->y = 0;
        lines.clear();
        currentText.clear();
        currentIndex = 0;
        paper = dynamic_cast<Animation*>(stage->getProp("paper"));
        // Its frames are stepped by endOfLine(), one for each line, so it must not play by itself.
        if (paper) paper->pause();
        lever1 = stage->getProp("lever1");
        lever2 = stage->getProp("lever2");
        resetRunner(true);
        stage->hideProp("lever2");
        if (writing) stage->getVisual()->moveToFront(writing.get());
        // Has to follow the read of _feedY above: a feed of 20 becomes 30. In this mode
        // printLetter() also raises the letters by 20.
        if (dyslexic()) _feedY += 10;
    }

    // Repeated on each update so that the arms stay above the letters; the order of the ids puts
    // the right arm on top.
    void onUpdate(double) override {
        for (const char* id : {"writing", "leftArm", "rightArm"})
            if (Prop* p = stage->getProp(id); p && p->getVisual())
                stage->getVisual()->moveToFront(p->getVisual().get());
    }

    void onDestroy() override { stopListening(); }
    // A stage torn down without its hooks (the whole theatre replaced) must not leave the listener.
    ~Typewriter() override { stopListening(); }

    bool onItemUse(const std::string&, Prop&, const Json&) override { return false; }

    void onPropPress(Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        if (id == "key") {
            onKeyPress(valueOf(prop));
            rooms::holdFocus(*stage, prop);
        } else if (id == "lever") {
            rooms::holdFocus(*stage, prop);
            stage->hideProp("lever1");
            stage->showProp("lever2");
        } else if (id == "lever2") {
            rooms::holdFocus(*stage, prop);
        }
    }

    void onPropRelease(Prop& prop, const Json&) override {
        const std::string& id = prop.getID();
        if (id == "key") {
            onKeyRelease(valueOf(prop));
            rooms::releaseFocus(*stage);
        } else if (id == "lever") {
            endOfLine();
            rooms::releaseFocus(*stage);
            stage->showProp("lever1");
            stage->hideProp("lever2");
        } else if (id == "lever2") {
            endOfLine();
            rooms::releaseFocus(*stage);
        }
    }

    // The physical keyboard drives one key at a time.
    void key(const Json& event) {
        std::string name = event.value("keyName", "");
        if (name == "space") name = " ";
        const std::string phase = event.value("phase", "");
        // Further down events, from a second key or a repeat of the held one, are dropped until an
        // up event arrives.
        if (phase == "down" && !keyDown) {
            keyDown = true;
            onKeyPress(name);
        } else if (phase == "up" && keyDown) {
            keyDown = false;
            onKeyRelease(name);
        }
    }

    // Returns the carriage to its start and clears the current line's text, at once on build or
    // with a slide after a line. Letters already printed stay in the writing group and travel back
    // with it.
    void resetRunner(bool instant) {
        endOfLineReached = false;
        resetting = true;
        const auto c = centre();
        const double paperX = c.x + _paperOriginX;
        const double leverX = c.x + _leverOriginX;
        if (instant) {
            place(paper, paperX);
            if (writing) writing->x = 0;
            place(lever1, leverX);
            place(lever2, leverX);
            resetting = false;
        } else {
            slide(paper ? paper->getVisual() : nullptr, paperX, nullptr);
            slide(writing, 0, nullptr);
            slide(lever1 ? lever1->getVisual() : nullptr, leverX, nullptr);
            // All the slides take the same time, so the completion of this last one stands for the
            // whole return.
            slide(lever2 ? lever2->getVisual() : nullptr, leverX, [this] { resetting = false; });
            // slide() drops its callback when there is nothing to move, which would leave
            // resetting on and the keys blocked.
            if (!lever2 || !lever2->getVisual()) resetting = false;
        }
        stage->hideProp("lever2");
        stage->showProp("lever1");
        currentText.clear();
        currentIndex = 0;
    }

    std::optional<std::string> getSideFromLetter(const std::string& letter) const {
        if (std::find(kLeft.begin(), kLeft.end(), letter) != kLeft.end()) return "left";
        if (std::find(kRight.begin(), kRight.end(), letter) != kRight.end()) return "right";
        return std::nullopt;
    }

    Prop* getPropFromLetter(const std::string& letter) const {
        for (Prop* k : keys)
            if (valueOf(*k) == letter) return k;
        return nullptr;
    }

    // Swaps go one way: with a mapped to e, the a key prints e, while e still prints itself unless
    // it has an entry of its own.
    std::string swapKey(const std::string& letter) const {
        if (keySwaps.is_object() && keySwaps.contains(letter) && keySwaps[letter].is_string())
            return keySwaps[letter].get<std::string>();
        return letter;
    }

    void printLetter(const std::string& letter) {
        if (!writing) return;
        const auto c = centre();
        d::Text::Options options;
        options.text = letter;
        options.font = kivo->fonts ? kivo->fonts->get("typewriter") : std::string();
        options.fontSize = 14;
        auto text = std::make_shared<d::Text>(options);
        // The group has already moved left by currentIndex steps, so each letter lands on the same
        // screen spot. With a step of 10, the third letter is placed 20 to the right in a group
        // shifted by -30, which nets -10, just as the first does with 0 and -10. This needs
        // currentIndex to be raised before the call.
        text->x = c.x + _labelX + (currentIndex - 1) * _stepX;
        // The same balance holds vertically: after two lines with a feed of 20, the letter sits 40
        // lower in a group raised by 40.
        text->y = c.y + _labelY + static_cast<double>(lines.size()) * _feedY - (dyslexic() ? 20 : 0);
        text->setFillColor({0, 0, 0, 1});
        text->alpha = static_cast<double>(Pockle.Random.inRange(70, 90)) / 100.0;
        writing->insert(text);
    }

    // Without a writing group the carriage still moves and the text is still counted, but no
    // letter is drawn.
    void type(const std::string& letter) {
        if (currentIndex < charsPerLine) {
            for (Prop* p : {lever1, lever2, static_cast<Prop*>(paper)})
                if (p && p->getVisual()) p->getVisual()->x -= _stepX;
            if (writing) writing->x -= _stepX;
            ++currentIndex;
            const std::string printed = swapKey(letter);
            currentText += printed;
            printLetter(printed);
        }
        // Tested after the letter is added, so with 20 per line the twentieth letter is printed
        // and then ends the line by itself. The keys stay dead for 100 before endOfLine(), 250
        // before the return and 250 of sliding, 600 in all.
        if (currentIndex == charsPerLine) {
            endOfLineReached = true;
            stage->hideProp("lever1");
            stage->showProp("lever2");
            stage->performWithDelay(100, [this](const Json&) { endOfLine(); });
        }
    }

    void endOfLine() {
        // The number of stored lines sets the height of later letters, so it must grow by one for
        // each feed of the group below.
        lines.push_back(currentText);
        rooms::play("island-typewriterDing");
        stage->performWithDelay(250, [this](const Json&) {
            rooms::play("island-typewriterReturn");
            if (writing) writing->y -= _feedY;
            if (paper) {
                // Wraps round to the first frame: with 4 frames, 4 is followed by 1.
                const int next = paper->getFrame() + 1;
                paper->setFrame(next > paper->countFrames() ? 1 : next, true);
            }
            resetRunner(false);
        });
    }

    void hideArms() {
        stage->hideProp("leftArm");
        stage->hideProp("rightArm");
    }

    void showArm(const std::optional<std::string>& side) {
        hideArms();
        if (!side) return;
        stage->showProp(*side + "Arm");
        rooms::play("island-typewriterKey");
    }

    void onKeyPress(const std::string& letter) {
        Prop* k = getPropFromLetter(letter);
        // An alpha of 1 marks a key that is already held, so holding it types one letter;
        // onKeyRelease() sets it back to 0.01.
        if (!k || endOfLineReached || resetting || rooms::getAlpha(*k) == 1) return;
        rooms::setAlpha(*k, 1);
        showArm(getSideFromLetter(letter));
        type(letter);
    }

    void onKeyRelease(const std::string& letter) {
        Prop* k = getPropFromLetter(letter);
        if (!k) return;
        rooms::setAlpha(*k, 0.01);
        hideArms();
    }

    std::vector<Prop*> keys;
    Json keySwaps;
    std::shared_ptr<d::Group> writing;
    std::vector<std::string> lines;
    std::string currentText;
    int currentIndex = 0;
    int charsPerLine = 20;
    Animation* paper = nullptr;
    Prop* lever1 = nullptr;
    Prop* lever2 = nullptr;
    bool endOfLineReached = false;
    bool resetting = false;
    bool keyDown = false;

  private:
    // May run twice, from onDestroy() and again from the destructor: the id and the saved
    // shortcuts are emptied once handled, so the second call has nothing left to undo.
    void stopListening() {
        if (_keyListener) engine::runtime().events().removeEventListener(*_keyListener);
        _keyListener.reset();
        restoreShortcuts();
    }

    // While the keyboard types, its letters and space belong to the typewriter alone: the game's
    // shortcuts on them (the map, the bar, the album, the HUD...) are unbound until it is left.
    void quietShortcuts() {
        static const char* const kShortcuts[] = {
            "toggleInventory", "toggleHints", "toggleHud", "togglePhotoAlbum",
            "toggleLocations", "takePhoto",   "select"};
        auto typed = [](const std::string& button) {
            return button == "space" || (button.size() == 1 && button[0] >= 'a' && button[0] <= 'z');
        };
        for (const char* action : kShortcuts) {
            // An action bound to i and tab, for example, keeps tab for now, while both are
            // remembered for restoreShortcuts().
            const std::vector<std::string> bound = Pockle.Input.getAction(action);
            std::vector<std::string> kept;
            for (const auto& button : bound)
                if (!typed(button)) kept.push_back(button);
            // Actions without a typed button are neither registered again nor remembered, so
            // restoring touches just those altered here.
            if (kept.size() == bound.size()) continue;
            _quietened.emplace_back(action, bound);
            Pockle.Input.registerAction(action, kept);
        }
    }
    void restoreShortcuts() {
        for (const auto& [action, bound] : _quietened) Pockle.Input.registerAction(action, bound);
        _quietened.clear();
    }
    // Missing or non-numeric stage data counts as 0, which leaves that offset or step out.
    static double number(const Json& record, const char* key) {
        return record.is_object() && record.value(key, Json()).is_number() ? record[key].get<double>() : 0;
    }
    static std::string valueOf(const Prop& prop) {
        const Json v = prop.getProperty("value");
        return v.is_string() ? v.get<std::string>() : std::string();
    }
    static bool dyslexic() {
        return rooms::isSet(Pockle.Settings.get("accessibilityOpenDyslexicFontEnabled"));
    }
    engine::display::Point centre() const {
        const auto& area = d::Display::current();
        return stage->contentToLayer(area.contentCenterX(), area.contentHeight() / 2.0);
    }
    static void place(Prop* prop, double x) {
        if (prop && prop->getVisual()) prop->getVisual()->x = x;
    }
    void slide(const d::DisplayObjectPtr& target, double x, std::function<void()> done) {
        if (!target) return;
        engine::TransitionParams params;
        params.time = 250;
        params.values = {{"x", x}};
        if (done) params.onComplete = std::move(done);
        stage->newTransition(target, params);
    }

    std::optional<engine::ListenerId> _keyListener;
    std::vector<std::pair<std::string, std::vector<std::string>>> _quietened;
    double _stepX = 0, _feedY = 0, _paperOriginX = 0, _labelX = 0, _labelY = 0, _leverOriginX = 0;
};

}  // namespace

KIVO_ROOM_SCRIPT(Typewriter, "game.stages.world.island.house.bedroom.typewriter.stage")
