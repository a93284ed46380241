/*
 * Helpers for files, text, JSON tables, dragging and random order, reached through one shared
 * instance. File helpers that take a name pass it through pathFor first and stop with false or an
 * empty result when it gives no path; copyFile and dirTree use their paths as given. Folder
 * listings build on each other: walk fills dirTree, listFiles drops the folders from that, and
 * convertPathsToNames splits the paths that remain. State carried between calls is the map of
 * running drags, held by the instance, and the process-wide random generator.
 */
#include "kivo/libs/utilities/utilities.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "engine/formats/json_io.h"
#include "engine/log.h"
#include "engine/platform/profile.h"
#include "kivo/libs/utilities/json_text.h"

namespace pockle {
namespace {

bool isSpace(char c) {
    // The cast matters because char may be signed, and std::isspace is undefined for negative
    // values other than EOF.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Empty runs are dropped, so "/a//b/" split at "/" gives "a" and "b". After a final separator the
// loop runs once more with nothing left to add.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t next = text.find(separator, at);
        std::size_t stop = next == std::string_view::npos ? text.size() : next;
        if (stop > at) parts.emplace_back(text.substr(at, stop - at));
        if (next == std::string_view::npos) break;
        at = next + 1;
    }
    return parts;
}

// The index counts from 0 over the non-empty parts, and last overrides it. A position past the end
// gives "": part("notes", '.', 1) is empty, while "bar.png" gives "png".
std::string part(std::string_view text, char separator, std::size_t index, bool last = false) {
    auto parts = split(text, separator);
    if (parts.empty()) return {};
    if (last) return parts.back();
    return index < parts.size() ? parts[index] : std::string();
}

// The sort key for sortTable. Texts follow the rules of numberFromText, so "0x10" weighs 16 and
// "abc" weighs 0.
double numericValue(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string())
        if (auto n = numberFromText(v.get<std::string>())) return n->get<double>();
    return 0;
}

void walk(const std::string& dir, std::vector<UtilitiesLibrary::DirEntry>& out) {
    for (const auto& name : engine::files::list(dir)) {
        // Following "." would walk the same folder without end, and ".." would climb out of it.
        if (name == "." || name == "..") continue;
        std::string path = dir + "/" + name;
        auto attrs = engine::files::attributes(path);
        if (!attrs) continue;
        // Added before the descent, which is what puts a folder ahead of its contents. An entry
        // whose attributes cannot be read is skipped above, along with anything below it.
        out.push_back({path, *attrs});
        if (attrs->isDirectory) walk(path, out);
    }
}

}  // namespace

UtilitiesLibrary& UtilitiesLibrary::instance() {
    static UtilitiesLibrary library;
    return library;
}

std::mt19937& UtilitiesLibrary::generator() {
    // Seeded from the random device on first use. A call to seed replaces that state, so the same
    // seed followed by the same shuffles on lists of the same sizes repeats their order.
    static std::mt19937 g{std::random_device{}()};
    return g;
}

std::optional<std::string> UtilitiesLibrary::readInFile(std::string_view name, Base base) const {
    auto path = engine::files::pathFor(name, base);
    // A name that gives no path looks the same to the caller as a file that is not there.
    if (!path) return std::nullopt;
    return engine::files::readTextIfExists(*path);
}

bool UtilitiesLibrary::writeOutFile(std::string_view text, std::string_view name, Base base) const {
    auto path = engine::files::pathFor(name, base);
    return path && engine::files::writeAtomic(*path, text);
}

bool UtilitiesLibrary::deleteFile(std::string_view name, Base base) const {
    auto path = engine::files::pathFor(name, base);
    return path && engine::files::remove(*path);
}

bool UtilitiesLibrary::fileExists(std::string_view name, Base base) const {
    auto path = engine::files::pathFor(name, base);
    if (!path) return false;
    if (engine::platform().platform == "android") {
        // Resource files lie inside the package there: being readable is what counts.
        std::FILE* f = std::fopen(path->c_str(), "rb");
        if (f) std::fclose(f);
        return f != nullptr;
    }
    std::error_code ec;
    // The error_code form returns false on a file system error where the other form would throw. A
    // folder also gives false.
    return std::filesystem::is_regular_file(*path, ec);
}

std::optional<Json> UtilitiesLibrary::decodeJsonFile(std::string_view name, Base base) const {
    auto path = engine::files::pathFor(name, base);
    if (!path) return std::nullopt;
    return engine::readJsonFileIfExists(*path);
}

bool UtilitiesLibrary::jsonEncodeFile(const Json& value, std::string_view name, Base base) const {
    return writeOutFile(encodeJsonText(value), name, base);
}

std::optional<bool> UtilitiesLibrary::copyFile(const engine::files::Path& source,
                                               const engine::files::Path& target) const {
    if (source.empty() || target.empty()) return std::nullopt;
    auto bytes = engine::files::readText(source);
    // The whole source is read into memory before the target is touched, so an unreadable source
    // leaves the target as it was.
    if (!bytes || !engine::files::writeAtomic(target, *bytes)) return false;
    auto a = engine::files::attributes(source);
    auto b = engine::files::attributes(target);
    // Only the sizes are compared, not the contents.
    return a && b && a->size == b->size;
}

std::vector<UtilitiesLibrary::DirEntry> UtilitiesLibrary::dirTree(std::string_view directory) const {
    if (directory.empty()) throw std::invalid_argument("Please pass directory parameter");
    std::string dir(directory);
    // One trailing slash is dropped because walk adds its own: "data/" and "data" both give
    // "data/x". The size test keeps "/" from becoming an empty path.
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::vector<DirEntry> out;
    walk(dir, out);
    return out;
}

std::vector<std::string> UtilitiesLibrary::listFiles(std::string_view folder) const {
    std::vector<std::string> files;
    auto path = engine::files::pathFor(folder, Base::Resource);
    if (!path) return files;
    for (const auto& entry : dirTree(path->string()))
        if (!entry.attributes.isDirectory) files.push_back(entry.path);
    return files;
}

std::vector<UtilitiesLibrary::PathName> UtilitiesLibrary::convertPathsToNames(std::string_view folder) const {
    std::vector<PathName> out;
    for (const auto& path : listFiles(folder)) {
        std::string filename = getFilenameFromPath(path);
        if (filename == ".DS_Store") continue;
        // Cuts at the last dot, so "a.tar.gz" gives "a.tar". Without a dot rfind returns npos and
        // substr keeps the whole name.
        std::string name = filename.substr(0, filename.rfind('.'));
        out.push_back({path, filename, name});
    }
    return out;
}

char UtilitiesLibrary::getDirSeperator() const {
    return engine::platform().directorySeparator;
}

std::string UtilitiesLibrary::jsonEncode(const Json& value) const {
    return encodeJsonText(value);
}

std::optional<Json> UtilitiesLibrary::jsonDecode(std::string_view text) const {
    return decodeJsonText(text);
}

// Counts the steps from white space into a word, so runs of spaces and spaces at either end add
// nothing: "  two  words " gives 2.
int UtilitiesLibrary::countWords(std::string_view text) const {
    int words = 0;
    bool inWord = false;
    for (char c : text) {
        if (isSpace(c)) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++words;
        }
    }
    return words;
}

std::string UtilitiesLibrary::removeWhitespace(std::string_view text) const {
    std::string out;
    for (char c : text)
        if (!isSpace(c)) out += c;
    return out;
}

std::string UtilitiesLibrary::trimWhitespace(std::string_view text) const {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::vector<std::string> UtilitiesLibrary::splitString(std::string_view text, char separator) const {
    return split(text, separator);
}

std::string UtilitiesLibrary::capitaliseFirstLetter(std::string_view text) const {
    std::string out(text);
    // Only ASCII letters change, whatever the locale, so a text starting with a multi-byte UTF-8
    // character is returned as it was.
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

std::string UtilitiesLibrary::decapitaliseFirstLetter(std::string_view text) const {
    std::string out(text);
    if (!out.empty() && out[0] >= 'A' && out[0] <= 'Z') out[0] = static_cast<char>(out[0] - 'A' + 'a');
    return out;
}

std::string UtilitiesLibrary::splitCamelCase(std::string_view text) const {
    std::string out;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') out += ' ';
        out += c;
    }
    return capitaliseFirstLetter(out);
}

// Inner capitals come from the input and are not added: "Big Red Door" gives "bigRedDoor", but
// "big red door" gives "bigreddoor".
std::string UtilitiesLibrary::toCamelCase(std::string_view text) const {
    return decapitaliseFirstLetter(removeWhitespace(text));
}

std::string UtilitiesLibrary::removeSpecialChars(std::string_view text) const {
    std::string out;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        // White space goes as well as punctuation. These tests follow the C locale; in the default
        // "C" locale bytes above 127 match none of them, so UTF-8 letters are kept.
        if (std::ispunct(u) || std::iscntrl(u) || std::isspace(u)) continue;
        out += c;
    }
    return out;
}

std::string UtilitiesLibrary::replaceSpecialCharactersInString(std::string_view text, std::string_view find,
                                                               std::string_view replacement) const {
    // An empty find would match at the same position each time, and the loop below would never
    // end.
    if (find.empty()) return std::string(text);
    std::string out;
    std::size_t at = 0;
    for (std::size_t hit = text.find(find); hit != std::string_view::npos; hit = text.find(find, at)) {
        out += text.substr(at, hit - at);
        out += replacement;
        // The search goes on after the match in the original text, so inserted text is never
        // searched again. Replacing "aa" with "a" in "aaa" finds one match and gives "aa".
        at = hit + find.size();
    }
    out += text.substr(at);
    return out;
}

bool UtilitiesLibrary::isAlphaNumeric(std::string_view text) const {
    // An empty text gives true, since no character fails the test.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

std::string UtilitiesLibrary::getFilenameFromPath(std::string_view path) const {
    return part(path, '/', 0, true);
}
std::string UtilitiesLibrary::removeFilenameFromPath(std::string_view path) const {
    return part(path, '/', 0);
}
std::string UtilitiesLibrary::getExtensionFromFilename(std::string_view filename) const {
    return part(filename, '.', 1);
}
std::string UtilitiesLibrary::getFileFromFilename(std::string_view filename) const {
    return part(filename, '.', 0);
}

// Looks at values, not keys, and stops at the first match. A match in an object has no position,
// so callers should test found and not position.
UtilitiesLibrary::TableMatch UtilitiesLibrary::tableContains(const Json& table, const Json& value) const {
    if (table.is_array()) {
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i] == value) return {true, i + 1};
        return {};
    }
    if (table.is_object()) {
        for (const auto& [k, v] : table.items())
            if (v == value) return {true, std::nullopt};
    }
    return {};
}

std::optional<std::size_t> UtilitiesLibrary::findNearestValue(const std::vector<double>& list,
                                                              double number) const {
    std::optional<std::size_t> best;
    double bestDistance = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        double d = std::fabs(list[i] - number);
        // The strict comparison lets the earlier entry win a tie: for the list 1, 3 and the number
        // 2 the result is position 1. An empty list gives no position.
        if (!best || d < bestDistance) {
            best = i + 1;
            bestDistance = d;
        }
    }
    return best;
}

std::size_t UtilitiesLibrary::countTable(const Json& table) const {
    // The kind is tested first because size() is 1 for a single text or number, which would then
    // count as a table of one entry.
    return table.is_object() || table.is_array() ? table.size() : 0;
}

Json& UtilitiesLibrary::sortTable(Json& list) const {
    if (!list.is_array()) return list;
    std::vector<Json> items(list.begin(), list.end());
    // Entries with equal weight keep their order: "2", 10, "x", 0 becomes 10, "2", "x", 0.
    std::stable_sort(items.begin(), items.end(),
                     [](const Json& a, const Json& b) { return numericValue(a) > numericValue(b); });
    // The caller's own value is replaced, so references and iterators into the old list are no
    // longer valid after the sort.
    list = Json(std::move(items));
    return list;
}

bool UtilitiesLibrary::dragObject(engine::PropertyTarget& object, const Json& event) {
    auto num = [&](const char* key, double fallback) {
        auto it = event.find(key);
        return it != event.end() && it->is_number() ? it->get<double>() : fallback;
    };
    // An event that is not an object leaves the phase empty, which ends any drag of this object.
    auto phaseIt = event.is_object() ? event.find("phase") : event.end();
    const std::string phase =
        phaseIt != event.end() && phaseIt->is_string() ? phaseIt->get<std::string>() : "";
    if (phase == "began") {
        Json x = object.get("x"), y = object.get("y");
        Drag d;
        d.x = x.is_number() ? x.get<double>() : 0;
        d.y = y.is_number() ? y.get<double>() : 0;
        // Without a start coordinate the touch's current one serves as the start, and 0 when that
        // is missing too.
        d.startX = num("xStart", num("x", 0));
        d.startY = num("yStart", num("y", 0));
        // The object's address is the key, so several objects can be dragged at once, and a second
        // "began" restarts the drag from the object's current position.
        _drags[&object] = d;
    } else if (auto it = _drags.find(&object); it != _drags.end() && phase == "moved") {
        // Worked out from the remembered start and not from the last move, so rounding does not
        // build up. An object at 100 touched at 40 and moved to 55 goes to 100 + 55 - 40 = 115. An
        // event with no "x" puts it back at 100.
        object.set("x", it->second.x + num("x", it->second.startX) - it->second.startX);
        object.set("y", it->second.y + num("y", it->second.startY) - it->second.startY);
    } else {
        // A "moved" with no drag begun also lands here, where erasing an absent key does nothing.
        _drags.erase(&object);
    }
    return true;
}

}  // namespace pockle
