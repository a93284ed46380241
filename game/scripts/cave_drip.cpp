#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/stage.h"

namespace {

constexpr const char* kTimer = "caveDrip";

// Drips at random intervals. Each stage drips on its own timer: the old stage is destroyed a
// frame after the next one was built, and must not take that one's timer with it.
class CaveDrip : public RoomScript {
  public:
    void onBuild() override { schedule(*stage); }

    void onDestroy() override {
        // The stage only cancels the timer it started itself.
        stage->cancelTimer(kTimer);
    }

  private:
    void schedule(Stage& owner) {
        const double delay = Pockle.Random.inRange(1000, 6000);
        auto self = owner.weak();
        owner.performWithDelay(
            delay,
            [this, self](const Json&) {
                Stage* owner = self.get();
                if (!owner) return;
                owner->cancelTimer(kTimer);
                rooms::playVariant("temple-drip", 2);
                schedule(*owner);
            },
            1, kTimer);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(CaveDrip, "game.scripts.caveDrip")
