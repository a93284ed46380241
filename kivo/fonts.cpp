#include "kivo/fonts.h"

#include "kivo/config.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/pockle.h"

Fonts::Fonts() : _config(readGameConfig("fonts")) {}

void Fonts::postInit() {
    auto it = _config.find("fonts");
    if (it == _config.end() || !it->is_object()) return;
    for (const auto& [alias, font] : it->items())
        if (font.is_string()) Pockle.Fonts.registerFont(alias, font.get<std::string>());
}
