// The pinboard's close-up: the voice line half a second into the first visit, never again.

#include <gtest/gtest.h>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

const char* const kPinboard = "city1-apartment-inside-investigationRoom-pinboard";
const char* const kLine = "will-locations-will_apartment_investigation";

class Pinboard : public ApartmentRoom {};

TEST_F(Pinboard, TheVoiceLinePlaysOnTheFirstVisitOnly) {
    enter(kPinboard);
    EXPECT_EQ(flag(kPinboard, "introTextSeen"), Json(true));
    waitMs(400);
    EXPECT_FALSE(kivo->audio->isPlaying(kLine));
    waitMs(150);
    EXPECT_TRUE(kivo->audio->isPlaying(kLine));
    kivo->audio->stopAll();
    enter("city1-apartment-inside-investigationRoom");
    enter(kPinboard);
    waitMs(700);
    EXPECT_FALSE(kivo->audio->isPlaying(kLine));
}

}  // namespace
