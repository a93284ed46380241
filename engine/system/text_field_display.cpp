/*
 * Draws an editable text field from display objects that the constructor builds once and refresh
 * then keeps in step with the TextInput. Input events, the enterFrame listener, taps and the text,
 * placeholder and font setters all end in refresh. It compares the string and caret byte with
 * those last shown, and only on a difference, or when _dirty is set, sets the text or calls
 * layoutCaret, which measures with SDL_ttf and scrolls. The caret's blinking is worked out on
 * every call.
 */
#include "engine/system/text_field_display.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/display/display.h"
#include "engine/display/fonts.h"
#include "engine/runtime/runtime.h"

namespace engine::system {

namespace {

// Text is rasterised at the content scale; measure at the same size so the caret meets the
// glyphs.
double rasterScale() {
    return std::max(1.0, display::Display::current().contentScale());
}

// Measures with a font opened at raster size and divides by scale to answer in content units: at
// scale 2 a 14 unit font is opened at 28, and 40 measured pixels are 20 units.
struct Metrics {
    TTF_Font* font = nullptr;
    double scale = 1;
    double width(const std::string& s) const {
        int w = 0, h = 0;
        // A missing font, empty text or failed measurement counts as no width, which puts the
        // caret at the start.
        if (!font || s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
        return w / scale;
    }
    double lineHeight(double fontSize) const {
        // Without a font the line height is estimated: 14 gives 16.8.
        return font ? std::max(1, TTF_FontLineSkip(font)) / scale : fontSize * 1.2;
    }
};

Metrics metricsFor(std::string_view fontName, double fontSize) {
    Metrics m;
    m.scale = rasterScale();
    auto& fonts = display::Fonts::instance();
    // Font sizes are whole numbers of at least 1, so 14 at scale 1.5 opens at 21.
    m.font = fonts.openOrDefault(fonts.resolve(fontName),
                                 std::max(1, static_cast<int>(std::lround(fontSize * m.scale))));
    return m;
}

}  // namespace

TextFieldDisplay::TextFieldDisplay(Kind kind, double width, double height)
    : _input(kind), _width(std::max(0.0, width)), _height(std::max(0.0, height)) {
    _background = std::make_shared<display::Rect>(_width, _height);
    _background->setFillColor({1, 1, 1, 1});
    _background->setStrokeColor({0.55f, 0.55f, 0.6f, 1});
    _background->setStrokeWidth(1);
    insert(_background);

    // The padding comes off both sides: a width of 200 leaves 192 inside. Very small fields stop
    // at 0.
    double innerW = std::max(0.0, _width - 2 * kPadding), innerH = std::max(0.0, _height - 2 * kPadding);
    _clip = std::make_shared<display::Container>(innerW, innerH);
    insert(_clip);

    // The anchor is the left middle for a field and the top left for a box. layoutCaret positions
    // both texts on that basis, so the two must change together.
    auto makeText = [&](display::Rgba colour) {
        display::Text::Options o;
        o.fontSize = _fontSize;
        if (kind == Kind::Box) o.width = std::max(1.0, innerW);
        auto t = std::make_shared<display::Text>(o);
        t->anchorX = 0;
        t->anchorY = kind == Kind::Box ? 0 : 0.5;
        t->setFillColor(colour);
        _clip->insert(t);
        return t;
    };
    _placeholder = makeText({0.6f, 0.6f, 0.62f, 1});
    _text = makeText({0.1f, 0.1f, 0.12f, 1});

    _caret = std::make_shared<display::Rect>(1, _fontSize);
    _caret->setFillColor({0.1f, 0.1f, 0.12f, 1});
    _caret->isVisible = false;
    _clip->insert(_caret);

    // This callback and the two listeners below capture this, so the destructor has to detach
    // them.
    _input.setListener([this](const Json& event) { onInputEvent(event); });
    _frameListenerId = runtime().events().addEventListener("enterFrame", [this](const Json&) {
        refresh();
        return false;
    });
    _tapListenerId = runtime().events().addEventListener("tap", [this](const Json& e) { return onTap(e); });
    refresh();
}

TextFieldDisplay::~TextFieldDisplay() {
    runtime().events().removeEventListener(_frameListenerId);
    runtime().events().removeEventListener(_tapListenerId);
    _input.setListener(nullptr);  // losing the focus as we go tells no one
}

// The model's setText emits no event, so the display is updated here. Resetting the time shows the
// caret solid even when the text is the same.
void TextFieldDisplay::setText(std::string_view text) {
    _input.setText(text);
    _lastChangeMs = runtime().timeMs();
    refresh();
}

void TextFieldDisplay::setPlaceholder(std::string_view text) {
    _placeholderText = std::string(text);
    _placeholder->setText(_placeholderText);
    // refresh compares only the typed text and the caret, so a new placeholder has to be flagged.
    _dirty = true;
    refresh();
}

void TextFieldDisplay::setFont(std::string_view font, double size) {
    // A new string is made before the assignment, so font may be a view of _font itself, as it is
    // when setFontSize calls.
    _font = std::string(font);
    _fontSize = std::max(1.0, size);
    for (auto* t : {_text.get(), _placeholder.get()}) {
        t->setFont(_font);
        t->setFontSize(_fontSize);
    }
    // The text is unchanged but its widths are not; without the flag the caret would keep its old
    // place and height.
    _dirty = true;
    refresh();
}

void TextFieldDisplay::setFontSize(double size) {
    setFont(_font, size);
}

void TextFieldDisplay::setTextColor(display::Rgba colour) {
    // Colours do not affect the layout, so no refresh is needed. The placeholder keeps its own
    // grey.
    _text->setFillColor(colour);
    _caret->setFillColor(colour);
}

void TextFieldDisplay::setBackgroundColor(display::Rgba colour) {
    _background->setFillColor(colour);
}

void TextFieldDisplay::refresh() {
    // What is being composed shows at the caret, ahead of being typed.
    const std::string& text = _input.text();
    // The model counts the cursor in characters, the string in bytes. With "éa", the cursor at 1
    // and "xy" being composed, the cursor byte is 2, the shown string "éxya" and the caret byte 4.
    std::size_t cursorByte = byteOfCharacter(text, _input.cursor());
    std::string shown = text;
    shown.insert(cursorByte, _input.composition());
    std::size_t caretByte = cursorByte + _input.composition().size();

    if (_dirty || shown != _shown || caretByte != _shownCaret) {
        // A caret that merely moved needs a new layout but not new text.
        if (shown != _shown || _dirty) _text->setText(shown);
        _placeholder->isVisible = shown.empty() && !_placeholderText.empty();
        // A font or placeholder change alone does not restart the blinking. The comparison must
        // come before _shown is overwritten below.
        if (shown != _shown || caretByte != _shownCaret) _lastChangeMs = runtime().timeMs();
        layoutCaret(shown, caretByte);
        _shown = std::move(shown);
        _shownCaret = caretByte;
        _dirty = false;
    }
    // Solid right after a change, then blinking.
    bool on = static_cast<long>((runtime().timeMs() - _lastChangeMs) / kBlinkMs) % 2 == 0;
    // With kBlinkMs at 500, 700 ms after a change gives 1, which is odd and hides the caret; 1100
    // ms gives 2 and shows it again.
    _caret->isVisible = _input.hasFocus() && on;
}

// Finds the caret's place in the unscrolled text, adjusts the scroll to keep it visible, then
// positions both texts and the caret. caretByte must lie on a character boundary of shown, as it
// is used to cut the string for measuring.
void TextFieldDisplay::layoutCaret(const std::string& shown, std::size_t caretByte) {
    const Metrics m = metricsFor(_font, _fontSize);
    const double innerW = _clip->width(), innerH = _clip->height();
    const double lineH = m.lineHeight(_fontSize);
    double caretX = 0, caretY = 0;  // from the top left of the text (box) or its left middle (field)
    if (_input.kind() == Kind::Field) {
        caretX = m.width(shown.substr(0, caretByte));
    } else {
        // Find the wrapped line holding the caret: lines come from the text in order, minus the
        // break characters between them.
        const auto& lines = _text->lines();
        std::size_t pos = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            std::size_t at = pos;
            if (i > 0 && at < shown.size()) {
                // A line break always separates; a space only where the wrap swallowed it.
                if (shown[at] == '\n' ||
                    (shown[at] == ' ' && (line.empty() || shown.compare(at, line.size(), line) != 0)))
                    ++at;
            }
            std::size_t end = std::min(at + line.size(), shown.size());
            // A caret at a line's end stays on that line instead of moving to the next one's
            // start. The last line takes whatever is left; with no lines the caret stays at 0, 0.
            if (caretByte <= end || i + 1 == lines.size()) {
                std::size_t col = caretByte > at ? std::min(caretByte - at, line.size()) : 0;
                caretX = m.width(line.substr(0, col));
                caretY = static_cast<double>(i) * lineH;
                break;
            }
            pos = end;
        }
    }

    // Keep the caret inside: scroll sideways in a field, up and down in a box.
    const double caretW = std::max(1.0, _fontSize / 14);
    // The scroll is kept between calls and moves only when the caret would leave the view. With
    // innerW 192 and caretW 1, a caret at 250 scrolls to -59 and shows at 191; moved back to 30 it
    // would be at -29, so the scroll becomes -30.
    if (caretX + _scrollX > innerW - caretW) _scrollX = innerW - caretW - caretX;
    if (caretX + _scrollX < 0) _scrollX = -caretX;
    if (_scrollX > 0) _scrollX = 0;
    if (_input.kind() == Kind::Box) {
        // A box wraps its text, so it scrolls only up and down.
        _scrollX = 0;
        if (caretY + lineH + _scrollY > innerH) _scrollY = innerH - lineH - caretY;
        // Checked after the lower edge, so when a line is taller than the box its top stays in
        // view.
        if (caretY + _scrollY < 0) _scrollY = -caretY;
        if (_scrollY > 0) _scrollY = 0;
    }

    // Positions inside the clip are measured from its centre, so the top left corner is at minus
    // half the size.
    const double left = -innerW / 2, top = -innerH / 2;
    if (_input.kind() == Kind::Field) {
        _text->x = _placeholder->x = left + _scrollX;
        _text->y = _placeholder->y = 0;
        _caret->setSize(caretW, lineH);
        // The caret rectangle is placed by its centre, hence the half width here and the half
        // height for a box below.
        _caret->x = left + _scrollX + caretX + caretW / 2;
        _caret->y = 0;
    } else {
        _text->x = _placeholder->x = left;
        _text->y = top + _scrollY;
        _placeholder->y = top;
        _caret->setSize(caretW, lineH);
        _caret->x = left + caretX + caretW / 2;
        _caret->y = top + _scrollY + caretY + lineH / 2;
    }
}

void TextFieldDisplay::onInputEvent(const Json& event) {
    refresh();
    if (!_listener) return;
    auto listener = _listener;  // it may replace itself
    listener(event);
}

bool TextFieldDisplay::onTap(const Json& event) {
    // Taps come from the runtime's global events, so a field that is in no group or takes no hits
    // has to turn them away itself.
    if (!parent() || !receivesHits()) return false;
    double x = event.value("x", 0.0), y = event.value("y", 0.0);
    // A tap elsewhere leaves the focus as it is.
    if (!_background->containsContentPoint(x, y)) return false;
    _input.focus();
    refresh();
    return true;
}

namespace {
// Shared by both factories, which differ only in the kind they pass.
std::shared_ptr<TextFieldDisplay> make(display::Group* parent, TextInput::Kind kind, double x, double y,
                                       double width, double height) {
    auto field = std::make_shared<TextFieldDisplay>(kind, width, height);
    field->x = x;
    field->y = y;
    if (parent)
        parent->insert(field);
    else
        display::Display::current().stage()->insert(field);
    return field;
}
}  // namespace

std::shared_ptr<TextFieldDisplay> newTextField(display::Group* parent, double x, double y, double width,
                                               double height) {
    return make(parent, TextInput::Kind::Field, x, y, width, height);
}

std::shared_ptr<TextFieldDisplay> newTextBox(display::Group* parent, double x, double y, double width,
                                             double height) {
    return make(parent, TextInput::Kind::Box, x, y, width, height);
}

}  // namespace engine::system
