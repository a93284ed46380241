/*
 * Draws a lamp in one of two colours taken from the stage data, according to the lampOn flag. A
 * press on the lamp arms it, the release flips the flag, and showLamp repaints from the flag, as
 * it does on build.
 */
#include "kivo/stage/stage.h"

#include "engine/display/shape.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/props.h"
#include "kivo/stage/room_script.h"

namespace {

// The test lobby: pressing and releasing the lamp switches it on and off through a stage flag.
class TestLobby : public RoomScript {
  public:
    void onBuild() override { showLamp(); }

    void onPropPress(Prop& prop, const Json&) override {
        if (prop.getID() == "lamp") _pressedLamp = true;
    }

    void onPropRelease(Prop& prop, const Json&) override {
        if (prop.getID() != "lamp" || !_pressedLamp) return;
        _pressedLamp = false;
        stage->setFlag("lampOn", !stage->isFlag("lampOn", true));
        showLamp();
    }

  private:
    void showLamp() {
        Prop* lamp = stage->getProp("lamp");
        if (!lamp) return;
        auto shape = std::dynamic_pointer_cast<engine::display::ShapeObject>(lamp->getVisual());
        const Json colour = stage->getData(stage->isFlag("lampOn", true) ? "lampOnColour" : "lampOffColour");
        // A lamp that is not a shape, or a colour with fewer than three parts, keeps its fill as
        // it was.
        if (!shape || !colour.is_array() || colour.size() < 3) return;
        shape->setFillColor({colour[0].get<float>(), colour[1].get<float>(), colour[2].get<float>(), 1});
        stage->refresh();
    }

    bool _pressedLamp = false;
};

}  // namespace

KIVO_ROOM_SCRIPT(TestLobby, "game.stages.test.lobby.stage")
