/*
 * Tests TextInput without any display: SDL text and key events go through handleSdlEvent to the
 * one input that has the focus, and the tests read back its text, cursor, composition and listener
 * events. The focus is shared by all inputs, so giving it to one takes it from another. The return
 * value of handleSdlEvent tells whether the input took the event or left it for other code.
 */
#include "engine/system/text_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/system/system_events.h"

using engine::system::TextInput;

namespace {

SDL_Event textEvent(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most 31 bytes, so the last byte of the array stays free for the terminator.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

SDL_Event keyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

// Keeps whole events, so a test can check the order of the phases and also the fields of a single
// event. The listener points to this object, which must not move after attach.
struct Recorder {
    std::vector<Json> events;
    void attach(TextInput& input) {
        input.setListener([this](const Json& e) { events.push_back(e); });
    }
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e["phase"]);
        return out;
    }
};

void type(std::initializer_list<SDL_Event> events) {
    for (const auto& e : events) engine::system::handleSdlEvent(e);
}

}  // namespace

TEST(TextInputEditing, TypingAndKeysEditAtTheCursor) {
    TextInput field;
    field.focus();
    // "ab" and "d" give "abd", Left puts the cursor at 2, and "c" goes in there, so the cursor
    // ends at 3 and not at the end of the text.
    type({textEvent("ab"), textEvent("d"), keyDown(SDLK_LEFT), textEvent("c")});
    EXPECT_EQ(field.text(), "abcd");
    EXPECT_EQ(field.cursor(), 3u);
    // Home and Delete take the a in front, End and Backspace take the d behind, and "bc" is left
    // with the cursor at 2.
    type({keyDown(SDLK_HOME), keyDown(SDLK_DELETE), keyDown(SDLK_END), keyDown(SDLK_BACKSPACE)});
    EXPECT_EQ(field.text(), "bc");
    EXPECT_EQ(field.cursor(), 2u);
}

TEST(TextInputEditing, EditingEventsTellWhatChanged) {
    TextInput field;
    Recorder rec;
    rec.attach(field);
    // Set before the focus and without an event, so "began" is still the first phase recorded.
    field.setText("ID");
    field.focus();
    type({textEvent("x"), keyDown(SDLK_BACKSPACE), keyDown(SDLK_RETURN)});
    EXPECT_EQ(rec.phases(), (std::vector<std::string>{"began", "editing", "editing", "submitted"}));
    EXPECT_EQ(rec.events[1]["text"], "IDx");
    EXPECT_EQ(rec.events[1]["oldText"], "ID");
    EXPECT_EQ(rec.events[1]["newCharacters"], "x");
    // Positions count from zero: "ID" fills 0 and 1, so the x goes in at 2.
    EXPECT_EQ(rec.events[1]["startPosition"], 2);
    // A deletion is told by an empty newCharacters together with the number of characters removed.
    EXPECT_EQ(rec.events[2]["newCharacters"], "");
    EXPECT_EQ(rec.events[2]["numDeleted"], 1);
    EXPECT_EQ(rec.events[3]["text"], "ID");
    EXPECT_EQ(rec.events[3]["name"], "userInput");
}

TEST(TextInputEditing, CursorAndDeletionWorkOnWholeCharacters) {
    TextInput field;
    field.focus();
    type({textEvent("h\xc3\xa9"), textEvent("\xf0\x9f\x99\x82")});  // é and an emoji
    // The text is seven bytes long, one for h, two for é and four for the emoji, but the cursor
    // counts three characters.
    EXPECT_EQ(field.cursor(), 3u);
    // Left steps over the whole emoji to 2, then Backspace removes both bytes of é. Removing a
    // single byte would leave invalid UTF-8.
    type({keyDown(SDLK_LEFT), keyDown(SDLK_BACKSPACE)});
    EXPECT_EQ(field.text(), "h\xf0\x9f\x99\x82");
    EXPECT_EQ(field.cursor(), 1u);
    // A position past the end is limited to the length, here two characters.
    field.setCursor(99);
    EXPECT_EQ(field.cursor(), 2u);
}

TEST(TextInputEditing, InvalidBytesAreDropped) {
    TextInput field;
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, \xff and b would be read as one escape.
    field.setText(
        "a\xff"
        "b\xc3"
        "c\xed\xa0\x80"
        "d\xc0\xaf");  // stray, cut, surrogate, overlong
    EXPECT_EQ(field.text(), "abcd");
    field.focus();
    // The stray byte in front is dropped without losing the valid three-byte character in the same
    // event.
    type({textEvent("\x80\xe2\x82\xac")});
    EXPECT_EQ(field.text(), "abcd\xe2\x82\xac");
}

TEST(TextInputEditing, AFieldIsOneLineAndABoxTakesReturnAsALineBreak) {
    TextInput field(TextInput::Kind::Field);
    // A field drops the newline even when the text is set by code, and puts no space in its place.
    field.setText("one\ntwo");
    EXPECT_EQ(field.text(), "onetwo");

    TextInput box(TextInput::Kind::Box);
    Recorder rec;
    rec.attach(box);
    box.focus();
    type({textEvent("line one"), keyDown(SDLK_RETURN), textEvent("two")});
    EXPECT_EQ(box.text(), "line one\ntwo");
    for (const auto& phase : rec.phases()) EXPECT_NE(phase, "submitted");
    // Home goes to the start of the current line, not of the whole text, so the ">" lands after
    // the line break.
    type({keyDown(SDLK_HOME), textEvent(">")});
    EXPECT_EQ(box.text(), "line one\n>two");
}

TEST(TextInputEditing, ReadOnlyTextDoesNotChange) {
    TextInput field;
    field.setText("fixed");
    field.setEditable(false);
    // The focus makes sure the events reach the field, so the unchanged text comes from its being
    // read-only.
    field.focus();
    type({textEvent("x"), keyDown(SDLK_BACKSPACE)});
    EXPECT_EQ(field.text(), "fixed");
}

TEST(TextInputFocus, OneInputAtATimeAndOnlyItGetsTheText) {
    TextInput a, b;
    Recorder ra, rb;
    ra.attach(a);
    rb.attach(b);
    a.focus();
    b.focus();
    EXPECT_FALSE(a.hasFocus());
    EXPECT_TRUE(b.hasFocus());
    // The input that loses the focus hears "ended" although nobody called blur on it.
    EXPECT_EQ(ra.phases(), (std::vector<std::string>{"began", "ended"}));
    type({textEvent("z")});
    EXPECT_EQ(a.text(), "");
    EXPECT_EQ(b.text(), "z");
}

TEST(TextInputFocus, EscapeEndsAndWithoutFocusNothingIsTaken) {
    TextInput field;
    Recorder rec;
    rec.attach(field);
    field.focus();
    EXPECT_TRUE(engine::system::handleSdlEvent(keyDown(SDLK_ESCAPE)));
    EXPECT_FALSE(field.hasFocus());
    EXPECT_EQ(rec.phases().back(), "ended");
    // After Escape no input has the focus, so the text is not taken and the call says false.
    EXPECT_FALSE(engine::system::handleSdlEvent(textEvent("q")));
    EXPECT_EQ(field.text(), "");
}

TEST(TextInputFocus, OtherKeysStayWithTheGame) {
    TextInput field;
    field.focus();
    EXPECT_FALSE(engine::system::handleSdlEvent(keyDown(SDLK_F12)));
    // Backspace counts as taken even though the field is empty and has nothing to delete.
    EXPECT_TRUE(engine::system::handleSdlEvent(keyDown(SDLK_BACKSPACE)));
}

TEST(TextInputFocus, ADestroyedInputLeavesNoFocusBehind) {
    {
        TextInput field;
        field.focus();
    }
    // The input gives up the focus when it is destroyed, otherwise this would be a dangling
    // pointer and the next event would go through it.
    EXPECT_EQ(TextInput::focused(), nullptr);
    EXPECT_FALSE(engine::system::handleSdlEvent(textEvent("q")));
}

TEST(TextInputEditing, CompositionIsKeptApartFromTheText) {
    TextInput field;
    field.focus();
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strncpy(e.edit.text, "ka", sizeof e.edit.text - 1);
    engine::system::handleSdlEvent(e);
    EXPECT_EQ(field.composition(), "ka");
    EXPECT_EQ(field.text(), "");
    // The committed text ends the composition: the "ka" is cleared and the one finished character
    // enters the text.
    type({textEvent("\xe3\x81\x8b")});
    EXPECT_EQ(field.composition(), "");
    EXPECT_EQ(field.text(), "\xe3\x81\x8b");
}
