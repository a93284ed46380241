/*
 * Reads and writes the system clipboard through SDL, printing a line and giving up while the video
 * subsystem is not running.
 */
#include "engine/system/clipboard.h"

#include <SDL.h>

#include "engine/log.h"

namespace engine::system {

bool setClipboardText(std::string_view text) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        engine::print("System error: no clipboard without a video system");
        return false;
    }
    // The copy supplies the terminating zero that a string_view may lack.
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        engine::print(std::string("System error: cannot set the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::optional<std::string> clipboardText() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        engine::print("System error: no clipboard without a video system");
        return std::nullopt;
    }
    // SDL hands over memory that SDL_free must release, so it is copied first.
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string out(text);
    SDL_free(text);
    return out;
}

}  // namespace engine::system
