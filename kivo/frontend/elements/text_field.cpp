/*
 * Feeds typed text from a native input field into a box and a label drawn on the display. A press
 * inside the box selects the element, which focuses the native field and turns the keyboard
 * shortcuts off; lower() is the common way back, reached from deselect(), destroy() and, except on
 * Android, the field's own events. Each update() trims the native text first and then copies it to
 * the label and to the public text, so the native field is the source of both.
 */
#include "kivo/frontend/elements/text_field.h"

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/services/input.h"
#include "kivo/tools/ui/style.h"

namespace d = engine::display;

namespace elements {

namespace {

bool onPhone() {
    return Pockle.Device.isIOS() || Pockle.Device.isAndroid();
}

}  // namespace

std::shared_ptr<TextField> TextField::newTextField(const Json& params) {
    return std::make_shared<TextField>(params);
}

TextField::TextField(const Json& params)
    : Element("textfield", d::newGroup(nullptr), nullptr, nullptr),
      _params(params.is_object() ? params : Json::object()),
      _field(std::make_unique<engine::system::TextInput>()) {
    auto group = std::static_pointer_cast<d::Group>(_visual);
    const double x = configNumber(_params, "x", 0), y = configNumber(_params, "y", 0);
    const double width = configNumber(_params, "width", 100), height = configNumber(_params, "height", 20);
    _box = d::newRect(group.get(), x, y, width, height);
    _box->setFillColor(ui::style::palette::parchment);
    _box->setStrokeColor({0.5f, 0.5f, 0.5f, 1});
    _box->setStrokeWidth(0);
    // Hidden or not, the box's bounds serve input() as the area to press.
    _box->isVisible = !onPhone();
    d::Text::Options options;
    options.fontSize = 18;
    options.width = width;
    options.height = height;
    options.align = "center";
    _drawn = d::newText(group.get(), options, x, y);
    _drawn->setFillColor(ui::style::palette::night);
    // The callback captures this, so destroy() and the destructor both take it off the field
    // before the element goes.
    _field->setListener([this](const Json& event) {
        const std::string phase = event.value("phase", std::string());
        if (phase == "began" && !Pockle.Device.isAndroid()) raise();
        if ((phase == "ended" || phase == "submitted") && !Pockle.Device.isAndroid()) lower();
        if (event.contains("text") && event["text"].is_string()) text = event["text"].get<std::string>();
    });
}

TextField::~TextField() {
    if (_field) _field->setListener(nullptr);
}

void TextField::select() {
    _selected = true;
    _field->focus();
    if (::kivo && ::kivo->input) ::kivo->input->disableKeyboard();
}

void TextField::deselect() {
    lower();
    _selected = false;
    _field->blur();
}

void TextField::raise() {
    if (Pockle.Device.isDesktop() || Pockle.Device.isWeb()) return;
    d::Display::current().stage()->y = -130;
}

void TextField::lower() {
    // The old state is kept and the flag cleared before blur(). Should blurring report an end of
    // editing and come back in here, the inner call finds the flag false and only the outer one
    // turns the shortcuts on.
    const bool wasSelected = _selected;
    _selected = false;
    if (_field->hasFocus()) _field->blur();
    d::Display::current().stage()->y = 0;
    if (wasSelected && ::kivo && ::kivo->input) ::kivo->input->enableKeyboard();
}

bool TextField::input(const Json& event) {
    Element::input(event);
    if (_destroyed || !event.is_object() || event.value("phase", std::string()) != "justPressed")
        return false;
    const auto b = _box->contentBounds();
    const double x = event.value("x", 0.0), y = event.value("y", 0.0);
    if (x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax) select();
    return false;
}

bool TextField::update(double dt) {
    Element::update(dt);
    if (_selected) {
        _box->setStrokeWidth(2);
        _box->setStrokeColor(ui::style::palette::amber);
    } else if (_isHighlighted) {
        _box->setStrokeWidth(1);
        _box->setStrokeColor(ui::style::palette::brass);
    } else {
        _box->setStrokeWidth(0);
    }
    if (_params.contains("maxCharacters") && _params["maxCharacters"].is_number()) {
        // Counted in characters, so a cut never splits a multi-byte character.
        const auto limit = static_cast<std::size_t>(std::max(0.0, _params["maxCharacters"].get<double>()));
        const std::string& typed = _field->text();
        // With a limit of 5, "héllo!" has 6 characters in 7 bytes; the cut falls at byte 6 and
        // leaves "héllo".
        if (engine::system::countCharacters(typed) > limit)
            _field->setText(typed.substr(0, engine::system::byteOfCharacter(typed, limit)));
    }
    _drawn->setText(_field->text());
    // Anything written to text from outside lasts only until the next update.
    text = _drawn->text();
    return false;
}

void TextField::destroy() {
    if (_destroyed) return;
    // Runs first, so that an element destroyed while selected still puts the stage back and turns
    // the shortcuts on again.
    lower();
    _field->setListener(nullptr);
    _field->blur();
    Element::destroy();
}

}  // namespace elements
