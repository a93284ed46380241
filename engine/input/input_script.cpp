/*
 * Script text becomes closures stored by frame number, which later feed events into an
 * InputEvents. parse cuts the text into lines, sets play lines aside, has parseLine check each
 * other line and turn it into a Command, and passes accepted ones to schedule, which expands a
 * Command into one or more timed actions. Nothing reaches the input until update is called with a
 * frame number at or past an action's own. Refused lines only raise the error count, so parsing
 * goes on after a bad line.
 */
#include "engine/input/input_script.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/input/key_names.h"
#include "engine/log.h"

namespace engine {

namespace {

// The fields are views into line, so they are valid only as long as its characters are. Counting
// '\r' as a separator lets text with Windows line ends parse the same way.
std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Trailing blanks leave i equal to start; skipping that case means no field is ever empty,
        // which lets isPlayLine read a field's first character unchecked.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// from_chars takes no sign for an unsigned type, so "-1" and "+1" fail. The end check refuses
// "12abc", and a value too large for 64 bits sets ec.
bool wholeNumber(std::string_view s, std::uint64_t& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool number(std::string_view s, double& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan", which isfinite keeps out of the coordinates.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Every name the engine reports for a key: SDL key codes are either a character or a scan code
// with SDL's mask, so walking both ranges finds them all.
const std::set<std::string>& keyNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> out;
        for (SDL_Keycode k = 0; k < 128; ++k) out.insert(keyNameForSdlKey(k));
        for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
            out.insert(keyNameForSdlKey(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(s))));
        // Codes without a name all gave "", which must not count as a known name.
        out.erase("");
        return out;
    }();
    return names;
}

const std::set<std::string>& buttonNames() {
    static const std::set<std::string> names = [] {
        // The triggers press these besides their axes.
        std::set<std::string> out = {"leftShoulderButton2", "rightShoulderButton2"};
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            out.insert(controllerButtonName(static_cast<SDL_GameControllerButton>(b)));
        out.erase("");
        return out;
    }();
    return names;
}

// How many frames after its own a command still acts.
std::uint64_t span(const InputScript::Command& c) {
    using Kind = InputScript::Command::Kind;
    // Must agree with the last frame that schedule uses for each kind, since parseLine relies on
    // it to refuse frames whose later actions would overflow. A drag of 4 frames at frame 10 acts
    // last in frame 14, so its span is 4.
    switch (c.kind) {
        case Kind::Tap:
            return 1;
        case Kind::Drag:
            return static_cast<std::uint64_t>(c.frames);
        case Kind::Key:
        case Kind::Button:
            return c.phase.empty() ? 1 : 0;
        case Kind::Mouse:
            return 0;
    }
    return 0;
}

}  // namespace

InputScript::InputScript(InputEvents& input) : _input(input) {}

std::optional<InputScript::Command> InputScript::parseLine(std::string_view line, std::string& error) {
    error.clear();
    auto f = split(line);
    if (f.empty() || f[0].starts_with("#")) return std::nullopt;
    Command c;
    if (!wholeNumber(f[0], c.frame)) {
        error = "the frame is not a whole number";
        return std::nullopt;
    }
    if (f.size() < 2) {
        error = "no command";
        return std::nullopt;
    }
    std::string_view verb = f[1];
    // count leaves out the frame and the verb, so a drag with 5 values needs 7 fields. The size
    // test comes first because the loop then indexes f without checking.
    auto numbers = [&](std::size_t count, std::initializer_list<double*> into) {
        if (f.size() != 2 + count) {
            error = std::string(verb) + " takes " + std::to_string(count) + " values";
            return false;
        }
        std::size_t i = 2;
        for (double* p : into) {
            if (!number(f[i], *p)) {
                error = "\"" + std::string(f[i]) + "\" is not a number";
                return false;
            }
            ++i;
        }
        return true;
    };
    if (verb == "tap") {
        c.kind = Command::Kind::Tap;
        if (!numbers(2, {&c.x1, &c.y1})) return std::nullopt;
    } else if (verb == "mouse") {
        c.kind = Command::Kind::Mouse;
        if (!numbers(2, {&c.x1, &c.y1})) return std::nullopt;
    } else if (verb == "drag") {
        c.kind = Command::Kind::Drag;
        // The frame count is first read as a double just to share the field checks; the value used
        // comes from reading f[6] again as a whole number, which refuses "2.5". The upper limit
        // keeps the cast to int in range and bounds how many actions one line can add.
        double frames = 0;
        if (!numbers(5, {&c.x1, &c.y1, &c.x2, &c.y2, &frames})) return std::nullopt;
        std::uint64_t whole = 0;
        if (!wholeNumber(f[6], whole) || whole < 1 || whole > 100000) {
            error = "the drag's frame count must be a whole number from 1";
            return std::nullopt;
        }
        c.frames = static_cast<int>(whole);
    } else if (verb == "key" || verb == "button") {
        c.kind = verb == "key" ? Command::Kind::Key : Command::Kind::Button;
        if (f.size() < 3 || f.size() > 4) {
            error = std::string(verb) + " takes a name and an optional phase";
            return std::nullopt;
        }
        c.name = std::string(f[2]);
        const auto& known = c.kind == Command::Kind::Key ? keyNames() : buttonNames();
        // Checking the name here reports a misspelt key with its line number, before the run
        // reaches that frame.
        if (!known.count(c.name)) {
            error = "unknown " + std::string(verb) + " name \"" + c.name + "\"";
            return std::nullopt;
        }
        if (f.size() == 4) {
            if (f[3] != "down" && f[3] != "up") {
                error = "the phase must be down or up";
                return std::nullopt;
            }
            c.phase = std::string(f[3]);
        }
    } else {
        error = "unknown command \"" + std::string(verb) + "\"";
        return std::nullopt;
    }
    // Its release would wrap round to the first frames.
    if (c.frame > std::numeric_limits<std::uint64_t>::max() - span(c)) {
        error = "the frame is too large";
        return std::nullopt;
    }
    return c;
}

bool InputScript::isPlayLine(std::string_view line) {
    auto f = split(line);
    if (f.empty() || f[0].starts_with("#")) return false;
    // Only the first character decides: "+30 key escape" is a play line, while "3x tap 1 2" counts
    // as numbered and is then refused by parseLine.
    return !(f[0][0] >= '0' && f[0][0] <= '9');
}

// Calls add up: actions, play lines and errors from earlier texts stay, while line numbers start
// again at 1 for each text.
std::size_t InputScript::parse(std::string_view text) {
    std::size_t accepted = 0;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final newline, find gives npos: substr then took the whole rest as the last
        // line, and emptying text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (isPlayLine(line)) {
            std::string kept(line);
            while (!kept.empty() && (kept.back() == '\r' || kept.back() == ' ' || kept.back() == '\t'))
                kept.pop_back();
            _playLines.push_back({lineNumber, kept});
            continue;
        }
        std::string error;
        auto c = parseLine(line, error);
        if (c) {
            schedule(*c);
            ++accepted;
        } else if (!error.empty()) {
            ++_errors;
            print("Input script error: line " + std::to_string(lineNumber) + ": " + error + ": " +
                  std::string(line));
        }
    }
    return accepted;
}

// True means only that the text was read; refused lines show up in errors().
bool InputScript::load(const files::Path& path) {
    auto text = files::readText(path);
    if (!text) return false;
    parse(*text);
    return true;
}

void InputScript::at(std::uint64_t frame, std::function<void()> action) {
    // A multimap puts a new entry after those with an equal key, which is what keeps actions of
    // one frame in the order they were added.
    _actions.emplace(frame, std::move(action));
}

void InputScript::schedule(const Command& c) {
    // The actions run long after this call, so they copy the command's data and refer to the
    // InputEvents object itself, which must outlive them.
    InputEvents& in = _input;
    using Buttons = InputEvents::MouseButtons;
    switch (c.kind) {
        case Command::Kind::Tap:
            at(c.frame, [&in, c] { in.injectMouse(c.x1, c.y1, Buttons{.primary = true}); });
            at(c.frame + 1, [&in, c] { in.injectMouse(c.x1, c.y1, Buttons{}); });
            break;
        case Command::Kind::Drag:
            at(c.frame, [&in, c] { in.injectMouse(c.x1, c.y1, Buttons{.primary = true}); });
            for (int i = 1; i <= c.frames; ++i) {
                double t = static_cast<double>(i) / c.frames;
                // The last step takes the end point directly, so rounding cannot miss it. Dragging
                // from 0,0 to 100,50 over 4 frames from frame 10 moves to 25,12.5 in frame 11,
                // 50,25 in 12, 75,37.5 in 13 and 100,50 in 14.
                double x = i == c.frames ? c.x2 : c.x1 + (c.x2 - c.x1) * t;
                double y = i == c.frames ? c.y2 : c.y1 + (c.y2 - c.y1) * t;
                at(c.frame + i, [&in, x, y] { in.injectMouse(x, y, Buttons{.primary = true}); });
            }
            // Added after the loop, so within the final frame the release follows the last move.
            at(c.frame + c.frames, [&in, c] { in.injectMouse(c.x2, c.y2, Buttons{}); });
            break;
        case Command::Kind::Key:
        case Command::Kind::Button: {
            bool key = c.kind == Command::Kind::Key;
            auto press = [&in, key, name = c.name](const char* phase) {
                if (key)
                    in.injectKey(name, phase);
                else
                    in.injectControllerButton(name, phase, 1);
            };
            if (c.phase.empty()) {
                at(c.frame, [press] { press("down"); });
                at(c.frame + 1, [press] { press("up"); });
            } else {
                at(c.frame, [press, phase = c.phase] { press(phase.c_str()); });
            }
            break;
        }
        case Command::Kind::Mouse:
            // The buttons are read when the action runs, not when it is scheduled, so the move
            // carries whatever is held by then.
            at(c.frame, [&in, c] { in.injectMouse(c.x1, c.y1, in.mouseButtons()); });
            break;
    }
}

void InputScript::update(std::uint64_t frame) {
    // Using <= catches up on actions whose frames were skipped between two calls.
    while (!_actions.empty() && _actions.begin()->first <= frame) {
        auto action = std::move(_actions.begin()->second);
        // The entry is removed before its action runs, so no iterator is held if an event handler
        // adds to the script meanwhile, and finished() is already true during the last action.
        _actions.erase(_actions.begin());
        action();
    }
}

}  // namespace engine
