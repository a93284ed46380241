#pragma once

#include <functional>

#include "kivo/stage/prop.h"

// An animated sprite from an image sheet.
class Sprite : public Prop {
  public:
    using Listener = std::function<void(const Json& event)>;

    Sprite(std::string_view id, Stage* stage, const Json& definition,
           std::string_view baseDirectory = "game");

    void setFrame(int frame);
    void play();
    // Kept; no sprite event is passed to it.
    void setListener(Listener listener) { _listener = std::move(listener); }

  protected:
    DisplayObjectPtr _initVisual(Json& v) override;

  private:
    Listener _listener;
};
