#include <cstdlib>

namespace {

// Tests always run headless: offscreen video on Mesa's software renderer, the dummy audio
// driver. Set before main so every SDL_Init in the process sees them; a caller's own values win.
struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    }
} gHeadlessEnvironment;

}  // namespace
