/*
 * Manages a display group under a name and an id derived from its path. Once destroy has dropped
 * the group, show and hide do nothing and isVisible is false.
 */
#include "kivo/stage.h"

#include <algorithm>

#include "engine/display/factory.h"

Stage::Stage(std::string_view path) : _name(path), _group(engine::display::newGroup(nullptr)) {
    std::string dashed(path);
    std::replace(dashed.begin(), dashed.end(), '/', '-');
    _id = "game-stages-" + dashed;
    // Rooms lie under everything the framework puts on screen.
    _group->toBack();
}

Stage::~Stage() {
    destroy();
}

void Stage::show() {
    if (_group) _group->isVisible = true;
}

void Stage::hide() {
    if (_group) _group->isVisible = false;
}

bool Stage::isVisible() const {
    return _group && _group->isVisible;
}

// Clearing the pointer makes a second call harmless, as when the destructor follows an explicit
// destroy.
void Stage::destroy() {
    if (!_group) return;
    _group->removeSelf();
    _group = nullptr;
}
