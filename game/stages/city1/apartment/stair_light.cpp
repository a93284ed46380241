#include "game/stages/city1/apartment/stair_light.h"

#include <cstdlib>
#include <string>

#include "kivo/stage/prop.h"
#include "kivo/stage/stage.h"

namespace apartment {

namespace {

// The standard generator, not the game's seeded one: the light is only decoration.
int draw(int low, int high) {
    return low + std::rand() % (high - low + 1);
}

void step(Stage& stage, const std::string& id, bool on) {
    if (on)
        stage.showProp(id);
    else
        stage.hideProp(id);
    auto self = stage.weak();
    stage.performWithDelay(draw(100, 500), [self, id, on](const Json&) {
        if (Stage* owner = self.get()) step(*owner, id, !on);
    });
}

}  // namespace

void flickerStairLight(Stage& stage, std::string_view propId) {
    step(stage, std::string(propId), draw(1, 100) > 50);
}

}  // namespace apartment
