/*
 * Saves small one-colour textures to disk and reads them back, then makes saving fail in several
 * ways. saveImageFile picks the format from the file name, reports failure as false plus one
 * printed line, and leaves whatever was at the path untouched.
 */
#include "engine/render/image_io.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dirs.h"

using engine::render::Texture;
namespace files = engine::files;

namespace {
std::shared_ptr<Texture> solid(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < size * size; ++i) px.insert(px.end(), {r, g, b, 255});
    return Texture::fromPixels(size, size, std::move(px));
}
}  // namespace

TEST(ImageFiles, SaveRoundTripsAsPngAndJpeg) {
    testing_support::TempDirs dirs;
    // The last name lies in folders that do not exist yet, so saving has to create them.
    for (const char* name : {"shot.png", "shot.jpg", "sub/dir/shot.jpeg"}) {
        auto path = dirs.documents() / name;
        ASSERT_TRUE(engine::render::saveImageFile(*solid(8, 0, 128, 255), path)) << name;
        auto back = engine::render::loadImageFile(path);
        ASSERT_NE(back, nullptr) << name;
        EXPECT_EQ(back->width(), 8);
        // Index 1 is the green byte of the first pixel. The tolerance of 6 is for JPEG, which is
        // lossy.
        EXPECT_NEAR(back->pixels()[1], 128, 6) << name;
        EXPECT_NEAR(back->pixels()[2], 255, 6) << name;
    }
}

TEST(ImageFiles, UnwritablePlaceGivesFalseAndOneLine) {
    testing_support::TempDirs dirs;
    ASSERT_TRUE(files::makeDirectories(dirs.documents() / "taken.png"));
    ASSERT_TRUE(files::writeAtomic(dirs.documents() / "plainfile", "x"));
    // Three obstacles: a folder that cannot be created under /proc, a directory already holding
    // the target's name, and a plain file where a parent folder is needed.
    for (files::Path path : {files::Path("/proc/no/such/dir/x.png"), dirs.documents() / "taken.png",
                             dirs.documents() / "plainfile" / "x.jpg"}) {
        testing_support::PrintCapture capture;
        EXPECT_FALSE(engine::render::saveImageFile(*solid(4, 255, 0, 0), path)) << path;
        EXPECT_EQ(capture.lines().size(), 1u) << path;
        EXPECT_TRUE(capture.contains("File error:")) << path;
    }
    EXPECT_TRUE(files::isDirectory(dirs.documents() / "taken.png"));
}

TEST(ImageFiles, FailedSaveKeepsTheEarlierFile) {
    testing_support::TempDirs dirs;
    auto path = dirs.documents() / "album.png";
    ASSERT_TRUE(engine::render::saveImageFile(*solid(4, 255, 0, 0), path));
    files::setWriteFaultForTesting([](const files::Path&) { return false; });
    testing_support::PrintCapture capture;
    EXPECT_FALSE(engine::render::saveImageFile(*solid(4, 0, 0, 255), path));
    // Taken out before any assertion can end the test early, or later writes in the same run would
    // fail too.
    files::setWriteFaultForTesting(nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
    auto kept = engine::render::loadImageFile(path);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->pixels()[0], 255) << "still the red picture";
    // The whole listing is compared, so a half-written helper file would show up beside album.png.
    EXPECT_EQ(files::list(dirs.documents()), std::vector<std::string>{"album.png"}) << "no temporary left";
}
