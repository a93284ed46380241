// The starting room, its steam and its door, played through injected input on the real
// definitions.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/popup.h"
#include "kivo/libs/audio/audio_library.h"
#include "tests/game/stages/city1/bridge/room/room_play.h"

namespace {

using room_play::RoomTest;
using testing_support::stepFrames;

// Builds the starting room from chosen flags and items, then plays it by taps, item use and waits.
// What the room shows comes from flags of several stages, its own and those of the pizza, the
// slider box and the television, together with the inventory. Tests that change such a flag while
// the room is up therefore enter it again before looking. Setting introTextSeen first keeps the
// welcome voice and its popup out of the way; only the welcome test leaves it unset, because that
// sequence is its subject.
const char* const kRoom = "city1-bridge-room";
const char* const kPizza = "city1-bridge-room-pizzaPuzzle";

// A save's flags and items, and what the room shows of them ("id" or "id#n").
struct FromFlags {
    std::string name;
    // Each entry is a stage and then a flag name with its value, the three arguments setFlag()
    // takes.
    std::vector<std::pair<std::string, std::pair<std::string, Json>>> flags;
    std::vector<std::string> items;
    // Props named in neither list are not checked, so a case lists just what its save is about.
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
};

std::ostream& operator<<(std::ostream& out, const FromFlags& c) {
    return out << c.name;
}

class StartingRoomFromFlags : public RoomTest, public ::testing::WithParamInterface<FromFlags> {
  protected:
    static Prop& byName(const std::string& target) {
        // "slice#4" gives the fourth slice, while "door" has no number and gives the first prop of
        // that id. The part after the hash must be a number, or std::stoul throws.
        const auto hash = target.find('#');
        if (hash == std::string::npos) return prop(target);
        return prop(target.substr(0, hash), std::stoul(target.substr(hash + 1)));
    }
};

TEST_P(StartingRoomFromFlags, ShowsWhatTheSaveHolds) {
    const FromFlags& c = GetParam();
    setFlag(kRoom, "introTextSeen", true);
    // The save must be complete before enter(), since the checks read the room as it was built,
    // with no input played.
    for (const auto& [stage, entry] : c.flags) setFlag(stage, entry.first, entry.second);
    for (const auto& item : c.items) kivo->inventory->pickupItem(item, true);
    enter(kRoom);
    for (const auto& id : c.shown) EXPECT_TRUE(byName(id).isVisible()) << id;
    for (const auto& id : c.hidden) EXPECT_FALSE(byName(id).isVisible()) << id;
}

// Cases that share a flag differ in the items held: with the pizza solved the card shows in the
// room, and once it is in the inventory only the open compartment remains. The slider box and its
// camera follow the same rule.
INSTANTIATE_TEST_SUITE_P(
    Saves, StartingRoomFromFlags,
    ::testing::Values(
        FromFlags{"AFreshGame",
                  {},
                  {},
                  {"slice#4", "door", "tvAnim", "steam"},
                  {"slice#1", "slice#2", "slice#3", "slice#5", "slice#6", "doorOpen", "bridgeCard",
                   "puzzleOpen", "boxOpen", "boxCamera", "noteBig", "dot#1", "clueBackground"}},
        FromFlags{"PizzaHalfDone",
                  {{kPizza, {"pizzaSlice1Pressed", true}}, {kPizza, {"pizzaSlice5Pressed", true}}},
                  {},
                  {"slice#1", "slice#4", "slice#5"},
                  {"slice#2", "slice#3", "slice#6", "puzzleOpen", "bridgeCard"}},
        FromFlags{"PizzaSolved", {{kPizza, {"pizzleUnlocked", true}}}, {}, {"puzzleOpen", "bridgeCard"}, {}},
        FromFlags{"CardTaken",
                  {{kPizza, {"pizzleUnlocked", true}}},
                  {"bridgeCard"},
                  {"puzzleOpen"},
                  {"bridgeCard"}},
        FromFlags{"BoxOpen",
                  {{"city1-bridge-room-sliderBox", {"boxUnlocked", true}}},
                  {},
                  {"boxOpen", "boxCamera"},
                  {}},
        FromFlags{"CameraTakenFromTheBox",
                  {{"city1-bridge-room-sliderBox", {"boxUnlocked", true}}},
                  {"cameraAndPhotoAlbum"},
                  {"boxOpen"},
                  {"boxCamera"}},
        FromFlags{"DoorOpen", {{kRoom, {"doorOpen", true}}}, {}, {"doorOpen"}, {}},
        FromFlags{"CluePlaying",
                  {{"city1-bridge-room-tv", {"cluePlaying", true}}},
                  {},
                  {"dot#1", "dot#4", "clueBackground"},
                  {"tvAnim"}},
        FromFlags{"SteamOff",
                  {{kRoom, {"steamOff", true}}},
                  {},
                  {"pipe"},
                  {"steam", "steamAnim", "steamParticles"}}),
    [](const ::testing::TestParamInfo<FromFlags>& info) { return info.param.name; });

TEST_F(RoomTest, TheKeyHeldWithTheDoorShutAsksForItsNotification) {
    setFlag(kRoom, "introTextSeen", true);
    kivo->inventory->pickupItem("firstRoomKey", true);
    enter(kRoom);
    // This flag is kept under "startingRoom" and not under the stage's own name, so kRoom would
    // read a different key.
    EXPECT_EQ(flag("startingRoom", "showItemNotification"), Json(true));
}

TEST_F(RoomTest, TheSteamBurnsOnceAndIsKnownAfterwards) {
    setFlag(kRoom, "introTextSeen", true);
    enter(kRoom);
    ASSERT_TRUE(play("tap prop steam\nwait 5\n"));
    EXPECT_EQ(caption(), "Ouch! Stupid steam.");
    // Read directly from the flags, because this key lacks the "game-stages-" prefix that flag()
    // puts in front.
    EXPECT_EQ(kivo->flags->get("steam-touched"), Json(true));
    // Clears the first caption, so the text read after the second tap can only come from that tap.
    kivo->messages->hide();
    ASSERT_TRUE(play("tap prop steam\nwait 5\n"));
    EXPECT_EQ(caption(), "I probably should have looked at it first.");
    EXPECT_EQ(prop("steam").getName(), "|hot steam|");
    // A later visit remembers the touch.
    enter("city1-bridge-room-tv");
    // Going to the television and back rebuilds the room, so the verb and the two descriptions now
    // come from the saved flag and not from the prop's earlier state.
    enter(kRoom);
    EXPECT_EQ(prop("steam").getVerb(), Json("lookAt"));
    EXPECT_EQ(prop("steam").getDescription().size(), 2U);
}

// The pizza is out of reach behind the steam, then its close-up, then only a look.
TEST_F(RoomTest, ThePizzaFollowsTheSteamAndThePuzzle) {
    setFlag(kRoom, "introTextSeen", true);
    enter(kRoom);
    ASSERT_TRUE(play("tap prop pizza\nwait 5\n"));
    EXPECT_EQ(caption(), "I can't get close to it with this steam shooting out.");
    // The tap must give only the caption; with the steam on, the room does not change to the
    // pizza's close-up.
    EXPECT_EQ(stageName(), kRoom);
    setFlag(kRoom, "steamOff", true);
    // The flag was set while the room was up, so the room is entered again to be built without
    // steam.
    enter(kRoom);
    ASSERT_TRUE(play("tap prop pizza\nwait stage city1-bridge-room-pizzaPuzzle\n"));
    // Set by hand in place of playing the five slices, since this test is only about how the room
    // treats a solved pizza.
    setFlag(kPizza, "pizzleUnlocked", true);
    enter(kRoom);
    ASSERT_TRUE(play("tap prop pizza\nwait 5\n"));
    EXPECT_EQ(stageName(), kRoom);
    EXPECT_EQ(caption(), "There's no need to go any closer to the pizza now.");
}

TEST_F(RoomTest, TheDoorStaysShutWithoutItsKey) {
    setFlag(kRoom, "introTextSeen", true);
    enter(kRoom);
    ASSERT_TRUE(play("tap prop door\nwait 5\n"));
    EXPECT_EQ(caption(), "It's locked.");
    // Null means the flag was never written, which is stricter than finding it false.
    EXPECT_TRUE(flag(kRoom, "doorUnlocked").is_null());
    EXPECT_FALSE(prop("doorOpen").isVisible());
}

TEST_F(RoomTest, TheKeyUnlocksTheDoorAndItOpensASecondLater) {
    setFlag(kRoom, "introTextSeen", true);
    kivo->inventory->pickupItem("firstRoomKey", true);
    enter(kRoom);
    ASSERT_TRUE(play("use firstRoomKey on prop door\nwait 5\n"));
    EXPECT_EQ(flag(kRoom, "doorUnlocked"), Json(true));
    // The key is used up by unlocking, so from here on the door depends on its flags alone.
    EXPECT_FALSE(kivo->inventory->isItemCurrentlyHeld("firstRoomKey"));
    // Unlocking and opening are separate steps: doorUnlocked is set at once, while doorOpen is
    // still unwritten during the delay.
    EXPECT_TRUE(flag(kRoom, "doorOpen").is_null());
    // The limit of 70 leaves some room over the sixty frames of a second.
    ASSERT_TRUE(play("wait flag game-stages-city1-bridge-room-doorOpen = true max 70\n"));
    EXPECT_TRUE(prop("doorOpen").isVisible());
    EXPECT_FALSE(prop("door").isVisible());
    ASSERT_TRUE(play("tap prop doorOpen\nwait stage city1-bridge-room-corridor\n"));
}

// With the key selected the press on the door does nothing: the release there uses the key.
TEST_F(RoomTest, ThePressWithTheKeySelectedLeavesTheDoorToTheRelease) {
    setFlag(kRoom, "introTextSeen", true);
    kivo->inventory->pickupItem("firstRoomKey", true);
    enter(kRoom);
    ASSERT_TRUE(kivo->inventory->selectItem("firstRoomKey", true));
    const auto& screen = engine::display::Display::current();
    // The definition gives the door's place relative to the content centre, and a missing
    // coordinate counts as 0.
    const double x = screen.contentCenterX() + prop("door").getParams()["visual"].value("x", 0.0);
    const double y = screen.contentCenterY() + prop("door").getParams()["visual"].value("y", 0.0);
    // Sends the press phase alone, with no release after it, so a reaction to either one can be
    // told apart.
    kivo->theatre->input(Json{{"x", x}, {"y", y}, {"phase", "justPressed"}});
    stepFrames(5);
    EXPECT_EQ(caption(), "");
    EXPECT_TRUE(flag(kRoom, "doorUnlocked").is_null());
    kivo->inventory->deselectCurrentlySelectedItem();
    kivo->theatre->input(Json{{"x", x}, {"y", y}, {"phase", "justPressed"}});
    stepFrames(5);
    // The same press at the same point now gets an answer, which proves that the earlier silence
    // came from the selected key and not from missing the door.
    EXPECT_EQ(caption(), "It's locked.");
}

TEST_F(RoomTest, LeavingBeforeTheDoorOpensLeavesItUnlockedForTheNextPress) {
    setFlag(kRoom, "introTextSeen", true);
    kivo->inventory->pickupItem("firstRoomKey", true);
    enter(kRoom);
    // No wait follows, so the room is left after the unlock but before the delayed opening.
    ASSERT_TRUE(play("use firstRoomKey on prop door\n"));
    enter("city1-bridge-room-tv");
    // Ninety frames are longer than the delay, so the unset flag below shows that the opening was
    // dropped with the room and not merely late.
    stepFrames(90);
    enter(kRoom);
    EXPECT_TRUE(flag(kRoom, "doorOpen").is_null());
    ASSERT_TRUE(play("tap prop door\nwait 5\n"));
    // The key is already spent, yet the press opens the door within a few frames: doorUnlocked is
    // enough, and there is no second delay.
    EXPECT_EQ(flag(kRoom, "doorOpen"), Json(true));
    EXPECT_TRUE(prop("doorOpen").isVisible());
}

// The tutorial question follows the welcome voice's end; a voice that never starts (here: the
// same voice already playing) must count as ended, or the question is lost for good.
struct Welcome {
    std::string name;
    // True makes the test start the voice itself before the room is entered, so that the room's
    // own attempt to play it cannot start.
    bool voiceAlreadyPlaying;
};

std::ostream& operator<<(std::ostream& out, const Welcome& c) {
    return out << c.name;
}

class StartingRoomWelcome : public RoomTest, public ::testing::WithParamInterface<Welcome> {};

TEST_P(StartingRoomWelcome, TheTutorialQuestionFollowsTheVoice) {
    if (GetParam().voiceAlreadyPlaying) {
        pockle::AudioPlayOptions forever;
        // Loops without end, so the voice cannot finish by itself and bring up the question in the
        // ordinary way. The fixture's TearDown stops it.
        forever.loops = -1;
        ASSERT_TRUE(kivo->audio->play("will-locations-will_explainsAllTheBlood", forever));
    }
    enter(kRoom);
    // Already set two frames after entering, before the voice or the question is over, so leaving
    // early does not replay the welcome.
    EXPECT_EQ(flag(kRoom, "introTextSeen"), Json(true));
    // The script's limit of 900 lies below the 1200 frames play() allows, so a missing popup fails
    // in the script with its line printed.
    ASSERT_TRUE(play("wait popup EnableTutorial max 900\n"));
    ASSERT_TRUE(play("tap element 2\nwait 5\n"));
    EXPECT_EQ(kivo->flags->get("game-stages-game-showTutorial"), Json(true));
    // Once a game: the next build asks nothing.
    enter("city1-bridge-room-tv");
    enter(kRoom);
    // Gives a wrongly repeated question time to appear before the popup is checked.
    stepFrames(200);
    EXPECT_EQ(kivo->frontend->getCurrentPopup(), nullptr);
}

// Both cases expect the same outcome; only the way the voice counts as ended differs.
INSTANTIATE_TEST_SUITE_P(Voices, StartingRoomWelcome,
                         ::testing::Values(Welcome{"VoicePlays", false}, Welcome{"VoiceCannotStart", true}),
                         [](const ::testing::TestParamInfo<Welcome>& info) { return info.param.name; });

}  // namespace
