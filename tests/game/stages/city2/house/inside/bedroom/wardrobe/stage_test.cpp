// The wardrobe: its doors sound open from the bedroom and shut on the way back.

#include <gtest/gtest.h>

#include "tests/game/stages/city2/house/inside/house_room.h"

namespace {

using namespace house_test;

const char* const kWardrobe = "city2-house-inside-bedroom-wardrobe";

class Wardrobe : public HouseRoom {};

TEST_F(Wardrobe, OpensFromTheBedroomAndShutsOnTheWayBack) {
    enter("city2-house-inside-bedroom");
    sounds();
    enter(kWardrobe);
    EXPECT_TRUE(has(sounds(), "house-wardrobeOpen"));
    kivo->theatre->goToPreviousStage();
    stepFrames(2);
    EXPECT_TRUE(has(sounds(), "house-wardrobeClose"));
    EXPECT_EQ(current(), "city2-house-inside-bedroom");
}

TEST_F(Wardrobe, ArrivingFromElsewhereIsSilent) {
    enter("city2-house-inside-bedroom-laptop");
    sounds();
    enter(kWardrobe);
    EXPECT_FALSE(has(sounds(), "house-wardrobeOpen"));
}

}  // namespace
