/*
 * Collects a player's remark and rating and holds them on disk until the feedback service confirms
 * them. init builds a hidden panel and attaches the key and touch listeners; an activation key
 * leads to open, which captures the screen, and letting go of a rating button leads to submit,
 * which writes a record file, posts it and closes the panel. The record files serve as the queue:
 * post deletes one once its upload is confirmed, and sendStored walks through the leftovers. The
 * panel pointers are empty before init and after destroy, so the methods reachable at such times
 * check them first.
 */
#include "kivo/libs/feedback/feedback.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "engine/display/circle.h"
#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/text.h"
#include "engine/log.h"
#include "engine/net/http.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/utilities/epoch_clock.h"

namespace pockle {

namespace files = engine::files;
namespace display = engine::display;

FeedbackLibrary& FeedbackLibrary::instance() {
    static FeedbackLibrary library;
    return library;
}

bool FeedbackLibrary::onConsole() const {
    return engine::platform().platform == "nx64";
}

// Decides which files sendStored may upload, so it must accept what newRecordPath produces.
// "170.feedback" and "170-2.feedback" pass; ".feedback" has no stem, "-2.feedback" has an empty
// first part, and "1-2-3.feedback" fails because "2-3" is not all digits.
bool FeedbackLibrary::isRecordName(std::string_view name) {
    const std::string_view ext = kExtension;
    if (name.size() <= ext.size() || name.substr(name.size() - ext.size()) != ext) return false;
    std::string_view stem = name.substr(0, name.size() - ext.size());
    auto digits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    auto dash = stem.find('-');
    if (dash == std::string_view::npos) return digits(stem);
    return digits(stem.substr(0, dash)) && digits(stem.substr(dash + 1));
}

void FeedbackLibrary::init(const Json& options, ExtraData onFeedback) {
    // Taking down an earlier panel and its listeners first lets init run again without handling
    // each key or touch twice.
    destroy();
    _options = options.is_object() ? options : Json::object();
    _apiUrl = _options.value("apiUrl", std::string());
    _callback = std::move(onFeedback);
    _activationKeys.clear();
    // A given array replaces the default key even when it is empty, in which case no key opens the
    // panel. Entries that are not strings are skipped.
    if (auto keys = _options.find("activationKeys"); keys != _options.end() && keys->is_array()) {
        for (const auto& k : *keys)
            if (k.is_string()) _activationKeys.push_back(k.get<std::string>());
    } else {
        _activationKeys = {"f12"};
    }
    // At least one button, because buildPanel divides by this count to get the radius.
    _buttonCount = std::max(1, _options.value("buttonCount", 5));
    buildPanel();
    _listeners.push_back(engine::runtime().events().addEventListener(
        "key", [this](const Json& event) { return key(event).value_or(false); }));
    _listeners.push_back(engine::runtime().events().addEventListener(
        "touch", [this](const Json& event) { return touch(event); }));
    if (!onConsole()) sendStored();
}

void FeedbackLibrary::buildPanel() {
    auto& screen = display::Display::current();
    const double w = screen.contentWidth() * 0.35, h = screen.contentHeight() * 0.9;
    _panel = display::newGroup(nullptr);
    // The children are laid out around the group's centre. With the centre 0.6 w from the screen's
    // edge and a half width of 0.5 w, a margin of 0.1 w remains on the left.
    _panel->x = screen.screenOriginX() + w * 0.6;
    _panel->y = screen.contentCenterY();
    _panel->isVisible = false;

    auto back = display::newRect(_panel.get(), 0, 0, w, h);
    back->setFillColor({0, 0, 0, 0.95});
    back->setStrokeColor({1, 1, 1, 0.5});
    back->setStrokeWidth(1);

    display::Text::Options title;
    title.text = "Feedback";
    title.font = FontsLibrary::instance().systemFont;
    title.fontSize = 18;
    auto titleText = display::newText(_panel.get(), title, 0, 0);
    titleText->y = -h / 2 + titleText->height() / 2 + 5;

    const double frameW = w * 0.9, frameH = h * 0.4;
    const double frameY = titleText->y + titleText->height() / 2 + 5 + frameH / 2;
    _frame = display::newRect(_panel.get(), 0, frameY, frameW, frameH);
    _frame->setFillColor({1, 1, 1, 0.25});
    _frame->setStrokeColor({1, 1, 1, 1});
    _frame->setStrokeWidth(1);

    // In its frame, so the player sees what they type.
    _textBox = engine::system::newTextBox(_panel.get(), 0, frameY, frameW, frameH);
    _textBox->setFontSize(12);
    _textBox->isVisible = false;
    _textBox->setListener([this](const Json& event) { userInput(event); });

    // The circles share 0.9 of the panel's width and the gaps are a tenth of a diameter. With 5
    // buttons the radius is 0.09 w, the gap 0.018 w and the row 0.972 w, so the centres run from
    // -0.396 w to 0.396 w and the row stays inside the panel.
    const double radius = 0.45 * w / _buttonCount;
    const double gap = radius * 2 / 10;
    const double rowWidth = _buttonCount * radius * 2 + (_buttonCount - 1) * gap;
    const double rowY = h / 2 - radius - 5;
    _buttons.clear();
    for (int i = 0; i < _buttonCount; ++i) {
        auto button =
            display::newCircle(_panel.get(), -rowWidth / 2 + radius + i * (radius * 2 + gap), rowY, radius);
        button->setFillColor({1, 1, 1, 1});
        _buttons.push_back(button);
    }

    const double tw = screen.contentWidth() / 10, th = screen.contentHeight() / 10;
    // A placeholder that fixes the size and place of the screenshot open shows later: a tenth of
    // the content area each way, flush with the text frame's right edge, its bottom half a
    // thumbnail's height above the buttons.
    _thumbnail = display::newRect(_panel.get(), frameW / 2 - tw / 2, rowY - radius - th, tw, th);
}

std::optional<bool> FeedbackLibrary::key(const Json& event) {
    if (event.value("phase", "") != "down") return std::nullopt;
    const std::string name = event.value("keyName", "");
    if (std::find(_activationKeys.begin(), _activationKeys.end(), name) == _activationKeys.end())
        return std::nullopt;
    if (_open) {
        close();
        return true;
    }
    open();
    return std::nullopt;
}

// While the text box has the focus, an activation key can arrive as typed characters. It is passed
// on to key as a key-down, and when that closes the panel the characters are taken out of the
// remark again.
void FeedbackLibrary::userInput(const Json& event) {
    if (!_textBox || event.value("phase", "") != "editing") return;
    const std::string typed = event.value("newCharacters", "");
    if (typed.empty() ||
        std::find(_activationKeys.begin(), _activationKeys.end(), typed) == _activationKeys.end())
        return;
    if (!key(Json{{"phase", "down"}, {"keyName", typed}}).value_or(false)) return;
    std::string text = _textBox->text();
    // The search starts over after each removal, so a match formed by joining the two sides goes
    // as well. It ends because typed is not empty here; an empty string would be found forever.
    for (auto at = text.find(typed); at != std::string::npos; at = text.find(typed))
        text.erase(at, typed.size());
    _textBox->setText(text);
}

void FeedbackLibrary::open() {
    if (_disabled || !_panel) return;
    auto& screen = display::Display::current();
    const files::Path& docs = files::directory(files::Base::Documents);
    const std::string stem = "pockleFeedback-" + std::to_string(epochSeconds());
    _capture = docs / (stem + ".jpg");
    // A second opening within the same second gets "-2", then "-3", so an existing capture is not
    // overwritten.
    for (int n = 2; files::exists(_capture); ++n) _capture = docs / (stem + "-" + std::to_string(n) + ".jpg");
    // The capture is taken before the panel shows, so it holds the game as the player saw it.
    if (!screen.saveScreen(_capture)) _capture.clear();
    _open = true;
    _panel->isVisible = true;
    _textBox->isVisible = true;
    _textBox->input().focus();
    // The image from an earlier opening goes first. When the capture failed, the path is empty and
    // the panel opens without a picture.
    if (_thumbnailImage) _thumbnailImage->removeSelf();
    _thumbnailImage.reset();
    if (!_capture.empty()) {
        _thumbnailImage =
            display::newImageRect(_panel.get(), _capture, _thumbnail->get("width").get<double>(),
                                  _thumbnail->get("height").get<double>());
        if (_thumbnailImage) {
            _thumbnailImage->x = _thumbnail->x;
            _thumbnailImage->y = _thumbnail->y;
        }
    }
}

Json FeedbackLibrary::buildRecord(int rating) const {
    const auto& p = engine::platform();
    std::time_t now = static_cast<std::time_t>(epochSeconds());
    char date[64] = {};
    std::strftime(date, sizeof date, "%c", std::localtime(&now));
    Json record = {{"date", date},
                   {"buttonIndex", rating},
                   {"text", _textBox ? _textBox->text() : std::string()},
                   {"appName", p.appName},
                   {"appVersionString", p.appVersion},
                   {"architectureInfo", p.architecture},
                   {"engineBuild", p.build},
                   {"textureMemoryUsed", nullptr},  // the renderer does not report it
                   {"manufacturer", p.manufacturer},
                   {"model", p.model},
                   {"platform", p.platform},
                   {"platformVersion", p.osVersion},
                   {"targetAppStore", p.targetStore}};
    // The callback's fields are merged last, so one named "text" or "model" replaces the value set
    // above. A callback that throws does not cost the player the remark: the fields merged so far
    // stay and the record is still written.
    if (_callback) {
        try {
            Json extra = _callback();
            if (extra.is_object())
                for (const auto& [k, v] : extra.items()) record[k] = v;
        } catch (...) {
            engine::print("Error: the feedback callback failed; its fields are left out");
        }
    }
    return record;
}

files::Path FeedbackLibrary::newRecordPath() const {
    const files::Path& docs = files::directory(files::Base::Documents);
    const std::string stem = std::to_string(epochSeconds());
    files::Path path = docs / (stem + kExtension);
    // A second remark in the same second keeps its own file.
    for (int n = 2; files::exists(path); ++n) path = docs / (stem + "-" + std::to_string(n) + kExtension);
    return path;
}

// The record is written to disk before the upload starts, so a failed upload leaves it for a later
// init. The panel closes even when the write fails.
void FeedbackLibrary::submit(int rating) {
    const files::Path path = newRecordPath();
    // An unwritten record is not posted: the name would send whatever else lies there.
    if (files::writeAtomic(path, buildRecord(rating).dump())) post(path);
    close();
}

void FeedbackLibrary::post(const files::Path& record) {
    if (_apiUrl.empty() || onConsole()) return;
    engine::net::Options options;
    options.printErrors = false;
    // The reply handler captures the path by value because it can run after the caller's path is
    // gone. It deletes the file only for a successful response whose body is exactly "1"; after
    // any other reply the file stays and is posted again by sendStored.
    engine::net::Http::instance().postFile(
        _apiUrl, record, "application/json",
        [record](const engine::net::Response& response) {
            if (response.isNetworkError()) {
                engine::print("Network error: " + response.error);
                return;
            }
            engine::print(response.body);
            if (response.ok && response.body == "1") files::remove(record);
        },
        options);
}

void FeedbackLibrary::sendStored() {
    if (_apiUrl.empty()) return;
    const files::Path& docs = files::directory(files::Base::Documents);
    for (const auto& name : files::list(docs)) {
        const files::Path path = docs / name;
        if (isRecordName(name) && !files::isDirectory(path)) post(path);
    }
}

// Also deletes the capture, which exists only to be shown in the open panel and is not part of the
// record.
void FeedbackLibrary::close() {
    _open = false;
    if (_panel) _panel->isVisible = false;
    if (_textBox) {
        _textBox->isVisible = false;
        _textBox->input().blur();
    }
    if (_thumbnailImage) _thumbnailImage->removeSelf();
    _thumbnailImage.reset();
    if (!_capture.empty()) files::remove(_capture);
    _capture.clear();
}

bool FeedbackLibrary::touch(const Json& event) {
    if (!_open) return false;
    const std::string phase = event.value("phase", "");
    const double x = event.value("x", 0.0), y = event.value("y", 0.0);
    // Gives the button's position counted from 1, which is also the rating, so that 0 can mean no
    // button was hit.
    auto hit = [&]() {
        for (std::size_t i = 0; i < _buttons.size(); ++i)
            if (_buttons[i]->containsContentPoint(x, y)) return static_cast<int>(i) + 1;
        return 0;
    };
    if (phase == "began") {
        _pressedButton = hit();
        return _pressedButton != 0;
    }
    // The rating belongs to the button where the touch began; the position at the end is not
    // checked again. The pressed button is cleared before submit so that one touch sends one
    // record.
    if (phase == "moved" || !_pressedButton) return false;
    const int pressed = _pressedButton;
    _pressedButton = 0;
    submit(pressed);
    return true;
}

void FeedbackLibrary::update() {
    // Display objects created after the panel would otherwise be drawn over it.
    if (_panel) _panel->toFront();
}

void FeedbackLibrary::destroy() {
    for (auto id : _listeners) engine::runtime().events().removeEventListener(id);
    _listeners.clear();
    // Closing comes before the panel is removed, because close still uses the text box and deletes
    // the capture file.
    if (_open) close();
    if (_panel) _panel->removeSelf();
    _panel.reset();
    _frame.reset();
    _thumbnail.reset();
    _textBox.reset();
    _buttons.clear();
}

}  // namespace pockle
