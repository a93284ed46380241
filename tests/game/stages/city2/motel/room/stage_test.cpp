// The motel room, drawn from the flags of its close-ups: the boxes, the neon, the dough, the record.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/stages/city2/motel/motel_play.h"

namespace {

using motel_play::MotelTest;
using testing_support::stepFrames;

// Sets flags under the stages' ids, builds the room with enter, then reads which props are
// visible, how far they are offset and which stage a press leads to. A flag written while the room
// already stands is checked only after another build. The record pieces tie the room to the desk:
// both work on the same position flags, and either stage may write one back.
const char* const kRoom = "city2-motel-room";
const char* const kDesk = "city2-motel-room-desk";

class Room : public MotelTest {};

struct Twin {
    std::string name;
    std::string prop;
    std::string box;
    bool open;
};

// Lets gtest print a case by its name; without it a failure would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const Twin& c) {
    return out << c.name;
}

class RoomTwins : public Room, public ::testing::WithParamInterface<Twin> {};

TEST_P(RoomTwins, APressLeadsToTheLockOrItsOpenedView) {
    const Twin& c = GetParam();
    if (c.open) setFlag(c.box, "boxUnlocked", true);
    enter(kRoom);
    ASSERT_TRUE(tapOn("prop " + c.prop));
    EXPECT_EQ(stageName(), c.open ? c.box + "-open" : c.box);
}

// Each name becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Boxes, RoomTwins,
    ::testing::Values(Twin{"TriangleShut", "trianglePuzzle", "city2-motel-room-trianglePuzzle", false},
                      Twin{"TriangleOpen", "trianglePuzzle", "city2-motel-room-trianglePuzzle", true},
                      Twin{"SpinnersShut", "table", "city2-motel-room-namePuzzle", false},
                      Twin{"SpinnersOpen", "table", "city2-motel-room-namePuzzle", true}),
    [](const ::testing::TestParamInfo<Twin>& info) { return info.param.name; });

TEST_F(Room, TheRoomShowsWhatItsCloseUpsDid) {
    enter(kRoom);
    for (const char* id : {"dough", "recordOnPlayer", "recordAnimation", "boxOpen"})
        EXPECT_FALSE(shown(id)) << id;
    setFlag("city2-motel-room-wringer", "doughRolled", true);
    setFlag("city2-motel-room-recordPlayer", "recordPlaced", true);
    setFlag("city2-motel-room-trianglePuzzle", "boxUnlocked", true);
    enter(kRoom);
    for (const char* id : {"dough", "recordOnPlayer", "recordAnimation", "boxOpen"})
        EXPECT_TRUE(shown(id)) << id;
}

TEST_F(Room, TheNeonBlinksOnlyWhileANameIsChosenLitFirst) {
    enter(kRoom);
    // A blink that starts lit and changes every 500 ms would be lit again at 1200 ms, so the dark
    // picture here means that no blink runs.
    waitMs(1200);
    EXPECT_TRUE(shown("neonLightsOff"));
    setFlag("city2-motel", "namePlayingInLights", "tom");
    ASSERT_TRUE(kivo->theatre->changeStage(kRoom));
    stepFrames(2);
    EXPECT_FALSE(shown("neonLightsOff")) << "lit for the first half second";
    // Two frames and 520 ms come to about 553 ms, just inside the dark half second; 500 ms more
    // reach the next lit one.
    waitMs(520);
    EXPECT_TRUE(shown("neonLightsOff"));
    waitMs(500);
    EXPECT_FALSE(shown("neonLightsOff"));
}

TEST_F(Room, APieceWithoutAPlaceGetsOneThatTheDeskThenStartsFrom) {
    setFlag(kDesk, "recordPiece2Placed", true);
    enter(kRoom);
    const Json at = flag(kDesk, "record2Position");
    ASSERT_TRUE(at.is_object());
    const auto& screen = engine::display::Display::current();
    // The room keeps 80 % of its 16-unit miniature on screen.
    EXPECT_GE(at["x"].get<double>(), 1.6);
    EXPECT_LE(at["x"].get<double>(), screen.contentWidth() - 1.6);
    EXPECT_TRUE(shown("recordPiece", 2));
    EXPECT_FALSE(shown("recordPiece", 1)) << "not laid yet";
    // The miniature's offset is 100 plus 0.005 of the stored x, so a stored 200 gives 101.
    EXPECT_NEAR(offsetX(prop("recordPiece", 2)), 100 + 0.005 * at["x"].get<double>(), 1e-9);
    enter(kDesk);
    // The desk starts from there, pulled in by its own rule for its 60-unit pieces.
    const auto inside = [](double v, double size) { return std::clamp(v, 21.0, size - 21.0); };
    EXPECT_EQ(flag(kDesk, "record2Position"),
              (Json{{"x", inside(at["x"].get<double>(), screen.contentWidth())},
                    {"y", inside(at["y"].get<double>(), screen.contentHeight())}}));
}

TEST_F(Room, AGluedRecordStandsAtTheOriginUntilItIsTaken) {
    for (int n = 1; n <= 4; ++n) {
        setFlag(kDesk, "recordPiece" + std::to_string(n) + "Placed", true);
        // The four x values differ, so unglued pieces would stand at 100.5, 101, 101.5 and 102;
        // only recordFixed brings them all to 100.
        setFlag(kDesk, "record" + std::to_string(n) + "Position", Json{{"x", 100 * n}, {"y", 50}});
    }
    setFlag(kDesk, "recordFixed", true);
    enter(kRoom);
    for (std::size_t n = 1; n <= 4; ++n) {
        EXPECT_EQ(offsetX(prop("recordPiece", n)), 100) << n;
        EXPECT_EQ(offsetY(prop("recordPiece", n)), 40) << n;
        EXPECT_TRUE(shown("recordPiece", n));
    }
    // The placed flags stay set, so it is the held record that hides the pieces on the next build.
    hold("record");
    enter(kRoom);
    for (std::size_t n = 1; n <= 4; ++n) EXPECT_FALSE(shown("recordPiece", n)) << n;
}

}  // namespace
