// The assistant device: quiet, blinking once the code was sent, showing it once pressed.

#include <gtest/gtest.h>

#include <string>

#include "kivo/stage/props/states.h"
#include "tests/game/scripts/shared_stage.h"

namespace {

using namespace shared_test;

constexpr const char* kSent = "game-stages-city1-apartment-inside-mainRoom-computer-2faSent";

std::string flash() {
    auto* states = dynamic_cast<States*>(kivo->theatre->getCurrentStage()->getProp("flash"));
    return states && states->getState() ? *states->getState() : "";
}

TEST_F(SharedStage, BeforeTheCodeIsSentTheSpeakerOnlyRemarksAndNeverBlinks) {
    build("city1-apartment-inside-mainRoom");
    EXPECT_FALSE(prop("pin")->isVisible());
    for (int beat = 0; beat < 4; ++beat) {
        stepFrames(30);
        EXPECT_EQ(flash(), "off");
    }
    tap("speaker");
    EXPECT_TRUE(kivo->messages->currentlyHasMessage());
    EXPECT_NE(kivo->flags->get("smartSpeaker-codeSeen"), Json(true));
    EXPECT_FALSE(prop("pin")->isVisible());
}

TEST_F(SharedStage, TheSentCodeBlinksTheSpeakerUntilPressedThenThePinStaysWithTheLightOn) {
    kivo->flags->set(kSent, true);
    build("city1-apartment-inside-mainRoom");
    EXPECT_EQ(flash(), "off");
    stepFrames(30);
    EXPECT_EQ(flash(), "on");
    EXPECT_EQ(kivo->flags->get("smartSpeaker-flashState"), Json("on"));
    stepFrames(30);
    EXPECT_EQ(flash(), "off");
    // The close-up takes up the blinking where it is.
    build("city1-apartment-inside-mainRoom-smartDevice");
    EXPECT_EQ(flash(), "off");
    stepFrames(30);
    EXPECT_EQ(flash(), "on");
    tap("speaker");
    EXPECT_TRUE(prop("pin")->isVisible());
    EXPECT_EQ(kivo->flags->get("smartSpeaker-codeSeen"), Json(true));
    stepFrames(90);
    EXPECT_EQ(flash(), "on");
    // Later builds show the pin and the light's prop, and blink no more.
    build("city1-apartment-inside-mainRoom");
    EXPECT_TRUE(prop("pin")->isVisible());
    EXPECT_TRUE(prop("flash")->isVisible());
    const std::string rest = flash();
    stepFrames(60);
    EXPECT_EQ(flash(), rest);
}

}  // namespace
