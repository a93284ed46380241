/*
 * Shows one photo enlarged, takes pen strokes on it and writes them as a note page image. The
 * photo, a layer with the stored page and a layer for new strokes are stacked in one group, and
 * input leads to drawing once the growing transition has ended in onLoad. A press starts an edit
 * that collects dots and lines, and _drawn tells close whether there is something to save. Closing
 * saves, reopens the album, shrinks the group and finally calls destroy, which can also be called
 * directly to end the canvas without the shrinking.
 */
#include "kivo/photos/photo_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/display/circle.h"
#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/line.h"
#include "engine/display/rounded_rect.h"
#include "engine/files/files.h"
#include "engine/log.h"
#include "engine/render/image_io.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/photos/camera.h"
#include "kivo/photos/photo_album.h"
#include "kivo/services/input.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/ui/style.h"
#include "kivo/tools/ui/ui.h"

namespace {

namespace display = engine::display;
namespace files = engine::files;

void dispatch(std::string_view phase) {
    engine::runtime().events().dispatchEvent(
        {{"name", "kivo"}, {"type", "camera"}, {"phase", std::string(phase)}});
}

// The colour starts as a constant and is replaced only by a parse with three channels, so a
// missing or unreadable setting still gives a colour. If both modes are on, grayscale wins over
// sepia.
pockle::Rgb penColour(bool convert) {
    Json hex = Pockle.Settings.get("photoAlbumPenColor");
    auto parsed =
        pockle::ColourLibrary::hexToRGB(hex.is_string() ? hex.get<std::string>() : std::string("#74c3c"));
    if (!parsed || parsed->size() < 3) parsed = pockle::ColourLibrary::hexToRGB("#74c3c");
    pockle::Rgb c{0x74 / 255.0, 0xc3 / 255.0, 0x0c / 255.0};
    if (parsed && parsed->size() >= 3) c = {(*parsed)[0], (*parsed)[1], (*parsed)[2]};
    if (convert) {
        if (settingOn("graphicsGrayscaleModeEnabled"))
            c = pockle::ColourLibrary::rgbToGrayscale(c[0], c[1], c[2]);
        else if (settingOn("graphicsSepiaModeEnabled"))
            c = pockle::ColourLibrary::rgbToSepia(c[0], c[1], c[2]);
    }
    return c;
}

engine::render::Rgba rgba(const pockle::Rgb& c) {
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), 1};
}

std::string editIndexFlag(std::int64_t id) {
    return "photoEditIndex-" + std::to_string(id);
}

}  // namespace

// Creation takes two steps because build hands out weak_from_this, which is still empty while the
// constructor runs.
std::shared_ptr<PhotoCanvas> PhotoCanvas::create(std::int64_t photoID, double x, double y) {
    auto canvas = std::shared_ptr<PhotoCanvas>(new PhotoCanvas(photoID));
    canvas->build(x, y);
    return canvas;
}

PhotoCanvas::PhotoCanvas(std::int64_t photoID)
    : _photoID(photoID),
      _config(Pockle.Utilities.decodeJsonFile("game/config/photoAlbum.cfg").value_or(Json::object())) {}

// Removes just the listener, whose callback holds a bare this. Taking down the display group and
// the blur is left to destroy, which the owner has to call first.
PhotoCanvas::~PhotoCanvas() {
    if (_listener) engine::runtime().events().removeEventListener(_listener);
}

void PhotoCanvas::build(double x, double y) {
    auto& screen = display::Display::current();
    _slotIndex = kivo ? kivo->getCurrentSlotIndex() : 1;
    _group = display::newGroup(screen.stage().get());

    std::shared_ptr<display::ShapeObject> photo;
    if (kivo && kivo->camera) photo = kivo->camera->getPhoto(_photoID);
    _hasPhoto = photo != nullptr;
    if (photo) {
        _group->insert(photo);
    } else {
        auto shape =
            display::newRoundedRect(_group.get(), 0, 0, screen.contentWidth(), screen.contentHeight(), 5);
        shape->setFillColor({0.6f, 0.6f, 0.6f, 1});
        photo = shape;
    }
    if (kivo) kivo->applyModeFilter(photo);
    auto natural = photo->localBounds();
    // The photo is fitted to the content width with its proportions kept: 2048 by 1536 on a width
    // of 1024 gives 0.5, so 1024 by 768. Strokes and paper use these sizes.
    const double scale = natural.width() > 0 ? screen.contentWidth() / natural.width() : 1;
    photo->xScale = photo->yScale = scale;
    photo->x = photo->y = 0;
    _photoWidth = natural.width() * scale;
    _photoHeight = natural.height() * scale;

    _pageLayer = display::newGroup(_group.get());
    if (kivo && kivo->camera) {
        auto pages = kivo->camera->getNotePaths(_photoID);
        if (!pages.empty()) {
            // Only the first path is loaded, as a saved page already contains the page it was
            // drawn over. If the file is missing or unreadable the rectangle stays unfilled and
            // the photo shows through.
            auto page = display::newRect(_pageLayer.get(), 0, 0, _photoWidth, _photoHeight);
            auto path = files::pathFor(pages.front(), files::Base::Documents);
            auto texture = path && files::exists(*path) ? engine::render::loadImageFile(*path) : nullptr;
            if (texture)
                page->setFill(display::Paint::image(texture));
            else
                page->setFill(display::Paint::none());
            kivo->applyModeFilter(page);
        }
    }
    _strokeLayer = display::newGroup(_group.get());
    // The paper spans the whole photo, so the stroke layer has that full extent when saveNotes
    // captures it, however small the drawing is.
    _paper = display::newRect(_strokeLayer.get(), 0, 0, _photoWidth, _photoHeight);
    _paper->isVisible = false;

    const double s = numberOr(_config.value("photoButtonSize", Json()), 20);
    auto button = [&](const char* id, double bx, const char* icon, const char* point) {
        ui::ButtonParams params;
        params.id = id;
        params.parent = _group.get();
        params.width = params.height = 1.5 * s;
        params.font = configText(_config, "font");
        params.fontSize = 36;
        params.icon = std::string("images/photoAlbum/") + icon;
        params.properties = {{"x", bx}, {"y", -_photoHeight / 2 + s}};
        params.onRelease = [weak = weak_from_this(), close = std::string(id) == "close"](const Json&) {
            auto self = weak.lock();
            if (!self) return;
            if (!close)
                self->clear();
            else if (kivo && kivo->photoAlbum)
                kivo->photoAlbum->closeCanvas();
        };
        auto made = ui::newButton(std::move(params));
        if (kivo && kivo->input) kivo->input->registerPointOfInterest("canvas", made, point);
        return made;
    };
    _closeButton = button("close", _photoWidth / 2 - s, "button-close-default.png", "closeButton");
    _clearButton = button("clear", -_photoWidth / 2 + s, "button-clear-default.png", "clearButton");
    _pen = penColour(true);
    _penWidth = numberOr(Pockle.Settings.get("photoAlbumPenSize"), 2);

    const double size = numberOr(_config.value("canvasSize", Json()), 0.8);
    const double targetW = size * screen.actualContentWidth();
    const double targetH = size * (screen.actualContentHeight() + 2 * screen.safeScreenOriginY());
    // Width and height get their own factors, so the photo may be stretched. With size 0.8 and
    // both screen and photo 1024 wide, sx is 0.8 and growing starts at 0.08.
    const double sx = _photoWidth > 0 ? targetW / _photoWidth : 1;
    const double sy = _photoHeight > 0 ? targetH / _photoHeight : 1;
    photo->setStrokeColor(ui::style::palette::brass);
    photo->setStrokeWidth(ui::style::frameWidth);

    if (kivo && kivo->theatre) _stage = kivo->theatre->getCurrentStage();
    if (_stage && settingOn("stageOutOfFocusBlurEnabled")) _stage->blur();

    _group->x = x;
    _group->y = y;
    _group->xScale = 0.1 * sx;
    _group->yScale = 0.1 * sy;
    engine::TransitionParams grow;
    grow.time = 250;
    grow.values = {
        {"x", screen.contentCenterX()}, {"y", screen.contentCenterY()}, {"xScale", sx}, {"yScale", sy}};
    grow.onComplete = [weak = weak_from_this()] {
        if (auto self = weak.lock(); self && !self->_destroyed) self->onLoad();
    };
    Pockle.Transition.to(_group, std::move(grow), "photoCanvas");

    Json stored = kivo && kivo->flags ? kivo->flags->get(editIndexFlag(_photoID)) : Json();
    _editIndex = stored.is_number() ? stored.get<int>() : 1;
    showNotes(_editIndex);

    _listener = engine::runtime().events().addEventListener("kivo", [this](const Json& e) {
        if (e.value("type", "") == "refreshModeFilter") _pen = penColour(!settingOn("graphicsUseSnapshots"));
        return false;
    });
}

// Searches the theatre's list for the stored pointer and reads a stage only once it is found
// there, since the bare pointer does not tell whether the stage still exists.
bool PhotoCanvas::stageStands() const {
    if (!_stage || !kivo || !kivo->theatre) return false;
    for (const auto& s : kivo->theatre->getStages())
        if (s.get() == _stage) return !s->isDestroyed();
    return false;
}

// Runs when growing ends and lets input through from then on. The album is closed just now, so it
// stays behind the canvas until the canvas has its full size.
void PhotoCanvas::onLoad() {
    if (kivo && kivo->input) kivo->input->setCurrentPOISection("canvas");
    _loaded = true;
    if (kivo && kivo->photoAlbum) kivo->photoAlbum->close();
    if (kivo && kivo->hud) kivo->hud->hide();
    _paper->isVisible = true;
    _paper->alpha = 0.01;
}

std::size_t PhotoCanvas::dotCount() const {
    std::size_t n = 0;
    for (const auto& e : _edits) n += e.dots.size();
    return n;
}

bool PhotoCanvas::onPaper(double lx, double ly) const {
    return std::abs(lx) <= _photoWidth / 2 && std::abs(ly) <= _photoHeight / 2;
}

// While growing, the canvas swallows the input, so nothing reaches what lies behind. Later a
// stroke in progress keeps the input wherever the pointer goes, so a release off the canvas ends
// the stroke and does not close.
bool PhotoCanvas::input(const Json& event) {
    if (_destroyed) return false;
    if (!_loaded) return true;
    const double x = numberOr(event.value("x", Json()), 0);
    const double y = numberOr(event.value("y", Json()), 0);
    const std::string phase = event.value("phase", Json("")).is_string() ? event.value("phase", "") : "";
    // Buttons are passed over during a stroke, so ink drawn across one does not press it.
    if (!_drawing && !_closing) {
        // The canvas may be closed by its button; it stays alive to the end of the event.
        auto self = shared_from_this();
        if (_closeButton->input(event) || _clearButton->input(event)) return true;
    }
    const bool inside = _group->containsContentPoint(x, y) || _paper->containsContentPoint(x, y);
    if (inside || _drawing) {
        auto local = _pageLayer->contentToLocal(x, y);
        if (phase == "justPressed") {
            dispatch("photoDrawing");
            // A new edit for the press keeps separate strokes from being joined by a line.
            _edits.emplace_back();
            _drawing = true;
            _moves = 0;
            if (onPaper(local.x, local.y)) draw(local.x, local.y);
        } else if (_drawing && (phase == "pressed" || phase.empty())) {
            ++_moves;
            // A setting of 3 draws on moves 3, 6 and 9; the lower bound keeps the modulo from
            // dividing by zero. Points off the paper are counted but not drawn, and the next one
            // on it is joined to the last drawn point.
            const int accuracy =
                std::max(1, static_cast<int>(numberOr(Pockle.Settings.get("cameraEditingAccuracy"), 1)));
            if (onPaper(local.x, local.y) && _moves % accuracy == 0) draw(local.x, local.y);
        } else if (_drawing) {
            _moves = 0;
            _drawing = false;
            showNotes(_editIndex);
        }
        return true;
    }
    if (!_drawing && phase == "justReleased") {
        if (kivo && kivo->photoAlbum) kivo->photoAlbum->closeCanvas();
        return true;
    }
    return false;
}

// Sets a dot as wide as the pen and joins it to the edit's previous point, so fast moves leave no
// holes. The first point of an edit has nothing to join and gets no line.
void PhotoCanvas::draw(double x, double y) {
    if (_edits.empty()) _edits.emplace_back();
    auto& edit = _edits.back();
    auto dot = display::newCircle(_strokeLayer.get(), x, y, _penWidth / 2);
    dot->setFillColor(rgba(_pen));
    if (kivo) kivo->applyModeFilter(dot);
    if (edit.last) {
        auto line = display::newLine(_strokeLayer.get(), edit.last->first, edit.last->second, x, y);
        line->setStrokeColor(rgba(_pen));
        line->setStrokeWidth(_penWidth);
        if (kivo) kivo->applyModeFilter(line);
        edit.lines.push_back(line);
    }
    edit.dots.push_back(dot);
    edit.last = std::make_pair(x, y);
    _drawn = true;
}

// Both layers move into a temporary group without the photo, so the image holds old notes and new
// strokes on their own. Slot 2, photo 50 and second 90 give notes/slot2/50~90.png.
void PhotoCanvas::saveNotes() {
    const std::int64_t t = pockle::epochSeconds();
    // The slot the canvas was opened in, whatever is current now.
    const std::string path = "notes/slot" + std::to_string(_slotIndex) + "/" + std::to_string(_photoID) +
                             "~" + std::to_string(t) + ".png";
    auto page = display::newGroup(nullptr);
    const std::size_t pageIndex = 1;  // the page layer sits just above the photo
    page->insert(_pageLayer);
    page->insert(_strokeLayer);
    _paper->isVisible = true;
    auto target = files::pathFor(path, files::Base::Documents);
    auto texture = display::Display::current().captureObjectTexture(*page);
    if (!target || !texture || !engine::render::saveImageFile(*texture, *target))
        engine::print("File error: the note page " + path + " could not be saved");
    // Restores the order photo, page, strokes, buttons. The page layer goes in first, since the
    // next index counts it as already in place.
    _group->insert(std::min(pageIndex, _group->numChildren()), _pageLayer);
    _group->insert(std::min(pageIndex + 1, _group->numChildren()), _strokeLayer);
    if (kivo && kivo->camera && kivo->getCurrentSlotIndex() == _slotIndex)
        kivo->camera->saveNotes(_photoID, t, path);
    _drawn = false;
}

// Shows the pages numbered index and above, counted from 1. Index 1 shows all of them, 2 hides the
// first, and 0 looks like 1 on screen but is stored as 0.
void PhotoCanvas::showNotes(int index) {
    for (std::size_t p = 1; p <= _pageLayer->numChildren(); ++p)
        _pageLayer->child(p - 1)->isVisible = static_cast<int>(p) >= index;
    if (kivo && kivo->flags) kivo->flags->set(editIndexFlag(_photoID), index);
}

void PhotoCanvas::clear() {
    dispatch("photoCleared");
    if (kivo && kivo->camera) kivo->camera->clearNotes(_photoID);
    // Strokes are removed one by one because the paper shares their layer and has to stay.
    for (auto& e : _edits) {
        for (auto& d : e.dots) d->removeSelf();
        for (auto& l : e.lines) l->removeSelf();
    }
    _edits.clear();
    _pageLayer->removeAll();
    _drawn = false;
    _editIndex = 1;
    showNotes(0);
}

// The flag goes up first, so nothing called from here can start a second closing. The page is
// saved before the album opens, so the tiles are built after the note was written.
void PhotoCanvas::close() {
    if (_closing || _destroyed) return;
    _closing = true;
    // Nothing drawn since opening or clearing: no new page.
    if (_drawn) saveNotes();
    dispatch("photoStopEditing");
    if (kivo && kivo->photoAlbum) kivo->photoAlbum->open();
    if (kivo && kivo->hud) kivo->hud->show();
    dispatch("photoEdited");
    engine::TransitionParams shrink;
    shrink.time = 250;
    shrink.values = {{"xScale", _group->xScale * 0.1}, {"yScale", _group->yScale * 0.1}};
    shrink.onComplete = [weak = weak_from_this()] {
        if (auto self = weak.lock()) self->destroy();
    };
    Pockle.Transition.to(_group, std::move(shrink), "photoCanvas");
}

// Writes nothing, so a caller that wants the strokes kept must save first. The transition is
// cancelled so that it does not go on working on a removed group. Repeated calls return at once.
void PhotoCanvas::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    if (Pockle.Transition.get("photoCanvas")) Pockle.Transition.cancel("photoCanvas");
    if (_listener) engine::runtime().events().removeEventListener(_listener);
    _listener = 0;
    if (_pageLayer) _pageLayer->removeSelf();
    if (_group) _group->removeSelf();
    // Only a stage that still stands gets its blur taken off.
    if (stageStands()) _stage->unblur();
    _stage = nullptr;
}
