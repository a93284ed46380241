#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/json.h"
#include "kivo/core/play_target.h"

// Play scripts: the play lines of an input script (engine/input/input_script.h), which say what a
// player does instead of where to press. They run one after another, each once the previous one
// has finished; numbered lines keep their frames beside them. One command a line; "#" starts a
// comment line; fields are separated by spaces.
//
//   +N COMMAND         waits N frames, then runs COMMAND
//
// Targets (T); each may be followed by "+DX,DY", an offset in content units:
//   prop ID            the first shown prop of that id: the current stage, then open windows, top
//                      first (only the modal window while one is open); scenery too, pressed where
//                      it is drawn for the game's input to give the press to what takes it there
//   prop ID#N          the N-th prop of that id in definition order, 1-based
//   prop ID[k=v,...]   props whose stage-data fields (the prop's record, or its "data"), properties
//                      or prop flags equal the values (JSON where it reads as JSON, else text;
//                      no spaces inside the brackets)
//   hud NAME           back, menu, hints, locations, camera, photoAlbum, inventory (a button with
//                      open and closed forms answers to the bare name), or a form by its own name
//   item ID            its icon in the inventory bar; the bar is opened first when shut
//   location ID        its tile on the map panel; the panel is opened first when shut
//   element ID         an element of the popup on top, else of the menu screen, by id; a popup's
//                      buttons also by their 1-based index
//   flyer ID           a flyer by name
//   centre             the centre of the content area
//   X,Y                a content point
// The point pressed is the visible centre of the target's hit area, found with the very test the
// game's input uses for that kind (a prop covered by another one, the HUD or the open bar is not
// pressed there); an offset is measured from the centre of the whole hit area, covered or not. A
// point is found again as the pointer acts on it: a press lands where the target stands at the
// press, a drag goes where its targets stand as it moves and lets go where the last one stands. Before acting
// on a prop, hud, item, location or flyer target the script waits, up to 600 frames, until no stage change,
// chapter card, cinematic, popup or menu is running and the target is shown, enabled and on screen; an
// element target waits for its screen or popup.
//
// Commands:
//   tap T              the mouse rests on T for two frames, presses, and lets go a frame later
//   press T / release T   rests on T and presses; moves to T held and lets go
//   drag T to T2 [to T3 ...] [in N]   presses on T, moves evenly through the points in N frames
//                      (20 by default) and lets go at the last; X,Y may stand for any T2
//   drag T by DX,DY [in N]
//   use ITEM on T      opens the bar when shut and drags the item's icon onto T
//   combine ITEM with ITEM2   drags the icon of ITEM onto that of ITEM2 in the bar
//   examine ITEM       taps the item's icon (its examine view opens)
//   type TEXT          the rest of the line into the focused text field (waits for one)
//   key NAME           a key by its engine name, down and a frame later up
//   button NAME        a controller button of player 1, as key
//   wait N             N frames
//   wait stage NAME | flag KEY = JSON | popup NAME | screen NAME [max N]
//                      until the current stage (once no change runs), a flag, the popup on top or
//                      the menu screen is so; failing after N frames (600 by default)
//   wait shown prop ID [FIELD] = JSON [max N] | visible prop ID [max N]
//                      until the prop is seen showing that, or seen (see expect shown and visible)
//   expect stage NAME | flag KEY = JSON | item ID held|notHeld | chapter N | popup NAME
//                      fails at once when not so
//   expect visible prop ID
//                      a player sees the prop: it is shown, its centre is on screen and not under
//                      another opaque prop, the HUD or the open bar, and it is drawn above alpha 0.05
//   expect shown prop ID [FIELD] = JSON
//                      the prop is seen (as above) showing that: a label's text, the name of the
//                      state shown, an animation's frame; FIELD asks for one of text, state, frame,
//                      rotation (degrees from 0 to 360), x or y (from the content centre, as a
//                      stage definition places props)
//   repeat N [until flag KEY = JSON | until visible prop ID | until shown prop ID [FIELD] = JSON]
//                      ... end: runs the lines up to the matching end N times, checking the
//                      condition before each pass (one that already holds runs none); repeats nest
//   targets            prints every target the script could address now, with its centre
// A flag never set or removed equals null; a popup is named as it was shown, a screen by its
// registered name; a stage by its name ("test-lobby").
//
// A line that cannot be parsed, a target never ready, a wait past its max, an unmet expectation or
// an unknown target prints one "Play script failed: line N: ..." line (with the current stage and
// popup) and the run fails. A script that finishes ends the run two frames later.
class PlayScript {
  public:
    struct Command;
    using Commands = std::vector<Command>;

    // A parsed line; the parsed form of "repeat" holds its lines.
    struct Command {
        enum class Kind {
            Tap,
            Press,
            Release,
            Drag,
            DragBy,
            Use,
            Combine,
            Examine,
            Type,
            Key,
            Button,
            WaitFrames,
            WaitStage,
            WaitFlag,
            WaitPopup,
            WaitScreen,
            ExpectStage,
            ExpectFlag,
            ExpectHeld,
            ExpectNotHeld,
            ExpectChapter,
            ExpectPopup,
            ExpectVisible,
            ExpectShown,
            WaitShown,
            WaitVisible,
            Repeat,
            End,
            Targets
        };
        Kind kind = Kind::WaitFrames;
        std::size_t line = 0;
        int delay = 0;  // +N
        std::vector<PlayTarget> targets{};
        std::string name{};  // stage, popup, screen, flag key, item, key or button name, text
        Json value{};        // flag value
        double dx = 0, dy = 0;
        int frames = 0;  // wait N, in N, max N, repeat N, chapter N
        bool until = false;
        Kind test = Kind::WaitFlag;  // what a repeat's until tests: a flag, a prop seen, a prop showing
        std::string field{};         // what a shown prop is asked for; empty: its text, state or frame
        std::shared_ptr<Commands> body{};
    };

    // One line, or nullopt with error set (blank lines and comments give nullopt, error empty).
    static std::optional<Command> parseLine(std::string_view line, std::string& error);

    // The script's play lines; a line that cannot be parsed (or a numbered one the input script
    // refused) fails it at once.
    explicit PlayScript(const engine::InputScript& script);
    explicit PlayScript(std::string_view text);

    // Once a frame, before the step, with the frame about to run.
    void update(std::uint64_t frame);
    bool finished() const { return _finished; }
    bool failed() const { return _failed; }
    bool empty() const { return _program.empty(); }
    // Fails the line running now, for a reason from outside (the run ending first).
    void stop(const std::string& why);

    static constexpr int kReadyFrames = 600;
    static constexpr int kDragFrames = 20;

  private:
    struct Block {
        const Commands* commands = nullptr;
        std::size_t next = 0;
        const Command* repeat = nullptr;  // the repeat this block is the body of
        int passes = 0;
    };
    enum class Status { Running, Done, Failed };

    void load(const std::vector<engine::InputScript::PlayLine>& lines);
    void fail(std::size_t line, const std::string& why);
    const Command* nextCommand();
    bool repeatGoesOn(Block& block);
    Status run(const Command& c);
    // Waits for a target; false while waiting (a timeout fails the line).
    bool ready(const PlayTarget& t, play_targets::Point& out);
    // Moves the pointer along the command's points; each is found again as the pointer reaches it.
    Status pointer(int frames, bool press, bool release);
    play_targets::Point where(std::size_t i);
    play_targets::Point along(int step, int steps);
    bool barOpen(std::string& why);
    bool condition(const Command& c, std::string& got);

    Commands _program;
    std::vector<Block> _stack;
    const Command* _current = nullptr;
    // Frames spent on the current command, and on its current stage.
    int _frame = 0;
    int _stage = 0;
    int _waited = 0;
    std::vector<play_targets::Point> _points;
    bool _pressed = false;
    std::map<int, std::function<void()>> _timeline;
    int _opened = -1000;
    bool _finished = false;
    bool _failed = false;
};
