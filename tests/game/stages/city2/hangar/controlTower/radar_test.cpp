// The tower's radar on its real definition: a known plane's clip, the refusal of an unknown
// identification, and the still picture of where the plane stands.

#include <string>

#include "game/scripts/puzzle_idioms.h"
#include "kivo/services/audio.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/props/label.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

constexpr const char* kRadar = "city2-hangar-controlTower-radar";

// The tests type an identification through the stage's own keypad buttons, then read the result
// from the output label and from which camera picture is visible.
class TowerRadar : public RoomFixture {
  protected:
    // Presses and releases one button per digit, with two frames after each for the stage to
    // react. A digit without a button fails the assertion and ends only this helper; the calling
    // test runs on.
    static void type(const std::string& digits) {
        for (char c : digits) {
            Prop* key = nullptr;
            // Buttons are found by their "value" field, a one-character string, and not by their
            // place in the list.
            for (Prop* p : stage().getProps("button"))
                if (rooms::field(*p, "value") == Json(std::string(1, c))) key = p;
            ASSERT_NE(key, nullptr) << c;
            touch(*key, "justPressed");
            touch(*key, "justReleased");
            stepFrames(2);
        }
    }
    static std::string output() { return dynamic_cast<Label*>(prop("output"))->getText(); }
    // The landed plane has an inside and an outside picture, so the name alone does not pick one.
    // Any "isOutside" other than true counts as inside, and null comes back when nothing matches.
    static Animation* camera(const char* plane, bool outside = false) {
        for (Prop* p : stage().getProps("camera"))
            if (rooms::field(*p, "plane") == Json(plane) &&
                (rooms::field(*p, "isOutside") == Json(true)) == outside)
                return dynamic_cast<Animation*>(p);
        return nullptr;
    }
};

TEST_F(TowerRadar, TheCargoPlanesIdentificationPlaysItsClipAndLocksTheKeypad) {
    enter(kRadar);
    // Three digits decide nothing: the clip stays hidden until the fourth completes the number.
    type("407");
    EXPECT_EQ(output(), "407");
    EXPECT_FALSE(camera("cargo")->isVisible());
    type("1");
    EXPECT_EQ(output(), "4071");
    EXPECT_TRUE(kivo->audio->isPlaying("house-blipYes"));
    Animation* clip = camera("cargo");
    EXPECT_TRUE(clip->isVisible());
    EXPECT_FALSE(clip->isPaused());
    EXPECT_FALSE(shown("numberPad"));
    // The keys' figures go with the keypad's picture.
    ASSERT_EQ(stage().getProps("keyLabel").size(), 10u);
    for (Prop* label : stage().getProps("keyLabel")) EXPECT_FALSE(label->isVisible());
    // A clip runs on past its end.
    stepFrames(200);
    EXPECT_FALSE(clip->isPaused());
    for (Prop* key : stage().getProps("button")) EXPECT_TRUE(key->isDisabled());
    type("1234");
    EXPECT_EQ(output(), "4071");
    // A fresh visit starts with the keypad again.
    enter(kRadar);
    EXPECT_TRUE(shown("numberPad"));
    for (Prop* label : stage().getProps("keyLabel")) EXPECT_TRUE(label->isVisible());
    // Looked up again, because clip was found on the earlier visit.
    EXPECT_FALSE(camera("cargo")->isVisible());
    EXPECT_EQ(output(), "");
}

TEST_F(TowerRadar, AnUnknownIdentificationIsRefusedForASecond) {
    enter(kRadar);
    // No plane is "4070"; the refusal is shown translated.
    type("4070");
    EXPECT_EQ(output(), "BAD ID");
    EXPECT_TRUE(kivo->audio->isPlaying("house-blipNo"));
    // These two keys take only four frames, so they fall within the refusal and must be dropped.
    // The full number typed after it works, which shows that neither digit was kept.
    type("40");
    EXPECT_EQ(output(), "BAD ID");
    stepFrames(60);
    EXPECT_EQ(output(), "");
    type("4071");
    EXPECT_TRUE(camera("cargo")->isVisible());
}

TEST_F(TowerRadar, TheStillPictureShowsWhereThePlaneStands) {
    for (bool moved : {false, true}) {
        setFlag("planeMoved", moved, "city2-hangar-hangar");
        enter(kRadar);
        EXPECT_EQ(camera("landed", false)->isVisible(), !moved);
        EXPECT_EQ(camera("landed", true)->isVisible(), moved);
        // The flag's value also serves as the isOutside argument, so this is the picture that is
        // visible in this pass.
        EXPECT_TRUE(camera("landed", moved)->isPaused());
        EXPECT_FALSE(camera("cargo")->isVisible());
    }
}

}  // namespace
