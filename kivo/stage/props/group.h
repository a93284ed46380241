#pragma once

#include "kivo/stage/prop.h"

// A display group other props can join (their visual definition names it in `group`).
class Group : public Prop {
  public:
    Group(std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory = "game");

  protected:
    DisplayObjectPtr _initVisual(Json& v) override;
};
