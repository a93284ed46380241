/*
 * Turns a written target (a prop, a HUD button, an item, a map tile, a bare point) into the
 * content point where a press reaches it, or into the reason it must wait. PlayTarget::parse reads
 * the words, play_targets::resolve picks a resolver by kind, and the resolvers search an area with
 * a hit test that follows the game's own input order, so a covered thing gives no point. The same
 * resolvers feed list(), which names what can be pressed now. A second half, unseen() and shown(),
 * judges from the display tree what a player sees rather than what takes a press. State comes from
 * the global kivo, whose parts may be null while the game starts; results are worked out afresh on
 * every call.
 */
#include "kivo/core/play_target.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/shape.h"
#include "engine/display/sprite.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/element.h"
#include "kivo/frontend/frontend.h"
#include "kivo/frontend/popup.h"
#include "kivo/frontend/screen.h"
#include "kivo/navigation/flyer.h"
#include "kivo/navigation/flyers.h"
#include "kivo/navigation/locations.h"
#include "kivo/presentation/chapters.h"
#include "kivo/presentation/cinematic.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/props/label.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/props/text_field.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"
#include "kivo/tools/inventory/inventory.h"
#include "kivo/tools/inventory/item_icon.h"

namespace d = engine::display;
using play_targets::Point;
using play_targets::Resolution;

namespace {

// The whole text must be one finite number. from_chars refuses a leading plus, so one is dropped
// first. out may already be changed when this returns false: "3x" stores 3 and then fails on the
// leftover x, so look at the result before using out.
bool number(std::string_view s, double& out) {
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// A match value: JSON where it reads as JSON ("3", "true", "\"a b\""), else the text itself.
Json matchValue(std::string_view text) {
    // With exceptions turned off, text that is no JSON comes back as a discarded value instead of
    // throwing. So 3 becomes a number and abc a string, while a string that reads as a number must
    // be written in quotes to match.
    Json v = Json::parse(text, nullptr, false);
    return v.is_discarded() ? Json(std::string(text)) : v;
}

// The short names parse() accepts for a HUD target, and the order in which list() prints the
// buttons. hudButton() maps a short name to the form of the button that is showing.
const std::vector<std::string>& hudNames() {
    static const std::vector<std::string> names = {"back",   "menu",       "hints",    "locations",
                                                   "camera", "photoAlbum", "inventory"};
    return names;
}

// For messages only: 412.6, 300.2 reads "413,300", while the point that gets pressed keeps its
// fraction.
std::string pointText(const Point& p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f,%.0f", p.x, p.y);
    return buffer;
}

// Rectangles that do not overlap give crossed edges: 0..10 with 20..30 gives xMin 20 and xMax 10.
// The result is therefore not always a proper rectangle.
d::Bounds intersect(const d::Bounds& a, const d::Bounds& b) {
    return {std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
            std::min(a.yMax, b.yMax)};
}

// A Resolution without a point means "not yet", and its waiting text says why.
Resolution waitFor(std::string why) {
    Resolution r;
    r.waiting = std::move(why);
    return r;
}

// Like waitFor, but openWith also names the HUD button that opens the bar or panel the target lies
// in.
Resolution openFirst(std::string why, std::string button) {
    Resolution r = waitFor(std::move(why));
    r.openWith = std::move(button);
    return r;
}

// Sets a name that does not exist apart from one that is only hidden or not there yet. The reason
// still goes into waiting, so it prints like the others.
Resolution unknownTarget(std::string why) {
    Resolution r = waitFor(std::move(why));
    r.unknown = true;
    return r;
}

// Without a centre of its own the pressed point serves as the centre, so resolve() has something
// to count an offset from.
Resolution readyAt(std::optional<Point> point, std::optional<Point> centre = std::nullopt) {
    Resolution r;
    r.point = point;
    r.centre = centre ? centre : point;
    return r;
}

// Empty bounds have no middle; readyAt() then falls back to the pressed point.
std::optional<Point> middle(const d::Bounds& b) {
    if (b.empty()) return std::nullopt;
    return Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// The shut bar opens under a pointer resting at its lower edge and takes the press there.
bool barOpensAt(double x, double y) {
    // False without a game or an inventory, so hit tests can ask it without checks of their own.
    return kivo && kivo->inventory && !kivo->inventory->isOpen() && kivo->inventory->opensUnderPointer(x, y);
}

// Props ----------------------------------------------------------------------------------------

// Current stage first, then the windows from the top; while a modal window is open only it.
std::vector<Stage*> propStages() {
    // This order settles which prop is taken first and which one a number such as #2 means.
    std::vector<Stage*> out;
    if (!kivo || !kivo->theatre) return out;
    Theatre& theatre = *kivo->theatre;
    // A primary window shuts out the other stages even while it is not live itself; the list is
    // then empty.
    if (Stage* primary = theatre.getPrimaryWindow()) {
        if (theatre.isLive(primary)) out.push_back(primary);
        return out;
    }
    if (Stage* current = theatre.getCurrentStage(); current && theatre.isLive(current))
        out.push_back(current);
    // Walked backwards to start at the top. The current stage is left out here because it already
    // stands first; listing it twice would count its props twice.
    const auto& stages = theatre.getStages();
    for (auto it = stages.rbegin(); it != stages.rend(); ++it)
        if (it->get() != theatre.getCurrentStage() && theatre.isLive(it->get())) out.push_back(it->get());
    return out;
}

// What the theatre's scan lets take a press.
bool pressable(const Prop& p) {
    // propState() names the first of these conditions that fails, apart from scenery, so a new
    // condition here needs words there as well.
    return !p.isDisabled() && !p.isScenery() && p.isVisible() && p.getHotspot() && p.getVisual();
}

// What a script may press on: scenery too, for the game's input to hand the press to what lies there.
bool pressableByScript(const Prop& p) {
    return !p.isDisabled() && p.isVisible() && p.getHotspot() && p.getVisual();
}

// The HUD, the open bar or the shut bar's opening edge takes a press there before any stage.
bool takenAboveStages(double x, double y) {
    // Reads kivo without a check; propAt() has tested it before calling.
    if (kivo->hud && kivo->hud->isVisible()) {
        for (const auto& [name, button] : kivo->hud->getButtons())
            if (button->isVisible && button->contentBounds().contains(x, y)) return true;
        if (const auto& zone = kivo->hud->previousStageZone(); zone && zone->contentBounds().contains(x, y))
            return true;
    }
    if (kivo->inventory && kivo->inventory->isOpen() && kivo->inventory->isPositionWithinInventory(x, y))
        return true;
    return barOpensAt(x, y);
}

// The prop a press at a content point reaches, as the theatre's highlight scan finds it: the
// topmost stage with a hit, in it the last prop hit; nothing where the HUD, the open bar or a
// flyer takes the press first. With scenery given, its own stage answers with it where it is hit:
// the press reaches that stage there, whichever of its props then takes it.
Prop* propAt(double x, double y, Prop* scenery = nullptr) {
    if (!kivo || !kivo->theatre) return nullptr;
    if (takenAboveStages(x, y)) return nullptr;
    Theatre& theatre = *kivo->theatre;
    const auto& stages = theatre.getStages();
    for (auto it = stages.rbegin(); it != stages.rend(); ++it) {
        Stage* stage = it->get();
        // While a primary window is open, the stages beneath and above it take no press.
        if (theatre.getPrimaryWindow() && stage != theatre.getPrimaryWindow()) continue;
        if (!theatre.isLive(stage) || !stage->getVisual()) continue;
        const bool onFlyer = kivo->flyers && kivo->flyers->pointInBounds(x, y);
        // A flyer under the point hides the stages without focus, but the search goes on, since a
        // focused stage may still take the press.
        if (onFlyer && !stage->getFocus()) continue;
        // The hit test works in the stage's layer coordinates, so the content point is converted
        // once for each stage.
        const d::Point lp = stage->contentToLayer(x, y);
        // Reaching the scenery's own stage ends the search either way: a miss gives null and does
        // not look at the stages below. Props on stages above were tried in earlier rounds and win
        // over it.
        if (scenery && stage == scenery->getStage())
            return Stage::hitTest(*scenery, lp.x, lp.y) ? scenery : nullptr;
        // Later props lie over earlier ones, so the walk starts at the end of the list.
        const auto props = stage->getProps();
        for (auto p = props.rbegin(); p != props.rend(); ++p)
            if (pressable(**p) && Stage::hitTest(**p, lp.x, lp.y)) return *p;
    }
    return nullptr;
}

bool matches(const Prop& prop, const std::vector<std::pair<std::string, Json>>& match) {
    // Every pair must hold, and an empty list holds for any prop. A key is looked up in four
    // places, and a different value in one does not end the search: with open=false in the params
    // and the flag open set to true, open=true still matches.
    for (const auto& [key, value] : match) {
        const Json& params = prop.getParams();
        bool ok = false;
        // contains() is asked first because operator[] on a const Json must not be given an absent
        // key.
        if (params.contains(key)) ok = params[key] == value;
        if (!ok && params.contains("data") && params["data"].is_object() && params["data"].contains(key))
            ok = params["data"][key] == value;
        if (!ok && prop.hasProperty(key)) ok = prop.getProperty(key) == value;
        // The flag is compared without asking whether it was set, so whatever getFlag returns for
        // an unset flag can match too.
        if (!ok) ok = prop.getFlag(key) == value;
        if (!ok) return false;
    }
    return true;
}

// Where a press on the prop lands (its visible centre), and the centre of its own hit area.
Resolution propPoints(Prop& prop) {
    // An empty Resolution has neither a point nor a reason; the callers add the reason from
    // propState().
    if (!pressableByScript(prop)) return {};
    Stage* stage = prop.getStage();
    d::Bounds area = prop.getHotspotBounds();
    if (stage && stage->getVisual() && !area.empty()) {
        d::Bounds content;
        // All four corners are converted because the stage's visual may be turned: a 100 by 20
        // area turned a quarter covers 20 by 100, which two corners of a tilted area would not
        // show. The result is the upright box around them, so it can hold spots outside the prop;
        // the hit test weeds those out.
        for (auto [x, y] : {std::pair{area.xMin, area.yMin},
                            {area.xMax, area.yMin},
                            {area.xMin, area.yMax},
                            {area.xMax, area.yMax}}) {
            const auto c = stage->getVisual()->localToContent(x, y);
            content.include(c.x, c.y);
        }
        area = content;
    }
    // Scenery has to be passed along by name, since propAt()'s normal scan goes past it and would
    // report it as unreachable.
    Prop* scenery = prop.isScenery() ? &prop : nullptr;
    // Two tests with two uses: hit asks whether a press there really arrives at this prop, own
    // asks only whether the spot lies in its shape, whatever covers it. The press point comes from
    // the first and the centre from the second, so an offset is measured from the same place
    // however much of the prop is covered.
    auto hit = [&](double x, double y) { return propAt(x, y, scenery) == &prop; };
    auto own = [&](double x, double y) {
        if (!stage) return false;
        const d::Point lp = stage->contentToLayer(x, y);
        return Stage::hitTest(prop, lp.x, lp.y);
    };
    if (auto p = play_targets::visibleCentre(area, hit))
        return readyAt(p, play_targets::areaCentre(area, own));
    // A stage drawn through a snapshot places its layer elsewhere: look over the whole screen.
    const auto whole = play_targets::screen();
    if (auto p = play_targets::visibleCentre(whole, hit))
        return readyAt(p, play_targets::areaCentre(whole, own));
    return {};
}

std::optional<Point> propPoint(Prop& prop) {
    return propPoints(prop).point;
}

// Checked in the order of pressableByScript(). The last answer is what remains when the prop could
// take a press but the search found no free spot.
std::string propState(const Prop& p) {
    if (!p.isVisible() || !p.getVisual()) return "hidden";
    if (p.isDisabled()) return "disabled";
    if (!p.getHotspot()) return "without a hotspot";
    return "covered or off screen";
}

Resolution resolveProp(const PlayTarget& t) {
    // Props are gathered over all open stages before counting, and only those that pass the match
    // count. With two doors on the current stage and one in a window, door#3 is the one in the
    // window.
    std::vector<Prop*> found;
    for (Stage* stage : propStages())
        for (Prop* p : stage->getProps(t.id))
            if (matches(*p, t.match)) found.push_back(p);
    if (found.empty()) return waitFor("no " + t.written + " in the room or its windows");
    // A number binds the target to one prop. door#2 waits while that door is covered, even if
    // door#1 could be pressed; the size test keeps the index inside the list.
    if (t.nth > 0) {
        if (static_cast<std::size_t>(t.nth) > found.size())
            return waitFor("only " + std::to_string(found.size()) + " of " + t.id);
        Prop* p = found[t.nth - 1];
        if (auto r = propPoints(*p); r.point) return r;
        return waitFor(t.written + " is " + propState(*p));
    }
    // Without a number the first prop that can be pressed wins. If none can, the reason describes
    // the first one found, not the others.
    for (Prop* p : found)
        if (auto r = propPoints(*p); r.point) return r;
    return waitFor(t.written + " is " + propState(*found.front()));
}

// HUD, bar, map, menus, flyers ------------------------------------------------------------------

Hud::ButtonPtr hudButton(std::string_view name) {
    if (!kivo || !kivo->hud) return nullptr;
    if (auto b = kivo->hud->getButton(name)) return b;
    // A button with open and closed forms: whichever shows.
    for (const char* form : {"-closed", "-open"}) {
        // For "inventory" this tries "inventory-closed" and then "inventory-open".
        auto b = kivo->hud->getButton(std::string(name) + form);
        if (b && b->isVisible) return b;
    }
    // With neither form showing, the closed one is still handed back, so that resolveHud() reports
    // a hidden button and not an unknown one.
    return kivo->hud->getButton(std::string(name) + "-closed");
}

Resolution resolveHud(const PlayTarget& t) {
    auto button = hudButton(t.id);
    if (!button) return unknownTarget("no HUD button " + t.id);
    Hud& hud = *kivo->hud;
    if (!hud.isVisible() || !button->isVisible) return waitFor("the HUD button " + t.id + " is hidden");
    // Asked by the button's own name and not by t.id, which may be the short name without -closed
    // or -open.
    if (hud.isButtonMarkedAsDisabled(button->name)) return waitFor("the HUD button " + t.id + " is disabled");
    // The HUD takes the first of its buttons, by name, under the pointer.
    auto hit = [&](double x, double y) {
        for (const auto& [name, b] : hud.getButtons())
            if (b->isVisible && b->contentBounds().contains(x, y)) return b == button;
        return false;
    };
    // A pointer resting in the shut bar's opening edge opens the bar, which moves the HUD away
    // from under it: rest clear of that edge where the button reaches above it.
    auto clear = [&](double x, double y) { return hit(x, y) && !barOpensAt(x, y); };
    const auto bounds = button->contentBounds();
    // Two searches, from strict to loose: a spot off the bar's edge is preferred, and one on it is
    // accepted only when the button has no other. The centre stays the middle of the whole button
    // in both cases.
    if (auto p = play_targets::visibleCentre(bounds, clear)) return readyAt(p, middle(bounds));
    if (auto p = play_targets::visibleCentre(bounds, hit)) return readyAt(p, middle(bounds));
    return waitFor("the HUD button " + t.id + " is off screen");
}

Resolution resolveItem(const PlayTarget& t) {
    if (!kivo || !kivo->inventory) return waitFor("no inventory");
    Inventory& inventory = *kivo->inventory;
    // The order of these checks matters to the caller: an item that is not held waits without
    // asking for the bar, so the bar is opened only for something that can be in it.
    if (!inventory.isItemCurrentlyHeld(t.id)) return waitFor("the item " + t.id + " is not held");
    if (!inventory.isOpen()) return openFirst("the inventory bar is shut", "inventory");
    // Icons shift while the bar moves, so a point worked out now would miss by the time of the
    // press.
    if (inventory.isTransitioning()) return waitFor("the inventory bar is moving");
    for (const auto& icon : inventory.icons()) {
        if (icon->id != t.id || !icon->group) continue;
        // The spot must lie in the bar, and the first icon whose bounds hold it owns it. Where two
        // icons overlap, the earlier one in the list gets the press.
        auto hit = [&](double x, double y) {
            if (!inventory.isPositionWithinInventory(x, y)) return false;
            for (const auto& other : inventory.icons())
                if (other->group && other->group->contentBounds().contains(x, y)) return other == icon;
            return false;
        };
        if (auto p = play_targets::visibleCentre(icon->group->contentBounds(), hit))
            return readyAt(p, middle(icon->group->contentBounds()));
        // The first icon with this ID decides; later ones are not tried.
        return waitFor("the icon of " + t.id + " is scrolled out of the bar");
    }
    return waitFor("no icon of " + t.id + " in the bar");
}

Resolution resolveLocation(const PlayTarget& t) {
    if (!kivo || !kivo->locations) return waitFor("no map");
    Locations& locations = *kivo->locations;
    if (!locations.isOpen()) return openFirst("the map panel is shut", "locations");
    for (const auto& tile : locations.tiles()) {
        if (tile.id != t.id || !tile.frame) continue;
        if (!tile.unlocked) return waitFor("the location " + t.id + " is locked");
        d::Bounds area = tile.frame->contentBounds();
        // Clipped to the panel's back, so the part of a tile scrolled past its edge is not
        // offered. The centre given below is still that of the whole tile, which keeps offsets the
        // same however far the panel is scrolled.
        if (locations.back()) area = intersect(area, locations.back()->contentBounds());
        // The first unlocked tile under the spot owns it. Locked tiles are passed over, so one
        // lying on top does not hide an unlocked tile; the bar's opening edge counts as lost to
        // the panel.
        auto hit = [&](double x, double y) {
            if (barOpensAt(x, y)) return false;
            for (const auto& other : locations.tiles())
                if (other.unlocked && other.frame && other.frame->containsContentPoint(x, y))
                    return other.frame == tile.frame;
            return false;
        };
        if (auto p = play_targets::visibleCentre(area, hit))
            return readyAt(p, middle(tile.frame->contentBounds()));
        return waitFor("the tile of " + t.id + " is scrolled out of the panel");
    }
    return waitFor("no tile of " + t.id + " on the map");
}

// The popup on top, else the open screen.
Screen* frontScreen() {
    if (!kivo || !kivo->frontend) return nullptr;
    // A popup comes before the screen, even while the frontend is open. It is returned as a plain
    // Screen, and isPopup() tells the callers when it may be cast back.
    if (Popup* popup = kivo->frontend->getCurrentPopup()) return popup;
    if (kivo->frontend->isOpen()) return kivo->frontend->getCurrentScreen();
    return nullptr;
}

bool idIs(const Json& id, std::string_view wanted) {
    // A number ID is compared by its JSON text, so the ID 3 is found by "3" but not by "3.0". IDs
    // of other types, null among them, match nothing.
    if (id.is_string()) return id.get<std::string>() == wanted;
    if (id.is_number()) return id.dump() == wanted;
    return false;
}

Resolution resolveElement(const PlayTarget& t) {
    Screen* screen = frontScreen();
    if (!screen || !screen->isVisible()) return waitFor("no menu screen or popup");
    std::shared_ptr<Element> element;
    // The loop runs to its end on purpose of the result: among several live elements with the same
    // ID the last one is taken.
    for (const auto& e : screen->getElements())
        if (e && !e->isDestroyed() && idIs(e->getID(), t.id)) element = e;
    if (!element && screen->isPopup()) {
        // A popup's buttons can also be named by position from 1, but an element whose ID matches
        // goes first. With three buttons "3" gives buttons[2], while "0", "4" and "1.5" find
        // nothing.
        double index = 0;
        const auto& buttons = static_cast<Popup*>(screen)->getButtons();
        if (number(t.id, index) && index >= 1 && index <= buttons.size() && index == std::floor(index))
            element = buttons[static_cast<std::size_t>(index) - 1];
    }
    if (!element) return waitFor("no element " + t.id + " on " + screen->getName());
    // Hit bounds alone do not prove an element can be pressed, so both its own visibility and its
    // visual's readiness for hits are asked.
    if (!element->isVisible() || !element->getVisual()->receivesHits())
        return waitFor("the element " + t.id + " is hidden");
    // The element's own test: its visual's content bounds.
    auto hit = [&](double x, double y) { return element->getVisual()->contentBounds().contains(x, y); };
    const auto bounds = element->getVisual()->contentBounds();
    if (auto p = play_targets::visibleCentre(bounds, hit)) return readyAt(p, middle(bounds));
    return waitFor("the element " + t.id + " is off screen");
}

Resolution resolveFlyer(const PlayTarget& t) {
    if (!kivo || !kivo->flyers) return waitFor("no flyers");
    auto flyer = kivo->flyers->getFlyer(t.id);
    if (!flyer || !flyer->getVisual()) return waitFor("no flyer " + t.id);
    if (!kivo->flyers->isVisible() || !flyer->getVisual()->receivesHits())
        return waitFor("the flyer " + t.id + " is hidden");
    // The search runs over the visual's bounds, but the flyer's own test decides, less the strip
    // where the shut bar would take the press.
    auto hit = [&](double x, double y) { return !barOpensAt(x, y) && flyer->pointInBounds(x, y); };
    const auto bounds = flyer->getVisual()->contentBounds();
    if (auto p = play_targets::visibleCentre(bounds, hit)) return readyAt(p, middle(bounds));
    return waitFor("the flyer " + t.id + " is off screen");
}

}  // namespace

// Parsing ----------------------------------------------------------------------------------------

std::optional<std::pair<double, double>> PlayTarget::parsePair(std::string_view text) {
    // Split at the first comma, so "10,-4" gives 10 and -4, while "1,2,3" fails because "2,3" is
    // no number.
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    double a = 0, b = 0;
    if (!number(text.substr(0, comma), a) || !number(text.substr(comma + 1), b)) return std::nullopt;
    return std::pair{a, b};
}

std::optional<PlayTarget> PlayTarget::parse(const std::vector<std::string>& f, std::size_t& at,
                                            std::string& error) {
    // at is read and moved: after a success it stands behind the words used, and the caller can
    // read on from there. After a failure error holds the reason, and at may already have moved,
    // so it should not be relied on.
    if (at >= f.size()) {
        error = "a target is missing";
        return std::nullopt;
    }
    PlayTarget t;
    const std::string& word = f[at];
    // Takes the word and its ID together and moves at past both. word is a reference to the
    // element itself, so it still names the kind after at has changed.
    auto needId = [&](Kind kind) {
        if (at + 1 >= f.size()) {
            error = word + " needs an id";
            return false;
        }
        t.kind = kind;
        t.id = f[at + 1];
        t.written = word + " " + t.id;
        at += 2;
        return true;
    };
    if (word == "prop") {
        if (!needId(Kind::Prop)) return std::nullopt;
        // written keeps the full form for messages, while t.id is cut down below to the bare ID
        // that stages are asked for.
        std::string id = t.id;
        // The bracket is looked for before the hash, so a # inside a match value stays part of
        // that value.
        if (auto open = id.find('['); open != std::string::npos) {
            if (id.back() != ']' || open == 0) {
                error = "\"" + id + "\": a match is written ID[key=value,...]";
                return std::nullopt;
            }
            // Cuts off the ID and both brackets: box[open=true,n=3] has 18 characters and its
            // bracket at 3, which leaves the 13 of "open=true,n=3".
            std::string_view inside(id.data() + open + 1, id.size() - open - 2);
            while (!inside.empty()) {
                // Pairs end at every comma, even one inside quotes, so a value cannot contain one.
                // The key ends at the first =, so text=a=b looks for the value "a=b". A trailing
                // comma leaves nothing inside and just ends the loop.
                const auto comma = inside.find(',');
                std::string_view pair = inside.substr(0, comma);
                const auto eq = pair.find('=');
                if (eq == std::string_view::npos || eq == 0) {
                    error = "\"" + std::string(pair) + "\" is no key=value";
                    return std::nullopt;
                }
                t.match.emplace_back(std::string(pair.substr(0, eq)), matchValue(pair.substr(eq + 1)));
                inside = comma == std::string_view::npos ? std::string_view() : inside.substr(comma + 1);
            }
            // box[] is refused here, since an empty match list would accept every box.
            if (t.match.empty()) {
                error = "\"" + id + "\" matches nothing";
                return std::nullopt;
            }
            id = id.substr(0, open);
        } else if (auto hash = id.find('#'); hash != std::string::npos) {
            double n = 0;
            // The number test comes before the others because n and the character after # mean
            // something only once it has passed. A plus is refused by hand, as number() would drop
            // it, and the upper limit keeps the cast to int in range. door#2 gives nth 2 and the
            // ID door.
            if (hash == 0 || !number(std::string_view(id).substr(hash + 1), n) || n < 1 ||
                n != std::floor(n) || n > 100000 || id[hash + 1] == '+') {
                error = "\"" + id + "\": the number after # is a whole number from 1";
                return std::nullopt;
            }
            t.nth = static_cast<int>(n);
            id = id.substr(0, hash);
        }
        t.id = id;
    } else if (word == "hud") {
        if (!needId(Kind::Hud)) return std::nullopt;
        // A name from either list will do. Checking it here makes a misspelt button fail while the
        // words are read, before anything waits for it.
        bool known = false;
        for (const auto& name : hudNames()) known = known || name == t.id;
        for (const auto& name : Hud::buttonNames()) known = known || name == t.id;
        if (!known) {
            error = "unknown HUD button \"" + t.id + "\"";
            return std::nullopt;
        }
    } else if (word == "item") {
        if (!needId(Kind::Item)) return std::nullopt;
    } else if (word == "location") {
        if (!needId(Kind::Location)) return std::nullopt;
    } else if (word == "element") {
        if (!needId(Kind::Element)) return std::nullopt;
    } else if (word == "flyer") {
        if (!needId(Kind::Flyer)) return std::nullopt;
    } else if (word == "centre") {
        t.kind = Kind::Centre;
        t.written = word;
        ++at;
    } else if (auto pair = parsePair(word); pair && word.front() != '+') {
        // A word that starts with a plus is kept out, although it would parse as a pair: it is an
        // offset and needs a target in front of it.
        t.kind = Kind::Point;
        t.x = pair->first;
        t.y = pair->second;
        t.written = word;
        ++at;
    } else {
        error = "\"" + word + "\" is no target";
        return std::nullopt;
    }
    // An offset may follow any kind of target: "centre +10,-5" sets dx 10 and dy -5 and uses two
    // words. A next word with a leading plus is taken as meant for this target, so a malformed one
    // is an error and is not left for the caller.
    if (at < f.size() && f[at].starts_with("+")) {
        auto offset = parsePair(std::string_view(f[at]).substr(1));
        if (!offset) {
            error = "\"" + f[at] + "\" is no offset (+DX,DY)";
            return std::nullopt;
        }
        t.dx = offset->first;
        t.dy = offset->second;
        t.written += " " + f[at];
        ++at;
    }
    return t;
}

// Resolving --------------------------------------------------------------------------------------

d::Bounds play_targets::screen() {
    // The visible area need not start at 0: an origin of -40 and a width of 1104 span -40 to 1064.
    // Searches and off-screen tests must use these edges, not the content size.
    const auto& s = d::Display::current();
    return {s.screenOriginX(), s.screenOriginY(), s.screenOriginX() + s.actualContentWidth(),
            s.screenOriginY() + s.actualContentHeight()};
}

std::string play_targets::busy() {
    // The first reason found is the one given, and an empty string means the game is at rest.
    // Parts that do not exist yet count as at rest, except the game itself.
    if (!kivo) return "the game is starting";
    if (kivo->theatre && kivo->theatre->isChanging()) return "the stage is changing";
    if (kivo->chapters && kivo->chapters->isChanging()) return "a chapter card is showing";
    if (kivo->cinematic && kivo->cinematic->isRunning()) return "a cinematic is running";
    if (kivo->frontend) {
        if (Popup* popup = kivo->frontend->getCurrentPopup())
            return "the popup " + popup->getName() + " is open";
        if (kivo->frontend->isOpen()) return "the menu is open";
    }
    return {};
}

Resolution play_targets::resolve(const PlayTarget& t) {
    // busy() also answers for a game that does not exist yet, so targets that wait for stillness
    // are covered by it; an element that does not wait gets that check on its own.
    if (t.waitsForStillness()) {
        if (auto why = busy(); !why.empty()) return waitFor(why);
    } else if (!kivo && t.kind == PlayTarget::Kind::Element) {
        return waitFor("the game is starting");
    }
    Resolution r;
    switch (t.kind) {
        case PlayTarget::Kind::Prop:
            r = resolveProp(t);
            break;
        case PlayTarget::Kind::Hud:
            r = resolveHud(t);
            break;
        case PlayTarget::Kind::Item:
            r = resolveItem(t);
            break;
        case PlayTarget::Kind::Location:
            r = resolveLocation(t);
            break;
        case PlayTarget::Kind::Element:
            r = resolveElement(t);
            break;
        case PlayTarget::Kind::Flyer:
            r = resolveFlyer(t);
            break;
        case PlayTarget::Kind::Centre: {
            // Neither this kind nor a bare point sets a centre, so an offset is added to the point
            // itself.
            const auto& s = d::Display::current();
            r.point = Point{s.contentCenterX(), s.contentCenterY()};
            break;
        }
        case PlayTarget::Kind::Point:
            r.point = Point{t.x, t.y};
            break;
    }
    if (r.point) {
        // An offset counts from the thing's centre, not from the free spot found for the press.
        // With the centre at 50,20 and the free spot at 75,20, +10,0 presses 60,20. The moved
        // point is not hit tested again, so it may land on something else.
        if ((t.dx != 0 || t.dy != 0) && r.centre) r.point = r.centre;
        r.point->x += t.dx;
        r.point->y += t.dy;
    }
    return r;
}

std::vector<std::string> play_targets::list() {
    std::vector<std::string> out;
    // Prints "hud menu at 40,30" for a point and "hud menu (reason)" without one.
    auto add = [&](const std::string& target, const Resolution& r) {
        out.push_back(target + (r.point ? " at " + pointText(*r.point) : " (" + r.waiting + ")"));
    };
    const std::string why = busy();
    if (!why.empty()) out.push_back("(" + why + ")");
    for (Stage* stage : propStages()) {
        std::map<std::string, int> seen;
        for (Prop* p : stage->getProps()) {
            const int n = ++seen[p->getID()];
            const int count = static_cast<int>(stage->getProps(p->getID()).size());
            std::string name = "prop " + p->getID() + (count > 1 ? "#" + std::to_string(n) : "");
            // While the game is busy no prop is searched for a point; each gets the busy reason
            // instead, as resolve() would give for targets that wait.
            auto point = why.empty() ? propPoint(*p) : std::nullopt;
            add(name + " [" + stage->getName() + "]",
                point ? readyAt(point) : waitFor(why.empty() ? propState(*p) : why));
        }
    }
    // From here on the resolvers are called directly and not through resolve(), so busy() holds
    // nothing back: points may be listed below a busy reason at the head.
    if (kivo && kivo->hud) {
        for (const auto& name : hudNames()) {
            PlayTarget t{.kind = PlayTarget::Kind::Hud, .id = name, .written = "hud " + name};
            auto r = resolveHud(t);
            // Hidden buttons are left out, and they are known only by the word "hidden" in the
            // waiting text. Rewording that message in resolveHud() would bring them into the list.
            if (r.point || r.waiting.find("hidden") == std::string::npos) add(t.written, r);
        }
    }
    if (kivo && kivo->inventory) {
        // Items are listed while the bar is shut as well, with that as their reason.
        for (const auto& id : kivo->inventory->getItemsForDisplay()) {
            PlayTarget t{.kind = PlayTarget::Kind::Item, .id = id, .written = "item " + id};
            add(t.written, resolveItem(t));
        }
    }
    if (kivo && kivo->locations) {
        for (const auto& id : kivo->locations->unlockedList()) {
            PlayTarget t{.kind = PlayTarget::Kind::Location, .id = id, .written = "location " + id};
            add(t.written, resolveLocation(t));
        }
    }
    if (Screen* screen = frontScreen()) {
        int index = 0;
        for (const auto& e : screen->getElements()) {
            ++index;
            if (!e || e->isDestroyed() || !e->isVisible()) continue;
            // The same ID types that idIs() accepts, written the same way, so a listed name can be
            // used as a target. Elements with other IDs are skipped because nothing could name
            // them.
            std::string id = e->getID().is_string()   ? e->getID().get<std::string>()
                             : e->getID().is_number() ? e->getID().dump()
                                                      : "";
            if (id.empty()) continue;
            PlayTarget t{.kind = PlayTarget::Kind::Element, .id = id, .written = "element " + id};
            add(t.written + " [" + screen->getName() + ", " + e->getType() + "]", resolveElement(t));
        }
        if (screen->isPopup()) {
            const auto& buttons = static_cast<Popup*>(screen)->getButtons();
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                // Counted from 1, as resolveElement() reads a button's position. An element whose
                // ID is the same number would be resolved in its place.
                PlayTarget t{.kind = PlayTarget::Kind::Element, .id = std::to_string(i + 1)};
                t.written = "element " + t.id;
                add(t.written + " [" + screen->getName() + " button]", resolveElement(t));
            }
        }
    }
    if (kivo && kivo->flyers) {
        for (const auto& [name, flyer] : kivo->flyers->_flyers) {
            PlayTarget t{.kind = PlayTarget::Kind::Flyer, .id = name, .written = "flyer " + name};
            add(t.written, resolveFlyer(t));
        }
    }
    return out;
}

// Seen by a player ------------------------------------------------------------------------------

namespace {

// Shown: it and every parent visible; the alpha it is drawn with, through every parent.
double drawnAlpha(const d::DisplayObject& o) {
    // Alphas multiply on the way up: 0.5 inside a group at 0.5 is drawn at 0.25, and one hidden
    // parent makes it 0.
    double alpha = 1;
    for (const d::DisplayObject* at = &o; at; at = at->parent()) {
        if (!at->isVisible) return 0;
        alpha *= at->alpha;
    }
    return alpha;
}

// The drawn pictures of a visual, its groups opened.
void drawnLeaves(const d::DisplayObject& o, std::vector<const d::DisplayObject*>& out) {
    // Looks at this object and downwards only; a hidden parent above it goes unnoticed, which is
    // why callers also ask drawnAlpha(). A hidden branch is dropped whole. Results are added to
    // out without clearing it, and the pointers belong to the display tree.
    if (!o.isVisible || o.alpha <= 0) return;
    if (const auto* group = dynamic_cast<const d::Group*>(&o)) {
        for (const auto& child : group->children())
            if (child) drawnLeaves(*child, out);
        return;
    }
    out.push_back(&o);
}

// How much of what lies under a content point the picture hides there, 0 to 1.
double coverAt(const d::DisplayObject& leaf, double x, double y) {
    if (!leaf.containsContentPoint(x, y)) return 0;
    const double alpha = drawnAlpha(leaf);
    const auto* shape = dynamic_cast<const d::ShapeObject*>(&leaf);
    // Other pictures than shapes are taken as evenly filled over the area they contain.
    if (!shape) return alpha;
    const auto& fill = shape->fill();
    switch (fill.kind) {
        case d::Paint::Kind::None:
            return 0;
        case d::Paint::Kind::Solid:
            return alpha * fill.colour.a;
        case d::Paint::Kind::Gradient:
            // The fainter of the two colours is the least the gradient hides at any spot, so it is
            // not credited with more than that.
            return alpha * std::min(fill.colour.a, fill.colour2.a);
        case d::Paint::Kind::Image:
            break;
    }
    const auto& texture = fill.texture;
    // Without pixels to read, an image counts as evenly filled with its tint's alpha.
    if (!texture || texture->kind() != engine::render::Texture::Kind::Pixels || texture->width() <= 0 ||
        texture->height() <= 0)
        return alpha * fill.colour.a;
    const d::Point local = leaf.contentToLocal(x, y);
    const d::Bounds lb = leaf.localBounds();
    if (lb.width() <= 0 || lb.height() <= 0) return 0;
    // Maps the spot to the part of the texture the fill shows. With u from 0.5 to 1 on a shape 200
    // wide, a spot 50 from the left gives 0.625, which is column 250 of 400. At the far edge u
    // reaches 1, and the clamp turns column 400 into 399.
    const double u = fill.u0 + (fill.u1 - fill.u0) * (local.x - lb.xMin) / lb.width();
    const double v = fill.v0 + (fill.v1 - fill.v0) * (local.y - lb.yMin) / lb.height();
    const int px = std::clamp(static_cast<int>(u * texture->width()), 0, texture->width() - 1);
    const int py = std::clamp(static_cast<int>(v * texture->height()), 0, texture->height() - 1);
    // Texture alpha runs to 255, so the division brings it to 0 to 1 before it is combined with
    // tint and drawn alpha.
    return alpha * fill.colour.a * texture->alphaAt(px, py) / 255.0;
}

std::vector<const d::DisplayObject*> ancestry(const d::DisplayObject& o) {
    std::vector<const d::DisplayObject*> out;
    // Collected from the object upwards, then turned round so that the root stands first and two
    // paths can be compared from the start.
    for (const d::DisplayObject* at = &o; at; at = at->parent()) out.push_back(at);
    std::reverse(out.begin(), out.end());
    return out;
}

// Whether a is drawn after (above) b; nullopt when one holds the other or they share no root.
std::optional<bool> drawnAfter(const d::DisplayObject& a, const d::DisplayObject& b) {
    const auto ca = ancestry(a), cb = ancestry(b);
    if (ca.empty() || cb.empty() || ca.front() != cb.front()) return std::nullopt;
    // i ends at the first place where the paths part. The roots are equal, so i is at least 1 and
    // ca[i - 1] is the last group they share. Reaching the end of a path means that object holds
    // the other or is the same one.
    std::size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
    if (i == ca.size() || i == cb.size()) return std::nullopt;
    const auto* parent = dynamic_cast<const d::Group*>(ca[i - 1]);
    if (!parent) return std::nullopt;
    // Children are drawn in list order, so the branch met first lies lower: meeting b's first
    // means a is above it.
    for (const auto& child : parent->children()) {
        if (child.get() == ca[i]) return false;
        if (child.get() == cb[i]) return true;
    }
    return std::nullopt;
}

// The props of the target, in the order the play lines look for them.
std::vector<Prop*> targetProps(const PlayTarget& t) {
    // Gathers and counts as resolveProp() does. The two must stay in step, or door#2 would mean
    // one prop to press and another to look at. A number past the end gives an empty list.
    std::vector<Prop*> found;
    for (Stage* stage : propStages())
        for (Prop* p : stage->getProps(t.id))
            if (matches(*p, t.match)) found.push_back(p);
    if (t.nth > 0) {
        if (static_cast<std::size_t>(t.nth) > found.size()) return {};
        return {found[static_cast<std::size_t>(t.nth) - 1]};
    }
    return found;
}

// Scenery laid exactly over a prop is that prop's own look in another state (the opened box over
// the box it opens): the player sees the thing and presses it, so it covers nothing.
bool isOwnStatePicture(const Prop& other, const std::vector<const d::DisplayObject*>& leaves,
                       const d::Bounds& drawn) {
    if (!other.isScenery() || leaves.empty()) return false;
    d::Bounds box;
    // Compares the box around all the drawn leaves, not their pixels. Each edge may differ by half
    // a unit: 100.4 against 100 passes, 101 does not.
    for (const auto* leaf : leaves) box.unite(leaf->contentBounds());
    constexpr double slack = 0.5;
    return std::abs(box.xMin - drawn.xMin) <= slack && std::abs(box.yMin - drawn.yMin) <= slack &&
           std::abs(box.xMax - drawn.xMax) <= slack && std::abs(box.yMax - drawn.yMax) <= slack;
}

std::string unseenProp(Prop& prop, const std::string& written) {
    // An empty result means seen. The checks go from the prop itself to its place and then to what
    // lies over it, and the first failure is reported. Callers must have checked kivo and its
    // theatre.
    const auto& visual = prop.getVisual();
    if (!prop.isVisible() || !visual || drawnAlpha(*visual) <= 0) return written + " is hidden";
    std::vector<const d::DisplayObject*> leaves;
    drawnLeaves(*visual, leaves);
    d::Bounds drawn;
    double alpha = 0;
    // The strongest leaf speaks for the whole prop: one clear picture is enough, however faint the
    // others are.
    for (const auto* leaf : leaves) {
        drawn.unite(leaf->contentBounds());
        alpha = std::max(alpha, drawnAlpha(*leaf));
    }
    if (leaves.empty() || drawn.empty()) return written + " draws nothing";
    // Five characters of the number are shown, so 0.03 prints as "0.030".
    if (alpha <= 0.05) return written + " is drawn at alpha " + std::to_string(alpha).substr(0, 5);
    // Only the middle of what is drawn is tested from here on. A prop with a covered edge and a
    // free middle counts as seen, and one with only its edges showing does not.
    const Point c{(drawn.xMin + drawn.xMax) / 2, (drawn.yMin + drawn.yMax) / 2};
    if (!play_targets::screen().contains(c.x, c.y))
        return written + " is off screen (its centre at " + pointText(c) + ")";
    // Unlike the press test, a button drawn at alpha 0 does not count: it may take a press, but it
    // hides nothing.
    if (kivo->hud && kivo->hud->isVisible())
        for (const auto& [name, button] : kivo->hud->getButtons())
            if (button->isVisible && drawnAlpha(*button) > 0 && button->contentBounds().contains(c.x, c.y))
                return written + " is under the HUD button " + name;
    if (kivo->inventory && kivo->inventory->isOpen() && kivo->inventory->isPositionWithinInventory(c.x, c.y))
        return written + " is under the inventory bar";
    for (const auto& stage : kivo->theatre->getStages()) {
        if (!kivo->theatre->isLive(stage.get())) continue;
        for (Prop* other : stage->getProps()) {
            if (other == &prop || !other->isVisible() || !other->getVisual()) continue;
            const auto above = drawnAfter(*other->getVisual(), *visual);
            // Where the display tree gives no order, a prop of another stage counts as above only
            // if this one is on the current stage, since windows lie over the room. Within one
            // stage no order means no cover.
            if (!above.value_or(stage.get() != prop.getStage() &&
                                prop.getStage() == kivo->theatre->getCurrentStage()))
                continue;
            std::vector<const d::DisplayObject*> covers;
            drawnLeaves(*other->getVisual(), covers);
            if (isOwnStatePicture(*other, covers, drawn)) continue;
            // One picture must hide at least half on its own; covers are not added up, so two at
            // 0.4 leave the prop seen.
            for (const auto* leaf : covers)
                if (coverAt(*leaf, c.x, c.y) >= 0.5)
                    return written + " is under prop " + other->getID() + " at " + pointText(c);
        }
    }
    return {};
}

}  // namespace

// An empty string means seen. One seen prop among several is enough; if none is, the reason of the
// first one is given.
std::string play_targets::unseen(const PlayTarget& t) {
    if (t.kind != PlayTarget::Kind::Prop) return "only a prop is seen or not";
    if (!kivo || !kivo->theatre) return "the game is starting";
    const auto found = targetProps(t);
    if (found.empty()) return "no " + t.written + " in the room or its windows";
    std::string first;
    for (Prop* p : found) {
        std::string why = unseenProp(*p, t.written);
        if (why.empty()) return {};
        if (first.empty()) first = why;
    }
    return first;
}

Json play_targets::shown(const PlayTarget& t, std::string_view field, std::string& why) {
    // why tells success from failure, not the returned value: a null may also be the real answer
    // for a States prop without a state. unseen() also checks the game and the kind here, so the
    // code below can rely on both.
    why = unseen(t);
    if (!why.empty()) return nullptr;
    for (Prop* p : targetProps(t)) {
        // The first prop that is seen answers, even if a later one has the field and it does not.
        if (!unseenProp(*p, t.written).empty()) continue;
        if (field == "rotation") {
            // fmod keeps the sign, so -90 stays -90 and becomes 270 by adding a full turn.
            double r = std::fmod(p->getVisual()->rotation, 360.0);
            if (r < 0) r += 360;
            // What the eye tells apart: a turn that ends a hair short of a quarter is that quarter.
            r = std::round(r * 100) / 100;
            // Rounding can reach the full turn again: 359.999 becomes 360 and has to read as 0.
            if (r >= 360) r -= 360;
            // Whole values go out as integers, so they print as 90 and not as 90.0.
            return r == std::floor(r) ? Json(static_cast<int>(r)) : Json(r);
        }
        if (field == "x" || field == "y") {
            // As a stage definition places it: from the content centre, to a hundredth of a unit.
            const auto& screen = d::Display::current();
            // With the content centre at 512, a prop at x 612.5 reads as 100.5.
            const double at =
                field == "x" ? p->getX() - screen.contentCenterX() : p->getY() - screen.contentCenterY();
            const double r = std::round(at * 100) / 100;
            return r == std::floor(r) ? Json(static_cast<int>(r)) : Json(r);
        }
        // An empty field asks for whatever the prop shows, tried in the order text, state, frame.
        // A named field tries its own kind only.
        if (field.empty() || field == "text") {
            if (const auto* label = dynamic_cast<const Label*>(p)) return label->getText();
            if (const auto* text = dynamic_cast<const TextField*>(p)) return text->getText();
        }
        if (field.empty() || field == "state")
            if (const auto* states = dynamic_cast<const States*>(p))
                return states->getState() ? Json(*states->getState()) : Json();
        // Animations are asked for their own frame first; another prop answers only if its visual
        // is a sprite.
        if (field.empty() || field == "frame") {
            if (const auto* animation = dynamic_cast<const Animation*>(p)) return animation->getFrame();
            if (auto sprite = std::dynamic_pointer_cast<d::Sprite>(p->getVisual())) return sprite->frame();
        }
        // Reached for a field this prop does not have and for an unknown field name alike; the
        // reason repeats the name as given.
        why = t.written + " shows no " +
              (field.empty() ? std::string("text, state or frame") : std::string(field));
        return nullptr;
    }
    why = t.written + " is not seen";
    return nullptr;
}
