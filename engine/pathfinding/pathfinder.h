#pragma once

#include <functional>
#include <vector>

#include "engine/pathfinding/grid.h"

namespace engine {

// One cell of a path: column x and row y, from 1.
struct PathNode {
    int x = 0;
    int y = 0;
    int getX() const { return x; }
    int getY() const { return y; }
    bool operator==(const PathNode&) const = default;
};

// A* over a Grid with orthogonal moves only, every step costing 1, and the Manhattan heuristic.
// Among shortest paths it prefers going along the start's column first: on an open grid a path
// that changes both row and column runs along the start column to the goal's row, then along
// that row (callers animate a viewer that way).
class Pathfinder {
  public:
    using Walkable = std::function<bool(int value)>;

    // Walkable cells are those whose value equals walkableValue.
    Pathfinder(Grid grid, int walkableValue);
    Pathfinder(Grid grid, Walkable walkable);

    // The cells of a shortest path from (startX, startY) to (endX, endY), both included; empty
    // when the end cannot be reached over walkable cells. A start or end outside the grid prints
    // one line and gives an empty path. A path from a cell to itself is that cell alone.
    std::vector<PathNode> getPath(int startX, int startY, int endX, int endY) const;

  private:
    Grid _grid;  // a copy: grids are small and callers often build them in place
    Walkable _walkable;
};

}  // namespace engine
