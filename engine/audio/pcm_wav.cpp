/*
 * Builds a WAV file in memory, a 44-byte header and then the samples, writing each number low byte
 * first whatever the machine's own byte order.
 */
#include "engine/audio/pcm_wav.h"

namespace engine::audio {
namespace {
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
}  // namespace

std::string wavFromPcm(const std::vector<std::int16_t>& samples, int rate, int channels) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts everything after these first 8 bytes: 400 bytes of samples give 436.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 176400 and 4 for 44100 Hz stereo.
    put32(out, static_cast<std::uint32_t>(rate * channels * 2));
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace engine::audio
