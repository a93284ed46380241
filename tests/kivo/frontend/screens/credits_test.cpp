#include "kivo/frontend/screens/credits.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/text.h"
#include "engine/input/input_events.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/settings/settings.h"
#include "tests/kivo/frontend/frontend_fixture.h"
#include "tests/support/gl_context.h"

namespace {

namespace d = engine::display;
using frontend_testing::FrontendFixture;

Json longList() {
    Json items = Json::array();
    for (int i = 0; i < 40; ++i)
        items.push_back({{"category", i < 20 ? "code" : "art"}, {"name", "Name " + std::to_string(i)}});
    return {{"items", items}};
}

class CreditsTest : public FrontendFixture {
  protected:
    Credits& open(Json config) {
        kivo->frontend->registerScreen("credits", std::make_unique<Credits>(std::move(config)));
        kivo->frontend->showScreen("credits");
        return static_cast<Credits&>(*kivo->frontend->getScreen("credits"));
    }

    static double y(const Credits& credits) { return credits.creditsGroup()->getY(); }

    // The texts of the list, row by row, heading first.
    static std::vector<std::string> texts(const Credits& credits) {
        std::vector<std::string> out;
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
        Pockle.Input.update(1);
    }
    static void releaseKey(const char* key) {
        engine::input().injectKey(key, "up");
        Pockle.Input.update(1);
        Pockle.Input.update(1);
    }
};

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
    Credits& credits = open(longList());
    const double start = y(credits);
    for (int i = 0; i < GetParam().frames; ++i) credits.update(GetParam().dt);
    EXPECT_NEAR(start - y(credits), Credits::kDefaultScrollSpeed * 60, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Rates, CreditsSpeed, ::testing::Values(SpeedCase{1, 60}, SpeedCase{2, 30}),
                         [](const auto& info) { return "dt" + std::to_string(int(info.param.dt)); });

TEST_F(CreditsTest, TheListStopsAtItsEndAndDoesNotLoop) {
    Credits& credits = open({{"items", longList()["items"]}, {"scrollSpeed", 40}});
    for (int i = 0; i < 200; ++i) credits.update(1);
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
    EXPECT_NEAR(y(credits), before - 3, 1e-9);
    releaseKey("pageDown");
    for (int i = 0; i < 20; ++i) credits.update(1);
    EXPECT_NEAR(y(credits), before - 3, 1e-9);
    // A drag let go starts it again.
    const auto at = credits.creditsGroup()->getVisual()->contentBounds();
    const double x = (at.xMin + at.xMax) / 2, py = at.yMin + 20;
    credits.input(pointer(x, py, "justPressed"));
    credits.input(pointer(x, py, "justReleased"));
    EXPECT_FALSE(credits.creditsGroup()->manuallyScrolling);
    const double released = y(credits);
    credits.update(1);
    EXPECT_LT(y(credits), released);
    Pockle.Settings.reset("mouseScrollSpeed", true);
}

TEST_F(CreditsTest, ARunOfOneCategorySharesOneHeadingTakenFromItsTitle) {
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
    Credits& credits = open({{"scrollSpeed", "fast"}});
    EXPECT_TRUE(texts(credits).empty());
    EXPECT_DOUBLE_EQ(credits.scrollSpeed(), Credits::kDefaultScrollSpeed);
    EXPECT_TRUE(printed.contains("File error"));
    credits.update(1);
}

TEST_F(CreditsTest, BackAndCancelLeadToTheMainMenu) {
    Credits& credits = open(longList());
    credits.parts().back->press();
    credits.parts().back->release();
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "mainMenu");

    kivo->frontend->showScreen("credits");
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
    for (int i = 0; i < 40; ++i) credits.update(1);
    auto image = d::Display::current().captureObjectTexture(*credits.getVisual());
    ASSERT_TRUE(image);
    EXPECT_TRUE(testing_support::matchesReference(*image, "frontend-credits", 8));
}

}  // namespace
