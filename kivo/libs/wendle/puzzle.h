#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/display/group.h"
#include "engine/json.h"

namespace wendle {

// What every mini-puzzle kind builds on: its group (pieces, then the frame in front), its place
// in the list and record, the three sounds, the focus of the touch that began on a piece, and
// the one ending (completed or failed, a 500 ms fade, then the splash hides).
class Puzzle {
  public:
    Puzzle(const Json& kitConfig, int index, const Json& record);
    virtual ~Puzzle();
    Puzzle(const Puzzle&) = delete;
    Puzzle& operator=(const Puzzle&) = delete;

    const engine::display::GroupPtr& group() const { return _group; }
    const engine::display::GroupPtr& pieces() const { return _pieces; }
    const engine::display::GroupPtr& border() const { return _border; }
    // 1-based position in the list.
    int index() const { return _index; }
    const Json& record() const { return _config; }
    // Unset until the puzzle ends; then true when completed, false when failed.
    std::optional<bool> completed() const { return _completed; }

    // Adds the frame; by default 1.25 times the puzzle's current size.
    void _createBorder(std::optional<double> width = std::nullopt,
                       std::optional<double> height = std::nullopt);
    // End the puzzle; only the first of them counts.
    void onComplete();
    void onFail();

    // A touch record as the engine dispatches it; true when the puzzle took it.
    bool touch(const Json& event);

  protected:
    // The piece's handler: phase "began", "moved" or "ended" (any other phase of the focused
    // touch), at content x, y.
    virtual void handle(std::string_view phase, double x, double y) = 0;
    // Whether a touch beginning here lands on a piece.
    virtual bool beginsOnPiece(double x, double y) const;
    // Within half the piece's drawn width of its centre.
    static bool underPoint(const engine::display::DisplayObject& piece, double x, double y);
    void playSelect();
    double shadowHeight() const { return _shadowHeight; }
    // The shared shadow offset of the pieces: a quarter of shadowHeight right, half of it down.
    double shadowDx() const { return _shadowHeight / 4; }
    double shadowDy() const { return _shadowHeight / 2; }
    // Lays grid pieces out 10 apart as drawn (piece k at columns, rows) and centres the piece
    // group.
    void placeGrid(const std::vector<engine::display::GroupPtr>& grid, int columns, int rows, bool byColumn);

    engine::display::GroupPtr _group;
    engine::display::GroupPtr _pieces;
    engine::display::GroupPtr _border;

  private:
    void end(bool completed);
    void finish();

    int _index;
    Json _config;
    double _shadowHeight;
    std::optional<bool> _completed;
    std::optional<std::int64_t> _focus;
    engine::audio::SoundHandle _completeSound;
    engine::audio::SoundHandle _failSound;
    engine::audio::SoundHandle _selectSound;
};

}  // namespace wendle
