#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Stand-in for Pockle.Terminal until that library lands: keeps the registered commands so that
// they can be run, and prints what the terminal would show.
class TerminalSeam {
  public:
    using Command = std::function<void(const std::vector<std::string>& args)>;

    virtual ~TerminalSeam() = default;

    virtual void init();
    virtual void update(double delta);
    virtual void registerCommand(std::string_view name, std::string_view help, Command command);
    virtual void print(std::string_view text);
    virtual void hide();
    virtual void enable();
    virtual void disable();
    bool isEnabled() const { return _enabled; }

    // false for an unknown command.
    bool run(std::string_view name, const std::vector<std::string>& args = {});
    bool hasCommand(std::string_view name) const { return _commands.count(std::string(name)) > 0; }
    std::string help(std::string_view name) const;

  private:
    struct Entry {
        std::string help;
        Command command;
    };
    std::map<std::string, Entry> _commands;
    bool _enabled = true;
};
