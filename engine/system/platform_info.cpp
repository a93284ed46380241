#include "engine/system/platform_info.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <string>

namespace engine::system {

void fillPlatformInfo(PlatformProfile& profile) {
    // The renderer is the machine's own whatever the profile emulates; only a current GL context
    // can name it.
    if (profile.renderer.empty() && SDL_WasInit(SDL_INIT_VIDEO) && SDL_GL_GetCurrentContext()) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            if (const unsigned char* name = get(kGlRenderer))
                profile.renderer = reinterpret_cast<const char*>(name);
        }
    }
    if (profile.platform != "linux") return;
    utsname info{};
    if (::uname(&info) != 0) return;
    if (info.machine[0]) profile.architecture = info.machine;
    if (info.release[0]) profile.osVersion = info.release;
}

}  // namespace engine::system
