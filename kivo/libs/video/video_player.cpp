/*
 * Plays a Theora video by feeding frame time to a decoder and copying its pixels into a display
 * image, with a separate sound track on a mixer channel. play subscribes step to enterFrame; step
 * advances the decoder, then refreshPicture passes on a changed picture. Both a caller and step
 * end playback through stop, which silences the sound at once and leaves release to a timer.
 * scaffold has to come first, since it makes the decoder and picture and sets the directory
 * audioMixin searches.
 */
#include "kivo/libs/video/video_player.h"

#include "engine/audio/audio_engine.h"
#include "engine/runtime/runtime.h"

namespace pockle {

namespace {
constexpr double kReleaseDelayMs = 100;
}

VideoPlayer::VideoPlayer() {
    engine::runtime();
}

// A player destroyed during the release delay never calls its ended callback: the timer finds
// _alive expired and does nothing.
VideoPlayer::~VideoPlayer() {
    endStep();
    if (_channelInUse) engine::audio::instance().stop(_channelInUse);
    if (_sound) engine::audio::instance().dispose(_sound);
    _alive.reset();
}

bool VideoPlayer::scaffold(double x, double y, double width, double height, std::string_view fileName,
                           std::optional<double> durationSeconds, EndedCallback onEnded,
                           engine::files::Base baseDir) {
    _baseDir = baseDir;
    // Kept in milliseconds to compare with the decoder's elapsedMs: 2.5 seconds becomes 2500.
    // Without a duration only the end of decoding stops the video.
    _durationMs = durationSeconds ? std::optional<double>(*durationSeconds * 1000.0) : std::nullopt;
    _onEnded = std::move(onEnded);
    _picture = std::make_shared<engine::display::StreamingImage>(width, height);
    _picture->x = x;
    _picture->y = y;
    _decoder = std::make_unique<engine::video::TheoraDecoder>();
    auto path = engine::files::pathFor(fileName, baseDir);
    const bool opened = path && _decoder->open(*path);
    if (opened) {
        _decoder->advance(0);  // the first frame, so the picture shows something before play
        refreshPicture();
    }
    return opened;
}

void VideoPlayer::render(engine::display::Group& group) {
    if (_picture) group.insert(_picture);
}

Json VideoPlayer::info() const {
    return _decoder ? _decoder->info() : Json::object();
}

bool VideoPlayer::audioMixin(std::string_view fileName, int channel) {
    auto path = engine::files::pathFor(fileName, _baseDir);
    if (!path || !engine::files::exists(*path)) return false;
    // The new track is loaded before the old one is disposed, so a failed load leaves the earlier
    // sound and channel in place.
    auto sound = engine::audio::instance().loadStream(*path, engine::audio::Report::Silent);
    if (!sound) return false;
    if (_sound) engine::audio::instance().dispose(_sound);
    _sound = std::move(sound);
    _channel = channel;
    return true;
}

void VideoPlayer::play() {
    if (_playing || _stopped) return;
    if (_sound) {
        auto& mixer = engine::audio::instance();
        int channel = _channel;
        // Pockle.Audio reserves every channel for its pools, so "any free channel" would find
        // none and the video would play silent; take any free channel, reserved or not.
        if (channel == 0) channel = mixer.findFreeChannel(0);
        if (channel == 0) channel = mixer.findFreeChannel(1);
        // When no channel was found this stays 0, and pause, resume and stop then leave the mixer
        // alone while the picture still plays.
        _channelInUse = channel ? mixer.play(_sound, {.channel = channel}).channel : 0;
    }
    _playing = true;
    startStep();
}

void VideoPlayer::pause() {
    if (!_playing) return;
    if (_channelInUse) engine::audio::instance().pause(_channelInUse);
    // The frame listener stays subscribed during a pause; step sees this flag and only keeps its
    // clock up to date.
    _playing = false;
    if (_decoder) _decoder->pause();
}

void VideoPlayer::resume() {
    if (_playing || _stopped) return;
    if (_channelInUse) engine::audio::instance().resume(_channelInUse);
    _playing = true;
    if (_decoder) _decoder->unpause();
}

void VideoPlayer::stop() {
    // Only the first stop counts: the release is already on its way.
    if (_stopped) return;
    _stopped = true;
    endStep();
    if (_channelInUse) engine::audio::instance().stop(_channelInUse);
    _channelInUse = 0;
    if (_sound) engine::audio::instance().dispose(_sound);
    _sound.reset();
    _playing = false;
    if (_decoder) _decoder->pause();
    // The timer holds a raw this, so it needs a way to tell that the player is gone. _alive is the
    // only strong reference, which makes the weak copy expire with the player.
    std::weak_ptr<int> alive = _alive;
    engine::runtime().timers().performWithDelay(kReleaseDelayMs, [this, alive](const Json&) {
        if (!alive.expired()) release();
    });
}

void VideoPlayer::release() {
    _decoder.reset();
    if (_picture) _picture->removeSelf();
    _picture.reset();
    if (_onEnded) {
        // Moved out and cleared before the call, so a callback that reaches this player again
        // cannot be called a second time.
        auto onEnded = std::move(_onEnded);
        _onEnded = nullptr;
        onEnded(_watchedToEnd);
    }
}

void VideoPlayer::startStep() {
    if (_frameListener) return;
    // Forgetting the old time makes the first step advance by 0 ms instead of by the time since
    // some earlier frame.
    _previousFrameTime.reset();
    _frameListener = engine::runtime().events().addEventListener("enterFrame", [this](const Json&) {
        step();
        return false;
    });
}

void VideoPlayer::endStep() {
    if (_frameListener) engine::runtime().events().removeEventListener(_frameListener);
    _frameListener = 0;
}

void VideoPlayer::step() {
    const double now = engine::runtime().timeMs();
    if (_playing) {
        const double dt = _previousFrameTime ? now - *_previousFrameTime : 0.0;
        if (_decoder) _decoder->advance(dt);
        refreshPicture();
        const bool decoding = _decoder && _decoder->isDecoding();
        const bool pastDuration = _durationMs && _decoder && _decoder->elapsedMs() >= *_durationMs;
        if (!decoding || pastDuration) {
            // A file that never opened was not watched; it still ends, so nothing waits on it.
            _watchedToEnd = _decoder && _decoder->isOpen();
            // _watchedToEnd is set before this because release reads it later; a stop called from
            // outside leaves it false.
            stop();
            return;
        }
    }
    // Updated while paused too. After a five second pause the next dt is one frame's time, not
    // 5000 ms, so the video goes on where it halted.
    _previousFrameTime = now;
}

void VideoPlayer::refreshPicture() {
    if (!_decoder || !_picture || !_decoder->isOpen()) return;
    // The decoder's version number changes with its picture, so frames that bring no new picture
    // skip the pixel update.
    if (_decoder->pictureVersion() == _shownVersion) return;
    _shownVersion = _decoder->pictureVersion();
    _picture->updatePixels(_decoder->width(), _decoder->height(), _decoder->rgba());
}

}  // namespace pockle
