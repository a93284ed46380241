// The puzzle base: the grid the keypad, pattern and shape kinds share.

#include "kivo/libs/wendle/puzzle.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/kivo/libs/wendle/puzzles/puzzle_kinds_fixture.h"

namespace {

// One puzzle kind with the layout its record should produce. The columns and rows repeat those in
// the record, because the test works out piece positions from them.
struct GridCase {
    const char* name;
    Json record;
    bool byColumn;  // pieces numbered down each column first
    int columns;
    int rows;
};

// GoogleTest finds this by argument lookup and prints the name in failure messages, where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class PuzzleGrid : public wendle_testing::PuzzleKindTest, public ::testing::WithParamInterface<GridCase> {};

// Neighbouring pieces are 10 apart as drawn, strokes and shadows included.
TEST_P(PuzzleGrid, PiecesStandTenApartAsDrawn) {
    const auto& c = GetParam();
    puzzle = wendle::puzzles::make(wendle::config::withDefaults(Json::object()), 1, c.record);
    ASSERT_NE(puzzle, nullptr);
    auto bounds = [&](int column, int row) {
        // Turns a column and row counted from 1 into a child index counted from 0. With 3 columns
        // numbered by row, column 2 row 2 is 1 * 3 + 1 = 4. With 2 rows numbered by column, column
        // 2 row 1 is 1 * 2 + 0 = 2.
        const int k = c.byColumn ? (column - 1) * c.rows + (row - 1) : (row - 1) * c.columns + (column - 1);
        return puzzle->pieces()->child(static_cast<std::size_t>(k))->contentBounds();
    };
    // Each gap runs from the right edge of one piece to the left edge of the next, so the last
    // column has no partner and is left out. The second loop does the same downwards and leaves
    // out the last row.
    for (int row = 1; row <= c.rows; ++row)
        for (int column = 1; column < c.columns; ++column)
            EXPECT_NEAR(bounds(column + 1, row).xMin - bounds(column, row).xMax, 10, 1e-6)
                << "row " << row << " column " << column;
    for (int column = 1; column <= c.columns; ++column)
        for (int row = 1; row < c.rows; ++row)
            EXPECT_NEAR(bounds(column, row + 1).yMin - bounds(column, row).yMax, 10, 1e-6)
                << "column " << column << " row " << row;
}

// Keypad and shape use 3 columns by 2 rows, so swapping the two would show. The names returned at
// the end become part of the test names and must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PuzzleGrid,
    ::testing::Values(
        GridCase{
            "keypad",
            {{"type", "keypad"}, {"action", "swipe"}, {"rows", 2}, {"columns", 3}, {"requiredSequence", {1}}},
            false,
            3,
            2},
        GridCase{"pattern",
                 {{"type", "pattern"},
                  {"columns", 2},
                  {"rows", 2},
                  {"grid", Json::array({Json::array({"-", "/"}), Json::array({"=", "x"})})},
                  {"requiredSequence", Json::array({Json::array({0, 0}), Json::array({0, 0})})}},
                 true,
                 2,
                 2},
        GridCase{
            "shape",
            {{"type", "shape"}, {"rows", 2}, {"columns", 3}, {"requiredSequence", {0, 90, 0, 90, 0, 90}}},
            false,
            3,
            2}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

}  // namespace
