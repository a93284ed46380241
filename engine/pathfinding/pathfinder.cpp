/*
 * Finds a shortest path with A*. getPath() checks the two ends, then takes cells from a priority
 * queue, recording for each reached cell its cost and the cell it was reached from, and finally
 * follows those links back from the goal. The working arrays are local to the call, so searches
 * share nothing but the grid and the walkable test.
 */
#include "engine/pathfinding/pathfinder.h"

#include <algorithm>
#include <cstdlib>
#include <queue>
#include <string>
#include <tuple>

#include "engine/log.h"

namespace engine {

Pathfinder::Pathfinder(Grid grid, int walkableValue)
    : _grid(std::move(grid)), _walkable([walkableValue](int v) { return v == walkableValue; }) {}

Pathfinder::Pathfinder(Grid grid, Walkable walkable)
    : _grid(std::move(grid)), _walkable(std::move(walkable)) {}

std::vector<PathNode> Pathfinder::getPath(int startX, int startY, int endX, int endY) const {
    if (!_grid.contains(startX, startY) || !_grid.contains(endX, endY)) {
        engine::print("Pathfinder error: (" + std::to_string(startX) + ", " + std::to_string(startY) +
                      ") to (" + std::to_string(endX) + ", " + std::to_string(endY) + ") leaves the grid");
        return {};
    }
    // A blocked goal ends the call before any searching. The start cell's own value is not tested.
    if (!_walkable(_grid.value(endX, endY))) return {};

    const int w = _grid.width();
    const int h = _grid.height();
    // Flat cell number from 0: in a grid 5 wide, (3, 2) is 7, and 7 % 5 + 1 and 7 / 5 + 1 give 3
    // and 2 back.
    auto index = [w](int x, int y) { return (y - 1) * w + (x - 1); };
    auto heuristic = [&](int x, int y) { return std::abs(x - endX) + std::abs(y - endY); };

    const int cells = w * h;
    // In g, -1 means not reached yet; in parent it means no predecessor.
    std::vector<int> g(static_cast<std::size_t>(cells), -1);
    std::vector<int> parent(static_cast<std::size_t>(cells), -1);
    std::vector<char> closed(static_cast<std::size_t>(cells), 0);

    // Ordered by f, then by larger g (closer to the goal), then by insertion: together with the
    // neighbour order (vertical first) this keeps the start column first among equal paths.
    using Entry = std::tuple<int, int, long, int>;  // f, -g, order, cell
    // std::greater puts the smallest tuple on top. Cost is stored negated so that at equal f a
    // cost of 4 (-4) comes before 2 (-2).
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    long order = 0;
    const int start = index(startX, startY);
    const int goal = index(endX, endY);
    g[static_cast<std::size_t>(start)] = 0;
    open.emplace(heuristic(startX, startY), 0, order++, start);

    static constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    while (!open.empty()) {
        const auto [f, negG, ord, cell] = open.top();
        open.pop();
        (void)f;
        (void)ord;
        // A cell is queued again when a cheaper way to it turns up; the older entry stays in the
        // queue and is dropped here.
        if (closed[static_cast<std::size_t>(cell)]) continue;
        closed[static_cast<std::size_t>(cell)] = 1;
        // Tested on taking the goal out, not on first seeing it: only then is its cost known to be
        // the lowest.
        if (cell == goal) break;
        const int cx = cell % w + 1;
        const int cy = cell / w + 1;
        for (const auto& step : kSteps) {
            const int nx = cx + step[0];
            const int ny = cy + step[1];
            if (!_grid.contains(nx, ny) || !_walkable(_grid.value(nx, ny))) continue;
            const int next = index(nx, ny);
            const int cost = -negG + 1;
            auto& known = g[static_cast<std::size_t>(next)];
            // An equal cost is turned down too, so the first way found stays and the tie order
            // holds.
            if (closed[static_cast<std::size_t>(next)] || (known >= 0 && known <= cost)) continue;
            known = cost;
            parent[static_cast<std::size_t>(next)] = cell;
            open.emplace(cost + heuristic(nx, ny), -cost, order++, next);
        }
    }
    if (!closed[static_cast<std::size_t>(goal)]) return {};

    std::vector<PathNode> path;
    // Ends at the start, whose cost of 0 can't be beaten and whose parent therefore stays -1.
    for (int cell = goal; cell != -1; cell = parent[static_cast<std::size_t>(cell)])
        path.push_back({cell % w + 1, cell / w + 1});
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace engine
