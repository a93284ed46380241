/*
 * Shares the stage names and a fixture between the tests that run the investigation room's chain
 * of images. A test enters the room from the hall, or starts at one image, and then steps frames
 * while the stages change by themselves.
 */
#pragma once

// The investigation room's opening chain played from the hall.

#include <string>
#include <vector>

#include "kivo/presentation/cinematic.h"
#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace investigation_test {

using namespace apartment_test;

inline const char* const kHall = "city1-apartment-inside-hall";
inline const char* const kRoom = "city1-apartment-inside-investigationRoom";
// A prefix and not a whole stage name: the tests append the image's number, as in kImage + "4".
inline const char* const kImage = "city1-apartment-inside-investigationRoom-pinboard-large-";

class Chain : public ApartmentRoom {
  protected:
    // The game is sent back to the hall and run for 200 frames first, so that timers still pending
    // act before the next test. A cinematic still running after that is stopped, and the replay
    // setting is reset last.
    void TearDown() override {
        if (kivo->frontend->isOpen()) kivo->frontend->close();
        kivo->theatre->changeStage(kHall);
        stepFrames(200);
        if (kivo->cinematic->isStarted()) kivo->cinematic->stop(true);
        Pockle.Settings.reset("flashbacksAllowReplays", true);
        ApartmentRoom::TearDown();
    }
    static void enterFromHall() {
        enter(kHall);
        enter(kRoom);
    }
    // The stages the game passed through, each once, over that many frames.
    static std::vector<std::string> stagesOver(int frames) {
        // Only a change from the last entry is added, so a stage that is returned to is listed
        // again.
        std::vector<std::string> seen{stageName()};
        for (int frame = 0; frame < frames; ++frame) {
            stepFrames(1);
            if (stageName() != seen.back()) seen.push_back(stageName());
        }
        return seen;
    }
};

}  // namespace investigation_test
