/*
 * Checks how a font alias becomes a file name when the game's alias table, the fonts installed in
 * Pockle.Fonts and the dyslexia setting all have a say. Building a Fonts from JSON registers the
 * game's aliases, and get then resolves an alias at each call, so a test can flip the setting or
 * the platform on a live object and see a different answer.
 */
#include "kivo/services/fonts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/display/fonts.h"
#include "engine/platform/profile.h"
#include "kivo/libs/fonts/fonts.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;

class FontsFixture : public ::testing::Test {
  protected:
    void SetUp() override { Pockle.Settings.init(); }
    static void dyslexic(bool on) { Pockle.Settings.set("accessibilityOpenDyslexicFontEnabled", on, true); }
    testing_support::TempDirs dirs;
};

TEST_F(FontsFixture, TheDyslexiaFriendlyFaceReplacesEveryAliasUnlessTheCallerKeepsItsOwn) {
    Fonts fonts(Json{{"caption", "DejaVuSans"}, {"captionBold", "DejaVuSans-Bold"}});
    const std::string regular = Pockle.Fonts.get("openDyslexic").value_or("");
    // Guards the table below: if both faces were one file, the captionBold row could not tell
    // which of them was chosen.
    ASSERT_NE(regular, Pockle.Fonts.get("openDyslexic-bold").value_or(""));
    const std::string sans = Pockle.Fonts.get("DejaVuSans").value_or("");
    struct Case {
        const char* alias;
        bool keepOwn;
        bool setting;
        std::string expected;
    };
    const Case cases[] = {
        {"caption", false, false, sans},
        {"caption", false, true, regular},
        {"captionBold", false, true, regular},  // the regular face, bold aliases too
        {"caption", true, true, sans},
        {"", false, true, regular},
        {"", false, false, ""},
        {"game/fonts/Own.ttf", false, false, "game/fonts/Own.ttf"},  // unregistered: as given
    };
    for (const Case& c : cases) {
        dyslexic(c.setting);
        EXPECT_EQ(fonts.get(c.alias, c.keepOwn), c.expected)
            << c.alias << " keepOwn " << c.keepOwn << " setting " << c.setting;
    }
}

TEST_F(FontsFixture, TheInstalledDyslexiaFriendlyFacesOpen) {
    Fonts fonts(Json::object());
    for (const char* alias : {"openDyslexic", "openDyslexic-bold"}) {
        const std::string file = Pockle.Fonts.get(alias).value_or("");
        // A resolved name says nothing about the file behind it, so each face is really opened, at
        // size 12.
        EXPECT_NE(engine::display::Fonts::instance().open(file, 12), nullptr) << alias << ": " << file;
    }
}

TEST_F(FontsFixture, TheGamesAliasesComeLastAndMayNameFilesOrInstalledFonts) {
    Fonts fonts(Json{{"openDyslexic", "Mine.ttf"}, {"fenwold", "DejaVuSans"}, {"debug", 7}});
    EXPECT_EQ(Pockle.Fonts.get("openDyslexic"), "game/fonts/Mine.ttf");
    dyslexic(true);
    // fenwold leads to DejaVuSans, but with the setting on the lookup goes to openDyslexic, which
    // the game has pointed at its own Mine.ttf.
    EXPECT_EQ(fonts.get("fenwold"), "game/fonts/Mine.ttf");
    dyslexic(false);
    EXPECT_EQ(fs::path(fonts.get("fenwold")).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(fonts.get("debug"), "debug");  // not a name: not registered
}

TEST_F(FontsFixture, OnTheConsoleAnAliasPrefersItsSwitchVariant) {
    Fonts fonts(Json{{"fenwold", "A.ttf"}, {"fenwold-switch", "B.ttf"}});
    EXPECT_EQ(fonts.get("fenwold"), "game/fonts/A.ttf");
    auto profile = engine::platform();
    profile.platform = "nx64";
    engine::setPlatform(profile);
    // The object was built before the platform changed, so the -switch variant is chosen at
    // lookup, not at construction.
    EXPECT_EQ(fonts.get("fenwold"), "game/fonts/B.ttf");
}

}  // namespace
