#include "kivo/frontend.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/display/display.h"
#include "engine/input/input_events.h"
#include "engine/runtime/runtime.h"
#include "kivo/core.h"
#include "kivo/entry.h"
#include "kivo/theatre.h"
#include "tests/support/temp_dirs.h"

namespace {

class FrontendMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        engine::runtime().step();
        ASSERT_TRUE(kivo->frontend->isOpen());
    }
    testing_support::TempDirs dirs;
};

TEST_F(FrontendMenu, TheMainMenuCoversTheScreenInFrontOfTheStage) {
    const auto& screen = engine::display::Display::current();
    auto background = kivo->frontend->background();
    ASSERT_TRUE(background);
    const auto bounds = background->contentBounds();
    EXPECT_LE(bounds.xMin, screen.screenOriginX());
    EXPECT_LE(bounds.yMin, screen.screenOriginY());
    EXPECT_GE(bounds.xMax, screen.screenOriginX() + screen.actualContentWidth());
    EXPECT_GE(bounds.yMax, screen.screenOriginY() + screen.actualContentHeight());
    const auto& fill = background->fill();
    EXPECT_LT(fill.colour.r + fill.colour.g + fill.colour.b, 0.5f);
    const auto& stage = *screen.stage();
    Stage* room = kivo->theatre->getCurrentStage();
    ASSERT_NE(room, nullptr);
    EXPECT_GT(stage.indexOf(kivo->frontend->menu().get()), stage.indexOf(room->getVisual().get()));
    // The labels lie on the background.
    EXPECT_EQ(kivo->frontend->playLabel()->parent(), kivo->frontend->menu().get());
    EXPECT_EQ(kivo->frontend->titleText()->parent(), kivo->frontend->menu().get());
}

struct TapCase {
    const char* name;
    bool onPlay;
    bool starts;
};

// The case by its name in test output, not as raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuTap : public FrontendMenu, public ::testing::WithParamInterface<TapCase> {};

TEST_P(MenuTap, OnlyATapOnPlayStartsTheGame) {
    auto play = kivo->frontend->playLabel();
    const double x = GetParam().onPlay ? play->x : 10;
    const double y = GetParam().onPlay ? play->y : 10;
    engine::input().injectTap(x, y);
    EXPECT_EQ(kivo->frontend->isOpen(), !GetParam().starts);
    EXPECT_EQ(kivo->frontend->menu()->isVisible, !GetParam().starts);
    EXPECT_EQ(kivo->gameStarted(), GetParam().starts);
    Stage* room = kivo->theatre->getCurrentStage();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->isVisible(), GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuTap,
                         ::testing::Values(TapCase{"onPlay", true, true}, TapCase{"elsewhere", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontendMenu, AClickOnPlayStartsTheGame) {
    auto play = kivo->frontend->playLabel();
    engine::MouseButtons down;
    down.primary = true;
    engine::input().injectMouse(play->x, play->y, down);
    engine::runtime().step();
    engine::input().injectMouse(play->x, play->y);
    engine::runtime().step();
    EXPECT_FALSE(kivo->frontend->isOpen());
    EXPECT_TRUE(kivo->gameStarted());
}

}  // namespace
