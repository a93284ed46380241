#include "tests/support/game_run.h"

#include <sys/wait.h>

#include <cstdlib>

namespace testing_support {

std::filesystem::path gameBinary() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path() / "skelmira";
}

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

int runGame(const std::string& arguments) {
    const std::string command = quoted(gameBinary()) + " " + arguments + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
