/*
 * Runs the start-up splash from build to destroy as a chain of timers and animation callbacks.
 * build sets up listeners, sound and art, asks for the puzzle list and schedules _show; shown
 * starts the duration timer, _hide animates out, and hidden schedules destroy. _sent guards the
 * chain, since send and the callbacks check it to refuse a step that is early or repeated. A logo
 * tap opens the puzzle, whose visible group marks it as open: touches then go to it and _hide does
 * nothing. Because callbacks capture this, release cancels them before it drops the drawing.
 */
#include "kivo/libs/wendle/core.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/audio/audio_engine.h"
#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/files/files.h"
#include "engine/formats/json_io.h"
#include "engine/log.h"
#include "engine/net/http.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "engine/system/window_control.h"
#include "kivo/libs/wendle/config.h"
#include "kivo/libs/wendle/puzzle.h"
#include "kivo/libs/wendle/puzzles/kinds.h"
#include "kivo/libs/wendle/splash_art.h"
#include "kivo/libs/wendle/utils.h"

std::string wendleDir;

// Bound during static initialization, so static initializers in other source files should call
// Core::instance() rather than rely on this reference being ready.
wendle::Core& Wendle = wendle::Core::instance();

namespace wendle {

namespace {

constexpr std::array<std::pair<const char*, const char*>, Core::kPhaseCount> kPhases = {{
    {"build", "will"},
    {"build", "did"},
    {"show", "will"},
    {"show", "did"},
    {"hide", "will"},
    {"hide", "did"},
}};
// An index into kPhases. _sent equals it when show/will has gone out and show/did is next, and is
// greater once show/did has been sent.
constexpr int kShowDid = 3;
constexpr const char* kDownloadedList = "puzzles.json";
constexpr const char* kPackagedList = "wendle/data/puzzles.json";
constexpr const char* kCounter = "wendle.dat";

engine::audio::AudioEngine& mixer() {
    return engine::audio::instance();
}

void setSystemPointerVisible(bool visible) {
    engine::system::WindowControl::instance().setCursorVisible(visible);
}

bool onConsole() {
    return engine::platform().platform == "nx64";
}

// A list of records is small; anything past this is no puzzle list.
constexpr std::uint64_t kListCap = 1024 * 1024;

// The size is tested before parsing, so an oversized text costs no decoding. checkList returns an
// empty result for a usable list.
std::optional<Json> decodedList(const std::optional<std::string>& text) {
    if (!text || text->size() > kListCap) return std::nullopt;
    auto list = engine::parseJson(*text);
    if (!list || !puzzles::checkList(*list).empty()) return std::nullopt;
    return list;
}

// The copy an earlier run downloaded. One that no longer passes the check (kept by an older
// build) is removed, so it is not met again at every start.
std::optional<Json> downloadedList() {
    auto text = utils::readInFile(kDownloadedList, engine::files::Base::Temporary);
    if (!text) return std::nullopt;
    auto list = decodedList(text);
    if (!list) {
        engine::print("File error: the downloaded splash puzzle list cannot be used; the packaged one is");
        if (auto path = engine::files::pathFor(kDownloadedList, engine::files::Base::Temporary))
            engine::files::remove(*path);
    }
    return list;
}

// "wendle.dat": a whole number as text; a missing file counts as 1.
std::optional<long> readCounter() {
    auto text = utils::readInFile(kCounter, engine::files::Base::Documents);
    if (!text) return 1;
    std::string_view t = *text;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    long value = 0;
    // from_chars skips no spaces, hence the trimming above, and stops at the first odd character,
    // hence the check on end below: " 12\n" gives 12, while "12a", an empty file or a number too
    // large for long gives nothing.
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || error != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string assetPath(std::string_view name) {
    std::string root = wendleDir;
    // Only the root is converted, as the dots in name belong to file extensions: "kivo.libs." with
    // "wendle/data/puzzles.json" gives "kivo/libs/wendle/data/puzzles.json".
    std::replace(root.begin(), root.end(), '.', '/');
    return root + std::string(name);
}

Core& Core::instance() {
    static Core kit;
    return kit;
}

Core::Core() = default;
Core::~Core() = default;

engine::TimerId Core::after(double ms, std::function<void()> work) {
    const engine::TimerId id = engine::runtime().timers().performWithDelay(
        std::max(0.0, ms), [work = std::move(work)](const Json&) { work(); });
    // Every id is kept until release, including those of timers that have fired. Work that uses
    // this object should be scheduled here, so that it cannot run after the splash is torn down.
    _timers.push_back(id);
    return id;
}

// Does nothing for an empty optional. Timer callbacks reset their own optional first, so a later
// cancel does not act on a timer that has already fired.
void Core::cancelTimer(std::optional<engine::TimerId>& timer) {
    if (timer) engine::runtime().timers().cancel(*timer);
    timer.reset();
}

void Core::send(const char* type, const char* phase) {
    // Each phase goes once and only after those before it.
    if (_sent >= kPhaseCount || std::string_view(kPhases[_sent].first) != type ||
        std::string_view(kPhases[_sent].second) != phase)
        return;
    // Counted before the listener runs, and counted even without one, because shown, _hide and
    // hidden steer by this number.
    ++_sent;
    if (!_listener) return;
    _listener(Json{{"type", type}, {"phase", phase}});
    // The listener may have put its own objects on the display; this brings the splash back in
    // front of them.
    if (_group) _group->toFront();
}

void Core::build(const Json& given, Listener listener) {
    if (_built) return;
    // Set at once and cleared only by resetForTesting, so a second build is ignored even after the
    // splash has ended.
    _built = true;
    _listener = std::move(listener);
    _group = engine::display::newGroup(nullptr);
    // Listening from here to destruction only; before the framework's own, so its frame work
    // (the cursor) comes after the splash has come to the front.
    auto& events = engine::runtime().events();
    _listeners.push_back(events.addEventListener("enterFrame", [this](const Json&) {
        if (_group) _group->toFront();
        return false;
    }));
    _listeners.push_back(events.addEventListener("mouse", [](const Json&) {
        setSystemPointerVisible(true);
        return false;
    }));
    _listeners.push_back(
        events.addEventListener("touch", [this](const Json& event) { return touch(event); }));

    send("build", "will");

    // A given record replaces the file instead of being merged with it; whatever it lacks comes
    // from the defaults alone.
    _config = config::withDefaults(given.is_object() ? given : config::readFile());

    if (config::flag(_config, "sound.enabled")) {
        auto& audio = mixer();
        const int total = audio.totalChannels();
        const int reserved = audio.reservedChannels();
        // One channel of our own: the next one left out of automatic choice, else the last.
        _soundReserved = reserved < total ? audio.reserveChannels(reserved + 1) : 0;
        _soundChannel = 0;
        _sound = audio.loadSound(assetPath("wendle/audio/fenwold.wav"), engine::audio::Report::Silent);
    }

    _art = std::make_unique<SplashArt>(_config, *_group);
    // Set before build/did goes out, so a listener handling that event already finds isActive
    // true.
    _active = true;
    send("build", "did");

    fetchPuzzleList();
    after(config::number(_config, "delay", 0), [this] { _show(); });
}

void Core::fetchPuzzleList() {
    auto address = config::puzzleAddress(_config);
    if (onConsole() || !address) {
        // Nothing to fetch: a copy downloaded earlier, else the packaged one.
        _createPuzzle();
        return;
    }
    engine::net::Options options;
    options.printErrors = false;
    // Decoded and checked before it replaces the copy in use, all off the frame.
    options.maxBytes = kListCap;
    options.parseJson = true;
    options.check = [](const Json& list) { return puzzles::checkList(list); };
    _download = engine::net::Http::instance().download(
        *address, kDownloadedList, engine::files::Base::Temporary,
        [this](const engine::net::Response&) {
            _download = 0;
            _createPuzzle();
        },
        options);
}

void Core::_createPuzzle() {
    // A list arriving after the kit is gone is dropped; one puzzle a start.
    if (_destroyed || _puzzleAsked) return;
    _puzzleAsked = true;
    auto list = downloadedList();
    if (!list) list = decodedList(utils::readInFile(assetPath(kPackagedList)));
    if (!list) return;
    auto counter = readCounter();
    // The counter is 1-based: 3 picks element 2. A counter past the end of the list means no
    // puzzle this run, and the splash goes on without one.
    if (!counter || *counter < 1 || static_cast<std::size_t>(*counter) > list->size()) return;
    const int index = static_cast<int>(*counter);
    _puzzle = puzzles::make(_config, index, (*list)[static_cast<std::size_t>(index - 1)]);
    if (!_puzzle) return;
    // Hidden means ready but not opened. The group is made visible only by _showPuzzle, after a
    // logo tap.
    _puzzle->group()->isVisible = false;
    _group->insert(_puzzle->group());
}

void Core::_show() {
    if (_destroyed) return;
    send("show", "will");
    _art->setVisible(!config::flag(_config, "text.hidden"), !config::flag(_config, "logo.hidden"));
    const bool fenwoldy = config::flag(_config, "logo.fenwoldy");
    if (fenwoldy) _art->startJitter();
    // Shared by the animated and still paths. The start-up sound belongs to the fenwoldy logo and
    // is skipped without it, even when loaded.
    auto playSound = [this, fenwoldy] {
        if (!fenwoldy || !_sound) return;
        engine::audio::PlayOptions options;
        options.channel = _soundReserved > 0 ? _soundReserved : mixer().totalChannels();
        _soundChannel = mixer().play(_sound, options).channel;
    };
    if (config::flag(_config, "animated")) {
        // Kept in its own optional so _showPuzzle can cancel it: a tap within the first 650 ms
        // opens the puzzle before the sound has begun.
        _soundTimer = after(650, [this, playSound] {
            _soundTimer.reset();
            playSound();
        });
        _art->enter([this] { shown(); });
    } else {
        _art->showStill();
        playSound();
        shown();
    }
}

void Core::shown() {
    // Lets through only the first call after show/will, so a repeated callback cannot start a
    // second duration timer.
    if (_destroyed || _sent != kShowDid) return;
    send("show", "did");
    if (_listener && config::flag(_config, "screenshot.enabled"))
        after(config::number(_config, "screenshot.delay", 0), [this] { takeScreenshot(); });
    // The waiting hide replaces the duration timer, so the splash leaves at once instead of
    // staying its full time.
    if (_hideWaiting) {
        _hideWaiting = false;
        _hide();
        return;
    }
    _durationTimer = after(config::number(_config, "duration", 1000), [this] {
        _durationTimer.reset();
        _hide();
    });
}

void Core::takeScreenshot() {
    if (!_group) return;
    const auto& area = engine::display::Display::current().area();
    // Height comes first: an area 1080 pixels wide and 1920 high gives "splash-1920x1080.jpg".
    const std::string name =
        "splash-" + std::to_string(area.pixelHeight) + "x" + std::to_string(area.pixelWidth) + ".jpg";
    // The group reaches well past the screen (its back) and covers all of it, in front of
    // everything: the screen is the group, cut to the screen's size.
    if (auto path = engine::files::pathFor(name, engine::files::Base::Documents))
        engine::display::Display::current().saveScreen(*path);
}

void Core::_hide() {
    if (_destroyed || _hiding) return;
    // The duration timer can run out while the puzzle is open. It is not started again, so the
    // splash stays until _hide is called once more with the puzzle's group hidden.
    if (_puzzle && _puzzle->group()->isVisible) return;
    // Due before show/did has gone out (a puzzle that ended early): it runs right after it.
    if (_sent <= kShowDid) {
        _hideWaiting = true;
        return;
    }
    cancelTimer(_durationTimer);
    // _showPuzzle may have hidden the art, which is needed again for the way out.
    _art->setVisible(true, true);
    // Set before the event goes out, so a listener that calls _hide again is turned away; logo
    // taps stop opening the puzzle from here on.
    _hiding = true;
    send("hide", "will");
    if (config::flag(_config, "animated")) {
        _art->exit([this] { hidden(); });
        after(650, [this] {
            if (config::flag(_config, "logo.fenwoldy")) stopStartupSound();
        });
    } else {
        hidden();
    }
}

void Core::hidden() {
    // Passes only when hide/did is the one phase left, that is when _sent is 5.
    if (_destroyed || _sent != kPhaseCount - 1) return;
    mixer().stop(0);
    send("hide", "did");
    // The configured delay is used twice, before the splash shows and again here before it is torn
    // down.
    after(config::number(_config, "delay", 0), [this] { destroy(); });
}

void Core::stopStartupSound() {
    // A sound that has not played yet has channel 0 and is left loaded; release disposes of it.
    if (!_sound || _soundChannel <= 0) return;
    mixer().stop(_soundChannel);
    mixer().dispose(_sound);
    _sound.reset();
}

// Needs a puzzle to exist; logoTouch checks that before calling.
void Core::_showPuzzle() {
    setSystemPointerVisible(true);
    cancelTimer(_soundTimer);
    if (config::flag(_config, "logo.fenwoldy")) stopStartupSound();
    _art->setVisible(false, false);
    _puzzle->group()->isVisible = true;
    startPuzzleHideTimer();
}

// Does not hide the group itself: an unfinished puzzle is told it failed, and a completed one is
// left alone.
void Core::_hidePuzzle() {
    cancelTimer(_idleTimer);
    if (_puzzle && !_puzzle->completed()) _puzzle->onFail();
}

void Core::startPuzzleHideTimer() {
    // Cancelling first makes each call restart the full countdown, 2000 ms by default, instead of
    // adding a second timer.
    cancelTimer(_idleTimer);
    if (_destroyed) return;
    _idleTimer = after(config::number(_config, "puzzle.idleTimer", 2000), [this] {
        _idleTimer.reset();
        _hidePuzzle();
    });
}

// Stops the countdown without starting a new one; that takes another call to startPuzzleHideTimer.
void Core::onPuzzleInteraction() {
    cancelTimer(_idleTimer);
}

bool Core::touch(const Json& event) {
    if (!_active || _destroyed) return false;
    if (_puzzle && _puzzle->group()->isVisible) return _puzzle->touch(event);
    return logoTouch(event);
}

// Follows one touch by its id. It must begin on the logo, its moves are swallowed, and the puzzle
// opens when it ends, wherever that is. Records with another id are not taken.
bool Core::logoTouch(const Json& event) {
    const std::string phase = event.value("phase", "");
    const std::int64_t id = event.value("id", std::int64_t{0});
    if (phase == "began") {
        if (!_art || !_art->logoContains(event.value("x", 0.0), event.value("y", 0.0))) return false;
        _logoTouch = id;
        return true;
    }
    if (!_logoTouch || *_logoTouch != id) return false;
    if (phase == "moved") return true;
    _logoTouch.reset();
    if (!_hiding && _puzzle && !_puzzle->completed() && config::flag(_config, "puzzle.enabled"))
        _showPuzzle();
    return true;
}

void Core::destroy() {
    if (!_built || _destroyed) return;
    // Set before release, so callbacks set off during the teardown see it and return early.
    _destroyed = true;
    release();
    setSystemPointerVisible(false);
}

void Core::release() {
    auto& runtime = engine::runtime();
    for (auto id : _listeners) runtime.events().removeEventListener(id);
    _listeners.clear();
    for (auto id : _timers) runtime.timers().cancel(id);
    _timers.clear();
    _soundTimer.reset();
    _idleTimer.reset();
    _durationTimer.reset();
    // _download is 0 when nothing is under way, because the completion callback clears it.
    if (_download) engine::net::Http::instance().cancel(_download);
    _download = 0;
    runtime.transitions().cancelTag(SplashArt::kTag);
    if (_sound) mixer().dispose(_sound);
    _sound.reset();
    auto& audio = mixer();
    // Channels are handed back only if the count is still the one set in build. If it has since
    // gone from 5 to 8, lowering it to 4 would take away channels reserved by others.
    if (_soundReserved > 0 && audio.reservedChannels() == _soundReserved)
        audio.reserveChannels(_soundReserved - 1);
    _soundReserved = 0;
    _active = false;
    if (_group) _group->removeSelf();
    _puzzle.reset();
    _art.reset();
    _group.reset();
}

void Core::resetForTesting() {
    // destroy returns early for a splash that was never built or is already destroyed, so release
    // is called directly there to clear what is left.
    if (_destroyed || !_built)
        release();
    else
        destroy();
    _listener = nullptr;
    _config = Json::object();
    _built = _active = _hiding = _destroyed = _hideWaiting = _puzzleAsked = false;
    _sent = 0;
    _soundChannel = 0;
    _logoTouch.reset();
    wendleDir.clear();
}

}  // namespace wendle
