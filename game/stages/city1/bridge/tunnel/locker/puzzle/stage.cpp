/*
 * Runs the viewer puzzle: a press lights the chosen light, and the release asks the pathfinder for
 * a way to it from the light nearest the viewer. move keeps that path and step walks it one light
 * at a time, a finished slide starting the next. A step to a light stores viewerIndex and feeds
 * the sequence; on a match the locker unlocks once the slide arrives, and the opened locker
 * follows. Lights are numbered from 1 in the order of _lights, and 0 means none.
 */
#include "kivo/stage/stage.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bridge/tunnel/bridge_controls.h"
#include "game/stages/city1/bridge/tunnel/locker/viewer_position.h"
#include "kivo/core/core.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

using tunnel::kLocker;

const char* const kViewerMove = "viewer";

// Six lit buttons steer a viewer across a grid of two rows and three columns; the viewer walks
// the shortest path and every light it reaches counts towards the sliding-window sequence.
class LockerPuzzle : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(kLocker));
        stage->hideProp("back2");
        if (Prop* back = stage->getProp("back2"); back && back->getVisual()) {
            const auto& screen = engine::display::Display::current();
            // The mask is sized in content units here, so it fits the content area.
            const auto scale = pockle::MathsLibrary::calculateScaleToFit(
                back->getVisual().get(), screen.contentWidth(), screen.contentHeight());
            back->getVisual()->maskScaleX = scale.x;
            back->getVisual()->maskScaleY = scale.y;
        }
        _lights = stage->getProps("light");
        _required = rooms::intList(stage->getData("requiredSequence"));
        const Json slide = stage->getData("slideTime");
        _slideTime = slide.is_number() ? slide.get<double>() : 300;
        _light = tunnel::viewerLight(*stage, static_cast<int>(_lights.size()));
        // The light the viewer starts on counts as the first of the sequence; earlier progress is
        // not carried over from one build to the next.
        _sequence = {_light};
        int columns = 0, rows = 0;
        for (Prop* light : _lights) {
            rooms::setAlpha(*light, 0.01);
            columns = std::max(columns, tunnel::intField(*light, "column"));
            rows = std::max(rows, tunnel::intField(*light, "row"));
        }
        // viewerLight gives 1 even with no lights, so the bound keeps _lights[0] from being read
        // when the list is empty.
        if (Prop* viewer = stage->getProp("viewer"); viewer && _light <= static_cast<int>(_lights.size()))
            viewer->setPosition(_lights[_light - 1]->getX(), _lights[_light - 1]->getY());
        // Indexed by row, then column: two rows and three columns give {{1, 1, 1}, {1, 1, 1}},
        // with no cell marked differently from the rest.
        std::vector<std::vector<int>> cells(rows, std::vector<int>(columns, 1));
        _finder = std::make_unique<Core::Pathfinder>(Core::Grid(cells), 1);
    }

    void onPostBuild() override { stage->showProp("back2"); }

    void onUpdate(double) override {
        Prop* back = stage->getProp("back2");
        Prop* viewer = stage->getProp("viewer");
        if (!back || !viewer || !back->getVisual() || !viewer->getVisual()) return;
        // Mask offsets are relative to back2 itself: a viewer at 300 and back2 at 240 give 60.
        // Setting them on each update makes the mask follow the viewer during a slide.
        back->getVisual()->maskX = viewer->getVisual()->x - back->getVisual()->x;
        back->getVisual()->maskY = viewer->getVisual()->y - back->getVisual()->y;
    }

    void onPropPress(Prop& prop, const Json& point) override {
        Prop* light = target(prop, point);
        if (!light) return;
        rooms::pressLitButton(*light, "tunnel-lockerPress");
        _pressed = light;
    }

    void onPropRelease(Prop& prop, const Json& point) override {
        Prop* light = target(prop, point);
        if (!light) return;
        // The light lit on the press goes out too when the pointer let go over another one.
        if (_pressed && _pressed != light) rooms::setAlpha(*_pressed, 0.01);
        _pressed = nullptr;
        rooms::releaseLitButton(*light, "tunnel-lockerBeep");
        if (Prop* viewer = stage->getProp("viewer")) {
            const std::size_t from = nearest(viewer->getX(), viewer->getY());
            const std::size_t to = numberOf(*light);
            if (from && to)
                move(_finder->getPath(tunnel::intField(*_lights[from - 1], "column"),
                                      tunnel::intField(*_lights[from - 1], "row"),
                                      tunnel::intField(*light, "column"), tunnel::intField(*light, "row")));
        }
        if (prop.getID() == "screen") kivo->messages->show("|The buttons control the viewer, apparently.|");
    }

    // The slide's onComplete captures this, so the slide must not outlive the script.
    void onDestroy() override { Pockle.Transition.cancel(kViewerMove); }

  private:
    // The light a press or release acts on: the light itself, or the one nearest the pointer.
    Prop* target(Prop& prop, const Json& point) const {
        const std::string id = prop.getID();
        if (id == "light") return &prop;
        if (id != "screen" && id != "viewer") return nullptr;
        // The pointer arrives in content coordinates, while the lights are compared in those of
        // the layer.
        const auto at = stage->contentToLayer(point.value("x", 0.0), point.value("y", 0.0));
        const std::size_t n = nearest(at.x, at.y);
        return n ? _lights[n - 1] : nullptr;
    }

    std::size_t numberOf(const Prop& light) const {
        for (std::size_t i = 0; i < _lights.size(); ++i)
            if (_lights[i] == &light) return i + 1;
        return 0;
    }

    // Nearest by distance to the light's position; on a tie the first in light order.
    std::size_t nearest(double x, double y) const {
        std::size_t best = 0;
        double bestDistance = 0;
        for (std::size_t i = 0; i < _lights.size(); ++i) {
            const auto d = pockle::MathsLibrary::distanceBetweenVectors(
                pockle::MathsLibrary::Point{x, y},
                pockle::MathsLibrary::Point{_lights[i]->getX(), _lights[i]->getY()});
            // best == 0 lets the first measured light in, and the strict comparison keeps the
            // earlier of two equals: distances 40, 25, 25 give light 2.
            if (d && (best == 0 || *d < bestDistance)) {
                best = i + 1;
                bestDistance = *d;
            }
        }
        return best;
    }

    // Turns a path node back into a light number through the same column and row fields that gave
    // the path its ends.
    std::size_t lightAt(int column, int row) const {
        for (std::size_t i = 0; i < _lights.size(); ++i)
            if (tunnel::intField(*_lights[i], "column") == column &&
                tunnel::intField(*_lights[i], "row") == row)
                return i + 1;
        return 0;
    }

    bool unlocked() const { return rooms::isSet(stage->getFlag("lockerUnlocked", kLocker)); }

    void move(const std::vector<engine::PathNode>& path) {
        // A request made during a slide is dropped, not queued, and none is taken after unlocking.
        if (path.empty() || Pockle.Transition.get(kViewerMove) || unlocked()) return;
        // The first node is where the viewer stands.
        _path.assign(path.begin() + 1, path.end());
        // From column 1 to column 3 of one row the path has three nodes, so two remain to walk; if
        // the path was just the start node, step returns at once.
        step();
    }

    void step() {
        if (_path.empty()) return;
        const engine::PathNode node = _path.front();
        _path.erase(_path.begin());
        const std::size_t n = lightAt(node.x, node.y);
        Prop* viewer = stage->getProp("viewer");
        if (!n || !viewer || !viewer->getVisual()) return;
        _light = static_cast<int>(n);
        // Stored before the slide, so a player who leaves midway finds the viewer at this light
        // next time.
        stage->setFlag("viewerIndex", _light, kLocker);
        // Judged now but acted on in onComplete, so the locker unlocks when the viewer has
        // arrived.
        const bool matches = rooms::slidingWindow(_sequence, _light, _required);
        engine::TransitionParams params;
        params.time = _slideTime;
        params.values = {{"x", _lights[n - 1]->getVisual()->x}, {"y", _lights[n - 1]->getVisual()->y}};
        // Cancelling frees the name, so move can accept a new path after the last step. Nodes left
        // over after a match are still walked, and the unlocked test keeps solve from running
        // twice.
        params.onComplete = [this, matches] {
            Pockle.Transition.cancel(kViewerMove);
            if (matches && !unlocked()) solve();
            step();
        };
        Pockle.Transition.cancel(kViewerMove);
        Pockle.Transition.to(viewer->getVisual(), params, kViewerMove);
    }

    void solve() {
        // Set at once, so move refuses further requests in the half second before the stage
        // changes.
        stage->setFlag("lockerUnlocked", true, kLocker);
        // A library timer: the opened locker comes even when the player has left first.
        Pockle.Timer.performWithDelay(
            500, [](const Json&) { kivo->theatre->changeStage(std::string(kLocker) + "-open"); });
    }

    // Borrowed from the stage; element i is light i + 1.
    std::vector<Prop*> _lights;
    std::vector<int> _required;
    std::vector<int> _sequence;
    // Nodes still to be walked, the next one first.
    std::vector<engine::PathNode> _path;
    std::unique_ptr<Core::Pathfinder> _finder;
    Prop* _pressed = nullptr;
    double _slideTime = 300;
    int _light = 1;
};

}  // namespace

KIVO_ROOM_SCRIPT(LockerPuzzle, "game.stages.city1.bridge.tunnel.locker.puzzle.stage")
