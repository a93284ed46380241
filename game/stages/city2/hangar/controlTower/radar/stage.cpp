/*
 * Gathers keypad values in the output label until they reach the id length, then looks the id up
 * among the planes. A match replaces the keypad with that plane's clip; a miss shows a refusal for
 * a second and clears the label. _refusing and _showing both block typing, but the first is lifted
 * again while nothing here clears the second, so the keypad stays away once a clip plays.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/services/language.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/room_script.h"

namespace {

// The radar: a plane's identification typed on the keypad plays that plane's camera clip. The
// still picture of the parked plane follows where the plane stands.
class Radar : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-controlTower"));
        _buttons = stage->getProps("button");
        for (Prop* button : _buttons) rooms::setAlpha(*button, 0.01);
        const Json length = stage->getData("idLength");
        // Anything but a positive integer gives 4. A length of 0 would make every key an id of its
        // own, since the label would count as full at once.
        _idLength = length.is_number_integer() && length.get<long long>() > 0
                        ? static_cast<std::size_t>(length.get<long long>())
                        : 4;
        _planes = stage->getData("planes");
        _output = dynamic_cast<Label*>(stage->getProp("output"));
        const bool moved = rooms::isSet(stage->getFlag("planeMoved", "city2-hangar-hangar"));
        // Kept in definition order: the stage sorts its props by depth after the build.
        _cameras = stage->getProps("camera");
        for (Prop* camera : _cameras) {
            auto* clip = dynamic_cast<Animation*>(camera);
            if (!clip) continue;
            // All clips start out paused and hidden on their first frame, so the one shown below
            // serves as a still picture.
            clip->pause();
            clip->hide();
            clip->setFrame(1, true);
            // No end of its own: a resumed clip loops.
            clip->setListener([](const Json&, Animation&) {});
            // Among the clips marked "landed", the one whose isOutside agrees with the planeMoved
            // flag is shown: unset flag with unset field, or set with set.
            if (rooms::field(*clip, "plane") == Json("landed") &&
                rooms::isSet(rooms::field(*clip, "isOutside")) == moved)
                clip->show();
        }
        if (_output && rooms::isSet(Pockle.Settings.get("accessibilityOpenDyslexicFontEnabled"))) {
            _output->setSize(_output->getSize() * 0.75);
            if (auto visual = _output->getVisual()) visual->y -= 3;
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::holdFocus(*stage, prop);
        if (!_refusing && !_showing) rooms::setAlpha(prop, 1);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::releaseFocus(*stage);
        rooms::setAlpha(prop, 0.01);
        // The key has already been let go by this point, so an ignored press does not leave it
        // lit. The test for _output also lets handleValue and submit use the label without
        // checking.
        if (_refusing || _showing || !_output) return;
        handleValue(rooms::field(prop, "value"));
        rooms::play(rooms::sounds::beep);
    }

  private:
    void handleValue(const Json& value) {
        if (!value.is_string()) return;
        // An accepted id whose plane has no clip leaves the label full and the keys live; the next
        // key then starts a new id. With length 4, a key typed after "1234" stands alone.
        if (_output->getText().size() >= _idLength) _output->setText("");
        _output->appendText(value.get<std::string>());
        if (_output->getText().size() >= _idLength) submit(_output->getText());
    }

    void submit(const std::string& id) {
        // Set before the lookup and dropped at once on a match. After a miss it holds for the
        // whole wait, because a key typed then would be added to the refusal text or wiped with
        // it.
        _refusing = true;
        if (_planes.is_object())
            for (auto it = _planes.begin(); it != _planes.end(); ++it)
                if (it.value() == Json(id)) {
                    // The data maps a plane's name to its id, so the search runs over the values
                    // and passes the key on.
                    showCamera(it.key());
                    _refusing = false;
                    rooms::play(rooms::sounds::yes);
                    return;
                }
        _output->setText(kivo->language ? kivo->language->translate("|BAD ID|") : std::string("|BAD ID|"));
        rooms::play(rooms::sounds::no);
        stage->performWithDelay(1000, [this](const Json&) {
            _refusing = false;
            _output->setText("");
        });
    }

    // Plays the first clip in definition order that carries this plane's name. If there is none,
    // nothing changes and the keypad stays in use.
    void showCamera(const std::string& plane) {
        for (Prop* camera : _cameras) {
            auto* clip = dynamic_cast<Animation*>(camera);
            if (!clip || rooms::field(*clip, "plane") != Json(plane)) continue;
            clip->resume();
            clip->show();
            clip->setFrame(1);
            stage->hideProp("numberPad");
            // The keys' figures are drawn on the keypad: they go with it.
            for (Prop* label : stage->getProps("keyLabel")) label->hide();
            // Set after a clip has been found, so the keys are not blocked with nothing to watch.
            _showing = true;
            for (Prop* button : _buttons) button->disable();
            return;
        }
    }

    std::vector<Prop*> _buttons;
    std::vector<Prop*> _cameras;
    std::size_t _idLength = 4;
    Json _planes;
    Label* _output = nullptr;
    bool _refusing = false;
    bool _showing = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(Radar, "game.stages.city2.hangar.controlTower.radar.stage")
