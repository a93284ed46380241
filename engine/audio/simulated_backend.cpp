/*
 * Plays sounds in time only: no device is opened and no samples are kept, just each sound's
 * length. play() puts that length in the channel's slot, and update() moves the active slots along
 * by the time passed since the last call. A stop, a finished fade and the end of the last pass all
 * go through halt(), which calls the finished callback on the calling thread.
 */
#include <SDL2/SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>

#include "engine/audio/audio_backend.h"
#include "engine/runtime/runtime.h"

namespace engine::audio {
namespace {

std::string lowerExtension(const files::Path& path) {
    std::string ext = path.extension().string();
    // Taking unsigned char keeps bytes above 127 from reaching tolower as negative values, which
    // is undefined.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// Decodes far enough to know the length, so that silent channels end when the sound would.
bool probeDuration(const files::Path& path, double& ms, std::string& error) {
    if (!files::exists(path) || files::isDirectory(path)) {
        error = "no such file";
        return false;
    }
    const std::string ext = lowerExtension(path);
    if (ext == ".wav") {
        SDL_AudioSpec wavSpec;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(path.c_str(), &wavSpec, &buffer, &length)) {
            error = SDL_GetError();
            return false;
        }
        int frameBytes = (SDL_AUDIO_BITSIZE(wavSpec.format) / 8) * std::max<int>(1, wavSpec.channels);
        // Length is in bytes: 48000 bytes of 16-bit mono at 24000 Hz give 1000 ms.
        ms = wavSpec.freq > 0 ? 1000.0 * length / (double(wavSpec.freq) * frameBytes) : 0;
        SDL_FreeWAV(buffer);
        return true;
    }
    if (ext == ".ogg" || ext == ".oga") {
        OggVorbis_File vf;
        if (ov_fopen(path.c_str(), &vf) != 0) {
            error = "not an Ogg Vorbis file";
            return false;
        }
        // -1 asks for the total over the whole file. An error comes back negative and is turned
        // into length 0 below.
        double seconds = ov_time_total(&vf, -1);
        ov_clear(&vf);
        ms = seconds > 0 ? seconds * 1000.0 : 0;
        return true;
    }
    // Other formats are only decodable by the mixer; without one their length is unknown.
    ms = 0;
    return true;
}

class SimulatedBackend final : public AudioBackend {
  public:
    // One slot more than there are channels, so that channel numbers index directly and slot 0
    // stays unused.
    explicit SimulatedBackend(int channels) : _slots(static_cast<std::size_t>(channels) + 1) {
        // Starting from the present time keeps the first update() from counting all the time the
        // runtime had already been running.
        _lastMs = runtime().timeMs();
    }

    const char* name() const override { return "simulated"; }
    int channelCount() const override { return static_cast<int>(_slots.size()) - 1; }
    void setFinishedCallback(Finished finished) override { _finished = std::move(finished); }

    SoundHandle load(const files::Path& path, bool stream, std::string& error) override {
        double ms = 0;
        if (!probeDuration(path, ms, error)) return nullptr;
        return std::make_shared<Sound>(path.string(), stream, ms);
    }

    SoundHandle loadPcm(const std::vector<std::int16_t>& samples, int rate, int channels,
                        std::string_view label, std::string& error) override {
        if (rate <= 0 || channels <= 0) {
            error = "bad sample format";
            return nullptr;
        }
        // Dividing by channels first turns samples into frames, dropping an incomplete last one:
        // 88200 stereo samples at 44100 Hz are 44100 frames, or 1000 ms.
        double ms = 1000.0 * double(samples.size() / std::size_t(channels)) / rate;
        return std::make_shared<Sound>(std::string(label), true, ms);
    }

    bool play(int channel, const Sound& sound, int loops, int) override {
        Slot& s = _slots[channel];
        // Starts from a clean slot, since a fade left over from the previous sound would cut this
        // one short.
        s = Slot{};
        s.active = true;
        s.durationMs = sound.durationMs();
        s.loopsLeft = loops;
        return true;
    }
    void halt(int channel) override {
        Slot& s = _slots[channel];
        if (!s.active) return;
        // Cleared before the callback, so code called from it already sees the channel free, and a
        // second halt() does not report the same play again.
        s.active = false;
        s.paused = false;
        if (_finished) _finished(channel);
    }
    void fadeOut(int channel, int ms) override {
        Slot& s = _slots[channel];
        if (!s.active) return;
        if (ms <= 0) return halt(channel);
        // Only the time is kept, as there is no volume to lower; update() halts the channel when
        // it runs out.
        s.fadeLeftMs = ms;
    }
    void pause(int channel) override {
        if (_slots[channel].active) _slots[channel].paused = true;
    }
    void resume(int channel) override { _slots[channel].paused = false; }
    bool isActive(int channel) const override { return _slots[channel].active; }
    bool isPaused(int channel) const override { return _slots[channel].active && _slots[channel].paused; }
    void setVolume(int, float) override {}
    void setMasterVolume(float) override {}

    void update(double nowMs) override {
        // A clock that went back counts as no time passed, so positions never move backwards.
        double dt = std::max(0.0, nowMs - _lastMs);
        _lastMs = nowMs;
        for (int c = 1; c < static_cast<int>(_slots.size()); ++c) {
            Slot& s = _slots[c];
            if (!s.active || s.paused) continue;
            if (s.fadeLeftMs >= 0) {
                // A 30 ms fade with 16 ms frames goes to 14, then to -2, and halts on the second
                // frame.
                s.fadeLeftMs -= dt;
                if (s.fadeLeftMs <= 0) {
                    halt(c);
                    continue;
                }
            }
            s.positionMs += dt;
            // A loop, because one long frame can cover several passes. For a 100 ms sound with 2
            // extra passes, a 250 ms step leaves position 50 and no passes left, so it ends 50 ms
            // later.
            while (s.active && s.positionMs >= s.durationMs) {
                // A sound of length 0 with no extra passes also ends here, at its first update
                // while not paused.
                if (s.loopsLeft == 0) {
                    halt(c);
                    break;
                }
                // Subtracting a length of 0 would never bring the position down, and the loop
                // would not end.
                if (s.durationMs <= 0) break;  // endless loop of an unknown length: just keeps going
                // A negative count is left as it is, so such a sound repeats until it is halted.
                if (s.loopsLeft > 0) --s.loopsLeft;
                s.positionMs -= s.durationMs;
            }
        }
    }

  private:
    struct Slot {
        bool active = false;
        bool paused = false;
        double durationMs = 0;
        double positionMs = 0;
        // Below zero means that no fade is running.
        double fadeLeftMs = -1;
        int loopsLeft = 0;
    };
    std::vector<Slot> _slots;
    double _lastMs = 0;
    Finished _finished;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSimulatedBackend(int channels) {
    return std::make_unique<SimulatedBackend>(channels);
}

}  // namespace engine::audio
