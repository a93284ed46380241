#pragma once

#include <memory>
#include <vector>

#include "engine/display/bounds.h"
#include "kivo/libs/wendle/puzzle.h"

namespace wendle::puzzles {

// Nested rings about the screen centre, to be touched in the required order.
class Concentric : public Puzzle {
  public:
    enum class Shape { Circle, Rectangle };
    static constexpr int kMaxRings = 7;

    // Nothing (one line) for a record it cannot play.
    static std::unique_ptr<Puzzle> create(const Json& kitConfig, int index, const Json& record);
    Concentric(const Json& kitConfig, int index, const Json& record, Shape shape, int rings,
               std::vector<int> required);

    const std::vector<int>& sequence() const { return _sequence; }
    bool isSelected(int ring) const { return _selected.at(static_cast<std::size_t>(ring - 1)); }

  protected:
    void handle(std::string_view phase, double x, double y) override;

  private:
    int ringAt(double x, double y) const;
    void select(int ring);

    Shape _shape;
    std::vector<int> _required;
    std::vector<int> _sequence;
    std::vector<bool> _selected;
    // Each ring's drawn bounds, kept while it is hidden: selected rings still catch the point.
    std::vector<engine::display::Bounds> _bounds;
};

}  // namespace wendle::puzzles
