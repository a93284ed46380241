#pragma once

#include "kivo/stage/prop.h"

// A rectangle, rounded rectangle, circle or polygon.
class Shape : public Prop {
  public:
    Shape(std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory = "game");

  protected:
    DisplayObjectPtr _initVisual(Json& v) override;
};
