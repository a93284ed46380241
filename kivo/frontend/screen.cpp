#include "kivo/frontend/screen.h"

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/log.h"
#include "engine/platform/profile.h"
#include "engine/system/url_opener.h"
#include "kivo/core/build.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/game.h"
#include "kivo/frontend/elements/button.h"
#include "kivo/frontend/elements/check_box.h"
#include "kivo/frontend/elements/image.h"
#include "kivo/frontend/elements/label.h"
#include "kivo/frontend/elements/scrollview.h"
#include "kivo/frontend/elements/slider.h"
#include "kivo/frontend/elements/text_field.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/services/audio.h"
#include "kivo/services/language.h"
#include "kivo/tools/hud.h"

namespace d = engine::display;

namespace {

void unmuteUnlessPlayerMuted() {
    if (!::kivo || !::kivo->audio) return;
    if (!settingOn("audioMuted") && ::kivo->audio->isMuted()) ::kivo->audio->unmute();
}

}  // namespace

std::unique_ptr<Screen> Screen::newScreen(std::string_view name) {
    return std::make_unique<Screen>(name);
}

Screen::Screen(std::string_view name) : _name(name), _visual(d::newGroup(nullptr)) {
    _visual->isVisible = false;
    const auto& screen = d::Display::current();
    const double scale = settingOn("accessibilityOpenDyslexicFontEnabled") ? 0.85 : 1;
    std::string version = inCurrentLanguage("|v|");
    version += ::kivo && ::kivo->build ? ::kivo->build->versionNumber() : std::string();
    version += " - " + inCurrentLanguage("|b|");
    version += ::kivo && ::kivo->build ? ::kivo->build->buildNumber() : std::string();
    version += " [" + engine::platform().build + "]";
    const double width = 150 * scale;
    newLabel({{"text", version},
              {"fontSize", 6 * scale},
              {"width", width},
              {"align", "right"},
              {"x", screen.safeScreenOriginX() + screen.safeActualContentWidth() - 5 - width / 2},
              {"y", screen.safeScreenOriginY() + screen.actualContentHeight() - 8}});
}

Screen::~Screen() {
    if (!_focusTimer.empty()) Pockle.Timer.cancel(_focusTimer);
    if (!_urlTimer.empty()) Pockle.Timer.cancel(_urlTimer);
    for (auto& element : _elements) element->detachScreen();
    _visual->removeSelf();
}

void Screen::build() {
    _isBuilt = true;
}

void Screen::show(const Json& params) {
    if (!_isBuilt) build();
    _visual->isVisible = true;
    onShow(params);
    unmuteUnlessPlayerMuted();
    setFocus(nullptr);
}

void Screen::hide() {
    setFocus(nullptr);
    _visual->isVisible = false;
    onHide();
}

void Screen::toggle() {
    if (isVisible())
        hide();
    else
        show();
}

ElementPtr Screen::newElement(std::string_view kind, Json params, ElementListener listener) {
    if (!params.is_object()) params = Json::object();
    ElementPtr element;
    if (kind == "label")
        element = elements::Label::newLabel(params);
    else if (kind == "button")
        element = elements::Button::newButton(params, std::move(listener));
    else if (kind == "scrollview")
        element = elements::Scrollview::newScrollview(params);
    else if (kind == "checkBox")
        element = elements::CheckBox::newCheckBox(params, std::move(listener));
    else if (kind == "slider")
        element = elements::Slider::newSlider(params, std::move(listener));
    else if (kind == "textField")
        element = elements::TextField::newTextField(params);
    else if (kind == "image")
        element = elements::Image::newImage(params, std::move(listener));
    if (!element) {
        engine::print("Front end: no element kind " + std::string(kind));
        return nullptr;
    }
    _visual->insert(element->getVisual());
    element->setScreen(this);
    _elements.push_back(element);
    return element;
}

std::shared_ptr<elements::Label> Screen::newLabel(Json params) {
    return std::static_pointer_cast<elements::Label>(newElement("label", std::move(params)));
}
std::shared_ptr<elements::Button> Screen::newButton(Json params, ElementListener listener) {
    return std::static_pointer_cast<elements::Button>(
        newElement("button", std::move(params), std::move(listener)));
}
namespace {

Json menuFont(std::string_view role) {
    return ::kivo && ::kivo->frontend ? ::kivo->frontend->getFont(role) : Json::object();
}

double dyslexiaScale() {
    return settingOn("accessibilityOpenDyslexicFontEnabled") ? 0.75 : 1;
}

}  // namespace

std::shared_ptr<elements::Label> Screen::newScreenTitle(std::string_view text) {
    const auto& area = d::Display::current();
    const Json font = menuFont("screenTitle");
    constexpr double kWidth = 500;
    auto title = newLabel({{"text", text},
                           {"font", configText(font, "name")},
                           {"fontSize", configNumber(font, "size", 20) * dyslexiaScale()},
                           {"width", kWidth},
                           {"align", "left"}});
    auto& label = *title->getVisual();
    label.x = area.safeScreenOriginX() + 20 + kWidth / 2;
    label.y = area.safeScreenOriginY() + 10 + label.contentBounds().height() / 2;
    return title;
}

std::shared_ptr<elements::Button> Screen::newMenuButton(std::string_view id, std::string_view text,
                                                        ElementListener listener, double fontScale) {
    const Json font = menuFont("button");
    return newButton({{"id", id},
                      {"label",
                       {{"text", text},
                        {"font", configText(font, "name")},
                        {"fontSize", configNumber(font, "size", 14) * dyslexiaScale() * fontScale},
                        {"align", "left"},
                        {"xBuffer", 4.5},
                        {"xOffset", 2.5},
                        {"yOffset", 0.5}}}},
                     std::move(listener));
}

std::shared_ptr<elements::Scrollview> Screen::newScrollview(Json params) {
    return std::static_pointer_cast<elements::Scrollview>(newElement("scrollview", std::move(params)));
}
std::shared_ptr<elements::CheckBox> Screen::newCheckBox(Json params, ElementListener listener) {
    return std::static_pointer_cast<elements::CheckBox>(
        newElement("checkBox", std::move(params), std::move(listener)));
}
std::shared_ptr<elements::Slider> Screen::newSlider(Json params, ElementListener listener) {
    return std::static_pointer_cast<elements::Slider>(
        newElement("slider", std::move(params), std::move(listener)));
}
std::shared_ptr<elements::TextField> Screen::newTextField(Json params) {
    return std::static_pointer_cast<elements::TextField>(newElement("textField", std::move(params)));
}
std::shared_ptr<elements::Image> Screen::newImage(Json params, ElementListener listener) {
    return std::static_pointer_cast<elements::Image>(
        newElement("image", std::move(params), std::move(listener)));
}

void Screen::removeElement(const Element* element) {
    if (_focus == element) _focus = nullptr;
    if (_highlightedElement == element) _highlightedElement = nullptr;
    std::erase_if(_elements, [element](const ElementPtr& e) { return e.get() == element; });
}

void Screen::setFocus(Element* element) {
    if (_focus && _focus != element) {
        _focus->unhighlight();
        _focus->isFocus = false;
    }
    _focus = element;
    if (element) element->isFocus = true;
}

void Screen::setHighlightedElement(Element* element, bool manuallySelected) {
    if (_currentIndex && element && !element->isThisMyTabIndex(*_currentIndex)) return;
    if (_highlightedElement && _highlightedElement != element) _highlightedElement->unhighlight();
    if (element) element->highlight(manuallySelected);
    _highlightedElement = element;
}

std::vector<Element*> Screen::getSelectableElements() const {
    std::vector<Element*> out;
    if (!isVisible()) return out;
    for (const auto& e : _elements) {
        const auto& type = e->getType();
        if ((type == "button" || type == "checkBox" || type == "slider") && e->isVisible())
            out.push_back(e.get());
    }
    return out;
}

bool Screen::input(const Json& event) {
    const bool open = ::kivo && ::kivo->frontend && ::kivo->frontend->isOpen();
    if (!isVisible() || (!open && !_isPopup)) return false;
    bool taken = false;
    // A listener may destroy elements; walk a copy.
    const auto elements = _elements;
    for (const auto& element : elements) {
        if (element->isDestroyed()) continue;
        if (element->input(event)) {
            if (!element->isDestroyed()) setFocus(element.get());
            taken = true;
            break;
        }
    }
    if (!taken) setFocus(nullptr);
    if (event.value("phase", std::string()) == "justPressed") unmuteUnlessPlayerMuted();
    return true;
}

bool Screen::tap(const Json& event) {
    if (!isVisible()) return false;
    const auto elements = _elements;
    for (const auto& element : elements)
        if (!element->isDestroyed()) element->tap(event);
    return true;
}

void Screen::update(double dt) {
    if (!isVisible()) return;
    if (!keepHudVisible && ::kivo && ::kivo->hud) ::kivo->hud->hide();
    for (const auto& e : _elements) e->tabIndex.reset();
    int index = 0;
    for (Element* e : getSelectableElements()) e->tabIndex = ++index;
    const auto elements = _elements;
    for (const auto& element : elements) {
        if (element->isDestroyed()) continue;
        if (element->update(dt)) break;
    }
    onUpdate();
    _visual->toFront();
}

void Screen::onPopupClose() {
    if (!isVisible() || _focus) return;
    const auto selectable = getSelectableElements();
    Element* target = nullptr;
    for (Element* e : selectable) {
        if (!_currentIndex || e->isThisMyTabIndex(*_currentIndex)) {
            target = e;
            break;
        }
    }
    if (!target) return;
    std::weak_ptr<Element> weak = target->weak_from_this();
    if (!_focusTimer.empty()) Pockle.Timer.cancel(_focusTimer);
    _focusTimer = Pockle.Timer.performWithDelay(
        250,
        [this, weak](const Json&) {
            _focusTimer.clear();
            auto element = weak.lock();
            if (!element || element->isDestroyed() || element->getScreen() != this) return;
            setFocus(element.get());
            setHighlightedElement(element.get());
        },
        1);
}

void Screen::addSocialButtons() {
    if (Pockle.Device.isConsole() || !::kivo || !::kivo->frontend) return;
    Frontend& host = *::kivo->frontend;
    const Json font = host.getFont("social");
    const double size =
        configNumber(font, "size", 10) * (settingOn("accessibilityOpenDyslexicFontEnabled") ? 0.75 : 1);
    const std::string home =
        Pockle.Settings.get("linkHome").is_string() ? Pockle.Settings.get("linkHome").get<std::string>() : "";
    std::string web = home;
    if (!home.empty()) {
        const auto nickname = ::kivo->game ? ::kivo->game->getNickname() : std::nullopt;
        if (nickname) web = home + "support/" + *nickname;
    }
    auto setting = [](const char* key) {
        const Json v = Pockle.Settings.get(key);
        return v.is_string() ? v.get<std::string>() : std::string();
    };
    struct Link {
        const char* id;
        const char* label;
        std::string address;
    };
    std::vector<Link> links = {{"facebook", "|Facebook|", setting("linkFacebook")},
                               {"twitter", "|Twitter|", setting("linkTwitter")},
                               {"bluesky", "|Bluesky|", setting("linkBluesky")},
                               {"discord", "|Discord|", setting("linkDiscord")},
                               {"web", "|Website|", web},
                               {"newsletter", "|Newsletter|", home.empty() ? "" : home + "newsletter"},
                               {"patreon", "|Patreon|", setting("linkPatreon")}};
    const bool dropPatreon = Pockle.Device.isSteam() || Pockle.Device.isOSX();
    const auto& screen = d::Display::current();
    const Json offset = font.value("offset", Json::object());
    const double offX = configNumber(offset, "x", 0), offY = configNumber(offset, "y", 0);
    const bool dyslexic = settingOn("accessibilityOpenDyslexicFontEnabled");
    std::vector<std::shared_ptr<elements::Button>> made;
    for (const auto& link : links) {
        std::string address = link.address;
        auto button = newButton({{"id", link.id},
                                 {"label",
                                  {{"text", link.label},
                                   {"font", configText(font, "name")},
                                   {"fontSize", size},
                                   {"align", "center"},
                                   {"xBuffer", 10}}}},
                                [this, address](const ElementEvent& e) {
                                    if (e.phase == "released") openLink(address);
                                });
        made.push_back(button);
    }
    if (made.empty() || !made.front()->back()) return;
    const double width = made.front()->back()->width(), height = made.front()->back()->height();
    double x, y;
    if (host.placeSocialButtonsAtBottom()) {
        x = screen.safeScreenOriginX() + 10 + width / 2 + (dyslexic ? 20 : 0);
        y = screen.safeScreenOriginY() + screen.actualContentHeight() - height - 5 - offY;
    } else {
        x = screen.safeScreenOriginX() + screen.safeActualContentWidth() - 5 * width - 65 + offX -
            (dyslexic ? 20 : 0);
        y = screen.safeScreenOriginY() + height + offY;
    }
    // Touching, left to right.
    std::vector<double> centres;
    double left = x - width / 2;
    for (const auto& button : made) {
        const double w = button->back() ? button->back()->width() : width;
        centres.push_back(left + w / 2);
        left += w;
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        made[i]->getVisual()->y = y;
        made[i]->getVisual()->x = centres[i];
    }
    // Without the patreon link each other link takes the place of the one after it, so the row
    // keeps its order and ends where the full row ends.
    if (dropPatreon) {
        for (std::size_t i = 0; i + 1 < made.size(); ++i) made[i]->getVisual()->x = centres[i + 1];
        made.back()->hide();
    }
}

void Screen::openLink(std::string_view address) {
    const bool open = ::kivo && ::kivo->frontend && ::kivo->frontend->isOpen();
    if (_openingURL || !open) return;
    if (::kivo->audio) ::kivo->audio->mute();
    if (!_urlTimer.empty()) Pockle.Timer.cancel(_urlTimer);
    _openingURL = true;
    std::string url(address);
    _urlTimer = Pockle.Timer.performWithDelay(
        1,
        [this, url](const Json&) {
            _urlTimer.clear();
            _openingURL = false;
            if (url.empty()) {
                engine::print("Front end: no address set for this link");
                return;
            }
            // Settings cannot hold a ":", so the addresses are kept without their scheme.
            engine::system::openUrl(url.rfind("http", 0) == 0 ? url : "https://" + url);
        },
        1);
}
