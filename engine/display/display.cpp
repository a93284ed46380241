/*
 * Fits a content area to the window, picks image files to suit its scale, and draws the stage as
 * frames or captures. ContentArea::forWindow does the layout, and the drawing and image code reads
 * its scales and offsets. A frame is recorded by buildFrame, run by the renderer, and only then is
 * the target pool told that it is over, because the list uses the pool's targets until it has run.
 * Captures go through captureInto, which keeps the same order with its own list and final target
 * but shares the pool.
 */
#include "engine/display/display.h"

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/display/image.h"
#include "engine/log.h"
#include "engine/platform/profile.h"
#include "engine/render/image_io.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/runtime.h"

namespace engine::display {

namespace {
// A pixel count from content units; huge or broken sizes stay representable.
int pixelCount(double pixels) {
    // Written as a negation so that NaN gives 0 too, and captureInto refuses a size of 0. The cap
    // comes before the cast because converting a double beyond int's range is undefined.
    if (!(pixels > 0)) return 0;
    return static_cast<int>(std::min(pixels, 1e6));
}

// ceil(num / den) for positive integers, exact.
long ceilDiv(long num, long den) {
    return (num + den - 1) / den;
}
}  // namespace

// For a 1920 by 1080 window, 3840 is above 3240, so the short side is 320 and the long side 320 *
// 1920 / 1080 = 568.9, rounded up to 569. The scales are then 3.3743 and 3.375; unless stretched,
// the smaller is kept, and the 0.2 pixels left over vertically are split between top and bottom.
ContentArea ContentArea::forWindow(int pixelWidth, int pixelHeight, bool stretch) {
    ContentArea a;
    // A window with no size counts as one pixel, which keeps the divisions below off zero.
    pixelWidth = std::max(1, pixelWidth);
    pixelHeight = std::max(1, pixelHeight);
    long lo = std::min(pixelWidth, pixelHeight), hi = std::max(pixelWidth, pixelHeight);
    long shortSide, longSide;
    // aspect = hi / lo compared with 1.5 exactly: 2*hi vs 3*lo.
    if (2 * hi > 3 * lo) {
        shortSide = 320;
        longSide = ceilDiv(320 * hi, lo);
    } else if (2 * hi < 3 * lo) {
        longSide = 480;
        shortSide = ceilDiv(480 * lo, hi);
    } else {
        shortSide = 320;
        longSide = 480;
    }
    bool landscape = pixelWidth >= pixelHeight;
    a.contentWidth = static_cast<int>(landscape ? longSide : shortSide);
    a.contentHeight = static_cast<int>(landscape ? shortSide : longSide);
    a.pixelWidth = pixelWidth;
    a.pixelHeight = pixelHeight;
    double sx = static_cast<double>(pixelWidth) / a.contentWidth;
    double sy = static_cast<double>(pixelHeight) / a.contentHeight;
    if (stretch) {
        a.scaleX = sx;
        a.scaleY = sy;
    } else {
        a.scaleX = a.scaleY = std::min(sx, sy);
    }
    a.offsetX = (pixelWidth - a.contentWidth * a.scaleX) / 2;
    a.offsetY = (pixelHeight - a.contentHeight * a.scaleY) / 2;
    a.actualContentWidth = pixelWidth / a.scaleX;
    a.actualContentHeight = pixelHeight / a.scaleY;
    // Zero or negative: content (0, 0) lies offsetX pixels inside the window, so the window's left
    // edge is that far to the other side.
    a.screenOriginX = -a.offsetX / a.scaleX;
    a.screenOriginY = -a.offsetY / a.scaleY;
    return a;
}

Display& Display::current() {
    static Display d;
    return d;
}

Display::Display() : _stage(std::make_shared<Group>()) {
    configure(480, 360);
}

// Only the stage, background and area start afresh; the renderer, the pooled targets and the last
// list stay.
void Display::reset() {
    _stage = std::make_shared<Group>();
    _background = {0, 0, 0, 1};
    configure(480, 360);
}

void Display::configure(int pixelWidth, int pixelHeight) {
    _area = ContentArea::forWindow(pixelWidth, pixelHeight, engine::platform().platform == "macos");
}

std::string Display::imageSuffix() const {
    double s = contentScale();
    const std::string& p = engine::platform().platform;
    if (p == "macos" || p == "nx64") return s >= 1.5 ? "@3x" : "";
    if (s >= 4) return "@4x";
    if (s >= 1.5) return "@2x";
    return "";
}

double Display::imageSuffixFactor() const {
    std::string s = imageSuffix();
    return s.empty() ? 1.0 : static_cast<double>(s[1] - '0');
}

files::Path Display::variantPath(const files::Path& path) const {
    return variantFor(path).path;
}

Display::ImageVariant Display::variantFor(const files::Path& path) const {
    std::string suffix = imageSuffix();
    if (suffix.empty()) return {path, 1};
    std::vector<std::string> tries{suffix};
    if (suffix == "@4x") tries.push_back("@2x");
    for (const auto& s : tries) {
        files::Path v = path.parent_path() / (path.stem().string() + s + path.extension().string());
        if (files::exists(v)) return {v, static_cast<double>(s[1] - '0')};
    }
    return {path, 1};
}

void Display::buildFrame(render::DrawList& list) {
    list.clear();
    list.beginPass(nullptr, _area.pixelWidth, _area.pixelHeight, true, _background);
    FrameBuilder fb(list, _pool, contentScale(), runtime().timeMs() / 1000.0);
    if (_renderer) fb.setMaxTextureSize(_renderer->maxTextureSize());
    render::Affine toPixels = render::Affine::translate(_area.offsetX, _area.offsetY) *
                              render::Affine::scale(_area.scaleX, _area.scaleY);
    GroupPtr stage = _stage;  // a draw may replace the stage
    fb.draw(*stage, toPixels, 1.0f);
    list.endPass();
}

void Display::render() {
    buildFrame(_list);
    if (_renderer) _renderer->execute(_list);
    _pool.endFrame();
    // A room's pictures are freed in the heap, where the allocator keeps them for later; once the
    // renderer has let go of the GPU copies too, the pages go back to the system.
    if (_framesToTrim > 0 && --_framesToTrim == 0) {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }
}

std::size_t Display::releaseUnusedTextures() {
    _list.clear();  // the last frame's list still holds what it drew
    _pool.releaseIdle();
    // render counts this down, so the trim comes at the end of the second frame from here.
    _framesToTrim = 2;
    return render::TextureCache::instance().purgeUnused();
}

// rect is in content units, width and height are in pixels; when only is null, the whole stage is
// drawn. The target is a new one, not the pool's, since the caller keeps it. The endFrame call
// frees every slot in the shared pool, so no other frame may be half built at the time.
std::shared_ptr<render::Texture> Display::captureInto(const Bounds& rect, int width, int height,
                                                      DisplayObject* only, bool background, bool readBack) {
    if (!_renderer) {
        print("Render error: nothing to capture with (no renderer)");
        return nullptr;
    }
    if (rect.empty() || rect.width() <= 0 || rect.height() <= 0 || width <= 0 || height <= 0) {
        print("Render error: nothing to capture (empty area)");
        return nullptr;
    }
    // Over the limit the capture is taken smaller, keeping its aspect, rather than failing.
    int limit = std::min(8192, _renderer->maxTextureSize());
    if (width > limit || height > limit) {
        // With a limit of 8192, 16384 by 4096 becomes 8192 by 2048. The clamp keeps a very thin
        // side from reaching 0.
        double f = static_cast<double>(limit) / std::max(width, height);
        int w = std::clamp(static_cast<int>(width * f), 1, limit),
            h = std::clamp(static_cast<int>(height * f), 1, limit);
        print("Render error: a capture of " + std::to_string(width) + " by " + std::to_string(height) +
              " pixels is over the limit of " + std::to_string(limit) + "; taken at " + std::to_string(w) +
              " by " + std::to_string(h));
        width = w;
        height = h;
    }
    auto target = render::Texture::target(width, height);
    render::DrawList list;
    list.beginPass(target, width, height, true, background ? _background : render::Rgba{0, 0, 0, 0});
    FrameBuilder fb(list, _pool, contentScale(), runtime().timeMs() / 1000.0);
    fb.setMaxTextureSize(_renderer->maxTextureSize());
    render::Affine m = render::Affine::scale(width / rect.width(), height / rect.height()) *
                       render::Affine::translate(-rect.xMin, -rect.yMin);
    if (only) {
        // draw applies the object's own transform, so m is combined only with its parents'. Their
        // alpha and visibility are not applied, but the object's own are: a hidden object gives a
        // blank picture.
        render::Affine parent;
        if (only->parent()) parent = only->parent()->contentTransform();
        fb.draw(*only, m * parent, 1.0f);
    } else {
        GroupPtr stage = _stage;
        fb.draw(*stage, m, 1.0f);
    }
    list.endPass();
    _renderer->execute(list);
    _pool.endFrame();
    if (!readBack) return target;
    auto px = _renderer->readTarget(*target);
    if (!px) {
        print("Render error: the capture could not be read back");
        return nullptr;
    }
    target->adoptPixels(width, height, std::move(*px));
    return target;
}

std::shared_ptr<render::Texture> Display::captureScreenTexture() {
    Bounds r =
        Bounds::of(_area.screenOriginX, _area.screenOriginY, _area.screenOriginX + _area.actualContentWidth,
                   _area.screenOriginY + _area.actualContentHeight);
    return captureInto(r, _area.pixelWidth, _area.pixelHeight, nullptr, true);
}

std::shared_ptr<render::Texture> Display::captureBoundsTexture(const Bounds& rect) {
    return captureInto(rect, pixelCount(std::round(rect.width() * _area.scaleX)),
                       pixelCount(std::round(rect.height() * _area.scaleY)), nullptr, true);
}

// Rounds up where captureBoundsTexture rounds to nearest, so a partly covered last pixel is kept:
// 20.4 pixels become 21, not 20.
std::shared_ptr<render::Texture> Display::captureObjectTexture(DisplayObject& object) {
    Bounds b = object.contentBounds();
    return captureInto(b, pixelCount(std::ceil(b.width() * _area.scaleX)),
                       pixelCount(std::ceil(b.height() * _area.scaleY)), &object, false);
}

namespace {
std::shared_ptr<Image> imageFor(std::shared_ptr<render::Texture> t, const Bounds& rect) {
    if (!t) return nullptr;
    // Sized by the rectangle, not the texture, so a capture reduced to the limit still shows at
    // full size.
    auto img = std::make_shared<Image>(std::move(t), rect.width(), rect.height());
    img->x = (rect.xMin + rect.xMax) / 2;
    img->y = (rect.yMin + rect.yMax) / 2;
    return img;
}
}  // namespace

std::shared_ptr<Image> Display::captureScreen() {
    Bounds r =
        Bounds::of(_area.screenOriginX, _area.screenOriginY, _area.screenOriginX + _area.actualContentWidth,
                   _area.screenOriginY + _area.actualContentHeight);
    return imageFor(captureScreenTexture(), r);
}

std::shared_ptr<Image> Display::captureBounds(const Bounds& rect) {
    return imageFor(captureBoundsTexture(rect), rect);
}

std::shared_ptr<Image> Display::capture(DisplayObject& object) {
    Bounds b = object.contentBounds();
    return imageFor(captureObjectTexture(object), b);
}

std::shared_ptr<Image> Display::captureOnScreen(DisplayObject& object) {
    // Cut to the window before the pixel size is worked out: a layer from -100 to 900 on a screen
    // spanning 0 to 480 is captured from 0 to 480.
    const Bounds b = object.contentBounds();
    const Bounds r = Bounds::of(std::max(b.xMin, _area.screenOriginX), std::max(b.yMin, _area.screenOriginY),
                                std::min(b.xMax, _area.screenOriginX + _area.actualContentWidth),
                                std::min(b.yMax, _area.screenOriginY + _area.actualContentHeight));
    return imageFor(captureInto(r, pixelCount(std::ceil(r.width() * _area.scaleX)),
                                pixelCount(std::ceil(r.height() * _area.scaleY)), &object, false, false),
                    r);
}

// A failed capture has already printed its line, so nothing is written and false comes back.
bool Display::saveScreen(const files::Path& path) {
    auto t = captureScreenTexture();
    return t && render::saveImageFile(*t, path);
}

bool Display::saveBounds(const Bounds& rect, const files::Path& path) {
    auto t = captureBoundsTexture(rect);
    return t && render::saveImageFile(*t, path);
}

bool Display::save(DisplayObject& object, const files::Path& path) {
    auto t = captureObjectTexture(object);
    return t && render::saveImageFile(*t, path);
}

std::optional<files::Path> resolveResourcePath(const files::Path& path) {
    if (path.is_absolute()) return path;
    return files::pathFor(path.string(), files::Base::Resource);
}

}  // namespace engine::display
