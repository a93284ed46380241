/*
 * Plays nested circles or squares that vanish as they are touched and must be taken in the
 * required order. create() checks the record, and the constructor draws the rings from the inside
 * out, keeping the bounds of each. handle() turns a point into a ring number with ringAt(), and
 * select() hides that ring and judges the order once enough rings are taken. Ring numbers start at
 * 1, while _bounds, _selected and the children of _pieces share the index ring - 1.
 */
#include "kivo/libs/wendle/puzzles/concentric.h"

#include "engine/display/circle.h"
#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/rect.h"
#include "kivo/libs/wendle/puzzles/record.h"
#include "kivo/libs/wendle/utils.h"

namespace wendle::puzzles {

std::unique_ptr<Puzzle> Concentric::create(const Json& kitConfig, int index, const Json& record) {
    const Json shape = record.value("shape", Json());
    if (shape != "circle" && shape != "rectangle") return record::refuse(index, record, "shape");
    // The count is clamped before the sequence is read, so the sequence is held to the rings
    // really drawn: "rings" of 20 plays as 7, and a sequence naming ring 8 is then refused.
    auto rings = record::clampedCount(record, "rings", 1, kMaxRings);
    if (!rings) return record::refuse(index, record, "rings");
    auto required = record::pieceSequence(record, *rings);
    if (!required) return record::refuse(index, record, "requiredSequence");
    return std::make_unique<Concentric>(kitConfig, index, record,
                                        shape == "circle" ? Shape::Circle : Shape::Rectangle, *rings,
                                        std::move(*required));
}

Concentric::Concentric(const Json& kitConfig, int index, const Json& record, Shape shape, int rings,
                       std::vector<int> required)
    : Puzzle(kitConfig, index, record), _shape(shape), _required(std::move(required)) {
    const auto& screen = engine::display::Display::current();
    const double cx = screen.contentCenterX();
    const double cy = screen.contentCenterY();
    const double dx = shadowDx() + 0.5;
    const double dy = shadowDy() + 0.5;
    for (int k = 1; k <= rings; ++k) {
        auto ring = engine::display::newGroup(_pieces.get());
        // The shadow goes in first so that the ring is drawn over it.
        for (bool shadow : {true, false}) {
            std::shared_ptr<engine::display::ShapeObject> drawn;
            const double x = cx + (shadow ? dx : 0);
            const double y = cy + (shadow ? dy : 0);
            if (_shape == Shape::Circle) {
                // Radii run 15, 35, 55 and so on, while the squares' sides below run 25, 55, 85.
                drawn = engine::display::newCircle(ring.get(), x, y, 20.0 * k - 5);
            } else {
                const double side = 30.0 * k - 5;
                drawn = engine::display::newRect(ring.get(), x, y, side, side);
            }
            drawn->setFill(engine::display::Paint::none());
            drawn->setStrokeColor({0, 0, 0, 1});
            drawn->setStrokeWidth(10);
            if (shadow) drawn->alpha = 0.25;
        }
        // Taken after both shapes are drawn, so the bounds take in the shadow as well.
        _bounds.push_back(ring->contentBounds());
        _selected.push_back(false);
    }
    const auto drawn = _pieces->contentBounds();
    // An explicit size leaves 10 on each side, where the default would grow with the number of
    // rings.
    _createBorder(drawn.width() + 20, drawn.height() + 20);
}

// Searches from the innermost ring outwards and returns the first that contains the point, so the
// space between two rings belongs to the outer one. Changing the order of _bounds would let the
// largest ring catch everything. Zero means outside all rings.
int Concentric::ringAt(double x, double y) const {
    for (std::size_t k = 0; k < _bounds.size(); ++k) {
        const auto& b = _bounds[k];
        const bool inside =
            _shape == Shape::Circle
                ? utils::pointInCircle(x, y, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, b.width() / 2)
                : utils::pointInRectangle(x, y, b);
        if (inside) return static_cast<int>(k) + 1;
    }
    return 0;
}

// A ring counts once, so dragging back over it changes nothing. The order is judged only when as
// many rings are taken as required: for {2, 1}, taking 1 gives no sign of the mistake, and taking
// 2 then fails the puzzle.
void Concentric::select(int ring) {
    const auto i = static_cast<std::size_t>(ring - 1);
    if (!_selected[i]) {
        _selected[i] = true;
        // Hidden rather than removed, because removal would shift the child indexes of the rings
        // after it.
        _pieces->child(i)->isVisible = false;
        playSelect();
        _sequence.push_back(ring);
        if (_sequence.size() == _required.size()) {
            if (_sequence == _required)
                onComplete();
            else
                onFail();
        }
    }
}

void Concentric::handle(std::string_view phase, double x, double y) {
    // Lifting the finger decides nothing, so the sequence can be built by one drag or over several
    // touches.
    if (phase == "ended") return;
    if (int ring = ringAt(x, y)) select(ring);
}

}  // namespace wendle::puzzles
