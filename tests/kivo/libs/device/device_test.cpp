/*
 * Checks the answers of Pockle.Device against the platform profile that is current when it is
 * asked. A test first installs a named profile with usePlatform(), then may overwrite single
 * fields through engine::platform(), and then queries the library. The table-driven suite covers
 * the plain predicates for each listed profile, and the single tests cover matching rules,
 * optional answers and the facts fed in from outside, such as Steam presence and launch
 * categories. The profile and the library object are both shared by the process, so the order of
 * installing, changing and asking matters.
 */
#include "kivo/libs/device/device.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/profile.h"
#include "kivo/libs/pockle.h"
#include "tests/support/temp_dirs.h"

namespace {

using pockle::DeviceLibrary;

// Call this before changing single fields of engine::platform(), because installing a profile
// replaces the current one. ASSERT_TRUE returns only from this helper, so after an unknown name
// the calling test goes on with the profile it had, marked as failed.
void usePlatform(const std::string& name) {
    auto p = engine::profileForName(name);
    ASSERT_TRUE(p) << name;
    engine::setPlatform(*p);
}

// One expected answer per predicate. Rows are filled by position and nearly all fields are bool,
// so two swapped values still compile; keep the field order, the column heading and the rows in
// step. tv is optional because isTV() can give no answer, which is not the same as false. linux_
// has its underscore because GCC's GNU modes predefine linux as a macro.
struct PredicateRow {
    const char* profile;
    bool desktop, mobile, web, console, real, iPad, kindle, appleTV, amazonTV;
    std::optional<bool> tv;
    bool linux_, osx, windows, ios, android;
};

// GoogleTest finds this by argument lookup and prints the profile name for a row instead of its
// raw bytes.
void PrintTo(const PredicateRow& r, std::ostream* os) {
    *os << r.profile;
}

class DevicePredicates : public ::testing::TestWithParam<PredicateRow> {};

TEST_P(DevicePredicates, AnswerFromTheProfile) {
    const PredicateRow& r = GetParam();
    usePlatform(r.profile);
    DeviceLibrary& d = Pockle.Device;
    EXPECT_EQ(d.isDesktop(), r.desktop);
    EXPECT_EQ(d.isMobile(), r.mobile);
    EXPECT_EQ(d.isWeb(), r.web);
    EXPECT_EQ(d.isConsole(), r.console);
    // Shares the console column, since the only row that expects a console is the switch one.
    EXPECT_EQ(d.isNintendoSwitch(), r.console);
    EXPECT_EQ(d.isReal(), r.real);
    EXPECT_FALSE(d.isSimulator());
    EXPECT_EQ(d.isIPad(), r.iPad);
    EXPECT_EQ(d.isKindle(), r.kindle);
    EXPECT_EQ(d.isAppleTV(), r.appleTV);
    EXPECT_EQ(d.isAmazonTV(), r.amazonTV);
    EXPECT_EQ(d.isTV(), r.tv);
    EXPECT_FALSE(d.isAndroidTV());
    EXPECT_EQ(d.isLinux(), r.linux_);
    EXPECT_EQ(d.isOSX(), r.osx);
    EXPECT_EQ(d.isWindows(), r.windows);
    EXPECT_EQ(d.isIOS(), r.ios);
    EXPECT_EQ(d.isAndroid(), r.android);
    EXPECT_FALSE(d.isSteam());
}

// In the tv column this means that isTV() gives no answer; the tvos and amazontv rows expect true
// and no row expects false. Categories overlap in the table: ipad is also mobile and iOS, kindle
// and amazontv are also mobile and Android, while tvos is none of desktop, mobile or iOS.
const std::optional<bool> none;
// profile       desk   mob    web    cons   real   iPad   kind   aTV    amzTV  tv    lin    osx    win    ios
// andr
INSTANTIATE_TEST_SUITE_P(
    Profiles, DevicePredicates,
    ::testing::Values(PredicateRow{"linux", true, false, false, false, true, false, false, false, false, none,
                                   true, false, false, false, false},
                      PredicateRow{"macos", true, false, false, false, true, false, false, false, false, none,
                                   false, true, false, false, false},
                      PredicateRow{"windows", true, false, false, false, true, false, false, false, false,
                                   none, false, false, true, false, false},
                      PredicateRow{"ios", false, true, false, false, true, false, false, false, false, none,
                                   false, false, false, true, false},
                      PredicateRow{"ipad", false, true, false, false, true, true, false, false, false, none,
                                   false, false, false, true, false},
                      PredicateRow{"android", false, true, false, false, true, false, false, false, false,
                                   none, false, false, false, false, true},
                      PredicateRow{"kindle", false, true, false, false, true, false, true, false, false, none,
                                   false, false, false, false, true},
                      PredicateRow{"tvos", false, false, false, false, true, false, false, true, false, true,
                                   false, false, false, false, false},
                      PredicateRow{"amazontv", false, true, false, false, true, false, false, false, true,
                                   true, false, false, false, false, true},
                      PredicateRow{"web", false, false, true, false, false, false, false, false, false, none,
                                   false, false, false, false, false},
                      PredicateRow{"switch", false, false, false, true, true, false, false, false, false,
                                   none, false, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.profile); });

TEST(DeviceQueries, RecomputedOnEveryCall) {
    usePlatform("linux");
    EXPECT_TRUE(Pockle.Device.isDesktop());
    // The same library object is asked again after the switch, so an answer kept from the first
    // call would show up here as true.
    usePlatform("switch");
    EXPECT_FALSE(Pockle.Device.isDesktop());
    // The platform string is not the profile name: the profile is looked up as switch but reports
    // nx64.
    EXPECT_EQ(Pockle.Device.getPlatform(), "nx64");
}

TEST(DeviceQueries, PassThroughValues) {
    usePlatform("android");
    engine::platform().targetStore = "google";
    EXPECT_EQ(Pockle.Device.getAPILevel(), 33);
    EXPECT_EQ(Pockle.Device.getTargetStore(), "google");
    EXPECT_EQ(Pockle.Device.getModel(), "Pixel 7");
    EXPECT_EQ(Pockle.Device.getEnvironment(), "device");
    usePlatform("linux");
    // Without an API level the result is empty, not zero.
    EXPECT_EQ(Pockle.Device.getAPILevel(), std::nullopt);
}

TEST(DeviceQueries, PlatformNameOfAndroidIsComparedLowerCased) {
    usePlatform("android");
    engine::platform().platform = "Android";
    EXPECT_TRUE(Pockle.Device.isAndroid());
    EXPECT_TRUE(Pockle.Device.isMobile());
}

TEST(DeviceQueries, SimulatorAndBrowserEnvironments) {
    usePlatform("linux");
    // The base profile stays linux, so the environment alone decides here. A simulator is neither
    // real nor web, so a false isReal() does not imply a browser.
    engine::platform().environment = "simulator";
    EXPECT_TRUE(Pockle.Device.isSimulator());
    EXPECT_FALSE(Pockle.Device.isReal());
    EXPECT_FALSE(Pockle.Device.isWeb());
    engine::platform().environment = "browser";
    EXPECT_TRUE(Pockle.Device.isWeb());
}

TEST(DeviceQueries, DesktopModelCountsAsDesktopAnywhere) {
    usePlatform("android");
    engine::platform().model = "Desktop";
    EXPECT_TRUE(Pockle.Device.isDesktop());
}

TEST(DeviceQueries, KindleModels) {
    usePlatform("kindle");
    // KF counts only at the very start and in capitals: KFTRWI and a bare KF match, kF fails on
    // case and AKF on position. WFJWI is accepted without that prefix, and My Kindle shows that
    // containing the word Kindle is not enough.
    const std::pair<const char*, bool> cases[] = {
        {"Kindle Fire", true}, {"WFJWI", true}, {"KFTRWI", true}, {"KF", true},
        {"My Kindle", false},  {"kF", false},   {"AKF", false},
    };
    for (const auto& [model, expected] : cases) {
        engine::platform().model = model;
        EXPECT_EQ(Pockle.Device.isKindle(), expected) << model;
    }
}

TEST(DeviceQueries, ArchitectureFamilies) {
    // Names are compared with their case: x64 belongs to the Windows family but X64 to neither,
    // and ARM is accepted while arm64 is not.
    const struct {
        const char* arch;
        bool osx, windows;
    } cases[] = {{"i386", true, false},  {"x86_64", true, false}, {"ppc", true, false},
                 {"ppc64", true, false}, {"x86", false, true},    {"x64", false, true},
                 {"IA64", false, true},  {"ARM", false, true},    {"arm64", false, false},
                 {"X64", false, false}};
    // The Mac family is recognised only under this profile. The Windows family answers from the
    // architecture string alone, so x86 gives true even here.
    usePlatform("macos");
    for (const auto& c : cases) {
        engine::platform().architecture = c.arch;
        EXPECT_EQ(Pockle.Device.architectureIsOSX(), c.osx) << c.arch;
        EXPECT_EQ(Pockle.Device.architectureIsWindows(), c.windows) << c.arch;
    }
}

// Linux on a PC reports "x86_64" as well; custom effects must stay on there.
TEST(DeviceQueries, MacArchitectureOnlyOnMacOS) {
    for (const char* name : {"linux", "windows", "android"}) {
        usePlatform(name);
        for (const char* arch : {"i386", "x86_64", "ppc", "ppc64"}) {
            engine::platform().architecture = arch;
            EXPECT_FALSE(Pockle.Device.architectureIsOSX()) << name << " " << arch;
        }
    }
    // Repeats a string that was refused above, so the refusals must come from the platform and not
    // from the name.
    usePlatform("macos");
    engine::platform().architecture = "x86_64";
    EXPECT_TRUE(Pockle.Device.architectureIsOSX());
}

TEST(DeviceQueries, CaptureTroubleOnlyForExactRendererNames) {
    // The whole string has to match: one trailing space or lower case is enough to lose the match.
    // A renderer that is not listed gives an empty result, never false.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"Radeon RX560", true},
        {"Intel(R) UHD Graphics 630", true},
        {"Nvidia GeForce GTX 1650 with Max-Q Design", true},
        {"GeForce RTX 2080 Ti/PCIe/SSE2", true},
        {"Radeon RX560 ", std::nullopt},
        {"radeon rx560", std::nullopt},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [renderer, expected] : cases) {
        engine::platform().renderer = renderer;
        EXPECT_EQ(Pockle.Device.willGPUHaveIssuesWithCaptures(), expected) << '"' << renderer << '"';
    }
}

TEST(DeviceQueries, SteamOnLinuxOnlyWhenTheSteamLayerSaysSo) {
    usePlatform("linux");
    EXPECT_FALSE(Pockle.Device.isSteam());
    Pockle.Device.setSteamClientPresent(true);
    EXPECT_TRUE(Pockle.Device.isSteam());
    // The presence flag set above is still true and outlives the change of profile, so it is the
    // web platform that turns the answer to false.
    usePlatform("web");
    EXPECT_FALSE(Pockle.Device.isSteam());
}

TEST(DeviceQueries, SteamLibraryBesideTheGameOnWindowsAndMacOS) {
    testing_support::TempDirs dirs;
    const auto root = dirs.root();
    engine::files::makeDirectories(root / "Game" / "Resources");
    engine::files::makeDirectories(root / "Plugins");

    usePlatform("windows");
    // The library is looked for one level above the resource directory: with resources in
    // root/Game, the file has to be root/steam_api.dll. Creating it between two calls flips the
    // answer, so a false result is not kept.
    engine::platform().resourceDirectory = (root / "Game").string();
    EXPECT_FALSE(Pockle.Device.isSteam());
    std::ofstream(root / "steam_api.dll") << "x";
    EXPECT_TRUE(Pockle.Device.isSteam());

    usePlatform("macos");
    // Here the search goes two levels up and into Plugins: from root/Game/Resources to
    // root/Plugins. The Windows file from the first half still lies in root and must not count on
    // macOS.
    engine::platform().resourceDirectory = (root / "Game" / "Resources").string();
    EXPECT_FALSE(Pockle.Device.isSteam());
    std::ofstream(root / "Plugins" / "libsteam_api.dylib") << "x";
    EXPECT_TRUE(Pockle.Device.isSteam());
}

TEST(DeviceQueries, AndroidTVFromLaunchCategoriesOnARealDevice) {
    usePlatform("android");
    EXPECT_FALSE(Pockle.Device.isAndroidTV());
    // Comes after a first query that answered false, so a negative answer must not be cached. The
    // leanback category is what marks a TV, and isTV() then answers true where a plain android
    // profile gives no answer.
    Pockle.Device.setLaunchCategories(
        {"android.intent.category.LAUNCHER", "android.intent.category.LEANBACK_LAUNCHER"});
    EXPECT_TRUE(Pockle.Device.isAndroidTV());
    EXPECT_EQ(Pockle.Device.isTV(), true);
    // Cached: a later change of profile keeps the answer.
    engine::platform().environment = "simulator";
    EXPECT_TRUE(Pockle.Device.isAndroidTV());
}

}  // namespace
