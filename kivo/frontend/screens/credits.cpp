/*
 * Shows the credits as a list that scrolls by itself until the player takes over. The
 * configuration is read on construction, and build turns its items into rows of a scrollview. Each
 * frame update stores the time step and Screen::update then calls onUpdate, which moves the list.
 * onShow puts the list back at its starting position for a new visit.
 */
#include "kivo/frontend/screens/credits.h"

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/log.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/services/language.h"

namespace d = engine::display;

namespace {

// Only ASCII letters change, so names written in UTF-8 stay whole.
std::string upperCase(std::string text) {
    // Bytes outside a to z are left alone, so "café" becomes "CAFé".
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Translated first: an upper-cased key ("|MUSIC|") names no translation.
std::string headingOf(const Json& item) {
    // Without a language service the key itself is shown.
    auto translated = [](const std::string& key) {
        return ::kivo && ::kivo->language ? ::kivo->language->get(key) : key;
    };
    // A title takes precedence over the category. A category that is neither text nor null is
    // shown as its JSON text, so 3 becomes "3"; null gives an empty heading.
    const Json& title = item.value("title", Json());
    if (title.is_string()) return upperCase(translated(title.get<std::string>()));
    const Json& category = item.value("category", Json());
    if (category.is_string()) return upperCase(translated(category.get<std::string>()));
    return category.is_null() ? std::string() : upperCase(category.dump());
}

}  // namespace

Credits::Credits() : Credits(readGameConfig("credits", true)) {}

Credits::Credits(Json config) : Screen("credits"), _config(std::move(config)) {
    // Anything but an object is replaced by an empty one, so the later lookups by key have an
    // object to work on.
    if (!_config.is_object()) _config = Json::object();
}

Credits::~Credits() {
    if (!_cancelTimer.empty()) Pockle.Timer.cancel(_cancelTimer);
}

void Credits::build() {
    Screen::build();
    _titleAndBack = titled_screen::addTitleAndBack(*this, "|Credits|");
    // Must exist before buildLines, which measures it and adds the rows to it.
    _creditsGroup = newScrollview();

    _scrollSpeed = configNumber(_config, "scrollSpeed", kDefaultScrollSpeed);
    const Json& items = _config.value("items", Json());
    // A configuration with content but no list is logged; an empty one just leaves the screen
    // without lines.
    if (items.is_array())
        buildLines(items);
    else if (!_config.empty())
        engine::print("File error: game/config/credits.cfg has no list of items");
}

void Credits::layOut() {
    Screen::layOut();
    titled_screen::layOut(_titleAndBack);
    if (_creditsGroup) _creditsGroup->getVisual()->x = d::Display::current().contentCenterX();
}

void Credits::buildLines(const Json& items) {
    const auto& area = d::Display::current();
    const Json font = ::kivo && ::kivo->frontend ? ::kivo->frontend->getFont("credit") : Json::object();
    const std::string fontName = configText(font, "name");
    const double size =
        configNumber(font, "size", 10) * (settingOn("accessibilityOpenDyslexicFontEnabled") ? 0.65 : 1);
    // The narrow width applies below a content width of about 747: 480 gives 180 and so 210, while
    // 800 gives 300 and so 280.
    const double lineWidth = area.contentWidth() / 2 * 0.75 < 280 ? 210 : 280;
    const auto list = std::static_pointer_cast<d::Group>(_creditsGroup->getVisual());
    bool first = true;
    Json previous;
    for (const auto& item : items) {
        if (!item.is_object()) continue;
        const Json category = item.value("category", Json());
        // Compares with the item just before, so items of one category must stand together in the
        // file; a category that comes back later gets a second heading.
        const bool headed = first || category != previous;
        first = false;
        previous = category;

        auto row = d::newGroup(nullptr);
        double lineY = 10;
        if (headed) {
            auto heading = elements::Label::newLabel({{"text", headingOf(item)},
                                                      {"font", fontName},
                                                      {"fontSize", size * 1.1},
                                                      {"width", 200},
                                                      {"align", "left"},
                                                      {"x", -20},
                                                      {"y", 10}});
            row->insert(heading->getVisual());
            // The name starts below the measured heading: a heading 12 high puts it at 22 instead
            // of 10.
            lineY += heading->getVisual()->contentBounds().height();
        }
        auto line = elements::Label::newLabel({{"text", configText(item, "name")},
                                               {"font", fontName},
                                               {"fontSize", size},
                                               {"width", lineWidth},
                                               {"align", "left"},
                                               {"x", 0},
                                               {"y", lineY}});
        row->insert(line->getVisual());
        const double rowHeight = row->localBounds().height();
        // Measured before the row is added, so it is the height of the rows so far. With 100 above
        // and a row 20 high, y is 108 for a headed row and 122 for a plain one.
        const double listHeight = list->numChildren() ? list->localBounds().height() : 0;
        row->x = 0;
        row->y = listHeight + rowHeight * (headed ? 0.4 : 1.1);
        _creditsGroup->addRow(row);
    }
}

void Credits::update(double dt) {
    // Stored first, because onUpdate takes no time step and runs inside Screen::update.
    _dt = dt;
    Screen::update(dt);
}

void Credits::onShow(const Json&) {
    if (!_creditsGroup) return;
    // The position is recorded on the first show, before scrolling has moved the list, and
    // restored on each show.
    if (!_firstY) _firstY = _creditsGroup->getY();
    _creditsGroup->setY(*_firstY);
    _creditsGroup->setSpeed(0);
    // Every visit scrolls by itself again, whatever the last one did.
    if (!_creditsGroup->beingDragged) _creditsGroup->manuallyScrolling = false;
}

void Credits::onUpdate() {
    if (_creditsGroup) {
        auto& view = *_creditsGroup;
        const double m = settingNumber("mouseScrollSpeed", 1);
        // Without inversion "scrollDown" lowers y, the same direction as the automatic scroll;
        // inversion swaps the two buttons.
        const double s = settingOn("mouseInvertY") ? 1 : -1;
        std::optional<double> target;
        if (Pockle.Input.wasButtonJustPressed("scrollDown")) {
            // Stops the automatic scroll for the frames that follow, until onShow clears the flag.
            view.manuallyScrolling = true;
            target = view.getY() + m * s;
        } else if (Pockle.Input.wasButtonJustPressed("scrollUp")) {
            view.manuallyScrolling = true;
            target = view.getY() - m * s;
        } else if (!view.manuallyScrolling) {
            // Per nominal frame, so the speed holds at any frame rate.
            target = view.getY() - _scrollSpeed * _dt;
        }
        // Both manual and automatic steps pass through clamp, so they share the same limits.
        if (target) view.setY(view.clamp(*target));
    }
    titled_screen::returnOnCancel(*this, _cancelTimer);
}
