/*
 * Writes small PNG files, loads them through the shared TextureCache and checks when a load gives
 * back the same texture, a fresh one or the old one. Texture pointers show sharing, pixels show
 * which content was read, and captured prints show how often a failure is reported. The cache is
 * one instance for the whole process, so the fixture empties it before and after each test. The
 * packaged tests also point the engine's resource directory at a temporary one and load inside a
 * Batch, whose end of scope is the moment the pixels must be there.
 */
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/render/image_io.h"
#include "tests/support/temp_dirs.h"

using engine::render::Texture;
using engine::render::TextureCache;

namespace {

// Opaque, so premultiplying by alpha changes no byte and a saved picture can be compared exactly
// with what is read back.
std::shared_ptr<Texture> solid(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    return Texture::fromPixels(size, size, std::move(px));
}

class TextureCacheFiles : public ::testing::Test {
  protected:
    void SetUp() override { TextureCache::instance().clear(); }
    void TearDown() override { TextureCache::instance().clear(); }
    // Destroyed with the fixture, so only after TearDown has emptied the cache.
    testing_support::TempDirs dirs;
};

}  // namespace

// A new photo saved under an old name shows; an untouched file stays shared.
TEST_F(TextureCacheFiles, RewrittenFileIsReadAgain) {
    using Clock = std::filesystem::file_time_type::clock;
    struct Case {
        const char* name;
        int newSize;         // 0: the file is left alone
        // With the old time put back, the change has to be noticed from something other than the
        // time.
        bool keepWriteTime;  // the rewrite keeps the old modification time
        bool touchOnly;      // only the modification time moves
    } cases[] = {
        {"untouched", 0, false, false},
        {"sameSizeNewTime", 4, false, false},
        {"newSizeSameTime", 8, true, false},
        {"touchedOnly", 0, false, true},
    };
    for (const auto& c : cases) {
        auto path = dirs.root() / (std::string(c.name) + ".png");
        ASSERT_TRUE(engine::render::saveImageFile(*solid(4, 255, 0, 0), path));
        auto first = TextureCache::instance().load(path);
        ASSERT_NE(first, nullptr);
        bool rewritten = c.newSize > 0;
        if (rewritten) {
            auto written = std::filesystem::last_write_time(path);
            ASSERT_TRUE(engine::render::saveImageFile(*solid(c.newSize, 0, 0, 255), path));
            // A rewrite this soon may get the same timestamp on a coarse file system, so the new
            // time is set two seconds ahead.
            std::filesystem::last_write_time(
                path, c.keepWriteTime ? written : Clock::now() + std::chrono::seconds(2));
        }
        if (c.touchOnly) {
            std::filesystem::last_write_time(path, Clock::now() + std::chrono::seconds(5));
        }
        auto second = TextureCache::instance().load(path);
        ASSERT_NE(second, nullptr) << c.name;
        if (rewritten) {
            EXPECT_NE(second, first) << c.name;
            EXPECT_EQ(second->width(), c.newSize) << c.name;
            EXPECT_EQ(second->pixels()[2], 255) << c.name << ": the new, blue picture";
            EXPECT_EQ(first->pixels()[0], 255) << c.name << ": objects already showing keep theirs";
        } else if (c.touchOnly) {
            // Only the content is checked: sharing the old texture and reading the file again both
            // pass.
            EXPECT_EQ(second->pixels()[0], 255) << c.name;
        } else {
            EXPECT_EQ(second, first) << c.name << ": one shared texture";
        }
        EXPECT_EQ(TextureCache::instance().load(path), second) << c.name << ": then shared again";
    }
}

TEST_F(TextureCacheFiles, RewriteThatDoesNotDecodeKeepsTheOldPicture) {
    auto path = dirs.root() / "photo.png";
    ASSERT_TRUE(engine::render::saveImageFile(*solid(4, 255, 0, 0), path));
    auto first = TextureCache::instance().load(path);
    ASSERT_NE(first, nullptr);
    // These 13 bytes are shorter than any PNG, so the file's size changes even if its time does
    // not.
    ASSERT_TRUE(engine::files::writeAtomic(path, "not a picture"));
    testing_support::PrintCapture capture;
    EXPECT_EQ(TextureCache::instance().load(path), first);
    EXPECT_EQ(TextureCache::instance().load(path), first);
    EXPECT_EQ(capture.lines().size(), 1u) << "said once while the file stays as it is";
}

TEST_F(TextureCacheFiles, PurgeFreesOnlyWhatNothingHolds) {
    auto kept = dirs.root() / "kept.png", dropped = dirs.root() / "dropped.png";
    ASSERT_TRUE(engine::render::saveImageFile(*solid(4, 255, 0, 0), kept));
    ASSERT_TRUE(engine::render::saveImageFile(*solid(4, 0, 255, 0), dropped));
    auto held = TextureCache::instance().load(kept);
    // The returned pointer ends with this statement, which leaves the cache as the only owner.
    std::weak_ptr<Texture> gone = TextureCache::instance().load(dropped);
    EXPECT_EQ(TextureCache::instance().purgeUnused(), 1u);
    EXPECT_TRUE(gone.expired()) << "its pixels are freed";
    EXPECT_FALSE(TextureCache::instance().contains(dropped));
    EXPECT_TRUE(TextureCache::instance().contains(kept));
    EXPECT_EQ(TextureCache::instance().load(kept), held);
}

namespace {

// Resources of the test's own, so packaged pictures can be written and broken.
class PackagedPictures : public TextureCacheFiles {
  protected:
    void SetUp() override {
        TextureCacheFiles::SetUp();
        // Saved before the steps that can fail: gtest runs TearDown even after a failed assertion
        // in SetUp, and TearDown restores from this.
        _saved = engine::files::directories();
        auto d = _saved;
        d.resource = dirs.root() / "resources";
        std::filesystem::create_directories(d.resource);
        ASSERT_TRUE(engine::files::configure(d));
    }
    void TearDown() override {
        // Put back first, so the engine no longer points into the temporary directory when that
        // goes.
        engine::files::configure(_saved);
        TextureCacheFiles::TearDown();
    }
    engine::files::Path resource(const char* name) const {
        return engine::files::directory(engine::files::Base::Resource) / name;
    }
    engine::files::Directories _saved;
};

}  // namespace

// A room's pictures are decoded side by side: each load answers at once with the file's size,
// and the pixels are the file's by the time the batch closes.
TEST_F(PackagedPictures, ABatchGivesEveryPictureItsPixelsWhenItCloses) {
    // Large enough to be worth a thread each.
    ASSERT_TRUE(engine::render::saveImageFile(*solid(200, 255, 0, 0), resource("red.png")));
    ASSERT_TRUE(engine::render::saveImageFile(*solid(150, 0, 0, 255), resource("blue.png")));
    std::shared_ptr<Texture> red, blue;
    {
        // Inside this scope only sizes and identity are asked for, as the pixels may still be
        // decoding.
        TextureCache::Batch batch;
        red = TextureCache::instance().load(resource("red.png"));
        blue = TextureCache::instance().load(resource("blue.png"));
        ASSERT_NE(red, nullptr);
        ASSERT_NE(blue, nullptr);
        EXPECT_EQ(red->width(), 200);
        EXPECT_EQ(blue->height(), 150);
        EXPECT_EQ(TextureCache::instance().load(resource("red.png")), red) << "shared while pending too";
    }
    // Has to come before pixels(), which reads a released texture again from its source and would
    // hide that the batch had not left the pixels in place.
    EXPECT_FALSE(red->pixelsReleased());
    EXPECT_EQ(red->pixels(), solid(200, 255, 0, 0)->pixels());
    EXPECT_EQ(blue->pixels(), solid(150, 0, 0, 255)->pixels());
}

// A packaged PNG whose header reads but whose picture does not: one line, and a transparent
// picture of its size in its place.
TEST_F(PackagedPictures, ABrokenPictureInABatchGivesOneLineAndNothingToSee) {
    ASSERT_TRUE(engine::render::saveImageFile(*solid(200, 255, 0, 0), resource("broken.png")));
    {
        auto bytes = engine::files::readText(resource("broken.png"));
        ASSERT_TRUE(bytes);
        // The PNG signature takes 8 bytes and the header chunk 25, so 33 of the 40 give the size
        // and 7 begin the next chunk.
        std::string cut = bytes->substr(0, 40);  // the header and the start of the picture
        // The temporary stream closes at the end of the statement, so the cut file is written out
        // before the load.
        std::ofstream(resource("broken.png"), std::ios::binary | std::ios::trunc) << cut;
    }
    // Spans the end of the batch, since the failure may be printed only there.
    testing_support::PrintCapture capture;
    std::shared_ptr<Texture> broken;
    {
        TextureCache::Batch batch;
        broken = TextureCache::instance().load(resource("broken.png"));
        ASSERT_NE(broken, nullptr);
    }
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("File error: cannot decode image"));
    EXPECT_EQ(broken->width(), 200);
    EXPECT_EQ(broken->alphaAt(2, 2), 0);
}
