/*
 * Keeps the screen picture continuous between the lit and the dark view and drives the endless
 * scroll of the close-ups. The frame passes through one flag of the lit room: it is stored before
 * a switch and applied when the next view is built.
 */
#include "game/stages/city1/bridge/room2/room2.h"

#include <string>
#include <utility>

#include "engine/display/display.h"
#include "game/scripts/room_idioms.h"
#include "kivo/stage/prop.h"
#include "kivo/stage/props/animation.h"
#include "kivo/stage/stage.h"

namespace room2 {

void carryScreenFrame(Stage& stage) {
    auto* screen = dynamic_cast<Animation*>(stage.getProp("screenAnimation"));
    if (!screen) return;
    const Json stored = stage.getFlag("screenFrame", kRoom);
    // A missing, non-integer or below-1 value falls back to frame 1.
    screen->setFrame(stored.is_number_integer() && stored.get<int>() >= 1 ? stored.get<int>() : 1, true);
}

void storeScreenFrame(Stage& stage) {
    if (auto* screen = dynamic_cast<Animation*>(stage.getProp("screenAnimation")))
        stage.setFlag("screenFrame", screen->getFrame(), kRoom);
}

void ScrollingScreens::onBuild() {
    // kDark itself begins with kRoom, so the test has to be for the longer name.
    const std::string parent(stage->getName().starts_with(kDark) ? kDark : kRoom);
    rooms::openingLines(parent);
    _screens = stage->getProps("screen");
    const Json speed = stage->getData("speed");
    const Json cutOff = stage->getData("cutOff");
    if (speed.is_number()) _speed = speed.get<double>();
    if (cutOff.is_number()) _cutOff = cutOff.get<double>();
    // The cut-off is an offset from the content centre, as prop positions are.
    const auto& screen = engine::display::Display::current();
    _centreX = stage->contentToLayer(screen.contentCenterX(), screen.contentCenterY()).x;
}

void ScrollingScreens::onUpdate(double dt) {
    if (_screens.size() < 2 || !_screens[0]->getVisual() || !_screens[1]->getVisual()) return;
    auto& leader = *_screens[0]->getVisual();
    auto& follower = *_screens[1]->getVisual();
    leader.x -= _speed * dt;
    follower.x = leader.x + leader.get("contentWidth").get<double>();
    // After the swap the old leader is placed behind the new one on the next update, so two props
    // suffice.
    if (leader.x - _centreX < _cutOff) std::swap(_screens[0], _screens[1]);
}

}  // namespace room2
