// The typewriter: swapped keys print their swap, a held key types once, a full line refuses keys
// until the carriage is back, and the physical keyboard drives one key at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/display/group.h"
#include "engine/display/text.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/navigation/locations.h"
#include "tests/game/room_fixture.h"

namespace {

using room_testing::RoomFixture;
using testing_support::stepFrames;

// Types on the bedroom's typewriter in two ways, by touches on its key props and by key events
// sent through the engine's dispatcher, and reads the result back from the texts inside the
// "writing" prop. Each test starts with the typewriter freshly entered, after the room fixture's
// own set-up. Both ways of typing step a frame after their events. The last test leaves the
// typewriter to check that the game's keyboard shortcuts return.
class TypewriterTest : public RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        enter("world-island-house-bedroom-typewriter");
    }
    // Looks a key up by its own value, not by what it prints: "a" finds the key that prints "q".
    // Gives null when no key has that value.
    Prop* keyOf(const std::string& letter) {
        for (Prop* k : stage().getProps("key"))
            if (k->getProperty("value") == Json(letter)) return k;
        return nullptr;
    }
    void typeKey(const std::string& letter) {
        Prop* k = keyOf(letter);
        // A failed assertion leaves only this helper, so the test itself goes on with the key
        // untyped.
        ASSERT_NE(k, nullptr) << letter;
        touch(*k, "justPressed");
        touch(*k, "justReleased");
        stepFrames(1);
    }
    // Joins the texts in the order of the group's children and skips children that are not texts.
    std::string printed() {
        std::string out;
        auto group = std::static_pointer_cast<engine::display::Group>(prop("writing")->getVisual());
        for (const auto& child : group->children())
            if (auto t = std::dynamic_pointer_cast<engine::display::Text>(child)) out += t->text();
        return out;
    }
    static void physical(const char* name, const char* phase) {
        engine::runtime().events().dispatchEvent(Json{{"name", "key"}, {"keyName", name}, {"phase", phase}});
        stepFrames(1);
    }
};

TEST_F(TypewriterTest, SwappedKeysPrintTheirSwapAndTheRestThemselves) {
    // Here a prints q and m prints n, while e and the space print themselves.
    typeKey("a");
    typeKey("e");
    typeKey("m");
    typeKey(" ");
    EXPECT_EQ(printed(), "qen ");
}

TEST_F(TypewriterTest, AHeldKeyTypesOnceAndShowsItsOwnSide) {
    Prop* a = keyOf("a");
    touch(*a, "justPressed");
    stepFrames(1);
    EXPECT_TRUE(shown("leftArm"));
    EXPECT_FALSE(shown("rightArm"));
    // A second press with no release between must add nothing, so the text stays at one letter.
    touch(*a, "justPressed");
    EXPECT_EQ(printed(), "q");
    touch(*a, "justReleased");
    stepFrames(1);
    EXPECT_FALSE(shown("leftArm"));
}

TEST_F(TypewriterTest, AFullLineRefusesKeysUntilTheCarriageIsBack) {
    const int perLine = stage().getData("charsPerLine").get<int>();
    for (int i = 0; i < perLine; ++i) typeKey("e");
    // One key past the full line: the length must stay at perLine.
    typeKey("e");
    EXPECT_EQ(printed().size(), static_cast<std::size_t>(perLine));
    EXPECT_TRUE(shown("lever2"));
    // 650 ms in all, enough for the carriage to be back.
    waitMs(100 + 250 + 300);
    typeKey("e");
    // Just one more than a full line, so the refused key was dropped and not kept for later.
    EXPECT_EQ(printed().size(), static_cast<std::size_t>(perLine + 1));
}

TEST_F(TypewriterTest, ThePhysicalKeyboardHoldsOneKeyAtATime) {
    physical("e", "down");
    physical("r", "down");  // ignored while e is held
    physical("r", "up");    // ends the hold, lifts only r
    EXPECT_EQ(printed(), "e");
    // The release of r left the e key as it was, yet the hold is over, so t types next although e
    // was never released.
    EXPECT_EQ(alpha(keyOf("e")), 1);
    physical("t", "down");
    physical("t", "up");
    EXPECT_EQ(printed(), "et");
}

// Letters typed on the keyboard go to the typewriter alone: "i" opens no bar, "u" leaves the HUD,
// "l" no map. The shortcuts are back once the typewriter is left.
TEST_F(TypewriterTest, TypedLettersReachTheTypewriterAloneUntilItIsLeft) {
    const Json immersive = Pockle.Settings.get("hudImmersiveModeEnabled");
    // Tells whether "l" is among the keys bound to the map's action at the moment of the call.
    auto mapKeyBound = [] {
        const auto keys = Pockle.Input.getAction("toggleLocations");
        return std::find(keys.begin(), keys.end(), "l") != keys.end();
    };
    EXPECT_FALSE(mapKeyBound());
    kivo->inventory->pickupItem("pole", true);
    stepFrames(6);
    for (const char* letter : {"i", "u", "l", "h", "p"}) {
        physical(letter, "down");
        physical(letter, "up");
    }
    // The states are stored before the clean-up, since closing the bar and the map first would
    // hide that a letter had opened them.
    const bool barOpened = kivo->inventory->isOpen();
    const bool hudToggled = Pockle.Settings.get("hudImmersiveModeEnabled") != immersive;
    const bool mapOpened = kivo->locations->isOpen();
    Pockle.Settings.set("hudImmersiveModeEnabled", immersive, true);
    kivo->inventory->close(true);
    kivo->locations->close();
    // Five letters give five characters, whichever of them are swapped.
    EXPECT_EQ(printed().size(), 5u);
    EXPECT_FALSE(barOpened);
    EXPECT_FALSE(hudToggled);
    EXPECT_FALSE(mapOpened);
    enter("world-island-house-bedroom");
    // Leaving the typewriter binds the map key again, and "i" opens the inventory bar once more.
    EXPECT_TRUE(mapKeyBound());
    physical("i", "down");
    physical("i", "up");
    EXPECT_TRUE(kivo->inventory->isOpen());
    kivo->inventory->close(true);
}

}  // namespace
