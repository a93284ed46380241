/*
 * Starts tracks through the audio library and moves on from their completion callbacks: a track
 * that plays to its end either restarts (simultaneous mode) or leads to next(), which stops, picks
 * an index and calls play(). One volume factor serves all tracks and is multiplied by each track's
 * type volume before it reaches a channel. A fade animates a separate value, which the enterFrame
 * listener copies into that factor. Track and fade callbacks hold weak pointers, so a shared_ptr
 * must own the playlist before it plays or fades.
 */
#include "kivo/libs/audio/playlist.h"

#include <utility>

#include "engine/runtime/runtime.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/random/random_library.h"

namespace pockle {

// The value a volume change animates; the runtime's transitions drive it by name.
class Playlist::AnimatedValue : public engine::PropertyTarget {
  public:
    explicit AnimatedValue(double v) : value(v) {}
    bool hasProperty(std::string_view name) const override { return name == "value"; }
    Json get(std::string_view name) const override { return name == "value" ? Json(value) : Json(); }
    bool set(std::string_view name, const Json& v) override {
        if (name != "value" || !v.is_number()) return false;
        value = v.get<double>();
        return true;
    }
    double value;
};

Playlist::Playlist(AudioLibrary& audio, std::string name, std::vector<std::string> tracks)
    : _audio(audio), _name(std::move(name)), _tracks(std::move(tracks)) {
    _frameListener = engine::runtime().events().addEventListener(
        "enterFrame", [this](const Json& e) { return enterFrame(e); });
}

Playlist::~Playlist() {
    destroy();
}

// Can run twice, by hand and from the destructor; the zeroed id makes the second pass skip the
// removal. The listener captures a bare this, so it must be gone before the object is.
void Playlist::destroy() {
    cancelVolumeChange();
    if (_frameListener) engine::runtime().events().removeEventListener(_frameListener);
    _frameListener = 0;
}

const std::string* Playlist::currentTrack() const {
    // setTrackIndex() takes any number, so the range is checked here; callers treat null as
    // nothing to act on.
    if (!_index || *_index < 1 || *_index > static_cast<int>(_tracks.size())) return nullptr;
    return &_tracks[static_cast<std::size_t>(*_index - 1)];
}

// A track with no type, or not registered, uses the effects volume; a type with no volume set
// counts as 1.
double Playlist::typeVolumeOf(const std::string& track) const {
    const std::string type = _audio.getSoundType(track).value_or("");
    const auto volume = _audio.getVolume(type.empty() ? AudioLibrary::Type.SFX : std::string_view(type));
    return volume.value_or(1.0);
}

double Playlist::trackVolume(const std::string& track) const {
    return isMuted() ? 0.0 : _volume * typeVolumeOf(track);
}

void Playlist::startTrack(const std::string& track) {
    AudioPlayOptions options;
    options.volume = trackVolume(track);
    std::weak_ptr<Playlist> weak = weak_from_this();
    options.onComplete = [weak, track](const engine::audio::Completion& completion) {
        if (auto self = weak.lock()) self->onTrackEnded(track, completion);
    };
    // When play answers nothing, no channel is recorded and later volume changes skip this track.
    if (auto played = _audio.play(track, std::move(options))) _channels[played->handle] = played->channel;
}

void Playlist::onTrackEnded(const std::string& track, const engine::audio::Completion& completion) {
    if (!completion.completed) return;  // stopped tracks never advance the playlist
    if (_onComplete) {
        auto callback = _onComplete;  // it may start the playlist again and replace the rule
        callback();
    }
    if (_simultaneousMode)
        startTrack(track);
    else
        next();
}

void Playlist::play(PlaylistPlayOptions options) {
    // A fade still running would overwrite the volume set below on the next frame.
    cancelVolumeChange();
    _playing = true;
    _paused = false;
    setVolume(options.volume.value_or(_volume));
    if (!_index) _index = _randomMode ? random() : 1;
    // Replaced on every play, so the plain play() made by next() or previous() clears the
    // callback; simultaneous restarts bypass play() and keep it.
    _onComplete = std::move(options.onComplete);
    if (_simultaneousMode) {
        for (const auto& track : _tracks) startTrack(track);
    } else if (const std::string* track = currentTrack()) {
        startTrack(*track);
    }
}

void Playlist::pause() {
    if (_simultaneousMode) {
        for (const auto& track : _tracks) _audio.pause(track);
    } else if (const std::string* track = currentTrack()) {
        _audio.pause(*track);
    }
    _paused = true;
    _playing = false;
}

void Playlist::resume() {
    if (_simultaneousMode) {
        for (const auto& track : _tracks) _audio.resume(track);
        // Same volume as a fresh start: type volume and mute count here too.
        for (const auto& track : _tracks)
            if (!_audio.isPlaying(track)) startTrack(track);
    } else if (const std::string* track = currentTrack()) {
        _audio.resume(*track);
    }
    _paused = false;
    _playing = true;
}

void Playlist::stop() {
    if (_simultaneousMode) {
        for (const auto& track : _tracks) _audio.stop(track);
    } else if (const std::string* track = currentTrack()) {
        _audio.stop(*track);
    }
    _playing = false;
}

void Playlist::toggle() {
    if (_paused)
        resume();
    else
        pause();
}

void Playlist::mute() {
    if (isMuted()) return;  // keep the first saved volume, so unmute always restores it
    _savedVolume = _volume;
    setVolume(0);
}

void Playlist::unmute() {
    if (!_savedVolume) return;
    const double saved = *_savedVolume;
    _savedVolume.reset();
    setVolume(saved);
}

void Playlist::toggleMute() {
    if (isMuted())
        unmute();
    else
        mute();
}

void Playlist::next() {
    // Must come before the index moves, since stop() acts on the current track. The stopped
    // track's completion is ignored by onTrackEnded(), so it doesn't advance a second time.
    stop();
    if (_randomMode)
        _index = random();
    else
        incrementTrackIndex(1);
    play();
}

void Playlist::previous() {
    stop();
    if (_randomMode)
        _index = random();
    else
        incrementTrackIndex(-1);
    play();
}

void Playlist::incrementTrackIndex(int step) {
    const int count = static_cast<int>(_tracks.size());
    if (count == 0) return;
    // An unset index counts as 0. With 3 tracks, a step of 1 from 3 gives 4 and wraps to 1; a step
    // of -1 from 1 gives 0 and wraps to 3.
    int index = _index.value_or(0) + step;
    if (index > count) index = 1;
    if (index < 1) index = count;
    _index = index;
}

void Playlist::setTrackIndex(std::optional<int> index) {
    if (index) _index = index;
}

// Fisher-Yates from the back, with 1-based draws. The index stays put, so it may name a different
// track afterwards.
void Playlist::shuffle() {
    auto& random = RandomLibrary::instance();
    for (std::size_t i = _tracks.size(); i >= 2; --i) {
        const auto j = static_cast<std::size_t>(random.inRange(1, static_cast<std::int64_t>(i)));
        std::swap(_tracks[i - 1], _tracks[j - 1]);
    }
}

int Playlist::random() {
    const int count = static_cast<int>(_tracks.size());
    // With a single track the loop below could never draw anything but the current index 1.
    if (count < 2) return count;
    auto& random = RandomLibrary::instance();
    for (;;) {
        const int drawn = static_cast<int>(random.inRange(1, count));
        if (!_index || drawn != *_index) return drawn;
    }
}

// An equal value returns early, so channels aren't touched. Otherwise a factor of 0.5 with a type
// volume of 0.8 sets the channel to 0.4.
void Playlist::setVolume(double volume) {
    if (volume == _volume) return;
    _volume = volume;
    for (const auto& [handle, channel] : _channels) {
        const auto track = _audio.getHandleName(handle);
        const double typeVolume = track ? typeVolumeOf(*track) : 1.0;
        _audio.setVolume(volume * typeVolume, channel);
    }
}

void Playlist::changeVolume(double target, double timeMs, std::function<void()> atZero) {
    cancelVolumeChange();
    const std::string* track = currentTrack();
    if (!track) return;
    const std::string type = _audio.getSoundType(*track).value_or("");
    if (!_audio.getVolume(type.empty() ? AudioLibrary::Type.SFX : std::string_view(type))) return;

    // The playlist's factor is animated; setVolume multiplies each channel by its type volume,
    // so the heard level moves from volume x type to target x type without a jump at the end.
    _animated = std::make_shared<AnimatedValue>(_volume);
    engine::TransitionParams params;
    params.time = timeMs;
    params.values = {{"value", target}};
    std::weak_ptr<Playlist> weak = weak_from_this();
    params.onComplete = [weak, target, atZero = std::move(atZero)] {
        auto self = weak.lock();
        if (!self) return;
        // Both fields are cleared before atZero runs, so a new fade started from it isn't wiped
        // out here.
        self->_animated.reset();
        self->_transition = 0;
        self->setVolume(target);
        if (target == 0 && atZero) atZero();
    };
    _transition = engine::runtime().transitions().to(_animated, std::move(params));
}

// The volume stays at whatever the last frame applied; it jumps neither to the target nor back.
void Playlist::cancelVolumeChange() {
    if (_transition) engine::runtime().transitions().cancel(_transition);
    _transition = 0;
    _animated.reset();
}

bool Playlist::enterFrame(const Json&) {
    if (_animated) setVolume(_animated->value);
    return false;
}

}  // namespace pockle
