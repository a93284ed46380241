/*
 * Stores a map as rows of equal width and reads cells by coordinates counted from 1. JSON input is
 * checked in full before a grid is built from it.
 */
#include "engine/pathfinding/grid.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

Grid::Grid(std::vector<std::vector<int>> rows) : _cells(std::move(rows)) {
    // The longest row must be known before any row is padded, hence two passes.
    for (const auto& row : _cells) _width = std::max(_width, static_cast<int>(row.size()));
    for (auto& row : _cells) row.resize(static_cast<std::size_t>(_width), 0);
}

// An empty list is accepted and gives a 0 by 0 grid, which contains no cell.
std::optional<Grid> Grid::fromJson(const Json& rows) {
    if (!rows.is_array()) {
        engine::print("Grid error: the map is not a list of rows");
        return std::nullopt;
    }
    std::vector<std::vector<int>> cells;
    for (const auto& row : rows) {
        if (!row.is_array()) {
            engine::print("Grid error: a row of the map is not a list");
            return std::nullopt;
        }
        std::vector<int> values;
        for (const auto& v : row) {
            if (!v.is_number()) {
                engine::print("Grid error: a cell of the map is not a number");
                return std::nullopt;
            }
            values.push_back(v.get<int>());
        }
        cells.push_back(std::move(values));
    }
    return Grid(std::move(cells));
}

int Grid::value(int x, int y) const {
    // Must come before the shift to indices from 0: (3, 1) reads row 0, entry 2, while x = 0 would
    // wrap around.
    if (!contains(x, y)) return 0;
    return _cells[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)];
}

}  // namespace engine
