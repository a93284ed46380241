#include "engine/display/image.h"

#include "engine/display/display.h"
#include "engine/display/image_sheet.h"
#include "engine/display/localiser.h"
#include "engine/render/texture_cache.h"

namespace engine::display {

namespace {
files::Path localised(const files::Path& path) {
    const auto& hook = localiser().image;
    return hook ? hook(path) : path;
}

std::shared_ptr<render::Texture> loadTexture(const files::Path& path) {
    auto resolved = resolveResourcePath(path);
    if (!resolved) return nullptr;
    return render::TextureCache::instance().load(*resolved);
}
}  // namespace

Image::Image(std::shared_ptr<render::Texture> texture, double width, double height) : Rect(width, height) {
    if (!texture) {
        texture = render::Texture::standIn();
        _standIn = true;
    }
    setFill(Paint::image(std::move(texture)));
}

std::shared_ptr<Image> Image::fromFile(const files::Path& given) {
    const files::Path path = localised(given);
    auto t = loadTexture(path);
    double w = t ? t->width() : 64, h = t ? t->height() : 64;
    auto img = std::make_shared<Image>(t, w, h);
    if (t) img->_path = path;
    return img;
}

std::shared_ptr<Image> Image::fromFile(const files::Path& given, double width, double height) {
    const files::Path path = localised(given);
    std::shared_ptr<render::Texture> t;
    files::Path shown = path;
    if (auto resolved = resolveResourcePath(path)) {
        // The variant changes only which pixels are loaded; the image keeps the asked width and
        // height.
        files::Path variant = Display::current().variantPath(*resolved);
        t = render::TextureCache::instance().load(variant);
        shown = variant;
    }
    auto img = std::make_shared<Image>(t, width, height);
    if (t) img->_path = shown;
    return img;
}

std::shared_ptr<Image> Image::fromSheet(const ImageSheet& sheet, int frame) {
    const auto* f = sheet.frame(frame);
    return fromSheet(sheet, frame, f ? f->width : 64, f ? f->height : 64);
}

std::shared_ptr<Image> Image::fromSheet(const ImageSheet& sheet, int frame, double width, double height) {
    const auto* f = sheet.frame(frame);
    auto img = std::make_shared<Image>(f ? sheet.texture() : nullptr, width, height);
    if (f) {
        // Editing a copy of the fill keeps its texture and tint while the texture coordinates
        // narrow to the frame.
        Paint p = img->fill();
        sheet.frameUv(frame, p.u0, p.v0, p.u1, p.v1);
        img->setFill(p);
    }
    return img;
}

}  // namespace engine::display
