/*
 * Drives the settings screen inside a loaded game core: a test stores some settings, shows the
 * screen, presses its controls through the front end's input, then checks the store, the running
 * services, the settings file and the controls. The base fixture starts the core for one platform
 * and records the "kivo" events, so a test can also count which events an action caused. Stored
 * values have to be in place before the screen is shown, because showing applies them and fills
 * the controls. Derived fixtures change the platform, add parameters or hold a GL context for the
 * rendered comparison.
 */
#include "kivo/frontend/screens/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/input/input_events.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/build.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/frontend/elements/check_box.h"
#include "kivo/frontend/elements/slider.h"
#include "kivo/frontend/frontend.h"
#include "kivo/frontend/popup.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/services/audio.h"
#include "kivo/services/input.h"
#include "kivo/services/language.h"
#include "kivo/stage/stage.h"
#include "tests/support/gl_context.h"
#include "tests/support/temp_dirs.h"

namespace {

namespace d = engine::display;

// Base of the fixtures here. Its helpers look the screen and its controls up on each call, so they
// follow rows that are rebuilt and a settings screen that a test registers anew.
class SettingsScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { start("linux"); }

    // The platform has to be set before the core loads, so that the core and its screens come up
    // under that profile. The name must be one that profileForName knows, since the result is
    // dereferenced at once.
    void start(const char* platform) {
        engine::setPlatform(*engine::profileForName(platform));
        loadCore();
        // A failed assertion leaves only this function, before the listener is added. That is why
        // _events is optional and TearDown checks it.
        ASSERT_NE(kivo, nullptr);
        engine::runtime().step();
        // A popup left open from the start would receive the presses meant for the screen, and
        // clickAt does not scroll while one is up.
        kivo->frontend->hidePopup();
        // Added after the first step, so kinds holds nothing from loading. Each event becomes
        // "type/phase"; one without a phase keeps the slash, as in "refreshModeFilter/".
        _events = engine::runtime().events().addEventListener("kivo", [this](const Json& e) {
            kinds.push_back(e.value("type", std::string()) + "/" + e.value("phase", std::string()));
            return false;
        });
    }

    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture is destroyed.
        if (_events) engine::runtime().events().removeEventListener(*_events);
    }

    SettingsScreen& screen() { return dynamic_cast<SettingsScreen&>(*kivo->frontend->getScreen("settings")); }
    void show() { kivo->frontend->showScreen("settings"); }

    // One key can have several rows, and n picks among them in the order getControls gives. The
    // result is null when the key has no such row showing or when its control is not a check box.
    std::shared_ptr<elements::CheckBox> box(std::string_view key, std::size_t n = 0) {
        auto controls = screen().getControls(key);
        if (controls.size() <= n) return nullptr;
        return std::dynamic_pointer_cast<elements::CheckBox>(controls[n]);
    }
    std::shared_ptr<elements::Slider> slider(std::string_view key) {
        auto controls = screen().getControls(key);
        return controls.empty() ? nullptr : std::dynamic_pointer_cast<elements::Slider>(controls[0]);
    }

    // A row out of sight is scrolled into the list first, as a player would.
    void clickAt(d::Point at, bool inList = true) {
        // Scrolling is skipped for controls outside the list, while the screen is hidden and under
        // a popup, whose buttons do not move with the list.
        if (auto list = screen().getScrollview();
            inList && list && screen().isVisible() && !kivo->frontend->getCurrentPopup()) {
            const auto [top, bottom] = screen().getListSpan();
            if (at.y < top || at.y > bottom) {
                // Brings the point to the middle of the visible span. With a span from 60 to 260
                // and a point at 300, by is 160 - 300 = -140: the list moves up by 140 and the
                // press lands at 160.
                const double by = (top + bottom) / 2 - at.y;
                list->setY(list->getY() + by);
                // The point was measured before the scroll, so it has to move along with the list
                // or the press would miss the row.
                at.y += by;
            }
        }
        // A move without a phase comes first, then press and release at the same point, which
        // together make one click.
        kivo->frontend->input({{"x", at.x}, {"y", at.y}, {"wasTouch", true}});
        kivo->frontend->input({{"x", at.x}, {"y", at.y}, {"phase", "justPressed"}, {"wasTouch", true}});
        kivo->frontend->input({{"x", at.x}, {"y", at.y}, {"phase", "justReleased"}, {"wasTouch", true}});
    }
    void click(const std::shared_ptr<elements::CheckBox>& control) {
        ASSERT_NE(control, nullptr);
        // The box's own origin is turned into content coordinates, the space that input and
        // getListSpan use.
        clickAt(control->box()->localToContent(0, 0));
    }
    void click(const std::shared_ptr<elements::Button>& button) {
        ASSERT_NE(button, nullptr);
        // The screen's buttons stay put when the list scrolls, so inList is false; otherwise a
        // button outside the span would shift the list and the press would land elsewhere.
        clickAt(button->getVisual()->localToContent(0, 0), false);
    }

    // Looks at the rows now showing. Advanced rows count only while they are toggled on, unlike in
    // getRows, which also lists the hidden ones.
    bool has(std::string_view key) {
        const auto keys = screen().getShownKeys();
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
    // The kind must match the whole "type/phase" string, so an event without a phase is asked for
    // with its trailing slash.
    std::size_t count(std::string_view kind) const { return std::count(kinds.begin(), kinds.end(), kind); }

    // Reads the file afresh on each call, so a test can compare it before and after a save. A file
    // that does not exist yet gives an empty string, in which no key is found.
    std::string settingsFile() const {
        std::ifstream in(dirs.documents() / "settings.ini");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine::runtime().step();
    }

    // As a member it is constructed before SetUp runs, so the directories exist by the time the
    // core loads.
    testing_support::TempDirs dirs;
    // Grows from the start of the test. Tests clear it just before the action whose events they
    // count.
    std::vector<std::string> kinds;

  private:
    std::optional<engine::ListenerId> _events;
};

// --- which rows a platform gets ---------------------------------------------------------------

struct ProfileCase {
    const char* platform;
    bool sticks;  // the two stick-sensitivity rows
    bool window;  // the window size rows
    bool cursor;  // the cursor rows
};

// GoogleTest finds this by argument lookup and prints the platform name in place of the raw bytes
// of the struct.
void PrintTo(const ProfileCase& c, std::ostream* os) {
    *os << c.platform;
}

class SettingsRowsPerProfile : public SettingsScreenTest, public ::testing::WithParamInterface<ProfileCase> {
  protected:
    // Replaces the base SetUp rather than adding to it, so the core is loaded once, under the
    // platform of the parameter.
    void SetUp() override { start(GetParam().platform); }
};

TEST_P(SettingsRowsPerProfile, KeepOnlyTheRowsThePlatformUses) {
    show();
    const Json& rows = screen().getRows();
    // Searches the rows kept for the platform, shown or not. That is how photoAlbumMaxPhotos can
    // be listed while has() says it is not showing.
    auto listed = [&](std::string_view key) {
        return std::any_of(rows.begin(), rows.end(), [&](const Json& r) { return r["id"] == key; });
    };
    EXPECT_EQ(listed("inputPrimaryJoystickSensitivity"), GetParam().sticks);
    EXPECT_EQ(listed("inputSecondaryJoystickSensitivity"), GetParam().sticks);
    EXPECT_EQ(listed("windowWidth"), GetParam().window);
    EXPECT_EQ(listed("windowHeight"), GetParam().window);
    EXPECT_EQ(listed("cursorScale"), GetParam().cursor);
    EXPECT_EQ(listed("cursorHighlightColour"), GetParam().cursor);
    // Every platform: the first rows of the table in their order, and the game's own rows after.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0]["id"], "audioMuted");
    EXPECT_EQ(rows[1]["id"], "audioMasterVolume");
    EXPECT_TRUE(listed("photoAlbumMaxPhotos"));
    EXPECT_EQ(rows.back()["id"], "photoAlbumMaxPhotos");
    // Shown: the rows that are not advanced.
    EXPECT_TRUE(has("audioMuted"));
    EXPECT_FALSE(has("hintsHideCompletedSteps"));
    EXPECT_FALSE(has("photoAlbumMaxPhotos"));
}

// The platform name becomes the suffix of the test name, so it has to be unique in this list and
// made of letters and digits. Android is the case that loses all three groups of rows; switch is
// the one that gains the sticks.
INSTANTIATE_TEST_SUITE_P(Platforms, SettingsRowsPerProfile,
                         ::testing::Values(ProfileCase{"linux", false, true, true},
                                           ProfileCase{"macos", false, true, true},
                                           ProfileCase{"switch", true, false, true},
                                           ProfileCase{"android", false, false, false}),
                         [](const auto& info) { return std::string(info.param.platform); });

TEST_F(SettingsScreenTest, TheRowKeysOrPadHaveIsLit) {
    show();
    engine::runtime().step();
    EXPECT_EQ(screen().getFocusedRow(), "");
    // Collects the id of each controller or keyboard jump, so the last entry names the control
    // that holds the focus when the loop ends.
    std::vector<std::string> jumps;
    const auto listener = engine::runtime().events().addEventListener("kivo", [&jumps](const Json& e) {
        if (e.value("phase", std::string()) == "poiJump") jumps.push_back(e.value("id", std::string()));
        return false;
    });
    // From Default at the bottom, up until a row's control is reached.
    ASSERT_TRUE(kivo->input->jumpToPointOfInterest(screen().getResetButton()->getVisual()));
    // Stops at the first lit row. The limit of 8 presses keeps the test from running forever when
    // no row is reached; the assertions after the loop then report it.
    for (int press = 0; press < 8 && screen().getFocusedRow().empty(); ++press) {
        // Down and up are injected with a step after each, so the game sees a full press and the
        // next round counts as a new one.
        engine::input().injectKey("up", "down");
        engine::runtime().step();
        engine::input().injectKey("up", "up");
        engine::runtime().step();
    }
    // The listener holds a reference to the local jumps, so it is removed before the assertions
    // that could leave the function.
    engine::runtime().events().removeEventListener(listener);
    ASSERT_FALSE(jumps.empty());
    const std::string key = screen().getFocusedRow();
    ASSERT_NE(key, "");
    // The lit row is the one whose control the last jump landed on.
    const auto controls = screen().getControls(key);
    ASSERT_FALSE(controls.empty());
    bool owns = false;
    for (const auto& control : controls) {
        // A row's control can be either kind, so both casts are tried. A position for the jump's
        // id means the control owns that point; it is enough that one control of the row does.
        if (auto box = std::dynamic_pointer_cast<elements::CheckBox>(control))
            owns = owns || box->getPOIPosition(jumps.back()).has_value();
        if (auto slider = std::dynamic_pointer_cast<elements::Slider>(control))
            owns = owns || slider->getPOIPosition(jumps.back()).has_value();
    }
    EXPECT_TRUE(owns) << key << " / " << jumps.back();
    // Off the rows, none stays lit.
    ASSERT_TRUE(kivo->input->jumpToPointOfInterest(screen().getBackButton()->getVisual()));
    EXPECT_EQ(screen().getFocusedRow(), "");
}

TEST_F(SettingsScreenTest, RowsFlaggedForAReleaseBuildAreLeftOutOfIt) {
    const Json config = {
        {"settings",
         {{{"name", "|A|"}, {"category", "|debug|"}, {"id", "debugA"}, {"control", "checkBox"}},
          {{"name", "|B|"},
           {"category", "|debug|"},
           {"id", "debugB"},
           {"control", "checkBox"},
           {"hideOnReleaseBuild", true}}}}};
    // Takes the place of the screen under the same name. screen() finds this one from here on,
    // with only the two rows of the config.
    kivo->frontend->registerScreen("settings", std::make_unique<SettingsScreen>(config));
    show();
    EXPECT_TRUE(has("debugA"));
    // Written against the running build, so the test holds in both: the flagged row is missing
    // from a release build and present in any other.
    EXPECT_EQ(has("debugB"), !kivo->build->isRelease());
}

// --- showing the screen -----------------------------------------------------------------------

TEST_F(SettingsScreenTest, ShowingItAgainReloadsNothingAndWritesNoDefaults) {
    const auto cache = dirs.documents() / "textures.quorrelCache";
    Pockle.Settings.set("graphicsClearTextureCacheOnStartup", true, true);
    Pockle.Settings.set("cursorHideWhenIdle", true, true);
    Pockle.Settings.set("graphicsSepiaModeEnabled", true, true);
    // The temporary stream is flushed and closed at the end of this statement, so the file is on
    // disk before the screen is shown.
    std::ofstream(cache) << "{}";
    show();
    // The cache row is an advanced one, so it has no control to look at until the advanced rows
    // are showing.
    screen().toggleAdvancedSettings();
    ASSERT_NE(box("graphicsClearTextureCacheOnStartup"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(cache));
    kivo->frontend->showScreen("mainMenu");
    // What the game did since is not for the screen to undo.
    Pockle.Cursor.disable();
    // Cursor and idle timer now differ from the stored cursorHideWhenIdle, which is still true. If
    // the second showing applied the stored values again, the checks below would find the timer
    // running.
    Pockle.Cursor.disableIdleTimer();
    // The first showing may have sent events of its own; from here only the second one is counted.
    kinds.clear();

    show();
    EXPECT_TRUE(std::filesystem::exists(cache));
    EXPECT_FALSE(Pockle.Cursor.isEnabled());
    EXPECT_FALSE(Pockle.Cursor.isIdleTimerEnabled());
    EXPECT_EQ(count("refreshModeFilter/"), 0u);
    EXPECT_EQ(count("setting/began"), 0u);
    // The controls still show the stored values.
    EXPECT_TRUE(box("graphicsClearTextureCacheOnStartup")->isChecked());
    EXPECT_TRUE(box("graphicsSepiaModeEnabled")->isChecked());
    EXPECT_FALSE(box("graphicsGrayscaleModeEnabled")->isChecked());
    Pockle.Cursor.enable();
}

// One start state for the volume test. The stored sound volume is 0.8 and the live one 0.2 in both
// cases, so sfxAfter tells which of the two won.
struct VolumeCase {
    bool muted;
    double sfxAfter;  // the sound type's volume after the screen is shown
};

void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << (c.muted ? "muted" : "unmuted");
}

class SettingsVolumes : public SettingsScreenTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SettingsVolumes, AreAppliedOnShowUnlessTheAudioIsMuted) {
    Pockle.Settings.set("audioSfxVolume", 0.8, true);
    Pockle.Settings.set("audioMuted", GetParam().muted, true);
    // The stored flag and the audio service's own mute are set separately, so that both agree
    // before the screen is shown.
    if (GetParam().muted) kivo->audio->mute();
    // A live volume unlike the stored 0.8. Muted, showing leaves it at 0.2; unmuted, the stored
    // 0.8 replaces it.
    Pockle.Audio.setVolume(0.2, AudioType::SFX);
    show();
    EXPECT_DOUBLE_EQ(*Pockle.Audio.getVolume(AudioType::SFX), GetParam().sfxAfter);
    EXPECT_EQ(kivo->audio->isMuted(), GetParam().muted);
    ASSERT_NE(box("audioMuted"), nullptr);
    EXPECT_EQ(box("audioMuted")->isChecked(), GetParam().muted);
}

INSTANTIATE_TEST_SUITE_P(Audio, SettingsVolumes,
                         ::testing::Values(VolumeCase{true, 0.2}, VolumeCase{false, 0.8}),
                         [](const auto& info) {
                             return std::string(info.param.muted ? "Muted" : "Unmuted");
                         });

TEST_F(SettingsScreenTest, UncheckingMutedUnmutesAndAppliesTheStoredVolumes) {
    Pockle.Settings.set("audioSfxVolume", 0.7, true);
    Pockle.Settings.set("audioMuted", true, true);
    kivo->audio->mute();
    // The live volume is 0.1 and the stored one 0.7, so reading 0.7 after the click shows that
    // unmuting took the value from the store.
    Pockle.Audio.setVolume(0.1, AudioType::SFX);
    show();
    click(box("audioMuted"));
    EXPECT_FALSE(kivo->audio->isMuted());
    EXPECT_EQ(Pockle.Settings.get("audioMuted"), false);
    EXPECT_DOUBLE_EQ(*Pockle.Audio.getVolume(AudioType::SFX), 0.7);
    click(box("audioMuted"));
    EXPECT_TRUE(kivo->audio->isMuted());
}

// --- rows with defaults -----------------------------------------------------------------------

TEST_F(SettingsScreenTest, ARowDefaultIsWrittenForAnUnsetKeyOnly) {
    // Four rows for four outcomes: testLevel is unset and takes 0.3, testSet is already stored as
    // 0.9 and keeps it, testOn takes true, and testOff has no default and stays null in the store.
    const Json config = {
        {"settings",
         {{{"name", "|LEVEL|"},
           {"category", "|test|"},
           {"id", "testLevel"},
           {"control", "slider"},
           {"value", 0.3}},
          {{"name", "|SET|"},
           {"category", "|test|"},
           {"id", "testSet"},
           {"control", "slider"},
           {"value", 0.3}},
          {{"name", "|ON|"},
           {"category", "|test|"},
           {"id", "testOn"},
           {"control", "checkBox"},
           {"value", true}},
          {{"name", "|OFF|"}, {"category", "|test|"}, {"id", "testOff"}, {"control", "checkBox"}}}}};
    kivo->frontend->registerScreen("settings", std::make_unique<SettingsScreen>(config));
    // Has to come before show(), which is when the defaults are written for keys that have no
    // value.
    Pockle.Settings.set("testSet", 0.9, true);
    show();
    EXPECT_EQ(Pockle.Settings.get("testLevel"), 0.3);
    EXPECT_DOUBLE_EQ(slider("testLevel")->getValue().get<double>(), 0.3);
    EXPECT_EQ(Pockle.Settings.get("testSet"), 0.9);
    EXPECT_EQ(Pockle.Settings.get("testOn"), true);
    EXPECT_TRUE(box("testOn")->isChecked());
    EXPECT_TRUE(Pockle.Settings.get("testOff").is_null());
    EXPECT_FALSE(box("testOff")->isChecked());
    // Through the screen's set, deferred.
    EXPECT_EQ(count("setting/began"), count("setting/end"));
    EXPECT_GE(count("setting/began"), 1u);
    // The default is in the store but not yet in the file, as showing the screen alone does not
    // save.
    EXPECT_EQ(settingsFile().find("testLevel"), std::string::npos);
    for (const char* key : {"testLevel", "testSet", "testOn"}) Pockle.Settings.reset(key, true);
}

// --- the player's changes ---------------------------------------------------------------------

TEST_F(SettingsScreenTest, OneColourModeTurnsTheOthersOffInTheStoreAndOnTheirRows) {
    // Two modes are stored as on at the same time, a state the rows themselves do not produce, so
    // one click has to turn off more than one other mode.
    Pockle.Settings.set("graphicsSepiaModeEnabled", true, true);
    Pockle.Settings.set("graphicsRetroModeEnabled", true, true);
    show();
    kinds.clear();
    click(box("graphicsGrayscaleModeEnabled"));
    EXPECT_EQ(Pockle.Settings.get("graphicsGrayscaleModeEnabled"), true);
    EXPECT_EQ(Pockle.Settings.get("graphicsSepiaModeEnabled"), false);
    EXPECT_EQ(Pockle.Settings.get("graphicsRetroModeEnabled"), false);
    EXPECT_FALSE(box("graphicsSepiaModeEnabled")->isChecked());
    EXPECT_FALSE(box("graphicsRetroModeEnabled")->isChecked());
    EXPECT_GE(count("refreshModeFilter/"), 1u);

    // Turning one off leaves the others as they are.
    click(box("graphicsSepiaModeEnabled"));
    // Sepia was off after the first click, so this click turns it on and grayscale goes off. The
    // next click turns sepia off again and must not bring another mode back.
    EXPECT_EQ(Pockle.Settings.get("graphicsGrayscaleModeEnabled"), false);
    EXPECT_FALSE(box("graphicsGrayscaleModeEnabled")->isChecked());
    click(box("graphicsSepiaModeEnabled"));
    EXPECT_EQ(Pockle.Settings.get("graphicsSepiaModeEnabled"), false);
    EXPECT_EQ(Pockle.Settings.get("graphicsGrayscaleModeEnabled"), false);
    EXPECT_EQ(Pockle.Settings.get("graphicsRetroModeEnabled"), false);
}

TEST_F(SettingsScreenTest, TheTwoScreenFlashRowsStayInStep) {
    show();
    // The same key has two rows in the table. Clicking the second and then the first checks that
    // the change carries over in both directions.
    ASSERT_EQ(screen().getControls("graphicsScreenFlashesEnabled").size(), 2u);
    EXPECT_TRUE(box("graphicsScreenFlashesEnabled", 0)->isChecked());
    EXPECT_TRUE(box("graphicsScreenFlashesEnabled", 1)->isChecked());
    click(box("graphicsScreenFlashesEnabled", 1));
    EXPECT_FALSE(box("graphicsScreenFlashesEnabled", 0)->isChecked());
    EXPECT_FALSE(box("graphicsScreenFlashesEnabled", 1)->isChecked());
    EXPECT_EQ(Pockle.Settings.get("graphicsScreenFlashesEnabled"), false);
    click(box("graphicsScreenFlashesEnabled", 0));
    EXPECT_TRUE(box("graphicsScreenFlashesEnabled", 1)->isChecked());
    EXPECT_EQ(Pockle.Settings.get("graphicsScreenFlashesEnabled"), true);
}

TEST_F(SettingsScreenTest, NewIdleTimesKeepIdleHidingAsThePlayerSetIt) {
    Pockle.Settings.set("cursorHideWhenIdle", false, true);
    // The setting is off and the timer is stopped to match it. A new idle time must not start the
    // timer behind the player's back.
    Pockle.Cursor.disableIdleTimer();
    show();
    screen().toggleAdvancedSettings();
    auto idle = slider("cursorIdleTime");
    ASSERT_NE(idle, nullptr);
    clickAt(idle->rightArrow()->localToContent(0, 0));
    // The first press gives 3500 and the later one 4000, so one press of the arrow is a step of
    // 500.
    EXPECT_EQ(Pockle.Settings.get("cursorIdleTime"), 3500);
    EXPECT_FALSE(Pockle.Cursor.isIdleTimerEnabled());

    click(box("cursorHideWhenIdle"));
    // Checking the box starts the timer at once, and the next change of the idle time has to leave
    // it running.
    EXPECT_TRUE(Pockle.Cursor.isIdleTimerEnabled());
    clickAt(slider("cursorIdleTime")->rightArrow()->localToContent(0, 0));
    EXPECT_EQ(Pockle.Settings.get("cursorIdleTime"), 4000);
    EXPECT_TRUE(Pockle.Cursor.isIdleTimerEnabled());
    Pockle.Cursor.disableIdleTimer();
}

// --- leaving ----------------------------------------------------------------------------------

TEST_F(SettingsScreenTest, BackWritesTheChangesToTheSettingsFile) {
    show();
    click(box("inputInvertX"));
    EXPECT_EQ(Pockle.Settings.get("inputInvertX"), true);
    // The change is in the store but not in the file yet. Without this check the one after Back
    // could pass on an earlier write.
    EXPECT_EQ(settingsFile().find("inputInvertX:true"), std::string::npos);
    click(screen().getBackButton());
    EXPECT_NE(settingsFile().find("inputInvertX:true"), std::string::npos);
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "mainMenu");
    EXPECT_FALSE(Pockle.Settings.hasUnsavedChanges());
}

TEST_F(SettingsScreenTest, TheCancelActionKeepsTheChangesAcrossARestart) {
    show();
    click(box("inputInvertY"));
    // Uses the first button bound to the action, so the test does not depend on a particular
    // binding.
    const std::string button = Pockle.Input.getAction("cancel").front();
    Pockle.Input.setButtonPhase(button, "down");
    steps(2);
    Pockle.Input.setButtonPhase(button, "up");
    steps(2);
    // The main menu follows a moment later.
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "settings");
    // The 2 steps after the release still find the settings screen; these 8 more cover the delay
    // before the main menu shows.
    steps(8);
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "mainMenu");
    EXPECT_NE(settingsFile().find("inputInvertY:true"), std::string::npos);
    // The next start reads the player's file back.
    Pockle.Settings.init();
    EXPECT_EQ(Pockle.Settings.get("inputInvertY"), true);
}

TEST_F(SettingsScreenTest, DefaultResetsTheStoreAndRedrawsTheRows) {
    show();
    click(box("inputInvertX"));
    click(box("audioMuted"));
    click(box("graphicsSepiaModeEnabled"));
    ASSERT_TRUE(box("inputInvertX")->isChecked());
    ASSERT_TRUE(kivo->audio->isMuted());
    kinds.clear();
    click(screen().getResetButton());
    Popup* popup = kivo->frontend->getCurrentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getName(), "resetSettings");
    // The second button is the one that confirms the reset.
    auto yes = popup->getButtons().at(1);
    // A popup is showing, so clickAt does not scroll the list even though inList is left at its
    // default.
    clickAt(yes->getVisual()->localToContent(0, 0));
    EXPECT_EQ(kivo->frontend->getCurrentPopup(), nullptr);
    // Not equal to true, rather than equal to false, because a reset key may hold no value at all.
    EXPECT_NE(Pockle.Settings.get("inputInvertX"), true);
    EXPECT_FALSE(box("inputInvertX")->isChecked());
    // The running game follows the defaults: sound back on, the colour mode gone.
    EXPECT_FALSE(kivo->audio->isMuted());
    EXPECT_FALSE(box("graphicsSepiaModeEnabled")->isChecked());
    EXPECT_GE(count("refreshModeFilter/"), 1u);
}

// Escape and the HUD's menu button close the menus from under the screen; what the player
// changed there is written as Back writes it.
TEST_F(SettingsScreenTest, ClosingTheMenusFromTheScreenKeepsTheChanges) {
    show();
    click(box("inputInvertX"));
    ASSERT_EQ(settingsFile().find("inputInvertX:true"), std::string::npos);
    // The menus are open here, so toggling closes them without going through Back.
    kivo->frontend->toggle();
    EXPECT_FALSE(kivo->frontend->isOpen());
    EXPECT_NE(settingsFile().find("inputInvertX:true"), std::string::npos);
    EXPECT_FALSE(Pockle.Settings.hasUnsavedChanges());
}

TEST_F(SettingsScreenTest, CancelUnderTheResetQuestionAnswersItAndStaysOnTheScreen) {
    show();
    click(screen().getResetButton());
    ASSERT_NE(kivo->frontend->getCurrentPopup(), nullptr);
    const std::string button = Pockle.Input.getAction("cancel").front();
    Pockle.Input.setButtonPhase(button, "down");
    steps(2);
    Pockle.Input.setButtonPhase(button, "up");
    // Longer than the 10 steps after which a cancel without a popup has reached the main menu.
    // Still being on settings therefore means that the popup took the action.
    steps(12);
    EXPECT_EQ(kivo->frontend->getCurrentPopup(), nullptr);
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "settings");
    EXPECT_TRUE(screen().isVisible());
}

// Default reaches the running game for every row, also an advanced one that is not shown.
TEST_F(SettingsScreenTest, DefaultAppliesHiddenAdvancedRowsToTheGame) {
    Pockle.Settings.set("cursorHideWhenIdle", true, true);
    show();
    screen().toggleAdvancedSettings();
    clickAt(slider("cursorIdleTime")->rightArrow()->localToContent(0, 0));
    // Kept to compare with after the reset, so the test needs no fixed default value.
    const Json changed = Pockle.Settings.get("cursorIdleTime");
    screen().toggleAdvancedSettings();
    // Makes sure the row has no control on screen. The reset then has to reach the game without
    // going through a slider.
    ASSERT_TRUE(screen().getControls("cursorIdleTime").empty());
    // Stopped by hand, so if the timer runs after the reset, it was the reset that started it.
    Pockle.Cursor.disableIdleTimer();
    click(screen().getResetButton());
    clickAt(kivo->frontend->getCurrentPopup()->getButtons().at(1)->getVisual()->localToContent(0, 0));
    EXPECT_NE(Pockle.Settings.get("cursorIdleTime"), changed);
    // The default times were handed to the cursor again.
    EXPECT_EQ(Pockle.Cursor.isIdleTimerEnabled(), settingOn("cursorHideWhenIdle"));
    Pockle.Cursor.disableIdleTimer();
}

TEST_F(SettingsScreenTest, RowsScrolledOutOfTheListTakeNoPresses) {
    show();
    steps(1);
    const auto [top, bottom] = screen().getListSpan();
    // The list begins below the toggle button and ends above Back. Half a unit is allowed for
    // rounding at either edge.
    EXPECT_GT(top, screen().getToggleButton()->back()->contentBounds().yMax - 0.5);
    EXPECT_LT(bottom, screen().getBackButton()->back()->contentBounds().yMin + 0.5);
    auto muted = box("audioMuted");
    ASSERT_NE(muted, nullptr);
    // Up under the title.
    auto list = screen().getScrollview();
    // Moves the list so that the box sits 10 units above the visible span. With top at 60 and the
    // box at 90, the list goes up by 90 - 50 = 40 and the box ends at 50.
    list->setY(list->getY() - (muted->box()->localToContent(0, 0).y - (top - 10)));
    const auto at = muted->box()->localToContent(0, 0);
    ASSERT_LT(at.y, top);
    const Json before = Pockle.Settings.get("audioMuted");
    // Sent directly and not through clickAt, which would scroll the row back into the list before
    // pressing.
    kivo->frontend->input({{"x", at.x}, {"y", at.y}, {"wasTouch", true}});
    kivo->frontend->input({{"x", at.x}, {"y", at.y}, {"phase", "justPressed"}, {"wasTouch", true}});
    kivo->frontend->input({{"x", at.x}, {"y", at.y}, {"phase", "justReleased"}, {"wasTouch", true}});
    EXPECT_EQ(Pockle.Settings.get("audioMuted"), before);
}

// --- advanced rows ----------------------------------------------------------------------------

TEST_F(SettingsScreenTest, TheAdvancedToggleShowsAndHidesTheAdvancedRows) {
    show();
    // Reads the label on each call, as the toggle changes its text. The button is compared with
    // the language service's text, so the test does not depend on the language.
    const auto text = [&] { return screen().getToggleButton()->label()->getText(); };
    EXPECT_EQ(text(), kivo->language->get("|Show Advanced|"));
    EXPECT_FALSE(has("hintsHideCompletedSteps"));
    EXPECT_FALSE(has("graphicsSepiaModeLevel"));
    const auto before = screen().getShownKeys().size();

    click(screen().getToggleButton());
    EXPECT_TRUE(screen().isAdvancedShowing());
    EXPECT_EQ(text(), kivo->language->get("|Hide Advanced|"));
    EXPECT_TRUE(has("hintsHideCompletedSteps"));
    EXPECT_TRUE(has("graphicsSepiaModeLevel"));
    EXPECT_TRUE(has("photoAlbumMaxPhotos"));
    EXPECT_GT(screen().getShownKeys().size(), before);

    // Hides the rows by a direct call where the click above showed them, so both ways in are
    // covered.
    screen().toggleAdvancedSettings();
    EXPECT_EQ(text(), kivo->language->get("|Show Advanced|"));
    EXPECT_FALSE(has("hintsHideCompletedSteps"));
    EXPECT_EQ(screen().getShownKeys().size(), before);
}

// --- screen-size lists ------------------------------------------------------------------------

struct SizeCase {
    const char* platform;
    int pixelWidth, pixelHeight;
    // Entries are plain numbers, except the screen's own size, which is an object with a value and
    // a display text.
    Json widths, heights;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.platform << " " << c.pixelWidth << "x" << c.pixelHeight;
}

class SettingsScreenSizes : public SettingsScreenTest, public ::testing::WithParamInterface<SizeCase> {
  protected:
    void SetUp() override { start(GetParam().platform); }
};

// The entry expected for the screen's own size: 1366 gives the value 1366 and the text "|Auto
// Detected - |1366".
Json detected(int size) {
    return {{"value", size}, {"display", "|Auto Detected - |" + std::to_string(size)}};
}

TEST_P(SettingsScreenSizes, CarryTheScreensOwnSizeOnDesktop) {
    // Set before show(), since the lists are compared as the screen built them for this display
    // size.
    d::Display::current().configure(GetParam().pixelWidth, GetParam().pixelHeight);
    show();
    EXPECT_EQ(screen().getWidths(), GetParam().widths);
    EXPECT_EQ(screen().getHeights(), GetParam().heights);
}

// A size already in the list is replaced: 1920 becomes the detected entry. A new one is put in
// order: 1366 goes between 1280 and 1600. A portrait 768 by 1366 screen gives the same lists as
// 1366 by 768, the longer side being the width. Android gets plain numbers, with its heights in
// table order, 1024 before 900.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SettingsScreenSizes,
    ::testing::Values(
        SizeCase{"linux", 1920, 1080, Json::array({1024, 1280, 1600, detected(1920), 2560, 3440, 3840}),
                 Json::array({768, 900, 1024, detected(1080), 1200, 1440, 2160})},
        SizeCase{"linux", 1366, 768, Json::array({1024, 1280, detected(1366), 1600, 1920, 2560, 3440, 3840}),
                 Json::array({detected(768), 900, 1024, 1080, 1200, 1440, 2160})},
        SizeCase{"macos", 768, 1366, Json::array({1024, 1280, detected(1366), 1600, 1920, 2560, 3440, 3840}),
                 Json::array({detected(768), 900, 1024, 1080, 1200, 1440, 2160})},
        SizeCase{"android", 1920, 1080, Json::array({1024, 1280, 1600, 1920, 2560, 3440, 3840}),
                 Json::array({768, 1024, 900, 1080, 1200, 1440, 2160})}),
    [](const auto& info) {
        // Linux occurs twice, so the pixel size is part of the name to keep it unique, as in
        // "linux1366x768".
        return std::string(info.param.platform) + std::to_string(info.param.pixelWidth) + "x" +
               std::to_string(info.param.pixelHeight);
    });

TEST_F(SettingsScreenTest, TheWindowRowsShowTheScreensOwnSizeUntilOneIsPicked) {
    // 1366 is not one of the fixed widths, so the text and the position checked below can only
    // come from the detected entry.
    d::Display::current().configure(1366, 768);
    show();
    steps(1);
    EXPECT_EQ(slider("windowWidth")->valueText()->text(), kivo->language->get("|Auto Detected - |1366"));
    EXPECT_EQ(slider("windowHeight")->getValue(), 768);
    // Nothing stored that would resize the window at the next start.
    EXPECT_TRUE(Pockle.Settings.get("windowWidth").is_null());
    EXPECT_TRUE(Pockle.Settings.get("windowHeight").is_null());
    clickAt(slider("windowWidth")->rightArrow()->localToContent(0, 0));
    // One step right of the detected 1366 is 1600, the next entry in the ordered list.
    EXPECT_EQ(Pockle.Settings.get("windowWidth"), 1600);
    // The window takes a stored size only with both sides: the other is stored as shown.
    EXPECT_EQ(Pockle.Settings.get("windowHeight"), 768);
    Pockle.Settings.reset("windowWidth", true);
    Pockle.Settings.reset("windowHeight", true);
    d::Display::current().configure(480, 360);
}

// --- controller jumps -------------------------------------------------------------------------

TEST_F(SettingsScreenTest, AJumpToARowBelowTheScreenScrollsItIntoView) {
    show();
    screen().toggleAdvancedSettings();
    auto last = slider("photoAlbumMaxPhotos");
    ASSERT_NE(last, nullptr);
    // The point id is made of the arrow's prefix, the row's key and the slider's UUID, so it fits
    // this one slider only.
    const std::string id = "slider-increment-photoAlbumMaxPhotos-" + last->getUUID();
    const double height = d::Display::current().contentHeight();
    // The point must start below the screen, or the test would pass without any scrolling.
    ASSERT_GT(last->getPOIPosition(id)->y, height);
    std::vector<Json> forced;
    // The screen answers a jump by sending a second event marked wasForced, with the point's place
    // after the scroll. Collecting these shows that exactly one was sent.
    const auto listener = engine::runtime().events().addEventListener("kivo", [&](const Json& e) {
        if (e.value("wasForced", false)) forced.push_back(e);
        return false;
    });
    // The x and y of 0 are placeholders; the control is found by its id. The results are read
    // without a step in between, so the scroll has to happen while the event is dispatched.
    engine::runtime().events().dispatchEvent(
        {{"name", "kivo"}, {"type", "input"}, {"phase", "poiJump"}, {"x", 0}, {"y", 0}, {"id", id}});
    engine::runtime().events().removeEventListener(listener);
    // Asked for again because the scroll moved the control. The forced event has to carry this new
    // y and not the one from before.
    const auto at = *last->getPOIPosition(id);
    EXPECT_LE(at.y, height);
    ASSERT_EQ(forced.size(), 1u);
    EXPECT_EQ(forced[0]["id"], id);
    EXPECT_DOUBLE_EQ(forced[0]["y"].get<double>(), at.y);
}

// The list ends above the buttons: a row under its clip is out of sight though still on the
// screen, and a jump to it scrolls it in as well.
TEST_F(SettingsScreenTest, AJumpToARowClippedBelowTheListScrollsItIntoTheList) {
    show();
    const auto [top, bottom] = screen().getListSpan();
    const double height = d::Display::current().contentHeight();
    ASSERT_LT(bottom, height);
    std::shared_ptr<elements::CheckBox> hidden;
    // Which row falls into the gap depends on the layout, so several keys are tried in turn. Those
    // without a check box on show, such as the advanced hintsHideCompletedSteps, are passed over.
    for (const char* key : {"audioMuted", "accessibilityLeftHanded", "accessibilityOneHandedOperation",
                            "accessibilityOpenDyslexicFontEnabled", "graphicsGrayscaleModeEnabled",
                            "graphicsScreenFlashesEnabled", "hintsHideCompletedSteps", "inputInvertX"}) {
        auto candidate = box(key);
        if (!candidate) continue;
        const auto at = candidate->getPOIPosition(candidate->pointOfInterestID());
        // Below the list's end but still within the screen. A point past the screen's edge would
        // only repeat the case of the test above.
        if (at && at->y > bottom && at->y <= height) {
            hidden = candidate;
            break;
        }
    }
    ASSERT_NE(hidden, nullptr) << "no row lies between the list's end and the screen's";
    const std::string id = hidden->pointOfInterestID();
    engine::runtime().events().dispatchEvent(
        {{"name", "kivo"}, {"type", "input"}, {"phase", "poiJump"}, {"x", 0}, {"y", 0}, {"id", id}});
    const auto at = *hidden->getPOIPosition(id);
    EXPECT_GE(at.y, top);
    EXPECT_LE(at.y, bottom);
}

TEST_F(SettingsScreenTest, ARowChosenByKeyboardOrControllerComesTo50UnitsBelowTheTop) {
    show();
    auto far = box("playerMarkerEnabled");
    ASSERT_NE(far, nullptr);
    // The row must start off the screen, so that only scrolling can bring it into the range
    // checked below.
    ASSERT_GT(far->box()->localToContent(0, 0).y, d::Display::current().contentHeight());
    screen().setHighlightedElement(far.get(), true);
    const double y = far->box()->localToContent(0, 0).y;
    // Measured at the box's origin, which need not lie exactly at 50, so a range from 50 up to but
    // not including 100 is accepted.
    EXPECT_GE(y, 50);
    EXPECT_LT(y, 100);
}

// --- how it looks -----------------------------------------------------------------------------

class SettingsRender : public SettingsScreenTest {
  protected:
    // Constructed with the fixture and so before SetUp, which means the context is already there
    // when the core loads.
    testing_support::GlContext gl{569, 320};
};

TEST_F(SettingsRender, LooksAsItsReference) {
    // A machine without a GL context skips the comparison instead of failing it.
    if (!gl.ok()) GTEST_SKIP() << "no GL context";
    show();
    // The version label changes with every build, and the background is the front end's.
    screen().getElements().front()->hide();
    // Stage, image and colour layer may each be absent, so each is hidden only if it is there.
    // What is left to compare is the screen itself.
    if (auto* stage = kivo->frontend->getBackgroundStage(); stage && stage->getContainer())
        stage->getContainer()->isVisible = false;
    if (kivo->frontend->getImage()) kivo->frontend->getImage()->isVisible = false;
    if (kivo->frontend->getColourLayer()) kivo->frontend->getColourLayer()->isVisible = false;
    // Past the caption of the save the menus make.
    steps(70);
    // Captured after the steps, so the picture shows the screen with the hidden parts gone.
    auto image = d::Display::current().captureScreenTexture();
    ASSERT_TRUE(image);
    EXPECT_TRUE(testing_support::matchesReference(*image, "frontend-settings", 8));
}

}  // namespace
