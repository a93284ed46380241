#pragma once

#include "kivo/stage/prop.h"

// A video; its display object (a `VideoGroup`) carries the player operations.
class Video : public Prop {
  public:
    Video(std::string_view id, Stage* stage, const Json& definition, std::string_view baseDirectory = "game");

  protected:
    DisplayObjectPtr _initVisual(Json& v) override;

  private:
    void ended();
};
