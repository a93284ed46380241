#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace pockle {

// The platform group whose "--" suffixed defaults override the plain keys: "desktop" (macOS,
// Windows, the web and the native Linux build), "mobile" (iOS, Android), "switch" (the console),
// or empty (no overrides, e.g. Apple TV).
std::string settingsPlatformGroup();

// Pockle.Settings: flat player-tunable values. Defaults come from "settings.ini" in the
// resources; the player's values from "settings.ini" in the documents directory, which is
// rewritten whole (defaults merged with the player's values) on every change.
class SettingsLibrary {
  public:
    using Table = std::map<std::string, Json, std::less<>>;

    static SettingsLibrary& instance();

    // params: {"separator": ":"}. Loads the defaults (with the current platform group's
    // overrides) and the player's values. Call once before anything else.
    void init(const Json& params = Json::object());

    // The effective value, null when there is none. A default of false reads as no value; a
    // player's value of false reads as false.
    Json get(std::string_view key) const;
    // The same, with the caller's fallback in place of no value.
    Json get(std::string_view key, const Json& fallback) const;
    bool is(std::string_view key, const Json& value) const;

    // Stores the player's value; writes the documents copy unless noSave.
    void set(std::string_view key, const Json& value, bool noSave = false);
    // Writes the documents copy when there are unsaved changes. False when a write was due and
    // failed (the changes stay marked, so the next save tries again).
    bool save();

    // Drops every player's value and rereads the defaults / drops one key / drops several keys.
    void reset(bool noSave = false);
    void reset(std::string_view key, bool noSave = false);
    void reset(const std::vector<std::string>& keys, bool noSave = false);

    // JSON object text of the merged table (Base64 of it when base64).
    std::string export_(bool base64 = false) const;
    // Stores every key of a JSON record (Base64-decoded first when base64) as the player's
    // value. Marks nothing, writes nothing. False (nothing changed) for anything else.
    bool import_(std::string_view text, bool base64 = false);

    bool hasUnsavedChanges() const { return _unsaved; }
    const Table& defaults() const { return _defaults; }
    const Table& playerValues() const { return _player; }

    // The line format of both copies: "key:value," per line. Lines that do not split into
    // exactly two non-empty pieces at the separator characters are skipped; unreadable, when
    // given, counts the skipped lines that were not blank. A leading byte-order mark is skipped.
    static Table parseLines(std::string_view text, std::string_view separator = ":",
                            std::size_t* unreadable = nullptr);
    static std::string writeLines(const Table& table, std::string_view separator = ":");
    // One value text as a line holds it, decoded by the file's rules.
    static Json decodeValue(std::string_view text);

  private:
    void loadDefaults();
    Table merged() const;

    Json _params = Json::object();
    std::string _separator = ":";
    Table _defaults;
    Table _player;
    bool _unsaved = false;
    // The player's file is there but could not be read: writing it would put the defaults over
    // the player's values, so changes stay in memory for this run.
    bool _playerUnreadable = false;
    // The player's file as read, while it holds lines that could not be read: copied aside
    // before the first write replaces it.
    std::optional<std::string> _damagedCopy;
    std::size_t _damagedLines = 0;
};

}  // namespace pockle
