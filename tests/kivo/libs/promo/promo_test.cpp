/*
 * Drives the shared promotion banner against a local HTTP server and checks what it requests,
 * draws, records and opens. The fixture replaces the URL launcher with one that collects links, so
 * a tap ends in a vector instead of a browser. A typical run serves a configuration, calls init,
 * steps the runtime until the configuration has arrived, calls show and steps again until the
 * image takes touches. Checks placed straight after show() therefore cover what it does at once,
 * and those behind stepUntil cover what needs the network or later frames.
 */
#include "kivo/libs/promo/promo.h"

#include <gtest/gtest.h>

#include "engine/display/display.h"
#include "engine/files/files.h"
#include "engine/formats/json_io.h"
#include "engine/input/input_events.h"
#include "engine/net/http.h"
#include "engine/platform/profile.h"
#include "engine/render/image_io.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/url_opener.h"
#include "kivo/libs/pockle.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace files = engine::files;
using pockle::PromoLibrary;
using testing_support::HttpServer;
using testing_support::stepUntil;

// Gets real PNG data by saving a flat texture to the temporary directory and reading the file
// back. Four bytes per pixel are needed, so 40 by 20 takes 3200 bytes.
std::string pngBytes(int width, int height) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4, 200);
    auto texture = engine::render::Texture::fromPixels(width, height, std::move(px));
    auto path = files::directory(files::Base::Temporary) / "made.png";
    EXPECT_TRUE(engine::render::saveImageFile(*texture, path));
    return *files::readText(path);
}

class PromotionBanner : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setPlatform(*engine::profileForName("linux"));
        engine::system::setUrlLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        server.reply("/promo/ad.png",
                     HttpServer::Reply().withBody(pngBytes(40, 20)).withContentType("image/png"));
    }
    void TearDown() override {
        // The library object is shared and outlives the fixture, so its state has to go here. The
        // launcher captures this fixture and must be unset for the same reason.
        promo.destroy();
        engine::system::setUrlLauncher(nullptr);
    }

    // Two promotions are listed, but only "ad" carries the id 117 that the tests pass to init, so
    // "other" must never be the one chosen.
    Json config(const Json& stores = {{"itch", "https://store.example/game"}},
                const std::string& image = "ad.png") const {
        return {{"promotions",
                 {{"other", {{"ids", {{"999", true}}}, {"image", "x.png"}}},
                  {"ad", {{"ids", {{"117", true}}}, {"image", image}, {"scale", 0.5}, {"stores", stores}}}}}};
    }
    void serve(const Json& c) { server.reply("/promo/config.json", HttpServer::Reply().withBody(c.dump())); }
    // Returns once the configuration has arrived, so serve() has to come first. A failed ASSERT
    // leaves only this helper, not the calling test.
    void initEnabled() {
        promo.init({{"id", "117"}, {"url", server.url("/promo")}});
        ASSERT_TRUE(stepUntil([&] { return promo.isInitiated(); }));
    }
    bool overlayGone() const { return !promo.overlay() && !promo.currentPromotion(); }
    void press(double x, double y) {
        engine::input().injectTouch(1, "began", x, y);
        engine::input().injectTouch(1, "ended", x, y);
    }
    std::size_t requestsTo(std::string_view path) const {
        std::size_t n = 0;
        for (const auto& r : server.requests()) n += r.path == path;
        return n;
    }

    testing_support::TempDirs dirs;
    testing_support::PrintCapture prints;
    HttpServer server;
    PromoLibrary& promo = Pockle.Promo;
    std::vector<std::string> opened;
    // Built from dirs, which must stay declared above it because members are initialised in
    // declaration order.
    const files::Path shownFile = dirs.documents() / PromoLibrary::kShownFile;
};

TEST_F(PromotionBanner, DisabledAsTheGameStartsItSendsAndShowsNothing) {
    serve(config());
    promo.init({{"id", "117"}, {"url", server.url("/promo")}, {"disabled", true}});
    promo.show();
    // A few steps give any deferred work the chance to run before its absence is checked.
    for (int i = 0; i < 5; ++i) engine::runtime().step();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(promo.isInitiated());
    EXPECT_TRUE(overlayGone());
    EXPECT_FALSE(files::exists(shownFile));
    EXPECT_FALSE(files::exists(dirs.documents() / PromoLibrary::kConfigFile));
}

TEST_F(PromotionBanner, ShowTakesTouchesOnlyOnceTheImageShowsAndMarksItShown) {
    serve(config());
    initEnabled();
    EXPECT_TRUE(files::exists(dirs.documents() / PromoLibrary::kConfigFile));
    EXPECT_EQ(promo.getStore(), "itch");
    promo.show();
    ASSERT_TRUE(promo.overlay());
    EXPECT_EQ(promo.currentPromotion(), "ad");
    EXPECT_TRUE(prints.contains("show ad"));
    // Before the picture is there nothing is on screen to tap.
    EXPECT_FALSE(promo.takesTouches());
    press(160, 240);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(promo.overlay());

    promo.show();  // a second show while one is up does nothing
    ASSERT_TRUE(stepUntil([&] { return promo.takesTouches(); }));
    // A single request proves that the second show() started no download of its own.
    EXPECT_EQ(requestsTo("/promo/ad.png"), 1u);
    EXPECT_EQ(promo.shownRecord(), (Json{{"ad", true}}));
    EXPECT_EQ(engine::readJsonFile(shownFile), (Json{{"ad", true}}));

    press(20, 20);  // on the catcher, away from the close button
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/game"}));
    ASSERT_TRUE(stepUntil([&] { return overlayGone(); }));
}

TEST_F(PromotionBanner, StoreLinksOpenOnlyForTheWeb) {
    struct Case {
        Json link;
        bool opens;
    };
    const Case cases[] = {{"https://store.example/a", true},
                          {"HTTP://store.example/b", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"", false},
                          {Json(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link.dump());
        // Each round needs a fresh start: a record of "ad" left by the round before would count it
        // as already shown, and the assignment below resets the shared library object.
        files::remove(shownFile);
        opened.clear();
        prints.clear();
        promo = PromoLibrary();
        Json stores = Json::object();
        if (!c.link.is_null()) stores["itch"] = c.link;
        serve(config(stores));
        initEnabled();
        promo.show(Json(), true);
        ASSERT_TRUE(stepUntil([&] { return promo.takesTouches(); }));
        press(20, 20);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        if (!c.opens) {
            EXPECT_TRUE(prints.contains("no web link"));
        }
        ASSERT_TRUE(stepUntil([&] { return overlayGone(); }));
        promo.destroy();
    }
}

TEST_F(PromotionBanner, TheRemoteImageNameNeverNamesALocalFile) {
    const std::string save = "flags of slot one";
    files::writeAtomic(dirs.documents() / "slot1.pockleData", save);
    // A valid image waits under this path so that the request can succeed. The slash in the name
    // must travel as %2F, which keeps the name a single path segment, and the save file must keep
    // its text.
    server.reply("/promo/../slot1.pockleData", HttpServer::Reply().withBody(pngBytes(8, 8)));
    serve(config({{"itch", "https://store.example"}}, "../slot1.pockleData"));
    initEnabled();
    promo.show();
    // Either outcome will do here; what matters is the request that was sent and the files left on
    // disk.
    ASSERT_TRUE(stepUntil([&] { return promo.takesTouches() || overlayGone(); }));
    bool asked = false;
    for (const auto& r : server.requests()) asked |= r.target == "/promo/..%2Fslot1.pockleData";
    EXPECT_TRUE(asked);
    EXPECT_EQ(files::readText(dirs.documents() / "slot1.pockleData"), save);
    for (const auto& n : files::list(files::directory(files::Base::Temporary)))
        EXPECT_EQ(n.find("slot1"), std::string::npos) << n;
}

TEST_F(PromotionBanner, AnImageThatFailsTakesTheOverlayAway) {
    // Replaces the good image that SetUp registered under the same path.
    server.reply("/promo/ad.png", HttpServer::Reply().withStatus(404));
    serve(config());
    initEnabled();
    promo.show();
    ASSERT_TRUE(promo.overlay());
    ASSERT_TRUE(stepUntil([&] { return overlayGone(); }));
    EXPECT_TRUE(prints.contains("Network error - download failed"));
    // A promotion whose image never appeared is not recorded, so it stays available for a later
    // show.
    EXPECT_FALSE(files::exists(shownFile));
    press(20, 20);
    EXPECT_TRUE(opened.empty());
}

TEST_F(PromotionBanner, NothingLeftToShowRemovesTheOverlayAtOnce) {
    // "ad" is the only promotion for this id, so recording it beforehand leaves nothing to choose.
    // No step follows show(), because the overlay has to be gone when it returns.
    files::writeAtomic(shownFile, R"({"ad":true})");
    serve(config());
    initEnabled();
    promo.show();
    EXPECT_TRUE(overlayGone());
    EXPECT_EQ(requestsTo("/promo/ad.png"), 0u);
}

TEST_F(PromotionBanner, AConfigurationThatDoesNotDecodeLeavesItUninitiated) {
    server.reply("/promo/config.json", HttpServer::Reply().withBody("{not json"));
    promo.init({{"id", "117"}, {"url", server.url("/promo")}});
    // The printed message is the signal to wait for, since isInitiated() stays false after a
    // failed decode.
    ASSERT_TRUE(stepUntil([&] { return prints.contains("Decode failed at "); }));
    EXPECT_FALSE(promo.isInitiated());
    promo.show();
    EXPECT_TRUE(overlayGone());
}

TEST_F(PromotionBanner, TheCloseButtonHidesWithoutOpeningTheLink) {
    serve(config());
    initEnabled();
    promo.show(Json(), true);
    ASSERT_TRUE(stepUntil([&] { return promo.takesTouches(); }));
    // The button sits at the image's top-right corner, moved inward.
    auto& screen = engine::display::Display::current();
    // With scale 0.5 the image spans half the content each way, so its edges lie a quarter from
    // the centre. For a content width of 320 that is 80 to the right, and the inset is 320 * 0.5 *
    // 0.03 * 0.4 = 1.92.
    const double right = screen.contentCenterX() + screen.contentWidth() * 0.25;
    const double top = screen.contentCenterY() - screen.contentHeight() * 0.25;
    const double inset = screen.contentWidth() * 0.5 * 0.03 * 0.4;
    press(right - inset, top + inset);
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(stepUntil([&] { return overlayGone(); }));
}

}  // namespace
