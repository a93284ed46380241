/*
 * Plays one box of a three-box slider puzzle, chosen by the currentBox flag that must be set
 * before the stage is built. Each update turns slider positions into lit lights, and a newly lit
 * light joins a rolling sequence. That sequence is compared with the required one when a slider is
 * let go, or once its slide to a light has ended. Progress gathers in _records and reaches the
 * stage flags in batches, so completed() looks in the records first and in the flags second.
 */
#include "kivo/stage/stage.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/display.h"
#include "engine/log.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

constexpr const char* kPuzzle = "city2-hangar-hangar-doorControls-puzzle";
constexpr const char* kOutside = "city2-hangar-outside";
constexpr double kHalfRange = 150;
constexpr double kLightReach = 10;
constexpr int kBoxes = 3;

// One box of the door controls: two sliders on a track of five lights, lit in the box's order
// by either slider. All three boxes open the hangar doors.
class DoorControlsPuzzle : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-hangar-hangar-doorControls"));
        const auto& screen = engine::display::Display::current();
        // The screen centre is converted to layer coordinates because the sliders, the lights and
        // the limits below are all compared in that space.
        const double centre = stage->contentToLayer(screen.contentCenterX(), screen.contentCenterY()).x;
        _min = centre - kHalfRange;
        _max = centre + kHalfRange;
        stage->hideProps("number");
        // Mutes the first refreshLights: a slider restored onto a light finds it dark, and would
        // otherwise beep and add it to the sequence as if the player had just moved there.
        _justLoaded = true;
        const Json box = stage->getFlag("currentBox", kPuzzle);
        _box = box.is_number_integer() ? box.get<int>() : 1;
        if (_box < 1 || _box > kBoxes) {
            if (!box.is_null()) engine::print("Door controls: no box " + box.dump() + ", box 1 shown");
            _box = 1;
        }
        _lights = stage->getProps("lights");
        _sliders = stage->getProps("slider");
        _current.assign(_sliders.size(), 0);
        for (Prop* slider : _sliders) {
            // Slots count from 1, so slot 3 takes the x of _lights[2]. A slot outside the list
            // leaves the slider where the stage placed it.
            const Json slot = stage->getFlag(sliderKey(*slider) + "Slot", kPuzzle);
            if (!slot.is_number_integer()) continue;
            const auto n = slot.get<int>();
            if (n >= 1 && static_cast<std::size_t>(n) <= _lights.size() && slider->getVisual())
                slider->getVisual()->x = _lights[static_cast<std::size_t>(n - 1)]->getX();
        }
        // Box 2 reads sequences[1]. If its entry is missing, _required stays empty and
        // checkSequence refuses to complete the box.
        const Json sequences = stage->getData("requiredSequences");
        if (sequences.is_array() && static_cast<std::size_t>(_box) <= sequences.size())
            _required = rooms::intList(sequences[static_cast<std::size_t>(_box - 1)]);
        for (Prop* light : _lights) rooms::setAlpha(*light, 0.01);
        for (Prop* number : stage->getProps("number"))
            if (rooms::indexOf(*number) == _box) number->show();
        _sequence.clear();
        refreshLights();
        _justLoaded = false;
        if (!completed(_box)) stage->hideProp("completedLight");
        checkSequence();
        refreshLights();
        // All three boxes done but the doors flag not set: completing the current box again sets
        // the door flags and leads back to the floor.
        if (completed(1) && completed(2) && completed(3) &&
            !rooms::isSet(stage->getFlag("doorsOpen", kOutside)))
            completeBox();
    }

    void onUpdate(double) override { refreshLights(); }

    void onPropTouch(Prop& prop, const Json& touch) override {
        if (prop.getID() != "slider" || completed(_box)) return;
        auto visual = prop.getVisual();
        if (!visual) return;
        const std::string phase = touch.value("phase", "");
        const double pointer = stage->contentToLayer(touch.value("x", 0.0), touch.value("y", 0.0)).x;
        if (phase == "justPressed") {
            // A slide still running from the last release would go on moving x under the pointer.
            stage->cancelTransition(snapName(prop));
            rooms::holdFocus(*stage, prop);
            _held = &prop;
            // Keeps the slider from jumping to the pointer: gripped at 190 with the slider at 200,
            // the grip is 10, and a pointer at 230 puts the slider at 240.
            _grip = visual->x - pointer;
            _dragged.reset();
        } else if (phase == "pressed") {
            if (_held != &prop) return;
            rooms::holdFocus(*stage, prop);
            const double x = std::floor(std::clamp(pointer + _grip, _min, _max));
            visual->x = x;
            keepApart(prop);
            // The second value is the share of the track covered: with limits 100 and 400, x 175
            // gives 75 / 300 = 0.25. The panel view scales this share to its own shorter track.
            _dragged = std::pair{x, (x - _min) / (_max - _min)};
        } else if (_held == &prop) {
            _held = nullptr;
            release(prop);
        }
    }

    // The light nearest the slider (straight-line distance, the first on a tie); 0 without lights.
    std::size_t nearestLight(const Prop& slider) const {
        std::size_t best = 0;
        double bestDistance = 0;
        for (std::size_t i = 0; i < _lights.size(); ++i) {
            const double d =
                std::hypot(_lights[i]->getX() - slider.getX(), _lights[i]->getY() - slider.getY());
            // Positions count from 1, so a best of 0 means no candidate yet and lets the first
            // light in without comparing it with the initial distance of 0.
            if (best == 0 || d < bestDistance) {
                best = i + 1;
                bestDistance = d;
            }
        }
        return best;
    }

    // Keeps only the latest lights, as many as the required sequence has: with three required, 2,
    // 4, 1 followed by 5 becomes 4, 1, 5. A wrong start therefore needs no reset.
    void addToSequence(int light) {
        _sequence.push_back(light);
        while (_sequence.size() > _required.size() && !_sequence.empty()) _sequence.erase(_sequence.begin());
    }

    // Which lights the sliders stand on: a light newly reached beeps and joins the sequence.
    void refreshLights() {
        const std::optional<double> x1 = sliderX(1);
        const std::optional<double> x2 = sliderX(2);
        // Rebuilt from nothing on each pass, so a slider between lights ends with 0, which
        // release() takes as the sign to slide it.
        std::fill(_current.begin(), _current.end(), 0);
        for (Prop* light : _lights) {
            const int i = rooms::indexOf(*light);
            record(litKey(i), false);
            const double x = light->getX();
            const auto on = [x](const std::optional<double>& at) {
                // Both ends are excluded: a light at 100 is lit from just above 90 to just below
                // 110.
                return at && x - kLightReach < *at && *at < x + kLightReach;
            };
            // With both sliders in reach of the same light, slider 1 takes it.
            const int by = on(x1) ? 1 : on(x2) ? 2 : 0;
            if (by == 0) {
                rooms::setAlpha(*light, 0.01);
                continue;
            }
            // The alpha doubles as the memory of the last pass: 1 means already lit, so a resting
            // slider adds its light once. Leaving sets 0.01 again, and coming back counts as a new
            // visit.
            if (rooms::getAlpha(*light) != 1 && !_justLoaded) {
                rooms::play(rooms::sounds::beep);
                addToSequence(i);
            }
            Prop* slider = sliderOf(by);
            if (!slider) continue;
            record(sliderKey(*slider) + "Slot", i);
            rooms::setAlpha(*light, 1);
            _current.at(placeOf(*slider)) = i;
            record(litKey(i), true);
        }
    }

    bool checkSequence() {
        // The order must match exactly. The completed test also keeps a late call from a finished
        // slide from completing the box twice.
        if (completed(_box) || _required.empty() || _sequence != _required) return false;
        completeBox();
        return true;
    }

    void completeBox() {
        record("box" + std::to_string(_box) + "Completed", true);
        // Written now because the stage is about to change and no further release may come to do
        // it.
        writeRecords();
        if (completed(1) && completed(2) && completed(3)) {
            // The hangar floor uses this flag to play the door opening once and then clears it;
            // doorsOpen is the lasting one.
            stage->setFlag("doorsJustOpened", true, kOutside);
            stage->setFlag("doorsOpen", true, kOutside);
        }
        // The light and sound come after half a second and the stage changes after a full one.
        // Touches are ignored meanwhile, since the box already counts as completed.
        stage->performWithDelay(500, [this](const Json&) {
            rooms::play(rooms::sounds::yes);
            stage->showProp("completedLight");
            stage->performWithDelay(500,
                                    [](const Json&) { kivo->theatre->changeStage("city2-hangar-hangar"); });
        });
    }

  private:
    struct Record {
        std::string name;
        Json value;
    };

    void release(Prop& slider) {
        // Empty after a press without a move, so a mere tap leaves the stored position as it was.
        if (_dragged) {
            record(sliderKey(slider) + "X", _dragged->first);
            record(sliderKey(slider) + "XNormalised", _dragged->second);
            _dragged.reset();
        }
        rooms::releaseFocus(*stage);
        if (currentLight(slider) != 0) {
            checkSequence();
        } else if (const std::size_t n = nearestLight(slider); n != 0) {
            const double x = slider.getX();
            // Relies on the first and last lights being the outermost ones. With lights from 100
            // to 300, a slider at 320 is given its own x as the target and stays put, but the
            // transition still runs and ends in the check.
            const bool beyond = x < _lights.front()->getX() || x > _lights.back()->getX();
            engine::TransitionParams params;
            params.time = 100;
            params.values = {{"x", beyond ? x : _lights[n - 1]->getX()}};
            // The check waits for the slide because the light joins the sequence only when
            // refreshLights sees the slider within its reach.
            params.onComplete = [this] { checkSequence(); };
            stage->newTransition(slider.getVisual(), params, "to", snapName(slider));
            // Recorded before the slide ends so that the write below already stores the slot the
            // slider is heading for.
            record(sliderKey(slider) + "Slot", rooms::indexOf(*_lights[n - 1]));
        }
        writeRecords();
    }

    // A slider pushed into the other stops against its far edge.
    void keepApart(Prop& moved) {
        Prop* left = sliderOf(1);
        Prop* right = sliderOf(2);
        if (!left || !right || !left->getVisual() || !right->getVisual()) return;
        auto& l = *left->getVisual();
        auto& r = *right->getVisual();
        const double lw = widthOf(*left), rw = widthOf(*right);
        if (&moved == left && l.x + lw / 2 > r.x - rw / 2) l.x = r.x - rw;
        if (&moved == right && r.x - rw / 2 < l.x + lw / 2) r.x = l.x + lw;
    }

    // Reads the visual without a check, so callers must make sure the slider has one, as keepApart
    // does. A width that is not a number counts as 0.
    static double widthOf(const Prop& prop) {
        const Json w = prop.getVisual()->get("width");
        return w.is_number() ? w.get<double>() : 0;
    }
    Prop* sliderOf(int index) const { return rooms::member(_sliders, index); }
    std::optional<double> sliderX(int index) const {
        Prop* slider = sliderOf(index);
        if (!slider) return std::nullopt;
        return slider->getX();
    }
    int currentLight(const Prop& slider) const {
        const std::size_t place = placeOf(slider);
        return place < _current.size() ? _current[place] : 0;
    }
    std::size_t placeOf(const Prop& slider) const {
        for (std::size_t i = 0; i < _sliders.size(); ++i)
            if (_sliders[i] == &slider) return i;
        return 0;
    }
    std::string sliderKey(const Prop& slider) const {
        return "box" + std::to_string(_box) + "Slider" + std::to_string(rooms::indexOf(slider));
    }
    std::string litKey(int light) const {
        return "box" + std::to_string(_box) + "Light" + std::to_string(light) + "Lit";
    }
    // The release and the next press must build the same name, or the press could not cancel the
    // slide.
    static std::string snapName(const Prop& slider) {
        return "slider" + std::to_string(rooms::indexOf(slider));
    }
    bool completed(int box) const {
        const std::string name = "box" + std::to_string(box) + "Completed";
        // A pending record outranks the stored flag, which may be older until the next write.
        for (const Record& r : _records)
            if (r.name == name) return rooms::isSet(r.value);
        return rooms::isSet(stage->getFlag(name, kPuzzle));
    }

    // The visit's own store: the stage flags get them only at a release or a completion.
    void record(const std::string& name, const Json& value) {
        // Replacing the value keeps one entry per name; refreshLights records every light on each
        // update, and appending would grow the list without end.
        for (Record& r : _records)
            if (r.name == name) {
                r.value = value;
                return;
            }
        _records.push_back({name, value});
    }
    void writeRecords() {
        for (const Record& r : _records) stage->setFlag(r.name, r.value, kPuzzle);
        _records.clear();
    }

    std::vector<Prop*> _lights;
    std::vector<Prop*> _sliders;
    // Runs parallel to _sliders: the index of the light each one stands on, or 0 for none.
    std::vector<int> _current;
    std::vector<int> _required;
    std::vector<int> _sequence;
    std::vector<Record> _records;
    std::optional<std::pair<double, double>> _dragged;
    Prop* _held = nullptr;
    double _grip = 0;
    double _min = -kHalfRange;
    double _max = kHalfRange;
    int _box = 1;
    bool _justLoaded = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(DoorControlsPuzzle, "game.stages.city2.hangar.hangar.doorControls.puzzle.stage")
