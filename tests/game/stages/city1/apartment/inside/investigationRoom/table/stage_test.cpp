// The investigation room's table: either prop gives the safe piece and the strange key together.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/stages/city1/apartment/apartment_room.h"

namespace {

using namespace apartment_test;

const char* const kTable = "city1-apartment-inside-investigationRoom-table";

class Table : public ApartmentRoom, public ::testing::WithParamInterface<std::string> {};

TEST_P(Table, EitherPropGivesBothItemsAndBothStayHidden) {
    enter(kTable);
    ASSERT_TRUE(shown("key"));
    ASSERT_TRUE(shown("bluePiece"));
    press(GetParam());
    EXPECT_EQ(current().getFocus(), prop(GetParam()));
    release(GetParam());
    stepFrames(1);
    EXPECT_EQ(current().getFocus(), nullptr);
    EXPECT_TRUE(held("safePiece2"));
    EXPECT_TRUE(held("weirdKey"));
    EXPECT_FALSE(shown("key"));
    EXPECT_FALSE(shown("bluePiece"));
    // Gone for good, even once the items have left the inventory.
    kivo->inventory->dropItem("weirdKey");
    enter(kTable);
    EXPECT_FALSE(shown("key"));
    EXPECT_FALSE(shown("bluePiece"));
}

INSTANTIATE_TEST_SUITE_P(Props, Table, ::testing::Values("key", "bluePiece"),
                         [](const auto& info) { return info.param; });

}  // namespace
