#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace engine {

// Turns touches into taps: a touch that ends within kMaxDurationMs of its start and never strays
// more than kMaxMovement content units from where it began is a tap. A tap that begins within
// kRepeatMs of the previous tap's end and within kRepeatDistance of it counts up numTaps.
class TapDetector {
  public:
    static constexpr double kMaxDurationMs = 500;
    static constexpr double kMaxMovement = 10;
    static constexpr double kRepeatMs = 400;
    static constexpr double kRepeatDistance = 20;

    void began(std::int64_t id, double x, double y, double nowMs);
    void moved(std::int64_t id, double x, double y);
    // numTaps when the touch was a tap.
    std::optional<int> ended(std::int64_t id, double x, double y, double nowMs);
    void cancelled(std::int64_t id);

  private:
    struct Press {
        double x, y, time;
        bool strayed = false;
        int numTaps = 1;
    };
    std::map<std::int64_t, Press> _presses;
    struct LastTap {
        double x, y, time;
        int numTaps;
    };
    std::optional<LastTap> _last;
};

}  // namespace engine
