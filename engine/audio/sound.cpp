/*
 * Ties one mixer chunk to each sound: adopting a new chunk frees the previous one, and destruction
 * frees the last.
 */
#include "engine/audio/sound.h"

#include <SDL2/SDL_mixer.h>

namespace engine::audio {

Sound::Sound(std::string path, bool stream, double durationMs)
    : _path(std::move(path)), _stream(stream), _durationMs(durationMs) {}

Sound::~Sound() {
    if (_chunk) Mix_FreeChunk(_chunk);
}

void Sound::adoptChunk(Mix_Chunk* chunk) {
    if (_chunk) Mix_FreeChunk(_chunk);
    _chunk = chunk;
}

}  // namespace engine::audio
