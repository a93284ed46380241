/*
 * Drives a toy car cell by cell through a grid and runs what follows when it stops on a trap or at
 * the finish. A released cell goes through onCellSelect to the pathfinder, then moveCar and
 * arrived take turns until the path ends. On a trap, dropHatch starts a chain of animations whose
 * end notices, handled in listen, lead back to resetCar. The lock _controlsDisabled spans a whole
 * drive or fall, and the flags carPlaced, finishReached and storedCarPosition carry the state from
 * one visit to the next.
 */
#include "kivo/stage/stage.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/pathfinding/grid.h"
#include "engine/pathfinding/pathfinder.h"
#include "game/scripts/puzzle_idioms.h"
#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/libs/maths/maths_library.h"
#include "kivo/libs/pockle.h"
#include "kivo/libs/random/random_library.h"
#include "kivo/libs/time/transition_library.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/messages.h"

namespace {

const char* const kOwn = "world-temple-hiddenRoom";

// A 1 marks a drivable cell. Cells count from 1, so {column, row} is kMaze[row - 1][column - 1].
// The finish {3, 1} is kMaze[0][2], which is 1, while {3, 2} is kMaze[1][2], which is 0, so the
// car has to come in from column 2 or 4.
const std::vector<std::vector<int>> kMaze = {{0, 1, 1, 1, 0}, {0, 1, 0, 1, 0}, {1, 1, 1, 1, 1},
                                             {1, 0, 1, 0, 1}, {1, 1, 1, 1, 1}, {1, 0, 1, 0, 1},
                                             {1, 1, 1, 1, 1}};

// The default 0, 0 lies off the maze, which lets onDestroy tell that no car was placed.
struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

// The hidden room seen through the window: the toy car driven over the stone maze to the finish,
// avoiding the trap hatches that send it back to the lift.
class HiddenRoom : public RoomScript {
  public:
    void onBuild() override {
        rooms::preamble("world", std::string("world-temple-preHiddenRoom-window"));
        car = stage->getProp("car");
        carFalling = anim("carFalling");
        if (carFalling) {
            carFalling->setFrame(1, true);
            carFalling->pause();
            carFalling->hide();
            listen(*carFalling);
        }
        stage->hideProp("front");
        hatchLower = anim("hatchLower");
        if (hatchLower) {
            hatchLower->setFrame(1, true);
            hatchLower->pause();
            listen(*hatchLower);
        }
        carRaise = anim("carRaise");
        if (carRaise) {
            carRaise->setSequence("default", true);
            carRaise->pause();
            carRaise->hide();
            listen(*carRaise);
        }
        const bool placed = on("carPlaced");
        for (Prop* c : stage->getProps("cell")) {
            rooms::setAlpha(*c, 0.01);
            if (placed) {
                // With finishReached set the cells keep their name but get no driving verb, since
                // onCellSelect would refuse the drive.
                if (!on("finishReached")) c->setVerb("driveTo");
                c->setName("|platform|");
            } else {
                c->setName("|floor|");
            }
        }
        hatches = stage->getProps("hatch");
        for (Prop* h : hatches)
            if (auto* a = dynamic_cast<Animation*>(h)) {
                a->setFrame(1, true);
                a->pause();
                a->setSequence("down", true);
                listen(*a);
            }
        finder =
            std::make_unique<engine::Pathfinder>(engine::Grid(kMaze), [](int value) { return value == 1; });
        resetCar();
    }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "cell") rooms::holdFocus(*stage, prop);
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "cell") return;
        rooms::releaseFocus(*stage);
        if (on("carPlaced")) onCellSelect(cellOf(prop));
    }

    // targetPosition doubles as the sign that the car is moving: while it is set, each frame turns
    // the car toward it by a step limited by turnRate and keeps one engine sound going. The
    // variant is drawn once per drive, not per cell, because arrived clears the target and moveCar
    // sets it again within the same call, so no frame sees the gap.
    void onUpdate(double) override {
        if (car && targetPosition && car->getVisual()) {
            auto& v = *car->getVisual();
            const auto angle = pockle::MathsLibrary::limitedAngleBetweenVectors(
                pockle::MathsLibrary::Point{v.x, v.y}, *targetPosition, v.rotation, turnRate);
            if (angle) v.rotation = *angle;
            if (!_engineVariant) _engineVariant = static_cast<int>(Pockle.Random.inRange(1, 6));
            if (kivo->audio && !kivo->audio->isPlaying(engineSound())) kivo->audio->play(engineSound());
        } else if (_engineVariant) {
            if (kivo->audio && kivo->audio->isPlaying(engineSound())) kivo->audio->stop(engineSound());
            _engineVariant.reset();
        }
    }

    void onDestroy() override {
        Pockle.Transition.cancel("car");
        if (_engineVariant && kivo->audio) kivo->audio->stop(engineSound());
        // carCell is already the destination while a step is under way, so leaving mid-step stores
        // the cell ahead. On a hatch nothing is stored, and since resetCar cleared the old record,
        // the next visit starts from the lift.
        if (getHatchAt(carCell)) return;
        Json record{{"rotation", car && car->getVisual() ? car->getVisual()->rotation : 0.0}};
        if (carCell.column > 0) {
            record["column"] = carCell.column;
            record["row"] = carCell.row;
        }
        stage->setFlag("storedCarPosition", record);
    }

    // Places the car from, in rising priority, the start cell, the stored record and the finish.
    // The record is cleared once read, so when a fall ends with another call here the car goes
    // back to the start {3, 7} and not to where the visit began.
    void resetCar() {
        if (!on("carPlaced")) {
            stage->hideProp("car");
            return;
        }
        Pockle.Transition.cancel("car");
        std::optional<int> column, row;
        double rotation = 0;
        if (car) rooms::setAlpha(*car, 1);
        const Json stored = stage->getFlag("storedCarPosition");
        if (stored.is_object()) {
            column = gridNumber(stored.value("column", Json()));
            row = gridNumber(stored.value("row", Json()));
            if (stored.value("rotation", Json()).is_number() &&
                std::isfinite(stored["rotation"].get<double>()))
                rotation = stored["rotation"].get<double>();
            stage->setFlag("storedCarPosition", nullptr);
        }
        if (on("finishReached")) {
            column = finish.column;
            row = finish.row;
            rotation = -90;
            _controlsDisabled = true;
        }
        carCell = {column.value_or(start.column), row.value_or(start.row)};
        if (!onPlatform(carCell)) {
            // A damaged save: from off the maze no press could ever find a path.
            engine::print("Save error: " + std::string(kOwn) + " storedCarPosition " + stored.dump() +
                          " is off the maze, the car is back on the lift");
            carCell = start;
            rotation = 0;
        }
        if (car) {
            car->setProperty("column", carCell.column);
            car->setProperty("row", carCell.row);
            if (Prop* cell = getCellIndex(carCell); cell && car->getVisual() && cell->getVisual()) {
                car->getVisual()->x = cell->getVisual()->x;
                car->getVisual()->y = cell->getVisual()->y;
            }
            if (car->getVisual()) car->getVisual()->rotation = rotation;
        }
        Pockle.Transition.cancel("car");
        stage->showProp("car");
        if (carRaise) carRaise->hide();
    }

    void onCellSelect(const Cell& cell) {
        // The finder knows only kMaze and not the hatches, so a path may lead across a trap. The
        // path check comes before the lock check, so choosing an unreachable cell earns the remark
        // even while the car is driving.
        const auto path = finder->getPath(carCell.column, carCell.row, cell.column, cell.row);
        if (path.empty()) {
            kivo->messages->show("|I don't want to drive this thing off the edge!|");
            return;
        }
        if (Pockle.Transition.get("car") || on("finishReached") || _controlsDisabled) return;
        moveViewerAlongPath(path);
    }

    void moveViewerAlongPath(const std::vector<engine::PathNode>& path) {
        _controlsDisabled = true;
        _path.clear();
        for (const auto& node : path) _path.push_back({node.x, node.y});
        if (_path.size() <= 1) {
            targetPosition.reset();
            _controlsDisabled = false;
            return;
        }
        // _path[0] is the cell the car stands on, so driving begins with index 1; a path of four
        // cells takes three steps of 500 ms, 1.5 seconds in all.
        _step = 1;
        moveCar(_path[_step]);
    }

    void moveCar(const Cell& cell) {
        Prop* target = getCellIndex(cell);
        if (!target || !car || !car->getVisual() || !target->getVisual()) {
            _controlsDisabled = false;
            return;
        }
        targetPosition = pockle::MathsLibrary::Point{target->getVisual()->x, target->getVisual()->y};
        // Updated before the drive rather than at its end, because arrived and onDestroy both look
        // up what lies at carCell.
        carCell = cell;
        car->setProperty("column", cell.column);
        car->setProperty("row", cell.row);
        Pockle.Transition.cancel("car");
        engine::TransitionParams params;
        params.time = driveTime;
        params.values = {{"x", targetPosition->x}, {"y", targetPosition->y}};
        // The callback uses this script, which is why onDestroy cancels the transition by its tag.
        params.onComplete = [this] { arrived(); };
        Pockle.Transition.to(car->getVisual(), params, "car");
    }

    Prop* getCellIndex(const Cell& cell) const { return firstAt("cell", cell); }
    Prop* getHatchAt(const Cell& cell) const { return firstAt("hatch", cell); }

    void reachedFinish() {
        stage->setFlag("finishReached", true);
        stage->performWithDelay(
            500, [](const Json&) { kivo->theatre->changeStage("world-temple-preHiddenRoom"); });
    }

    // The car falls even when the hatch index is out of range; only the hatch's own animation
    // depends on it. The index counts from 1, so index 1 is hatches[0].
    void dropHatch(Prop& hatch) {
        dropCar();
        const int index = rooms::indexOf(hatch);
        if (index < 1 || index > static_cast<int>(hatches.size())) return;
        if (auto* a = dynamic_cast<Animation*>(hatches[index - 1])) {
            a->setSequence("down", true);
            a->setFrame(1, true);
            a->resume();
        }
    }

    // Swaps the car for the falling animation at the same spot. The alpha goes back to 1 because
    // an earlier fall faded it to 0; the fade here waits 1000 ms and lasts 500, so the picture is
    // gone after 1.5 seconds. From here the ended notice of carFalling carries the sequence
    // forward.
    void dropCar() {
        _controlsDisabled = true;
        rooms::play("temple-hatchOpen");
        rooms::play("temple-hatchSwing");
        if (carFalling && carFalling->getVisual() && car && car->getVisual()) {
            auto& v = *carFalling->getVisual();
            v.x = car->getVisual()->x;
            v.y = car->getVisual()->y;
            v.alpha = 1;
            v.yScale = car->getVisual()->rotation == 180 ? -1 : 1;
            stage->hideProp("car");
            carFalling->show();
            carFalling->setFrame(1, true);
            carFalling->resume();
            engine::TransitionParams fade;
            fade.time = 500;
            fade.delay = 1000;
            fade.values = {{"alpha", 0.0}};
            stage->newTransition(carFalling->getVisual(), fade);
        }
        stage->showProp("front");
    }

    void lowerCarHatch() {
        rooms::play("temple-carLower");
        if (!hatchLower) return;
        hatchLower->show();
        hatchLower->setFrame(1, true);
        hatchLower->setSequence("down", true);
        hatchLower->resume();
    }

    void raiseCarHatch() {
        rooms::play("temple-carRaise");
        if (hatchLower) hatchLower->hide();
        if (!carRaise) return;
        carRaise->setSequence("default", true);
        carRaise->setFrame(1, true);
        carRaise->resume();
        carRaise->show();
    }

    Prop* car = nullptr;
    Animation* carFalling = nullptr;
    Animation* hatchLower = nullptr;
    Animation* carRaise = nullptr;
    std::vector<Prop*> hatches;
    std::unique_ptr<engine::Pathfinder> finder;
    std::optional<pockle::MathsLibrary::Point> targetPosition;
    Cell carCell;
    const double driveTime = 500;
    const double turnRate = 15;
    const double fallTime = 2000;
    const Cell start{3, 7};
    const Cell finish{3, 1};

  private:
    bool on(const char* flag) const { return rooms::isSet(stage->getFlag(flag)); }
    Animation* anim(std::string_view id) const { return dynamic_cast<Animation*>(stage->getProp(id)); }
    std::string engineSound() const {
        return "temple-carDriving" + std::to_string(_engineVariant.value_or(1));
    }

    // A stored column or row as a whole number; anything else (a text, a huge or broken number)
    // as one that lies off the maze, so the check below catches it.
    static std::optional<int> gridNumber(const Json& value) {
        // Null means not stored, so resetCar falls back to the start; 0 means damaged and fails
        // onPlatform. For example 3.0 gives 3, while 2.5, 101 or a text give 0.
        if (value.is_null()) return std::nullopt;
        if (!value.is_number()) return 0;
        const double n = value.get<double>();
        return n >= 1 && n <= 100 && n == std::floor(n) ? static_cast<int>(n) : 0;
    }
    static bool onPlatform(const Cell& cell) {
        if (cell.row < 1 || cell.row > static_cast<int>(kMaze.size())) return false;
        const auto& row = kMaze[cell.row - 1];
        return cell.column >= 1 && cell.column <= static_cast<int>(row.size()) && row[cell.column - 1] == 1;
    }
    static Cell cellOf(const Prop& prop) {
        const Json c = prop.getProperty("column"), r = prop.getProperty("row");
        return {c.is_number() ? c.get<int>() : 0, r.is_number() ? r.get<int>() : 0};
    }
    Prop* firstAt(std::string_view id, const Cell& cell) const {
        for (Prop* p : stage->getProps(id))
            if (cellOf(*p) == cell) return p;
        return nullptr;
    }

    void arrived() {
        targetPosition.reset();
        Pockle.Transition.cancel("car");
        // A trap is tested at each cell of the path, not only the last, and before the finish; the
        // car stops there and the rest of _path is left undriven. The last branch releases the
        // lock, while a trap keeps it until carRaise ends and the finish keeps it on until the
        // room changes.
        if (Prop* trap = getHatchAt(carCell)) {
            dropHatch(*trap);
        } else if (carCell == finish) {
            reachedFinish();
        } else if (_step + 1 < _path.size()) {
            moveCar(_path[++_step]);
        } else {
            _controlsDisabled = false;
        }
    }

    // Every animation of the room ends through here, told apart by its id.
    void listen(Animation& animation) {
        // A fall passes through here in turn: carFalling ends, 1000 ms later hatchLower plays,
        // 1000 ms after its end carRaise plays, and the end of that puts the car back and releases
        // the lock.
        animation.setListener([this](const Json& notice, Animation& self) {
            if (notice.value("phase", "") != "ended") return;
            const std::string& id = self.getID();
            if (id == "hatch") {
                self.pause();
                // A hatch that has opened waits 2000 ms and then plays up to close; the end of up
                // only selects down again, ready for the next fall.
                if (self.getCurrentSequence() == "down") {
                    self.setSequence("up", true);
                    Animation* hatch = &self;
                    stage->performWithDelay(fallTime, [hatch](const Json&) { hatch->resume(); });
                } else {
                    self.setSequence("down", true);
                }
            } else if (id == "carFalling") {
                self.setFrame(1, true);
                self.pause();
                self.hide();
                stage->hideProp("front");
                stage->performWithDelay(fallTime / 2, [this](const Json&) { lowerCarHatch(); });
            } else if (id == "hatchLower") {
                self.pause();
                stage->performWithDelay(fallTime / 2, [this](const Json&) {
                    if (hatchLower) {
                        hatchLower->hide();
                        hatchLower->setFrame(1, true);
                    }
                    raiseCarHatch();
                });
            } else if (id == "carRaise") {
                self.pause();
                resetCar();
                _controlsDisabled = false;
                stage->hideProp("front");
                rooms::play("temple-stoneHit");
            }
        });
    }

    std::vector<Cell> _path;
    std::size_t _step = 0;
    bool _controlsDisabled = false;
    // Empty while the car stands still, which lets onUpdate stop the sound once and not on each
    // frame.
    std::optional<int> _engineVariant;
};

}  // namespace

KIVO_ROOM_SCRIPT(HiddenRoom, "game.stages.world.temple.hiddenRoom.stage")
