/*
 * Lays out a photo's album cell, fills in its picture only while the cell is in view, and carries
 * out what its buttons ask. create runs build once and then update, which picks develop or clear
 * from the cell's vertical position; _developed is the state those two share. A button release
 * reaches press, which hands on to edit, askToDelete or popOut. These act through the subsystems
 * of the global kivo and can end with the album dropping the cell, so callbacks that run later
 * hold at most the photo ID or a weak pointer.
 */
#include "kivo/photos/photo_thumbnail.h"

#include <algorithm>
#include <ctime>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/text.h"
#include "engine/files/files.h"
#include "engine/render/image_io.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/navigation/flyer.h"
#include "kivo/navigation/flyers.h"
#include "kivo/navigation/locations.h"
#include "kivo/photos/camera.h"
#include "kivo/photos/photo_album.h"
#include "kivo/photos/photo_canvas.h"
#include "kivo/services/input.h"
#include "kivo/services/language.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/ui/style.h"
#include "kivo/tools/ui/ui.h"

namespace {

namespace display = engine::display;
namespace files = engine::files;

// Null means there is no usable file under the documents folder; each caller then picks its own
// fallback, such as the grey photo or a note page with no fill.
std::shared_ptr<engine::render::Texture> documentsTexture(const std::string& relative) {
    auto path = files::pathFor(relative, files::Base::Documents);
    if (!path || !files::exists(*path)) return nullptr;
    return engine::render::loadImageFile(*path);
}

std::shared_ptr<engine::render::Texture> resourceTexture(const std::string& relative) {
    // The close and delete icons come with the flyers; until then the button stays plain.
    auto path = display::resolveResourcePath(relative);
    return path && files::exists(*path) ? engine::render::loadImageFile(*path) : nullptr;
}

engine::render::Rgba captionColour() {
    // Snapshot mode wins over both colour modes and gives red captions; after it, grayscale is
    // tested before sepia, so with both on the caption is gray.
    if (settingOn("graphicsUseSnapshots")) return {1, 0, 0, 1};
    pockle::Rgb c{1, 1, 1};
    if (settingOn("graphicsGrayscaleModeEnabled"))
        c = pockle::ColourLibrary::rgbToGrayscale(1, 1, 1);
    else if (settingOn("graphicsSepiaModeEnabled"))
        c = pockle::ColourLibrary::rgbToSepia(1, 1, 1);
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), 1};
}

// The photo ID doubles as the time the caption shows: it is read as seconds since the epoch and
// written out in the device's local time zone.
std::string formatTime(std::int64_t id) {
    std::time_t t = static_cast<std::time_t>(id);
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    std::strftime(text, sizeof text, "%X %d/%m/%y", &local);
    return text;
}

std::string captionFont() {
    auto font = Pockle.Fonts.get(Pockle.Device.isNintendoSwitch() ? "photoTime-switch" : "photoTime");
    return font.value_or("");
}

}  // namespace

std::shared_ptr<PhotoThumbnail> PhotoThumbnail::create(const Params& params) {
    // Building is a separate step because build calls weak_from_this for the button callbacks, and
    // that yields a usable pointer only once a shared_ptr owns the tile. Called from the
    // constructor, it would give callbacks that never fire.
    auto tile = std::shared_ptr<PhotoThumbnail>(new PhotoThumbnail(params));
    tile->build();
    tile->update();
    return tile;
}

// A config file that is missing or cannot be decoded becomes an empty object, so the lookups in
// build fall back to their defaults, such as a button size of 20.
PhotoThumbnail::PhotoThumbnail(const Params& params)
    : _params(params),
      _config(Pockle.Utilities.decodeJsonFile("game/config/photoAlbum.cfg").value_or(Json::object())) {}

void PhotoThumbnail::build() {
    const double w = _params.width, h = _params.height;
    _group = display::newGroup(nullptr);
    _group->x = _params.x;
    _group->y = _params.y;

    // Children draw in the order they are added: frame, photo, note page, buttons, captions.
    // Moving a block in build changes what covers what.
    auto frame = display::newRect(_group.get(), 0, 0, 1.1 * w, 1.2 * h);
    if (auto t = resourceTexture("kivo/assets/images/photoAlbum/photo-back.png"))
        frame->setFill(display::Paint::image(t));
    _photo = display::newRect(_group.get(), 0, 0, w, h);
    // The same grey that clear puts back, so a cell looks alike before its photo is first loaded
    // and after it is let go.
    _photo->setFillColor({0.2f, 0.2f, 0.2f, 1});
    _photo->setStrokeColor(ui::style::palette::brassDim);
    _photo->setStrokeWidth(1);
    if (kivo) {
        kivo->applyModeFilter(frame);
        kivo->applyModeFilter(_photo);
    }

    if (kivo && kivo->camera) {
        auto pages = kivo->camera->getNotePaths(_params.photoID);
        if (!pages.empty()) {
            _note = display::newRect(_group.get(), 0, 0, w, h);
            if (auto t = documentsTexture(pages.front()))
                _note->setFill(display::Paint::image(t));
            else
                _note->setFill(display::Paint::none());
            kivo->applyModeFilter(_note);
        }
    }

    // The album scale can shrink the buttons but not enlarge them: with a configured size of 20, a
    // scale of 0.5 gives 10, while 1.5 still gives 20.
    const double size = numberOr(_config.value("photoButtonSize", Json()), 20) *
                        std::min(1.0, numberOr(Pockle.Settings.get("photoAlbumScale"), 1));
    const double by = h / 2 - 0.6 * size;
    // The order here is the order buttons() promises, and the offsets are from the middle of the
    // photo. For a 200 by 100 photo and size 20, the row sits at y 38, with edit at x 88, delete
    // at -88 and pop at 0. A new entry also needs its id in both maps below, since at() throws for
    // a missing key.
    const std::vector<std::pair<std::string, double>> places = {
        {"edit", w / 2 - 0.6 * size}, {"delete", -w / 2 + 0.6 * size}, {"pop", 0}};
    const std::map<std::string, std::string> icons = {{"edit", "button-edit-default.png"},
                                                      {"delete", "button-delete-default.png"},
                                                      {"pop", "button-popout-default.png"}};
    const std::map<std::string, std::string> poi = {
        {"edit", "editButton-"}, {"delete", "deleteButton-"}, {"pop", "popoutButton-"}};
    auto buttons = display::newGroup(_group.get());
    for (const auto& [id, bx] : places) {
        ui::ButtonParams params;
        params.id = id;
        params.parent = buttons.get();
        params.width = params.height = size;
        params.font = configText(_config, "font");
        params.icon = "images/photoAlbum/" + icons.at(id);
        params.properties = {{"x", bx}, {"y", by}, {"alpha", 0.75}};
        // The album may drop this tile while the button acts.
        params.onRelease = [weak = weak_from_this(), id = std::string(id)](const Json&) {
            if (auto self = weak.lock()) self->press(id);
        };
        auto button = ui::newButton(std::move(params));
        if (kivo && kivo->input)
            kivo->input->registerPointOfInterest("photoAlbum", button,
                                                 poi.at(id) + std::to_string(_params.photoID));
        _buttons.push_back(std::move(button));
    }

    _timeText = formatTime(_params.photoID);
    // The text grows with the cell: a height of 400 gives 20, or 17 with the OpenDyslexic font on.
    double fontSize = 0.05 * h * (settingOn("accessibilityOpenDyslexicFontEnabled") ? 0.85 : 1);
    auto caption = display::newText(_group.get(), {_timeText, captionFont(), fontSize});
    caption->anchorX = 0;
    caption->anchorY = 0;
    caption->x = -w / 2 + 8;
    caption->y = -h / 2 + 5;
    caption->setFillColor(captionColour());
    if (kivo) kivo->applyModeFilter(caption);

    // The place, only where the location map knows both the area and the location.
    const Json meta = kivo && kivo->camera ? kivo->camera->getPhotoData(_params.photoID) : Json();
    // An object here also proves that kivo is set, because without kivo or a camera meta is null;
    // the bare kivo uses below rely on that.
    if (meta.is_object() && kivo->locations && kivo->language) {
        // Read as text whatever the record holds: a mistyped one only loses the place.
        const Json area = kivo->locations->getAreaFromID(configText(meta, "area"));
        const Json location = kivo->locations->getLocationFromID(configText(meta, "location"));
        if (area.is_object() && location.is_object()) {
            _placeText = kivo->language->get(configText(area, "name")) + " - " +
                         kivo->language->get(configText(location, "name"));
            auto place = display::newText(_group.get(), {_placeText, captionFont(), fontSize});
            place->anchorX = 1;
            place->anchorY = 0;
            place->x = w / 2 - 8;
            place->y = caption->y;
            place->setFillColor(captionColour());
            kivo->applyModeFilter(place);
        }
    }

    // The frame is larger than the photo, so cells are shifted by half the surplus per step: left
    // from column 2 on, down from row 1 on. With a 200 by 100 photo in a 220 by 120 frame, column
    // 3 moves 20 left and row 2 moves 20 down.
    auto frameBounds = frame->localBounds();
    _group->x -= (frameBounds.width() - w) * (_params.column - 1) / 2;
    _group->y += (frameBounds.height() - h) * _params.row / 2;
}

void PhotoThumbnail::enableButtons() {
    for (auto& b : _buttons) b->enable();
}

// The first button that takes the event ends the search, so one event cannot press two buttons.
bool PhotoThumbnail::input(const Json& event) {
    for (auto& b : _buttons)
        if (b->input(event)) return true;
    return false;
}

void PhotoThumbnail::press(const std::string& id) {
    if (id == "edit")
        edit();
    else if (id == "delete")
        askToDelete();
    else if (id == "pop")
        popOut();
}

bool PhotoThumbnail::isOnScreen() const {
    auto bounds = _photo->contentBounds();
    const double h = bounds.height();
    const double contentHeight = display::Display::current().contentHeight();
    // The margin of one photo height keeps a photo counted until it has wholly left. With a height
    // of 100 on a screen 600 high, the limits are a top edge of -100, where the bottom edge just
    // touches 0, and a bottom edge of 700, where the top edge is at 600. Sideways position is not
    // looked at.
    return bounds.yMin >= -h && bounds.yMax <= contentHeight + h;
}

// Can be called as often as wanted: develop and clear return at once when the cell is already in
// the state they lead to. The time step is not used.
void PhotoThumbnail::update(double) {
    if (isOnScreen())
        develop();
    else
        clear();
}

void PhotoThumbnail::develop() {
    if (_developed || !kivo || !kivo->camera) return;
    // Set before the load, so a photo that cannot be read is not tried again on every update, only
    // after a clear. Without a camera the flag stays false and the next update tries again.
    _developed = true;
    if (auto t = documentsTexture(kivo->camera->getPhotoPath(_params.photoID)))
        _photo->setFill(display::Paint::image(t));
    kivo->applyModeFilter(_photo);
}

void PhotoThumbnail::clear() {
    if (!_developed) return;
    _developed = false;
    // Replacing the image fill also drops this rectangle's hold on the photo's texture.
    _photo->setFill(display::Paint::solid({0.2f, 0.2f, 0.2f, 1}));
}

void PhotoThumbnail::edit() {
    if (!kivo || !kivo->photoAlbum) return;
    auto& screen = display::Display::current();
    kivo->photoAlbum->setCanvas(
        PhotoCanvas::create(_params.photoID, screen.contentCenterX(), screen.contentCenterY()));
    engine::runtime().events().dispatchEvent(
        {{"name", "kivo"}, {"type", "camera"}, {"phase", "photoEditing"}});
}

void PhotoThumbnail::askToDelete() {
    if (!kivo || !kivo->frontend) return;
    const auto id = _params.photoID;
    // The answer may come after the album has dropped this tile, so the callback takes a copy of
    // the ID and not the tile, and looks at kivo afresh.
    kivo->frontend->showPopup("deletePhoto", [id](const Json& answer) {
        if (!kivo) return;
        if (kivo->hud) kivo->hud->show();
        // Only answer 2 deletes. An answer without an index reads as 0 and leaves the photo alone.
        if (answer.value("index", 0) != 2 || !kivo->camera) return;
        kivo->camera->clearNotes(id);
        kivo->camera->deletePhoto(id);
        // The short delay lets this callback return before the album rebuilds its cells.
        Pockle.Timer.performWithDelay(5, [](const Json&) {
            if (kivo && kivo->photoAlbum) kivo->photoAlbum->refresh();
        });
    });
    if (kivo->hud) kivo->hud->show();
}

void PhotoThumbnail::popOut() {
    if (!kivo || !kivo->flyers || !kivo->camera) return;
    auto& screen = display::Display::current();
    const auto id = _params.photoID;
    auto picture = display::newGroup(nullptr);
    const double w = 1.2 * screen.contentWidth(), h = 1.2 * screen.contentHeight();
    // Loaded anew from the file, so the flyer's picture does not depend on whether this cell is
    // developed.
    auto photoTexture = documentsTexture(kivo->camera->getPhotoPath(id));
    // A photo that cannot be loaded pops out as the canvas's plain stand-in shape: an empty
    // group has no size to stretch.
    if (photoTexture) {
        auto image = display::newRect(picture.get(), 0, 0, w, h);
        image->setFill(display::Paint::image(photoTexture));
    } else {
        auto shape = display::newRoundedRect(picture.get(), 0, 0, w, h, 5);
        shape->setFillColor({0.6f, 0.6f, 0.6f, 1});
    }
    auto pages = kivo->camera->getNotePaths(id);
    if (!pages.empty())
        if (auto t = documentsTexture(pages.front())) {
            auto page = display::newRect(picture.get(), 0, 0, w, h);
            page->setFill(display::Paint::image(t));
        }

    // The second in the name tells apart repeated pop-outs of one photo: photo 100 popped out at
    // second 250 becomes "100-250".
    auto made = kivo->flyers->createFlyer(
        display::DisplayObjectPtr(picture), std::to_string(id) + "-" + std::to_string(pockle::epochSeconds()),
        true, std::nullopt, true, true, [id](const Json& event) {
            // Other buttons and other phases of the delete button pass through here too and are
            // ignored. As in askToDelete, only the ID is captured, because the flyer outlasts the
            // album's cells.
            if (event.value("id", "") != "delete" || event.value("phase", "") != "justReleased" || !kivo)
                return;
            kivo->camera->clearNotes(id);
            kivo->camera->deletePhoto(id);
            Pockle.Timer.performWithDelay(5, [](const Json&) {
                if (kivo && kivo->photoAlbum) kivo->photoAlbum->refresh();
            });
        });
    if (!made) return;
    auto& flyer = made->flyer;
    auto group = flyer->getVisual();
    // Measured before the shade and the back are added, so neither counts towards the scale. On a
    // screen 1000 wide, a visual of 1200 gets a factor of about 0.42 and ends up 500 wide, or 375
    // on the Switch. An axis without size keeps a factor of 1 rather than dividing by zero.
    auto bounds = group->contentBounds();
    const double sx = bounds.width() > 0 ? screen.contentWidth() / 2 / bounds.width() : 1;
    const double sy = bounds.height() > 0 ? screen.contentHeight() / 2 / bounds.height() : 1;

    auto content = std::dynamic_pointer_cast<display::Group>(flyer->getContent());
    if (!content) return;
    auto shade = display::newRect(nullptr, 0, 0, w + 10, h + 10);
    shade->setFillColor({0.5f, 0.5f, 0.5f, 0.5f});
    content->insert(0, shade);
    auto back = display::newRect(nullptr, 0, 0, 1.1 * w, 1.2 * h);
    if (auto t = resourceTexture("kivo/assets/images/photoAlbum/photo-back.png"))
        back->setFill(display::Paint::image(t));
    // Both go in at index 0, so the one inserted last lies lowest: back, then shade, then the
    // picture.
    content->insert(0, back);

    auto caption = display::newText(content.get(), {formatTime(id), captionFont(), 0.05 * h});
    caption->anchorX = 0;
    caption->anchorY = 1;
    caption->x = -w / 2 + 8;
    caption->y = h / 2 - 5;
    caption->setFillColor(captionColour());

    const double factor = Pockle.Device.isNintendoSwitch() ? 0.75 : 1;
    flyer->scale(sx * factor, sy * factor);
    // The random offset keeps flyers popped out one after another from regularly covering each
    // other exactly.
    group->x = screen.contentCenterX() + Pockle.Random.inRange(-10, 10);
    group->y = screen.contentCenterY() + Pockle.Random.inRange(-10, 10);
    // Closing may drop this tile, so it comes after the last use of its members; what follows
    // touches only globals.
    kivo->photoAlbum->close();
    engine::runtime().events().dispatchEvent(
        {{"name", "kivo"}, {"type", "camera"}, {"phase", "photoPoppedOut"}});
}
