// The locker's light grid: the viewer's paths, the nearest light to a press, moves refused while
// the viewer slides, and the sliding-window sequence that opens the locker.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/runtime/runtime.h"
#include "game/scripts/room_idioms.h"
#include "tests/game/stages/city1/bridge/tunnel/tunnel_fixture.h"

namespace {

using tunnel_testing::stageFlag;
using tunnel_testing::stepFrames;
using tunnel_testing::TunnelRoom;

constexpr const char* kLocker = "city1-bridge-tunnel-locker";
constexpr const char* kPuzzle = "city1-bridge-tunnel-locker-puzzle";
constexpr int kSlide = 19;  // frames of one 300 ms step, and one to spare

// Adds a record of the viewer's walk to the tunnel room: a listener notes the integers written to
// the locker's viewerIndex flag, so a test can check the lights passed on the way and not just the
// last one.
class LockerPuzzle : public TunnelRoom {
  protected:
    void SetUp() override {
        TunnelRoom::SetUp();
        _flags = engine::runtime().events().addEventListener("kivo", [this](const Json& e) {
            // The index is kept under the locker's name, not the puzzle's: the flag compared here
            // is "game-stages-city1-bridge-tunnel-locker-viewerIndex".
            if (e.value("type", "") != "flag" || e.value("flag", "") != stageFlag(kLocker, "viewerIndex"))
                return false;
            const Json value = e.value("value", Json());
            // A null write, as enterOn(nullptr) makes, is no light and is left out.
            if (value.is_number_integer()) visited.push_back(value.get<int>());
            return false;
        });
    }
    void TearDown() override {
        // Removed before the base teardown, which steps more frames and resets the flags; the
        // callback holds this fixture and must not outlive it.
        engine::runtime().events().removeEventListener(_flags);
        TunnelRoom::TearDown();
    }

  public:
    void enterOn(const Json& light) {
        set(kLocker, "viewerIndex", light);
        // The flag is written before this line so that the stage is built with the viewer already
        // on its light; the clear after it keeps that write out of the recorded walk.
        enter(kPuzzle);
        visited.clear();
    }
    Prop* light(int n) const { return prop("light", n); }
    // The default of 57 frames covers the longest walk of the grid, three steps of 18 frames, as
    // from 1 to 6. This hides the base's press(point) for callers here, but the base's tapAt still
    // uses its own.
    void press(int n, int frames = kSlide * 3) {
        tap("light", n);
        stepFrames(frames);
    }
    double viewerX() const { return prop("viewer")->getX(); }
    double viewerY() const { return prop("viewer")->getY(); }
    // Compares the coordinates exactly, so it holds only once a slide has ended right on the
    // light, not while it is close.
    bool viewerOn(int n) const { return viewerX() == light(n)->getX() && viewerY() == light(n)->getY(); }
    bool unlocked() const { return flag(kLocker, "lockerUnlocked") == Json(true); }

    // Lights reached since enterOn, in order and without the starting one.
    std::vector<int> visited;

  private:
    engine::ListenerId _flags{};
};

// One walk on a grid of two rows, 1 2 3 above 4 5 6. The expected list leaves out the start and
// ends with the target.
struct PathCase {
    const char* name;
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
    int from, to;
    std::vector<int> visited;
};

class LockerPaths : public LockerPuzzle, public testing::WithParamInterface<PathCase> {};

// The row is changed first, in the column the viewer starts in, then the columns are walked one by
// one: from 1 to 6 it goes down to 4, then 5 and 6, and never by way of 2 and 3. A press on the
// light it stands on records nothing.
TEST_P(LockerPaths, TheViewerWalksTheStartColumnThenTheRow) {
    const PathCase& c = GetParam();
    enterOn(c.from);
    ASSERT_TRUE(viewerOn(c.from));
    press(c.to);
    EXPECT_EQ(visited, c.visited);
    EXPECT_TRUE(viewerOn(c.to));
    // After the walk no light may stay lit: all six are back at the same faint alpha, the target
    // included.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(rooms::getAlpha(*light(n)), 0.01) << "light " << n;
}

INSTANTIATE_TEST_SUITE_P(Paths, LockerPaths,
                         testing::Values(PathCase{"TopLeftToBottomRight", 1, 6, {4, 5, 6}},
                                         PathCase{"BottomRightToTopLeft", 6, 1, {3, 2, 1}},
                                         PathCase{"BottomLeftToTopRight", 4, 3, {1, 2, 3}},
                                         PathCase{"OneDown", 2, 5, {5}}, PathCase{"WhereItStands", 5, 5, {}}),
                         tunnel_testing::caseName<PathCase>);

struct NearestCase {
    const char* name;
    friend void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.name; }
    double dx, dy;  // from the content centre
    int light;
};

class LockerNearest : public LockerPuzzle, public testing::WithParamInterface<NearestCase> {};

// The press goes to a bare point of the screen, not to a light. At equal distances the lowest
// number wins: (-50, -5) lies between 1, 2, 4 and 5 and goes to 1.
TEST_P(LockerNearest, APressOnTheScreenGoesToTheNearestLightTheFirstOnATie) {
    const NearestCase& c = GetParam();
    // From light 6 every target is a walk away.
    enterOn(6);
    const auto& screen = engine::display::Display::current();
    tapAt(Json{{"x", screen.contentCenterX() + c.dx}, {"y", screen.contentCenterY() + c.dy}});
    // From 6 the farthest target is 1, by way of 3 and 2, which three slides cover.
    stepFrames(kSlide * 3);
    EXPECT_TRUE(viewerOn(c.light));
    EXPECT_TRUE(said("The buttons control the viewer, apparently."));
}

INSTANTIATE_TEST_SUITE_P(Ties, LockerNearest,
                         testing::Values(NearestCase{"NearLightOne", -140, -90, 1},
                                         NearestCase{"BetweenOneAndTwo", -50, -55, 1},
                                         NearestCase{"BetweenTwoAndFive", 0, -5, 2},
                                         NearestCase{"AmongOneTwoFourFive", -50, -5, 1},
                                         NearestCase{"BetweenFiveAndSix", 50, 45, 5}),
                         tunnel_testing::caseName<NearestCase>);

TEST_F(LockerPuzzle, ALightReleasedWhileTheViewerSlidesIsRefused) {
    enterOn(1);
    tap("light", 2);
    // Together with the frames the taps step themselves, this puts the second release well within
    // the 18 frames of the first slide.
    stepFrames(3);
    tap("light", 6);
    // Long enough for the slide to 2 and a further walk by way of 5 to 6, so an accepted second
    // press would show in the record.
    stepFrames(kSlide * 4);
    EXPECT_EQ(visited, (std::vector<int>{2}));
    EXPECT_TRUE(viewerOn(2));
}

TEST_F(LockerPuzzle, TheViewerStartsOnLightOneWhileUnset) {
    enterOn(nullptr);
    EXPECT_TRUE(viewerOn(1));
    // The first move turns the unset flag into a number; until then light 1 is only the default
    // place.
    press(2);
    EXPECT_EQ(flag(kLocker, "viewerIndex"), Json(2));
}

struct SolveCase {
    const char* name;
    friend void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }
    // Json rather than int, so that null can stand for a viewer never placed.
    Json start;
    std::vector<int> presses;
    bool solved;
};

class LockerSolve : public LockerPuzzle, public testing::WithParamInterface<SolveCase> {};

// The order that opens is 1, 4, 5, 2, 3, 6, matched against the end of the walk, lights passed on
// the way included. From 6, pressing 1 walks 3, 2, 1, and the next five presses complete it. After
// the wrong moves, 5 to 1 passes 2 and the order starts at that 1. An unset start counts as 1, so
// five presses are enough.
TEST_P(LockerSolve, TheLastSixLightsReachedOpenTheLocker) {
    const SolveCase& c = GetParam();
    enterOn(c.start);
    for (int n : c.presses) press(n);
    EXPECT_EQ(unlocked(), c.solved);
    // The flag is set at once but the change of stage comes later, so the name is checked only
    // after these frames.
    stepFrames(40);
    EXPECT_EQ(currentName(), c.solved ? "city1-bridge-tunnel-locker-open" : kPuzzle);
}

INSTANTIATE_TEST_SUITE_P(Sequences, LockerSolve,
                         testing::Values(SolveCase{"StartingOnOne", nullptr, {4, 5, 2, 3, 6}, true},
                                         SolveCase{"FromElsewhere", 6, {1, 4, 5, 2, 3, 6}, true},
                                         SolveCase{
                                             "AfterWrongMoves", 1, {2, 3, 6, 5, 1, 4, 5, 2, 3, 6}, true},
                                         SolveCase{"OneShort", 6, {1, 4, 5, 2, 3}, false},
                                         SolveCase{"WrongOrder", 1, {4, 5, 6, 3, 2}, false}),
                         tunnel_testing::caseName<SolveCase>);

TEST_F(LockerPuzzle, LeavingRightAfterTheSolveStillOpensTheLocker) {
    enterOn(1);
    for (int n : {4, 5, 2, 3}) press(n);
    tap("light", 6);
    stepFrames(kSlide);
    ASSERT_TRUE(unlocked());
    // Leaves between the solve and its delayed change of stage. The check two frames later shows
    // that the change is still pending, and the one after 30 frames that it comes all the same.
    kivo->theatre->changeStage(kLocker);
    stepFrames(2);
    ASSERT_EQ(currentName(), kLocker);
    stepFrames(30);
    EXPECT_EQ(currentName(), "city1-bridge-tunnel-locker-open");
    // Unlocked, the locker leads straight to its inside.
    enter(kLocker);
    tap("locker");
    stepFrames(2);
    EXPECT_EQ(currentName(), "city1-bridge-tunnel-locker-open");
}

TEST_F(LockerPuzzle, OnceUnlockedTheViewerNoLongerMoves) {
    set(kLocker, "lockerUnlocked", true);
    // The lock flag is already set when the stage is built, so this covers a later visit, not only
    // the moments after solving.
    enterOn(1);
    press(3);
    EXPECT_TRUE(visited.empty());
    EXPECT_TRUE(viewerOn(1));
}

}  // namespace
