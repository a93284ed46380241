#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/app/gl_window.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/texture.h"

namespace testing_support {

// An offscreen GL context with the renderer, set as the display's renderer, and the display laid
// out for a window of width by height pixels (569 by 320 gives one pixel per content unit).
class GlContext {
  public:
    explicit GlContext(int width = 569, int height = 320);
    ~GlContext();
    bool ok() const { return _window != nullptr; }
    engine::render::GlRenderer& renderer() { return _window->renderer(); }

  private:
    std::unique_ptr<engine::app::GlWindow> _window;
};

// Compares an image with tests/fixtures/render/<name>.png, each channel within tolerance.
// On a mismatch the actual image is written to render-actual/<name>.png beside the test binary.
// With SKELMIRA_UPDATE_REFERENCES=1 the reference is (re)written from the image instead.
::testing::AssertionResult matchesReference(const engine::render::Texture& image, std::string_view name,
                                            int tolerance = 3);

// A rectangle cut out of an image, for comparing part of a screenshot (leaving out a build
// stamp or the cursor).
std::shared_ptr<engine::render::Texture> region(const engine::render::Texture& image, int x, int y, int width,
                                                int height);

// The straight-alpha RGBA of one pixel.
std::array<int, 4> pixelAt(const engine::render::Texture& image, int x, int y);

// A colourful test picture: red across, green down, a blue checker of 8-pixel squares, so
// shifts, mixes and every channel show.
std::shared_ptr<engine::render::Texture> testPicture(int size = 64);

}  // namespace testing_support
