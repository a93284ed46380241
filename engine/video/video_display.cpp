/*
 * Shows a video clip as a display object, fitted into a fixed box. load() resolves the path and
 * open() builds a VideoPlayer, whose pictures go to onPicture() and whose events go through
 * onPlayerEvent() to the listener. release() drops the player but keeps the path, so play() and
 * seekToStart() can open the clip again. An expired _alive tells event callbacks that the display
 * is gone.
 */
#include "engine/video/video_display.h"

#include <algorithm>

#include "engine/display/display.h"
#include "engine/log.h"
#include "engine/runtime/runtime.h"
#include "engine/video/video_player.h"

namespace engine::video {

VideoDisplay::VideoDisplay(double width, double height)
    : _boxWidth(std::max(0.0, width)), _boxHeight(std::max(0.0, height)) {
    _picture = std::make_shared<display::StreamingImage>(_boxWidth, _boxHeight);
    insert(_picture);
    _frameListenerId = runtime().events().addEventListener("enterFrame", [this](const Json&) {
        onFrame();
        return false;
    });
}

VideoDisplay::~VideoDisplay() {
    runtime().events().removeEventListener(_frameListenerId);
    // Expired before release(), so that an event raised while the player stops no longer reaches
    // this object.
    _alive.reset();
    release();
}

bool VideoDisplay::load(const files::Path& path, bool withAudio, int audioChannel) {
    release();
    _withAudio = withAudio;
    _audioChannel = audioChannel;
    _readySent = false;
    _ended = false;
    auto resolved = display::resolveResourcePath(path);
    _path = resolved ? *resolved : files::Path();
    if (!resolved) return false;  // pathFor has said why
    return open();
}

bool VideoDisplay::open() {
    if (_player) return true;
    if (_path.empty()) return false;
    auto player = std::make_unique<VideoPlayer>();
    std::weak_ptr<int> alive = _alive;
    player->setListener([this, alive](const Json& event) {
        if (!alive.expired()) onPlayerEvent(event);
    });
    if (!player->load(_path, _withAudio, _audioChannel)) {
        _path.clear();  // said once; later calls answer quietly
        return false;
    }
    _player = std::move(player);
    _player->setFrameListener(
        [this](const std::vector<std::uint8_t>& rgba, int w, int h) { onPicture(rgba, w, h); });
    return true;
}

void VideoDisplay::release() {
    if (!_player) return;
    _player->stop();
    // The frame listener holds a bare this with no _alive check, so it must be cut before the
    // player can outlive the display.
    _player->setFrameListener(nullptr);
    if (_callbackDepth > 0) {
        // We are inside one of the player's callbacks: let it finish before the player goes.
        std::shared_ptr<VideoPlayer> later(std::move(_player));
        // The posted function keeps the player alive until the runtime has run it and let go.
        runtime().post([later] {});
    }
    _player.reset();
}

void VideoDisplay::onPicture(const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0) return;
    _picture->updatePixels(width, height, rgba);
    // The smaller ratio fits the whole picture and keeps its shape: 640 by 360 in a box of 320 by
    // 240 is scaled by 0.5 to 320 by 180.
    double scale = std::min(_boxWidth / width, _boxHeight / height);
    _picture->setSize(width * scale, height * scale);
}

void VideoDisplay::onPlayerEvent(const Json& event) {
    const std::string phase = event.value("phase", "");
    if (phase == "ready") {
        // A reload after a release does not announce the clip again.
        if (_readySent) return;
        _readySent = true;
    } else if (phase == "ended") {
        _ended = true;
    }
    if (!_listener) return;
    // A local copy, because the listener may destroy this object, and then neither _alive nor the
    // depth may be touched. While the depth is above zero, release() postpones the player's
    // destruction.
    std::weak_ptr<int> alive = _alive;
    ++_callbackDepth;
    auto listener = _listener;  // the listener may replace itself or drop the display
    listener(event);
    if (!alive.expired()) --_callbackDepth;
}

// Looks at the parent once a frame, so a move between groups within one frame keeps the player. A
// display that was never inserted stays loaded.
void VideoDisplay::onFrame() {
    if (parent()) {
        _wasInserted = true;
    } else if (_wasInserted) {
        _wasInserted = false;
        release();
    }
}

// After stop() or a removal this loads the clip again and plays it from the start.
bool VideoDisplay::play() {
    if (!open()) return false;
    _ended = false;
    return _player->play();
}

void VideoDisplay::pause() {
    if (_player) _player->pause();
}

void VideoDisplay::resume() {
    if (_player) _player->resume();
}

void VideoDisplay::stop() {
    release();
}

bool VideoDisplay::seekToStart() {
    if (!_player) return open();  // a fresh load stands at the start
    _ended = false;
    return _player->seekToStart();
}

bool VideoDisplay::isLoaded() const {
    return _player && _player->isLoaded();
}

bool VideoDisplay::isPlaying() const {
    return _player && _player->isPlaying();
}

std::shared_ptr<VideoDisplay> newVideo(display::Group* parent, const files::Path& path, double x, double y,
                                       double width, double height, bool withAudio) {
    auto video = std::make_shared<VideoDisplay>(width, height);
    // The result is not checked: the display is placed and returned even when loading fails, and
    // isLoaded() tells which.
    video->load(path, withAudio);
    video->x = x;
    video->y = y;
    if (parent)
        parent->insert(video);
    else
        display::Display::current().stage()->insert(video);
    return video;
}

}  // namespace engine::video
