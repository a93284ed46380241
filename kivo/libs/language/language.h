#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/files.h"
#include "engine/json.h"

namespace pockle {

// Displayed texts are written between bars ("|Saving game...|"): the text is both the English
// wording and the key. Tables map the MD5 of the text without its bars to the translation, one
// "<code>.pockleLanguage" file per language in the table folder of the resources.
class LanguageLibrary {
  public:
    static LanguageLibrary& instance();

    // Options: supported (list of codes), default, initial, format ("json" or "csv"), directory,
    // rebuild, buildBaseDir, excludes, includes.
    void init(const Json& options);

    // The text in the current language: looked up without its bars, "<>" filled in order with the
    // arguments (null and false leave their slot), bars removed. Without a table for the language
    // the text comes back unchanged, bars and slots included.
    std::string get(std::string_view text, const std::vector<Json>& args = {}) const;
    // The same in a given language; a language without a table does not fall back.
    std::string getIn(std::string_view language, std::string_view text,
                      const std::vector<Json>& args = {}) const;

    // printf-style formatting with the arguments checked against the pattern: a missing, extra or
    // wrongly typed argument gives a "Format error: ..." text (also printed) instead of output.
    // Every "|" is removed from the result.
    std::string format(std::string_view pattern, const std::vector<Json>& args = {}) const;

    // true when supported: made current, its table loaded unless it was. Otherwise false and
    // nothing changes.
    bool change(std::string_view code);
    std::optional<std::string> current() const { return _current; }
    std::vector<std::string> list() const;
    bool isSupported(std::string_view code) const;
    bool isLanguageLoaded(std::string_view code) const;
    // true when the table was not loaded, the language is supported and its file was read and
    // decoded in the configured format.
    bool loadLanguage(std::string_view code);

    // Simulator only: rebuilds every table from the texts between bars in the resource files.
    // Touches nothing outside the table folder; without a table folder it does nothing.
    bool build();

    // MD5 of the text with every "|" removed, 32 lower-case hex digits.
    static std::string digest(std::string_view text);

    const Json& options() const { return _options; }

  private:
    using Table = std::map<std::string, std::string, std::less<>>;

    std::optional<engine::files::Path> tableFolder() const;
    std::optional<engine::files::Path> buildFolder() const;
    std::optional<Table> decode(std::string_view text) const;
    std::string encode(const Table& table) const;
    bool keepForRebuild(std::string_view relativePath) const;

    Json _options = Json::object();
    std::vector<std::string> _supported;
    std::string _default;
    bool _csv = false;
    std::optional<std::string> _directory;
    std::vector<std::string> _excludes;
    std::vector<std::string> _includes;
    std::map<std::string, Table, std::less<>> _tables;
    std::optional<std::string> _current;
};

}  // namespace pockle
