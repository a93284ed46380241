#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/files.h"
#include "engine/input/input_events.h"

namespace engine {

// Input scripts drive a headless run. One command a line; blank lines and lines starting with
// "#" are ignored; fields are separated by spaces or tabs; FRAME is the runtime frame number
// (a whole number, 0 and up) at which the command starts; coordinates are content units.
//
//   FRAME tap X Y                   primary button (and touch) down at X Y in FRAME, up in FRAME+1
//   FRAME drag X1 Y1 X2 Y2 FRAMES   down at X1 Y1 in FRAME, then one move a frame, evenly, reaching
//                                   X2 Y2 in FRAME+FRAMES, and up there in that same frame
//                                   (FRAMES a whole number, 1 and up)
//   FRAME key NAME [down|up]        a key by its engine name; without a phase, down in FRAME and
//                                   up in FRAME+1
//   FRAME button NAME [down|up]     a controller button of player 1 (key_names.h), as key
//   FRAME mouse X Y                 moves the mouse, buttons as they are
//
// A line whose first field is not a frame number ("tap prop lamp", "+30 key escape") is a play
// line: it is kept whole, in order, for the runner set up above the engine, which names its
// targets and runs such lines one after another (kivo/core/play_script.h documents them).
//
// A bad numbered line prints one "Input script error: line N: ..." line and is not scheduled; it
// is counted in errors(), and whoever runs the script fails the run on any error, so that a
// mistyped line never passes unnoticed.
class InputScript {
  public:
    // A play line, with its 1-based line number in the text.
    struct PlayLine {
        std::size_t number = 0;
        std::string text{};

        bool operator==(const PlayLine&) const = default;
    };

    struct Command {
        enum class Kind { Tap, Drag, Key, Button, Mouse };
        Kind kind = Kind::Tap;
        std::uint64_t frame = 0;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int frames = 0;
        std::string name{};
        std::string phase{};  // empty: down, then up a frame later

        bool operator==(const Command&) const = default;
    };

    explicit InputScript(InputEvents& input = engine::input());

    // A command, or nullopt with error set; blank lines and comments give nullopt with error empty.
    static std::optional<Command> parseLine(std::string_view line, std::string& error);

    // Whether a line is a play line rather than a numbered one, a comment or a blank.
    static bool isPlayLine(std::string_view line);

    // Adds the text's commands; answers how many numbered lines were accepted.
    std::size_t parse(std::string_view text);
    // false (and a printed line) when the file cannot be read.
    bool load(const files::Path& path);

    // Called with the frame number each step; injects everything due up to that frame, in frame
    // order and, within a frame, in the order of the lines.
    void update(std::uint64_t frame);
    bool finished() const { return _actions.empty(); }

    const std::vector<PlayLine>& playLines() const { return _playLines; }
    // How many numbered lines were refused.
    std::size_t errors() const { return _errors; }

  private:
    void schedule(const Command& c);
    void at(std::uint64_t frame, std::function<void()> action);

    InputEvents& _input;
    std::multimap<std::uint64_t, std::function<void()>> _actions;
    std::vector<PlayLine> _playLines;
    std::size_t _errors = 0;
};

}  // namespace engine
