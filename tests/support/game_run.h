#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/texture.h"

// The built game run as a player starts it, from the tests: the executable beside the test
// binary, with its own command-line options.
namespace testing_support {

std::filesystem::path gameBinary();
// The resources the tests run on: the repository seen through a folder of links, with a
// "wendle.cfg" of its own that switches the splash off, so a run starts at the main menu, and
// the test area of tests/fixtures/test-area added (tools/make-test-resources).
// TempDirs and runGame use it; a test that wants the splash points at SKELMIRA_SOURCE_DIR.
const std::filesystem::path& testResources();
// A path as one shell word.
std::string quoted(const std::filesystem::path& path);
// Runs the game on testResources() (a later --resources wins) with these options, its output
// discarded; the exit status, -1 when it did not exit.
int runGame(const std::string& arguments);
// Plays an input script headless into a fresh documents folder and answers the screenshot taken
// at that frame (written to shot), or nothing with a test failure. Further options (such as
// --platform NAME) may be given.
std::shared_ptr<engine::render::Texture> screenshotAfter(const std::filesystem::path& script, int frame,
                                                         const std::filesystem::path& documents,
                                                         const std::filesystem::path& shot,
                                                         const std::string& options = "");

}  // namespace testing_support
