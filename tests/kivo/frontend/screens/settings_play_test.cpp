// The settings screen played as a player would: the built game, headless, driven by input scripts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

fs::path script(const char* name) {
    return fs::path(SKELMIRA_FIXTURES) / "frontend" / (std::string(name) + ".input");
}

TEST(SettingsPlay, ASettingCheckedAndLeftByBackIsThereAfterARestart) {
    if (!fs::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
    testing_support::TempDirs dirs;
    const fs::path documents = dirs.documents() / "player";
    fs::create_directories(documents);
    ASSERT_EQ(testing_support::runGame("--headless --frames 50 --documents " + quoted(documents) +
                                       " --input " + quoted(script("settings_toggle"))),
              0);
    std::ifstream in(documents / "settings.ini");
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(written.find("audioMuted:true"), std::string::npos);

    // The same player starts the game again and opens Settings: "MUTED" is checked.
    auto image =
        testing_support::screenshotAfter(script("settings_show"), 30, documents, dirs.root() / "shot.png");
    ASSERT_NE(image, nullptr);
    // The check inside the box, in a 1280 by 720 window over the 569 by 320 content.
    const auto check = testing_support::pixelAt(*image, 1201, 214);
    EXPECT_GT(check[0], 200);
    EXPECT_GT(check[1], 200);
    EXPECT_GT(check[2], 200);
}

}  // namespace
