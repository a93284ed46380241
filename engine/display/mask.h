#pragma once

#include <memory>

#include "engine/files/files.h"
#include "engine/render/texture.h"

namespace engine::display {

// A mask image: white shows the masked object, black hides it, and everything outside the image
// is hidden. One image pixel spans one content unit.
class Mask {
public:
    // nullptr (one "File error" line) for a missing or undecodable image.
    static std::shared_ptr<Mask> fromFile(const files::Path& path);
    static std::shared_ptr<Mask> fromTexture(std::shared_ptr<render::Texture> texture);

    const std::shared_ptr<render::Texture>& texture() const { return _texture; }
    double width() const { return _texture->width(); }
    double height() const { return _texture->height(); }

private:
    std::shared_ptr<render::Texture> _texture;
};

}  // namespace engine::display
