/*
 * Holds the notifications and the display layer they draw in, and offers events to them newest
 * first. Records from the config and from the built-in camera tutorial all go through add(), which
 * gives each notification hooks to ask about the layer, push the others down and report that it
 * has finished. A finished one moves from _list to _retired and is deleted by the next update(),
 * so a raw pointer to it stays valid until then. For that reason update() must not be called from
 * inside a notification's own callback.
 */
#include "kivo/tools/notifications.h"

#include <algorithm>

#include "engine/display/factory.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"

namespace {

// triggers is the base of the record handed to add(); id and text are written into a copy of it.
struct TutorialStep {
    const char* id;
    const char* text;
    Json triggers;
};

// The steps are linked by their triggers, not by their order here: takePhoto clears on a photo and
// viewPhoto shows on the first one. Changing a trigger can cut off the steps that follow.
const std::vector<TutorialStep>& tutorial() {
    static const std::vector<TutorialStep> steps = {
        {"pickupCamera",
         "|Pick up the camera and photo album.|",
         {{"showOnFlag", {{"name", "showTutorial"}, {"value", true}, {"stage", "game"}}},
          {"clearOnPickup", "cameraAndPhotoAlbum"}}},
        {"takePhoto",
         "|Press the Camera to take a photo.|",
         {{"showOnPickup", "cameraAndPhotoAlbum"}, {"clearOnPhoto", true}}},
        {"viewPhoto",
         "|Press the Album to view your photo.|",
         {{"showOnFirstPhoto", true}, {"clearOnPhotoAlbumOpen", true}}},
        {"editPhoto",
         "|Press the Pen to draw on your photo.|",
         {{"showOnPhotoAlbumOpen", true}, {"clearOnPhotoEditing", true}}},
        {"drawOnPhoto",
         "|Write notes on your photo.|",
         {{"showOnPhotoEditing", true},
          {"clearOnPhotoStopEditing", true},
          {"clearOnPhotoDrawing", true},
          {"clearOnPhotoPop", true}}},
        {"clearPhoto",
         "|Press the Clear button to start again.|",
         {{"showOnPhotoDrawing", true}, {"clearOnPhotoStopEditing", true}, {"clearOnPhotoCleared", true}}},
        {"closePhoto",
         "|Press the Cross button to close it.|",
         {{"showOnPhotoCleared", true}, {"clearOnPhotoStopEditing", true}}},
        {"popoutPhoto",
         "|Press the Arrow to pop your photo out.|",
         {{"showOnPhotoEdited", true}, {"clearOnPhotoPop", true}}},
        {"movePhoto",
         "|Drag the photo around or use the buttons to rotate/resize it.|",
         {{"showOnPhotoPop", true}, {"clearOnPhotoMove", true}}},
        {"deletePhoto",
         "|Press the Bin to delete your photo.|",
         {{"showOnPhotoMove", true}, {"clearOnPhotoDelete", true}}},
    };
    return steps;
}

}  // namespace

Notifications::Notifications() : Notifications(readGameConfig("notifications")) {}

// A config that is no object, such as an array or null, becomes {}, so the other methods can rely
// on having an object.
Notifications::Notifications(Json config) : _config(config.is_object() ? std::move(config) : Json::object()) {
    _layer = engine::display::newGroup(nullptr);
}

// The notifications hold a raw pointer to the layer and hooks that capture this, so they go before
// the layer does.
Notifications::~Notifications() {
    _list.clear();
    _retired.clear();
    if (_layer) _layer->removeSelf();
}

void Notifications::postInit() {
    addConfigured();
}

void Notifications::addConfigured() {
    for (const auto& params : configList(_config, "notifications")) add(params);
}

std::string Notifications::add(Json params) {
    if (!params.is_object()) return {};
    // Ids may be written as numbers; they are compared as text, as the notification keeps them.
    const Json& given = params.contains("id") ? params["id"] : Json();
    // A number 17 becomes the text 17; a missing or null id becomes empty text.
    const std::string id = given.is_string() ? given.get<std::string>() : given.is_null() ? "" : given.dump();
    if (get(id)) return id;
    // These settings overrule the record: a clearSpeed of 100 in it gives way to the config's
    // value, or to 500 when the config has none, and its clearDelay is dropped.
    params["clearSpeed"] = configNumber(_config, "clearSpeed", 500);
    params["clearEasing"] = "inOutQuad";
    if (_config.contains("font")) params["font"] = _config["font"];
    params.erase("clearDelay");
    Notification::Hooks hooks;
    hooks.layer = _layer.get();
    // Asked at call time, so a later show() or hide() counts without telling each notification.
    hooks.layerVisible = [this] { return isVisible(); };
    hooks.nudgeOthersDown = [this] { nudgeDown(); };
    hooks.finished = [this](Notification& n) { remove(&n); };
    _list.push_back(std::make_unique<Notification>(std::move(params), std::move(hooks)));
    return id;
}

Notification* Notifications::get(std::string_view id) const {
    for (const auto& n : _list)
        if (n->getID() == id) return n.get();
    return nullptr;
}

bool Notifications::remove(const Notification* notification) {
    auto it =
        std::find_if(_list.begin(), _list.end(), [&](const auto& n) { return n.get() == notification; });
    if (it == _list.end()) return false;
    // Taken out of _list before destroy(), so a finished hook fired from there would find no match
    // and could not retire it twice.
    std::unique_ptr<Notification> owned = std::move(*it);
    _list.erase(it);
    owned->destroy();
    _retired.push_back(std::move(owned));
    return true;
}

// An unknown id makes get() return null, which matches no entry, so the result is false.
bool Notifications::remove(std::string_view id) {
    return remove(get(id));
}

// Visible ones that are already clearing still count here, though the nudges skip them. With two
// visible, getFreeSlot() gives 2.
int Notifications::getVisibleCount() const {
    return static_cast<int>(
        std::count_if(_list.begin(), _list.end(), [](const auto& n) { return n->isVisible(); }));
}

void Notifications::nudgeDown() {
    for (const auto& n : _list)
        if (n->isVisible() && !n->isClearing()) n->nudgeDown();
}

void Notifications::nudgeUp() {
    for (const auto& n : _list)
        if (n->isVisible() && !n->isClearing()) n->nudgeUp();
}

// Calling this again while the steps are still listed adds nothing, as add() turns away known ids.
// Without cameraTutorialStages in the config, onlyInStage is null.
void Notifications::setUpCameraTutorial() {
    Json stages = _config.contains("cameraTutorialStages") ? _config["cameraTutorialStages"] : Json();
    for (const auto& step : tutorial()) {
        Json params = step.triggers;
        params["id"] = step.id;
        params["text"] = step.text;
        params["isTutorial"] = true;
        params["onlyInStage"] = stages;
        add(std::move(params));
    }
}

void Notifications::update(double) {
    _retired.clear();
    // Repeated on each update so that display objects added since the last one do not cover the
    // layer.
    toFront();
}

bool Notifications::input(const Json& event) {
    // Newest first; copied, since a press may clear one.
    std::vector<Notification*> list;
    // These raw pointers hold through the loop because a removed notification lives on in _retired
    // until update().
    for (const auto& n : _list) list.push_back(n.get());
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->input(event)) return true;
    return false;
}

void Notifications::toFront() {
    if (_layer) _layer->toFront();
}

void Notifications::show() {
    if (_layer) _layer->isVisible = true;
}

void Notifications::hide() {
    if (_layer) _layer->isVisible = false;
}

// The camera tutorial's steps are dropped as well, and only the configured notifications are added
// again; the tutorial needs another setUpCameraTutorial().
void Notifications::reset() {
    while (!_list.empty()) {
        _list.back()->destroy();
        _retired.push_back(std::move(_list.back()));
        _list.pop_back();
    }
    // Both records are emptied before the list is refilled, so the new notifications meet a blank
    // history. Without a core or its flags this step is skipped.
    if (kivo && kivo->flags) {
        kivo->flags->set("notifications-shownNotifications", Json::object(), {}, true);
        kivo->flags->set("notifications-clearedNotifications", Json::object(), {}, true);
    }
    addConfigured();
}
