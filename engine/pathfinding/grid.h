#pragma once

#include <optional>
#include <vector>

#include "engine/json.h"

namespace engine {

// A map of cell values for the path finder, given as a list of rows. A cell is addressed by
// column x and row y, both counted from 1: the value of (x, y) is entry x of row y.
class Grid {
  public:
    // Rows of unequal length are padded with 0 to the longest row.
    explicit Grid(std::vector<std::vector<int>> rows);
    // A JSON list of lists of numbers; nullopt (one line) for anything else.
    static std::optional<Grid> fromJson(const Json& rows);

    int width() const { return _width; }
    int height() const { return static_cast<int>(_cells.size()); }
    bool contains(int x, int y) const { return x >= 1 && y >= 1 && x <= _width && y <= height(); }
    // The value at (x, y); 0 outside the grid.
    int value(int x, int y) const;

  private:
    std::vector<std::vector<int>> _cells;
    int _width = 0;
};

}  // namespace engine
