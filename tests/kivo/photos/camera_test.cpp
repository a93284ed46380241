/*
 * Checks taking, storing, listing and deleting photos against files on disk, the save flags and
 * the camera events. The fixture replaces theatre, camera and album with new ones, loads slot1,
 * ties the clock to a number the test controls and records camera events; since a photo's id comes
 * from that clock, tests raise the number between photos to choose the ids. The flight, the flash
 * and file removal are put off by the camera, so tests step frames to see them finish. The two
 * CameraPlay tests run the built game from an input script instead and judge its screenshots and
 * files.
 */
#include "kivo/photos/camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/image.h"
#include "engine/files/files.h"
#include "engine/render/image_io.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/photos/photo_album.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "tests/kivo/photos/photo_test_fixture.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace files = engine::files;
using testing_support::stepFrames;

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock reads the member at each call, so a test moves time by changing now. It is
        // installed before loadCore() so that the game starts on the same clock.
        pockle::setEpochSecondsForTesting([this] { return now; });
        loadCore();
        ASSERT_NE(kivo, nullptr);
        ASSERT_TRUE(gl.ok());
        kivo->frontend->close();
        kivo->frontend->hidePopup();  // the fresh slot's full-screen offer
        kivo->theatre = std::make_unique<Theatre>(Json{{"firstStage", "test-photos"}});
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
        // Flags are cleared before the camera loads its slot, because onLoad() compares the files
        // with the photo list and metadata kept there.
        kivo->flags->reset();
        kivo->camera = std::make_unique<Camera>();
        kivo->photoAlbum = std::make_unique<PhotoAlbum>();
        kivo->photoAlbum->postInit();
        kivo->camera->onLoad("slot1");
        ASSERT_TRUE(kivo->theatre->changeStage("test-photos"));
        // Added last, so events holds nothing from the set-up.
        _listener = engine::runtime().events().addEventListener("kivo", [this](const Json& e) {
            if (e.value("type", "") == "camera") events.push_back(e);
            return false;
        });
    }
    void TearDown() override {
        // The listener and the clock function both capture this fixture, so both must be gone
        // before it is destroyed.
        engine::runtime().events().removeEventListener(_listener);
        // New objects drop whatever a test configured, such as a filter or a forced capture way.
        kivo->camera = std::make_unique<Camera>();
        kivo->photoAlbum = std::make_unique<PhotoAlbum>();
        kivo->theatre = std::make_unique<Theatre>();
        kivo->flags->reset();
        for (auto key : {"stageTransitionsEnabled", "photoAlbumMaxPhotos", "cameraAnimationsEnabled"})
            Pockle.Settings.reset(std::string(key), true);
        pockle::setEpochSecondsForTesting(nullptr);
    }

    Camera& camera() { return *kivo->camera; }
    bool photoFileExists(Camera::PhotoId id) {
        return files::exists(dirs.documents() / camera().getPhotoPath(id));
    }
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.value("phase", ""));
        return out;
    }
    // Counts direct children of the stage; an image inside a group is not counted.
    std::size_t imagesOnStage() const {
        auto& stage = engine::display::Display::current().stage();
        std::size_t n = 0;
        for (std::size_t i = 0; i < stage->numChildren(); ++i)
            if (std::dynamic_pointer_cast<engine::display::Image>(stage->child(i))) ++n;
        return n;
    }
    // The content is one letter and not a picture, so this suits tests that go by file names and
    // never decode the file.
    void touch(const std::string& relative) {
        auto path = dirs.documents() / relative;
        files::makeDirectories(path.parent_path());
        files::writeAtomic(path, "x");
    }

    testing_support::TempDirs dirs;
    testing_support::GlContext gl;
    std::int64_t now = 1'700'000'000;
    std::vector<Json> events;
    engine::ListenerId _listener = 0;
};

TEST_F(CameraTest, APhotoWritesItsFileFlagsAndMetadataAndReportsWhenTheFlightEnds) {
    // Without options both flash and flight run. The file, flags and metadata are there when the
    // call returns; the photoTaken event alone waits for the flight.
    auto id = camera().takePhoto();
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, now);
    EXPECT_TRUE(photoFileExists(*id));
    EXPECT_EQ(camera().getPhotoPath(*id), "photos/slot1/1700000000.png");
    EXPECT_EQ(kivo->flags->get("photos"), Json::array({now}));
    // Metadata is keyed by the id as text, while the photos flag lists the id as a number.
    const Json meta = kivo->flags->get("metadata-photos")["1700000000"];
    EXPECT_EQ(meta["time"], now);
    EXPECT_EQ(meta["stage"], kivo->theatre->getCurrentStage()->getID());
    EXPECT_EQ(meta["chapter"], 0);
    EXPECT_EQ(camera().getPhotoData(*id), meta);
    EXPECT_EQ(camera().hasStageBeenPhotographed(kivo->theatre->getCurrentStage()->getID()), true);
    EXPECT_EQ(phases(), (std::vector<std::string>{"prePhoto", "postPhoto"}));
    ASSERT_NE(camera().flyingPhoto(), nullptr);
    ASSERT_NE(camera().flash(), nullptr);

    stepFrames(35);  // 583 ms: the flash has faded and gone, the photo is still flying
    EXPECT_EQ(camera().flash(), nullptr);
    EXPECT_NE(camera().flyingPhoto(), nullptr);
    stepFrames(35);  // 1166 ms
    EXPECT_NE(camera().flyingPhoto(), nullptr);
    stepFrames(6);  // 1266 ms: the flight ended at 1206
    EXPECT_EQ(camera().flyingPhoto(), nullptr);
    ASSERT_EQ(phases(), (std::vector<std::string>{"prePhoto", "postPhoto", "photoTaken"}));
    EXPECT_EQ(events.back()["id"], now);
    EXPECT_EQ(events.back()["isFirstPhoto"], true);
    EXPECT_EQ(kivo->flags->get("camera-firstPhotoTaken"), true);
}

TEST_F(CameraTest, ThePhotoFileHoldsTheRoom) {
    auto id = camera().takePhoto(Json{{"hideAnimation", true}, {"hideFlash", true}});
    ASSERT_TRUE(id);
    auto photo = engine::render::loadImageFile(dirs.documents() / camera().getPhotoPath(*id));
    ASSERT_TRUE(photo);
    EXPECT_TRUE(testing_support::matchesReference(*photo, "photo-room"));
}

TEST_F(CameraTest, TheQualitySetsTheStoredSizeInPixelsPerUnitOfTheRegion) {
    const auto& screen = engine::display::Display::current();
    const double width = screen.actualContentWidth();
    // The height of the photographed region counts the safe-screen origin twice.
    const double height = screen.actualContentHeight() + 2 * screen.safeScreenOriginY();
    const struct {
        const char* name;
        Json quality;
        // Expected pixels per unit. A quality that is unset, not a number or far too large gives
        // the same size as 1.
        double scale;
    } cases[] = {{"unset", nullptr, 1}, {"one", 1, 1},         {"half", 0.5, 0.5},
                 {"double", 2, 2},      {"a text", "high", 1}, {"far too large", 1000, 1}};
    for (const auto& c : cases) {
        Pockle.Settings.set("cameraPhotoQuality", c.quality, true);
        auto id = camera().takePhoto(Json{{"hideAnimation", true}, {"hideFlash", true}});
        ASSERT_TRUE(id) << c.name;
        auto photo = engine::render::loadImageFile(dirs.documents() / camera().getPhotoPath(*id));
        ASSERT_TRUE(photo) << c.name;
        // The size is rounded, not cut: a region 569 units wide at 0.5 makes 284.5, which has to
        // be stored as 285 pixels.
        EXPECT_EQ(photo->width(), std::lround(width * c.scale)) << c.name;
        EXPECT_EQ(photo->height(), std::lround(height * c.scale)) << c.name;
        // A new second gives the next case its own id and file.
        ++now;
    }
    // TearDown() does not cover this setting, so it is put back here.
    Pockle.Settings.reset("cameraPhotoQuality", true);
}

TEST_F(CameraTest, TheConfiguredFilterIsInTheSavedPhoto) {
    const Json still = {{"hideAnimation", true}, {"hideFlash", true}};
    auto plainId = camera().takePhoto(still);
    ASSERT_TRUE(plainId);
    auto plain = engine::render::loadImageFile(dirs.documents() / camera().getPhotoPath(*plainId));
    ASSERT_TRUE(plain);
    // The filter is given to the constructor, so this takes a second camera, and like the first it
    // has to load the slot before it is used.
    kivo->camera = std::make_unique<Camera>(Json{{"filter", {{"name", "grayscale"}}}});
    kivo->camera->onLoad("slot1");
    now += 5;
    auto greyId = camera().takePhoto(still);
    ASSERT_TRUE(greyId);
    auto grey = engine::render::loadImageFile(dirs.documents() / camera().getPhotoPath(*greyId));
    ASSERT_TRUE(grey);
    ASSERT_EQ(grey->width(), plain->width());
    ASSERT_EQ(grey->height(), plain->height());
    // The most coloured pixel of the plain photo comes out grey.
    int bestX = 0, bestY = 0, bestSpread = -1;
    for (int y = 0; y < plain->height(); y += 16)
        for (int x = 0; x < plain->width(); x += 16) {
            const auto p = testing_support::pixelAt(*plain, x, y);
            // The spread is the gap between the largest and the smallest of the three colour
            // channels: (200, 120, 90) gives 110, a pure grey gives 0.
            const int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
            // bestSpread starts at -1, so the first pixel is taken even when its spread is 0.
            if (spread > bestSpread) bestSpread = spread, bestX = x, bestY = y;
        }
    // Guards the check below: in a room without colour an unfiltered photo would pass too.
    ASSERT_GT(bestSpread, 30);
    const auto g = testing_support::pixelAt(*grey, bestX, bestY);
    // A spread of up to 6 levels still counts as grey.
    EXPECT_LE(std::max({g[0], g[1], g[2]}) - std::min({g[0], g[1], g[2]}), 6);
}

TEST_F(CameraTest, WithoutTheAnimationPhotoTakenComesAtOnceWithoutTheFirstMark) {
    // With no flight to wait for, photoTaken is sent inside takePhoto(). The isFirstPhoto entry
    // and the camera-firstPhotoTaken flag belong to the animated way, so neither may appear here.
    auto id = camera().takePhoto(Json{{"hideAnimation", true}});
    ASSERT_TRUE(id);
    EXPECT_EQ(camera().flyingPhoto(), nullptr);
    ASSERT_EQ(phases(), (std::vector<std::string>{"prePhoto", "postPhoto", "photoTaken"}));
    EXPECT_FALSE(events.back().contains("isFirstPhoto"));
    EXPECT_TRUE(kivo->flags->get("camera-firstPhotoTaken").is_null());
}

TEST_F(CameraTest, EachCaptureWayWritesThePhotoFile) {
    for (auto way :
         {Camera::CaptureWay::Screen, Camera::CaptureWay::TemporaryFile, Camera::CaptureWay::Console}) {
        // Forces one way per pass, so that all three run on the same machine.
        camera().forceCaptureWayForTesting(way);
        auto id = camera().takePhoto(Json{{"hideAnimation", true}, {"hideFlash", true}});
        ASSERT_TRUE(id);
        EXPECT_TRUE(photoFileExists(*id)) << static_cast<int>(way);
        ++now;
    }
    // 70 frames are about 1167 ms, which is past that second.
    stepFrames(70);  // the temporary captures go after a second
    // Other files may stay in the directory; a name with .jpg in it would be a capture left
    // behind.
    EXPECT_TRUE(files::list(dirs.root() / "temporary").empty() ||
                std::none_of(files::list(dirs.root() / "temporary").begin(),
                             files::list(dirs.root() / "temporary").end(),
                             [](const std::string& n) { return n.find(".jpg") != std::string::npos; }));
}

TEST_F(CameraTest, TwoPhotosInOneSecondKeepTheirOwnFilesAndLeaveNoCaptureOnScreen) {
    auto first = camera().takePhoto(Json{{"hideAnimation", true}});
    // The clock has not moved, so this photo would get the id of the first and overwrite its file.
    // It takes now + 1 instead.
    auto second = camera().takePhoto(Json{{"hideAnimation", true}});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, now);
    EXPECT_EQ(*second, now + 1);
    EXPECT_TRUE(photoFileExists(*first));
    EXPECT_TRUE(photoFileExists(*second));
    EXPECT_EQ(camera().count(), 2u);
    EXPECT_EQ(kivo->flags->get("metadata-photos").size(), 2u);
    stepFrames(2);
    EXPECT_EQ(imagesOnStage(), 0u);
    // After a reload the ids are still the same two.
    camera().onLoad("slot1");
    // This is a copy, so sorting it leaves the camera's own list alone; the order after loading is
    // not what is tested.
    auto ids = camera().getPhotoIDs();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<Camera::PhotoId>{now, now + 1}));
}

// Two of the photo names count. The .DS_Store, .tmp and abc.png entries are not a number followed
// by .png, and 300.png is a directory, made by touching a file inside it. A page needs a number on
// both sides of the tilde, so notes.txt and 100~x.png drop out.
TEST_F(CameraTest, OnlyPhotosAndNotePagesAreListed) {
    for (auto name :
         {"photos/slot2/100.png", "photos/slot2/200.png", "photos/slot2/.DS_Store",
          "photos/slot2/200.png.tmp", "photos/slot2/abc.png", "photos/slot2/300.png/inside.png",
          "notes/slot2/100~5.png", "notes/slot2/100~9.png", "notes/slot2/notes.txt", "notes/slot2/100~x.png"})
        touch(name);
    kivo->flags->reset();  // slot2's save lists no photos: every file is kept
    camera().onLoad("slot2");
    auto ids = camera().getPhotoIDs();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<Camera::PhotoId>{100, 200}));
    EXPECT_EQ(kivo->flags->get("photos").size(), 2u);
    EXPECT_EQ(kivo->flags->get("notes").size(), 2u);
    // Pages come back with the higher number first.
    EXPECT_EQ(camera().getNotePaths(100),
              (std::vector<std::string>{"notes/slot2/100~9.png", "notes/slot2/100~5.png"}));
    EXPECT_TRUE(camera().getNotePaths(200).empty());
    // Loading finds the file but makes up no metadata for it, so the record stays null.
    EXPECT_TRUE(camera().getPhotoData(100).is_null());
}

TEST_F(CameraTest, APhotoNamedWithLeadingZerosIsFoundAndDeleted) {
    touch("photos/slot2/0042.png");
    kivo->flags->reset();
    camera().onLoad("slot2");
    // The name is read as the number 42, yet the path keeps its zeros. A path built from the id
    // would be 42.png, which does not exist, and deleting would miss the file.
    ASSERT_EQ(camera().getPhotoIDs(), (std::vector<Camera::PhotoId>{42}));
    EXPECT_EQ(camera().getPhotoPath(42), "photos/slot2/0042.png");
    ASSERT_TRUE(photoFileExists(42));
    camera().deletePhoto(42);
    stepFrames(1);
    EXPECT_FALSE(files::exists(dirs.documents() / "photos/slot2/0042.png"));
    EXPECT_EQ(camera().count(), 0u);
}

// A photo file survives loading when its id is in the photos flag or in the metadata. 200 is in
// neither, so its file and both its pages go, and the flag is written anew as 100 and 300. This
// holds once a list has been saved; with cleared flags, as in OnlyPhotosAndNotePagesAreListed, the
// files stay.
TEST_F(CameraTest, APhotoTheLastSaveDoesNotHoldIsRemovedWithItsPagesAtTheNextStart) {
    // 100 is in the saved list, 300 only in the metadata; 200 was taken after the last save.
    for (auto name : {"photos/slot2/100.png", "photos/slot2/200.png", "photos/slot2/300.png",
                      "notes/slot2/100~5.png", "notes/slot2/200~5.png", "notes/slot2/200~6.png"})
        touch(name);
    kivo->flags->set("photos", Json::array({100}));
    kivo->flags->set("metadata-photos", {{"300", {{"time", 300}}}});
    // Must exist before onLoad(), which prints the message checked at the end.
    testing_support::PrintCapture printed;
    camera().onLoad("slot2");
    auto ids = camera().getPhotoIDs();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<Camera::PhotoId>{100, 300}));
    EXPECT_FALSE(files::exists(dirs.documents() / "photos/slot2/200.png"));
    EXPECT_FALSE(files::exists(dirs.documents() / "notes/slot2/200~5.png"));
    EXPECT_FALSE(files::exists(dirs.documents() / "notes/slot2/200~6.png"));
    EXPECT_EQ(camera().getNotePaths(100), (std::vector<std::string>{"notes/slot2/100~5.png"}));
    EXPECT_EQ(kivo->flags->get("photos"), Json::array({100, 300}));
    EXPECT_TRUE(printed.contains("Photos: photos/slot2/200.png was taken after the last save; removed"));
}

TEST_F(CameraTest, NoPhotoWhileTheGameCannotBePhotographed) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"disabled", [] { kivo->camera->disable(); }},
        {"front end open", [] { kivo->frontend->toggle(true); }},
        {"chapter card", [] { kivo->flags->set("game-stages-newChapter-showingChapterScreen", true); }},
    };
    for (const auto& c : cases) {
        c.arrange();
        EXPECT_FALSE(camera().takePhoto()) << c.name;
        EXPECT_EQ(camera().count(), 0u) << c.name;
        // The refusal comes before prePhoto is sent, so listeners that hide things for a photo are
        // not set off.
        EXPECT_TRUE(events.empty()) << c.name;
        // All three obstacles are undone after each pass, so the next case is refused for its own
        // reason alone.
        camera().enable();
        if (kivo->frontend->isOpen()) kivo->frontend->close();
        kivo->flags->set("game-stages-newChapter-showingChapterScreen", false);
    }
}

TEST_F(CameraTest, TheLimitShowsItsPopupAndTakesNothing) {
    Pockle.Settings.set("photoAlbumMaxPhotos", 2, true);
    for (int i = 0; i < 2; ++i, ++now) ASSERT_TRUE(camera().takePhoto(Json{{"hideAnimation", true}}));
    // Drops the events of the two allowed photos, so the check below sees just the refused one.
    events.clear();
    EXPECT_FALSE(camera().takePhoto());
    EXPECT_EQ(camera().count(), 2u);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(currentPopupName(), "hitPhotoLimit");
    answerPopup(1);
    EXPECT_FALSE(kivo->frontend->getCurrentPopup());
}

TEST_F(CameraTest, AFlightCutShortByTheAlbumStillReportsThePhoto) {
    auto id = camera().takePhoto();
    ASSERT_TRUE(id);
    kivo->photoAlbum->show();
    // Called by hand with no frame stepped: the camera finds the album open and ends the flight
    // early. The photoTaken event must still come, with the photo's id.
    camera().update(1);
    EXPECT_EQ(camera().flyingPhoto(), nullptr);
    ASSERT_EQ(phases().back(), "photoTaken");
    EXPECT_EQ(events.back()["id"], *id);
    kivo->photoAlbum->hide();
}

TEST_F(CameraTest, DeletingDropsTheLastEntryAndTheFileButKeepsTheRecords) {
    auto id = camera().takePhoto(Json{{"hideAnimation", true}});
    ASSERT_TRUE(id);
    touch("notes/slot1/" + std::to_string(*id) + "~7.png");
    camera().clearNotes(*id);
    // The id leaves the list and photoDeleted is sent at once, while the file goes by a short
    // timer that the next frame runs past. The metadata stays, so getPhotoData() still answers for
    // a deleted photo.
    camera().deletePhoto(*id);
    EXPECT_EQ(camera().count(), 0u);
    EXPECT_EQ(phases().back(), "photoDeleted");
    EXPECT_TRUE(photoFileExists(*id));  // a millisecond later
    stepFrames(1);
    EXPECT_FALSE(photoFileExists(*id));
    EXPECT_TRUE(camera().getNotePaths(*id).empty());
    EXPECT_FALSE(camera().getPhotoData(*id).is_null());
}

TEST_F(CameraTest, ANewGameDeletesEveryPhotoWithItsPagesAndForgetsTheStages) {
    auto first = camera().takePhoto(Json{{"hideAnimation", true}});
    ++now;
    auto second = camera().takePhoto(Json{{"hideAnimation", true}});
    ASSERT_TRUE(first && second);
    // Laid down after onLoad(), so reset() has to clear pages from the disk and not just those
    // found at loading.
    touch("notes/slot1/" + std::to_string(*first) + "~3.png");
    events.clear();
    camera().reset();
    EXPECT_EQ(camera().count(), 0u);
    EXPECT_EQ(phases(), (std::vector<std::string>{"photoDeleted", "photoDeleted"}));
    // The newest photo is deleted first.
    EXPECT_EQ(events[0]["id"], *second);
    stepFrames(1);
    EXPECT_TRUE(files::list(dirs.documents() / "photos" / "slot1").empty());
    EXPECT_TRUE(files::list(dirs.documents() / "notes" / "slot1").empty());
    // Unlike deletePhoto(), which keeps the metadata, reset() also forgets which stages were
    // photographed.
    EXPECT_EQ(camera().hasStageBeenPhotographed("test-photos"), false);
}

TEST_F(CameraTest, TheTerminalCommandTakesAPhoto) {
    Pockle.Terminal.execute("takePhoto");
    EXPECT_EQ(camera().count(), 1u);
    // About 1333 ms, so the flight, which lasts 1206 ms, is over before TearDown() swaps the
    // camera.
    stepFrames(80);
}

TEST_F(CameraTest, AStageAnswersAsPhotographedByNameOrById) {
    ASSERT_TRUE(camera().takePhoto(Json{{"hideAnimation", true}}));
    const std::string id = kivo->theatre->getCurrentStage()->getID();
    // An id is the stage's name with game-stages- before it. Cutting that off leaves the bare
    // name, and both forms must get the same answer.
    const std::string name = id.substr(std::string("game-stages-").size());
    EXPECT_EQ(camera().hasStageBeenPhotographed(id), true);
    EXPECT_EQ(camera().hasStageBeenPhotographed(name), camera().hasStageBeenPhotographed(id));
    // Asking with no stage gives null, which is a different answer from the false for a stage
    // without photos.
    EXPECT_TRUE(camera().hasStageBeenPhotographed(nullptr).is_null());
    EXPECT_EQ(camera().hasStageBeenPhotographed("elsewhere"), false);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The built game, headless: in the photo room the camera key takes a photo and the album key
// shows it on a framed tile over the darkened room.
TEST(CameraPlay, TheCameraKeyTakesAPhotoAndTheAlbumKeyShowsIt) {
    // Skipped and not failed where the game has not been built.
    if (!fs::exists(testing_support::gameBinary())) GTEST_SKIP() << "no game binary";
    testing_support::TempDirs dirs;
    const fs::path script = fs::path(SKELMIRA_FIXTURES) / "photos" / "photos_play.input";
    // The script is run twice, stopped at 196 while there is no photo yet and at 290 with the
    // album open. Each run has its own directory, so the second cannot find files of the first and
    // must end with exactly one photo.
    auto room =
        testing_support::screenshotAfter(script, 196, dirs.root() / "before", dirs.root() / "room.png");
    ASSERT_TRUE(room);
    EXPECT_TRUE(engine::files::list(dirs.root() / "before" / "photos" / "slot1").empty());
    const auto wall = testing_support::pixelAt(*room, 640, 200);
    auto album =
        testing_support::screenshotAfter(script, 290, dirs.root() / "after", dirs.root() / "album.png");
    ASSERT_TRUE(album);
    EXPECT_EQ(engine::files::list(dirs.root() / "after" / "photos" / "slot1").size(), 1u);
    // The panel darkens the room at its edge; the tile's cream frame sits in the middle.
    const auto dimmed = testing_support::pixelAt(*album, 200, 600);
    const auto open = testing_support::pixelAt(*room, 200, 600);
    // The same point is compared in both pictures: a green level of 150 in the open room has to
    // fall below 90.
    EXPECT_LT(dimmed[1], open[1] * 0.6);
    const auto frame = testing_support::pixelAt(*album, 430, 320);
    EXPECT_GT(frame[0], 200);
    EXPECT_GT(frame[1], 200);
    // The photo on the tile shows the room's wall colour.
    const auto inside = testing_support::pixelAt(*album, 640, 280);
    // Each channel may differ by up to 12 levels from the wall colour read at (640, 200) in the
    // first picture.
    EXPECT_NEAR(inside[0], wall[0], 12);
    EXPECT_NEAR(inside[1], wall[1], 12);
    EXPECT_NEAR(inside[2], wall[2], 12);
}

}  // namespace

namespace {

// A double tap on the tile opens the pen canvas; the stroke drawn there is on the tile once a
// tap outside the canvas has closed it.
TEST(CameraPlay, APenNoteShowsOnItsTileAfterTheCanvasCloses) {
    if (!fs::exists(testing_support::gameBinary())) GTEST_SKIP() << "no game binary";
    testing_support::TempDirs dirs;
    const fs::path script = fs::path(SKELMIRA_FIXTURES) / "photos" / "photos_note.input";
    // The room's blur costs seconds a frame on the software renderer and is not what is tested.
    engine::files::makeDirectories(dirs.root() / "docs");
    // Written before the game starts, into the same directory in which the run leaves its notes.
    engine::files::writeAtomic(dirs.root() / "docs" / "settings.ini", "stageOutOfFocusBlurEnabled:false,\n");
    auto album =
        testing_support::screenshotAfter(script, 440, dirs.root() / "docs", dirs.root() / "album.png");
    ASSERT_TRUE(album);
    EXPECT_EQ(engine::files::list(dirs.root() / "docs" / "notes" / "slot1").size(), 1u);
    // Counts strongly red pixels in a window of 120 by 55 on the tile. More than 40 of those 6600
    // are needed, so a few stray ones do not pass for a stroke.
    int pen = 0;
    for (int x = 560; x < 680; ++x)
        for (int y = 295; y < 350; ++y) {
            const auto p = testing_support::pixelAt(*album, x, y);
            if (p[0] > 150 && p[1] < 80 && p[2] < 80) ++pen;
        }
    EXPECT_GT(pen, 40);
}

}  // namespace
