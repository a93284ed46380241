#pragma once

#include <memory>
#include <vector>

#include "kivo/libs/wendle/puzzle.h"

namespace wendle::puzzles {

// A grid of buttons lit in the required order, by one swipe or by taps.
class Keypad : public Puzzle {
  public:
    enum class Action { Swipe, Tap };
    static constexpr int kMaxSide = 8;

    static std::unique_ptr<Puzzle> create(const Json& kitConfig, int index, const Json& record);
    Keypad(const Json& kitConfig, int index, const Json& record, Action action, int rows, int columns,
           std::vector<int> required);

    const std::vector<int>& sequence() const { return _sequence; }
    bool isSelected(int button) const { return _selected.at(static_cast<std::size_t>(button - 1)); }

  protected:
    void handle(std::string_view phase, double x, double y) override;

  private:
    void selectUnder(double x, double y);
    void setLit(std::size_t button, bool lit);
    void check();

    Action _action;
    std::vector<int> _required;
    std::vector<int> _sequence;
    std::vector<bool> _selected;
    std::vector<engine::display::GroupPtr> _buttons;
    // Per button: the filled shape and its shadow.
    std::vector<std::vector<engine::display::DisplayObjectPtr>> _fills;
};

}  // namespace wendle::puzzles
