#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/sound.h"
#include "engine/display/group.h"
#include "engine/display/streaming_image.h"
#include "engine/files/files.h"
#include "engine/json.h"
#include "engine/runtime/events.h"
#include "engine/video/theora_decoder.h"

namespace pockle {

// One Theora video shown as a picture in the display list, with an optional separate sound
// track, stepped by the runtime's frames. Life: scaffold, render, play/pause/resume, then stop,
// which ends it for good: 100 ms later the decoder and picture are released and the ended
// callback is told once whether the video was watched to the end.
class VideoPlayer {
  public:
    using EndedCallback = std::function<void(bool watched)>;

    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // false (one "File error: " line) when the file cannot be decoded; the picture is made all
    // the same, and playing it ends at once (not watched), so nothing waits on a missing video.
    bool scaffold(double x, double y, double width, double height, std::string_view fileName,
                  std::optional<double> durationSeconds = std::nullopt, EndedCallback onEnded = nullptr,
                  engine::files::Base baseDir = engine::files::Base::Resource);
    void render(engine::display::Group& group);
    // {paused, format, hasAudio, hasVideo, isDecoding, elapsed, availableAudio, availableVideo};
    // an empty record once the decoder is released.
    Json info() const;
    // A sound track below the scaffold's directory; a file that does not load changes nothing.
    bool audioMixin(std::string_view fileName, int channel = 0);

    void play();
    void pause();
    void resume();
    void stop();

    bool isPlaying() const { return _playing; }
    bool hasDecoder() const { return _decoder != nullptr; }
    bool hasSoundTrack() const { return _sound != nullptr; }
    // The channel the sound track plays on, 0 when none.
    int channel() const { return _channelInUse; }
    const std::shared_ptr<engine::display::StreamingImage>& picture() const { return _picture; }

  private:
    void step();
    void startStep();
    void endStep();
    void refreshPicture();
    void release();

    std::unique_ptr<engine::video::TheoraDecoder> _decoder;
    std::shared_ptr<engine::display::StreamingImage> _picture;
    std::uint64_t _shownVersion = 0;
    std::optional<double> _durationMs;
    EndedCallback _onEnded;
    engine::files::Base _baseDir = engine::files::Base::Resource;
    engine::audio::SoundHandle _sound;
    int _channel = 0;
    int _channelInUse = 0;
    bool _playing = false;
    bool _watchedToEnd = false;
    bool _stopped = false;
    std::optional<double> _previousFrameTime;
    engine::ListenerId _frameListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace pockle
