/*
 * Moves a plane along a straight line and keeps its sound in step, both governed by _frames, a
 * counter that wraps at kLoop. onBuild() places the plane from that counter through flyPlane(),
 * then onUpdate() shifts it a little each frame, corrects the volume for the stage and restarts
 * plane and sound at the wrap. Event listeners, registered once and shared by successive stages,
 * silence the sound on certain changes of place; _owner records which stage may remove them.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"

namespace {

constexpr const char* kSound = "hangar-flyby";
// Length of the loop in updates, so _frames runs from 0 to 722.
constexpr int kLoop = 723;

// How loud the plane is heard, by stage name.
const std::map<std::string, double, std::less<>>& volumes() {
    // Built once, on first use. Keys use dashes throughout, as factorOf() produces them; a name
    // missing here leaves the volume alone, while a 0 mutes a sound that is playing.
    static const std::map<std::string, double, std::less<>> table = [] {
        std::map<std::string, double, std::less<>> t;
        for (const char* name : {"city2-hangar-outside", "city2-hangar-outside-flag", "city2-hangar-alley",
                                 "city2-hangar-alley-targets", "city2-hangar-clock", "city2-hangar-ladder",
                                 "city2-hangar-ladder-thermometer"})
            t[name] = 1;
        t["city2-hangar-controlTower"] = 0.5;
        for (const char* view : {"-computer", "-computer-clue", "-computer-incorrect", "-computer-questions",
                                 "-computer-startingScreen", "-drawer", "-drawer-screen", "-pinboard",
                                 "-radar", "-table", "-teaStation", "-teaStation-tea"})
            t[std::string("city2-hangar-controlTower") + view] = 0.5;
        t["city2-hangar-hangar"] = 0.5;
        for (const char* view :
             {"-bopit", "-crates", "-doorControls", "-doorControls-puzzle", "-plane", "-signs",
              "-thermometer", "-thermometer-empty", "-thermometer-inspect", "-yellowBox", "-yellowBox-open"})
            t[std::string("city2-hangar-hangar") + view] = 0.5;
        for (const char* name :
             {"city2-hangar-lowerRoom", "city2-hangar-lowerRoom-binaryBox",
              "city2-hangar-lowerRoom-circlePuzzle", "city2-hangar-yellowBox", "city2-hangar-yellowBox-open"})
            t[name] = 0.25;
        for (const char* name : {"world-temple-outside-entrance", "city2-house", "city2-motel"}) t[name] = 0;
        return t;
    }();
    return table;
}

// An aeroplane crossing the sky on a fixed loop, its sound louder or quieter by stage. The loop
// frame carries over from stage to stage.
class Flyby : public RoomScript {
  public:
    ~Flyby() override { stopListening(); }

    void onBuild() override {
        _plane.reset();
        Prop* plane = stage->getProp("flyingPlane");
        // Held weakly, so a plane destroyed with its stage drops out of flies() and of the
        // movement by itself.
        if (plane && plane->getVisual()) _plane = plane->getVisual();
        if (flies()) {
            flyPlane(_frames);
        } else {
            kivo->audio->stop(kSound);
        }
        listen();
        // The listening now belongs to this build: the stage before it, destroyed a frame
        // later, must not end it.
        _owner = stage->weak();
    }

    void onUpdate(double dt) override {
        ++_frames;
        if (_frames >= kLoop) _frames = 0;
        if (auto factor = factorOf(*stage))
            if (auto channel = Pockle.Audio.getChannel(kSound)) {
                // With sfx at 0.8 and a factor of 0.5, 0.4 is the level compared, but 0.5 is what
                // is set. The comparison spares a call on frames where the level is already right.
                const double wanted = Pockle.Audio.getVolume("sfx").value_or(1) * *factor;
                // The handle factor is multiplied by the type volume where it is applied.
                if (Pockle.Audio.getVolume(*channel) != wanted) Pockle.Audio.setHandleVolume(kSound, *factor);
            }
        if (auto plane = _plane.lock()) {
            plane->x += _dx * speed() * dt;
            plane->y += _dy * speed() * dt;
        }
        // The stop comes first because flyPlane() starts the sound only when it isn't playing.
        if (_frames == 0) {
            kivo->audio->stop(kSound);
            // A stage that neither shows the plane nor hears it stays quiet after the wrap too.
            if (flies()) flyPlane(0);
        }
    }

    void onReset() override { kivo->audio->stop(kSound); }

    void onDestroy() override {
        if (_owner.get() == stage) stopListening();
    }

    void flyPlane(int frame) {
        // At frame 241 t is one third: the plane stands at centre - 2500 + 1500 = centre - 1000,
        // and y is -450 + 830 / 3, about -173. The direction is scaled to length 1, here about
        // (0.98, 0.18), so speed() alone sets the pace.
        const double t = static_cast<double>(frame) / kLoop;
        const double sx = startX(), sy = -450, fx = finishX(), fy = 380;
        const double length = std::hypot(fx - sx, fy - sy);
        _dx = (fx - sx) / length;
        _dy = (fy - sy) / length;
        if (auto plane = _plane.lock()) {
            plane->x = sx + t * (fx - sx);
            plane->y = sy + t * (fy - sy);
        }
        if (!kivo->audio->isPlaying(kSound)) kivo->audio->play(kSound);
    }

    int loopFrame() const { return _frames; }
    bool isListening() const { return !_listeners.empty(); }

  private:
    static double centre() { return engine::display::Display::current().contentCenterX(); }
    static double startX() { return centre() - 2500; }
    static double finishX() { return centre() + 2000; }
    // The horizontal distance of 4500 over 723 * 1.4 = 1012.2 gives about 4.45 units per unit of
    // dt.
    static double speed() { return std::abs(finishX() - startX()) / (kLoop * 1.4); }

    static std::optional<double> factorOf(const Stage& s) {
        std::string name = s.getName();
        // Slashes in a stage name become dashes so that it can match the table's keys.
        std::replace(name.begin(), name.end(), '/', '-');
        auto it = volumes().find(name);
        return it == volumes().end() ? std::nullopt : std::optional<double>(it->second);
    }

    // A plane on the stage is enough, even unheard; a factor of 0 and no factor both count as
    // silent.
    bool flies() const { return !_plane.expired() || factorOf(*stage).value_or(0) > 0; }

    void listen() {
        // A stage built while the previous one's listeners are still registered reuses them, so no
        // event is handled twice.
        if (!_listeners.empty()) return;
        auto& events = engine::runtime().events();
        _listeners.push_back(events.addEventListener("locationChanged", [](const Json& e) {
            if (e.value("id", Json()) != Json("hangar")) kivo->audio->stop(kSound);
            return false;
        }));
        _listeners.push_back(events.addEventListener("areaChanged", [](const Json& e) {
            if (e.value("id", Json()) == Json("world")) kivo->audio->stop(kSound);
            return false;
        }));
        _listeners.push_back(events.addEventListener("kivo", [](const Json& e) {
            if (e.value("type", "") == "stage" && e.value("phase", "") == "loaded" &&
                e.value("stage", Json()) == Json("newChapter"))
                kivo->audio->stop(kSound);
            return false;
        }));
    }

    void stopListening() {
        for (auto id : _listeners) engine::runtime().events().removeEventListener(id);
        _listeners.clear();
    }

    std::vector<engine::ListenerId> _listeners;
    WeakHandle<Stage> _owner;
    std::weak_ptr<engine::display::DisplayObject> _plane;
    int _frames = 0;
    double _dx = 0;
    double _dy = 0;
};

}  // namespace

KIVO_ROOM_SCRIPT(Flyby, "game.scripts.flyby")
