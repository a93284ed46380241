#pragma once

#include <string>
#include <string_view>

#include "engine/json.h"
#include "kivo/core/subsystem.h"

// The game's fonts by alias in Pockle.Fonts, registered at construction in this order (a later
// alias replaces an earlier one): the platform's installed fonts, the dyslexia-friendly
// "openDyslexic" and "openDyslexic-bold", then game/config/fonts.cfg (optional: alias to a file
// below game/fonts/, or to an installed font's name).
class Fonts : public Subsystem {
  public:
    Fonts();
    // The configuration as fonts.cfg would hold it (tests).
    explicit Fonts(const Json& config);

    // The font for the alias. With "accessibilityOpenDyslexicFontEnabled" on, the regular
    // dyslexia-friendly face for every alias (bold ones too) unless staticFont is true. Otherwise
    // the registered font (its "-switch" variant on the console); an unregistered alias comes back
    // as it is, so a file path or an installed font's name may be passed directly; no alias: "".
    std::string get(std::string_view alias, bool staticFont = false) const;

    // Where the dyslexia-friendly faces come from: the files in kivo/assets/fonts/ when the
    // resources hold them, else the installed fonts-opendyslexic package's. Needs the installed
    // fonts registered first.
    static std::string openDyslexicFile(bool bold);
};
