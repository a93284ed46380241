// The dockyard on its real definition: reached from the second city's map from the start, it
// keeps the area and offers no way back.

#include <optional>
#include <string>

#include "kivo/navigation/locations.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

class CityDockyard : public RoomFixture {
  protected:
    void TearDown() override {
        RoomFixture::TearDown();
        kivo->locations->setArea("city1");
        stepFrames(4);
    }
};

TEST_F(CityDockyard, OpenFromTheStartOfTheSecondCityAndLookOnly) {
    kivo->locations->setArea("city2");
    stepFrames(4);
    EXPECT_TRUE(kivo->locations->isLocationUnlocked("dockyard"));
    kivo->locations->setArea("world");
    stepFrames(4);
    enter("city2-dockyard");
    stepFrames(4);
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::nullopt);
    EXPECT_EQ(kivo->locations->getArea().value("id", Json()), Json("world"));
}

}  // namespace
