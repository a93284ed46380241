/*
 * Owns an SDL window, its OpenGL 3.3 core context and the renderer that draws through it, built in
 * that order and torn down in reverse. When a normal display cannot be used, opening falls back to
 * SDL's offscreen driver, either as video starts or after a window or context fails. A null result
 * means that no usable window was made.
 */
#include "engine/app/gl_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/log.h"
#include "engine/platform/profile.h"
#include "engine/render/gl_renderer.h"

namespace engine::app {

namespace {
bool startVideo(bool headless) {
    // SDL picks its video driver while video starts, so the hint has to come before the init call.
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (headless) {
            print(std::string("Display error: cannot start video: ") + SDL_GetError());
            return false;
        }
        print("No display found; running offscreen");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            print(std::string("Display error: cannot start video: ") + SDL_GetError());
            return false;
        }
    }
    return true;
}
}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(std::string_view title, int width, int height, bool headless) {
    if (!startVideo(headless)) return nullptr;
    std::unique_ptr<GlWindow> w(new GlWindow());
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Set on each pass and before the window is made: SDL puts these attributes back to their
        // defaults when video starts again for the second attempt.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        Uint32 flags = SDL_WINDOW_OPENGL |
                       (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        w->_window = SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (w->_window) w->_context = SDL_GL_CreateContext(w->_window);
        if (w->_context) break;
        // Kept before the clean-up, whose SDL calls may replace the error text.
        std::string why = SDL_GetError();
        if (w->_window) SDL_DestroyWindow(w->_window);
        w->_window = nullptr;
        const char* driver = SDL_GetCurrentVideoDriver();
        // Only a first failure on another driver is worth a retry; if offscreen itself failed, a
        // second pass would repeat it.
        if (attempt == 0 && !(driver && std::strcmp(driver, "offscreen") == 0)) {
            print("No display found (" + why + "); running offscreen");
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) break;
            continue;
        }
        print("Display error: cannot make an OpenGL context: " + why);
        return nullptr;
    }
    if (!w->_context) return nullptr;
    // The context must be current before the renderer is created, since OpenGL calls act on the
    // current context.
    SDL_GL_MakeCurrent(w->_window, w->_context);
    const char* driver = SDL_GetCurrentVideoDriver();
    w->_offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    if (!headless) SDL_GL_SetSwapInterval(1);
    w->_renderer = render::GlRenderer::create();
    if (!w->_renderer) return nullptr;
    platform().renderer = w->_renderer->name();
    return w;
}

GlWindow::~GlWindow() {
    // The renderer goes first, while its context still exists. The null tests matter because
    // open() also drops half-built windows through here.
    _renderer.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
}

void GlWindow::drawableSize(int& width, int& height) const {
    // This is in pixels, which on a high-DPI screen can exceed the window size asked for.
    SDL_GL_GetDrawableSize(_window, &width, &height);
}

void GlWindow::swap() {
    if (_offscreen) _renderer->finish();
    SDL_GL_SwapWindow(_window);
}

}  // namespace engine::app
