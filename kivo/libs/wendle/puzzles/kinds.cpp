/*
 * Turns a puzzle record into a playable puzzle by looking up its type in one table of names and
 * factory functions. isKind() and checkList() use the table to judge a list beforehand, and make()
 * uses it to build a single puzzle. A new kind needs just its entry in the table to be known to
 * all three.
 */
#include "kivo/libs/wendle/puzzles/kinds.h"

#include <array>
#include <string>
#include <utility>

#include "kivo/libs/wendle/puzzles/concentric.h"
#include "kivo/libs/wendle/puzzles/keypad.h"
#include "kivo/libs/wendle/puzzles/pattern.h"
#include "kivo/libs/wendle/puzzles/record.h"
#include "kivo/libs/wendle/puzzles/shape.h"

namespace wendle::puzzles {

namespace {

using Maker = std::unique_ptr<Puzzle> (*)(const Json&, int, const Json&);

// Only these: a list's type picks from here and never names code to load.
constexpr std::array<std::pair<std::string_view, Maker>, 4> kKinds = {{
    {"concentric", &Concentric::create},
    {"keypad", &Keypad::create},
    {"pattern", &Pattern::create},
    {"shape", &Shape::create},
}};

}  // namespace

// The match is exact, so "Keypad" is not "keypad".
bool isKind(std::string_view type) {
    for (const auto& [name, maker] : kKinds)
        if (name == type) return true;
    return false;
}

// Checks the types alone, so a list that passes may still hold a record that make() refuses, say a
// keypad without rows. The first bad record rejects the whole list, and its number in the message
// counts from 1.
std::string checkList(const Json& list) {
    constexpr std::size_t kMaxPuzzles = 1000;
    if (!list.is_array()) return "not a list";
    if (list.size() > kMaxPuzzles) return "more than " + std::to_string(kMaxPuzzles) + " puzzles";
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& record = list[i];
        // A record that is no object gets a null type, which the string test below then rejects.
        const Json type = record.is_object() ? record.value("type", Json()) : Json();
        if (!type.is_string() || !isKind(type.get<std::string>()))
            return "puzzle " + std::to_string(i + 1) + " is of no known kind";
    }
    return "";
}

// Repeats the checks of checkList() for its one record, so it does not depend on the list having
// been checked. The chosen factory may still answer null, which is passed on.
std::unique_ptr<Puzzle> make(const Json& kitConfig, int index, const Json& record) {
    if (!record.is_object()) return record::refuse(index, record, "not a record");
    const Json type = record.value("type", Json());
    if (type.is_string()) {
        for (const auto& [name, maker] : kKinds)
            if (name == type.get<std::string>()) return maker(kitConfig, index, record);
    }
    return record::refuse(index, record, "unknown kind");
}

}  // namespace wendle::puzzles
