// The ladder at the hangar window on its real definition: the wool lowered, the thermometer
// hauled up once tied.

#include "kivo/stage/stage.h"

#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;

constexpr const char* kLadder = "city2-hangar-ladder";
constexpr const char* kNs = "city2-hangar-outside-ladder";
constexpr const char* kSeeDown = "|I can see right down into the hangar from here.|";
constexpr const char* kReaches = "|The wool reaches right down to the hangar floor.|";

class Ladder : public RoomFixture {};

TEST_F(Ladder, TheWindowSaysWhatTheWoolHasDone) {
    enter(kLadder);
    EXPECT_FALSE(shown("wool"));
    EXPECT_FALSE(shown("thermometer"));
    tap("window");
    EXPECT_TRUE(said(kSeeDown));
    kivo->inventory->pickupItem("wool", true);
    // Used on the window, not only on the wool's place.
    use("wool", "window");
    EXPECT_FALSE(held("wool"));
    EXPECT_TRUE(isOn("woodPlaced", kNs));
    EXPECT_TRUE(shown("wool"));
    kivo->messages->hide();
    tap("window");
    EXPECT_TRUE(said(kReaches));
    // Not tied yet: pulling does nothing.
    tap("wool");
    EXPECT_FALSE(isOn("thermometerRaised", kNs));
}

TEST_F(Ladder, TiedTheWoolHaulsTheThermometerUpForGood) {
    setFlag("woodPlaced", true, kNs);
    setFlag("thermometerAttached", true, "city2-hangar-hangar-thermometer");
    enter(kLadder);
    tap("wool");
    EXPECT_TRUE(isOn("thermometerRaised", kNs));
    EXPECT_FALSE(shown("wool"));
    EXPECT_TRUE(shown("thermometer"));
    // Later builds show both; the window says nothing more.
    enter(kLadder);
    EXPECT_TRUE(shown("wool"));
    EXPECT_TRUE(shown("thermometer"));
    tap("window");
    EXPECT_FALSE(said(kReaches));
    EXPECT_FALSE(said(kSeeDown));
    tap("thermometer");
    EXPECT_EQ(current(), "city2-hangar-ladder-thermometer");
}

TEST_F(Ladder, TheWindowHaulsOnceTheWoolIsTied) {
    setFlag("woodPlaced", true, kNs);
    setFlag("thermometerAttached", true, "city2-hangar-hangar-thermometer");
    enter(kLadder);
    tap("window");
    EXPECT_TRUE(isOn("thermometerRaised", kNs));
}

TEST_F(Ladder, OtherItemsAreNotTaken) {
    kivo->inventory->pickupItem("keys", true);
    enter(kLadder);
    use("keys", "window");
    EXPECT_TRUE(held("keys"));
    EXPECT_FALSE(isOn("woodPlaced", kNs));
}

}  // namespace
