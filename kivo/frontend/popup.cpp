/*
 * Builds a message panel from a parameter record: a frame, a title or title image, a caption and a
 * row of buttons, all placed from the panel's centre. layOut() puts that centre in the middle of
 * the content area, and build() makes the contents from the stored parameters and the front end's
 * fonts. A button press goes to the listener given at construction, while callBack() reports to
 * the separate callback that is set for a showing.
 */
#include "kivo/frontend/popup.h"

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/elements/image.h"
#include "kivo/frontend/frontend.h"
#include "kivo/tools/ui/style.h"

namespace d = engine::display;

namespace {

// All or nothing: fewer than three entries, or one that is not a number, give the whole fallback.
// [1, 0, 0] gets alpha 1, and [1, 0, 0, 0.5] keeps its 0.5.
d::Rgba colourParam(const Json& params, std::string_view key, d::Rgba fallback) {
    const Json& c = params.value(std::string(key), Json());
    if (!c.is_array() || c.size() < 3) return fallback;
    for (const auto& v : c)
        if (!v.is_number()) return fallback;
    return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() > 3 ? c[3].get<float>() : 1.0f};
}

Json font(std::string_view role) {
    return ::kivo && ::kivo->frontend ? ::kivo->frontend->getFont(role) : Json::object();
}

}  // namespace

std::unique_ptr<Popup> Popup::newPopup(std::string_view name, const Json& params, PopupListener listener) {
    return std::make_unique<Popup>(name, params, std::move(listener));
}

Popup::Popup(std::string_view name, const Json& params, PopupListener listener)
    : Screen(name), _params(params.is_object() ? params : Json::object()), _listener(std::move(listener)) {
    _isPopup = true;
    // Called from the constructor, this runs Popup's own version; an override in a derived class
    // is not reached.
    layOut();
}

void Popup::layOut() {
    const auto& screen = d::Display::current();
    _visual->x = screen.contentCenterX();
    _visual->y = screen.contentCenterY();
    Screen::layOut();
}

void Popup::build() {
    Screen::build();
    const double width = configNumber(_params, "width", 300), height = configNumber(_params, "height", 125);
    const bool dyslexic = settingOn("accessibilityOpenDyslexicFontEnabled");
    // The shared frame, unless the popup asks for colours of its own.
    _back = ui::style::newPanel(_visual.get(), width, height);
    _back->setCornerRadius(configNumber(_params, "cornerRadius", ui::style::frameRadius));
    if (_params.contains("backColour")) _back->setFillColor(colourParam(_params, "backColour", {0, 0, 0, 1}));
    if (_params.contains("strokeColour"))
        _back->setStrokeColor(colourParam(_params, "strokeColour", ui::style::palette::brass));
    _back->setStrokeWidth(configNumber(_params, "strokeWidth", ui::style::frameWidth));
    const double top = -height / 2, bottom = height / 2;
    const double titleOffset = configNumber(_params, "titleOffset", 0);

    const Json titleImage = _params.value("titleImage", Json());
    if (titleImage.is_object()) {
        const double h = configNumber(titleImage, "height", 0);
        // Puts the image's upper edge on the panel's: with a panel height of 125, an image height
        // of 40 and no offset, y is -62.5 + 20 = -42.5. The dyslexic setting lifts it by another
        // half height.
        double y = top + titleOffset + h / 2;
        if (dyslexic) y -= h / 2;
        newImage({{"path", configText(titleImage, "path")},
                  {"width", configNumber(titleImage, "width", 0)},
                  {"height", h},
                  {"x", 0},
                  {"y", y}});
    } else if (_params.contains("title")) {
        const Json titleFont = font("screenTitle");
        const double size = configNumber(titleFont, "size", 10) * 0.75;
        _title = newLabel({{"text", configText(_params, "title")},
                           {"font", configText(titleFont, "name")},
                           {"fontSize", size},
                           {"width", width},
                           {"align", "center"},
                           {"x", 0}});
        // Measured once the label exists, since its height depends on the font and the wrapping; y
        // is therefore set last.
        const double h = _title->getVisual()->contentBounds().height();
        double y = top + h + titleOffset;
        if (dyslexic) y -= h / 2;
        _title->getVisual()->y = y;
    }

    const Json textFont = font("screenText");
    double captionSize = configNumber(_params, "captionFontSize", 0);
    // An explicit size wins, then the screenText size, then half the screenTitle size. getFont()
    // always fills in a size, so the last case is for the empty record given without a front end:
    // 20 / 2 = 10.
    if (captionSize <= 0) {
        if (textFont.contains("size") && textFont["size"].is_number())
            captionSize = textFont["size"].get<double>();
        else
            captionSize = configNumber(font("screenTitle"), "size", 20) / 2;
    }
    if (dyslexic) captionSize *= 0.7;
    // Made even when there is no caption text, because setCaption() writes to it without a check.
    _caption = newLabel({{"text", configText(_params, "caption")},
                         {"font", configText(textFont, "name")},
                         {"fontSize", captionSize},
                         {"width", width * configNumber(_params, "captionWidthScale", 1)},
                         {"align", "center"},
                         {"x", 0},
                         {"y", 0}});
    if (_params.contains("captionColour")) {
        const auto c = colourParam(_params, "captionColour", {1, 1, 1, 1});
        _caption->setColour(c.r, c.g, c.b, c.a);
    }

    const Json labels = _params.value("buttons", Json::array());
    if (!labels.is_array() || labels.empty()) return;
    const Json buttonFont = font("button");
    double buttonSize = configNumber(buttonFont, "size", 10) * 0.75;
    if (dyslexic) buttonSize *= 0.75;
    const double buttonWidth = configNumber(_params, "buttonWidth", 60);
    // Centres the row: two buttons 60 wide start at -60, so their centres fall at -60 + 60 * 0.5 =
    // -30 and -60 + 60 * 1.5 = 30. Ids count from 1, hence the half taken off below.
    const double rowLeft = -buttonWidth * static_cast<double>(labels.size()) / 2;
    int id = 0;
    for (const auto& label : labels) {
        ++id;
        auto button = newButton({{"id", id},
                                 {"label",
                                  {{"text", label.is_string() ? label.get<std::string>() : std::string()},
                                   {"font", configText(buttonFont, "name")},
                                   {"fontSize", buttonSize},
                                   {"width", buttonWidth},
                                   {"align", "center"},
                                   {"yOffset", 0.5}}}},
                                [this](const ElementEvent& e) {
                                    if (_listener) _listener(*this, e);
                                });
        const double h = button->back() ? button->back()->height() : 0;
        button->getVisual()->x = rowLeft + buttonWidth * (id - 0.5);
        button->getVisual()->y = bottom - h;
        _buttons.push_back(button);
    }
}

// The index is passed on as given, and the phase is "released" in every case. Without a callback
// nothing happens.
void Popup::callBack(int index) const {
    // A copy: the callback may show this popup again with another one.
    auto callback = _callback;
    if (callback) callback(Json{{"phase", "released"}, {"index", index}});
}

void Popup::setCaption(std::string_view text) {
    // _caption does not exist before build(). The new words are not stored in _params, so another
    // build() would start from the configured caption again.
    if (!_isBuilt) build();
    // Untranslated: the caller gives the words to show.
    _caption->text()->setText(text);
}
