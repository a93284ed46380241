/*
 * Plays a timed card for a location: title, star, panel and picture slide in, the name fades in,
 * and after a delay the card leaves by itself. onShow loads the images for the location id, places
 * everything at rest, starts the entry transitions and sets the exit timer. That timer calls
 * exit(), which sends a copy of the picture to the HUD's locations button while the card drops
 * away, and the end of the flight hides the popup. onHide stops whatever is still running and
 * gives back the messages and the cursor. The copy lives in the HUD's group and not in the card,
 * so it is removed separately.
 */
#include "kivo/frontend/popups/new_location.h"

#include <array>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/log.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/elements/label.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/navigation/flyers.h"
#include "kivo/navigation/locations.h"
#include "kivo/services/language.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "kivo/tools/ui/style.h"

namespace d = engine::display;

namespace {

constexpr const char* kFolder = "game/images/frontend/newLocationPopup/";
constexpr const char* kTitleIn = "newLocationPopup-title";
constexpr const char* kStarIn = "newLocationPopup-star";
constexpr const char* kStarGrow = "newLocationPopup-starScale";
constexpr const char* kPanelIn = "newLocationPopup-panel";
constexpr const char* kPictureIn = "newLocationPopup-picture";
constexpr const char* kCaptionIn = "newLocationPopup-caption";
constexpr const char* kNameIn = "newLocationPopup-name";
constexpr const char* kFlight = "newLocationPopup-flight";
constexpr const char* kCardOut = "newLocationPopup-card";
// Every transition started here must have its name in this list, because cancelAnimations stops
// them by name and would miss one left out.
constexpr std::array kTransitions = {kTitleIn,   kStarIn, kStarGrow, kPanelIn, kPictureIn,
                                     kCaptionIn, kNameIn, kFlight,   kCardOut};

// onShow places the images by the literal width 425 and the title's 187, so a change of either
// here must be made there too.
Json cardParams() {
    const auto grey = ui::style::palette::faded;
    // The panel in the shared frame: no colours of its own.
    return {{"titleImage", {{"path", "newLocationPopup/title.png"}, {"width", 187}, {"height", 35}}},
            {"titleOffset", -15},
            {"caption", ""},
            {"captionFontSize", 20},
            {"captionColour", {grey.r, grey.g, grey.b, 1}},
            {"width", 425},
            {"height", 90},
            {"cornerRadius", 10},
            {"strokeWidth", 2}};
}

// One line and none when the file is missing; the card goes on without it.
d::ImagePtr loadImage(d::Group* parent, const std::string& file, double width, double height) {
    const std::string path = kFolder + file;
    auto resolved = engine::files::pathFor(path, engine::files::Base::Resource);
    if (!resolved || !engine::files::exists(*resolved)) {
        engine::print("File error: no new-location image " + path);
        return nullptr;
    }
    auto image = d::newImageRect(parent, *resolved, width, height);
    if (image) applyFrontendModeFilter(image);
    return image;
}

// The delay is in the same unit as the time and counts before it: a time of 100 with a delay of
// 500 ends at 600.
engine::TransitionParams timed(double time, std::vector<std::pair<std::string, double>> values,
                               double delay = 0) {
    engine::TransitionParams p;
    p.time = time;
    p.delay = delay;
    p.values = std::move(values);
    return p;
}

}  // namespace

std::unique_ptr<Popup> NewLocationPopup::newPopup() {
    return std::make_unique<NewLocationPopup>();
}

NewLocationPopup::NewLocationPopup() : Popup("newLocation", cardParams(), nullptr) {
    // The HUD has to stay in view because the picture's copy is drawn in its group and flies to
    // one of its buttons.
    keepHudVisible = true;
}

// The timers and the flight's completion capture this, so they are cancelled before the object
// goes. The copy would otherwise stay behind in the HUD's group.
NewLocationPopup::~NewLocationPopup() {
    cancelAnimations();
    removeImage(_fakePicture);
}

void NewLocationPopup::build() {
    Popup::build();
    // Keeps the visual of the last element of type "image", which is the title, as the params give
    // no other image.
    for (const auto& element : _elements)
        if (element->getType() == "image") _titleImage = element->getVisual();
    // Takes the first rounded rectangle among the children as the panel. Without one _panel stays
    // empty and onShow skips its slide.
    for (std::size_t i = 0; i < _visual->numChildren(); ++i)
        if (auto panel = std::dynamic_pointer_cast<d::RoundedRect>(_visual->child(i))) {
            _panel = panel;
            break;
        }
}

// The card has no buttons and closes on its own, so input is claimed while it is visible and
// otherwise ignored.
bool NewLocationPopup::input(const Json&) {
    return isVisible();
}

// Takes the caller's pointer by reference and empties it, so a repeated call does nothing and
// later null checks hold.
void NewLocationPopup::removeImage(d::ImagePtr& image) {
    if (image) image->removeSelf();
    image.reset();
}

// Can be called at any time, since an empty id means no timer is pending. It runs before a new
// show, on hiding and on destruction.
void NewLocationPopup::cancelAnimations() {
    if (!_exitTimer.empty()) Pockle.Timer.cancel(_exitTimer);
    _exitTimer.clear();
    if (!_closeTimer.empty()) Pockle.Timer.cancel(_closeTimer);
    _closeTimer.clear();
    for (const char* name : kTransitions) Pockle.Transition.cancel(name);
}

void NewLocationPopup::onShow(const Json& params) {
    auto& k = *::kivo;
    const auto& area = d::Display::current();
    const std::string id = params.is_object() ? configText(params, "location") : std::string();
    // Comes first so that an exit timer left from an earlier show cannot close the new card early.
    cancelAnimations();
    const Json location = k.locations ? k.locations->getLocationFromID(id) : Json();
    // An unknown id is only printed. The card still appears with an empty name and whichever
    // images exist.
    if (!location.is_object()) engine::print("Locations: no location '" + id + "' for its card");

    // 2. The picture sits on the panel's left, the name image to its right.
    removeImage(_picture);
    _picture = loadImage(_visual.get(), id + ".png", 153, 88);
    // The origin is the card's centre: -212.5 + 4 + 76.5 = -132, which leaves a gap of 4 between
    // the panel's left edge and the picture.
    if (_picture) _picture->x = -425 / 2.0 + 4 + 153 / 2.0;
    const std::string name = location.is_object() ? configText(location, "name") : std::string();
    setCaption(k.language ? k.language->get(name) : name);
    // The caption holds the translated name but is kept invisible; the name is drawn by the
    // "text_" image loaded below.
    getCaption()->getVisual()->isVisible = false;

    // 3.
    if (k.messages) k.messages->hide();
    if (k.flyers) k.flyers->releaseCurrentFlyer();
    if (k.inventory) {
        k.inventory->close(true);
        k.inventory->deselectCurrentlySelectedItem();
    }

    // 4. Shown at exit time, flying from where the picture rests.
    removeImage(_fakePicture);
    const auto& hudGroup = k.hud ? k.hud->getVisual() : nullptr;
    if (_picture && hudGroup) {
        // An earlier exit() leaves the card at the bottom of the screen, so it is centred before
        // the picture's position is measured.
        _visual->x = area.contentCenterX();
        _visual->y = area.contentCenterY();
        _fakePicture = loadImage(hudGroup.get(), id + ".png", 153, 88);
        if (_fakePicture) {
            const auto at = _picture->localToContent(0, 0);
            // The copy has another parent than the picture, so the point goes through content
            // coordinates into the HUD group's own. The copy then lies exactly over the resting
            // picture.
            const auto local = hudGroup->contentToLocal(at.x, at.y);
            _fakePicture->x = local.x;
            _fakePicture->y = local.y;
            _fakePicture->isVisible = false;
        }
    }

    // 5.
    removeImage(_nameImage);
    _nameImage = loadImage(_visual.get(), "text_" + id + ".png", 248, 60);
    // Mirrors the picture on the right with a gap of 8: 212.5 - 8 - 124 = 80.5.
    if (_nameImage) _nameImage->x = 425 / 2.0 - 8 - 248 / 2.0;
    removeImage(_star);
    _star = loadImage(_visual.get(), "star.png", 39, 40);
    if (_star && _titleImage) {
        // Half of each width puts the star's left edge against the title's right edge: 93.5 + 19.5
        // = 113 from the title's centre.
        _star->x = _titleImage->x + 187 / 2.0 + 39 / 2.0;
        _star->y = _titleImage->y - 2.5;
    }
    // The images loaded above were added to the card after the title, so it is raised over them
    // again.
    if (_titleImage) _titleImage->toFront();

    // 6. The card slides in from both sides while the picture rises from below.
    _visual->alpha = 1;
    // Resting values are set before any transition starts, because "from" animates from the given
    // value to the current one. This also undoes the position and alpha that exit() left.
    _visual->x = area.contentCenterX();
    _visual->y = area.contentCenterY();
    getCaption()->getVisual()->alpha = 1;
    if (_nameImage) _nameImage->alpha = 1;
    if (_star) _star->xScale = _star->yScale = 1;
    const double width = area.contentWidth(), height = area.contentHeight();
    // Positions are relative to the centred card, so a full content width is well off screen: with
    // a width of 480 the title starts at 240 + 480 = 720.
    if (_titleImage) Pockle.Transition.from(_titleImage, timed(500, {{"x", width}}), kTitleIn);
    if (_star) {
        Pockle.Transition.from(_star, timed(500, {{"x", width}}), kStarIn);
        // A second transition of the star: another name, so the slide is not cancelled.
        Pockle.Transition.from(_star, timed(100, {{"xScale", 0.01}, {"yScale", 0.01}}, 500), kStarGrow);
    }
    if (_panel) Pockle.Transition.from(_panel, timed(500, {{"x", -width}}), kPanelIn);
    if (_picture) Pockle.Transition.from(_picture, timed(500, {{"y", height}}), kPictureIn);
    // The fades start at 750, after the slides have ended at 500, and finish at 1750.
    Pockle.Transition.from(getCaption()->getVisual(), timed(1000, {{"alpha", 0}}, 750), kCaptionIn);
    if (_nameImage) Pockle.Transition.from(_nameImage, timed(1000, {{"alpha", 0}}, 750), kNameIn);

    // 7.
    _exitTimer = Pockle.Timer.performWithDelay(
        kExitDelay,
        [this](const Json&) {
            // Cleared before exit() runs, so a later cancelAnimations does not cancel a timer that
            // has already fired.
            _exitTimer.clear();
            exit();
        },
        1, "newLocationPopup-exit");

    // 8.
    Pockle.Cursor.disable();
    // The cursor stays off for as long as the card is up; onHide is the place that gives it back.
    Pockle.Cursor.hide();
    if (k.messages) k.messages->hide();
    if (k.inventory) k.inventory->clearPrimaryProp();
}

// Both branches hide the popup after kFlightTime, either when the flight completes or by a timer,
// so the card closes even without a HUD, a button or a picture.
void NewLocationPopup::exit() {
    auto& k = *::kivo;
    const auto& area = d::Display::current();
    auto close = [this] {
        // Only this card: the flight is cancelled when it is hidden, but be sure.
        if (::kivo && ::kivo->frontend && ::kivo->frontend->getCurrentPopup() == this)
            ::kivo->frontend->hidePopup();
    };
    const auto button = k.hud ? k.hud->getButton("locations") : nullptr;
    if (_fakePicture && button) {
        const bool mapOpen = k.locations && k.locations->isOpen();
        // With the map open the copy stays invisible but still flies, because the flight's
        // completion is what closes the card.
        if (!mapOpen) _fakePicture->isVisible = true;
        // The button's x and y are used unconverted, which relies on the button sharing the
        // coordinates of the HUD group that holds the copy.
        auto flight =
            timed(kFlightTime,
                  {{"x", button->x}, {"y", button->y}, {"xScale", 0.25}, {"yScale", 0.25}, {"alpha", 0}});
        flight.onComplete = close;
        Pockle.Transition.to(_fakePicture, std::move(flight), kFlight);
    } else {
        // Nothing to fly: the card still closes when the flight would have ended.
        _closeTimer = Pockle.Timer.performWithDelay(
            kFlightTime,
            [this, close](const Json&) {
                _closeTimer.clear();
                close();
            },
            1, "newLocationPopup-close");
    }
    // Runs beside the flight or the timer for the same time, so the card has sunk and faded by the
    // moment it is hidden.
    Pockle.Transition.to(_visual, timed(kFlightTime, {{"y", area.contentHeight()}, {"alpha", 0.01}}),
                         kCardOut);
}

void NewLocationPopup::onUpdate() {
    // Raised on every update, so nothing added to the HUD's group later covers the copy in flight.
    if (_fakePicture) _fakePicture->toFront();
    // Opening the map hides the card and the copy at once but cancels nothing; the timers still
    // run and close the popup at the usual time.
    if (::kivo && ::kivo->locations && ::kivo->locations->isOpen()) {
        if (_fakePicture) _fakePicture->isVisible = false;
        _visual->isVisible = false;
    }
}

void NewLocationPopup::onHide() {
    // Comes before the images are removed, so no transition goes on working on a removed one. The
    // picture and the star stay until the next onShow replaces them.
    cancelAnimations();
    removeImage(_fakePicture);
    removeImage(_nameImage);
    if (::kivo && ::kivo->messages) ::kivo->messages->show(nullptr);
    // onShow turned the cursor off unconditionally, so it returns only when neither the setting
    // nor the core wants it hidden.
    if (!settingOn("cursorDisabled") && ::kivo && !::kivo->shouldCursorBeHidden()) {
        Pockle.Cursor.enable();
        Pockle.Cursor.show();
    }
}
