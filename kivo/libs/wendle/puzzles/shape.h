#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/runtime/timers.h"
#include "kivo/libs/wendle/puzzle.h"

namespace wendle::puzzles {

// A grid of bars lying flat (0) or upright (90); a release over a tile flips its bar. A wrong
// state left alone for 3000 ms fails.
class Shape : public Puzzle {
  public:
    static constexpr int kMaxSide = 8;
    static constexpr double kFailDelayMs = 3000;

    static std::unique_ptr<Puzzle> create(const Json& kitConfig, int index, const Json& record);
    Shape(const Json& kitConfig, int index, const Json& record, int rows, int columns,
          std::vector<int> required);
    ~Shape() override;

    // Tiles are numbered row by row from 1.
    int orientationOf(int tile) const { return _orientations.at(static_cast<std::size_t>(tile - 1)); }
    bool isSelected(int tile) const { return _selected.at(static_cast<std::size_t>(tile - 1)); }
    // Tests: every bar set at once (one entry per tile).
    void setOrientationsForTesting(const std::vector<int>& orientations);

  protected:
    void handle(std::string_view phase, double x, double y) override;

  private:
    void setOrientation(std::size_t tile, int orientation);
    void cancelFailTimer();
    void check();

    std::vector<int> _required;
    std::vector<int> _orientations;
    std::vector<bool> _selected;
    std::vector<engine::display::GroupPtr> _tiles;
    std::vector<std::vector<engine::display::DisplayObjectPtr>> _bars;
    std::optional<engine::TimerId> _failTimer;
};

}  // namespace wendle::puzzles
