// The layer check run by the build: each include spelling and each layer boundary, tried on a small
// tree of its own so the repository's files play no part.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dirs.h"

namespace {

namespace fs = std::filesystem;

// One file to add to the tree, with line as its whole content, and whether the check must refuse
// it.
struct LayerCase {
    const char* name;
    const char* file;
    const char* line;
    bool refused;
};

// gtest finds this by argument-dependent lookup and shows the case's name in a failure instead of
// raw bytes.
void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckLayers : public ::testing::TestWithParam<LayerCase> {
  protected:
    testing_support::TempDirs dirs;

    void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the check starts.
        std::ofstream(path) << text;
    }

    // The check's exit status on a tree holding one file per layer plus the case's file.
    int run(const LayerCase& c) {
        fs::path root = fs::path(dirs.root().string()) / "tree";
        // These four files include only downwards, from game through kivo/stage and kivo/libs to
        // engine, so a refusal can come only from the case's file.
        write(root / "engine/display/display.h", "#pragma once\n");
        write(root / "kivo/libs/data/data.h", "#pragma once\n#include \"engine/display/display.h\"\n");
        write(root / "kivo/stage/theatre.h", "#pragma once\n#include \"kivo/libs/data/data.h\"\n");
        write(root / "game/stages/a/stage.cpp", "#include \"kivo/stage/theatre.h\"\n");
        write(root / c.file, std::string(c.line) + "\n");
        std::string command =
            "python3 \"" SKELMIRA_SOURCE_DIR "/tools/check-layers\" \"" + root.string() + "\" 2>/dev/null";
        int status = std::system(command.c_str());
        // A shell that did not exit normally gives -1, which matches neither expected status and
        // fails the case.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_P(CheckLayers, RefusesOnlyAnIncludeFromAbove) {
    const LayerCase& c = GetParam();
    EXPECT_EQ(run(c), c.refused ? 1 : 0);
}

// relativePath climbs from kivo/libs/data to kivo/stage/theatre.h, so it must be refused although
// its spelling lacks the kivo prefix; besideItself stays within kivo/stage and passes. The lambda
// turns each case's name into the test's suffix, so names must be unique and hold only characters
// gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Includes, CheckLayers,
    ::testing::Values(
        LayerCase{"downward", "kivo/stage/stage.cpp", "#include \"engine/display/display.h\"", false},
        LayerCase{"upward", "engine/display/display.cpp", "#include \"kivo/stage/theatre.h\"", true},
        LayerCase{"libraryIntoFramework", "kivo/libs/data/data.cpp", "#include \"kivo/stage/theatre.h\"",
                  true},
        LayerCase{"libraryIntoLibrary", "kivo/libs/cloud/cloud.cpp", "#include \"kivo/libs/data/data.h\"",
                  false},
        LayerCase{"angleBrackets", "kivo/libs/data/data.cpp", "#include <kivo/stage/theatre.h>", true},
        LayerCase{"relativePath", "kivo/libs/data/data.cpp", "#include \"../../stage/theatre.h\"", true},
        LayerCase{"besideItself", "kivo/stage/stage.cpp", "#include \"theatre.h\"", false},
        LayerCase{"systemHeader", "engine/display/display.cpp", "#include <vector>", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
