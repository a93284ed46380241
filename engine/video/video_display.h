#pragma once

#include <functional>
#include <memory>

#include "engine/display/group.h"
#include "engine/display/streaming_image.h"
#include "engine/files/files.h"
#include "engine/json.h"
#include "engine/runtime/events.h"

namespace engine::video {

class VideoPlayer;

// A video on the display list: a group holding a streaming image that shows the clip's picture,
// fitted inside width by height (aspect kept, centred on the group's origin). "ready" and
// "ended" go to the listener as the player sends them ({name: "video", phase}).
//
// The decoder (and its sound) is released by stop() and when the display leaves its parent; a
// later play() loads the clip again from the start. Release inside one of the player's own
// callbacks is deferred to the next frame so the player never dies under itself.
class VideoDisplay : public display::Group {
  public:
    using Listener = std::function<void(const Json& event)>;

    VideoDisplay(double width, double height);
    ~VideoDisplay() override;

    // false (one "File error: " line from the decoder) when the clip cannot be played; the
    // display then shows black and every call answers without effect. Relative paths are
    // resources.
    bool load(const files::Path& path, bool withAudio = true, int audioChannel = 0);
    void setListener(Listener listener) { _listener = std::move(listener); }

    bool play();
    void pause();
    void resume();
    // Ends playback without "ended" and releases the decoder; the last picture stays shown.
    void stop();
    bool seekToStart();

    // Whether a decoder is held right now.
    bool isLoaded() const;
    bool isPlaying() const;
    bool hasEnded() const { return _ended; }
    double boxWidth() const { return _boxWidth; }
    double boxHeight() const { return _boxHeight; }
    display::StreamingImage& picture() { return *_picture; }
    const display::StreamingImage& picture() const { return *_picture; }
    // The player while one is held (nullptr after release).
    VideoPlayer* player() const { return _player.get(); }

  private:
    bool open();
    void release();
    void onPicture(const std::vector<std::uint8_t>& rgba, int width, int height);
    void onPlayerEvent(const Json& event);
    void onFrame();

    double _boxWidth;
    double _boxHeight;
    std::shared_ptr<display::StreamingImage> _picture;
    std::unique_ptr<VideoPlayer> _player;
    files::Path _path;
    bool _withAudio = true;
    int _audioChannel = 0;
    bool _readySent = false;
    bool _ended = false;
    bool _wasInserted = false;
    int _callbackDepth = 0;
    Listener _listener;
    ListenerId _frameListenerId = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

// A video display inserted into parent (the stage when nullptr) at x, y, with the clip loaded
// (a clip that cannot be loaded leaves a black box and one printed line).
std::shared_ptr<VideoDisplay> newVideo(display::Group* parent, const files::Path& path, double x, double y,
                                       double width, double height, bool withAudio = true);

}  // namespace engine::video
