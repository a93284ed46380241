/*
 * Holds pictures on the CPU and manages when their bytes are dropped and how they come back. A
 * picture that can be had again may give up its pixels after upload and keep an alpha mask for hit
 * tests; pixels() restores them on demand, from the mask for white pictures or else by running the
 * source. Replacing a picture raises its version, which makes the renderer upload it, while
 * restoring one does not. Destruction only queues the id, so that the renderer can delete the GPU
 * side later.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "engine/log.h"

namespace engine::render {

namespace {
// Ids are not reused, so the renderer's table, which is keyed by them, cannot take a new texture
// for a dead one whose entry is still there.
std::atomic<std::uint64_t> nextId{1};
TextureFilter& filterSetting() {
    static TextureFilter f = TextureFilter::Linear;
    return f;
}
// Textures held by other statics die at exit after this list may be gone; they then skip it.
struct ReleasedList {
    // Guards ids, since a texture can be destroyed on one thread while another collects the list.
    std::mutex mutex;
    std::vector<std::uint64_t> ids;
    static inline bool alive = false;
    ReleasedList() { alive = true; }
    ~ReleasedList() { alive = false; }
};
ReleasedList& releasedList() {
    static ReleasedList r;
    return r;
}
}  // namespace

void setDefaultTextureFilter(TextureFilter filter) {
    filterSetting() = filter;
}
TextureFilter defaultTextureFilter() {
    return filterSetting();
}

namespace {

// Source spans [i * scale, (i + 1) * scale) with their weights, one list per destination index.
struct Span {
    int first;
    std::vector<double> weights;
};

// A weight is the share of the destination cell that a source pixel covers, so each list adds up
// to 1. From 5 to 2 the scale is 2.5: index 0 gets 0.4, 0.4, 0.2 from pixel 0 on, and index 1 gets
// 0.2, 0.4, 0.4 from pixel 2 on.
std::vector<Span> spans(int from, int to) {
    std::vector<Span> out(static_cast<std::size_t>(to));
    const double scale = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double a = i * scale, b = (i + 1) * scale;
        int first = static_cast<int>(std::floor(a));
        // The end is exclusive, hence ceil minus 1; the limit catches a product that rounds just
        // past the last pixel.
        const int last = std::min(from - 1, static_cast<int>(std::ceil(b)) - 1);
        first = std::min(first, last);
        Span span{first, {}};
        for (int k = first; k <= last; ++k)
            span.weights.push_back((std::min(b, k + 1.0) - std::max(a, static_cast<double>(k))) / (b - a));
        out[static_cast<std::size_t>(i)] = std::move(span);
    }
    return out;
}

}  // namespace

// Shrinks or enlarges by area weights. Gives nullptr for a target or a size below 1, and a
// separate copy when the size is already right. Calling pixels() restores a let-go picture on the
// way.
std::shared_ptr<Texture> resampled(const Texture& texture, int width, int height) {
    const int w = texture.width(), h = texture.height();
    if (texture.kind() != Texture::Kind::Pixels || w < 1 || h < 1 || width < 1 || height < 1 ||
        texture.pixels().size() < static_cast<std::size_t>(w) * h * 4)
        return nullptr;
    const auto& src = texture.pixels();
    if (w == width && h == height) return Texture::fromPixels(w, h, src);
    const auto columns = spans(w, width), rows = spans(h, height);
    // Rows first into a buffer of the new width, then columns.
    std::vector<double> across(static_cast<std::size_t>(width) * h * 4, 0.0);
    // The intermediate stays in doubles so that rounding happens only once, at the end.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < width; ++x) {
            const Span& span = columns[static_cast<std::size_t>(x)];
            double* out = &across[(static_cast<std::size_t>(y) * width + x) * 4];
            for (std::size_t k = 0; k < span.weights.size(); ++k) {
                const std::uint8_t* in = &src[(static_cast<std::size_t>(y) * w + span.first + k) * 4];
                for (int c = 0; c < 4; ++c) out[c] += span.weights[k] * in[c];
            }
        }
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const Span& span = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < span.weights.size(); ++k) {
                const double* in = &across[((span.first + k) * static_cast<std::size_t>(width) + x) * 4];
                for (int c = 0; c < 4; ++c) sum[c] += span.weights[k] * in[c];
            }
            std::uint8_t* out = &px[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[c]), 0L, 255L));
        }
    }
    return Texture::fromPixels(width, height, std::move(px));
}

// Works in place on whole pixels and ignores a shorter tail. Adding 127 rounds to nearest: 255 at
// alpha 128 gives 32767 / 255 = 128. Alpha 0 turns the colour to 0.
void premultiply(std::span<std::uint8_t> rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        rgba[i] = static_cast<std::uint8_t>((rgba[i] * a + 127) / 255);
        rgba[i + 1] = static_cast<std::uint8_t>((rgba[i + 1] * a + 127) / 255);
        rgba[i + 2] = static_cast<std::uint8_t>((rgba[i + 2] * a + 127) / 255);
    }
}

// Some precision is lost: 200 at alpha 128 was stored as 100 and comes back as (25500 + 64) / 128
// = 199. Alpha 0 is skipped to avoid dividing by it, and the cap covers a colour larger than its
// alpha.
void unpremultiply(std::span<std::uint8_t> rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255 || a == 0) continue;
        for (int k = 0; k < 3; ++k)
            rgba[i + k] = static_cast<std::uint8_t>(std::min(255u, (rgba[i + k] * 255u + a / 2) / a));
    }
}

// Sizes below 1 become 1; the renderer counts on this, as a zero size marks a GPU entry not yet
// filled.
Texture::Texture(Kind kind, int width, int height)
    : _id(nextId++),
      _kind(kind),
      _width(std::max(1, width)),
      _height(std::max(1, height)),
      _filter(filterSetting()) {
    releasedList();  // made before any texture, so it outlives the ones made now
}

// Makes no GL call, because the thread may have no context; GlRenderer::releaseDead() does the
// deleting.
Texture::~Texture() {
    if (!ReleasedList::alive) return;
    std::lock_guard lock(releasedList().mutex);
    releasedList().ids.push_back(_id);
}

// Takes premultiplied bytes, cut or filled with transparent black to exactly four per pixel of the
// clamped size.
std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    std::shared_ptr<Texture> t(new Texture(Kind::Pixels, width, height));
    rgba.resize(static_cast<std::size_t>(t->_width) * t->_height * 4, 0);
    t->_pixels = std::move(rgba);
    return t;
}

std::shared_ptr<Texture> Texture::fromStraightPixels(int width, int height,
                                                     std::span<const std::uint8_t> rgba) {
    std::vector<std::uint8_t> px(rgba.begin(), rgba.end());
    premultiply(px);
    return fromPixels(width, height, std::move(px));
}

std::shared_ptr<Texture> Texture::target(int width, int height) {
    std::shared_ptr<Texture> t(new Texture(Kind::Target, width, height));
    // Targets ignore the default filter that the constructor picked up.
    t->_filter = TextureFilter::Linear;
    return t;
}

const std::shared_ptr<Texture>& Texture::white() {
    static std::shared_ptr<Texture> w = fromPixels(1, 1, {255, 255, 255, 255});
    return w;
}

const std::shared_ptr<Texture>& Texture::standIn() {
    static std::shared_ptr<Texture> s = [] {
        std::vector<std::uint8_t> px(8 * 8 * 4);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                bool on = ((x / 2) + (y / 2)) % 2 == 0;
                std::uint8_t* p = &px[(y * 8 + x) * 4];
                p[0] = on ? 255 : 40;
                p[1] = on ? 0 : 40;
                p[2] = on ? 255 : 40;
                p[3] = 255;
            }
        auto t = fromPixels(8, 8, std::move(px));
        t->setFilter(TextureFilter::Nearest);
        return t;
    }();
    return s;
}

// The kept alpha of a let-go picture at a pixel: 255 for an opaque one.
std::uint8_t Texture::maskAt(int x, int y) const {
    if (_alpha.empty()) return 255;
    // Rounded up so that an odd edge gets a cell: width 5 at step 2 has 3 cells a row, and pixel
    // (4, 3) reads index 1 * 3 + 2 = 5.
    const int across = (_width + _alphaStep - 1) / _alphaStep;
    return _alpha[static_cast<std::size_t>(y / _alphaStep) * across + x / _alphaStep];
}

// Restores a let-go picture and keeps it until releasePixels() runs again. The reference lasts
// only until the pixels are next released or replaced.
const std::vector<std::uint8_t>& Texture::pixels() const {
    if (!_released) return _pixels;
    const std::size_t n = static_cast<std::size_t>(_width) * _height;
    std::vector<std::uint8_t> again;
    if (_whiteOnAlpha) {
        again.resize(n * 4);
        // Premultiplied white at alpha a is a in all four channels, so the mask alone is enough.
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x)
                std::fill_n(&again[(static_cast<std::size_t>(y) * _width + x) * 4], 4, maskAt(x, y));
    } else if (_source) {
        again = _source();
    }
    if (again.size() != n * 4 && _pending) {
        // Never read: the source said why; nothing shows in its place.
        again.assign(n * 4, 0);
    } else if (again.size() != n * 4) {
        // Gone or changed on disk: what shows is kept in shape, with no colour.
        print("Render error: a " + std::to_string(_width) + " by " + std::to_string(_height) +
              " picture could not be read again; drawn from its shape only");
        again.assign(n * 4, 0);
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x)
                again[(static_cast<std::size_t>(y) * _width + x) * 4 + 3] = maskAt(x, y);
    }
    _pixels = std::move(again);
    std::vector<std::uint8_t>().swap(_alpha);
    _released = false;
    _pending = false;
    return _pixels;
}

// Gives 0 outside the picture. A let-go file picture answers from its mask without reading the
// file, so a clear pixel can report the alpha of a stronger neighbour in its block.
std::uint8_t Texture::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    // A picture not yet loaded has an empty mask, which maskAt() would take for opaque, so it is
    // loaded first.
    if (_pending) pixels();
    if (_released) return maskAt(x, y);
    const std::size_t i = static_cast<std::size_t>(y) * _width + x;
    return i * 4 + 3 < _pixels.size() ? _pixels[i * 4 + 3] : 0;
}

// Frees the pixels and leaves the mask. Does nothing when they are already gone, when hasSource()
// is false, or for a target.
void Texture::releasePixels() const {
    if (_released || !hasSource() || _kind != Kind::Pixels) return;
    const std::size_t n = static_cast<std::size_t>(_width) * _height;
    if (_pixels.size() != n * 4) return;
    // Text is rebuilt from its alpha, so keeps all of it; a file's picture only answers hit
    // tests, for which its strongest alpha in each two by two block is enough.
    const int step = _whiteOnAlpha ? 1 : 2;
    const int across = (_width + step - 1) / step, down = (_height + step - 1) / step;
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(across) * down, 0);
    bool opaque = true;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const std::uint8_t a = _pixels[(static_cast<std::size_t>(y) * _width + x) * 4 + 3];
            auto& kept = alpha[static_cast<std::size_t>(y / step) * across + x / step];
            kept = std::max(kept, a);
            opaque = opaque && a == 255;
        }
    // An opaque picture needs no mask at all, as maskAt() reads an empty one as 255.
    if (opaque) alpha = std::vector<std::uint8_t>();
    _alpha = std::move(alpha);
    _alphaStep = step;
    std::vector<std::uint8_t>().swap(_pixels);  // "= {}" would keep the capacity
    _released = true;
}

// Loads nothing yet; the first call of pixels() runs the source. It must return premultiplied
// bytes of exactly this size, or the picture comes out transparent.
std::shared_ptr<Texture> Texture::fromSource(int width, int height,
                                             std::function<std::vector<std::uint8_t>()> source) {
    std::shared_ptr<Texture> t(new Texture(Kind::Pixels, width, height));
    t->_source = std::move(source);
    t->_released = true;
    t->_pending = true;
    return t;
}

// Starts in the let-go state with a mask of one byte per pixel, which pixels() expands to four
// when asked.
std::shared_ptr<Texture> Texture::fromWhiteAlpha(int width, int height, std::vector<std::uint8_t> alpha) {
    std::shared_ptr<Texture> t(new Texture(Kind::Pixels, width, height));
    alpha.resize(static_cast<std::size_t>(t->_width) * t->_height, 0);
    t->_alpha = std::move(alpha);
    t->_alphaStep = 1;
    t->_whiteOnAlpha = true;
    t->_released = true;
    return t;
}

// Hands over premultiplied pixels obtained elsewhere, so that pixels() need not run the source.
// They are dropped silently unless the picture is let go and the size matches exactly.
void Texture::providePixels(std::vector<std::uint8_t> rgba) {
    if (!_released || rgba.size() != static_cast<std::size_t>(_width) * _height * 4) return;
    _pixels = std::move(rgba);
    std::vector<std::uint8_t>().swap(_alpha);
    _released = false;
    _pending = false;
}

// The source and the mask must go with the old picture, or a later release would bring it back.
// The raised version makes the renderer upload the new pixels.
void Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    _kind = Kind::Pixels;
    _released = false;
    _pending = false;
    std::vector<std::uint8_t>().swap(_alpha);
    _source = nullptr;  // the new pixels are its own
    _whiteOnAlpha = false;
    _width = std::max(1, width);
    _height = std::max(1, height);
    rgba.resize(static_cast<std::size_t>(_width) * _height * 4, 0);
    _pixels = std::move(rgba);
    ++_version;
}

void Texture::updateStraightPixels(int width, int height, std::span<const std::uint8_t> rgba) {
    _released = false;
    _pending = false;
    std::vector<std::uint8_t>().swap(_alpha);
    _source = nullptr;
    _whiteOnAlpha = false;
    _width = std::max(1, width);
    _height = std::max(1, height);
    std::size_t n = static_cast<std::size_t>(_width) * _height * 4;
    _pixels.resize(n);
    std::copy_n(rgba.begin(), std::min(n, rgba.size()), _pixels.begin());
    // Resizing can keep old bytes, so whatever a short input does not cover is cleared.
    if (rgba.size() < n) std::fill(_pixels.begin() + static_cast<long>(rgba.size()), _pixels.end(), 0);
    premultiply(_pixels);
    ++_version;
}

void Texture::adoptPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    setPixels(width, height, std::move(rgba));
}

// The swap empties the list under the lock, so each id is handed out once.
std::vector<std::uint64_t> Texture::takeReleased() {
    std::lock_guard lock(releasedList().mutex);
    std::vector<std::uint64_t> out;
    out.swap(releasedList().ids);
    return out;
}

}  // namespace engine::render
