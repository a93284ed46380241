#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

// A RIFF/WAVE image of interleaved signed 16-bit samples, for handing decoded audio to a
// decoder that reads files.
std::string wavFromPcm(const std::vector<std::int16_t>& samples, int rate, int channels);

}  // namespace engine::audio
