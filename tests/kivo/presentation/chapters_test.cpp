/*
 * Tests the chapter cards: a card is a stage of its own that fades a title, quote and author in
 * and out, then changes to the stage named for afterwards. The fixture tests run in this process
 * against fixture stages, stepping frames and reading the card's props and the flags, with the
 * counts chosen just before and just after a timed change. The last test instead runs the built
 * game from an input script and looks at pixels in its screenshots. Chapter number and next stage
 * live in the flags, so TearDown resets them.
 */
#include "kivo/presentation/chapters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/image_io.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/core.h"
#include "kivo/core/entry.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/photos/camera.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

using testing_support::stepFrames;

// True while a card is up: it is set within two frames of next and back to false at the stage
// change, before the card itself is removed.
constexpr const char* kShowingKey = "game-stages-newChapter-showingChapterScreen";

// Leaves out the title, so the card falls back on a default such as Chapter 1.
Json quote(std::string_view text, std::string_view author) {
    return {{"quote", std::string(text)}, {"author", std::string(author)}};
}

// Three chapters, the third without an author; an epilogue only when asked for.
Json chaptersConfig(bool epilogue = false, bool prologue = false) {
    // The bars around the texts do not reach the card, where |First| reads First, but getQuote
    // returns them as stored.
    Json config = {{"chapters",
                    {quote("|First|", "|Someone|"),
                     {{"title", "|The Well|"}, {"quote", "|Second|"}, {"author", "|Someone|"}},
                     quote("|Third|", "")}}};
    if (epilogue) config["epilogue"] = quote("|Last|", "|Someone|");
    if (prologue) config["prologue"] = quote("|Zero|", "|Someone|");
    return config;
}

class ChaptersFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        loadCore();
        ASSERT_NE(kivo, nullptr);
        // An open menu freezes the card's fades, so every test starts with it shut.
        kivo->frontend->close();
        useTheatre(Json{{"firstStage", "hooks"}});
        kivo->chapters = std::make_unique<Chapters>(chaptersConfig());
        Pockle.Settings.set("stageTransitionsEnabled", false, true);
    }
    void TearDown() override {
        if (kivo->frontend->isOpen()) kivo->frontend->close();
        kivo->theatre = std::make_unique<Theatre>();
        kivo->chapters = std::make_unique<Chapters>();
        kivo->flags->reset();
        Pockle.Settings.set("stageTransitionsEnabled", true, true);
    }
    void useTheatre(const Json& config) {
        kivo->theatre = std::make_unique<Theatre>(config);
        // Set before any changeStage, so that names such as noscripts and hallway are found among
        // the fixtures.
        kivo->theatre->setStageFolder("tests/fixtures/stages/");
    }

    Chapters& chapters() { return *kivo->chapters; }
    Theatre& theatre() { return *kivo->theatre; }
    Stage* card() const {
        // The theatre's list can still hold destroyed stages, so those are passed over; otherwise
        // a finished card would look as if it were showing.
        for (const auto& s : kivo->theatre->getStages())
            if (s->getID() == "kivo-assets-stages-newChapter" && !s->isDestroyed()) return s.get();
        return nullptr;
    }
    std::string cardText(std::string_view id) const {
        auto* label = card() ? dynamic_cast<Label*>(card()->getProp(id)) : nullptr;
        return label ? label->getText() : "<none>";
    }
    double cardAlpha(std::string_view id) const {
        Prop* p = card() ? card()->getProp(id) : nullptr;
        // No real alpha is negative, so -1 marks a missing prop and fails comparisons with 0 as
        // well as those asking for more.
        return p && p->getVisual() ? p->getVisual()->alpha : -1;
    }
    std::string currentName() const {
        Stage* s = kivo->theatre->getCurrentStage();
        return s && !s->isDestroyed() ? s->getName() : "<none>";
    }

    testing_support::TempDirs dirs;
};

// The card's times from its definition: 500 initial delay, author fade-in after 1000, fades of
// 1000 and the fade-out 4000 after: the change comes 7500 ms (450 frames) after next.
TEST_F(ChaptersFixture, NextShowsTheCardAndLandsOnTheNamedStageWhenTheFadesEnd) {
    ASSERT_TRUE(theatre().changeStage("noscripts"));
    // The time adds up as 500 delay + 1000 until the author + 1000 author fade + 4000 hold + 1000
    // fade-out = 7500 ms.
    chapters().next("hallway");
    EXPECT_EQ(chapters().getCurrent(), 1);
    EXPECT_EQ(kivo->flags->get("stageAfterChapter"), "hallway");
    ASSERT_NE(card(), nullptr);
    EXPECT_TRUE(chapters().isChanging());
    EXPECT_EQ(cardText("title"), "Chapter 1");
    EXPECT_EQ(cardText("quote"), "First");
    EXPECT_EQ(cardText("author"), "Someone");
    EXPECT_EQ(cardAlpha("title"), 0);
    stepFrames(2);
    EXPECT_EQ(kivo->flags->get(kShowingKey), true);
    stepFrames(100);  // 1700 ms: the title is in, the author on its way
    EXPECT_DOUBLE_EQ(cardAlpha("title"), 1);
    EXPECT_LT(cardAlpha("author"), 1);
    stepFrames(340);  // 7333 ms: fading out
    EXPECT_TRUE(chapters().isChanging());
    EXPECT_NE(currentName(), "hallway");
    EXPECT_GT(cardAlpha("author"), 0);
    // Brings the total to 454 frames, four past the change at 450.
    stepFrames(12);
    EXPECT_FALSE(chapters().isChanging());
    EXPECT_EQ(currentName(), "hallway");
    EXPECT_EQ(kivo->flags->get(kShowingKey), false);
    // 50 ms are three frames, so six leave some room.
    stepFrames(6);  // the card goes 50 ms after the change
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(kivo->flags->get(kShowingKey), false);
    EXPECT_EQ(chapters().getCurrent(), 1);
}

TEST_F(ChaptersFixture, AQuoteWithoutAuthorFadesOutAQuarterSooner) {
    // next adds one, which leads to chapter 3, the one without an author. The hold after the
    // fade-in is then 3000 ms instead of 4000.
    kivo->flags->set("currentChapter", 2);
    ASSERT_TRUE(theatre().changeStage("noscripts"));
    chapters().next("hallway");
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(cardText("author"), "");
    // 500 + 2000 + 3000 + 1000 = 6500 ms, 390 frames.
    stepFrames(385);
    EXPECT_TRUE(chapters().isChanging());
    stepFrames(8);
    EXPECT_FALSE(chapters().isChanging());
    EXPECT_EQ(currentName(), "hallway");
    stepFrames(6);
}

TEST_F(ChaptersFixture, AnOpenMenuFreezesTheFadesAndClosingItResumesThem) {
    ASSERT_TRUE(theatre().changeStage("noscripts"));
    chapters().next("hallway");
    // 50 frames are 833 ms. The title fades in from 500 to 1500 ms, so it is about a third visible
    // and a frozen value can be told from both ends.
    stepFrames(50);  // inside the title's fade-in
    kivo->frontend->toggle();
    ASSERT_TRUE(kivo->frontend->isOpen());
    stepFrames(1);
    const double frozen = cardAlpha("title");
    EXPECT_GT(frozen, 0);
    EXPECT_LT(frozen, 1);
    // Ten seconds, longer than a whole card, so a timer that kept running under the menu would
    // have ended it.
    stepFrames(600);
    EXPECT_DOUBLE_EQ(cardAlpha("title"), frozen);
    EXPECT_TRUE(chapters().isChanging());
    kivo->frontend->toggle();
    ASSERT_FALSE(kivo->frontend->isOpen());
    // About 400 frames were left when the menu opened.
    stepFrames(380);
    EXPECT_TRUE(chapters().isChanging());
    stepFrames(40);
    EXPECT_FALSE(chapters().isChanging());
    EXPECT_EQ(currentName(), "hallway");
    stepFrames(6);
}

TEST_F(ChaptersFixture, TitlesComeFromTheRecordElseTheirDefaults) {
    kivo->chapters = std::make_unique<Chapters>(chaptersConfig(true, true));
    ASSERT_TRUE(theatre().changeStage("noscripts"));
    // With three chapters the epilogue is number 4, and 5 shows it too while staying the current
    // number. Only chapter 2 has a title in its record.
    const std::pair<int, std::string> cases[] = {
        {0, "Prologue"}, {1, "Chapter 1"}, {2, "The Well"}, {4, "Epilogue"}, {5, "Epilogue"}};
    for (const auto& [n, title] : cases) {
        EXPECT_TRUE(chapters().set(n, "hallway")) << n;
        EXPECT_EQ(cardText("title"), title) << n;
        EXPECT_EQ(chapters().getCurrent(), n);
        stepFrames(460);
        EXPECT_EQ(currentName(), "hallway") << n;
        // Lets the finished card go, so the next pass does not read its title.
        stepFrames(6);
    }
}

TEST_F(ChaptersFixture, ASecondCardReplacesOneStillShowingAndOnlyItChangesStage) {
    ASSERT_TRUE(theatre().changeStage("noscripts"));
    chapters().next("hallway");
    stepFrames(100);
    // The first card is 100 frames in and would reach its change 350 frames from here. If it
    // survived, it would lead to hallway during the wait below.
    chapters().next("hooks");
    EXPECT_EQ(chapters().getCurrent(), 2);
    stepFrames(1);
    long live = 0;
    // Adds one for each stage not destroyed. Only the new card may be left: neither the old card
    // nor the stage before it.
    for (const auto& s : theatre().getStages()) live += !s->isDestroyed();
    EXPECT_EQ(live, 1);
    EXPECT_EQ(cardText("title"), "The Well");
    stepFrames(460);
    EXPECT_EQ(currentName(), "hooks");
    stepFrames(6);
    EXPECT_EQ(card(), nullptr);
}

TEST_F(ChaptersFixture, EveryCardButThePrologueHidesTheCursorUntilItEnds) {
    kivo->chapters = std::make_unique<Chapters>(chaptersConfig(false, true));
    ASSERT_TRUE(theatre().changeStage("noscripts"));
    for (int n : {0, 1}) {
        ASSERT_TRUE(Pockle.Cursor.isEnabled());
        chapters().set(n, "hallway");
        // 32 frames are 533 ms, just past the initial delay. Together with the 430 below they make
        // 462, which is beyond the change at 450.
        stepFrames(32);
        EXPECT_EQ(Pockle.Cursor.isEnabled(), n == 0) << n;
        stepFrames(430);
        EXPECT_EQ(currentName(), "hallway") << n;
        EXPECT_TRUE(Pockle.Cursor.isEnabled()) << n;
        stepFrames(6);
    }
}

TEST_F(ChaptersFixture, TheCardPutsThePlayerToolsAwayAndTheCameraOffUntilItEnds) {
    ASSERT_TRUE(theatre().changeStage("noscripts"));
    kivo->inventory->pickupItem("brassKey", true);
    kivo->inventory->open(true);
    ASSERT_TRUE(kivo->inventory->selectItem("brassKey", true));
    chapters().next("hallway");
    // Checked before any frame runs: next itself has to drop the selection, shut the bar and turn
    // the camera off.
    EXPECT_EQ(kivo->inventory->getCurrentlySelectedItemID(), std::nullopt);
    EXPECT_FALSE(kivo->inventory->isOpen());
    EXPECT_TRUE(kivo->camera->isDisabled());
    stepFrames(2);
    ASSERT_EQ(kivo->flags->get(kShowingKey), true);
    // Opening is tried again with the showing flag set, since having closed the bar once would not
    // keep it shut.
    kivo->inventory->open(true);
    EXPECT_FALSE(kivo->inventory->isOpen()) << "the bar stays shut over the card";
    stepFrames(450);
    EXPECT_EQ(currentName(), "hallway");
    EXPECT_FALSE(kivo->camera->isDisabled());
    stepFrames(6);
}

TEST_F(ChaptersFixture, ANumberWithoutACardKeepsTheStageAndChangesNothingElse) {
    ASSERT_TRUE(theatre().changeStage("noscripts"));
    // Puts the game on the last chapter, so 4 would be the epilogue, which this configuration
    // lacks.
    kivo->flags->set("currentChapter", 3);
    // No epilogue beyond chapter 3, no prologue for 0, nothing below 0.
    for (int n : {4, 0, -1}) {
        EXPECT_FALSE(chapters().set(n, "hallway")) << n;
        EXPECT_EQ(chapters().getCurrent(), 3) << n;
        EXPECT_EQ(card(), nullptr) << n;
        EXPECT_EQ(currentName(), "noscripts") << n;
        EXPECT_FALSE(chapters().isChanging());
    }
    // Even a refused set has stored the stage it was given. The plain next after it asks for
    // chapter 4 again and shows no card either.
    EXPECT_EQ(chapters().getNextStage(), "hallway");
    chapters().next();
    EXPECT_EQ(card(), nullptr);
}

TEST_F(ChaptersFixture, WithNowhereToGoTheCardStays) {
    // Without a first stage there is nothing to fall back on when no next stage has been named.
    useTheatre(Json::object());
    chapters().set(1);
    ASSERT_NE(card(), nullptr);
    stepFrames(600);
    EXPECT_NE(card(), nullptr);
    EXPECT_TRUE(chapters().isChanging());
    // The card would not end by itself, so it is removed by hand and a frame carries that out.
    card()->markForRemoval();
    stepFrames(1);
}

TEST_F(ChaptersFixture, QueriesReadTheConfigurationAndTheFlags) {
    const Chapters withEnds(chaptersConfig(true, true));
    EXPECT_EQ(withEnds.getCount(), 3);
    EXPECT_TRUE(withEnds.hasPrologue());
    EXPECT_TRUE(withEnds.hasEpilogue());
    EXPECT_EQ(withEnds.getQuote(0)["quote"], "|Zero|");
    EXPECT_EQ(withEnds.getQuote(2)["quote"], "|Second|");
    // Any number past the last chapter gives the epilogue, here 9 with three chapters; without one
    // the answer is null, as checked for 4 below.
    EXPECT_EQ(withEnds.getQuote(9)["quote"], "|Last|");
    EXPECT_FALSE(chapters().hasPrologue());
    EXPECT_TRUE(chapters().getQuote(0).is_null());
    EXPECT_TRUE(chapters().getQuote(4).is_null());
    EXPECT_EQ(chapters().getCurrent(), 0);
    chapters().setCurrent(2);
    EXPECT_EQ(chapters().getCurrent(), 2);
    // The first stage stands in until a stage is named.
    EXPECT_EQ(chapters().getNextStage(), "hooks");
    chapters().setNextStage("hallway");
    EXPECT_EQ(chapters().getNextStage(), "hallway");
    // A broken list counts as no chapters.
    EXPECT_EQ(Chapters(Json{{"chapters", "oops"}}).getCount(), 0);
}

// The built game, headless, driven by an input script: the hall's door leads to the chapter room,
// whose bell shows the card of chapter 1, which then leads to the lobby.
std::filesystem::path gameBinary() {
    std::error_code ec;
    // On Linux this link names the running test program, and the game is looked for beside it. If
    // the link cannot be read, the empty path makes the caller skip the test.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path() / "skelmira";
}

std::shared_ptr<engine::render::Texture> shotAt(const testing_support::TempDirs& dirs, int frame) {
    namespace fs = std::filesystem;
    const fs::path shot = dirs.root() / ("chapter" + std::to_string(frame) + ".png");
    const fs::path script = fs::path(SKELMIRA_FIXTURES) / "stages" / "chapter_play.input";
    // The run lasts two frames longer than the one to be captured: for frame 190 it is 192 frames
    // and the picture is chapter190.png. Each frame number has its own documents folder, so one
    // run does not start from what another saved. The quotes hold paths with spaces together.
    const std::string command =
        "'" + gameBinary().string() + "' --resources '" + testing_support::testResources().string() +
        "' --headless --frames " + std::to_string(frame + 2) + " --documents '" +
        (dirs.documents() / std::to_string(frame)).string() + "' --input '" + script.string() +
        "' --screenshot " + std::to_string(frame) + " '" + shot.string() + "' > /dev/null 2>&1";
    // A failing run is noted without stopping here; the caller's assertion on the texture ends the
    // test.
    EXPECT_EQ(std::system(command.c_str()), 0);
    return engine::render::loadImageFile(shot);
}

TEST(ChaptersPlay, TheBellShowsTheChapterCardAndThenTheLobby) {
    if (!std::filesystem::exists(gameBinary())) GTEST_SKIP() << "no game binary at " << gameBinary();
    testing_support::TempDirs dirs;
    auto card = shotAt(dirs, 190);
    ASSERT_TRUE(card);
    // Black where the chapter room's background was, and the amber title across the middle.
    const auto corner = testing_support::pixelAt(*card, 640, 650);
    // The three channels are added up, so the pixel must be nearly black in all of them at once.
    EXPECT_LT(corner[0] + corner[1] + corner[2], 10);
    int amber = 0;
    // Samples 160 columns by 20 rows, 3200 points in the band of the title. Over 50 must have
    // strong red, fairly strong green and little blue, which leaves room for the exact shape of
    // the letters.
    for (int x = 480; x < 800; x += 2)
        for (int y = 195; y < 255; y += 3) {
            const auto p = testing_support::pixelAt(*card, x, y);
            if (p[0] > 200 && p[1] > 140 && p[2] < 120) ++amber;
        }
    EXPECT_GT(amber, 50);
    // A second run from the start, captured 450 frames later. That is a full card's length, so the
    // card seen at 190 has had time to end.
    auto lobby = shotAt(dirs, 640);
    ASSERT_TRUE(lobby);
    const auto back = testing_support::pixelAt(*lobby, 640, 650);
    // Each channel may be off by 6, so small differences in rendering do not fail the test.
    EXPECT_NEAR(back[0], 31, 6);
    EXPECT_NEAR(back[1], 36, 6);
    EXPECT_NEAR(back[2], 56, 6);
}

}  // namespace
