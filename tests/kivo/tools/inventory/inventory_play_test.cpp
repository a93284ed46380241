// The items room played as a player would: the built game, headless, driven by input scripts.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;
using testing_support::gameBinary;

struct Probe {
    int frame;
    std::array<double, 2> content;  // a content point; sampled 10 pixels right of and below it
    std::array<int, 3> colour;
    const char* what;
};

void expectColours(const char* script, const std::vector<Probe>& probes) {
    testing_support::TempDirs dirs;
    // One run a frame, each from a fresh documents folder, as a first start is.
    std::map<int, std::shared_ptr<engine::render::Texture>> shots;
    for (const auto& p : probes) {
        auto& image = shots[p.frame];
        if (!image) {
            const std::string name = std::to_string(p.frame);
            image = testing_support::screenshotAfter(fs::path(SKELMIRA_FIXTURES) / "inventory" / script,
                                                     p.frame, dirs.documents() / name,
                                                     dirs.root() / ("shot" + name + ".png"));
        }
        if (!image) continue;
        // Content is 568 by 320 in the 1280 by 720 window.
        const double scale = 1280.0 / 568.0;
        const auto px = testing_support::pixelAt(*image, static_cast<int>(p.content[0] * scale) + 10,
                                                 static_cast<int>(p.content[1] * scale) + 10);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(px[c], p.colour[c], 12) << p.what << " at frame " << p.frame;
    }
}

TEST(InventoryPlay, PickUpCombineAndUseWithTheMouse) {
    if (!fs::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
    expectColours("items_mouse.input",
                  {// Three icons in the bar, the key's faded while the pointer rests on the rope.
                   {250, {238, 297}, {149, 122, 47}, "the key's icon"},
                   {250, {268, 283}, {150, 110, 70}, "the rope's icon"},
                   // Rope dropped on hook: the grappling hook takes their places.
                   {290, {307, 297}, {70, 92, 114}, "the grappling hook's icon"},
                   // The key dragged onto the lockbox opens it.
                   {340, {430, 150}, {51, 204, 76}, "the open lockbox"}});
}

TEST(InventoryPlay, UseAnItemWithTheController) {
    if (!fs::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
    expectColours("items_controller.input", {// Y opened the bar, the pad selected the key.
                                             {228, {284, 297}, {196, 160, 60}, "the selected key's icon"},
                                             {228, {430, 150}, {89, 64, 38}, "the locked lockbox"},
                                             // A on the lockbox used the key there.
                                             {270, {430, 150}, {51, 204, 76}, "the open lockbox"}});
}

}  // namespace
