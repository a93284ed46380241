#pragma once

#include <memory>
#include <string>

#include "engine/display/rect.h"
#include "engine/files/files.h"

namespace engine::display {

class ImageSheet;

// A picture: a rectangle filled with a texture. Missing or undecodable files give one
// "File error" line and a checkered stand-in of the asked size (64 by 64 when none was asked).
class Image : public Rect {
  public:
    Image(std::shared_ptr<render::Texture> texture, double width, double height);

    // Both file forms open the path the display's localiser gives (localiser.h).
    // At the file's natural size (one pixel, one unit).
    static std::shared_ptr<Image> fromFile(const files::Path& path);
    // Fitted to width by height, from the image variant for the current content scale when one
    // exists ("name@2x.png" beside "name.png").
    static std::shared_ptr<Image> fromFile(const files::Path& path, double width, double height);
    // One frame (1-based) of an image sheet, at the frame's size unless a size is given.
    static std::shared_ptr<Image> fromSheet(const ImageSheet& sheet, int frame);
    static std::shared_ptr<Image> fromSheet(const ImageSheet& sheet, int frame, double width, double height);

    const std::shared_ptr<render::Texture>& texture() const { return fill().texture; }
    // The file actually shown (the variant when one was chosen), empty for others.
    const files::Path& path() const { return _path; }
    bool isStandIn() const { return _standIn; }

  private:
    files::Path _path;
    bool _standIn = false;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace engine::display
