/*
 * Content passed to show becomes a queue of entries; showEntry draws the one at _index and starts
 * a timer for its time on screen. When that runs out, captionEnded removes the caption, advances
 * _index and waits the next entry's delay before showEntry runs again, until the queue is spent.
 * _index counts from 1, so the current entry is _queue[_index - 1]. A caption taken away early
 * goes through removeCaption, which also cancels the pending timer, so an old callback can't
 * advance a queue that has been replaced.
 */
#include "kivo/tools/messages.h"

#include <algorithm>
#include <utility>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/language/language.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/services/fonts.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/ui/style.h"

namespace {

namespace display = engine::display;

// One name for the on-screen time and the gap before the next entry: at most one is pending.
constexpr const char* kTimer = "messagesShowMessage";

// Serves twice: as the gap before an entry with no delay of its own, and as a fixed part of the
// on-screen time.
double sentenceDelay() {
    return settingNumber("messagesSentenceDelay", 0);
}

// The font library answers when the core or its font service is absent; an alias it has no font
// for gives an empty name.
std::string fontFor(const std::string& alias) {
    if (::kivo && ::kivo->fonts) return ::kivo->fonts->get(alias);
    return Pockle.Fonts.get(alias).value_or("");
}

}  // namespace

Messages::Messages() : Messages(readGameConfig("messages", true)) {}

Messages::Messages(const Json& config) : _config(config.is_object() ? config : Json::object()) {
    _listener =
        engine::runtime().events().addEventListener("kivo", [this](const Json& e) { return kivo(e); });
}

Messages::~Messages() {
    destroy();
}

// Can run twice, by a direct call and again from the destructor: the emptied _listener skips a
// second removal. The listener and the timer callbacks capture this, so both must be gone before
// the object is.
void Messages::destroy() {
    if (_listener) engine::runtime().events().removeEventListener(*_listener);
    _listener.reset();
    clearQueue();
}

std::vector<Messages::Entry> Messages::entriesOf(const Json& content) const {
    std::vector<Entry> entries;
    // A record without a non-empty string as its text is dropped, and a delay that isn't a number
    // falls back to the setting.
    const auto fromRecord = [&](const Json& record) {
        auto text = record.find("text");
        if (text == record.end() || !text->is_string() || text->get<std::string>().empty()) return;
        auto delay = record.find("delay");
        entries.push_back({text->get<std::string>(), delay != record.end() && delay->is_number()
                                                         ? delay->get<double>()
                                                         : sentenceDelay()});
    };
    if (content.is_string()) {
        if (!content.get<std::string>().empty()) entries.push_back({content.get<std::string>(), 0});
    } else if (content.is_object()) {
        fromRecord(content);
    } else if (content.is_array()) {
        // For example, ["a", {"text": "b", "delay": 300}] makes two entries, and b appears 300 ms
        // after a has gone. The first entry's delay is never waited for, because show calls
        // showEntry directly.
        for (const Json& element : content) {
            if (element.is_string() && !element.get<std::string>().empty())
                entries.push_back({element.get<std::string>(), sentenceDelay()});
            else if (element.is_object())
                fromRecord(element);
        }
    }
    return entries;
}

void Messages::show(const Json& content, const Json&, const std::vector<Json>& values) {
    if (settingOn("messagesHide") || settingOn("debugTrailerModeEnabled")) return;
    auto entries = entriesOf(content);
    if (entries.empty()) {
        // Nothing new: a caption taken away by hide comes back where it was.
        if (content.is_null() && !_current && _index >= 1 && _index <= _queue.size()) showEntry();
        // Otherwise content that makes no entry (nothing, "", a number) leaves the screen alone.
        return;
    }
    // Must come before the new entries are stored: it empties the queue and sets _index back to 1,
    // where showEntry starts.
    clearQueue();
    _queue = std::move(entries);
    _values = values;
    showEntry();
}

// With three entries and _index 2, one entry is left. captionEnded then moves _index to 3, finds
// it past the end and resets the queue.
void Messages::stop() {
    // The entries from the one on screen to the end go; the caption itself runs its time out.
    if (_index >= 1 && _index <= _queue.size()) _queue.resize(_index - 1);
}

// The timer is cancelled too, so the queue stands still, and a caption brought back starts its
// full time again.
void Messages::hide() {
    // The queue stays, so a show without content can bring the caption back (the location card).
    removeCaption();
}

bool Messages::isVisible() const {
    return _current && _current->isVisible;
}

void Messages::clearQueue() {
    removeCaption();
    _queue.clear();
    _values.clear();
    _index = 1;
}

// Leaves _index and the queue alone. _focused is cleared so that the next caption doesn't inherit
// a press made on this one.
void Messages::removeCaption() {
    Pockle.Timer.cancel(kTimer);
    if (_current) _current->removeSelf();
    _current = nullptr;
    _caption = nullptr;
    _back = nullptr;
    _focused = false;
}

// With a word delay of 300, a sentence delay of 1000 and speed 2, five words give (1500 + 1000) /
// 2 = 1250 ms. A single word counts the sentence delay twice: (300 + 2000) / 2 = 1150 ms. A speed
// of zero or less counts as 1, which keeps the division valid.
double Messages::onScreenTime(const std::string& text) {
    const int words = Pockle.Utilities.countWords(text);
    double time = settingNumber("messagesWordDelay", 0) * words + sentenceDelay();
    if (words == 1) time += sentenceDelay();
    double speed = settingNumber("messagesSpeed", 1);
    if (speed <= 0) speed = 1;
    return time / speed;
}

void Messages::showEntry() {
    removeCaption();
    // Stopped during the gap before this entry: nothing is left to show.
    if (_index < 1 || _index > _queue.size()) {
        clearQueue();
        return;
    }
    const Entry& entry = _queue[_index - 1];
    const auto& screen = display::Display::current();

    const double r = settingOn("messagesBackgroundsHaveRoundedEdges") ? 5 : 0;
    const double h = Hud::buttonSize();
    const double x0 = screen.safeScreenOriginX();
    // On a content width of 480 with origin 0 and buttons of 40, this gives (480 - 80) * 0.95 =
    // 380, or 480 + 24 = 504 in immersive mode.
    const double width = settingOn("hudImmersiveModeEnabled")
                             ? (screen.contentWidth() - 2 * x0) + 0.6 * h
                             : (screen.contentWidth() - 2 * h - 2 * x0) * 0.95;
    double fontSize = settingNumber("messagesFontSize", 12) * 2;
    if (settingOn("accessibilityOpenDyslexicFontEnabled")) fontSize *= 0.75;

    _current = display::newGroup(nullptr);
    // Made at twice the size and halved, so the caption stays sharp when scaled up.
    display::Text::Options options;
    options.text = Pockle.Language.get(entry.text, _values);
    options.font = fontFor(configText(_config, "font"));
    options.fontSize = fontSize;
    // Doubled like the font size, so after the halving the text wraps at 0.9 of the width.
    options.width = 2 * 0.9 * width;
    options.align = "center";
    auto text = std::make_shared<display::Text>(options);
    text->xScale = text->yScale = 0.5;
    text->y = -r;
    text->setFillColor(ui::style::palette::parchment);

    // The one-line width, to fit the background to a short caption.
    options.width = 0;
    const double lineWidth = display::Text(options).contentBounds().width() * 0.5;
    // With a width of 380 the limit is 342: a line of 200 gets a background of 220, while one of
    // 400 wraps and gets the full 342.
    double backWidth = 0.9 * width;
    if (lineWidth < backWidth) backWidth = lineWidth * 1.1;
    if (settingOn("messagesBackgroundsFullLength")) backWidth = screen.contentWidth();
    const double backHeight = text->contentBounds().height() * 1.2;
    if (r > 0)
        _back = display::newRoundedRect(_current.get(), 0, -r, backWidth, backHeight, r);
    else
        _back = display::newRect(_current.get(), 0, -r, backWidth, backHeight);
    _back->setFillColor(
        {ui::style::palette::night.r, ui::style::palette::night.g, ui::style::palette::night.b, 0.8f});
    _back->isVisible = settingOn("messagesBackgroundsEnabled");
    // Inserted after the background, so the text is drawn over it.
    _current->insert(text);
    _caption = text;

    const double height = _current->contentBounds().height();
    _current->x = screen.contentCenterX();
    // The pieces are centred near the group's origin, so half the height keeps the upper half on
    // screen. A height of 40 and an offset of 10 give y = 30 without overscan correction.
    _current->y = height / 2 + configNumber(_config, "offset", 0) +
                  height * settingNumber("displayOverscanCorrection", 0);
    // A caption that starts during a photo stays hidden until postPhoto, though its time already
    // runs.
    _current->isVisible = !_inPhoto;

    Pockle.Timer.performWithDelay(
        onScreenTime(entry.text), [this](const Json&) { captionEnded(); }, 1, kTimer);

    if (::kivo) ::kivo->applyModeFilter(_back);
    if (::kivo) ::kivo->applyModeFilter(_caption);
    // This object listens to the same "kivo" event, but its handler passes over types other than
    // "camera".
    engine::runtime().events().dispatchEvent(
        Json{{"name", "kivo"}, {"type", "message"}, {"phase", "shown"}, {"message", _caption->text()}});
}

// Runs from the timer, so there is nothing to cancel. During the gap that follows _current is
// null, and input and isVisible report no caption.
void Messages::captionEnded() {
    if (_current) _current->removeSelf();
    _current = nullptr;
    _caption = nullptr;
    _back = nullptr;
    _focused = false;
    ++_index;
    if (_index > _queue.size()) {
        _queue.clear();
        _values.clear();
        _index = 1;
        return;
    }
    Pockle.Timer.performWithDelay(
        _queue[_index - 1].delay, [this](const Json&) { showEntry(); }, 1, kTimer);
}

bool Messages::input(const Json& event) {
    if (!isVisible()) return false;
    const double x = event.value("x", 0.0);
    const double y = event.value("y", 0.0);
    // Once pressed, the caption claims events outside its bounds as well, so a release elsewhere
    // still dismisses it.
    if (!_focused && !_current->contentBounds().contains(x, y)) return false;
    const std::string phase = event.value("phase", "");
    if (phase == "justPressed") {
        _focused = true;
    } else if (phase == "justReleased") {
        // The entries behind it never show.
        clearQueue();
    }
    return true;
}

void Messages::update(double) {
    // A caption up while the window changes its size stays centred on the new area.
    if (_area.changed() && _current) _current->x = display::Display::current().contentCenterX();
    toFront();
}

void Messages::toFront() {
    if (_current) _current->toFront();
}

bool Messages::kivo(const Json& event) {
    if (event.value("type", "") != "camera") return false;
    const std::string phase = event.value("phase", "");
    if (phase == "prePhoto") {
        // Kept apart from the group's own visibility, because showEntry may build a new group
        // before postPhoto arrives.
        _inPhoto = true;
        if (_current) _current->isVisible = false;
    } else if (phase == "postPhoto") {
        _inPhoto = false;
        if (_current) _current->isVisible = true;
    }
    return false;
}
