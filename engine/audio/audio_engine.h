#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/sound.h"
#include "engine/files/files.h"
#include "engine/json.h"
#include "engine/runtime/events.h"

namespace engine::audio {

// What a play's listener is told once the play is over: completed when it played to its end
// (every loop), false when it was stopped, faded out, replaced on its channel or disposed.
struct Completion {
    int channel = 0;
    bool completed = false;
    SoundHandle sound;
    std::uint64_t source = 0;
    // {name: "audio", phase: "completed" | "stopped", completed, channel, source}
    Json toEvent() const;
};
using CompletionListener = std::function<void(const Completion&)>;

struct PlayOptions {
    int channel = 0;  // 0: the first free channel that is not reserved
    int loops = 0;    // extra passes; -1 loops until stopped
    int fadeInMs = 0;
    CompletionListener onComplete = nullptr;  // on the main thread, at the start of a later frame
};

// channel 0 means nothing played (no free channel, no sound, or the mixer refused).
struct PlayResult {
    int channel = 0;
    std::uint64_t source = 0;  // this play's playback source, for pitch
    explicit operator bool() const { return channel > 0; }
};

enum class Report { Print, Silent };

// The process-wide mixer: numbered channels (1..total), loaded and streamed sounds, volumes,
// fades, pause and completions. Listeners always run on the main thread through
// engine::runtime().post, never on the mixer's thread. Without an audio device it runs silent:
// channels then play for the sound's length on the runtime clock, so callers see the same
// answers and completions (also used by tests that need exact timing: openSilent).
class AudioEngine {
  public:
    static constexpr int kDefaultChannels = 32;

    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Opens the device; false (one printed line) when there is none, and the engine is silent.
    bool open(int channels = kDefaultChannels);
    void openSilent(int channels = kDefaultChannels);
    // Stops everything; listeners of running plays are told "stopped".
    void close();
    bool isOpen() const { return _backend != nullptr; }
    bool hasDevice() const;
    // What the first call that needs a channel opens when nothing is open: the device, or (in
    // the test binary) the silent channels, whose sounds end on the stepped clock and not on
    // a real-time mixer thread that a busy machine delays. open() still opens the device.
    void setOpensSilentByDefault(bool silent) { _silentByDefault = silent; }

    int totalChannels();
    // Channels 1..count are left out of automatic channel choice. Answers the count reserved.
    int reserveChannels(int count);
    int reservedChannels() const { return _reserved; }

    // Whole sounds (effects) and streamed sounds (music, voices, loops). WAV and OGG always;
    // MP3, Opus and FLAC where SDL2_mixer decodes them. Relative paths are below the resources.
    // Null (one "File error: " line unless Silent) when the file is missing or undecodable.
    SoundHandle loadSound(const files::Path& path, Report report = Report::Print);
    SoundHandle loadStream(const files::Path& path, Report report = Report::Print);
    // Interleaved signed 16-bit samples decoded elsewhere (a video's sound track).
    SoundHandle loadPcm(const std::vector<std::int16_t>& samples, int rate, int channels,
                        std::string_view label);
    // Stops every channel playing the sound and frees its samples; later plays of it do nothing.
    void dispose(const SoundHandle& sound);

    PlayResult play(const SoundHandle& sound, PlayOptions options = {});
    // channel 0: every channel.
    void stop(int channel = 0);
    void fadeOut(int channel, int ms);
    void pause(int channel = 0);
    void resume(int channel = 0);

    // Active: playing or paused.
    bool isChannelActive(int channel);
    bool isChannelPlaying(int channel);
    bool isChannelPaused(int channel);
    // From startChannel upwards (reserved channels included) or, with 0, the first free
    // channel that is not reserved; 0 when all are busy.
    int findFreeChannel(int startChannel = 0);
    // A channel playing the sound (the lowest), or 0.
    int channelOf(const SoundHandle& sound);
    int channelOfSource(std::uint64_t source) const;
    SoundHandle soundOn(int channel) const;
    int activeChannelCount();

    // Volumes from 0 to 1; channel 0 is the master volume. false for a channel out of range.
    bool setVolume(float volume, int channel = 0);
    float getVolume(int channel = 0);

    // Pitch of a running play. SDL2_mixer cannot resample a playing channel, so the value is
    // kept and answered but not heard. false when the source is not playing.
    bool setPitch(std::uint64_t source, float pitch);
    float getPitch(std::uint64_t source) const;

  private:
    struct Play {
        int channel;
        SoundHandle sound;
        CompletionListener listener;
        float pitch = 1;
    };
    struct Live {
        std::uint64_t playId = 0;
        bool stopping = false;
    };

    void ensureOpen();
    void attach(std::unique_ptr<AudioBackend> backend, int channels);
    bool validChannel(int channel) const { return channel >= 1 && channel <= _channels; }
    SoundHandle load(const files::Path& path, bool stream, Report report);
    void stopOne(int channel, int fadeMs);
    void onBackendFinished(int channel);
    void deliver(int channel, std::uint64_t playId, bool completed);

    std::unique_ptr<AudioBackend> _backend;
    bool _silentByDefault = false;
    int _channels = 0;
    int _reserved = 0;
    float _master = 1;
    std::vector<float> _volumes;          // index = channel
    std::vector<std::uint64_t> _current;  // index = channel, main thread's view
    std::map<std::uint64_t, Play> _plays;
    std::uint64_t _nextPlayId = 1;
    ListenerId _frameListener = 0;
    // Completions posted to the runtime check this, so none reaches an engine already gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);

    mutable std::mutex _liveMutex;  // _live is read by the mixer's thread
    std::vector<Live> _live;
};

AudioEngine& instance();

}  // namespace engine::audio
