/*
 * Opens a drawing canvas on a photo, feeds it pointer events and simulated frames, and checks the
 * outcome in dots, note pages on disk, records in the flags and camera events. A canvas is
 * created, handed to the album and left to grow before it takes strokes. Closing it writes any
 * strokes to a page at once; further frames then finish the closing and an album update lets the
 * canvas go. The later tests end a canvas from outside, by a slot load, a camera reset, the menus
 * or a stage change, and the reset is the one that discards the strokes.
 */
#include "kivo/photos/photo_canvas.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/display/display.h"
#include "kivo/stage/stage.h"
#include "kivo/tools/ui/style.h"
#include "tests/kivo/photos/photo_test_fixture.h"

namespace {

using testing_support::stepFrames;

class PhotoCanvasTest : public PhotoFixture {
  protected:
    // The album gets the canvas before the frames run, so later calls on the album act on this
    // same object. The returned pointer shares ownership, which lets a test still ask isDestroyed
    // after the album has dropped the canvas. At 60 frames a second, 17 frames are about 283 ms,
    // just past the growing time.
    std::shared_ptr<PhotoCanvas> openCanvas(Camera::PhotoId id) {
        auto& screen = engine::display::Display::current();
        auto canvas = PhotoCanvas::create(id, screen.contentCenterX(), screen.contentCenterY());
        kivo->photoAlbum->setCanvas(canvas);
        stepFrames(17);  // grown after 250 ms
        return canvas;
    }
    // A press in the middle of the photo, moves to the right, a release.
    void stroke(PhotoCanvas& canvas, int moves) {
        auto& screen = engine::display::Display::current();
        const double cx = screen.contentCenterX(), cy = screen.contentCenterY();
        // The press leaves the first dot and, at the default accuracy, each move leaves one more,
        // while the release adds none: 4 moves give 5 dots.
        EXPECT_TRUE(canvas.input(pointer(cx, cy, "justPressed")));
        for (int i = 1; i <= moves; ++i) EXPECT_TRUE(canvas.input(pointer(cx + i, cy, "pressed")));
        EXPECT_TRUE(canvas.input(pointer(cx + moves, cy, "justReleased")));
    }
};

TEST_F(PhotoCanvasTest, ClosingWithoutDrawingWritesNoPage) {
    auto ids = takePhotos(1);
    auto canvas = openCanvas(ids[0]);
    ASSERT_TRUE(canvas->isLoaded());
    EXPECT_TRUE(canvas->hasPhoto());
    kivo->photoAlbum->closeCanvas();
    EXPECT_TRUE(notePages().empty());
    // Both events are expected even though nothing was drawn, so listeners hear of the end of
    // editing either way.
    EXPECT_EQ(countOf("camera/photoStopEditing"), 1u);
    EXPECT_EQ(countOf("camera/photoEdited"), 1u);
    stepFrames(17);
    EXPECT_TRUE(canvas->isDestroyed());
    kivo->photoAlbum->update(1);
    EXPECT_FALSE(kivo->photoAlbum->hasCanvas());
    kivo->photoAlbum->close();
}

TEST_F(PhotoCanvasTest, ClosingAfterAStrokeWritesOnePageAndRecordsIt) {
    auto ids = takePhotos(1);
    auto canvas = openCanvas(ids[0]);
    stroke(*canvas, 4);
    EXPECT_EQ(countOf("camera/photoDrawing"), 1u);
    EXPECT_EQ(canvas->dotCount(), 5u);
    kivo->photoAlbum->closeCanvas();
    // The name joins the photo's id and the second of closing. takePhotos(1) moves now on by one
    // after the photo, so the page carries 1700000001, not the second the photo was taken in. No
    // frame runs before the check: closeCanvas itself must write the file.
    const std::string page = std::to_string(ids[0]) + "~" + std::to_string(now) + ".png";
    EXPECT_EQ(notePages(), std::vector<std::string>{page});
    EXPECT_EQ(kivo->camera->getNotePaths(ids[0]), std::vector<std::string>{"notes/slot1/" + page});
    // The flags hold the same path as the camera gives, in a list under the photo's id turned into
    // a string.
    const Json notes = kivo->flags->get("notes")[std::to_string(ids[0])];
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]["filename"], "notes/slot1/" + page);
    stepFrames(17);
    kivo->photoAlbum->close();
}

TEST_F(PhotoCanvasTest, ClearingDeletesThePagesAndZeroesTheEditIndex) {
    auto ids = takePhotos(1);
    auto canvas = openCanvas(ids[0]);
    stroke(*canvas, 2);
    kivo->photoAlbum->closeCanvas();
    stepFrames(17);
    ASSERT_EQ(notePages().size(), 1u);
    // Page names carry the second, so this visit gets another one than the page already written.
    ++now;
    canvas = openCanvas(ids[0]);
    canvas->clear();
    EXPECT_EQ(countOf("camera/photoCleared"), 1u);
    EXPECT_EQ(kivo->flags->get("photoEditIndex-" + std::to_string(ids[0])), 0);
    EXPECT_EQ(canvas->dotCount(), 0u);
    // The deletion is given one frame to reach the disk before the folder is read.
    stepFrames(1);
    EXPECT_TRUE(notePages().empty());
    kivo->photoAlbum->closeCanvas();  // nothing drawn after clearing: no page
    EXPECT_TRUE(notePages().empty());
    stepFrames(17);
    kivo->photoAlbum->close();
}

// The close and clear buttons are the kit's: lit in its look while pressed, acting on the
// release, also when the pointer left them in between; a press on them draws nothing.
struct CanvasButtonCase {
    const char* name;
    // Chooses the button and also the expected outcome: true must start the closing, false must
    // send the cleared event.
    bool close;
    double releaseOffset;  // from the button's centre
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// messages instead of its raw bytes.
void PrintTo(const CanvasButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasButtons : public PhotoCanvasTest, public ::testing::WithParamInterface<CanvasButtonCase> {};

TEST_P(CanvasButtons, APressLightsTheButtonAndItsReleaseActs) {
    const auto& c = GetParam();
    auto ids = takePhotos(1);
    auto canvas = openCanvas(ids[0]);
    ASSERT_TRUE(canvas->isLoaded());
    auto& button = c.close ? *canvas->closeButton() : *canvas->clearButton();
    // The button's centre in content coordinates, the ones pointer events are given in.
    const auto p = button.localToContent(0, 0);
    EXPECT_TRUE(canvas->input(pointer(p.x, p.y, "justPressed")));
    EXPECT_TRUE(button.isHighlighted());
    EXPECT_EQ(button.back()->fill().colour, ui::style::palette::amber);
    // With an offset of 60 the pointer has left the button for the photo. The event must still
    // belong to the button, or the move would leave a dot and the release would not act.
    EXPECT_TRUE(canvas->input(pointer(p.x, p.y + c.releaseOffset, "pressed")));
    EXPECT_TRUE(canvas->input(pointer(p.x, p.y + c.releaseOffset, "justReleased")));
    EXPECT_FALSE(button.isHighlighted());
    EXPECT_EQ(canvas->dotCount(), 0u);
    EXPECT_EQ(canvas->isClosing(), c.close);
    EXPECT_EQ(countOf("camera/photoCleared"), c.close ? 0u : 1u);
    // After a close these frames and the update see the canvas off; after a clear it is still
    // open, and dropCanvas takes it away.
    stepFrames(17);
    kivo->photoAlbum->update(1);
    kivo->photoAlbum->dropCanvas();
    kivo->photoAlbum->close();
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasButtons,
                         ::testing::Values(CanvasButtonCase{"close", true, 0},
                                           CanvasButtonCase{"closeReleasedOnThePhoto", true, 60},
                                           CanvasButtonCase{"clear", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhotoCanvasTest, EveryNthMoveLeavesADot) {
    auto ids = takePhotos(1);
    struct Case {
        int accuracy;
        int moves;
        std::size_t dots;
    };
    // The press counts as one dot and every accuracy-th move adds another: 9 moves at accuracy 3
    // give 1 + 3 = 4, and 4 moves at accuracy 5 never reach the fifth, leaving 1.
    for (const Case& c : {Case{1, 9, 10}, Case{3, 9, 4}, Case{5, 4, 1}}) {
        Pockle.Settings.set("cameraEditingAccuracy", c.accuracy, true);
        auto canvas = openCanvas(ids[0]);
        stroke(*canvas, c.moves);
        EXPECT_EQ(canvas->dotCount(), c.dots) << "accuracy " << c.accuracy;
        kivo->photoAlbum->dropCanvas();
    }
}

TEST_F(PhotoCanvasTest, EventsBeforeTheCanvasHasGrownAreTakenAndIgnored) {
    auto ids = takePhotos(1);
    auto& screen = engine::display::Display::current();
    auto canvas = PhotoCanvas::create(ids[0], screen.contentCenterX(), screen.contentCenterY());
    kivo->photoAlbum->setCanvas(canvas);
    // No frames have run since creation, so the canvas is still growing. The press is reported as
    // handled but starts no stroke.
    EXPECT_TRUE(
        kivo->photoAlbum->input(pointer(screen.contentCenterX(), screen.contentCenterY(), "justPressed")));
    EXPECT_EQ(canvas->dotCount(), 0u);
    EXPECT_EQ(countOf("camera/photoDrawing"), 0u);
}

TEST_F(PhotoCanvasTest, APhotoThatCannotBeLoadedGivesAPlainPageToDrawOn) {
    // No photo was taken in this test, so there is no image behind id 42; the canvas must still
    // come up with a usable width.
    auto canvas = openCanvas(42);
    EXPECT_FALSE(canvas->hasPhoto());
    EXPECT_GT(canvas->photoWidth(), 0);
    stroke(*canvas, 1);
    EXPECT_EQ(canvas->dotCount(), 2u);
}

TEST_F(PhotoCanvasTest, ASlotLoadWritesThePageIntoTheSlotItWasDrawnIn) {
    auto ids = takePhotos(1);
    auto canvas = openCanvas(ids[0]);
    stroke(*canvas, 2);
    // The game object outlives the test and TearDown leaves the slot index alone, so it is
    // remembered here and put back at the end.
    const auto before = kivo->currentSlotIndex;
    kivo->load(2);
    EXPECT_FALSE(kivo->photoAlbum->hasCanvas());
    EXPECT_TRUE(canvas->isDestroyed());
    // notePages reads the folder of slot 1. The page must land there although the current slot is
    // already changing, and slot 2 must stay empty.
    EXPECT_EQ(notePages().size(), 1u);
    EXPECT_TRUE(engine::files::list(dirs.documents() / "notes" / "slot2").empty());
    stepFrames(2);
    if (kivo->frontend->isOpen()) kivo->frontend->close();
    kivo->currentSlotIndex = before;
}

TEST_F(PhotoCanvasTest, ANewGameTakesAnOpenCanvasAwayWithThePhotos) {
    auto ids = takePhotos(1);
    auto canvas = openCanvas(ids[0]);
    stroke(*canvas, 2);
    kivo->camera->reset();
    EXPECT_FALSE(kivo->photoAlbum->hasCanvas());
    EXPECT_TRUE(canvas->isDestroyed());
    // A frame passes first, so that a page written late would show up too.
    stepFrames(1);
    EXPECT_TRUE(notePages().empty());
    EXPECT_EQ(kivo->camera->count(), 0u);
}

TEST_F(PhotoCanvasTest, OpeningTheMenusEndsTheCanvasWithItsStrokesSaved) {
    auto ids = takePhotos(1);
    auto canvas = openCanvas(ids[0]);
    stroke(*canvas, 2);
    kivo->frontend->toggle(true);
    // No frame runs after the toggle: the canvas must be gone and its page written by the time the
    // call returns.
    EXPECT_FALSE(kivo->photoAlbum->hasCanvas());
    EXPECT_TRUE(canvas->isDestroyed());
    EXPECT_EQ(notePages().size(), 1u);
    kivo->frontend->close();
}

TEST_F(PhotoCanvasTest, AStageChangeClosesTheCanvasAndTheGoneStageIsLeftAlone) {
    auto ids = takePhotos(1);
    auto canvas = openCanvas(ids[0]);
    // The canvas must have a stage to begin with, so that its closing really runs after that stage
    // has been replaced.
    Stage* blurred = canvas->stage();
    ASSERT_NE(blurred, nullptr);
    ASSERT_TRUE(kivo->theatre->changeStage("test-chapter"));
    // The closing starts in the album's update, not in changeStage; the second update below lets
    // go of the destroyed canvas.
    kivo->photoAlbum->update(1);
    EXPECT_TRUE(canvas->isClosing());
    stepFrames(17);
    EXPECT_TRUE(canvas->isDestroyed());
    kivo->photoAlbum->update(1);
    EXPECT_FALSE(kivo->photoAlbum->hasCanvas());
    kivo->photoAlbum->close();
}

}  // namespace

namespace {

// Adds nothing to its base but a suite name, by which a test filter can pick out the image
// comparison.
class PhotoPageTest : public PhotoCanvasTest {};

TEST_F(PhotoPageTest, APageHoldsTheStrokesAtThePhotosSize) {
    auto ids = takePhotos(1);
    auto canvas = openCanvas(ids[0]);
    auto& screen = engine::display::Display::current();
    const double cx = screen.contentCenterX(), cy = screen.contentCenterY();
    canvas->input(pointer(cx - 60, cy - 30, "justPressed"));
    // Twelve steps of 10 by 5 run from (-60, -30) to (60, 30) around the centre, crossing it at
    // step 6. Fixed positions keep the picture comparable with the stored reference.
    for (int i = 1; i <= 12; ++i) canvas->input(pointer(cx - 60 + 10 * i, cy - 30 + 5 * i, "pressed"));
    canvas->input(pointer(cx + 60, cy + 30, "justReleased"));
    kivo->photoAlbum->closeCanvas();
    auto pages = kivo->camera->getNotePaths(ids[0]);
    ASSERT_EQ(pages.size(), 1u);
    // Note paths are relative to the documents folder, so it is put in front before loading.
    auto page = engine::render::loadImageFile(dirs.documents() / pages[0]);
    ASSERT_TRUE(page);
    EXPECT_TRUE(testing_support::matchesReference(*page, "photo-page"));
    stepFrames(17);
    kivo->photoAlbum->close();
}

}  // namespace
