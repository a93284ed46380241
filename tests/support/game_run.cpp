/*
 * Starts the built game as a child process through the shell and hands back its exit status or a
 * screenshot. runGame() puts together the command from the binary beside the test executable and
 * the resources folder, which is laid out on first use and kept for the whole process.
 * screenshotAfter() builds on runGame() and reports its failures to the running test.
 */
#include "tests/support/game_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/render/image_io.h"

namespace testing_support {

// Found through Linux's /proc link to the running executable, so the working directory does not
// matter; an empty path means the link could not be read.
std::filesystem::path gameBinary() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path() / "skelmira";
}

namespace {

// Made once a process by tools/make-test-resources, removed at its end (the links and merged
// copies only, never what they point to).
struct LinkedResources {
    // Either the folder inside the temporary directory or, when the layout fails, the source tree
    // itself. The destructor tells the two apart by this value.
    std::filesystem::path dir;

    LinkedResources() {
        namespace fs = std::filesystem;
        std::string tmpl = (fs::temp_directory_path() / "skelmira-resources-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so tmpl holds the real directory
        // afterwards.
        if (!::mkdtemp(tmpl.data())) {
            dir = SKELMIRA_SOURCE_DIR;
            return;
        }
        dir = fs::path(tmpl) / "resources";
        const std::string command = "python3 " +
                                    quoted(fs::path(SKELMIRA_SOURCE_DIR) / "tools/make-test-resources") +
                                    " --test-area " + quoted(dir);
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "File error: the tests' resources could not be laid out in %s\n",
                         tmpl.c_str());
            dir = SKELMIRA_SOURCE_DIR;
        }
    }
    ~LinkedResources() {
        std::error_code ec;
        // Without this test the parent of the source tree would be deleted after a fallback. The
        // error code form is used so that nothing is thrown from the destructor.
        if (dir != SKELMIRA_SOURCE_DIR) std::filesystem::remove_all(dir.parent_path(), ec);
    }
};

}  // namespace

const std::filesystem::path& testResources() {
    // Built at the first call and destroyed at process exit, so later callers share one layout.
    static LinkedResources resources;
    return resources.dir;
}

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

int runGame(const std::string& arguments) {
    const std::string command = quoted(gameBinary()) + " --resources " + quoted(testResources()) + " " +
                                arguments + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    // system() answers a wait status, not the exit code: on Linux an exit with 3 arrives as 768,
    // and WEXITSTATUS turns it back into 3.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::shared_ptr<engine::render::Texture> screenshotAfter(const std::filesystem::path& script, int frame,
                                                         const std::filesystem::path& documents,
                                                         const std::filesystem::path& shot,
                                                         const std::string& options) {
    // Two frames beyond the wanted one are run, so frame 35 asks for 37 and the picture is taken
    // before the end. A failed run is recorded but does not stop the attempt to load the picture.
    EXPECT_EQ(runGame("--headless --frames " + std::to_string(frame + 2) + " --documents " +
                      quoted(documents) + " --input " + quoted(script) + " --screenshot " +
                      std::to_string(frame) + " " + quoted(shot) + (options.empty() ? "" : " " + options)),
              0);
    auto image = engine::render::loadImageFile(shot);
    // The null image is still returned, so the caller must check it before use.
    if (!image) ADD_FAILURE() << "no screenshot at frame " << frame;
    return image;
}

}  // namespace testing_support
