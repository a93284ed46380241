/*
 * Keeps a marker prop on one of the named spots in the stage's playerMarker data. onBuild prepares
 * the visual, ring and shadow and keeps them hidden; onPostBuild then places the marker by the
 * last visited stage, and later releases and item uses move it through setNamedPosition. A move
 * starts the bounce, in which rise and fall start each other under one transition name. onUpdate
 * settles each frame what may be seen. _restY, the height of the spot itself, ties these together:
 * the shadow's size and a cancelled bounce both rely on it.
 */
#include "kivo/assets/scripts/player_marker.h"

#include <cmath>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/presentation/cinematic.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"

namespace display = engine::display;

namespace {

constexpr const char* kFlag = "currentPositionName";

double markerAlpha() {
    return settingNumber("playerMarkerAlpha", 1);
}

}  // namespace

bool PlayerMarker::hasMarkerData() const {
    return stage && stage->getData("playerMarker").is_object();
}

bool PlayerMarker::hiddenByOthers() const {
    return (kivo->frontend && kivo->frontend->isOpen()) || (kivo->cinematic && kivo->cinematic->isRunning());
}

// The setting is a share of the marker's scaled height: a visual 40 high at scale 0.5 with a
// setting of 0.25 bounces by 5. Without the setting the distance is 0, which scaleShadow has to
// allow for.
double PlayerMarker::bounceDistance() const {
    const auto& visual = prop->getVisual();
    // Measured unrotated and whether shown or not: the marker is hidden while a bounce starts.
    return visual->localBounds().height() * std::abs(visual->yScale) *
           settingNumber("playerMarkerBounceDistance", 0);
}

void PlayerMarker::onBuild() {
    if (!prop || !prop->getVisual()) return;
    const auto& visual = prop->getVisual();
    visual->alpha = markerAlpha();
    const double scale = settingNumber("playerMarkerScale", 1);
    visual->xScale = visual->yScale = scale;
    // With the anchor at the bottom edge, y is the point the marker stands on, and the shadow and
    // ring can be drawn at that same y.
    visual->anchorY = 1;
    _restY = visual->y;
    // Forgotten so that setNamedPosition does not take the saved name as unchanged and skip
    // placing the newly built visual.
    _current.reset();
    _bounceName = prop->getID() + "-bounce-" + prop->getUUID();
    makeRing();
    if (stage) stage->cancelTransition(_bounceName);
    makeShadow();
    prop->setVerb("talkTo");
    prop->setName("@~yourself@~");
    prop->setDescription("@~I'm not going to talk to myself.@~");
    // A second build of the same instance would otherwise leave two listeners, and each framework
    // event would be handled twice.
    if (_listener) engine::runtime().events().removeEventListener(_listener);
    _listener = engine::runtime().events().addEventListener(
        "kivo", [this](const Json& event) { return onFrameworkEvent(event); });
    // The name saved by an earlier move puts the marker back on that spot; a flag that is not a
    // string leads to "default".
    const Json flag = prop->getFlag(kFlag);
    setNamedPosition(flag.is_string() ? std::optional<std::string>(flag.get<std::string>()) : std::nullopt);
    if (_ring) _ring->isVisible = false;
    visual->isVisible = false;
    onUpdate(0);
}

void PlayerMarker::onPostBuild() {
    if (!prop || !prop->getVisual() || !stage) return;
    cancelBounce();
    if (_ring) _ring->isVisible = false;
    prop->getVisual()->isVisible = false;
    // The prop is looked at again when the timer fires, as it may have gone in the 50 ms between.
    // setNamedPosition hides the marker, so it can only be shown after that call.
    stage->performWithDelay(50, [this](const Json&) {
        if (!prop || !prop->getVisual()) return;
        setNamedPosition(kivo->theatre->getLastVisitedStageID());
        if (settingOn("playerMarkerEnabled") && !hiddenByOthers() && hasMarkerData())
            prop->getVisual()->isVisible = true;
        onUpdate(0);
    });
}

void PlayerMarker::cancelBounce() {
    if (!stage || _bounceName.empty()) return;
    // Asked before the cancel, since afterwards the transition can no longer be found and the
    // marker would not be put back on its rest height.
    const bool running = stage->getTransition(_bounceName);
    stage->cancelTransition(_bounceName);
    // A bounce stopped half-way would leave the marker in the air.
    if (running && prop && prop->getVisual()) prop->getVisual()->y = _restY;
}

// Moves the marker to a named spot, with no name meaning "default". The current name again moves
// nothing and starts no new bounce. A name without a spot leaves the marker where it is but still
// becomes the current name. If the stage has no marker data nothing is recorded, so a later call
// tries again.
void PlayerMarker::setNamedPosition(std::optional<std::string> name) {
    if (!prop || !prop->getVisual()) return;
    const auto& visual = prop->getVisual();
    visual->isVisible = false;
    if (_ring) _ring->isVisible = false;
    const std::string wanted = name.value_or("default");
    if (!_current || *_current != wanted) {
        _positions = stage ? stage->getData("playerMarker") : Json();
        if (_positions.is_object()) {
            if (_positions.contains(wanted) && _positions[wanted].is_object()) {
                const Json& at = _positions[wanted];
                prop->setPosition(at.value("x", 0.0), at.value("y", 0.0), true);
                // Taken before cancelBounce runs, which would otherwise pull a bouncing marker
                // back to the height of the spot it has just left.
                _restY = visual->y;
            }
            // The shadow is made anew at the new spot because scaleShadow changes only its size,
            // not its place.
            makeShadow();
            if (settingOn("playerMarkerBounceEnabled") && !settingOn("playerMarkerSubtleMode")) {
                cancelBounce();
                // Read again after the cancel, when a marker caught in the air is back on its rest
                // height.
                _restY = visual->y;
                if (stage) stage->performWithDelay(50, [this](const Json&) { rise(); });
            }
            _current = wanted;
            prop->setFlag(kFlag, wanted);
        }
    }
    onUpdate(0);
}

bool PlayerMarker::hasNamedPosition(std::string_view name) const {
    return _positions.is_object() && _positions.contains(std::string(name));
}

Json PlayerMarker::getNamedPosition(std::string_view name) const {
    return hasNamedPosition(name) ? _positions[std::string(name)] : Json::object();
}

// Going up takes a quarter of the bounce time and coming down the whole of it: 800 gives 200 ms up
// and 800 ms down. Both steps are relative to the present y, so the pair ends where it began as
// long as the distance stays the same. Each step checks the subtle mode, and turning that on ends
// the loop at the next step.
void PlayerMarker::rise() {
    if (!prop || !prop->getVisual() || settingOn("playerMarkerSubtleMode") || !stage) return;
    const auto& visual = prop->getVisual();
    engine::TransitionParams params;
    params.time = settingNumber("playerMarkerBounceTime", 0) * 0.25;
    params.easing = "outQuad";
    params.values = {{"y", visual->y - bounceDistance()}};
    params.onComplete = [this] { fall(); };
    stage->newTransition(visual, params, "to", _bounceName);
}

void PlayerMarker::fall() {
    if (!prop || !prop->getVisual() || settingOn("playerMarkerSubtleMode") || !stage) return;
    const auto& visual = prop->getVisual();
    engine::TransitionParams params;
    params.time = settingNumber("playerMarkerBounceTime", 0);
    params.easing = "outBounce";
    params.values = {{"y", visual->y + bounceDistance()}};
    params.onComplete = [this] { rise(); };
    stage->newTransition(visual, params, "to", _bounceName);
}

void PlayerMarker::makeShadow() {
    if (!prop || !prop->getVisual()) return;
    const auto& visual = prop->getVisual();
    if (!settingOn("playerMarkerShadowEnabled") || !visual->parent()) return;
    if (_shadow) _shadow->removeSelf();
    // A quarter of the scaled width serves as the radius, so the shadow is at most half as wide as
    // the marker: 40 wide at scale 0.5 gives a radius of 5.
    const double width = visual->localBounds().width() * std::abs(visual->xScale);
    _shadow = display::newCircle(visual->parent(), visual->x, visual->y, width / 4);
    _shadow->setFillColor({0, 0, 0, static_cast<float>(0.5 * visual->alpha)});
    visual->toFront();
    scaleShadow();
}

void PlayerMarker::scaleShadow() {
    if (!_shadow || !prop || !prop->getVisual()) return;
    const double distance = bounceDistance();
    // The rest height stands for 0.1 and the top of the bounce for 1, so the shadow grows as the
    // marker rises. A distance of 0 would make the source range empty, hence the fixed 0.1.
    const double s = distance > 0 ? pockle::MathsLibrary::normaliseAcrossRanges(prop->getVisual()->y, _restY,
                                                                                _restY - distance, 0.1, 1)
                                  : 0.1;
    _shadow->xScale = s;
    _shadow->yScale = s * 0.5;
    _shadow->toFront();
}

void PlayerMarker::makeRing() {
    if (!prop || !prop->getVisual() || !prop->getVisual()->parent()) return;
    const auto& visual = prop->getVisual();
    if (_ring) _ring->removeSelf();
    _ring = display::newCircle(visual->parent(), visual->x, visual->y,
                               visual->localBounds().width() * std::abs(visual->xScale) / 4);
    _ring->yScale = 0.5;
    _ring->setStrokeWidth(1);
    _ring->setStrokeColor({1, 1, 1, 0.75f});
    _ring->setFillColor({1, 1, 1, 0});
    _ring->isVisible = false;
}

void PlayerMarker::onUpdate(double) {
    if (!prop || !prop->getVisual()) return;
    const auto& visual = prop->getVisual();
    scaleShadow();
    // scaleShadow has just raised the shadow, so the marker is raised after it to stay on top.
    visual->toFront();
    if (settingOn("playerMarkerShadowEnabled") && !_shadow) {
        makeShadow();
        visual->anchorY = 1;
    }
    if (_shadow) _shadow->isVisible = visual->isVisible;
    // This method only ever hides the marker; showing it is left to onPostBuild and the framework
    // events.
    if (!settingOn("playerMarkerEnabled") || hiddenByOthers()) visual->isVisible = false;
    if (!_ring) makeRing();
    if (!_ring) return;
    _ring->isVisible = false;
    if (settingOn("playerMarkerEnabled") && settingOn("playerMarkerSubtleMode") && !hiddenByOthers() &&
        hasMarkerData()) {
        _ring->toFront();
        // Until a spot has been recorded the ring has no place to mark and stays hidden.
        if (_current) {
            _ring->x = visual->x;
            _ring->y = visual->y;
            _ring->isVisible = true;
        }
        visual->isVisible = false;
        if (_shadow) _shadow->isVisible = false;
    }
}

void PlayerMarker::onPropRelease(Prop& target, const Json&) {
    if (hasNamedPosition(target.getID())) setNamedPosition(target.getID());
}

void PlayerMarker::onItemUse(const std::string& itemId, Prop&, const Json&) {
    if (hasNamedPosition(itemId)) setNamedPosition(itemId);
}

// Hides the marker while a photo is taken and brings it back only if it was visible before.
// Closing the frontend shows it again, because onUpdate hid it while the menu was open. The answer
// is false, so other listeners still receive the event.
bool PlayerMarker::onFrameworkEvent(const Json& event) {
    if (!prop || !prop->getVisual() || !event.is_object()) return false;
    const auto& visual = prop->getVisual();
    const std::string type = event.value("type", ""), phase = event.value("phase", "");
    if (type == "camera") {
        if (phase == "prePhoto") {
            _wasVisible = visual->isVisible;
            visual->isVisible = false;
        } else if (phase == "postPhoto") {
            if (_wasVisible && settingOn("playerMarkerEnabled") && hasMarkerData()) visual->isVisible = true;
        }
        if (_shadow) _shadow->isVisible = visual->isVisible;
        if (stage) stage->refresh();
    } else if (type == "frontend" && phase == "closed") {
        if (settingOn("playerMarkerEnabled") && hasMarkerData()) visual->isVisible = true;
    }
    return false;
}

void PlayerMarker::removeExtras() {
    if (_ring) _ring->removeSelf();
    if (_shadow) _shadow->removeSelf();
    _ring.reset();
    _shadow.reset();
}

void PlayerMarker::onDestroy() {
    // One instance serves every build: a stage built again before the old one goes (it is
    // destroyed a frame later) has already taken the script over.
    if (stage && !stage->isDestroyed()) return;
    removeExtras();
    if (_listener) engine::runtime().events().removeEventListener(_listener);
    // Zero stands for no listener, so a later onBuild does not try to remove this one again.
    _listener = 0;
    if (stage && !_bounceName.empty()) stage->cancelTransition(_bounceName);
}

KIVO_PROP_SCRIPT(PlayerMarker, "kivo.assets.scripts.playerMarker")
