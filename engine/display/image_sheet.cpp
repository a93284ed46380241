/*
 * Cuts a texture into numbered rectangles, taken from a list or a regular grid in the options, and
 * turns a frame number into texture coordinates. Rectangles and sheet size share one unit, so the
 * texture's pixel size serves only as the default sheet size. A missing texture gives null, while
 * unusable options still give a sheet, only without frames.
 */
#include "engine/display/image_sheet.h"

#include "engine/display/display.h"
#include "engine/log.h"
#include "engine/render/texture_cache.h"

namespace engine::display {

namespace {
// Options that are not an object, a missing key and a value that is not a number all give the
// fallback.
double num(const Json& j, const char* key, double fallback) {
    return j.is_object() && j.contains(key) && j[key].is_number() ? j[key].get<double>() : fallback;
}
}  // namespace

std::shared_ptr<ImageSheet> ImageSheet::fromFile(const files::Path& path, const Json& options) {
    auto resolved = resolveResourcePath(path);
    if (!resolved) return nullptr;
    auto t = render::TextureCache::instance().load(*resolved);
    if (!t) return nullptr;
    return fromTexture(std::move(t), options);
}

std::shared_ptr<ImageSheet> ImageSheet::fromTexture(std::shared_ptr<render::Texture> texture,
                                                    const Json& options) {
    if (!texture) return nullptr;
    auto s = std::make_shared<ImageSheet>();
    s->_texture = std::move(texture);
    s->_sheetWidth = num(options, "sheetContentWidth", s->_texture->width());
    s->_sheetHeight = num(options, "sheetContentHeight", s->_texture->height());
    if (options.is_object() && options.contains("frames") && options["frames"].is_array()) {
        for (const auto& f : options["frames"]) {
            Frame fr{num(f, "x", 0), num(f, "y", 0), num(f, "width", 0), num(f, "height", 0)};
            // Entries without a positive size are dropped, and later ones take the next free
            // number: if the second of three is dropped, the third becomes frame 2.
            if (fr.width > 0 && fr.height > 0) s->_frames.push_back(fr);
        }
    } else {
        double w = num(options, "width", 0), h = num(options, "height", 0);
        if (w > 0 && h > 0) {
            // The casts drop a partial column or row: a sheet 100 wide with frames 30 wide has 3
            // columns.
            int cols = static_cast<int>(s->_sheetWidth / w), rows = static_cast<int>(s->_sheetHeight / h);
            int count = static_cast<int>(num(options, "numFrames", cols * rows));
            // The cap keeps frames inside the sheet. It also makes the count zero when there are
            // no columns, so the loop below does not divide by zero.
            count = std::min(count, cols * rows);
            // With 4 columns of 32 by 32 frames, i = 5 is column 1, row 1, so the frame starts at
            // (32, 32).
            for (int i = 0; i < count; ++i) s->_frames.push_back(Frame{(i % cols) * w, (i / cols) * h, w, h});
        }
    }
    if (s->_frames.empty()) print("Display error: an image sheet has no frames (check its options)");
    return s;
}

const ImageSheet::Frame* ImageSheet::frame(int number) const {
    if (number < 1 || number > numFrames()) return nullptr;
    return &_frames[static_cast<std::size_t>(number - 1)];
}

// Leaves the outputs untouched when it returns false.
bool ImageSheet::frameUv(int number, float& u0, float& v0, float& u1, float& v1) const {
    const Frame* f = frame(number);
    if (!f) return false;
    // On a sheet 128 wide, a frame at x 32 with width 32 runs from u 0.25 to 0.5, whatever the
    // texture's pixel width.
    u0 = static_cast<float>(f->x / _sheetWidth);
    v0 = static_cast<float>(f->y / _sheetHeight);
    u1 = static_cast<float>((f->x + f->width) / _sheetWidth);
    v1 = static_cast<float>((f->y + f->height) / _sheetHeight);
    return true;
}

}  // namespace engine::display
