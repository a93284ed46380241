/*
 * Counts frames through an "enterFrame" listener and derives from them the frame delta, the
 * average rate and an in-game clock. init sets the starting values and registers the listener,
 * enterFrame updates them once per event, and destroy takes the listener away again. The stopwatch
 * is independent of the frames and needs only start before stop. Both clocks can be replaced by
 * functions.
 */
#include "kivo/libs/time/time_library.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/log.h"
#include "engine/runtime/runtime.h"

namespace pockle {

namespace {
constexpr double kFrameRate = engine::Runtime::kFramesPerSecond;
}

TimeLibrary& TimeLibrary::instance() {
    static TimeLibrary library;
    return library;
}

std::int64_t TimeLibrary::wallSecond() const {
    if (_wallSeconds) return _wallSeconds();
    return static_cast<std::int64_t>(std::time(nullptr));
}

double TimeLibrary::stopwatchNow() const {
    if (_stopwatchMs) return _stopwatchMs();
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed, so an elapsed time cannot
    // turn negative.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void TimeLibrary::setClocksForTesting(std::function<std::int64_t()> wallSeconds,
                                      std::function<double()> stopwatchMs) {
    // Install the clocks before init, which takes _startSecond from the wall clock in use at that
    // moment. An empty function brings the system clock back.
    _wallSeconds = std::move(wallSeconds);
    _stopwatchMs = std::move(stopwatchMs);
}

void TimeLibrary::init(const Json& params) {
    _params = params.is_object() ? params : Json::object();
    _delta = 0;
    _previousFrameTime = 0;
    _msPerFrame = 1000.0 / kFrameRate;
    auto frames = _params.find("frames");
    _frames = frames != _params.end() && frames->is_number() ? frames->get<std::int64_t>() : 0;
    _framesSinceInit = 0;
    _startSecond = wallSecond();
    _averageRate.reset();
    // Without this a second init would leave two listeners, and every frame would be counted
    // twice.
    if (_listener) engine::runtime().events().removeEventListener(_listener);
    _listener = engine::runtime().events().addEventListener("enterFrame",
                                                            [this](const Json& e) { return enterFrame(e); });
}

bool TimeLibrary::enterFrame(const Json&) {
    _frames += 1;
    _framesSinceInit += 1;
    double now = engine::runtime().timeMs();
    // At 60 frames per second a gap of 33.3 ms gives a delta of about 2. The step is skipped while
    // _msPerFrame is 0, as it is before init and after destroy.
    if (_msPerFrame > 0) _delta = (now - _previousFrameTime) / _msPerFrame;
    _previousFrameTime = now;
    // Within the first second there is no whole second to divide by.
    std::int64_t seconds = wallSecond() - _startSecond;
    if (seconds > 0) _averageRate = static_cast<double>(_framesSinceInit) / static_cast<double>(seconds);
    return false;
}

Json TimeLibrary::framesToTime(std::optional<double> frames) const {
    // 5430 frames are 90.5 seconds: 1 minute, 30 seconds and 500 milliseconds, with days and hours
    // 0.
    double s = frames.value_or(static_cast<double>(_frames)) / kFrameRate;
    return Json{{"days", std::floor(s / 86400)},
                {"hours", std::floor(std::fmod(s, 86400) / 3600)},
                {"minutes", std::floor(std::fmod(s, 3600) / 60)},
                {"seconds", std::floor(std::fmod(s, 60))},
                {"milliseconds", std::floor((s - std::floor(s)) * 1000)}};
}

double TimeLibrary::date(double offset, double multiplier) const {
    // The multiplier scales the frame part alone: offset 100, 120 frames and multiplier 30 give
    // 100 + 2 * 30 = 160.
    return offset + static_cast<double>(_frames) / kFrameRate * multiplier;
}

std::string TimeLibrary::date(double offset, double multiplier, std::string_view format) const {
    std::time_t t = static_cast<std::time_t>(std::floor(date(offset, multiplier)));
    std::tm parts{};
    if (!localtime_r(&t, &parts)) return {};
    // strftime needs a terminated string, which a string_view does not promise.
    std::string fmt(format);
    char buffer[512];
    // When the text does not fit, strftime returns 0 and leaves the buffer unspecified; building
    // the result from n then gives an empty string.
    std::size_t n = std::strftime(buffer, sizeof buffer, fmt.c_str(), &parts);
    return std::string(buffer, n);
}

void TimeLibrary::start() {
    _stopwatchStart = stopwatchNow();
}

double TimeLibrary::stop(std::string_view label) {
    double elapsed = stopwatchNow() - _stopwatchStart;
    char number[64];
    std::snprintf(number, sizeof number, "%1.2f", elapsed);
    engine::print(std::string(label) + " = " + number + " ms");
    return std::round(elapsed * 100) / 100;
}

void TimeLibrary::destroy() {
    _delta = 0;
    _averageRate.reset();
    _frames = 0;
    _framesSinceInit = 0;
    _previousFrameTime = 0;
    _msPerFrame = 0;
    if (_listener) engine::runtime().events().removeEventListener(_listener);
    // Zero marks "no listener", so a repeated destroy or a later init does not remove it a second
    // time.
    _listener = 0;
}

}  // namespace pockle
