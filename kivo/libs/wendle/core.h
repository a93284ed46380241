#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/display/group.h"
#include "engine/json.h"
#include "engine/runtime/events.h"
#include "engine/runtime/timers.h"

// The dotted module prefix the kit's modules are found under ("kivo.libs." in this game), set
// by the framework before it builds the splash; its folder is the root of the kit's assets.
extern std::string wendleDir;

namespace wendle {

class Puzzle;
class SplashArt;

// An asset of the kit below its root (the folder wendleDir names).
std::string assetPath(std::string_view name);

// The start-up splash: the animated logo, the six start-up phases sent to the listener, and the
// mini-puzzle a logo tap opens. One object for the run, reached as the global Wendle.
class Core {
  public:
    using Listener = std::function<void(const Json& event)>;
    // The puzzle phase names the kit sends, in their only order.
    static constexpr int kPhaseCount = 6;

    static Core& instance();
    Core();
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // Starts the splash. config: the record, or null to read "wendle.cfg"; an empty listener
    // gets no events (and no screenshot is taken).
    void build(const Json& config, Listener listener);
    void build(Listener listener) { build(Json(), std::move(listener)); }
    // From just before build/did until the kit has destroyed itself.
    bool isActive() const { return _active; }
    // Ends the kit: listeners, timers and drawing go; the system pointer is hidden.
    void destroy();

    void _show();
    void _hide();
    void _showPuzzle();
    void _hidePuzzle();
    void _createPuzzle();
    void startPuzzleHideTimer();
    void onPuzzleInteraction();

    // A touch record (x, y, phase "began", "moved", "ended" or "cancelled", id) as the engine
    // dispatches it; the framework also hands in "interact" presses of a controller this way.
    // true when the splash took it.
    bool touch(const Json& event);

    const Json& config() const { return _config; }
    const engine::display::GroupPtr& group() const { return _group; }
    Puzzle* puzzle() const { return _puzzle.get(); }
    SplashArt* art() const { return _art.get(); }
    bool isHiding() const { return _hiding; }
    // The channel the start-up sound plays on (0 before it plays).
    int soundChannel() const { return _soundChannel; }
    bool isSoundLoaded() const { return static_cast<bool>(_sound); }

    // Starts a one-shot timer that destroy cancels.
    engine::TimerId after(double ms, std::function<void()> work);

    // Tests: as a fresh process has it.
    void resetForTesting();

  private:
    void send(const char* type, const char* phase);
    void shown();
    void hidden();
    void fetchPuzzleList();
    void takeScreenshot();
    void stopStartupSound();
    void cancelTimer(std::optional<engine::TimerId>& timer);
    // Listeners, timers, transitions, the download, the sound and the drawing go.
    void release();
    bool logoTouch(const Json& event);

    Listener _listener;
    Json _config = Json::object();
    engine::display::GroupPtr _group;
    std::unique_ptr<SplashArt> _art;
    std::unique_ptr<Puzzle> _puzzle;
    bool _built = false;
    bool _active = false;
    bool _hiding = false;
    bool _destroyed = false;
    // How many of the six phases have gone out; each goes once, in order.
    int _sent = 0;
    // A hide asked for before show/did went out: it runs once show/did has.
    bool _hideWaiting = false;
    bool _puzzleAsked = false;
    engine::audio::SoundHandle _sound;
    int _soundReserved = 0;
    int _soundChannel = 0;
    std::optional<engine::TimerId> _soundTimer;
    std::optional<engine::TimerId> _idleTimer;
    std::optional<engine::TimerId> _durationTimer;
    std::vector<engine::TimerId> _timers;
    std::vector<engine::ListenerId> _listeners;
    std::optional<std::int64_t> _logoTouch;
    std::uint64_t _download = 0;
};

}  // namespace wendle

extern wendle::Core& Wendle;
