/*
 * Plays a pairs game on the fuse box and, in a second script, lets the opened box choose the
 * runway lights. The button starts a round through reset, which closes what is open, and preview,
 * which deals the flags afresh, uncovers them for a while and covers them again. Released shutters
 * then fill _first and _second, and a timer judges the pair. Shutter movement goes through move,
 * which keeps _closed and _busy in step with the animation.
 */
#include "kivo/stage/stage.h"

#include <map>
#include <string>
#include <vector>

#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"

namespace {

constexpr const char* kOutside = "city2-hangar-outside";
constexpr const char* kBox = "city2-hangar-yellowBox";
constexpr const char* kShutterSound = "hangar-shutterOpen";
constexpr std::size_t kPlaces = 12;
constexpr double kJudging = 1000;

// The fuse box's memory game: twelve shutters over six pairs of flags, two uncovered at a time.
class YellowBox : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string(kOutside));
        for (Prop* prop : stage->getProps("shutter"))
            if (auto* shutter = dynamic_cast<Animation*>(prop)) _shutters.push_back(shutter);
        _flags = stage->getProps("flag");
        // Starting as not closed matters: closeShutter skips a shutter already marked closed, so
        // the instant closing below would otherwise do nothing.
        _closed.assign(_shutters.size(), false);
        _opened.assign(_shutters.size(), false);
        _busy.assign(_shutters.size(), false);
        jumbleFlags();
        closeShutters(true);
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "button") {
            rooms::holdFocus(*stage, prop);
            rooms::setAlpha(prop, 1);
        } else if (prop.getID() == "shutter") {
            rooms::holdFocus(*stage, prop);
        }
    }

    void onPropRelease(Prop& prop, const Json&) override {
        rooms::releaseFocus(*stage);
        if (prop.getID() == "button") {
            rooms::setAlpha(prop, 0.01);
            if (_resetting) return;
            rooms::play(kShutterSound);
            reset();
            return;
        }
        const std::size_t n = numberOf(prop);
        // Ignores props that are not shutters, rounds still being dealt, a third shutter while two
        // wait to be judged, and shutters that are moving or already uncovered.
        if (n == 0 || _resetting || _second || _busy[n - 1] || _opened[n - 1]) return;
        // Marks the player's own choice, which preview does not do. _closed is left alone because
        // openShutter refuses a shutter that is not closed.
        _opened[n - 1] = true;
        Prop* here = _places[n - 1];
        if (_first)
            _second = here;
        else
            _first = here;
        openShutter(n, false);
        rooms::play(kShutterSound);
        stage->performWithDelay(kJudging, [this, n](const Json&) {
            _shutters[n - 1]->pause();
            // Both releases start a timer, but only the second one judges. The first shutter's
            // timer stops here, either because _second is still empty or because _first is its own
            // flag.
            if (!_second || _first == _places[n - 1]) return;
            if (rooms::indexOf(*_first) == rooms::indexOf(*_second)) {
                _first = _second = nullptr;
                // Matched shutters simply stay open, so the count reaches the number of shutters
                // when the last pair is found.
                if (countOpenShutters() == _shutters.size()) onComplete();
            } else {
                onFail();
            }
        });
    }

    void openShutter(std::size_t n, bool instant) {
        if (_busy[n - 1] || !_closed[n - 1]) return;
        move(n, true, instant);
    }

    void closeShutter(std::size_t n, bool instant) {
        // Skips a shutter that is moving or already shut, so closing them all can be asked for at
        // any time without restarting a move.
        if (_busy[n - 1] || (_closed[n - 1] && !_opened[n - 1])) return;
        move(n, false, instant);
    }

    void closeShutters(bool instant) {
        if (!instant) rooms::play(kShutterSound);
        for (std::size_t n = 1; n <= _shutters.size(); ++n) {
            if (instant) {
                _shutters[n - 1]->setSequence("close", true);
                _shutters[n - 1]->setFrame(1, true);
            }
            if (!_busy[n - 1]) closeShutter(n, instant);
        }
    }

    void openShutters(bool instant) {
        for (std::size_t n = 1; n <= _shutters.size(); ++n) {
            if (instant) {
                _shutters[n - 1]->setSequence("open", true);
                _shutters[n - 1]->setFrame(1, true);
            }
            openShutter(n, instant);
        }
    }

    std::size_t countOpenShutters() const {
        std::size_t open = 0;
        for (std::size_t i = 0; i < _shutters.size(); ++i)
            if (!_closed[i] || _opened[i]) ++open;
        return open;
    }

    void reset() {
        // Refuses a second round while one is being dealt, and further rounds once the game is
        // won.
        if (_resetting || _completed) return;
        _resetting = true;
        if (countOpenShutters() > 0) {
            closeShutters(false);
            // Gives the shutters a second to close before preview moves the flags, so the new
            // places are not seen being dealt.
            stage->performWithDelay(1000, [this](const Json&) { preview(); });
        } else {
            preview();
        }
    }

    void onFail() {
        // A wrong pair costs the whole round: each shutter that is open and still is closed,
        // earlier matches included. The flags keep their places, so what the player remembers
        // still holds.
        for (std::size_t n = 1; n <= _shutters.size(); ++n) {
            if (_closed[n - 1] || _busy[n - 1]) continue;
            closeShutter(n, false);
            stage->performWithDelay(1000, [this, n](const Json&) { _shutters[n - 1]->pause(); });
        }
        _first = _second = nullptr;
    }

    void onComplete() {
        _completed = true;
        rooms::solve(*stage, kBox, "boxUnlocked", {}, std::string("city2-hangar-yellowBox-open"),
                     rooms::sounds::beep);
    }

    void jumbleFlags() {
        _places.assign(kPlaces, nullptr);
        std::vector<std::size_t> free;
        for (std::size_t p = 0; p < kPlaces; ++p) free.push_back(p);
        for (Prop* flag : _flags) {
            if (free.empty()) break;
            const auto pick =
                static_cast<std::size_t>(Pockle.Random.inRange(1, static_cast<long>(free.size()))) - 1;
            const std::size_t place = free[pick];
            // A place leaves the list once it is taken, so no two flags share one. Drawing 3 from
            // a full list takes place 2 and leaves eleven.
            free.erase(free.begin() + static_cast<long>(pick));
            _places[place] = flag;
        }
        std::map<int, int> seen;
        for (std::size_t p = 0; p < kPlaces && p < _shutters.size(); ++p) {
            Prop* flag = _places[p];
            // What the player saw behind each shutter in the preview: the flag, and whether it is
            // the first or second of its pair along the rows.
            const int index = flag ? rooms::indexOf(*flag) : 0;
            _shutters[p]->setProperty("flagIndex", index);
            _shutters[p]->setProperty("flagNumber", ++seen[index]);
            if (!flag || !flag->getVisual()) continue;
            auto from = _shutters[p]->getVisual();
            // The flag is moved to the position of its shutter, so opening shutter n uncovers the
            // flag in _places[n - 1].
            flag->getVisual()->x = from->x;
            flag->getVisual()->y = from->y;
        }
    }

  private:
    // Each sequence starts on the look the other ends with: "open" from the closed look, "close"
    // from the open one.
    void move(std::size_t n, bool opening, bool instant) {
        const std::size_t i = n - 1;
        const char* playing = opening ? "open" : "close";
        const char* resting = opening ? "close" : "open";
        _busy[i] = true;
        // A timer left from an earlier move would pause this one halfway and change its sequence.
        cancelMoves(n);
        Animation& shutter = *_shutters[i];
        // Records where the shutter is heading, not where it is; until the timer fires, _busy
        // tells that it is still on the way.
        _closed[i] = !opening;
        if (!opening) _opened[i] = false;
        if (instant) {
            shutter.setSequence(resting, true);
            shutter.setFrame(1, true);
            shutter.pause();
            _busy[i] = false;
            return;
        }
        shutter.setSequence(playing, true);
        stage->performWithDelay(
            moveTime(shutter),
            [this, i, resting](const Json&) {
                _busy[i] = false;
                _shutters[i]->pause();
                _shutters[i]->setSequence(resting, true);
            },
            1, timerName(opening ? "openShutter" : "closeShutter", n));
        shutter.setFrame(1, true);
        shutter.resume();
    }

    void preview() {
        jumbleFlags();
        openShutters(false);
        stage->performWithDelay(3000, [this](const Json&) { closeShutters(false); });
        // Both delays count from the start of the preview: closing begins at 3000 and play opens
        // at 3300. Clearing _busy for the whole row lets shutters be chosen then, even if a move's
        // own timer has yet to run.
        stage->performWithDelay(3300, [this](const Json&) {
            _first = _second = nullptr;
            _resetting = false;
            _busy.assign(_shutters.size(), false);
        });
    }

    std::size_t numberOf(const Prop& prop) const {
        for (std::size_t i = 0; i < _shutters.size(); ++i)
            if (_shutters[i] == &prop) return i + 1;
        return 0;
    }
    // The number is part of the name, so cancelling the moves of shutter 3 reaches openShutter3
    // and closeShutter3 and leaves its neighbours running.
    static std::string timerName(std::string_view kind, std::size_t n) {
        return std::string(kind) + std::to_string(n);
    }
    void cancelMoves(std::size_t n) {
        stage->cancelTimer(timerName("openShutter", n));
        stage->cancelTimer(timerName("closeShutter", n));
    }
    // The move's time from the whole frame list and its frame time at 60 frames a second.
    static double moveTime(const Animation& shutter) {
        // Ten frames with a frame time of 2 give 10 * 2 * 60 * 0.25 = 300; a missing frame time
        // counts as 1.
        return shutter.countFrames() * shutter.getFrameTime().value_or(1) * 60 * 0.25;
    }

    std::vector<Animation*> _shutters;
    std::vector<Prop*> _flags;
    // The index is the shutter's place and the value is the flag behind it, or null where no flag
    // was dealt.
    std::vector<Prop*> _places;
    std::vector<bool> _closed, _opened, _busy;
    Prop* _first = nullptr;
    Prop* _second = nullptr;
    bool _resetting = false;
    bool _completed = false;
};

// The open fuse box: each button picks the runway lights' sequence.
class YellowBoxOpen : public RoomScript {
  public:
    void onBuild() override { rooms::preamble("city2", std::string(kOutside)); }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::holdFocus(*stage, prop);
        rooms::setAlpha(prop, 1);
        rooms::play("generic-buttonIn");
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "button") return;
        rooms::releaseFocus(*stage);
        rooms::setAlpha(prop, 0.01);
        // The apron reads this number when it is built, so the choice shows on the next visit
        // there; button 2 selects the second sequence.
        stage->setFlag("currentLightSequence", rooms::indexOf(prop), kOutside);
    }
};

}  // namespace

KIVO_ROOM_SCRIPT(YellowBox, "game.stages.city2.hangar.yellowBox.stage")
KIVO_ROOM_SCRIPT(YellowBoxOpen, "game.stages.city2.hangar.yellowBox.open.stage")
