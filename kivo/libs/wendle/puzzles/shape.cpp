/*
 * Builds and runs a grid puzzle whose bars must match a required list of orientations. create()
 * checks the record and passes the list on to the constructor, which draws the tiles and gives
 * each bar a random start. Touches come in through handle(): phases before the release mark tiles,
 * and "ended" flips the tile under the point and calls check(). _tiles, _bars, _selected and
 * _orientations run in parallel under one index, so they must grow together.
 */
#include "kivo/libs/wendle/puzzles/shape.h"

#include "engine/display/factory.h"
#include "engine/display/rect.h"
#include "engine/random/standard.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/wendle/core.h"
#include "kivo/libs/wendle/puzzles/record.h"

namespace wendle::puzzles {

namespace {

// Tiles are built this many times larger and their group is scaled by 1 / kMake: the 20-unit
// square is made at 100 and shows at 20.
constexpr double kMake = 5;

}  // namespace

std::unique_ptr<Puzzle> Shape::create(const Json& kitConfig, int index, const Json& record) {
    auto rows = record::clampedCount(record, "rows", 1, kMaxSide);
    auto columns = record::clampedCount(record, "columns", 1, kMaxSide);
    if (!rows || !columns) return record::refuse(index, record, "rows and columns");
    const Json list = record.value("requiredSequence", Json());
    // One entry per tile, so 2 rows by 3 columns need 6. check() compares whole vectors, and a
    // list of another length could never match.
    if (!list.is_array() || list.size() != static_cast<std::size_t>(*rows * *columns))
        return record::refuse(index, record, "requiredSequence");
    std::vector<int> required;
    for (const auto& entry : list) {
        // Only exactly 0 or 90 passes, so the conversion to int below loses nothing.
        if (!entry.is_number() || (entry.get<double>() != 0 && entry.get<double>() != 90))
            return record::refuse(index, record, "requiredSequence");
        required.push_back(entry.get<int>());
    }
    return std::make_unique<Shape>(kitConfig, index, record, *rows, *columns, std::move(required));
}

Shape::Shape(const Json& kitConfig, int index, const Json& record, int rows, int columns,
             std::vector<int> required)
    : Puzzle(kitConfig, index, record), _required(std::move(required)) {
    auto& random = engine::random::standard();
    for (int k = 0; k < rows * columns; ++k) {
        auto tile = engine::display::newGroup(_pieces.get());
        tile->xScale = tile->yScale = 1 / kMake;
        // The shadow is made first so that the solid square is drawn over it.
        for (bool shadow : {true, false}) {
            auto square = engine::display::newRect(tile.get(), shadow ? shadowDx() * kMake : 0,
                                                   shadow ? shadowDy() * kMake : 0, 20 * kMake, 20 * kMake);
            square->setFill(engine::display::Paint::none());
            square->setStrokeColor({0, 0, 0, shadow ? 0.25f : 1.0f});
            square->setStrokeWidth(2 * kMake);
        }
        std::vector<engine::display::DisplayObjectPtr> bars;
        for (bool shadow : {true, false}) {
            auto bar = engine::display::newRect(tile.get(), shadow ? shadowDx() * kMake : 0,
                                                shadow ? shadowDy() * kMake : 0, 14 * kMake, 4 * kMake);
            bar->setFill(engine::display::Paint::solid({0, 0, 0, shadow ? 0.25f : 1.0f}));
            bars.push_back(bar);
        }
        auto top = engine::display::newRect(tile.get(), 0, 0, 20 * kMake, 20 * kMake);
        top->setFill(engine::display::Paint::solid({0, 0, 0, 1}));
        top->alpha = 0.01;
        _tiles.push_back(tile);
        _bars.push_back(std::move(bars));
        _selected.push_back(false);
        _orientations.push_back(0);
        // Must come after the pushes above, because setOrientation() indexes _orientations and
        // _bars at the new tile.
        setOrientation(_tiles.size() - 1, random.range(1, 100) >= 50 ? 90 : 0);
    }
    placeGrid(_tiles, columns, rows, false);
    _createBorder();
}

Shape::~Shape() {
    // The timer's callback captures this and must not run once the puzzle is gone.
    cancelFailTimer();
}

void Shape::setOrientation(std::size_t tile, int orientation) {
    _orientations[tile] = orientation;
    for (auto& bar : _bars[tile]) bar->rotation = orientation;
}

void Shape::setOrientationsForTesting(const std::vector<int>& orientations) {
    for (std::size_t k = 0; k < orientations.size() && k < _tiles.size(); ++k)
        setOrientation(k, orientations[k]);
}

void Shape::cancelFailTimer() {
    if (_failTimer) engine::runtime().timers().cancel(*_failTimer);
    _failTimer.reset();
}

void Shape::check() {
    if (_orientations == _required) {
        onComplete();
        return;
    }
    // Only one timer may be pending, so the delay counts from the latest release.
    cancelFailTimer();
    _failTimer = Wendle.after(kFailDelayMs, [this] {
        // The timer has fired by now; clearing its id keeps cancelFailTimer() from cancelling a
        // spent one.
        _failTimer.reset();
        onFail();
    });
}

void Shape::handle(std::string_view phase, double x, double y) {
    if (phase != "ended") {
        // A touch in progress holds off the failure, even when it lies on no tile.
        cancelFailTimer();
        for (std::size_t k = 0; k < _tiles.size(); ++k) {
            if (!underPoint(*_tiles[k], x, y)) continue;
            // The sound plays once per selection, since later moves over the tile find it already
            // marked.
            if (!_selected[k]) playSelect();
            _selected[k] = true;
        }
        return;
    }
    for (std::size_t k = 0; k < _tiles.size(); ++k) {
        if (!underPoint(*_tiles[k], x, y)) continue;
        _selected[k] = false;
        setOrientation(k, _orientations[k] == 0 ? 90 : 0);
    }
    // Reached even when the release hit no tile; a wrong grid then simply starts its delay again.
    check();
}

}  // namespace wendle::puzzles
