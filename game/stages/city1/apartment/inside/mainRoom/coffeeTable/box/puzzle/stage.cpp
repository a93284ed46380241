/*
 * Runs a lock of numbered panels and shape buttons. Releasing a square selects its panel;
 * releasing a button puts its shape into that panel's two stage flags and then tests the panels
 * against the stage's requiredPairs. The flags are the only store of the shapes: redraw reads them
 * on each update and sets the shape props from them. When every pair matches, boxOpen is set and
 * the stage changes back to the coffee table.
 */
#include "kivo/stage/stage.h"

#include <string>

#include "game/scripts/room_idioms.h"
#include "kivo/core/core.h"
#include "kivo/services/audio.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/states.h"
#include "kivo/stage/room_script.h"
#include "kivo/stage/theatre.h"
#include "kivo/tools/hud.h"

namespace {

// The box's lock: each panel keeps the two newest shapes given to it; every panel holding its
// pair, in either order, opens the box.
class BoxLock : public RoomScript {
  public:
    void onBuild() override {
        rooms::openingLines(std::string("city1-apartment-inside-mainRoom-coffeeTable"));
        stage->hideProps("shape");
        for (Prop* square : stage->getProps("square")) rooms::setAlpha(*square, 0.01);
        _required = stage->getData("requiredPairs");
        if (!_required.is_array()) _required = Json::array();
        redraw();
        hideMapButton();
    }

    void onPostBuild() override { hideMapButton(); }

    void onUpdate(double) override { redraw(); }

    void onPropPress(Prop& prop, const Json&) override {
        // A square gets no highlight here: redraw lights the selected one after the release has
        // changed _selected.
        if (prop.getID() == "square") rooms::holdFocus(*stage, prop);
        if (prop.getID() == "button") {
            rooms::holdFocus(*stage, prop);
            rooms::setAlpha(prop, 1);
        }
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() == "square") {
            rooms::releaseFocus(*stage);
            const Json index = prop.getProperty("index");
            if (index.is_number()) _selected = index.get<int>();
            kivo->audio->play("generic-buttonIn");
        } else if (prop.getID() == "button") {
            kivo->audio->play("generic-buttonOut");
            rooms::releaseFocus(*stage);
            rooms::setAlpha(prop, 0.01);
            // On a button the shape property is the shape's name, while on a shape prop it is a
            // slot number.
            if (_selected) addShape(_selected, prop.getProperty("shape"));
            checkCurrentSequence();
        }
    }

  private:
    static std::string slot(int panel, int n) {
        return "square" + std::to_string(panel) + "Shape" + std::to_string(n);
    }
    // Gives an empty string for a slot that holds no text, so callers need only test empty().
    std::string getShape(int panel, int n) const {
        const Json shape = stage->getFlag(slot(panel, n));
        return shape.is_string() ? shape.get<std::string>() : std::string();
    }

    void addShape(int panel, const Json& shape) {
        if (!shape.is_string()) return;
        std::string first = getShape(panel, 1), second = getShape(panel, 2);
        if (!second.empty()) {
            second = first;
            first = shape.get<std::string>();
        } else if (!first.empty()) {
            second = shape.get<std::string>();
        } else {
            first = shape.get<std::string>();
        }
        // An empty slot is stored as null, which getShape turns back into an empty string.
        stage->setFlag(slot(panel, 1), first.empty() ? Json(nullptr) : Json(first));
        stage->setFlag(slot(panel, 2), second.empty() ? Json(nullptr) : Json(second));
    }

    void checkCurrentSequence() {
        for (std::size_t i = 0; i < _required.size(); ++i) {
            const Json& pair = _required[i];
            if (!pair.is_array() || pair.size() != 2) return;
            // Panels count from 1 and the array from 0: _required[0] is compared with the flags
            // square1Shape1 and square1Shape2.
            const int panel = static_cast<int>(i) + 1;
            const Json a(getShape(panel, 1)), b(getShape(panel, 2));
            if (!((a == pair[0] && b == pair[1]) || (a == pair[1] && b == pair[0]))) return;
        }
        kivo->audio->play("apartment-inside-bedroom-boxUnlock");
        stage->setFlag("boxOpen", true);
        // The flag is already set at this point; only the stage change waits the 500 ms.
        stage->performWithDelay(500, [](const Json&) {
            kivo->theatre->changeStage("city1-apartment-inside-mainRoom-coffeeTable");
        });
    }

    void redraw() {
        for (Prop* square : stage->getProps("square"))
            rooms::setAlpha(*square, square->getProperty("index") == Json(_selected) ? 1 : 0.01);
        // Each shape prop stands for one slot: with index 2 and shape 1 it shows the flag
        // square2Shape1.
        for (Prop* shape : stage->getProps("shape")) {
            const Json panel = shape->getProperty("index"), n = shape->getProperty("shape");
            const std::string name =
                panel.is_number() && n.is_number() ? getShape(panel.get<int>(), n.get<int>()) : std::string();
            auto* states = dynamic_cast<States*>(shape);
            // An empty slot has no state to show, and a prop that is not a States cannot take one,
            // so both are hidden.
            if (name.empty() || !states) {
                shape->hide();
                continue;
            }
            states->setState(name);
            shape->show();
        }
    }

    static void hideMapButton() {
        if (kivo->hud) kivo->hud->markButtonAsHidden("locations");
    }

    Json _required = Json::array();
    // 0 means that no panel is selected; a shape button then adds nothing.
    int _selected = 0;
};

}  // namespace

KIVO_ROOM_SCRIPT(BoxLock, "game.stages.city1.apartment.inside.mainRoom.coffeeTable.box.puzzle.stage")
