// The menus played as a player would: the built game, headless, driven by input scripts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/render/image_io.h"
#include "engine/render/texture.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;
using testing_support::gameBinary;
using testing_support::pixelAt;

std::shared_ptr<engine::render::Texture> shot(const testing_support::TempDirs& dirs, const char* script,
                                              int frame) {
    const std::string name = std::string(script) + std::to_string(frame);
    return testing_support::screenshotAfter(
        fs::path(SKELMIRA_FIXTURES) / "frontend" / (std::string(script) + ".input"), frame,
        dirs.documents() / name, dirs.root() / (name + ".png"));
}

// Window pixels of a 1280 by 720 window over the 568 by 320 content.
constexpr int kLobbyFloor[] = {100, 600};
constexpr int kHallDoor[] = {910, 380};

TEST(FrontendPlay, AFreshSlotIsOfferedFullScreenOverTheMainMenu) {
    if (!fs::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
    testing_support::TempDirs dirs;
    auto image = shot(dirs, "escape", 3);
    ASSERT_NE(image, nullptr);
    // The popup's brass frame, left edge.
    int brass = 0;
    for (int x = 296; x < 310; ++x) {
        const auto p = pixelAt(*image, x, 350);
        if (p[0] > 180 && p[2] < 120) ++brass;
    }
    EXPECT_GT(brass, 0);
}

TEST(FrontendPlay, EscapeOpensTheMenusOverTheBlurredRoomAndStoresAThumbnail) {
    if (!fs::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
    testing_support::TempDirs dirs;
    // Soon after Escape: a blurred room is slow to draw on a software renderer.
    auto image = shot(dirs, "escape", 43);
    ASSERT_NE(image, nullptr);
    // The hall door shows through, softened and darkened.
    const auto door = pixelAt(*image, kHallDoor[0], kHallDoor[1]);
    EXPECT_GT(door[0], door[2]);
    EXPECT_LT(door[0], 100);
    // "Resume Game" took New Game's place and is lit: the mouse still rests on it. Its plate
    // lights amber behind the dark letters (the R's stem).
    const auto plate = pixelAt(*image, 70, 175);
    EXPECT_GT(plate[0], 200);
    EXPECT_LT(plate[2], 100);
    const auto stem = pixelAt(*image, 78, 175);
    EXPECT_LT(stem[0], 60);
    int thumbnails = 0;
    for (const auto& entry : fs::directory_iterator(dirs.documents() / "escape43")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("slot1-", 0) != 0 || entry.path().extension() != ".jpg") continue;
        ++thumbnails;
        auto picture = engine::render::loadImageFile(entry.path());
        ASSERT_NE(picture, nullptr) << name;
        // A quarter of the captured stage, whose snapshot is twice the content area.
        EXPECT_LE(picture->width(), 1280 / 2);
        EXPECT_GT(picture->width(), 0);
    }
    EXPECT_EQ(thumbnails, 1);
}

// The main menu at start-up: the title's logo and the column of buttons at the left, as drawn (the
// build stamp, the social row and the cursor are left out).
TEST(FrontendPlay, TheMainMenuShowsTheTitleAndTheColumn) {
    if (!fs::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
    testing_support::TempDirs dirs;
    auto image = shot(dirs, "menu", 16);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(
        testing_support::matchesReference(*testing_support::region(*image, 0, 0, 560, 520), "main-menu", 8));
}

class FrontendSteered : public ::testing::TestWithParam<const char*> {};

// The offer is answered "No" and "Play" pressed without the mouse: the lobby shows, unblurred.
TEST_P(FrontendSteered, TheKeysOrThePadAnswerTheOfferAndStartPlay) {
    if (!fs::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
    testing_support::TempDirs dirs;
    auto image = shot(dirs, GetParam(), 60);
    ASSERT_NE(image, nullptr);
    const auto floor = pixelAt(*image, kLobbyFloor[0], kLobbyFloor[1]);
    EXPECT_NEAR(floor[0], 31, 4);
    EXPECT_NEAR(floor[2], 56, 4);
    const auto door = pixelAt(*image, kHallDoor[0], kHallDoor[1]);
    EXPECT_NEAR(door[0], 115, 4);
    EXPECT_NEAR(door[2], 38, 4);
}

INSTANTIATE_TEST_SUITE_P(Scripts, FrontendSteered, ::testing::Values("keys", "pad"),
                         [](const auto& info) { return std::string(info.param); });

// A room that keeps the cursor disabled, as the end credits do, hands over to the main menu: New
// Game still answers every way of pressing it, and the room shows again, unblurred.
class FrontendAfterTheRoll : public ::testing::TestWithParam<const char*> {};

TEST_P(FrontendAfterTheRoll, NewGameClosesTheMenusOverTheRoom) {
    if (!fs::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
    testing_support::TempDirs dirs;
    auto image = shot(dirs, (std::string("roll_") + GetParam()).c_str(), 150);
    ASSERT_NE(image, nullptr);
    const auto wall = pixelAt(*image, 640, 600);
    EXPECT_NEAR(wall[0], 91, 4);
    EXPECT_NEAR(wall[1], 34, 4);
    EXPECT_NEAR(wall[2], 34, 4);
}

INSTANTIATE_TEST_SUITE_P(Scripts, FrontendAfterTheRoll, ::testing::Values("mouse", "keys", "pad"),
                         [](const auto& info) { return std::string(info.param); });

// The menus toured at a wide and a square window, the size stored as a player's choice: every
// screen is laid out for the window it has, from the first frame on, in the menus' own look. The
// keys tour the desktop's menus; the pad tours the console's, which alone show the controls.
struct TourStop {
    int width;
    int height;
    const char* screen;
    int frame;
    bool console = false;
};

void PrintTo(const TourStop& stop, std::ostream* os) {
    *os << stop.screen << " at " << stop.width << "x" << stop.height;
}

class FrontendTour : public ::testing::TestWithParam<TourStop> {};

TEST_P(FrontendTour, EveryScreenFitsTheWindow) {
    if (!fs::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
    testing_support::TempDirs dirs;
    const TourStop stop = GetParam();
    const std::string name = std::string("menus-") + stop.screen + "-" + std::to_string(stop.width) + "x" +
                             std::to_string(stop.height);
    const fs::path documents = dirs.documents() / name;
    fs::create_directories(documents);
    std::ofstream(documents / "settings.ini")
        << "windowWidth:" << stop.width << ",\nwindowHeight:" << stop.height << ",\n";
    const char* script = stop.console ? "tour_console.input" : "tour.input";
    auto image = testing_support::screenshotAfter(fs::path(SKELMIRA_FIXTURES) / "frontend" / script,
                                                  stop.frame, documents, dirs.root() / (name + ".png"),
                                                  stop.console ? "--platform switch" : "");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), stop.width);
    EXPECT_EQ(image->height(), stop.height);
    // The build stamp changes with every build and the first tile shows the time of the last
    // save: the picture leaves out the footer band and, on the load screen, the first row.
    const int footer = stop.height * 3 / 100 + 30;
    const int top = std::string_view(stop.screen) == "loadGame" ? stop.height * 42 / 100 : 0;
    EXPECT_TRUE(testing_support::matchesReference(
        *testing_support::region(*image, 0, top, stop.width, stop.height - footer - top), name, 8));
}

INSTANTIATE_TEST_SUITE_P(
    Stops, FrontendTour,
    ::testing::Values(TourStop{1280, 720, "offer", 3}, TourStop{1280, 720, "loadGame", 56},
                      TourStop{1280, 720, "settings", 120}, TourStop{1280, 720, "mainMenu", 175},
                      TourStop{1280, 720, "credits", 230}, TourStop{1280, 720, "back", 290},
                      TourStop{1280, 720, "controls", 60, true},
                      TourStop{1280, 720, "consoleMenu", 110, true}, TourStop{1024, 768, "offer", 3},
                      TourStop{1024, 768, "loadGame", 56}, TourStop{1024, 768, "settings", 120},
                      TourStop{1024, 768, "mainMenu", 175}, TourStop{1024, 768, "credits", 230},
                      TourStop{1024, 768, "back", 290}, TourStop{1024, 768, "controls", 60, true},
                      TourStop{1024, 768, "consoleMenu", 110, true}),
    [](const auto& info) {
        return std::string(info.param.screen) + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

}  // namespace
