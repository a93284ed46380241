#pragma once

#include <memory>

#include "engine/files/files.h"
#include "engine/render/texture.h"

namespace engine::display {

// A mask image: white shows the masked object, black hides it, and everything outside the image
// is hidden. One pixel of the plain image spans one content unit; an image variant ("@2x")
// covers the same units with more pixels.
class Mask {
  public:
    // From the image variant for the current content scale when one exists. nullptr (one
    // "File error" line) for a missing or undecodable image.
    static std::shared_ptr<Mask> fromFile(const files::Path& path);
    // Sized one unit per texel.
    static std::shared_ptr<Mask> fromTexture(std::shared_ptr<render::Texture> texture);
    // Sized width by height content units.
    static std::shared_ptr<Mask> fromTexture(std::shared_ptr<render::Texture> texture, double width,
                                             double height);

    const std::shared_ptr<render::Texture>& texture() const { return _texture; }
    double width() const { return _width; }
    double height() const { return _height; }
    // The file actually shown (the variant when one was chosen), empty for others.
    const files::Path& path() const { return _path; }

  private:
    std::shared_ptr<render::Texture> _texture;
    double _width = 0;
    double _height = 0;
    files::Path _path;
};

}  // namespace engine::display
