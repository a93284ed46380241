/*
 * Runs a menu screen or popup from its first show to its destruction. Contents are built on the
 * first show, placed for the present content area, and then fed pointer events and frame updates
 * while visible. newElement puts an element's visual into the screen's group and the element into
 * _elements, the list that input, tap, update and the tab order walk. Focus and highlight are
 * plain pointers to elements, so removeElement must clear them. The link and focus timers are kept
 * by name, because their callbacks use the screen and must be cancelled before it goes.
 */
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
#include "kivo/tools/ui/style.h"

namespace d = engine::display;

namespace {

// Undoes the mute that openLink sets before the browser opens: showing a screen or pressing on one
// brings the sound back. A mute the player chose in the settings stays.
void unmuteUnlessPlayerMuted() {
    if (!::kivo || !::kivo->audio) return;
    if (!settingOn("audioMuted") && ::kivo->audio->isMuted()) ::kivo->audio->unmute();
}

}  // namespace

std::unique_ptr<Screen> Screen::newScreen(std::string_view name) {
    return std::make_unique<Screen>(name);
}

// The group has no parent yet and stays hidden until show. It must exist before the version label
// is made, since newElement inserts the label into it.
Screen::Screen(std::string_view name) : _name(name), _visual(d::newGroup(nullptr)) {
    _visual->isVisible = false;
    // With the dyslexia font the line shrinks as a whole: size 6 becomes 5.1 and width 150 becomes
    // 127.5.
    const double scale = settingOn("accessibilityOpenDyslexicFontEnabled") ? 0.85 : 1;
    std::string version = inCurrentLanguage("|v|");
    version += ::kivo && ::kivo->build ? ::kivo->build->versionNumber() : std::string();
    version += " - " + inCurrentLanguage("|b|");
    version += ::kivo && ::kivo->build ? ::kivo->build->buildNumber() : std::string();
    version += " [" + engine::platform().build + "]";
    _version =
        newLabel({{"text", version}, {"fontSize", 6 * scale}, {"width", 150 * scale}, {"align", "right"}});
    const auto faded = ui::style::palette::faded;
    _version->setColour(faded.r, faded.g, faded.b);
    // A virtual call in a constructor runs the base version, so this places just the version line;
    // a concrete screen's own parts do not exist yet.
    layOut();
}

namespace {

// The six numbers that placement depends on. They are compared exactly, so a resized window or a
// changed safe area makes a layout stale.
std::array<double, 6> areaKey() {
    const auto& a = d::Display::current();
    return {a.contentWidth(),      a.contentHeight(),          a.safeScreenOriginX(),
            a.safeScreenOriginY(), a.safeActualContentWidth(), a.safeActualContentHeight()};
}

}  // namespace

void Screen::layOut() {
    _laidOutFor = areaKey();
    const auto& screen = d::Display::current();
    // A popup's elements stand relative to its centre.
    const double originX = _visual->x, originY = _visual->y;
    if (_version) {
        auto& label = *_version->getVisual();
        // The label is placed by its centre, hence the half width. In a safe area from 0 to 480, a
        // label 150 wide gets x = 480 - 5 - 75 = 400 and ends at 475, 5 short of the edge.
        const double width = label.contentBounds().width();
        label.x = screen.safeScreenOriginX() + screen.safeActualContentWidth() - 5 - width / 2 - originX;
        label.y = footerTop() +
                  (screen.safeScreenOriginY() + screen.safeActualContentHeight() - footerTop()) / 2 - originY;
    }
    layOutSocialButtons();
}

// An empty _laidOutFor differs from any key, so the first call after build lays out even if the
// area is the one the constructor saw.
void Screen::layOutIfStale() {
    if (_isBuilt && _laidOutFor != areaKey()) layOut();
}

double Screen::footerTop() {
    const auto& screen = d::Display::current();
    return screen.safeScreenOriginY() + screen.safeActualContentHeight() - 14;
}

// Both timer callbacks capture this, so they are cancelled first. Elements are shared and may
// outlive the screen, so they are detached before it goes.
Screen::~Screen() {
    if (!_focusTimer.empty()) Pockle.Timer.cancel(_focusTimer);
    if (!_urlTimer.empty()) Pockle.Timer.cancel(_urlTimer);
    for (auto& element : _elements) element->detachScreen();
    _visual->removeSelf();
}

// A concrete build calls this before making its own parts. show skips build once _isBuilt is set,
// so the parts are not made twice.
void Screen::build() {
    _isBuilt = true;
    // The parts made now are placed by the next layOutIfStale.
    _laidOutFor.reset();
}

// The order matters: parts are built, then placed, then made visible, so onShow already finds a
// visible, laid-out screen. Focus is cleared last, which also drops a focus that onShow has set.
void Screen::show(const Json& params) {
    if (!_isBuilt) build();
    layOutIfStale();
    _visual->isVisible = true;
    onShow(params);
    unmuteUnlessPlayerMuted();
    setFocus(nullptr);
}

// Focus is released while the screen is still visible; onHide runs when isVisible already answers
// false.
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

// The listener is used by buttons, check boxes, sliders and images; for the other kinds it is
// dropped. An unknown kind is logged and gives null, with nothing added to the screen.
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
    // The visual goes in at the end of the group, and the element at the end of _elements, so the
    // order of creation is also the order in which events are offered and tab indices given.
    _visual->insert(element->getVisual());
    element->setScreen(this);
    _elements.push_back(element);
    return element;
}

// The cast in this and the following helpers is unchecked: the kind string must name the class
// that is cast to.
std::shared_ptr<elements::Label> Screen::newLabel(Json params) {
    return std::static_pointer_cast<elements::Label>(newElement("label", std::move(params)));
}
std::shared_ptr<elements::Button> Screen::newButton(Json params, ElementListener listener) {
    return std::static_pointer_cast<elements::Button>(
        newElement("button", std::move(params), std::move(listener)));
}
namespace {

// Without a front end the font is an empty object, and the callers' default sizes apply.
Json menuFont(std::string_view role) {
    return ::kivo && ::kivo->frontend ? ::kivo->frontend->getFont(role) : Json::object();
}

// Title size 20 becomes 15 and button size 14 becomes 10.5. The version line has its own factor,
// 0.85.
double dyslexiaScale() {
    return settingOn("accessibilityOpenDyslexicFontEnabled") ? 0.75 : 1;
}

}  // namespace

std::shared_ptr<elements::Label> Screen::newScreenTitle(std::string_view text) {
    const Json font = menuFont("screenTitle");
    constexpr double kWidth = 500;
    auto title = newLabel({{"text", text},
                           {"font", configText(font, "name")},
                           {"fontSize", configNumber(font, "size", 20) * dyslexiaScale()},
                           {"width", kWidth},
                           {"align", "left"}});
    placeScreenTitle(*title);
    return title;
}

// Measures the label as it is now, so it must run again after its text or font changes. Bounds 60
// wide at a safe left edge of 0 give x = 50, which puts the left edge at 20.
void Screen::placeScreenTitle(elements::Label& title) {
    const auto& area = d::Display::current();
    auto& label = *title.getVisual();
    label.x = area.safeScreenOriginX() + 20 + label.contentBounds().width() / 2;
    label.y = area.safeScreenOriginY() + 10 + label.contentBounds().height() / 2;
}

// A button without a back has no size to place it by and stays where it is. Otherwise its bottom
// edge rests on footerTop.
void Screen::placeBackButton(elements::Button& back) {
    if (!back.back()) return;
    const auto& area = d::Display::current();
    back.getVisual()->x = area.safeScreenOriginX() + 20 + back.back()->width() / 2;
    back.getVisual()->y = footerTop() - back.back()->height() / 2;
}

// The factors multiply: size 14 with the dyslexia font and a fontScale of 0.8 gives 14 * 0.75 *
// 0.8 = 8.4.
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

// The pointers are cleared before the erase, which may release the last reference. Loops in input,
// tap and update walk copies of the list, so an element may be removed from within its own
// callback.
void Screen::removeElement(const Element* element) {
    if (_focus == element) _focus = nullptr;
    if (_highlightedElement == element) _highlightedElement = nullptr;
    std::erase_if(_elements, [element](const ElementPtr& e) { return e.get() == element; });
}

// Passing null clears the focus. Setting the same element again skips the unhighlight, so its
// highlight does not flicker off.
void Screen::setFocus(Element* element) {
    if (_focus && _focus != element) {
        _focus->unhighlight();
        _focus->isFocus = false;
    }
    _focus = element;
    if (element) element->isFocus = true;
}

// While a manual index is set, an element at another index is refused and the present highlight
// stays. Null passes the check and clears the highlight.
void Screen::setHighlightedElement(Element* element, bool manuallySelected) {
    if (_currentIndex && element && !element->isThisMyTabIndex(*_currentIndex)) return;
    if (_highlightedElement && _highlightedElement != element) _highlightedElement->unhighlight();
    if (element) element->highlight(manuallySelected);
    _highlightedElement = element;
}

// The order of this list becomes the tab order in update. The pointers own nothing, so use them
// before elements can be removed.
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

// The result tells whether the screen claims the event, not whether an element used it: a press on
// empty space still returns true and goes no further. The first element that takes the event ends
// the walk and gets the focus.
bool Screen::input(const Json& event) {
    const bool open = ::kivo && ::kivo->frontend && ::kivo->frontend->isOpen();
    if (!isVisible() || (!open && !_isPopup)) return false;
    bool taken = false;
    // A listener may destroy elements; walk a copy.
    const auto elements = _elements;
    for (const auto& element : elements) {
        if (element->isDestroyed() || !offersEventTo(*element, event)) continue;
        if (element->input(event)) {
            // The listener may have destroyed its own element; focusing it then would leave _focus
            // pointing at a removed one.
            if (!element->isDestroyed()) setFocus(element.get());
            taken = true;
            break;
        }
    }
    if (!taken) setFocus(nullptr);
    // Runs after the elements had the event. A link mutes on "released", so the press that begins
    // the same click does not undo its mute.
    if (event.value("phase", std::string()) == "justPressed") unmuteUnlessPlayerMuted();
    return true;
}

// Unlike input, a tap goes to the whole list without stopping at a taker, and it does not ask
// whether the menus are open.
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
    // Old indices are wiped first so that a control hidden since the last frame keeps none. A
    // button, a label, a hidden slider and a check box end up as 1, none, none and 2.
    for (const auto& e : _elements) e->tabIndex.reset();
    int index = 0;
    for (Element* e : getSelectableElements()) e->tabIndex = ++index;
    const auto elements = _elements;
    for (const auto& element : elements) {
        if (element->isDestroyed()) continue;
        // An element that returns true ends the updates of those behind it for this frame;
        // onUpdate still runs.
        if (element->update(dt)) break;
    }
    onUpdate();
    // Repeated on each update, so a group inserted later does not stay above the visible screen.
    _visual->toFront();
}

// Leaves an existing focus alone. If a manual index is set but matches no selectable control,
// nothing is focused.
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
    // The element may be destroyed during the 250 ms wait, so the timer holds it weakly and does
    // not keep it alive.
    std::weak_ptr<Element> weak = target->weak_from_this();
    if (!_focusTimer.empty()) Pockle.Timer.cancel(_focusTimer);
    _focusTimer = Pockle.Timer.performWithDelay(
        250,
        [this, weak](const Json&) {
            // The timer has fired, so its name is dropped; otherwise the destructor or the next
            // popup would cancel a finished timer.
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
    // With a home address and a nickname the link leads to the player's support page, without a
    // nickname to the home page. Without a home address it stays empty and its button is hidden
    // below.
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
    // Patreon must stay last: layOutSocialButtons recognises it by its position, not by its id.
    std::vector<Link> links = {{"facebook", "|Facebook|", setting("linkFacebook")},
                               {"twitter", "|Twitter|", setting("linkTwitter")},
                               {"bluesky", "|Bluesky|", setting("linkBluesky")},
                               {"discord", "|Discord|", setting("linkDiscord")},
                               {"web", "|Website|", web},
                               {"newsletter", "|Newsletter|", home.empty() ? "" : home + "newsletter"},
                               {"patreon", "|Patreon|", setting("linkPatreon")}};
    for (const auto& link : links) {
        // The listener outlives the links vector, so it captures its own copy of the address.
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
        // A link without an address would only mute the game.
        if (address.empty()) button->hide();
        _social.push_back(button);
    }
    // Placed at once, since layOutIfStale would skip them while the content area is unchanged.
    layOutSocialButtons();
}

// The first button supplies the row's height and stands in for the width of a button without a
// back, so nothing is placed until it has one.
void Screen::layOutSocialButtons() {
    if (_social.empty() || !_social.front()->back() || !::kivo || !::kivo->frontend) return;
    Frontend& host = *::kivo->frontend;
    const Json font = host.getFont("social");
    const auto& screen = d::Display::current();
    const Json offset = font.value("offset", Json::object());
    const double offX = configNumber(offset, "x", 0), offY = configNumber(offset, "y", 0);
    const bool dyslexic = settingOn("accessibilityOpenDyslexicFontEnabled");
    const bool dropPatreon = Pockle.Device.isSteam() || Pockle.Device.isOSX();
    const double width = _social.front()->back()->width(), height = _social.front()->back()->height();
    double x, y;
    if (host.placeSocialButtonsAtBottom()) {
        x = screen.safeScreenOriginX() + 10 + width / 2 + (dyslexic ? 20 : 0);
        y = footerTop() - height / 2 - offY;
    } else {
        // x is the centre of the first button in a full row. With a safe area 600 wide, buttons 40
        // wide and no offset, x = 600 - 200 - 65 = 335: the row starts at 315 and seven buttons
        // end at 595.
        x = screen.safeScreenOriginX() + screen.safeActualContentWidth() - 5 * width - 65 + offX -
            (dyslexic ? 20 : 0);
        y = screen.safeScreenOriginY() + height + offY;
    }
    // The links that are offered, touching, left to right; the row ends where the full row of
    // seven would end.
    std::vector<std::shared_ptr<elements::Button>> shown;
    for (std::size_t i = 0; i < _social.size(); ++i) {
        const bool patreon = i + 1 == _social.size();
        // Hidden before the visibility test, so it drops out of the row just like a link without
        // an address.
        if (patreon && dropPatreon) _social[i]->hide();
        if (_social[i]->isVisible()) shown.push_back(_social[i]);
    }
    // full counts hidden buttons too. In the 600-wide example one hidden button gives full 280 and
    // used 240, so the top row starts 40 further right, at 355, and still ends at 595. The bottom
    // row keeps its left start.
    double full = 0, used = 0;
    for (const auto& button : _social) full += button->back() ? button->back()->width() : width;
    for (const auto& button : shown) used += button->back() ? button->back()->width() : width;
    double left = x - width / 2;
    if (!host.placeSocialButtonsAtBottom()) left += full - used;
    // Kept inside the window whatever its width.
    left = std::min(left, screen.safeScreenOriginX() + screen.safeActualContentWidth() - 5 - used);
    // Applied last, so the left margin wins when the row is wider than the window: 240 of buttons
    // in a width of 200 start at 5 and run over the right edge.
    left = std::max(left, screen.safeScreenOriginX() + 5);
    for (const auto& button : shown) {
        const double w = button->back() ? button->back()->width() : width;
        button->getVisual()->x = left + w / 2;
        button->getVisual()->y = y;
        left += w;
    }
}

// Ignored while another link is being opened, while the menus are closed, or when the address is
// empty; the mute comes after these checks, so a refused link leaves the sound on.
void Screen::openLink(std::string_view address) {
    const bool open = ::kivo && ::kivo->frontend && ::kivo->frontend->isOpen();
    if (_openingURL || !open || address.empty()) return;
    if (::kivo->audio) ::kivo->audio->mute();
    if (!_urlTimer.empty()) Pockle.Timer.cancel(_urlTimer);
    // Stays set until the timer fires, so a second release in between opens nothing.
    _openingURL = true;
    std::string url(address);
    _urlTimer = Pockle.Timer.performWithDelay(
        1,
        [this, url](const Json&) {
            _urlTimer.clear();
            _openingURL = false;
            // Settings cannot hold a ":", so the addresses are kept without their scheme.
            engine::system::openUrl(url.rfind("http", 0) == 0 ? url : "https://" + url);
        },
        1);
}
