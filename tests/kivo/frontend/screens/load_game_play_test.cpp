// The load screen played as a player would: the built game, headless, driven by an input script.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/files/files.h"
#include "engine/render/texture.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;
using testing_support::gameBinary;
using testing_support::pixelAt;

TEST(LoadGamePlay, ATileChosenFromTheMainMenuLoadsItsSlotAndPlays) {
    if (!fs::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
    testing_support::TempDirs dirs;
    const fs::path documents = dirs.documents() / "run";
    auto image =
        testing_support::screenshotAfter(fs::path(SKELMIRA_FIXTURES) / "frontend" / "load_slot.input", 70,
                                         documents, dirs.root() / "load_slot.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(engine::files::readTextIfExists(documents / "currentSlot.dat").value_or(""), "2");
    EXPECT_TRUE(fs::exists(documents / "slot1.pockleData"));
    EXPECT_TRUE(fs::exists(documents / "slot2.pockleData"));
    // The lobby, unblurred and without the menus: its floor and the hall door.
    const auto floor = pixelAt(*image, 100, 600);
    EXPECT_NEAR(floor[0], 31, 4);
    EXPECT_NEAR(floor[2], 56, 4);
    const auto door = pixelAt(*image, 910, 380);
    EXPECT_NEAR(door[0], 115, 4);
    EXPECT_NEAR(door[2], 38, 4);
}

}  // namespace
