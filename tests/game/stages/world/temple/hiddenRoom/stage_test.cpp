// The hidden room's car maze: driving by pressed platforms, the message for a cell out of reach,
// a trap that sends the car back to the lift, the finish, and where the car stands on return.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/display/display.h"
#include "tests/game/room_fixture.h"
#include "tests/support/temp_dirs.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

const char* const kMaze = "world-temple-hiddenRoom";

class CarMaze : public RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        setFlag("carPlaced", true, kMaze);
    }
    Prop* cell(int column, int row) {
        for (Prop* c : stage().getProps("cell"))
            if (c->getProperty("column") == Json(column) && c->getProperty("row") == Json(row)) return c;
        return nullptr;
    }
    void drive(int column, int row, int frames = 400) {
        Prop* c = cell(column, row);
        ASSERT_NE(c, nullptr);
        touch(*c, "justPressed");
        touch(*c, "justReleased");
        stepFrames(frames);
    }
    Json carAt() {
        return Json::array({prop("car")->getProperty("column"), prop("car")->getProperty("row")});
    }
};

TEST_F(CarMaze, TheCarDrivesAlongPlatformsToThePressedCell) {
    enter(kMaze);
    EXPECT_EQ(carAt(), Json::parse("[3,7]"));
    drive(5, 7);
    EXPECT_EQ(carAt(), Json::parse("[5,7]"));
    const auto* c = cell(5, 7)->getVisual().get();
    EXPECT_NEAR(prop("car")->getVisual()->x, c->x, 0.5);
    drive(5, 7, 10);  // its own cell: nothing moves, nothing locks
    drive(5, 5);
    EXPECT_EQ(carAt(), Json::parse("[5,5]"));
}

TEST_F(CarMaze, ATrapSendsTheCarBackToTheLift) {
    enter(kMaze);
    drive(3, 5, 60);  // the trap two cells up
    EXPECT_FALSE(shown("car"));
    EXPECT_TRUE(shown("front"));
    stepFrames(8 * 60);
    EXPECT_TRUE(shown("car"));
    EXPECT_EQ(carAt(), Json::parse("[3,7]"));
    drive(5, 7);
    EXPECT_EQ(carAt(), Json::parse("[5,7]"));  // the controls are back
}

TEST_F(CarMaze, TheFinishIsReachedRoundTheTrapsAndStaysReached) {
    enter(kMaze);
    drive(5, 7);
    drive(5, 3);
    drive(4, 1);
    drive(3, 1, 40);
    EXPECT_TRUE(isOn("finishReached", kMaze));
    stepFrames(30);
    enter("world-temple-machineryRoom");
    enter(kMaze);
    EXPECT_EQ(carAt(), Json::parse("[3,1]"));
    EXPECT_EQ(prop("car")->getVisual()->rotation, -90);
    drive(4, 1);
    EXPECT_EQ(carAt(), Json::parse("[3,1]"));
}

TEST_F(CarMaze, LeavingStoresTheCarsCellAndTheLiftViewFollowsIt) {
    enter(kMaze);
    drive(5, 7);
    // The way back to the lift passes other rooms: the stored cell is written as the maze goes.
    enter("world-temple-machineryRoom");
    enter("world-temple-mainRoom-hatch");
    EXPECT_FALSE(shown("car"));
    EXPECT_EQ(stage().getFlag("storedCarPosition", kMaze)["column"], Json(5));
    enter(kMaze);
    EXPECT_EQ(carAt(), Json::parse("[5,7]"));
    EXPECT_TRUE(stage().getFlag("storedCarPosition").is_null());
}

TEST_F(CarMaze, TheCarGoesOnTheLiftFromTheHatchView) {
    setFlag("carPlaced", false, kMaze);
    enter("world-temple-mainRoom-hatch");
    EXPECT_FALSE(shown("car"));
    kivo->inventory->pickupItem("rcCar", true);
    EXPECT_TRUE(stage().useItem("rcCar", *prop("lift"), Json{{"x", 0}, {"y", 0}}));
    EXPECT_TRUE(shown("car"));
    EXPECT_TRUE(isOn("carPlaced", kMaze));
    EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld("rcCar"));
}

struct DamagedCell {
    const char* name;
    Json stored;
    friend void PrintTo(const DamagedCell& c, std::ostream* os) { *os << c.name; }
};

class CarMazeDamagedSave : public CarMaze, public ::testing::WithParamInterface<DamagedCell> {};

// A stored cell off the maze would leave the car where no path starts and every press would fail:
// the car goes back on the lift, with one line, and drives again.
TEST_P(CarMazeDamagedSave, PutsTheCarBackOnTheLiftWithOneLine) {
    setFlag("storedCarPosition", GetParam().stored, kMaze);
    testing_support::PrintCapture printed;
    enter(kMaze);
    int lines = 0;
    for (const auto& line : printed.lines()) lines += line.find("storedCarPosition") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(carAt(), Json::parse("[3,7]"));
    EXPECT_TRUE(shown("car"));
    drive(5, 7);
    EXPECT_EQ(carAt(), Json::parse("[5,7]"));
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CarMazeDamagedSave,
    ::testing::Values(DamagedCell{"OutsideTheGrid", Json{{"column", 9}, {"row", 12}, {"rotation", 0}}},
                      DamagedCell{"ZeroAndNegative", Json{{"column", 0}, {"row", -3}}},
                      DamagedCell{"AGap", Json{{"column", 1}, {"row", 1}, {"rotation", 90}}},
                      DamagedCell{"Texts", Json{{"column", "3"}, {"row", "seven"}}},
                      DamagedCell{"HugeAndBroken", Json{{"column", 1e300}, {"row", 2.5}}}),
    [](const ::testing::TestParamInfo<DamagedCell>& info) { return std::string(info.param.name); });

TEST_F(CarMaze, EveryCellOfTheGridHasAPropAndAGapSaysWhyTheCarWontGo) {
    enter(kMaze);
    for (int row = 1; row <= 7; ++row)
        for (int column = 1; column <= 5; ++column)
            EXPECT_NE(cell(column, row), nullptr) << column << "," << row;
    EXPECT_EQ(stage().getProps("cell").size(), 35u);
    drive(2, 6, 10);  // the gap beside the lift row
    EXPECT_TRUE(said("|I don't want to drive this thing off the edge!|"));
    EXPECT_EQ(carAt(), Json::parse("[3,7]"));
}

// With a full bar a pointer low on the screen opens it over the room: no cell may sit there.
TEST_F(CarMaze, TheMazeStaysClearOfTheBarsHoverZoneWithSixItemsHeld) {
    for (const char* item : {"goggles", "curtain", "weight1", "pilotLicence", "bridgeCard", "pole"})
        kivo->inventory->pickupItem(item, true);
    enter(kMaze);
    stepFrames(2);
    const double edge = 0.8 * engine::display::Display::current().contentHeight();
    for (Prop* c : stage().getProps("cell")) {
        const auto bounds = c->getVisual()->contentBounds();
        const Json at = c->getProperty("column"), row = c->getProperty("row");
        EXPECT_LT(bounds.yMax, edge) << at << "," << row;
        const auto centre = c->getVisual()->localToContent(0, 0);
        EXPECT_FALSE(kivo->inventory->opensUnderPointer(centre.x, bounds.yMax - 1)) << at << "," << row;
    }
}

}  // namespace
