#pragma once

#include <filesystem>
#include <string>

// The built game run as a player starts it, from the tests: the executable beside the test
// binary, with its own command-line options.
namespace testing_support {

std::filesystem::path gameBinary();
// A path as one shell word.
std::string quoted(const std::filesystem::path& path);
// Runs the game with these options, its output discarded; the exit status, -1 when it did not exit.
int runGame(const std::string& arguments);

}  // namespace testing_support
