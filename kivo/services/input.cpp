/*
 * Sets up named button actions and cursor states from the configuration, and lets navigation
 * buttons move the cursor between registered points of interest. Points live in named sections;
 * each frame update() selects the section that fits what is open, drops points whose object is
 * gone and refreshes the positions of the rest. A navigation press becomes an angle, scan()
 * searches a fan in that direction from the cursor, and the nearest visible point is jumped to.
 * Sections hold their objects weakly, so registering a point does not keep its object alive.
 */
#include "kivo/services/input.h"

#include <cmath>

#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/frontend/frontend.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/input/input_library.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/navigation/locations.h"
#include "kivo/photos/photo_album.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hints.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

using engine::display::DisplayObjectPtr;

// A point this close to the cursor is the one already under it.
constexpr double kMinimumJump = 5;
// In degrees to each side, so a fan covers 120. Since the search turns by 45 at a time,
// neighbouring fans overlap and leave no gap between them.
constexpr int kFanHalfWidth = 60;

// Removes every occurrence, not just a leading one; "mouse-left" becomes "left". Each pass
// shortens the text, so the loop ends.
std::string withoutMousePrefix(std::string key) {
    const std::string prefix = "mouse-";
    for (auto at = key.find(prefix); at != std::string::npos; at = key.find(prefix))
        key.erase(at, prefix.size());
    return key;
}

bool hudVisible() {
    return ::kivo && ::kivo->hud && ::kivo->hud->isVisible();
}

}  // namespace

Input::Input() : _config(readGameConfig("input", true)) {
    const DataReader reader(_config, "game/config/input.cfg");
    const char* platform = Pockle.Device.isConsole() ? "switch" : "desktop";
    // Only the current platform's actions are read, so an action listed for "desktop" alone is not
    // registered on the console.
    const DataReader actions = reader.in("actions").in(platform);
    for (const auto& [name, keys] : actions.json().items()) {
        const Json* list = actions.list(name);
        if (!list) continue;
        std::vector<std::string> buttons;
        for (const auto& key : *list)
            if (key.is_string()) buttons.push_back(withoutMousePrefix(key.get<std::string>()));
        Pockle.Input.registerAction(name, buttons);
    }
    // A broken or missing configuration still leaves the game playable with the mouse.
    if (Pockle.Input.getAction("interact") == std::vector<std::string>{"interact"})
        Pockle.Input.registerAction("interact", std::string(Pockle.Input.MouseButton.Primary));
    if (Pockle.Device.isConsole()) {
        if (const Json* mapping = reader.in("mappings").record("switch")) Pockle.Input.mapControls(*mapping);
    }

    const Json cursors = readGameConfig("cursors");
    if (const Json* states = DataReader(cursors, "game/config/cursors.cfg").list("states"))
        for (const auto& state : *states)
            if (state.is_object()) Pockle.Cursor.createState(state);
    // Comes after the loop above so that a "default" state defined in cursors.cfg exists by the
    // time it is selected.
    Pockle.Cursor.setState("default");
    Pockle.Cursor.setScale(settingNumber("cursorScale", 1));
}

// The first match wins, so the order is the priority: a popup beats the open overlays, which beat
// the canvas, the front end's screen and finally the stage. A front end that is open without a
// screen falls through to the stage.
std::optional<std::string> Input::chooseSection() const {
    if (!::kivo) return std::nullopt;
    const auto& k = *::kivo;
    if (k.frontend)
        if (auto* popup = k.frontend->getCurrentPopup()) return "popup-" + popup->getName();
    if (k.photoAlbum && k.photoAlbum->isOpen()) return std::string("photoAlbum");
    if (k.hints && k.hints->isOpen()) return std::string("hints");
    if (k.inventory && k.inventory->isOpen()) return std::string("inventory");
    if (k.locations && k.locations->isOpen()) return std::string("locations");
    if (k.photoAlbum && k.photoAlbum->hasCanvas()) return std::string("canvas");
    if (k.frontend && k.frontend->isOpen()) {
        if (auto* screen = k.frontend->getCurrentScreen()) return "frontend-" + screen->getName();
    }
    if (k.theatre)
        if (Stage* stage = k.theatre->getCurrentStage()) return "stage-" + stage->getID();
    return std::nullopt;
}

void Input::update(double) {
    // A jump is remembered only until the next update.
    _lastJump.reset();
    // When nothing fits, the previous section stays current.
    if (auto name = chooseSection()) setCurrentPOISection(*name);
    Pockle.Cursor.setScale(settingNumber("cursorScale", 1));
    // Repeated every frame, because a jump enables the cursor again.
    if (settingOn("cursorDisabled") || settingOn("debugTrailerModeEnabled")) Pockle.Cursor.disable();
    if (Pockle.Input.wasButtonJustPressed("interact") && Pockle.Cursor.isEnabled()) Pockle.Cursor.wakeUp();

    // Only the current section is refreshed. The others keep their last positions, and entries of
    // vanished objects, until they become current.
    Section* current = _currentSection ? section(*_currentSection) : nullptr;
    if (!current) return;
    for (auto it = current->begin(); it != current->end();) {
        auto object = it->second.object.lock();
        if (!object) {
            // erase() already returns the following entry, so the increment at the end must be
            // skipped.
            it = current->erase(it);
            continue;
        }
        // An object's x and y are relative to its parent, while the cursor works in content
        // coordinates. Without a parent the last known position is kept.
        if (auto* group = object->parent())
            it->second.jumpPosition = group->localToContent(object->x, object->y);
        ++it;
    }
}

void Input::button(const Json& event) {
    if (!event.is_object()) return;
    const std::string name = event.value("button", std::string());
    // Only the moment of pressing counts, so holding a button down makes one jump.
    if (event.value("state", std::string()) != Pockle.Input.ButtonState.JustPressed) return;
    if (name.find("navigation") == std::string::npos) return;
    // While this button is held, direction presses do not cause jumps.
    if (Pockle.Input.isButtonPressed("manualCursorMovement") ||
        Pockle.Input.wasButtonJustPressed("manualCursorMovement"))
        return;
    std::string direction = name;
    const std::string prefix = "navigation-";
    if (auto at = direction.find(prefix); at != std::string::npos) direction.erase(at, prefix.size());
    // Angles run clockwise from straight up: "navigation-left" is cut to "left" and gives 270. Any
    // direction not named below, "up" included, stays at 0.
    double angle = 0;
    if (direction == "left")
        angle = 270;
    else if (direction == "right")
        angle = 90;
    else if (direction == "down")
        angle = 180;
    jumpToNearestPointOfInterest(angle);
}

// The section need not exist yet; section() returns null for it until a point is registered.
void Input::setCurrentPOISection(std::string_view name) {
    if (_currentSection && *_currentSection == name) return;
    _currentSection = std::string(name);
}

// An empty name stands for the current section in all methods that look sections up here. The
// result is null when there is no current section or nothing was registered under the name.
const Input::Section* Input::section(std::string_view name) const {
    if (name.empty()) {
        if (!_currentSection) return nullptr;
        name = *_currentSection;
    }
    auto it = _sections.find(name);
    return it == _sections.end() ? nullptr : &it->second;
}

Input::Section* Input::section(std::string_view name) {
    return const_cast<Section*>(std::as_const(*this).section(name));
}

void Input::registerPointOfInterest(std::string_view sectionName, const DisplayObjectPtr& object,
                                    std::string_view id) {
    if (!object || id.empty()) return;
    if (sectionName.empty()) {
        if (!_currentSection) return;
        sectionName = *_currentSection;
    }
    auto& entries = _sections[std::string(sectionName)];
    // An id registered again replaces the earlier entry. The jump position is empty until the next
    // update with this section current; until then the object's own x and y are used.
    entries[std::string(id)] = Entry{object, std::nullopt};
}

void Input::removePointOfInterest(std::string_view sectionName, std::string_view id) {
    if (id.empty()) return;
    if (Section* entries = section(sectionName)) {
        auto it = entries->find(id);
        if (it != entries->end()) entries->erase(it);
    }
}

void Input::removePointOfInterest(std::string_view sectionName, const DisplayObjectPtr&,
                                  std::string_view id) {
    // The id alone decides what is removed; the object is not compared.
    removePointOfInterest(sectionName, id);
}

void Input::clearPointsOfInterest(std::string_view sectionName) {
    if (Section* entries = section(sectionName)) entries->clear();
}

// Vanished objects are left out, so an index into this list counts living objects only and can
// shift when one goes.
std::vector<DisplayObjectPtr> Input::getPointsOfInterest(std::string_view sectionName) const {
    std::vector<DisplayObjectPtr> out;
    if (const Section* entries = section(sectionName))
        for (const auto& [id, entry] : *entries)
            if (auto object = entry.object.lock()) out.push_back(std::move(object));
    return out;
}

std::string Input::getPointOfInterestID(const DisplayObjectPtr& object, std::string_view sectionName) const {
    if (const Section* entries = section(sectionName))
        for (const auto& [id, entry] : *entries)
            if (entry.object.lock() == object) return id;
    return {};
}

// Only a null object gives no position. One that is not in the section gets its own x and y with
// an empty id.
std::optional<Input::Position> Input::getJumpPosition(const DisplayObjectPtr& object,
                                                      std::string_view sectionName) const {
    if (!object) return std::nullopt;
    if (const Section* entries = section(sectionName))
        for (const auto& [id, entry] : *entries)
            if (entry.object.lock() == object) {
                if (entry.jumpPosition) return Position{entry.jumpPosition->x, entry.jumpPosition->y, id};
                return Position{object->x, object->y, id};
            }
    return Position{object->x, object->y, {}};
}

DisplayObjectPtr Input::scan(double angle) const {
    const Section* entries = section({});
    if (!entries) return nullptr;
    const auto apex = Pockle.Cursor.getPosition();
    const double reach = engine::display::Display::current().contentWidth();
    // The polygon is the cursor's position followed by 121 points on an arc, one per degree from
    // 60 before the angle to 60 after it, at a distance of the content width.
    pockle::MathsLibrary::Polygon fan{{apex.x, apex.y}};
    for (int step = -kFanHalfWidth; step <= kFanHalfWidth; ++step) {
        const auto v = pockle::MathsLibrary::vectorFromAngle(angle + step);
        fan.push_back({apex.x + v.x * reach, apex.y + v.y * reach});
    }

    DisplayObjectPtr best;
    double bestDistance = 0;
    for (const auto& [id, entry] : *entries) {
        auto object = entry.object.lock();
        if (!object || !object->isVisible) continue;
        // Points of the HUD stay registered while it is hidden, so they are passed over by their
        // id.
        if (id.find("hud-") != std::string::npos && !hudVisible()) continue;
        const auto point = entry.jumpPosition.value_or(engine::display::Point{object->x, object->y});
        if (!pockle::MathsLibrary::pointInPolygon(point.x, point.y, fan)) continue;
        const double distance = std::hypot(point.x - apex.x, point.y - apex.y);
        // Without this the point under the cursor would be the nearest one and the cursor would
        // never leave it.
        if (distance <= kMinimumJump) continue;
        if (!best || distance < bestDistance) {
            best = object;
            bestDistance = distance;
        }
    }
    return best;
}

void Input::jumpToNearestPointOfInterest(double angle) {
    // Off the pressed direction, the points clockwise of it come first.
    for (int turn = 0; turn < 8; ++turn) {
        if (auto target = scan(angle)) {
            jumpToPointOfInterest(target);
            return;
        }
        angle += 45;
        if (angle > 360) angle -= 360;
    }
}

bool Input::jumpToPointOfInterest(const DisplayObjectPtr& target, std::string_view sectionName) {
    // No target counts as done; false is returned only for a target that is not visible.
    if (!target) return true;
    if (!target->isVisible) return false;
    // With a hidden cursor the jump is still recorded and the event still sent; only the cursor is
    // left where it is.
    const bool hidden = ::kivo && ::kivo->shouldCursorBeHidden();
    if (!hidden) {
        Pockle.Cursor.enable();
        Pockle.Cursor.wakeUp();
        if (!(::kivo && ::kivo->frontend && ::kivo->frontend->isOpen())) Pockle.Cursor.show();
    }
    // The target is not null here, so there is a position to dereference.
    const auto position = getJumpPosition(target, sectionName);
    _lastJump = *position;
    engine::runtime().events().dispatchEvent(Json{{"name", "kivo"},
                                                  {"type", "input"},
                                                  {"phase", "poiJump"},
                                                  {"x", position->x},
                                                  {"y", position->y},
                                                  {"id", position->id}});
    if (!hidden) Pockle.Cursor.setPosition(position->x, position->y);
    return true;
}

bool Input::jumpToPointOfInterest(std::size_t index, std::string_view sectionName) {
    const auto objects = getPointsOfInterest(sectionName);
    // The index counts from 0. One past the end becomes a null target, which does nothing and
    // returns true.
    return jumpToPointOfInterest(index < objects.size() ? objects[index] : nullptr, sectionName);
}

void Input::enable() {
    _disabled = false;
    // The same two settings make update() disable the cursor, so enabling it against them would
    // last a frame at most.
    if (!settingOn("cursorDisabled") && !settingOn("debugTrailerModeEnabled")) Pockle.Cursor.enable();
}

void Input::disable() {
    Pockle.Cursor.disable();
    Pockle.Cursor.hide();
    _disabled = true;
}
