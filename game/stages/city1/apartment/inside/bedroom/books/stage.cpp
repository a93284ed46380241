/*
 * Runs a shelf puzzle in which the tally marks move while the books stay where they are.
 * _positions holds the number of marks at each place: it is loaded from the bookPositions flag,
 * drawn by updateLines and stored again after a swap. One release picks a book up, and the next
 * either swaps it with another book or puts it down. When the numbers equal the stage data's
 * requiredOrder, bookPositionsCorrect is set, the clue fades in and books can no longer be picked
 * up.
 */
#include "kivo/stage/stage.h"

#include <string>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/shape.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/city1/apartment/inside/fades.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

namespace d = engine::display;

constexpr double kMarkWidth = 6;
constexpr double kMarkHeight = 28;

// Five books on a shelf, each showing a number of tally marks; swapping two books swaps their
// numbers, and the right order shows the clue.
class Books : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-bedroom"));
        stage->hideProp("clue");
        _positions = {1, 2, 3, 4, 5};
        const Json stored = stage->getFlag("bookPositions");
        // Anything but an array of five entries is ignored and leaves the starting order 1 to 5.
        if (stored.is_array() && stored.size() == 5) {
            _positions.clear();
            for (const Json& entry : stored) _positions.push_back(flat::number(entry));
        }
        const Json required = stage->getData("requiredOrder");
        if (required.is_array())
            for (const Json& entry : required) _required.push_back(flat::number(entry));
        updateLines();
        if (solved()) {
            stage->showProp("clue");
            if (Prop* clue = stage->getProp("clue")) rooms::setAlpha(*clue, 1);
        } else {
            stage->hideProp("clue");
        }
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "book") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "book") return;
        rooms::releaseFocus(*stage);
        // Checked after the focus is given back, since onPropPress takes the focus even when the
        // puzzle is solved.
        if (solved()) return;
        kivo->audio->play("apartment-inside-bedroom-putDownBook");
        if (!_held) {
            grabBook(prop);
        } else if (_held == &prop) {
            releaseBook();
        } else {
            // The swap has to come first, because releaseBook sets _held to null.
            swapBooks(*_held, prop);
            releaseBook();
        }
    }

    // Remembers the book for the next release and dims it and its marks to a quarter. The verb
    // changes on all books, as the next release on another one will replace.
    void grabBook(Prop& book) {
        _held = &book;
        tint(book, 0.25);
        if (Prop* lines = linesOf(book)) rooms::setAlpha(*lines, 0.25);
        for (Prop* each : stage->getProps("book")) each->setVerb("replace");
    }

    void releaseBook() {
        if (!_held) return;
        tint(*_held, 1);
        if (Prop* lines = linesOf(*_held)) rooms::setAlpha(*lines, 1);
        for (Prop* each : stage->getProps("book")) each->setVerb("grab");
        _held = nullptr;
    }

    // Each "lines" group, in stage order, shows its position's number of marks, centred.
    void updateLines() {
        const auto groups = stage->getProps("lines");
        // The groups' x values are recorded on the first call only. Later calls start from them
        // again, or the centring shift below would add up with every redraw.
        const bool first = _baseX.empty();
        for (std::size_t i = 0; i < groups.size(); ++i) {
            auto group = std::dynamic_pointer_cast<d::Group>(groups[i]->getVisual());
            if (!group) continue;
            if (first) _baseX.push_back(group->x);
            if (i >= _baseX.size()) break;
            group->x = _baseX[i];
            group->removeAll();
            // A group beyond the end of _positions gets 0 marks and stays empty.
            const long long marks = i < _positions.size() ? _positions[i] : 0;
            for (long long k = 1; k <= marks; ++k) {
                auto mark = d::Image::fromFile(stage->getPath() + "/line.png", kMarkWidth, kMarkHeight);
                if (!mark) break;
                // Marks are 6 wide with a gap of 2, so three of them start at 0, 8 and 16 and span
                // 22.
                mark->x = (kMarkWidth + 2) * static_cast<double>(k - 1);
                group->insert(mark);
            }
            // Moves the group left by half its content's width, less 2: a width of 22 gives -11 +
            // 2, a shift of -9.
            group->x += -group->contentBounds().width() / 2 + 2;
        }
    }

    // The position whose entry a book's index names (0 when out of range).
    std::size_t getPositionOfBook(const Prop& book) const {
        return getIndexFromPosition(flat::number(book.getProperty("index")));
    }
    // Places count from 1, which leaves 0 free to mean none; callers subtract 1 before they index
    // _positions.
    std::size_t getIndexFromPosition(long long index) const {
        return index >= 1 && static_cast<std::size_t>(index) <= _positions.size()
                   ? static_cast<std::size_t>(index)
                   : 0;
    }

    void swapBooks(const Prop& held, const Prop& other) {
        const std::size_t a = getPositionOfBook(held);
        const std::size_t b = getPositionOfBook(other);
        if (a == 0 || b == 0) return;
        // From 1 2 3 4 5, swapping the books with index 2 and 5 gives 1 5 3 4 2.
        std::swap(_positions[a - 1], _positions[b - 1]);
        updateLines();
        stage->setFlag("bookPositions", Json(_positions));
        checkCurrentOrder();
    }

    void checkCurrentOrder() {
        // Without five required entries in the stage data the puzzle cannot be solved.
        if (_required.size() != 5 || _positions != _required) return;
        onCorrectOrder();
    }

    void onCorrectOrder() {
        stage->setFlag("bookPositionsCorrect", true);
        if (Prop* clue = stage->getProp("clue")) {
            // Made nearly clear before it is shown, so the clue does not appear at full strength
            // ahead of its fade. The fade waits 1000 ms, the same delay as the sound below, and
            // then takes 500 ms.
            rooms::setAlpha(*clue, 0.01);
            stage->showProp("clue");
            flat::fade(*stage, *clue, 1, 500, "clueReveal", nullptr, 1000);
        }
        stage->performWithDelay(1000, [](const Json&) { kivo->audio->play("temple-magic"); });
    }

  private:
    bool solved() const { return rooms::isSet(stage->getFlag("bookPositionsCorrect")); }
    // Pairs a book with its marks by equal index text, and gives null when no group has that
    // index.
    Prop* linesOf(const Prop& book) const {
        for (Prop* lines : stage->getProps("lines"))
            if (flat::indexText(*lines) == flat::indexText(book)) return lines;
        return nullptr;
    }
    // Changes the fill of shape visuals only; a book drawn in another way keeps its look.
    static void tint(Prop& book, float alpha) {
        if (auto shape = std::dynamic_pointer_cast<d::ShapeObject>(book.getVisual()))
            shape->setFillColor({1, 1, 1, alpha});
    }

    std::vector<long long> _positions;
    std::vector<long long> _required;
    // The x of each lines group before any centring, filled by the first updateLines.
    std::vector<double> _baseX;
    // Null while no book is picked up, which makes the next release a grab.
    Prop* _held = nullptr;
};

}  // namespace

KIVO_ROOM_SCRIPT(Books, "game.stages.city1.apartment.inside.bedroom.books.stage")
