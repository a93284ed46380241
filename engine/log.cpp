/*
 * Printed lines go to the hook if one is set, else to standard output, flushed at once.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {
std::mutex gMutex;
PrintHook gHook;
}  // namespace

void print(std::string_view line) {
    std::lock_guard lock(gMutex);
    if (gHook) {
        // Runs with the lock held, so a hook must not call print or setPrintHook.
        gHook(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void setPrintHook(PrintHook hook) {
    std::lock_guard lock(gMutex);
    gHook = std::move(hook);
}

}  // namespace engine
