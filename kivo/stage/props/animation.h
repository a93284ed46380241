#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kivo/stage/prop.h"

// Frame animation: a rectangle whose fill steps through numbered images of a frame folder.
class Animation : public Prop {
  public:
    // notice: {phase "frameChange" or "ended", sequence, prop (the prop id), frame}.
    using Listener = std::function<void(const Json& notice, Animation& prop)>;

    Animation(std::string_view id, Stage* stage, const Json& definition,
              std::string_view baseDirectory = "game");

    void pause() { _paused = true; }
    void stop() { _stopped = true; }
    void resume() {
        _paused = false;
        _stopped = false;
    }
    bool isPaused() const { return _paused; }
    bool isStopped() const { return _stopped; }
    int getFrame() const { return _frame; }
    void setFrame(int n, bool quiet = false);
    void setListener(Listener listener) { _listener = std::move(listener); }
    void setDirection(int step) { _direction = step; }
    int getDirection() const { return _direction; }
    // A name that is no sequence leaves everything as it was.
    void setSequence(std::string_view name, bool quiet = false);
    // The entry list, or null for an unknown name.
    Json getSequence(std::string_view name) const;
    const std::string& getCurrentSequence() const { return _sequence; }
    int countFrames(std::string_view name = "all") const;
    void setFrameTime(double frames) { _frameTime = frames; }
    // The set value, else the visual definition's `time`; nothing when neither is given.
    std::optional<double> getFrameTime() const;

    // Filled in by the factory.
    Json sequences = Json::object();
    std::string frameFolder;
    std::string frameExtension;
    int frameOffset = 0;

  protected:
    DisplayObjectPtr _initVisual(Json& v) override;
    void stepKind() override;
    void postBuildKind() override;

  private:
    const Json* currentList() const;
    void notify(std::string_view phase, int frame);

    std::string _sequence = "all";
    int _direction = 1;
    int _frame = 1;
    std::optional<double> _frameTime;
    Listener _listener;
    bool _paused = false;
    bool _stopped = false;
};
