/*
 * Runs a puzzle of plates that slide between fixed slots in rows. onBuild reads the slot and row
 * coordinates and places each plate from its position flag. A release goes to slidePlate, which
 * picks a direction, stores the new slot, and locks the plate and its row until the move ends;
 * that end compares the stored slots with the required ones, and a match goes to rooms::solve.
 * Slots and rows count from 1, the vectors holding their coordinates from 0.
 */
#include "kivo/stage/stage.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/log.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/stairs/alcove/plate_lock.h"
#include "kivo/core/core.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/utilities/utilities.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"

namespace {

using plate_lock::kLock;

std::string positionFlag(int index) {
    return "plate" + std::to_string(index) + "Position";
}
std::string directionFlag(int index) {
    return "plate" + std::to_string(index) + "Direction";
}

// Rows of stone plates that slide one slot a press, turning back at the ends and at a neighbour
// two slots ahead; all on their slots opens the chest.
class TempleStairsPlates : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string(plate_lock::kAlcove));
        const auto& screen = engine::display::Display::current();
        // Row offsets are added to this height, so the content centre is converted to layer
        // coordinates first.
        _centreY = stage->contentToLayer(screen.contentCenterX(), screen.contentCenterY()).y;
        const Json count = stage->getData("slotCount");
        const auto positions = stage->getProps("position");
        _slotCount = count.is_number_integer() ? count.get<int>() : static_cast<int>(positions.size());
        for (Prop* p : positions)
            if (static_cast<int>(_slotX.size()) < _slotCount && p->getVisual())
                _slotX.push_back(p->getVisual()->x);
        // Cut down to the slots really found, so a slot from 1 to _slotCount has its entry in
        // _slotX: a count of 7 with 5 usable positions becomes 5.
        _slotCount = static_cast<int>(_slotX.size());
        for (const Json& y : rooms::listOf(stage->getData("sliderY")))
            if (y.is_number()) _rowY.push_back(y.get<double>());
        _required = rooms::listOf(stage->getData("requiredSequence"));
        _completed = rooms::isSet(stage->getFlag("chestUnlocked", kLock));

        _plates = stage->getProps("plate");
        for (Prop* plate : _plates) {
            const int index = rooms::indexOf(*plate);
            const int slot = storedSlot(*plate, index);
            // Written back even when the slot came from the plate's defined place, because
            // checkCurrentSequence reads flags and must find one for a plate that was never moved.
            stage->setFlag(positionFlag(index), slot, kLock);
            if (plate->getVisual()) plate->getVisual()->x = _slotX[slot - 1];
            const Json direction = stage->getFlag(directionFlag(index), kLock);
            if (direction == Json(1) || direction == Json(-1))
                _direction[index] = direction.get<int>();
            else if (!direction.is_null())
                engine::print("Plate lock: plate " + std::to_string(index) +
                              " has an unreadable direction, ignored: " + direction.dump());
        }
        // The missing plate is the first in the list. It is only hidden: it keeps its slot, still
        // counts as a neighbour and still takes part in the check.
        if (!_plates.empty() && !plate_lock::plateReplaced(*stage)) _plates.front()->hide();
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "plate") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "plate") return;
        rooms::releaseFocus(*stage);
        slidePlate(prop);
    }

    // The missing plate goes back whatever prop it is used on.
    bool onItemUse(const std::string& itemId, Prop&, const Json&) override {
        if (itemId != "plate") return false;
        plate_lock::putPlateBack(*stage, "plate");
        return true;
    }

  private:
    // The slot a plate's flag holds; a missing or unusable one is taken from its defined place.
    int storedSlot(const Prop& plate, int index) const {
        const Json stored = stage->getFlag(positionFlag(index), kLock);
        if (stored.is_number_integer() && stored.get<int>() >= 1 && stored.get<int>() <= _slotCount)
            return stored.get<int>();
        if (!stored.is_null())
            engine::print("Plate lock: plate " + std::to_string(index) +
                          " has an unusable slot, placed afresh: " + stored.dump());
        return slotOf(plate);
    }

    // Works from where the plate stands, not from its flag, so the answer is dependable only at
    // rest. The row lock in slidePlate sees to that for the plate and its neighbours.
    int slotOf(const Prop& plate) const {
        const double x = plate.getVisual() ? plate.getVisual()->x : 0;
        return static_cast<int>(Pockle.Utilities.findNearestValue(_slotX, x).value_or(1));
    }

    // A missing row gives 0, which slidePlate refuses.
    static int rowOf(const Prop& plate) {
        const Json row = rooms::field(plate, "row");
        return row.is_number_integer() ? row.get<int>() : 0;
    }

    // Neighbours are found by index within the row, not by place, so a row's plates need
    // consecutive indexes in the order of their slots.
    Prop* neighbour(const Prop& plate, int direction) const {
        const int wanted = rooms::indexOf(plate) + direction;
        for (Prop* other : _plates)
            if (other != &plate && rowOf(*other) == rowOf(plate) && rooms::indexOf(*other) == wanted)
                return other;
        return nullptr;
    }

    // Blocked only by a neighbour standing exactly two slots ahead.
    bool canPlateSlide(const Prop& plate, int direction) const {
        // For a plate on slot 2 heading for 3, a neighbour on slot 4 blocks the way and one on
        // slot 5 doesn't.
        const Prop* next = neighbour(plate, direction);
        return !next || slotOf(*next) != slotOf(plate) + 2 * direction;
    }

    void slidePlate(Prop& plate) {
        const int row = rowOf(plate);
        // One slide per row at a time, while other rows stay free to move.
        if (_completed || _moving.count(&plate) || _movingRows.count(row) || _slotX.empty()) return;
        if (row < 1 || row > static_cast<int>(_rowY.size()) || !plate.getVisual()) return;
        const int index = rooms::indexOf(plate);
        const int slot = slotOf(plate);
        // At either end the only way is inward, whatever was stored. Between the ends the plate
        // keeps its last direction, or heads for higher slots if it has none.
        int direction = slot == 1                 ? 1
                        : slot == _slotCount      ? -1
                        : _direction.count(index) ? _direction[index]
                                                  : 1;
        // A plate on slot 3 heading up with a neighbour on 5 turns round here and goes to slot 2.
        if (!canPlateSlide(plate, direction)) {
            direction = -direction;
            _direction[index] = direction;
        }
        const int next = slot + direction;
        // Tested again after the turn: a plate may be blocked on both sides, or turned back at
        // slot 1 towards slot 0, and then it stays put.
        if (!canPlateSlide(plate, direction) || next < 1 || next > _slotCount) return;

        _moving.insert(&plate);
        _movingRows.insert(row);
        _direction[index] = direction;
        // Stored as the slide starts, so a stage built again before it ends puts the plate at its
        // destination.
        stage->setFlag(positionFlag(index), next, kLock);
        stage->setFlag(directionFlag(index), direction, kLock);
        rooms::play("temple-doorTileScrape");
        engine::TransitionParams move;
        move.time = 100;
        move.easing = "inOutQuad";
        // The move also sets the height: with a centre of 300 and a row offset of -50, the plate
        // ends at y 250.
        move.values = {{"x", _slotX[next - 1]}, {"y", _centreY + _rowY[row - 1]}};
        Prop* moved = &plate;
        move.onComplete = [this, moved, row] {
            if (kivo->audio) kivo->audio->stop("temple-doorTileScrape");
            rooms::play("temple-stoneHit");
            // Both locks go before the check; left in place, they would freeze this row for good.
            _moving.erase(moved);
            _movingRows.erase(row);
            checkCurrentSequence();
        };
        stage->newTransition(plate.getVisual(), move);
    }

    // The flags hold destinations, so a plate still sliding in another row counts as arrived.
    // _completed then keeps that plate's own ending from solving the lock again.
    void checkCurrentSequence() {
        if (_completed) return;
        std::vector<Json> slots;
        for (Prop* plate : _plates)
            slots.push_back(stage->getFlag(positionFlag(rooms::indexOf(*plate)), kLock));
        if (rooms::everyPiece(slots, _required)) onCorrectSequence();
    }

    void onCorrectSequence() {
        // Set before solve, so that further releases no longer move a plate.
        _completed = true;
        rooms::solve(*stage, kLock, "chestUnlocked", "chestJustUnlocked", std::string(plate_lock::kAlcove),
                     "");
    }

    int _slotCount = 0;
    std::vector<double> _slotX;
    std::vector<double> _rowY;
    double _centreY = 0;
    std::vector<Json> _required;
    std::vector<Prop*> _plates;
    // Last direction by plate index, 1 or -1; a plate without an entry has neither a stored
    // direction nor a move behind it.
    std::map<int, int> _direction;
    std::set<Prop*> _moving;
    std::set<int> _movingRows;
    bool _completed = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(TempleStairsPlates, "game.stages.world.temple.stairs.alcove.puzzle.stage")
