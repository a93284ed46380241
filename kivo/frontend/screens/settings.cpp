/*
 * Shows the player's settings as a scrolling list built from JSON row records, and carries each
 * change to the settings store and on to the running game. build() makes the size lists and then
 * the records that suit the platform; refresh() turns records into elements and compares the store
 * with the snapshot in _applied. A player's change passes through onCheckBox or onSlider, which
 * store it, act on it and take a new snapshot. _quiet holds back the events controls send while
 * code sets them. Changes are stored unsaved, and the store is saved when the screen is left or
 * hidden.
 */
#include "kivo/frontend/screens/settings.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/build.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/elements/check_box.h"
#include "kivo/frontend/elements/slider.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/colour/colour.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/time/timer_library.h"
#include "kivo/services/audio.h"
#include "kivo/services/language.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/ui/style.h"

namespace d = engine::display;

namespace {

// At most one of these modes is meant to be on: actOnCheckBox switches the others off when one is
// switched on.
constexpr const char* kModeKeys[] = {"graphicsSepiaModeEnabled", "graphicsGrayscaleModeEnabled",
                                     "graphicsRetroModeEnabled"};

// Pairs each store key with the audio type it drives. The master volume is not here because it is
// set without a type, so code that walks this table handles it separately.
const std::pair<const char*, std::string_view> kTypeVolumes[] = {
    {"audioSfxVolume", AudioType::SFX},
    {"audioMusicVolume", AudioType::Music},
    {"audioVoiceVolume", AudioType::Voice},
    {"audioBackgroundVolume", AudioType::Background}};

// Keys in extra are copied last, so they would replace a basic key of the same name.
Json row(const char* name, const char* category, const char* id, const char* control,
         Json extra = Json::object()) {
    Json r = {{"name", name}, {"category", category}, {"id", id}, {"control", control}};
    for (auto it = extra.begin(); it != extra.end(); ++it) r[it.key()] = it.value();
    return r;
}

// The range record of a slider that moves in steps; sliders that choose from a list carry "values"
// instead.
Json numeric(double min, double max, double increment) {
    return {{"min", min}, {"max", max}, {"increment", increment}};
}

// Works byte by byte. The cast to unsigned char is needed because toupper is undefined for
// negative values, which bytes beyond ASCII can be in a plain char.
std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool dyslexic() {
    return settingOn("accessibilityOpenDyslexicFontEnabled");
}

// A value an element reports may come as a list entry record.
Json plain(const Json& value) {
    // {"value": 1920, "display": "..."} gives 1920, while a bare 1920 comes back as it is.
    return value.is_object() && value.contains("value") ? value["value"] : value;
}

// False also when there is no audio service, so a caller that sees true may use ::kivo->audio
// without checking it again.
bool audioMuted() {
    return ::kivo && ::kivo->audio && ::kivo->audio->isMuted();
}

double shownHeight(const d::DisplayObjectPtr& object) {
    return object ? object->contentBounds().height() : 0;
}

// A row default applies when it is given and is not false.
bool hasDefault(const Json& definition) {
    // A null counts as not given, but 0 counts as given: a slider whose row says 0 has that stored
    // on first display.
    if (!definition.contains("value")) return false;
    const Json& v = definition["value"];
    return !v.is_null() && !(v.is_boolean() && !v.get<bool>());
}

// Reads a list entry in either form, bare number or record. Anything that is not a number sorts
// and compares as 0.
double entryNumber(const Json& entry) {
    const Json& v = entry.is_object() ? entry.value("value", Json()) : entry;
    return v.is_number() ? v.get<double>() : 0;
}

// The screen's own size takes the place of its plain entry, or joins the list in order.
Json withDetected(Json list, int size) {
    // With 1920 detected, the plain 1920 becomes the labelled record in its place. With 1366, no
    // entry matches, so the record is appended and the sort moves it between 1280 and 1600.
    Json out = Json::array();
    bool placed = false;
    const Json detected = {{"value", size}, {"display", "|Auto Detected - |" + std::to_string(size)}};
    for (const auto& entry : list) {
        // A size listed twice yields one detected entry; later matches are dropped.
        if (entryNumber(entry) == size) {
            if (!placed) out.push_back(detected);
            placed = true;
        } else {
            out.push_back(entry);
        }
    }
    if (!placed) out.push_back(detected);
    std::stable_sort(out.begin(), out.end(),
                     [](const Json& a, const Json& b) { return entryNumber(a) < entryNumber(b); });
    return out;
}

}  // namespace

SettingsScreen::SettingsScreen() : SettingsScreen(readGameConfig("settings")) {}

SettingsScreen::SettingsScreen(const Json& config) : Screen("settings"), _config(config) {
    // The config is later read with value(), which throws on anything but an object, so null or
    // any other kind becomes an empty object.
    if (!_config.is_object()) _config = Json::object();
}

// Both the listener and the timer hold a bare this, so neither may outlive the screen.
SettingsScreen::~SettingsScreen() {
    if (_kivoListener) engine::runtime().events().removeEventListener(*_kivoListener);
    if (!_cancelTimer.empty()) Pockle.Timer.cancel(_cancelTimer);
}

// Order matters. addRow puts a heading wherever the category differs from the row shown before, so
// rows of one category must stay together. An id may appear twice, as the screen flashes row does
// under two categories; both rows then share one stored value, and "index" tells their check boxes
// apart.
Json SettingsScreen::builtInRows() {
    const Json desktopOnly = {{"hideOnMobile", true}, {"hideOnConsole", true}};
    const Json pointerOnly = {{"hideOnMobile", true}};
    Json rows = Json::array({
        row("|MUTED|", "|audio|", "audioMuted", "checkBox"),
        row("|MASTER VOLUME|", "|audio|", "audioMasterVolume", "slider"),
        row("|SFX VOLUME|", "|audio|", "audioSfxVolume", "slider", {{"advanced", false}}),
        row("|MUSIC VOLUME|", "|audio|", "audioMusicVolume", "slider", {{"advanced", false}}),
        row("|VOICE VOLUME|", "|audio|", "audioVoiceVolume", "slider", {{"advanced", false}}),
        row("|BACKGROUND VOLUME|", "|audio|", "audioBackgroundVolume", "slider", {{"advanced", false}}),
        row("|LEFT HANDED OPERATION|", "|accessibility|", "accessibilityLeftHanded", "checkBox"),
        row("|ONE HANDED OPERATION|", "|accessibility|", "accessibilityOneHandedOperation", "checkBox"),
        row("|OPEN DYSLEXIC FONT*|", "|accessibility|", "accessibilityOpenDyslexicFontEnabled", "checkBox"),
        row("|GRAYSCALE MODE|", "|accessibility|", "graphicsGrayscaleModeEnabled", "checkBox"),
        row("|SCREEN FLASHES|", "|accessibility|", "graphicsScreenFlashesEnabled", "checkBox",
            {{"index", 1}}),
        row("|HIDE COMPLETED STEPS|", "|hints|", "hintsHideCompletedSteps", "checkBox", {{"advanced", true}}),
        row("|PRIMARY STICK SENSITIVITY|", "|input|", "inputPrimaryJoystickSensitivity", "slider",
            {{"range", numeric(1, 40, 1)}, {"hideOnMobile", true}, {"hideOnDesktop", true}}),
        row("|SECONDARY STICK SENSITIVITY|", "|input|", "inputSecondaryJoystickSensitivity", "slider",
            {{"range", numeric(1, 40, 1)}, {"hideOnMobile", true}, {"hideOnDesktop", true}}),
        row("|INVERT STICK X|", "|input|", "inputInvertX", "checkBox"),
        row("|INVERT STICK Y|", "|input|", "inputInvertY", "checkBox"),
        row("|SEPIA MODE|", "|graphics|", "graphicsSepiaModeEnabled", "checkBox"),
        row("|SEPIA LEVEL|", "|graphics|", "graphicsSepiaModeLevel", "slider",
            {{"range", numeric(0.1, 1, 0.05)}, {"advanced", true}}),
        row("|RETRO MODE|", "|graphics|", "graphicsRetroModeEnabled", "checkBox"),
        row("|RETRO LEVEL|", "|graphics|", "graphicsRetroModeLevel", "slider",
            {{"range", numeric(2, 10, 1)}, {"advanced", true}}),
        row("|SCREEN FLASHES|", "|graphics|", "graphicsScreenFlashesEnabled", "checkBox", {{"index", 2}}),
        row("|CLEAR TEXTURE CACHE ON STARTUP|", "|graphics|", "graphicsClearTextureCacheOnStartup",
            "checkBox", {{"advanced", true}}),
        row("|WINDOW WIDTH*|", "|display|", "windowWidth", "slider", desktopOnly),
        row("|WINDOW HEIGHT*|", "|display|", "windowHeight", "slider", desktopOnly),
        row("|WINDOW MODE|", "|display|", "windowMode", "text",
            {{"advanced", true}, {"hideOnMobile", true}, {"hideOnConsole", true}}),
        row("|DISABLE CURSOR|", "|cursor|", "cursorDisabled", "checkBox", pointerOnly),
        row("|CURSOR SCALE|", "|cursor|", "cursorScale", "slider",
            {{"range", numeric(0.5, 2, 0.1)}, {"hideOnMobile", true}}),
        row("|CURSOR HIGHLIGHT COLOUR|", "|cursor|", "cursorHighlightColour", "slider",
            {{"range",
              {{"values", {"#FFD966", "#FFFFFF", "#66D9FF", "#FF6666", "#7DFF7A", "#D98CFF"}},
               {"colours", true},
               {"hex", true}}},
             {"hideOnMobile", true}}),
        row("|HIDE CURSOR WHEN IDLE|", "|cursor|", "cursorHideWhenIdle", "checkBox", pointerOnly),
        row("|CURSOR IDLE TIME|", "|cursor|", "cursorIdleTime", "slider",
            {{"range", numeric(1000, 10000, 500)}, {"advanced", true}, {"hideOnMobile", true}}),
        row("|CURSOR FADE OUT TIME|", "|cursor|", "cursorIdleFadeOutTime", "slider",
            {{"range", numeric(0, 1000, 50)}, {"advanced", true}, {"hideOnMobile", true}}),
        row("|PLAYER MARKER|", "|map|", "playerMarkerEnabled", "checkBox"),
    });
    return rows;
}

// Makes the fixed elements and the row records. The rows themselves are made later, by refresh().
void SettingsScreen::build() {
    Screen::build();
    Frontend* host = ::kivo ? ::kivo->frontend.get() : nullptr;
    const Json titleFont = host ? host->getFont("screenTitle") : Json::object();
    // The dyslexic font is drawn at three quarters of the size: 20 becomes 15, and the note at 0.3
    // of that becomes 4.5.
    const double titleSize = configNumber(titleFont, "size", 20) * (dyslexic() ? 0.75 : 1);
    _title = newScreenTitle("|Settings|");
    _note = newLabel({{"text", "|* requires game reload.|"},
                      {"font", configText(titleFont, "name")},
                      {"fontSize", titleSize * 0.3},
                      {"width", 500},
                      {"align", "left"}});

    // The lists come first because makeRowList copies them into the window rows.
    makeLists();
    makeRowList();
    // The size is a placeholder until layOut() knows where the buttons are. The clip has to exist
    // before rebuildRows() runs, which puts the list inside it.
    _listClip = d::newContainer(_visual.get(), 1, 1);

    _toggle = newMenuButton(
        "toggleAdvanced", "|Show Advanced|",
        [this](const ElementEvent& e) {
            if (e.phase == "released") toggleAdvancedSettings();
        },
        0.75);
    _back = newMenuButton("mainMenu", "|Back|", [this](const ElementEvent& e) {
        if (e.phase == "released") leave();
    });
    _reset = newMenuButton("reset", "|Default|", [](const ElementEvent& e) {
        if (e.phase == "released" && ::kivo && ::kivo->frontend) ::kivo->frontend->showPopup("resetSettings");
    });
}

// Places the elements from the title downwards and from the bottom buttons upwards, and gives the
// list what remains between them. Does nothing until build() has made the title.
void SettingsScreen::layOut() {
    Screen::layOut();
    if (!_title) return;
    const auto& screen = d::Display::current();
    auto width = [](const std::shared_ptr<elements::Button>& b) {
        return b->back() ? b->back()->width() : 0.0;
    };
    auto height = [](const std::shared_ptr<elements::Button>& b) {
        return b->back() ? b->back()->height() : 0.0;
    };
    const double left = screen.safeScreenOriginX() + 20;
    placeScreenTitle(*_title);
    const double titleBottom = _title->getVisual()->contentBounds().yMax;
    _note->getVisual()->x = left + 250;
    _note->getVisual()->y = titleBottom + 5;
    _toggle->getVisual()->x = left + 10 + width(_toggle) / 2;
    _toggle->getVisual()->y = titleBottom + 20;
    placeBackButton(*_back);
    // With Back centred at 80 and both buttons 100 wide, Default is centred at 80 + 50 + 100 =
    // 230, which leaves half a button's width between them.
    _reset->getVisual()->x = _back->getVisual()->x + width(_back) / 2 + width(_reset);
    _reset->getVisual()->y = _back->getVisual()->y;

    // The rows show only between the advanced toggle and the buttons at the bottom. The clip
    // keeps the screen's own coordinates, so the list scrolls as if it had none.
    const double top = _toggle->getVisual()->y + height(_toggle) / 2 + 2;
    const double bottom = _back->getVisual()->y - height(_back) / 2 - 2;
    _listTop = top;
    // Keeps the list at least 1 high when the toggle and the bottom buttons meet, so the division
    // by h below is never by zero.
    _listBottom = std::max(top + 1, bottom);
    const double w = screen.safeActualContentWidth(), h = _listBottom - _listTop;
    _listClip->setSize(w, h);
    _listClip->anchorX = -screen.safeScreenOriginX() / w;
    // The anchor is a fraction of the clip's size. With the list from 100 to 500, h is 400 and the
    // anchor -0.25, so the clip placed at 0 begins 0.25 * 400 = 100 further down.
    _listClip->anchorY = -_listTop / h;
    _listClip->x = 0;
    _listClip->y = 0;

    // The label width follows the content width: the rows are made again for a new one.
    if (_shown && _settingsGroup) {
        // The position must be read first, because rebuildRows() replaces the scroll view. It is
        // clamped on the way back since the new rows may make a shorter list.
        const double y = _settingsGroup->getY();
        rebuildRows();
        if (_settingsGroup) _settingsGroup->setY(_settingsGroup->clamp(y));
    }
}

// Keeps rows that are scrolled out of the clip from taking input meant for what lies there, such
// as the Back button. Inside the list's band every element is offered the event; outside it, those
// belonging to a row are not. An event without y counts as y 0.
bool SettingsScreen::offersEventTo(const Element& element, const Json& event) const {
    const double y = event.value("y", 0.0);
    if (y >= _listTop && y <= _listBottom) return true;
    for (const auto& r : _shownRows)
        for (const auto& e : r.elements)
            if (e.get() == &element) return false;
    return true;
}

// Away from desktop the plain lists stay as they are, with no detected entry.
void SettingsScreen::makeLists() {
    _widths = Json::array({1024, 1280, 1600, 1920, 2560, 3440, 3840});
    _heights = Json::array({768, 1024, 900, 1080, 1200, 1440, 2160});
    if (!Pockle.Device.isDesktop()) return;
    // The game runs in landscape: the longer side is the width.
    const auto& area = d::Display::current().area();
    // A 1080 by 1920 area gives width 1920 and height 1080.
    const int width = std::max(area.pixelWidth, area.pixelHeight);
    const int height = std::min(area.pixelWidth, area.pixelHeight);
    _widths = withDetected(_widths, width);
    _heights = withDetected(_heights, height);
}

// Joins the built-in rows with those from the config, drops what does not suit the device, and
// fills in the window rows. The result in _rows still holds the advanced rows; rebuildRows()
// decides whether they show.
void SettingsScreen::makeRowList() {
    Json all = builtInRows();
    // Config rows go after the built-in ones, so one that names an earlier category gets its own
    // heading at the end. Entries without a string id are skipped, because the id is the store key
    // and is read further on without a check.
    const Json& extra = _config.value("settings", Json());
    if (extra.is_array())
        for (const auto& r : extra)
            if (r.is_object() && r.value("id", Json()).is_string()) all.push_back(r);

    const auto& area = d::Display::current().area();
    const bool mobile = Pockle.Device.isMobile();
    // At most one of the three is true, with mobile taking precedence over console and console
    // over desktop, so a row is tested against a single hide flag.
    const bool console = !mobile && Pockle.Device.isConsole();
    const bool desktop = !mobile && !console && Pockle.Device.isDesktop();
    // A release build running in the simulator still shows the rows hidden from releases.
    const bool release =
        ::kivo && ::kivo->build && ::kivo->build->isRelease() && !Pockle.Device.isSimulator();
    _rows = Json::array();
    for (auto r : all) {
        if (mobile && configFlag(r, "hideOnMobile")) continue;
        if (console && configFlag(r, "hideOnConsole")) continue;
        if (desktop && configFlag(r, "hideOnDesktop")) continue;
        if (release && configFlag(r, "hideOnReleaseBuild")) continue;
        // The window rows choose from the size lists.
        const std::string id = r["id"].get<std::string>();
        // This replaces a range that the row may already have.
        if (id == "windowWidth" || id == "windowHeight")
            r["range"] = {{"values", id == "windowWidth" ? _widths : _heights}};
        _rows.push_back(std::move(r));
    }
    // Until the player picks a size the window rows show the screen's own, and store nothing: a
    // stored size would resize the window at the next start.
    _shownSizes = Json::object();
    if (desktop)
        _shownSizes = {{"windowWidth", std::max(area.pixelWidth, area.pixelHeight)},
                       {"windowHeight", std::min(area.pixelWidth, area.pixelHeight)}};
}

void SettingsScreen::onShow(const Json&) {
    // _shown is still false here, so refresh() only draws the stored values, applies the volumes
    // and takes the first snapshot. Setting it earlier would make refresh() act on differences
    // from the last time the screen was up.
    refresh();
    _shown = true;
    if (!_kivoListener)
        _kivoListener = engine::runtime().events().addEventListener("kivo", [this](const Json& event) {
            onPointOfInterestJump(event);
            return false;
        });
}

void SettingsScreen::onHide() {
    // The host hides every screen when it closes; only a shown one has anything to undo.
    if (!_shown) return;
    // Cleared first so that a second call finds nothing to undo.
    _shown = false;
    if (_kivoListener) engine::runtime().events().removeEventListener(*_kivoListener);
    _kivoListener.reset();
    // A pending cancel would otherwise call leave() after the screen has gone and bring the main
    // menu up.
    if (!_cancelTimer.empty()) Pockle.Timer.cancel(_cancelTimer);
    _cancelTimer.clear();
    // Escape and the HUD's menu button close the menus under the screen: the player's changes
    // are kept as Back keeps them.
    Pockle.Settings.save();
    if (::kivo && ::kivo->hud) ::kivo->hud->reload();
}

// Handles the cancel button. While a departure is already waiting on the timer, further presses
// are ignored.
void SettingsScreen::onUpdate() {
    if (!_cancelTimer.empty() || !Pockle.Input.wasButtonJustReleased("cancel")) return;
    // Under a popup (the reset question) cancel answers the popup, and the screen stays.
    if (::kivo && ::kivo->frontend && ::kivo->frontend->getCurrentPopup()) {
        ::kivo->frontend->hidePopup();
        return;
    }
    // The id is cleared before leave(), since the timer has fired: neither onHide() nor the
    // destructor then has one to cancel.
    _cancelTimer = Pockle.Timer.performWithDelay(100, [this](const Json&) {
        _cancelTimer.clear();
        leave();
    });
}

void SettingsScreen::leave() {
    // Leaving keeps what the player changed, however the screen is left.
    Pockle.Settings.save();
    if (::kivo && ::kivo->frontend) ::kivo->frontend->showScreen("mainMenu");
}

// Sends the stored volumes to the audio library. A value that is not a number, such as one never
// stored, leaves that volume as it was. Callers check first that the sound is not muted.
void SettingsScreen::applyVolumes() const {
    for (const auto& [key, type] : kTypeVolumes) {
        const Json v = Pockle.Settings.get(key);
        if (v.is_number()) Pockle.Audio.setVolume(v.get<double>(), type);
    }
    const Json master = Pockle.Settings.get("audioMasterVolume");
    if (master.is_number()) Pockle.Audio.setVolume(master.get<double>());
}

// Elements are destroyed before the scroll view that holds their groups, and the records are
// cleared in between so that nothing refers to a destroyed element.
void SettingsScreen::destroyRows() {
    for (auto& r : _shownRows)
        for (auto& element : r.elements) element->destroy();
    _shownRows.clear();
    if (_settingsGroup) _settingsGroup->destroy();
    _settingsGroup.reset();
}

// Draws the rows afresh from the store. It serves onShow(), the advanced toggle and changes made
// to the store from elsewhere.
void SettingsScreen::refresh() {
    if (!isBuilt()) return;
    // While muted the volumes stay in the store; actOnCheckBox applies them on unmuting.
    if (!audioMuted()) applyVolumes();
    // While the screen is up, a redraw after the store was changed under it (the Default
    // button) brings the running game in line with the new values, as a player's change would,
    // for every row, shown or advanced and hidden.
    const Json before = _shown ? _applied : Json();
    rebuildRows();
    // Taken after the rebuild, because addRow may have stored defaults. Such a default differs
    // from the earlier snapshot and so is acted on below like any other change.
    _applied = storedValues();
    if (!before.is_object()) return;
    for (const auto& r : _rows) {
        const std::string key = r["id"].get<std::string>();
        const Json was = before.value(key, Json()), now = _applied.value(key, Json());
        const std::string control = configText(r, "control");
        if (control == "checkBox") {
            // Check boxes are compared as on or off, so going from one value to another that reads
            // the same does nothing. Sliders are compared by their exact value.
            if (truthy(now) != truthy(was)) actOnCheckBox(key, now);
        } else if (control == "slider" && now != was) {
            actOnSlider(key, now, false);
        }
    }
}

// Covers hidden advanced rows too; a key never stored appears as null.
Json SettingsScreen::storedValues() const {
    Json values = Json::object();
    for (const auto& r : _rows) {
        const std::string key = r["id"].get<std::string>();
        values[key] = Pockle.Settings.get(key);
    }
    return values;
}

// Throws away the old scroll view and its rows and makes new ones from _rows. The new list starts
// at its own initial position, so a caller that wants to keep the scroll must restore it.
void SettingsScreen::rebuildRows() {
    destroyRows();
    _settingsGroup = newScrollview();
    if (_listClip) _listClip->insert(_settingsGroup->getVisual());
    const auto& screen = d::Display::current();
    const Json font = ::kivo && ::kivo->frontend ? ::kivo->frontend->getFont("setting") : Json::object();
    const double rowSize = configNumber(font, "size", 10) * (dyslexic() ? 0.65 : 1);
    // A content width of 480 gives 480 / 2 * 0.75 = 180, under 200, so labels are 150 wide; 568
    // gives 213 and so 200. The change falls at about 533.
    const double labelWidth = screen.contentWidth() / 2 * 0.75 < 200 ? 150 : 200;
    // The controls report the stored values they are made with; those are not changes.
    _quiet = true;
    // Holds the category of the last row shown, not the last one in _rows. A category whose first
    // rows are advanced and hidden therefore still gets its heading, and one with no visible row
    // gets none.
    Json previous;
    bool first = true;
    for (const auto& r : _rows) {
        if (configFlag(r, "advanced") && !_advanced) continue;
        addRow(r, first ? Json() : previous, rowSize, labelWidth);
        previous = r.value("category", Json());
        first = false;
    }
    _quiet = false;
    _settingsGroup->getVisual()->x = screen.contentCenterX();
}

// Null for a control of another kind and for a missing one, as in text rows.
Json SettingsScreen::controlValue(const ElementPtr& control) {
    if (auto box = std::dynamic_pointer_cast<elements::CheckBox>(control)) return box->getValue();
    if (auto slider = std::dynamic_pointer_cast<elements::Slider>(control)) return slider->getValue();
    return nullptr;
}

// Makes one row in its own group: an optional heading, the name, then the control or the bare
// value. The row is placed under what the list already holds, so rows must be added in display
// order.
void SettingsScreen::addRow(const Json& definition, const Json& previousCategory, double rowSize,
                            double labelWidth) {
    const Json font = ::kivo && ::kivo->frontend ? ::kivo->frontend->getFont("setting") : Json::object();
    const std::string fontName = configText(font, "name");
    const double fontSize = configNumber(font, "size", 10);
    const std::string key = definition["id"].get<std::string>();
    const Json category = definition.value("category", Json());
    const Json stored = Pockle.Settings.get(key);

    Row r;
    r.definition = definition;
    r.group = d::newGroup(nullptr);
    // Puts an element into the row's group, so that it moves with the row, and into r.elements,
    // which destroyRows() and offersEventTo() go through.
    auto adopt = [&r](const ElementPtr& element) {
        if (!element) return;
        r.group->insert(element->getVisual());
        r.elements.push_back(element);
    };

    const bool heading = previousCategory.is_null() || previousCategory != category;
    double y = 10;
    if (heading) {
        auto label = newLabel(
            {{"text", upper(inCurrentLanguage(category.is_string() ? category.get<std::string>() : ""))},
             {"x", -20},
             {"y", 10},
             {"width", 150},
             {"align", "left"},
             {"font", fontName},
             {"fontSize", rowSize * 1.5}});
        adopt(label);
        // Name and control move below the heading: a heading 18 high puts them at 38 instead of
        // 10.
        y = shownHeight(label->getVisual()) + 20;
    }
    adopt(newLabel({{"text", configText(definition, "name")},
                    {"x", 20},
                    {"y", y},
                    {"width", labelWidth},
                    {"align", "left"},
                    {"font", fontName},
                    {"fontSize", rowSize}}));

    const std::string control = configText(definition, "control");
    Json params = {{"id", key}, {"x", labelWidth + 50}, {"y", y}, {"size", 15}};
    if (definition.contains("index")) params["index"] = definition["index"];
    if (control == "checkBox") {
        params["checked"] = stored;
        auto box =
            newCheckBox(params, [this, definition](const ElementEvent& e) { onCheckBox(definition, e); });
        adopt(box);
        r.control = box;
        // The first time the row is shown with nothing stored, its default is written to the store
        // so that the game reads what the box shows. _quiet keeps the check() from counting as a
        // player's change.
        if (hasDefault(definition) && stored.is_null()) {
            box->check();
            Pockle.Settings.set(key, true, true);
        }
    } else if (control == "slider") {
        // The stored value comes first, then the row's default, then the screen's own size for the
        // window rows. Only the default is written back below.
        params["value"] = !stored.is_null()              ? stored
                          : definition.contains("value") ? definition["value"]
                                                         : _shownSizes.value(key, Json());
        if (definition.value("range", Json()).is_object()) params["range"] = definition["range"];
        params["font"] = fontName;
        params["fontSize"] = fontSize * 0.75;
        auto slider =
            newSlider(params, [this, definition](const ElementEvent& e) { onSlider(definition, e); });
        adopt(slider);
        r.control = slider;
        if (hasDefault(definition) && stored.is_null()) {
            slider->setValue(definition["value"], true);
            set(key, slider->getValue(), true);
        }
    } else {
        // Any other control type is shown read-only as JSON text, so a string keeps its quotes and
        // a missing value reads null.
        adopt(newLabel({{"text", stored.dump()},
                        {"x", labelWidth},
                        {"y", y},
                        {"width", 100},
                        {"align", "right"},
                        {"font", fontName},
                        {"fontSize", fontSize}}));
    }

    const auto& list = _settingsGroup->getVisual();
    // Measured before the new row goes in. An empty list counts as height 0, whatever its bounds
    // say.
    const auto listBounds = list->localBounds();
    const double contentHeight =
        std::static_pointer_cast<d::Group>(list)->numChildren() ? listBounds.height() : 0;
    const auto rowBounds = r.group->localBounds();
    // Measured before the band is added, so the band cannot affect the spacing.
    const double rowHeight = rowBounds.height();
    // Exactly the row's own bounds, so the list is laid out as without it.
    r.band = d::newRect(r.group.get(), rowBounds.xMin + rowBounds.width() / 2,
                        rowBounds.yMin + rowBounds.height() / 2, rowBounds.width(), rowBounds.height());
    r.band->setFillColor(
        {ui::style::palette::amber.r, ui::style::palette::amber.g, ui::style::palette::amber.b, 0.16f});
    // Hidden until lightFocusedRow() finds that this row has the focus, and sent to the back so
    // that it does not cover the text.
    r.band->isVisible = false;
    r.band->toBack();
    r.group->x = 0;
    // The gap grows with the row's own height. Under 200 of content, a plain row 20 high goes to
    // 200 + 30 = 230, and a row with heading 60 high to 200 + 24 = 224.
    r.group->y = contentHeight + rowHeight * (heading ? 0.4 : 1.5);
    _settingsGroup->addRow(r.group);
    _shownRows.push_back(std::move(r));
}

// Searches the rows on display only, so a hidden advanced row gives nothing. A key used by two
// rows gives two controls, and a text row gives none.
std::vector<ElementPtr> SettingsScreen::getControls(std::string_view key) const {
    std::vector<ElementPtr> out;
    for (const auto& r : _shownRows)
        if (r.control && r.definition.value("id", std::string()) == key) out.push_back(r.control);
    return out;
}

std::vector<std::string> SettingsScreen::getShownKeys() const {
    std::vector<std::string> out;
    for (const auto& r : _shownRows) out.push_back(r.definition.value("id", std::string()));
    return out;
}

// Brings the check boxes for a key into line with a value without treating it as the player's
// doing: the store is not touched and onCheckBox stops at _quiet.
void SettingsScreen::setControls(std::string_view key, bool value) {
    // The old state is restored rather than cleared, so a call made while rows are being built
    // does not end the quiet early.
    const bool wasQuiet = _quiet;
    _quiet = true;
    for (const auto& control : getControls(key))
        if (auto box = std::dynamic_pointer_cast<elements::CheckBox>(control);
            box && box->getValue() != value)
            box->setValue(value);
    _quiet = wasQuiet;
}

// Follows a selection flagged as manual by bringing its row to a fixed height.
void SettingsScreen::scrollToRow(const ElementEvent& event) {
    if (!event.manuallySelected.value_or(false) || !_settingsGroup) return;
    for (const auto& r : _shownRows)
        if (r.control.get() == event.element) {
            // For a row at 300 the list moves to -250, which puts the row at 50.
            _settingsGroup->setY(50 - r.group->y);
            return;
        }
}

// Stores the new value first and acts on it second, because actions such as refreshing the mode
// filter or starting the idle timer depend on stored settings.
void SettingsScreen::onCheckBox(const Json& definition, const ElementEvent& event) {
    scrollToRow(event);
    if (event.phase != "valueChanged" || _quiet) return;
    const std::string key = definition["id"].get<std::string>();
    const Json value = plain(event.value);
    Pockle.Settings.set(key, value, true);
    actOnCheckBox(key, value);
    // Without a new snapshot the next refresh() would take this change for one made elsewhere and
    // act on it again.
    _applied = storedValues();
}

// Applies a check box value to the running game. It is called for a player's change and by
// refresh(), in both cases with the value already stored. ::kivo must exist, since it is
// dereferenced at once.
void SettingsScreen::actOnCheckBox(const std::string& key, const Json& value) {
    const bool on = truthy(value);
    auto& k = *::kivo;
    if (key == "audioMuted") {
        if (on) {
            if (k.audio && !audioMuted()) k.audio->mute();
        } else if (audioMuted()) {
            k.audio->unmute();
            // Volume sliders moved while muted were stored but not heard, so the stored values are
            // applied now.
            applyVolumes();
        }
    } else if (key == "playerMarkerEnabled") {
        if (k.theatre) k.theatre->reloadCurrentStage();
    } else if (key == "cursorDisabled") {
        if (on)
            Pockle.Cursor.disable();
        else
            Pockle.Cursor.enable();
    } else if (std::find(std::begin(kModeKeys), std::end(kModeKeys), key) != std::end(kModeKeys)) {
        // Switching sepia on stores false for grayscale and retro and clears their boxes;
        // switching it off leaves the others alone.
        if (on)
            for (const char* other : kModeKeys)
                if (key != other) {
                    set(other, false, true);
                    setControls(other, false);
                }
        // Comes after the other modes are stored as off, so the filter is refreshed from the final
        // state.
        k.refreshModeFilter();
    } else if (key == "graphicsScreenFlashesEnabled") {
        // This setting has a row in two categories; ticking one box must tick the other.
        setControls(key, on);
    } else if (key == "graphicsClearTextureCacheOnStartup") {
        if (on && k.theatre) k.theatre->clearTextureCache();
    } else if (key == "cursorHideWhenIdle") {
        if (on)
            Pockle.Cursor.enableIdleTimer(settingNumber("cursorIdleTime", 3000),
                                          settingNumber("cursorIdleFadeOutTime", 250));
        else
            Pockle.Cursor.disableIdleTimer();
        Pockle.Cursor.wakeUp();
    }
}

// Mirrors onCheckBox for sliders: store, then act, then take a new snapshot.
void SettingsScreen::onSlider(const Json& definition, const ElementEvent& event) {
    scrollToRow(event);
    // Runs on release of any slider, before the phase test that would otherwise return, and ends
    // what startAdjustingVolume() began.
    if (event.phase == "released" && ::kivo && ::kivo->frontend) ::kivo->frontend->stopAdjustingVolume();
    if (event.phase != "valueChanged" || _quiet) return;
    const std::string key = definition["id"].get<std::string>();
    const Json value = plain(event.value);
    set(key, value, true);
    // Follows the store of the picked side and comes before the snapshot, so that _applied holds
    // both sides.
    storeBothWindowSides(key);
    actOnSlider(key, value, true);
    _applied = storedValues();
}

// Applies a slider value to the running game. byPlayer is false when refresh() calls it, which
// keeps a redraw from starting volume adjustment.
void SettingsScreen::actOnSlider(const std::string& key, const Json& value, bool byPlayer) {
    const double number = value.is_number() ? value.get<double>() : 0;
    const bool volume =
        key == "audioMasterVolume" || std::any_of(std::begin(kTypeVolumes), std::end(kTypeVolumes),
                                                  [&key](const auto& entry) { return key == entry.first; });
    // A redraw has applied the stored volumes already.
    if (volume && !byPlayer) return;
    for (const auto& [volumeKey, type] : kTypeVolumes)
        if (key == volumeKey) {
            // The new level is already in the store and is applied when the player unmutes.
            if (audioMuted()) return;
            if (::kivo && ::kivo->frontend) ::kivo->frontend->startAdjustingVolume();
            if (value.is_number()) Pockle.Audio.setVolume(number, type);
            return;
        }
    if (key == "audioMasterVolume") {
        if (audioMuted()) return;
        if (::kivo && ::kivo->frontend) ::kivo->frontend->startAdjustingVolume();
        if (value.is_number()) Pockle.Audio.setVolume(number);
    } else if (key == "cursorScale") {
        if (value.is_number()) Pockle.Cursor.setScale(number);
    } else if (key == "cursorHighlightColour") {
        // A value that does not parse as a colour leaves the highlight unchanged.
        if (auto rgb = pockle::ColourLibrary::hexToRGB(value); rgb && rgb->size() >= 3)
            Pockle.Cursor.setHighlightColour((*rgb)[0], (*rgb)[1], (*rgb)[2], 1);
    } else if (key == "graphicsSepiaModeLevel" || key == "graphicsRetroModeLevel") {
        if (::kivo) ::kivo->refreshModeFilter();
    } else if (key == "cursorIdleTime" || key == "cursorIdleFadeOutTime") {
        // New times must not turn idle hiding on for a player who turned it off.
        if (settingOn("cursorHideWhenIdle"))
            Pockle.Cursor.enableIdleTimer(settingNumber("cursorIdleTime", 3000),
                                          settingNumber("cursorIdleFadeOutTime", 250));
        Pockle.Cursor.wakeUp();
    }
}

void SettingsScreen::storeBothWindowSides(std::string_view key) {
    // The window takes a stored size only when both sides are stored: picking one side stores
    // the other as it is shown.
    if (key != "windowWidth" && key != "windowHeight") return;
    const char* other = key == "windowWidth" ? "windowHeight" : "windowWidth";
    // A side that is already stored is the player's own choice and stays.
    if (!Pockle.Settings.get(other).is_null()) return;
    // The value on display is preferred: with 1080 shown for an unset height, picking width 1600
    // stores 1080 as well. The sizes from makeRowList() serve when no shown slider has a number.
    for (const auto& control : getControls(other))
        if (auto slider = std::dynamic_pointer_cast<elements::Slider>(control);
            slider && slider->getValue().is_number()) {
            set(other, slider->getValue(), true);
            return;
        }
    const Json shown = _shownSizes.value(other, Json());
    if (shown.is_number()) set(other, shown, true);
}

// Stores a value between two "setting" events: at "began" the store still holds the old value, at
// "end" the new one. Calls in this class pass dontSave as true, leaving the saving to leave() and
// onHide(). The screen's own listener receives these events too and ignores them, as their type is
// not "input".
void SettingsScreen::set(std::string_view key, const Json& value, bool dontSave) {
    auto& events = engine::runtime().events();
    Json record = {{"name", "kivo"}, {"type", "setting"}, {"phase", "began"},
                   {"setting", key}, {"value", value},    {"dontSave", dontSave}};
    events.dispatchEvent(record);
    Pockle.Settings.set(key, value, dontSave);
    record["phase"] = "end";
    events.dispatchEvent(record);
}

// The flag is flipped before refresh(), which reads it to choose the rows.
void SettingsScreen::toggleAdvancedSettings() {
    _advanced = !_advanced;
    if (_toggle) _toggle->setText(_advanced ? "|Hide Advanced|" : "|Show Advanced|");
    refresh();
}

// Lights the row whose control owns the point and puts out the others, so an id that belongs to no
// row, such as a button's, leaves none lit. Text rows have no control and never light.
void SettingsScreen::lightFocusedRow(const std::string& poiId) {
    for (const auto& r : _shownRows) {
        if (!r.band) continue;
        bool mine = false;
        if (auto box = std::dynamic_pointer_cast<elements::CheckBox>(r.control))
            mine = box->getPOIPosition(poiId).has_value();
        else if (auto slider = std::dynamic_pointer_cast<elements::Slider>(r.control))
            mine = slider->getPOIPosition(poiId).has_value();
        r.band->isVisible = mine;
    }
}

// Read back from the bands, so it is empty until a jump lands on a row.
std::string SettingsScreen::getFocusedRow() const {
    for (const auto& r : _shownRows)
        if (r.band && r.band->isVisible) return r.definition.value("id", std::string());
    return {};
}

// When focus jumps to a row's control, lights the row, scrolls it into the list, moves the cursor
// there and announces the final position.
void SettingsScreen::onPointOfInterestJump(const Json& event) {
    if (event.value("type", std::string()) != "input" || event.value("phase", std::string()) != "poiJump")
        return;
    const std::string id = event.value("id", std::string());
    lightFocusedRow(id);
    // The event sent at the end comes back to this same listener with wasForced set. Stopping here
    // keeps it from scrolling and sending again without end.
    if (event.value("wasForced", false) || !_settingsGroup) return;
    auto positionOf = [&id](const ElementPtr& control) -> std::optional<d::Point> {
        if (auto box = std::dynamic_pointer_cast<elements::CheckBox>(control)) return box->getPOIPosition(id);
        if (auto slider = std::dynamic_pointer_cast<elements::Slider>(control))
            return slider->getPOIPosition(id);
        return std::nullopt;
    };
    for (const auto& r : _shownRows) {
        if (!r.control) continue;
        auto position = positionOf(r.control);
        if (!position) continue;
        // The rows show only inside the list, so a row clipped off it is scrolled in as one off
        // the screen would be.
        const double bottom = std::min(_listBottom, d::Display::current().contentHeight());
        const double top = std::max(_listTop, 0.0);
        if (position->y > bottom) {
            const auto state = Pockle.Cursor.getState();
            // Moves the list up by the overshoot plus the cursor's height: a point at 700 with
            // bottom 600 and a cursor 30 high moves it by 130.
            _settingsGroup->setY(_settingsGroup->getY() - (position->y - bottom + shownHeight(state)));
        } else if (position->y < top) {
            // Moves the list down by the shortfall plus half the control: a point at 60 with top
            // 100 and a control 30 high moves it by 40 + 15 = 55.
            _settingsGroup->setY(_settingsGroup->getY() +
                                 (top - position->y + shownHeight(r.control->getVisual()) / 2));
        }
        // Read again because scrolling has moved the control, and the cursor and the event need
        // the place where it is now.
        position = positionOf(r.control);
        if (!position) return;
        if (!(::kivo && ::kivo->shouldCursorBeHidden())) Pockle.Cursor.setPosition(position->x, position->y);
        // Sent even when the cursor is hidden, so listeners learn the position after scrolling.
        engine::runtime().events().dispatchEvent({{"name", "kivo"},
                                                  {"type", "input"},
                                                  {"phase", "poiJump"},
                                                  {"x", position->x},
                                                  {"y", position->y},
                                                  {"id", id},
                                                  {"wasForced", true}});
        return;
    }
}
