/*
 * Moves pictures between image files and the premultiplied RGBA bytes that textures hold, with
 * SDL_image doing the coding. Loading converts whatever surface the decoder gives to one pixel
 * format, packs its rows and premultiplies them. Saving goes the other way on a copy: it divides
 * the alpha out, encodes into memory through a small write-only stream, and only then touches the
 * disk.
 */
#include "engine/render/image_io.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>

#include "engine/log.h"

namespace engine::render {

namespace {
// An SDL stream that appends whatever is written to a byte buffer.
SDL_RWops* bufferWriter(std::string& out) {
    // The stream keeps only the address of out, so the string must outlive it. Its own close
    // function frees it.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<std::string*>(ctx->hidden.unknown.data1)->size();
    };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        // Encoders only ask where they are; appending is all this stream does.
        auto end = static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
        // Only requests that leave the position alone succeed: with 100 bytes written, 0 from the
        // current place or the end, or 100 from the start, returns 100.
        if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) return end;
        if (whence == RW_SEEK_SET && offset == end) return end;
        return SDL_SetError("an append-only stream cannot seek");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of objects written here, not of bytes.
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

std::string lowerExtension(const files::Path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}
}  // namespace

std::optional<DecodedImage> decodeImageFile(const files::Path& path, bool report) {
    if (!files::exists(path)) {
        if (report) files::reportError("cannot load image", path, "no such file");
        return std::nullopt;
    }
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        if (report) files::reportError("cannot decode image", path, IMG_GetError());
        return std::nullopt;
    }
    // On a little-endian machine this format lies in memory as R, G, B, A, the order in which the
    // renderer uploads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        if (report) files::reportError("cannot decode image", path, SDL_GetError());
        return std::nullopt;
    }
    // A surface may pad its rows out to pitch bytes, so they are copied one by one into a buffer
    // without gaps.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&px[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    premultiply(px);
    return DecodedImage{w, h, std::move(px)};
}

std::optional<std::pair<int, int>> pngSize(const files::Path& path) {
    std::ifstream in(path, std::ios::binary);
    // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
    // name, then 4 each for width and height. A shorter file fails the read.
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return std::nullopt;
    auto big = [&](int at) {
        // PNG stores numbers with the high byte first: bytes 0, 0, 2, 128 give 2 * 256 + 128 =
        // 640.
        return static_cast<std::uint32_t>(head[at]) << 24 | static_cast<std::uint32_t>(head[at + 1]) << 16 |
               static_cast<std::uint32_t>(head[at + 2]) << 8 | head[at + 3];
    };
    const std::uint32_t w = big(16), h = big(20);
    // What the decoder would refuse is left to it, and to its line.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
    return std::pair<int, int>{static_cast<int>(w), static_cast<int>(h)};
}

void prepareImageDecoding() {
    // The initialiser of a local static runs once, even when several threads arrive together;
    // later calls do nothing.
    static const bool ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)ready;
}

std::shared_ptr<Texture> loadImageFile(const files::Path& path) {
    auto image = decodeImageFile(path);
    if (!image) return nullptr;
    return Texture::fromPixels(image->width, image->height, std::move(image->pixels));
}

bool saveImageFile(const Texture& texture, const files::Path& path) {
    if (texture.kind() != Texture::Kind::Pixels || texture.pixels().empty()) {
        files::reportError("cannot save image", path, "nothing was captured");
        return false;
    }
    // A copy, because PNG wants straight alpha while the texture must stay premultiplied.
    std::vector<std::uint8_t> px = texture.pixels();
    unpremultiply(px);
    // The surface borrows the memory of px, which must therefore stay alive and unresized until
    // the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), texture.width(), texture.height(), 32,
                                                        texture.width() * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        files::reportError("cannot save image", path, SDL_GetError());
        return false;
    }
    // Encoded in memory and written atomically: a failed save leaves an earlier file whole.
    std::string encoded;
    SDL_RWops* rw = bufferWriter(encoded);
    if (!rw) {
        SDL_FreeSurface(s);
        files::reportError("cannot save image", path, SDL_GetError());
        return false;
    }
    std::string ext = lowerExtension(path);
    // The argument 1 hands the stream over: SDL_image closes it, which frees rw, so it must not be
    // closed again here.
    int rc = (ext == ".jpg" || ext == ".jpeg") ? IMG_SaveJPG_RW(s, rw, 1, 90) : IMG_SavePNG_RW(s, rw, 1);
    SDL_FreeSurface(s);
    if (rc != 0 || encoded.empty()) {
        files::reportError("cannot save image", path, IMG_GetError());
        return false;
    }
    std::error_code ec;
    // The error code keeps a failed creation from throwing; the write below then decides the
    // result.
    if (path.has_parent_path() && !files::exists(path.parent_path()))
        std::filesystem::create_directories(path.parent_path(), ec);
    return files::writeAtomic(path, encoded);
}

}  // namespace engine::render
