#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine::app {

// What the command line asks for.
struct Options {
    bool headless = false;       // offscreen, frames stepped as fast as they compute
    long frames = -1;            // quit after this many frames (-1: run until closed)
    long screenshotFrame = -1;   // save this frame as PNG ...
    std::string screenshotFile;  // ... to this file
    std::string inputFile;       // an input script for the input hook
    std::string platform;        // behave as this platform
    bool simulator = false;      // the development simulator's environment
    std::string documents;       // documents directory
    std::string resources;       // resource directory
    std::string demo;            // "engine" or "media": show an engine demo instead of the game
    int width = 1280;            // window size in pixels
    int height = 720;
};

// Reads the arguments after the program name. A bad or unknown argument, a missing value and
// an unknown platform name each print one line and give nullopt.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args);

// Applies the platform, the simulator environment, the headless flag and the directories to
// the engine. false (one line printed) when a directory cannot be used.
bool applyOptions(const Options& options);

}  // namespace engine::app
