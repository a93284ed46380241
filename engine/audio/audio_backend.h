#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/files/files.h"

namespace engine::audio {

// What the audio engine needs from a mixer. Channels are numbered from 1. The finished callback
// may be called from any thread (the mixer's own, or the caller's inside halt).
class AudioBackend {
  public:
    using Finished = std::function<void(int channel)>;

    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual int channelCount() const = 0;
    virtual void setFinishedCallback(Finished finished) = 0;

    // Decodes a file; null with the reason in error when it cannot.
    virtual SoundHandle load(const files::Path& path, bool stream, std::string& error) = 0;
    // Interleaved signed 16-bit samples.
    virtual SoundHandle loadPcm(const std::vector<std::int16_t>& samples, int rate, int channels,
                                std::string_view label, std::string& error) = 0;

    virtual bool play(int channel, const Sound& sound, int loops, int fadeInMs) = 0;
    virtual void halt(int channel) = 0;
    virtual void fadeOut(int channel, int ms) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    // Playing or paused.
    virtual bool isActive(int channel) const = 0;
    virtual bool isPaused(int channel) const = 0;
    virtual void setVolume(int channel, float volume) = 0;
    virtual void setMasterVolume(float volume) = 0;
    // Called once per frame with the runtime clock.
    virtual void update(double nowMs) = 0;
};

// SDL2_mixer on the default (or SDL_AUDIODRIVER) device; null when no device opens.
std::unique_ptr<AudioBackend> openMixerBackend(int channels, std::string& error);
// No device: channels run on the runtime clock, so every call still answers and completions
// still arrive, in stepped frames. Also what deterministic tests use.
std::unique_ptr<AudioBackend> makeSimulatedBackend(int channels);

}  // namespace engine::audio
