#include "engine/display/mask.h"

#include "engine/display/display.h"
#include "engine/render/texture_cache.h"

namespace engine::display {

std::shared_ptr<Mask> Mask::fromFile(const files::Path& path) {
    auto resolved = resolveResourcePath(path);
    if (!resolved) return nullptr;
    auto t = render::TextureCache::instance().load(*resolved);
    if (!t) return nullptr;
    return fromTexture(std::move(t));
}

std::shared_ptr<Mask> Mask::fromTexture(std::shared_ptr<render::Texture> texture) {
    if (!texture) return nullptr;
    auto m = std::make_shared<Mask>();
    m->_texture = std::move(texture);
    return m;
}

}  // namespace engine::display
