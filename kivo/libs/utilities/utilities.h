#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/files.h"
#include "engine/json.h"
#include "engine/runtime/property_target.h"
#include "kivo/libs/utilities/module_registry.h"

namespace pockle {

// Pockle.Utilities: stateless file, JSON, text and table helpers. File names are relative to
// the given base directory and use "/" between folders; names that would leave it are refused.
// Positions are counted from 1, as the callers' data counts them.
class UtilitiesLibrary {
  public:
    using Base = engine::files::Base;

    struct DirEntry {
        std::string path;  // parent path, "/", entry name
        engine::files::Attributes attributes;
    };
    struct PathName {
        std::string path;
        std::string filename;  // the last part of path
        std::string name;      // filename without its extension
    };
    struct TableMatch {
        bool found = false;
        std::optional<std::size_t> position;  // for arrays: first position from 1
        explicit operator bool() const { return found; }
    };

    static UtilitiesLibrary& instance();

    // Files.
    std::optional<std::string> readInFile(std::string_view name, Base base = Base::Resource) const;
    bool writeOutFile(std::string_view text, std::string_view name, Base base = Base::Documents) const;
    bool deleteFile(std::string_view name, Base base = Base::Documents) const;
    bool fileExists(std::string_view name, Base base = Base::Documents) const;
    // No value for a missing file (silently) or invalid JSON (one line).
    std::optional<Json> decodeJsonFile(std::string_view name, Base base = Base::Resource) const;
    bool jsonEncodeFile(const Json& value, std::string_view name, Base base = Base::Documents) const;
    // nullopt when either path is empty; false when either file cannot be opened; else whether
    // the target ends up the size of the source.
    std::optional<bool> copyFile(const engine::files::Path& source, const engine::files::Path& target) const;
    // Full paths of every file below a resource folder, in walker order.
    std::vector<std::string> listFiles(std::string_view folder) const;
    // Every file below a resource folder except ".DS_Store".
    std::vector<PathName> convertPathsToNames(std::string_view folder) const;
    // Every entry below the directory, depth first, a folder before its contents. Throws
    // std::invalid_argument("Please pass directory parameter") for an empty path.
    std::vector<DirEntry> dirTree(std::string_view directory) const;
    char getDirSeperator() const;

    // JSON.
    std::string jsonEncode(const Json& value) const;
    std::optional<Json> jsonDecode(std::string_view text) const;

    // Text.
    int countWords(std::string_view text) const;
    std::string removeWhitespace(std::string_view text) const;
    std::string trimWhitespace(std::string_view text) const;
    // The non-empty runs between separators.
    std::vector<std::string> splitString(std::string_view text, char separator = ':') const;
    std::string capitaliseFirstLetter(std::string_view text) const;
    std::string decapitaliseFirstLetter(std::string_view text) const;
    std::string splitCamelCase(std::string_view text) const;
    std::string toCamelCase(std::string_view text) const;
    std::string removeSpecialChars(std::string_view text) const;
    // Literal find and replace of every occurrence; an empty find changes nothing.
    std::string replaceSpecialCharactersInString(std::string_view text, std::string_view find,
                                                 std::string_view replacement) const;
    bool isAlphaNumeric(std::string_view text) const;
    std::string getFilenameFromPath(std::string_view path) const;
    std::string removeFilenameFromPath(std::string_view path) const;
    std::string getExtensionFromFilename(std::string_view filename) const;
    std::string getFileFromFilename(std::string_view filename) const;

    // Tables.
    TableMatch tableContains(const Json& table, const Json& value) const;
    std::optional<std::size_t> findNearestValue(const std::vector<double>& list, double number) const;
    std::size_t countTable(const Json& table) const;
    template <class List>
    List& reverseTable(List& list) const {
        std::reverse(list.begin(), list.end());
        return list;
    }
    template <class List>
    List& shuffleTable(List& list) const {
        // From the last position down to the second, swap with a position from the first to it.
        for (std::size_t i = list.size(); i > 1; --i) {
            std::uniform_int_distribution<std::size_t> pick(0, i - 1);
            using std::swap;
            swap(list[i - 1], list[pick(generator())]);
        }
        return list;
    }
    // Numbers and numeric texts, by numeric value, highest first (stable). Entries that are
    // neither count as 0.
    Json& sortTable(Json& list) const;

    // Drags an object with a touch: "began" remembers its position and takes the drag, "moved"
    // places it at that position plus the touch's offset, any other phase lets go. Always true.
    bool dragObject(engine::PropertyTarget& object, const Json& event);

    // Code modules by name (see ModuleRegistry); never throw.
    std::shared_ptr<Module> require(std::string_view name) const {
        return ModuleRegistry::instance().require(name);
    }
    void unrequire(std::string_view name) const { ModuleRegistry::instance().unrequire(name); }

    // The shuffle's generator, seeded again (--seed).
    static void seed(std::uint32_t seed) { generator().seed(seed); }

  private:
    static std::mt19937& generator();
    struct Drag {
        double x = 0, y = 0, startX = 0, startY = 0;
    };
    std::map<const engine::PropertyTarget*, Drag> _drags;
};

}  // namespace pockle
