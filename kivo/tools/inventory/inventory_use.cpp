// Using and examining items, the action phrase and the bar's controller buttons.

#include <algorithm>
#include <utility>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/text.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/inventory/inventory_library.h"
#include "kivo/libs/language/language.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/navigation/flyers.h"
#include "kivo/navigation/locations.h"
#include "kivo/photos/photo_album.h"
#include "kivo/services/audio.h"
#include "kivo/services/fonts.h"
#include "kivo/services/input.h"
#include "kivo/services/verbs.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hints.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/inventory/item_icon.h"

namespace display = engine::display;

namespace {

constexpr const char* kDefaultVerb = "lookAt";
constexpr const char* kPhraseTimer = "showActionPhrase";

// Without a verb table the key itself becomes the pattern, so "use" is looked up as "use %s" and
// Verbs::fill still has a placeholder to replace.
std::string verbText(std::string_view key) {
    return Pockle.Language.get(::kivo && ::kivo->verbs ? ::kivo->verbs->get(key) : std::string(key) + " %s");
}

// A translation key without its bars.
std::string unbarred(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '|'), text.end());
    return text;
}

// The number of flyers follows the type of the examine value: an array of three gives
// inventoryItem-key-1 to inventoryItem-key-3 for the id "key", another non-null value gives the
// single name inventoryItem-key, and a missing value or an empty array gives no names. Opening
// flyers and the visibility check in use() both rely on these names matching the flyer
// definitions.
std::vector<std::string> examineFlyerNames(const Json& item, std::string_view id) {
    std::vector<std::string> names;
    const Json examine = item.is_object() ? item.value("examine", Json()) : Json();
    const std::string base = "inventoryItem-" + std::string(id);
    if (examine.is_array()) {
        for (std::size_t i = 1; i <= examine.size(); ++i) names.push_back(base + "-" + std::to_string(i));
    } else if (!examine.is_null()) {
        names.push_back(base);
    }
    return names;
}

}  // namespace

// ---- Selection callbacks from the icons

void Inventory::openExamineFlyers(const Json& item, std::string_view id) {
    if (!::kivo || !::kivo->flyers) return;
    for (const auto& name : examineFlyerNames(item, id)) {
        // Skipping flyers already on screen keeps a repeated selection from creating a second copy
        // under the same name.
        if (::kivo->flyers->isFlyerVisible(name)) continue;
        const Json definition = ::kivo->flyers->getFlyerDefinition(name);
        // An item without a flyer definition has nothing to show.
        const std::string path = configText(definition, "path");
        if (path.empty()) continue;
        ::kivo->flyers->createFlyer(path, name);
    }
}

// Called from ItemIcon::select. noExamine holds back only the flyers and the remembered record;
// the locations call and the "selected" event happen for each selection, examinable or not.
void Inventory::iconSelected(ItemIcon& icon, bool noExamine) {
    if (icon.examinable() && !noExamine) {
        openExamineFlyers(icon.item, icon.id);
        if (icon._owner) {
            examintedItem = icon.item;
            // The id is written into the remembered record because onFlyerClose has only that
            // record from which to select the item again.
            examintedItem["id"] = icon.id;
        }
    }
    if (::kivo && ::kivo->locations) ::kivo->locations->onItemExamine(icon.id);
    dispatch("selected", icon.id);
}

void Inventory::iconDeselected(ItemIcon& icon) {
    dispatch("deselected", icon.id);
}

void Inventory::onFlyerClose() {
    if (!configFlag(examintedItem, "canStillBeUsedAfterExamine")) return;
    selectItem(configText(examintedItem, "id"), true);
}

// ---- Use

bool Inventory::use(std::string_view idView, const Json& point) {
    const std::string id(idView);
    Stage* stage = ::kivo && ::kivo->theatre ? ::kivo->theatre->getCurrentStage() : nullptr;
    if (stage) stage->clearZoom();
    const Json item = getItem(id).value_or(Json::object());
    // While one of the item's own examine flyers is visible the theatre is not asked, so result
    // stays false and, unless a flag below says otherwise, the attempt counts as an invalid use.
    bool examined = false;
    if (item.contains("examine") && ::kivo && ::kivo->flyers)
        for (const auto& name : examineFlyerNames(item, id))
            if (::kivo->flyers->isFlyerVisible(name)) examined = true;
    bool result = false;
    if (!examined && ::kivo && ::kivo->theatre) result = ::kivo->theatre->useItemAtPosition(id, point);
    // This return reports success whatever the theatre answered, and it skips the closing of the
    // bar, the invalid-use sound and the clearing of the primary prop.
    if (configFlag(item, "cantBeUsedOnProps")) return true;
    // A magnifier counts as validly used wherever it is dropped. It is deselected first, then the
    // theatre gets a press and a release at the same point, as if the player had clicked there
    // without an item in hand.
    if (configFlag(item, "isMagnifier")) {
        result = true;
        deselectCurrentlySelectedItem();
        if (::kivo && ::kivo->theatre) {
            Json press = {{"x", numberOr(point.value("x", Json()), 0)},
                          {"y", numberOr(point.value("y", Json()), 0)},
                          {"phase", "justPressed"}};
            ::kivo->theatre->input(press);
            press["phase"] = "justReleased";
            ::kivo->theatre->input(press);
        }
    }
    if (!result && setting("inventoryDeselectItemOnInvalidUse")) deselectCurrentlySelectedItem();
    if (result) {
        // The bar closes after a valid use even when it is set to stay open; in that case it is
        // opened again, provided there is still something to show.
        close(true);
        if (setting("inventoryStayOpenOnValidUse") && !showsNothing()) open(true);
    } else {
        const Json invalid = configList(configRecord(_config, "sounds"), "invalidUse");
        if (invalid.is_array() && !invalid.empty())
            if (auto pick = Pockle.Random.fromList(invalid); pick && pick->value.is_string())
                playSound(pick->value.get<std::string>());
    }
    // The theatre's prop and the copy held here are cleared together, so usableProp finds nothing
    // until a new primary prop is set.
    if (::kivo && ::kivo->theatre) ::kivo->theatre->clearPrimaryProp();
    _primaryProp = nullptr;
    return result;
}

// ---- Action phrase

void Inventory::clearPrimaryProp() {
    // The prop has to be dropped before the label is rebuilt, or makePhrase could still name it.
    _primaryProp = nullptr;
    _createIconNameLabel();
}

Prop* Inventory::usableProp() const {
    if (!_primaryProp || !::kivo || !::kivo->theatre) return nullptr;
    // Only the theatre knows whether the prop still lives: it answers null for a dead one.
    Prop* live = ::kivo->theatre->getPrimaryProp();
    // The stored pointer may dangle, so it is only compared here and the calls below go through
    // live. A null answer from the theatre also fails this test, because _primaryProp is known to
    // be non-null by now.
    if (live != _primaryProp) return nullptr;
    if (live->isScenery() || live->getName().empty()) return nullptr;
    return live;
}

// Gives the text now on screen; a phrase still waiting for its delay is held in
// _actionPhraseToBeCreated instead.
std::string Inventory::actionPhrase() const {
    return _iconNameLabel ? _iconNameLabel->text() : std::string();
}

// Builds the phrase in layers: first from the selected icons, then from the prop's own verb if
// that gave nothing, and last through the conditions that replace or clear it. Later layers win,
// so their order matters. An empty result means that no label should show. On mobile the call also
// refreshes _primaryProp from the theatre.
std::string Inventory::makePhrase() {
    const bool mobile = Pockle.Device.isMobile();
    if (mobile && ::kivo && ::kivo->theatre) _primaryProp = ::kivo->theatre->getPrimaryProp();
    std::shared_ptr<ItemIcon> a = _primaryIcon, b = _secondaryIcon;
    // The same item in both places counts as one icon, so an item is not offered for combining
    // with itself. After the swap below, b can be set only when a is set too.
    if (b && a && b->id == a->id) b = nullptr;
    if (!a) std::swap(a, b);
    Prop* p = usableProp();
    const std::string propName = p ? Pockle.Language.get(p->getName()) : std::string();
    // Both helpers read a without a check, so they may be called only in branches where a is set.
    auto useOn = [&] { return Verbs::fill(verbText("useOn"), {translatedName(a->item), propName}); };
    auto useIt = [&] { return Verbs::fill(verbText("use"), {translatedName(a->item)}); };
    const bool cant = a && a->flag("cantBeUsedOnProps");
    std::string phrase;
    const bool dragging = a && a->beingDragged;
    if (a && b) {
        if (dragging) {
            const auto at = a->group->localToContent(0, 0);
            const double w = a->group->contentBounds().width();
            // The test point is the icon's origin shifted right by its width: an origin at x 100
            // with a width of 40 tests x 140. Inside the bar the two items combine; outside it the
            // dragged item is aimed at the prop, or at nothing.
            if (inBack(at.x + w, at.y))
                phrase = Verbs::fill(verbText("combine"), {unbarred(configText(a->item, "name")),
                                                           unbarred(configText(b->item, "name"))});
            else
                phrase = p ? useOn() : useIt();
        } else {
            phrase = translatedName(b->item);
        }
    } else if (a) {
        // An item flagged cantBeUsedOnProps gets no use-on phrase in this branch. With the bar
        // open and the pointer outside it the phrase stays empty, which lets the prop's own verb
        // take over below; with the bar closed it reads as a plain use.
        auto pointer = pointerPosition();
        if (dragging && a->group && !cant) {
            const auto at = a->group->localToContent(0, 0);
            phrase = inBack(at.x, at.y) ? translatedName(a->item) : (p ? useOn() : useIt());
        } else if (_isOpen) {
            // With no pointer position the pointer is treated as being over the bar, so the item's
            // name is shown.
            if (!pointer || inBack(pointer->x, pointer->y))
                phrase = translatedName(a->item);
            else if (!cant)
                phrase = p ? useOn() : useIt();
        } else if (p && !cant) {
            phrase = useOn();
        } else {
            phrase = useIt();
        }
    }
    // Reached with no phrase from the icons, so the prop speaks for itself with its own verb, or
    // with lookAt when it has none.
    if (phrase.empty() && p) {
        const Json verb = p->getVerb();
        phrase = Verbs::fill(verbText(verb.is_string() ? verb.get<std::string>() : kDefaultVerb), {propName});
    }
    if (::kivo && ::kivo->theatre && ::kivo->theatre->isChangingStage()) phrase.clear();
    const std::string aName = a ? translatedName(a->item) : std::string();
    const bool hideSetting = setting("inventoryHideActionPhrase");
    // The item's name replaces the full phrase here; with no icon selected that name is empty,
    // which hides the label.
    if (hideSetting || (p && truthy(p->getProperty("hiddenFromActionPhrase")))) phrase = aName;
    if (::kivo) {
        const bool frontend = ::kivo->frontend && ::kivo->frontend->isOpen();
        const bool hints = ::kivo->hints && ::kivo->hints->isOpen();
        const bool locations = ::kivo->locations && ::kivo->locations->isOpen();
        const bool album = ::kivo->photoAlbum && ::kivo->photoAlbum->isOpen();
        if (frontend || hints || locations || album) phrase.clear();
    }
    // Mobile keeps the full phrase during a drag but otherwise prefers the bare item name. The
    // cursor conditions apply only to the other devices, where a disabled, idle or invisible
    // cursor hides the phrase.
    if (mobile) {
        if (dragging) {
            if (hideSetting) phrase.clear();
        } else if (!aName.empty()) {
            phrase = aName;
        } else if (hideSetting) {
            phrase.clear();
        }
        if (!_isOpen && hideSetting) phrase.clear();
    } else if (!Pockle.Cursor.isEnabled() || Pockle.Cursor.isIdle() || !Pockle.Cursor.isVisible()) {
        phrase.clear();
    }
    const bool flyersShown = ::kivo && ::kivo->flyers && ::kivo->flyers->countFlyers() > 0;
    const bool overHud = ::kivo && ::kivo->hud && ::kivo->hud->inputOverButton();
    // A prop without a name is not usable above, so an empty name never reaches this far.
    if (flyersShown || overHud || setting("debugTrailerModeEnabled")) phrase.clear();
    return phrase;
}

// Brings the label in line with makePhrase. A new phrase is drawn at once on desktop or with an
// icon selected, otherwise after a delay on the stage's timer; an empty one removes the label.
void Inventory::_createIconNameLabel() {
    if (::kivo && ::kivo->input && ::kivo->input->isDisabled()) {
        _destroyIconNameLabel();
        return;
    }
    const std::string phrase = makePhrase();
    const bool cursorHidden = ::kivo && ::kivo->shouldCursorBeHidden();
    if (!cursorHidden) {
        Pockle.Cursor.setState(phrase.empty() ? "default" : "interact");
        if (!phrase.empty() && setting("cursorHighlightOnInterest")) Pockle.Cursor.highlight();
    }
    if (!phrase.empty() && phrase != actionPhrase()) {
        // A phrase already waiting leaves its timer alone. Without this, repeated calls would
        // restart the delay each time and the label might not appear.
        if (phrase == _actionPhraseToBeCreated) return;
        _actionPhraseToBeCreated = phrase;
        if (Pockle.Device.isDesktop() || _primaryIcon) {
            makeLabel(phrase);
            return;
        }
        Stage* stage = ::kivo && ::kivo->theatre ? ::kivo->theatre->getCurrentStage() : nullptr;
        if (!stage) return;
        // Only one phrase waits at a time: a newer one cancels the older timer, and the callback
        // checks that its phrase is still the awaited one before drawing.
        stage->cancelTimer(kPhraseTimer);
        stage->performWithDelay(
            number("inventoryActionPhraseDelay", 500),
            [this, phrase](const Json&) {
                if (_actionPhraseToBeCreated == phrase) makeLabel(phrase);
            },
            1, kPhraseTimer);
        return;
    }
    if (!cursorHidden && !Pockle.Cursor.isIdle()) Pockle.Cursor.setState("default");
    if (phrase.empty()) _destroyIconNameLabel();
}

void Inventory::keepLabelClearOfBackButton() {
    if (!_iconNameLabel || !_iconNameLabelBack) return;
    // Starting from the resting height each time keeps repeated calls from adding one lift to
    // another.
    _iconNameLabel->y = _iconNameLabelBack->y = _iconNameLabelY;
    // Both sit at the bottom centre: the phrase rises above the back button while it shows.
    auto* hud = ::kivo ? ::kivo->hud.get() : nullptr;
    const auto button = hud && hud->isVisible() ? hud->getButton("back") : nullptr;
    if (!button || !button->isVisible) return;
    const auto b = button->contentBounds();
    const auto l = _iconNameLabelBack->contentBounds();
    if (l.xMax < b.xMin || l.xMin > b.xMax || l.yMax < b.yMin || l.yMin > b.yMax) return;
    // The lift clears the overlap plus a gap of 2: a label bottom at 700 and a button top at 690
    // give 12.
    const double lift = l.yMax - b.yMin + 2;
    _iconNameLabel->y -= lift;
    _iconNameLabelBack->y -= lift;
}

// phrase must not refer to _actionPhraseToBeCreated, since the destroy call below empties that
// string before the text is read.
void Inventory::makeLabel(const std::string& phrase) {
    _destroyIconNameLabel();
    const auto& screen = display::Display::current();
    // The text is laid out at double size and width and then scaled by 0.5, so a font size of 16
    // is laid out at 32 and shown at 16.
    const double size = number("inventoryFontSize", 16) * 2;
    std::string font = configText(_config, "font");
    if (::kivo && ::kivo->fonts) font = ::kivo->fonts->get(font);
    display::Text::Options options;
    options.text = phrase;
    options.font = font;
    options.fontSize = size;
    options.width = screen.contentWidth() * 2;
    options.align = "center";
    _iconNameLabel = display::newText(_visual.get(), options);
    _iconNameLabel->xScale = _iconNameLabel->yScale = 0.5;
    _iconNameLabel->setFillColor({1, 1, 1, 1});
    // The label is laid out in a box as wide as the screen, so the width of its backing is
    // measured on a temporary copy without that box. A copy 400 wide gives a line of 200 and a
    // backing of 240.
    display::Text::Options measure = options;
    measure.width = 0;
    auto copy = display::newText(nullptr, measure);
    const double lineWidth = copy ? copy->contentBounds().width() * 0.5 : 0;
    if (copy) copy->removeSelf();
    const double height = _iconNameLabel->contentBounds().height();
    // Positions are relative to _visual. With a height of 20 an open bar gives -12, just above its
    // origin; a closed one is placed against the screen bottom, so a content height of 720 and a
    // _visual y of 600 give 110.
    double y = _isOpen ? -height * 0.5 - 2 : screen.contentHeight() - height * 0.5 - _visual->y;
    y -= 2 * height * number("displayOverscanCorrection", 0);
    _iconNameLabel->x = 0;
    _iconNameLabel->y = y;
    _iconNameLabelY = y;
    _iconNameLabelBack = display::newRect(_visual.get(), 0, y, lineWidth * 1.2, height * 1.2);
    _iconNameLabelBack->setFillColor({0, 0, 0, 0.75f});
    // The backing was created after the text and would cover it otherwise. The lift that follows
    // needs both objects to exist.
    _iconNameLabel->toFront();
    keepLabelClearOfBackButton();
    if (::kivo) ::kivo->applyModeFilter(_iconNameLabel);
    if (::kivo && !::kivo->shouldCursorBeHidden()) {
        std::string state = "default";
        if (setting("cursorContextAware")) {
            Prop* p = usableProp();
            const Json verb = p ? p->getVerb() : Json();
            const std::string key = verb.is_string() ? verb.get<std::string>() : kDefaultVerb;
            state = ::kivo->verbs ? ::kivo->verbs->getCursor(key) : "default";
        }
        Pockle.Cursor.setState(state);
        if (setting("cursorHighlightOnInterest")) Pockle.Cursor.highlight();
    }
    _actionPhraseToBeCreated.clear();
}

// Cancels the waiting phrase along with the visible label, so a delayed one cannot appear after
// the label was taken down.
void Inventory::_destroyIconNameLabel() {
    if (::kivo && ::kivo->theatre)
        if (Stage* stage = ::kivo->theatre->getCurrentStage()) stage->cancelTimer(kPhraseTimer);
    _actionPhraseToBeCreated.clear();
    if (_iconNameLabel) _iconNameLabel->removeSelf();
    if (_iconNameLabelBack) _iconNameLabelBack->removeSelf();
    _iconNameLabel = nullptr;
    _iconNameLabelBack = nullptr;
}

// ---- Controller buttons and look-ups

std::optional<int> Inventory::getItemIndexFromID(std::string_view id) const {
    if (!_inventory) return std::nullopt;
    const Json held = _inventory->getItems(true);
    for (std::size_t i = 0; i < held.size(); ++i)
        if (held[i].is_string() && held[i].get<std::string>() == id) return static_cast<int>(i) + 1;
    return std::nullopt;
}

std::optional<std::string> Inventory::getItemIDFromIndex(int index) const {
    // Zero has to be refused here, as it would pass the upper bound check and read before the
    // first entry.
    if (!_inventory || index < 1) return std::nullopt;
    const Json held = _inventory->getItems(true);
    if (static_cast<std::size_t>(index) > held.size() || !held[index - 1].is_string()) return std::nullopt;
    return held[index - 1].get<std::string>();
}

void Inventory::button(const Json& event) {
    if (event.value("state", std::string()) != "justPressed") return;
    const std::string name = event.value("button", std::string());
    if (name == "toggleInventory") {
        if (_isOpen)
            close();
        else if (!showsNothing())
            open();
        return;
    }
    if (name == "cancel") {
        // The first cancel only drops the selected item; a further press with nothing selected
        // closes the bar.
        if (_primaryIcon)
            deselectCurrentlySelectedItem();
        else
            close();
        return;
    }
    if (name.find("navigation") == std::string::npos || !_isOpen || !_inventory) return;
    const int held = static_cast<int>(_inventory->getItems(true).size());
    if (held == 0) return;
    // Place 0 stands for no selection: right then leads to the first item and left wraps to the
    // last. Left and right wrap around the ends, while up and down stop at the first and last
    // place, so up from 3 in rows of 8 gives 1.
    std::optional<int> place = 0;
    if (auto id = getCurrentlySelectedItemID()) place = getItemIndexFromID(*id);
    if (!place) return;
    int p = *place;
    if (name.find("right") != std::string::npos)
        p += 1;
    else if (name.find("left") != std::string::npos)
        p -= 1;
    else if (name.find("up") != std::string::npos)
        p = std::max(1, p - _itemsPerRow);
    else if (name.find("down") != std::string::npos)
        p = std::min(held, p + _itemsPerRow);
    const int step = name.find("left") != std::string::npos || name.find("up") != std::string::npos ? -1 : 1;
    // Held items without an icon (the camera's) are passed over: the selection is always an icon.
    std::shared_ptr<ItemIcon> icon;
    // With four held items and no icon for the third, right from 2 tries 3 and settles on 4. The
    // limit on tries ends the search when no held item has an icon.
    for (int tries = 0; tries < held && !icon; ++tries, p += step) {
        if (p > held) p = 1;
        if (p < 1) p = held;
        auto id = getItemIDFromIndex(p);
        if (!id) return;
        for (const auto& candidate : _iconList)
            if (candidate->id == *id) icon = candidate;
    }
    if (!icon) return;
    // The id is copied because refresh may replace the icons; the one to select is then looked up
    // again by that id.
    const std::string id = icon->id;
    deselectCurrentlySelectedItem();
    refresh();
    icon = nullptr;
    for (const auto& candidate : _iconList)
        if (candidate->id == id) icon = candidate;
    if (!icon) return;
    icon->select();
    _primaryIcon = icon;
    // The cursor goes with the selection, so a press and the action phrase mean the same icon.
    if (icon->group && Pockle.Cursor.isEnabled()) {
        const auto b = icon->group->contentBounds();
        Pockle.Cursor.setPosition((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
}
