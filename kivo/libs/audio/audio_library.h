#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/files/files.h"
#include "engine/json.h"
#include "engine/runtime/events.h"

namespace pockle {

class AudioGroup;
class Playlist;

// The four sound types by name: Pockle.Audio.Type.Music is "music".
struct SoundTypeNames {
    std::string_view SFX = "sfx";
    std::string_view Music = "music";
    std::string_view Voice = "voice";
    std::string_view Background = "background";
};

// A sound registered under a name. An empty (or unknown) type counts as an effect.
struct SoundDefinition {
    std::string name;  // set on registration
    std::string filename;
    std::string type;
    std::optional<engine::files::Base> baseDir;  // the resources when absent
};

struct AudioPlayOptions {
    // The channel volume for this play; replaced by type volume x factor when the sound has one.
    std::optional<double> volume = std::nullopt;
    int loops = 0;  // extra passes; -1 until stopped
    std::optional<double> pitch = std::nullopt;
    // Told once the play is over; Completion::completed is false when it was stopped.
    engine::audio::CompletionListener onComplete = nullptr;
};

struct AudioPlayback {
    int channel = 0;
    engine::audio::SoundHandle handle;
    std::uint64_t source = 0;  // the engine's playback source, for pitch
};

// Pockle.Audio: named sounds on the engine's channels, which it reserves and deals out into one
// pool per sound type (music first, then voice, background and the rest to effects), with type,
// channel and per-sound volumes, a master mute, groups and playlists. Expected failures
// (unregistered name, missing file, busy pool) make play answer nothing, silently.
class AudioLibrary {
  public:
    using Handle = engine::audio::SoundHandle;
    static constexpr SoundTypeNames Type{};

    static AudioLibrary& instance();
    AudioLibrary();

    // options: {channelCounts: {music, voice, background, sfx}}; music, voice and background 5
    // when absent, sfx whatever the engine's channels leave.
    void init(const Json& options = Json::object());

    // `register`: replaces a definition of the same name; loads it at once with loadNow.
    void registerSound(std::string_view name, SoundDefinition definition, bool loadNow = false);
    const SoundDefinition* getDefinition(std::string_view name) const;
    const SoundDefinition* getDefinition(const Handle& handle) const;
    std::optional<std::string> getSoundType(std::string_view name) const;
    std::optional<std::string> getSoundType(const Handle& handle) const;
    bool isFileRegistered(std::string_view filename) const;

    Handle load(std::string_view name);
    Handle get(std::string_view name) const;
    void unload(std::string_view name);

    std::optional<AudioPlayback> play(std::string_view name, AudioPlayOptions options = {},
                                      bool allowOverlap = false);
    std::optional<AudioPlayback> play(const Handle& handle, AudioPlayOptions options = {},
                                      bool allowOverlap = false);

    // Every channel at once; stopAll with a fade gives each channel its volume back afterwards.
    void stop();
    void stopAll(double fadeMs);
    // Every channel marked with the name.
    void stop(std::string_view name, double fadeMs = 0);
    void stop(int channel, double fadeMs = 0);

    // No target: playlists too, and the paused flag. A string is a type name, else a sound name.
    void pause();
    void pause(std::string_view typeOrName);
    void pause(int channel);
    void pause(const Handle& handle);
    void resume();
    void resume(std::string_view typeOrName);
    void resume(int channel);
    void resume(const Handle& handle);
    bool isPaused() const { return _paused; }
    void toggle();

    bool isPlaying(std::string_view name) const;
    std::optional<int> getChannel(std::string_view name) const;
    std::optional<int> getFreeChannel(std::string_view type) const;

    // Master volume; a type's volume (channels of its pool now playing take it); one channel's.
    void setVolume(double volume);
    void setVolume(double volume, std::string_view type);
    void setVolume(double volume, int channel);
    double getVolume() const;
    std::optional<double> getVolume(std::string_view type) const;
    std::optional<double> getVolume(int channel) const;

    void mute();
    void unmute();
    bool isMuted() const { return _savedMaster.has_value(); }
    void toggleMute();

    // The per-sound factor, kept under the registered name (a handle stands for its name).
    void setHandleVolume(std::string_view name, double factor = 0);
    void setHandleVolume(const Handle& handle, double factor = 0);
    std::optional<double> getHandleVolume(std::string_view name) const;
    std::optional<double> getHandleVolume(const Handle& handle) const;
    // The registered name whose loaded handle this is.
    std::optional<std::string> getHandleName(const Handle& handle) const;

    std::string registerGroup(std::string_view name, std::vector<std::string> sounds);
    AudioGroup* getGroup(std::string_view name) const;
    void loadGroup(std::string_view name);
    void unloadGroup(std::string_view name);

    std::shared_ptr<Playlist> registerPlaylist(std::string_view name, std::vector<std::string> sounds);
    std::shared_ptr<Playlist> getPlaylist(std::string_view name) const;

    // The engine's "system" event: on applicationExit every channel stops and every loaded
    // sound is released.
    bool system(const Json& event);

    // The channel table (index 0 unused): the sound last started on each channel, or nothing.
    const std::vector<std::optional<std::string>>& activeChannels() const { return _activeChannels; }
    int totalChannels() const { return static_cast<int>(_activeChannels.size()) - 1; }
    const std::vector<int>& pool(std::string_view type) const;

    void destroy();
    // Tests: a fresh library, as before init.
    void resetForTesting();

  private:
    enum PoolIndex { kMusic, kVoice, kBackground, kSfx, kPoolCount };

    static std::optional<PoolIndex> poolOfType(std::string_view type);
    PoolIndex poolOf(const SoundDefinition& definition) const;
    double typeVolumeOr1(PoolIndex pool) const;
    bool validChannel(int channel) const { return channel >= 1 && channel <= totalChannels(); }
    std::optional<AudioPlayback> playDefinition(const SoundDefinition& definition, AudioPlayOptions options,
                                                bool allowOverlap);
    std::optional<double> factorFor(const std::string& name, const Handle& handle) const;
    void applyChannelVolume(int channel, double volume);
    void markChannel(int channel, const std::string& name, std::uint64_t source);
    void freeChannel(int channel);
    void stopChannel(int channel, double fadeMs);
    void pauseChannels(std::string_view typeOrName, bool pausing);
    void releaseAll();

    std::map<std::string, SoundDefinition, std::less<>> _sounds;
    std::map<std::string, Handle, std::less<>> _handles;
    // Sounds whose file could not be loaded, each reported once a run.
    std::set<std::string, std::less<>> _missingReported;
    std::map<std::string, double, std::less<>> _factors;
    std::map<Handle, double> _handleFactors;  // loaded handles that belong to no registered name
    std::map<std::string, std::unique_ptr<AudioGroup>, std::less<>> _groups;
    std::map<std::string, std::shared_ptr<Playlist>, std::less<>> _playlists;
    std::vector<std::string> _playlistsPausedByUs;

    std::vector<std::optional<std::string>> _activeChannels{1};
    std::vector<std::uint64_t> _channelSources{0};  // the source of the play that marked a channel
    std::vector<std::uint64_t> _channelPlays{0};    // counts marks, so late timers see a newer play
    std::array<std::vector<int>, kPoolCount> _pools;
    std::map<std::string, double, std::less<>> _typeVolumes;
    std::map<int, double> _channelVolumes;
    std::optional<double> _savedMaster;
    bool _paused = false;
    engine::ListenerId _systemListener = 0;
};

}  // namespace pockle
