#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/image_sheet.h"
#include "engine/display/rect.h"
#include "engine/runtime/events.h"

namespace engine::display {

// An animated image from a sheet, stepped by the runtime clock while playing. Sequence data is
// one record or a list: {name, start, count} or {name, frames: [...]}, with `time` (ms for the
// whole sequence; one frame per display frame when absent), `loopCount` (0 repeats forever) and
// `loopDirection` ("forward" or "bounce"). Without sequences every frame of the sheet plays.
// Listeners get {name: "sprite", phase: "began" | "next" | "loop" | "ended", sequence, frame}.
class Sprite : public Rect {
  public:
    Sprite(std::shared_ptr<ImageSheet> sheet, const Json& sequenceData);
    ~Sprite() override;

    void play();
    void pause();
    // Switches sequence at its first frame and stops; false for an unknown name.
    bool setSequence(std::string_view name);
    // The 1-based frame within the current sequence (clamped).
    void setFrame(int frame);

    bool isPlaying() const { return _playing; }
    int frame() const { return _position + 1; }
    int numFrames() const;
    const std::string& sequence() const;
    double timeScale = 1;

    ListenerId addEventListener(EventDispatcher::Listener listener) {
        return _events.addEventListener("sprite", std::move(listener));
    }
    bool removeEventListener(ListenerId id) { return _events.removeEventListener(id); }

    // Called every display frame while playing, with the runtime's clock.
    void update(double nowMs);

  protected:
    void collectPropertyNames(std::vector<std::string>& out) const override;
    Json getProperty(std::string_view name) const override;
    bool setProperty(std::string_view name, const Json& value) override;

  private:
    struct Sequence {
        std::string name;
        std::vector<int> frames;  // sheet frame numbers
        double frameTime = 1000.0 / 60.0;
        int loopCount = 0;
        bool bounce = false;
    };
    void show();
    void advance();
    void dispatch(const char* phase);
    void stopListening();

    std::shared_ptr<ImageSheet> _sheet;
    std::vector<Sequence> _sequences;
    std::size_t _current = 0;
    long _step = 0;  // frames stepped since the sequence started
    int _position = 0;
    bool _playing = false;
    double _lastMs = 0;
    double _accumMs = 0;
    ListenerId _frameListener = 0;
    EventDispatcher _events;
};

}  // namespace engine::display
