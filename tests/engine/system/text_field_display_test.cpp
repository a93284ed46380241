/*
 * Drives text fields and boxes on the stage with injected taps and SDL events, then compares the
 * edited text with what the display objects show. A tap or focus() must come before the typing,
 * since handleSdlEvent passes text to the input that has the focus. Edits show at once and reach
 * the listener afterwards, while cursor moves and compositions send no event and show after the
 * next stepped frame. Positions inside a field are measured from its centre.
 */
#include "engine/system/text_field_display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/display/display.h"
#include "engine/input/input_events.h"
#include "engine/runtime/runtime.h"
#include "engine/system/system_events.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

using testing_support::stepFrames;

using engine::system::TextFieldDisplay;
using testing_support::TempDirs;

namespace {

// SDL carries at most 31 bytes a text event; keep to short pieces of ASCII.
SDL_Event textEvent(std::string_view text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // At most 31 of the 32 bytes are filled, which leaves the last one for the terminator. A
    // longer text would be cut without notice.
    std::memcpy(e.text.text, text.data(), std::min(text.size(), sizeof e.text.text - 1));
    return e;
}

SDL_Event composing(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strncpy(e.edit.text, text, sizeof e.edit.text - 1);
    return e;
}

SDL_Event keyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

// Delivers the events in order within one frame, so a test that checks a cursor move must still
// call stepFrames afterwards.
void send(std::initializer_list<SDL_Event> events) {
    for (const auto& e : events) engine::system::handleSdlEvent(e);
}

// The field is centred on (100, 50) and measures 120 by 30, so it covers x from 40 to 160 and y
// from 35 to 65. The tap positions in the tests are chosen against these edges.
class TextFieldOnDisplay : public ::testing::Test {
  protected:
    void SetUp() override {
        field = engine::system::newTextField(nullptr, 100, 50, 120, 30);
        field->setListener([this](const Json& e) {
            events.push_back(e);
            // Reads the display from inside the callback, which proves that the shown text was
            // already up to date when the listener ran.
            shownAtEvent.push_back(field->textObject().text());
        });
    }
    void TearDown() override {
        // The stage holds it too; run in one process, the next test must not hear from it.
        if (field) {
            // The listener points into this fixture, so it is cleared before the field leaves the
            // stage and can send nothing to a test that is over.
            field->setListener(nullptr);
            field->removeSelf();
        }
        // Also removes the boxes that some tests create directly on the stage.
        engine::display::Display::current().stage()->removeAll();
    }
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e["phase"]);
        return out;
    }
    TempDirs dirs;
    std::shared_ptr<TextFieldDisplay> field;
    std::vector<Json> events;
    std::vector<std::string> shownAtEvent;
};

}  // namespace

TEST_F(TextFieldOnDisplay, ATapOnItGivesTheFocusAndElsewhereDoesNot) {
    // (100, 70) is 5 below the bottom edge at 65, while (41, 50) and (159, 64) are each 1 inside
    // an edge.
    const struct {
        double x, y;
        bool focuses;
    } cases[] = {{300, 50, false}, {100, 70, false}, {41, 50, true}, {159, 64, true}, {100, 50, true}};
    for (const auto& c : cases) {
        // Each case starts without focus, so the result comes from this tap and not from the one
        // before.
        field->input().blur();
        engine::input().injectTap(c.x, c.y);
        EXPECT_EQ(field->input().hasFocus(), c.focuses) << "tap at " << c.x << ", " << c.y;
    }
    field->input().blur();
    field->isVisible = false;
    engine::input().injectTap(100, 50);
    EXPECT_FALSE(field->input().hasFocus()) << "a hidden field takes no taps";
}

TEST_F(TextFieldOnDisplay, TypedTextShowsAndTheListenerHearsItAfterTheDisplay) {
    field->setPlaceholder("Your name");
    EXPECT_TRUE(field->isShowingPlaceholder());
    EXPECT_EQ(field->placeholderObject().text(), "Your name");
    engine::input().injectTap(100, 50);
    // "Ad" and "a" give "Ada". Left puts the cursor between d and a, so backspace removes the d
    // and leaves "Aa". Left itself sends no event, which is why three "editing" phases follow
    // "began".
    send({textEvent("Ad"), textEvent("a"), keyDown(SDLK_LEFT), keyDown(SDLK_BACKSPACE)});
    EXPECT_EQ(field->text(), "Aa");
    EXPECT_EQ(field->textObject().text(), "Aa");
    EXPECT_FALSE(field->isShowingPlaceholder());
    EXPECT_EQ(phases(), (std::vector<std::string>{"began", "editing", "editing", "editing"}));
    EXPECT_EQ(shownAtEvent, (std::vector<std::string>{"", "Ad", "Ada", "Aa"}));
    // The cursor still stands after the A, so End is needed for two backspaces to empty the field.
    send({keyDown(SDLK_END), keyDown(SDLK_BACKSPACE), keyDown(SDLK_BACKSPACE)});
    EXPECT_TRUE(field->isShowingPlaceholder()) << "empty again";
}

TEST_F(TextFieldOnDisplay, ReturnSubmitsAFieldAndBreaksALineInABox) {
    engine::input().injectTap(100, 50);
    send({textEvent("hello"), keyDown(SDLK_RETURN)});
    ASSERT_EQ(phases().back(), "submitted");
    EXPECT_EQ(events.back()["text"], "hello");
    EXPECT_EQ(field->textObject().text(), "hello");

    auto box = engine::system::newTextBox(nullptr, 100, 200, 160, 80);
    std::vector<std::string> boxPhases;
    box->setListener([&](const Json& e) { boxPhases.push_back(e["phase"]); });
    // The field still has the focus from the first tap, so this one has to move it.
    engine::input().injectTap(100, 200);
    EXPECT_TRUE(box->input().hasFocus());
    EXPECT_FALSE(field->input().hasFocus()) << "one focus at a time";
    // Return goes into a box as a newline character, which splits the shown text into two lines
    // and submits nothing.
    send({textEvent("one"), keyDown(SDLK_RETURN), textEvent("two")});
    EXPECT_EQ(box->text(), "one\ntwo");
    EXPECT_EQ(box->textObject().lines(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(std::count(boxPhases.begin(), boxPhases.end(), "submitted"), 0);
}

TEST_F(TextFieldOnDisplay, TheCaretShowsWithTheFocusFollowsTheCursorAndBlinks) {
    EXPECT_FALSE(field->isCaretShown());
    engine::input().injectTap(100, 50);
    EXPECT_TRUE(field->isCaretShown());
    // The caret position in the empty field is the reference for the start of the line, and Home
    // must bring the caret back to exactly this x.
    const double left = field->caret().x;
    send({textEvent("abc")});
    const double afterAbc = field->caret().x;
    EXPECT_GT(afterAbc, left + 10) << "the caret moved past three letters";
    send({keyDown(SDLK_LEFT)});
    stepFrames(1);  // moves make no event; the display catches up each frame
    EXPECT_LT(field->caret().x, afterAbc);
    EXPECT_GT(field->caret().x, left);
    send({keyDown(SDLK_HOME)});
    stepFrames(1);
    EXPECT_DOUBLE_EQ(field->caret().x, left);

    // Solid after a change, then half a second off, half a second on.
    stepFrames(29);
    EXPECT_TRUE(field->isCaretShown());
    // One frame passed after Home and 29 more before the last check, so that one fell at frame 30,
    // the end of the solid half second at 60 frames a second. This check falls at frame 32 and the
    // next at frame 62.
    stepFrames(2);
    EXPECT_FALSE(field->isCaretShown());
    stepFrames(30);
    EXPECT_TRUE(field->isCaretShown());

    field->input().blur();
    stepFrames(1);
    EXPECT_FALSE(field->isCaretShown());
}

TEST_F(TextFieldOnDisplay, ALongLineScrollsSoTheCaretStaysInside) {
    engine::input().injectTap(100, 50);
    send({textEvent("a rather long line of text "), textEvent("that cannot fit in the field")});
    // With x measured from the centre, the right edge is half the width, 60, and the padding is
    // taken off that.
    const double innerRight = field->width() / 2 - TextFieldDisplay::kPadding;
    EXPECT_LE(field->caret().x, innerRight);
    EXPECT_GT(field->caret().x, 0) << "at the right side";
    // Unscrolled text starts at the left edge plus the padding, so an x beyond the left edge can
    // only come from scrolling.
    EXPECT_LT(field->textObject().x, -field->width() / 2) << "the text is scrolled left";
    send({keyDown(SDLK_HOME)});
    stepFrames(1);
    EXPECT_DOUBLE_EQ(field->textObject().x, -field->width() / 2 + TextFieldDisplay::kPadding);
    EXPECT_GE(field->caret().x, -innerRight);
}

TEST_F(TextFieldOnDisplay, InABoxTheCaretGoesDownALineAfterABreak) {
    auto box = engine::system::newTextBox(nullptr, 100, 200, 160, 80);
    box->input().focus();
    send({textEvent("first")});
    const double y1 = box->caret().y, x1 = box->caret().x;
    send({keyDown(SDLK_RETURN)});
    const double lineHeight = box->caret().height();
    EXPECT_NEAR(box->caret().y, y1 + lineHeight, 1e-6);
    EXPECT_LT(box->caret().x, x1) << "at the start of the new line";
    // A wrapped line puts the caret on the next line too.
    box->setText("");
    send({textEvent("words words words words "), textEvent("words words words")});
    ASSERT_GT(box->textObject().lines().size(), 1u);
    // The caret sits on the last line after typing, so with three wrapped lines it is two line
    // heights below y1.
    EXPECT_NEAR(box->caret().y, y1 + lineHeight * (box->textObject().lines().size() - 1), 1e-6);
}

TEST_F(TextFieldOnDisplay, FontSizeAndCompositionShow) {
    field->setFont("", 24);
    EXPECT_DOUBLE_EQ(field->textObject().fontSize(), 24);
    EXPECT_GT(field->caret().height(), 24);
    field->setPlaceholder("hint");
    EXPECT_DOUBLE_EQ(field->placeholderObject().fontSize(), 24);
    field->input().focus();
    // The composed "n" is drawn behind the committed "ka" but stays out of text(). The committed
    // character below then replaces it, giving "kaん" and not "kanん".
    send({textEvent("ka"), composing("n")});
    stepFrames(1);  // composing makes no event; the display catches up each frame
    EXPECT_EQ(field->text(), "ka") << "composing is not typing";
    EXPECT_EQ(field->textObject().text(), "kan");
    EXPECT_FALSE(field->isShowingPlaceholder());
    send({textEvent("ん")});
    EXPECT_EQ(field->textObject().text(), "kaん");
}

TEST_F(TextFieldOnDisplay, SettingTheTextShowsItWithoutAnEvent) {
    field->setText("preset");
    EXPECT_EQ(field->textObject().text(), "preset");
    EXPECT_TRUE(events.empty());
    // TearDown checks for this null pointer. The frames stepped next update the display with the
    // stage as its remaining owner.
    field.reset();  // the stage still holds it; dropping ours must leave it working
    stepFrames(2);
}
