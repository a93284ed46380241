/*
 * Runs a short timed sequence around a video and then leaves for a room picked by the flashback's
 * id. onBuild reads the id and waits 500 ms before loadVideo, which either skips straight to the
 * return room when the frontend is open, or schedules the playback and the calls to end. The steps
 * are static functions that share one State, whose ended flag makes the ending happen once.
 */
#include "kivo/stage/stage.h"

#include <map>
#include <memory>
#include <string>

#include "engine/display/display.h"
#include "engine/display/rect.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/presentation/cinematic.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/visuals/video_group.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"

namespace {

const std::map<std::string, std::string, std::less<>>& returnStages() {
    static const std::map<std::string, std::string, std::less<>> table = {
        {"babyScan", "city1-bridge-tunnel-locker-open-babyScan"},
        {"pregnant", "city1-apartment-inside-bedroom"},
        {"drivingNoCar", "city1-bridge-outside"},
        {"driving", "city1-bridge-outside-phone"},
        {"carSinking", "city1-apartment-inside-investigationRoom"},
        {"note", "city1-bridge-room2-hole-open"},
    };
    return table;
}

// Plays the flashback named by "currentFlashback" and returns to the room that started it. Its
// timers are plain ones, so each step first checks that this build of the stage is still the
// current one: after a menu, a load or a new game they do nothing.
class Flashback : public RoomScript {
  public:
    void onBuild() override {
        kivo->theatre->setPreviousStageName(std::nullopt);
        const Json current = kivo->flags->get("currentFlashback");
        _state->id = current.is_string() ? current.get<std::string>() : "";
        Pockle.Cursor.disable();
        Pockle.Cursor.hide();
        // Copies are captured rather than this, so the callback can still run after the script
        // object is gone.
        auto state = _state;
        const auto self = stage->weak();
        Pockle.Timer.performWithDelay(500, [state, self](const Json&) { loadVideo(state, self); });
    }

    void onUpdate(double) override {
        // Repeated on every update, so the HUD goes away again if something shows it meanwhile;
        // onDestroy brings it back.
        if (kivo->hud) kivo->hud->hide();
    }

    void onDestroy() override {
        if (_state->cover) {
            _state->cover->removeSelf();
            _state->cover.reset();
        }
        if (kivo->hud) kivo->hud->show();
        Pockle.Cursor.enable();
        // Left before its end (a load, a new game): its sound does not play on into the next room.
        if (!_state->id.empty() && kivo->audio) kivo->audio->stop("flashbacks-" + _state->id);
    }

  private:
    struct State {
        std::string id;
        bool ended = false;
        std::shared_ptr<engine::display::Rect> cover;
    };

    // The handle may outlive the stage, and a stage may outlive its turn as the current one; null
    // is returned for both, and callers stop there.
    static Stage* ifCurrent(const WeakHandle<Stage>& self) {
        Stage* s = self.get();
        return s && kivo->theatre && kivo->theatre->getCurrentStage() == s ? s : nullptr;
    }

    // An unknown id gives an empty name, and the callers then skip changeStage.
    static std::string returnStage(const std::string& id) {
        auto it = returnStages().find(id);
        return it == returnStages().end() ? std::string() : it->second;
    }

    static void loadVideo(const std::shared_ptr<State>& state, const WeakHandle<Stage>& self) {
        Stage* s = ifCurrent(self);
        if (!s) return;
        // With the frontend open nothing is played, but the flashback still counts as seen and the
        // return still happens.
        if (kivo->frontend && kivo->frontend->isOpen()) {
            state->ended = true;
            if (kivo->cinematic) kivo->cinematic->stop(true);
            kivo->flags->set("flashbackSeen-" + state->id, true);
            const std::string target = returnStage(state->id);
            if (!target.empty()) kivo->theatre->changeStage(target);
            if (kivo->audio) kivo->audio->stop("flashbacks-" + state->id);
            return;
        }
        Prop* prop = s->getProp(state->id);
        auto video = prop ? std::dynamic_pointer_cast<VideoGroup>(prop->getVisual()) : nullptr;
        if (video) {
            video->load();
            video->setListener([state, self](const Json& event) {
                if (event.value("phase", "") == "ended") end(state, self);
            });
        }
        // Ending does not depend on the video: the listener and this timer both call end, and the
        // first one wins. Playback starts 1000 ms from here and this timer fires at 2000 ms, so at
        // most about a second is shown, and a missing video still leads back.
        Pockle.Timer.performWithDelay(2000, [state, self](const Json&) { end(state, self); });
        if (Pockle.Device.isWindows()) s->flash();
        Pockle.Timer.performWithDelay(1000, [state, self](const Json&) {
            Stage* s = ifCurrent(self);
            if (!s || state->ended) return;
            if (kivo->cinematic) kivo->cinematic->start(nullptr, true);
            if (kivo->audio) kivo->audio->play("flashbacks-" + state->id);
            // Looked up again after the wait, instead of keeping the pointer from before it.
            Prop* prop = s->getProp(state->id);
            if (auto video = prop ? std::dynamic_pointer_cast<VideoGroup>(prop->getVisual()) : nullptr) {
                prop->show();
                video->play();
            }
        });
    }

    static void end(const std::shared_ptr<State>& state, const WeakHandle<Stage>& self) {
        Stage* s = ifCurrent(self);
        if (!s || state->ended) return;
        // Set before the rest of the ending, so that a later call from the timer or the listener
        // returns at the check above.
        state->ended = true;
        // The transition out starts from black.
        const auto& screen = engine::display::Display::current();
        auto cover = std::make_shared<engine::display::Rect>(5000, 5000);
        cover->setFillColor({0, 0, 0, 1});
        const auto centre = s->contentToLayer(screen.contentCenterX(), screen.contentCenterY());
        cover->x = centre.x;
        cover->y = centre.y;
        s->getVisual()->insert(cover);
        // Stored before changeStage, so that onDestroy finds the cover to remove when this stage
        // goes.
        state->cover = cover;
        if (kivo->cinematic) kivo->cinematic->stop(true);
        kivo->flags->set("flashbackSeen-" + state->id, true);
        const std::string target = returnStage(state->id);
        if (!target.empty()) kivo->theatre->changeStage(target);
        if (kivo->audio) kivo->audio->stop("flashbacks-" + state->id);
        // Holds whichever stage is current after the changeStage call; the sound plays 500 ms
        // later only if that stage still is.
        const auto room =
            kivo->theatre->getCurrentStage() ? kivo->theatre->getCurrentStage()->weak() : WeakHandle<Stage>();
        Pockle.Timer.performWithDelay(500, [room](const Json&) {
            if (ifCurrent(room) && kivo->audio) kivo->audio->play("generic-flashback");
        });
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace

KIVO_ROOM_SCRIPT(Flashback, "game.stages.flashback.stage")
