// What the splash and each of its puzzles look like on screen.

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "engine/display/display.h"
#include "engine/files/files.h"
#include "kivo/libs/wendle/puzzle.h"
#include "kivo/libs/wendle/puzzles/shape.h"
#include "tests/kivo/libs/wendle/wendle_fixture.h"
#include "tests/support/gl_context.h"

namespace {

// No jitter, so every run draws the same.
const Json kStill = {{"logo", {{"fenwoldy", false}}}};

class WendleRender : public wendle_testing::WendleTest {
  protected:
    std::shared_ptr<engine::render::Texture> screen() {
        return engine::display::Display::current().captureScreenTexture();
    }
    testing_support::GlContext gl{569, 320};
};

TEST_F(WendleRender, TheShownSplash) {
    ASSERT_TRUE(gl.ok());
    build(kStill);
    ASSERT_TRUE(stepUntil([&] { return at("show/did") >= 0; }));
    engine::runtime().step();
    auto image = screen();
    ASSERT_TRUE(image);
    EXPECT_TRUE(testing_support::matchesReference(*image, "wendle-splash", 8));
}

TEST_F(WendleRender, TheStartupScreenshotIsNamedByThePixelSize) {
    ASSERT_TRUE(gl.ok());
    build({{"logo", {{"fenwoldy", false}}}, {"screenshot", {{"enabled", true}, {"delay", 100}}}});
    ASSERT_TRUE(stepUntil([&] { return at("show/did") >= 0; }));
    const auto file = dirs.documents() / "splash-320x569.jpg";
    EXPECT_FALSE(std::filesystem::exists(file));
    stepTo(at("show/did") + 150);
    EXPECT_TRUE(std::filesystem::exists(file));
}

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
    std::ofstream(engine::files::directory(engine::files::Base::Temporary) / "puzzles.json")
        << GetParam().list;
    build(kStill);
    stepTo(1000);
    tapLogo();
    ASSERT_NE(Wendle.puzzle(), nullptr);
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
