/*
 * Records what the running core calls on its subsystems and lets a test choose the answers. The
 * probes share one Log, where a call is stored as "<probe>.<call>", and an input, tap or button
 * call keeps its record too. The answer to an input or tap is looked up in takers, so a test stops
 * a chain by inserting one name. install() needs a loaded core, fills the empty roles and returns
 * pointers for setting state. The Log must outlive the probes, which hold it by reference.
 */
#pragma once

// Receivers that log what the core asks of them and answer as the test says, installed over the
// stand-ins after start-up.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/json.h"
#include "kivo/core/core.h"
#include "kivo/core/core_roles.h"

namespace probes {

// events and eventCalls grow together, so one index serves both. calls also holds updates and
// notes, which carry no record, so its indexes don't match theirs.
struct Log {
    std::vector<std::string> calls;
    std::vector<Json> events;             // the record each input, tap and button call was given...
    std::vector<std::string> eventCalls;  // ...and that call's name, index for index
    std::set<std::string> takers;         // "hud.input": that call answers true

    // The calls ending in ".<what>", in order.
    std::vector<std::string> only(const std::string& what) const {
        std::vector<std::string> out;
        // For "input" the suffix is ".input": "hud.input" gives "hud" and "flyer.a.input" gives
        // "flyer.a". The size test comes first because the subtraction would wrap around on a call
        // shorter than the suffix.
        const std::string suffix = "." + what;
        for (const auto& c : calls)
            if (c.size() > suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(c.substr(0, c.size() - suffix.size()));
        return out;
    }
    // The records given to one call ("frontend.input"), in order.
    std::vector<Json> eventsOf(const std::string& call) const {
        // Matches the whole call name, unlike only(), and copies the records, so the result
        // outlasts a clear().
        std::vector<Json> out;
        for (std::size_t i = 0; i < eventCalls.size(); ++i)
            if (eventCalls[i] == call) out.push_back(events[i]);
        return out;
    }
    // takers is kept, so a test can drop what was logged and still get the same answers in the
    // next frame.
    void clear() {
        calls.clear();
        events.clear();
        eventCalls.clear();
    }
};

template <class Base>
class Probe : public Base {
  public:
    Probe(Log& log, std::string name) : _log(log), _name(std::move(name)) {}
    void update(double) override { _log.calls.push_back(_name + ".update"); }
    // The bool tells the core whether the event was taken. button() has no answer to give, so it
    // drops the one from record().
    bool input(const Json& e) override { return record("input", e); }
    bool tap(const Json& e) override { return record("tap", e); }
    void button(const Json& e) override { record("button", e); }

  protected:
    // Writes the three lists together, which keeps events and eventCalls aligned. For a probe
    // named "hud" and what "tap" the call is "hud.tap", and the answer is true when takers holds
    // exactly that.
    bool record(const std::string& what, const Json& e) {
        const std::string call = _name + "." + what;
        _log.calls.push_back(call);
        _log.events.push_back(e);
        _log.eventCalls.push_back(call);
        return _log.takers.count(call) > 0;
    }
    // For calls without a record; writing to calls alone leaves events and eventCalls paired.
    void note(const std::string& what) { _log.calls.push_back(_name + "." + what); }
    Log& _log;
    std::string _name;
};

class MessagesProbe : public Probe<MessagesRole> {
  public:
    using Probe::Probe;
    void stop() override { note("stop"); }
    void hide() override { note("hide"); }
};

class TheatreProbe : public Probe<TheatreRole> {
  public:
    using Probe::Probe;
    Stage* getCurrentStage() const override { return stage; }
    // The loading and changing calls are logged but do nothing: null or nullopt comes back, and
    // stage keeps the value the test gave it.
    Stage* loadFirstStage() override {
        note("loadFirstStage");
        return nullptr;
    }
    Stage* loadStage(std::string_view, const std::function<void(Stage&)>&) override {
        note("loadStage");
        return nullptr;
    }
    std::optional<std::string> changeStage(std::string_view, const Json&) override {
        note("changeStage");
        return std::nullopt;
    }
    void destroyCurrentStage() override { note("destroyCurrentStage"); }
    std::optional<std::string> goToPreviousStage() override {
        note("goToPreviousStage");
        return std::nullopt;
    }
    bool hasPrimaryWindow() const override { return window; }
    // Answers false without touching window, so hasPrimaryWindow() goes on answering as the test
    // set it.
    bool closePrimaryWindow() override {
        note("closePrimaryWindow");
        return false;
    }
    void clearPrimaryProp() override { note("clearPrimaryProp"); }
    bool cursorShouldBeDisabledInCurrentStage() const override { return false; }
    std::optional<std::string> firstStageBeforeFirstChapter() const override { return std::nullopt; }
    // A stage the real theatre built, for the routing rules that look at it.
    Stage* stage = nullptr;
    bool window = false;
};

class FrontendProbe : public Probe<FrontendRole> {
  public:
    using Probe::Probe;
    bool isOpen() const override { return open; }
    void close(bool) override { note("close"); }
    void toggle(bool) override { note("toggle"); }
    void showScreen(std::string_view) override { note("showScreen"); }
    bool open = false;
};

class InputProbe : public Probe<InputRole> {
  public:
    using Probe::Probe;
    // Changes state without logging. It clears disabled only; keyboardDisabled is separate and
    // keeps its value.
    void enable() override { disabled = false; }
    bool isDisabled() const override { return disabled; }
    bool isKeyboardDisabled() const override { return keyboardDisabled; }
    bool disabled = false;
    bool keyboardDisabled = false;
};

class InventoryProbe : public Probe<InventoryRole> {
  public:
    using Probe::Probe;
    bool save() override {
        note("save");
        return true;
    }
    std::optional<std::string> export_() const override { return std::nullopt; }
    bool import_(std::string_view) override { return false; }
    bool canImport(std::string_view) const override { return false; }
    bool isIconDragged() const override { return false; }
    void toFront() override {}
    void floatingIconToFront() override {}
};

class HudProbe : public Probe<HudRole> {
  public:
    using Probe::Probe;
    bool isPositionOverBackButton(double, double) const override { return false; }
    void hide() override { note("hide"); }
};

class CinematicProbe : public Probe<CinematicRole> {
  public:
    using Probe::Probe;
    bool isRunning() const override { return false; }
};

class PhotoAlbumProbe : public Probe<PhotoAlbumRole> {
  public:
    using Probe::Probe;
    bool isOpen() const override { return open; }
    bool hasCanvas() const override { return false; }
    bool open = false;
};

// A touch goes through input() and shows up once as "flyers.input", while the cursor leaves one
// "flyer.<name>.input" for each time a flyer is asked.
class FlyersProbe : public Probe<FlyersRole> {
  public:
    using Probe::Probe;
    bool pointInBounds(double, double) const override { return overFlyer; }
    bool hasPrimaryFlyer() const override { return primary.has_value(); }
    // Asks each named flyer as the real manager does: the primary one first, then the rest.
    bool cursorInput(const Json& e) override {
        if (primary && ask(*primary, e)) return true;
        for (const auto& name : flyers) {
            if (!ask(name, e)) continue;
            // The taker is remembered, so the next call asks it first. When nobody takes the
            // event, primary keeps its old value.
            primary = name;
            return true;
        }
        return false;
    }
    bool overFlyer = false;
    std::optional<std::string> primary;
    std::vector<std::string> flyers;

  private:
    // Does what record() does under the flyer's own name, so inserting "flyer.b.input" in takers
    // makes b the taker.
    bool ask(const std::string& name, const Json& e) {
        const std::string call = "flyer." + name + ".input";
        _log.calls.push_back(call);
        _log.events.push_back(e);
        _log.eventCalls.push_back(call);
        return _log.takers.count(call) > 0;
    }
};

// Borrowed pointers to probes the core owns, not to be used once useRoles() has replaced them. One
// stays null when its role was already set in given.
struct Installed {
    TheatreProbe* theatre = nullptr;
    FrontendProbe* frontend = nullptr;
    PhotoAlbumProbe* photoAlbum = nullptr;
    FlyersProbe* flyers = nullptr;
    InputProbe* input = nullptr;
};

// Puts a probe in the place of every routed subsystem of the running core (flags and language
// stay real); roles already set in given are kept. The core owns them from here on.
inline Installed install(Log& log, CoreRoles given = {}) {
    Installed out;
    // The pointer is read before the move, which empties probe. If the slot is taken, seen stays
    // null and the probe just built is destroyed on return.
    auto fill = [](auto& slot, auto probe, auto*& seen) {
        if (slot) return;
        seen = probe.get();
        slot = std::move(probe);
    };
    auto plain = [&log](std::unique_ptr<Subsystem>& slot, const char* name) {
        if (!slot) slot = std::make_unique<Probe<Subsystem>>(log, name);
    };
    plain(given.analytics, "analytics");
    plain(given.audio, "audio");
    plain(given.notifications, "notifications");
    plain(given.locations, "locations");
    plain(given.hints, "hints");
    plain(given.camera, "camera");
    if (!given.messages) given.messages = std::make_unique<MessagesProbe>(log, "messages");
    if (!given.inventory) given.inventory = std::make_unique<InventoryProbe>(log, "inventory");
    if (!given.hud) given.hud = std::make_unique<HudProbe>(log, "hud");
    if (!given.cinematic) given.cinematic = std::make_unique<CinematicProbe>(log, "cinematic");
    fill(given.theatre, std::make_unique<TheatreProbe>(log, "theatre"), out.theatre);
    fill(given.frontend, std::make_unique<FrontendProbe>(log, "frontend"), out.frontend);
    fill(given.photoAlbum, std::make_unique<PhotoAlbumProbe>(log, "photoAlbum"), out.photoAlbum);
    fill(given.flyers, std::make_unique<FlyersProbe>(log, "flyers"), out.flyers);
    fill(given.input, std::make_unique<InputProbe>(log, "input"), out.input);
    // The move hands over the unique_ptrs, not the probe objects, so the addresses in out remain
    // right.
    kivo->useRoles(std::move(given));
    return out;
}

}  // namespace probes
