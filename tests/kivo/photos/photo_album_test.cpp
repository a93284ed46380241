/*
 * Checks how the album lays out its tiles, scrolls, opens and closes, and hands a tile to the pen
 * canvas. The shared photo fixture supplies the photos, the pointer events and the event counts;
 * tests that need known measures build a new album from a small config before opening it.
 * Scrolling is driven both by events given straight to the album and through the mouse and cursor
 * with frames stepped. Expected sizes are worked out from the album's own cell sizes and gap.
 */
#include "kivo/photos/photo_album.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display/display.h"
#include "engine/input/input_events.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/photos/photo_thumbnail.h"
#include "kivo/services/input.h"
#include "tests/kivo/photos/photo_test_fixture.h"

namespace {

using testing_support::stepFrames;

class PhotoAlbumTest : public PhotoFixture {
  protected:
    // Replaces the album, so call it before openAlbum() and before keeping a reference into the
    // album.
    void useConfig(Json config) {
        kivo->photoAlbum = std::make_unique<PhotoAlbum>(config);
        kivo->photoAlbum->postInit();
    }
    PhotoAlbum& album() { return *kivo->photoAlbum; }
    // slippyness scales the fling, and its default of 0 turns the fling off.
    static Json config(double photoSize, double slippyness = 0) {
        return {{"photoButtonSize", 24}, {"photoSize", photoSize},   {"photoBuffer", 10},
                {"friction", 0.1},       {"slippyness", slippyness}, {"canvasSize", 0.85}};
    }
};

TEST_F(PhotoAlbumTest, TilesFillRowsByColumnsThatFitTheRoom) {
    struct Case {
        double photoSize;
        int photos;
        int columns;
        int lastRow;
        int lastColumn;
    };
    // At 569 by 320 units, with HUD buttons of one unit, the panel leaves 464.7 units of room.
    Pockle.Settings.set("hudButtonSize", 1, true);
    // Rows and columns count from 1, and photo n in a grid of c columns is in row (n - 1) / c + 1.
    // Seven photos in three columns put the last one at row 3, column 1.
    for (const Case& c : {Case{0.1, 7, 3, 3, 1}, Case{0.15, 5, 2, 3, 1}, Case{0.2, 2, 1, 2, 1}}) {
        // A slot of its own (6, 5 and 4) keeps each case from seeing the photos of the one before.
        kivo->camera->onLoad("slot" + std::to_string(c.columns + 3));
        takePhotos(c.photos);
        useConfig(config(c.photoSize));
        openAlbum();
        ASSERT_TRUE(album().isOpen());
        EXPECT_EQ(album().columns(), c.columns) << c.photoSize;
        ASSERT_EQ(album().tiles().size(), static_cast<std::size_t>(c.photos));
        const auto& last = album().tiles().back()->params();
        EXPECT_EQ(last.row, c.lastRow) << c.photoSize;
        EXPECT_EQ(last.column, c.lastColumn) << c.photoSize;
        // Cell sizes are half a tile, so neighbours lie two cells and a gap apart. With a cell
        // height of 30 and a gap of 10, row 3 is at 3 * 70 - 30 = 180.
        EXPECT_DOUBLE_EQ(last.width, 2 * album().cellWidth());
        EXPECT_DOUBLE_EQ(last.x, last.column * (2 * album().cellWidth() + album().gap()));
        EXPECT_DOUBLE_EQ(last.y,
                         last.row * (2 * album().cellHeight() + album().gap()) - album().cellHeight());
        album().close();
    }
}

TEST_F(PhotoAlbumTest, NoRoomForAColumnShrinksTheCellsEachRefresh) {
    takePhotos(1);
    useConfig(config(0.5));
    const double cell = album().cellWidth();
    openAlbum();
    EXPECT_EQ(album().columns(), 1);
    // Opening refreshes once and leaves 0.9 of the cell; the next refresh multiplies again, 0.9 *
    // 0.9 = 0.81.
    EXPECT_DOUBLE_EQ(album().cellWidth(), cell * 0.9);
    album().refresh();
    EXPECT_DOUBLE_EQ(album().cellWidth(), cell * 0.81);
    album().close();
}

TEST_F(PhotoAlbumTest, PhotosShowNewestFirstAndTheCameraListIsSortedToo) {
    auto ids = takePhotos(3);
    // getPhotoIDs() hands out the camera's own list, so this really scrambles it. Reversing and
    // then swapping the first two leaves sorted ids in neither rising nor falling order.
    std::reverse(kivo->camera->getPhotoIDs().begin(), kivo->camera->getPhotoIDs().end());
    std::swap(kivo->camera->getPhotoIDs()[0], kivo->camera->getPhotoIDs()[1]);
    openAlbum();
    ASSERT_EQ(album().tiles().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(album().tiles()[i]->photoID(), ids[2 - i]);
    EXPECT_EQ(kivo->camera->getPhotoIDs(), (std::vector<Camera::PhotoId>{ids[2], ids[1], ids[0]}));
    EXPECT_EQ(countOf("photoAlbum/opened"), 1u);
    album().close();
}

TEST_F(PhotoAlbumTest, ATallGridScrollsBetweenItsLimitsAndAFlingRunsOut) {
    takePhotos(12);
    useConfig(config(0.15, 0.5));
    openAlbum();
    auto& grid = *album().grid();
    EXPECT_DOUBLE_EQ(grid.y, 25);
    const double x = engine::display::Display::current().contentCenterX();
    EXPECT_TRUE(album().input(pointer(x, 200, "justPressed")));
    EXPECT_TRUE(album().isDragging());
    EXPECT_TRUE(album().input(pointer(x, 150, "pressed")));
    EXPECT_TRUE(album().input(pointer(x, 130, "pressed")));
    EXPECT_DOUBLE_EQ(grid.y, 25 - 70);
    // The last move alone sets the speed: 130 - 150 is -20, times the slippyness of 0.5 gives -10.
    // The grid itself has followed all 70 units.
    EXPECT_DOUBLE_EQ(album().flingSpeed(), -10);
    EXPECT_TRUE(album().input(pointer(x, 130, "justReleased")));
    EXPECT_FALSE(album().isDragging());
    stepFrames(3);
    EXPECT_LT(grid.y, 25 - 70 - 25);
    stepFrames(120);
    // The speed ends at exactly 0, not at a tiny remainder.
    EXPECT_EQ(album().flingSpeed(), 0);
    // Dragged far past the end, it rests at the bottom limit.
    album().input(pointer(x, 300, "justPressed"));
    album().input(pointer(x, -3000, "pressed"));
    album().input(pointer(x, -3000, "justReleased"));
    EXPECT_DOUBLE_EQ(grid.y, album().bottomLimit());
    album().close();
}

TEST_F(PhotoAlbumTest, AWheelClickScrollsATallGridByARow) {
    takePhotos(12);
    useConfig(config(0.15, 0.5));
    openAlbum();
    auto& grid = *album().grid();
    ASSERT_DOUBLE_EQ(grid.y, 25);
    // A click moves by one cell height and the gap, which is less than the two cell heights and
    // gap between rows of tiles.
    const double row = album().cellHeight() + album().gap();
    const double x = engine::display::Display::current().contentCenterX();
    engine::input().injectMouse(x, 200, {}, 0, -1);
    stepFrames(1);
    EXPECT_DOUBLE_EQ(grid.y, 25 - row) << "a click down";
    // The wheel goes back to 0 first, so that the next value is a new click.
    engine::input().injectMouse(x, 200, {}, 0, 0);
    engine::input().injectMouse(x, 200, {}, 0, 1);
    stepFrames(1);
    EXPECT_DOUBLE_EQ(grid.y, 25) << "a click up";
    engine::input().injectMouse(x, 200, {}, 0, 0);
    stepFrames(1);
    album().close();
}

TEST_F(PhotoAlbumTest, APadJumpToATileBelowTheScreenScrollsItIntoViewUnderTheCursor) {
    takePhotos(12);
    useConfig(config(0.15, 0.5));
    openAlbum();
    const double height = engine::display::Display::current().contentHeight();
    const auto& last = album().tiles().back();
    ASSERT_FALSE(last->buttons().empty());
    const auto target = last->buttons().front();
    ASSERT_GT(target->localToContent(0, 0).y, height) << "the last row starts below the screen";
    kivo->input->jumpToPointOfInterest(target, "photoAlbum");
    stepFrames(2);
    // Read again, because scrolling the grid has moved the target in content coordinates.
    const auto shown = target->localToContent(0, 0);
    EXPECT_LE(shown.y, height);
    EXPECT_GE(shown.y, 0);
    // The cursor keeps a unit inside the screen's edge.
    EXPECT_NEAR(Pockle.Cursor.getPosition().y, shown.y, 1.5) << "the cursor moved with it";
    album().close();
}

TEST_F(PhotoAlbumTest, AShortGridStaysCentredAndWithoutSlipNoFling) {
    takePhotos(1);
    useConfig(config(0.15, 0));
    openAlbum();
    const double centred = album().grid()->y;
    const double x = engine::display::Display::current().contentCenterX();
    album().input(pointer(x, 200, "justPressed"));
    album().input(pointer(x, 100, "pressed"));
    // The move of -100 is multiplied by a slippyness of 0.
    EXPECT_EQ(album().flingSpeed(), 0);
    album().input(pointer(x, 100, "justReleased"));
    stepFrames(1);
    EXPECT_DOUBLE_EQ(album().grid()->y, centred);
    album().close();
}

TEST_F(PhotoAlbumTest, APhotoTakenWithTheAlbumOpenClosesItAndOpensItAgain) {
    takePhotos(1);
    openAlbum();
    ASSERT_TRUE(album().isOpen());
    ++now;
    ASSERT_TRUE(kivo->camera->takePhoto());
    // These frames let the album close for the picture and open again with the new tile. The open
    // album cuts the flight short, so no flying photo is left.
    stepFrames(3);
    EXPECT_TRUE(album().isOpen());
    EXPECT_EQ(album().tiles().size(), 2u);
    EXPECT_EQ(kivo->camera->flyingPhoto(), nullptr);
    // One comes from takePhotos(1) and one from the photo taken here.
    EXPECT_EQ(countOf("camera/photoTaken"), 2u);
    album().close();
}

TEST_F(PhotoAlbumTest, TheToggleOpensOnlyWithPhotosAndNotUnderAPopup) {
    const Json toggle = {{"button", "togglePhotoAlbum"}, {"state", "justPressed"}};
    album().button(toggle);
    stepFrames(2);
    EXPECT_FALSE(album().isOpen());
    takePhotos(1);
    kivo->frontend->showPopup("deletePhoto");
    album().button(toggle);
    stepFrames(2);
    EXPECT_FALSE(album().isOpen());
    answerPopup(1);
    album().button(toggle);
    stepFrames(2);
    EXPECT_TRUE(album().isOpen());
    // Closing happens within the call, while opening is given two frames above.
    album().button(toggle);
    EXPECT_FALSE(album().isOpen());
}

TEST_F(PhotoAlbumTest, ADoubleTapOnATileOpensTheCanvasAndASingleOneIsOnlyTaken) {
    takePhotos(1);
    openAlbum();
    auto bounds = album().tiles()[0]->photo()->contentBounds();
    const double x = (bounds.xMin + bounds.xMax) / 2, y = (bounds.yMin + bounds.yMax) / 2;
    EXPECT_TRUE(album().tap({{"x", x}, {"y", y}, {"numTaps", 1}}));
    EXPECT_FALSE(album().hasCanvas());
    EXPECT_TRUE(album().tap({{"x", x}, {"y", y}, {"numTaps", 2}}));
    EXPECT_TRUE(album().hasCanvas());
    // Opening the canvas does not by itself send photoEditing.
    EXPECT_EQ(countOf("camera/photoEditing"), 0u);
    album().dropCanvas();
    album().close();
}

}  // namespace
