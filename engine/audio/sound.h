#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine::audio {

// A loaded sound. Handles are shared: whoever holds one keeps the samples alive, and a channel
// playing it holds one too, so dropping a handle mid-play never frees samples under the mixer.
class Sound {
  public:
    Sound(std::string path, bool stream, double durationMs);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& path() const { return _path; }
    // Loaded as a stream (music, voice, background) rather than as an effect.
    bool isStream() const { return _stream; }
    // Length of one pass; 0 when the decoder could not tell.
    double durationMs() const { return _durationMs; }

    // The mixer's samples; null in the silent mode.
    Mix_Chunk* chunk() const { return _chunk; }
    void adoptChunk(Mix_Chunk* chunk);

  private:
    std::string _path;
    bool _stream;
    double _durationMs;
    Mix_Chunk* _chunk = nullptr;
};

using SoundHandle = std::shared_ptr<Sound>;

}  // namespace engine::audio
