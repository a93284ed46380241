// Icons carried out of the open bar onto a prop with the mouse, slowly and fast, from either row.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/display/display.h"
#include "engine/input/input_events.h"
#include "kivo/core/play_script.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/inventory/item_icon.h"
#include "tests/kivo/tools/inventory/inventory_fixture.h"

namespace {

using inventory_testing::InventoryFixture;

// Drags an icon from the open bar to the lockbox prop and checks through the logged hooks that the
// item was used there. Setting up fills the bar until it has two rows and closes it; the test
// reopens it by hovering, takes the first icon of the case's row and carries it with injected
// mouse frames or a play script. Both ways end in the same check, so the table alone decides row,
// speed and driver.
struct DragCase {
    const char* name;
    int row;        // of the carried icon in the bar, from 1
    int frames;     // from the icon to the prop
    bool byScript;  // a play script's drag line in place of the mouse moved here
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's bytes.
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class InventoryDrag : public InventoryFixture, public ::testing::WithParamInterface<DragCase> {
  protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        // Spare items until the last one starts a second row.
        for (int i = 1; i <= 40 && !twoRows(); ++i) {
            const std::string id = "spare" + std::to_string(i);
            inventory().registerItem(id, Json{{"name", id}});
            inventory().pickupItem(id, true);
            // Rebuilds the icons now, since twoRows() in the loop condition reads their positions.
            inventory().refresh();
        }
        ASSERT_TRUE(twoRows());
        inventory().close(true);
    }

    void TearDown() override {
        // Lets go of the button even when an assertion left the test in mid-drag, so the next test
        // does not start with it held.
        engine::input().injectMouse(0, 0, {});
        InventoryFixture::TearDown();
    }

    bool twoRows() {
        const auto& icons = inventory().icons();
        return icons.size() > 1 && icons.back()->group->y > icons.front()->group->y;
    }

    // The first icon of the row.
    const ItemIcon& firstIn(int row) {
        const auto& icons = inventory().icons();
        const double y = row == 1 ? icons.front()->group->y : icons.back()->group->y;
        // Exact comparison of doubles works here because y was read from one of these same icons,
        // so a match is found.
        return **std::find_if(icons.begin(), icons.end(), [&](const auto& i) { return i->group->y == y; });
    }

    // A frame with the mouse there.
    static void mouse(double x, double y, bool down) {
        engine::input().injectMouse(x, y, engine::InputEvents::MouseButtons{.primary = down});
        testing_support::stepFrames(1);
    }
};

TEST_P(InventoryDrag, TheItemIsUsedOnThePropItIsLetGoOn) {
    const DragCase c = GetParam();
    // Opened by the pointer resting at the bottom of the screen.
    const auto& screen = engine::display::Display::current();
    mouse(screen.contentCenterX(), screen.contentHeight() - 5, false);
    testing_support::stepFrames(40);
    ASSERT_TRUE(inventory().isOpen());
    ASSERT_FALSE(inventory().isTransitioning());
    const ItemIcon& icon = firstIn(c.row);
    const std::string id = icon.id;
    const auto b = icon.group->contentBounds();
    const double x0 = (b.xMin + b.xMax) / 2, y0 = (b.yMin + b.yMax) / 2;
    const Json lockbox = at(120, -60);
    const double x1 = lockbox["x"].get<double>(), y1 = lockbox["y"].get<double>();
    // Drops the pick-up hooks logged while the bar was filled.
    log = {};

    if (c.byScript) {
        PlayScript script("drag item " + id + " to prop lockbox in " + std::to_string(c.frames) + "\n");
        for (int i = 0; i < 200 && !script.finished() && !script.failed(); ++i) {
            // The script is given the number of the coming frame, then that frame is stepped; 200
            // rounds bound a script that never ends.
            script.update(engine::runtime().frame() + 1);
            testing_support::stepFrames(1);
        }
        ASSERT_TRUE(script.finished());
    } else {
        // One frame of hovering comes before the press, so the button goes down with the pointer
        // already on the icon.
        mouse(x0, y0, false);
        mouse(x0, y0, true);
        for (int i = 1; i <= c.frames; ++i) {
            // With 20 frames u runs 0.05, 0.10 up to 1, so the pointer is on the prop with the
            // button still down before the release.
            const double u = static_cast<double>(i) / c.frames;
            mouse(x0 + (x1 - x0) * u, y0 + (y1 - y0) * u, true);
        }
        mouse(x1, y1, false);
    }
    testing_support::stepFrames(40);

    EXPECT_NE(std::find(log.hooks.begin(), log.hooks.end(), "onItemUse:" + id + ":lockbox"), log.hooks.end())
        << id;
    EXPECT_FALSE(inventory().isPrimaryIconBeingDragged());
}

INSTANTIATE_TEST_SUITE_P(Cases, InventoryDrag,
                         ::testing::Values(DragCase{"firstRowSlow", 1, 60, false},
                                           DragCase{"firstRowFast", 1, 20, false},
                                           DragCase{"secondRowSlow", 2, 60, false},
                                           DragCase{"secondRowFast", 2, 20, false},
                                           DragCase{"firstRowFastByScript", 1, 20, true},
                                           DragCase{"secondRowSlowByScript", 2, 60, true},
                                           DragCase{"secondRowFastByScript", 2, 20, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
