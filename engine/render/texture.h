#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine::render {

enum class TextureFilter { Nearest, Linear };

// The filter new textures get (a setting of the game; pixel-art modes switch it to nearest).
void setDefaultTextureFilter(TextureFilter filter);
TextureFilter defaultTextureFilter();

// A picture the renderer can draw from. Either CPU pixels (decoded images, text, video frames,
// captures; RGBA, premultiplied alpha, the first row at the top) that the renderer uploads and
// re-uploads when the version changes, or a render target that lives only on the GPU
// (snapshots, effect passes). The renderer keys its GPU objects by id() and frees them once the
// texture is gone.
class Texture {
  public:
    enum class Kind { Pixels, Target };

    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // Straight-alpha RGBA in, premultiplied stored.
    static std::shared_ptr<Texture> fromStraightPixels(int width, int height,
                                                       std::span<const std::uint8_t> rgba);
    static std::shared_ptr<Texture> target(int width, int height);
    // The shared 1x1 white texture solid fills draw with.
    static const std::shared_ptr<Texture>& white();
    // A checkered magenta stand-in for an image that could not be loaded.
    static const std::shared_ptr<Texture>& standIn();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::uint64_t id() const { return _id; }
    Kind kind() const { return _kind; }
    int width() const { return _width; }
    int height() const { return _height; }
    TextureFilter filter() const { return _filter; }
    void setFilter(TextureFilter f) { _filter = f; }
    // Read from the source again when they were let go.
    const std::vector<std::uint8_t>& pixels() const;
    std::uint64_t version() const { return _version; }
    // The alpha of one pixel (0 outside), also while the pixels are let go.
    std::uint8_t alphaAt(int x, int y) const;

    // A picture read from a packaged file: once the renderer holds a copy, the CPU pixels can
    // go, keeping only their alpha (hit tests read it). The source gives the same premultiplied
    // pixels again when they are asked for (a new renderer, a saved copy).
    void setSource(std::function<std::vector<std::uint8_t>()> source) { _source = std::move(source); }
    // A white picture whose every channel is its alpha (rasterised text), held as that alpha
    // alone: the renderer widens it when it uploads.
    static std::shared_ptr<Texture> fromWhiteAlpha(int width, int height, std::vector<std::uint8_t> alpha);
    bool hasSource() const { return static_cast<bool>(_source) || _whiteOnAlpha; }
    void releasePixels() const;
    bool pixelsReleased() const { return _released; }
    // A picture of a known size not decoded yet: its pixels come from providePixels, or from the
    // source when they (or an alpha) are asked for first.
    static std::shared_ptr<Texture> fromSource(int width, int height,
                                               std::function<std::vector<std::uint8_t>()> source);
    // The pixels of a picture made fromSource (premultiplied, of its size; others are refused).
    void providePixels(std::vector<std::uint8_t> rgba);

    // Replaces the pixels (premultiplied); the size may change. Only for Pixels textures.
    void setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // Straight-alpha RGBA in place of the current pixels, reusing the buffer (video frames).
    void updateStraightPixels(int width, int height, std::span<const std::uint8_t> rgba);
    // A target whose pixels were read back becomes CPU pixels.
    void adoptPixels(int width, int height, std::vector<std::uint8_t> rgba);

    // A target that holds its picture for the frame that draws it only (the frame builder's
    // reused offscreen targets): no later frame and no capture reads it.
    void setFrameOnly(bool on) { _frameOnly = on; }
    bool frameOnly() const { return _frameOnly; }

    // The ids of textures destroyed since the last call; the renderer frees their GPU objects.
    static std::vector<std::uint64_t> takeReleased();

  private:
    Texture(Kind kind, int width, int height);
    std::uint8_t maskAt(int x, int y) const;
    std::uint64_t _id;
    Kind _kind;
    int _width;
    int _height;
    TextureFilter _filter;
    mutable std::vector<std::uint8_t> _pixels;
    mutable std::vector<std::uint8_t> _alpha;  // while the pixels are let go; empty when opaque
    mutable bool _released = false;
    mutable bool _pending = false;  // never decoded: no alpha to answer from yet
    mutable int _alphaStep = 1;     // pixels a kept alpha value stands for, each way
    bool _whiteOnAlpha = false;
    std::function<std::vector<std::uint8_t>()> _source;
    std::uint64_t _version = 1;
    bool _frameOnly = false;
};

// The pixels of a Pixels texture resampled to width by height, each destination pixel the
// area-weighted mean of the source pixels it covers (premultiplied, so edges do not darken).
// nullptr for a target texture, an empty one or a size below 1.
std::shared_ptr<Texture> resampled(const Texture& texture, int width, int height);

void premultiply(std::span<std::uint8_t> rgba);
void unpremultiply(std::span<std::uint8_t> rgba);

}  // namespace engine::render
