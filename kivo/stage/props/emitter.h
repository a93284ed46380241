#pragma once

#include "kivo/stage/prop.h"

// A particle emitter from an emitter definition file.
class Emitter : public Prop {
  public:
    Emitter(std::string_view id, Stage* stage, const Json& definition,
            std::string_view baseDirectory = "game");

    void start();
    void stop();
    void pause();
    bool isStopped() const { return _stopped; }
    bool isPaused() const { return _paused; }

    // Remakes the emitter on a mode-filter refresh, so its colours follow the graphics mode.
    bool kivo(const Json& event) override;

    // The definition the emitter was made from (texture path, particle count and colours as
    // changed for it); null without an emitter.
    Json emitterDefinition;

  protected:
    DisplayObjectPtr _initVisual(Json& v) override;

  private:
    bool _stopped = false;
    bool _paused = false;
};
