#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/files/files.h"
#include "engine/json.h"
#include "engine/runtime/events.h"
#include "engine/video/theora_decoder.h"

namespace engine::video {

// Plays an .ogv file on the runtime clock: the picture advances by the frames' time as the
// runtime steps, and the Vorbis track (when there is one) plays on one audio channel. Events go
// to the listener as {name: "video", phase: "ready" | "ended"}; "ready" arrives at the frame
// after a successful load, "ended" when the picture runs out (a file cut short ends early).
// The picture goes to the frame listener as RGBA of the picture region, for a streaming texture.
class VideoPlayer {
  public:
    using Listener = std::function<void(const Json& event)>;
    using FrameListener = std::function<void(const std::vector<std::uint8_t>& rgba, int width, int height)>;

    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // false (one "File error: " line) when the file cannot be decoded; the player then stays
    // empty and every call answers without effect. audioChannel 0 takes any free channel.
    bool load(const files::Path& path, bool withAudio = true, int audioChannel = 0);
    void setListener(Listener listener) { _listener = std::move(listener); }
    void setFrameListener(FrameListener listener);

    // play starts from where the picture stands; after "ended" it starts again from the start.
    bool play();
    void pause();
    void resume();
    // Ends playback without "ended"; the picture stays on its frame.
    void stop();
    bool seekToStart();

    bool isLoaded() const { return _decoder.isOpen(); }
    bool isPlaying() const { return _playing; }
    bool hasEnded() const { return _ended; }
    int width() const { return _decoder.width(); }
    int height() const { return _decoder.height(); }
    const TheoraDecoder& decoder() const { return _decoder; }
    // The channel the sound track plays on, 0 when none.
    int audioChannel() const { return _channel; }
    bool hasSoundTrack() const { return _sound != nullptr; }

  private:
    void onFrame();
    void startClock();
    void stopClock();
    void stopSound();
    void emit(const char* phase);
    void deliverPicture();

    TheoraDecoder _decoder;
    audio::SoundHandle _sound;
    int _wantedChannel = 0;
    int _channel = 0;
    bool _playing = false;
    bool _ended = false;
    double _lastMs = 0;
    ListenerId _frameListenerId = 0;
    Listener _listener;
    FrameListener _frameListener;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace engine::video
