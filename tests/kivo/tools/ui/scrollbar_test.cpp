/*
 * Plays one drag on a vertical scroll bar and follows the value, the slider and the focus through
 * it. The bar is 100 high and centred on y = 100, so its top is at y = 50, and the value is (50 -
 * y) / 100, not below -1.
 */
#include "kivo/tools/ui/scrollbar.h"

#include <gtest/gtest.h>

#include <vector>

#include "kivo/tools/ui/ui.h"
#include "tests/support/temp_dirs.h"

namespace {

Json at(double x, double y, const char* phase) {
    return {{"x", x}, {"y", y}, {"phase", phase}};
}

TEST(UiScrollBar, ADragSetsTheValueFromTheTopAndTheSliderFollowsItsSize) {
    testing_support::TempDirs dirs;
    std::vector<double> moves;
    ui::ScrollBarParams params;
    params.width = 10;
    params.height = 100;
    params.properties = {{"x", 50}, {"y", 100}};
    params.onMove = [&](const Json& e) { moves.push_back(e["value"].get<double>()); };
    auto bar = ui::newScrollBar(params);
    // Never set: the slider rests in the middle.
    bar->update();
    EXPECT_DOUBLE_EQ(bar->slider()->y, 0);
    EXPECT_FALSE(bar->get());
    EXPECT_TRUE(bar->input(at(50, 60, "justPressed")));
    EXPECT_TRUE(bar->input(at(50, 100, "pressed")));
    // Only the drag reported a move; the press at y = 60 did not. At y = 100 the value is (50 -
    // 100) / 100 = -0.5.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_DOUBLE_EQ(moves[0], -0.5);
    // Dragged above the top: a positive value, the slider showing its size.
    EXPECT_TRUE(bar->input(at(50, 40, "pressed")));
    EXPECT_DOUBLE_EQ(*bar->get(), 0.1);
    bar->update();
    // The slider's travel is 100 - 10 = 90, measured from the middle, so a value of size 0.1 puts
    // it at 90 * -0.4 = -36.
    EXPECT_NEAR(bar->slider()->y, (100 - 10) * (0.1 - 0.5), 1e-9);
    EXPECT_TRUE(bar->input(at(50, 400, "pressed")));
    // Unlimited, y = 400 would give -3.5; the value stops at -1.
    EXPECT_DOUBLE_EQ(*bar->get(), -1);
    EXPECT_TRUE(bar->input(at(50, 400, "justReleased")));
    EXPECT_FALSE(bar->isFocus);
    EXPECT_FALSE(bar->input(at(50, 400, "pressed")));
    bar->destroy();
}

}  // namespace
