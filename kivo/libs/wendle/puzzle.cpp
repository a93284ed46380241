/*
 * Runs the life of a splash puzzle, whatever its kind: drawing the frame, following one touch, and
 * ending once. A derived constructor fills the piece group, lays it out, and then calls for the
 * frame, which by default is sized from what has been drawn so far. Touches pass through touch(),
 * which follows a single finger and hands its phases to the derived handle(). The derived kind
 * answers with onComplete() or onFail(); both lead to end(), a fade, and finish(), which hides the
 * splash. Once _completed holds a value, touches and further endings are ignored.
 */
#include "kivo/libs/wendle/puzzle.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/display/display.h"
#include "engine/display/factory.h"
#include "engine/display/rounded_rect.h"
#include "engine/platform/profile.h"
#include "engine/runtime/runtime.h"
#include "engine/system/window_control.h"
#include "kivo/libs/wendle/config.h"
#include "kivo/libs/wendle/core.h"
#include "kivo/libs/wendle/splash_art.h"
#include "kivo/libs/wendle/utils.h"

namespace wendle {

namespace {

engine::audio::SoundHandle loadSound(const char* name) {
    return engine::audio::instance().loadSound(assetPath(name), engine::audio::Report::Silent);
}

// A handle that tests false is skipped, so a puzzle whose sound is not there still plays,
// silently.
void play(const engine::audio::SoundHandle& sound) {
    if (sound) engine::audio::instance().play(sound);
}

}  // namespace

Puzzle::Puzzle(const Json& kitConfig, int index, const Json& record)
    : _index(index), _config(record), _shadowHeight(config::number(kitConfig, "shadowHeight", 1)) {
    _group = std::make_shared<engine::display::Group>();
    _pieces = engine::display::newGroup(_group.get());
    _completeSound = loadSound("wendle/audio/onComplete.wav");
    _failSound = loadSound("wendle/audio/onFail.wav");
    _selectSound = loadSound("wendle/audio/onSelect.wav");
}

Puzzle::~Puzzle() = default;

// Call this after the pieces are in place, because the default size is read from the group's
// bounds at that moment: pieces 100 wide give a frame 125 wide. The group is added after _pieces,
// which puts the frame in front of them.
void Puzzle::_createBorder(std::optional<double> width, std::optional<double> height) {
    const auto bounds = _group->contentBounds();
    const double w = width.value_or(bounds.width() * 1.25);
    const double h = height.value_or(bounds.height() * 1.25);
    const auto& screen = engine::display::Display::current();
    _border = engine::display::newGroup(_group.get());
    auto frame = engine::display::newRoundedRect(_border.get(), screen.contentCenterX(),
                                                 screen.contentCenterY(), w, h, 5);
    frame->setFill(engine::display::Paint::solid({0, 0, 0, 0.01f}));
    frame->setStrokeColor({0, 0, 0, 1});
    frame->setStrokeWidth(5);
    // The frame's shadow lies twice as far out as the pieces' shadows: with a shadowHeight of 1 it
    // is 0.5 right and 1 down, against 0.25 and 0.5 for a piece.
    auto shadow = engine::display::newRoundedRect(_border.get(), screen.contentCenterX() + _shadowHeight / 2,
                                                  screen.contentCenterY() + _shadowHeight, w, h, 5);
    shadow->setFill(engine::display::Paint::none());
    shadow->setStrokeColor({0, 0, 0, 1});
    shadow->setStrokeWidth(5);
    shadow->alpha = 0.25;
}

// The check has to stand before the write and not only in end(). A Pattern tile still turning when
// the puzzle fails can report completion afterwards, and would otherwise move the saved position
// on.
void Puzzle::onComplete() {
    if (_completed) return;
    // The next start offers the next puzzle; a failed write offers this one again.
    utils::writeOutFile("wendle.dat", std::to_string(_index + 1));
    end(true);
}

void Puzzle::onFail() {
    end(false);
}

// Tests whether _completed holds a value, not what the value is, so a failure blocks a later
// completion just as a completion blocks a later failure.
void Puzzle::end(bool completed) {
    if (_completed) return;
    _completed = completed;
    play(completed ? _completeSound : _failSound);
    engine::TransitionParams fade;
    fade.time = 500;
    fade.values = {{"alpha", 0.01}};
    fade.tag = SplashArt::kTag;
    // The callback keeps a plain pointer to this puzzle, so the puzzle has to stay alive until the
    // fade has ended.
    fade.onComplete = [this] { finish(); };
    engine::runtime().transitions().to(_group, std::move(fade));
}

void Puzzle::finish() {
    const std::string& platform = engine::platform().platform;
    // The cursor is hidden again on the desktop platforms alone.
    if (platform == "macos" || platform == "win32" || platform == "linux")
        engine::system::WindowControl::instance().setCursorVisible(false);
    _group->isVisible = false;
    Wendle._hide();
}

bool Puzzle::touch(const Json& event) {
    // _completed is an optional, so this is true after a failure too; touches are refused from the
    // first moment of the fade.
    if (_completed || !_group->isVisible) return false;
    const std::string phase = event.value("phase", "");
    const double x = event.value("x", 0.0);
    const double y = event.value("y", 0.0);
    const std::int64_t id = event.value("id", std::int64_t{0});
    if (phase == "began") {
        // While one finger is followed, another cannot take over: if touch 1 holds the focus, a
        // "began" from touch 2 is refused here, and its later phases fail the id test below.
        if (_focus || !beginsOnPiece(x, y)) return false;
        _focus = id;
        Wendle.onPuzzleInteraction();
        handle("began", x, y);
        return true;
    }
    if (!_focus || *_focus != id) return false;
    Wendle.onPuzzleInteraction();
    if (phase == "moved") {
        handle("moved", x, y);
    } else {
        // Every phase but "began" and "moved" comes here, a cancelled touch included, so the focus
        // cannot stay with a finger that is gone. It is released before the handler runs.
        _focus.reset();
        handle("ended", x, y);
    }
    return true;
}

// Looks exactly two levels down, at the direct parts of each piece group. A child of _pieces that
// is not a group is passed over, so a new kind has to wrap its shapes in a group per piece.
bool Puzzle::beginsOnPiece(double x, double y) const {
    for (const auto& piece : _pieces->children()) {
        const auto* group = dynamic_cast<const engine::display::Group*>(piece.get());
        if (!group) continue;
        for (const auto& part : group->children())
            if (part->receivesHits() && part->containsContentPoint(x, y)) return true;
    }
    return false;
}

// The centre is the piece's own origin, so this suits pieces drawn around (0, 0) and moved by x
// and y, as placeGrid() does. The circle applies to square pieces too, leaving out their corners.
// The radius comes from the drawn width, so strokes and shadows widen it a little.
bool Puzzle::underPoint(const engine::display::DisplayObject& piece, double x, double y) {
    const auto centre = piece.localToContent(0, 0);
    const double radius = piece.contentBounds().width() / 2;
    return utils::pointInCircle(x, y, centre.x, centre.y, radius);
}

void Puzzle::playSelect() {
    play(_selectSound);
}

void Puzzle::placeGrid(const std::vector<engine::display::GroupPtr>& grid, int columns, int rows,
                       bool byColumn) {
    // The pitch is the pieces' drawn size (strokes and shadows included) plus the gap of 10.
    double pieceWidth = 0, pieceHeight = 0;
    for (const auto& piece : grid) {
        const auto b = piece->contentBounds();
        // Empty bounds have no size to offer, so such a piece does not affect the pitch.
        if (b.empty()) continue;
        pieceWidth = std::max(pieceWidth, b.width());
        pieceHeight = std::max(pieceHeight, b.height());
    }
    for (std::size_t k = 0; k < grid.size(); ++k) {
        const int i = static_cast<int>(k);
        // Columns and rows count from 1. With 3 columns and 2 rows, k = 3 lands in column 2, row 2
        // when filling by column, and in column 1, row 2 when filling by row. The caller's
        // numbering of its pieces must match the flag.
        const int column = byColumn ? i / rows + 1 : i % columns + 1;
        const int row = byColumn ? i % rows + 1 : i / columns + 1;
        // With pieces 20 wide the pitch is 30, so columns 1, 2 and 3 have their origins at 20, 50
        // and 80.
        grid[k]->x = column * (pieceWidth + 10) - 10;
        grid[k]->y = row * (pieceHeight + 10) - 10;
    }
    const auto& screen = engine::display::Display::current();
    // Measured only now, since the bounds depend on the positions just given.
    const auto bounds = _pieces->contentBounds();
    _pieces->x = screen.contentCenterX() - bounds.width() / 2 - 10;
    _pieces->y = screen.contentCenterY() - bounds.height() / 2 - 10;
}

}  // namespace wendle
