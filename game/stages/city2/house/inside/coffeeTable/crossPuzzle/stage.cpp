/*
 * Keeps one slot number per marble in a stage flag and treats those flags as the truth about the
 * board; pictures are moved to match. A touch selects a marble and gives it focus, moves it with a
 * highlight ring, and on the closing phase drops it through placeBallInSlot, which also makes any
 * swap. The colours are then compared with requiredColours, slot by slot, and a match sets
 * boxUnlocked and changes to the solved view. Slot numbers start at 1, and 0 means no slot.
 */
#include "kivo/stage/stage.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/display/image.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

const char* const kRingFolder = "game/stages/city2/house/inside/coffeeTable/crossPuzzle/";

// The marble tray: coloured marbles dragged between slots; two marbles swap places.
class MarbleTray : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string("city2-house-inside"));
        _required = stage->getData("requiredColours");
        _slots = stage->getProps("slot");
        _balls = stage->getProps("ball");
        for (Prop* ball : _balls) {
            // A marble with no stored slot starts in the slot of its own number: ball 3 goes to
            // slot 3. It has no earlier slot then, so nothing is swapped while the board is
            // filled.
            const int stored = getSlotBallIsIn(*ball);
            placeBallInSlot(*ball, stored > 0 ? stored : rooms::indexOf(*ball));
        }
    }

    void onPropTouch(Prop& prop, const Json& touch) override {
        const std::string phase = touch.value("phase", "");
        if (prop.getID() == "slot") {
            kivo->messages->show("|Looks like I can position marbles in these slots.|");
            return;
        }
        if (prop.getID() != "ball" || _complete) return;
        // Pictures are placed in layer coordinates, while the slot test below keeps the raw touch
        // point, since it compares with contentBounds.
        const auto point = stage->contentToLayer(touch.value("x", 0.0), touch.value("y", 0.0));
        auto visual = prop.getVisual();
        if (!visual) return;
        if (phase == "justPressed") {
            selectBall(prop, point.x, point.y);
        } else if (stage->getFocus() != &prop) {
            return;
        } else if (phase == "pressed") {
            visual->x = point.x + _offsetX;
            visual->y = point.y + _offsetY;
            visual->toFront();
            if (_ring) {
                _ring->x = visual->x;
                _ring->y = visual->y;
                _ring->toFront();
            }
        } else if (!phase.empty()) {
            // Whatever phase is left ends the drag. Off the slots the target is 0 and the marble
            // returns to the slot its flag still holds.
            const int target = getSlotBallIsOver(touch.value("x", 0.0), touch.value("y", 0.0));
            placeBallInSlot(prop, target > 0 ? target : getSlotBallIsIn(prop));
            rooms::playVariant("house-marble", 4);
            deselectBall();
            if (checkBallPositions()) {
                _complete = true;
                rooms::play("house-puzzleUnlock");
                stage->setFlag("boxUnlocked", true);
                kivo->theatre->changeStage("city2-house-inside-coffeeTable-solved");
            }
        }
    }

    void selectBall(Prop& ball, double x, double y) {
        deselectBall();
        rooms::holdFocus(*stage, ball);
        auto visual = ball.getVisual();
        const Json colour = rooms::field(ball, "colour");
        _ring = engine::display::Image::fromFile(std::string(kRingFolder) +
                                                     (colour.is_string() ? colour.get<std::string>() : "") +
                                                     "Ball-over.png",
                                                 25, 25);
        if (_ring) {
            _ring->x = visual->x;
            _ring->y = visual->y;
            stage->getVisual()->insert(_ring);
        }
        // Keeps the marble from jumping to the touch point: grabbed at 108 with its x at 100, the
        // offset is -8, and a drag to 150 puts it at 142.
        _offsetX = visual->x - x;
        _offsetY = visual->y - y;
    }

    void deselectBall() {
        if (_ring) _ring->removeSelf();
        _ring.reset();
        rooms::releaseFocus(*stage);
    }

    // The swap: the marble already in the slot moves to the slot the dragged one came from.
    void placeBallInSlot(Prop& ball, int slot) {
        // Both lookups come before the flag is written; after that, from would already read as the
        // new slot. Ball 2 going from slot 2 to slot 5, held by ball 5, ends with ball2InSlot at 5
        // and ball5InSlot at 2.
        const int from = getSlotBallIsIn(ball);
        Prop* other = getBallInSlot(slot);
        stage->setFlag(flagOf(ball), slot);
        moveTo(ball, slot);
        if (from > 0 && other && other != &ball) {
            stage->setFlag(flagOf(*other), from);
            moveTo(*other, from);
        }
    }

    int getSlotBallIsOver(double contentX, double contentY) const {
        for (Prop* slot : _slots)
            if (slot->getVisual()) {
                const auto b = slot->getVisual()->contentBounds();
                if (contentX >= b.xMin && contentX <= b.xMax && contentY >= b.yMin && contentY <= b.yMax)
                    return rooms::indexOf(*slot);
            }
        return 0;
    }

    int getSlotBallIsIn(const Prop& ball) const {
        const Json stored = stage->getFlag(flagOf(ball));
        return stored.is_number_integer() ? stored.get<int>() : 0;
    }

    Prop* getBallInSlot(int slot) const {
        for (Prop* ball : _balls)
            if (getSlotBallIsIn(*ball) == slot) return ball;
        return nullptr;
    }

    std::string getColourInSlot(int slot) const {
        Prop* ball = getBallInSlot(slot);
        const Json colour = ball ? rooms::field(*ball, "colour") : Json();
        return colour.is_string() ? colour.get<std::string>() : "empty";
    }

    bool checkBallPositions() const {
        if (!_required.is_array() || _required.size() != _slots.size()) return false;
        // Required colours follow the order of _slots, while the marble is looked up by the slot's
        // own number.
        for (std::size_t i = 0; i < _slots.size(); ++i)
            if (Json(getColourInSlot(rooms::indexOf(*_slots[i]))) != _required[i]) return false;
        return true;
    }

    // Leaving in mid-drag still drops the ring and the focus.
    void onDestroy() override { deselectBall(); }

  private:
    static std::string flagOf(const Prop& ball) {
        return "ball" + std::to_string(rooms::indexOf(ball)) + "InSlot";
    }

    void moveTo(Prop& ball, int slot) {
        Prop* target = rooms::member(_slots, slot);
        auto visual = ball.getVisual();
        if (!target || !target->getVisual() || !visual) return;
        visual->x = target->getVisual()->x;
        visual->y = target->getVisual()->y;
    }

    Json _required;
    std::vector<Prop*> _slots;
    std::vector<Prop*> _balls;
    std::shared_ptr<engine::display::Image> _ring;
    double _offsetX = 0;
    double _offsetY = 0;
    bool _complete = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(MarbleTray, "game.stages.city2.house.inside.coffeeTable.crossPuzzle.stage")
