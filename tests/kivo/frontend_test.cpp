/*
 * Loads the whole core, runs one frame and checks the front end that then stands open. One test
 * compares positions on the stage to see that the room lies behind the front end and the front end
 * behind the main menu. The others send a mouse press and a release through the input system, with
 * a runtime step after each, and check whether the front end closes and the game starts.
 */
#include "kivo/frontend.h"

#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/input/input_events.h"
#include "engine/runtime/runtime.h"
#include "kivo/core.h"
#include "kivo/entry.h"
#include "kivo/frontend/screens/main_menu.h"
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
        // The fresh slot's full-screen offer stands over the menu; the tests of popups answer it.
        kivo->frontend->hidePopup();
    }
    MainMenu& menu() { return *dynamic_cast<MainMenu*>(kivo->frontend->getScreen("mainMenu")); }
    testing_support::TempDirs dirs;
};

TEST_F(FrontendMenu, TheMenusStandInFrontOfTheRoom) {
    const auto& stage = *engine::display::Display::current().stage();
    Stage* room = kivo->theatre->getCurrentStage();
    ASSERT_NE(room, nullptr);
    // A later child of a stage is drawn over the earlier ones, so the greater index is the one in
    // front.
    EXPECT_GT(stage.indexOf(kivo->frontend->getVisual().get()), stage.indexOf(room->getContainer().get()));
    EXPECT_GT(stage.indexOf(menu().getVisual().get()), stage.indexOf(kivo->frontend->getVisual().get()));
    ASSERT_NE(kivo->frontend->getBackgroundStage(), nullptr);
    EXPECT_EQ(kivo->frontend->getBackgroundStage()->getContainer()->parent(),
              kivo->frontend->getVisual().get());
}

TEST_F(FrontendMenu, AClickOnPlayStartsTheGame) {
    auto play = menu().playButton()->getVisual();
    // Press and release go in as two injections at the same point, the second without a button,
    // each with its own frame.
    engine::MouseButtons down;
    down.primary = true;
    engine::input().injectMouse(play->x, play->y, down);
    engine::runtime().step();
    engine::input().injectMouse(play->x, play->y);
    engine::runtime().step();
    EXPECT_FALSE(kivo->frontend->isOpen());
    EXPECT_TRUE(kivo->gameStarted());
    Stage* room = kivo->theatre->getCurrentStage();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isVisible());
}

TEST_F(FrontendMenu, AClickElsewhereStartsNothing) {
    engine::MouseButtons down;
    down.primary = true;
    // The point (10, 10) stands for a place the play button does not cover.
    engine::input().injectMouse(10, 10, down);
    engine::runtime().step();
    engine::input().injectMouse(10, 10);
    engine::runtime().step();
    EXPECT_TRUE(kivo->frontend->isOpen());
    EXPECT_FALSE(kivo->gameStarted());
}

}  // namespace
