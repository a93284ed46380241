// What the splash and each of its puzzles look like on screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/render/image_io.h"
#include "kivo/libs/wendle/config.h"
#include "kivo/libs/wendle/puzzle.h"
#include "kivo/libs/wendle/puzzles/kinds.h"
#include "kivo/libs/wendle/puzzles/shape.h"
#include "tests/kivo/libs/wendle/wendle_fixture.h"
#include "tests/support/gl_context.h"

namespace {

// No jitter, so every run draws the same.
const Json kStill = {{"logo", {{"fenwoldy", false}}}};

// Adds a GL context to the stepped kit so that what is drawn can be read back. Each test checks
// gl.ok() first, before anything is built or captured.
class WendleRender : public wendle_testing::WendleTest {
  protected:
    std::shared_ptr<engine::render::Texture> screen() {
        return engine::display::Display::current().captureScreenTexture();
    }
    // Wider than it is high, and the same numbers come back in the startup screenshot test, so a
    // change here has to be made there too.
    testing_support::GlContext gl{569, 320};
};

TEST_F(WendleRender, TheShownSplash) {
    ASSERT_TRUE(gl.ok());
    build(kStill);
    ASSERT_TRUE(stepUntil([&] { return at("show/did") >= 0; }));
    // One more frame after the phase is recorded, so the capture shows the splash as it stands
    // once shown.
    engine::runtime().step();
    auto image = screen();
    ASSERT_TRUE(image);
    EXPECT_TRUE(testing_support::matchesReference(*image, "wendle-splash", 8));
}

TEST_F(WendleRender, TheStartupScreenshotIsNamedByThePixelSize) {
    ASSERT_TRUE(gl.ok());
    build({{"logo", {{"fenwoldy", false}}}, {"screenshot", {{"enabled", true}, {"delay", 100}}}});
    ASSERT_TRUE(stepUntil([&] { return at("show/did") >= 0; }));
    // The name puts the shorter side first, 320x569, while the picture itself loads as 569 wide
    // and 320 high.
    const auto file = dirs.documents() / "splash-320x569.jpg";
    EXPECT_FALSE(std::filesystem::exists(file));
    // The delay of 100 ms counts from "show/did", so the file must be missing at that moment.
    // Stepping to 150 ms after it leaves a margin of 50 ms, about three frames.
    stepTo(at("show/did") + 150);
    EXPECT_TRUE(std::filesystem::exists(file));
    // The screen's size, though the splash's back reaches well past it.
    auto picture = engine::render::loadImageFile(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 569);
    EXPECT_EQ(picture->height(), 320);
}

// The puzzles of the packaged list, as a player first meets them.
std::vector<Json> packagedPuzzles() {
    auto text = engine::files::readTextIfExists(std::filesystem::path(SKELMIRA_SOURCE_DIR) /
                                                "kivo/libs/wendle/data/puzzles.json");
    // With exceptions switched off, bad JSON gives a discarded value, which is not an array. A
    // missing file gives null. Both end as an empty vector, which the caller's ASSERT_FALSE
    // reports.
    Json list = text ? Json::parse(*text, nullptr, false) : Json();
    return list.is_array() ? std::vector<Json>(list.begin(), list.end()) : std::vector<Json>{};
}

// What a player can tell a tile's turn by: the drawn pixels of its square at one turn.
std::vector<std::uint8_t> tileAt(engine::display::DisplayObject& tile, double turn,
                                 const engine::display::Bounds& square) {
    // The turn is left on the tile; the caller sets it back to 0 when it has finished with it.
    tile.rotation = turn;
    // The same square is captured for every turn of a tile, so the buffers can be compared pixel
    // by pixel.
    auto image = engine::display::Display::current().captureBoundsTexture(square);
    return image ? image->pixels() : std::vector<std::uint8_t>{};
}

// A player sees the difference: a few pixels clearly lighter or darker, not an edge's shading.
bool visiblyDifferent(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return true;
    int clear = 0;
    // Steps over four bytes per pixel and compares the first channel, which is enough for black on
    // white. A change from 255 to 159 is 96 and does not count; 255 to 158 does.
    for (std::size_t i = 0; i < a.size(); i += 4) clear += std::abs(int(a[i]) - int(b[i])) > 96;
    return clear >= 3;
}

TEST_F(WendleRender, EveryPackagedPatternTilesRequiredTurnIsVisible) {
    ASSERT_TRUE(gl.ok());
    const auto puzzles = packagedPuzzles();
    ASSERT_FALSE(puzzles.empty());
    // The pieces are black: on white, as on the splash's light back.
    const auto& display = engine::display::Display::current();
    // Made before any puzzle is put on the stage, so the pieces are drawn over it.
    auto back = engine::display::newRect(nullptr, display.contentCenterX(), display.contentCenterY(),
                                         display.actualContentWidth(), display.actualContentHeight());
    back->setFillColor({1, 1, 1, 1});
    int tiles = 0;
    for (std::size_t n = 0; n < puzzles.size(); ++n) {
        const Json& record = puzzles[n];
        if (record.value("type", "") != "pattern") continue;
        // The number passed is the record's place in the whole list, counted from 1. Skipped kinds
        // still use up their number, because n runs over every record.
        auto puzzle = wendle::puzzles::make(wendle::config::withDefaults(Json::object()), int(n) + 1, record);
        ASSERT_NE(puzzle, nullptr);
        engine::display::Display::current().stage()->insert(puzzle->group());
        const auto& required = record["requiredSequence"];
        const int rows = record["rows"].get<int>();
        for (std::size_t k = 0; k < puzzle->pieces()->numChildren(); ++k, ++tiles) {
            auto& tile = *puzzle->pieces()->child(k);
            // The pieces run down the columns, so the quotient picks the column and the remainder
            // the row. With 2 rows, piece 5 is column 2, row 1, both counted from 0.
            const int turn = required[k / rows][k % rows].get<int>();
            // Measured before the first turn and kept for all four, so turning the tile cannot
            // shift the area that is compared.
            const auto square = tile.contentBounds();
            const auto wanted = tileAt(tile, turn, square);
            ASSERT_FALSE(wanted.empty());
            // Counts nearly black pixels at the required turn, because comparing blank captures
            // would say nothing about the tile.
            std::size_t dark = 0;
            for (std::size_t i = 0; i < wanted.size(); i += 4) dark += wanted[i] < 64;
            ASSERT_GT(dark, 0u) << "nothing of the tile is drawn";
            // The required turn looks unlike each of the other three, so the player can see it.
            for (int other : {0, 90, 180, 270}) {
                if (other == turn) continue;
                EXPECT_TRUE(visiblyDifferent(tileAt(tile, other, square), wanted))
                    << "puzzle " << n + 1 << " tile " << k + 1 << " at " << other;
            }
            tile.rotation = 0;
        }
        // Taken off the stage before the next puzzle is made, or its pieces would show up in the
        // following captures.
        puzzle->group()->removeSelf();
    }
    back->removeSelf();
    // Without this, a packaged list that holds no pattern puzzle would pass with nothing checked.
    EXPECT_GT(tiles, 0);
}

// The name completes the reference picture's name, as in "wendle-keypad", and names the test; the
// list is the JSON text the kit is given to read.
struct KindCase {
    const char* name;
    const char* list;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class WendleKindRender : public WendleRender, public ::testing::WithParamInterface<KindCase> {};

TEST_P(WendleKindRender, AnOpenPuzzle) {
    ASSERT_TRUE(gl.ok());
    // The stream is a temporary, closed at the end of the statement, so the whole list is on disk
    // before build() looks for it.
    std::ofstream(engine::files::directory(engine::files::Base::Temporary) / "puzzles.json")
        << GetParam().list;
    build(kStill);
    stepTo(1000);
    tapLogo();
    ASSERT_NE(Wendle.puzzle(), nullptr);
    // Sets the six bars of the 2 by 3 shape to fixed turns, so that the picture can be compared
    // with a stored one. The other kinds are drawn as they open.
    if (auto* shape = dynamic_cast<wendle::puzzles::Shape*>(Wendle.puzzle()))
        shape->setOrientationsForTesting({0, 90, 90, 0, 0, 90});
    engine::runtime().step();
    auto image = screen();
    ASSERT_TRUE(image);
    EXPECT_TRUE(testing_support::matchesReference(*image, std::string("wendle-") + GetParam().name, 8));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WendleKindRender,
    ::testing::Values(
        KindCase{"concentric",
                 R"([{"type": "concentric", "shape": "rectangle", "rings": 4, "requiredSequence": [1]}])"},
        KindCase{
            "keypad",
            R"([{"type": "keypad", "action": "tap", "rows": 2, "columns": 3, "requiredSequence": [1]}])"},
        KindCase{"pattern", R"([{"type": "pattern", "columns": 4, "rows": 2,
                  "grid": [["+", "-"], ["=", "/"], ["\\", "|"], ["x", "?"]],
                  "requiredSequence": [[0, 0], [0, 0], [0, 0], [0, 0]]}])"},
        KindCase{"shape",
                 R"([{"type": "shape", "rows": 2, "columns": 3, "requiredSequence": [0, 0, 0, 0, 0, 0]}])"}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

}  // namespace
