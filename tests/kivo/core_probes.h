/*
 * Test doubles for the receivers hanging off the global `kivo` core. install() swaps them in, and
 * they share one Log by reference, so the order of its `calls` is the order in which the core
 * reached them, and the Log has to outlive them. Calls that carry an event also keep its record,
 * and input and tap answer true just when the test has put their name in `takers`, which is how a
 * test decides who consumes an event. States such as an open frontend are plain flags, set through
 * the pointers install() returns.
 */
#pragma once

// Receivers that log what the core asks of them and answer as the test says, installed over the
// stand-ins after start-up.

#include <set>
#include <string>
#include <vector>

#include "engine/json.h"
#include "kivo/analytics.h"
#include "kivo/audio.h"
#include "kivo/camera.h"
#include "kivo/cinematic.h"
#include "kivo/core.h"
#include "kivo/flyer.h"
#include "kivo/flyers.h"
#include "kivo/frontend.h"
#include "kivo/hints.h"
#include "kivo/hud.h"
#include "kivo/input.h"
#include "kivo/inventory.h"
#include "kivo/locations.h"
#include "kivo/messages.h"
#include "kivo/notifications.h"
#include "kivo/photo_album.h"
#include "kivo/theatre.h"

namespace probes {

struct Log {
    std::vector<std::string> calls;
    std::vector<Json> events;             // the record each input, tap and button call was given...
    std::vector<std::string> eventCalls;  // ...and that call's name, index for index
    std::set<std::string> takers;         // "hud.input": that call answers true

    // The calls ending in ".<what>", in order.
    std::vector<std::string> only(const std::string& what) const {
        std::vector<std::string> out;
        // The dot makes the match cover a whole call name, and a hit is returned without it: from
        // "hud.update" and "flyer.a.input", only("input") gives just "flyer.a". Testing the size
        // first keeps the subtraction from wrapping on short entries.
        const std::string suffix = "." + what;
        for (const auto& c : calls)
            if (c.size() > suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(c.substr(0, c.size() - suffix.size()));
        return out;
    }
    // The records given to one call ("frontend.input"), in order.
    std::vector<Json> eventsOf(const std::string& call) const {
        std::vector<Json> out;
        // One index serves both vectors because whoever logs an event pushes to both; a push to
        // one alone would pair records with the wrong call.
        for (std::size_t i = 0; i < eventCalls.size(); ++i)
            if (eventCalls[i] == call) out.push_back(events[i]);
        return out;
    }
    // `takers` is kept, so the answers a test has set up still hold after it drops the calls
    // logged so far.
    void clear() {
        calls.clear();
        events.clear();
        eventCalls.clear();
    }
};

// Base needs a default constructor and virtual update, input, tap and button with these
// signatures, or the overrides don't compile.
template <class Base>
class Probe : public Base {
  public:
    Probe(Log& log, std::string name) : _log(log), _name(std::move(name)) {}
    void update(double) override { _log.calls.push_back(_name + ".update"); }
    bool input(const Json& e) override { return record("input", e); }
    bool tap(const Json& e) override { return record("tap", e); }
    // There is no answer to give here, so a "<name>.button" entry in `takers` changes nothing.
    void button(const Json& e) override { record("button", e); }

  protected:
    // Logs before looking up the answer, so a declined event is on record too. For the probe named
    // "hud", input() logs "hud.input" and returns true if that string is in `takers`.
    bool record(const std::string& what, const Json& e) {
        const std::string call = _name + "." + what;
        _log.calls.push_back(call);
        _log.events.push_back(e);
        _log.eventCalls.push_back(call);
        return _log.takers.count(call) > 0;
    }
    // For calls without a record: `events` and `eventCalls` are left alone and stay aligned.
    void note(const std::string& what) { _log.calls.push_back(_name + "." + what); }
    Log& _log;
    std::string _name;
};

class MessagesProbe : public Probe<Messages> {
  public:
    using Probe::Probe;
    void stop() override { note("stop"); }
    void hide() override { note("hide"); }
};

class TheatreProbe : public Probe<Theatre> {
  public:
    using Probe::Probe;
    std::optional<std::string> goToPreviousStage() override {
        note("goToPreviousStage");
        return std::nullopt;
    }
    // State queries are not logged, so a test comparing `calls` doesn't depend on how often the
    // core asks.
    bool hasPrimaryWindow() const override { return window; }
    void closePrimaryWindow() override { note("closePrimaryWindow"); }
    void clearPrimaryProp() override { note("clearPrimaryProp"); }
    // Changes only by the test's hand: closePrimaryWindow() is logged but leaves it as it was.
    bool window = false;
};

class FrontendProbe : public Probe<Frontend> {
  public:
    using Probe::Probe;
    bool isOpen() const override { return open; }
    // Logged without its argument, and `open` is not flipped.
    void toggle(bool) override { note("toggle"); }
    bool open = false;
};

class PhotoAlbumProbe : public Probe<PhotoAlbum> {
  public:
    using Probe::Probe;
    bool isOpen() const override { return open; }
    bool open = false;
};

class FlyersProbe : public Probe<Flyers> {
  public:
    using Probe::Probe;
    // Ignores the point, so one flag answers for the whole screen.
    bool pointInBounds(double, double) const override { return overFlyer; }
    bool overFlyer = false;
};

// Can't go through Probe, which default-constructs its base, while Flyer is given its name. A
// flyer named "a" is logged, and looked up in `takers`, as "flyer.a.input".
class FlyerProbe : public Flyer {
  public:
    FlyerProbe(Log& log, std::string name) : Flyer(name), _log(log) {}
    bool input(const Json& e) override {
        const std::string call = "flyer." + name() + ".input";
        _log.calls.push_back(call);
        _log.events.push_back(e);
        _log.eventCalls.push_back(call);
        return _log.takers.count(call) > 0;
    }

  private:
    Log& _log;
};

// Borrowed pointers: the core owns the probes, so these dangle once it replaces or drops them, as
// a second install() does.
struct Installed {
    TheatreProbe* theatre = nullptr;
    FrontendProbe* frontend = nullptr;
    PhotoAlbumProbe* photoAlbum = nullptr;
    FlyersProbe* flyers = nullptr;
};

// Replaces every routed receiver of the running core (flags and language stay real).
inline Installed install(Log& log) {
    Installed out;
    kivo->analytics = std::make_unique<Probe<Analytics>>(log, "analytics");
    kivo->audio = std::make_unique<Probe<Audio>>(log, "audio");
    kivo->input = std::make_unique<Probe<Input>>(log, "input");
    auto theatre = std::make_unique<TheatreProbe>(log, "theatre");
    // Taken before the move, which leaves the local pointer null, and with the probe's own type,
    // so that the test can reach its flag.
    out.theatre = theatre.get();
    kivo->theatre = std::move(theatre);
    kivo->messages = std::make_unique<MessagesProbe>(log, "messages");
    kivo->notifications = std::make_unique<Probe<Notifications>>(log, "notifications");
    kivo->inventory = std::make_unique<Probe<Inventory>>(log, "inventory");
    kivo->hud = std::make_unique<Probe<Hud>>(log, "hud");
    kivo->locations = std::make_unique<Probe<Locations>>(log, "locations");
    kivo->hints = std::make_unique<Probe<Hints>>(log, "hints");
    kivo->camera = std::make_unique<Probe<Camera>>(log, "camera");
    auto flyers = std::make_unique<FlyersProbe>(log, "flyers");
    out.flyers = flyers.get();
    kivo->flyers = std::move(flyers);
    auto album = std::make_unique<PhotoAlbumProbe>(log, "photoAlbum");
    out.photoAlbum = album.get();
    kivo->photoAlbum = std::move(album);
    kivo->cinematic = std::make_unique<Probe<Cinematic>>(log, "cinematic");
    auto frontend = std::make_unique<FrontendProbe>(log, "frontend");
    out.frontend = frontend.get();
    kivo->frontend = std::move(frontend);
    return out;
}

}  // namespace probes
