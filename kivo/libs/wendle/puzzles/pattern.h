#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kivo/libs/wendle/puzzle.h"

namespace wendle::puzzles {

// A grid of glyph tiles, each turned a quarter clockwise per touch, to be set to the required
// turns. It fails only when the idle timer, armed again after every turn, runs out.
class Pattern : public Puzzle {
  public:
    static constexpr int kMaxSide = 8;

    static std::unique_ptr<Puzzle> create(const Json& kitConfig, int index, const Json& record);
    // glyphs and required by column, then by row.
    Pattern(const Json& kitConfig, int index, const Json& record, int columns, int rows,
            const std::vector<std::string>& glyphs, std::vector<int> required);

    // Tiles are numbered column by column from 1.
    int turnOf(int tile) const { return _turns.at(static_cast<std::size_t>(tile - 1)); }
    bool isTurning(int tile) const { return _turning.at(static_cast<std::size_t>(tile - 1)); }

  protected:
    void handle(std::string_view phase, double x, double y) override;

  private:
    void addGlyph(engine::display::Group& tile, const std::string& glyph);
    void turn(std::size_t tile);
    void check();

    std::vector<int> _required;
    std::vector<int> _turns;
    std::vector<bool> _turning;
    std::vector<engine::display::GroupPtr> _tiles;
};

}  // namespace wendle::puzzles
