// The credits roll: one heading per run of a category, the closing line a screen below, the end
// of the roll resetting the game into the main menu, and a slot saved here loading as a new game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/text.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "tests/game/room_fixture.h"

namespace {

namespace d = engine::display;
using room_testing::RoomFixture;
using testing_support::stepFrames;

class CreditsRoll : public RoomFixture {
  protected:
    static void pressEscape() {
        engine::runtime().events().dispatchEvent(
            Json{{"name", "key"}, {"keyName", "escape"}, {"phase", "down"}});
        stepFrames(1);
        engine::runtime().events().dispatchEvent(
            Json{{"name", "key"}, {"keyName", "escape"}, {"phase", "up"}});
        stepFrames(1);
    }
    // The roll is the one group of texts the script adds above the props.
    static std::shared_ptr<d::Group> roll() {
        auto group = std::static_pointer_cast<d::Group>(stage().getVisual());
        for (std::size_t i = group->numChildren(); i-- > 0;) {
            auto child = std::dynamic_pointer_cast<d::Group>(group->child(i));
            if (child && child->numChildren() > 0 && std::dynamic_pointer_cast<d::Text>(child->child(0)))
                return child;
        }
        return nullptr;
    }
    static std::vector<std::shared_ptr<d::Text>> lines() {
        std::vector<std::shared_ptr<d::Text>> out;
        if (auto r = roll())
            for (std::size_t i = 0; i < r->numChildren(); ++i)
                if (auto t = std::dynamic_pointer_cast<d::Text>(r->child(i))) out.push_back(t);
        return out;
    }
};

TEST_F(CreditsRoll, EachRunOfACategoryHasOneHeadingAndTheThanksComeAScreenBelow) {
    enter("credits");
    const auto all = lines();
    const Json items = readGameConfig("credits")["items"];
    int runs = 0;
    Json previous;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i == 0 || items[i]["category"] != previous) ++runs;
        previous = items[i]["category"];
    }
    ASSERT_EQ(all.size(), items.size() + runs + 1);
    int headings = 0;
    for (const auto& t : all) headings += t->fontSize() == 20 ? 1 : 0;
    EXPECT_EQ(headings, runs);
    EXPECT_EQ(all.back()->text(), "Thanks for playing!");
    const double gap = all.back()->y - all[all.size() - 2]->y;
    EXPECT_GE(gap, d::Display::current().contentHeight());
}

TEST_F(CreditsRoll, TheTitleFadesInBeforeTheRollMoves) {
    enter("credits");
    const double start = roll()->y;
    EXPECT_NEAR(prop("title")->getVisual()->alpha, 0.01, 1e-6);
    waitMs(2900);
    EXPECT_EQ(roll()->y, start);
    waitMs(300);
    EXPECT_LT(roll()->y, start);
}

TEST_F(CreditsRoll, TheEndOfTheRollStartsANewGameOnTheMainMenuWithTheCursorBack) {
    kivo->flags->set("currentChapter", 9);
    enter("credits");
    for (int i = 0; i < 4000 && !kivo->frontend->isOpen(); ++i) stepFrames(1);
    ASSERT_TRUE(kivo->frontend->isOpen());
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "mainMenu");
    EXPECT_NE(kivo->flags->get("currentChapter"), Json(9));
    stepFrames(2);
    EXPECT_TRUE(Pockle.Cursor.isEnabled());
}

TEST_F(CreditsRoll, TheMainMenuActionResetsOnceAtOnce) {
    kivo->flags->set("currentChapter", 9);
    enter("credits");
    pressEscape();
    EXPECT_NE(kivo->flags->get("currentChapter"), Json(9));
    EXPECT_TRUE(kivo->frontend->isOpen());
    kivo->frontend->close(true);
}

// With a prologue named as the first stage, a new game reset with the menu open closes the menu
// to start it: the main-menu action in the credits must still end on the main menu.
TEST_F(CreditsRoll, TheMainMenuActionEndsOnTheMainMenuWhenAPrologueComesFirst) {
    kivo->theatre = std::make_unique<Theatre>(Json{
        {"firstStage", "credits"}, {"firstStageBeforeFirstChapter", "city1-bridge-room-openingCutscene"}});
    kivo->theatre->setStageFolder("game/stages/");
    enter("credits");
    stepFrames(3);
    pressEscape();
    stepFrames(30);
    EXPECT_TRUE(kivo->frontend->isOpen());
    ASSERT_NE(kivo->frontend->getCurrentScreen(), nullptr);
    EXPECT_EQ(kivo->frontend->getCurrentScreen()->getName(), "mainMenu");
    EXPECT_NE(current(), "city1-bridge-room-openingCutscene");
    kivo->frontend->close(true);
}

TEST_F(CreditsRoll, ASlotSavedOnTheCreditsLoadsAsANewGame) {
    kivo->flags->set("theatre-currentStage", "credits");
    kivo->flags->set("currentChapter", 9);
    ASSERT_NE(kivo->theatre->loadFirstStage(), nullptr);
    EXPECT_NE(kivo->flags->get("currentChapter"), Json(9));
    stepFrames(2);
    EXPECT_NE(current(), "credits");
}

}  // namespace
