#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/display/group.h"

// Stand-in for a built stage until the stage engine lands: a name, an id, a display group on
// the engine's stage and whether it shows. Its own issue replaces it with the room built from
// its definition.
class Stage {
  public:
    explicit Stage(std::string_view path);
    virtual ~Stage();

    const std::string& getName() const { return _name; }
    // "game-stages-" followed by the path with "/" written as "-".
    const std::string& getId() const { return _id; }
    virtual bool hasFocusedProp() const { return false; }
    void show();
    void hide();
    bool isVisible() const;
    const engine::display::GroupPtr& getVisual() const { return _group; }
    void destroy();

  private:
    std::string _name;
    std::string _id;
    engine::display::GroupPtr _group;
};
