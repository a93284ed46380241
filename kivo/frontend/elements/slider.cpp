/*
 * Shows a value between two arrows and lets the pointer change it, either within a numeric range
 * or along a list of entries. The range decides the mode: with "values" it is a list, optionally
 * of colours, otherwise numeric. input() follows a press through to its release, and the changes
 * it makes go through setValue(), directly or by way of step(). update() derives text, fill and
 * colours from _value, so a new value needs no drawing of its own. manuallyPress() sends made-up
 * pointer events through the same input() path.
 */
#include "kivo/frontend/elements/slider.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/display/factory.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/element_colours.h"
#include "kivo/frontend/screen.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/services/fonts.h"
#include "kivo/services/language.h"
#include "kivo/tools/ui/style.h"

namespace d = engine::display;

namespace {
d::Paint noFill() {
    d::Paint paint;
    paint.kind = d::Paint::Kind::None;
    return paint;
}
}  // namespace

namespace elements {

namespace {

// "crossFade" as the words "Cross Fade".
std::string inWords(const std::string& value) {
    // The cast to unsigned char is needed because isupper and toupper are undefined for negative
    // char values, which bytes of UTF-8 text can be.
    std::string out;
    for (char c : value) {
        if (std::isupper(static_cast<unsigned char>(c))) out += ' ';
        out += c;
    }
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// Corner list of a triangle around the origin: size 10 pointing right gives the tip (6.5, 0) and
// the back corners (-6.5, 5.5) and (-6.5, -5.5). That makes it 1.3 * s wide, the figure the
// constructor's layout uses.
std::vector<double> arrow(double s, bool pointingRight) {
    const double k = pointingRight ? 1 : -1;
    return {k * 0.65 * s, 0, -k * 0.65 * s, 0.55 * s, -k * 0.65 * s, -0.55 * s};
}

// Reads a colour from a hex string, with or without "#", or from an array of at least three
// numbers. The result is opaque, so a fourth array number is ignored; with hex set, anything but a
// string gives nullopt.
std::optional<d::Rgba> colourOf(const Json& value, bool hex) {
    if (hex || value.is_string()) {
        if (!value.is_string()) return std::nullopt;
        std::string text = value.get<std::string>();
        if (!text.empty() && text[0] == '#') text.erase(0, 1);
        auto rgb = pockle::ColourLibrary::hexToRGB(text);
        if (!rgb || rgb->size() < 3) return std::nullopt;
        return d::Rgba{static_cast<float>((*rgb)[0]), static_cast<float>((*rgb)[1]),
                       static_cast<float>((*rgb)[2]), 1};
    }
    if (value.is_array() && value.size() >= 3 && value[0].is_number() && value[1].is_number() &&
        value[2].is_number())
        return d::Rgba{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), 1};
    return std::nullopt;
}

}  // namespace

std::shared_ptr<Slider> Slider::newSlider(const Json& params, ElementListener listener) {
    auto slider = std::make_shared<Slider>(params, std::move(listener));
    // Set silently, so unlike the check box the slider does not report its starting value.
    slider->setValue(params.is_object() ? params.value("value", Json()) : Json(), true);
    return slider;
}

Slider::Slider(const Json& params, ElementListener listener)
    : Element("slider", d::newGroup(nullptr), params, std::move(listener)) {
    _group = std::static_pointer_cast<d::Group>(_visual);
    _range = params.is_object() && params.value("range", Json()).is_object()
                 ? params["range"]
                 : Json{{"min", 0}, {"max", 1}, {"increment", 0.05}};
    const double s = configNumber(params, "size", 10);
    const double x = configNumber(params, "x", 0), y = configNumber(params, "y", 0);
    constexpr double outline = 1;
    const double arrowWidth = 1.3 * s;
    const double boxWidth = 5 * arrowWidth;
    // x is the centre of the right arrow and the rest is laid out leftwards from it. With size 10
    // and x 0 the box is 65 wide, from -74 to -9, and the left arrow is centred at -83, with gaps
    // of 2.5 on both sides of the box.
    const double boxRight = x - 0.65 * s - 2.5;
    const double boxCentre = boxRight - boxWidth / 2;
    const double leftX = boxRight - boxWidth - 2.5 - 0.65 * s;

    _fill = d::newRect(_group.get(), boxRight - boxWidth, y, boxWidth - outline, s - 2 * outline);
    // Anchored at its left edge, so that changing xScale makes the fill grow to the right.
    _fill->anchorX = 0;
    _fill->setFillColor(ui::style::palette::brass);
    _box = d::newRect(_group.get(), boxCentre, y, boxWidth, s);
    // Over the value fill, so only a tint.
    _box->setFillColor({1, 1, 1, 0.08f});
    _box->setStrokeColor(ui::style::palette::parchment);
    _box->setStrokeWidth(outline);
    d::Text::Options options;
    const std::string font = configText(params, "font");
    options.font = ::kivo && ::kivo->fonts && !font.empty() ? ::kivo->fonts->get(font) : font;
    options.fontSize = configNumber(params, "fontSize", 8);
    options.width = boxWidth;
    options.align = "center";
    _text = d::newText(_group.get(), options, boxCentre, y);
    auto makeArrow = [&](double ax, bool right, std::shared_ptr<d::Polygon>& shape,
                         std::shared_ptr<d::Polygon>& mark) {
        shape = d::newPolygon(_group.get(), ax, y, arrow(s, right));
        shape->setFill(noFill());
        shape->setStrokeColor(ui::style::palette::parchment);
        shape->setStrokeWidth(outline);
        mark = d::newPolygon(_group.get(), ax + (right ? -outline : outline), y, arrow(s / 2, right));
        mark->setFillColor(ui::style::palette::amber);
        mark->isVisible = false;
    };
    makeArrow(x, true, _right, _rightMark);
    makeArrow(leftX, false, _left, _leftMark);
}

// Each arrow is its own point of interest. Both ids are kept because getPOIPosition() finds the
// arrow by comparing against them.
void Slider::setScreen(Screen* screen) {
    Element::setScreen(screen);
    const std::string id = _id.is_string() ? _id.get<std::string>() : _id.is_number() ? _id.dump() : "";
    _rightId = "slider-increment-" + (id.empty() ? Pockle.Random.uuid() : id) + "-" + _uuid;
    _leftId = "slider-decrement-" + (id.empty() ? Pockle.Random.uuid() : id) + "-" + _uuid;
    registerPointOfInterest(_right, _rightId);
    registerPointOfInterest(_left, _leftId);
}

bool Slider::isNumeric() const {
    return !_range.contains("values");
}

bool Slider::isColourList() const {
    return _range.contains("values") && _range.value("colours", false);
}

// A list entry may be a bare value or an object with "value" and "display"; this gives the bare
// value in both cases.
Json Slider::plainValue(const Json& entry) const {
    return entry.is_object() && entry.contains("value") ? entry["value"] : entry;
}

// The position counts from 1, and 0 means the value is not in the list, so one step forward from
// an unknown value lands on the first entry.
int Slider::positionInList() const {
    const Json& values = _range.value("values", Json::array());
    if (!values.is_array()) return 0;
    const bool componentWise = isColourList() && !_range.value("hex", false);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Json plain = plainValue(values[i]);
        if (componentWise) {
            // Only the components the entry has are compared, so the value [1, 0, 0, 1] matches
            // the entry [1, 0, 0].
            if (plain.is_array() && _value.is_array() && plain.size() <= _value.size()) {
                bool same = true;
                for (std::size_t c = 0; c < plain.size(); ++c) same = same && plain[c] == _value[c];
                if (same) return static_cast<int>(i) + 1;
            }
        } else if (plain == _value) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// A numeric slider turns anything that is not a number into 0 and then clamps it to the range.
// List values are stored as given, without a check that the list holds them. _value is written
// before the report, so a listener can already read it.
void Slider::setValue(Json value, bool silent) {
    if (isNumeric()) {
        const double v = value.is_number() ? value.get<double>() : 0;
        const double clamped = std::clamp(v, configNumber(_range, "min", 0), configNumber(_range, "max", 1));
        // Steps of 0.05 add up to 0.15000000000000002 and the like; the store keeps the
        // number the player sees.
        value = std::isfinite(clamped) ? std::round(clamped * 1e9) / 1e9 : configNumber(_range, "min", 0);
    }
    _value = std::move(value);
    if (!silent) report("valueChanged", _value);
}

// Colour lists wrap and other lists stop at their ends: in a list of five, a step forward from 5
// gives 1 for colours and stays at 5 otherwise. setValue() runs either way, so a step against the
// end still reports "valueChanged".
void Slider::step(int d) {
    if (isNumeric()) {
        const double increment = configNumber(_range, "increment", 1);
        setValue((_value.is_number() ? _value.get<double>() : 0) + increment * d);
        return;
    }
    const Json& values = _range["values"];
    const int count = values.is_array() ? static_cast<int>(values.size()) : 0;
    // An empty list has to leave here, before values[p - 1] is read.
    if (count == 0) return;
    int p = positionInList() + d;
    if (isColourList()) {
        if (p > count) p = 1;
        if (p < 1) p = count;
    } else {
        p = std::clamp(p, 1, count);
    }
    setValue(plainValue(values[p - 1]));
}

// Tests the bounding rectangle in content coordinates, edges included, so the corners beside an
// arrow's triangle count as hits.
bool Slider::pointIn(const d::DisplayObjectPtr& object, double x, double y) const {
    const auto b = object->contentBounds();
    return x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax;
}

bool Slider::input(const Json& event) {
    Element::input(event);
    if (_destroyed || !event.is_object() || !isVisible()) return false;
    const double x = event.value("x", 0.0), y = event.value("y", 0.0);
    if (!event.contains("x") || !pointIn(_group, x, y)) return false;
    const std::string phase = event.value("phase", std::string());
    // Holds the slider through the reports below, whose listeners may destroy it; hence the
    // _destroyed checks after them.
    auto self = weak_from_this().lock();
    if (phase == "justPressed") {
        report("pressed");
        if (_destroyed) return true;
        if (_screen) _screen->setFocus(this);
        _dragging = true;
        if (pointIn(_right, x, y)) {
            _rightMark->isVisible = true;
            // The press only records the direction and lights the mark; the step itself waits for
            // the release.
            _direction = 1;
        } else if (pointIn(_left, x, y)) {
            _leftMark->isVisible = true;
            _direction = -1;
        }
        return true;
    }
    // Without a press that began here, the event is taken but changes nothing.
    if (!_dragging) return true;
    if (pointIn(_box, x, y)) {
        if (isNumeric()) {
            const auto b = _box->contentBounds();
            // In a box 65 wide, a pointer 20 from the left gives f = 0.308. With range 0 to 1 and
            // increment 0.05 that is 6.15 steps, rounded to 6, so v becomes 0.3. The lower limit
            // on the width avoids a division by zero.
            const double f = (x - b.xMin) / std::max(b.width(), 1e-9);
            _fill->xScale = std::max(f, 0.001);
            const double min = configNumber(_range, "min", 0), max = configNumber(_range, "max", 1);
            double v = min + f * (max - min);
            if (_range.contains("increment")) {
                const double inc = configNumber(_range, "increment", 1);
                if (inc > 0) v = std::round(v / inc) * inc;
            }
            // Rounding to a step can leave the range, which setValue() corrects by clamping.
            setValue(v);
        } else if (phase == "justReleased") {
            const Json& values = _range["values"];
            const int count = values.is_array() ? static_cast<int>(values.size()) : 0;
            if (count > 0) {
                int p = positionInList() + 1;
                if (p > count) p = 1;
                setValue(plainValue(values[p - 1]));
            }
        }
        if (_destroyed) return true;
    }
    if (phase == "justReleased") {
        if (_screen && _screen->getFocus() == this) _screen->setFocus(nullptr);
        _dragging = false;
        report("released");
        if (_destroyed) return true;
        // For an arrow "valueChanged" follows "released", whereas a release over the box reports
        // the value first.
        if (_direction != 0) step(_direction);
        _rightMark->isVisible = _leftMark->isVisible = false;
        _direction = 0;
    }
    return true;
}

// A value that is no readable colour leaves the box as it was. The fixed alpha of 0.75 replaces
// the faint tint from the constructor.
void Slider::colourBox() {
    auto colour = colourOf(_value, _range.value("hex", false));
    if (!colour) return;
    d::Rgba c = frontend_colours::modeColour(*colour);
    c.a = 0.75f;
    _box->setFillColor(c);
}

bool Slider::update(double dt) {
    Element::update(dt);
    std::string shown;
    if (_value.is_object() && _value.contains("display"))
        shown = inCurrentLanguage(configText(_value, "display"));
    else if (_value.is_string())
        shown = inCurrentLanguage(_value.get<std::string>());
    else if (_value.is_number())
        shown = _value.dump();
    if (!isNumeric() && !isColourList()) {
        for (const auto& entry : _range["values"]) {
            if (!entry.is_object() || !entry.contains("display")) continue;
            const Json& v = entry["value"];
            // Compared as text, so a value of 2 shown as "2" finds the entry whose value is the
            // number 2 and takes its display label.
            const std::string asText = v.is_string() ? v.get<std::string>() : v.dump();
            if (asText == shown) shown = inCurrentLanguage(configText(entry, "display"));
        }
    }
    if (_value.is_string()) shown = inCurrentLanguage(inWords(_value.get<std::string>()));
    _text->setText(shown);
    _box->setStrokeColor(_isHighlighted ? frontend_colours::primary() : ui::style::palette::parchment);
    if (isColourList()) colourBox();
    if (isNumeric()) {
        _text->isVisible = false;
        _fill->isVisible = true;
        const double min = configNumber(_range, "min", 0), max = configNumber(_range, "max", 1);
        const double v = _value.is_number() ? _value.get<double>() : 0;
        // An empty range counts as full, which avoids dividing by zero; the clamp below keeps the
        // scale above zero at the minimum.
        const double f = max > min ? (v - min) / (max - min) : 1;
        _fill->xScale = std::clamp(f, 0.001, 1.0);
    } else {
        _text->isVisible = true;
        _fill->isVisible = isColourList();
        _fill->xScale = 1;
    }
    // With the cursor disabled the arrows keep the outline colour they last had.
    if (Pockle.Cursor.isEnabled()) {
        const auto cursor = Pockle.Cursor.getPosition();
        const auto primary = frontend_colours::modeColour(frontend_colours::primary());
        const auto white = frontend_colours::modeColour(ui::style::palette::parchment);
        _right->setStrokeColor(pointIn(_right, cursor.x, cursor.y) ? primary : white);
        _left->setStrokeColor(pointIn(_left, cursor.x, cursor.y) ? primary : white);
    }
    return false;
}

void Slider::refreshModeFilter() {
    if (isColourList() && !settingOn("graphicsUseSnapshots")) colourBox();
}

std::optional<d::Point> Slider::getPOIPosition(std::string_view id) const {
    if (id == _rightId) return _right->localToContent(0, 0);
    if (id == _leftId) return _left->localToContent(0, 0);
    return std::nullopt;
}

// Plays a click at the arrow's centre: the press goes in now and the release follows from a timer,
// so the mark stays lit for a moment and the step happens on the release. Any direction other than
// "left" means right.
void Slider::manuallyPress(std::string_view direction) {
    const auto& arrowShape = direction == "left" ? _left : _right;
    const auto at = arrowShape->localToContent(0, 0);
    input({{"x", at.x}, {"y", at.y}, {"phase", "justPressed"}, {"wasTouch", false}});
    if (_destroyed) return;
    if (_screen) _screen->setHighlightedElement(this, true);
    // The timer holds only a weak reference, so a pending release does not keep the slider alive.
    std::weak_ptr<Element> weak = weak_from_this();
    _pressTimer = Pockle.Timer.performWithDelay(
        50,
        [weak, at](const Json&) {
            auto self = std::static_pointer_cast<Slider>(weak.lock());
            if (!self || self->isDestroyed()) return;
            self->input({{"x", at.x}, {"y", at.y}, {"phase", "justReleased"}, {"wasTouch", false}});
            // The release may change what is highlighted, so the slider is highlighted again after
            // it.
            if (!self->isDestroyed() && self->getScreen())
                self->getScreen()->setHighlightedElement(self.get(), true);
        },
        1, _pressTimer);
}

void Slider::destroy() {
    // Cancelled before the base class tears down, so that no delayed release is left pending.
    if (!_pressTimer.empty()) Pockle.Timer.cancel(_pressTimer);
    Element::destroy();
}

}  // namespace elements
