/*
 * Drives the caption tool through whole showings and checks when a caption appears, how long it
 * stays and what takes it away. Most of the tests run Messages in process: the fixture prepares
 * settings, timers and languages, show() starts a caption or a list, and run() steps the frames on
 * which its timing depends. Events sent through the runtime stand in for the camera, and input()
 * is called directly with touch phases. The last test starts the built game with an input script
 * instead and judges the caption by the pixels of a screenshot.
 */
#include "kivo/tools/messages.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/shape.h"
#include "engine/display/text.h"
#include "engine/files/files.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "kivo/libs/language/language.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/time/timer_library.h"
#include "tests/support/game_run.h"
#include "tests/support/gl_context.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace {

using testing_support::stepFrames;
// In ms. Timed checks sit about two frames before an expected moment, or a frame or more after it,
// so that rounding to whole frames does not decide the result.
constexpr double kFrame = engine::Runtime::kFrameMs;

// Captions on a stepped clock, with a word delay of 250 ms and a sentence delay of 1500 ms.
class MessagesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Pockle.Settings.init();
        Pockle.Timer.init();
        Pockle.Language.init(Json{{"supported", {"en"}}, {"directory", "game/languages"}});
        setting("messagesWordDelay", 250);
        setting("messagesSentenceDelay", 1500);
        setting("messagesSpeed", 1);
        setting("messagesHide", false);
        setting("messagesBackgroundsEnabled", true);
    }
    void TearDown() override { messages.destroy(); }

    static void setting(const char* key, const Json& value) { Pockle.Settings.set(key, value, true); }
    // Runs the clock on by about ms.
    static void run(double ms) { stepFrames(static_cast<int>(std::lround(ms / kFrame))); }
    // The placeholder lets a test compare text when no caption is up, without reading through a
    // null pointer.
    std::string shown() const { return messages.caption() ? messages.caption()->text() : "<none>"; }

    testing_support::TempDirs dirs;
    // Constructed with the fixture, so before SetUp initialises the settings, timers and
    // languages. Being declared after dirs, it is destroyed first, while dirs still exists.
    Messages messages{Json::object()};
};

// The time on screen is words times 250 plus 1500, divided by the speed: three words take 750 +
// 1500 = 2250 ms, or 1125 ms at speed 2. A delay given with a single entry does not change it,
// which is why the row with 99 still expects 2250.
TEST_F(MessagesFixture, ACaptionStaysForItsWordsAndSentenceTimeDividedByTheSpeed) {
    struct Case {
        Json content;
        double speed;
        double ms;
    };
    const Case cases[] = {
        {"Look", 1, 250 + 2 * 1500},  // one word: the sentence delay twice
        {"Look over there", 1, 750 + 1500},
        {"Look over there", 2, (750 + 1500) / 2.0},
        {Json{{"text", "|A key, rusty|"}, {"delay", 99}}, 1, 750 + 1500},  // bars are not words
    };
    for (const Case& c : cases) {
        setting("messagesSpeed", c.speed);
        messages.show(c.content);
        ASSERT_TRUE(messages.currentlyHasMessage()) << c.content;
        // Two frames short of the end the caption must be up; three frames later, one past the
        // end, it must be gone.
        run(c.ms - 2 * kFrame);
        EXPECT_TRUE(messages.currentlyHasMessage()) << c.content << " ended early";
        run(3 * kFrame);
        EXPECT_FALSE(messages.currentlyHasMessage()) << c.content << " still up";
        EXPECT_TRUE(messages.queue().empty());
    }
}

// A delay belongs to the entry that carries it and is the wait before that entry, counted from the
// end of the caption before. Only the time on screen is divided by the speed.
TEST_F(MessagesFixture, AListShowsInTurnWithGapsThatTheSpeedLeavesAlone) {
    setting("messagesSpeed", 2);
    messages.show(Json{"One two", Json{{"text", "Three four"}, {"delay", 600}}, 7, "Five six"});
    EXPECT_EQ(shown(), "One two");
    run(1000 + kFrame);  // (500 + 1500) / 2
    EXPECT_FALSE(messages.currentlyHasMessage());
    // One frame of this gap has already passed, so this stops a frame short of 600 and the next
    // run ends a frame past it. A halved delay would have shown the entry by 300.
    run(600 - 2 * kFrame);  // its own delay, not halved
    EXPECT_FALSE(messages.currentlyHasMessage());
    run(2 * kFrame);
    EXPECT_EQ(shown(), "Three four");
    run(1000);
    // The skipped number adds no gap of its own: the wait from the end of "Three four" to "Five
    // six" is a single 1500 ms.
    run(1500 - 2 * kFrame);  // a plain text waits the sentence delay
    EXPECT_FALSE(messages.currentlyHasMessage());
    run(2 * kFrame);
    EXPECT_EQ(shown(), "Five six");  // the number was skipped
}

// The count is taken before the fill-in: "Hello <>" is two words, so 500 + 1500 = 2000 ms.
// Counting the filled text would give four words and 2500 ms, and the second entry would then come
// too late for the check below.
TEST_F(MessagesFixture, FillInsReachEveryEntryAndTheWordCountIgnoresThem) {
    messages.show(Json{"Hello <>", "Bye <>"}, nullptr, {"Ann Marie Smith"});
    EXPECT_EQ(shown(), "Hello Ann Marie Smith");
    run(500 + 1500 - 2 * kFrame);  // two words
    EXPECT_TRUE(messages.currentlyHasMessage());
    run(3 * kFrame + 1500);
    EXPECT_EQ(shown(), "Bye Ann Marie Smith");
    // A later show without fill-ins keeps none of them.
    messages.show(Json{"Hello <>"});
    // With no fill-in the marker stays in the text as it is.
    EXPECT_EQ(shown(), "Hello <>");
}

TEST_F(MessagesFixture, EmptyOrHiddenMessagesLeaveTheCaptionAlone) {
    messages.show("First words");
    // Null, an empty string, a number, an object with empty text and an empty list: each must
    // neither replace nor remove the caption that is up.
    for (const Json& nothing : {Json(), Json(""), Json(3), Json{{"text", ""}}, Json::array()}) {
        messages.show(nothing);
        EXPECT_EQ(shown(), "First words") << nothing;
    }
    setting("messagesHide", true);
    messages.show("Other words");
    EXPECT_EQ(shown(), "First words");
    setting("messagesHide", false);
    setting("debugTrailerModeEnabled", true);
    messages.show("Other words");
    EXPECT_EQ(shown(), "First words");
    setting("debugTrailerModeEnabled", false);
    // A new message replaces the one on screen and its queue.
    messages.show(Json{"Other words", "And more"});
    EXPECT_EQ(shown(), "Other words");
    // The entry on screen still counts as part of the queue, hence two and not one.
    EXPECT_EQ(messages.queue().size(), 2u);
}

// stop() cuts the list, not the caption: the one on screen keeps the rest of its 2000 ms, here
// another 1000. This differs from hide() and reset(), which take it down at once.
TEST_F(MessagesFixture, StopLetsTheCaptionRunOutAndNothingFollows) {
    messages.show(Json{"One two", "Three four"});
    run(1000);
    messages.stop();
    EXPECT_EQ(shown(), "One two");
    run(1000 + kFrame);
    EXPECT_FALSE(messages.currentlyHasMessage());
    run(3000);
    EXPECT_FALSE(messages.currentlyHasMessage());
    // The timer may not exist under this name, so the lookup is tested before its result is
    // dereferenced. Either way nothing may be left running that could show the next entry.
    EXPECT_FALSE(Pockle.Timer.get("messagesShowMessage") &&
                 engine::runtime().timers().isActive(*Pockle.Timer.get("messagesShowMessage")));
    // Stopped in the gap before the next entry: that entry never shows either.
    messages.show(Json{"One two", "Three four"});
    // The first caption has just ended and the 1500 ms gap is running, so stop() has no caption to
    // leave up, only the pending entry to drop.
    run(2000 + 2 * kFrame);
    EXPECT_FALSE(messages.currentlyHasMessage());
    messages.stop();
    run(3000);
    EXPECT_FALSE(messages.currentlyHasMessage());
    EXPECT_TRUE(messages.queue().empty());
    // hide and reset take the caption at once.
    for (bool reset : {false, true}) {
        messages.show(Json{"One two", "Three four"});
        if (reset)
            messages.reset();
        else
            messages.hide();
        EXPECT_FALSE(messages.currentlyHasMessage());
        // Longer than the whole list would need: 2000 + 1500 + 2000 = 5500 ms.
        run(6000);
        EXPECT_FALSE(messages.currentlyHasMessage());
        // hide() keeps the caption for a later show without content; the reset drops it before the
        // next round.
        messages.reset();
    }
}

// hide() keeps the entry, its fill-ins and its place in the list, and show(nullptr) picks them up
// again. The time already spent does not count: hidden after 1000 ms, the caption gets its full
// 2000 ms back.
TEST_F(MessagesFixture, AHiddenCaptionComesBackOnAShowWithoutContentAndResetForgetsIt) {
    messages.show(Json{"One <>", "Three <>"}, nullptr, {"two"});
    run(1000);
    messages.hide();
    EXPECT_FALSE(messages.currentlyHasMessage());
    messages.show(nullptr);
    EXPECT_EQ(shown(), "One two");
    // With its full time again, and the list goes on after it.
    run(2000 - 2 * kFrame);
    EXPECT_EQ(shown(), "One two");
    run(3 * kFrame + 1500);
    EXPECT_EQ(shown(), "Three two");
    messages.hide();
    messages.reset();
    messages.show(nullptr);
    EXPECT_FALSE(messages.currentlyHasMessage());
    // A caption that ran out or was stopped does not come back.
    messages.show("One two");
    run(2000 + 2 * kFrame);
    messages.show(nullptr);
    EXPECT_FALSE(messages.currentlyHasMessage());
}

// The text has no spaces and is too long to fit, so the width of the back shows how much room is
// kept for the buttons. A string or null must give the same width as 40, while 0 keeps less room
// and gives a wider back.
TEST_F(MessagesFixture, AMissingOrMistypedHudButtonSizeLeavesRoomForTheButtonsTheHudDraws) {
    const std::string text(400, 'w');  // wider than any caption
    auto backWidth = [&](const Json& size) {
        setting("hudButtonSize", size);
        messages.show(text);
        return messages.back()->contentBounds().width();
    };
    const double drawn = backWidth(40);
    for (const Json& size : {Json("large"), Json(nullptr)}) EXPECT_DOUBLE_EQ(backWidth(size), drawn) << size;
    EXPECT_GT(backWidth(0), drawn);
    // SetUp does not set this key, so the test resets it itself.
    Pockle.Settings.reset("hudButtonSize", true);
}

// The press must land on the caption, but the release may be anywhere. y grows downwards, so yMax
// + 5 lies just below the caption; a press there returns false and takes no focus.
TEST_F(MessagesFixture, APressAndReleaseOnTheCaptionDismissesTheWholeList) {
    messages.show(Json{"One two", "Three four"});
    const auto b = messages.current()->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    EXPECT_FALSE(messages.input(Json{{"phase", "justPressed"}, {"x", x}, {"y", b.yMax + 5}}));
    EXPECT_TRUE(messages.input(Json{{"phase", "justPressed"}, {"x", x}, {"y", y}}));
    // Once it has the focus a release anywhere is its own.
    EXPECT_TRUE(messages.input(Json{{"phase", "pressed"}, {"x", x}, {"y", b.yMax + 50}}));
    EXPECT_TRUE(messages.currentlyHasMessage());
    EXPECT_TRUE(messages.input(Json{{"phase", "justReleased"}, {"x", x}, {"y", b.yMax + 50}}));
    EXPECT_FALSE(messages.currentlyHasMessage());
    run(6000);
    EXPECT_FALSE(messages.currentlyHasMessage());
    // The same point that was taken before is now left alone, as no caption is there to take it.
    EXPECT_FALSE(messages.input(Json{{"phase", "justPressed"}, {"x", x}, {"y", y}}));
}

// Three words last 2250 ms. The photo comes after 1000, so 1250 remain; a timer restarted by
// postPhoto would keep the caption up beyond the last check.
TEST_F(MessagesFixture, APhotoHidesTheCaptionWithoutChangingItsTime) {
    messages.show("Look over there");
    run(1000);
    auto& events = engine::runtime().events();
    events.dispatchEvent(Json{{"name", "kivo"}, {"type", "camera"}, {"phase", "prePhoto"}});
    EXPECT_TRUE(messages.currentlyHasMessage());
    EXPECT_FALSE(messages.isVisible());
    events.dispatchEvent(Json{{"name", "kivo"}, {"type", "camera"}, {"phase", "postPhoto"}});
    EXPECT_TRUE(messages.isVisible());
    run(1250 + kFrame);
    EXPECT_FALSE(messages.currentlyHasMessage());
}

TEST_F(MessagesFixture, TheCaptionSitsAtTheTopCentreOverAFittedBackAndIsAnnounced) {
    int announced = 0;
    std::string announcedText;
    auto& events = engine::runtime().events();
    // The lambda holds references to locals of this test, so the listener has to be removed before
    // the test returns.
    const auto listener = events.addEventListener("kivo", [&](const Json& e) {
        if (e.value("type", "") == "message" && e.value("phase", "") == "shown") {
            ++announced;
            announcedText = e.value("message", "");
        }
        return false;
    });
    const auto& screen = engine::display::Display::current();
    messages.show("Short");
    const auto b = messages.current()->contentBounds();
    EXPECT_NEAR(b.yMin, 0, 0.01);
    EXPECT_NEAR((b.xMin + b.xMax) / 2, screen.contentCenterX(), 0.01);
    // A short caption's back is a tenth wider than its one line.
    const double lineWidth = engine::display::Text("Short", "", 24).contentBounds().width() / 2;
    EXPECT_NEAR(messages.back()->contentBounds().width(), lineWidth * 1.1, 0.5);
    EXPECT_NEAR(messages.back()->contentBounds().height(), messages.caption()->contentBounds().height() * 1.2,
                0.5);
    EXPECT_TRUE(messages.back()->isVisible);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(announcedText, "Short");

    setting("messagesBackgroundsEnabled", false);
    setting("messagesBackgroundsFullLength", true);
    messages.show("Short");
    // Switching backgrounds off hides the back but does not remove it: it is still laid out, here
    // at the full width of the screen. Showing the same text again is announced again.
    EXPECT_FALSE(messages.back()->isVisible);
    EXPECT_NEAR(messages.back()->contentBounds().width(), screen.contentWidth(), 0.5);
    EXPECT_EQ(announced, 2);
    events.removeEventListener(listener);
}

}  // namespace

// The built game, headless: a click on the words room's note shows its description as a caption.
namespace {

namespace fs = std::filesystem;

// Runs the game on one input script with its own documents directory, so that the two runs below
// do not share settings. The result can be null, so callers check it before reading pixels.
std::shared_ptr<engine::render::Texture> playWordsRoom(const fs::path& documents, const fs::path& shot,
                                                       const char* script = "words_play.input") {
    return testing_support::screenshotAfter(fs::path(SKELMIRA_FIXTURES) / "words" / script, 170, documents,
                                            shot);
}

// White caption pixels in the top band of a 1280 by 720 screenshot.
int whitePixelsAtTheTop(const engine::render::Texture& image) {
    // Every second column is sampled, so the count is about half of the bright pixels in the band.
    // Red, green and blue must all exceed 200; the fourth value is not read.
    int count = 0;
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 1280; x += 2) {
            const auto p = testing_support::pixelAt(image, x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++count;
        }
    return count;
}

// Each channel has its own upper limit, and the limits themselves do not pass: 24, 29, 44 is dark,
// 25, 29, 44 is not.
bool darkened(const std::array<int, 4>& p) {
    return p[0] < 25 && p[1] < 30 && p[2] < 45;
}

// The samples at x 640 lie on the middle of the 1280 wide picture, where the caption's back must
// be. The samples at x 280, 360 pixels to the left, tell the two fonts apart: the plain caption
// reaches that far and the narrower one does not.
TEST(MessagesPlay, ANotesDescriptionShowsAsACaptionAndTheDyslexiaFontReshapesIt) {
    if (!fs::exists(testing_support::gameBinary())) GTEST_SKIP() << "no game binary";
    testing_support::TempDirs dirs;
    auto plain = playWordsRoom(dirs.root() / "plain", dirs.root() / "plain.png");
    ASSERT_TRUE(plain);
    EXPECT_GT(whitePixelsAtTheTop(*plain), 300);
    EXPECT_TRUE(darkened(testing_support::pixelAt(*plain, 640, 5)));    // the caption's back
    EXPECT_FALSE(darkened(testing_support::pixelAt(*plain, 60, 5)));    // the room beside it
    EXPECT_FALSE(darkened(testing_support::pixelAt(*plain, 640, 80)));  // and below it

    fs::create_directories(dirs.root() / "dyslexic");
    // Written before the game starts, so the font setting is already in the documents directory
    // when the run begins.
    ASSERT_TRUE(engine::files::writeAtomic(dirs.root() / "dyslexic" / "settings.ini",
                                           "accessibilityOpenDyslexicFontEnabled:true,\n"));
    auto dyslexic =
        playWordsRoom(dirs.root() / "dyslexic", dirs.root() / "dyslexic.png", "words_play_dyslexic.input");
    ASSERT_TRUE(dyslexic);
    EXPECT_GT(whitePixelsAtTheTop(*dyslexic), 300);
    EXPECT_TRUE(darkened(testing_support::pixelAt(*dyslexic, 640, 5)));
    // Three quarters the size in the other face: a narrower caption.
    EXPECT_TRUE(darkened(testing_support::pixelAt(*plain, 280, 5)));
    EXPECT_FALSE(darkened(testing_support::pixelAt(*dyslexic, 280, 5)));
}

}  // namespace
