/*
 * Drives popups through the fixture's shared `kivo` as a player would: a test shows a popup by
 * name, finds one of its buttons on screen, sends a press and a release at that point and looks at
 * what the frontend did. The callback's record and the popup's visibility are checked for
 * different popups, and the side effects of an answer are then read from settings, flags, files
 * and the stage. One test bypasses the frontend and builds the popups itself to compare their
 * buttons.
 */
#include "kivo/frontend/popup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "kivo/core/flags.h"
#include "kivo/frontend/popups/confirm_popups.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "tests/kivo/frontend/frontend_fixture.h"

namespace {

using frontend_testing::FrontendFixture;

struct OrderCase {
    const char* popup;
    int button;  // counted from 1
    bool hiddenBeforeTheCallback;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is named, for example,
// "deletePhoto/2" instead of being dumped as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.popup << "/" << c.button;
}

class PopupCallbacks : public FrontendFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PopupCallbacks, HandTheReleasedButtonsNumberInTheirOrder) {
    std::vector<Json> records;
    std::vector<bool> hiddenThen;
    kivo->frontend->showPopup(GetParam().popup, [&](const Json& record) {
        records.push_back(record);
        // Sampled inside the callback because the moment matters: by the end of the test the popup
        // is gone in either case. Entries here run parallel to `records`.
        hiddenThen.push_back(kivo->frontend->getCurrentPopup() == nullptr);
    });
    // This pointer is still used after the popup has closed, so closing must hide the popup and
    // not destroy it.
    Popup* popup = kivo->frontend->getCurrentPopup();
    ASSERT_NE(popup, nullptr);
    auto& button = *popup->getButtons().at(GetParam().button - 1);
    const auto at = button.getVisual()->localToContent(0, 0);
    kivo->frontend->input(pointer(at.x, at.y, "justPressed"));
    kivo->frontend->input(pointer(at.x, at.y, "justReleased"));
    // Exactly one record means the press alone reports nothing and the release reports once. The
    // assertion also guards the two `[0]` reads below.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (Json{{"phase", "released"}, {"index", GetParam().button}}));
    EXPECT_EQ(hiddenThen[0], GetParam().hiddenBeforeTheCallback);
    EXPECT_EQ(kivo->frontend->getCurrentPopup(), nullptr);
    EXPECT_FALSE(popup->isVisible());
}

// The last argument makes names such as deletePhoto1 and enableTutorial2. GoogleTest needs them
// unique and free of punctuation, so the slash that PrintTo writes could not be used here.
INSTANTIATE_TEST_SUITE_P(
    Popups, PopupCallbacks,
    ::testing::Values(OrderCase{"deletePhoto", 1, true}, OrderCase{"deletePhoto", 2, true},
                      OrderCase{"hitPhotoLimit", 1, true}, OrderCase{"enableTutorial", 1, false},
                      OrderCase{"enableTutorial", 2, false}),
    [](const auto& info) { return std::string(info.param.popup) + std::to_string(info.param.button); });

TEST_F(FrontendFixture, TheTutorialAnswerIsStoredAndItsPopupClosesTheMenus) {
    kivo->frontend->showPopup("enableTutorial");
    ASSERT_NE(kivo->frontend->getCurrentPopup(), nullptr);
    EXPECT_EQ(kivo->frontend->getCurrentPopup()->getName(), "EnableTutorial");
    steps(2);
    EXPECT_FALSE(kivo->frontend->isOpen());
    // Over the running game the popup still takes the pointer first.
    EXPECT_TRUE(kivo->frontend->input(pointer(1, 1, "justPressed")));
    // Index 0 is the first button, "No", which is why the stored answer is false.
    auto& no = *kivo->frontend->getCurrentPopup()->getButtons().at(0);
    const auto at = no.getVisual()->localToContent(0, 0);
    kivo->frontend->input(pointer(at.x, at.y, "justPressed"));
    kivo->frontend->input(pointer(at.x, at.y, "justReleased"));
    EXPECT_EQ(Pockle.Settings.get("tutorialEnabled"), false);
    // Settings outlive this test, so the answer is taken back before another test reads it.
    Pockle.Settings.reset("tutorialEnabled", true);
}

TEST_F(FrontendFixture, ASecondPopupClosesTheFirstAndTellsTheScreen) {
    struct Watching : Screen {
        using Screen::Screen;
        void onPopupClose() override { ++closes; }
        int closes = 0;
    };
    auto owned = std::make_unique<Watching>("watching");
    // Taken before the screen is moved into the frontend, because `owned` is null afterwards.
    Watching& watching = *owned;
    kivo->frontend->registerScreen("watching", std::move(owned));
    kivo->frontend->showScreen("watching");
    kivo->frontend->showPopup("deletePhoto");
    Popup* first = kivo->frontend->getCurrentPopup();
    kivo->frontend->showPopup("hitPhotoLimit");
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(watching.closes, 1);
    EXPECT_EQ(kivo->frontend->getCurrentPopup()->getName(), "hitPhotoLimit");
    // An unknown name leaves the open popup alone and sends no notice: the count is 1 before this
    // call and 2 after the hidePopup() below, which accounts for the whole difference.
    kivo->frontend->showPopup("noSuchPopup");
    EXPECT_EQ(kivo->frontend->getCurrentPopup()->getName(), "hitPhotoLimit");
    kivo->frontend->hidePopup();
    EXPECT_EQ(watching.closes, 2);
}

TEST_F(FrontendFixture, EveryConfirmationPopupAnswersNoOrOkWithOneAndYesWithTwo) {
    std::vector<std::unique_ptr<Popup>> all;
    all.push_back(popups::newExitGame());
    all.push_back(popups::newResetGame());
    all.push_back(popups::newResetSettings());
    all.push_back(popups::newDeletePhoto());
    all.push_back(popups::newHitPhotoLimit());
    all.push_back(popups::newEnableFullscreen());
    all.push_back(popups::newEnableTutorial());
    for (auto& popup : all) {
        // These popups have not been shown by a frontend, so the test builds them itself before it
        // reads their buttons.
        popup->build();
        const auto& buttons = popup->getButtons();
        ASSERT_FALSE(buttons.empty()) << popup->getName();
        // Callers tell the answers apart by this number alone, so swapping two buttons would turn
        // a "No" into a "Yes" without any compile error.
        EXPECT_EQ(buttons[0]->getID(), 1) << popup->getName();
        const std::string first = buttons[0]->label()->getText();
        EXPECT_TRUE(first == "No" || first == "Ok") << popup->getName() << ": " << first;
        if (buttons.size() > 1) {
            EXPECT_EQ(buttons[1]->getID(), 2);
            EXPECT_EQ(buttons[1]->label()->getText(), "Yes");
        }
    }
}

}  // namespace

namespace {

using frontend_testing::FrontendFixture;

TEST_F(FrontendFixture, ResetGameOnYesStartsPlayAfreshWithoutTheThumbnail) {
    const std::string name = "slot1-1700000000.jpg";
    std::ofstream(dirs.documents() / name) << "image";
    kivo->flags->set("game-slotImage", name);
    // A non-zero start makes the final check mean something. The value is optional, and
    // value_or(0) accepts an empty one as a fresh start too.
    kivo->_playTime = 99;
    kivo->frontend->showPopup("resetGame");
    // Index 1 is "Yes", the second button.
    auto& yes = *kivo->frontend->getCurrentPopup()->getButtons().at(1);
    const auto at = yes.getVisual()->localToContent(0, 0);
    kivo->frontend->input(pointer(at.x, at.y, "justPressed"));
    kivo->frontend->input(pointer(at.x, at.y, "justReleased"));
    EXPECT_FALSE(kivo->frontend->isOpen());
    EXPECT_EQ(kivo->frontend->getCurrentPopup(), nullptr);
    // Asserted before the next line follows the pointer; a reset has to leave a stage running, not
    // just close the menus.
    ASSERT_NE(kivo->theatre->getCurrentStage(), nullptr);
    EXPECT_TRUE(kivo->theatre->getCurrentStage()->isVisible());
    EXPECT_FALSE(std::filesystem::exists(dirs.documents() / name));
    EXPECT_DOUBLE_EQ(kivo->_playTime.value_or(0), 0);
}

}  // namespace
