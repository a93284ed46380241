#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/json.h"

union SDL_Event;

namespace engine::system {

// The model of a native text input: a single-line field or a multi-line box, with its text,
// cursor, keyboard focus and events. It draws nothing; a display object shows it.
//
// Events go to the listener as {"name": "userInput", "phase": ..., "text": ...}:
//   "began"      when it takes the focus;
//   "editing"    after each change, with "oldText", "newCharacters" (what was just typed; empty
//                for a deletion), "startPosition" (characters before the change) and
//                "numDeleted";
//   "submitted"  on Return in a field (a box takes Return as a line break);
//   "ended"      when it loses the focus (also on Escape).
// Text is UTF-8; invalid bytes are dropped. The cursor counts characters, not bytes.
class TextInput {
  public:
    enum class Kind { Field, Box };
    using Listener = std::function<void(const Json& event)>;

    explicit TextInput(Kind kind = Kind::Field);
    ~TextInput();
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    Kind kind() const { return _kind; }
    void setListener(Listener listener) { _listener = std::move(listener); }

    const std::string& text() const { return _text; }
    // Replaces the text without an event; the cursor goes to the end.
    void setText(std::string_view text);
    std::size_t cursor() const;
    void setCursor(std::size_t characters);
    // Text being composed by an input method, not yet part of the text.
    const std::string& composition() const { return _composition; }

    bool isEditable() const { return _editable; }
    void setEditable(bool editable) { _editable = editable; }

    // At most one input has the focus; giving it to one takes it from the other. Text input of
    // the system (SDL_StartTextInput) runs while any has it.
    void focus();
    void blur();
    bool hasFocus() const { return focused() == this; }
    static TextInput* focused();

    // Editing, as the keys do it.
    void insert(std::string_view characters);
    void backspace();
    void deleteForward();
    void moveLeft();
    void moveRight();
    void moveHome();
    void moveEnd();
    void submit();

    // Text, editing and key events for the focused input; true when the event was its own.
    static bool routeSdlEvent(const SDL_Event& event);

  private:
    bool handle(const SDL_Event& event);
    void changed(const std::string& oldText, std::size_t startCharacter, std::string_view added,
                 std::size_t deleted);
    void emit(std::string_view phase, Json fields = Json::object());

    Kind _kind;
    Listener _listener;
    std::string _text;
    std::size_t _cursorByte = 0;
    std::string _composition;
    bool _editable = true;
};

// Drops bytes that do not form valid UTF-8.
std::string validUtf8(std::string_view text);
// UTF-8 characters (code points) in text.
std::size_t countCharacters(std::string_view text);
// The byte offset of the character at this index (the end for an index past it); the cursor
// counts characters, strings count bytes.
std::size_t byteOfCharacter(std::string_view text, std::size_t characters);

}  // namespace engine::system
