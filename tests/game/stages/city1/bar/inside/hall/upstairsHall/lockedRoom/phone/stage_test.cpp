// The damaged phone: its screens, the home list of messages and the seen marks.

#include "kivo/stage/stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/stages/city1/bar/bar_room.h"

namespace {

using namespace bar_test;

// Walks through the phone's four screens and checks which one shows, which are marked as seen and
// that each has its own remark. The current screen is kept in the phone's screen flag, so it
// survives leaving, and a test can pick a screen by setting the flag and entering again. Opening a
// screen adds its seen mark and leaves the earlier ones in place.
class PhoneScreens : public BarRoom {
  protected:
    // The screens shown over the home screen, which lies under them all once it has been seen.
    static std::vector<std::string> screensShown() {
        std::vector<std::string> out;
        for (const char* id : {"mind", "carRepair", "dad"})
            if (shown(id)) out.emplace_back(id);
        // Home counts only when nothing covers it, so the result names the screen on top.
        if (out.empty() && shown("home")) out.emplace_back("home");
        return out;
    }
    // One hidden message is enough for false; with no messages at all the result is true.
    static bool messagesShown() {
        for (Prop* m : current().getProps("message"))
            if (!m->isVisible()) return false;
        return true;
    }
    // Checks both ways: the listed screens must be marked and the remaining ones must not.
    static void seenOnly(const std::vector<std::string>& screens) {
        for (const char* s : {"mind", "carRepair", "home", "dad"}) {
            const bool expected = std::find(screens.begin(), screens.end(), s) != screens.end();
            EXPECT_EQ(flag(bar::kPhone, std::string(s) + "Seen") == Json(true), expected) << s;
        }
    }
};

TEST_F(PhoneScreens, ItOpensOnMindAndHomeListsTheMessagesThatOpenTheirScreens) {
    enter(bar::kPhone);
    EXPECT_EQ(screensShown(), std::vector<std::string>{"mind"});
    EXPECT_TRUE(shown("backButton"));
    EXPECT_FALSE(shown("message"));
    seenOnly({"mind"});
    tap("backButton");
    EXPECT_EQ(screensShown(), std::vector<std::string>{"home"});
    EXPECT_TRUE(messagesShown());
    EXPECT_FALSE(shown("backButton"));
    seenOnly({"mind", "home"});
    tap("message", 1);
    EXPECT_EQ(screensShown(), std::vector<std::string>{"carRepair"});
    EXPECT_EQ(flag(bar::kPhone, "screen"), Json("carRepair"));
    seenOnly({"mind", "home", "carRepair"});
    tap("backButton");
    tap("message", 2);
    EXPECT_EQ(screensShown(), std::vector<std::string>{"dad"});
    seenOnly({"mind", "home", "carRepair", "dad"});
    // Back again later: the same screen.
    enter(bar::kLockedRoom);
    enter(bar::kPhone);
    EXPECT_EQ(screensShown(), std::vector<std::string>{"dad"});
}

TEST_F(PhoneScreens, ThePhoneRemarksOnEachScreen) {
    enter(bar::kPhone);
    std::vector<std::string> remarks;
    for (const char* screen : {"mind", "home", "carRepair", "dad"}) {
        setFlag(bar::kPhone, "screen", screen);
        enter(bar::kPhone);
        const auto before = messageCount();
        tap("phone");
        // Stops here if the tap added no remark, as lastText would then return the one from
        // another screen.
        ASSERT_EQ(messageCount(), before + 1) << screen;
        remarks.push_back(lastText());
    }
    // Starting j after i compares each pair once, six for four remarks, and never a remark with
    // itself.
    for (std::size_t i = 0; i < remarks.size(); ++i)
        for (std::size_t j = i + 1; j < remarks.size(); ++j) EXPECT_NE(remarks[i], remarks[j]);
}

}  // namespace
