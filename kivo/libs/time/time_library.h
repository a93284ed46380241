#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "engine/runtime/events.h"

namespace pockle {

// Frame time: the delta between frames counted in frames (1.0 is one frame at 60 per second),
// a frame count, an average frame rate, frame counts as clock values and a stopwatch.
// Listens to the runtime's "enterFrame" from init on; init it before anything that reads the
// delta in its own "enterFrame" listener.
class TimeLibrary {
  public:
    static TimeLibrary& instance();

    // params: {frames: the count to start from (default 0)}; anything but a record counts as {}.
    void init(const Json& params = Json::object());
    const Json& params() const { return _params; }
    // The per-frame handler (called through the runtime's event; never consumes it).
    bool enterFrame(const Json& event);

    double delta() const { return _delta; }
    // Frames seen since init divided by whole wall-clock seconds since init; 0 until a whole
    // second has passed.
    double fps() const { return _averageRate.value_or(0.0); }
    void setFrames(std::int64_t n = 0) { _frames = n; }
    std::int64_t getFrames() const { return _frames; }
    // {days, hours, minutes, seconds, milliseconds} of frames (default: the frame count) at 60 a second.
    Json framesToTime(std::optional<double> frames = std::nullopt) const;
    // An in-game clock in seconds: offset + frame count / 60 * multiplier.
    double date(double offset = 0, double multiplier = 1) const;
    // The same clock formatted as local time with strftime.
    std::string date(double offset, double multiplier, std::string_view format) const;
    void start();
    // Prints "<label> = <ms> ms" and answers the milliseconds since start, to two decimals.
    double stop(std::string_view label = "Time");
    void destroy();

    // The wall clock (whole seconds) and the stopwatch clock (ms) default to the system's.
    void setClocksForTesting(std::function<std::int64_t()> wallSeconds, std::function<double()> stopwatchMs);

  private:
    std::int64_t wallSecond() const;
    double stopwatchNow() const;

    Json _params = Json::object();
    double _delta = 0;
    double _previousFrameTime = 0;
    double _msPerFrame = 0;
    std::int64_t _frames = 0;
    std::int64_t _framesSinceInit = 0;
    std::int64_t _startSecond = 0;
    std::optional<double> _averageRate;
    double _stopwatchStart = 0;
    engine::ListenerId _listener = 0;
    std::function<std::int64_t()> _wallSeconds;
    std::function<double()> _stopwatchMs;
};

}  // namespace pockle
