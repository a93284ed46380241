/*
 * Plays a grid of glyph tiles that are turned in quarters until each stands at its required angle.
 * create() checks the record and flattens its columns into one list, which the constructor draws
 * and places in the same order. A touch starts an animated turn; when that ends, the new angle is
 * stored in _turns and the whole grid is compared with _required. A wrong grid just stays in play,
 * and nothing in this code calls onFail(). _tiles, _turns, _turning and _required share one index.
 */
#include "kivo/libs/wendle/puzzles/pattern.h"

#include "engine/display/circle.h"
#include "engine/display/factory.h"
#include "engine/display/rect.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/wendle/core.h"
#include "kivo/libs/wendle/puzzles/record.h"
#include "kivo/libs/wendle/splash_art.h"

namespace wendle::puzzles {

namespace {

// Applies to the tile's outline alone; the other parts are made at drawn size.
constexpr double kMake = 5;
constexpr double kSide = 20;

// These are the only angles turn() can store. 360 is refused because a full turn is stored as 0;
// 90.0 passes like 90.
bool isTurnValue(const Json& v) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return d == 0 || d == 90 || d == 180 || d == 270;
}

}  // namespace

std::unique_ptr<Puzzle> Pattern::create(const Json& kitConfig, int index, const Json& record) {
    auto columns = record::clampedCount(record, "columns", 1, kMaxSide);
    auto rows = record::clampedCount(record, "rows", 1, kMaxSide);
    if (!columns || !rows) return record::refuse(index, record, "rows and columns");
    const Json grid = record.value("grid", Json());
    const Json required = record.value("requiredSequence", Json());
    // The outer list holds columns and the inner lists rows, and the sizes must equal the clamped
    // counts. With "columns" of 10, clamped to 8, a grid of 10 columns is refused.
    auto fits = [&](const Json& list) {
        if (!list.is_array() || list.size() != static_cast<std::size_t>(*columns)) return false;
        for (const auto& column : list)
            if (!column.is_array() || column.size() != static_cast<std::size_t>(*rows)) return false;
        return true;
    };
    if (!fits(grid)) return record::refuse(index, record, "grid");
    if (!fits(required)) return record::refuse(index, record, "requiredSequence");
    std::vector<std::string> glyphs;
    std::vector<int> turns;
    // Tile c, r ends up at index c * rows + r. With 3 rows, column 1 and row 2 (from 0) give 5,
    // which placeGrid() puts in its column 2, row 3, counted from 1. The order here and the
    // by-column flag there must change together.
    for (std::size_t c = 0; c < grid.size(); ++c) {
        for (std::size_t r = 0; r < grid[c].size(); ++r) {
            const Json& glyph = grid[c][r];
            if (!glyph.is_string()) return record::refuse(index, record, "grid");
            // A turn a tile cannot reach would hold the puzzle open for good.
            if (!isTurnValue(required[c][r])) return record::refuse(index, record, "requiredSequence");
            glyphs.push_back(glyph.get<std::string>());
            turns.push_back(required[c][r].get<int>());
        }
    }
    return std::make_unique<Pattern>(kitConfig, index, record, *columns, *rows, glyphs, std::move(turns));
}

Pattern::Pattern(const Json& kitConfig, int index, const Json& record, int columns, int rows,
                 const std::vector<std::string>& glyphs, std::vector<int> required)
    : Puzzle(kitConfig, index, record), _required(std::move(required)) {
    for (const auto& glyph : glyphs) {
        auto tile = engine::display::newGroup(_pieces.get());
        auto outline = engine::display::newGroup(tile.get());
        outline->xScale = outline->yScale = 1 / kMake;
        for (bool shadow : {true, false}) {
            auto square =
                engine::display::newRect(outline.get(), shadow ? shadowDx() * kMake : 0,
                                         shadow ? shadowDy() * kMake : 0, kSide * kMake, kSide * kMake);
            square->setFill(engine::display::Paint::none());
            square->setStrokeColor({0, 0, 0, shadow ? 0.25f : 1.0f});
            square->setStrokeWidth(2 * kMake);
        }
        // The outline squares sit in a group of their own, one level deeper than beginsOnPiece()
        // looks. This nearly invisible square is a direct part of the tile and spans it.
        auto back = engine::display::newRect(tile.get(), 0, 0, kSide, kSide);
        back->setFill(engine::display::Paint::solid({0, 0, 0, 1}));
        back->alpha = 0.01;
        addGlyph(*tile, glyph);
        for (bool shadow : {true, false}) {
            // The dot sits 5 above the centre and turns with the tile, so it shows the angle even
            // for glyphs such as "+", which look the same after a quarter turn.
            auto dot = engine::display::newCircle(tile.get(), shadow ? shadowDx() : 0,
                                                  -kSide / 4 + (shadow ? shadowDy() : 0), 1);
            dot->setFill(engine::display::Paint::solid({0, 0, 0, shadow ? 0.25f : 1.0f}));
        }
        _tiles.push_back(tile);
        _turns.push_back(0);
        _turning.push_back(false);
    }
    placeGrid(_tiles, columns, rows, true);
    _createBorder();
}

// A glyph that matches none of these gets no bars, and its tile shows only the outline and dot.
// Bars are 2 thick and 15 long, and stand upright before rotation.
void Pattern::addGlyph(engine::display::Group& tile, const std::string& glyph) {
    const double thick = kSide * 0.1;
    const double length = kSide * 0.75;
    // Each bar: its rotation (upright is 0) and its vertical offset.
    std::vector<std::pair<double, double>> bars;
    if (glyph == "+") bars = {{0, 0}, {90, 0}};
    if (glyph == "-") bars = {{90, 0}};
    // The offset moves the bar's centre and the bar then rotates about that centre, so these two
    // lie flat, 5 apart.
    if (glyph == "=") bars = {{90, -2.5}, {90, 2.5}};
    if (glyph == "/") bars = {{45, 0}};
    if (glyph == "\\") bars = {{-45, 0}};
    if (glyph == "|") bars = {{0, 0}};
    if (glyph == "x") bars = {{-45, 0}, {45, 0}};
    for (const auto& [rotation, offset] : bars) {
        for (bool shadow : {true, false}) {
            auto bar = engine::display::newRect(&tile, shadow ? shadowDx() : 0,
                                                offset + (shadow ? shadowDy() : 0), thick, length);
            bar->setFill(engine::display::Paint::solid({0, 0, 0, shadow ? 0.25f : 1.0f}));
            bar->rotation = rotation;
        }
    }
}

// A tile in motion ignores touches. Without that, a touch at 45 degrees would aim for 135 and
// leave the tile between quarters. Other tiles can turn at the same time, as the flag is kept per
// tile.
void Pattern::turn(std::size_t tile) {
    if (_turning[tile]) return;
    playSelect();
    _turning[tile] = true;
    engine::TransitionParams quarter;
    quarter.time = 125;
    quarter.values = {{"rotation", _tiles[tile]->rotation + 90}};
    quarter.tag = SplashArt::kTag;
    // Holds the index and a plain pointer to the puzzle, which must still exist when the turn
    // ends.
    quarter.onComplete = [this, tile] {
        auto& piece = *_tiles[tile];
        // The fourth quarter brings 270 to 360, which is stored as 0 so that it can equal a
        // required 0 and the next target is 90 again.
        if (piece.rotation >= 360) piece.rotation -= 360;
        // Adding a half rounds to the nearest degree, as the cast alone would cut 89.999 down to
        // 89 and the comparison would fail.
        _turns[tile] = static_cast<int>(piece.rotation + 0.5);
        check();
        _turning[tile] = false;
        Wendle.startPuzzleHideTimer();
    };
    engine::runtime().transitions().to(_tiles[tile], std::move(quarter));
}

// Sees finished turns only, since _turns changes when an animation ends and not when it starts.
void Pattern::check() {
    if (_turns == _required) onComplete();
}

void Pattern::handle(std::string_view phase, double x, double y) {
    // One touch gives one quarter turn per tile; dragging across tiles or lifting the finger does
    // nothing.
    if (phase != "began") return;
    for (std::size_t k = 0; k < _tiles.size(); ++k)
        if (underPoint(*_tiles[k], x, y)) turn(k);
}

}  // namespace wendle::puzzles
