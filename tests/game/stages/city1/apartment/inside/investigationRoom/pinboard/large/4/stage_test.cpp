// The chain's last image: menus open at either flashback check no longer strand the player;
// closing them starts the flashback.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/game/stages/city1/apartment/inside/investigationRoom/chain_test.h"

namespace {

using namespace investigation_test;

struct MenuCase {
    const char* name;
    double openAtMs;  // the menus open this long after the build
};

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

class LastImageMenus : public Chain, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(LastImageMenus, ClosingTheMenusStartsTheFlashback) {
    const std::string last = std::string(kImage) + "4";
    build(last);
    waitMs(GetParam().openAtMs);
    kivo->frontend->toggle(true);
    waitMs(5500 - GetParam().openAtMs);
    ASSERT_EQ(stageName(), last);
    // Still stranded while the menus stay open.
    waitMs(2000);
    ASSERT_EQ(stageName(), last);
    kivo->frontend->close();
    waitMs(900);
    EXPECT_EQ(stageName(), last);
    waitMs(200);
    EXPECT_EQ(stageName(), "flashback");
}

INSTANTIATE_TEST_SUITE_P(Checks, LastImageMenus,
                         ::testing::Values(MenuCase{"OpenAtTheFirstCheck", 4300},
                                           MenuCase{"OpenAtTheSecondCheck", 4800}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Chain, MenusOpenedAndClosedBeforeTheFlashbackIsDueChangeNothing) {
    const std::string last = std::string(kImage) + "4";
    build(last);
    waitMs(1000);
    kivo->frontend->toggle(true);
    waitMs(500);
    kivo->frontend->close();
    waitMs(3400);
    EXPECT_EQ(stageName(), last);
    waitMs(1200);
    EXPECT_EQ(stageName(), "flashback");
}

}  // namespace
