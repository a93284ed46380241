#pragma once

#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;

namespace engine::render {
class GlRenderer;
}

namespace engine::app {

// An SDL window with an OpenGL 3.3 core context and the renderer on it. When no display can be
// opened (or hidden is asked for headless runs) it uses SDL's offscreen driver, which on Mesa
// gives a real GL context without a display.
class GlWindow {
  public:
    // nullptr (one printed line) when no GL context could be made at all.
    static std::unique_ptr<GlWindow> open(std::string_view title, int width, int height, bool headless);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return _window; }
    render::GlRenderer& renderer() { return *_renderer; }
    // The drawable size in pixels.
    void drawableSize(int& width, int& height) const;
    void swap();
    bool offscreen() const { return _offscreen; }

  private:
    GlWindow() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<render::GlRenderer> _renderer;
    bool _offscreen = false;
};

}  // namespace engine::app
