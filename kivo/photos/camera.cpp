/*
 * Takes, stores, loads and deletes the player's photos for one save slot. takePhoto runs the
 * sequence in one call: checks, capture, flash, flight, file, then the list and metadata in the
 * flags; an animated flight ends later and sends the last event. A photo's id is a whole number of
 * seconds and ties together the file name, the metadata key and the note pages. The slot's folder
 * must be set before index() runs, because the list is rebuilt there from disk, or from the flags
 * on the Nintendo Switch. Work put off to timers and transitions runs under names, which destroy()
 * cancels.
 */
#include "kivo/photos/camera.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/log.h"
#include "engine/render/image_io.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/libs/utilities/epoch_clock.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/navigation/locations.h"
#include "kivo/photos/photo_album.h"
#include "kivo/presentation/chapters.h"
#include "kivo/services/audio.h"
#include "kivo/services/input.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

// Both legs of the flight, the shrink and the move away, run under this one name, so a single
// cancel stops whichever is active.
constexpr const char* kTransition = "photoTransition";
namespace files = engine::files;
namespace display = engine::display;

bool ignoredEntry(const std::string& name) {
    return name == "." || name == ".." || name == ".DS_Store";
}

// "<whole number>.png": anything else in the folder (a leftover temporary file, a folder) is
// not a photo.
std::optional<Camera::PhotoId> photoIdFromName(std::string_view name) {
    // The extension alone is refused as well: ".png" has four characters, and a name needs at
    // least one digit before them.
    if (name.size() <= 4 || name.substr(name.size() - 4) != ".png") return std::nullopt;
    auto digits = name.substr(0, name.size() - 4);
    // Eighteen digits fit in a signed 64-bit number. Nineteen might not, and std::stoll would
    // throw on the overflow.
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(std::string(digits));
}

// "<id>~<seconds>.png" gives {id, seconds}.
std::optional<std::pair<Camera::PhotoId, std::int64_t>> pageFromName(std::string_view name) {
    auto tilde = name.find('~');
    if (tilde == std::string_view::npos) return std::nullopt;
    // The extension is put back so that both halves go through the same strict parser.
    // "1700000000~1700000050.png" gives 1700000000 and 1700000050; a second tilde ends up in the
    // seconds half and fails its digit check.
    auto id = photoIdFromName(std::string(name.substr(0, tilde)) + ".png");
    auto seconds = photoIdFromName(name.substr(tilde + 1));
    if (!id || !seconds) return std::nullopt;
    return std::make_pair(*id, *seconds);
}

std::optional<files::Path> documentsPath(std::string_view relative) {
    return files::pathFor(relative, files::Base::Documents);
}

// Does nothing when the path cannot be resolved or the folder is already there, so index() can
// call it on every run.
void makeFolder(std::string_view relative) {
    if (auto path = documentsPath(relative); path && !files::isDirectory(*path))
        files::makeDirectories(*path);
}

// Pixels per content unit of the stored photo. Out of range, 1: a huge value would ask for a
// picture no memory holds.
double photoQuality() {
    const Json value = Pockle.Settings.get("cameraPhotoQuality");
    if (value.is_null()) return 1;
    // A value of the wrong type becomes -1, which fails the range check below and is reported like
    // a number out of range. Only a missing setting gives 1 silently.
    const double quality = value.is_number() ? value.get<double>() : -1;
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(quality > 0 && quality <= 4)) {
        engine::print("Settings error: cameraPhotoQuality " + value.dump() + " is outside (0, 4]; using 1");
        return 1;
    }
    return quality;
}

// The picture saved at the region's size times the quality.
bool savePhoto(const engine::render::Texture& picture, const files::Path& path, double width, double height) {
    const double quality = photoQuality();
    // A width of 1136 at quality 0.5 is saved as 568 pixels. The lower bound of 1 keeps a tiny
    // region from rounding to an empty picture.
    const int w = std::max(1, static_cast<int>(std::lround(width * quality)));
    const int h = std::max(1, static_cast<int>(std::lround(height * quality)));
    // A picture already at the target size is written as it is, which spares a resampling pass.
    if (picture.width() == w && picture.height() == h) return engine::render::saveImageFile(picture, path);
    auto sized = engine::render::resampled(picture, w, h);
    return sized && engine::render::saveImageFile(*sized, path);
}

// Passes a missing texture on as a null image, so callers can wrap the result of a load without
// checking it first.
std::shared_ptr<display::Image> imageOf(std::shared_ptr<engine::render::Texture> texture, double w,
                                        double h) {
    if (!texture) return nullptr;
    return std::make_shared<display::Image>(std::move(texture), w, h);
}

}  // namespace

// A configuration file that cannot be read or decoded gives an empty object, and the values read
// later fall back to their defaults.
Camera::Camera()
    : Camera(Pockle.Utilities.decodeJsonFile("game/config/camera.cfg").value_or(Json::object())) {}

Camera::Camera(const Json& config) : _config(config.is_object() ? config : Json::object()) {
    // showFlash and flyPhoto call value() on this entry, which throws on anything but an object,
    // so a missing or malformed one is replaced here once.
    if (!_config.contains("display") || !_config["display"].is_object()) _config["display"] = Json::object();
    // The handler captures this, so the command must not outlive the camera; destroy() unregisters
    // it with the handle kept here.
    _command = Pockle.Terminal.registerCommand(
        "takePhoto",
        [this](const auto&) {
            // The capture happens inside takePhoto, so the terminal has to be hidden before the
            // call and can return straight after it.
            Pockle.Terminal.hide(true);
            takePhoto();
            Pockle.Terminal.show(true);
        },
        "Take a photo using the Fenwold Camera.");
}

// destroy() may already have run by now. It clears each handle and pointer it releases, so a
// second pass finds nothing left to do.
Camera::~Camera() {
    destroy();
}

// Runs work once after a delay, under a name that no other timer of this camera has, and remembers
// the name so that destroy() can cancel it.
void Camera::later(double ms, std::function<void()> work) {
    std::string name = "camera-" + std::to_string(++_timerCount);
    // Names of timers that have ended are dropped first, or the list would grow with each photo.
    // This has to come before the new name is added: its timer does not exist yet, so it would be
    // dropped as well.
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(),
                                 [](const std::string& n) {
                                     auto id = Pockle.Timer.get(n);
                                     return !id || !engine::runtime().timers().isActive(*id);
                                 }),
                  _timers.end());
    _timers.push_back(name);
    Pockle.Timer.performWithDelay(
        ms, [work = std::move(work)](const Json&) { work(); }, 1, name);
}

// The path is a string built by the caller beforehand, so a later change of slot or of _names does
// not redirect the removal. Whether the file exists is checked when the timer fires, so asking
// twice for the same file does no harm.
void Camera::removeLater(std::string relative) {
    later(1, [relative] {
        if (auto path = documentsPath(relative); path && files::exists(*path)) files::remove(*path);
    });
}

// Stops pending work before the objects it uses are released: several timer and transition
// callbacks hold a plain this pointer.
void Camera::destroy() {
    for (const auto& name : _timers)
        if (Pockle.Timer.get(name)) Pockle.Timer.cancel(name);
    _timers.clear();
    if (Pockle.Transition.get("cameraFlash")) Pockle.Transition.cancel("cameraFlash");
    if (_command) Pockle.Terminal.unregisterCommand("takePhoto", _command);
    _command = 0;
    if (Pockle.Transition.get(kTransition)) Pockle.Transition.cancel(kTransition);
    removeFlyingPhoto();
    if (_flash) _flash->removeSelf();
    _flash.reset();
    for (auto& c : _captures) c->removeSelf();
    _captures.clear();
}

void Camera::postInit() {
    index();
}

void Camera::onLoad(std::string_view slot) {
    // The suffix must be in place before index(), which builds its folder names from it: slot
    // "slot1" reads "photos/slot1" and "notes/slot1".
    _slot = slot;
    _suffix = "/" + _slot;
    index();
    Json stages = kivo && kivo->flags ? kivo->flags->get("camera-photographedStages") : Json();
    _photographedStages = stages.is_object() ? stages : Json::object();
}

// Rebuilds the list of photos and pages for the current slot. The metadata is read first because
// its keys also count as proof that a photo was saved.
void Camera::index() {
    Json metadata = kivo && kivo->flags ? kivo->flags->get("metadata-photos") : Json();
    _metadata = metadata.is_object() ? metadata : Json::object();
    _ids.clear();
    _names.clear();
    _notes = Json::object();
    makeFolder("photos" + _suffix);
    makeFolder("notes" + _suffix);
    if (!kivo || !kivo->flags) return;
    // Here the flags are the only source: no folder is listed and no file is removed. Elsewhere
    // the folder decides, and the flags are rewritten from it at the end.
    if (Pockle.Device.isNintendoSwitch()) {
        for (const auto& id : kivo->flags->get("photos"))
            if (id.is_number_integer()) _ids.push_back(id.get<PhotoId>());
        Json notes = kivo->flags->get("notes");
        if (notes.is_object()) _notes = notes;
        return;
    }
    // A photo's file is written before the save that records it: one the saved list lacks was
    // taken after the last save and lost with the game (a kill), so it goes with its pages. A
    // slot whose save never listed photos keeps every file.
    const Json saved = kivo->flags->get("photos");
    std::set<PhotoId> recorded;
    if (saved.is_array())
        for (const auto& id : saved)
            if (id.is_number_integer()) recorded.insert(id.get<PhotoId>());
    // A photo missing from the saved list but present in the metadata is kept. The extension is
    // added only to reuse the file name parser on the key.
    for (const auto& [key, record] : _metadata.items())
        if (auto id = photoIdFromName(key + ".png")) recorded.insert(*id);
    // With no saved array nothing counts as an orphan, whatever the folder holds.
    auto orphan = [&](PhotoId id) { return saved.is_array() && !recorded.contains(id); };
    auto removeOrphan = [](const files::Path& path, const std::string& relative) {
        engine::print("Photos: " + relative + " was taken after the last save; removed");
        files::remove(path);
    };
    if (auto dir = documentsPath("photos" + _suffix)) {
        // "007.png" and "7.png" both read as 7. The first one listed gets the id, and the _names
        // check skips the other, so an id enters the list once.
        for (const auto& name : files::list(*dir))
            if (!ignoredEntry(name) && !files::isDirectory(*dir / name))
                if (auto id = photoIdFromName(name); id && !_names.contains(*id)) {
                    if (orphan(*id)) {
                        removeOrphan(*dir / name, "photos" + _suffix + "/" + name);
                        continue;
                    }
                    // Both containers are filled together. For "007.png" the list gets 7 and
                    // _names maps 7 to "007", which getPhotoPath turns back into the real file
                    // name.
                    _ids.push_back(*id);
                    // A name with leading zeros keeps its file: the number alone would miss it.
                    _names[*id] = name.substr(0, name.size() - 4);
                }
    }
    if (auto dir = documentsPath("notes" + _suffix)) {
        int n = 0;
        for (const auto& name : files::list(*dir))
            if (!ignoredEntry(name))
                if (auto page = pageFromName(name)) {
                    // A page follows its photo: its own time does not matter, only whether the
                    // photo id before the tilde was recorded.
                    if (orphan(page->first)) {
                        removeOrphan(*dir / name, "notes" + _suffix + "/" + name);
                        continue;
                    }
                    _notes[std::to_string(++n)] = name.substr(0, name.size() - 4);
                }
    }
    // Written back so that the flags agree with the files found, without the orphans just removed.
    kivo->flags->set("photos", Json(_ids));
    kivo->flags->set("notes", _notes);
}

// One item from the configured list is enough. This is more than a query: finding one also enables
// a camera that was disabled, so calling it can change whether takePhoto works.
bool Camera::pickedUp() {
    if (!kivo || !kivo->inventory) return false;
    for (const auto& item : _config.value("items", Json::array()))
        if (item.is_string() && kivo->inventory->hasItemBeenPickedUp(item.get<std::string>())) {
            if (_disabled) enable();
            return true;
        }
    return false;
}

bool Camera::isCameraItem(std::string_view itemId) const {
    for (const auto& item : _config.value("items", Json::array()))
        if (item.is_string() && item.get<std::string>() == itemId) return true;
    return false;
}

Camera::PhotoId Camera::freeId(PhotoId second) const {
    // Two photos in one second would share a file and a metadata record: the later one takes
    // the next whole number this slot has not used.
    PhotoId id = second;
    // Both places are checked because they can differ: a deleted photo leaves the list at once
    // while its file waits for a timer. If 1700000000 is taken, 1700000001 is tried next.
    auto taken = [this](PhotoId candidate) {
        if (std::find(_ids.begin(), _ids.end(), candidate) != _ids.end()) return true;
        auto path = documentsPath(getPhotoPath(candidate));
        return path && files::exists(*path);
    };
    while (taken(id)) ++id;
    return id;
}

// A forced way wins over what the device reports. When the device cannot tell whether its GPU has
// trouble with captures, the answer counts as no and the screen is captured directly.
Camera::CaptureWay Camera::captureWay() const {
    if (_forcedWay) return *_forcedWay;
    if (Pockle.Device.isNintendoSwitch()) return CaptureWay::Console;
    if (Pockle.Device.willGPUHaveIssuesWithCaptures().value_or(false)) return CaptureWay::TemporaryFile;
    return CaptureWay::Screen;
}

// Goes through a file in the temporary folder: the screen is written out, read back as a texture,
// and the file is removed a second later. The timer holds its own copy of the path, as the local
// one ends with this function.
std::shared_ptr<display::Image> Camera::temporaryCapture(double width, double height) {
    auto& screen = display::Display::current();
    auto name = std::to_string(pockle::epochSeconds()) + ".jpg";
    auto path = files::pathFor(name, files::Base::Temporary);
    if (!path || !screen.saveScreen(*path)) return nullptr;
    auto image = imageOf(engine::render::loadImageFile(*path), width, height);
    later(1000, [p = *path] {
        if (files::exists(p)) files::remove(p);
    });
    return image;
}

// Returns an image sized in content units, or null when the screen could not be saved or read
// back. Only the console way writes the photo's final file here; for the others takePhoto saves it
// afterwards.
std::shared_ptr<display::Image> Camera::capture(CaptureWay way, double width, double height, PhotoId id) {
    auto& screen = display::Display::current();
    switch (way) {
        case CaptureWay::Console: {
            auto path = documentsPath(getPhotoPath(id));
            if (!path || !screen.saveScreen(*path)) return nullptr;
            // The full screen goes to the photo's own path first, is read back, and is then
            // written over at the stored size. If that second write fails, it is logged and the
            // picture is still returned for display.
            auto texture = engine::render::loadImageFile(*path);
            if (texture && !savePhoto(*texture, *path, width, height))
                engine::print("File error: the photo " + getPhotoPath(id) + " could not be saved");
            return imageOf(std::move(texture), width, height);
        }
        case CaptureWay::TemporaryFile:
            return temporaryCapture(width, height);
        case CaptureWay::Screen:
            break;
    }
    Stage* stage = kivo->theatre->getCurrentStage();
    double shift = screen.safeScreenOriginX() * screen.screenOriginX();
    // The stage is moved for the capture alone and moved back by the same amount right after it,
    // so a new early return between the two would leave it displaced.
    if (stage && stage->getVisual()) stage->getVisual()->x -= shift;
    auto image = screen.captureBounds({0, 0, width, height});
    if (stage && stage->getVisual()) stage->getVisual()->x += shift;
    return image;
}

// Returns the new id, or nothing when the photo is refused. The refusals all come before the first
// event and before the cursor is hidden, so a refused call has neither to undo.
std::optional<Camera::PhotoId> Camera::takePhoto(const Json& options) {
    if (!kivo || (kivo->frontend && kivo->frontend->isOpen()) || _disabled) return std::nullopt;
    Stage* stage = kivo->theatre ? kivo->theatre->getCurrentStage() : nullptr;
    if (!stage || stage->isDestroyed() || stage->getFlag("showingChapterScreen", "newChapter") == true)
        return std::nullopt;
    const Json opts = options.is_object() ? options : Json::object();

    // A missing or non-numeric setting becomes -1, and zero or less means no limit. With a limit
    // of 50, the call made when 50 photos exist opens the popup instead.
    const double limit = numberOr(Pockle.Settings.get("photoAlbumMaxPhotos"), -1);
    if (limit > 0 && static_cast<double>(count()) >= limit) {
        kivo->frontend->showPopup("hitPhotoLimit", [](const Json&) {
            if (kivo && kivo->hud) kivo->hud->show();
        });
        return std::nullopt;
    }

    // The cursor and the previous photo's flight are taken off the screen before the capture, or
    // they could appear in the new picture.
    Pockle.Cursor.hide();
    if (Pockle.Transition.get(kTransition)) Pockle.Transition.cancel(kTransition);
    removeFlyingPhoto();

    dispatch({{"phase", "prePhoto"}});

    auto& screen = display::Display::current();
    // No status bar takes room on the platforms this engine runs on.
    const double width = screen.actualContentWidth();
    const double height = screen.actualContentHeight() + 2 * screen.safeScreenOriginY();
    // The id is settled before the capture because the console way writes straight to the file
    // named after it.
    const PhotoId id = freeId(pockle::epochSeconds());
    const auto relative = getPhotoPath(id);
    const CaptureWay way = captureWay();

    auto photo = capture(way, width, height, id);
    // Anything but an object means no filter, both for the image on screen and for the choice of
    // texture to save.
    const Json filter = _config.is_object() ? _config.value("filter", Json()) : Json();
    if (photo) {
        photo->x = width / 2;
        photo->y = height / 2;
        screen.stage()->insert(photo);
        if (filter.is_object()) kivo->applyFilter(photo, filter);
    }

    // The flash comes after the capture, so it cannot whiten the picture. The caller's option and
    // both settings must allow it.
    if (opts.value("hideFlash", false) != true && settingOn("graphicsScreenFlashesEnabled") &&
        settingOn("cameraFlashEnabled"))
        showFlash();
    // Without a captured image there is nothing to fly, so this is false and the photoTaken event
    // goes out from here instead of from finishFlight.
    const bool animated =
        opts.value("hideAnimation", false) != true && settingOn("cameraAnimationsEnabled") && photo;
    if (animated) flyPhoto(*photo, id, opts.value("muteSound", false) == true);

    if (photo) {
        photo->toFront();
        // On the console way, capture() has already written the file.
        if (way != CaptureWay::Console) {
            auto path = documentsPath(relative);
            // A filter only shows when the capture is drawn, so a filtered photo is saved drawn.
            auto texture = filter.is_object() && photo->effect() ? screen.captureObjectTexture(*photo)
                                                                 : photo->texture();
            if (!path || !texture || !savePhoto(*texture, *path, width, height))
                engine::print("File error: the photo " + relative + " could not be saved");
        }
        // Each photo removes its own capture, so two in one frame leave none on screen.
        _captures.push_back(photo);
        // The callback holds a weak pointer, so it does nothing if destroy() has released the
        // capture. While it runs, the locked pointer keeps the image alive through its removal
        // from the list.
        later(1, [this, weak = std::weak_ptr<display::Image>(photo)] {
            auto c = weak.lock();
            if (!c) return;
            c->removeSelf();
            _captures.erase(std::remove(_captures.begin(), _captures.end(), c), _captures.end());
        });
    }

    if (!settingOn("cursorDisabled") && !kivo->shouldCursorBeHidden()) Pockle.Cursor.show();

    dispatch({{"phase", "postPhoto"}});

    _ids.push_back(id);
    kivo->flags->set("photos", Json(_ids));
    // An animated photo is announced by finishFlight, which adds isFirstPhoto; this event does not
    // carry that field.
    if (!animated) dispatch({{"phase", "photoTaken"}, {"id", id}});

    // JSON keys are strings, so the id is stored in decimal, the same form getPhotoData looks up.
    _metadata[std::to_string(id)] = metadataFor(id);
    kivo->flags->set("metadata-photos", _metadata);
    Pockle.Terminal.print("Photo taken: " + std::to_string(id));
    if (Stage* current = kivo->theatre->getCurrentStage(); current && !current->isDestroyed())
        current->callScripts([&](RoomScript& script) {
            script.onPhotoTaken(std::to_string(id));
            return false;
        });
    // Used as a set: the stage id is the key and the value is true, so photographing a stage again
    // changes nothing.
    _photographedStages[stage->getID()] = true;
    kivo->flags->set("camera-photographedStages", _photographedStages);
    return id;
}

// Starts with a default for each field, so a record has the same shape even when no area or
// location is known. The time is the id itself: a photo moved from second 100 to 101 by freeId
// records 101.
Json Camera::metadataFor(PhotoId id) const {
    Json record = {{"time", id}, {"stage", ""}, {"area", ""}, {"location", ""}, {"chapter", 0}};
    if (Stage* stage = kivo->theatre->getCurrentStage()) record["stage"] = stage->getID();
    if (kivo->locations) {
        Json area = kivo->locations->getArea();
        if (area.is_object() && area.contains("id")) record["area"] = area["id"];
        if (auto location = kivo->locations->getLocation()) record["location"] = *location;
    }
    if (kivo->chapters) record["chapter"] = kivo->chapters->getCurrent();
    return record;
}

void Camera::showFlash() {
    auto& screen = display::Display::current();
    // An earlier flash still fading is removed first, so at most one lies over the screen.
    if (_flash) _flash->removeSelf();
    _flash = display::newRect(screen.stage().get(), screen.contentCenterX(), screen.contentCenterY(),
                              screen.actualContentWidth(), screen.actualContentHeight());
    double r = 1, g = 1, b = 1;
    // Without snapshots the white is converted here to match the display mode, and grayscale wins
    // if both modes are on.
    if (!settingOn("graphicsUseSnapshots")) {
        if (settingOn("graphicsGrayscaleModeEnabled")) {
            auto c = pockle::ColourLibrary::rgbToGrayscale(1, 1, 1);
            r = c[0], g = c[1], b = c[2];
        } else if (settingOn("graphicsSepiaModeEnabled")) {
            auto c = pockle::ColourLibrary::rgbToSepia(1, 1, 1);
            r = c[0], g = c[1], b = c[2];
        }
    }
    _flash->setFillColor({static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1});
    const double t = numberOr(_config["display"].value("time", Json()), 250);
    engine::TransitionParams fade;
    // The flash stays fully opaque for t and then fades for t: with the default of 250 it is gone
    // after 500 ms.
    fade.delay = t;
    fade.time = t;
    fade.values = {{"alpha", 0}};
    fade.onComplete = [this, flash = std::weak_ptr<display::Rect>(_flash)] {
        auto f = flash.lock();
        if (!f) return;
        f->removeSelf();
        // The field is cleared only if it still holds this flash, so the end of an old one cannot
        // drop a newer one.
        if (_flash == f) _flash.reset();
    };
    Pockle.Transition.to(_flash, std::move(fade), "cameraFlash");
}

// Shows the photo shrinking at the centre and then moving to the camera button. With the default t
// of 250, the shrink waits 156.25 ms and takes 250, then the second leg waits 300 and takes 500,
// about 1206 ms in all.
void Camera::flyPhoto(const display::Image& photo, PhotoId id, bool muteSound) {
    auto& screen = display::Display::current();
    const Json& d = _config["display"];
    const double t = numberOr(d.value("time", Json()), 250);
    const double b = numberOr(d.value("borderSize", Json()), 0);
    const double w = photo.localBounds().width() * photo.xScale;
    const double h = photo.localBounds().height() * photo.yScale;
    _flyingPhoto = display::newGroup(screen.stage().get());
    _flyingPhoto->x = screen.contentCenterX();
    _flyingPhoto->y = screen.contentCenterY();
    // The border size is added to the whole width and height, so 20 shows 10 on each side. With
    // borders turned off, the rectangle is still made but is fully transparent.
    auto border = display::newRect(_flyingPhoto.get(), 0, 0, w + b, h + b);
    border->setFillColor({1, 1, 1, settingOn("cameraPhotoBordersEnabled") ? 1.0f : 0.0f});
    if (!muteSound && settingOn("cameraSoundsEnabled") && kivo->audio) kivo->audio->play("hud-takePhoto");
    // A separate image on the same texture, because takePhoto removes the captured one after a
    // millisecond.
    if (auto copy = imageOf(photo.texture(), w, h)) _flyingPhoto->insert(copy);
    _flyingId = id;

    engine::TransitionParams shrink;
    shrink.delay = t / 1.6;
    shrink.time = t;
    shrink.values = {{"xScale", numberOr(d.value("scale", Json()), 0.75)},
                     {"yScale", numberOr(d.value("scale", Json()), 0.75)}};
    shrink.onComplete = [this, id, t] {
        // The flight may have been removed or replaced by that of a newer photo; the id tells
        // whether this callback still belongs to the one on screen.
        if (!_flyingPhoto || _flyingId != id) return;
        auto& s = display::Display::current();
        // The far corner of the content area is the target unless the HUD has a camera button. The
        // button is looked up only now, so its position is the one it has when the second leg
        // starts.
        double x = s.contentWidth(), y = s.contentHeight();
        if (kivo->hud)
            if (auto button = kivo->hud->getButton("camera")) {
                x = button->x;
                y = button->y;
            }
        engine::TransitionParams away;
        away.delay = 1.2 * t;
        away.time = 2 * t;
        away.values = {{"alpha", 0}, {"xScale", 0.01}, {"yScale", 0.01}, {"x", x}, {"y", y}};
        away.onComplete = [this, id] {
            if (_flyingId == id) finishFlight(id);
        };
        Pockle.Transition.to(_flyingPhoto, std::move(away), kTransition);
    };
    Pockle.Transition.to(_flyingPhoto, std::move(shrink), kTransition);
}

// Reached from the end of the second leg or from update(). Removing the flight first clears
// _flyingId, so a late callback fails its id check and the event is not sent twice.
void Camera::finishFlight(PhotoId id) {
    removeFlyingPhoto();
    // A flag that was never set is not equal to true, so it counts as the first photo.
    bool first = kivo->flags->get("camera-firstPhotoTaken") != true;
    if (first) kivo->flags->set("camera-firstPhotoTaken", true);
    dispatch({{"phase", "photoTaken"}, {"id", id}, {"isFirstPhoto", first}});
}

// The group and the id are cleared together: update() reads the id after checking only the group.
void Camera::removeFlyingPhoto() {
    if (_flyingPhoto) _flyingPhoto->removeSelf();
    _flyingPhoto.reset();
    _flyingId.reset();
}

void Camera::update(double) {
    // Repeated every frame, so objects added since do not cover them. The flash goes last and
    // therefore lies above the flying photo.
    if (_flyingPhoto) _flyingPhoto->toFront();
    if (_flash) _flash->toFront();
    // The button is tested first, so pickedUp(), which can enable the camera, runs only on the
    // frame of the press.
    if (Pockle.Input.wasButtonJustPressed("takePhoto") && pickedUp() && kivo->input &&
        !kivo->input->isKeyboardDisabled())
        takePhoto();
    if (_flyingPhoto && kivo->photoAlbum && kivo->photoAlbum->isOpen()) {
        // The flight is cut short, but the photo was taken: the room still hears of it.
        auto id = *_flyingId;
        if (Pockle.Transition.get(kTransition)) Pockle.Transition.cancel(kTransition);
        finishFlight(id);
    }
}

// Records a page under its photo; the image file is not written here. An entry that is missing or
// not an array is replaced by an empty one before the push.
void Camera::saveNotes(PhotoId id, std::int64_t seconds, std::string_view path) {
    auto key = std::to_string(id);
    if (!_notes.contains(key) || !_notes[key].is_array()) _notes[key] = Json::array();
    _notes[key].push_back({{"photoID", id}, {"time", seconds}, {"filename", std::string(path)}});
    if (kivo && kivo->flags) kivo->flags->set("notes", _notes);
}

void Camera::deletePhoto(PhotoId id) {
    // Searches from the end and removes the last match. A reverse iterator's base() points one
    // element further on, hence the step: for 7 in {5, 7, 9}, it.base() is at 9 and
    // std::next(it).base() is at 7. An unknown id leaves the list alone, but the event is still
    // sent.
    auto it = std::find(_ids.rbegin(), _ids.rend(), id);
    if (it != _ids.rend()) _ids.erase(std::next(it).base());
    if (kivo && kivo->flags) kivo->flags->set("photos", Json(_ids));
    // The path must be built before the name is erased, or a file such as "007.png" would be
    // looked for as "7.png".
    removeLater(getPhotoPath(id));
    _names.erase(id);
    dispatch({{"phase", "photoDeleted"}, {"id", id}});
}

void Camera::clearNotes(PhotoId id) {
    for (const auto& path : getNotePaths(id)) removeLater(path);
}

// Returns null when the path cannot be resolved, the file is absent or it cannot be decoded, so
// callers must check.
std::shared_ptr<display::Image> Camera::getPhoto(PhotoId id) const {
    auto path = documentsPath(getPhotoPath(id));
    if (!path || !files::exists(*path)) return nullptr;
    auto texture = engine::render::loadImageFile(*path);
    if (!texture) return nullptr;
    auto& screen = display::Display::current();
    // Converts pixels to content units: 2272 pixels at a scale of 2 are shown 1136 wide. A scale
    // of zero or less counts as 1, which avoids dividing by it.
    double scale = screen.contentScale() > 0 ? screen.contentScale() : 1;
    return imageOf(texture, texture->width() / scale, texture->height() / scale);
}

// Gives a path relative to the documents folder for whatever id it gets, whether or not the photo
// exists; freeId relies on this to test candidates.
std::string Camera::getPhotoPath(PhotoId id) const {
    auto named = _names.find(id);
    return "photos" + _suffix + "/" + (named != _names.end() ? named->second : std::to_string(id)) + ".png";
}

Json Camera::getPhotoData(PhotoId id) const {
    auto key = std::to_string(id);
    return _metadata.contains(key) ? _metadata[key] : Json();
}

// Lists a photo's pages, newest first, as relative paths that removeLater accepts. On the Nintendo
// Switch the names are rebuilt from the recorded times; elsewhere the folder is read on each call.
std::vector<std::string> Camera::getNotePaths(PhotoId id) const {
    std::vector<std::pair<std::int64_t, std::string>> pages;
    const auto key = std::to_string(id);
    if (Pockle.Device.isNintendoSwitch()) {
        if (_notes.contains(key) && _notes[key].is_array())
            for (const auto& note : _notes[key])
                if (note.contains("time") && note["time"].is_number_integer()) {
                    auto t = note["time"].get<std::int64_t>();
                    pages.emplace_back(t, key + "~" + std::to_string(t));
                }
    } else if (auto dir = documentsPath("notes" + _suffix)) {
        for (const auto& name : files::list(*dir))
            if (auto page = pageFromName(name); page && page->first == id)
                pages.emplace_back(page->second, name.substr(0, name.size() - 4));
    }
    // Pages with the same second keep the order in which they were found.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> paths;
    for (const auto& page : pages) paths.push_back("notes" + _suffix + "/" + page.second + ".png");
    return paths;
}

// Gives null for a stage that is not a string, otherwise the stored value or false. Short names
// are completed: "kitchen" is looked up as "game-stages-kitchen".
Json Camera::hasStageBeenPhotographed(const Json& stage, const Json& slot) const {
    if (!stage.is_string()) return nullptr;
    std::string id = stage.get<std::string>();
    if (id.find("game-stages") == std::string::npos) id = "game-stages-" + id;
    Json record = _photographedStages;
    if (!slot.is_null() && kivo && kivo->flags) {
        // A number names a slot, so 2 reads the record of "slot2" from the flags. With no slot
        // given, the record in memory is used.
        std::string name = slot.is_number_integer() ? "slot" + std::to_string(slot.get<int>())
                                                    : (slot.is_string() ? slot.get<std::string>() : "");
        record = kivo->flags->get("camera-photographedStages", name);
    }
    return record.is_object() && record.contains(id) ? record[id] : Json(false);
}

void Camera::reset() {
    // An open canvas would write its page after the photos are gone.
    if (kivo && kivo->photoAlbum) kivo->photoAlbum->dropCanvas();
    _photographedStages = Json::object();
    // deletePhoto erases from _ids, so the loop runs over a copy. Going backwards suits its search
    // from the end, which meets each id at once.
    auto ids = _ids;
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        clearNotes(*it);
        deletePhoto(*it);
    }
    if (kivo && kivo->flags) kivo->flags->set("photos", Json(_ids));
    Pockle.Terminal.print("Deleting all photos.");
}

// Takes the event by value and adds the name and type, so callers supply only the phase and its
// details. Listeners tell camera events apart by that phase.
void Camera::dispatch(Json event) {
    event["name"] = "kivo";
    event["type"] = "camera";
    engine::runtime().events().dispatchEvent(event);
}
