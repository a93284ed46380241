/*
 * Runs a scale on which weights are dragged between plates or added from the inventory until their
 * values match requiredOrder. Everything follows currentOrder, where entry s - 1 holds the number
 * of the weight on slot s, or kNone. After the player changes it, storeOrder, updateWeights,
 * updateWriting, updateScales and checkCurrentOrder run in that order. updateWeights must come
 * before updateScales, because it resets the heights that the other then lowers by mass. Slots,
 * weights and labels count from 1, the vectors from 0.
 */
#include "kivo/stage/stage.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "game/stages/world/temple/mindLobby/lobby_doors.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"
#include "kivo/tools/inventory/inventory.h"

namespace {

using mind_lobby::kLobby;

// Marks an empty slot in currentOrder and in the stored flag. It is no integer, so getWeightInSlot
// reads it as 0.
const Json kNone = "none";

struct Point {
    double x = 0;
    double y = 0;
};

// The lobby's scale: five plates, two weights standing and three brought along, to be ordered by
// the labels that a mirror shows the other way round.
class WeightPuzzle : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-mindLobby-lightsOn"));
        requiredOrder = stage->getData("requiredOrder");
        const Json drop = stage->getData("dropAmount");
        if (drop.is_number()) {
            dropAmount = drop.get<double>();
        } else {
            engine::print("Weight puzzle: dropAmount " + drop.dump() +
                          " is no number, the plates stay level");
        }
        weights = stage->getProps("weight");
        plates = stage->getProps("plate");
        writing = stage->getProps("writing");
        count = static_cast<int>(weights.size());
        // Slots and plate heights must be read before updateWeights and updateScales move
        // anything, as later drops are measured from them.
        for (Prop* w : weights) slots.push_back({w->getX(), w->getY()});
        for (Prop* p : plates) rest.push_back(p->getY());
        readCurrentOrder();
        // Runs after readCurrentOrder, which may set a placed flag while mending and so decides
        // which of these weights are shown.
        for (int n = 1; n <= 3 && n <= count; ++n)
            if (!placed(n)) getWeight(n)->hide();
        updateWeights();
        updateWriting();
        updateScales(false);
    }

    // A weight from the inventory goes on the plate nearest the point, or on a free one beside it.
    bool onItemUse(const std::string& item, Prop&, const Json& position) override {
        if (item.find("weight") == std::string::npos) return false;
        const std::optional<int> number = scaleWeight(item);
        if (!number) return false;
        const auto at = stage->contentToLayer(position.value("x", 0.0), position.value("y", 0.0));
        const int slot = chooseSlot(getNearestPlate({at.x, at.y}));
        // Nothing has been changed up to here, so a full scale leaves the item unused.
        if (slot == 0) return false;
        stage->setFlag(placedFlag(*number), true);
        rooms::useUp(item);
        getWeight(*number)->show();
        currentOrder[static_cast<std::size_t>(slot - 1)] = *number;
        storeOrder();
        updateWeights();
        updateWriting();
        updateScales(true);
        checkCurrentOrder();
        rooms::playVariant("house-clink", 10);
        stage->setFlag("allWeightsPlaced", placed(1) && placed(2) && placed(3));
        return true;
    }

    void onPropTouch(Prop& prop, const Json& touch) override {
        if (prop.getID() != "weight" || !prop.getVisual()) return;
        const std::string phase = touch.value("phase", "");
        if (phase == "justPressed") {
            // A solved scale can't be disturbed, and while an inventory item is selected a press
            // does not start a drag.
            if (rooms::isSet(stage->getFlag("testingDoorUnlocked", kLobby))) return;
            if (kivo->inventory->getCurrentlySelectedItemID()) return;
            const int slot = getSlotWeightIsOn(rooms::indexOf(prop));
            if (slot == 0) return;
            rooms::dragPhase(*stage, prop, touch);
            grabbed = &prop;
            const Point at = toLayer(touch);
            // Keeps the grip point: a weight at x 100 pressed at x 110 gets the offset -10, so a
            // move to 150 puts it at 140.
            offset = {prop.getX() - at.x, prop.getY() - at.y};
            updateWriting();
            // The lifted weight still owns its slot, so updateWriting has just shown its label and
            // hiding must come second. With five weights, slot 2 belongs to label |2 - 5| + 1 = 4.
            if (Prop* label = labelOf(std::abs(slot - count) + 1)) label->hide();
            raiseScale(slot, true);
            return;
        }
        // Later phases count only for the weight whose press passed the checks above, so a refused
        // press can't move or drop anything.
        if (grabbed != &prop) return;
        if (rooms::dragPhase(*stage, prop, touch) == rooms::Drag::Move) {
            const Point at = toLayer(touch);
            prop.getVisual()->x = at.x + offset.x;
            prop.getVisual()->y = at.y + offset.y;
            prop.toFront();
            return;
        }
        // Every result of dragPhase other than Move ends up here and drops the weight.
        grabbed = nullptr;
        drop(prop);
    }

    Prop* getWeight(int number) const { return rooms::member(weights, number); }

    // The number of the weight on the slot, 0 when it is empty.
    int getWeightInSlot(int slot) const {
        if (slot < 1 || slot > static_cast<int>(currentOrder.size())) return 0;
        const Json& entry = currentOrder[static_cast<std::size_t>(slot - 1)];
        return entry.is_number_integer() ? entry.get<int>() : 0;
    }

    // The test for number > 0 keeps a search for 0 from matching an empty slot, which
    // getWeightInSlot also reports as 0.
    int getSlotWeightIsOn(int number) const {
        for (int s = 1; s <= static_cast<int>(currentOrder.size()); ++s)
            if (number > 0 && getWeightInSlot(s) == number) return s;
        return 0;
    }

    // The slot of the plate nearest the point; the first in order wins a tie.
    int getNearestPlate(const Point& at) const {
        int best = 0;
        double bestDistance = 0;
        for (std::size_t i = 0; i < plates.size(); ++i) {
            const double d = std::hypot(plates[i]->getX() - at.x, plates[i]->getY() - at.y);
            if (best == 0 || d < bestDistance) {
                best = static_cast<int>(i) + 1;
                bestDistance = d;
            }
        }
        return best;
    }

    // Sets y as well as x, so updateScales has to follow to bring the weights down to their plates
    // again.
    void updateWeights() {
        for (int s = 1; s <= count; ++s) {
            Prop* w = getWeight(getWeightInSlot(s));
            if (!w || !w->getVisual()) continue;
            w->getVisual()->x = slots[static_cast<std::size_t>(s - 1)].x;
            w->getVisual()->y = slots[static_cast<std::size_t>(s - 1)].y;
        }
    }

    // Label i shows the weight on the mirrored slot.
    void updateWriting() {
        for (int i = 1; i <= static_cast<int>(writing.size()); ++i) {
            Prop* label = labelOf(i);
            // With five weights, label 1 reads slot 5 and label 4 reads slot 2.
            Prop* w = getWeight(getWeightInSlot(count - i + 1));
            const Json value = w ? rooms::field(*w, "value") : Json();
            auto* states = dynamic_cast<States*>(label);
            // An empty slot, a value that is not text or a state the label lacks hides the label.
            if (!value.is_string() || !states || !states->getStates().count(value.get<std::string>())) {
                label->hide();
                continue;
            }
            label->show();
            states->setState(value.get<std::string>());
        }
    }

    // Empty plates are passed over, because raiseScale has already lifted the plate whose weight
    // was grabbed.
    void updateScales(bool animated) {
        for (int s = 1; s <= count; ++s)
            if (getWeightInSlot(s) != 0) dropScale(s, animated);
    }

    void dropScale(int slot, bool animated) {
        Prop* w = getWeight(getWeightInSlot(slot));
        Prop* plate = rooms::member(plates, slot);
        if (!w || !plate || slot > static_cast<int>(rest.size())) return;
        const Json mass = rooms::field(*w, "weight");
        // A plate resting at 300 with a mass of 2 and a dropAmount of 5 goes to 310, and a weight
        // 40 high goes to 290, half its height less. A mass that is no number counts as 0.
        const double plateY = rest[static_cast<std::size_t>(slot - 1)] +
                              (mass.is_number() ? mass.get<double>() : 0) * dropAmount;
        const double weightY = plateY - w->getVisualDefinition().value("height", 0.0) / 2;
        const std::string plateName = "plate" + std::to_string(slot);
        const std::string weightName = "weight" + std::to_string(rooms::indexOf(*w));
        // Cancelled even when the move is not animated, since a transition still running would
        // overwrite the y set below.
        stage->cancelTransition(plateName);
        stage->cancelTransition(weightName);
        moveY(*plate, plateY, animated, plateName);
        moveY(*w, weightY, animated, weightName);
    }

    void raiseScale(int slot, bool animated) {
        Prop* plate = rooms::member(plates, slot);
        if (!plate || slot > static_cast<int>(rest.size())) return;
        const std::string name = "plate" + std::to_string(slot);
        stage->cancelTransition(name);
        moveY(*plate, rest[static_cast<std::size_t>(slot - 1)], animated, name);
    }

    // Every slot must be filled, as an empty one ends the check. The comparison is by value and
    // not by weight number, so two weights of equal value could stand in either order.
    void checkCurrentOrder() {
        if (!requiredOrder.is_array() || requiredOrder.size() != currentOrder.size()) return;
        for (int s = 1; s <= count; ++s) {
            Prop* w = getWeight(getWeightInSlot(s));
            if (!w || rooms::field(*w, "value") != requiredOrder[static_cast<std::size_t>(s - 1)]) return;
        }
        onCorrectOrder();
    }

    void onCorrectOrder() {
        rooms::solve(*stage, kLobby, "testingDoorUnlocked", "testingDoorJustUnlocked",
                     std::string("world-temple-mindLobby-lightsOn"), "");
    }

    Json requiredOrder;
    double dropAmount = 0;
    std::vector<Prop*> weights;
    std::vector<Prop*> plates;
    std::vector<Prop*> writing;
    // Where the weights stood when the stage was built: slot s is the starting place of weight s.
    std::vector<Point> slots;
    // The y of each plate without a load, in slot order.
    std::vector<double> rest;
    // Holds count entries, with no weight number in more than one of them.
    std::vector<Json> currentOrder;
    // The number of weights, which also serves as the number of slots.
    int count = 0;

  private:
    static std::string placedFlag(int number) { return "weight" + std::to_string(number) + "Placed"; }
    bool placed(int number) const { return rooms::isSet(stage->getFlag(placedFlag(number))); }

    // The inventory weight an item id names: the rest after "weight" must be 1, 2 or 3 and not
    // yet on the scale; anything else places nothing.
    std::optional<int> scaleWeight(const std::string& item) const {
        // "weight2" becomes "2", while "weight4" and "weight12" are refused. The caller must have
        // found the word "weight" already, because erase throws when find gives npos.
        std::string tail = item;
        tail.erase(tail.find("weight"), 6);
        if (tail != "1" && tail != "2" && tail != "3") return std::nullopt;
        const int number = tail[0] - '0';
        if (!getWeight(number) || getSlotWeightIsOn(number) != 0) return std::nullopt;
        return number;
    }

    // The nearest plate's slot when free; else one before, two before, one after, two after;
    // else the first free slot. 0 when the scale is full.
    int chooseSlot(int nearest) const {
        auto empty = [this](int s) { return s >= 1 && s <= count && getWeightInSlot(s) == 0; };
        // For nearest 4 the order is 4, 3, 2, 5, 6, and 6 fails the range test when count is 5.
        // For nearest 0 only slots 1 and 2 pass it.
        for (int s : {nearest, nearest - 1, nearest - 2, nearest + 1, nearest + 2})
            if (empty(s)) return s;
        for (int s = 1; s <= count; ++s)
            if (empty(s)) return s;
        return 0;
    }

    void drop(Prop& weight) {
        const int number = rooms::indexOf(weight);
        const int source = getSlotWeightIsOn(number);
        const int target = getNearestPlate({weight.getX(), weight.getY()});
        if (source == 0 || target == 0) return;
        // Read before the target's entry is overwritten, or the weight standing there would be
        // lost.
        const int other = getWeightInSlot(target);
        currentOrder[static_cast<std::size_t>(target - 1)] = number;
        // Weights trade places: moving 4 from slot 1 onto slot 3, where 5 stands, puts 5 in slot
        // 1. An empty target leaves kNone behind, and a drop on its own plate keeps the number.
        currentOrder[static_cast<std::size_t>(source - 1)] = target == source ? Json(number)
                                                             : other != 0     ? Json(other)
                                                                              : kNone;
        // The slot the weight came from picks the sound, and one already playing is not started
        // again.
        const std::string clink = "house-clink" + std::to_string(source);
        if (kivo->audio && !kivo->audio->isPlaying(clink)) kivo->audio->play(clink);
        storeOrder();
        updateWeights();
        updateWriting();
        updateScales(true);
        checkCurrentOrder();
    }

    Prop* labelOf(int i) const {
        return i >= 1 && i <= static_cast<int>(writing.size()) ? writing[static_cast<std::size_t>(i - 1)]
                                                               : nullptr;
    }

    // Touch points are converted to the layer in which the props stand; a missing x or y counts as
    // 0.
    Point toLayer(const Json& touch) const {
        const auto at = stage->contentToLayer(touch.value("x", 0.0), touch.value("y", 0.0));
        return {at.x, at.y};
    }

    // The transition runs under the given name, which dropScale and raiseScale cancel before they
    // call this.
    void moveY(Prop& prop, double y, bool animated, const std::string& name) {
        if (!prop.getVisual()) return;
        if (!animated) {
            prop.getVisual()->y = y;
            return;
        }
        engine::TransitionParams params;
        params.time = 100;
        params.values = {{"y", y}};
        stage->newTransition(prop.getVisual(), params, "to", name);
    }

    void storeOrder() { stage->setFlag("currentOrder", Json(currentOrder)); }

    // The stored order, mended when a damaged save left it unreadable: every weight that stands
    // on the scale (4 and 5 always, the others once placed) has exactly one slot.
    void readCurrentOrder() {
        const Json stored = stage->getFlag("currentOrder");
        currentOrder.assign(static_cast<std::size_t>(count), kNone);
        // The starting order, used when nothing is stored: weight 4 on slot 4, weight 5 on slot 5
        // and the rest empty.
        if (count >= 5) {
            currentOrder[3] = 4;
            currentOrder[4] = 5;
        }
        if (!stored.is_null()) {
            bool mended = !stored.is_array() || stored.size() != currentOrder.size();
            // The starting places are cleared once an order is stored, so that 4 and 5 can be read
            // from wherever they were moved.
            currentOrder.assign(currentOrder.size(), kNone);
            for (std::size_t s = 0; stored.is_array() && s < stored.size() && s < currentOrder.size(); ++s) {
                const Json& entry = stored[s];
                const bool known =
                    entry.is_number_integer() && entry.get<int>() >= 1 && entry.get<int>() <= count;
                // currentOrder fills up as the loop runs, so a repeated number is caught: of two
                // stored 4s the first stays and the second slot is left empty.
                if (known && getSlotWeightIsOn(entry.get<int>()) == 0)
                    currentOrder[s] = entry;
                else if (entry != kNone)
                    mended = true;
            }
            for (int n = 1; n <= count; ++n) {
                const bool onScale = n > 3 || placed(n);
                const int slot = getSlotWeightIsOn(n);
                if (slot != 0 && !onScale) {
                    // Set on the scale without its flag: it stays there unless the player holds it.
                    if (kivo->inventory->isItemCurrentlyHeld(item(n)))
                        currentOrder[static_cast<std::size_t>(slot - 1)] = kNone;
                    else
                        stage->setFlag(placedFlag(n), true);
                    mended = true;
                } else if (slot == 0 && onScale) {
                    // chooseSlot(0) amounts to the first free slot; a result of 0 means there is
                    // no room, and nothing is written.
                    if (const int to = chooseSlot(0)) currentOrder[static_cast<std::size_t>(to - 1)] = n;
                    mended = true;
                }
            }
            if (mended)
                engine::print("Weight puzzle: stored order " + stored.dump() + " was damaged, mended to " +
                              Json(currentOrder).dump());
        }
        // Written back in every case, so the flag holds the starting or mended order from the
        // first build on.
        storeOrder();
    }

    static std::string item(int number) { return "weight" + std::to_string(number); }

    // The weight being dragged, set by an accepted press and null again before drop runs.
    Prop* grabbed = nullptr;
    // The weight's position minus the pointer's at the press, in layer coordinates.
    Point offset;
};

}  // namespace

KIVO_ROOM_SCRIPT(WeightPuzzle, "game.stages.world.temple.mindLobby.weightPuzzle.stage")
