#include "kivo/stage.h"

#include <algorithm>

#include "kivo/seams.h"

Stage::Stage(std::string_view path) : _name(path), _group(seams().display().newGroup()) {
    std::string dashed(path);
    std::replace(dashed.begin(), dashed.end(), '/', '-');
    _id = "game-stages-" + dashed;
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

void Stage::destroy() {
    if (!_group) return;
    seams().display().remove(_group);
    _group = nullptr;
}
