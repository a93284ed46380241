/*
 * Makes masks whose size in content units is kept apart from the texture's pixel size. The file
 * form and the one-unit-per-texel form both end in the sized fromTexture, and without a texture
 * the result is null.
 */
#include "engine/display/mask.h"

#include "engine/display/display.h"
#include "engine/render/texture_cache.h"

namespace engine::display {

std::shared_ptr<Mask> Mask::fromFile(const files::Path& path) {
    auto resolved = resolveResourcePath(path);
    if (!resolved) return nullptr;
    // The factor is needed along with the path: a texture 200 pixels wide at factor 2 makes a mask
    // 100 units wide.
    auto variant = Display::current().variantFor(*resolved);
    auto t = render::TextureCache::instance().load(variant.path);
    if (!t) return nullptr;
    // The variant has factor times the plain file's pixels over the same area.
    double w = t->width() / variant.factor, h = t->height() / variant.factor;
    auto m = fromTexture(std::move(t), w, h);
    m->_path = variant.path;
    return m;
}

std::shared_ptr<Mask> Mask::fromTexture(std::shared_ptr<render::Texture> texture) {
    if (!texture) return nullptr;
    // The size is read before the move, which leaves the pointer null.
    double w = texture->width(), h = texture->height();
    return fromTexture(std::move(texture), w, h);
}

std::shared_ptr<Mask> Mask::fromTexture(std::shared_ptr<render::Texture> texture, double width,
                                        double height) {
    if (!texture) return nullptr;
    auto m = std::make_shared<Mask>();
    m->_texture = std::move(texture);
    m->_width = width;
    m->_height = height;
    return m;
}

}  // namespace engine::display
