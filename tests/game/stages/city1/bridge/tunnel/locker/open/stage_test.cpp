// Inside the opened locker: its arrival sound, the book window and the baby scan's flashback.

#include <gtest/gtest.h>

#include <string>

#include "kivo/services/audio.h"
#include "tests/game/stages/city1/bridge/tunnel/tunnel_fixture.h"

namespace {

using tunnel_testing::stepFrames;
using tunnel_testing::TunnelRoom;

constexpr const char* kOpen = "city1-bridge-tunnel-locker-open";

class LockerOpen : public TunnelRoom {
  public:
    // True while the arrival sound is still playing, whichever visit started it, so a test has to
    // silence the old one before it can check for a new one.
    bool opening() const { return kivo->audio->isPlaying("tunnel-lockerOpen"); }
    // Stops the arrival sound and steps two frames, so that a later opening() is true only through
    // a new start.
    void settle() {
        kivo->audio->stop("tunnel-lockerOpen");
        stepFrames(2);
    }
};

TEST_F(LockerOpen, OpensWithItsSoundOnlyFromTheLockerOrThePuzzle) {
    struct Case {
        const char* from;
        bool sound;
    };
    for (const Case& c :
         {Case{"city1-bridge-tunnel-locker", true}, Case{"city1-bridge-tunnel-locker-puzzle", true},
          Case{"city1-bridge-tunnel-locker-open-babyScan-closeUp", false}}) {
        SCOPED_TRACE(c.from);
        enter(c.from);
        // The pass before leaves the locker with its sound perhaps still playing; without this the
        // close-up case, which expects silence, could hear it.
        settle();
        enter(kOpen);
        EXPECT_EQ(opening(), c.sound);
    }
}

TEST_F(LockerOpen, TheBookIsAWindowWhoseBackRebuildsTheLockerWithItsSound) {
    enter("city1-bridge-tunnel-locker-open-babyScan-closeUp");
    // Coming from the close-up is the silent way in, so a sound heard after the window closes
    // would have to come from the closing itself.
    enter(kOpen);
    ASSERT_FALSE(opening());
    tap("book");
    stepFrames(2);
    ASSERT_NE(kivo->theatre->getPrimaryWindow(), nullptr);
    EXPECT_EQ(kivo->theatre->getPrimaryWindow()->getName(), "city1-bridge-tunnel-locker-open-book");
    tap("back");
    stepFrames(2);
    EXPECT_EQ(kivo->theatre->getPrimaryWindow(), nullptr);
    EXPECT_EQ(currentName(), kOpen);
    // A window leaves the last visited stage alone: the locker's own arrival plays again.
    EXPECT_EQ(opening(), false);
    enter("city1-bridge-tunnel-locker");
    enter(kOpen);
    // The arrival from the locker does sound. It is stopped here so that the last check hears only
    // the rebuild behind the closing window.
    settle();
    tap("book");
    stepFrames(2);
    tap("back");
    stepFrames(2);
    EXPECT_TRUE(opening());
}

TEST_F(LockerOpen, TheBabyScanPlaysItsFlashbackOnceWithoutReplays) {
    Pockle.Settings.set("flashbacksAllowReplays", false, true);
    for (const bool seen : {false, true}) {
        SCOPED_TRACE(seen ? "seen" : "not seen yet");
        // Null stands for a flashback not seen yet. The first pass leaves the flag true, so each
        // pass writes its own start.
        kivo->flags->set("flashbackSeen-babyScan", seen ? Json(true) : Json());
        enter("city1-bridge-tunnel-locker-open-babyScan");
        stepFrames(64);
        EXPECT_EQ(kivo->flags->get("currentFlashback"), Json("babyScan"));
        EXPECT_EQ(currentName(), seen ? "city1-bridge-tunnel-locker-open-babyScan" : "flashback");
        // The flashback plays out and comes back here, now seen.
        stepFrames(240);
        EXPECT_EQ(currentName(), "city1-bridge-tunnel-locker-open-babyScan");
        EXPECT_EQ(kivo->flags->get("flashbackSeen-babyScan"), Json(true));
    }
    // The fixture's teardown does not restore this setting, so the test puts it back itself for
    // those that follow.
    Pockle.Settings.reset("flashbacksAllowReplays", true);
}

}  // namespace
