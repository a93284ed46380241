/*
 * Runs the audio backend interface on SDL2_mixer, decoding files and raw samples whole into
 * chunks. Callers number channels from 1 and the mixer from 0, so calls subtract one and
 * channelDone() adds it back. The mixer's finished hook is a plain function, so it reaches the
 * backend through gMixer, which allows for one backend at a time. openMixerBackend() sets up SDL
 * audio and the device, then hands them to the object, whose destructor takes them down.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/audio/pcm_wav.h"

namespace engine::audio {
namespace {

class MixerBackend;
// Atomic because channelDone() may read it on the mixer's thread while the constructor or
// destructor writes it.
std::atomic<MixerBackend*> gMixer{nullptr};

int toMix(float volume) {
    // Scales to the mixer's 0 to 128 and rounds to the nearest step: 0.3 gives 38.4, so 38.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerBackend final : public AudioBackend {
  public:
    MixerBackend(int channels) : _channels(channels) {
        // Chunks are converted to the device's format when loaded, so adopt() needs that format to
        // work out their length.
        Mix_QuerySpec(&_rate, &_format, &_outChannels);
        gMixer = this;
        Mix_ChannelFinished(&MixerBackend::channelDone);
    }
    ~MixerBackend() override {
        // Unhooked before halting, so tearing down reports no completions; an owner that wants
        // them halts the channels first.
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        gMixer = nullptr;
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "mixer"; }
    int channelCount() const override { return _channels; }
    void setFinishedCallback(Finished finished) override { _finished = std::move(finished); }

    SoundHandle load(const files::Path& path, bool stream, std::string& error) override {
        // Decodes the whole file whatever stream says; the flag is only passed on to the Sound.
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            error = Mix_GetError();
            return nullptr;
        }
        return adopt(chunk, path.string(), stream);
    }

    SoundHandle loadPcm(const std::vector<std::int16_t>& samples, int rate, int channels,
                        std::string_view label, std::string& error) override {
        std::string wav = wavFromPcm(samples, rate, channels);
        // This wraps the bytes without copying them, so wav must live until the load below has
        // returned. The 1 there makes the mixer close the wrapper, also on failure.
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            error = Mix_GetError();
            return nullptr;
        }
        return adopt(chunk, std::string(label), true);
    }

    bool play(int channel, const Sound& sound, int loops, int fadeInMs) override {
        if (!sound.chunk()) return false;
        int got = fadeInMs > 0 ? Mix_FadeInChannel(channel - 1, sound.chunk(), loops, fadeInMs)
                               : Mix_PlayChannel(channel - 1, sound.chunk(), loops);
        return got >= 0;
    }
    void halt(int channel) override { Mix_HaltChannel(channel - 1); }
    void fadeOut(int channel, int ms) override { Mix_FadeOutChannel(channel - 1, ms); }
    void pause(int channel) override { Mix_Pause(channel - 1); }
    void resume(int channel) override { Mix_Resume(channel - 1); }
    bool isActive(int channel) const override { return Mix_Playing(channel - 1) != 0; }
    bool isPaused(int channel) const override { return Mix_Paused(channel - 1) != 0; }
    void setVolume(int channel, float volume) override { Mix_Volume(channel - 1, toMix(volume)); }
    void setMasterVolume(float volume) override { Mix_MasterVolume(toMix(volume)); }
    // The mixer keeps its own time, so the runtime clock is not needed.
    void update(double) override {}

  private:
    static void channelDone(int channel) {
        MixerBackend* self = gMixer.load();
        if (self && self->_finished) self->_finished(channel + 1);
    }

    SoundHandle adopt(Mix_Chunk* chunk, std::string label, bool stream) {
        int bytesPerFrame = (SDL_AUDIO_BITSIZE(_format) / 8) * std::max(1, _outChannels);
        // alen counts bytes after conversion. At 44100 Hz in 16-bit stereo a frame is 4 bytes, so
        // 352800 bytes last 2000 ms.
        double ms =
            _rate > 0 && bytesPerFrame > 0 ? 1000.0 * chunk->alen / (double(_rate) * bytesPerFrame) : 0;
        auto sound = std::make_shared<Sound>(std::move(label), stream, ms);
        sound->adoptChunk(chunk);
        return sound;
    }

    int _channels;
    int _rate = 0;
    Uint16 _format = AUDIO_S16SYS;
    int _outChannels = 2;
    Finished _finished;
};

}  // namespace

std::unique_ptr<AudioBackend> openMixerBackend(int channels, std::string& error) {
    // Each failure below undoes the steps before it, so a null result leaves nothing open for the
    // caller to close.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The result is not checked: a missing decoder does not keep the device from opening, and
    // files that need it fail in load().
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_OPUS | MIX_INIT_FLAC);
    // The dummy driver of headless runs plays nothing, and its thread sleeps a buffer at a time:
    // closing the device waits for that sleep, so a short buffer closes at once.
    const char* driver = SDL_GetCurrentAudioDriver();
    // At 44100 Hz, 128 samples last about 3 ms and 1024 about 23 ms.
    const int samples = driver && std::string_view(driver) == "dummy" ? 128 : 1024;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, samples) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The mixer starts with 8 channels of its own, so the wanted number has to be set before any
    // higher one is used.
    Mix_AllocateChannels(channels);
    // The mixer marks a paused channel with the tick count, so a pause at tick 0 would not hold.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    return std::make_unique<MixerBackend>(channels);
}

}  // namespace engine::audio
