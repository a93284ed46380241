/*
 * Keeps a visible label in step with a native text field and tells listeners about the phases of
 * the editing. Typed text comes in through userInput, goes through setText to the label and the
 * native field, and leaves as an "editing" notice. Taking the focus turns the framework's keyboard
 * input off, and clearing it turns it on again. The native field's listener holds a bare this, so
 * it is removed before this class blurs or releases its own field.
 */
#include "kivo/stage/props/text_field.h"

#include "engine/display/shape.h"
#include "engine/system/text_input.h"
#include "kivo/core/core.h"
#include "kivo/services/input.h"
#include "kivo/stage/props/visuals/factories.h"

TextField::TextField(std::string_view id, Stage* stage, const Json& definition,
                     std::string_view baseDirectory)
    : Prop(id, stage, definition, baseDirectory) {
    build();
}

TextField::~TextField() {
    // With the listener still set, the "ended" from the blur would call userInput on an object
    // that is already being destroyed.
    if (nativeField) {
        nativeField->setListener(nullptr);
        if (nativeField->hasFocus()) nativeField->blur();
    }
}

Prop::DisplayObjectPtr TextField::_initVisual(Json& v) {
    return prop_visuals::newTextField(v, *this);
}

// Without a numeric maxCharacters there is no limit. With a limit of 5, "abcd" stays as it is and
// "abcde" becomes "bcde".
std::string TextField::limited(std::string text) const {
    const Json& v = getVisualDefinition();
    if (!v.contains("maxCharacters") || !v["maxCharacters"].is_number()) return text;
    const auto limit = v["maxCharacters"].get<double>();
    // Counted in characters, so a letter of several bytes is never cut in two.
    if (static_cast<double>(engine::system::countCharacters(text)) >= limit)
        text.erase(0, engine::system::byteOfCharacter(text, 1));
    return text;
}

void TextField::notify(const Json& notice) {
    // The loop runs over a copy, since a listener may add another one and so reallocate the
    // vector.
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
    return label ? label->text() : std::string();
}

void TextField::appendText(std::string_view text) {
    const std::string oldText = getText();
    // setText sends an "editing" notice of its own; the one below adds the new characters and the
    // old text, so listeners hear twice per append.
    setText(oldText + std::string(text));
    notify(Json{{"phase", "editing"}, {"newCharacters", text}, {"oldText", oldText}, {"text", getText()}});
}

void TextField::submit() {
    // Listeners hear "submitted" first and then "ended", which clearFocus sends.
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
        // Any other phase counts as editing, and a "text" that is missing or not a string empties
        // the field.
        std::string text =
            event.contains("text") && event["text"].is_string() ? event["text"].get<std::string>() : "";
        text = limited(text);
        if (nativeField) nativeField->setText(text);
        setText(text);
    }
}

void TextField::setFocus() {
    // A field that already has the focus is blurred without its listener, so taking the focus
    // again does not submit the text.
    if (nativeField && nativeField->hasFocus()) {
        nativeField->setListener(nullptr);
        nativeField->blur();
    }
    // The keyboard focus is cleared first: a field that had it ends its editing now (and gives
    // the shortcuts back), not when this one takes the focus, after the shortcuts went off.
    if (auto* other = engine::system::TextInput::focused(); other && other != nativeField.get())
        other->blur();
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
    // Fewer than three components change nothing, and a missing fourth means opaque.
    if (colour.size() < 3) return;
    const engine::display::Rgba c{static_cast<float>(colour[0]), static_cast<float>(colour[1]),
                                  static_cast<float>(colour[2]),
                                  colour.size() > 3 ? static_cast<float>(colour[3]) : 1.0f};
    if (box) box->setStrokeColor(c);
    if (label) label->setFillColor(c);
}

void TextField::destroy() {
    // Runs while the native field still exists, and only with the focus, so an idle field sends no
    // "ended".
    if (_focused) clearFocus();
    if (nativeField) {
        nativeField->setListener(nullptr);
        nativeField.reset();
    }
    Prop::destroy();
}
