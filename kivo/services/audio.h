#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json.h"
#include "kivo/core/subsystem.h"
#include "kivo/libs/audio/audio_library.h"
#include "kivo/libs/audio/playlist.h"

// The sound types by name: AudioType::Music is "music".
struct AudioType {
    static constexpr std::string_view SFX = "sfx";
    static constexpr std::string_view Music = "music";
    static constexpr std::string_view Voice = "voice";
    static constexpr std::string_view Background = "background";
};

// The framework's sounds: the registry of named sounds from the files below "game/audio" (the
// listing "fileListing.pockleAudio") and "audio.cfg", play by name with the overlap and subtitle
// rules, and once a frame the soundtracks (by area, location and stage) and each stage's looping
// sounds. Channels, volumes and playlists are the audio library's.
class Audio : public Subsystem {
  public:
    // What decides whether a soundtrack applies.
    struct Place {
        std::optional<std::string> area;
        std::optional<std::string> location;
        std::optional<std::string> stageID;  // none while no stage is current
        bool frontendOpen = false;
    };
    struct LoopingAnswer {
        bool plays = false;
        double factor = 0;
    };

    // Builds the registry and the playlists and applies the volume and mute settings.
    Audio();
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Registers the terminal commands "playSound" and "playPlaylist".
    void postInit() override;
    // The soundtracks, then the looping sounds.
    void update(double delta) override;
    void destroy() override;

    // One name with no options: what most callers need.
    virtual void play(std::string_view name) { play(name, pockle::AudioPlayOptions{}); }
    // options.volume becomes the sound's own factor, for this and every later play of it; the
    // other options go to the library. An effect plays over itself; any other sound is not
    // started again while it plays. Nothing for an unregistered name or without a channel.
    std::optional<pockle::AudioPlayback> play(std::string_view name, pockle::AudioPlayOptions options);
    // The same with the options as a record {volume, loops, pitch}, as the configuration files
    // and room scripts give them.
    virtual std::optional<pockle::AudioPlayback> play(std::string_view name, const Json& options);
    void play(const std::vector<std::string>& names, const pockle::AudioPlayOptions& options = {});
    void stop(std::string_view name, double fadeMs = 0);
    void stopAll();
    bool isPlaying(std::string_view name) const;

    // The library's master mute; the setting "audioMuted" is the front end's to write.
    void mute();
    void unmute();
    bool isMuted() const;
    void toggleMute();

    void playPlaylist(std::string_view name, pockle::PlaylistPlayOptions options = {});
    void stopPlaylist(std::string_view name);
    bool isPlaylistPlaying(std::string_view name) const;

    // stageName: "/" or "-" separated; the current stage's name when none is given.
    LoopingAnswer shouldLoopingSoundBePlayingInStage(std::string_view group,
                                                     std::optional<std::string_view> stageName = {}) const;
    bool shouldSoundBePlayingInStage(std::string_view sound,
                                     std::optional<std::string_view> stageName = {}) const;

    std::int64_t getTime() const { return _frames; }

    // Whether a soundtrack record applies at that place.
    static bool soundtrackApplies(const Json& soundtrack, const Place& place);
    // The sound name of a file by its path below its type folder ("hud/goBack.wav": "hud-goBack").
    static std::string soundName(std::string_view pathBelowType);
    // The listing records of the files below the folder (the resource root's "game/audio").
    static Json listSoundFiles(const std::string& resourceRoot);

    const Json& config() const { return _config; }

  private:
    Place currentPlace() const;
    void registerSounds();
    void registerPlaylists();
    void applySettings();
    void updateSoundtracks();
    void updateLoopingSounds();
    void playTrack(const std::string& soundtrack);
    bool trailerMode() const;
    double backgroundVolume() const;

    Json _config = Json::object();
    Json _subtitles = Json::object();
    std::int64_t _frames = 0;
    std::vector<std::pair<std::string, std::uint64_t>> _commands;
    // Looping sounds already reported as finding no channel, until one is found again.
    std::set<std::string> _unplaced;
    // Completion handlers hold this weakly: a track may end after the subsystem is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
