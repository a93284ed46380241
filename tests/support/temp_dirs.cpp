/*
 * Points the engine's directories at a new temporary tree and gathers printed lines through the
 * engine's print hook.
 */
#include "tests/support/temp_dirs.h"

#include <cstdlib>
#include <filesystem>

#include "engine/log.h"
#include "tests/support/game_run.h"

namespace testing_support {

TempDirs::TempDirs() {
    // mkdtemp writes the chosen name over the X's, so tmpl must be a writable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "skelmira-test-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    _root = made ? made : tmpl;
    engine::files::Directories d;
    d.resource = testResources();
    d.documents = _root / "documents";
    d.temporary = _root / "tmp";
    d.caches = _root / "caches";
    engine::files::configure(d);
}

TempDirs::~TempDirs() {
    std::error_code ec;
    // With an error_code a failed removal cannot throw out of the destructor.
    std::filesystem::remove_all(_root, ec);
}

PrintCapture::PrintCapture() {
    // The hook captures this, so the destructor has to clear it.
    engine::setPrintHook([this](std::string_view line) { _lines.emplace_back(line); });
}

PrintCapture::~PrintCapture() {
    engine::setPrintHook(nullptr);
}

bool PrintCapture::contains(std::string_view fragment) const {
    for (const auto& l : _lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace testing_support
