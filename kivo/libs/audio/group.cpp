/*
 * Passes every name to the library one by one, setting the loaded flag first, so it stays set even
 * when a sound yields no handle.
 */
#include "kivo/libs/audio/group.h"

#include "kivo/libs/audio/audio_library.h"

namespace pockle {

AudioGroup::AudioGroup(AudioLibrary& audio, std::string name, std::vector<std::string> sounds)
    : _audio(audio), _name(std::move(name)), _sounds(std::move(sounds)) {}

void AudioGroup::load() {
    _loaded = true;
    for (const auto& sound : _sounds) _audio.load(sound);
}

void AudioGroup::unload() {
    _loaded = false;
    for (const auto& sound : _sounds) _audio.unload(sound);
}

}  // namespace pockle
