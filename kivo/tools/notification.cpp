/*
 * Builds a hidden box of text with a close mark, then shows, moves and clears it in answer to
 * "kivo" events, an optional delay and presses. The event handler compares each event with the
 * triggers in _params and calls show or clear. An unforced show first asks mayShow, which reads
 * the flag tables that show and clear write under the notification's id. Slides and nudges run as
 * transitions whose ids are kept, so destroy can cancel callbacks that capture this. After the
 * slide out, the finished hook hands the object back to its owner.
 */
#include "kivo/tools/notification.h"

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/services/audio.h"
#include "kivo/services/fonts.h"
#include "kivo/services/language.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/ui/style.h"

namespace d = engine::display;

namespace {

constexpr const char* kStagePrefix = "game-stages-";
// Each of these flags holds an object with notification ids as keys. mayShow tests only whether
// the key is there, not its value.
constexpr const char* kShown = "notifications-shownNotifications";
constexpr const char* kCleared = "notifications-clearedNotifications";

// Turns "game-stages-attic" into "attic", so params can use bare stage names. Each erase shortens
// the text, so the loop ends.
std::string withoutPrefix(std::string text) {
    const std::string prefix = kStagePrefix;
    for (auto at = text.find(prefix); at != std::string::npos; at = text.find(prefix))
        text.erase(at, prefix.size());
    return text;
}

// Lets an id written as the number 7 match the text "7"; null becomes empty text.
std::string asText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

// A trigger value is one name or a list of names; ids are compared as text.
bool listed(const Json& value, const std::string& name) {
    if (value.is_array()) {
        for (const auto& entry : value)
            if (asText(entry) == name) return true;
        return false;
    }
    return !value.is_null() && asText(value) == name;
}

bool on(const Json& params, std::string_view key) {
    auto it = params.find(key);
    return it != params.end() && truthy(*it);
}

// A missing service or a value that isn't an object gives an empty object, so callers can look up
// and add keys without further tests.
Json flagRecord(const char* key) {
    if (!::kivo || !::kivo->flags) return Json::object();
    Json value = ::kivo->flags->get(key);
    return value.is_object() ? value : Json::object();
}

// Grayscale wins when both modes are on. The conversion yields three channels, so alpha is carried
// over from the input. With snapshots on, the colour stays as it is.
d::Rgba modeColour(d::Rgba colour) {
    if (settingOn("graphicsUseSnapshots")) return colour;
    const bool grey = settingOn("graphicsGrayscaleModeEnabled");
    const bool sepia = !grey && settingOn("graphicsSepiaModeEnabled");
    if (!grey && !sepia) return colour;
    const auto c = grey ? pockle::ColourLibrary::rgbToGrayscale(colour.r, colour.g, colour.b)
                        : pockle::ColourLibrary::rgbToSepia(colour.r, colour.g, colour.b);
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), colour.a};
}

void play(std::string_view sound, const Json& options = nullptr) {
    if (!::kivo || !::kivo->audio) return;
    if (options.is_object())
        ::kivo->audio->play(sound, options);
    else
        ::kivo->audio->play(sound);
}

}  // namespace

// Params that aren't an object become an empty one, so later lookups can count on an object.
Notification::Notification(Json params, Hooks hooks)
    : _params(params.is_object() ? std::move(params) : Json::object()), _hooks(std::move(hooks)) {
    _id = asText(_params.value("id", Json()));
    const auto& screen = d::Display::current();
    const double W = screen.contentWidth();
    const double H = screen.contentHeight();
    const d::Rgba white = modeColour(ui::style::palette::parchment);
    const d::Rgba black = modeColour(ui::style::palette::night);
    const bool dyslexic = settingOn("accessibilityOpenDyslexicFontEnabled");
    const std::string font = ::kivo && ::kivo->fonts
                                 ? ::kivo->fonts->get(asText(_params.value("font", Json())))
                                 : asText(_params.value("font", Json()));

    _group = d::newGroup(nullptr);
    // On a 480 by 320 screen the box is 312 by 32, with a font size of 11.2 (8.4 with the dyslexic
    // font) and text wrapped at 296.
    const double boxW = 0.65 * W, boxH = 0.1 * H;
    _box = d::newRoundedRect(_group.get(), 0, 0, boxW, boxH, 0.01 * H);
    _box->setFill(d::Paint::solid({black.r, black.g, black.b, 0.85f}));
    _box->setStrokeColor(modeColour(ui::style::palette::brass));
    _box->setStrokeWidth(1);

    d::Text::Options text;
    const std::string raw = asText(_params.value("text", Json()));
    // Without the language service the raw text is shown as it stands.
    text.text = ::kivo && ::kivo->language ? ::kivo->language->get(raw) : raw;
    text.font = font;
    text.fontSize = 0.35 * boxH * (dyslexic ? 0.75 : 1);
    text.width = boxW - boxH / 2;
    text.align = "center";
    _text = d::newText(_group.get(), text);
    _text->setFillColor(white);
    _group->x = W / 2;

    // Measured before the close mark exists, so only the box and its text count, and text that
    // overflows the box makes a larger mark. With a height of 32 and a box 312 wide, the radius is
    // 8 and the centre (152, -12), just inside the top right corner.
    const double height = _group->contentBounds().height();
    const double radius = 0.25 * height;
    _closeMark = d::newCircle(_group.get(), boxW / 2 - radius / 2, -boxH / 2 + radius / 2, radius);
    _closeMark->setFill(d::Paint::solid(black));
    _closeMark->setStrokeColor(modeColour(ui::style::palette::brass));
    _closeMark->setStrokeWidth(1);
    d::Text::Options mark;
    mark.text = "X";
    mark.font = font;
    // The lower limit keeps the font size positive on a very small screen.
    mark.fontSize = std::max(1.0, radius * (dyslexic ? 0.75 : 1));
    mark.align = "center";
    _closeText = d::newText(_group.get(), mark);
    _closeText->x = _closeMark->x;
    _closeText->y = _closeMark->y;
    _closeText->setFillColor(white);

    if (_hooks.layer) _hooks.layer->insert(_group);
    _group->isVisible = false;

    if (auto delay = DataReader(_params, "game/config/notifications.cfg").optionalNumber("showAfterDelay")) {
        // The call isn't forced, so mayShow decides when the delay ends, not when the box is
        // built. The id is dropped first because the timer has already fired.
        _delayTimer = engine::runtime().timers().performWithDelay(*delay, [this](const Json&) {
            _delayTimer.reset();
            show();
        });
    }
    // Added last, so an event can't reach the handler before the group it uses exists.
    _listener =
        engine::runtime().events().addEventListener("kivo", [this](const Json& e) { return kivo(e); });
}

Notification::~Notification() {
    destroy();
}

// Can run again from the destructor after a direct call: each id is emptied once it has been dealt
// with. A callback left running would use a destroyed object.
void Notification::destroy() {
    auto& runtime = engine::runtime();
    if (_listener) runtime.events().removeEventListener(_listener);
    _listener = 0;
    if (_delayTimer) runtime.timers().cancel(*_delayTimer);
    for (auto* transition : {&_slideIn, &_slideOut, &_nudge}) {
        if (*transition) runtime.transitions().cancel(**transition);
        transition->reset();
    }
    _delayTimer.reset();
    if (_group) _group->removeSelf();
}

// Reads the whole table, adds this id and writes it back, so the other notifications' entries
// survive. A notification without an id leaves no record to stop it from showing again.
void Notification::record(std::string_view flag) const {
    if (!::kivo || !::kivo->flags || _id.empty()) return;
    Json table = flagRecord(std::string(flag).c_str());
    table[_id] = true;
    ::kivo->flags->set(flag, table, {}, true);
}

bool Notification::mayShow() const {
    if (on(_params, "isTutorial") && !settingOn("tutorialEnabled")) return false;
    if (flagRecord(kCleared).contains(_id)) return false;
    if (flagRecord(kShown).contains(_id) && !_visible) return false;
    // A repeated trigger therefore can't restart a box already up, or push the others down again.
    if (_visible) return false;
    if (auto only = _params.find("onlyInStage"); only != _params.end() && !only->is_null()) {
        Stage* stage = ::kivo && ::kivo->theatre ? ::kivo->theatre->getCurrentStage() : nullptr;
        // With a current stage this match settles the answer, and the tests below aren't reached.
        // Without one, they decide.
        if (stage) return listed(*only, withoutPrefix(stage->getID()));
    }
    // An item already picked up means the clear trigger has passed, so the box would have no
    // pickup left to wait for. A single name is wrapped in a list so both forms share the loop.
    if (auto items = _params.find("clearOnPickup"); items != _params.end() && !items->is_null()) {
        std::vector<Json> list =
            items->is_array() ? std::vector<Json>(items->begin(), items->end()) : std::vector<Json>{*items};
        for (const auto& item : list)
            if (::kivo && ::kivo->inventory && ::kivo->inventory->hasItemBeenPickedUp(asText(item)))
                return false;
    }
    if (on(_params, "showOnFirstPhoto") && ::kivo && ::kivo->flags &&
        truthy(::kivo->flags->get("camera-firstPhotoTaken")))
        return false;
    return true;
}

// A forced show skips every test in mayShow, including those for earlier showing and clearing.
void Notification::show(bool force) {
    if (!force && !mayShow()) return;
    if (_hooks.nudgeOthersDown) _hooks.nudgeOthersDown();
    const double height = _group->contentBounds().height();
    const double width = _group->contentBounds().width();
    // A height of 40 puts the box at y = 50. This must be set before the slide, which starts from
    // the given values and ends at the place the group has now.
    _group->y = 1.25 * height;
    _restY = _group->y;
    _visible = true;
    record(kShown);
    // Only the first show slides in and plays a sound; a later one simply makes the box visible at
    // its resting place.
    if (!_shownOnce) {
        _shownOnce = true;
        engine::TransitionParams params;
        params.time = configNumber(_params, "clearSpeed", 500);
        params.easing = "inOutQuad";
        params.values = {{"y", -width}, {"alpha", 0.01}};
        params.onComplete = [this] {
            _slideIn.reset();
            // The sound waits for the slide to end and is skipped if the layer is hidden by then.
            // Without the hook the layer counts as visible.
            if (!_hooks.layerVisible || _hooks.layerVisible()) play("notifications-show");
        };
        _slideIn = engine::runtime().transitions().from(_group, params);
    }
    _group->isVisible = true;
}

// Runs no slide and records nothing as cleared. Once the id is in the shown table, only a forced
// show brings the box back.
void Notification::hide() {
    _visible = false;
    _group->isVisible = false;
}

// A clear trigger that fires while the box isn't up does nothing and leaves no record, so it
// doesn't prevent a later show.
void Notification::clear() {
    if (!_visible) return;
    _clearing = true;
    auto& transitions = engine::runtime().transitions();
    // An unfinished nudge would go on moving the box, and one that took over the slide in would
    // also raise alpha against this fade.
    if (_nudge) transitions.cancel(*_nudge);
    _nudge.reset();
    record(kCleared);
    // Set before the slide out ends, so presses and further clears are ignored while the box is
    // still moving. isClearing tells this state from a hidden box.
    _visible = false;
    const double W = d::Display::current().contentWidth();
    engine::TransitionParams params;
    params.time = configNumber(_params, "clearSpeed", 500);
    params.easing = "inOutQuad";
    // The x is the box's centre, so it ends well past the right edge: with a screen of 480 and a
    // box of 320 it goes to 800, its left side at about 640.
    params.values = {{"x", W + _group->contentBounds().width()}, {"alpha", 0.01}};
    params.onComplete = [this] {
        // Reset before the hook, because the owner may destroy this object there and destroy would
        // then cancel the transition that is just ending. Nothing after the hook may use a member.
        _slideOut.reset();
        if (_hooks.finished) _hooks.finished(*this);
    };
    _slideOut = transitions.to(_group, params);
    play("notifications-clear", {{"volume", 0.25}});
}

void Notification::toFront() {
    if (_group) _group->toFront();
}

bool Notification::pointInBounds(double x, double y) const {
    return _group && _group->contentBounds().contains(x, y);
}

// Clearing takes a press and a release that both land on the box; the close mark has no test of
// its own. A release elsewhere forgets the press, and other events over a visible box are claimed
// without effect.
bool Notification::input(const Json& event) {
    if (!event.is_object()) return false;
    const std::string phase = event.value("phase", "");
    if (!_visible || !pointInBounds(event.value("x", 0.0), event.value("y", 0.0))) {
        if (phase == "justReleased") _pressed = false;
        return false;
    }
    if (phase == "justPressed") {
        _pressed = true;
    } else if (phase == "justReleased" && _pressed) {
        _pressed = false;
        clear();
    }
    return true;
}

void Notification::nudge(double direction) {
    // Nudges add up, even while one is under way or the box still slides in, so any number shown
    // in the same frame end up stacked.
    auto& transitions = engine::runtime().transitions();
    // Counted from the resting place, not from where the box is now. From 50 with a height of 40,
    // one nudge down aims at 100 and a second at 150, even if the first was cut short.
    _restY += direction * (_group->contentBounds().height() + 10);
    if (_nudge) transitions.cancel(*_nudge);
    engine::TransitionParams params;
    params.time = configNumber(_params, "clearSpeed", 500);
    params.easing = "inOutQuad";
    params.values = {{"y", _restY}};
    if (_slideIn) {
        // The nudge takes over the slide's fade and its sound at the end.
        transitions.cancel(*_slideIn);
        _slideIn.reset();
        _arriving = true;
    }
    // The flag outlasts nudges that replace one another, so the last of them completes the fade
    // and plays the sound.
    if (_arriving) params.values.emplace_back("alpha", 1.0);
    params.onComplete = [this] {
        _nudge.reset();
        if (!_arriving) return;
        _arriving = false;
        if (!_hooks.layerVisible || _hooks.layerVisible()) play("notifications-show");
    };
    _nudge = transitions.to(_group, params);
}

void Notification::nudgeDown() {
    nudge(1);
}

void Notification::nudgeUp() {
    nudge(-1);
}

// With stage "attic" and name "door", the flag "game-stages-attic-door" loses its prefix, then
// "attic-", and the remaining "door" matches. The values must be equal as well; one missing on
// either side counts as null. A record without a stage never matches.
bool Notification::flagMatches(const Json& r, const Json& event) const {
    if (!r.is_object() || !r.contains("stage")) return false;
    const std::string stage = asText(r["stage"]);
    std::string key = withoutPrefix(asText(event.value("flag", Json())));
    const std::string eventStage = withoutPrefix(asText(event.value("stage", Json())));
    const std::string marked = stage + "-";
    if (key.find(marked) != std::string::npos || eventStage == stage) {
        for (auto at = key.find(marked); at != std::string::npos; at = key.find(marked))
            key.erase(at, marked.size());
    }
    return key == asText(r.value("name", Json())) && event.value("value", Json()) == r.value("value", Json());
}

bool Notification::triggerMatches(std::string_view key, const Json& value) const {
    auto it = _params.find(key);
    return it != _params.end() && !it->is_null() && listed(*it, asText(value));
}

// The tests are independent, so one event can fire several triggers, in the order written here.
bool Notification::kivo(const Json& event) {
    const std::string type = event.value("type", "");
    const std::string phase = event.value("phase", "");
    auto is = [&](const char* t, const char* p) { return type == t && phase == p; };

    if (is("inventory", "pickup")) {
        const Json id = event.value("id", Json());
        if (triggerMatches("clearOnPickup", id)) clear();
        if (triggerMatches("showOnPickup", id)) show();
    }
    if (is("camera", "prePhoto")) {
        // Stores the group's visibility rather than _visible, so a box still sliding out also
        // returns after the photo. It must be read before the group is hidden.
        _visibleBeforePhoto = _group->isVisible;
        _group->isVisible = false;
    } else if (is("camera", "postPhoto")) {
        if (_visibleBeforePhoto) _group->isVisible = *_visibleBeforePhoto;
        _visibleBeforePhoto.reset();
    }
    if (is("camera", "prePhoto") && on(_params, "clearOnPhoto")) clear();
    if (is("camera", "photoTaken") && event.value("isFirstPhoto", false) == true &&
        on(_params, "showOnFirstPhoto")) {
        const bool tutorialOff = on(_params, "isTutorial") && !settingOn("tutorialEnabled");
        // Forced because mayShow turns this trigger down once camera-firstPhotoTaken is set. With
        // tutorials off, a tutorial box goes through mayShow instead and is refused.
        show(!tutorialOff);
    }
    struct Simple {
        const char* key;
        const char* type;
        const char* phase;
        bool shows;
    };
    // Triggers that are plain on/off params; a new one needs only a row. Where two rows share an
    // event, the clearing one stands first: a hidden box ignores it and may then show, while a
    // visible one clears and its recorded id blocks the show.
    static const Simple rows[] = {
        {"clearOnPhotoAlbumOpen", "photoAlbum", "opened", false},
        {"clearOnPhotoAlbumClose", "photoAlbum", "closed", false},
        {"clearOnPhotoStopEditing", "camera", "photoStopEditing", false},
        {"showOnPhotoAlbumOpen", "photoAlbum", "opened", true},
        {"clearOnPhotoEditing", "camera", "photoEditing", false},
        {"showOnPhotoEditing", "camera", "photoEditing", true},
        {"clearOnPhotoDrawing", "camera", "photoDrawing", false},
        {"showOnPhotoDrawing", "camera", "photoDrawing", true},
        {"clearOnPhotoCleared", "camera", "photoCleared", false},
        {"showOnPhotoCleared", "camera", "photoCleared", true},
        {"clearOnPhotoDelete", "camera", "photoDeleted", false},
        {"clearOnPhotoPop", "camera", "photoPoppedOut", false},
        {"showOnPhotoEdited", "camera", "photoEdited", true},
        {"showOnPhotoPop", "camera", "photoPoppedOut", true},
    };
    for (const auto& row : rows) {
        if (!is(row.type, row.phase) || !on(_params, row.key)) continue;
        if (row.shows)
            show();
        else
            clear();
    }
    if (is("stage", "loaded")) {
        const Json stage = event.value("stage", Json());
        if (triggerMatches("showOnStage", stage)) show();
        if (triggerMatches("clearOnStage", stage)) clear();
        // Loading a stage outside the list clears a visible box for good: its id is recorded as
        // cleared, so returning to a listed stage doesn't bring it back.
        auto only = _params.find("onlyInStage");
        if (only != _params.end() && !only->is_null() && _visible &&
            !listed(*only, withoutPrefix(asText(stage))))
            clear();
    }
    // Clear comes before show here and for the opened inventory below, with the same effect as in
    // the table above.
    if (is("flyer", "moved")) {
        if (on(_params, "clearOnPhotoMove")) clear();
        if (on(_params, "showOnPhotoMove")) show();
    }
    if (is("flag", "set")) {
        // clearOnFlag is read only when showOnFlag holds no record.
        if (auto r = _params.find("showOnFlag"); r != _params.end() && r->is_object()) {
            if (flagMatches(*r, event)) show();
        } else if (auto c = _params.find("clearOnFlag"); c != _params.end() && c->is_object()) {
            if (flagMatches(*c, event)) clear();
        }
    }
    if (is("hints", "opened") && on(_params, "clearOnHintsOpen")) clear();
    if (is("inventory", "opened")) {
        if (on(_params, "clearOnInventoryOpen")) clear();
        if (on(_params, "showOnInventoryOpen")) show();
    }
    if (is("inventory", "closed") && on(_params, "clearOnInventoryClose")) clear();
    return false;
}
