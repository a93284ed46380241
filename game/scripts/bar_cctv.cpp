/*
 * Runs a television whose channel and showing state live in flags of the main TV stage, so its
 * view stages agree on the camera. Releasing the "channel" prop advances those flags and changes
 * stage; onBuild() then shows the matching "cctv" prop. For the cellar view, onUpdate() compares
 * the button's stored press time with the wall clock and starts the wall's slide partway if the
 * player came late, and onAnim() flips the stored side when the slide ends.
 */
#include <array>
#include <cmath>
#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

constexpr const char* kTv = "city1-bar-inside-bar-tv";
constexpr const char* kButton = "city1-bar-inside-bar-button";
constexpr const char* kSubRoom = "city1-bar-inside-cellar-subRoom";
constexpr std::array<const char*, 4> kChannels = {"outside", "poker", "hall", "cellar"};

// The bar television's security cameras. The cellar view replays the sliding wall a few seconds
// after the red button, timed by the wall clock so that it lines up wherever the player is.
class BarCctv : public RoomScript {
  public:
    void onBuild() override {
        _cellar = {};
        _running = false;
        // Only the first prop on the cellar channel counts; if it isn't an Animation, _cellar
        // stays empty and the wall logic does nothing.
        for (Prop* cctv : stage->getProps("cctv"))
            if (cctv->getProperty("channel") == Json("cellar")) {
                if (auto* anim = dynamic_cast<Animation*>(cctv)) _cellar = anim->weak();
                break;
            }
        if (Animation* anim = cellar()) {
            const Json side = stage->getFlag("sliderPosition", kSubRoom);
            if (side.is_string()) anim->setSequence(side.get<std::string>());
            rest(*anim);
        }
        if (!stage->getFlag("cctvChannel", kTv).is_string()) stage->setFlag("cctvChannel", "outside", kTv);
        const Json channel = stage->getFlag("cctvChannel", kTv);
        const bool showing = rooms::isSet(stage->getFlag("cctvShowing", kTv));
        if (showing) {
            if (Prop* noise = stage->getProp("static")) {
                noise->hide();
                if (auto* anim = dynamic_cast<Animation*>(noise)) anim->pause();
            }
        }
        for (Prop* cctv : stage->getProps("cctv")) {
            if (showing && cctv->getProperty("channel") == channel)
                cctv->show();
            else
                cctv->hide();
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "channel") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "channel") return;
        rooms::releaseFocus(*stage);
        nextChannel();
        rooms::playVariant("bar-channelChange", 8);
    }

    void onUpdate(double) override {
        const Json pressed = stage->getFlag("buttonPressedTime", kButton);
        if (!pressed.is_number()) return;
        Animation* anim = cellar();
        if (!anim) return;  // left for a stage that has the wall
        const auto elapsed = pockle::epochSeconds() - static_cast<std::int64_t>(pressed.get<double>());
        // Seven seconds or more with no slide under way means the slide was missed, so the wall
        // goes straight to its new side.
        if (elapsed >= 7 && !_running) {
            onAnim();
        } else if (elapsed >= 5) {
            // Each second past the fifth skips a fifth of the frames. With 50 frames the step is
            // 10: at 5 seconds start is 0, raised to 1, the frame rest() uses; at 6 seconds it is
            // 10. Once _running is set, later updates leave the animation to play on.
            const int frames = anim->countFrames(anim->getCurrentSequence());
            const int step = frames / 5;
            int start = static_cast<int>((elapsed - 5) * step);
            if (start == 0) start = 1;
            if (start < frames && !_running) {
                _running = true;
                anim->setFrame(start);
                anim->resume();
            }
        }
    }

    bool onGoToPreviousStage() override {
        // Leaving mid-slide can complete the move at once; without the parameter the press time
        // stays set and a later cellar view picks the slide up from the clock.
        if (_running && rooms::isSet(params.value("endAnimOnGoToPreviousStage", Json()))) onAnim();
        return false;
    }

    // The wall has moved: it rests on its new side.
    void onAnim() {
        Animation* anim = cellar();
        if (!anim) return;
        anim->stop();
        // Clearing the press time makes onUpdate() return early, so one press moves the wall once.
        stage->setFlag("buttonPressedTime", nullptr, kButton);
        const Json side = stage->getFlag("sliderPosition", kSubRoom);
        // A value other than "right", an unset flag included, counts as left and moves to "right".
        const std::string next = side == Json("right") ? "left" : "right";
        stage->setFlag("sliderPosition", next, kSubRoom);
        anim->setSequence(next);
        rest(*anim);
        _running = false;
    }

    void nextChannel() {
        const Json stored = stage->getFlag("cctvChannel", kTv);
        // An unknown stored channel counts as index 0. From "hall", index 2, the next stage is
        // "city1-bar-inside-bar-tv-cctv-cellar"; from "cellar" the index would be 4, so the flags
        // go back to "outside" with nothing showing and the plain TV stage returns.
        std::size_t place = 0;
        for (std::size_t i = 0; i < kChannels.size(); ++i)
            if (stored == Json(kChannels[i])) place = i;
        const std::size_t next = place + 1;
        if (next >= kChannels.size()) {
            stage->setFlag("cctvChannel", kChannels[0], kTv);
            stage->setFlag("cctvShowing", false, kTv);
            kivo->theatre->changeStage(kTv);
        } else {
            stage->setFlag("cctvChannel", kChannels[next], kTv);
            stage->setFlag("cctvShowing", true, kTv);
            kivo->theatre->changeStage(std::string(kTv) + "-cctv-" + kChannels[next]);
        }
        kivo->messages->show("|Nothing good is ever on.|");
    }

  private:
    Animation* cellar() const { return dynamic_cast<Animation*>(_cellar.get()); }

    void rest(Animation& anim) {
        anim.setFrame(1);
        anim.setListener([this](const Json& notice, Animation&) {
            if (notice.value("phase", "") == "ended") onAnim();
        });
        anim.stop();
    }

    WeakHandle<Prop> _cellar;
    bool _running = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(BarCctv, "game.scripts.barCCTV")
