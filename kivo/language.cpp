/*
 * Sets up the shared language library from the configuration unless that is empty, then forwards
 * text lookups to it.
 */
#include "kivo/language.h"

#include "kivo/config.h"
#include "kivo/libs/language/language.h"
#include "kivo/libs/pockle.h"

Language::Language() : _config(readGameConfig("language")) {
    if (!_config.empty()) Pockle.Language.init(_config);
}

std::string Language::get(std::string_view text, const std::vector<Json>& args) const {
    return Pockle.Language.get(text, args);
}
