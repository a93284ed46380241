/*
 * Steps two props through a list of states taken from the script's parameters, counting frames
 * rather than time. onBuild() finds the props and shows the first state, and onUpdate() moves
 * along the list and sets the current state on both props every frame, which keeps them in step.
 * Either prop may be absent.
 */
#include <string>
#include <vector>

#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"

namespace {

// The crossing lights seen from the hub and their reflection in the water, stepping through
// their states on a frame count.
class TrafficLights : public RoomScript {
  public:
    void onBuild() override {
        _lights = dynamic_cast<States*>(stage->getProp("trafficLights"));
        _water = dynamic_cast<States*>(stage->getProp("water"));
        const Json sequence = params.value("sequence", Json::array());
        if (sequence.is_array())
            for (const auto& entry : sequence)
                if (entry.is_string()) _sequence.push_back(entry.get<std::string>());
        const Json delay = params.value("sequenceDelay", Json());
        _delay = delay.is_number() ? delay.get<long>() : 0;
        if (!_sequence.empty()) _state = _sequence.front();
        apply();
    }

    void onUpdate(double) override {
        ++frames;
        // With a delay of 60 and three states, frames 60, 120 and 180 select the first, second and
        // third, and 180 also restarts the count. The first state, already set by onBuild(),
        // therefore lasts until frame 120 in the first round. A delay of 0 never matches, as
        // frames is at least 1 here, so the first state stays.
        for (std::size_t i = 1; i <= _sequence.size(); ++i)
            if (frames == _delay * static_cast<long>(i)) {
                _state = _sequence[i - 1];
                if (i == _sequence.size()) frames = 0;
            }
        apply();
    }

    long frames = 0;
    const std::string& state() const { return _state; }

  private:
    void apply() {
        if (_state.empty()) return;
        if (_lights) _lights->setState(_state);
        if (_water) _water->setState(_state);
    }

    States* _lights = nullptr;
    States* _water = nullptr;
    std::vector<std::string> _sequence;
    long _delay = 0;
    std::string _state;
};

}  // namespace

KIVO_ROOM_SCRIPT(TrafficLights, "game.stages.city1.bridge.outside.trafficLights")
