/*
 * Drives a Theora decoder, a frame listener and one audio channel from the runtime's enterFrame
 * event. load() opens the clip and hands over its current picture; play() unpauses the decoder,
 * starts or resumes the sound and hooks the clock. From then on onFrame() advances the decoder by
 * the elapsed milliseconds and delivers a picture whenever advance() reports one, until decoding
 * ends. _playing gates that advance, so pause() leaves the clock hooked while stop() removes it.
 */
#include "engine/video/video_player.h"

#include "engine/audio/audio_engine.h"
#include "engine/runtime/runtime.h"

namespace engine::video {

VideoPlayer::VideoPlayer() {
    runtime();
}

VideoPlayer::~VideoPlayer() {
    stopClock();
    stopSound();
    if (_sound) audio::instance().dispose(_sound);
    _alive.reset();
}

bool VideoPlayer::load(const files::Path& path, bool withAudio, int audioChannel) {
    stop();
    if (_sound) audio::instance().dispose(_sound);
    _sound.reset();
    _ended = false;
    _wantedChannel = audioChannel;
    if (!_decoder.open(path)) return false;
    if (withAudio && _decoder.hasAudio()) {
        std::vector<std::int16_t> samples;
        int rate = 0, channels = 0;
        if (_decoder.decodeAudio(samples, rate, channels))
            _sound = audio::instance().loadPcm(samples, rate, channels, path.string());
    }
    deliverPicture();
    // The posted call may run after the player is gone, so it holds a weak reference to _alive and
    // tests it before touching this.
    std::weak_ptr<int> alive = _alive;
    runtime().post([this, alive] {
        if (!alive.expired() && isLoaded()) emit("ready");
    });
    return true;
}

void VideoPlayer::setFrameListener(FrameListener listener) {
    _frameListener = std::move(listener);
    deliverPicture();
}

void VideoPlayer::deliverPicture() {
    if (_frameListener && isLoaded()) _frameListener(_decoder.rgba(), _decoder.width(), _decoder.height());
}

bool VideoPlayer::play() {
    if (!isLoaded() || _playing) return false;
    if (_ended) {
        _decoder.seekToStart();
        _ended = false;
        deliverPicture();
    }
    _decoder.unpause();
    _playing = true;
    if (_sound) {
        // A channel left paused by pause() continues where it was; otherwise, as after stop() has
        // zeroed _channel, the track starts afresh.
        if (_channel && audio::instance().isChannelPaused(_channel)) {
            audio::instance().resume(_channel);
        } else {
            _channel = audio::instance().play(_sound, {.channel = _wantedChannel}).channel;
        }
    }
    startClock();
    return true;
}

void VideoPlayer::pause() {
    if (!_playing) return;
    _playing = false;
    _decoder.pause();
    if (_channel) audio::instance().pause(_channel);
}

void VideoPlayer::resume() {
    if (_playing || !isLoaded() || _ended) return;
    play();
}

void VideoPlayer::stop() {
    _playing = false;
    _decoder.pause();
    stopClock();
    stopSound();
}

bool VideoPlayer::seekToStart() {
    if (!isLoaded()) return false;
    // stop() clears _playing, so the state is saved first to decide whether to play again.
    bool wasPlaying = _playing;
    stop();
    _decoder.seekToStart();
    _ended = false;
    deliverPicture();
    if (wasPlaying) play();
    return true;
}

void VideoPlayer::stopSound() {
    if (_channel) audio::instance().stop(_channel);
    _channel = 0;
}

void VideoPlayer::startClock() {
    // Taken even when the clock is already hooked, so time before play() is not counted into the
    // first step.
    _lastMs = runtime().timeMs();
    if (_frameListenerId) return;
    _frameListenerId = runtime().events().addEventListener("enterFrame", [this](const Json&) {
        onFrame();
        return false;
    });
}

void VideoPlayer::stopClock() {
    if (_frameListenerId) runtime().events().removeEventListener(_frameListenerId);
    _frameListenerId = 0;
}

void VideoPlayer::onFrame() {
    double now = runtime().timeMs();
    double dt = now - _lastMs;
    _lastMs = now;
    if (!_playing) return;
    if (_decoder.advance(dt)) deliverPicture();
    if (!_decoder.isDecoding()) {
        // stop() leaves _ended alone and the event goes out last, so a listener that calls play()
        // finds _playing false and _ended true and restarts the clip.
        _ended = true;
        stop();
        emit("ended");
    }
}

void VideoPlayer::emit(const char* phase) {
    if (_listener) _listener(Json{{"name", "video"}, {"phase", phase}});
}

}  // namespace engine::video
