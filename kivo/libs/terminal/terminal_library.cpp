/*
 * Runs a drop-down console on the engine's events, timers and transitions. The toggle key shows or
 * hides the panel; the panel's field reports editing, which updates the echo, and submission,
 * which passes through cleanTyped, the history and the parser to a callback in the command map.
 * init has to come first, since it registers the built-in commands and the listeners that destroy
 * later detaches. _panel exists throughout both slides, while _visible keeps its old value until a
 * slide completes, so the two can differ for a moment.
 */
#include "kivo/libs/terminal/terminal_library.h"

#include <cmath>
#include <cstdio>

#include "engine/display/group.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/terminal/terminal_panel.h"
#include "kivo/libs/terminal/terminal_parser.h"

namespace pockle {
namespace {

constexpr double kSlideMs = 250;

// Strings are returned as they are because dump() would put quotes around them. Floats drop a
// needless fraction: 14.0 gives "14" and 0.5 gives "0.5".
std::string text(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "nil";
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number_float()) {
        const double d = value.get<double>();
        char buffer[32];
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15) {
            std::snprintf(buffer, sizeof buffer, "%.0f", d);
        } else {
            // Fourteen significant digits hide binary rounding, so 0.1 + 0.2 prints as 0.3. Whole
            // numbers from 1e15 up also come here and print as "1e+15".
            std::snprintf(buffer, sizeof buffer, "%.14g", d);
        }
        return buffer;
    }
    return value.dump();
}

// Absent, null and false count as false; anything else as true.
bool truthy(const TerminalLibrary::Arguments& args, std::size_t index) {
    // A missing argument is not an error: plain "hide" gives false here and so closes with a
    // slide.
    if (index >= args.size()) return false;
    const Json& v = args[index];
    return !v.is_null() && !(v.is_boolean() && !v.get<bool>());
}

// A value of the wrong type counts as absent: a size given as the text "0.5" yields the fallback.
double numberOption(const Json& options, std::string_view key, double fallback) {
    auto it = options.find(key);
    return it != options.end() && it->is_number() ? it->get<double>() : fallback;
}

}  // namespace

TerminalLibrary& TerminalLibrary::instance() {
    static TerminalLibrary library;
    return library;
}

// These are defaulted here rather than in the header because destroying the unique_ptr needs the
// complete TerminalPanel type, which is only forward declared there.
TerminalLibrary::TerminalLibrary() = default;
TerminalLibrary::~TerminalLibrary() = default;
TerminalLibrary::TerminalLibrary(TerminalLibrary&&) noexcept = default;
TerminalLibrary& TerminalLibrary::operator=(TerminalLibrary&&) noexcept = default;

void TerminalLibrary::init(const Json& options) {
    // Detaches the listeners of an earlier init; otherwise each key event would be handled twice.
    destroy();
    _options = options.is_object() ? options : Json::object();
    const double historySize = numberOption(_options, "historySize", 5);
    // Converting a negative double to an unsigned type is undefined, so anything not above zero
    // becomes 0, which keeps no lines. Fractions are cut: 2.9 keeps 2.
    _historySize = historySize > 0 ? static_cast<std::size_t>(historySize) : 0;
    auto key = _options.find("toggleKey");
    _toggleKey = key != _options.end() && key->is_string() ? key->get<std::string>() : "tab";
    _textSize = numberOption(_options, "textSize", 10);
    _size = numberOption(_options, "size", 0.35);
    // The resolved values are written back so that options() reports what is in use; other keys
    // stay as given.
    _options["historySize"] = _historySize;
    _options["toggleKey"] = _toggleKey;
    _options["textSize"] = _textSize;
    _options["size"] = _size;

    _history.clear();
    _commands.clear();
    _disabled = false;
    _visible = false;
    // Has to follow the clearing of _commands. Commands registered before init are lost, so
    // callers register theirs afterwards.
    registerBuiltIns();
    // A development aid: it never opens outside the simulator.
    if (!Pockle.Device.isSimulator()) _disabled = true;

    auto& events = engine::runtime().events();
    _listeners.push_back(events.addEventListener("key", [this](const Json& e) { return onKey(e); }));
    _listeners.push_back(events.addEventListener("touch", [this](const Json& e) { return onTouch(e); }));
}

void TerminalLibrary::destroy() {
    // The slide goes before the panel so that no transition is left moving the group of a removed
    // panel. History and commands survive until the next init.
    cancelSlide();
    removePanel();
    _visible = false;
    for (auto id : _listeners) engine::runtime().events().removeEventListener(id);
    _listeners.clear();
}

void TerminalLibrary::registerBuiltIns() {
    registerCommand("help", [this](const Arguments& args) {
        if (args.empty()) {
            std::string names;
            // The map is sorted, so with only the built-ins this lists "clear, close, help, hide,
            // print, run".
            for (const auto& name : commandNames()) names += (names.empty() ? "" : ", ") + name;
            print("Valid commands: " + names);
            return;
        }
        const std::string name = text(args[0]);
        const Command* command = getCommand(name);
        if (!command) {
            print("'" + name + "' command not found, to see a list of valid commands simply enter 'help'.");
        } else if (command->description) {
            print(*command->description);
        } else {
            print("No description for ' " + name + "' found.");
        }
    });
    // Used both as the description and as the printed hint; the lambda takes a copy because it
    // outlives this function.
    const std::string runUsage = "Runs a batch file. Usage: 'run batchFileName' arg1 arg2 ";
    registerCommand(
        "run",
        [this, runUsage](const Arguments& args) {
            // Without a file name there is nothing to run: show how to use it instead.
            if (args.empty()) {
                print(runUsage);
                return;
            }
            print("Running command: " + text(args[0]));
        },
        runUsage);
    // submit records a line before running it, so a typed "clear" also removes itself from the
    // history.
    registerCommand(
        "clear", [this](const Arguments&) { clear(); }, "Clears the terminal history.");
    for (const char* name : {"close", "hide"}) {
        registerCommand(
            name, [this](const Arguments& args) { hide(truthy(args, 0)); }, "Closes the terminal.");
    }
    // args is a vector of Json, so the non-template print is chosen and joins the values into one
    // line.
    registerCommand(
        "print", [this](const Arguments& args) { print(args); },
        "Prints to the terminal. Usage: 'print \"Hello, world!\" \"something else\" 14'");
}

std::uint64_t TerminalLibrary::registerCommand(std::string_view name, Callback callback,
                                               std::optional<std::string> description) {
    // Ids are not reset by init, so an old id never matches a later registration. On a fresh
    // library the built-ins take 1 to 6; if a command gets 7 and is registered again as 8,
    // unregistering it with 7 returns false.
    const std::uint64_t id = _nextCommandId++;
    _commands[std::string(name)] = Command{std::move(callback), std::move(description), id};
    return id;
}

bool TerminalLibrary::unregisterCommand(std::string_view name, std::optional<std::uint64_t> id) {
    auto it = _commands.find(name);
    if (it == _commands.end() || (id && it->second.id != *id)) return false;
    _commands.erase(it);
    return true;
}

// The pointer leads into the map and dangles once the command is unregistered or init clears the
// map.
const TerminalLibrary::Command* TerminalLibrary::getCommand(std::string_view name) const {
    auto it = _commands.find(name);
    return it == _commands.end() ? nullptr : &it->second;
}

std::vector<std::string> TerminalLibrary::commandNames() const {
    std::vector<std::string> names;
    for (const auto& [name, command] : _commands) names.push_back(name);
    return names;
}

// ---- history ----

void TerminalLibrary::clear() {
    _history.clear();
    // The panel holds its own text, so each change to the history has to be pushed to it.
    if (_panel) _panel->setHistory(_history);
}

void TerminalLibrary::print(const std::vector<Json>& values) {
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) line += " \t ";
        line += text(values[i]);
    }
    addHistory(std::move(line));
}

void TerminalLibrary::addHistory(std::string line) {
    // Added first and trimmed afterwards: with a size of 5, the sixth line pushes out the oldest.
    _history.push_back(std::move(line));
    while (_history.size() > _historySize) _history.pop_front();
    if (_panel) _panel->setHistory(_history);
}

// ---- commands ----

void TerminalLibrary::execute(std::string_view line) {
    auto parsed = parseTerminalLine(line);
    if (!parsed) return;
    const Command* command = getCommand(parsed->name);
    // Calling an empty std::function would throw, so a command without a callback is skipped.
    if (!command || !command->callback) return;
    // The callback may replace or remove its own command: call a copy.
    Callback callback = command->callback;
    callback(parsed->arguments);
}

void TerminalLibrary::submit(std::string_view typed) {
    const std::string line = cleanTyped(typed);
    // Recorded before running so that the command's output stands below it; unknown commands are
    // recorded too.
    addHistory(line);
    execute(line);
    // Tested only after execute, because a command such as "close" with a true argument removes
    // the panel at once.
    if (_panel) {
        _panel->field().setText("");
        _panel->setEcho("");
    }
}

std::string TerminalLibrary::cleanTyped(std::string_view typed) const {
    // Only the character the toggle key itself types is dropped, so that a command may still
    // contain the key's name ("table", "stab").
    char typedByKey = 0;
    // With "tab", "a\tb" becomes "ab". Longer key names such as "escape" leave the text unchanged.
    if (_toggleKey == "tab")
        typedByKey = '\t';
    else if (_toggleKey.size() == 1)
        typedByKey = _toggleKey[0];
    std::string out;
    for (char c : typed) {
        if (typedByKey == 0 || c != typedByKey) out += c;
    }
    return out;
}

void TerminalLibrary::onFieldEvent(const Json& event) {
    const std::string phase = event.value("phase", "");
    const std::string typed = event.value("text", "");
    if (phase == "submitted") {
        submit(typed);
    } else if (phase == "editing" && _panel) {
        _panel->setEcho(cleanTyped(typed));
    }
}

// ---- showing and hiding ----

bool TerminalLibrary::isSliding() const {
    return _slide && engine::runtime().transitions().isActive(*_slide);
}

void TerminalLibrary::cancelSlide() {
    if (_slide) engine::runtime().transitions().cancel(*_slide);
    _slide.reset();
}

void TerminalLibrary::buildPanel() {
    removePanel();
    _panel = std::make_unique<TerminalPanel>(_size, _textSize);
    // Lines printed while the terminal was closed appear as soon as it opens.
    _panel->setHistory(_history);
    _panel->field().setListener([this](const Json& e) { onFieldEvent(e); });
    _focusTimer = engine::runtime().timers().performWithDelay(1, [this](const Json&) {
        // The timer has fired, so its id is dropped before removePanel could try to cancel it.
        _focusTimer.reset();
        if (_panel) _panel->field().focus();
    });
}

void TerminalLibrary::removePanel() {
    if (_focusTimer) engine::runtime().timers().cancel(*_focusTimer);
    _focusTimer.reset();
    _panel.reset();
}

void TerminalLibrary::show(bool immediately) {
    if (_disabled) return;
    // A request during a slide is ignored unless it is immediate, which cuts the slide short and
    // rebuilds the panel.
    if (isSliding() && !immediately) return;
    cancelSlide();
    buildPanel();
    if (immediately) {
        _panel->setY(_panel->restingY());
        _visible = true;
        _panel->field().focus();
        return;
    }
    // Starts just above the top edge: with a content height of 480 and a size of 0.35, y runs from
    // -168 to restingY().
    _panel->setY(-_panel->height());
    engine::TransitionParams params;
    params.time = kSlideMs;
    params.easing = "outQuad";
    params.values = {{"y", _panel->restingY()}};
    params.onComplete = [this] {
        _slide.reset();
        _visible = true;
        if (_panel) _panel->field().focus();
    };
    _slide = engine::runtime().transitions().to(_panel->group(), std::move(params));
}

void TerminalLibrary::hide(bool immediately) {
    if (isSliding() && !immediately) return;
    cancelSlide();
    // Focus is given up before the slide, so typing stops while the panel is still leaving.
    if (_panel) _panel->field().blur();
    if (immediately || !_panel) {
        _visible = false;
        removePanel();
        return;
    }
    engine::TransitionParams params;
    params.time = kSlideMs;
    params.easing = "outQuad";
    params.values = {{"y", -_panel->height()}};
    // The panel is removed only here because the transition needs its group until the end.
    params.onComplete = [this] {
        _slide.reset();
        _visible = false;
        removePanel();
    };
    _slide = engine::runtime().transitions().to(_panel->group(), std::move(params));
}

void TerminalLibrary::toggle(bool immediately) {
    // While opening, _visible is still false, so a second toggle calls show, which ignores it;
    // while closing, hide does the same.
    if (_visible)
        hide(immediately);
    else
        show(immediately);
}

void TerminalLibrary::disable() {
    // Hiding immediately also ends a slide in progress. enable() only lifts the flag and does not
    // reopen the panel.
    _disabled = true;
    hide(true);
}

void TerminalLibrary::update(double) {
    // Repeated on each update so that objects added to the stage later do not cover the panel.
    if (_panel) _panel->toFront();
}

bool TerminalLibrary::onKey(const Json& event) {
    // Acting on release means that holding the key down toggles only once.
    if (event.value("phase", "") == "up" && event.value("keyName", "") == _toggleKey) toggle();
    return false;
}

bool TerminalLibrary::onTouch(const Json& event) {
    if (!_panel || event.value("phase", "") != "began") return false;
    const double x = event.value("x", -1.0), y = event.value("y", -1.0);
    // Touching the panel gives the field its focus back after it was lost.
    if (_panel->contains(x, y)) _panel->field().focus();
    return false;
}

}  // namespace pockle
