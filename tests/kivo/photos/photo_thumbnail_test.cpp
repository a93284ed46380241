/*
 * Checks the album's tiles: when they hold their photo's texture, what their edit, delete and pop
 * buttons do, and which place caption they show. Tests take photos, open the album and act on its
 * first tile, either directly or by sending pointer events through the album. Deleting goes
 * through a popup whose answer decides, and popping out leaves a flyer and closes the album. The
 * place tests rewrite the photo records in the flags and have the camera load them again before
 * the album opens.
 */
#include "kivo/photos/photo_thumbnail.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "engine/display/display.h"
#include "kivo/navigation/flyer.h"
#include "kivo/navigation/flyers.h"
#include "kivo/navigation/locations.h"
#include "kivo/tools/ui/style.h"
#include "tests/kivo/photos/photo_test_fixture.h"

namespace {

using testing_support::stepFrames;

class PhotoThumbnailTest : public PhotoFixture {
  protected:
    // Opens the album on each call, so a test that closed it gets newly listed tiles. Null means
    // that no tile was made, which callers assert against before using the result.
    std::shared_ptr<PhotoThumbnail> firstTile() {
        openAlbum();
        return kivo->photoAlbum->tiles().empty() ? nullptr : kivo->photoAlbum->tiles().front();
    }
};

TEST_F(PhotoThumbnailTest, ATileHoldsItsPhotoOnlyNearTheScreen) {
    takePhotos(1);
    auto tile = firstTile();
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->isDeveloped());
    const double height = tile->photo()->contentBounds().height();
    auto& group = *tile->group();
    const double home = group.y;
    // Smaller y is higher up. For a photo 200 high the group moves up by 400 + 300 = 700 units,
    // which leaves the tile wholly off the screen by more than its own height.
    group.y = home - 400 - 1.5 * height;  // more than its height above the screen
    // Moving the group alone changes nothing; the tile decides in its update whether to hold or
    // release the texture, so the test calls it by hand after each move.
    tile->update();
    EXPECT_FALSE(tile->isDeveloped());
    EXPECT_EQ(tile->photo()->fill().texture, nullptr);
    group.y = home;
    tile->update();
    EXPECT_TRUE(tile->isDeveloped());
    EXPECT_NE(tile->photo()->fill().texture, nullptr);
    kivo->photoAlbum->close();
}

TEST_F(PhotoThumbnailTest, DeletingAsksAndOnlyTheSecondAnswerDeletes) {
    auto ids = takePhotos(2);
    // Answer 1 keeps the photo and 2 deletes it. The keeping answer comes first, so both passes
    // find two photos and the album is not emptied; one photo is left at the end.
    for (int answer : {1, 2}) {
        auto tile = firstTile();
        ASSERT_TRUE(tile);
        // Read before the popup is answered, as the tile may be gone from the album afterwards.
        const auto id = tile->photoID();
        tile->askToDelete();
        EXPECT_EQ(currentPopupName(), "deletePhoto");
        answerPopup(answer);
        stepFrames(1);
        const auto& list = kivo->camera->getPhotoIDs();
        const bool kept = std::find(list.begin(), list.end(), id) != list.end();
        EXPECT_EQ(kept, answer == 1) << "answer " << answer;
        kivo->photoAlbum->close();
    }
    EXPECT_EQ(kivo->camera->count(), 1u);
}

TEST_F(PhotoThumbnailTest, DeletingTheLastPhotoClosesTheAlbum) {
    takePhotos(1);
    auto tile = firstTile();
    ASSERT_TRUE(tile);
    tile->askToDelete();
    answerPopup(2);
    // Nobody calls close here: the album has to shut by itself within these frames once no photo
    // is left.
    stepFrames(2);
    EXPECT_EQ(kivo->camera->count(), 0u);
    EXPECT_FALSE(kivo->photoAlbum->isOpen());
}

TEST_F(PhotoThumbnailTest, PoppingOutMakesOneFlyerASecondAndClosesTheAlbum) {
    takePhotos(1);
    auto tile = firstTile();
    ASSERT_TRUE(tile);
    tile->popOut();
    EXPECT_EQ(kivo->flyers->_flyers.size(), 1u);
    EXPECT_FALSE(kivo->photoAlbum->isOpen());
    EXPECT_EQ(countOf("camera/photoPoppedOut"), 1u);
    // The pinned clock has not moved, so this flyer would get the name of the first. Neither a
    // second flyer nor a second event may come of it. The test's shared pointer keeps the tile
    // usable although the album has closed.
    tile->popOut();  // the same name within the same second
    EXPECT_EQ(kivo->flyers->_flyers.size(), 1u);
    EXPECT_EQ(countOf("camera/photoPoppedOut"), 1u);
}

TEST_F(PhotoThumbnailTest, APhotoWhoseFileIsGonePopsOutAsAPlainShapeOfHalfTheScreen) {
    auto ids = takePhotos(1);
    auto tile = firstTile();
    ASSERT_TRUE(tile);
    // The file goes only after the tile was made, so it is popOut that has to cope with the
    // missing image.
    engine::files::remove(dirs.documents() / kivo->camera->getPhotoPath(ids[0]));
    tile->popOut();
    ASSERT_EQ(kivo->flyers->_flyers.size(), 1u);
    auto& visual = *kivo->flyers->_flyers.begin()->second->getVisual();
    auto& screen = engine::display::Display::current();
    // Half the screen with some room on both sides: on a screen 1000 wide the shape must be wider
    // than 450 and narrower than 1000.
    EXPECT_GT(visual.contentBounds().width(), screen.contentWidth() / 2 * 0.9);
    EXPECT_LT(visual.contentBounds().width(), screen.contentWidth());
    // A scale worked out from an image without a size could be infinite or not a number, which
    // would make the flyer impossible to draw.
    for (double s : {visual.xScale, visual.yScale}) EXPECT_TRUE(std::isfinite(s) && s > 0);
}

// Each of a tile's buttons lights in the kit's look under the press and acts on the release.
struct TileButtonCase {
    const char* name;
    std::size_t index;  // edit, delete, pop
};

void PrintTo(const TileButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class TileButtons : public PhotoThumbnailTest, public ::testing::WithParamInterface<TileButtonCase> {};

TEST_P(TileButtons, APressLightsTheButtonAndItsReleaseActs) {
    takePhotos(1);
    auto tile = firstTile();
    ASSERT_TRUE(tile);
    // The case's index is used on this list unchecked, so the count is asserted first.
    ASSERT_EQ(tile->buttons().size(), 3u);
    auto button = tile->buttons()[GetParam().index];
    const auto p = button->localToContent(0, 0);
    // Sent to the album rather than to the tile, so the way from the album down to the button is
    // tested too.
    EXPECT_TRUE(kivo->photoAlbum->input(pointer(p.x, p.y, "justPressed")));
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->back()->fill().colour, ui::style::palette::amber);
    EXPECT_TRUE(kivo->photoAlbum->input(pointer(p.x, p.y, "justReleased")));
    EXPECT_FALSE(button->isHighlighted());
    // Each branch checks its own button's effect and undoes what it opened. The delete popup gets
    // answer 1, which keeps the photo; the flyer is cleared in TearDown.
    switch (GetParam().index) {
        case 0:
            EXPECT_TRUE(kivo->photoAlbum->hasCanvas());
            EXPECT_EQ(countOf("camera/photoEditing"), 1u);
            kivo->photoAlbum->dropCanvas();
            break;
        case 1:
            EXPECT_EQ(currentPopupName(), "deletePhoto");
            answerPopup(1);
            break;
        default:
            EXPECT_EQ(kivo->flyers->_flyers.size(), 1u);
            break;
    }
    kivo->photoAlbum->close();
}

INSTANTIATE_TEST_SUITE_P(Cases, TileButtons,
                         ::testing::Values(TileButtonCase{"edit", 0}, TileButtonCase{"delete", 1},
                                           TileButtonCase{"pop", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A location map that knows the area "city1" and the location "bar" only.
class KnownPlaces : public Locations {
  public:
    Json getAreaFromID(std::string_view id) const override {
        return id == "city1" ? Json{{"id", "city1"}, {"name", "City"}} : Json();
    }
    Json getLocationFromID(std::string_view id) const override {
        return id == "bar" ? Json{{"id", "bar"}, {"name", "Bar"}} : Json();
    }
};

class PhotoPlaceTest : public PhotoThumbnailTest {
  protected:
    void TearDown() override {
        kivo->locations = std::make_unique<Locations>();
        PhotoThumbnailTest::TearDown();
    }
};

TEST_F(PhotoPlaceTest, OnlyAPlaceTheMapKnowsIsCaptioned) {
    auto ids = takePhotos(3);
    Json meta = kivo->flags->get("metadata-photos");
    // The first photo gets a known area and location, the second a known area with an unknown
    // location, and the third keeps its record as taken. One unknown half is enough to leave the
    // whole caption empty.
    meta[std::to_string(ids[0])]["area"] = "city1";
    meta[std::to_string(ids[0])]["location"] = "bar";
    meta[std::to_string(ids[1])]["area"] = "city1";
    meta[std::to_string(ids[1])]["location"] = "nowhere";
    kivo->flags->set("metadata-photos", meta);
    // The camera takes in the edited records here, ahead of the tiles being built from them.
    kivo->camera->onLoad("slot1");
    kivo->locations = std::make_unique<KnownPlaces>();
    openAlbum();
    std::map<Camera::PhotoId, std::string> captions;
    for (const auto& tile : kivo->photoAlbum->tiles()) captions[tile->photoID()] = tile->placeCaption();
    EXPECT_EQ(captions[ids[0]], "City - Bar");
    EXPECT_EQ(captions[ids[1]], "");
    EXPECT_EQ(captions[ids[2]], "");
    kivo->photoAlbum->close();
}

TEST_F(PhotoPlaceTest, AMistypedRecordShowsThePhotoWithoutItsPlace) {
    auto ids = takePhotos(2);
    Json meta = kivo->flags->get("metadata-photos");
    // A number and an object stand where texts belong. Both tiles must still appear, so one bad
    // record may neither stop the loading nor hide its photo.
    meta[std::to_string(ids[0])]["area"] = 7;
    meta[std::to_string(ids[0])]["location"] = Json{{"id", "bar"}};
    kivo->flags->set("metadata-photos", meta);
    kivo->camera->onLoad("slot1");
    kivo->locations = std::make_unique<KnownPlaces>();
    openAlbum();
    ASSERT_EQ(kivo->photoAlbum->tiles().size(), 2u);
    for (const auto& tile : kivo->photoAlbum->tiles()) EXPECT_EQ(tile->placeCaption(), "") << tile->photoID();
    kivo->photoAlbum->close();
}

}  // namespace
