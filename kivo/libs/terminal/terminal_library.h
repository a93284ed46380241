#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"
#include "engine/runtime/events.h"
#include "engine/runtime/timers.h"
#include "engine/runtime/transitions.h"

namespace pockle {

class TerminalPanel;

// Pockle.Terminal: the development drop-down console. The toggle key opens a dark panel over
// the top of the screen; what is typed into its off-screen text field is echoed, recorded in
// the history, parsed and run as a registered command.
class TerminalLibrary {
  public:
    // Texts and booleans, as the parser makes them (see terminal_parser.h).
    using Arguments = std::vector<Json>;
    using Callback = std::function<void(const Arguments& arguments)>;
    struct Command {
        Callback callback;
        std::optional<std::string> description;
        std::uint64_t id = 0;
    };

    static TerminalLibrary& instance();
    TerminalLibrary();
    ~TerminalLibrary();
    TerminalLibrary(TerminalLibrary&&) noexcept;
    TerminalLibrary& operator=(TerminalLibrary&&) noexcept;

    // Options with defaults: historySize 5, toggleKey "tab", textSize 10, size 0.35. Empties
    // the history and the commands, registers the built-in ones and listens to key events.
    // Disabled outside the development simulator (enable() still opens it there).
    void init(const Json& options = Json::object());
    void destroy();
    const Json& options() const { return _options; }

    // Answers the registration's id; registering a name again replaces the command.
    std::uint64_t registerCommand(std::string_view name, Callback callback,
                                  std::optional<std::string> description = std::nullopt);
    // Whoever registered a command removes it before the object its callback uses is gone. With
    // an id, only that registration goes (not a later one under the same name). false when
    // nothing was removed.
    bool unregisterCommand(std::string_view name, std::optional<std::uint64_t> id = std::nullopt);
    const Command* getCommand(std::string_view name) const;
    bool hasCommand(std::string_view name) const { return getCommand(name) != nullptr; }
    std::vector<std::string> commandNames() const;

    void show(bool immediately = false);
    void hide(bool immediately = false);
    void toggle(bool immediately = false);
    bool isVisible() const { return _visible; }
    bool isSliding() const;
    void enable() { _disabled = false; }
    void disable();
    bool isDisabled() const { return _disabled; }

    void clear();
    // Joins the values with " \t " into one history line (texts as they are, numbers as
    // numbers, booleans as true/false, null as nil).
    void print(const std::vector<Json>& values);
    template <typename... Values>
    void print(const Values&... values) {
        print(std::vector<Json>{Json(values)...});
    }
    const std::deque<std::string>& history() const { return _history; }

    // Parses the line and runs its command; an unknown command does nothing.
    void execute(std::string_view line);
    // What the text field hands over on submit: recorded in the history, then executed.
    void submit(std::string_view typed);
    // The typed text without the character the toggle key types (a tab for "tab").
    std::string cleanTyped(std::string_view typed) const;

    // Keeps the panel on top.
    void update(double delta = 1);

    // The panel while it exists (from show to the end of hide).
    TerminalPanel* panel() const { return _panel.get(); }

    bool onKey(const Json& event);

  private:
    void registerBuiltIns();
    void addHistory(std::string line);
    void buildPanel();
    void removePanel();
    void cancelSlide();
    void onFieldEvent(const Json& event);
    bool onTouch(const Json& event);

    Json _options = Json::object();
    std::size_t _historySize = 5;
    std::string _toggleKey = "tab";
    double _textSize = 10;
    double _size = 0.35;
    std::deque<std::string> _history;
    std::map<std::string, Command, std::less<>> _commands;
    std::uint64_t _nextCommandId = 1;
    bool _disabled = false;
    bool _visible = false;
    std::optional<engine::TransitionId> _slide;
    std::optional<engine::TimerId> _focusTimer;
    std::unique_ptr<TerminalPanel> _panel;
    std::vector<engine::ListenerId> _listeners;
};

}  // namespace pockle
