/*
 * Keeps commands by name with their help text and runs them on request, while printed text goes to
 * the engine's log.
 */
#include "kivo/terminal_seam.h"

#include "engine/log.h"

void TerminalSeam::init() {}
void TerminalSeam::update(double) {}

void TerminalSeam::registerCommand(std::string_view name, std::string_view help, Command command) {
    // Registering a name again replaces its earlier help and command.
    _commands[std::string(name)] = Entry{std::string(help), std::move(command)};
}

void TerminalSeam::print(std::string_view text) {
    engine::print(text);
}
void TerminalSeam::hide() {}
void TerminalSeam::enable() {
    _enabled = true;
}
void TerminalSeam::disable() {
    _enabled = false;
}

bool TerminalSeam::run(std::string_view name, const std::vector<std::string>& args) {
    auto it = _commands.find(std::string(name));
    // An entry may hold an empty function, and calling that would throw.
    if (it == _commands.end() || !it->second.command) return false;
    it->second.command(args);
    return true;
}

std::string TerminalSeam::help(std::string_view name) const {
    auto it = _commands.find(std::string(name));
    return it == _commands.end() ? std::string() : it->second.help;
}
