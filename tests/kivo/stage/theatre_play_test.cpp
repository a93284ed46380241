// The fixture lobby played as a player would: the built game, headless, driven by a play script
// that names what it presses.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/image_io.h"
#include "engine/render/texture.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;
using testing_support::gameBinary;
using testing_support::quoted;

// Plays the lobby script up to a frame and answers the screenshot's pixel at x, y.
std::array<int, 4> pixelAfter(const testing_support::TempDirs& dirs, int frame, int x, int y) {
    auto image = testing_support::screenshotAfter(fs::path(SKELMIRA_FIXTURES) / "stages" / "lobby_play.input",
                                                  frame, dirs.documents() / std::to_string(frame),
                                                  dirs.root() / ("shot" + std::to_string(frame) + ".png"));
    return image ? testing_support::pixelAt(*image, x, y) : std::array<int, 4>{};
}

TEST(TheatrePlay, APressAndReleaseLightsTheLampAndTheDoorLeadsToTheHall) {
    if (!fs::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
    testing_support::TempDirs dirs;
    // The lamp's centre, in a 1280 by 720 window: yellow once switched on by its room script.
    const auto lamp = pixelAfter(dirs, 40, 340, 330);
    EXPECT_GT(lamp[0], 200);
    EXPECT_GT(lamp[1], 180);
    EXPECT_LT(lamp[2], 100);
    // Well after the door's release the hall's green background shows where the lobby's blue was
    // (left of the action phrase, which stands over the back button at the bottom centre).
    const auto hall = pixelAfter(dirs, 120, 150, 600);
    EXPECT_NEAR(hall[0], 46, 6);
    EXPECT_NEAR(hall[1], 77, 6);
    EXPECT_NEAR(hall[2], 51, 6);
}

}  // namespace
