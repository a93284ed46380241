/*
 * Keeps the open flyers by name in one display layer, hands pointer events to them from the front
 * backwards, and joins flyers that the config pairs into groups that move together and can lock.
 * Each frame update() runs the flyers, records their centres, compares pairs with their configured
 * offsets, then settles the stacking and the back panel. _connections holds the joined pairs,
 * while _locks and _positions mirror two saved flags, so readFlags() has to run before
 * createFlyer() can bring back a saved place or a locked group. _primaryFlyer holds the pointer
 * until release; _lastTouchedFlyer outlives the release and decides who is stacked in front.
 */
#include "kivo/navigation/flyers.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/log.h"
#include "engine/runtime/runtime.h"
#include "kivo/core/config.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/libs/cursor/cursor_library.h"
#include "kivo/libs/device/device.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/settings/settings.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/messages.h"
#include "kivo/tools/ui/style.h"

namespace display = engine::display;
using pockle::MathsLibrary;

namespace {

// readFlags() and the writers share these keys; after a change to either, what was saved under the
// old key is no longer found.
constexpr const char* kPositionsFlag = "flyers-flyerPositions";
constexpr const char* kLocksFlag = "flyers-locks";

std::string text(const Json& record, const char* key) {
    return configText(record, key);
}

// A missing value counts as 0, so a pair without "x" or "y" means no offset on that axis.
double number(const Json& record, const char* key) {
    return configNumber(record, key, 0);
}

// Gives nullopt for a flyer without a visual or with an empty one. Note the member order: both x
// values come before the y values.
std::optional<pockle::maths::Bounds> boundsOf(const Flyer& flyer) {
    if (!flyer.getVisual()) return std::nullopt;
    const auto b = flyer.getVisual()->contentBounds();
    if (b.empty()) return std::nullopt;
    return pockle::maths::Bounds{b.xMin, b.xMax, b.yMin, b.yMax};
}

}  // namespace

Flyers::Flyers() : Flyers(readGameConfig("flyers", true)) {}

// Afterwards "flyers" is an object and "groups" is either an object or absent. The other methods
// rely on this: they index "flyers" unchecked and test "groups" with contains() alone.
Flyers::Flyers(Json config) : _config(std::move(config)) {
    if (!_config.is_object()) _config = Json::object();
    if (!_config.contains("flyers") || _config["flyers"].is_null())
        engine::print("File error: game/config/flyers.cfg: no flyers record");
    // A mistyped record is reported by the readers' line, once per file and key.
    if (!_config["flyers"].is_object()) {
        // A missing record lands here too, because operator[] has just added a null under the key.
        configRecord(_config, "flyers");
        _config["flyers"] = Json::object();
    }
    if (_config.contains("groups") && !_config["groups"].is_object()) {
        configRecord(_config, "groups");
        _config.erase("groups");
    }
    // The flyers, the panel and its close button all go into this layer, so hiding or raising it
    // acts on them together.
    _layer = display::newGroup(nullptr);
}

// Fading flyers have already left _flyers and need their own pass. The layer goes last, since the
// flyers were built with it as their parent.
Flyers::~Flyers() {
    for (auto& [name, flyer] : _flyers) flyer->destroy();
    for (auto& flyer : _fading) flyer->destroy();
    if (_layer) _layer->removeSelf();
}

// An unknown name gives a null Json, not an error.
Json Flyers::getFlyerDefinition(std::string_view name) const {
    const Json& flyers = _config["flyers"];
    auto it = flyers.find(std::string(name));
    return it != flyers.end() ? *it : Json();
}

// Gives nullopt when the name is already open. Without a name a random one of ten characters is
// drawn. Unless noRelock is set, the call can also open the flyers of locked groups.
std::optional<Flyers::Created> Flyers::createFlyer(Flyer::Source source, std::optional<std::string> name,
                                                   bool noRelock, std::optional<engine::files::Base> baseDir,
                                                   bool resizable, bool freeRoaming,
                                                   Flyer::ButtonCallback onButton) {
    if (name && _flyers.count(*name)) return std::nullopt;
    std::shared_ptr<Flyer> flyer;
    if (!name) {
        const std::string generated =
            Pockle.Random.string(10, Json{{"includeSpaces", false}}).value_or("flyer");
        flyer = std::make_shared<Flyer>(std::move(source), generated, _layer.get(), baseDir, resizable,
                                        freeRoaming, std::move(onButton));
        // The flyer has already been built with the layer as its parent, so it must be destroyed
        // before giving up on a generated name that is taken.
        if (_flyers.count(generated)) {
            flyer->destroy();
            return std::nullopt;
        }
        name = generated;
    } else {
        flyer = std::make_shared<Flyer>(std::move(source), *name, _layer.get(), baseDir, resizable,
                                        freeRoaming, std::move(onButton));
    }
    // Must come before restoreLockedGroups(), which calls createFlyer() for names not yet visible;
    // an unregistered flyer would be created a second time there.
    _flyers[*name] = flyer;
    if (!freeRoaming) makePanel();
    _lastTouchedFlyer = flyer;
    if (!noRelock) restoreLockedGroups();
    // Done after the groups are restored, so a remembered centre wins over the one positionGroup()
    // gives. Entries stay in _positions when a flyer is removed, which is how a reopened flyer
    // returns to its old place.
    if (_positions.contains(*name) && _positions[*name].is_object()) {
        const Json& at = _positions[*name];
        flyer->setCentre(numberOr(at.value("x", Json()), 0), numberOr(at.value("y", Json()), 0));
    }
    return Created{*name, flyer};
}

// Builds the panel and close button anew for each fixed flyer, so their size follows the current
// inventory height and HUD setting. Both start hidden until update() finds a fixed flyer open.
void Flyers::makePanel() {
    const auto& screen = display::Display::current();
    if (_panel) _panel->removeSelf();
    if (_close) _close->removeSelf();
    double width = screen.safeActualContentWidth() * 0.9;
    // The panel is centred, so taking off two button widths leaves one more on either side for the
    // HUD.
    if (!settingOn("hudImmersiveModeEnabled")) width -= 2 * Hud::buttonSize();
    const double iconsHeight = kivo && kivo->inventory ? kivo->inventory->getIconsHeight() : 0;
    const double height = screen.safeActualContentHeight() * 0.9 - iconsHeight;
    const double x = screen.contentCenterX();
    // Raised to clear the open bar; with the bar closed the taller panel would leave the top
    // of the screen, so its top keeps the margin the sides have.
    const double top = screen.safeScreenOriginY() + screen.safeActualContentHeight() * 0.05;
    // With a safe height of 600 from origin 0 and no icons, the height is 540 and top is 30:
    // centring gives 275, but 30 + 270 = 300 wins. With icons 80 high the height is 460, 30 + 230
    // = 260, and the raised 275 is kept.
    const double y = std::max(screen.contentCenterY() - 25, top + height / 2);
    _panel = display::newRoundedRect(_layer.get(), x, y, width, height, width * 0.01);
    // See-through as the album's: the room stays in sight around the close-up.
    ui::style::stylePanel(*_panel, 0.75f);
    _panel->isVisible = false;
    _close = display::newImageRect(_layer.get(), "kivo/assets/images/flyers/button-close.png", 32, 32);
    // Half of the button's 32 is taken off both ways, so it sits inside the panel's top right
    // corner, flush with the edges.
    _close->x = x + width / 2 - 16;
    _close->y = y - height / 2 + 16;
    _close->isVisible = false;
}

std::shared_ptr<Flyer> Flyers::getFlyer(std::string_view name) const {
    auto it = _flyers.find(std::string(name));
    return it != _flyers.end() ? it->second : nullptr;
}

bool Flyers::isFlyerVisible(std::string_view name) const {
    return _flyers.count(std::string(name)) > 0;
}

// With onlyFixed set, free-roaming flyers are left out of the count.
int Flyers::countFlyers(bool onlyFixed) const {
    int n = 0;
    for (const auto& [name, flyer] : _flyers)
        if (!onlyFixed || !flyer->isFreeRoaming()) ++n;
    return n;
}

// Compares the pointer as well as the name, because a removed flyer's name may since belong to a
// new one. Loops over a topDown() copy need this check: an earlier handler may have removed a
// flyer still in the list.
bool Flyers::isLive(const std::shared_ptr<Flyer>& flyer) const {
    if (!flyer) return false;
    auto it = _flyers.find(flyer->getName());
    return it != _flyers.end() && it->second == flyer;
}

// The name is free again at once, even while the old flyer still fades. Its entry in _positions
// stays. An unknown name does nothing.
void Flyers::removeFlyer(std::string_view name, double fadeMs) {
    auto it = _flyers.find(std::string(name));
    if (it == _flyers.end()) return;
    // This copy keeps the flyer alive past the erase below.
    auto flyer = it->second;
    if (_primaryFlyer == flyer) _primaryFlyer = nullptr;
    _flyers.erase(it);
    if (fadeMs <= 0 || !flyer->getVisual()) {
        flyer->destroy();
        return;
    }
    // Owns the flyer until the fade ends; the callback holds just a weak pointer, so it does not
    // prolong the flyer's life.
    _fading.push_back(flyer);
    engine::TransitionParams params;
    params.time = fadeMs;
    params.values = {{"alpha", 0}};
    std::weak_ptr<Flyer> weak = flyer;
    auto done = [this, weak] {
        auto gone = weak.lock();
        if (!gone) return;
        gone->destroy();
        _fading.erase(std::remove(_fading.begin(), _fading.end(), gone), _fading.end());
    };
    params.onComplete = done;
    // A cancelled fade has to clean up as well, or the flyer would stay in the layer and in
    // _fading.
    params.onCancel = done;
    Pockle.Transition.to(flyer->getVisual(), params);
}

void Flyers::removeAllFlyers(double fadeMs) {
    // Names are gathered first because removeFlyer() erases from the map being walked.
    std::vector<std::string> names;
    for (const auto& [name, flyer] : _flyers) names.push_back(name);
    for (const auto& name : names) removeFlyer(name, fadeMs);
    if (_panel) _panel->isVisible = false;
}

// Clearing _lastTouchedFlyer as well means sendAllFlyersToFront() raises no flyer above the rest
// until another is touched or created.
void Flyers::releaseCurrentFlyer() {
    if (_primaryFlyer) {
        _primaryFlyer->deselect();
        _primaryFlyer->markAsPrimary(false);
        _primaryFlyer = nullptr;
    }
    _lastTouchedFlyer = nullptr;
}

// Tries up to six random places and stops at the first that overlaps no other open flyer. If all
// six overlap, the last one is returned all the same. The flyer needs a visual and is really moved
// by each try, since the overlap test reads its bounds on screen.
std::pair<double, double> Flyers::getFreePosition(Flyer& flyer) {
    const auto& screen = display::Display::current();
    const double cx = screen.contentCenterX(), cy = screen.contentCenterY();
    if (_flyers.empty()) return {cx, cy};
    const auto local = flyer.getVisual()->localBounds();
    const double w2 = local.width() * std::abs(flyer.getVisual()->xScale) / 2;
    const double h2 = local.height() * std::abs(flyer.getVisual()->yScale) / 2;
    const double inventory = kivo && kivo->inventory ? kivo->inventory->getHeight() : 0;
    // The limits are for the centre, so half the flyer's size is kept from each edge. In a room of
    // 800 by 600 with an inventory 100 high, a flyer of 200 by 100 gets x from 100 to 700 and y
    // from 50 to 450.
    const double xMax = screen.contentWidth() - w2, yMax = screen.contentHeight() - inventory - h2;
    // A range that is empty (a flyer larger than the room) leaves the room's centre.
    auto draw = [](double lo, double hi, double centre) {
        if (hi < lo) return centre;
        return static_cast<double>(Pockle.Random.inRange(static_cast<std::int64_t>(std::ceil(lo)),
                                                         static_cast<std::int64_t>(std::floor(hi))));
    };
    double x = cx, y = cy;
    for (int attempt = 0; attempt < 6; ++attempt) {
        x = draw(w2, xMax, cx);
        y = draw(h2, yMax, cy);
        flyer.setCentre(x, y);
        const auto mine = boundsOf(flyer);
        bool fits = true;
        for (const auto& [name, other] : _flyers)
            if (other.get() != &flyer && MathsLibrary::haveRectanglesCollided(mine, boundsOf(*other)))
                fits = false;
        if (fits) break;
    }
    return {x, y};
}

// The panel outlives the flyers it was made for, so bounds are returned even while it is hidden.
std::optional<display::Bounds> Flyers::getBounds() const {
    if (!_panel) return std::nullopt;
    return _panel->contentBounds();
}

// Children are drawn first to last, so walking them backwards puts the front flyer first. The
// panel, the close button and fading flyers match no entry in _flyers and drop out. The result is
// a copy, so callers may remove flyers while looping over it.
std::vector<std::shared_ptr<Flyer>> Flyers::topDown() const {
    std::vector<std::shared_ptr<Flyer>> out;
    const auto& children = _layer->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        for (const auto& [name, flyer] : _flyers)
            if (flyer->getVisual().get() == it->get()) out.push_back(flyer);
    return out;
}

bool Flyers::pointInBounds(double x, double y) const {
    for (const auto& flyer : topDown())
        if (flyer->pointInBounds(x, y)) return true;
    // A fading flyer takes no input any more but still covers its spot.
    for (const auto& flyer : _fading)
        if (flyer->pointInBounds(x, y)) return true;
    return false;
}

bool Flyers::pointInPanel(double x, double y) const {
    return panelVisible() && _panel->containsContentPoint(x, y);
}

// Anything but an array comes back as null, which callers treat as "no such group".
Json Flyers::getGroup(std::string_view group) const {
    if (!_config.contains("groups")) return Json();
    auto it = _config["groups"].find(std::string(group));
    return it != _config["groups"].end() && it->is_array() ? *it : Json();
}

// Looks at the primary of each pair alone. A group with an empty list counts as visible.
bool Flyers::isGroupVisible(std::string_view group) const {
    const Json pairs = getGroup(group);
    if (!pairs.is_array()) return false;
    for (const auto& pair : pairs)
        if (!isFlyerVisible(text(pair, "primary"))) return false;
    return true;
}

// A lock outlasts its flyers being closed, so ignoreVisibility asks for the remembered lock and
// the default asks for one that is also on screen.
bool Flyers::isGroupLocked(std::string_view group, bool ignoreVisibility) const {
    if (!ignoreVisibility && !isGroupVisible(group)) return false;
    auto it = _locks.find(std::string(group));
    return it != _locks.end() && it->is_boolean() && it->get<bool>();
}

// Group "map" with "left" and "right" gives "map-left-right". The order matters: the swapped pair
// is a different connection.
std::string Flyers::connectionKey(std::string_view group, std::string_view primary,
                                  std::string_view secondary) {
    return std::string(group) + "-" + std::string(primary) + "-" + std::string(secondary);
}

Json Flyers::connectionExists(std::string_view group, std::string_view primary,
                              std::string_view secondary) const {
    auto it = _connections.find(connectionKey(group, primary, secondary));
    return it != _connections.end() ? it->at("pair") : Json();
}

// Joins each pair whose two flyers are open, without looking at the distance between them, then
// records the lock.
void Flyers::lockGroup(std::string_view group) {
    const Json pairs = getGroup(group);
    if (!pairs.is_array()) return;
    for (const auto& pair : pairs) {
        auto a = getFlyer(text(pair, "primary")), b = getFlyer(text(pair, "secondary"));
        const std::string key = connectionKey(group, text(pair, "primary"), text(pair, "secondary"));
        // Pairs already joined are skipped, so the flyers are not attached to each other again.
        if (!a || !b || _connections.contains(key)) continue;
        _connections[key] = {{"group", group}, {"pair", pair}};
        a->attachFlyer(b);
        b->attachFlyer(a);
    }
    // updateLock() calls this every frame for a complete group; stopping here keeps the flag and
    // the event to the moment the lock changes.
    if (isGroupLocked(group, true)) return;
    _locks[std::string(group)] = true;
    if (kivo && kivo->flags) kivo->flags->set(kLocksFlag, _locks, {}, true);
    engine::runtime().events().dispatchEvent(
        {{"name", "kivo"}, {"type", "flyer"}, {"phase", "groupLocked"}, {"group", group}});
}

// Just the lock is cleared. Joined pairs stay in _connections and go on moving together.
void Flyers::unlockGroup(std::string_view group) {
    if (!getGroup(group).is_array()) return;
    _locks[std::string(group)] = false;
    if (kivo && kivo->flags) kivo->flags->set(kLocksFlag, _locks, {}, true);
}

// Each name appears once, in config order: the pairs (a, b) and (b, c) give a, b, c.
std::vector<std::string> Flyers::getFlyersInGroup(std::string_view group) const {
    std::vector<std::string> names;
    std::set<std::string> seen;
    const Json pairs = getGroup(group);
    if (!pairs.is_array()) return names;
    for (const auto& pair : pairs)
        for (const char* key : {"primary", "secondary"})
            if (seen.insert(text(pair, key)).second) names.push_back(text(pair, key));
    return names;
}

void Flyers::positionGroup(std::string_view group, double x, double y) {
    const Json pairs = getGroup(group);
    if (!pairs.is_array() || pairs.empty()) return;
    auto first = getFlyer(text(pairs[0], "primary"));
    if (!first) return;
    // Shifts back by half the first pair's offset, so the middle of that pair lands on the point.
    // For x 400 and an offset of 100 the primary goes to 350; its joined secondary follows to 450
    // at the next updateConnections(), as the primary now leads.
    first->setCentre(x - number(pairs[0], "x") / 2, y - number(pairs[0], "y") / 2);
    first->markAsPrimary(true);
    _lastTouchedFlyer = first;
}

// Opens the missing primaries of each locked group, joins the pairs and centres the group above
// the inventory. It goes by the remembered lock, so creating a flyer outside the group also brings
// the group back.
void Flyers::restoreLockedGroups() {
    if (!_config.contains("groups")) return;
    const auto& screen = display::Display::current();
    const double inventory = kivo && kivo->inventory ? kivo->inventory->getHeight() : 0;
    // Copied: an inner creation may restore groups in turn.
    const Json groups = _config["groups"];
    for (const auto& [group, pairs] : groups.items()) {
        if (!isGroupLocked(group, true) || !pairs.is_array()) continue;
        for (const auto& pair : pairs) {
            const std::string primary = text(pair, "primary");
            if (isFlyerVisible(primary)) continue;
            const Json definition = getFlyerDefinition(primary);
            // This calls restoreLockedGroups() again. The recursion ends because each new name is
            // registered first and the inner run skips it.
            createFlyer(text(definition, "path"), primary);
        }
        lockGroup(group);
        positionGroup(group, screen.contentCenterX(), screen.contentCenterY() - inventory / 2);
    }
}

// Works in three steps: joins open pairs that lie close enough, drops connections with a closed
// flyer, then moves the secondaries of leading flyers. The last two steps walk the connections of
// all groups, not just this one.
void Flyers::updateConnections(const std::string& group, const Json& pairs) {
    // A missing margin reads as 0, and then no pair can join by being moved close.
    const double margin = number(_config, "marginOfError");
    for (const auto& pair : pairs) {
        auto a = getFlyer(text(pair, "primary")), b = getFlyer(text(pair, "secondary"));
        const std::string key = connectionKey(group, text(pair, "primary"), text(pair, "secondary"));
        if (!a || !b || _connections.contains(key)) continue;
        const auto [px, py] = a->getCentre();
        const auto [sx, sy] = b->getCentre();
        // Rounding goes down before the sign is dropped, so the two sides differ slightly. With
        // the primary at 200, an offset of 100 and a margin of 10, a secondary at 309.5 gives 9
        // and joins, while one at 290.5 gives -10, hence 10, and does not.
        const double dx = std::abs(std::floor(sx - px - number(pair, "x")));
        const double dy = std::abs(std::floor(sy - py - number(pair, "y")));
        if (dx >= margin || dy >= margin) continue;
        _connections[key] = {{"group", group}, {"pair", pair}};
        a->attachFlyer(b);
        b->attachFlyer(a);
        // The offset is between centres and takes no account of turning or scaling, so both flyers
        // go back to upright and full scale when joined.
        for (auto& f : {a, b}) {
            f->getVisual()->rotation = 0;
            f->scale(1);
        }
    }
    // Collected first, since erasing inside the loop would invalidate its iterator.
    std::vector<std::string> dead;
    for (const auto& [key, entry] : _connections.items())
        if (!isFlyerVisible(text(entry["pair"], "primary")) ||
            !isFlyerVisible(text(entry["pair"], "secondary")))
            dead.push_back(key);
    for (const auto& key : dead) _connections.erase(key);
    for (const auto& [key, entry] : _connections.items()) {
        auto a = getFlyer(text(entry["pair"], "primary")), b = getFlyer(text(entry["pair"], "secondary"));
        // A pair moves when its primary is marked primary or was touched last; otherwise both
        // flyers are left where they are.
        if (!a || !b || !(a->isPrimary() || a == _lastTouchedFlyer)) continue;
        const auto [px, py] = a->getCentre();
        // Placing the secondary at the exact offset also removes the small error the margin let
        // through.
        b->setCentre(px + number(entry["pair"], "x"), py + number(entry["pair"], "y"));
    }
}

// A group is complete when every pair is in _connections, so it must run after
// updateConnections(). An empty list counts as complete.
void Flyers::updateLock(const std::string& group, const Json& pairs) {
    bool complete = true;
    for (const auto& pair : pairs)
        if (!_connections.contains(connectionKey(group, text(pair, "primary"), text(pair, "secondary"))))
            complete = false;
    if (complete) {
        lockGroup(group);
        // lockGroup() passes over pairs that are already connected. A flyer closed and reopened
        // under the same name between two frames is a new object without attachments, and gets
        // them here.
        for (const auto& pair : pairs) {
            auto a = getFlyer(text(pair, "primary")), b = getFlyer(text(pair, "secondary"));
            if (!a || !b) continue;
            if (!a->isAttached(*b)) a->attachFlyer(b);
            if (!b->isAttached(*a)) b->attachFlyer(a);
        }
    } else if (settingOn("flyersUnlockGroupsOnFlyerDisconnectEnabled")) {
        // Without the setting a broken group stays locked, and restoreLockedGroups() will put it
        // together again.
        unlockGroup(group);
    }
}

void Flyers::update(double delta) {
    bool moved = false;
    // A copy, so the loop and the flyers in it stay valid if an update removes one.
    auto live = _flyers;
    for (auto& [name, flyer] : live) {
        flyer->update(delta);
        const auto [x, y] = flyer->getCentre();
        const Json at = {{"x", x}, {"y", y}};
        // Comparing with the stored centre avoids writing the flag in frames where nothing moved.
        if (!_positions.contains(name) || _positions[name] != at) {
            _positions[name] = at;
            moved = true;
        }
    }
    // Quietly and once a frame: the positions change while a flyer is dragged.
    if (moved && kivo && kivo->flags) kivo->flags->set(kPositionsFlag, _positions, {}, true);
    if (_config.contains("groups"))
        for (const auto& [group, pairs] : _config["groups"].items()) {
            if (!pairs.is_array()) continue;
            updateConnections(group, pairs);
            updateLock(group, pairs);
        }
    // Comes before the close button is raised below, because it lifts every flyer above the panel
    // and the button.
    sendAllFlyersToFront();
    if (_panel) {
        // One fixed flyer is enough to show the panel; free-roaming flyers alone leave it hidden.
        bool fixed = false;
        for (const auto& [name, flyer] : _flyers)
            if (!flyer->isFreeRoaming()) fixed = true;
        _panel->isVisible = fixed;
        _close->isVisible = fixed;
        _close->toFront();
        // While a flyer holds the pointer the button stays white, even with the pointer over it.
        // Otherwise the hover tint is worked out for desktop, web and TV.
        if (_primaryFlyer) {
            setCloseTint(false);
        } else if (Pockle.Device.isDesktop() || Pockle.Device.isWeb() ||
                   Pockle.Device.isTV().value_or(false)) {
            const auto position = Pockle.Cursor.getPosition();
            setCloseTint(fixed && overClose(position.x, position.y));
        }
    }
}

void Flyers::setCloseTint(bool yellow) {
    if (_close)
        _close->setFillColor(yellow ? engine::render::Rgba{1, 1, 0, 1} : engine::render::Rgba{1, 1, 1, 1});
}

bool Flyers::overClose(double x, double y) const {
    return _close && _close->containsContentPoint(x, y);
}

// Later calls end up in front: flyers in map order, then the leading one, then messages, inventory
// and HUD. isLive() is needed because _lastTouchedFlyer may still point to a removed flyer.
void Flyers::sendAllFlyersToFront() {
    _layer->toFront();
    for (auto& [name, flyer] : _flyers) flyer->toFront();
    if (isLive(_primaryFlyer))
        _primaryFlyer->toFront();
    else if (isLive(_lastTouchedFlyer))
        _lastTouchedFlyer->toFront();
    if (!kivo) return;
    if (kivo->messages) kivo->messages->toFront();
    if (kivo->inventory) kivo->inventory->toFront();
    if (kivo->hud) kivo->hud->toFront();
}

// Offers the event to the flyers as input() does, but leaves out the close button, the panel and
// the handling of a release. The primary is asked first, so it keeps the pointer while passing
// over another flyer.
bool Flyers::cursorInput(const Json& event) {
    if (_primaryFlyer && _primaryFlyer->input(event)) return true;
    for (const auto& flyer : topDown()) {
        if (!isLive(flyer) || !flyer->input(event)) continue;
        if (_primaryFlyer && _primaryFlyer != flyer) _primaryFlyer->markAsPrimary(false);
        flyer->markAsPrimary(true);
        _primaryFlyer = flyer;
        _lastTouchedFlyer = flyer;
        return true;
    }
    return false;
}

// Free-roaming flyers are removed as well. The inventory is told last, once the flyers have left
// _flyers.
void Flyers::closeAll() {
    removeAllFlyers();
    if (kivo && kivo->inventory) kivo->inventory->deselectCurrentlySelectedItem();
    setCloseTint(false);
    if (kivo && kivo->inventory) kivo->inventory->onFlyerClose();
}

// Asks the primary flyer first, then the close button, then the other flyers from the front, and
// last the panel itself. Returns whether the event was taken; one without x or y is refused.
bool Flyers::input(const Json& event) {
    if (!event.is_object() || !event.contains("x") || !event.contains("y")) return false;
    const double x = event.value("x", 0.0), y = event.value("y", 0.0);
    const std::string phase = event.value("phase", "");
    bool taken = false;
    if (_primaryFlyer && _primaryFlyer->input(event)) {
        taken = true;
        _lastTouchedFlyer = _primaryFlyer;
    }
    if (panelVisible() && overClose(x, y)) {
        setCloseTint(true);
        // Remembers that the press began on the button, so a drag that merely ends there does not
        // close anything.
        if (phase == "justPressed") _closePressed = true;
        taken = true;
    } else if (_panel) {
        setCloseTint(false);
    }
    if (!taken)
        for (const auto& flyer : topDown()) {
            if (!isLive(flyer) || !flyer->input(event)) continue;
            if (_primaryFlyer && _primaryFlyer != flyer) _primaryFlyer->markAsPrimary(false);
            flyer->markAsPrimary(true);
            _primaryFlyer = flyer;
            _lastTouchedFlyer = flyer;
            taken = true;
            break;
        }
    // The panel takes what no flyer wanted, so the event does not reach the room behind it.
    if (!taken && pointInPanel(x, y)) taken = true;
    if (phase == "justReleased") {
        // The hold ends with the release, and the next press picks its flyer anew;
        // _lastTouchedFlyer keeps the flyer in front meanwhile.
        if (_primaryFlyer) _primaryFlyer->markAsPrimary(false);
        _primaryFlyer = nullptr;
        const bool onClose = panelVisible() && overClose(x, y) && _closePressed;
        // A release outside the visible panel closes everything, except over the inventory, which
        // can be used with the close-up open.
        const bool outside = panelVisible() && !_panel->containsContentPoint(x, y) &&
                             !(kivo && kivo->inventory && kivo->inventory->isPositionWithinInventory(x, y));
        if (onClose || outside) closeAll();
        _closePressed = false;
    }
    return taken;
}

bool Flyers::tap(const Json& event) {
    const double x = event.value("x", 0.0), y = event.value("y", 0.0);
    if (_primaryFlyer && _primaryFlyer->tap(event)) {
        _lastTouchedFlyer = _primaryFlyer;
        return true;
    }
    // A tap on the visible panel or its button ends here, so the loop below serves taps elsewhere.
    if (pointInPanel(x, y) || (panelVisible() && overClose(x, y))) return true;
    for (const auto& flyer : topDown())
        if (isLive(flyer) && flyer->tap(event)) return true;
    return false;
}

// The flyers stay open and keep their places; just the layer stops being drawn.
void Flyers::hide() {
    _layer->isVisible = false;
}

void Flyers::show() {
    _layer->isVisible = true;
}

// Both start empty, so a missing flag, or one that is not an object, leaves no old entries behind.
void Flyers::readFlags() {
    _locks = Json::object();
    _positions = Json::object();
    if (!kivo || !kivo->flags) return;
    const Json locks = kivo->flags->get(kLocksFlag);
    if (locks.is_object()) _locks = locks;
    const Json positions = kivo->flags->get(kPositionsFlag);
    if (positions.is_object()) _positions = positions;
}

void Flyers::postInit() {
    readFlags();
}

// Flyers and connections of the state before the load are dropped first; locks and positions are
// then replaced by the loaded flags.
void Flyers::onLoad(std::string_view) {
    removeAllFlyers();
    _connections = Json::object();
    _primaryFlyer = nullptr;
    _lastTouchedFlyer = nullptr;
    readFlags();
}

// Clears the state in memory and, unlike onLoad(), does not read the flags again. Nor does it
// write them: that is left to the next change of a position or lock.
void Flyers::reset() {
    removeAllFlyers();
    _positions = Json::object();
    _connections = Json::object();
    _locks = Json::object();
    _primaryFlyer = nullptr;
    _lastTouchedFlyer = nullptr;
}
