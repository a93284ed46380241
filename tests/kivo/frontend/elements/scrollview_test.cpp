/*
 * Tests how a scroll view moves: gliding after a release, following a drag between its two ends,
 * and settling when the list is short. The tests build a view with a single row of a chosen height
 * and read its position with getY(). Pointer events go straight to the view, not through the
 * screen.
 */
#include "kivo/frontend/elements/scrollview.h"

#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "tests/kivo/frontend/frontend_fixture.h"

namespace {

using frontend_testing::FrontendFixture;

class ScrollviewTest : public FrontendFixture {
  protected:
    std::shared_ptr<elements::Scrollview> listOf(double height) {
        auto view = screen().newScrollview();
        auto row = engine::display::newGroup(nullptr);
        engine::display::newRect(row.get(), 100, height / 2, 200, height);
        view->addRow(row);
        return view;
    }
};

TEST_F(ScrollviewTest, AReleasedListGlidesWithFallingSpeedAndStops) {
    auto view = listOf(1000);
    // Each frame moves the list by its speed and then takes 0.1 off, 5.5 in all over ten frames.
    // The four frames after that show that it stops and doesn't turn back.
    view->setSpeed(1.0);
    std::vector<double> moves;
    double y = view->getY();
    for (int i = 0; i < 14; ++i) {
        view->update(1);
        moves.push_back(view->getY() - y);
        y = view->getY();
    }
    const std::vector<double> expected = {1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0, 0, 0, 0};
    ASSERT_EQ(moves.size(), expected.size());
    for (std::size_t i = 0; i < moves.size(); ++i) EXPECT_NEAR(moves[i], expected[i], 1e-9) << "frame " << i;
}

TEST_F(ScrollviewTest, ADragFollowsThePointerAndHoldsAtTheEnds) {
    auto view = listOf(1000);
    // The position at which the end of the 1000 tall list is reached.
    const double lower = engine::display::Display::current().contentHeight() - 1000 - view->yMin;
    view->input(pointer(100, 100, "justPressed"));
    EXPECT_TRUE(view->beingDragged);
    view->input(pointer(100, 80, "pressed"));
    EXPECT_DOUBLE_EQ(view->getY(), 20);
    // The speed kept for the glide is the last move times 0.35: from 100 to 80 that is -7.
    EXPECT_NEAR(*view->getSpeed(), -20 * 0.35, 1e-9);
    view->input(pointer(100, 400, nullptr));  // past the top
    EXPECT_DOUBLE_EQ(view->getY(), view->yMax);
    view->input(pointer(100, -2000, "pressed"));  // past the bottom
    EXPECT_DOUBLE_EQ(view->getY(), lower);
    view->input(pointer(100, -2000, "justReleased"));
    EXPECT_FALSE(view->beingDragged);
    EXPECT_EQ(screen().getFocus(), nullptr);
}

TEST_F(ScrollviewTest, AShortListRestsFiftyAboveTheBottom) {
    auto view = listOf(100);
    view->update(1);
    const double height = engine::display::Display::current().contentHeight();
    // With a content height of 320, for example, the list would rest at 170 and end at 270.
    EXPECT_DOUBLE_EQ(view->getY(), height - 100 - 50);
}

}  // namespace
