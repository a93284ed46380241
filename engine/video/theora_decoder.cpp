/*
 * Reads an Ogg file in small chunks, turns its Theora packets into RGBA pictures and, on request,
 * its Vorbis packets into samples. open() parses the headers and decodes the first frame; after
 * that advance() works out which frame is due, pulls packets through nextPacket() and readMore(),
 * and calls convert() once for the newest picture. The libogg and libtheora state of the picture
 * lives in State, which is dropped on close. decodeAudio() shares none of it and reads the file
 * again from the start.
 */
#include "engine/video/theora_decoder.h"

#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log.h"

namespace engine::video {

// Owns the file and the library objects. The null pointers and streamReady mark what has been set
// up, so the destructor can run after open() failed at any stage.
struct TheoraDecoder::State {
    std::FILE* file = nullptr;
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    bool streamReady = false;
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;

    State() {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
    }
    ~State() {
        if (decoder) th_decode_free(decoder);
        if (setup) th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (streamReady) ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
        if (file) std::fclose(file);
    }
};

TheoraDecoder::TheoraDecoder() = default;
TheoraDecoder::~TheoraDecoder() = default;

bool TheoraDecoder::isOpen() const {
    return _s && _s->decoder;
}

// The pause state is left alone, and _version must go on growing, or a texture could take the next
// file's picture for one it already has.
void TheoraDecoder::close() {
    _s.reset();
    _width = _height = 0;
    _fps = 0;
    _hasAudio = false;
    _exhausted = _eof = false;
    _elapsedMs = 0;
    _frame = -1;
    _decodedFrames = 0;
    _rgba.clear();
}

bool TheoraDecoder::readMore() {
    if (_eof) return false;
    char* buffer = ogg_sync_buffer(&_s->sync, 4096);
    std::size_t n = std::fread(buffer, 1, 4096, _s->file);
    ogg_sync_wrote(&_s->sync, static_cast<long>(n));
    if (n == 0) _eof = true;
    return n > 0;
}

// Finds the Theora stream and feeds its headers to the library, leaving the stream at the first
// picture. False when the file ends before that, when no Theora stream begins, or on a damaged
// header.
bool TheoraDecoder::readHeaders() {
    State& s = *_s;
    ogg_page page;
    bool headersDone = false;
    bool bosPhase = true;
    int theoraHeaders = 0;
    while (!headersDone) {
        if (ogg_sync_pageout(&s.sync, &page) != 1) {
            if (!readMore()) return false;
            continue;
        }
        // In Ogg the opening pages of the streams come before other pages. Each gets a trial
        // stream, whose packet is only peeked at until its codec is recognised.
        if (bosPhase && ogg_page_bos(&page)) {
            ogg_stream_state test;
            ogg_stream_init(&test, ogg_page_serialno(&page));
            ogg_stream_pagein(&test, &page);
            ogg_packet packet;
            bool kept = false;
            if (ogg_stream_packetpeek(&test, &packet) == 1) {
                if (!s.streamReady && th_decode_headerin(&s.info, &s.comment, &s.setup, &packet) > 0) {
                    ogg_stream_packetout(&test, &packet);
                    // The copy takes over the buffers that test points to, so a kept test must not
                    // be cleared.
                    std::memcpy(&s.stream, &test, sizeof test);
                    s.streamReady = true;
                    kept = true;
                    theoraHeaders = 1;
                } else if (vorbis_synthesis_idheader(&packet)) {
                    _hasAudio = true;
                }
            }
            if (!kept) ogg_stream_clear(&test);
            continue;
        }
        bosPhase = false;
        if (!s.streamReady) return false;
        ogg_stream_pagein(&s.stream, &page);  // other streams' pages are refused by serial
        ogg_packet packet;
        while (ogg_stream_packetpeek(&s.stream, &packet) == 1) {
            // The result is above zero for a header, zero for the first picture packet and below
            // zero for an error.
            int r = th_decode_headerin(&s.info, &s.comment, &s.setup, &packet);
            if (r > 0) {
                ogg_stream_packetout(&s.stream, &packet);
                ++theoraHeaders;
            } else if (r == 0) {
                headersDone = true;  // the first picture packet stays queued
                break;
            } else {
                return false;
            }
        }
    }
    return theoraHeaders >= 3 && s.setup;
}

bool TheoraDecoder::open(const files::Path& path) {
    close();
    _path = path;
    _s = std::make_unique<State>();
    _s->file = std::fopen(path.c_str(), "rb");
    if (!_s->file) {
        print("File error: cannot open video " + path.string());
        _s.reset();
        return false;
    }
    if (!readHeaders() || !(_s->decoder = th_decode_alloc(&_s->info, _s->setup))) {
        print("File error: no Theora video in " + path.string());
        close();
        return false;
    }
    const th_info& ti = _s->info;
    _width = static_cast<int>(ti.pic_width);
    _height = static_cast<int>(ti.pic_height);
    _fps = ti.fps_numerator && ti.fps_denominator ? double(ti.fps_numerator) / ti.fps_denominator : 25.0;
    // convert() writes through a raw pointer, so the buffer must have its full size before
    // advance() runs.
    _rgba.assign(static_cast<std::size_t>(_width) * _height * 4, 0);
    advance(0);  // the first frame is on show before anything plays
    return true;
}

// Takes a packet already assembled, else a page already read, and goes to the file only when both
// run out. The packet's data belongs to the stream, so it must be used before the next call.
bool TheoraDecoder::nextPacket(void* out) {
    auto* packet = static_cast<ogg_packet*>(out);
    ogg_page page;
    while (true) {
        if (ogg_stream_packetout(&_s->stream, packet) == 1) return true;
        if (ogg_sync_pageout(&_s->sync, &page) == 1) {
            ogg_stream_pagein(&_s->stream, &page);
            continue;
        }
        if (!readMore()) return false;
    }
}

bool TheoraDecoder::advance(double ms) {
    if (!isOpen()) return false;
    if (!_paused && ms > 0) _elapsedMs += ms;
    // Frames count from 0: at 25 a second, 100 ms give 2.5, so frame 2 is due and the loop runs
    // until three are decoded. The small addend keeps a product such as 1.9999999999 from falling
    // back a frame.
    const int due = static_cast<int>(std::floor(_elapsedMs * _fps / 1000.0 + 1e-6));
    bool fresh = false;
    while (!_exhausted && _decodedFrames <= due) {
        ogg_packet packet;
        if (!nextPacket(&packet)) {
            _exhausted = true;
            break;
        }
        ogg_int64_t granule = 0;
        int r = th_decode_packetin(_s->decoder, &packet, &granule);
        // A damaged packet is not counted, so the next one takes its place in the count.
        if (r < 0 && r != TH_DUPFRAME) continue;  // damaged packet: keep the picture we have
        ++_decodedFrames;
        // TH_DUPFRAME raises the count but repeats the picture, so it asks for no conversion.
        if (r == 0) fresh = true;
    }
    if (fresh) {
        // Every due frame had to be decoded, since later ones build on earlier ones, but only the
        // last is converted.
        convert();
        _frame = _decodedFrames - 1;
        ++_version;
    } else if (_decodedFrames - 1 > _frame) {
        _frame = _decodedFrames - 1;  // duplicates of the picture on show
    }
    return fresh;
}

namespace {
inline std::uint8_t clampByte(int v) {
    return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}
}  // namespace

void TheoraDecoder::convert() {
    th_ycbcr_buffer buf;
    if (th_decode_ycbcr_out(_s->decoder, buf) != 0) return;
    const th_info& ti = _s->info;
    // Shifts that map a pixel to its chroma sample: 4:2:0 halves both directions, 4:2:2 only the
    // width, 4:4:4 neither.
    const int xdec = ti.pixel_fmt == TH_PF_444 ? 0 : 1;
    const int ydec = ti.pixel_fmt == TH_PF_420 ? 1 : 0;
    const int px = static_cast<int>(ti.pic_x), py = static_cast<int>(ti.pic_y);
    std::uint8_t* out = _rgba.data();
    for (int y = 0; y < _height; ++y) {
        const unsigned char* yRow = buf[0].data + (py + y) * buf[0].stride;
        // The crop offset is added before the shift, because chroma lines up with the coded frame:
        // with pic_y 1, row 5 uses chroma row 3 in 4:2:0.
        const unsigned char* uRow = buf[1].data + ((py + y) >> ydec) * buf[1].stride;
        const unsigned char* vRow = buf[2].data + ((py + y) >> ydec) * buf[2].stride;
        for (int x = 0; x < _width; ++x) {
            // BT.601, studio range, in 16.16 fixed point.
            int c = 76309 * (yRow[px + x] - 16);
            // Chroma is centred on 128, so a grey pixel has d and e at 0. Luma 16 then gives 0,
            // 235 gives 255, and 255 gives 278, which clampByte() holds at 255.
            int d = uRow[(px + x) >> xdec] - 128;
            int e = vRow[(px + x) >> xdec] - 128;
            *out++ = clampByte((c + 104597 * e + 32768) >> 16);
            *out++ = clampByte((c - 25675 * d - 53279 * e + 32768) >> 16);
            *out++ = clampByte((c + 132201 * d + 32768) >> 16);
            *out++ = 255;
        }
    }
}

// Reopens the file instead of seeking in it, which also starts the decoder afresh; a failure
// leaves it closed.
bool TheoraDecoder::seekToStart() {
    if (!isOpen()) return false;
    files::Path path = _path;
    bool paused = _paused;
    bool ok = open(path);
    _paused = paused;
    return ok;
}

std::string TheoraDecoder::format() const {
    if (!isOpen()) return "";
    switch (_s->info.pixel_fmt) {
        case TH_PF_422:
            return "422";
        case TH_PF_444:
            return "444";
        default:
            return "420";
    }
}

Json TheoraDecoder::info() const {
    return Json{{"paused", _paused},           {"format", format()},
                {"hasAudio", _hasAudio},       {"hasVideo", hasVideo()},
                {"isDecoding", isDecoding()},  {"elapsed", _elapsedMs},
                {"availableAudio", _hasAudio}, {"availableVideo", isDecoding()}};
}

// rate and channels are not written when there is no track or the file does not open, so they
// count only when this returns true.
bool TheoraDecoder::decodeAudio(std::vector<std::int16_t>& samples, int& rate, int& channels) const {
    samples.clear();
    if (!_hasAudio) return false;
    // A pass of its own over the file: only the Vorbis stream's packets, decoded to the end.
    std::FILE* file = std::fopen(_path.c_str(), "rb");
    if (!file) return false;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    ogg_stream_state stream;
    bool haveStream = false;
    vorbis_info vi;
    vorbis_comment vc;
    vorbis_info_init(&vi);
    vorbis_comment_init(&vc);
    vorbis_dsp_state dsp;
    vorbis_block block;
    bool synthesis = false;
    int headers = 0;
    bool failed = false;
    ogg_page page;
    ogg_packet packet;
    while (!failed) {
        if (ogg_sync_pageout(&sync, &page) != 1) {
            char* buffer = ogg_sync_buffer(&sync, 4096);
            std::size_t n = std::fread(buffer, 1, 4096, file);
            ogg_sync_wrote(&sync, static_cast<long>(n));
            if (n == 0) break;
            continue;
        }
        if (!haveStream && ogg_page_bos(&page)) {
            ogg_stream_state test;
            ogg_stream_init(&test, ogg_page_serialno(&page));
            ogg_stream_pagein(&test, &page);
            if (ogg_stream_packetpeek(&test, &packet) == 1 && vorbis_synthesis_idheader(&packet)) {
                std::memcpy(&stream, &test, sizeof test);
                haveStream = true;
            } else {
                ogg_stream_clear(&test);
            }
        } else if (haveStream) {
            ogg_stream_pagein(&stream, &page);
        }
        if (!haveStream) continue;
        while (ogg_stream_packetout(&stream, &packet) == 1) {
            if (headers < 3) {
                if (vorbis_synthesis_headerin(&vi, &vc, &packet) != 0) {
                    failed = true;
                    break;
                }
                // Vorbis has three headers, and the synthesis state can be built only from the
                // complete set.
                if (++headers == 3) {
                    vorbis_synthesis_init(&dsp, &vi);
                    vorbis_block_init(&dsp, &block);
                    synthesis = true;
                }
                continue;
            }
            if (vorbis_synthesis(&block, &packet) == 0) vorbis_synthesis_blockin(&dsp, &block);
            float** pcm = nullptr;
            int n;
            while ((n = vorbis_synthesis_pcmout(&dsp, &pcm)) > 0) {
                for (int i = 0; i < n; ++i)
                    for (int c = 0; c < vi.channels; ++c) {
                        // Clamped before scaling, since decoded values can pass 1.0: 1.2 becomes
                        // 32767 instead of overflowing 16 bits.
                        float v = std::clamp(pcm[c][i], -1.0f, 1.0f);
                        samples.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0f)));
                    }
                // Marks the samples as taken; without it vorbis_synthesis_pcmout() would hand out
                // the same ones for ever.
                vorbis_synthesis_read(&dsp, n);
            }
        }
    }
    rate = static_cast<int>(vi.rate);
    channels = vi.channels;
    // The block and synthesis state exist only after the third header, and are cleared before the
    // vorbis_info they refer to.
    if (synthesis) {
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    if (haveStream) ogg_stream_clear(&stream);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    ogg_sync_clear(&sync);
    std::fclose(file);
    return !failed && !samples.empty() && channels > 0;
}

}  // namespace engine::video
