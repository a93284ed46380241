// The hangar floor on its real definition: the looks it mirrors, the door opening, the keys that
// taxi the plane out and the map that ends the chapter, also when the wait is cut short.

#include "kivo/stage/stage.h"

#include <ostream>
#include <string>

#include "kivo/frontend/frontend.h"
#include "kivo/frontend/popup.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/navigation/locations.h"
#include "kivo/presentation/chapters.h"
#include "kivo/services/audio.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/props/states.h"
#include "kivo/tools/hud.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Plays the hangar floor from its closed doors to the move to the temple, by setting flags,
// entering the stage and then tapping props or using items on them. Progress lives in flags that
// belong to several stages: the doors' flags to the apron outside, the sign and crate states to
// their puzzles, the moved plane to the floor itself. These must be set before the floor is
// entered, since its looks are chosen when it is built. The later tests follow two timed exits,
// the plane's taxi-out and the journey after the map, and interrupt them at chosen moments to
// check that no half-finished state remains.
constexpr const char* kFloor = "city2-hangar-hangar";
constexpr const char* kOutside = "city2-hangar-outside";
constexpr const char* kTemple = "world-temple-outside-entrance";
constexpr const char* kClosedDoors = "|With the hangar doors closed I'll never get this plane out.|";
constexpr const char* kOpenFirst =
    "|I'll need to get the hangar doors open before I can get this plane out.|";

class HangarFloor : public RoomFixture {
  protected:
    // The base set-up has to run first. The frames stepped at the end let the chapter and area
    // changes settle before a test enters a stage.
    void SetUp() override {
        RoomFixture::SetUp();
        kivo->flags->set("currentChapter", 6);
        kivo->locations->setArea("city2");
        stepFrames(4);
    }
    // Tests can end with a card on screen, the HUD timer pending or the area moved to the world
    // map. All three are undone here so that the next test does not inherit them.
    void TearDown() override {
        kivo->frontend->hidePopup();
        RoomFixture::TearDown();
        Pockle.Timer.cancel("hangarPlaneHud");
        kivo->locations->setArea("city1");
        stepFrames(4);
    }
    static std::string area() { return kivo->locations->getArea().value("id", ""); }
    // There may be no popup at all, so the pointer is checked before its name is read.
    static bool carded() {
        auto* popup = kivo->frontend->getCurrentPopup();
        return popup && popup->getName() == "newLocation";
    }
    // At the temple's entrance, or on the chapter card it shows on its first build.
    static bool atTemple() { return current() == kTemple || current() == "kivo-assets-stages-newChapter"; }
    static void doorsOpen() { setFlag("doorsOpen", true, kOutside); }
    // Floor with the plane gone and the map lying there.
    static void planeGone() {
        // Both flags come before enter(), so the floor is built with the plane already gone
        // instead of playing the taxi-out.
        doorsOpen();
        setFlag("planeMoved", true, kFloor);
        enter(kFloor);
    }
};

// The three bools are the flags to set; shown is the id of the one look expected. An id that
// matches none of the three looks means all of them must be hidden.
struct Corner {
    const char* name;
    bool wool, tied, raised;
    const char* shown;
};

// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const Corner& c, std::ostream* os) {
    *os << c.name;
}

class HangarFloorThermometerCorner : public HangarFloor, public ::testing::WithParamInterface<Corner> {};

TEST_P(HangarFloorThermometerCorner, ShowsAtMostOneLook) {
    const Corner& c = GetParam();
    if (c.wool) setFlag("woodPlaced", true, "city2-hangar-outside-ladder");
    if (c.raised) setFlag("thermometerRaised", true, "city2-hangar-outside-ladder");
    if (c.tied) setFlag("thermometerAttached", true, "city2-hangar-hangar-thermometer");
    enter(kFloor);
    // Checks the hidden looks as well as the visible one. For woolTied, thermometerStringAttached
    // must show while the loose and raised looks must not.
    for (const char* id : {"thermometerStringNotAttached", "thermometerStringAttached", "thermometerRaised"})
        EXPECT_EQ(shown(id), std::string(id) == c.shown) << id;
    tap("thermometer");
    // The tap leads to the empty place only when the wool was lowered and the thermometer raised;
    // the other four cases lead to the ordinary close-up.
    EXPECT_EQ(current(), c.raised && c.wool ? "city2-hangar-hangar-thermometer-empty"
                                            : "city2-hangar-hangar-thermometer");
}

INSTANTIATE_TEST_SUITE_P(Flags, HangarFloorThermometerCorner,
                         ::testing::Values(Corner{"noWool", false, false, false, ""},
                                           Corner{"woolLoose", true, false, false,
                                                  "thermometerStringNotAttached"},
                                           Corner{"woolTied", true, true, false, "thermometerStringAttached"},
                                           Corner{"raised", true, true, true, "thermometerRaised"},
                                           // Only the lowered wool shows any look at all.
                                           Corner{"tiedWithoutWool", false, true, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HangarFloor, UntouchedSignsAreDarkAndStoredAndCratesStandAsDefined) {
    enter(kFloor);
    Json code = flag("currentCode", "city2-hangar-hangar-signs");
    ASSERT_TRUE(code.is_array());
    EXPECT_EQ(code.size(), 15u);
    for (const auto& entry : code) EXPECT_EQ(entry, Json(false));
    for (Prop* sign : stage().getProps("sign")) EXPECT_DOUBLE_EQ(sign->getVisual()->alpha, 0.01);
    // Joins the crates' states in prop order into one string. A crate without a state adds a
    // question mark, so the comparison fails readably.
    std::string states;
    for (Prop* crate : stage().getProps("crate"))
        states += dynamic_cast<States*>(crate)->getState().value_or("?");
    EXPECT_EQ(states, "BADC");
}

TEST_F(HangarFloor, SignsAndCratesMirrorTheirPuzzles) {
    Json code = Json::array();
    // Lamp numbers 1, 3, 5 and so on are lit. They sit at indexes 0, 2, 4, which is why the check
    // below tests for even indexes.
    for (int i = 1; i <= 15; ++i) code.push_back(i % 2 == 1);
    setFlag("currentCode", code, "city2-hangar-hangar-signs");
    setFlag("crate1State", "A", "city2-hangar-hangar-crates");
    setFlag("crate2State", "B", "city2-hangar-hangar-crates");
    // A state the crate does not have falls back to its own.
    setFlag("crate3State", "Z", "city2-hangar-hangar-crates");
    enter(kFloor);
    auto signs = stage().getProps("sign");
    for (std::size_t i = 0; i < signs.size(); ++i)
        EXPECT_DOUBLE_EQ(signs[i]->getVisual()->alpha, i % 2 == 0 ? 1 : 0.01) << i;
    std::string states;
    for (Prop* crate : stage().getProps("crate"))
        states += dynamic_cast<States*>(crate)->getState().value_or("?");
    // The crates stand as BADC by definition. The first two take the stored A and B, the third
    // refuses Z and keeps D, and the fourth has no stored state and keeps C, which gives ABDC.
    EXPECT_EQ(states, "ABDC");
}

TEST_F(HangarFloor, ACorruptSignCodeReadsAsAllDark) {
    setFlag("currentCode", "lit", "city2-hangar-hangar-signs");
    enter(kFloor);
    EXPECT_EQ(flag("currentCode", "city2-hangar-hangar-signs").size(), 15u);
    for (Prop* sign : stage().getProps("sign")) EXPECT_DOUBLE_EQ(sign->getVisual()->alpha, 0.01);
}

TEST_F(HangarFloor, TheDoorsOpenOnceWithTheirSoundThenStandOpen) {
    // Only doorsJustOpened is set. Entering the floor turns it into the lasting doorsOpen and
    // clears it, so the opening plays on one visit.
    setFlag("doorsJustOpened", true, kOutside);
    enter(kFloor);
    EXPECT_FALSE(shown("door"));
    EXPECT_TRUE(kivo->audio->isPlaying("hangar-hangarDoor"));
    EXPECT_TRUE(isOn("doorsOpen", kOutside));
    EXPECT_EQ(flag("doorsJustOpened", kOutside), Json(false));
    EXPECT_EQ(prop("mainDoor")->getName(), "|hangar doors|");
    auto* doors = dynamic_cast<Animation*>(prop("doorAnimation"));
    stepFrames(40);
    // Four pictures, then it stops on the last.
    EXPECT_EQ(doors->getFrame(), 1);
    // Silences the first opening, so that a sound found after the next entry could only have been
    // started by that entry.
    kivo->audio->stopAll();
    enter(kFloor);
    // Looked up again because entering builds the stage anew; the earlier pointer belongs to the
    // previous build.
    doors = dynamic_cast<Animation*>(prop("doorAnimation"));
    EXPECT_FALSE(kivo->audio->isPlaying("hangar-hangarDoor"));
    EXPECT_EQ(doors->getFrame(), doors->countFrames());
    stepFrames(40);
    EXPECT_EQ(doors->getFrame(), doors->countFrames());
    tap("mainDoor");
    EXPECT_EQ(current(), kOutside);
}

TEST_F(HangarFloor, LeavingStopsTheDoorSound) {
    setFlag("doorsJustOpened", true, kOutside);
    enter(kFloor);
    ASSERT_TRUE(kivo->audio->isPlaying("hangar-hangarDoor"));
    tap("container");
    stepFrames(2);
    EXPECT_FALSE(kivo->audio->isPlaying("hangar-hangarDoor"));
}

TEST_F(HangarFloor, ClosedDoorsLeadNowhere) {
    enter(kFloor);
    EXPECT_TRUE(shown("door"));
    tap("mainDoor");
    EXPECT_EQ(current(), kFloor);
    EXPECT_TRUE(said(kClosedDoors));
}

TEST_F(HangarFloor, TheContainerLeadsToItsShutViewUntilTheCratesOpenIt) {
    enter(kFloor);
    tap("container");
    EXPECT_EQ(current(), "city2-hangar-hangar-yellowBox");
    // The flag is stored under the shut view's name, yet it is the floor that reads it to choose
    // where the container leads.
    setFlag("boxUnlocked", true, "city2-hangar-hangar-yellowBox");
    enter(kFloor);
    tap("container");
    EXPECT_EQ(current(), "city2-hangar-hangar-yellowBox-open");
}

TEST_F(HangarFloor, TheForkliftLampFlickers) {
    enter(kFloor);
    int changes = 0;
    double last = prop("forklift")->getVisual()->alpha;
    // Counts frames on which the alpha differs from the frame before. An unchanged alpha is read
    // back as the same double, so the exact comparison is enough.
    for (int i = 0; i < 60; ++i) {
        stepFrames(1);
        const double now = prop("forklift")->getVisual()->alpha;
        if (now != last) ++changes;
        last = now;
    }
    // Every 50 to 100 ms: between 10 and 20 changes a second.
    EXPECT_GE(changes, 9);
    // Steps of 100 ms give 10 changes in a second and steps of 50 ms give 20. The limits of 9 and
    // 21 leave one change of slack at either end.
    EXPECT_LE(changes, 21);
}

TEST_F(HangarFloor, KeysBeforeTheDoorsOpenAreRefusedAndKept) {
    kivo->inventory->pickupItem("keys", true);
    enter(kFloor);
    use("keys", "plane");
    EXPECT_TRUE(said(kOpenFirst));
    EXPECT_TRUE(held("keys"));
    EXPECT_EQ(current(), kFloor);
    // Other items and other props are not taken.
    kivo->inventory->deselectCurrentlySelectedItem();
    // A false return means the prop did not accept the item, so neither the map on the plane nor
    // the keys on the container start anything.
    EXPECT_FALSE(useItemOn("map", "plane"));
    EXPECT_FALSE(useItemOn("keys", "container"));
}

TEST_F(HangarFloor, TheKeysTaxiThePlaneOutWhileTheFloorTakesNoInput) {
    doorsOpen();
    kivo->inventory->pickupItem("keys", true);
    enter(kFloor);
    kivo->frontend->hidePopup();  // the first start's full-screen offer keeps the HUD down
    kivo->hud->show();
    stepFrames(1);
    // Without this the later check that the HUD is hidden would pass even if the taxi-out had
    // never hidden it.
    ASSERT_TRUE(kivo->hud->isVisible());
    use("keys", "plane");
    EXPECT_TRUE(kivo->audio->isPlaying("hangar-engineStart"));
    // The taxi-out plays without the HUD.
    EXPECT_FALSE(kivo->hud->isVisible());
    // Nothing on the floor takes the pointer and the back action stays.
    tap("mainDoor");
    tap("container");
    // An empty result means that the back action was refused. The flag below is still off too, as
    // the plane counts as moved only once the fade is through.
    EXPECT_FALSE(kivo->theatre->goToPreviousStage().has_value());
    EXPECT_EQ(current(), kFloor);
    EXPECT_FALSE(isOn("planeMoved", kFloor));
    // Outlasts the fade. The moved flag, the loss of the keys and the look without the plane are
    // then checked together.
    waitMs(520);
    EXPECT_TRUE(isOn("planeMoved", kFloor));
    EXPECT_FALSE(held("keys"));
    EXPECT_TRUE(shown("noPlane"));
    EXPECT_TRUE(shown("map"));
    // The map is already in view but cannot be taken while the exit runs. It stays on the floor
    // for the next visit.
    tap("map");
    EXPECT_FALSE(held("map"));
    EXPECT_FALSE(kivo->hud->isVisible());
    // The move to the apron follows about a second after the fade, and the HUD comes back only
    // some time after arrival, hence the further wait.
    waitMs(1000);
    stepFrames(2);
    EXPECT_EQ(current(), kOutside);
    waitMs(300);
    EXPECT_TRUE(kivo->hud->isVisible());
}

TEST_F(HangarFloor, TheMapUnlocksTheTempleAndMovesTheStoryThere) {
    planeGone();
    EXPECT_TRUE(shown("noPlane"));
    EXPECT_FALSE(prop("plane")->isEnabled());
    tap("map");
    EXPECT_TRUE(held("map"));
    // Taking the map removes the way back at once, so the player cannot step out of the running
    // exit.
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::nullopt);
    waitMs(120);
    EXPECT_EQ(area(), "world");
    EXPECT_TRUE(kivo->locations->isLocationUnlocked("temple"));
    EXPECT_TRUE(carded());
    // No pointer input meanwhile: the doorway and the container lead nowhere.
    tap("mainDoor");
    tap("container");
    EXPECT_EQ(current(), kFloor);
    // Five seconds after the card, which came a tenth of a second after the pick-up.
    waitMs(4800);
    // With the card due at 100 ms and the move five seconds later, the move falls at about 5100
    // ms. The waits so far add up to 4920 ms, just short of it; the next 300 ms bring them to
    // 5220.
    EXPECT_EQ(current(), kFloor);
    waitMs(300);
    EXPECT_TRUE(atTemple());
    EXPECT_FALSE(carded());
    EXPECT_EQ(area(), "world");
    // The temple's entrance takes the story on to chapter 7 at once.
    EXPECT_EQ(kivo->chapters->getCurrent(), 7);
}

TEST_F(HangarFloor, WithTheTempleAlreadyUnlockedThereIsNoCardButTheMoveStillComes) {
    planeGone();
    tap("map");
    // Lands between two steps of the exit: the area has already become the world map, but the card
    // due at 100 ms has not been shown. Unlocking the temple in this gap makes the exit find it
    // unlocked.
    waitMs(75);
    ASSERT_EQ(area(), "world");
    kivo->locations->unlockLocation("temple", true);
    // Brings the total to 135 ms, past the moment when the card would have appeared.
    waitMs(60);
    EXPECT_FALSE(carded());
    waitMs(5200);
    EXPECT_TRUE(atTemple());
}

// The exit cut short: the floor rebuilt (a quit and a load) or left for the apron mid-wait.
struct CutShort {
    const char* name;
    // Counted from the tap on the map. At 0 the exit has barely begun, at 1000 the card is up, and
    // at 5000 the move is about 100 ms away.
    double afterMs;
    bool throughApron;
};

void PrintTo(const CutShort& c, std::ostream* os) {
    *os << c.name;
}

class HangarFloorExitCutShort : public HangarFloor, public ::testing::WithParamInterface<CutShort> {};

TEST_P(HangarFloorExitCutShort, TheFloorBuiltWithTheMapTakenRunsTheExitAgain) {
    planeGone();
    tap("map");
    waitMs(GetParam().afterMs);
    kivo->frontend->hidePopup();
    if (GetParam().throughApron) {
        enter(kOutside);
        stepFrames(6);
        // The apron puts the area back, so the world area found further down must come from the
        // exit being run again by the floor.
        EXPECT_EQ(area(), "city2");
    }
    enter(kFloor);
    EXPECT_FALSE(shown("map"));
    // Long enough for the restarted exit to reach its card at 100 ms. The full five seconds then
    // run afresh, however much of the first wait had passed.
    waitMs(150);
    EXPECT_EQ(area(), "world");
    EXPECT_TRUE(kivo->locations->isLocationUnlocked("temple"));
    waitMs(5200);
    EXPECT_TRUE(atTemple());
}

INSTANTIATE_TEST_SUITE_P(Waits, HangarFloorExitCutShort,
                         ::testing::Values(CutShort{"rebuiltAtOnce", 0, false},
                                           CutShort{"rebuiltAfterTheCard", 1000, false},
                                           CutShort{"rebuiltJustBeforeTheMove", 5000, false},
                                           CutShort{"leftForTheApron", 1000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HangarFloor, TheKeysExitCutShortKeepsAWholeState) {
    doorsOpen();
    kivo->inventory->pickupItem("keys", true);
    enter(kFloor);
    use("keys", "plane");
    // Left mid-fade (the location map): the plane and the keys stay.
    enter(kOutside);
    stepFrames(2);
    // Moving the plane and using up the keys belong together. Leaving before the fade ends must do
    // neither, or the player would lose the keys with the plane still inside.
    EXPECT_TRUE(held("keys"));
    EXPECT_FALSE(isOn("planeMoved", kFloor));
    enter(kFloor);
    EXPECT_TRUE(prop("plane")->isEnabled());
    EXPECT_FALSE(shown("noPlane"));
}

TEST_F(HangarFloor, TheFloorRebuiltAfterTheFadeLeavesTheMapToPickUp) {
    doorsOpen();
    kivo->inventory->pickupItem("keys", true);
    enter(kFloor);
    use("keys", "plane");
    // Falls after the fade, which is over by 520 ms, and before the move to the apron about a
    // second later.
    waitMs(700);
    ASSERT_TRUE(isOn("planeMoved", kFloor));
    // A quit and a load before the apron: the floor stands again, whole and pressable.
    enter(kFloor);
    EXPECT_FALSE(prop("plane")->isEnabled());
    EXPECT_TRUE(shown("noPlane"));
    EXPECT_TRUE(prop("map")->isEnabled());
    // Longer than what was left of the interrupted exit. Still being on the floor shows that the
    // old move to the apron did not carry over into the new build.
    waitMs(1500);
    EXPECT_EQ(current(), kFloor);
    tap("map");
    EXPECT_TRUE(held("map"));
    waitMs(5200);
    EXPECT_TRUE(atTemple());
}

class HangarFloorPlane : public HangarFloor {};

TEST_F(HangarFloorPlane, TheCloseUpTakesTheKeysOnceTheDoorsAreOpen) {
    kivo->inventory->pickupItem("keys", true);
    enter(kFloor);
    tap("plane");
    ASSERT_EQ(current(), "city2-hangar-hangar-plane");
    EXPECT_EQ(kivo->theatre->getPreviousStageName(), std::optional<std::string>(kFloor));
    use("keys", "plane");
    EXPECT_TRUE(said(kOpenFirst));
    EXPECT_TRUE(held("keys"));
    kivo->inventory->deselectCurrentlySelectedItem();
    doorsOpen();
    // Entered again after the flag is set, so that the close-up is built with the doors open.
    enter("city2-hangar-hangar-plane");
    use("keys", "plane");
    // Unlike on the floor, the flag changes and the keys go without waiting for a fade, and no
    // engine sound plays. The apron follows within about half a second.
    EXPECT_TRUE(isOn("planeMoved", kFloor));
    EXPECT_FALSE(held("keys"));
    EXPECT_TRUE(shown("noPlane"));
    EXPECT_TRUE(shown("map"));
    EXPECT_FALSE(kivo->audio->isPlaying("hangar-engineStart"));
    waitMs(520);
    EXPECT_EQ(current(), kOutside);
    enter(kFloor);
    EXPECT_TRUE(shown("map"));
    EXPECT_FALSE(prop("plane")->isEnabled());
}

}  // namespace
