#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/files/files.h"

namespace engine::system {

struct CommandResult {
    bool started = false;     // the program was found and began in the working directory
    int exitCode = -1;        // its exit status; 128 + the signal when it was killed
    bool timedOut = false;    // killed after timeoutMs
    std::string output;       // standard output
    std::string errorOutput;  // standard error
};

// Runs argv[0] (looked up on PATH) with the given arguments in workingDirectory, never through a
// shell, so no argument can change what runs. input is written to its standard input, which is
// then closed. Blocks until the program ends or timeoutMs passes (it is then killed): meant for
// short tools, not for anything run during a frame. A program that cannot start prints one line.
CommandResult runCommand(const std::vector<std::string>& argv, const files::Path& workingDirectory,
                         std::string_view input = {}, int timeoutMs = 10000);

}  // namespace engine::system
