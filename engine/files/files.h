#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

using Path = std::filesystem::path;

// The four directories the game may touch. Resources are read-only; every write into the
// others goes through writeAtomic.
enum class Base { Resource, Documents, Temporary, Caches };

struct Directories {
    Path resource;
    Path documents;
    Path temporary;
    Path caches;
};

// Defaults: resources at the repository root, documents under $XDG_DATA_HOME/skelmira (else
// ~/.local/share/skelmira), caches under $XDG_CACHE_HOME/skelmira, temporary under the system's.
Directories defaultDirectories();
// Makes the writable directories when missing and removes the temporary files that an
// interrupted writeAtomic left in the documents. Returns false (one line) when one cannot be made.
bool configure(const Directories& dirs);
const Directories& directories();
const Path& directory(Base base);

// Joins a name that came from data onto a base directory. Refuses (one line, nullopt) an empty
// name, an absolute path and any ".." component, so data can never leave its base.
std::optional<Path> pathFor(std::string_view name, Base base);
// The same check for a name below an arbitrary directory.
std::optional<Path> safeJoin(const Path& dir, std::string_view name);

bool exists(const Path& path);
bool isDirectory(const Path& path);
// Whether a path names the folder itself or something below it (by name, as written).
bool isWithin(const Path& path, const Path& folder);

struct Attributes {
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // seconds since the epoch
    bool isDirectory = false;
};
std::optional<Attributes> attributes(const Path& path);

// Whole-file reads. readText prints "File error: ..." for a missing or unreadable file;
// readTextIfExists is silent when the file is simply absent (optional files).
std::optional<std::string> readText(const Path& path);
std::optional<std::string> readTextIfExists(const Path& path);

// Writes the whole file through a temporary file in the same folder, flushed and synced, then
// renamed over the target. On any failure the old file is untouched, the temporary file removed,
// one line printed and false returned.
bool writeAtomic(const Path& path, std::string_view data);
// Removes, below dir, every file named as writeAtomic names its temporary files
// (".<name>.tmp.XXXXXX"); answers how many. Nothing else is touched.
std::size_t removeStaleTemporaries(const Path& dir);

// Names of the entries of a directory, sorted; empty when it cannot be read.
std::vector<std::string> list(const Path& dir);
bool makeDirectories(const Path& dir);
bool rename(const Path& from, const Path& to);
// Removes a file or an empty directory; removeAll removes a directory tree.
bool remove(const Path& path);
bool removeAll(const Path& path);

// Prints the one line of an expected file problem: "File error: <what> <path>[: <why>]".
void reportError(std::string_view what, const Path& path, std::string_view why = {});

// Tests: when set, called after the temporary file is fully written and synced and before the
// rename; returning false makes the write fail there, as a crash or full disk would.
void setWriteFaultForTesting(std::function<bool(const Path& target)> beforeRename);
// Tests: when set, called before a file is read; returning false makes the read fail as an
// unreadable file would (tests run as root, where permissions never refuse a read).
void setReadFaultForTesting(std::function<bool(const Path& path)> beforeRead);

}  // namespace engine::files
