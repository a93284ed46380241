#include "kivo/fonts.h"

#include <string>

#include "kivo/config.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/fonts/system_fonts.h"
#include "kivo/libs/pockle.h"

Fonts::Fonts() : _config(readGameConfig("fonts")) {}

void Fonts::postInit() {
    auto it = _config.find("fonts");
    if (it == _config.end() || !it->is_object()) return;
    // A font named like an installed one ("DejaVuSans") is registered as that file, so that text
    // can open it; anything else (a file in the resources) is registered as written.
    const auto installed = pockle::installedFonts();
    for (const auto& [alias, font] : it->items()) {
        if (!font.is_string()) continue;
        std::string file = font.get<std::string>();
        for (const auto& candidate : installed)
            if (candidate.name == file) {
                file = candidate.file.string();
                break;
            }
        Pockle.Fonts.registerFont(alias, file);
    }
}

std::string Fonts::get(std::string_view alias, bool) const {
    // The dyslexia-friendly font switch (which staticFont opts out of) comes with the full fonts.
    return Pockle.Fonts.get(alias).value_or(std::string(alias));
}
