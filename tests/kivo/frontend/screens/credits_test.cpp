/*
 * Watches the credits list scroll at several levels. Most tests open the screen with their own
 * item list and call its update() by hand, which gives exact control over the distance, then
 * compare the list's y position, its texts or the screen that follows. Keys go in through the
 * engine's input and need an update of the input library before the screen can see them. The last
 * test runs the real game binary with a recorded input and measures the scrolling from the pixels
 * of its screenshots.
 */
#include "kivo/frontend/screens/credits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/text.h"
#include "engine/input/input_events.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/settings/settings.h"
#include "tests/kivo/frontend/frontend_fixture.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"

namespace {

namespace d = engine::display;
using frontend_testing::FrontendFixture;

// Forty names in two runs of twenty, enough to reach beyond the screen. A list that fits would
// have no distance to scroll, and the speed tests would measure nothing.
Json longList() {
    Json items = Json::array();
    for (int i = 0; i < 40; ++i)
        items.push_back({{"category", i < 20 ? "code" : "art"}, {"name", "Name " + std::to_string(i)}});
    return {{"items", items}};
}

class CreditsTest : public FrontendFixture {
  protected:
    // Each call registers a new screen, so a test gets its own items and speed. The frontend owns
    // the screen, and the reference lasts as long as it stays registered.
    Credits& open(Json config) {
        kivo->frontend->registerScreen("credits", std::make_unique<Credits>(std::move(config)));
        kivo->frontend->showScreen("credits");
        return static_cast<Credits&>(*kivo->frontend->getScreen("credits"));
    }

    // Gets smaller as the list moves up, so the distance scrolled is start minus current.
    static double y(const Credits& credits) { return credits.creditsGroup()->getY(); }

    // The texts of the list, row by row, heading first.
    static std::vector<std::string> texts(const Credits& credits) {
        std::vector<std::string> out;
        // The casts are unchecked: they rely on the list holding rows, each row being a group, and
        // a row's children being texts. Another kind of child in a row would break this helper.
        const auto& list = static_cast<const d::Group&>(*credits.creditsGroup()->getVisual());
        for (std::size_t r = 0; r < list.numChildren(); ++r) {
            const auto& row = static_cast<const d::Group&>(*list.child(r));
            for (std::size_t i = 0; i < row.numChildren(); ++i)
                out.push_back(static_cast<const d::Text&>(*row.child(i)).text());
        }
        return out;
    }

    // The action through its key, as a frame of the game sees it.
    static void pressKey(const char* key) {
        engine::input().injectKey(key, "down");
        // The injected key becomes an action only through this update, so it has to come before
        // the screen's own update.
        Pockle.Input.update(1);
    }
    static void releaseKey(const char* key) {
        engine::input().injectKey(key, "up");
        Pockle.Input.update(1);
        // The first update takes in the release and this one lets another frame pass, so the
        // screen's next update does not run in the frame of the release itself.
        Pockle.Input.update(1);
    }
};

// The delta is counted in sixtieths of a second: 1 is a frame at 60 a second, 2 a frame at 30.
// Both cases below therefore add up to 60, one second.
struct SpeedCase {
    double dt;
    int frames;
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << "dt " << c.dt;
}

class CreditsSpeed : public CreditsTest, public ::testing::WithParamInterface<SpeedCase> {};

// The same time at 60 and at 30 frames a second moves the list the same distance.
TEST_P(CreditsSpeed, TheListMovesItsSpeedTimesTheFrameDelta) {
    // Long enough that a second of scrolling stays clear of the end, where the position would be
    // clamped and the distance cut short.
    Credits& credits = open(longList());
    const double start = y(credits);
    for (int i = 0; i < GetParam().frames; ++i) credits.update(GetParam().dt);
    EXPECT_NEAR(start - y(credits), Credits::kDefaultScrollSpeed * 60, 1e-9);
}

// The delta is cut to a whole number because a test name may not contain a dot; the names are dt1
// and dt2.
INSTANTIATE_TEST_SUITE_P(Rates, CreditsSpeed, ::testing::Values(SpeedCase{1, 60}, SpeedCase{2, 30}),
                         [](const auto& info) { return "dt" + std::to_string(int(info.param.dt)); });

TEST_F(CreditsTest, TheListStopsAtItsEndAndDoesNotLoop) {
    // Speed 40 over 200 frames would carry the list 8000 units, far past its end, so it must be
    // standing there when the loop is done.
    Credits& credits = open({{"items", longList()["items"]}, {"scrollSpeed", 40}});
    for (int i = 0; i < 200; ++i) credits.update(1);
    // Clamping a position far below anything reachable gives the lowest one allowed, so the end
    // does not have to be worked out from row heights.
    const double end = credits.creditsGroup()->clamp(-1e9);
    EXPECT_LT(end, 0);
    EXPECT_DOUBLE_EQ(y(credits), end);
    // Its last line stays on screen.
    EXPECT_LT(credits.creditsGroup()->getVisual()->contentBounds().yMax,
              d::Display::current().contentHeight());
}

TEST_F(CreditsTest, EveryVisitStartsFromTheTopAndScrollsByItself) {
    Credits& credits = open(longList());
    const double top = y(credits);
    for (int i = 0; i < 100; ++i) credits.update(1);
    // A scroll action turns the automatic scroll off ...
    pressKey("pageDown");
    credits.update(1);
    releaseKey("pageDown");
    EXPECT_TRUE(credits.creditsGroup()->manuallyScrolling);
    // The same screen object is left and shown again, so the return to the top has to happen on
    // showing and not in the constructor.
    kivo->frontend->showScreen("test");
    kivo->frontend->showScreen("credits");
    // ... but the next visit is back at the top and moving.
    EXPECT_DOUBLE_EQ(y(credits), top);
    EXPECT_FALSE(credits.creditsGroup()->manuallyScrolling);
    credits.update(1);
    EXPECT_NEAR(y(credits), top - Credits::kDefaultScrollSpeed, 1e-9);
}

TEST_F(CreditsTest, AScrollDownMovesOnceByTheWheelSpeedAndStopsTheAutomaticScroll) {
    Pockle.Settings.set("mouseScrollSpeed", 3, true);
    Credits& credits = open(longList());
    for (int i = 0; i < 40; ++i) credits.update(1);
    const double before = y(credits);
    pressKey("pageDown");
    credits.update(1);
    // Exactly 3, the wheel speed set above: in the frame of the scroll action the automatic
    // movement is already off and adds nothing.
    EXPECT_NEAR(y(credits), before - 3, 1e-9);
    releaseKey("pageDown");
    // Twenty quiet frames show that the action moved the list once and that the automatic scroll
    // stays off after the key is up.
    for (int i = 0; i < 20; ++i) credits.update(1);
    EXPECT_NEAR(y(credits), before - 3, 1e-9);
    // A drag let go starts it again.
    const auto at = credits.creditsGroup()->getVisual()->contentBounds();
    // A point inside the list, because a press elsewhere would not take hold of it.
    const double x = (at.xMin + at.xMax) / 2, py = at.yMin + 20;
    credits.input(pointer(x, py, "justPressed"));
    // Released where it was pressed, so even a drag of no length hands the list back to the
    // automatic scroll.
    credits.input(pointer(x, py, "justReleased"));
    EXPECT_FALSE(credits.creditsGroup()->manuallyScrolling);
    const double released = y(credits);
    credits.update(1);
    EXPECT_LT(y(credits), released);
    Pockle.Settings.reset("mouseScrollSpeed", true);
}

TEST_F(CreditsTest, ARunOfOneCategorySharesOneHeadingTakenFromItsTitle) {
    // The four items form three runs. Ann opens the first and her title becomes PROGRAMMERS, while
    // Bo continues it and his title is passed over. Cy has no title, so the category gives ART. Di
    // returns to code, but as a new run without a title, and gets CODE rather than the earlier
    // heading.
    Credits& credits = open({{"items",
                              {{{"category", "code"}, {"title", "Programmers"}, {"name", "Ann"}},
                               {{"category", "code"}, {"title", "Ignored"}, {"name", "Bo"}},
                               {{"category", "art"}, {"name", "Cy"}},
                               {{"category", "code"}, {"name", "Di"}}}}});
    EXPECT_EQ(texts(credits),
              (std::vector<std::string>{"PROGRAMMERS", "Ann", "Bo", "ART", "Cy", "CODE", "Di"}));
    // In display order, each row below the last.
    const auto& list = static_cast<const d::Group&>(*credits.creditsGroup()->getVisual());
    for (std::size_t r = 1; r < list.numChildren(); ++r)
        EXPECT_GT(list.child(r)->contentBounds().yMin, list.child(r - 1)->contentBounds().yMin) << r;
}

TEST_F(CreditsTest, WithoutItemsTheListIsEmptyAndTheDefaultSpeedHolds) {
    testing_support::PrintCapture printed;
    // Two faults in one config: no items at all, and a speed that is a string. Neither may stop
    // the screen from opening.
    Credits& credits = open({{"scrollSpeed", "fast"}});
    EXPECT_TRUE(texts(credits).empty());
    EXPECT_DOUBLE_EQ(credits.scrollSpeed(), Credits::kDefaultScrollSpeed);
    EXPECT_TRUE(printed.contains("File error"));
    // Nothing is compared afterwards; the call has to get through a frame with an empty list.
    credits.update(1);
}

TEST_F(CreditsTest, BackAndCancelLeadToTheMainMenu) {
    Credits& credits = open(longList());
    credits.titleAndBack().back->press();
    credits.titleAndBack().back->release();
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "mainMenu");

    kivo->frontend->showScreen("credits");
    // The key goes down and up before the screen updates. Back does not act in that same update:
    // the credits are still current right after it and the menu follows within eight frames.
    engine::input().injectKey("deleteBack", "down");
    Pockle.Input.update(1);
    engine::input().injectKey("deleteBack", "up");
    Pockle.Input.update(1);
    credits.update(1);
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "credits");
    steps(8);
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "mainMenu");
}

}  // namespace

namespace {

class CreditsRender : public CreditsTest {
  protected:
    testing_support::GlContext gl{569, 320};
};

// Headings, lines, title and Back as they are drawn, the list a little way up.
TEST_F(CreditsRender, LooksAsItsReference) {
    // Drawing needs a real GL context. Where the machine offers none the test is skipped, since a
    // failure would say nothing about the screen.
    if (!gl.ok()) GTEST_SKIP() << "no GL context";
    Credits& credits = open({{"items",
                              {{{"category", "code"}, {"title", "Programming"}, {"name", "Idris Calloway"}},
                               {{"category", "code"}, {"name", "Wren Ashdown"}},
                               {{"category", "art"}, {"title", "Art"}, {"name", "Juniper Skole"}},
                               {{"category", "art"}, {"name", "Bastian Lorrow"}},
                               {{"category", "sound"}, {"name", "Cassius Drane"}},
                               {{"category", "tests"}, {"title", "Testing"}, {"name", "Mira Quenby"}},
                               {{"category", "tests"}, {"name", "Ostin Vale"}},
                               {{"category", "tests"}, {"name", "Fenna Rook"}},
                               {{"category", "thanks"}, {"title", "Thanks"}, {"name", "Everyone who played"}},
                               {{"category", "thanks"}, {"name", "Our families"}},
                               {{"category", "thanks"}, {"name", "Our friends"}},
                               {{"category", "end"}, {"name", "The end"}}}}});
    // The version label tells the build time.
    credits.getElements().front()->hide();
    // Updated by hand and not through steps(), so the list has moved by exactly 40 frames and the
    // picture comes out the same in each run.
    for (int i = 0; i < 40; ++i) credits.update(1);
    auto image = d::Display::current().captureObjectTexture(*credits.getVisual());
    ASSERT_TRUE(image);
    EXPECT_TRUE(testing_support::matchesReference(*image, "frontend-credits", 8));
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The frame number names both the documents folder and the picture, so shots of different frames
// share no saved state and do not overwrite one another.
std::shared_ptr<engine::render::Texture> creditsShot(const testing_support::TempDirs& dirs, int frame) {
    const std::string name = "credits" + std::to_string(frame);
    return testing_support::screenshotAfter(fs::path(SKELMIRA_FIXTURES) / "frontend" / "credits.input", frame,
                                            dirs.documents() / name, dirs.root() / (name + ".png"));
}

// White text pixels of each window row across the list's column.
std::vector<int> textRows(const engine::render::Texture& image) {
    std::vector<int> rows;
    for (int y = 0; y < 720; ++y) {
        int white = 0;
        // Every second pixel from 360 to 858 is read, at most 250 a row, which is enough to tell a
        // line of text from a gap.
        for (int x = 360; x < 860; x += 2) {
            const auto p = testing_support::pixelAt(image, x, y);
            // All three channels have to be bright, so a strongly coloured background pixel does
            // not count as text.
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++white;
        }
        rows.push_back(white);
    }
    return rows;
}

// The window shift (pixels up) that best lays the later rows over the earlier ones.
int shiftBetween(const std::vector<int>& before, const std::vector<int>& after) {
    int best = 0;
    double bestMismatch = 1e18;
    // Shifts from 0 to 249 are tried, which must include the distance the caller expects.
    for (int d = 0; d < 250; ++d) {
        long mismatch = 0;
        int count = 0;
        // A line that moved up by d stands at y in the later picture and at y + d in the earlier
        // one. With a larger shift fewer rows overlap: 540 at d = 0, but 291 at d = 249.
        for (int y = 100; y + d < 640; ++y, ++count) mismatch += std::abs(before[y + d] - after[y]);
        // The mean and not the sum is compared, or large shifts would win merely by having fewer
        // rows to differ in.
        const double mean = double(mismatch) / count;
        // Strictly smaller, so among equal matches the smallest shift is kept.
        if (mean < bestMismatch) {
            bestMismatch = mean;
            best = d;
        }
    }
    return best;
}

// Main menu, Credits, a few seconds of the list moving up by itself, then Back.
TEST(CreditsPlay, TheListMovesUpByItselfAndBackReturnsToTheMainMenu) {
    if (!fs::exists(testing_support::gameBinary())) GTEST_SKIP() << "no game binary";
    testing_support::TempDirs dirs;
    // Frames 40 and 310 are both taken while the list scrolls by itself, 270 frames apart.
    auto early = creditsShot(dirs, 40);
    auto later = creditsShot(dirs, 310);
    ASSERT_TRUE(early && later);
    const auto before = textRows(*early), after = textRows(*later);
    // Makes sure that there is text in the rows that shiftBetween() compares; blank rows would
    // match at any shift.
    EXPECT_GT(std::accumulate(before.begin() + 100, before.begin() + 640, 0), 100);
    // 270 frames at 0.25 units a frame, 2.25 window pixels a unit.
    EXPECT_NEAR(shiftBetween(before, after), 270 * 0.25 * 2.25, 6);

    auto menu = creditsShot(dirs, 340);
    ASSERT_TRUE(menu);
    const auto rows = textRows(*menu);
    // No white text is left in the list's column, so the credits are gone and not merely covered
    // in part.
    EXPECT_EQ(std::accumulate(rows.begin() + 100, rows.begin() + 640, 0), 0);
    // The main menu's own "Credits" button.
    int white = 0;
    // A single row of pixels through the button's label. One bright red channel is enough here,
    // since the check asks whether the label is there and not what it says.
    for (int x = 75; x < 185; ++x)
        if (testing_support::pixelAt(*menu, x, 352)[0] > 200) ++white;
    EXPECT_GT(white, 0);
}

}  // namespace
