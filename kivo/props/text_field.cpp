/*
 * Keeps a text in three places, the prop's own _text, the drawn label and an optional native
 * field, and tells listeners about each phase of editing. Native events enter through userInput,
 * which turns them into a "began" notice, a submit or a new text. setFocus and clearFocus attach
 * and detach the native listener around focus changes, so the field's own events do not echo the
 * notices sent here. The game's keyboard input is off while the field has focus.
 */
#include "kivo/props/text_field.h"

#include "engine/display/shape.h"
#include "kivo/core.h"
#include "kivo/input.h"
#include "kivo/props/visuals/factories.h"

namespace {

// Bytes of the first UTF-8 character of text (1 for a stray continuation byte).
std::size_t firstCharacterLength(const std::string& text) {
    // The leading byte announces the length, but only continuation bytes that are really there are
    // counted. For "é", bytes C3 A9, the lead gives 2 and A9 confirms it; C3 followed by a plain
    // letter gives 1.
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t n = 1;
    if ((lead & 0xE0) == 0xC0)
        n = 2;
    else if ((lead & 0xF0) == 0xE0)
        n = 3;
    else if ((lead & 0xF8) == 0xF0)
        n = 4;
    std::size_t i = 1;
    while (i < n && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    return i;
}

std::size_t countCharacters(const std::string& text) {
    // Each character has exactly one byte that is not a continuation byte, so counting those
    // counts characters: "aé" is three bytes and gives 2.
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

TextField::TextField(std::string_view id, Stage* stage, const Json& definition,
                     std::string_view baseDirectory)
    : Prop(id, stage, definition, baseDirectory) {
    build();
}

TextField::~TextField() {
    // The native field's listener holds this, and blurring can raise an event, so the listener
    // goes first.
    if (nativeField) {
        nativeField->setListener(nullptr);
        if (nativeField->hasFocus()) nativeField->blur();
    }
}

Prop::DisplayObjectPtr TextField::_initVisual(Json& v) {
    return prop_visuals::newTextField(v, *this);
}

std::string TextField::limited(std::string text) const {
    const Json& v = getVisualDefinition();
    // Without a numeric maxCharacters in the visual definition the text passes unchanged.
    if (!v.contains("maxCharacters") || !v["maxCharacters"].is_number()) return text;
    const auto limit = v["maxCharacters"].get<double>();
    // Counted in characters, so a letter of several bytes is never cut in two.
    if (static_cast<double>(countCharacters(text)) >= limit) text.erase(0, firstCharacterLength(text));
    return text;
}

void TextField::notify(const Json& notice) {
    // The loop runs over a copy, so a listener may add or remove listeners while it is being
    // called.
    auto listeners = _listeners;
    for (auto& l : listeners) l(notice);
}

void TextField::setText(std::string_view text) {
    _text = limited(std::string(text));
    if (label) label->setText(_text);
    if (nativeField) nativeField->setText(_text);
    notify(Json{{"phase", "editing"}, {"text", getText()}});
}

std::string TextField::getText() const {
    // The label is the source of the reported text, so a field without a label reports an empty
    // one even when _text is filled.
    return label ? label->text() : std::string();
}

void TextField::appendText(std::string_view text) {
    const std::string oldText = getText();
    setText(oldText + std::string(text));
    notify(Json{{"phase", "editing"}, {"newCharacters", text}, {"oldText", oldText}, {"text", getText()}});
}

void TextField::submit() {
    // Listeners hear "submitted" before the "ended" that clearFocus sends, while the text is still
    // in place.
    notify(Json{{"phase", "submitted"}});
    clearFocus();
}

void TextField::userInput(const Json& event) {
    const std::string phase = event.value("phase", "");
    if (phase == "began") {
        notify(Json{{"phase", "began"}});
    } else if (phase == "ended" || phase == "submitted") {
        submit();
    } else {
        // Other phases carry the whole new text, not just the typed part. A missing or non-text
        // value counts as empty and clears the field.
        std::string text =
            event.contains("text") && event["text"].is_string() ? event["text"].get<std::string>() : "";
        text = limited(text);
        if (nativeField) nativeField->setText(text);
        setText(text);
    }
}

void TextField::setFocus() {
    // A field that already has focus is released silently first, so pressing it again does not
    // count as a submit.
    if (nativeField && nativeField->hasFocus()) {
        nativeField->setListener(nullptr);
        nativeField->blur();
    }
    _focused = true;
    notify(Json{{"phase", "began"}});
    if (::kivo && ::kivo->input) ::kivo->input->disableKeyboard();
    if (nativeField) {
        // Focus first: the field's own "began" would repeat the notice above.
        nativeField->focus();
        nativeField->setListener([this](const Json& e) { userInput(e); });
    }
}

void TextField::clearFocus() {
    notify(Json{{"phase", "ended"}});
    if (::kivo && ::kivo->input) ::kivo->input->enableKeyboard();
    _focused = false;
    if (nativeField) {
        // Stop listening first: the field's own "ended" would submit again.
        nativeField->setListener(nullptr);
        if (nativeField->hasFocus()) nativeField->blur();
    }
}

void TextField::onPress(const Point&) {
    setFocus();
}

void TextField::setSize(double size) {
    if (label) label->setFontSize(size);
}

double TextField::getSize() const {
    return label ? label->fontSize() : 0;
}

void TextField::setTextColor(const std::vector<double>& colour) {
    // Fewer than three components are ignored, and a missing fourth means opaque. The box outline
    // takes the same colour as the text.
    if (colour.size() < 3) return;
    const engine::display::Rgba c{static_cast<float>(colour[0]), static_cast<float>(colour[1]),
                                  static_cast<float>(colour[2]),
                                  colour.size() > 3 ? static_cast<float>(colour[3]) : 1.0f};
    if (box) box->setStrokeColor(c);
    if (label) label->setFillColor(c);
}

void TextField::destroy() {
    // Only a focused field sends "ended" and gives the keyboard back here. This has to come before
    // the native field is released, since clearFocus still uses it.
    if (_focused) clearFocus();
    if (nativeField) {
        nativeField->setListener(nullptr);
        nativeField.reset();
    }
    Prop::destroy();
}
