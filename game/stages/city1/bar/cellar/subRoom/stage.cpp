/*
 * Picks one of two wall animations from the saved side and the time of the red button's press.
 * Both are first reset and hidden; then one is shown, playing after a fresh press or resting on
 * its last frame otherwise. A fresh press flips the saved side and is then cleared, so it moves
 * the wall only once.
 */
#include "kivo/stage/stage.h"

#include <cstdint>
#include <string>

#include "game/scripts/room_idioms.h"
#include "game/stages/city1/bar/bar_names.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"

namespace {

// The sliding wall: a red-button press less than 7 seconds old moves it while the player watches;
// an older one is left for the television's cellar feed to complete.
class SubRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string(bar::kCellar));
        const std::int64_t now = pockle::epochSeconds();
        const Json pressed = stage->getFlag("buttonPressedTime", bar::kRedButton);
        for (const char* id : {"leftAnim", "rightAnim"}) {
            Animation* wall = anim(id);
            if (!wall) continue;
            wall->pause();
            wall->hide();
            wall->setFrame(1);
            wall->setListener([this](const Json& notice, Animation&) {
                if (notice.value("phase", "") != "ended") return;
                for (const char* other : {"leftAnim", "rightAnim"})
                    if (Animation* a = anim(other)) a->pause();
            });
            wall->stop();
        }
        // Whatever is not "right", an unset flag included, counts as left.
        std::string side = stage->getFlag("sliderPosition", bar::kWall) == Json("right") ? "right" : "left";
        // The press time loses its fraction first: a press at 100.9 becomes 100, so it is fresh at
        // 106 and old at 107. A cleared press is no number and fails the first test.
        if (pressed.is_number() && now - static_cast<std::int64_t>(pressed.get<double>()) < 7) {
            side = side == "left" ? "right" : "left";
            // Saved before the animation has played, so leaving midway still counts as moved.
            stage->setFlag("sliderPosition", side, bar::kWall);
            if (Animation* wall = anim(side + "Anim")) {
                wall->show();
                wall->resume();
            }
            stage->setFlag("buttonPressedTime", nullptr, bar::kRedButton);
        } else if (Animation* wall = anim(side + "Anim")) {
            wall->show();
            wall->setFrame(wall->countFrames(wall->getCurrentSequence()));
            wall->stop();
        }
    }

  private:
    Animation* anim(const std::string& id) const { return dynamic_cast<Animation*>(stage->getProp(id)); }
};

}  // namespace

KIVO_ROOM_SCRIPT(SubRoom, "game.stages.city1.bar.cellar.subRoom.stage")
