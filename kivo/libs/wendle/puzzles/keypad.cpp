/*
 * Plays a grid of buttons that light up under the finger and are compared with the required order.
 * create() checks the record, and the constructor builds the buttons, lays them out row by row and
 * frames them. During a touch selectUnder() lights buttons and extends _sequence; when the finger
 * lifts, handle() decides whether check() gives the verdict. _buttons, _fills and _selected run in
 * parallel, and button numbers in the sequences are one more than their index.
 */
#include "kivo/libs/wendle/puzzles/keypad.h"

#include "engine/display/circle.h"
#include "engine/display/factory.h"
#include "engine/display/rect.h"
#include "kivo/libs/wendle/puzzles/record.h"

namespace wendle::puzzles {

namespace {

// Made at five times the drawn size and drawn at a fifth, for clean edges.
constexpr double kMake = 5;

}  // namespace

std::unique_ptr<Puzzle> Keypad::create(const Json& kitConfig, int index, const Json& record) {
    const Json action = record.value("action", Json());
    if (action != "swipe" && action != "tap") return record::refuse(index, record, "action");
    auto rows = record::clampedCount(record, "rows", 1, kMaxSide);
    auto columns = record::clampedCount(record, "columns", 1, kMaxSide);
    if (!rows || !columns) return record::refuse(index, record, "rows and columns");
    // The highest button number follows from the clamped sides: 3 rows of 4 columns allow 1 to 12.
    auto required = record::pieceSequence(record, *rows * *columns);
    if (!required) return record::refuse(index, record, "requiredSequence");
    return std::make_unique<Keypad>(kitConfig, index, record, action == "swipe" ? Action::Swipe : Action::Tap,
                                    *rows, *columns, std::move(*required));
}

Keypad::Keypad(const Json& kitConfig, int index, const Json& record, Action action, int rows, int columns,
               std::vector<int> required)
    : Puzzle(kitConfig, index, record), _action(action), _required(std::move(required)) {
    // The offsets are enlarged as well, because the button's scale of a fifth shrinks them back.
    const double dx = shadowDx() * kMake;
    const double dy = shadowDy() * kMake;
    for (int k = 0; k < rows * columns; ++k) {
        auto button = engine::display::newGroup(_pieces.get());
        button->xScale = button->yScale = 1 / kMake;
        std::vector<engine::display::DisplayObjectPtr> fills;
        // Each button gets four shapes, from back to front: outline shadow, outline, fill shadow,
        // fill. A circle outline has radius 50 here and 10 as drawn.
        for (bool filled : {false, true}) {
            for (bool shadow : {true, false}) {
                std::shared_ptr<engine::display::ShapeObject> drawn;
                const double x = shadow ? dx : 0;
                const double y = shadow ? dy : 0;
                if (_action == Action::Swipe)
                    drawn = engine::display::newCircle(button.get(), x, y, (filled ? 7 : 10) * kMake);
                else
                    drawn = engine::display::newRect(button.get(), x, y, (filled ? 14 : 20) * kMake,
                                                     (filled ? 14 : 20) * kMake);
                // The shadow's faintness sits in its colour and not in alpha, since setLit()
                // writes the same alpha to the fill and its shadow; a lit shadow therefore stays
                // at a quarter.
                const float shade = shadow ? 0.25f : 1.0f;
                if (filled) {
                    drawn->setFill(engine::display::Paint::solid({0, 0, 0, shade}));
                    drawn->alpha = 0.01;
                    fills.push_back(drawn);
                } else {
                    drawn->setFill(engine::display::Paint::none());
                    drawn->setStrokeColor({0, 0, 0, shade});
                    drawn->setStrokeWidth(2 * kMake);
                }
            }
        }
        _buttons.push_back(button);
        _fills.push_back(std::move(fills));
        _selected.push_back(false);
    }
    // The last argument numbers the buttons along the rows: with 3 columns, button 4 starts the
    // second row. The frame comes afterwards because it measures the finished grid.
    placeGrid(_buttons, columns, rows, false);
    _createBorder();
}

void Keypad::setLit(std::size_t button, bool lit) {
    _selected[button] = lit;
    for (auto& fill : _fills[button]) fill->alpha = lit ? 1 : 0.01;
}

// Called for the start and each move of a touch, so a finger resting on a button comes here
// repeatedly. The test of _selected must precede setLit(), which sets it; otherwise no button
// would ever enter the sequence.
void Keypad::selectUnder(double x, double y) {
    for (std::size_t k = 0; k < _buttons.size(); ++k) {
        if (!underPoint(*_buttons[k], x, y)) continue;
        if (!_selected[k]) {
            playSelect();
            _sequence.push_back(static_cast<int>(k) + 1);
        }
        setLit(k, true);
    }
}

// The comparison is made before the sequence is cleared. Lights and sequence are reset whatever
// the outcome, so after the verdict sequence() is empty and isSelected() is false for each button.
void Keypad::check() {
    for (std::size_t k = 0; k < _buttons.size(); ++k) setLit(k, false);
    const bool right = _sequence == _required;
    _sequence.clear();
    if (right)
        onComplete();
    else
        onFail();
}

void Keypad::handle(std::string_view phase, double x, double y) {
    if (phase != "ended") {
        selectUnder(x, y);
        return;
    }
    // A swipe is judged at its first lift, however short it is. Taps wait until enough buttons are
    // lit. The test is >= because a tapping finger may slide over several buttons: with 3 required
    // and 2 lit, a slide over two more gives 4, and the comparison then fails.
    if (_action == Action::Swipe || _sequence.size() >= _required.size()) check();
}

}  // namespace wendle::puzzles
