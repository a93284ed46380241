/*
 * Slides two black bars over the top and bottom of the screen for a scripted scene, hides the HUD
 * and inventory meanwhile and claims input until the scene is over. start and stop take the same
 * path: cancel running slides, then place the bars at once or slide them, and finish the work when
 * they have arrived. The bars are built on first need and kept until destroy. _isStarted goes on
 * before the bars move in and off only after they have left.
 */
#include "kivo/presentation/cinematic.h"

#include <utility>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/rect.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"

namespace {

constexpr const char* kTopSlide = "cinematic-topBar";
constexpr const char* kBottomSlide = "cinematic-bottomBar";

// Calling an empty std::function throws, so optional callbacks go through this check.
void call(const Cinematic::Callback& callback) {
    if (callback) callback();
}

}  // namespace

Cinematic::Cinematic() : Cinematic(readGameConfig("cinematic")) {}

Cinematic::Cinematic(Json config) {
    if (!config.is_object()) config = Json::object();
    _barSize = configNumber(config, "barSize", 40);
    _transitionTime = configNumber(config, "transitionTime", 500);
}

Cinematic::~Cinematic() {
    // The completion handler of a slide holds this, so no slide may be left running when the
    // object goes.
    cancelSlides();
    if (_group) _group->removeSelf();
}

void Cinematic::makeBars() {
    // The group doubles as the mark that the bars exist, so place and slide can both call this
    // freely.
    if (_group) return;
    namespace display = engine::display;
    const auto& screen = display::Display::current();
    _group = display::newGroup(nullptr);
    // Twice the content width carries the centred bars past both sides: with a width of 320 they
    // run from -160 to 480.
    const double width = screen.contentWidth() * 2;
    _top = display::newRect(_group.get(), screen.contentCenterX(), topY(false), width, _barSize);
    _bottom = display::newRect(_group.get(), screen.contentCenterX(), bottomY(false), width, _barSize);
    for (const auto& bar : {_top, _bottom}) bar->setFillColor({0, 0, 0, 1});
}

double Cinematic::topY(bool onScreen) const {
    const double safeTop = engine::display::Display::current().safeScreenOriginY();
    // With a bar of 40 and a safe origin of 20 the centre is at 40 when shown and at -20 when
    // hidden, where the lower edge just touches 0.
    return onScreen ? _barSize / 2 + safeTop : -_barSize / 2;
}

double Cinematic::bottomY(bool onScreen) const {
    const auto& screen = engine::display::Display::current();
    return onScreen ? screen.contentHeight() - _barSize / 2 - screen.safeScreenOriginY()
                    : screen.contentHeight() + _barSize / 2;
}

void Cinematic::place(bool onScreen) {
    makeBars();
    _top->y = topY(onScreen);
    _bottom->y = bottomY(onScreen);
}

void Cinematic::cancelSlides() {
    // Only the entries under our names: the library cancels everything when given no name.
    if (Pockle.Transition.get(kTopSlide)) Pockle.Transition.cancel(kTopSlide);
    if (Pockle.Transition.get(kBottomSlide)) Pockle.Transition.cancel(kBottomSlide);
}

void Cinematic::slide(bool onScreen, Callback done) {
    makeBars();
    engine::TransitionParams top;
    top.time = _transitionTime;
    top.values = {{"y", topY(onScreen)}};
    Pockle.Transition.to(_top, std::move(top), kTopSlide);
    engine::TransitionParams bottom;
    bottom.time = _transitionTime;
    bottom.values = {{"y", bottomY(onScreen)}};
    // Both slides last equally long, so the bottom one alone carries the completion and done runs
    // once. It is called unchecked, so it must not be empty; start and stop both pass a lambda.
    bottom.onComplete = [this, onScreen, done = std::move(done)] {
        place(onScreen);
        cancelSlides();
        done();
    };
    Pockle.Transition.to(_bottom, std::move(bottom), kBottomSlide);
}

void Cinematic::showTools() {
    if (kivo && kivo->hud) kivo->hud->show();
    if (kivo && kivo->inventory) kivo->inventory->show();
}

void Cinematic::start(Callback callback, bool instant) {
    cancelSlides();
    _isStarted = true;
    if (kivo) {
        if (kivo->hud) kivo->hud->hide();
        if (kivo->inventory) kivo->inventory->hide();
        if (kivo->theatre) kivo->theatre->clearPrimaryProp();
    }
    if (instant) {
        place(true);
        call(callback);
        return;
    }
    slide(true, [callback = std::move(callback)] { call(callback); });
}

void Cinematic::stop(Callback callback, bool instant) {
    cancelSlides();
    auto finish = [this, callback = std::move(callback)] {
        _isStarted = false;
        showTools();
        call(callback);
    };
    if (instant) {
        place(false);
        finish();
        return;
    }
    slide(false, std::move(finish));
}

void Cinematic::postInit() {
    stop(nullptr, true);
}

void Cinematic::destroy() {
    // An instant stop builds the bars if they are missing, so the group is removed only after it.
    stop(nullptr, true);
    cancelSlides();
    if (_group) _group->removeSelf();
    _group = nullptr;
    _top = _bottom = nullptr;
}

void Cinematic::update(double) {
    if (_group) _group->toFront();
    // A caption spoken during the scene is read over the bars, not hidden under them.
    if (_group && kivo && kivo->messages) kivo->messages->toFront();
}

bool Cinematic::input(const Json&) {
    return _isStarted;
}

bool Cinematic::tap(const Json&) {
    return _isStarted;
}

bool Cinematic::touch(const Json&) {
    return _isStarted;
}
