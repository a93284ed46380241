/*
 * Checks a grid of numbers and the search for shortest paths across it. Coordinates count from 1,
 * with x as the column and y as the row. A path lists both its start and its goal, so it has one
 * node more than it has steps, and an empty path means there is no way. Small grids are compared
 * with exact paths; on random grids the length is compared with a separate breadth-first search
 * and the path is then followed node by node.
 */
#include "engine/pathfinding/pathfinder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <queue>
#include <random>

#include "tests/support/temp_dirs.h"

using engine::Grid;
using engine::Pathfinder;
using engine::PathNode;
using testing_support::PrintCapture;

namespace {

// The hidden room's car maze: 7 rows of 5 columns, 1 = platform.
Grid carMaze() {
    // The first row is y = 1, so (3, 1) is the middle of the top row and (3, 7) the middle of the
    // bottom one.
    return Grid({{0, 1, 1, 1, 0},
                 {0, 1, 0, 1, 0},
                 {1, 1, 1, 1, 1},
                 {1, 0, 1, 0, 1},
                 {1, 1, 1, 1, 1},
                 {1, 0, 1, 0, 1},
                 {1, 1, 1, 1, 1}});
}

// Every step moves to an orthogonal neighbour on a walkable cell.
void expectConnected(const Grid& grid, const std::vector<PathNode>& path, int walkable) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(grid.value(path[i].x, path[i].y), walkable) << "node " << i;
        // The first node has nothing before it, and i - 1 would wrap round.
        if (i) {
            // A sum of exactly 1 rules out diagonal moves, which give 2, repeated nodes, which
            // give 0, and jumps.
            EXPECT_EQ(std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y), 1) << i;
        }
    }
}

// Breadth-first distance, as the reference for shortest lengths; -1 when unreachable.
int bfsDistance(const Grid& grid, PathNode from, PathNode to, int walkable) {
    // -1 marks a cell not yet reached, and so it is also the answer for a goal that the search
    // never gets to.
    std::vector<int> dist(static_cast<std::size_t>(grid.width() * grid.height()), -1);
    // Turns coordinates from 1 into an index from 0: in a grid 5 wide, (3, 7) is 6 * 5 + 2 = 32.
    // It returns a reference so that distances can be set through it.
    auto at = [&](PathNode n) -> int& {
        return dist[static_cast<std::size_t>((n.y - 1) * grid.width() + n.x - 1)];
    };
    std::queue<PathNode> q;
    at(from) = 0;
    q.push(from);
    while (!q.empty()) {
        auto n = q.front();
        q.pop();
        // Only the first entry names its type; the list takes its element type from that one.
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            PathNode m{n.x + dx, n.y + dy};
            // The bounds test has to come first, because at(m) would index outside the vector for
            // a cell beyond the grid.
            if (!grid.contains(m.x, m.y) || grid.value(m.x, m.y) != walkable || at(m) >= 0) continue;
            // Set when a cell is queued, not when it is taken out, so no cell is queued twice.
            // Cells leave the queue in order of distance, which makes the first value the
            // shortest.
            at(m) = at(n) + 1;
            q.push(m);
        }
    }
    return at(to);
}

}  // namespace

TEST(PathfinderPaths, CarMazeFromTheLiftToTheFinishIsShortestAndConnected) {
    const Grid grid = carMaze();
    Pathfinder finder(grid, 1);
    const auto path = finder.getPath(3, 7, 3, 1);
    // Column 3 is open from row 7 up to row 3, which takes 4 steps. (3, 2) is blocked, so the way
    // round through column 2 or 4 takes 4 more: 8 steps, 9 nodes.
    ASSERT_EQ(path.size(), 9u);
    EXPECT_EQ(path.front(), (PathNode{3, 7}));
    EXPECT_EQ(path.back(), (PathNode{3, 1}));
    // Both ways round are equally short, so the nodes are checked for being connected and not
    // against a fixed list.
    expectConnected(grid, path, 1);
}

struct OpenGridCase {
    PathNode from, to;
    std::vector<PathNode> expected;
};

TEST(PathfinderPaths, OnAnOpenGridTheStartColumnComesFirst) {
    Pathfinder finder(Grid({{1, 1, 1}, {1, 1, 1}}), 1);
    // Where several ways are equally short, the finder has to move along y first and then along x:
    // from (1, 1) to (3, 2) it steps down before it goes right.
    const std::vector<OpenGridCase> cases = {
        {{1, 1}, {3, 2}, {{1, 1}, {1, 2}, {2, 2}, {3, 2}}},
        {{3, 2}, {1, 1}, {{3, 2}, {3, 1}, {2, 1}, {1, 1}}},
        {{2, 1}, {1, 2}, {{2, 1}, {2, 2}, {1, 2}}},
        {{1, 2}, {3, 2}, {{1, 2}, {2, 2}, {3, 2}}},
        {{3, 1}, {3, 2}, {{3, 1}, {3, 2}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(finder.getPath(c.from.x, c.from.y, c.to.x, c.to.y), c.expected)
            << "(" << c.from.x << "," << c.from.y << ") to (" << c.to.x << "," << c.to.y << ")";
    }
}

TEST(PathfinderPaths, FromACellToItselfIsThatCellAlone) {
    Pathfinder finder(carMaze(), 1);
    // One node and not an empty path, which would mean that there is no way.
    EXPECT_EQ(finder.getPath(3, 5, 3, 5), (std::vector<PathNode>{{3, 5}}));
}

TEST(PathfinderPaths, NothingWhenTheGoalIsCutOffOrBlocked) {
    // Column 3 is 0 in every row, which cuts column 4 off completely.
    Grid walled({{1, 1, 0, 1}, {1, 1, 0, 1}, {1, 1, 0, 1}});
    Pathfinder finder(walled, 1);
    PrintCapture print;
    EXPECT_TRUE(finder.getPath(1, 1, 4, 3).empty());  // behind the wall
    EXPECT_TRUE(finder.getPath(1, 1, 3, 2).empty());  // the goal is a wall
    EXPECT_TRUE(print.lines().empty());               // expected answers, not errors
}

TEST(PathfinderPaths, WalkabilityIsATestOfTheCellValue) {
    Grid grid({{5, 0, 7}, {2, 3, 4}});
    Pathfinder evens(grid, [](int v) { return v % 2 == 0; });
    EXPECT_TRUE(evens.getPath(1, 2, 3, 2).empty());  // 3 in the middle is odd
    Pathfinder nonZero(grid, [](int v) { return v != 0; });
    // (2, 1) holds 0, so the way leads down, along the second row and up again: 5 nodes instead of
    // 3.
    EXPECT_EQ(nonZero.getPath(1, 1, 3, 1).size(), 5u);
}

TEST(PathfinderPaths, LengthsMatchBreadthFirstSearchOnRandomGrids) {
    // A fixed seed, so that a failing round can be repeated.
    std::mt19937 rng(1234);
    for (int round = 0; round < 200; ++round) {
        // Widths and heights run from 2 to 10.
        const int w = 2 + static_cast<int>(rng() % 9);
        const int h = 2 + static_cast<int>(rng() % 9);
        std::vector<std::vector<int>> rows(static_cast<std::size_t>(h),
                                           std::vector<int>(static_cast<std::size_t>(w)));
        for (auto& row : rows)
            for (auto& v : row) v = (rng() % 100) < 70 ? 1 : 0;
        const Grid grid(rows);
        const PathNode from{1 + static_cast<int>(rng() % w), 1 + static_cast<int>(rng() % h)};
        const PathNode to{1 + static_cast<int>(rng() % w), 1 + static_cast<int>(rng() % h)};
        // The reference search does not test its own starting cell, so rounds that start on a
        // blocked one are left out.
        if (grid.value(from.x, from.y) != 1) continue;
        const auto path = Pathfinder(grid, 1).getPath(from.x, from.y, to.x, to.y);
        const int expected = grid.value(to.x, to.y) == 1 ? bfsDistance(grid, from, to, 1) : -1;
        // An empty path gives 0 - 1 = -1, the same as an unreachable goal. The cast comes before
        // the subtraction because an unsigned size would wrap round.
        ASSERT_EQ(static_cast<int>(path.size()) - 1, expected) << "round " << round;
        if (!path.empty()) {
            EXPECT_EQ(path.front(), from);
            EXPECT_EQ(path.back(), to);
            expectConnected(grid, path, 1);
        }
    }
}

TEST(PathfinderErrors, CellsOutsideTheGridGiveNothingAndOneLine) {
    Pathfinder finder(carMaze(), 1);
    // Each entry breaks a single bound of the 5 by 7 maze: start x of 0, goal x of 6, start y of
    // 8, goal y of 0.
    for (auto [sx, sy, ex, ey] : {std::tuple{0, 1, 3, 1}, {3, 7, 6, 1}, {3, 8, 3, 1}, {3, 7, 3, 0}}) {
        PrintCapture print;
        EXPECT_TRUE(finder.getPath(sx, sy, ex, ey).empty());
        EXPECT_EQ(print.lines().size(), 1u);
    }
}

TEST(GridMaps, ColumnIsXAndRowIsY) {
    Grid grid({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(grid.width(), 3);
    EXPECT_EQ(grid.height(), 2);
    EXPECT_EQ(grid.value(3, 1), 3);
    // With x and y swapped this would read 2, so the grid's uneven shape shows which one is the
    // column.
    EXPECT_EQ(grid.value(1, 2), 4);
    // One column past the edge reads as 0 and is not an error.
    EXPECT_EQ(grid.value(4, 1), 0);
}

TEST(GridMaps, FromJsonAcceptsRowsOfNumbersOnly) {
    auto grid = Grid::fromJson(Json::parse("[[1,0],[1,1]]"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->value(2, 1), 0);
    // All of these parse as JSON but have the wrong shape: an object, numbers in place of rows,
    // text inside a row, and null.
    for (const char* bad : {R"({"a":1})", "[1,2]", R"([[1,"x"]])", "null"}) {
        PrintCapture print;
        EXPECT_FALSE(Grid::fromJson(Json::parse(bad))) << bad;
        EXPECT_EQ(print.lines().size(), 1u) << bad;
    }
}

TEST(GridMaps, ShortRowsArePaddedAsBlocked) {
    Grid grid({{1, 1, 1}, {1}});
    // The longest row sets the width.
    EXPECT_EQ(grid.width(), 3);
    EXPECT_EQ(grid.value(3, 2), 0);
    Pathfinder finder(grid, 1);
    EXPECT_TRUE(finder.getPath(1, 2, 3, 2).empty());
    // The second row ends after one cell, so the way goes up first: (1, 2), (1, 1), (2, 1), (3,
    // 1).
    EXPECT_EQ(finder.getPath(1, 2, 3, 1).size(), 4u);
}
