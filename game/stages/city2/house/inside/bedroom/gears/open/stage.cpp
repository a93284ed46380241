/*
 * Runs a gear puzzle in which cogs move between rack pegs and numbered slots, by dragging or by
 * using cog items. Stage flags record where each cog is; updateSlots() redraws the slot images
 * from them, and onUpdate() turns those images while their chain to the motor is unbroken. Moves
 * lead to checkCurrentSequence(), which compares the slots with the stage's "requiredSequence"
 * and, on a match, sets the unlock flags and changes stage. From then on _complete blocks further
 * touches.
 */
#include "kivo/stage/stage.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/display/factory.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

namespace d = engine::display;

const char* const kHatch = "city2-house-inside-bedroom-gears";
constexpr double kCogSize = 92;
// The slot each slot's cog is driven by; 0 for the motor. The drive runs 1 -> 4 -> 2 -> 5 -> 3.
constexpr int kDriver[6] = {0, 0, 4, 5, 1, 2};

// The cog an item stands for: "cog1" is cog 8, "cog2" cog 2, "cog3" cog 1.
int cogOfItem(const std::string& item) {
    if (item == "cog1") return 8;
    if (item == "cog2") return 2;
    if (item == "cog3") return 1;
    return 0;
}

// The gear train behind the hatch: cogs carried from a rack of eight pegs into five slots, turning
// while their chain to the motor is whole; the right five open the TV cabinet.
class GearTrain : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("city2", std::string(kHatch));
        rooms::arrivalSound(rooms::sounds::hatchOpen, {kHatch});
        _rack = stage->getProps("rackedCog");
        _slots = stage->getProps("slot");
        // One entry per slot, read as slot number minus one; null means that nothing is drawn
        // there.
        _images.assign(_slots.size(), nullptr);
        _required = rooms::intList(stage->getData("requiredSequence"));
        _complete = false;
        // Three pegs stay empty until their cog items are used.
        if (!placed(1)) unrackCog(8);
        if (!placed(2)) unrackCog(2);
        if (!placed(3)) unrackCog(1);
        for (int n = 1; n <= static_cast<int>(_rack.size()); ++n) {
            // The flag has three outcomes: true and false are replayed as saved, and anything else
            // racks the cog, except for 8, 2 and 1, which come from items.
            const Json racked = stage->getFlag(rackedFlag(n));
            if (racked == Json(true))
                rackCog(n);
            else if (racked == Json(false))
                unrackCog(n);
            else if (n != 8 && n != 2 && n != 1)
                rackCog(n);
        }
        // Until updateSlots() has run, the image entries are null and onUpdate() passes over them.
        stage->performWithDelay(1, [this](const Json&) { updateSlots(); });
    }

    void onPropTouch(Prop& prop, const Json& touch) override {
        if (_complete) return;
        const std::string phase = touch.value("phase", "");
        if (phase.empty()) return;
        if (prop.getID() == "rackedCog") {
            carry(prop, phase, touch);
        } else if (prop.getID() == "slot") {
            moveSlotCog(prop, phase, touch);
        }
    }

    bool onItemUse(const std::string& item, Prop&, const Json& point) override {
        const int cog = cogOfItem(item);
        if (cog == 0) return false;
        // Item "cog1" sets "cog1Placed", which placed(1) reads; without it onBuild would empty
        // that cog's peg again on the next visit.
        stage->setFlag(item + "Placed", true);
        // Over a slot, the new cog goes in and a cog already there returns to its peg first, as
        // placeCog() would overwrite it. Anywhere else the new cog lands on its own peg.
        if (const int s = slotAt(point)) {
            if (const int held = getCogInSlot(s)) rackCog(held);
            placeCog(cog, s);
            updateSlots();
        } else {
            rackCog(cog);
        }
        rooms::playVariant("house-clink", 10);
        kivo->inventory->dropItem(item);
        checkCurrentSequence();
        if (placed(1) && placed(2) && placed(3)) stage->setFlag("allCogsPlaced", true);
        return true;
    }

    void onUpdate(double dt) override {
        // Later toFront() calls end up above earlier ones, so the order here is the stacking
        // order: front, racked cogs, a cog dragged from a slot, then a cog carried from the rack.
        if (Prop* front = stage->getProp("front")) front->toFront();
        for (Prop* cog : _rack) cog->toFront();
        bool turned = false;
        // Slots in number order: a follower whose driver comes later in the pass follows a frame
        // behind.
        for (int s = 1; s <= static_cast<int>(_slots.size()); ++s) {
            const auto& image = _images[s - 1];
            if (!image) continue;
            // A dragged cog follows the pointer and does not turn.
            if (_grabbed == s) {
                image->toFront();
                continue;
            }
            if (!chainWhole(s)) continue;
            // Slot 1 is turned by the motor; every other slot takes its driver's angle negated, so
            // meshed cogs turn opposite ways. With slot 1 at rest at 30, slot 4 settles at -30,
            // slot 2 at 30, slot 5 at -30 and slot 3 at 30.
            if (s == 1) {
                image->rotation += directionOfMotor() * dt;
            } else if (const auto& driver = _images[kDriver[s] - 1]) {
                image->rotation = -driver->rotation;
            } else {
                continue;
            }
            if (image->rotation > 360) image->rotation -= 360;
            turned = true;
        }
        if (turned) {
            // This runs every frame, so the sound is started only if it is not already playing.
            if (!kivo->audio->isPlaying("house-gears")) rooms::play("house-gears");
        } else if (kivo->audio->isPlaying("house-gears")) {
            kivo->audio->stop("house-gears");
        }
        if (_floating) _floating->toFront();
    }

    bool onGoToPreviousStage() override {
        rooms::play(rooms::sounds::hatchClose);
        return false;
    }

    void onDestroy() override {
        // The other place that stops this sound is onUpdate(), which no longer runs once the room
        // is destroyed.
        if (kivo && kivo->audio) kivo->audio->stop("house-gears");
    }

  private:
    std::string rackedFlag(int n) const { return "cog" + std::to_string(n) + "Racked"; }
    std::string slotFlag(int s) const { return "cogInSlot" + std::to_string(s); }
    bool placed(int k) const { return rooms::isSet(stage->getFlag("cog" + std::to_string(k) + "Placed")); }
    // Cogs count from 1. A number outside the rack, 0 included, gives null, and rackCog() and
    // unrackCog() then do nothing.
    Prop* cogProp(int n) const {
        return n >= 1 && n <= static_cast<int>(_rack.size()) ? _rack[n - 1] : nullptr;
    }
    // The slots share one ID, so they are told apart by address; 0 means the prop is not a slot.
    int slotNumber(const Prop& prop) const {
        for (std::size_t i = 0; i < _slots.size(); ++i)
            if (_slots[i] == &prop) return static_cast<int>(i) + 1;
        return 0;
    }
    // Read from the first slot's "direction" property; its sign sets the way the whole train
    // turns. Falls back to 1 if there is no slot or no number.
    double directionOfMotor() const {
        const Json direction = _slots.empty() ? Json() : _slots[0]->getProperty("direction");
        return direction.is_number() ? direction.get<double>() : 1;
    }

    // Alpha, flag, verb and name change together, and unrackCog() sets the same four to their
    // opposites. Keep the two in step.
    void rackCog(int n) {
        Prop* prop = cogProp(n);
        if (!prop) return;
        rooms::setAlpha(*prop, 1);
        stage->setFlag(rackedFlag(n), true);
        prop->setVerb("pickUp");
        prop->setName("|cog|");
    }
    void unrackCog(int n) {
        Prop* prop = cogProp(n);
        if (!prop) return;
        // The empty peg still answers to the pointer.
        rooms::setAlpha(*prop, 0.01);
        stage->setFlag(rackedFlag(n), false);
        prop->setVerb("lookAt");
        prop->setName("|peg|");
    }
    bool isCogRacked(int n) const { return stage->getFlag(rackedFlag(n)) == Json(true); }

    // s must be a valid slot number, as the index is not checked. Clearing the entry is what makes
    // onUpdate() skip the slot.
    void removeImage(int s) {
        if (auto& image = _images[s - 1]) {
            image->removeSelf();
            image = nullptr;
        }
    }
    // Overwrites whatever the slot held, so callers move an earlier cog away first. It draws
    // nothing; the new cog appears with the caller's updateSlots().
    void placeCog(int cog, int s) {
        removeImage(s);
        stage->setFlag(slotFlag(s), cog);
        checkCurrentSequence();
    }
    void removeCog(int s) {
        removeImage(s);
        // A null flag is not a number, so getCogInSlot() reads the slot as empty.
        stage->setFlag(slotFlag(s), nullptr);
    }
    // The cog in slot s (0 for none); with whileDragged a slot whose cog is carried off counts empty.
    int getCogInSlot(int s, bool whileDragged = false) const {
        if (whileDragged && _grabbed == s) return 0;
        const Json cog = stage->getFlag(slotFlag(s));
        return cog.is_number() ? cog.get<int>() : 0;
    }
    // Both slots are read before either is written. A cog let go over its own slot arrives here
    // with a equal to b: its number is written back unchanged and updateSlots() draws it in place
    // again.
    void swapCogs(int a, int b) {
        const int first = getCogInSlot(a), second = getCogInSlot(b);
        removeImage(a);
        removeImage(b);
        stage->setFlag(slotFlag(a), second ? Json(second) : Json());
        stage->setFlag(slotFlag(b), first ? Json(first) : Json());
    }
    std::shared_ptr<d::Image> cogImage(int cog) const {
        const std::string path = stage->getPath() + "/cog" + std::to_string(cog) + ".png";
        return d::newImageRect(stage->getVisual().get(), path, kCogSize, kCogSize);
    }
    // Replaces the image of each filled slot, which also snaps a dragged cog back to its slot's
    // position. The old angle is carried over so that a turning cog does not jump. Empty slots are
    // skipped, so their images must already be gone.
    void updateSlots() {
        for (int s = 1; s <= static_cast<int>(_slots.size()); ++s) {
            const int cog = getCogInSlot(s);
            if (cog == 0) continue;
            auto& image = _images[s - 1];
            const double rotation = image ? image->rotation : 0;
            removeImage(s);
            image = cogImage(cog);
            if (!image) continue;
            const auto& at = _slots[s - 1]->getVisual();
            image->x = at->x;
            image->y = at->y;
            image->rotation = rotation;
        }
    }
    // Follows kDriver back to the motor: for slot 3 it tests 5, 2, 4 and 1. Slot s itself is not
    // tested, as onUpdate() has already found its image. A cog being dragged counts as missing,
    // which stops the slots behind it.
    bool chainWhole(int s) const {
        for (int link = s; link != 0; link = kDriver[link])
            if (link != s && getCogInSlot(link, true) == 0) return false;
        return true;
    }
    // The first slot, in list order, whose hit area holds the content point.
    int slotAt(const Json& point) const {
        for (std::size_t i = 0; i < _slots.size(); ++i)
            if (_slots[i]->positionInBounds(point)) return static_cast<int>(i) + 1;
        return 0;
    }
    d::Point layerPoint(const Json& touch) const {
        return stage->contentToLayer(touch.value("x", 0.0), touch.value("y", 0.0));
    }

    // Drags a cog off the rack. The prop stays on its peg and a separate image follows the
    // pointer.
    void carry(Prop& prop, const std::string& phase, const Json& touch) {
        const int n = indexInRack(prop);
        if (n == 0) return;
        if (phase == "justPressed") {
            if (!isCogRacked(n)) return;
            rooms::holdFocus(*stage, prop);
            _carried = n;
            _floating = cogImage(n);
            if (_floating) {
                const auto at = layerPoint(touch);
                _floating->x = at.x;
                _floating->y = at.y;
            }
            return;
        }
        // Ignores phases of a gesture that did not begin on this cog while it was racked.
        if (_carried != n) return;
        if (phase == "pressed") {
            rooms::setAlpha(prop, 0.01);
            if (_floating) {
                const auto at = layerPoint(touch);
                _floating->x = at.x;
                _floating->y = at.y;
            }
            return;
        }
        // Any phase other than "justPressed" and "pressed" ends the drag.
        if (_floating) _floating->removeSelf();
        _floating = nullptr;
        _carried = 0;
        rooms::releaseFocus(*stage);
        if (const int s = slotAt(touch)) {
            if (const int held = getCogInSlot(s)) rackCog(held);
            placeCog(n, s);
            unrackCog(n);
            updateSlots();
        } else {
            // The racked flag was never changed during the drag, so restoring the alpha is enough
            // to put the cog back.
            rooms::setAlpha(prop, 1);
        }
        checkCurrentSequence();
        rooms::playVariant("house-clink", 10);
    }

    int indexInRack(const Prop& prop) const {
        for (std::size_t i = 0; i < _rack.size(); ++i)
            if (_rack[i] == &prop) return static_cast<int>(i) + 1;
        return 0;
    }

    // Drags a cog out of a slot by moving the slot's own image. The slot's flag is kept until the
    // release, so the cog's number can still be read then.
    void moveSlotCog(Prop& prop, const std::string& phase, const Json& touch) {
        const int s = slotNumber(prop);
        if (s == 0) return;
        if (phase == "justPressed") {
            if (getCogInSlot(s) == 0) return;
            rooms::holdFocus(*stage, prop);
            _pressedSlot = s;
            return;
        }
        if (_pressedSlot != s) return;
        if (phase == "pressed") {
            rooms::setAlpha(prop, 0.01);
            // Set only once the drag is under way; this halts the cog and breaks the chain for the
            // slots it drives.
            _grabbed = s;
            if (const auto& image = _images[s - 1]) {
                const auto at = layerPoint(touch);
                image->x = at.x;
                image->y = at.y;
            }
            return;
        }
        _grabbed = 0;
        _pressedSlot = 0;
        rooms::releaseFocus(*stage);
        const int cog = getCogInSlot(s);
        if (const int target = slotAt(touch)) {
            if (getCogInSlot(target)) {
                swapCogs(s, target);
            } else {
                placeCog(cog, target);
                removeCog(s);
            }
            updateSlots();
        } else {
            // Let go outside the slots, the cog returns to its own peg.
            removeCog(s);
            rackCog(cog);
        }
        checkCurrentSequence();
        rooms::playVariant("house-clink", 10);
    }

    void checkCurrentSequence() {
        if (_required.empty()) return;
        // Each listed slot must hold exactly its cog. Filled slots beyond the list are not looked
        // at, and a list longer than the slots never matches.
        for (std::size_t s = 1; s <= _required.size(); ++s)
            if (s > _slots.size() || getCogInSlot(static_cast<int>(s)) != _required[s - 1]) return;
        onCorrectSequence();
    }

    void onCorrectSequence() {
        // One move can match more than once; the change comes once.
        if (_complete) return;
        _complete = true;
        stage->setFlag("gearsCompleted", true);
        stage->setFlag("tvCabinetUnlocked", true);
        stage->setFlag("tvCabinetJustUnlocked", true);
        stage->performWithDelay(
            500, [](const Json&) { kivo->theatre->changeStage("city2-house-inside-bedroom-tvCupboard"); });
    }

    // Peg n is _rack[n - 1] and belongs to cog n.
    std::vector<Prop*> _rack;
    std::vector<Prop*> _slots;
    std::vector<std::shared_ptr<d::Image>> _images;
    std::vector<int> _required;
    bool _complete = false;
    // Number of the cog being dragged from the rack, 0 for none; _floating is the image that
    // follows the pointer.
    int _carried = 0;
    std::shared_ptr<d::Image> _floating;
    // Slot where the current press began, 0 for none. _grabbed takes the same number only when a
    // "pressed" phase follows.
    int _pressedSlot = 0;
    int _grabbed = 0;
};

}  // namespace

KIVO_ROOM_SCRIPT(GearTrain, "game.stages.city2.house.inside.bedroom.gears.open.stage")
