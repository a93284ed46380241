/*
 * Loads images over HTTP from a test server and checks what the callback reports and where the new
 * display object ends up. A download test sets up the server, starts the load with an Outcome's
 * callback and then steps until that callback has run, because there is no result to read before
 * then. Success, failure and a vanished parent all come back through that one callback. File
 * naming is checked apart from this, without a server.
 */
#include "engine/net/remote_image.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/render/image_io.h"
#include "engine/render/texture.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dirs.h"

using engine::display::Display;
using engine::net::RemoteImageResult;
using testing_support::HttpServer;
using testing_support::PrintCapture;
using testing_support::stepUntil;
using testing_support::TempDirs;

namespace {

// The bytes of a PNG of the given size.
std::string pngBytes(int width, int height) {
    // Four bytes per pixel, all 255, so the picture is opaque white: 20 by 10 takes 800 bytes. The
    // cast comes first so that the product is not computed in int.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4, 255);
    auto texture = engine::render::Texture::fromPixels(width, height, std::move(px));
    // Later calls overwrite the same file, which does no harm because the bytes are read back
    // before returning.
    auto path = engine::files::directory(engine::files::Base::Temporary) / "made.png";
    // ASSERT_TRUE cannot be used here: it returns without a value, and this function returns a
    // string.
    EXPECT_TRUE(engine::render::saveImageFile(*texture, path));
    return *engine::files::readText(path);
}

// Keeps the latest result and counts the calls. The callback captures this, so the Outcome must
// not move or go away while a load is still running.
struct Outcome {
    std::optional<RemoteImageResult> result;
    int calls = 0;
    engine::net::RemoteImageCallback callback() {
        return [this](const RemoteImageResult& r) {
            result = r;
            ++calls;
        };
    }
    bool arrived() const { return calls > 0; }
};

}  // namespace

TEST(RemoteImage, ADownloadBecomesAnImageOfItsSizeInTheParent) {
    TempDirs dirs;
    HttpServer server;
    server.reply("/pics/cat.png",
                 HttpServer::Reply().withBody(pngBytes(20, 10)).withContentType("image/png"));
    auto group = engine::display::newGroup(nullptr);
    PrintCapture out;
    Outcome o;
    engine::net::loadRemoteImage(server.url("/pics/cat.png"), group, 30, 40, o.callback());
    EXPECT_EQ(group->numChildren(), 0u) << "made when the download arrives, not before";
    ASSERT_TRUE(stepUntil([&] { return o.arrived(); }));
    EXPECT_EQ(o.calls, 1);
    ASSERT_TRUE(o.result->ok);
    EXPECT_EQ(o.result->status, 200);
    EXPECT_TRUE(o.result->error.empty());
    auto image = o.result->image;
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->isStandIn());
    EXPECT_DOUBLE_EQ(image->width(), 20);
    EXPECT_DOUBLE_EQ(image->height(), 10);
    EXPECT_EQ(image->texture()->width(), 20);
    EXPECT_DOUBLE_EQ(image->x, 30);
    EXPECT_DOUBLE_EQ(image->y, 40);
    ASSERT_EQ(group->numChildren(), 1u);
    EXPECT_EQ(group->child(0), image);
    EXPECT_TRUE(out.lines().empty());
}

TEST(RemoteImage, FailuresGiveAStandInAndOneLine) {
    TempDirs dirs;
    HttpServer server;
    server.reply("/text", HttpServer::Reply().withBody("this is not a picture"));
    // Three places to fail: no reply is registered for the path, so the server answers 404; nobody
    // listens on the port, so there is no HTTP status and 0 is reported; the download succeeds
    // with 200 but its body is no image.
    const struct {
        std::string url;
        long status;
        const char* line;
    } cases[] = {
        {server.url("/missing.png"), 404, "Network error: "},
        {"http://127.0.0.1:" + std::to_string(HttpServer::closedPort()) + "/x.png", 0, "Network error: "},
        {server.url("/text"), 200, "File error: "},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so that the counts of one child and one line cannot include an
        // earlier case.
        auto group = engine::display::newGroup(nullptr);
        PrintCapture out;
        Outcome o;
        engine::net::loadRemoteImage(c.url, group, 5, 6, o.callback());
        // Must be an ASSERT, since the optional result is dereferenced from here on.
        ASSERT_TRUE(stepUntil([&] { return o.arrived(); })) << c.url;
        EXPECT_FALSE(o.result->ok) << c.url;
        EXPECT_EQ(o.result->status, c.status) << c.url;
        EXPECT_FALSE(o.result->error.empty()) << c.url;
        ASSERT_NE(o.result->image, nullptr) << c.url;
        EXPECT_TRUE(o.result->image->isStandIn()) << c.url;
        EXPECT_DOUBLE_EQ(o.result->image->width(), 64) << c.url;
        ASSERT_EQ(group->numChildren(), 1u) << c.url << ": the stand-in takes the image's place";
        EXPECT_DOUBLE_EQ(o.result->image->x, 5) << c.url;
        ASSERT_EQ(out.lines().size(), 1u) << c.url;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(out.lines()[0].rfind(c.line, 0), 0u) << out.lines()[0];
    }
}

TEST(RemoteImage, WithoutAParentItGoesOnTheStage) {
    TempDirs dirs;
    HttpServer server;
    server.reply("/a.png", HttpServer::Reply().withBody(pngBytes(8, 8)));
    Outcome o;
    engine::net::loadRemoteImage(server.url("/a.png"), nullptr, 0, 0, o.callback());
    ASSERT_TRUE(stepUntil([&] { return o.arrived(); }));
    EXPECT_EQ(o.result->image->parent(), Display::current().stage().get());
}

TEST(RemoteImage, AParentGoneByThenGetsNothing) {
    TempDirs dirs;
    HttpServer server;
    // The delay keeps the reply from arriving before the group is dropped below.
    server.reply("/a.png", HttpServer::Reply().withBody(pngBytes(8, 8)).withDelay(50));
    auto group = engine::display::newGroup(nullptr);
    Outcome o;
    engine::net::loadRemoteImage(server.url("/a.png"), group, 0, 0, o.callback());
    group->removeSelf();
    // Removing the group from its parent is not enough: this variable would still keep it alive.
    group.reset();
    // Counted after the group has gone, so that its own removal is not taken for a change.
    const std::size_t onStage = Display::current().stage()->numChildren();
    ASSERT_TRUE(stepUntil([&] { return o.arrived(); }));
    EXPECT_TRUE(o.result->ok);
    EXPECT_EQ(o.result->image->parent(), nullptr);
    EXPECT_EQ(Display::current().stage()->numChildren(), onStage) << "not moved to the stage instead";
}

TEST(RemoteImage, ANewPictureAtTheSameAddressIsShownNotAnOldCopy) {
    TempDirs dirs;
    HttpServer server;
    for (int size : {12, 24}) {
        // The second round relies on this replacing the first reply. A kept copy of the first
        // picture would then give a width of 12 where 24 is expected.
        server.reply("/avatar", HttpServer::Reply().withBody(pngBytes(size, size)));
        Outcome o;
        engine::net::loadRemoteImage(server.url("/avatar"), nullptr, 0, 0, o.callback());
        ASSERT_TRUE(stepUntil([&] { return o.arrived(); }));
        ASSERT_TRUE(o.result->ok);
        EXPECT_DOUBLE_EQ(o.result->image->width(), size);
    }
}

TEST(RemoteImageFileName, OnlyADigestAndAKnownExtensionComeFromTheAddress) {
    // The extension is taken from the last part of the path, in lower case and without query or
    // fragment, so photo.JPG gives .jpg. A name without a known image extension, such as run.sh,
    // gets .png.
    const struct {
        const char* url;
        const char* extension;
    } cases[] = {
        {"https://example.com/a/photo.JPG", ".jpg"},
        {"https://example.com/a/photo.png?size=2#top", ".png"},
        {"https://example.com/a/picture.webp", ".webp"},
        {"https://example.com/../../etc/passwd", ".png"},
        {"https://example.com/run.sh", ".png"},
        {"https://example.com/dir.png/file", ".png"},
        {"https://example.com/", ".png"},
    };
    for (const auto& c : cases) {
        std::string name = engine::net::remoteImageFileName(c.url);
        EXPECT_EQ(name.find('/'), std::string::npos) << c.url;
        EXPECT_EQ(name.rfind("remote-", 0), 0u) << c.url;
        EXPECT_EQ(name.substr(name.size() - std::string(c.extension).size()), c.extension) << c.url;
        // The length is fixed: 7 for the prefix, 32 for the digest and the extension, so 43 with
        // .png, however long the address is.
        EXPECT_EQ(name.size(), std::string("remote-").size() + 32 + std::string(c.extension).size()) << c.url;
    }
    // Both addresses end in x.png, so the digest has to cover the host as well, or the two
    // pictures would share one file.
    EXPECT_NE(engine::net::remoteImageFileName("https://a/x.png"),
              engine::net::remoteImageFileName("https://b/x.png"));
}
