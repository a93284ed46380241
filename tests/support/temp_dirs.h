#pragma once

#include <string>
#include <vector>

#include "engine/files/files.h"

namespace testing_support {

// A fresh documents, temporary and caches directory for one test; resources are the repository
// as testResources() shows it (the splash off).
// The test main puts the directories back after each test.
class TempDirs {
  public:
    TempDirs();
    ~TempDirs();
    TempDirs(const TempDirs&) = delete;
    TempDirs& operator=(const TempDirs&) = delete;

    const engine::files::Path& root() const { return _root; }
    engine::files::Path documents() const { return _root / "documents"; }

  private:
    engine::files::Path _root;
};

// Collects every line printed through engine::print while alive.
class PrintCapture {
  public:
    PrintCapture();
    ~PrintCapture();
    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(std::string_view fragment) const;
    void clear() { _lines.clear(); }

  private:
    std::vector<std::string> _lines;
};

}  // namespace testing_support
