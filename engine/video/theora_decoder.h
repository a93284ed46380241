#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/files.h"
#include "engine/json.h"

namespace engine::video {

// Decodes the Theora picture of an Ogg file, frame by frame as time is advanced, into RGBA of
// the picture region (the padded coded frame is cropped away). Knows whether the file carries a
// Vorbis sound track and decodes that whole on request. No clock of its own: the owner advances it.
class TheoraDecoder {
  public:
    TheoraDecoder();
    ~TheoraDecoder();
    TheoraDecoder(const TheoraDecoder&) = delete;
    TheoraDecoder& operator=(const TheoraDecoder&) = delete;

    // false (one "File error: " line) for a missing file or one without a Theora stream.
    bool open(const files::Path& path);
    void close();
    bool isOpen() const;

    // Picture region size and frame rate.
    int width() const { return _width; }
    int height() const { return _height; }
    double framesPerSecond() const { return _fps; }
    // "420", "422" or "444"; "" while closed.
    std::string format() const;
    bool hasVideo() const { return isOpen(); }
    bool hasAudio() const { return _hasAudio; }

    // Adds ms to the elapsed time (unless paused) and decodes up to the frame due then.
    // Answers whether the picture changed.
    bool advance(double ms);
    void pause() { _paused = true; }
    void unpause() { _paused = false; }
    bool isPaused() const { return _paused; }
    // Back to the first frame, elapsed 0.
    bool seekToStart();

    // Frames remain to be shown. False once the stream ran out (normally or cut short) at the
    // time a further frame was due.
    bool isDecoding() const { return isOpen() && !_exhausted; }
    double elapsedMs() const { return _elapsedMs; }
    // Index of the frame in rgba(); -1 while closed.
    int frameIndex() const { return _frame; }
    // width() * height() * 4 bytes, rows top down.
    const std::vector<std::uint8_t>& rgba() const { return _rgba; }
    // Grows whenever rgba() changes, so a texture knows when to upload again.
    std::uint64_t pictureVersion() const { return _version; }

    // {paused, format, hasAudio, hasVideo, isDecoding, elapsed, availableAudio, availableVideo}
    Json info() const;

    // The Vorbis track as interleaved signed 16-bit samples; false when there is none.
    bool decodeAudio(std::vector<std::int16_t>& samples, int& rate, int& channels) const;

  private:
    struct State;
    bool readHeaders();
    bool nextPacket(void* packet);
    bool readMore();
    void convert();

    std::unique_ptr<State> _s;
    files::Path _path;
    int _width = 0;
    int _height = 0;
    double _fps = 0;
    bool _hasAudio = false;
    bool _paused = false;
    bool _exhausted = false;
    bool _eof = false;
    double _elapsedMs = 0;
    int _frame = -1;
    int _decodedFrames = 0;
    std::uint64_t _version = 0;
    std::vector<std::uint8_t> _rgba;
};

}  // namespace engine::video
