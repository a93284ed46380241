/*
 * Drives the live locations map inside a loaded core and checks what it leaves behind: events,
 * flags, saves, sounds, panel tiles and the current stage. Most cases share one pattern: a fixture
 * swaps in a map built from test records, an area is applied, the map is acted on, and the
 * recorded events or the map's own state are compared. Areas and unlock rules take effect on later
 * frames, so the number of frames stepped between action and check matters. Two parameterized
 * suites cover the unlock rules and the pointer handling of the panel. The last tests run the
 * built game from input scripts and compare pixels of its screenshots.
 */
#include "kivo/navigation/locations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/files/files.h"
#include "engine/input/input_events.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/frontend/popup.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/terminal/terminal_library.h"
#include "kivo/navigation/flyers.h"
#include "kivo/services/audio.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

using testing_support::stepFrames;

// Takes the place of the audio service and keeps each request in call order, so tests can check
// which sound came first and at what volume. It returns no playback, so nothing is actually heard.
class RecordingAudio : public Audio {
  public:
    std::optional<pockle::AudioPlayback> play(std::string_view name, const Json& options) override {
        played.push_back({{"name", std::string(name)}, {"options", options}});
        return std::nullopt;
    }
    std::vector<Json> played;
};

// A record that cannot be read becomes an empty object, so a missing fixture shows up as failed
// expectations about areas and locations, not as an exception here.
Json fixture(const char* name) {
    return readResourceRecord(std::string("tests/fixtures/map/") + name).value_or(Json::object());
}

class LocationsTest : public ::testing::Test {
  protected:
    // The order matters: loadCore has to provide kivo before its parts can be replaced, and the
    // front end must be closed because the map refuses to open over it. Stage transitions are
    // switched off, and goTo allows a stage change just two frames.
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        engine::runtime().step();
        kivo->frontend->toggle();
        ASSERT_FALSE(kivo->frontend->isOpen());
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
        auto audio = std::make_unique<RecordingAudio>();
        // The raw pointer is taken before the move, since the local unique_ptr is null afterwards.
        // kivo->audio owns the probe from then on, so audioProbe is valid until TearDown replaces
        // the service.
        audioProbe = audio.get();
        kivo->audio = std::move(audio);
        kivo->flyers = std::make_unique<Flyers>(fixture("flyers.cfg"));
        kivo->locations = std::make_unique<Locations>(fixture("locations.cfg"));
        // These listeners capture the fixture itself, so they must be removed before it is
        // destroyed; TearDown does so through the stored ids.
        for (const char* name : {"locationUnlocked", "locationChanged", "areaChanged"})
            listeners.push_back(engine::runtime().events().addEventListener(name, [this](const Json& e) {
                events.push_back(e);
                return false;
            }));
        listeners.push_back(engine::runtime().events().addEventListener("kivo", [this](const Json& e) {
            // Counting just the "ended" phase counts a save once, when it has finished. Tests
            // mostly compare against an earlier reading of saves, because applying an area saves
            // too.
            if (e.value("type", "") == "save" && e.value("phase", "") == "ended") ++saves;
            return false;
        }));
    }
    // Listeners go first because they hold a pointer to this fixture, and replacing the services
    // below must not reach it. The flags are reset after the new map is in place, so visited and
    // unlocked entries do not leak into the next test.
    void TearDown() override {
        for (auto id : listeners) engine::runtime().events().removeEventListener(id);
        kivo->locations = std::make_unique<Locations>();
        kivo->flyers = std::make_unique<Flyers>();
        kivo->audio = std::make_unique<Audio>();
        kivo->flags->reset();
        Pockle.Settings.set("stageTransitionsEnabled", true, true);
    }

    Locations& map() { return *kivo->locations; }
    // setArea only schedules the change. Two frames after the call are too few and four are
    // enough, as the first test below shows, so tests that need the area in force go through here.
    void apply(const std::string& area, bool noAutoUnlock = false) {
        map().setArea(area, noAutoUnlock);
        stepFrames(4);
    }
    // Reduces the recorded events of one name to comparable strings, oldest first. Events with an
    // id, such as areaChanged and locationChanged, give that id; locationUnlocked carries a
    // location object and gives its message, hence expected values like "|Sound|". An event with
    // neither key breaks the precondition of the const lookup.
    std::vector<std::string> named(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.value("name", "") == name)
                out.push_back(e.contains("id") ? e["id"].get<std::string>()
                                               : e["location"].value("message", ""));
        return out;
    }
    // A failed ASSERT leaves just this helper, not the calling test, so the caller goes on with
    // the old stage and its own checks may fail as well.
    void goTo(const std::string& stage) {
        ASSERT_TRUE(kivo->theatre->changeStage(stage));
        stepFrames(2);
    }

    testing_support::TempDirs dirs;
    RecordingAudio* audioProbe = nullptr;
    std::vector<engine::ListenerId> listeners;
    std::vector<Json> events;
    int saves = 0;
};

// ---- areas ----------------------------------------------------------------------------------

TEST_F(LocationsTest, SeveralCallsWithinFiftyMillisecondsApplyOnlyTheLast) {
    // The second call restarts the wait. Three frames after "beta" and two after "alpha" there is
    // still no area; two frames later "alpha" applies. The single areaChanged event proves that
    // "beta" was dropped and not applied first.
    map().setArea("beta");
    stepFrames(1);
    map().setArea("alpha");
    stepFrames(2);
    EXPECT_TRUE(map().getArea().is_null());
    stepFrames(2);
    ASSERT_TRUE(map().getArea().is_object());
    EXPECT_EQ(map().getArea()["id"], "alpha");
    EXPECT_EQ(named("areaChanged"), std::vector<std::string>{"alpha"});
    EXPECT_EQ(kivo->flags->get("locations-currentArea"), "alpha");
    EXPECT_EQ(kivo->flags->get("locations-visitedAreas"), (Json{{"alpha", true}}));
    // The default location is unlocked quietly, and saved.
    EXPECT_TRUE(map().isLocationUnlocked("hall"));
    EXPECT_TRUE(named("locationUnlocked").empty());
    EXPECT_GE(saves, 2);
}

// An unlock made while the area is still on its way is not kept, and says so, as does one of a
// location the current area lacks.
TEST_F(LocationsTest, AnUnlockBeforeItsAreaAppliesSaysSo) {
    testing_support::PrintCapture printed;
    map().setArea("alpha");
    map().unlockLocation("ghost");
    EXPECT_TRUE(printed.contains(
        "Locations error: \"ghost\" is unlocked before its area \"alpha\" applies; it stays locked"));
    stepFrames(4);
    EXPECT_FALSE(map().isLocationUnlocked("ghost"));
    printed.clear();
    map().unlockLocation("far");
    EXPECT_TRUE(
        printed.contains("Locations error: \"far\" is no location of the current area; it stays locked"));
    EXPECT_FALSE(map().isLocationUnlocked("far"));
}

// Reapplying the current area keeps its unlocked list, so "ghost" survives. Moving to "beta"
// starts a new list, which holds just "far", the location that area unlocks by itself.
TEST_F(LocationsTest, ApplyingTheSameAreaAgainSendsNoAreaChangedAndAnotherAreaEmptiesTheList) {
    apply("alpha");
    map().unlockLocation("ghost", true);
    apply("alpha");
    EXPECT_EQ(named("areaChanged"), std::vector<std::string>{"alpha"});
    EXPECT_TRUE(map().isLocationUnlocked("ghost"));
    apply("beta");
    EXPECT_EQ(map().unlockedList(), std::vector<std::string>{"far"});
    // After the change this flag names the area just applied, not the one that was left.
    EXPECT_EQ(kivo->flags->get("locations-previousArea"), "beta");
    EXPECT_EQ(named("areaChanged"), (std::vector<std::string>{"alpha", "beta"}));
    // A location of an area that is not current cannot be unlocked.
    map().unlockLocation("ghost");
    EXPECT_FALSE(map().isLocationUnlocked("ghost"));
}

// An unknown id still replaces the current area, with null, after the usual delay. The registered
// locations come from the configuration and do not depend on an area being in force.
TEST_F(LocationsTest, AnUnknownAreaLeavesNoAreaButKeepsTheLocations) {
    apply("alpha");
    apply("nowhere");
    EXPECT_TRUE(map().getArea().is_null());
    EXPECT_TRUE(map().registeredLocations().contains("hall"));
}

TEST_F(LocationsTest, TheStageThePlayerStandsInBecomesTheCurrentLocation) {
    // The stage is changed before the area applies, because applying looks at where the player
    // stands. "test-props" belongs to "lobby", so that location becomes current and unlocked
    // instead of the default "hall" becoming current.
    goTo("test-props");
    apply("alpha");
    EXPECT_EQ(map().getLocation(), "lobby");
    EXPECT_TRUE(map().isLocationUnlocked("lobby"));
    EXPECT_TRUE(map().currentlyInLocation("lobby"));
    EXPECT_FALSE(map().currentlyInLocation("hall"));
}

// ---- unlocking ------------------------------------------------------------------------------

// The card as the map shows it: what it was shown with.
class CardProbe : public Popup {
  public:
    // The vector is borrowed from the test and the popup is owned by the front end, so the vector
    // has to live as long as the popup may still be shown.
    explicit CardProbe(std::vector<Json>& shown)
        : Popup("newLocation", Json::object(), nullptr), _shown(shown) {}
    void onShow(const Json& params) override { _shown.push_back(params); }

  private:
    std::vector<Json>& _shown;
};

// Two sounds are expected for "sound": the common unlock sound lowered to 0.25, then the
// location's own "bell". "ghost" brings no sound of its own, so it plays the common one alone at
// full volume 1.0.
TEST_F(LocationsTest, AnUnlockIsPresentedWithEventCaptionCardAndSound) {
    apply("alpha");
    std::vector<Json> cards;
    kivo->frontend->registerPopup("newLocation", std::make_unique<CardProbe>(cards));
    map().unlockLocation("sound");
    EXPECT_EQ(named("locationUnlocked"), std::vector<std::string>{"|Sound|"});
    EXPECT_TRUE(kivo->messages->isVisible());
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0], (Json{{"location", "sound"}}));
    kivo->frontend->hidePopup();
    ASSERT_EQ(audioProbe->played.size(), 2u);
    EXPECT_EQ(audioProbe->played[0]["name"], "locations-unlock");
    EXPECT_EQ(audioProbe->played[0]["options"]["volume"], 0.25);
    EXPECT_EQ(audioProbe->played[1]["name"], "bell");
    // "lobby" is listed although this test never names it: applying the area unlocked it along
    // with "hall". New unlocks are appended, so "sound" comes last.
    EXPECT_EQ(kivo->flags->get("locations-unlockedLocations"), (Json{"hall", "lobby", "sound"}));

    audioProbe->played.clear();
    map().unlockLocation("ghost");
    ASSERT_EQ(audioProbe->played.size(), 1u);
    EXPECT_EQ(audioProbe->played[0]["options"]["volume"], 1.0);
}

// Traces the count of available locations. The first unlock gives 1, a repeat leaves 1, a forced
// repeat appends a second entry and gives 2, and locking removes one entry and gives 1 again.
// Locking an id that is not listed changes nothing.
TEST_F(LocationsTest, AVisitedStageUnlocksQuietlyUnlessForcedAndForceAppendsAgain) {
    goTo("test-props");
    goTo("test-lobby");
    // Automatic unlocks are off here; otherwise "lobby", the stage just entered, would already be
    // in the list and the first unlock would prove nothing.
    apply("alpha", true);
    const int before = saves;
    map().unlockLocation("lobby");
    EXPECT_TRUE(map().isLocationUnlocked("lobby"));
    EXPECT_TRUE(named("locationUnlocked").empty());
    EXPECT_GT(saves, before);
    map().unlockLocation("lobby");
    EXPECT_EQ(map().countAvailable(), 1);
    map().unlockLocation("lobby", false, true);
    EXPECT_EQ(map().countAvailable(), 2);
    EXPECT_EQ(named("locationUnlocked"), std::vector<std::string>{"|Lobby unlocked|"});
    map().lockLocation("lobby");
    EXPECT_EQ(map().countAvailable(), 1);
    map().lockLocation("unknown");
    EXPECT_EQ(map().countAvailable(), 1);
}

// One row of the unlock rule table. setup runs once the area is in force, and unlocked is the
// complete expected list in any order, so an extra unlock fails the case just as a missing one
// does.
struct RuleCase {
    const char* name;
    std::function<void()> setup;
    std::vector<std::string> unlocked;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// in place of the raw bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class UnlockRules : public LocationsTest, public ::testing::WithParamInterface<RuleCase> {};

// The area is applied without automatic unlocks, so whatever is in the list afterwards came from a
// rule. Both lists are sorted because the order of unlocking is not under test, while a duplicate
// entry would still show.
TEST_P(UnlockRules, EachRuleUnlocksItsLocationsOnTheNextFrame) {
    apply("alpha", true);
    GetParam().setup();
    stepFrames(1);
    std::vector<std::string> got;
    for (const auto& id : map().unlockedList()) got.push_back(id);
    std::sort(got.begin(), got.end());
    auto want = GetParam().unlocked;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockRules,
    ::testing::Values(RuleCase{"nothing", [] {}, {}},
                      RuleCase{"oneItem", [] { kivo->inventory->pickupItem("brassKey"); }, {"item"}},
                      RuleCase{"allItems",
                               [] {
                                   // "item" needs one of the things picked up, "items" needs both.
                                   // With "brassKey" alone, as in the case above, "items" stays
                                   // locked.
                                   kivo->inventory->pickupItem("brassKey");
                                   kivo->inventory->pickupItem("coin");
                               },
                               {"item", "items"}},
                      // The item list alone decides: the flyer and the visited stage do not unlock it.
                      RuleCase{"flyerAndStageButNotTheItems",
                               [] {
                                   kivo->flyers->createFlyer(
                                       std::string("tests/fixtures/map/images/card.png"), "card");
                                   // ASSERT_TRUE needs a function returning void, which this
                                   // lambda satisfies. On failure it ends the setup, not the test.
                                   ASSERT_TRUE(kivo->theatre->changeStage("test-hall"));
                                   stepFrames(2);
                               },
                               {"flyer", "visit"}},
                      RuleCase{"lockedGroupShown",
                               [] {
                                   kivo->flyers->createFlyer(
                                       std::string("tests/fixtures/map/images/card.png"), "left");
                                   // The group rule wants its flyer on screen and the group locked
                                   // by the time the rules run. The next case does the same but
                                   // removes the flyers with no frame in between, so the rules
                                   // find nothing to unlock.
                                   kivo->flyers->lockGroup("pieces");
                               },
                               {"group"}},
                      RuleCase{"lockedGroupClosed",
                               [] {
                                   kivo->flyers->createFlyer(
                                       std::string("tests/fixtures/map/images/card.png"), "left");
                                   kivo->flyers->lockGroup("pieces");
                                   kivo->flyers->removeAllFlyers();
                               },
                               {}},
                      RuleCase{"examinedItem", [] { kivo->locations->onItemExamine("lens"); }, {"sound"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- travel ---------------------------------------------------------------------------------

TEST_F(LocationsTest, TravelChangesStageMarksVisitedAndSaves) {
    // Closing the panel, setting the new location, sending the event, marking the visit and saving
    // all happen during changeLocation itself. The stage alone is checked two frames later.
    apply("alpha");
    map().open();
    const int before = saves;
    map().changeLocation("hall");
    EXPECT_FALSE(map().isOpen());
    EXPECT_EQ(map().getLocation(), "hall");
    EXPECT_EQ(named("locationChanged"), std::vector<std::string>{"hall"});
    EXPECT_EQ(kivo->flags->get("locations-visitedLocations")["hall"], true);
    EXPECT_GT(saves, before);
    stepFrames(2);
    ASSERT_NE(kivo->theatre->getCurrentStage(), nullptr);
    EXPECT_EQ(kivo->theatre->getCurrentStage()->getName(), "test-hall");
}

// "ghost" is unlocked, yet the theatre does not accept its stage. The map must then leave the
// current location, the visited flag and the saves as they were, and send no event.
TEST_F(LocationsTest, TravelThatTheTheatreIgnoresDoesNothingMore) {
    apply("alpha");
    map().unlockLocation("ghost", true);
    const auto before = map().getLocation();
    // Read after the quiet unlock, because that unlock saves by itself and would otherwise be
    // counted as a save made by the refused travel.
    const int saved = saves;
    map().changeLocation("ghost");
    EXPECT_EQ(map().getLocation(), before);
    EXPECT_TRUE(named("locationChanged").empty());
    // The flag need not hold an object at this point, so its type is tested before it is searched.
    EXPECT_FALSE(kivo->flags->get("locations-visitedLocations").is_object() &&
                 kivo->flags->get("locations-visitedLocations").contains("ghost"));
    EXPECT_EQ(saves, saved);
}

// Going to "test-hall" first makes "hall" the current location. With the setting on, choosing it
// still closes the panel, but sends no locationChanged event and saves nothing.
TEST_F(LocationsTest, WithJumpingDisabledChoosingTheCurrentLocationGoesNowhere) {
    goTo("test-hall");
    apply("alpha");
    Pockle.Settings.set("locationsCurrentLocationJumpingDisabled", true, true);
    const int saved = saves;
    map().open();
    map().changeLocation("hall");
    // Turned off again here because TearDown restores just the transition setting.
    Pockle.Settings.set("locationsCurrentLocationJumpingDisabled", false, true);
    EXPECT_FALSE(map().isOpen());
    EXPECT_TRUE(named("locationChanged").empty());
    EXPECT_EQ(saves, saved);
}

// No area is applied, which shows that visits are recorded from the stage load alone.
TEST_F(LocationsTest, ALoadedStageMarksEveryLocationHoldingIt) {
    goTo("test-props");
    EXPECT_EQ(kivo->flags->get("locations-visitedLocations")["lobby"], true);
}

// The flags play the part of a loaded slot. onLoad brings back the unlocked list at once, while
// the area goes through the same delay as setArea and is checked four frames later.
TEST_F(LocationsTest, ASlotLoadRestoresTheAreaAndTheUnlockedList) {
    kivo->flags->set("locations-currentArea", "alpha");
    kivo->flags->set("locations-unlockedLocations", Json{"ghost", "lobby"});
    kivo->flags->set("locations-visitedLocations", Json{{"ghost", true}});
    map().onLoad("slot1");
    EXPECT_EQ(map().unlockedList(), (std::vector<std::string>{"ghost", "lobby"}));
    stepFrames(4);
    EXPECT_EQ(map().getArea()["id"], "alpha");
    // Applied without automatic unlocks: the default location stays locked.
    EXPECT_FALSE(map().isLocationUnlocked("hall"));
}

// ---- panel ----------------------------------------------------------------------------------

TEST_F(LocationsTest, TheListPutsUnlockedTilesFirstByIndexAndLeavesOutAMisplacedOne) {
    apply("alpha");
    // Unlocked in the reverse of the expected order, so the tile order below cannot come from the
    // order of unlocking. Higher indexes come first: "hall" has 9 and "lobby" has 2.
    map().unlockLocation("ghost", true);
    map().unlockLocation("lobby", true);
    map().open();
    ASSERT_TRUE(map().isOpen());
    std::vector<std::string> order;
    for (const auto& tile : map().tiles()) order.push_back(tile.id);
    EXPECT_EQ(order, (std::vector<std::string>{"hall", "lobby", "ghost", "sound", "visit", "flyer", "items",
                                               "item", "group"}));
    EXPECT_TRUE(map().tiles()[0].unlocked);
    // Tiles 0 to 2 are the unlocked ones, so position 3, "sound", is the first locked tile.
    EXPECT_FALSE(map().tiles()[3].unlocked);
    EXPECT_EQ(map().title()->text(), "Alpha title");
    // The next applied area's name replaces the title; an empty name reads "Available Locations".
    apply("beta");
    EXPECT_EQ(map().title()->text(), "Available Locations");
}

TEST_F(LocationsTest, TilePicturesAndIconsTakeTheColourMode) {
    Pockle.Settings.set("graphicsGrayscaleModeEnabled", true, true);
    Pockle.Settings.set("locationsDisplayUnknownLocationsEnabled", true, true);
    apply("alpha");
    map().open();
    ASSERT_TRUE(map().isOpen());
    // Gives "none" both for a missing object and for one without an effect, so either shows up as
    // a readable mismatch and not as a null dereference.
    const auto grey = [](const auto& object) {
        auto* effect = object ? object->effect() : nullptr;
        return effect ? effect->name() : std::string("none");
    };
    ASSERT_TRUE(map().tiles()[0].unlocked);
    for (const auto& tile : map().tiles()) {
        EXPECT_EQ(grey(tile.picture), "filter.grayscale") << tile.id;
        // Locked tiles are checked for their picture alone; the two icons are expected on unlocked
        // tiles.
        if (!tile.unlocked) continue;
        EXPECT_EQ(grey(tile.newIcon), "filter.grayscale") << tile.id;
        EXPECT_EQ(grey(tile.currentIcon), "filter.grayscale") << tile.id;
    }
    Pockle.Settings.set("graphicsGrayscaleModeEnabled", false, true);
    Pockle.Settings.set("locationsDisplayUnknownLocationsEnabled", false, true);
}

// The same button opens and closes the panel. With the panel already closed, cancel has another
// effect: it brings back the hidden HUD.
TEST_F(LocationsTest, OpeningDoesNothingWhileTheFrontEndIsOpenAndCancelShowsTheHud) {
    apply("alpha");
    kivo->frontend->toggle();
    map().open();
    EXPECT_FALSE(map().isOpen());
    kivo->frontend->toggle();
    map().button({{"button", "toggleLocations"}, {"state", "justPressed"}});
    EXPECT_TRUE(map().isOpen());
    map().button({{"button", "toggleLocations"}, {"state", "justPressed"}});
    EXPECT_FALSE(map().isOpen());
    kivo->hud->hide();
    map().button({{"button", "cancel"}, {"state", "justPressed"}});
    EXPECT_TRUE(kivo->hud->isVisible());
}

TEST_F(LocationsTest, AShortListSitsAtItsLowestPosition) {
    apply("beta");
    map().open();
    EXPECT_GT(map().listLowestY(), map().listRestY());
    EXPECT_DOUBLE_EQ(map().list()->y, map().listLowestY());
}

TEST_F(LocationsTest, AWheelClickScrollsTheListByATile) {
    apply("alpha");
    map().open();
    ASSERT_TRUE(map().isOpen());
    // Starting halfway between the two ends leaves room for a full step of 60, so the result is
    // not cut short by a limit.
    const double middle = (map().listRestY() + map().listLowestY()) / 2;
    map().list()->y = middle;
    const double x = engine::display::Display::current().contentCenterX();
    engine::input().injectMouse(x, 100, {}, 0, -1);
    stepFrames(1);
    EXPECT_DOUBLE_EQ(map().list()->y, middle - 60) << "a click down moves the list up a tile";
    // A second event without wheel movement follows, so the injected click does not remain as the
    // last input.
    engine::input().injectMouse(x, 100, {}, 0, 0);
    stepFrames(1);
    map().close();
}

// One pointer event, placed relative to the centre of the first tile. A dx above 1000 is not an
// offset but a marker: the test then uses a point 50 to the right of the content.
struct PointerStep {
    const char* phase;  // "" for the steered cursor's event
    double dy;          // from the first tile's centre
    double dx = 0;
};

// travels and closes are separate outcomes. closes stands for closing without a choice; a case
// that travels also ends with a closed panel, although its closes is false.
struct PanelCase {
    const char* name;
    double margin;
    std::vector<PointerStep> steps;
    bool travels;
    bool closes;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelPointer : public LocationsTest, public ::testing::WithParamInterface<PanelCase> {};

// The margin is read from the configuration, so the map built in SetUp is replaced by one with the
// margin of the case before the area is applied.
TEST_P(PanelPointer, PressMoveAndReleaseChooseScrollOrClose) {
    Json config = fixture("locations.cfg");
    config["draggingMargin"] = GetParam().margin;
    kivo->locations = std::make_unique<Locations>(config);
    apply("alpha");
    for (const char* id : {"lobby", "ghost", "sound", "visit", "flyer", "items"})
        map().unlockLocation(id, true);
    map().open();
    ASSERT_TRUE(map().isOpen());
    // A long list scrolls: start it part-way so it can move both ways.
    map().list()->y = (map().listRestY() + map().listLowestY()) / 2;
    const auto& frame = *map().tiles()[0].frame;
    // The centre is taken once, after the list has been moved, and kept as a fixed point. The
    // steps therefore do not follow the tile while it scrolls, and no tile is touched after a
    // choice has closed the panel.
    const auto centre = frame.localToContent(0, 0);
    const double outsideX = engine::display::Display::current().contentWidth() + 50;
    for (const auto& step : GetParam().steps) {
        Json e = {{"x", step.dx > 1000 ? outsideX : centre.x + step.dx}, {"y", centre.y + step.dy}};
        if (*step.phase) e["phase"] = step.phase;
        // Every step has to be consumed by the open panel, including those beyond the edge of the
        // content.
        EXPECT_TRUE(map().input(e));
    }
    EXPECT_EQ(!named("locationChanged").empty(), GetParam().travels);
    if (GetParam().travels) {
        EXPECT_EQ(named("locationChanged")[0], "hall");
    }
    // For a click, closes is false and travels is true, so a closed panel is expected. For a
    // scroll both are false and the panel must still be open.
    EXPECT_EQ(!map().isOpen(), GetParam().closes || GetParam().travels);
}

const std::vector<PointerStep> kClick = {{"justPressed", 0}, {"justReleased", 0}};
// Moves 40 in total, beyond both margins tested, so it scrolls and the release chooses nothing.
// The third step has no phase, which covers the steered cursor moving in the middle of a drag.
const std::vector<PointerStep> kScroll = {
    {"justPressed", 0}, {"pressed", -20}, {"", -40}, {"justReleased", -40}};
// A move of 2 lies between the two margins: within 5 it still counts as a click, while at margin 0
// it is already a scroll.
const std::vector<PointerStep> kNudge = {{"justPressed", 0}, {"pressed", -2}, {"justReleased", -2}};
const std::vector<PointerStep> kOutside = {{"justPressed", 0, 5000}, {"justReleased", 0, 5000}};

INSTANTIATE_TEST_SUITE_P(Cases, PanelPointer,
                         ::testing::Values(PanelCase{"clickAtMarginZero", 0, kClick, true, false},
                                           PanelCase{"clickAtMarginFive", 5, kClick, true, false},
                                           PanelCase{"scrollAtMarginZero", 0, kScroll, false, false},
                                           PanelCase{"scrollAtMarginFive", 5, kScroll, false, false},
                                           PanelCase{"nudgeAtMarginFiveIsAChoice", 5, kNudge, true, false},
                                           PanelCase{"nudgeAtMarginZeroIsAScroll", 0, kNudge, false, false},
                                           PanelCase{"releaseOutsideCloses", 5, kOutside, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// On this profile closing takes two clicks outside the list: the first leaves the panel open and
// the second closes it. The case "releaseOutsideCloses" above needs just one.
TEST_F(LocationsTest, OnTheConsoleTheFirstReleaseOutsideOnlyArmsTheClose) {
    auto profile = engine::profileForName("switch");
    ASSERT_TRUE(profile);
    engine::setPlatform(*profile);
    apply("alpha");
    map().open();
    const double outside = engine::display::Display::current().contentWidth() + 50;
    auto click = [this, outside] {
        map().input({{"x", outside}, {"y", 10}, {"phase", "justPressed"}});
        map().input({{"x", outside}, {"y", 10}, {"phase", "justReleased"}});
    };
    click();
    EXPECT_TRUE(map().isOpen());
    click();
    EXPECT_FALSE(map().isOpen());
}

TEST_F(LocationsTest, TheTerminalCommandsUnlockAndLock) {
    apply("alpha");
    // The second argument asks for a quiet unlock, as the same argument of unlockLocation does, so
    // no locationUnlocked event may appear.
    Pockle.Terminal.execute("unlockLocation ghost true");
    EXPECT_TRUE(map().isLocationUnlocked("ghost"));
    EXPECT_TRUE(named("locationUnlocked").empty());
    Pockle.Terminal.execute("lockLocation ghost");
    EXPECT_FALSE(map().isLocationUnlocked("ghost"));
}

// selectedTile counts from 1 while tiles() counts from 0, so selection 2 is tiles()[1], "lobby".
// With two unlocked tiles, right from 2 wraps to 1 and left from 1 wraps to 2. Cancel first drops
// the selection and keeps the panel open.
TEST_F(LocationsTest, NavigationRunsOverTheUnlockedTilesAndSelectTravels) {
    apply("alpha");
    map().unlockLocation("lobby", true);
    map().open();
    auto press = [this](const char* button) { map().button({{"button", button}, {"state", "justPressed"}}); };
    press("navigation-down");
    EXPECT_EQ(map().selectedTile(), 1);
    press("navigation-down");
    EXPECT_EQ(map().selectedTile(), 2);
    EXPECT_DOUBLE_EQ(map().tiles()[1].frame->strokeWidth(), 5);
    press("navigation-right");
    EXPECT_EQ(map().selectedTile(), 1);
    press("navigation-left");
    EXPECT_EQ(map().selectedTile(), 2);
    press("cancel");
    EXPECT_FALSE(map().selectedTile());
    EXPECT_TRUE(map().isOpen());
    press("navigation-up");
    press("select");
    // Tiles run hall (index 9), then lobby (index 2): up from nothing stops at the first.
    EXPECT_EQ(named("locationChanged"), std::vector<std::string>{"hall"});
    EXPECT_FALSE(map().isOpen());
}

TEST_F(LocationsTest, SelectTravelsOnlyToUnlockedTilesWithTheUnknownOnesDrawn) {
    Pockle.Settings.set("locationsDisplayUnknownLocationsEnabled", true, true);
    apply("alpha");
    map().unlockLocation("lobby", true);
    auto press = [this](const char* button) { map().button({{"button", button}, {"state", "justPressed"}}); };
    // Travelling closes the panel, so each pass opens it anew and moves one step further than the
    // last. More than two tiles must be present, or no locked one would be there to be skipped.
    for (int steps = 1; steps <= 2; ++steps) {
        map().open();
        ASSERT_GT(map().tiles().size(), 2u);
        for (int i = 0; i < steps; ++i) press("navigation-right");
        press("select");
    }
    const auto travelled = named("locationChanged");
    ASSERT_EQ(travelled.size(), 2u);
    // Compared as a set because the order of the two places does not matter. Two trips giving two
    // different places means that both unlocked tiles were reached and no locked one was.
    std::set<std::string> places(travelled.begin(), travelled.end());
    EXPECT_EQ(places, (std::set<std::string>{"hall", "lobby"}));
    Pockle.Settings.reset("locationsDisplayUnknownLocationsEnabled", true);
}

TEST_F(LocationsTest, NewLocationsCountOnlyUnvisitedStagesOfTheArea) {
    goTo("test-hall");
    apply("alpha");
    // The rules unlocked "visit" by the hall's visit; its own stage was never seen.
    EXPECT_TRUE(map().newLocationsAvailable());
    // No frame is stepped after this, so the unlock rules get no turn between locking and
    // checking. What remains is "hall", already visited, so nothing counts as new until the
    // unvisited "ghost" is added.
    map().lockLocation("visit");
    EXPECT_EQ(map().unlockedList(), std::vector<std::string>{"hall"});
    EXPECT_FALSE(map().newLocationsAvailable());
    map().unlockLocation("ghost", true);
    EXPECT_TRUE(map().newLocationsAvailable());
}

// The panel closes while the event is being dispatched; no frame is needed, so it is already gone
// when prePhoto handling returns.
TEST_F(LocationsTest, ThePanelClosesForAPhoto) {
    apply("alpha");
    map().open();
    engine::runtime().events().dispatchEvent({{"name", "kivo"}, {"type", "camera"}, {"phase", "prePhoto"}});
    EXPECT_FALSE(map().isOpen());
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The built game played headless from the lobby to the map room, the map and the new place.
std::shared_ptr<engine::render::Texture> travelShot(const testing_support::TempDirs& dirs, int frame,
                                                    const char* script = "map_travel.input") {
    // The frame number goes into both the documents folder and the picture's name, so two shots
    // taken in one test do not share saved data or overwrite each other. Each shot plays the
    // script again from its start.
    return testing_support::screenshotAfter(fs::path(SKELMIRA_FIXTURES) / "map" / script, frame,
                                            dirs.documents() / std::to_string(frame),
                                            dirs.root() / ("map" + std::to_string(frame) + ".png"));
}

// Needs the built game and is skipped without it. Frame 165 shows the open map and frame 240 the
// stage after the click. Colours may differ by up to 6 per channel.
TEST(LocationsPlay, TheMapOpensByItsKeyAndAChosenTileTravelsToWhereTheMarkerStands) {
    if (!fs::exists(testing_support::gameBinary())) GTEST_SKIP() << "no game binary";
    testing_support::TempDirs dirs;
    // The unlocked place's tile, first in the list, in its thumbnail's purple.
    auto map = travelShot(dirs, 165);
    ASSERT_TRUE(map);
    const auto tile = testing_support::pixelAt(*map, 640, 300);
    EXPECT_NEAR(tile[0], 130, 6);
    EXPECT_NEAR(tile[1], 60, 6);
    EXPECT_NEAR(tile[2], 110, 6);
    // After the click on it: the map stage, its marker red on the spot of the map room.
    auto stage = travelShot(dirs, 240);
    ASSERT_TRUE(stage);
    const auto marker = testing_support::pixelAt(*stage, 303, 395);
    EXPECT_NEAR(marker[0], 220, 6);
    EXPECT_NEAR(marker[1], 40, 6);
    EXPECT_NEAR(marker[2], 40, 6);
    EXPECT_NEAR(testing_support::pixelAt(*stage, 640, 600)[1], 102, 6);
}

// Samples the same marker pixel at the same frame as the click test, so choosing by actions must
// lead to the same place as choosing by pointer.
TEST(LocationsPlay, TheNavigationAndSelectActionsChooseATileToo) {
    if (!fs::exists(testing_support::gameBinary())) GTEST_SKIP() << "no game binary";
    testing_support::TempDirs dirs;
    auto stage = travelShot(dirs, 240, "map_controller.input");
    ASSERT_TRUE(stage);
    const auto marker = testing_support::pixelAt(*stage, 303, 395);
    EXPECT_NEAR(marker[0], 220, 6);
    EXPECT_NEAR(marker[1], 40, 6);
    EXPECT_NEAR(marker[2], 40, 6);
}

}  // namespace
