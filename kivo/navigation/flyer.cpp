/*
 * Shows one picture or display object that can be dragged, turned, scaled and thrown away. The
 * constructor puts the source into _group as _content; without content there is no placing,
 * outline or buttons. input() offers an event to the buttons first and then to the body, while
 * update() brings the buttons, the attachments' alpha and the position back into line. These steps
 * share the group's x, y, rotation and scale, and clampPosition() decides where it may stand.
 * destroy() clears the group, which is why the methods test it first.
 */
#include "kivo/navigation/flyer.h"

#include <algorithm>
#include <cmath>

#include "engine/display/factory.h"
#include "engine/display/image.h"
#include "engine/display/rect.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/navigation/flyers.h"
#include "kivo/photos/photo_album.h"
#include "kivo/services/input.h"
#include "kivo/stage/outline.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/ui/ui.h"

namespace display = engine::display;
using pockle::MathsLibrary;
using MPoint = pockle::maths::Point;

namespace {

// An event without numeric x and y gives nothing, and input() and tap() then decline it.
std::optional<display::Point> eventPoint(const Json& event) {
    if (!event.is_object() || !event.contains("x") || !event.contains("y") || !event["x"].is_number() ||
        !event["y"].is_number())
        return std::nullopt;
    return display::Point{event["x"].get<double>(), event["y"].get<double>()};
}

// A missing phase gives an empty string, which input() treats like "pressed".
std::string phaseOf(const Json& event) {
    return event.is_object() && event.contains("phase") && event["phase"].is_string()
               ? event["phase"].get<std::string>()
               : std::string();
}

double distance(double ax, double ay, double bx, double by) {
    return std::hypot(bx - ax, by - ay);
}

double angle(double fx, double fy, double tx, double ty) {
    return MathsLibrary::angleBetweenVectors(MPoint{fx, fy}, MPoint{tx, ty}).value_or(0);
}

std::string poiSection() {
    Stage* stage = kivo && kivo->theatre ? kivo->theatre->getCurrentStage() : nullptr;
    // Ties the points of interest to the current stage; with no stage the section is just
    // "stage-".
    return "stage-" + (stage ? stage->getID() : std::string());
}

}  // namespace

Flyer::Flyer(Source source, std::string_view name, display::Group* parent,
             std::optional<engine::files::Base> baseDir, bool resizable, bool freeRoaming,
             ButtonCallback onButton)
    : _source(std::move(source)),
      _name(name),
      _resizable(resizable),
      _freeRoaming(freeRoaming),
      _onButton(std::move(onButton)) {
    if (kivo && kivo->flyers) _definition = kivo->flyers->getFlyerDefinition(_name);
    _group = display::newGroup(parent);
    // Taken out of the parent while it is set up and inserted again at the end. Without a parent
    // it stays detached.
    _group->removeSelf();

    const std::string* path = std::get_if<std::string>(&_source);
    if (path) {
        engine::files::Path file = *path;
        // Resource paths are used as given. Others are resolved against their directory, falling
        // back to the plain path if that fails.
        if (baseDir && *baseDir != engine::files::Base::Resource)
            file = engine::files::pathFor(*path, *baseDir).value_or(engine::files::Path(*path));
        auto natural = display::Image::fromFile(file);
        if (natural && natural->texture() && !natural->isStandIn()) {
            _realWidth = natural->width();
            _realHeight = natural->height();
            _content = display::newImageRect(_group.get(), file, _realWidth, _realHeight);
        }
    } else if (auto object = std::get<display::DisplayObjectPtr>(_source)) {
        // The size is read while the object is still in its old parent, before it is moved and its
        // position reset.
        const auto bounds = object->contentBounds();
        _realWidth = bounds.width();
        _realHeight = bounds.height();
        object->removeSelf();
        _group->insert(object);
        object->x = 0;
        object->y = 0;
        _content = object;
    }

    if (_content) {
        _content->x += configNumber(_definition, "contentOffset", 0);
        if (kivo && kivo->flyers) {
            // The content must already be in the group, because clampPosition() measures it. The
            // outline does not exist yet, so this first clamp uses the group's own bounds.
            const auto [x, y] = kivo->flyers->getFreePosition(*this);
            const auto [cx, cy] = clampPosition(x, y);
            _group->x = cx;
            _group->y = cy;
        }
        if (kivo && kivo->input) kivo->input->registerPointOfInterest(poiSection(), _group, "flyer-" + _name);
        if (kivo) {
            if (path) kivo->applyMask(_content, Json(*path));
            kivo->applyModeFilter(_content);
        }
        const bool fromResources = !baseDir || *baseDir == engine::files::Base::Resource;
        if (path && fromResources) {
            auto outline = std::make_unique<Outline>(_content, *path);
            // An outline that could not be created is dropped, so other methods may take a
            // non-null _outline as usable.
            if (outline->created()) _outline = std::move(outline);
        }
    }
    if (parent) parent->insert(_group);
    if (_content && _freeRoaming) makeButtons();
}

Flyer::~Flyer() {
    destroy();
}

void Flyer::makeButtons() {
    const double side = _realWidth / 10;
    // The three arrays are read with one index, so a new button needs an entry in each at the same
    // place, and a higher loop limit.
    const char* icons[] = {"button-close-default.png", "button-rotate-default.png",
                           "button-scale-default.png", "button-delete-default.png"};
    const char* ids[] = {"close", "rotate", "scale", "delete"};
    std::shared_ptr<ui::Button>* slots[] = {&_closeButton, &_rotateButton, &_scaleButton, &_deleteButton};
    for (int i = 0; i < 4; ++i) {
        ui::ButtonParams params;
        params.id = ids[i];
        params.parent = _group.get();
        params.width = params.height = side;
        params.text = "";
        params.icon = std::string("images/photoAlbum/") + icons[i];
        auto button = ui::newButton(std::move(params));
        if (kivo && kivo->input)
            kivo->input->registerPointOfInterest(poiSection(), button,
                                                 std::string("flyer-") + ids[i] + "-" + _name);
        *slots[i] = std::move(button);
    }
    placeButtons();
}

// Focus counts as being over the button, so a press that slides off it still belongs to it until
// the focus ends.
bool Flyer::over(const std::shared_ptr<ui::Button>& button, double x, double y) {
    // Its back, not the group: the empty label may stand taller than a small button.
    return button && (button->back()->contentBounds().contains(x, y) || button->isFocus);
}

void Flyer::placeButtons() {
    // The four buttons are made together, so testing one stands for all of them.
    if (!_content || !_closeButton) return;
    const double w = _realWidth, h = _realHeight, s = _realWidth / 10;
    const double cx = _content->x, cy = _content->y;
    // Each button's centre lies half a side beyond a corner. For content of 300 by 200 centred at
    // 0 the side is 30, and this one goes to x 165, y -115.
    _closeButton->x = cx + w / 2 + s / 2;
    _closeButton->y = cy - h / 2 - s / 2;
    _rotateButton->x = cx + w / 2 + s / 2;
    _rotateButton->y = cy + h / 2 + s / 2;
    _scaleButton->x = cx - w / 2 - s / 2;
    _scaleButton->y = cy + h / 2 + s / 2;
    _deleteButton->x = cx - w / 2 - s / 2;
    _deleteButton->y = cy - h / 2 - s / 2;
}

void Flyer::update(double delta) {
    if (!_group) return;
    if (_outline) _outline->update(delta);
    // Only the flyer being handled passes its alpha on; otherwise two flyers attached to each
    // other would overwrite one another's value.
    const bool handled = _primary || (kivo && kivo->flyers && kivo->flyers->_lastTouchedFlyer.get() == this);
    if (handled)
        for (const auto& weak : _attachments)
            if (auto other = weak.lock(); other && other->_group) other->_group->alpha = _group->alpha;
    placeButtons();
    // Repeated on each update because scale() and setCentre() change the group without clamping
    // it.
    const auto [x, y] = clampPosition(_group->x, _group->y);
    _group->x = x;
    _group->y = y;
}

std::pair<double, double> Flyer::clampPosition(double x, double y) {
    // Fetched once and then kept, so bounds that change later do not reach this flyer.
    if (!_validBounds && kivo && kivo->flyers) _validBounds = kivo->flyers->getBounds();
    if (!_validBounds || _freeRoaming || !_group) return {x, y};
    const auto local = _group->localBounds();
    // A mirrored group has a negative scale, but its width must stay positive.
    double w = local.width() * std::abs(_group->xScale);
    double h = local.height() * std::abs(_group->yScale);
    // When the outline can give a size, that replaces the group's bounds.
    if (_outline)
        if (auto size = _outline->getSize()) std::tie(w, h) = *size;
    double xMin = 0, xMax = 0;
    if (_definition.is_object() && _definition.contains("boundsOffset")) {
        const Json offset = configRecord(_definition, "boundsOffset");
        xMin = configNumber(offset, "xMin", 0);
        xMax = configNumber(offset, "xMax", 0);
    }
    const auto& b = *_validBounds;
    // The offset moves the edge that is tested. With a left bound of 0, w 100, xMin 10 and x 30
    // the edge is at -10, so x becomes 40 and the edge lands on 0.
    if (x - w / 2 + xMin < b.xMin)
        x = b.xMin + w / 2 - xMin;
    else if (x + w / 2 + xMax > b.xMax)
        x = b.xMax - w / 2 - xMax;
    if (y - h / 2 < b.yMin)
        y = b.yMin + h / 2;
    else if (y + h / 2 > b.yMax)
        y = b.yMax - h / 2;
    return {x, y};
}

bool Flyer::pointInBounds(double x, double y) const {
    if (!_group || !_content) return false;
    // The outline, when there is one, decides alone; the turned rectangle below is the fallback.
    if (_outline) return _outline->pointInBounds(x, y);
    const auto local = _group->localBounds();
    return MathsLibrary::pointInRotatedRectangle(x, y, MPoint{_group->x, _group->y},
                                                 local.width() * std::abs(_group->xScale),
                                                 local.height() * std::abs(_group->yScale), _group->rotation);
}

bool Flyer::isAttached(const Flyer& flyer) const {
    // An expired attachment locks to null and so never equals the address of a living flyer.
    return std::any_of(_attachments.begin(), _attachments.end(),
                       [&](const auto& weak) { return weak.lock().get() == &flyer; });
}

void Flyer::scale(double xScale, std::optional<double> yScale) {
    if (!_group) return;
    _group->xScale = xScale;
    // With one factor given, both axes get the same scale.
    _group->yScale = yScale.value_or(xScale);
}

std::pair<double, double> Flyer::getCentre() const {
    return _group ? std::pair{_group->x, _group->y} : std::pair{0.0, 0.0};
}

void Flyer::setCentre(double x, double y) {
    if (!_group) return;
    _group->x = x;
    _group->y = y;
}

void Flyer::startMoving() {
    toFront();
    _moving = true;
}

void Flyer::stopMoving() {
    _moving = false;
    // Without these two points input() skips its drag step until the next press.
    _dragGroup.reset();
    _dragPointer.reset();
}

void Flyer::deselect() {
    stopMoving();
    stopRotating();
    stopResizing();
}

void Flyer::toFront() {
    if (!_group) return;
    _group->toFront();
    // Walks backwards, so the first attachment is raised last and ends up above the others.
    for (auto it = _attachments.rbegin(); it != _attachments.rend(); ++it)
        if (auto other = it->lock(); other && other->_group) other->_group->toFront();
    if (_outline) _outline->toFront();
    for (auto* button : {_closeButton.get(), _rotateButton.get(), _scaleButton.get()})
        if (button) button->toFront();
}

// Ids are compared as text, so the number 3 and the string "3" are the same touch. Two events
// without an id also compare equal and count as one touch.
std::optional<std::string> Flyer::touchId(const Json& event) {
    if (!event.contains("id") || event["id"].is_null()) return std::nullopt;
    return event["id"].is_string() ? event["id"].get<std::string>() : event["id"].dump();
}

bool Flyer::buttonBranch(ui::Button& button, const Json& event, const char* id) {
    const std::string phase = phaseOf(event);
    // A disabled button never gains focus, so it never fires; it still covers its area.
    if (phase == "justReleased" && button.isFocus && !button.isDisabled()) {
        // Removing the flyer may release its last owner, yet _onButton and the button are still
        // used afterwards, so this reference keeps the object alive. It requires the flyer to be
        // held by a shared_ptr.
        auto self = shared_from_this();
        throwAway();
        if (_onButton) _onButton({{"id", id}, {"phase", phase}});
    }
    button.input(event);
    return true;
}

bool Flyer::input(const Json& event) {
    // While the photo album is open the flyer leaves the event to others.
    if (kivo && kivo->photoAlbum && kivo->photoAlbum->isOpen()) return false;
    const auto p = eventPoint(event);
    if (!p || !_group) return false;
    const std::string phase = phaseOf(event);

    if (over(_closeButton, p->x, p->y)) return buttonBranch(*_closeButton, event, "close");
    if (over(_deleteButton, p->x, p->y)) return buttonBranch(*_deleteButton, event, "delete");
    if (over(_rotateButton, p->x, p->y)) {
        if (phase == "justPressed") {
            // Keeps the pointer's angle and the rotation at the press, so each later event is
            // worked out from the start and errors do not add up.
            _rotateOrigin = std::pair{angle(p->x, p->y, _group->x, _group->y), _group->rotation};
        } else if (_rotateButton->isFocus && _rotateOrigin) {
            // With a rotation of 10, a press at angle 40 and the pointer now at 70, the result is
            // 10 + 70 - 40 = 40.
            _group->rotation =
                _rotateOrigin->second + angle(p->x, p->y, _group->x, _group->y) - _rotateOrigin->first;
            if (phase == "justReleased") {
                _rotateOrigin.reset();
                if (_onButton) _onButton({{"id", "rotate"}, {"phase", phase}});
            }
        }
        _rotateButton->input(event);
        return true;
    }
    if (over(_scaleButton, p->x, p->y)) {
        if (phase == "justPressed") {
            const auto shown = _content->contentBounds();
            // The button sits at the lower left, so the pivot is set one shown width to the right
            // and one height up, towards the opposite corner.
            const double px = p->x + shown.width(), py = p->y - shown.height();
            _scaleOrigin = ScaleOrigin{px, py, _group->xScale, distance(p->x, p->y, px, py)};
        } else if (_scaleButton->isFocus && _scaleOrigin && _scaleOrigin->distance > 0) {
            // The scale follows the distance from the pivot: 200 at the press and 300 now turn a
            // scale of 1 into 1.5. The test above keeps a zero distance from being a divisor.
            const double s = _scaleOrigin->scale * distance(p->x, p->y, _scaleOrigin->px, _scaleOrigin->py) /
                             _scaleOrigin->distance;
            // The lower limit keeps the flyer from being shrunk to nothing by this button.
            scale(std::max(s, kMinimumScale));
        }
        if (phase == "justReleased") _scaleOrigin.reset();
        _scaleButton->input(event);
        return true;
    }

    // Focus keeps a drag going when the pointer runs ahead of the picture; without it, a point
    // outside is left to others.
    if (!pointInBounds(p->x, p->y) && !_focus) return false;
    if (phase == "justPressed") {
        engine::runtime().events().dispatchEvent({{"name", "kivo"}, {"type", "flyer"}, {"phase", "moved"}});
        _dragGroup = display::Point{_group->x, _group->y};
        _dragPointer = *p;
        _focus = true;
        _group->alpha = 0.75;
        startMoving();
        const auto id = touchId(event);
        if (_twoTouch) {
            // Only a touch with a different id can become the second one, and a third is ignored
            // while two are known.
            if (_twoTouch->first.id != id && !_twoTouch->second) {
                _twoTouch->second = Touch{id, p->x, p->y, p->x, p->y};
                _twoTouch->startDistance =
                    distance(_twoTouch->first.startX, _twoTouch->first.startY, p->x, p->y);
                _twoTouch->startAngle = angle(_twoTouch->first.startX, _twoTouch->first.startY, p->x, p->y);
            }
        } else {
            // Saves the pose at the first touch. Two-finger turning and scaling are reckoned from
            // these values and not from the previous event.
            _twoTouch = TwoTouch{Touch{id, p->x, p->y, p->x, p->y},
                                 std::nullopt,
                                 _group->rotation,
                                 _group->xScale,
                                 _group->yScale,
                                 _group->x,
                                 _group->y};
        }
    } else if ((phase.empty() || phase == "pressed") && _focus) {
        if (_moving && _dragGroup && _dragPointer) {
            // The event's own start point is preferred, with the recorded press as the fallback.
            const double sx = event.contains("xStart") && event["xStart"].is_number()
                                  ? event["xStart"].get<double>()
                                  : _dragPointer->x;
            const double sy = event.contains("yStart") && event["yStart"].is_number()
                                  ? event["yStart"].get<double>()
                                  : _dragPointer->y;
            // Keeps the grip where the press was: with the group at 100, a press at 40 and the
            // pointer at 55, x becomes 115.
            _group->x = p->x - sx + _dragGroup->x;
            _group->y = p->y - sy + _dragGroup->y;
        }
        if (_resizable && _twoTouch) {
            auto& t = *_twoTouch;
            // With two touches the midpoint places the flyer, so the one-finger drag has to end.
            if (t.second) stopMoving();
            const auto id = touchId(event);
            bool mine = false;
            if (t.first.id == id) {
                t.first.x = p->x;
                t.first.y = p->y;
                mine = true;
            } else if (t.second && t.second->id == id) {
                t.second->x = p->x;
                t.second->y = p->y;
                mine = true;
            }
            // An event from a touch that is neither of the two changes no pose.
            if (t.second && mine) {
                if (!_rotating) startRotating();
                if (!_resizing) startResizing();
                _group->rotation =
                    t.rotation + angle(t.first.x, t.first.y, t.second->x, t.second->y) - t.startAngle;
                // Touches that began at one point give no distance to compare with: keep the scale.
                if (t.startDistance > 0) {
                    // Fingers that began 100 apart and are now 150 apart turn a scale of 0.8 into
                    // 1.2.
                    const double s =
                        t.xScale * distance(t.first.x, t.first.y, t.second->x, t.second->y) / t.startDistance;
                    scale(s);
                }
                _group->x = (t.first.x + t.second->x) / 2;
                _group->y = (t.first.y + t.second->y) / 2;
            }
        }
        const auto [x, y] = clampPosition(_group->x, _group->y);
        _group->x = x;
        _group->y = y;
    } else if (phase == "justReleased" && _focus) {
        // Lifting either finger ends the whole gesture; the one still down has no effect until a
        // new press.
        if (_twoTouch) {
            stopResizing();
            stopRotating();
            _twoTouch.reset();
        }
        _focus = false;
        _group->alpha = 1;
        stopMoving();
    }
    // Claims the event even when no branch acted on it, since the point lies on the flyer or the
    // flyer has focus.
    return true;
}

bool Flyer::tap(const Json& event) {
    const auto p = eventPoint(event);
    // Having a point also shows that the event is an object, which value() requires, so that test
    // comes first.
    if (!p || event.value("numTaps", 0) != 2 || !pointInBounds(p->x, p->y)) return false;
    throwAway();
    return true;
}

void Flyer::throwAway() {
    // Keeps this object alive until the end, since removeFlyer() may release its owner while
    // members are still needed.
    auto self = shared_from_this();
    while (!_attachments.empty()) {
        auto other = _attachments.back().lock();
        // Popped before the removal, so a call that comes back here finds a shorter list and the
        // loop is sure to end.
        _attachments.pop_back();
        if (other && kivo && kivo->flyers) kivo->flyers->removeFlyer(other->getName());
    }
    if (kivo && kivo->flyers) kivo->flyers->removeFlyer(_name);
}

void Flyer::destroy() {
    // The outline was built on content inside the group, so it goes first. Both pointers are
    // cleared, which lets the destructor call this again without effect.
    if (_outline) {
        _outline->destroy();
        _outline.reset();
    }
    if (_group) {
        _group->removeSelf();
        _group.reset();
    }
}
