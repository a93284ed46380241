/*
 * Holds the base directories and does the program's file work on paths built from them.
 * configure() stores the directories, pathFor() joins a relative name to one of them, and the
 * resulting path goes to the read, write and listing functions. Failed reads and writes are logged
 * through reportError() and returned as false or an empty optional. The directories and the two
 * test hooks live in function-local statics shared by the whole process.
 */
#include "engine/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/log.h"

namespace engine::files {
namespace fs = std::filesystem;

namespace {

// Built on first use, so the defaults are there even when configure() has not run, whatever the
// order of static initialisation.
Directories& dirsStorage() {
    static Directories d = defaultDirectories();
    return d;
}

// An empty function means no fault. Otherwise it gets the target path, and returning false makes
// the write fail.
std::function<bool(const Path&)>& writeFault() {
    static std::function<bool(const Path&)> f;
    return f;
}

std::function<bool(const Path&)>& readFault() {
    static std::function<bool(const Path&)> f;
    return f;
}

// A variable that is set but empty counts as unset. With xdgVar unset and HOME=/home/u, the
// fallback ".local/share" gives a folder under /home/u/.local/share; without HOME it goes under
// the system's temporary folder.
Path homeOr(const char* xdgVar, const char* fallback) {
    if (const char* v = std::getenv(xdgVar); v && *v) return Path(v) / "skelmira";
    if (const char* home = std::getenv("HOME"); home && *home) return Path(home) / fallback / "skelmira";
    return fs::temp_directory_path() / "skelmira-home" / fallback;
}

// write() may take only part of the data, so the loop goes on from where it stopped and retries
// after a signal. On false, errno still holds the reason for the caller.
bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The writable base directories are made by configure, but the default ones never are, and a
// player may delete the folder while the game runs; a save straight into one makes it again.
bool isWritableBase(const Path& dir) {
    const Directories& d = dirsStorage();
    // Appending an empty part makes "/a/b" and "/a/b/" both normalise to "/a/b/", so a trailing
    // slash does not matter.
    auto normal = [](const Path& p) { return (p / "").lexically_normal(); };
    const Path wanted = normal(dir);
    for (const Path* base : {&d.documents, &d.temporary, &d.caches})
        if (!base->empty() && normal(*base) == wanted) return true;
    // Only the base itself matches: a missing subfolder, or a missing resource folder, is not
    // recreated by a save.
    return false;
}

}  // namespace

Directories defaultDirectories() {
    Directories d;
#ifdef SKELMIRA_SOURCE_DIR
    d.resource = SKELMIRA_SOURCE_DIR;
#else
    d.resource = fs::current_path();
#endif
    d.documents = homeOr("XDG_DATA_HOME", ".local/share");
    d.caches = homeOr("XDG_CACHE_HOME", ".cache");
    std::error_code ec;
    // The user id keeps users who share one temporary folder apart.
    d.temporary = fs::temp_directory_path(ec) / ("skelmira-" + std::to_string(::getuid()));
    return d;
}

bool configure(const Directories& given) {
    // Kept absolute: paths made from them are absolute, and nothing joins the folder twice
    // ("res/res/...") or follows a later change of the working directory.
    Directories dirs = given;
    for (Path* p : {&dirs.resource, &dirs.documents, &dirs.temporary, &dirs.caches}) {
        std::error_code ec;
        // An empty path stays empty, which the steps below take as "not used". If it cannot be
        // made absolute, the path is kept as given.
        if (!p->empty() && p->is_relative()) {
            Path absolute = fs::absolute(*p, ec);
            if (!ec) *p = absolute.lexically_normal();
        }
    }
    // Stored even if creating a folder fails below; false then tells the caller that some folder
    // is unavailable.
    dirsStorage() = dirs;
    bool ok = true;
    for (const Path* p : {&dirs.documents, &dirs.temporary, &dirs.caches}) {
        if (!p->empty() && !files::makeDirectories(*p)) ok = false;
    }
    // A crash between writing and renaming leaves the temporary file beside the document.
    if (!dirs.documents.empty()) removeStaleTemporaries(dirs.documents);
    return ok;
}

// Refers to the stored object itself, so a reference kept by a caller shows the values of a later
// configure().
const Directories& directories() {
    return dirsStorage();
}

const Path& directory(Base base) {
    const Directories& d = dirsStorage();
    switch (base) {
        case Base::Resource:
            return d.resource;
        case Base::Documents:
            return d.documents;
        case Base::Temporary:
            return d.temporary;
        case Base::Caches:
            return d.caches;
    }
    return d.resource;
}

// Purely a check of the name; the file need not exist. Each part is compared whole, so "a..b"
// passes while "a/../b" is refused, although it would end up inside the folder.
std::optional<Path> safeJoin(const Path& dir, std::string_view name) {
    if (name.empty()) {
        print("File error: empty file name");
        return std::nullopt;
    }
    Path rel(name);
    // Joining an absolute path with / would discard dir and yield the absolute path alone.
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
        print("File error: refusing absolute path " + std::string(name));
        return std::nullopt;
    }
    for (const auto& part : rel) {
        if (part == "..") {
            print("File error: refusing path that leaves its folder " + std::string(name));
            return std::nullopt;
        }
    }
    return dir / rel;
}

std::optional<Path> pathFor(std::string_view name, Base base) {
    return safeJoin(directory(base), name);
}

bool exists(const Path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool isDirectory(const Path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Compares whole components, so "/a/b/c" is within "/a/b" but "/a/bc" is not. A folder is within
// itself. Links are not resolved, and both paths should be of the same kind, absolute or relative.
bool isWithin(const Path& path, const Path& folder) {
    const Path p = path.lexically_normal(), f = folder.lexically_normal();
    // Stops at the shorter path's end. For "/a/b/" and "/a/b/c" it stops at the folder's final
    // empty name against "c", which the test below accepts.
    auto [end, _] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
    // "a/b/" ends in an empty name.
    return end == f.end() || (std::next(end) == f.end() && end->empty());
}

// Follows symbolic links and reports their target; the time is in whole seconds since the epoch.
// Failure is not logged.
std::optional<Attributes> attributes(const Path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    Attributes a;
    a.size = static_cast<std::uintmax_t>(st.st_size);
    a.modified = static_cast<std::int64_t>(st.st_mtime);
    a.isDirectory = S_ISDIR(st.st_mode);
    return a;
}

std::optional<std::string> readText(const Path& path) {
    if (auto& fault = readFault(); fault && !fault(path)) {
        reportError("cannot read", path, "Permission denied");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reportError("cannot open", path, std::strerror(errno));
        return std::nullopt;
    }
    // On Linux a directory can be opened as a stream and fails only when read, so it needs its own
    // test.
    if (files::isDirectory(path)) {
        reportError("cannot read", path, "is a directory");
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // Only bad() counts: inserting an empty file sets the fail bit on ss, yet an empty string is
    // the right result.
    if (in.bad()) {
        reportError("cannot read", path, std::strerror(errno));
        return std::nullopt;
    }
    return std::move(ss).str();
}

// A missing file is an ordinary answer here and logs nothing; other failures are still reported by
// readText().
std::optional<std::string> readTextIfExists(const Path& path) {
    if (!files::exists(path)) return std::nullopt;
    return readText(path);
}

// Writes a temporary file, syncs it, then renames it over the target, so a reader finds either the
// old contents or the new, never half. Syncing must come before the rename, or a crash could leave
// the new name on incomplete data.
bool writeAtomic(const Path& path, std::string_view data) {
    const Path dir = path.has_parent_path() ? path.parent_path() : Path(".");
    if (!files::isDirectory(dir) && isWritableBase(dir) && !files::makeDirectories(dir)) return false;
    // Placed in the target's own folder because rename() cannot cross file systems.
    // isAtomicTemporaryName() must recognise this pattern, so change both together.
    std::string tmpl = (dir / ("." + path.filename().string() + ".tmp.XXXXXX")).string();
    // mkstemp() writes the chosen name into its argument, so it needs a mutable, null-terminated
    // buffer.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    // The file is created readable by its owner only; the fchmod() below widens that to 0644.
    int fd = ::mkstemp(buf.data());
    if (fd < 0) {
        reportError("cannot write", path, std::strerror(errno));
        return false;
    }
    const Path tmp(buf.data());
    // For failures while fd is still open: closes it and removes the temporary file, leaving the
    // target untouched.
    auto fail = [&](std::string_view why) {
        ::close(fd);
        std::error_code ec;
        fs::remove(tmp, ec);
        reportError("cannot write", path, why);
        return false;
    };
    ::fchmod(fd, 0644);
    if (!writeAll(fd, data)) return fail(std::strerror(errno));
    if (::fsync(fd) != 0) return fail(std::strerror(errno));
    if (auto& fault = writeFault(); fault && !fault(path)) return fail("interrupted before rename");
    // After a failed close the descriptor must not be closed again, so this branch does not use
    // fail().
    if (::close(fd) != 0) {
        fd = -1;
        std::error_code ec;
        fs::remove(tmp, ec);
        reportError("cannot write", path, std::strerror(errno));
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        // Saved first because the removal may change errno.
        int err = errno;
        std::error_code ec;
        fs::remove(tmp, ec);
        reportError("cannot write", path, std::strerror(err));
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place, so failing to open the folder does not fail the write.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

namespace {

// The name mkstemp gives writeAtomic's temporary files: "." + target name + ".tmp." + 6 letters
// or digits.
bool isAtomicTemporaryName(std::string_view name) {
    constexpr std::string_view kMark = ".tmp.";
    constexpr std::size_t kRandom = 6;
    // The shortest match has 13 characters: ".a.tmp.Ab12Cd" puts the mark at 13 - 6 - 5 = 2,
    // leaving one letter for the target's name.
    if (name.size() < 1 + 1 + kMark.size() + kRandom || name.front() != '.') return false;
    const std::size_t mark = name.size() - kRandom - kMark.size();
    if (name.substr(mark, kMark.size()) != kMark) return false;
    for (char c : name.substr(name.size() - kRandom))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

// Goes by name alone and searches subfolders too, so call it while no writeAtomic() is at work
// under dir. Paths are collected first and removed afterwards, so the walk never sees its folders
// change. An error ends the walk, but what was found is still removed.
std::size_t removeStaleTemporaries(const Path& dir) {
    std::vector<Path> stale;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // is_regular_file() follows links, so links are excluded separately.
        if (it->is_regular_file(typeError) && !it->is_symlink(typeError) &&
            isAtomicTemporaryName(it->path().filename().string()))
            stale.push_back(it->path());
    }
    std::size_t removed = 0;
    for (const Path& p : stale) {
        std::error_code removeError;
        if (fs::remove(p, removeError)) ++removed;
    }
    return removed;
}

// Includes subfolders and hidden files, sorted because the iteration order is unspecified. A
// missing folder gives an empty list without a message.
std::vector<std::string> list(const Path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool makeDirectories(const Path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // An error does not matter if the folder exists after all, for instance because another
    // process has just made it.
    if (ec && !files::isDirectory(dir)) {
        reportError("cannot make directory", dir, ec.message());
        return false;
    }
    return true;
}

bool rename(const Path& from, const Path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        reportError("cannot rename", from, ec.message());
        return false;
    }
    return true;
}

bool remove(const Path& path) {
    std::error_code ec;
    // A missing file is no error to fs::remove(), which just returns false; here it counts as a
    // failure. removeAll() accepts a missing path as success.
    if (!fs::remove(path, ec) || ec) {
        reportError("cannot remove", path, ec ? ec.message() : "no such file");
        return false;
    }
    return true;
}

bool removeAll(const Path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) {
        reportError("cannot remove", path, ec.message());
        return false;
    }
    return true;
}

// Gives, for example, "File error: cannot open /a/b: No such file or directory"; an empty reason
// drops the last colon too.
void reportError(std::string_view what, const Path& path, std::string_view why) {
    std::string line = "File error: ";
    line += what;
    line += " ";
    line += path.string();
    if (!why.empty()) {
        line += ": ";
        line += why;
    }
    print(line);
}

// The hook runs after the data is synced and before the rename; an empty function switches it off.
void setWriteFaultForTesting(std::function<bool(const Path& target)> beforeRename) {
    writeFault() = std::move(beforeRename);
}

void setReadFaultForTesting(std::function<bool(const Path& path)> beforeRead) {
    readFault() = std::move(beforeRead);
}

}  // namespace engine::files
