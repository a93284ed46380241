/*
 * Checks the font registry at Pockle.Fonts and the directory scan in pockle::installedFontsIn. The
 * registry tests store aliases with registerFont and read them back with get and list, changing
 * the engine platform where the answer depends on it. The native tests scan a temporary tree, then
 * register the real system fonts. The registry object is shared, and RegisterReplacesAndLists
 * needs it to be empty when it starts.
 */
#include "kivo/libs/fonts/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/platform/profile.h"
#include "kivo/libs/fonts/system_fonts.h"
#include "kivo/libs/pockle.h"
#include "tests/support/temp_dirs.h"

namespace {

void usePlatform(const std::string& name) {
    engine::setPlatform(*engine::profileForName(name));
}

TEST(FontsRegistry, ConsoleVariantPreferredOnlyOnTheConsole) {
    auto& f = Pockle.Fonts;
    f.registerFont("body", "fonts/body.ttf");
    f.registerFont("body-switch", "fonts/body-nx.ttf");
    f.registerFont("title", "fonts/title.ttf");
    // On "switch" an alias with a "-switch" entry resolves to that entry, so "body" gives
    // body-nx.ttf. "title" has none and keeps its plain file. An unregistered alias comes back
    // unchanged, which lets a file path stand in for an alias.
    const struct {
        const char* platform;
        const char* alias;
        const char* want;
    } cases[] = {
        {"linux", "body", "fonts/body.ttf"},
        {"switch", "body", "fonts/body-nx.ttf"},
        {"linux", "body-switch", "fonts/body-nx.ttf"},
        {"switch", "body-switch", "fonts/body-nx.ttf"},
        {"switch", "title", "fonts/title.ttf"},
        {"linux", "fonts/raw.ttf", "fonts/raw.ttf"},
        {"switch", "never", "never"},
    };
    for (const auto& c : cases) {
        usePlatform(c.platform);
        EXPECT_EQ(f.get(c.alias), c.want) << c.platform << " " << c.alias;
    }
    // The empty alias is not passed through like other unknown names: it gives no value.
    EXPECT_EQ(f.get(""), std::nullopt);
}

TEST(FontsRegistry, RegisterReplacesAndLists) {
    auto& f = Pockle.Fonts;
    EXPECT_TRUE(f.list().empty());
    EXPECT_EQ(f.registerFont("ui", "a.ttf"), "a.ttf");
    f.registerFont("ui", "b.ttf");
    EXPECT_EQ(f.get("ui"), "b.ttf");
    EXPECT_EQ(f.list(), std::vector<std::string>{"ui"});
}

TEST(FontsNative, FindsInstalledFontsByName) {
    testing_support::TempDirs dirs;
    engine::files::makeDirectories(dirs.root() / "fonts" / "truetype" / "x");
    std::ofstream(dirs.root() / "fonts" / "truetype" / "x" / "Alpha.ttf") << "x";
    std::ofstream(dirs.root() / "fonts" / "Beta.OTF") << "x";
    std::ofstream(dirs.root() / "fonts" / "Gamma.woff") << "x";
    // Alpha lies two directories down, so the scan must recurse. The upper-case .OTF counts, .woff
    // does not, and the missing directory is skipped.
    auto found = pockle::installedFontsIn({dirs.root() / "fonts", dirs.root() / "missing"});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "Alpha");
    EXPECT_EQ(found[1].name, "Beta");
    EXPECT_EQ(found[1].file, dirs.root() / "fonts" / "Beta.OTF");
}

TEST(FontsNative, SystemFontsRegisteredFromThePlatform) {
    auto& f = Pockle.Fonts;
    f.registerNativeFonts();
    EXPECT_NE(f.systemFont, "");
    EXPECT_EQ(f.get("systemFont"), f.systemFont);
    EXPECT_EQ(f.get("systemFontBold"), f.systemFontBold);
    // The set-up installs DejaVu: its fonts resolve to files that exist.
    EXPECT_TRUE(engine::files::exists(f.systemFont)) << f.systemFont;
    EXPECT_TRUE(engine::files::exists(f.systemFontBold)) << f.systemFontBold;
    auto names = f.list();
    EXPECT_NE(std::find(names.begin(), names.end(), "DejaVuSans"), names.end());
}

}  // namespace
