/*
 * Plays a text script against the running game by feeding it input and checking its state.
 * parseLine turns one line into a Command, and load() arranges the commands into a program in
 * which a repeat owns its body. After that, update() is called once per frame: it fetches a
 * command through nextCommand and hands it to run() until that reports Done. Pointer commands
 * first wait for their targets through ready(), then play a timeline of mouse actions keyed by
 * frame. The first failure is printed with stage and popup and ends the run, since update() does
 * nothing afterwards.
 */
#include "kivo/core/play_script.h"

#include <charconv>
#include <cmath>

#include "engine/input/input_events.h"
#include "engine/log.h"
#include "engine/system/text_input.h"
#include "kivo/core/core.h"
#include "kivo/core/flags.h"
#include "kivo/frontend/frontend.h"
#include "kivo/frontend/popup.h"
#include "kivo/frontend/screen.h"
#include "kivo/presentation/chapters.h"
#include "kivo/stage/stage.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

using play_targets::Point;
using Kind = PlayScript::Command::Kind;

namespace {

// Cuts a line at spaces, tabs and carriage returns, so lines with Windows endings leave no stray
// character on the last word. Runs of blanks yield no empty words.
std::vector<std::string> split(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < line.size()) {
        while (i < line.size() && space(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !space(line[i])) ++i;
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

// Accepts the text only if all of it is a number from lowest to 1000000: "12x" stops before the
// end, "-1" falls below the lowest value and a number too large for int reports an error. On
// false, out may already have been changed.
bool wholeNumber(std::string_view s, int& out, int lowest = 0) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= lowest && out <= 1000000;
}

// Joins the words from..to, the end not included, with single spaces; a range past the last word
// is cut short.
std::string join(const std::vector<std::string>& f, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < f.size(); ++i) out += (out.empty() ? "" : " ") + f[i];
    return out;
}

// "= JSON" (or "=JSON") in text, into c.value.
bool valueAfterEquals(const std::string& text, PlayScript::Command& c, std::string& error) {
    // Callers make sure there is an equals sign. The first one splits the text, so a quoted value
    // may contain others.
    std::string value = text.substr(text.find('=') + 1);
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, which the
    // next line tests.
    c.value = Json::parse(value, nullptr, false);
    if (c.value.is_discarded() || value.find_first_not_of(' ') == std::string::npos) {
        error = "\"" +
                value.substr(
                    value.find_first_not_of(' ') == std::string::npos ? 0 : value.find_first_not_of(' ')) +
                "\" is no JSON value (a text is written in quotes)";
        return false;
    }
    return true;
}

// "prop ID" with nothing after it.
bool seenTarget(const std::vector<std::string>& f, std::size_t& at, PlayScript::Command& c,
                std::string& error) {
    if (at >= f.size() || f[at] != "prop") {
        error = "only a prop is seen: visible prop ID, shown prop ID";
        return false;
    }
    auto t = PlayTarget::parse(f, at, error);
    if (!t) return false;
    // An offset shifts where the pointer goes. Here nothing is pointed at, so one would have no
    // effect and is refused.
    if (t->dx != 0 || t->dy != 0) {
        error = "what a prop shows takes no offset";
        return false;
    }
    c.targets.push_back(*t);
    return true;
}

// "prop ID [FIELD] = JSON" from the fields at..to.
bool shownCondition(const std::vector<std::string>& f, std::size_t at, std::size_t to, PlayScript::Command& c,
                    std::string& error) {
    // On success this has moved at past the prop, so the optional field or the equals sign comes
    // next.
    if (!seenTarget(f, at, c, error)) return false;
    std::string glued;  // "rotation=90"
    // "rotation=90" is one word: the field becomes rotation and "=90" goes to glued, to be put in
    // front of the remaining words. With "rotation = 90" glued stays empty and the join supplies
    // "= 90". A word that starts with "=" means no field was given.
    if (at < to && !f[at].starts_with("=")) {
        const std::string word = f[at++];
        const auto eq = word.find('=');
        c.field = word.substr(0, eq);
        if (eq != std::string::npos) glued = word.substr(eq);
        if (c.field != "text" && c.field != "state" && c.field != "frame" && c.field != "rotation" &&
            c.field != "x" && c.field != "y") {
            error = "\"" + c.field + "\": a prop shows its text, state, frame, rotation, x or y";
            return false;
        }
    }
    const std::string text = glued + (glued.empty() ? "" : " ") + join(f, at, to);
    if (!text.starts_with("=")) {
        error = "what a prop shows is written shown prop ID [FIELD] = JSON";
        return false;
    }
    return valueAfterEquals(text, c, error);
}

// "KEY = JSON" or "KEY=JSON" from the fields at..to.
bool flagCondition(const std::vector<std::string>& f, std::size_t at, std::size_t to, PlayScript::Command& c,
                   std::string& error) {
    std::string text = join(f, at, to);
    // "lives = 3" and "lives=3" both give the key lives and the value 3. A line that starts with
    // the equals sign has no key and is refused.
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        error = "a flag condition is written flag KEY = JSON";
        return false;
    }
    std::string key = text.substr(0, eq);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    // A blank left inside the key means several words stood before the equals sign, as in "a b =
    // 1".
    if (key.empty() || key.find(' ') != std::string::npos) {
        error = "\"" + key + "\" is no flag key";
        return false;
    }
    c.name = key;
    return valueAfterEquals(text, c, error);
}

// The name none stands for no core, no theatre and no stage alike, so failure messages can be
// built at any time.
std::string currentStage() {
    if (!kivo || !kivo->theatre || !kivo->theatre->getCurrentStage()) return "none";
    return kivo->theatre->getCurrentStage()->getName();
}

std::string currentPopup() {
    if (!kivo || !kivo->frontend || !kivo->frontend->getCurrentPopup()) return "none";
    return kivo->frontend->getCurrentPopup()->getName();
}

std::string shownText(const PlayScript::Command& c) {
    return "shown " + c.targets.front().written + (c.field.empty() ? "" : " " + c.field) + " = " +
           c.value.dump();
}

// A move and a button change are the same call: the position is sent together with whether the
// primary button is down.
void mouse(const Point& p, bool down) {
    engine::input().injectMouse(p.x, p.y, engine::InputEvents::MouseButtons{.primary = down});
}

}  // namespace

// Parsing ----------------------------------------------------------------------------------------

std::optional<PlayScript::Command> PlayScript::parseLine(std::string_view line, std::string& error) {
    // An empty result has two meanings, told apart by error: blank lines and comments leave it
    // empty, a bad line fills it. load() relies on this, so error is cleared first.
    error.clear();
    auto f = split(line);
    if (f.empty() || f[0].starts_with("#")) return std::nullopt;
    Command c;
    std::size_t at = 0;
    if (f[0].starts_with("+")) {
        // "+30 tap ..." gives a delay of 30 frames and moves the verb to the second word. A lone
        // "+" fails, as no digits follow.
        if (!wholeNumber(std::string_view(f[0]).substr(1), c.delay) || f[0].size() < 2) {
            error = "\"" + f[0] + "\": a wait before a command is +N, N a whole number";
            return std::nullopt;
        }
        at = 1;
        if (f.size() < 2) {
            error = "no command after " + f[0];
            return std::nullopt;
        }
    }
    const std::string verb = f[at++];
    // PlayTarget::parse moves at past the words it took and fills error on failure, so callers
    // just return.
    auto target = [&](std::vector<PlayTarget>& into) {
        auto t = PlayTarget::parse(f, at, error);
        if (t) into.push_back(*t);
        return t.has_value();
    };
    // An item is named by its bare id here, without the word item; written adds that word for the
    // messages.
    auto itemTarget = [&](std::vector<PlayTarget>& into) {
        if (at >= f.size()) {
            error = verb + " needs an item id";
            return false;
        }
        into.push_back({.kind = PlayTarget::Kind::Item, .id = f[at], .written = "item " + f[at]});
        ++at;
        return true;
    };
    // Moves on only when the expected word is there, so it serves both for required words and for
    // optional ones.
    auto word = [&](std::string_view w) {
        if (at < f.size() && f[at] == w) {
            ++at;
            return true;
        }
        return false;
    };
    auto inFrames = [&](int& frames, std::string_view keyword) {
        // -1 means the keyword was missing, which a given count cannot be, since counts start from
        // 1. The caller then puts in its own default.
        frames = -1;
        if (at + 1 < f.size() + 1 && at < f.size() && f[at] == keyword) {
            if (at + 1 >= f.size() || !wholeNumber(f[at + 1], frames, 1)) {
                error = std::string(keyword) + " takes a whole number of frames from 1";
                return false;
            }
            at += 2;
        }
        return true;
    };
    auto done = [&]() -> std::optional<Command> {
        // Leftover words are an error, so a misspelt option fails while the script is read instead
        // of being dropped.
        if (at < f.size()) {
            error = "unexpected \"" + join(f, at, f.size()) + "\" after " + verb;
            return std::nullopt;
        }
        return c;
    };

    if (verb == "tap" || verb == "press" || verb == "release") {
        c.kind = verb == "tap" ? Kind::Tap : verb == "press" ? Kind::Press : Kind::Release;
        if (!target(c.targets)) return std::nullopt;
        return done();
    }
    if (verb == "drag") {
        if (!target(c.targets)) return std::nullopt;
        if (word("by")) {
            // Keeps a single target; the end point is worked out from dx and dy when the drag
            // runs.
            c.kind = Kind::DragBy;
            auto pair = at < f.size() ? PlayTarget::parsePair(f[at]) : std::nullopt;
            if (!pair) {
                error = "drag by takes DX,DY";
                return std::nullopt;
            }
            c.dx = pair->first;
            c.dy = pair->second;
            ++at;
        } else {
            c.kind = Kind::Drag;
            // At least one destination is required, and the loop below takes further ones: "drag A
            // to B to C" passes through B on its way to C.
            if (!(at < f.size() && f[at] == "to")) {
                error = "a drag goes to a target or by DX,DY";
                return std::nullopt;
            }
            while (word("to"))
                if (!target(c.targets)) return std::nullopt;
        }
        if (!inFrames(c.frames, "in")) return std::nullopt;
        if (c.frames < 0) c.frames = kDragFrames;
        return done();
    }
    if (verb == "use") {
        // Stored as item first, target second, so run() can play it as a drag from the one to the
        // other.
        c.kind = Kind::Use;
        c.frames = kDragFrames;
        if (!itemTarget(c.targets)) return std::nullopt;
        if (!word("on")) {
            error = "use is written use ITEM on TARGET";
            return std::nullopt;
        }
        if (!target(c.targets)) return std::nullopt;
        return done();
    }
    if (verb == "combine") {
        c.kind = Kind::Combine;
        c.frames = kDragFrames;
        if (!itemTarget(c.targets)) return std::nullopt;
        if (!word("with")) {
            error = "combine is written combine ITEM with ITEM2";
            return std::nullopt;
        }
        if (!itemTarget(c.targets)) return std::nullopt;
        return done();
    }
    if (verb == "examine") {
        c.kind = Kind::Examine;
        if (!itemTarget(c.targets)) return std::nullopt;
        return done();
    }
    if (verb == "type") {
        c.kind = Kind::Type;
        // Cut from the raw line, not from the split words, so blanks inside the text survive. A
        // wait in front is "+" and digits, so the first "type" found is the verb. One separator is
        // skipped: "type  hi" keeps one leading blank.
        const auto start = line.find("type") + 4;
        std::string_view rest = start < line.size() ? line.substr(start + 1) : std::string_view();
        while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
        if (rest.empty()) {
            error = "type needs a text";
            return std::nullopt;
        }
        c.name = std::string(rest);
        return c;
    }
    if (verb == "key" || verb == "button") {
        c.kind = verb == "key" ? Kind::Key : Kind::Button;
        if (at + 1 != f.size()) {
            error = verb + " takes one name";
            return std::nullopt;
        }
        c.name = f[at++];
        // The names the numbered commands accept.
        std::string why;
        // The leading 0 makes it a complete numbered line for the other parser. An unknown name is
        // thus reported while the script is read, not in the middle of a run.
        if (!engine::InputScript::parseLine("0 " + verb + " " + c.name, why)) {
            error = why;
            return std::nullopt;
        }
        return c;
    }
    if (verb == "wait" || verb == "expect") {
        const bool wait = verb == "wait";
        if (at >= f.size()) {
            error = verb + " needs what to " + verb + " for";
            return std::nullopt;
        }
        const std::string what = f[at++];
        // The trailing "max N" of a wait.
        std::size_t end = f.size();
        // Time limit of a wait for a condition, unless "max N" replaces it.
        c.frames = kReadyFrames;
        if (wait && f.size() >= at + 2 && f[f.size() - 2] == "max") {
            if (!wholeNumber(f.back(), c.frames, 1)) {
                error = "max takes a whole number of frames from 1";
                return std::nullopt;
            }
            // The words from here on belong to the limit, so the parsers below stop before them:
            // in "wait flag a = 1 max 50" the value is 1.
            end = f.size() - 2;
        }
        auto oneName = [&](Kind k) -> std::optional<Command> {
            if (at + 1 != end) {
                error = verb + " " + what + " takes one name";
                return std::nullopt;
            }
            c.kind = k;
            c.name = f[at];
            return c;
        };
        // A wait for anything but these names has to be a plain frame count, so "wait 30" puts 30
        // in frames. Names that can only be expected, such as item, end in the error below.
        if (wait && what != "stage" && what != "flag" && what != "popup" && what != "screen" &&
            what != "shown" && what != "visible") {
            c.kind = Kind::WaitFrames;
            if (at != f.size() || !wholeNumber(what, c.frames, 0)) {
                error = "wait takes N frames, or stage, flag, popup or screen";
                return std::nullopt;
            }
            return c;
        }
        if (what == "stage") return oneName(wait ? Kind::WaitStage : Kind::ExpectStage);
        if (what == "popup") return oneName(wait ? Kind::WaitPopup : Kind::ExpectPopup);
        if (what == "screen" && wait) return oneName(Kind::WaitScreen);
        if (what == "visible") {
            c.kind = wait ? Kind::WaitVisible : Kind::ExpectVisible;
            if (!seenTarget(f, at, c, error)) return std::nullopt;
            if (at != end) {
                error = "unexpected \"" + join(f, at, f.size()) + "\" after " + verb + " visible";
                return std::nullopt;
            }
            return c;
        }
        if (what == "shown") {
            c.kind = wait ? Kind::WaitShown : Kind::ExpectShown;
            if (!shownCondition(f, at, end, c, error)) return std::nullopt;
            return c;
        }
        if (what == "flag") {
            c.kind = wait ? Kind::WaitFlag : Kind::ExpectFlag;
            if (!flagCondition(f, at, end, c, error)) return std::nullopt;
            return c;
        }
        if (what == "item" && !wait) {
            if (at + 2 != f.size() || (f[at + 1] != "held" && f[at + 1] != "notHeld")) {
                error = "expect item is written expect item ID held|notHeld";
                return std::nullopt;
            }
            c.kind = f[at + 1] == "held" ? Kind::ExpectHeld : Kind::ExpectNotHeld;
            c.name = f[at];
            return c;
        }
        if (what == "chapter" && !wait) {
            c.kind = Kind::ExpectChapter;
            // The chapter number is kept in frames, where condition() compares it.
            if (at + 1 != f.size() || !wholeNumber(f[at], c.frames, 0)) {
                error = "expect chapter takes a whole number";
                return std::nullopt;
            }
            return c;
        }
        error = "cannot " + verb + " \"" + what + "\"";
        return std::nullopt;
    }
    if (verb == "repeat") {
        c.kind = Kind::Repeat;
        // frames holds the highest number of passes; 0 is allowed and skips the body.
        if (at >= f.size() || !wholeNumber(f[at], c.frames, 0)) {
            error = "repeat takes a whole number of passes";
            return std::nullopt;
        }
        ++at;
        if (word("until")) {
            c.until = true;
            if (word("flag")) {
                // kind stays Repeat and test holds the condition to check, so condition() can
                // handle it like a wait or an expect.
                c.test = Kind::WaitFlag;
                if (!flagCondition(f, at, f.size(), c, error)) return std::nullopt;
                // No check for leftovers is needed, since flagCondition takes the rest of the line
                // as the value.
                return c;
            }
            if (word("visible")) {
                c.test = Kind::ExpectVisible;
                if (!seenTarget(f, at, c, error)) return std::nullopt;
                return done();
            }
            if (word("shown")) {
                c.test = Kind::ExpectShown;
                if (!shownCondition(f, at, f.size(), c, error)) return std::nullopt;
                return c;
            }
            error =
                "repeat is written repeat N [until flag KEY = JSON | visible prop ID | shown prop ID = JSON]";
            return std::nullopt;
        }
        c.body = std::make_shared<Commands>();
        return done();
    }
    if (verb == "end" || verb == "targets") {
        c.kind = verb == "end" ? Kind::End : Kind::Targets;
        return done();
    }
    error = "unknown command \"" + verb + "\"";
    return std::nullopt;
}

// With unreadable numbered lines nothing is loaded and the script counts as failed from the start.
PlayScript::PlayScript(const engine::InputScript& script) {
    if (script.errors() > 0) {
        // Its lines were printed by the input script; the run must not pass with them dropped.
        engine::print("Play script failed: " + std::to_string(script.errors()) + " numbered line" +
                      (script.errors() == 1 ? "" : "s") + " could not be read");
        _failed = true;
        return;
    }
    load(script.playLines());
}

PlayScript::PlayScript(std::string_view text) {
    engine::InputScript script;
    script.parse(text);
    load(script.playLines());
}

void PlayScript::load(const std::vector<engine::InputScript::PlayLine>& lines) {
    // The lists still being filled, innermost last, each with the line of the repeat that opened
    // it. The outermost is the program itself, so a stack of one means no repeat is open.
    std::vector<std::pair<Commands*, std::size_t>> open{{&_program, 0}};
    for (const auto& l : lines) {
        std::string error;
        auto c = parseLine(l.text, error);
        if (!c) {
            // Blank lines and comments have no error and are passed over; the first bad line ends
            // the loading.
            if (!error.empty()) fail(l.number, error + ": " + l.text);
            if (_failed) return;
            continue;
        }
        c->line = l.number;
        if (c->kind == Kind::End) {
            if (open.size() == 1) return fail(l.number, "end without repeat");
            open.pop_back();
            continue;
        }
        if (c->kind == Kind::Repeat) {
            // Repeats with an until condition return from parseLine without a body, so it is made
            // here.
            if (!c->body) c->body = std::make_shared<Commands>();
            open.back().first->push_back(*c);
            // The body lives behind a shared pointer, so its address stays valid when the outer
            // list grows and moves its commands.
            open.emplace_back(open.back().first->back().body.get(), l.number);
            continue;
        }
        open.back().first->push_back(std::move(*c));
    }
    // Reports the innermost repeat still open.
    if (open.size() > 1) return fail(open.back().second, "repeat without end");
    // Filled once the whole script has been read. The block points into this object's own program,
    // which has to stay in place while the script runs.
    _stack.push_back({&_program, 0, nullptr, 0});
}

void PlayScript::fail(std::size_t line, const std::string& why) {
    // The first failure is the one reported; later ones are mostly its consequences and would hide
    // it.
    if (_failed) return;
    _failed = true;
    // Drops mouse actions still queued for later frames, so none of them is played after the
    // failure.
    _timeline.clear();
    engine::print("Play script failed: line " + std::to_string(line) + ": " + why + " (stage " +
                  currentStage() + ", popup " + currentPopup() + ")");
}

void PlayScript::stop(const std::string& why) {
    fail(_current ? _current->line : 0, why);
}

// Running ----------------------------------------------------------------------------------------

bool PlayScript::repeatGoesOn(Block& block) {
    // Asked before each pass, the first included: a condition already met skips the body
    // altogether. Running out of passes ends the loop without a failure. Passes are counted here,
    // so this may be called once per pass only.
    if (block.passes >= block.repeat->frames) return false;
    std::string got;
    if (block.repeat->until && condition(*block.repeat, got)) return false;
    ++block.passes;
    return true;
}

// Walks the blocks on the stack and gives back the next command that does something. Repeats are
// entered and left on the way within the same frame, and null means the program is over.
const PlayScript::Command* PlayScript::nextCommand() {
    while (!_stack.empty()) {
        Block& b = _stack.back();
        if (b.next >= b.commands->size()) {
            if (b.repeat && repeatGoesOn(b)) {
                // For "repeat 2" the block is pushed with passes 1, starts over here with passes
                // 2, and is popped at the next end. An empty body goes round here until the pass
                // limit or the condition ends it.
                b.next = 0;
                continue;
            }
            _stack.pop_back();
            continue;
        }
        const Command& c = (*b.commands)[b.next++];
        if (c.kind == Kind::Repeat) {
            Block inner{c.body.get(), 0, &c, 0};
            // Pushing may move the stack's storage, so the reference b must not be used after it;
            // the loop fetches it afresh.
            if (repeatGoesOn(inner)) _stack.push_back(inner);
            continue;
        }
        return &c;
    }
    return nullptr;
}

// Advances the script by one frame. At most one command runs per call, so a command that finishes
// at once still leaves a frame before the next one.
void PlayScript::update(std::uint64_t) {
    if (_failed || _finished) return;
    if (!_current) {
        _current = nextCommand();
        if (!_current) {
            _finished = true;
            return;
        }
        _frame = _stage = _waited = 0;
        // Far enough back that the 60-frame gap checked in ready() is already over at the
        // command's first frame.
        _opened = -1000;
        _points.clear();
        _pressed = false;
        _timeline.clear();
    }
    const Status s = run(*_current);
    // Counted after the run, so a command sees its first frame as 0. The delay and the timeline
    // are measured from there.
    ++_frame;
    if (s == Status::Done) _current = nullptr;
}

// Tests one condition for waits, expects and repeats alike. got receives what was found instead,
// for the failure message.
bool PlayScript::condition(const Command& c, std::string& got) {
    switch (c.kind == Kind::Repeat ? c.test : c.kind) {
        case Kind::WaitStage:
        case Kind::ExpectStage:
            got = "stage " + currentStage();
            // A stage with the right name does not count while the theatre is still changing, so
            // the next command does not act in the middle of a change.
            return currentStage() == c.name && !(kivo->theatre && kivo->theatre->isChanging());
        case Kind::WaitFlag:
        case Kind::ExpectFlag: {
            const Json v = kivo && kivo->flags ? kivo->flags->get(c.name) : Json();
            got = "flag " + c.name + " is " + v.dump();
            return v == c.value;
        }
        case Kind::WaitPopup:
        case Kind::ExpectPopup:
            got = "popup " + currentPopup();
            return currentPopup() == c.name;
        case Kind::WaitScreen: {
            // A closed frontend has no screen for this purpose, even if it still holds one.
            const bool open =
                kivo && kivo->frontend && kivo->frontend->isOpen() && kivo->frontend->getCurrentScreen();
            got = "screen " + (open ? kivo->frontend->getCurrentScreen()->getName() : std::string("none"));
            return open && kivo->frontend->getCurrentScreen()->getName() == c.name;
        }
        case Kind::ExpectHeld:
        case Kind::ExpectNotHeld: {
            const bool held = kivo && kivo->inventory && kivo->inventory->isItemCurrentlyHeld(c.name);
            got = "item " + c.name + (held ? " held" : " not held");
            // One comparison serves both kinds: for notHeld the right side is false, so the test
            // passes when the item is not held.
            return held == (c.kind == Kind::ExpectHeld);
        }
        case Kind::ExpectVisible:
        case Kind::WaitVisible:
            // The answer is the reason why the prop is not seen, and an empty one means it is.
            got = play_targets::unseen(c.targets.front());
            return got.empty();
        case Kind::WaitShown:
        case Kind::ExpectShown: {
            std::string why;
            const Json v = play_targets::shown(c.targets.front(), c.field, why);
            got = why.empty() ? c.targets.front().written + " shows " + v.dump() : why;
            // A reason means the value could not be read. Such a result does not match, even when
            // null was asked for.
            return why.empty() && v == c.value;
        }
        case Kind::ExpectChapter: {
            // -1 stands for no chapters; it matches no script, as the parser takes numbers from 0.
            const int chapter = kivo && kivo->chapters ? kivo->chapters->getCurrent() : -1;
            got = "chapter " + std::to_string(chapter);
            return chapter == c.frames;
        }
        default:
            return true;
    }
}

// True fills out with the target's point. False means either wait another frame or, with _failed
// set, give up, so callers check that flag.
bool PlayScript::ready(const PlayTarget& t, Point& out) {
    if (!_timeline.empty()) {
        // A tap that opens the bar or the panel is still going on.
        for (auto it = _timeline.begin(); it != _timeline.end() && it->first <= _frame;) {
            auto action = std::move(it->second);
            it = _timeline.erase(it);
            action();
        }
        // Also false on the frame of the last action, so the target is looked up again a frame
        // after the opening tap is complete.
        return false;
    }
    auto r = play_targets::resolve(t);
    if (r.point) {
        out = *r.point;
        // Cleared for the next target: each one of a drag gets the full waiting time.
        _waited = 0;
        return true;
    }
    // An unknown target is a mistake in the script, so it fails at once instead of waiting for the
    // limit.
    if (r.unknown) {
        fail(_current->line, r.waiting);
        return false;
    }
    // The target sits behind something a HUD button opens, so that button is tapped. More than 60
    // frames have to lie between two such taps, and nothing may be busy, or a second tap could
    // close what the first is opening.
    if (r.openWith && _frame - _opened > 60 && play_targets::busy().empty()) {
        auto hud = play_targets::resolve({.kind = PlayTarget::Kind::Hud, .id = *r.openWith});
        if (hud.point) {
            _opened = _frame;
            const Point p = *hud.point;
            _timeline[_frame] = [p] { mouse(p, false); };
            _timeline[_frame + 2] = [p] { mouse(p, true); };
            _timeline[_frame + 3] = [p] { mouse(p, false); };
            // The resting move is played at once, because the loop that plays this timeline has
            // already been passed in this frame. The press follows two frames later and the
            // release one after that.
            _timeline.begin()->second();
            _timeline.erase(_timeline.begin());
        }
    }
    if (++_waited > kReadyFrames)
        fail(_current->line,
             t.written + " never ready in " + std::to_string(kReadyFrames) + " frames: " + r.waiting);
    return false;
}

// Gives point i of the current command as it stands now, so that moving targets are followed. A
// target that cannot be resolved at the moment keeps its last known point.
Point PlayScript::where(std::size_t i) {
    const Command& c = *_current;
    // The end of a drag by DX,DY has no target of its own: from a start at 100,50 with "by 20,-10"
    // it is 120,40.
    if (c.kind == Kind::DragBy && i == 1) return {_points[0].x + c.dx, _points[0].y + c.dy};
    // Where the pointer went down stays; every other point follows its target, as an eye does.
    if (i < c.targets.size() && !(i == 0 && _pressed)) {
        const auto r = play_targets::resolve(c.targets[i]);
        if (r.point) _points[i] = *r.point;
    }
    return _points[i];
}

// Builds the timeline on its first call and plays what is due on each call. With press and release
// this is a tap or a drag; with one of them the button stays down, or a held one is let go.
PlayScript::Status PlayScript::pointer(int frames, bool press, bool release) {
    if (_timeline.empty() && _stage == 0) {
        // Marks the targets as found: run() stops resolving them and the timeline is not built a
        // second time.
        _stage = 1;
        _pressed = false;
        const int start = _frame;
        const std::size_t legs = _points.size();
        if (!press) {
            // release: moves there held, lets go a frame later where the target then stands.
            _timeline[start] = [this] { mouse(where(0), true); };
            _timeline[start + 1] = [this] { mouse(where(0), false); };
        } else {
            // The pointer rests first, so hovering finds what is under it, as a player's does; it
            // presses where the target stands then (the HUD moves away from a bar opening under it).
            _timeline[start] = [this] { mouse(where(0), false); };
            _timeline[start + 2] = [this] {
                mouse(where(0), true);
                _pressed = true;
            };
            int at = start + 2;
            // For a drag of 10 frames the press is at start + 2, the moves at start + 3 to start +
            // 12, the held frame at start + 13 and the release at start + 14. A tap has one point,
            // skips this part and releases at start + 3.
            if (legs > 1) {
                for (int i = 1; i <= frames; ++i)
                    _timeline[++at] = [this, i, frames] { mouse(along(i, frames), true); };
                // A frame held at the end, so what lies under the drop is found before the release.
                _timeline[++at] = [this] { mouse(where(_points.size() - 1), true); };
            }
            if (release) _timeline[++at] = [this] { mouse(where(_points.size() - 1), false); };
        }
    }
    for (auto it = _timeline.begin(); it != _timeline.end() && it->first <= _frame;) {
        auto action = std::move(it->second);
        // Taken out of the map before it is called, so the action may change the timeline without
        // upsetting this loop.
        it = _timeline.erase(it);
        action();
    }
    return _timeline.empty() ? Status::Done : Status::Running;
}

Point PlayScript::along(int step, int steps) {
    // Even steps along the whole path, the legs by their length, to where each target is now.
    std::vector<Point> path;
    // Looked up anew for every step, so the path bends along with targets that move during the
    // drag.
    for (std::size_t i = 0; i < _points.size(); ++i) path.push_back(where(i));
    // The last step returns the end point itself, free of rounding from the interpolation below.
    if (step >= steps) return path.back();
    // Running totals: entry i is the distance from the start to point i. Legs of 30 and 10 give 0,
    // 30 and 40.
    std::vector<double> lengths{0};
    for (std::size_t i = 1; i < path.size(); ++i)
        lengths.push_back(lengths.back() + std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y));
    // With those legs, step 7 of 8 is at distance 35. That lies beyond 30, so leg becomes 2, and u
    // is (35 - 30) / 10 = 0.5, halfway along the second leg.
    const double d = lengths.back() * step / steps;
    std::size_t leg = 1;
    while (leg + 1 < path.size() && lengths[leg] < d) ++leg;
    const double span = lengths[leg] - lengths[leg - 1];
    // Two targets in the same place make a leg of length zero; 1 avoids the division and gives its
    // end.
    const double u = span > 0 ? (d - lengths[leg - 1]) / span : 1;
    return {path[leg - 1].x + (path[leg].x - path[leg - 1].x) * u,
            path[leg - 1].y + (path[leg].y - path[leg - 1].y) * u};
}

PlayScript::Status PlayScript::run(const Command& c) {
    // The wait written as "+N" passes here before anything of the command happens, target lookup
    // included.
    if (_frame < c.delay) return Status::Running;
    const bool first = _frame == c.delay;
    auto resolveAll = [&]() {
        // Finds the targets in order and keeps those already found, so the search can spread over
        // several frames. It stops at the first target that is not ready.
        while (_points.size() < c.targets.size()) {
            Point p;
            if (!ready(c.targets[_points.size()], p)) return false;
            _points.push_back(p);
        }
        return true;
    };
    std::string got;
    switch (c.kind) {
        case Kind::Tap:
        case Kind::Press:
        case Kind::Release:
        case Kind::Examine:
            if (_stage == 0 && !resolveAll()) return _failed ? Status::Failed : Status::Running;
            // Tap and examine press and release, press leaves out the release, and release leaves
            // out the press.
            return pointer(0, c.kind != Kind::Release, c.kind != Kind::Press);
        case Kind::Drag:
        case Kind::Use:
        case Kind::Combine:
            if (_stage == 0 && !resolveAll()) return _failed ? Status::Failed : Status::Running;
            return pointer(c.frames, true, true);
        case Kind::DragBy:
            if (_stage == 0) {
                if (!resolveAll()) return _failed ? Status::Failed : Status::Running;
                // Makes room for the end point, which where() works out again from the start. It
                // is added once, since pointer() leaves stage 0 in this same call.
                _points.push_back({_points[0].x + c.dx, _points[0].y + c.dy});
            }
            return pointer(c.frames, true, true);
        case Kind::Type: {
            // Waits until a text field has the focus, then puts in the whole text at once.
            if (auto* field = engine::system::TextInput::focused()) {
                field->insert(c.name);
                return Status::Done;
            }
            if (++_waited > kReadyFrames) {
                fail(c.line, "no text field took the focus in " + std::to_string(kReadyFrames) + " frames");
                return Status::Failed;
            }
            return Status::Running;
        }
        case Kind::Key:
        case Kind::Button: {
            const bool key = c.kind == Kind::Key;
            // Down on the first frame and up on the next, so the game sees the key or button held
            // for a frame.
            if (first) {
                key ? engine::input().injectKey(c.name, "down")
                    : engine::input().injectControllerButton(c.name, "down", 1);
                return Status::Running;
            }
            key ? engine::input().injectKey(c.name, "up")
                : engine::input().injectControllerButton(c.name, "up", 1);
            return Status::Done;
        }
        case Kind::WaitFrames:
            // Counted after the delay: "+10 wait 5" ends when _frame is 15, and "wait 0" ends on
            // its first frame.
            return _frame - c.delay >= c.frames ? Status::Done : Status::Running;
        case Kind::WaitStage:
        case Kind::WaitFlag:
        case Kind::WaitPopup:
        case Kind::WaitScreen:
        case Kind::WaitShown:
        case Kind::WaitVisible:
            // Tested before the limit, so a condition that comes true on the last frame still
            // counts. With "max 1" it is tested on two frames, 0 and 1.
            if (condition(c, got)) return Status::Done;
            if (_frame - c.delay >= c.frames) {
                fail(c.line, "waited " + std::to_string(c.frames) + " frames for " +
                                 (c.kind == Kind::WaitFlag      ? "flag " + c.name + " = " + c.value.dump()
                                  : c.kind == Kind::WaitShown   ? shownText(c)
                                  : c.kind == Kind::WaitVisible ? "visible " + c.targets.front().written
                                  : c.kind == Kind::WaitStage   ? "stage " + c.name
                                  : c.kind == Kind::WaitPopup   ? "popup " + c.name
                                                                : "screen " + c.name) +
                                 ", " + got);
                return Status::Failed;
            }
            return Status::Running;
        case Kind::ExpectStage:
        case Kind::ExpectFlag:
        case Kind::ExpectHeld:
        case Kind::ExpectNotHeld:
        case Kind::ExpectChapter:
        case Kind::ExpectPopup:
        case Kind::ExpectVisible:
        case Kind::ExpectShown:
            // Judged once, on the first frame after the delay. A state that needs time to appear
            // calls for a wait instead.
            if (condition(c, got)) return Status::Done;
            fail(c.line, "expected " +
                             (c.kind == Kind::ExpectFlag      ? "flag " + c.name + " = " + c.value.dump()
                              : c.kind == Kind::ExpectVisible ? "visible " + c.targets.front().written
                              : c.kind == Kind::ExpectShown   ? shownText(c)
                              : c.kind == Kind::ExpectStage   ? "stage " + c.name
                              : c.kind == Kind::ExpectPopup   ? "popup " + c.name
                              : c.kind == Kind::ExpectChapter ? "chapter " + std::to_string(c.frames)
                              : c.kind == Kind::ExpectHeld    ? "item " + c.name + " held"
                                                              : "item " + c.name + " not held") +
                             ", but " + got);
            return Status::Failed;
        case Kind::Targets:
            // Lists the targets as they are at this moment, as a help when writing a script; it
            // does not affect the run.
            engine::print("Targets at line " + std::to_string(c.line) + ", stage " + currentStage() + ":");
            for (const auto& line : play_targets::list()) engine::print("  " + line);
            return Status::Done;
        // Not reached in a run: nextCommand() handles repeats itself, and load() leaves end out of
        // the program. The cases keep the switch complete.
        case Kind::Repeat:
        case Kind::End:
            return Status::Done;
    }
    return Status::Done;
}
