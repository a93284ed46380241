/*
 * Stores and reads named JSON values in one box of a save container, either the current slot's or
 * one named by the caller. Operations that take a slot go through containerFor, which picks the
 * container and reads it from disk if needed; they then check that it is loaded and otherwise give
 * null or false. load() switches the current container, so it has to run before calls without a
 * slot can find anything. Changes stay in memory until save() writes them, and set() tells the
 * rest of the game through an event. Three terminal commands offer the same operations by hand.
 */
#include "kivo/core/flags.h"

#include "engine/formats/json_io.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/data/data.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/libs/utilities/epoch_clock.h"

namespace {

// A typed argument as text: booleans become "true"/"false"; nothing when absent.
std::optional<std::string> argumentText(const std::vector<Json>& args, std::size_t index) {
    // A null argument counts as absent. Other non-text values are dumped, so a typed number 12
    // becomes the key "12".
    if (index >= args.size() || args[index].is_null()) return std::nullopt;
    if (args[index].is_string()) return args[index].get<std::string>();
    return args[index].dump();
}

}  // namespace

// The handlers capture this, so the ids returned at registration are kept for destroy() to take
// the commands away before the object is gone.
Flags::Flags() {
    using Arguments = pockle::TerminalLibrary::Arguments;
    auto& terminal = Pockle.Terminal;
    _commands.emplace_back("setFlag",
                           terminal.registerCommand(
                               "setFlag",
                               [this](const Arguments& args) {
                                   auto key = argumentText(args, 0);
                                   if (!key) return;
                                   // Stays null when no second argument was typed, so setFlag with
                                   // a key alone stores null.
                                   Json value;
                                   if (args.size() > 1) {
                                       // "3" is parsed into the number 3 below, while a word such
                                       // as hello is no JSON and stays a string.
                                       value = args[1];
                                       // Typed numbers, records and lists arrive as text.
                                       if (value.is_string())
                                           if (auto parsed = engine::parseJson(value.get<std::string>()))
                                               value = *parsed;
                                   }
                                   set(*key, value);
                               },
                               "Sets a flag."));
    _commands.emplace_back("getFlag", terminal.registerCommand(
                                          "getFlag",
                                          [this](const Arguments& args) {
                                              auto key = argumentText(args, 0);
                                              if (!key) return;
                                              Pockle.Terminal.print(*key + ": " + get(*key).dump());
                                          },
                                          "Gets a flag."));
    _commands.emplace_back("resetFlags", terminal.registerCommand(
                                             "resetFlags",
                                             [this](const Arguments&) {
                                                 reset();
                                                 // reset() empties the box in memory; without this
                                                 // call the old flags would come back at the next
                                                 // load.
                                                 save();
                                             },
                                             "Resets all flags."));
}

Flags::~Flags() {
    destroy();
}

void Flags::destroy() {
    for (const auto& [name, id] : _commands) Pockle.Terminal.unregisterCommand(name, id);
    // The emptied list makes a second call harmless, which matters because the destructor calls
    // destroy() again.
    _commands.clear();
}

std::shared_ptr<pockle::Container> Flags::containerFor(const Slot& slot) {
    // Null until the first load(), which is why callers test the pointer as well as isLoaded().
    if (!slot.name) return _current;
    auto container = Pockle.Data.loadContainer(*slot.name);
    if (container && !container->isLoaded()) container->load();
    return container;
}

Json Flags::get(std::string_view key, const Slot& slot) {
    // Told before the container is looked at, so a read is heard even when nothing is loaded.
    // Reads of a named slot are not reported.
    if (onRead && !slot.name) onRead(key);
    auto c = containerFor(slot);
    if (!c || !c->isLoaded()) return nullptr;
    return c->get(key, kBox);
}

Json Flags::getAll(const Slot& slot) {
    auto c = containerFor(slot);
    if (!c || !c->isLoaded()) return nullptr;
    Json* all = c->getAll(kBox);
    // Returns a copy: changing it leaves the stored flags as they are.
    return all ? *all : Json();
}

void Flags::set(std::string_view key, const Json& value, const Slot& slot, bool quiet,
                std::optional<std::string> stage) {
    auto c = containerFor(slot);
    if (c && c->isLoaded()) c->set(key, value, kBox);
    if (!quiet) Pockle.Terminal.print("Flag set: " + std::string(key) + " ( " + value.dump() + " )");
    Json event = {
        {"name", "kivo"}, {"type", "flag"}, {"phase", "set"}, {"flag", std::string(key)}, {"value", value}};
    // Present only for a named slot, so a listener can tell a change to the current flags by the
    // missing key.
    if (slot.name) event["slot"] = *slot.name;
    if (stage) event["stage"] = *stage;
    engine::runtime().events().dispatchEvent(event);
}

bool Flags::is(std::string_view key, const Json& value, const Slot& slot) {
    // Records and lists are never the same object as a stored copy.
    if (value.is_structured()) return false;
    Json stored = get(key, slot);
    // A missing flag equals nothing, not even null: is(key, nullptr) is false.
    if (stored.is_null() || stored.is_structured()) return false;
    return stored == value;
}

// The time stamp is set before the container is written, so it is part of the same file.
bool Flags::save(const Slot& slot) {
    auto c = containerFor(slot);
    if (!c || !c->isLoaded()) return false;
    set("game-lastSave", pockle::epochSeconds(), slot);
    return c->save();
}

// The container being left is not written here; Core::load saves it beforehand.
void Flags::load(std::string_view containerName) {
    auto c = Pockle.Data.loadContainer(containerName);
    if (c && !c->isLoaded()) c->load();
    _current = c;
    _currentName = std::string(containerName);
}

void Flags::reset() {
    Pockle.Terminal.print("Flags reset.");
    if (!_current || !_current->isLoaded()) return;
    // Makes the box when the slot never had one, so the wipe has something to empty.
    _current->getAll(kBox);
    _current->wipe(kBox);
}

std::optional<std::string> Flags::export_(const Slot& slot) {
    auto c = containerFor(slot);
    if (!c || !c->isLoaded()) return std::nullopt;
    // As in reset(), makes a missing box first, so a slot without flags can be exported too.
    c->getAll(kBox);
    return c->export_(kBox);
}

bool Flags::import_(std::string_view text, const Slot& slot) {
    auto c = containerFor(slot);
    if (!c || !c->isLoaded()) return false;
    return c->import_(text, kBox);
}
