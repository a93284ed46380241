#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/runtime/events.h"
#include "engine/runtime/transitions.h"

namespace pockle {

class AudioLibrary;

struct PlaylistPlayOptions {
    std::optional<double> volume = std::nullopt;
    // Called when a track started under this play ends by playing to its end.
    std::function<void()> onComplete = nullptr;
};

// Registered sound names played one after another (in order or at random), or all at once with
// each track restarting when it ends. Indexes are 1-based. Made only by
// AudioLibrary::registerPlaylist; listens to "enterFrame" from creation until destroy.
class Playlist : public std::enable_shared_from_this<Playlist> {
  public:
    Playlist(AudioLibrary& audio, std::string name, std::vector<std::string> tracks);
    ~Playlist();
    Playlist(const Playlist&) = delete;
    Playlist& operator=(const Playlist&) = delete;

    void play(PlaylistPlayOptions options = {});
    void pause();
    void resume();
    void stop();
    void toggle();
    bool isPaused() const { return _paused; }
    bool isPlaying() const { return _playing; }

    void mute();
    void unmute();
    bool isMuted() const { return _savedVolume.has_value(); }
    void toggleMute();

    void next();
    void previous();
    void incrementTrackIndex(int step = 1);
    void setTrackIndex(std::optional<int> index);
    std::optional<int> getTrackIndex() const { return _index; }
    void shuffle();

    void enableRandomMode() { _randomMode = true; }
    void disableRandomMode() { _randomMode = false; }
    bool isRandomModeEnabled() const { return _randomMode; }
    void enableSimultaneousMode() { _simultaneousMode = true; }
    void disableSimultaneousMode() { _simultaneousMode = false; }
    bool isSimultaneousModeEnabled() const { return _simultaneousMode; }

    // The playlist's own factor (0 to 1); its channels play at factor x their track's type volume.
    void setVolume(double volume);
    double getVolume() const { return _volume; }
    // Moves the volume to target over timeMs; atZero is called at the end when target is 0.
    // Nothing happens while the current track's type has no volume set.
    void changeVolume(double target, double timeMs, std::function<void()> atZero = nullptr);
    void cancelVolumeChange();
    bool isChangingVolume() const { return _transition != 0; }

    // A track index other than the current one (with two tracks or more); else the track count.
    int random();

    bool enterFrame(const Json& event);
    void destroy();

    const std::string& name() const { return _name; }
    const std::vector<std::string>& tracks() const { return _tracks; }
    // Every channel a track of this playlist was last started on, by the track's handle.
    const std::map<engine::audio::SoundHandle, int>& channels() const { return _channels; }

  private:
    class AnimatedValue;

    const std::string* currentTrack() const;
    double typeVolumeOf(const std::string& track) const;
    double trackVolume(const std::string& track) const;
    void startTrack(const std::string& track);
    void onTrackEnded(const std::string& track, const engine::audio::Completion& completion);

    AudioLibrary& _audio;
    std::string _name;
    std::vector<std::string> _tracks;
    std::optional<int> _index;
    std::map<engine::audio::SoundHandle, int> _channels;
    bool _paused = true;
    bool _playing = false;
    double _volume = 1;
    bool _randomMode = false;
    bool _simultaneousMode = false;
    std::optional<double> _savedVolume;
    std::shared_ptr<AnimatedValue> _animated;
    engine::TransitionId _transition = 0;
    std::function<void()> _onComplete;  // the completion rule of the latest play
    engine::ListenerId _frameListener = 0;
};

}  // namespace pockle
