#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display/text.h"
#include "engine/files/files.h"
#include "engine/json.h"
#include "kivo/core/subsystem.h"

// The translation tables set up from game/config/language.cfg (required), and, for the whole run,
// the display's localiser: every text object is made with its translation and every image from
// its "<code>_<file>" variant beside it when the current language has one. Made before any other
// framework object, so no text exists before the hook does.
class Language : public Subsystem {
  public:
    Language();
    // The configuration as language.cfg would hold it (tests).
    explicit Language(const Json& config);
    ~Language() override;
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // The text in the language (the current one when none is given), "<>" filled in order with
    // the values, bars removed; the text itself when the tables know nothing better.
    std::string translate(std::string_view text, std::optional<std::string_view> language = std::nullopt,
                          const std::vector<Json>& values = {}) const;
    // translate under its older name, in the current language.
    std::string get(std::string_view text, const std::vector<Json>& values = {}) const;
    // The current language code ("" when none could be made current).
    std::string get() const;

    // The path of the current language's variant ("a/b.png" -> "a/fr_b.png") when that file lies in
    // the base directory (the resources when none is given), else the path unchanged.
    engine::files::Path localisedImage(
        const engine::files::Path& path,
        const std::optional<engine::files::Path>& baseDirectory = std::nullopt) const;
    // The options with their text translated.
    engine::display::Text::Options localisedText(engine::display::Text::Options options) const;
    std::string localisedText(std::string_view text) const;

    // Makes the language current; prints "Language set:" or "Language not supported:" and the code
    // on the debug terminal.
    bool set(std::string_view code);

    // The terminal commands "setLanguage" and "getLanguage".
    void postInit() override;
    void destroy() override {}

  private:
    Json _config;
    std::vector<std::pair<std::string, std::uint64_t>> _commands;
};

// The text in the current language through the framework's tables; the text as it stands while
// there is no framework (tests, tools).
std::string inCurrentLanguage(std::string_view text);
