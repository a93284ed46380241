#pragma once

#include <memory>
#include <vector>

#include "engine/files/files.h"
#include "engine/json.h"
#include "engine/render/texture.h"

namespace engine::display {

// An image cut into frames. Options are either a grid {width, height, numFrames} (frames read
// left to right, top to bottom) or a list {frames: [{x, y, width, height}, ...]}; with
// sheetContentWidth/sheetContentHeight the frame rectangles are in those units (for "@2x"
// sheets). Frames are numbered from 1.
class ImageSheet {
  public:
    struct Frame {
        double x, y, width, height;  // in sheet units; width and height are the display size
    };

    // nullptr (one printed line) for a missing image; a sheet without frames for bad options.
    static std::shared_ptr<ImageSheet> fromFile(const files::Path& path, const Json& options);
    static std::shared_ptr<ImageSheet> fromTexture(std::shared_ptr<render::Texture> texture,
                                                   const Json& options);

    int numFrames() const { return static_cast<int>(_frames.size()); }
    const Frame* frame(int number) const;
    bool frameUv(int number, float& u0, float& v0, float& u1, float& v1) const;
    const std::shared_ptr<render::Texture>& texture() const { return _texture; }

  private:
    std::shared_ptr<render::Texture> _texture;
    std::vector<Frame> _frames;
    double _sheetWidth = 1;
    double _sheetHeight = 1;
};

}  // namespace engine::display
