#pragma once

#include "kivo/stage/prop.h"

// An image, sized from its definition, the texture-size cache or the image itself.
class Texture : public Prop {
  public:
    Texture(std::string_view id, Stage* stage, const Json& definition,
            std::string_view baseDirectory = "game");

  protected:
    DisplayObjectPtr _initVisual(Json& v) override;
};
