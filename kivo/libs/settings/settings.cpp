/*
 * Keeps two tables, the defaults and the player's values, and answers lookups from the player's
 * table first. init sets the separator, then fills both tables through parseLines. set and reset
 * change the tables in memory and mark them unsaved, and save writes the merged result through
 * writeLines unless the caller holds it back. What init found in the player's file decides whether
 * save may replace it: a file that could not be read blocks the write, and one with damaged lines
 * is first copied aside.
 */
#include "kivo/libs/settings/settings.h"

#include "engine/files/files.h"
#include "engine/formats/base64.h"
#include "engine/log.h"
#include "engine/platform/profile.h"
#include "kivo/libs/utilities/corrupt_file.h"
#include "kivo/libs/utilities/json_text.h"

namespace pockle {
namespace {

constexpr const char* kFileName = "settings.ini";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Keeps empty lines from counting as damage, which would make save set a copy aside for nothing.
bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

std::string replaceAll(std::string text, std::string_view what) {
    // An empty text is found at each position and erases nothing, so the loop would never end.
    if (what.empty()) return text;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
    return text;
}

}  // namespace

std::string settingsPlatformGroup() {
    const std::string& p = engine::platform().platform;
    if (p == "ios" || p == "android") return "mobile";
    // The native Linux build counts as a desktop platform.
    if (p == "macos" || p == "win32" || p == "html5" || p == "linux") return "desktop";
    if (p == "nx64") return "switch";
    return {};
}

SettingsLibrary& SettingsLibrary::instance() {
    static SettingsLibrary library;
    return library;
}

// Decoded values that are not texts return as they are. A text loses all its commas, among them
// the one that ends a written line, and is then tried as true, false and a number: "1,000" is
// offered to numberFromText as 1000. Quotes do not protect a text from this, so a quoted "true"
// comes out as a boolean.
Json SettingsLibrary::decodeValue(std::string_view text) {
    Json value;
    if (auto leading = decodeLeadingJson(text)) {
        value = std::move(*leading);
    } else {
        value = std::string(text);
    }
    if (!value.is_string()) return value;
    std::string s = value.get<std::string>();
    s = replaceAll(std::move(s), ",");
    if (s == "true") return true;
    if (s == "false") return false;
    if (auto n = numberFromText(s)) return *n;
    return s;
}

SettingsLibrary::Table SettingsLibrary::parseLines(std::string_view text, std::string_view separator,
                                                   std::size_t* unreadable) {
    // With no separator character no line could split, and each would be skipped.
    if (separator.empty()) separator = ":";
    // Editors on Windows start UTF-8 files with a byte-order mark; it is no part of the first key.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (unreadable) *unreadable = 0;
    Table table;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The test for npos matters: npos + 1 wraps to 0, and the last line would be read again
        // without end.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Files edited on Windows keep their line ends readable.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::string_view pieces[2];
        int count = 0;
        std::size_t at = 0;
        // Any one character of the separator splits, and empty pieces do not count: "a::5," gives
        // "a" and "5,". The loop stops at a third piece, so "time:12:30" ends with a count of 3
        // and is skipped.
        while (at < line.size() && count <= 2) {
            std::size_t next = line.find_first_of(separator, at);
            std::size_t stop = next == std::string_view::npos ? line.size() : next;
            if (stop > at) {
                if (count < 2) pieces[count] = line.substr(at, stop - at);
                ++count;
            }
            at = stop + 1;
        }
        if (count != 2) {
            if (unreadable && !isBlank(line)) ++*unreadable;
            continue;
        }
        // Keys are taken as they stand, spaces included, and a later line with the same key
        // replaces the earlier one.
        table[std::string(pieces[0])] = decodeValue(pieces[1]);
    }
    return table;
}

// Lines come out in key order, as the map holds them. The separator is written whole, and
// parseLines still splits a longer one such as "=>" because it drops the empty piece between the
// two characters.
std::string SettingsLibrary::writeLines(const Table& table, std::string_view separator) {
    std::string out;
    for (const auto& [key, value] : table) {
        out += key;
        out += separator;
        out += encodeJsonText(value);
        out += ",\n";
    }
    return out;
}

void SettingsLibrary::init(const Json& params) {
    _params = params.is_object() ? params : Json::object();
    // Must be settled before loadDefaults and the player's file are read, since both are parsed
    // with it.
    _separator = std::string(1, ':');
    if (auto it = _params.find("separator");
        it != _params.end() && it->is_string() && !it->get<std::string>().empty())
        _separator = it->get<std::string>();
    _player.clear();
    _unsaved = false;
    _playerUnreadable = false;
    _damagedLines = 0;
    _damagedCopy.reset();
    loadDefaults();
    if (auto path = engine::files::pathFor(kFileName, engine::files::Base::Documents);
        path && engine::files::exists(*path)) {
        if (auto text = engine::files::readText(*path)) {
            _player = parseLines(*text, _separator, &_damagedLines);
            // The table holds its own strings, so the text can be moved away once parsing is done.
            // It is kept only when lines were lost.
            if (_damagedLines > 0) _damagedCopy = std::move(*text);
        } else {
            _playerUnreadable = true;
        }
    }
}

void SettingsLibrary::loadDefaults() {
    _defaults.clear();
    const auto path = engine::files::directory(engine::files::Base::Resource) / kFileName;
    if (auto text = engine::files::readTextIfExists(path)) _defaults = parseLines(*text, _separator);
    const std::string group = settingsPlatformGroup();
    if (group.empty()) return;
    const std::string suffix = "--" + group;
    // Gathered apart so that the loop does not change the table it walks. On a mobile platform
    // "volume--mobile" then replaces "volume", and the suffixed key itself also stays among the
    // defaults.
    Table overrides;
    for (const auto& [key, value] : _defaults) {
        if (key.find(suffix) == std::string::npos) continue;
        overrides[replaceAll(key, suffix)] = value;
    }
    for (auto& [key, value] : overrides) _defaults[key] = std::move(value);
}

SettingsLibrary::Table SettingsLibrary::merged() const {
    Table all = _defaults;
    for (const auto& [key, value] : _player) all[key] = value;
    return all;
}

Json SettingsLibrary::get(std::string_view key) const {
    // A null stored by the player ends the search here: the default is not consulted, and the
    // overload below gives the fallback.
    if (auto it = _player.find(key); it != _player.end()) return it->second;
    if (auto it = _defaults.find(key); it != _defaults.end() && it->second != Json(false)) return it->second;
    return nullptr;
}

Json SettingsLibrary::get(std::string_view key, const Json& fallback) const {
    Json v = get(key);
    return v.is_null() ? fallback : v;
}

bool SettingsLibrary::is(std::string_view key, const Json& value) const {
    // A key without a value equals null. A default of false reads as null, so comparing it with
    // false gives false.
    return get(key) == value;
}

void SettingsLibrary::set(std::string_view key, const Json& value, bool noSave) {
    auto it = _player.find(key);
    // Compared with the player's own entry only: a first set marks a change even when it equals
    // the default.
    if (it == _player.end() || it->second != value) _unsaved = true;
    _player[std::string(key)] = value;
    if (!noSave) save();
}

bool SettingsLibrary::save() {
    if (!_unsaved) return true;
    auto path = engine::files::pathFor(kFileName, engine::files::Base::Documents);
    if (path && _playerUnreadable) {
        engine::print("File error: not saving " + path->string() +
                      ": it could not be read, so it is kept as it is");
        return false;
    }
    if (!path) return false;
    // Happens once per load: the text is dropped when its copy exists, even if the write below
    // then fails. If the copy fails, the text stays for the next attempt.
    if (_damagedCopy) {
        // The lines that could not be read would be gone with this write: keep the file as it was.
        auto aside = keepCorruptCopy(*path, *_damagedCopy);
        if (!aside) {
            engine::print("File error: not saving " + path->string() + ": " + std::to_string(_damagedLines) +
                          " unreadable lines could not be kept aside");
            return false;
        }
        engine::print("File error: " + path->string() + " had " + std::to_string(_damagedLines) +
                      " unreadable lines; the file as it was is kept as " + aside->filename().string());
        _damagedCopy.reset();
    }
    // The defaults are written too, so the next init reads them as the player's values and they
    // win over the resource file from then on.
    if (!engine::files::writeAtomic(*path, writeLines(merged(), _separator))) return false;
    _unsaved = false;
    return true;
}

void SettingsLibrary::reset(bool noSave) {
    _player.clear();
    loadDefaults();
    _unsaved = true;
    if (!noSave) save();
}

void SettingsLibrary::reset(std::string_view key, bool noSave) {
    if (auto it = _player.find(key); it != _player.end()) _player.erase(it);
    // Marked even when the key had no player's value, so the file is written either way.
    _unsaved = true;
    if (!noSave) save();
}

void SettingsLibrary::reset(const std::vector<std::string>& keys, bool noSave) {
    for (const auto& key : keys)
        if (auto it = _player.find(key); it != _player.end()) _player.erase(it);
    _unsaved = true;
    if (!noSave) save();
}

std::string SettingsLibrary::export_(bool base64) const {
    Json record = Json::object();
    // Includes defaults of false and platform-suffixed keys, which get does not resolve the same
    // way.
    for (const auto& [key, value] : merged()) record[key] = value;
    std::string text = encodeJsonText(record);
    return base64 ? engine::base64Encode(text) : text;
}

bool SettingsLibrary::import_(std::string_view text, bool base64) {
    if (text.empty()) return false;
    std::string decoded;
    if (base64) {
        auto bytes = engine::base64Decode(text);
        if (!bytes) return false;
        decoded = std::move(*bytes);
        // The view now points into decoded, which is declared outside this block so that it
        // outlives it.
        text = decoded;
    }
    auto record = decodeJsonText(text);
    if (!record || !record->is_object()) return false;
    // Existing keys missing from the record stay. As nothing is marked, save alone does not write
    // these values; they go out with the next marked change.
    for (auto& [key, value] : record->items()) _player[key] = value;
    return true;
}

}  // namespace pockle
