/*
 * Plays a fixed chain of fades and delays in which each step starts the next from its completion.
 * Two layers of props, one sharp and one blurred on top of it, give the effect: fading the blurred
 * layer out reveals the sharp one, and the animations of the layer not in use are paused. The
 * black prop covers the start and the end, and end() moves on to the starting room.
 */
#include "kivo/stage/stage.h"

#include <functional>
#include <string>
#include <vector>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/presentation/cinematic.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/messages.h"

namespace {

// The prologue's first scene: the view blurs and sharpens twice, goes black, shows the title and
// hands over to the starting room after 13 seconds. Everything runs on the stage's own timers.
class OpeningCutscene : public RoomScript {
  public:
    void onBuild() override {
        if (kivo->cinematic) kivo->cinematic->start(nullptr, true);
        _sharp = stage->getPropsWithProperty("isFocused", true);
        _blurred = stage->getPropsWithProperty("isBlurred", true);
        stage->showProp("black");
        play(_sharp, false);
        play(_blurred, true);
        fade("black", 0.01, 1000, 1000, [this] { wakeUp(); });
    }

    void onUpdate(double) override {
        // Repeated every frame, so a cursor or HUD that something else brings back is hidden again
        // at the next update.
        Pockle.Cursor.hide();
        if (kivo->hud) kivo->hud->hide();
    }

  private:
    using Step = std::function<void()>;

    // Only animations pause and resume; the rest of a layer stays as it is.
    static void play(const std::vector<Prop*>& layer, bool running) {
        for (Prop* prop : layer)
            if (auto* anim = dynamic_cast<Animation*>(prop)) running ? anim->resume() : anim->pause();
    }

    void fade(Prop* prop, double alpha, double time, double delay, Step done) {
        engine::TransitionParams params;
        params.time = time;
        params.delay = delay;
        params.values = {{"alpha", alpha}};
        if (done) params.onComplete = std::move(done);
        // A prop without a visual starts no transition, so done is not called; a step that must
        // follow in any case needs its own fallback, as in title().
        if (prop && prop->getVisual()) stage->newTransition(prop->getVisual(), params);
    }
    void fade(std::string_view id, double alpha, double time, double delay, Step done) {
        fade(stage->getProp(id), alpha, time, delay, std::move(done));
    }
    // The step after a group fade follows the group's first prop.
    void fadeBlurred(double alpha, Step done) {
        // With no blurred props there is no fade to wait for, so the next step runs at once.
        if (_blurred.empty()) {
            done();
            return;
        }
        // Only the first fade carries the next step, or the chain would split into one copy for
        // each prop. That first prop must have a visual.
        for (std::size_t i = 0; i < _blurred.size(); ++i)
            fade(_blurred[i], alpha, 1000, 0, i == 0 ? done : nullptr);
    }
    void after(double ms, Step step) {
        stage->performWithDelay(ms, [step](const Json&) { step(); });
    }

    void wakeUp() {
        // wakeUp() runs 2 seconds into the scene, so this line comes at 5.5 seconds, while the
        // view is sharpening for the second time.
        after(3500, [] { kivo->audio->play("will-locations-will_whatHappened"); });
        after(500, [this] {
            kivo->audio->play("will-locations-will_ughhh");
            play(_blurred, false);
            play(_sharp, true);
            fadeBlurred(0.01, [this] {
                // The blurred layer is at 0.01 now, so its animations can rest until blurAgain()
                // needs them.
                play(_blurred, false);
                after(500, [this] { blurAgain(); });
            });
        });
    }

    void blurAgain() {
        play(_sharp, false);
        play(_blurred, true);
        fadeBlurred(1, [this] {
            play(_sharp, true);
            fadeBlurred(0.01, [this] { focused(); });
        });
    }

    void focused() {
        play(_blurred, false);
        play(_sharp, true);
        after(1000, [] { kivo->messages->hide(); });
        fade("black", 1, 1000, 1000, [this] { title(); });
    }

    void title() {
        play(_sharp, false);
        play(_blurred, false);
        Prop* text = stage->getProp("text");
        if (text && text->getVisual()) {
            engine::TransitionParams grow;
            // Growth would take 6.5 seconds with its delay, but end() comes 5 seconds after
            // title() starts, so the text is still growing when the scene is left.
            grow.time = 6000;
            grow.delay = 500;
            grow.values = {{"xScale", 1.2}, {"yScale", 1.2}};
            stage->newTransition(text->getVisual(), grow);
        }
        fade(text, 1, 1500, 500, [this, text] { fade(text, 0.01, 1500, 1500, [this] { end(); }); });
        // Stands in for the two text fades, whose completions would not come without a visual; the
        // scene then ends half a second sooner.
        if (!text || !text->getVisual()) after(4500, [this] { end(); });
    }

    void end() {
        if (kivo->cinematic) kivo->cinematic->stop(nullptr, false);
        // The HUD stays hidden into the starting room, which shows it again once its tutorial
        // question is answered.
        if (kivo->hud) kivo->hud->hide();
        kivo->theatre->changeStage("city1-bridge-room");
    }

    std::vector<Prop*> _sharp;
    std::vector<Prop*> _blurred;
};

}  // namespace

KIVO_ROOM_SCRIPT(OpeningCutscene, "game.stages.city1.bridge.room.openingCutscene.stage")
