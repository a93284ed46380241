/*
 * Shared ground for the tests of single puzzle kinds, which run a puzzle without the splash around
 * it. A test calls make() first, then sends touch records straight to the puzzle and reads the
 * result through outcome() and counter(). Nothing here advances time, so a test that depends on a
 * fade, turn or delay must step frames itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/files/files.h"
#include "kivo/libs/wendle/config.h"
#include "kivo/libs/wendle/core.h"
#include "kivo/libs/wendle/puzzle.h"
#include "kivo/libs/wendle/puzzles/kinds.h"
#include "tests/support/stepping.h"
#include "tests/support/temp_dirs.h"

namespace wendle_testing {

// One touch of a scripted sequence: a phase at a point.
struct Touch {
    const char* phase;
    double x;
    double y;
};

// A puzzle of one kind made straight from a record, fed touch records.
class PuzzleKindTest : public ::testing::Test {
  protected:
    void SetUp() override { wendleDir = "kivo.libs."; }

    // The fixture owns the puzzle, and the pointer returned is only a view that the next make()
    // invalidates. It is null when no puzzle was made or when it is of another kind than Kind.
    template <typename Kind>
    Kind* make(const Json& record) {
        puzzle = wendle::puzzles::make(wendle::config::withDefaults(Json::object()), 1, record);
        return dynamic_cast<Kind*>(puzzle.get());
    }
    // The shared default id makes successive phases parts of one touch. The result says whether
    // the puzzle took the touch.
    bool touch(const char* phase, double x, double y, std::int64_t id = 3) {
        return puzzle->touch({{"phase", phase}, {"x", x}, {"y", y}, {"id", id}});
    }
    void play(const std::vector<Touch>& touches) {
        for (const auto& t : touches) touch(t.phase, t.x, t.y);
    }
    void tapAt(double x, double y) {
        touch("began", x, y);
        touch("ended", x, y);
    }
    // Content centre of piece k (from 1).
    engine::display::Point piece(int k) const {
        // Pieces count from 1 and children from 0. The centre is the piece's own origin converted
        // to content coordinates.
        return puzzle->pieces()->child(static_cast<std::size_t>(k - 1))->localToContent(0, 0);
    }
    // "completed", "failed" or "open".
    std::string outcome() const {
        auto c = puzzle->completed();
        // An empty value means the puzzle has not ended, so it is tested before being
        // dereferenced.
        return !c ? "open" : *c ? "completed" : "failed";
    }
    std::string counter() const {
        auto text = engine::files::readTextIfExists(dirs.documents() / "wendle.dat");
        return text ? *text : "<missing>";
    }
    static double cx() { return engine::display::Display::current().contentCenterX(); }
    static double cy() { return engine::display::Display::current().contentCenterY(); }

    // Declared before the puzzle so that it is destroyed after it, and the directories outlive the
    // puzzle.
    testing_support::TempDirs dirs;
    std::unique_ptr<wendle::Puzzle> puzzle;
};

}  // namespace wendle_testing
