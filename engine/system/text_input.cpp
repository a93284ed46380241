/*
 * Keeps editable UTF-8 text with a caret and edits it from SDL text and key events. routeSdlEvent
 * passes an event to the one focused input, whose handle turns it into an insertion, deletion,
 * caret move, submit or blur. The caret is stored as a byte offset that must stay on a code point
 * boundary, while callers and events count in characters, meaning code points. Insertions and
 * deletions report through changed and emit to the listener; setText, setCursor and caret moves
 * emit nothing.
 */
#include "engine/system/text_input.h"

#include <SDL.h>

namespace engine::system {

namespace {

// A plain pointer shared by all inputs, null when none has the focus. It owns nothing, so the
// destructor must clear it.
TextInput*& focusedInput() {
    static TextInput* input = nullptr;
    return input;
}

// Bytes after the first in a UTF-8 sequence have 10 as their top bits: in "é", C3 A9, that is A9.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at s[i], 0 when invalid.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0)
        n = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        n = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        n = 4, cp = c & 0x07;
    else
        return 0;
    // A sequence cut off by the end of the string is invalid.
    if (i + n > s.size()) return 0;
    // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro sign.
    for (std::size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if (!isContinuation(d)) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// Steps back over one whole code point: in "aé", 3 bytes long, from 3 past the continuation byte
// at 2 to 1.
std::size_t previousBoundary(std::string_view s, std::size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && isContinuation(static_cast<unsigned char>(s[i]))) --i;
    return i;
}

std::size_t nextBoundary(std::string_view s, std::size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && isContinuation(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

}  // namespace

// Counts code points, so a letter followed by a combining accent counts as two.
std::size_t countCharacters(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if (!isContinuation(c)) ++n;
    return n;
}

// A count past the end gives the string's size, which is how setCursor limits its argument.
std::size_t byteOfCharacter(std::string_view s, std::size_t characters) {
    std::size_t i = 0;
    while (i < s.size() && characters > 0) {
        ++i;
        while (i < s.size() && isContinuation(static_cast<unsigned char>(s[i]))) ++i;
        --characters;
    }
    return i;
}

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        if (n == 0) {
            // Only one byte is dropped before trying again, so valid text after a broken sequence
            // survives: 'a', C3, 'b' becomes "ab".
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

TextInput::TextInput(Kind kind) : _kind(kind) {}

// Gives up the focus without an "ended" event, unlike blur.
TextInput::~TextInput() {
    if (hasFocus()) {
        focusedInput() = nullptr;
        SDL_StopTextInput();
    }
}

// Works even when the input is not editable, since _editable limits only user edits.
void TextInput::setText(std::string_view text) {
    _text = validUtf8(text);
    if (_kind == Kind::Field) {
        // A single line holds no line breaks.
        std::erase_if(_text, [](char c) { return c == '\n' || c == '\r'; });
    }
    // The old offset may lie past the new text or inside a character, so the caret goes to the
    // end.
    _cursorByte = _text.size();
    _composition.clear();
}

std::size_t TextInput::cursor() const {
    return countCharacters(std::string_view(_text).substr(0, _cursorByte));
}

void TextInput::setCursor(std::size_t characters) {
    _cursorByte = byteOfCharacter(_text, characters);
}

TextInput* TextInput::focused() {
    return focusedInput();
}

void TextInput::focus() {
    if (hasFocus()) return;
    // The other input must blur first: its blur clears the shared pointer and stops SDL text
    // input, which would undo the two steps below. Its "ended" thus comes before this one's
    // "began".
    if (TextInput* other = focusedInput()) other->blur();
    focusedInput() = this;
    SDL_StartTextInput();
    emit("began");
}

void TextInput::blur() {
    if (!hasFocus()) return;
    // Cleared before emitting, so the listener sees the focus already gone and may give it to
    // another input.
    focusedInput() = nullptr;
    _composition.clear();
    SDL_StopTextInput();
    emit("ended");
}

void TextInput::emit(std::string_view phase, Json fields) {
    if (!_listener) return;
    Json event = {{"name", "userInput"}, {"phase", phase}, {"text", _text}};
    // Extra fields go in last and replace a standard one of the same name.
    for (auto& [key, value] : fields.items()) event[key] = value;
    auto listener = _listener;  // the listener may replace itself
    listener(event);
}

// Called after the edit, so the event's "text" is the new text. Typing "c" after "ab" gives
// oldText "ab", newCharacters "c", startPosition 2 and numDeleted 0.
void TextInput::changed(const std::string& oldText, std::size_t startCharacter, std::string_view added,
                        std::size_t deleted) {
    emit("editing", {{"oldText", oldText},
                     {"newCharacters", std::string(added)},
                     {"startPosition", startCharacter},
                     {"numDeleted", deleted}});
}

void TextInput::insert(std::string_view characters) {
    if (!_editable) return;
    std::string clean = validUtf8(characters);
    if (_kind == Kind::Field) std::erase_if(clean, [](char c) { return c == '\n' || c == '\r'; });
    // A line break typed into a field leaves nothing to insert, and no event is sent.
    if (clean.empty()) return;
    const std::string old = _text;
    // Taken before the edit, as the caret then moves past the new text.
    const std::size_t start = cursor();
    _text.insert(_cursorByte, clean);
    _cursorByte += clean.size();
    changed(old, start, clean, 0);
}

void TextInput::backspace() {
    if (!_editable || _cursorByte == 0) return;
    const std::string old = _text;
    const std::size_t from = previousBoundary(_text, _cursorByte);
    _text.erase(from, _cursorByte - from);
    _cursorByte = from;
    // The caret now stands where the deleted character began. Deleting the "é" of "aé" removes two
    // bytes but reports startPosition 1 and numDeleted 1.
    changed(old, cursor(), "", 1);
}

void TextInput::deleteForward() {
    if (!_editable || _cursorByte >= _text.size()) return;
    const std::string old = _text;
    const std::size_t to = nextBoundary(_text, _cursorByte);
    _text.erase(_cursorByte, to - _cursorByte);
    // The caret keeps its offset; the text after it moves up.
    changed(old, cursor(), "", 1);
}

void TextInput::moveLeft() {
    _cursorByte = previousBoundary(_text, _cursorByte);
}
void TextInput::moveRight() {
    _cursorByte = nextBoundary(_text, _cursorByte);
}

void TextInput::moveHome() {
    if (_kind == Kind::Box) {
        // The search starts one byte before the caret so that a break right at the caret, the end
        // of this line, is not taken for its start. In "ab\ncd" a caret at 5 goes to 3 and one at
        // 2 goes to 0. At 0 the subtraction would wrap round and search the whole text.
        const auto nl = _cursorByte == 0 ? std::string::npos : _text.rfind('\n', _cursorByte - 1);
        _cursorByte = nl == std::string::npos ? 0 : nl + 1;
    } else {
        _cursorByte = 0;
    }
}

void TextInput::moveEnd() {
    if (_kind == Kind::Box) {
        // Lines here end at line breaks, not where the display wraps them. A caret already at a
        // break stays.
        const auto nl = _text.find('\n', _cursorByte);
        _cursorByte = nl == std::string::npos ? _text.size() : nl;
    } else {
        _cursorByte = _text.size();
    }
}

// In a box Enter is an ordinary edit, refused when not editable. A field reports "submitted" in
// either case and keeps the focus.
void TextInput::submit() {
    if (_kind == Kind::Box) {
        insert("\n");
        return;
    }
    emit("submitted");
}

bool TextInput::routeSdlEvent(const SDL_Event& event) {
    TextInput* input = focusedInput();
    return input && input->handle(event);
}

bool TextInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_TEXTINPUT:
            // Cleared before inserting, or a listener redrawing during the "editing" event would
            // show the composed text next to the typed text.
            _composition.clear();
            insert(event.text.text);
            return true;
        case SDL_TEXTEDITING:
            _composition = validUtf8(event.edit.text);
            return true;
        case SDL_KEYDOWN:
            // Editing keys count as used even when they change nothing, such as backspace at the
            // start, so they do not also act in the game.
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    backspace();
                    return true;
                case SDLK_DELETE:
                    deleteForward();
                    return true;
                case SDLK_LEFT:
                    moveLeft();
                    return true;
                case SDLK_RIGHT:
                    moveRight();
                    return true;
                case SDLK_HOME:
                    moveHome();
                    return true;
                case SDLK_END:
                    moveEnd();
                    return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    submit();
                    return true;
                case SDLK_ESCAPE:
                    blur();
                    return true;
                default:
                    return false;  // other keys (F12, shortcuts) stay the game's
            }
        default:
            return false;
    }
}

}  // namespace engine::system
